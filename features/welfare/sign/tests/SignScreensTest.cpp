// The sign-in screens on the engine harness against the loopback game server: the pop-up placing the sign-in's
// page once per showing, the page's refresh and its cards in their slots, each card's look by status and time,
// the unseen claim deadline, the claim and the newbie first day, the end countdown, and the HUD entry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/sign/SignCommands.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignPopViews.h"
#include "features/welfare/sign/SignView.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Clock.h"
#include "testsupport/ServedJson.h"
#include "ui/widgets/ShowTimeText.h"

namespace sign_screens_test {

namespace {

using namespace battle_pass_test;

constexpr int64_t Day = 86400;
// Where the page sits once the pop-up has placed it. Taps append a path inside the page to it, so
// renaming a node in the templates below means changing this too.
constexpr const char* Pop = "UiCanvas/Popup/ContentSignView/Content/SignPage";

// The sign-in page: `slots` day slots, the normal and special card prototypes, the close button, the end
// countdown and the no-end label.
std::string PageTemplate(int slots) {
    // References and nodes are built in step, so entry i of RewardContent is the slot named S and
    // i. Passing fewer slots than the design has days leaves the last days without a place.
    Json refs = Json::array();
    Json children = Json::array();
    for (int i = 0; i < slots; ++i) {
        refs.push_back(Ref("Slots/S" + std::to_string(i)));
        children.push_back(Node("S" + std::to_string(i)));
    }
    // Builds one card prototype. Its references start with the card's own name because paths in
    // the template are written from the page's root, not from the card.
    auto card = [](const std::string& name) {
        const std::string p = name + "/";
        Json fields = {{"TitleText", Ref(p + "Title#engine::Text")},
                       {"CanCollect", Ref(p + "Due")},
                       {"HaveCollected", Ref(p + "Done")},
                       {"NormalCollectButton", Ref(p + "Due/Claim#engine::Button")},
                       {"RewardUiyield", Ref(p + "Rewards#UiYield")},
                       {"ShowTimeText", Ref(p + "Time#ShowTimeText")},
                       {"ItemDescText", Ref(p + "Desc#engine::Text")},
                       {"CollectImage", Ref(p + "Tick")}};
        Json node = Node(name, {{{"type", "SignItemView"}, {"fields", fields}}},
                         {Text("Title"), Node("Due", Json::array(), Json::array({ButtonNode("Claim")})), Node("Done"),
                          Rewards("Rewards", p + "Rewards"), Countdown("Time"), Text("Desc"), Node("Tick")});
        // The prototypes stay inactive so that they do not show as cards beside those placed in
        // the slots.
        node["active"] = false;
        return node;
    };
    Json fields = {{"RewardContent", refs},
                   {"SignItemView", Ref("Card")},
                   {"SpecialSignItemView", Ref("Special")},
                   {"ClosePopUp", Ref("Close#engine::Button")},
                   {"EndTime", Ref("End#ShowTimeText")},
                   {"AllHaveSignText", Ref("AllSign")}};
    return Template(Node("SignPage", {{{"type", "SignView"}, {"fields", fields}}},
                         {Node("Slots", Json::array(), children), card("Card"), card("Special"), ButtonNode("Close"),
                          Countdown("End"), Node("AllSign")}));
}

// The settings a test varies; all others are fixed in SignRow. The defaults give three days with
// no common end, no forced claim and no newbie handling, so a test names only what it is about.
struct Design {
    int days = 3;
    int64_t duration = 0;
    bool endAltogether = false;
    bool receive = false;
    bool force = false;
    bool newbie = false;
};

Json SignRow(const Design& d, const std::string& id) {
    Json rewards = Json::array();
    // Adds one reward entry per day, so the length of daily_rewards is what gives the sign-in its
    // number of days.
    for (int i = 0; i < d.days; ++i) rewards.push_back(Json::parse(R"([[0, 0, ["u", ["p-gem", 1]]]])"));
    // Flags are written as 0 or 1. Each day's period is a full day, and import_rewards_index holds
    // 1, which is why day 1 gets the special card and the others the normal one.
    return Json{{"id", id},
                {"name", id},
                {"start_time", 0},
                {"duration", d.duration},
                {"rewards_duration", Day},
                {"final_time", 0},
                {"end_altogether", d.endAltogether ? 1 : 0},
                {"is_receive_rewards", d.receive ? 1 : 0},
                {"force_daily_claim", d.force ? 1 : 0},
                {"is_newbie_sign", d.newbie ? 1 : 0},
                {"popup_prefab", "Sign/Prefabs/SignPage"},
                {"style_prefab", "Sign/Prefabs/SignPage"},
                {"entry_prefab", "Sign/Prefabs/SignEntry"},
                {"player_requirements", Json::array()},
                {"daily_rewards", rewards},
                {"import_rewards_index", Json::array({1})},
                {"accumulate_rewards", Json::object()}};
}

class SignScreensTest : public BattlePassScreenFixture {
protected:
    // Commands, screens and templates are all registered before a test opens anything. The
    // pop-up's template holds just an empty Content node, as the page itself is loaded from the
    // design's prefab path.
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        RegisterSignCommands();
        RegisterSignScreens();
        EventView::RegisterType();
        EventEntryHudView::RegisterType();
        h.Content().Put(RegisteredViewPath("ContentSignView"),
                        Template(Screen("ContentSignView", "ContentSignView", {{"Content", Ref("Content")}},
                                        Json::array({Node("Content")}))));
        // Short texts that Look can return directly, so the tests compare words instead of keys.
        // The {0} takes the number of days, as in "in 2 days".
        testsupport::LoadLanguage(
            {"ui_locked=locked\nui_in_n_days=in {0} days\nui_be_collected=collect\n"
             "ui_collected=collected\nexpired_title=missed\nui_ce_ended_info=ended\n"});
        // The clock and UserDataUpdateManager::Time start at the same second, one in milliseconds
        // and the other in seconds. They must stay equal, so tests move time through Tick.
        clock = std::make_shared<engine::ManualClock>();
        clock->SetUnixMillis(Now * 1000);
        Foundation::Utility::SetClock(clock);
        UserDataUpdateManager::Time = Now;
        // Every refresh answers with the player's record as it stands: a copy taken when the test sets the player
        // and when the pop-up opens, which the server's thread reads in place of the client's live record.
        server.Reply("refresh_daily_bonus", [served = served](const testsupport::GameServer::Request&) {
            return Json{{"daily_bonus", served.Get()}};
        });
    }
    // These static events, binders and rows outlive a test. Clearing them keeps one test's
    // leftovers from reaching the next.
    void TearDown() override {
        SignView::ResetStaticFields();
        SignItemView::ResetStaticFields();
        EventView::PageBinders.clear();
        EventEntryHudView::EntryRows.clear();
        BattlePassScreenFixture::TearDown();
    }

