// The daily activity page on the engine harness against the loopback game server: the waiting node until the
// reload's reply, the mission cards in display order, the points bar and threshold items with their claim, the
// mission card's claim, and the reset countdown that reloads the task; the mission order and bar as tables.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/records/TaskRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace task_test;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// Builds one node of a template. A lone Json value should be passed as Json::array({value}), since
// a brace list around a single Json may be taken as that value and not as an array of one.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// A path counts from below the page's root. With "#Type" at its end it names a component on that
// node, and without it the node itself.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
// Works on its own copy of the node; writing through the missing "rect" key creates it.
Json Sized(Json node, float w, float h, float x = 0, float y = 0) {
    node["rect"]["sizeDelta"] = {w, h};
    node["rect"]["anchoredPosition"] = {x, y};
    return node;
}
// The text is no raycast target, so it does not catch a tap meant for a button beneath it.
Json Label(const std::string& name) {
    return Node(name, {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}});
}
Json Button(const std::string& name, float x, float y) {
    return Sized(Node(name, {Typed("engine::Image"), Typed("engine::Button")}), 60, 60, x, y);
}
// The path must be the node's own full path, because Content refers back to this same node. The
// cell template it names is put into the content by SetUp.
Json Rewards(const std::string& name, const std::string& path) {
    return Node(name,
                {{{"type", "UiYield"}, {"fields", {{"Content", Ref(path)}, {"AttrTemplatePath", "Cells/Attr"}}}}});
}

