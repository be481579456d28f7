// The handbook's reward list and way list opened by name and driven by taps: the order and status of the
// reward steps, a claim sent to the loopback server with its waiting mark until the reply (and after a failed
// one), the training camp's level that a way's jump needs, a hero without ways, and the jumps with the close
// event they raise.

#include "features/heroes/handbook/PictorialBookRewardView.h"
#include "features/heroes/handbook/PictorialBookSkipView.h"

#include <gtest/gtest.h>

#include "features/heroes/tests/HeroScreenFixture.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/tests/DialogueTemplates.h"

namespace {

using dialoguetest::Ref;
using heroscreentest::Json;
using heroscreentest::Texts;
using nlohmann::json;
using Status = PictorialBookRewardItemModelView::RewardStatus;

constexpr const char* kRewards = PictorialBookRewardView::Name;
constexpr const char* kWays = PictorialBookSkipView::Name;

// References are written as a path from the screen's root, with "#" and the component type where a
// component is meant. UiYield is not bound here, so these tests run the item with that reference
// unset.
std::string RewardListTemplate() {
    json item = dialoguetest::Node(
        "Item",
        json::array({{{"type", "PictorialBookRewardItemView"},
                      {"fields",
                       {{"CollectButton", Ref("Content/Item/Collect#engine::Button")},
                        {"HaveCollect", Ref("Content/Item/Collected")},
                        {"WaitCollect", Ref("Content/Item/Waiting")},
                        {"RewardProcessText", Ref("Content/Item/Process#engine::Text")},
                        {"TitleText", Ref("Content/Item/Title#engine::Text")}}}}}),
        json::array({dialoguetest::Button("Collect", {300, 0}), dialoguetest::Node("Collected"),
                     dialoguetest::Node("Waiting"), dialoguetest::Text("Process"), dialoguetest::Text("Title")}));
    // The item is only a pattern for the list to copy, so it starts hidden and does not appear as
    // a row of its own.
    item["active"] = false;
    // Close sits at height 800, above the rows, which Steps places from 600 downwards.
    json children = json::array({dialoguetest::Node("Content", json::array(), json::array({item})),
                                 dialoguetest::Button("Close", {400, 800})});
    json fields = {{"Content", Ref("Content")},
                   {"RewardItem", Ref("Content/Item#PictorialBookRewardItemView")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kRewards, kRewards, fields, children);
}

// Built like the reward template, but IconImage is left unbound, so SetData skips the sprite
// request in these tests.
std::string WayListTemplate() {
    json item = dialoguetest::Node(
        "Way",
        json::array({{{"type", "PictorialBookSkipItemView"},
                      {"fields",
                       {{"SkipButton", Ref("Content/Way/Go#engine::Button")},
                        {"DisplayNameText", Ref("Content/Way/Name#engine::Text")},
                        {"DescriptionText", Ref("Content/Way/Desc#engine::Text")}}}}}),
        json::array({dialoguetest::Button("Go", {300, 0}), dialoguetest::Text("Name"), dialoguetest::Text("Desc")}));
    item["active"] = false;
    json children = json::array({dialoguetest::Node("Content", json::array(), json::array({item})),
                                 dialoguetest::Node("None"), dialoguetest::Button("Close", {400, 800})});
    json fields = {{"Content", Ref("Content")},
                   {"SkipItem", Ref("Content/Way#PictorialBookSkipItemView")},
                   {"NoneGetWay", Ref("None")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kWays, kWays, fields, children);
}

// The handbook "hb" of the area "eu" with reward steps for 1, 2 and 5 activated heroes; "h3" (3 stars) is got
// by training or summoning, "h1" (1 star) by training, "h5" has no ways, "lost" has no entry.
struct PictorialBookRewardAndSkipTest : heroscreentest::HeroScreenFixture {
    // Counts how often the close event is raised, in place of an open hero detail page.
    int detailCloses = 0;

    void SetUp() override {
        HeroScreenFixture::SetUp();
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("k1", 0, 0);
        // The same area as in the handbook row below; this is what links the player's kingdom to
        // "hb".
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
        // "lost" is a real hero that the handbook does not mention, so its test exercises the
        // missing entry and not a missing hero.
        for (auto [id, star] : {std::pair{"h3", 3}, std::pair{"h1", 1}, std::pair{"h5", 5}, std::pair{"lost", 2}})
            data.Add("Hero", testsupport::PlayerDesignData::HeroRow(id, star, "0"));
        // The position of a mission in this array is the step's index: targets 1, 2 and 5 are
        // steps 0, 1 and 2. These indices are the keys of the player's collected steps and the
        // value a claim sends.
        data.Add("HandBook", Json::parse(R"({"id": "hb", "name": "hb", "op_area": ["eu"],
            "handbook_mission": [{"target": 1}, {"target": 2}, {"target": 5}],
            "heroes_activate_reward": [{"heroes": "h3", "obtain_ways": ["camp", "summon"], "show_time": 0},
                                       {"heroes": "h1", "obtain_ways": ["camp"], "show_time": 0},
                                       {"heroes": "h5", "obtain_ways": [], "show_time": 0}]})"));
        // The other_view value is what the item compares with its screen names to choose the jump.
        data.Add("ObtainWay", Json::parse(R"({"id": "camp", "name": "camp", "display_name": "way_camp",
            "desc": "way_camp_desc", "icon": "", "order": 1, "view": ["View", {"other_view": "ResearchListPageView", "view_data": ""}]})"));
        data.Add("ObtainWay", Json::parse(R"({"id": "summon", "name": "summon", "display_name": "way_summon",
            "desc": "way_summon_desc", "icon": "", "order": 2, "view": ["View", {"other_view": "SummonView", "view_data": ""}]})"));
        // Loads the rows added above, so any further design row has to be added before this call.
        LoadData();
        // The {0} is filled with the step's target, which gives titles such as "Activate 2
        // heroes".
        testsupport::LoadLanguage({"ui_handbook_rewards_desc=Activate {0} heroes\nway_camp=Training camp\n"
                                   "way_summon=Summon\nway_camp_desc=Train it\nway_summon_desc=Summon it"});
        PutScreen(kRewards, RewardListTemplate());
        PutScreen(kWays, WayListTemplate());
        // The jump targets need no content; they only have to exist so that a test can see them
        // open and read their parameter.
        for (const char* screen : {"ResearchListPageView", "SummonView"}) ui->AddScreenTemplate(screen);
        PictorialBookSkipItemView::CloseHeroDetailEvent.Add([this] { ++detailCloses; });
    }
    void TearDown() override {
        // The event is static and its handler captures this fixture. Without the clearing, a jump
        // in a later test would call into a destroyed object.
        PictorialBookSkipItemView::ResetStaticFields();
        HeroScreenFixture::TearDown();
    }
    // The player of the kingdom with the activation states, the collected steps and the camps
    // (position -> level).
    void Player(const Json& activated, const Json& rewards, std::vector<std::pair<std::string, int>> camps = {}) {
        // Buildings are keyed by position, and base id "8" is the one GetPosId looks for. Without
        // camps the object stays empty, which is the case of a player who has none.
        Json buildings = Json::object();
        for (const auto& [pos, level] : camps)
            buildings[pos] = Json{{"id", pos}, {"pos", pos}, {"base_id", "8"}, {"level", level}};
        SignIn({{"kingdom_id", "k1"}, {"activate_heroes", activated}, {"handbook_rewards", rewards},
                {"buildings", buildings}});
    }
    // The shown reward items, top to bottom, each laid out below the one before.
    std::vector<PictorialBookRewardItemView*> Steps() {
        std::vector<PictorialBookRewardItemView*> steps;
        // Hidden entries and empty references are left out, so an index into the result counts
        // visible rows only.
        for (const auto& item : Screen<PictorialBookRewardView>(kRewards)->Items())
            if (item.Get() && item->GetNode()->ActiveSelf()) {
                // Copies of one pattern would lie on top of each other and a tap could hit the
                // wrong one. The size is read before the push, so three rows get the heights 600,
                // 400 and 200.
                item->GetNode()->Rect().anchoredPosition = {0.0f, 600.0f - 200.0f * static_cast<float>(steps.size())};
                steps.push_back(item.Get());
            }
        return steps;
    }
    // Gives one line per row: title, progress, then a word for each active mark, as in "Activate 2
    // heroes 2/2 collect waiting". Comparing whole lines also catches a mark that should be
    // hidden.
    Texts StepTexts() {
        Texts texts;
        for (PictorialBookRewardItemView* step : Steps()) {
            std::string state = step->CollectButton->GetNode()->ActiveSelf() ? " collect" : "";
            if (step->HaveCollect->ActiveSelf()) state += " collected";
            if (step->WaitCollect->ActiveSelf()) state += " waiting";
            texts.push_back(step->TitleText->text + " " + step->RewardProcessText->text + state);
        }
        return texts;
    }
    // Works as Steps does, including the spreading of the rows, so call it before tapping a way.
    std::vector<PictorialBookSkipItemView*> Ways() {
        std::vector<PictorialBookSkipItemView*> ways;
        for (const auto& item : Screen<PictorialBookSkipView>(kWays)->Items())
            if (item.Get() && item->GetNode()->ActiveSelf()) {
                item->GetNode()->Rect().anchoredPosition = {0.0f, 600.0f - 200.0f * static_cast<float>(ways.size())};
                ways.push_back(item.Get());
            }
        return ways;
    }
};

TEST_F(PictorialBookRewardAndSkipTest, StepsNotYetCollectedComeFirstEachWithTheStatusOfTheActivatedCount) {
    // Two heroes activated (one not yet), step 0 collected, step 1 reached without an entry.
    Player({{"h3", 2}, {"h1", 2}, {"h5", 1}}, {{"0", 2}});
    Open(kRewards, std::string("hb"));
    EXPECT_EQ(StepTexts(), (Texts{"Activate 2 heroes 2/2 collect", "Activate 5 heroes 2/5",
                                  "Activate 1 heroes 2/1 collected"}));
    std::vector<Status> statuses;
    // Checks the model's status apart from the marks, in the same order as the rows.
    for (PictorialBookRewardItemView* step : Steps()) statuses.push_back(step->ModelView().CurrentRewardStatus);
    EXPECT_EQ(statuses, (std::vector<Status>{Status::CanCollect, Status::UnCollect, Status::HaveCollect}));
}

TEST_F(PictorialBookRewardAndSkipTest, AClaimWaitsForItsReplyAndTheCollectedStepMovesToTheEnd) {
    Player({{"h3", 2}, {"h1", 2}}, Json::object());
    server.Reply("claim_handbook_mission", Json{{"yield_result", Json::array()}});
    // Holds back one reply, so that the state between tap and answer can be observed.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_handbook_mission"});
    Open(kRewards, std::string("hb"));
    ASSERT_EQ(StepTexts(), (Texts{"Activate 1 heroes 2/1 collect", "Activate 2 heroes 2/2 collect",
                                  "Activate 5 heroes 2/5"}));
    // Steps lays the rows out before it returns, so the button is in its final place when the tap
    // is sent.
    TapNode(Steps()[1]->CollectButton->GetNode());
    // Waits until the request has reached the server; only then is the waiting mark certain to
    // belong to a claim under way.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(StepTexts()[1], "Activate 2 heroes 2/2 collect waiting");
    server.ReleaseHeld();
    UntilAnswered(1);
    // A few more frames let the list redraw after the reply before its texts are read.
    h.StepFrames(3);
    // The claim names the step by its index, not by its place after sorting; here both happen to
    // be 1.
    EXPECT_EQ(LastRequest()[1]["index"], 1);
    // Step 1 has moved behind step 2, which is still out of reach, although the reply carried
    // nothing but an empty yield_result.
    EXPECT_EQ(StepTexts(), (Texts{"Activate 1 heroes 2/1 collect", "Activate 5 heroes 2/5",
                                  "Activate 2 heroes 2/2 collected"}));
}

TEST_F(PictorialBookRewardAndSkipTest, AFailedClaimTakesTheWaitingMarkAwaySoTheStepCanBeClaimedAgain) {
    // One activated hero reaches only the first target, so row 0 is the step that can be claimed.
    Player({{"h3", 2}}, Json::object());
    // A refusal the client answers with a tip only, so the list stays open.
    server.Reply("claim_handbook_mission", Json{{"status", 30030}});
    Open(kRewards, std::string("hb"));
    TapNode(Steps()[0]->CollectButton->GetNode());
    UntilAnswered(1);
    h.StepFrames(2);
    // The line ends in "collect" with no "waiting" after it: the button is still there and the
    // step has not been marked as collected.
    EXPECT_EQ(StepTexts()[0], "Activate 1 heroes 1/1 collect");
    // Exactly one failure shows that the refusal was reported and the claim was not sent again and
    // refused a second time.
    EXPECT_EQ(commands.failures.size(), 1u);
}

TEST_F(PictorialBookRewardAndSkipTest, ATrainingJumpNeedsACampOfTheLevelTheHeroStarAsks) {
    struct Case {
        const char* hero;
        std::vector<std::pair<std::string, int>> camps;
        bool interactable;
        std::string position;
    };
    // Star 3 needs level 10 and star 1 needs level 1. The rows cover a camp one level short, a tie
    // between the highest camps, a camp exactly at the limit, and no camp at all.
    const Case cases[] = {
        {"h3", {{"4", 9}}, false, "-1"},
        {"h3", {{"4", 9}, {"6", 10}, {"7", 10}}, true, "6"},  // the first of the highest camps
        {"h1", {{"4", 1}}, true, "4"},
        {"h1", {}, false, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero) + " " + c.position);
        // Signs in anew for each case, so that the camps of the case before do not count.
        Player(Json::object(), Json::object(), c.camps);
        Open(kWays, std::string(c.hero));
        std::vector<PictorialBookSkipItemView*> ways = Ways();
        // Must stop the test on an empty list, because the checks below read the first element.
        ASSERT_FALSE(ways.empty());
        EXPECT_EQ(ways[0]->DisplayNameText->text, "Training camp");
        EXPECT_EQ(ways[0]->DescriptionText->text, "Train it");
        // The camp comes first in the obtain_ways of both heroes, so index 0 is the training way
        // in each case.
        EXPECT_EQ(ways[0]->SkipButton->interactable, c.interactable);
        EXPECT_EQ(ways[0]->PosId(), c.position);
        EXPECT_FALSE(Shown(kWays, "None"));
        // Closes the list so that the next case opens it afresh with its own hero.
        Tap(kWays, "Close");
    }
}

TEST_F(PictorialBookRewardAndSkipTest, AHeroWithoutAnEntryOrWaysShowsAnEmptyList) {
    Player(Json::object(), Json::object());
    // Two routes to the same result: "lost" is not found in the handbook, while "h5" is found with
    // an empty list of ways.
    for (const char* hero : {"lost", "h5"}) {
        SCOPED_TRACE(hero);
        Open(kWays, std::string(hero));
        EXPECT_TRUE(Ways().empty());
        EXPECT_TRUE(Shown(kWays, "None"));
        Tap(kWays, "Close");
    }
}

TEST_F(PictorialBookRewardAndSkipTest, AJumpOpensItsScreenAndClosesTheWayListAndTheDetailPage) {
    // Level 12 is above the 10 that "h3" needs, so both of its ways can be tapped.
    Player(Json::object(), Json::object(), {{"5", 12}});
    Open(kWays, std::string("h3"));
    ASSERT_EQ(Ways().size(), 2u);
    EXPECT_EQ(Ways()[1]->DisplayNameText->text, "Summon");
    TapNode(Ways()[1]->SkipButton->GetNode());
    h.StepFrames(3);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("SummonView"));
    // Nothing taps Close here: the list goes away through the event that the jump raises.
    EXPECT_FALSE(IsOpen(kWays));
    EXPECT_EQ(detailCloses, 1);

    // The first jump closed the list, so it is opened again for the training way. The counter is
    // not reset, which is why 2 is expected at the end.
    Open(kWays, std::string("h3"));
    TapNode(Ways()[0]->SkipButton->GetNode());
    h.StepFrames(3);
    testsupport::TestScreen* research = ui->Screen("ResearchListPageView");
    // The pointer is tested first, since the next check reads through it.
    ASSERT_TRUE(research && ui->Manager().CheckUiExistInStack("ResearchListPageView"));
    // The jump passes the camp's position as a std::string; with another type this cast would
    // throw.
    EXPECT_EQ(std::any_cast<std::string>(research->LastParam), "5");
    EXPECT_FALSE(IsOpen(kWays));
    EXPECT_EQ(detailCloses, 2);
}

}  // namespace