    // Design "s1" and the player's record of it: day statuses, creation and next-collect times, end time.
    void Hold(const Design& d, Json statuses, int64_t created = Now, int64_t next = 0, int64_t end = 0, int slots = 3) {
        // The page template is stored again on each call, so one test can choose its own slot
        // count. It must be in place before the pop-up opens, because opening loads it.
        h.Content().Put("Sign/Prefabs/SignPage", PageTemplate(slots));
        data.Add("Sign", SignRow(d, id));
        data.Load();
        Json sign = {{"daily_bonus_id", id},
                     {"daily_bonus_reward_status", std::move(statuses)},
                     {"create_time", created},
                     {"daily_bonus_status", 1},
                     {"next_reward_available_time", next},
                     {"daily_bonus_end_time", end},
                     {"daily_bonus_start_time", created}};
        // The design row is loaded by now, so the player's record refers to a sign-in that exists.
        // Free gems start at 0.
        Player(R"("channel_gem": {"free": 0}, "daily_bonus": {")" + id + R"(": )" + sign.dump() + "}");
        ServeTheRecord();
    }
    void ServeTheRecord() {
        // Covers a missing player, a missing dictionary and a missing record alike; in each case
        // the served value is cleared, so an earlier sign-in's record is not sent by mistake.
        const SignData* sign = user && user->SignDictionary ? user->SignDictionary->get(id) : nullptr;
        if (sign)
            served.Set(Json(*sign));
        else
            served.Clear();
    }
    // Returns once the page is placed, its refresh has been answered and the frames after that
    // have run, so a test reads settled cards. The request count is taken before opening because
    // the opening itself sends the refresh. The result is null if the screen did not open.
    ContentSignView* OpenPop() {
        ServeTheRecord();
        const size_t before = server.Requests().size();
        auto* pop = Open<ContentSignView>("ContentSignView", std::any(id));
        if (!pop) return nullptr;
        h.RunUntil([&] { return pop->Page() != nullptr; }, 30);
        UntilAnswered(before + 1);
        h.StepFrames(3);
        return pop;
    }
    // Gives null if the pop-up or its page is missing, so a test can check the result with a
    // single ASSERT.
    SignView* Page(ContentSignView* pop) {
        return pop && pop->Page() ? pop->Page()->GetComponent<SignView>() : nullptr;
    }
    // What a card shows: its title text, or "count <seconds>" when its countdown shows instead.
    std::string Look(SignView* page, int32_t index) {
        engine::Node* card = page->Card(index);
        if (!card) return "none";
        auto* item = card->GetComponent<SignItemView>();
        engine::Node* title = item->TitleText.Get()->GetNode();
        engine::Node* time = item->ShowTimeText.Get()->GetNode();
        // A countdown can be active but scaled to zero width, which runs it unseen. Only one with
        // a non-zero scale counts as showing, so a due card with a hidden deadline still reads
        // "collect".
        if (time->ActiveSelf() && time->Rect().localScale.x != 0)
            return title->ActiveSelf() ? "both" : "count " + std::to_string(item->ShowTimeText.Get()->Seconds());
        return title->ActiveSelf() ? item->TitleText.Get()->text : "nothing";
    }
    // Moves both time sources by one second and steps the engine after each, so countdowns pass
    // through every second instead of jumping. Tests can then check the second before an end as
    // well as the end itself.
    void Tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->SetUnixMillis(clock->UnixMillis() + 1000);
            UserDataUpdateManager::Time += 1;
            h.Step();
        }
    }
    // Counts over the server's whole request list, so a test compares it with an earlier count
    // instead of with a fixed number.
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.name == name;
        return n;
    }

    std::shared_ptr<engine::ManualClock> clock;
    // Hold, ServeTheRecord and OpenPop all read this id. A test that wants another sign-in sets it
    // before calling Hold.
    std::string id = "s1";
    testsupport::ServedJson served;
};

}  // namespace