// The page: a list of 120-high cards, the threshold item template beside the bar, and the countdown.
std::string PageTemplate() {
    // References are not relative to the card, so each one repeats this prefix; moving or renaming
    // the card means changing it.
    const std::string c = "List/ActiveTaskCard/";
    Json card = Sized(Node("ActiveTaskCard",
                           {{{"type", "RankArenaMissionItemView"},
                             {"fields",
                              {{"Desc", Ref(c + "Desc#engine::Text")},
                               {"UiYield", Ref(c + "Rewards#UiYield")},
                               {"CollectButton", Ref(c + "Collect#engine::Button")},
                               {"ProgressText", Ref(c + "Progress#engine::Text")},
                               {"Mask", Ref(c + "Mask")},
                               {"CompletedMark", Ref(c + "Done")},
                               {"GoToButton", Ref(c + "Go#engine::Button")},
                               {"UnCollectedNode", Ref(c + "Under")}}}}},
                           {Label("Desc"), Rewards("Rewards", c + "Rewards"), Button("Collect", 250, 0),
                            Label("Progress"), Node("Mask"), Node("Done"), Button("Go", 180, 0), Node("Under")}),
                      600, 120);
    // Inactive, because it serves only as the pattern for the list's items and must not appear as
    // a card itself.
    card["active"] = false;
    // The list is 800 high and a card 120, so the four cards take 480 and are all in view at once.
    // The tests read cards by index and depend on that.
    Json list = Sized(
        Node("List",
             {Typed("engine::Image"),
              {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("List/Content")}, {"horizontal", false}}}},
              {{"type", "engine::LoopListView"},
               {"fields", {{"itemTemplates", Json::array({Ref("List/ActiveTaskCard")})}}}}},
             {Sized(Node("Content"), 600, 800), card}),
        600, 800, 0, 200);
    const std::string p = "Prize/";
    Json prize =
        Node("Prize",
             {{{"type", "TaskViewPrizeItem"},
               {"fields",
                {{"CollectButton", Ref(p + "Claim#engine::Button")},
                 {"CanCollectEffect", Ref(p + "Glow")},
                 {"CollectedMark", Ref(p + "Done")},
                 {"UiYield", Ref(p + "Rewards#UiYield")},
                 {"NeedText", Ref(p + "Need#engine::Text")}}}}},
             {Button("Claim", 0, 0), Node("Glow"), Node("Done"), Rewards("Rewards", p + "Rewards"), Label("Need")});
    // A pattern as well: the page makes one item for each threshold and places it under Prizes.
    prize["active"] = false;
    // The keys are the field names the page's component registers, so a renamed field has to be
    // changed here too.
    Json fields = {{"MissionList", Ref("List#engine::LoopListView")},
                   {"WaitingNode", Ref("Waiting")},
                   {"NameText", Ref("Name#engine::Text")},
                   {"DescText", Ref("Desc#engine::Text")},
                   {"ShowTimeText", Ref("Countdown#ShowTimeText")},
                   {"PointText", Ref("Points#engine::Text")},
                   {"PointSlider", Ref("Bar#engine::Slider")},
                   {"PrizeItemTemplate", Ref("Prize#TaskViewPrizeItem")},
                   {"PrizeItemParent", Ref("Prizes")}};
    Json root = Node(
        "ActivityPage", {{{"type", "ActivityTaskView"}, {"fields", fields}}},
        {list, Node("Waiting"), Label("Name"), Label("Desc"),
         Node("Countdown", {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}, Typed("ShowTimeText")}),
         Label("Points"), Node("Bar", Json::array({Typed("engine::Slider")})), prize,
         Sized(Node("Prizes"), 600, 100, 0, -500)});
    root["rect"] = {{"sizeDelta", {1080, 1600}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A mission's design row. The tests use order for the sorting, points for the sum after a claim,
// and action_times as the 3 in "1/3".
Json SubTask(const std::string& id, int32_t order, int32_t points = 5) {
    return Json{{"id", id},
                {"name", id},
                {"points", points},
                {"order", order},
                {"action_times", 3},
                {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                {"bp_points", Json::array()}};
}

// Task "1" (thresholds at 10, 20 and 40 points) of missions m1 Accepted (order 5), m2 Accepted (3), m3
// Unaccepted (1) and m4 Collected (0).
class ActivityTaskViewTest : public TaskServerFixture {
protected:
    // Component types are registered before any template that names them is instantiated, and the
    // design rows are loaded before the player who refers to them.
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterTaskScreens();
        RegisterRankArenaMissionCard();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The reward cell that the AttrTemplatePath of both reward nodes points to.
        h.Content().Put(
            "Cells/Attr",
            Json{{"format", "template/1"}, {"root", Node("Cell", Json::array({Typed("UiYieldItem")}))}}.dump());
        Json steps = Json::array();
        // Three thresholds with the keys "0", "1" and "2". The last requirement, 40, is what the
        // points bar is measured against.
        for (int32_t need : {10, 20, 40})
            steps.push_back(
                Json{{"required_points", need}, {"rewards", Json::parse(R"([["r", 0, ["u", ["p-gem", 1]]]])")}});
        data.Add(
            "ActiveTask",
            Json{{"id", "1"},
                 {"name", "daily"},
                 {"display_name", "Daily tasks"},
                 {"description", "Do them all"},
                 {"unlock_cost", Json::array()},
                 {"mission_list",
                  Json::array({Json{{"level_min", 1}, {"level_max", 99}, {"mission_list", {"m1", "m2", "m3", "m4"}}}})},
                 {"multiple_final_rewards", steps}});
        for (const auto& [id, order] :
             std::vector<std::pair<const char*, int>>{{"m1", 5}, {"m2", 3}, {"m3", 1}, {"m4", 0}})
            data.Add("ScheduledSubTask", SubTask(id, order));
        data.Load();
        // The reset at 1003 is three seconds after the player's time of 1000. Threshold "0" is
        // Accepted, "1" is Unaccepted and "2" has no entry, which gives the prize items three
        // different cases.
        Player(R"("active_tasks": {"1": {"id": "1", "next_refresh_time": 1003, "task_point": 15,
            "tasks": {"m1": 1, "m2": 1, "m3": 0, "m4": 3}, "multi_yields": {"0": 1, "1": 0},
            "player_progress": {"m1": 3, "m3": 1}}})");
    }
    // The interface goes first, while the engine under it still exists. The clock and the static
    // fields outlive a test, so they are put back before the base fixture is torn down.
    void TearDown() override {
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        RankArenaMissionItemView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        TaskServerFixture::TearDown();
    }
    // The page as the mission screen places it, bound to the task. The refreshes answer with the record as it
    // stands when the page opens and after each answer is applied.
    ActivityTaskView* Page(const std::string& id = "1") {
        // Comes before SetData, because binding the page sends a refresh that needs a reply ready.
        ServeTheActivityTask();
        // Kept in the fixture, so the parsed template outlives this call.
        template_ = engine::Template::Parse(PageTemplate(), "ActivityPage");
        engine::Node* node = ViewHelper::InstantiateTemplate(*template_, ui->Layer(UiLayerEnum::Normal));
        auto* page = node->GetComponent<ActivityTaskView>();
        page->SetData(id);
        h.StepFrames(2);
        return page;
    }
    // The cards shown, top to bottom, as "mission:collect/done/go".
    Names Cards(ActivityTaskView* page) {
        // A card that is neither claimable nor completed reads "-", and the completed mark wins
        // over an active button. The item's name is the template's name followed by the mission
        // id, as in "ActiveTaskCardm2:collect".
        Names shown;
        engine::LoopListView* list = page->MissionList.Get();
        for (int i = 0; i < list->ItemTotalCount(); ++i) {
            engine::Node* item = list->ShownItemByIndex(i);
            // The list has no node for an index outside the view, so such an index is left out of
            // the result.
            if (!item) continue;
            auto* card = item->GetComponent<RankArenaMissionItemView>();
            std::string state = card->CollectButton.Get()->GetNode()->ActiveSelf() ? "collect" : "-";
            if (card->CompletedMark.Get()->ActiveSelf()) state = "done";
            shown.push_back(item->Name() + ":" + state);
        }
        return shown;
    }
    // Waits for as many answers as the server has requests at this moment, then gives the page
    // three frames to rebuild. The reply is set again last, so that a later refresh does not bring
    // back the record from before the claim.
    void Settle() {
        network->UntilAnswered(server, server.Requests().size());
        h.StepFrames(3);
        ServeTheActivityTask();
    }

    std::optional<testsupport::UiFixture> ui;
    std::unique_ptr<engine::Template> template_;
};

}  // namespace

// Checks the sorting function by itself, without a page.
TEST_F(ActivityTaskViewTest, TheMissionOrderIsAStrictOrderWithEndedBeforeCollected) {
    // With order 2, m5 would come after m4, which has 0, if order alone decided; that is how the
    // test shows Ended going before Collected.
    data.Add("ScheduledSubTask", SubTask("m5", 2));
    data.Add("ScheduledSubTask", SubTask("m6", 3));
    data.Load();
    ActiveTask task;
    task.Id = "1";
    // The mission m6 is left out on purpose, for the case where a listed mission has no status.
    task.Tasks = Dict<ScheduledTaskStatus>{{"m1", ScheduledTaskStatus::Accepted},
                                           {"m2", ScheduledTaskStatus::Accepted},
                                           {"m3", ScheduledTaskStatus::Unaccepted},
                                           {"m4", ScheduledTaskStatus::Collected},
                                           {"m5", ScheduledTaskStatus::Ended}};
    struct Case {
        const char* what;
        Names in, out;
    };
    // In the first case m2 with order 3 precedes m1 with 5, as both are Accepted. In the second,
    // m2 and m6 share order 3 but the status group is compared first, so m2 leads; m3 with order 1
    // then precedes m6 among the unreached.
    for (const Case& c : {
             Case{"claimable by order, then unreached, ended, collected",
                  {"m4", "m5", "m3", "m1", "m2"},
                  {"m2", "m1", "m3", "m5", "m4"}},
             Case{"a mission the statuses do not list counts as unreached; equal orders keep list order",
                  {"m6", "m4", "m2", "m3"},
                  {"m2", "m3", "m6", "m4"}},
         }) {
        SCOPED_TRACE(c.what);
        Names ids = c.in;
        // Sorts in place, so it is given a copy of the input.
        activity_page::SortMissions(ids, task);
        EXPECT_EQ(ids, c.out);
    }
}