TEST_F(SignScreensTest, ThePopUpPlacesThePageOncePerShowingRefreshesOnceAndItsCloseButtonClosesIt) {
    Hold({.days = 4}, {{"0", 2}, {"1", 1}, {"2", 0}, {"3", 0}}, Now, 0, 0, 3);
    // The second round opens the pop-up again after its close button was used, which shows that
    // closing removes the page and that a later showing places and refreshes a new one.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        const size_t refreshes = Sent("refresh_daily_bonus");
        ContentSignView* pop = OpenPop();
        ASSERT_NE(Page(pop), nullptr);
        EXPECT_EQ(Sent("refresh_daily_bonus"), refreshes + 1) << "one refresh per opening";
        // Hands the open pop-up the same id again. That must not place a second page beside the
        // first, which the child count below checks.
        pop->SetData(std::any(std::string("s1")));
        h.StepFrames(3);
        EXPECT_EQ(pop->Content.Get()->ChildCount(), 1u) << "one page per showing";
        SignView* page = Page(pop);
        // Four days, three slots: the day without a slot gets no card; day 1 is special.
        EXPECT_EQ(page->Card(3), nullptr);
        ASSERT_NE(page->Card(1), nullptr);
        EXPECT_EQ(page->Card(1)->Name(), "Special");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->Card(i)->Parent(), page->RewardContent[i].Get()) << "day " << i << " in its slot";
        // Day 0 has status 2 and day 1 has status 1 in the record held above.
        EXPECT_EQ(Look(page, 0), "collected");
        EXPECT_EQ(Look(page, 1), "collect");
        EXPECT_TRUE(page->AllHaveSignText.Get()->ActiveSelf()) << "no common end";
        h.Tap(std::string(Pop) + "/Close");
        h.StepFrames(3);
        EXPECT_FALSE(IsOpen("ContentSignView"));
        // The page is let go on closing; were it kept, the next round could find the old page
        // instead of placing one.
        EXPECT_EQ(pop->Page(), nullptr);
    }
}