// Only the required points matter for the bar, so the thresholds are bare objects without rewards.
TEST_F(ActivityTaskViewTest, TheBarIsPointsOverTheLastRequirementAndFullWithoutOne) {
    auto steps = [](std::vector<int32_t> needs) {
        std::vector<std::shared_ptr<ScheduledTaskPrizeData>> out;
        for (int32_t need : needs) {
            out.push_back(std::make_shared<ScheduledTaskPrizeData>());
            out.back()->NeedNumber = need;
        }
        return out;
    };
    struct Case {
        int32_t points;
        std::vector<int32_t> needs;
        float bar;
    };
    // Ten of 40 points give 0.25 and 90 of 40 stop at 1. Without thresholds the bar is empty, and
    // a last requirement of 0 gives a full bar instead of a division by zero.
    for (const Case& c : {Case{10, {10, 40}, 0.25f}, Case{90, {10, 40}, 1.0f}, Case{5, {}, 0.0f}, Case{0, {0}, 1.0f}})
        EXPECT_FLOAT_EQ(activity_page::BarValue(c.points, steps(c.needs)), c.bar) << c.points;
}

// Takes the page from its waiting state through the reload to a claim, checking after each stage
// what the cards, the points and the requests look like.
TEST_F(ActivityTaskViewTest, ThePageWaitsForTheReloadThenListsClaimableMissionsFirstAndClaimsOne) {
    // The held reply keeps the page in its waiting state long enough to look at it.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "refresh_activity_task"});
    ReplyWithTheActivityTask();
    ActivityTaskView* page = Page();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    EXPECT_EQ(server.Requests()[0].parameters.dump(), R"({"time":1000,"player_id":"p1","id":"1"})");
    h.StepFrames(2);
    EXPECT_TRUE(page->WaitingNode.Get()->ActiveSelf());
    EXPECT_EQ(page->MissionList.Get()->ItemTotalCount(), 0) << "only the waiting node";
    server.ReleaseHeld();
    Settle();
    EXPECT_FALSE(page->WaitingNode.Get()->ActiveSelf());
    EXPECT_EQ(page->NameText.Get()->text, "Daily tasks") << "as stored";
    // The two Accepted missions come first, m2 with order 3 before m1 with 5. Then follow the
    // unreached m3 and the collected m4, although theirs are the lowest orders.
    EXPECT_EQ(Cards(page), (Names{"ActiveTaskCardm2:collect", "ActiveTaskCardm1:collect", "ActiveTaskCardm3:-",
                                  "ActiveTaskCardm4:done"}));
    EXPECT_EQ(page->PointText.Get()->text, "15");
    // Measured against the last threshold, not the next one: 15 of 40 is 0.375.
    EXPECT_FLOAT_EQ(page->PointSlider.Get()->Value(), 15.0f / 40.0f);

    // The first card's claim: its button goes inactive at once and the claim goes out.
    server.Reply("claim_activity_mission_reward", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    // Fetched before the tap, since the claim reorders the list and index 0 then belongs to
    // another mission.
    auto* first = page->MissionList.Get()->ShownItemByIndex(0)->GetComponent<RankArenaMissionItemView>();
    h.Tap("UiCanvas/Normal/ActivityPage/List/Content/ActiveTaskCardm2/Collect");
    h.Step();
    // Looked at after one step and before the reply is awaited: the button is blocked by the tap
    // itself, so a second tap cannot send the claim again.
    EXPECT_FALSE(first->CollectButton.Get()->interactable);
    Settle();
    EXPECT_EQ(server.Requests().back().name, "claim_activity_mission_reward");
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","id":"1","mission_id":"m2"})");
    // Now Collected, m2 moves to the last group, where its order of 3 puts it behind m4 with 0.
    EXPECT_EQ(Cards(page), (Names{"ActiveTaskCardm1:collect", "ActiveTaskCardm3:-", "ActiveTaskCardm4:done",
                                  "ActiveTaskCardm2:done"}))
        << "collected ones by their order";
    // The record's 15 and the 5 points of m2.
    EXPECT_EQ(page->PointText.Get()->text, "20") << "the mission's 5 points";
}

TEST_F(ActivityTaskViewTest, AnUnreachedMissionWithAJumpOffersTheGoToButtonWhichClosesTheMissionsFirst) {
    Json jumping = SubTask("m3", 1);
    // Only a mission whose row has a view can offer the jump, so m3 is added again with one and
    // the data is loaded once more.
    jumping["view"] = Json::parse(R"(["View", {"other_view": "MallView", "view_data": ""}])");
    data.Add("ScheduledSubTask", jumping);
    data.Load();
    // The label is put in by hand, so the progress text can be compared in full.
    I18N::Dictionary()["ui_progress"] = "Progress ";
    ReplyWithTheActivityTask();
    ActivityTaskView* page = Page();
    Settle();
    // Index 2 is m3, after the two claimable missions; the name check below would catch a changed
    // order.
    auto* reached = page->MissionList.Get()->ShownItemByIndex(2)->GetComponent<RankArenaMissionItemView>();
    ASSERT_EQ(reached->GetNode()->Name(), "ActiveTaskCardm3");
    EXPECT_TRUE(reached->GoToButton.Get()->GetNode()->ActiveSelf());
    EXPECT_FALSE(reached->UnCollectedNode.Get()->ActiveSelf());
    // The player's progress for m3 is 1, and the mission asks for 3 actions.
    EXPECT_EQ(reached->ProgressText.Get()->text, "Progress 1/3");
    auto* collected = page->MissionList.Get()->ShownItemByIndex(3)->GetComponent<RankArenaMissionItemView>();
    EXPECT_EQ(collected->ProgressText.Get()->text, "") << "collected";
    EXPECT_TRUE(collected->Mask.Get()->ActiveSelf());
    int closes = 0;
    // The subscription is held in a variable because it ends when the object is destroyed.
    auto heard = RankArenaMissionItemView::CloseMissionEvent.Subscribe([&] { ++closes; });
    h.Tap("UiCanvas/Normal/ActivityPage/List/Content/ActiveTaskCardm3/Go");
    h.Step();
    EXPECT_EQ(closes, 1);
    // The single request is the refresh sent when the page was bound.
    EXPECT_EQ(server.Requests().size(), 1u) << "a jump claims nothing";
}

// The page takes a claim reply for any activity task as its answer, so it can stop waiting while
// its own refresh is still held. The second half claims a threshold through the item's button.
TEST_F(ActivityTaskViewTest, AnotherTasksClaimReplyAnswersThePageAndAThresholdIsClaimedToItsMark) {
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "refresh_activity_task"});
    ReplyWithTheActivityTask();
    // The record needs m1 as Accepted, or the claim below would be refused and no reply would
    // come.
    user->ActiveTasks->insert_or_assign(
        "arena",
        ActiveTask{"arena", 0, 0, Dict<ScheduledTaskStatus>{{"m1", ScheduledTaskStatus::Accepted}}, {}, {}, 0});
    ActivityTaskView* page = Page();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    server.Reply("claim_activity_mission_reward", Json{{"yield_result", Json::array()}});
    std::make_shared<ClaimActiveMissionRewardCommand>(1000, user, "arena", "m1")->Execute();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return SuccessOf("claim_activity_mission_reward", Kind::Response) != nullptr; }, 10s));
    h.StepFrames(3);
    EXPECT_FALSE(page->WaitingNode.Get()->ActiveSelf()) << "answered by the ranked arena's claim";
    // One item for each threshold of the task, in the order of the design row.
    ASSERT_EQ(page->PrizeItems.size(), 3u);
    auto shown = [](const engine::NodeRef& node) { return node.Get() && node.Get()->ActiveSelf(); };
    // The first item stands for threshold "0", which the record lists as Accepted; the other two
    // check the button for an Unaccepted and for an unlisted threshold.
    TaskViewPrizeItem* step = page->PrizeItems[0].Get();
    EXPECT_EQ(step->NeedText.Get()->text, "10");
    EXPECT_TRUE(step->CollectButton.Get()->GetNode()->ActiveSelf()) << "Accepted";
    EXPECT_TRUE(shown(step->CanCollectEffect));
    EXPECT_FALSE(page->PrizeItems[1].Get()->CollectButton.Get()->GetNode()->ActiveSelf()) << "Unaccepted";
    EXPECT_FALSE(page->PrizeItems[2].Get()->CollectButton.Get()->GetNode()->ActiveSelf()) << "not listed";

    // Lets the page's own refresh go before the threshold claim, so the claim's reply is not
    // queued behind a held one.
    server.ReleaseHeld();
    server.Reply("claim_activity_active_reward", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 1]]])")}});
    // Counted before the tap, so that the wait below is for the answer to the threshold's claim
    // and not for an earlier one.
    const size_t before = server.Requests().size();
    h.Tap("UiCanvas/Normal/ActivityPage/Prizes/" + step->GetNode()->Name() + "/Claim");
    h.Step();
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    // The score sent is the item's index, 0, and not the 10 points it requires.
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","active_score":0,"id":"1"})");
    h.StepFrames(3);
    // Read again from the page, as the earlier pointer belongs to the state before the reply.
    step = page->PrizeItems[0].Get();
    EXPECT_TRUE(shown(step->CollectedMark));
    EXPECT_FALSE(step->CollectButton.Get()->GetNode()->ActiveSelf());

    // The text cannot be read as an index, so the score is 0 and the mark from the earlier binding
    // stays as it was.
    step->SetData("x1");
    EXPECT_EQ(step->ActiveScore(), 0) << "an index text that is not decimal shows nothing";
    EXPECT_TRUE(shown(step->CollectedMark));
}