TEST_F(SignScreensTest, EachCardShowsItsStatusAndTime) {
    struct Case {
        std::string name;
        Design design;
        Json statuses;
        int64_t created;
        int64_t next;
        std::vector<std::string> looks;  // days 0..2
    };
    // Without receive, a day opens at creation plus its index in days. Created at Now - 86400, day
    // 2 opens at Now + 86400 and shows "count 86400"; created one second later it is 86401 seconds
    // away, and the whole days give "in 1 days". With receive, the wait comes from the
    // next-collect time instead, so Now + 50 gives "count 50". A day without a status entry, such
    // as day 2 in the third case, is treated as not yet due.
    const std::vector<Case> cases = {
        // Day 2 opens at created + 2 days: exactly one day ahead counts down, one second more shows days.
        {"one day ahead", {}, {{"0", 2}, {"1", 2}, {"2", 0}}, Now - Day, 0, {"collected", "collected", "count 86400"}},
        {"a day and a second ahead",
         {},
         {{"0", 2}, {"1", 2}, {"2", 0}},
         Now - Day + 1,
         0,
         {"collected", "collected", "in 1 days"}},
        {"missed and unknown days", {}, {{"0", 3}, {"1", 1}}, Now, 0, {"missed", "collect", "in 2 days"}},
        // One claim per period: only the lowest day not yet due counts down while none is due.
        {"receive, none due",
         {.receive = true},
         {{"0", 2}, {"1", 0}, {"2", 0}},
         Now,
         Now + 50,
         {"collected", "count 50", "locked"}},
        {"receive, one due",
         {.receive = true},
         {{"0", 1}, {"1", 0}, {"2", 0}},
         Now,
         Now + 50,
         {"collect", "locked", "locked"}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        // Each case gets an id of its own, so its design and record do not mix with those of the
        // cases before it.
        id = "c" + std::to_string(n);
        Hold(c.design, c.statuses, c.created, c.next);
        ContentSignView* pop = OpenPop();
        SignView* page = Page(pop);
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Look(page, i), c.looks[i]) << "day " << i;
        // Closes the page so that the next OpenPop starts a new showing with the next case's
        // sign-in.
        pop->CloseMethod();
        h.StepFrames(3);
    }
}