// The reset is three seconds away when the page opens. When the countdown runs out, the page must
// send a second refresh without any input.
TEST_F(ActivityTaskViewTest, TheResetCountdownsEndReloadsTheTask) {
    ReplyWithTheActivityTask();
    // The countdown ticks on the client's clock, here one second a frame.
    auto clock = std::make_shared<engine::ManualClock>();
    // A million milliseconds are 1000 seconds, the same as the player's time, so the countdown
    // starts from 1003 - 1000 = 3.
    clock->SetUnixMillis(1000 * 1000);
    // Set before the page is made, so its countdown runs on this clock from the start.
    Foundation::Utility::SetClock(clock);
    Page();
    Settle();
    ASSERT_EQ(server.Requests().size(), 1u);
    // Ends as soon as the second request is there. Five turns leave room beyond the three seconds
    // and keep a countdown that does not fire from looping forever.
    for (int i = 0; i < 5 && server.Requests().size() < 2; ++i) {
        clock->SetUnixMillis(clock->UnixMillis() + 1000);
        h.Step();
        network->UntilAnswered(server, server.Requests().size());
    }
    ASSERT_EQ(server.Requests().size(), 2u) << "three seconds to the reset";
    EXPECT_EQ(server.Requests()[1].name, "refresh_activity_task");
}

// A reply that still carries a past reset time must not set off another refresh, or each answer
// would lead to the next request without end.
TEST_F(ActivityTaskViewTest, AResetTimeAlreadyPastAsksOnlyAtTheBindingAndNotAgainOnEachReply) {
    // The value 1000 is the player's current time exactly and 0 is long past. Neither leaves any
    // seconds to count.
    for (const int64_t reset : {int64_t{1000}, int64_t{0}}) {
        SCOPED_TRACE(reset);
        user->ActiveTasks->get("1")->NextRefreshTime = reset;  // the player's time is 1000
        ReplyWithTheActivityTask();
        auto clock = std::make_shared<engine::ManualClock>();
        clock->SetUnixMillis(1000 * 1000);
        Foundation::Utility::SetClock(clock);
        // The server keeps its requests from one case to the next, so each case is measured from
        // its own starting count.
        const size_t before = server.Requests().size();
        ActivityTaskView* page = Page();
        Settle();
        // Five more seconds pass on the clock, enough for a countdown started by mistake to end
        // and ask again.
        for (int i = 0; i < 5; ++i) {
            clock->SetUnixMillis(clock->UnixMillis() + 1000);
            h.Step();
            network->UntilAnswered(server, server.Requests().size());
        }
        EXPECT_EQ(server.Requests().size(), before + 1) << "the binding's refresh alone";
        EXPECT_EQ(page->ShowTimeText->Seconds(), 0);
        // A countdown that is not running has no end to report, and that end is what would send
        // the next refresh.
        EXPECT_FALSE(page->ShowTimeText->IsUpdate());
    }
}