TEST_F(SignScreensTest, ADueDayLeftOpenPastItsDeadlineTurnsMissedWithoutAServerMessage) {
    // Day 0 of a sign-in created a day less 3 seconds ago: its claim period ends in 3 seconds.
    Hold({.force = true}, {{"0", 1}, {"1", 0}, {"2", 0}}, Now - Day + 3);
    SignView* page = Page(OpenPop());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Look(page, 0), "collect");
    auto* card = page->Card(0)->GetComponent<SignItemView>();
    // The countdown node is active while its x scale is 0: the deadline runs although the player
    // sees only the collect title.
    EXPECT_TRUE(card->ShowTimeText.Get()->GetNode()->ActiveSelf()) << "counting unseen";
    EXPECT_EQ(card->ShowTimeText.Get()->GetNode()->Rect().localScale.x, 0);
    const size_t requests = server.Requests().size();
    // Two of the three seconds pass and the day can still be collected; the third brings the
    // countdown to its end.
    Tick(2);
    EXPECT_EQ(Look(page, 0), "collect");
    Tick(1);
    EXPECT_EQ(Look(page, 0), "missed");
    EXPECT_EQ(card->ModelView().SignRewardStatus, SignRewardStatus::Expire);
    // A missed day shares the HaveCollected node with a collected one. The tick image stays off,
    // which tells the two apart.
    EXPECT_TRUE(card->HaveCollected.Get()->ActiveSelf());
    EXPECT_FALSE(card->CanCollect.Get()->ActiveSelf());
    EXPECT_FALSE(card->CollectImage.Get()->ActiveSelf());
    // The change to missed is made on the client alone, so the number of requests must not have
    // moved.
    EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(SignScreensTest, ClaimingTheNewbieFirstDaySendsTheDayAndOneCloseReportsIt) {
    Hold({.newbie = true}, {{"0", 1}, {"1", 0}, {"2", 0}});
    Json reply = Json::parse(R"({"yield_result": [["u", ["p-gem", 4]]], "heroes": null, "troops": null,
        "equipments": null})");
    // The reply starts from the player's own record and changes day 0 alone to 2, so any change in
    // the cards comes from the claim.
    Json claimed = Json(user->SignDictionary->at("s1"));
    claimed["daily_bonus_reward_status"]["0"] = 2;
    reply["daily_bonus"] = claimed;
    server.Reply("claim_daily_bonus_reward", reply);
    ContentSignView* pop = OpenPop();
    SignView* page = Page(pop);
    ASSERT_NE(page, nullptr);
    std::vector<bool> firstDay;
    auto heardFirst = SignItemView::IsFirstDayReward.Subscribe([&](bool first) { firstDay.push_back(first); });
    int reported = 0;
    auto heardReport = SignView::CollectNewbieFirstDayReward.Subscribe([&] { ++reported; });
    // Counted after the pop-up has opened, so its refresh is already included and the next request
    // is the claim.
    const size_t before = server.Requests().size();
    // The path runs through slot S0 to the normal card, since day 0 is not the special day.
    h.Tap(std::string(Pop) + "/Slots/S0/Card/Due/Claim");
    h.Step();
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "claim_daily_bonus_reward");
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":1000,"player_id":"p1","daily_bonus_id":"s1","day_index":0})");
    EXPECT_EQ(firstDay, std::vector<bool>{true});
    // The success notice recomputes every card.
    ViewRespondListener::CollectSignRewardSuccess.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(Look(page, 0), "collected");
    // Closing twice checks that the first-day report is used up by the first close; a flag left
    // set would make the count 2.
    page->ClosePopUpFun();
    page->ClosePopUpFun();
    EXPECT_EQ(reported, 1) << "reported on the first close only";
}

TEST_F(SignScreensTest, TheEndCountdownClosesTheHubAndTellsThePlayer) {
    // The record ends at Now + 2, long before the design's duration of 5000 would run out, so the
    // two ticks below show that the record's end time drives the countdown.
    Hold({.duration = 5000, .endAltogether = true}, {{"0", 1}, {"1", 0}, {"2", 0}}, Now, 0, Now + 2);
    int hubCloses = 0;
    auto heard = SignView::CloseEventView.Subscribe([&] { ++hubCloses; });
    SignView* page = Page(OpenPop());
    ASSERT_NE(page, nullptr);
    // With a common end the no-end label stays hidden, the reverse of the first test's sign-in.
    EXPECT_FALSE(page->AllHaveSignText.Get()->ActiveSelf());
    Tick(1);
    EXPECT_EQ(hubCloses, 0);
    Tick(1);
    EXPECT_EQ(hubCloses, 1);
    // Comparing the whole list also checks that the player is told just once.
    EXPECT_EQ(tipTexts, std::vector<std::string>{"ended"});
}

TEST_F(SignScreensTest, TheHubEntryShowsTheRedCountCountsDownToTheEndAndLeavesTheListWhenItPasses) {
    Hold({.duration = 5000, .endAltogether = true}, {{"0", 1}, {"1", 0}, {"2", 0}}, Now, 0, Now + 2);
    // The entry's own prefab, with its time text inside a separate node and the red count under a
    // dot. SignRow's entry_prefab names this path, so the two must match.
    h.Content().Put(
        "Sign/Prefabs/SignEntry",
        Template(Node("SignEntry",
                      {{{"type", "SignEntryView"},
                        {"fields",
                         {{"EnterButton", Ref("Enter#engine::Button")},
                          {"ShowTimeText", Ref("TimeNode/Time#ShowTimeText")},
                          {"RedPointButton", Ref("Red#RedPointButton")},
                          {"ShowTimeNode", Ref("TimeNode")}}}}},
                      {ButtonNode("Enter"), Node("TimeNode", Json::array(), Json::array({Countdown("Time")})),
                       Node("Red",
                            {{{"type", "RedPointButton"},
                              {"fields", {{"RedPoint", Ref("Red/Dot")}, {"Num", Ref("Red/Dot/Num#engine::Text")}}}}},
                            Json::array({Node("Dot", Json::array(), Json::array({Text("Num")}))}))})));
    ui->AddScreenTemplate("EventView");
    // The list is built by hand on the pop-up layer with just its Content set, so the test can
    // drive it without the rest of the HUD.
    engine::Node* holder = ui->Layer(UiLayerEnum::Popup)->CreateChild("Entries");
    engine::Node* content = holder->CreateChild("Content");
    auto* list = holder->AddComponent<EventEntryHudView>();
    list->Content = content;
    list->CreateSignHudEntry("s1");
    // The entry does not have to be there when CreateSignHudEntry returns, so the test steps until
    // it appears. Its key is the event type's name, a dash and the sign-in's id.
    ASSERT_TRUE(h.RunUntil([&] { return list->Entry("Sign-s1") != nullptr; }, 30));
    auto* entry = dynamic_cast<SignEntryView*>(list->Entry("Sign-s1"));
    ASSERT_NE(entry, nullptr);
    entry->GetNode()->SetActive(true);
    h.Step();
    // Ties the dot to the player's own count; the next line then fixes that count at 1, as only
    // day 0 is due.
    EXPECT_EQ(entry->RedPointButton.Get()->RedPoint.Get()->ActiveSelf(), user->GetSignRewardRed("s1") > 0);
    EXPECT_EQ(user->GetSignRewardRed("s1"), 1);
    EXPECT_TRUE(entry->ShowTimeNode.Get()->ActiveSelf());
    EXPECT_EQ(entry->ShowTimeText.Get()->Seconds(), 2);
    EXPECT_EQ(entry->Type, EventType::Sign);
    EXPECT_EQ(entry->EventId, "s1");
    // Its button opens the event hub on its tab.
    h.Tap(entry->EnterButton.Get()->GetNode()->Path());
    h.StepFrames(2);
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen("EventView"); }, 30));
    // The hub's opening parameter carries the event type and id, which is how it knows the tab to
    // show.
    auto ips = UiViewParam::ParamAs<EventViewIps>(ui->Screen("EventView")->LastParam);
    ASSERT_NE(ips, nullptr);
    EXPECT_EQ(ips->EventType, EventType::Sign);
    EXPECT_EQ(ips->Id, "s1");
    Tick(2);
    EXPECT_NE(list->Entry("Sign-s1"), nullptr) << "kept up to its end time";
    // The list's next check finds the sign-in again, past its end.
    Tick(1);
    // Time now stands at Now + 3, one second past the end. At Now + 2 the entry was still kept, so
    // the end second itself still counts as open. It is this repeated call that drops the entry.
    list->CreateSignHudEntry("s1");
    h.StepFrames(2);
    EXPECT_EQ(list->Entry("Sign-s1"), nullptr) << "dropped once the end passed";
}

}  // namespace sign_screens_test
