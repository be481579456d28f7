// The login reward screen and HUD entry on the engine harness against the loopback game server: the six small
// cards in day order and the fixed seventh, each card's status and countdown, the collect press marking the day
// before the reply, the tutorial's step and the first-day close, the hero card's stars and detail button, the
// entry's count and countdown, and a reward list without items.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/tutorial/TutorialManager.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "foundation/Messenger.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "testsupport/LogCapture.h"
#include "ui/params/HeroParams.h"

namespace login_reward_screens_test {

namespace {

using namespace battle_pass_test;

constexpr int64_t Day = 86400;

// A day card: its title, collect and hero buttons, state nodes and five stars; `cell` adds the reward cell.
Json CardNode(const std::string& name, const std::string& at, bool cell) {
    // References are paths from the template's root. A cell template is the card itself and passes
    // an empty path, giving "Title"; the fixed card sits inside the screen and passes "Seven",
    // giving "Seven/Title".
    const std::string p = at.empty() ? "" : at + "/";
    Json stars = Json::array();
    Json starNodes = Json::array();
    // Five stars let a test see where ShowNodeCount stops: a hero of three stars shows S0 to S2
    // and hides S3 and S4.
    for (int i = 0; i < 5; ++i) {
        stars.push_back(Ref(p + "Stars/S" + std::to_string(i)));
        starNodes.push_back(Node("S" + std::to_string(i)));
    }
    // The keys must match the names that LoginRewardCardView::RegisterType gives its fields.
    Json fields = {{"TitleText", Ref(p + "Title#engine::Text")},
                   {"Stars", stars},
                   {"HeroNameText", Ref(p + "HeroName#engine::Text")},
                   {"HeroDetailButton", Ref(p + "Detail#engine::Button")},
                   {"CollectButton", Ref(p + "Collect#engine::Button")},
                   {"ToBeCollected", Ref(p + "Due")},
                   {"CanColletEffect", Ref(p + "Glow")},
                   {"Received", Ref(p + "Done")}};
    Json components = Json::array(
        {{{"type", "LoginRewardCardView"}, {"fields", fields}},
         {{"type", "engine::LayoutElement"}, {"fields", {{"preferredWidth", 200}, {"preferredHeight", 100}}}}});
    // Only loaded cells need the reward part, because Refresh gets them back as UiYieldItem. The
    // fixed card has no FloatTarget either, so Redraw's lookup finds none there.
    if (cell) {
        components.push_back(Typed("UiYieldItem"));
        components.push_back(Typed("FloatTarget"));
    }
    // Each card's buttons lie within its own 200 by 100 box, so the stacked cards take their own taps.
    auto button = [](const std::string& button, float x) {
        Json node = Sized(Node(button, {Typed("engine::Image"), Typed("engine::Button")}), 80, 80);
        // With centres at 50 and -50 and a width of 80, the two buttons keep a gap of 20 between
        // them, and a tap on one cannot hit the other.
        node["rect"]["anchoredPosition"] = {x, 0};
        return node;
    };
    return Sized(Node(name, components,
                      {Text("Title"), Node("Stars", Json::array(), starNodes), Text("HeroName"), button("Detail", 50),
                       button("Collect", -50), Node("Due"), Node("Glow"), Node("Done")}),
                 200, 100);
}

// Builds the screen, its cell templates, texts and design data in memory, then lets each test
// choose the registration time and the collected days through Hold and open the screen through
// Show.
class LoginRewardScreensTest : public BattlePassScreenFixture {
protected:
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        RegisterLoginRewardCommands();
        RegisterLoginRewardScreens();
        // The hero card opens this page, so it needs a template of its own.
        ui->AddScreenTemplate("HeroDetailPage");
        h.Content().Put("Cells/LoginAttr", Template(CardNode("Card", "", true)));
        h.Content().Put("Cells/LoginHero", Template(CardNode("Card", "", true)));
        // The troop and pass paths reuse the attribute cell, as the rewards in these tests are of
        // the "u" and "h" kinds.
        Json fields = {{"Content", Ref("Content")},
                       {"DaySevenTran", Ref("Seven#LoginRewardCardView")},
                       {"UnifiedAttrPath", "Cells/LoginAttr"},
                       {"HeroPath", "Cells/LoginHero"},
                       {"TroopPath", "Cells/LoginAttr"},
                       {"PassPath", "Cells/LoginAttr"},
                       {"CloseButton", Ref("Close#engine::Button")},
                       {"Animator", Ref("#engine::Animator")}};
        Json seven = CardNode("Seven", "Seven", false);
        // Moved aside, so the fixed card does not lie over the 200 wide column of small cards and
        // take their taps.
        seven["rect"]["anchoredPosition"] = {400, 0};
        Json screen = Screen("SevenDaysLoginRewardsView", "SevenDaysLoginRewardsView", fields,
                             {Sized(Node("Content", {{{"type", "engine::VerticalLayoutGroup"}}}), 200, 600), seven,
                              ButtonNode("Close")});
        // The opening animation: "PopupAppear" plays once, for 3 seconds.
        screen["components"].push_back(Json::parse(R"({"type": "engine::Animator", "fields": {"controller": {
            "layers": [{"name": "Base", "states": [{"name": "PopupAppear", "length": 3}]}]}}})"));
        h.Content().Put(RegisteredViewPath("SevenDaysLoginRewardsView"), Template(screen));
        // Short texts with the same keys as the code, so that the expected titles can be written
        // out in the tests.
        testsupport::LoadLanguage(
            {"ui_in_n_days=in {0} days\nday_n=day {0}\nui_collected=collected\n"
             "ui_be_collected=collect\nlast_day=last day\n"});
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        // A fixed clock: registration times are set relative to Now, and the countdowns come out
        // the same on each run.
        UserDataUpdateManager::Time = Now;
        server.Reply("get_login_reward", Json::parse(R"({"yield_result": [["u", ["p-gem", 1]]]})"));
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
    }
    // The listener, the guide flag and the static events are shared by the whole process. They are
    // put back before the base fixture goes, or a later test would hear this one's handlers.
    void TearDown() override {
        Messenger::RemoveListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
        TutorialManager::IsGuiding = false;
        LoginRewardView::ResetStaticFields();
        LoginRewardCardView::ResetStaticFields();
        BattlePassScreenFixture::TearDown();
    }

    // The seven rewards (day 2's a hero) and a player registered `ago` seconds before now.
    void Hold(int64_t ago, const std::string& collected, Json rewards = Json()) {
        if (rewards.is_null()) {
            rewards = Json::array();
            for (int i = 0; i < 7; ++i)
                rewards.push_back(i == 2 ? Json::parse(R"([[0, 0, ["h", ["hero_a", 1]]]])")
                                         : Json::parse(R"([[0, 0, ["u", ["p-gem", 5]]]])"));
        }
        data.Add("ChannelSetting", Json{{"id", "0"},
                                        {"name", "n"},
                                        {"rare_pass", "pass_fast"},
                                        {"basic_pass", Json::parse(R"({"basic_card_list": [], "pet_position_card":
                                            "pet", "expire_reminder_cd": 86400})")},
                                        {"novice_event", {{"login_rewards", rewards}}}});
        data.Load();
        Player(R"("register_time": )" + std::to_string(Now - ago) + R"(, "login_rewards": )" + collected);
    }
    // Cards() fills up as cells arrive, so the wait ends with the expected number or after its
    // limit; tests that depend on the count check it themselves. The two extra frames let OnUpdate
    // set status and titles. Returns null if the screen did not open.
    LoginRewardView* Show(size_t cards = 6) {
        auto* view = Open<LoginRewardView>("SevenDaysLoginRewardsView", std::any());
        if (!view) return nullptr;
        h.RunUntil([&] { return view->Cards().size() == cards; }, 30);
        h.StepFrames(2);
        return view;
    }
    static std::string Title(LoginRewardCardView* card) { return card->TitleText.Get()->text; }

    testsupport::LogCapture logs;
    std::vector<TutorialStepEventEnum> heard;
    // Kept as a member because TearDown must remove the same callback that SetUp added.
    Messenger::Callback<TutorialStepEventEnum> steps{[this](TutorialStepEventEnum step) { heard.push_back(step); }};
};

}  // namespace

TEST_F(LoginRewardScreensTest, APlayerBackAfterAWeekSeesEveryDayOpenInDayOrderAndTheEntryCountsTheRest) {
    // Ten days is past the last opening, so all seven days are open and only the two marked ones
    // are not collectable.
    Hold(10 * Day, R"({"0": 1, "2": 1})");
    LoginRewardView* view = Show();
    ASSERT_NE(view, nullptr);
    const std::vector<LoginRewardCardView*> cards = view->Cards();
    ASSERT_EQ(cards.size(), 6u);
    engine::Node* content = view->Content.Get();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The node order is checked and not just Cards(), which sorts by itself and would hide a
        // wrong placement.
        EXPECT_EQ(content->Child(i)->Name(), "7DaysLoginReward" + std::to_string(i)) << "placed in day order";
        auto* card = content->Child(i)->GetComponent<LoginRewardCardView>();
        const bool done = i == 0 || i == 2;
        EXPECT_EQ(card->Status(), done ? CollectionStatus::HaveCollected : CollectionStatus::CanCollect);
        EXPECT_EQ(Title(card), done ? "collected" : "day " + std::to_string(i + 1));
        EXPECT_EQ(card->Received.Get()->ActiveSelf(), done);
        EXPECT_EQ(card->ToBeCollected.Get()->ActiveSelf(), !done);
        EXPECT_EQ(card->GetNode()->GetComponent<FloatTarget>()->Enabled(), !done) << "no tip once collected";
    }
    LoginRewardCardView* seventh = view->DaySevenTran.Get();
    EXPECT_EQ(seventh->Index(), 6);
    EXPECT_EQ(Title(seventh), "day 7");
    // Day 2 is a hero of three stars.
    EXPECT_EQ(cards[2]->Stars[2].Get()->ActiveSelf(), true);
    EXPECT_EQ(cards[2]->Stars[3].Get()->ActiveSelf(), false);

    engine::Node* holder = network->Root->CreateChild("Entry");
    // Inactive while the component is added, so OnEnable and its first count run on activation.
    // The entry's labels and button are left unset; the count works without them.
    holder->SetActive(false);
    auto* entry = holder->AddComponent<LoginRewardEntryView>();
    holder->SetActive(true);
    // Seven days open less two collected.
    EXPECT_EQ(entry->Waiting(), 5);
    // Longer than the 3 second animation, so the silence is not just a matter of too little time.
    h.StepSeconds(4.0, 0.05);
    EXPECT_TRUE(heard.empty()) << "the opening is reported only during a guide";
}

TEST_F(LoginRewardScreensTest, CardsCountDownToTheirDayAndAPressMarksTheDayAtOnce) {
    // Day 1 opens in 10 seconds, day 2 a day and 10 seconds from now.
    Hold(Day - 10, "{}");
    LoginRewardView* view = Show();
    ASSERT_NE(view, nullptr);
    const std::vector<LoginRewardCardView*> cards = view->Cards();
    EXPECT_EQ(Title(cards[0]), "day 1");
    // Index 1 has 86400 - 86390 = 10 seconds left and shows a clock. Index 2 has 172800 - 86390 =
    // 86410, one whole day and a rest, and shows the day count.
    EXPECT_EQ(Title(cards[1]), Foundation::Utility::SecondsToDayHourMinuteSecond(10, false));
    EXPECT_EQ(Title(cards[2]), "in 1 days");
    // The remaining time of index 1 is now 0, the first value below 1.
    UserDataUpdateManager::Time += 10;
    h.Step();
    EXPECT_EQ(cards[1]->Status(), CollectionStatus::CanCollect) << "open from exactly one day on";

    // Set only now, so the step for the first day's press is sent; other steps may be heard as
    // well, which is why the check below counts this one alone.
    TutorialManager::IsGuiding = true;
    std::vector<int32_t> started;
    auto heardStart = LoginRewardCardView::StartCollect.Subscribe([&](int32_t i) { started.push_back(i); });
    int firstCollect = 0, allCollect = 0;
    auto heardFirst = LoginRewardView::FirstRewardCollect.Subscribe([&] { ++firstCollect; });
    auto heardAll = LoginRewardView::LoginRewardAllCollect.Subscribe([&] { ++allCollect; });
    // With the reply held, a collected status can only come from the press itself.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_login_reward"});
    const size_t before = server.Requests().size();
    h.Tap(cards[0]->CollectButton.Get()->GetNode()->Path());
    h.Step();
    EXPECT_EQ(cards[0]->Status(), CollectionStatus::HaveCollected) << "before the reply";
    EXPECT_EQ(Title(cards[0]), "collected");
    EXPECT_EQ(started, std::vector<int32_t>{0});
    EXPECT_EQ(std::ranges::count(heard, TutorialStepEventEnum::LoginRewardFirstDayClicked), 1);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(30)));
    server.ReleaseHeld();
    // The answer comes before the close tap, because the press raised the common mask and the
    // success event lowers it.
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              R"({"time":)" + std::to_string(Now + 10) + R"(,"player_id":"p1","index":0})");
    h.Tap("UiCanvas/Popup/SevenDaysLoginRewardsView/Close");
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen("SevenDaysLoginRewardsView"));
    // The last collected day was index 0 and the screen was closed by its button, the two
    // conditions for FirstRewardCollect.
    EXPECT_EQ(firstCollect, 1);
    EXPECT_EQ(allCollect, 1);
}

TEST_F(LoginRewardScreensTest, DuringAGuideTheScreenReportsItsOpeningOnceTheAppearAnimationHasPlayed) {
    Hold(10 * Day, "{}");
    TutorialManager::IsGuiding = true;
    ASSERT_NE(Show(), nullptr);
    // After about 2 of 3 seconds the normalized time is still below 1; the next 2 seconds take it
    // past the end.
    h.StepSeconds(2.0, 0.05);
    EXPECT_TRUE(heard.empty()) << "the animation still plays";
    h.StepSeconds(2.0, 0.05);
    EXPECT_EQ(heard, std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::LoginRewardViewOpen});
    // The state stays finished, so the condition holds on each further update and only the view's
    // flag prevents a second report.
    h.StepSeconds(4.0, 0.05);
    EXPECT_EQ(heard.size(), 1u) << "once per screen";
}

TEST_F(LoginRewardScreensTest, TheHeroCardOpensTheHeroDetailPageReturningHereAndClosesTheScreen) {
    Hold(10 * Day, "{}");
    LoginRewardView* view = Show();
    ASSERT_NE(view, nullptr);
    // Index 2 is the hero in the default rewards; on other cards the detail button does nothing.
    LoginRewardCardView* hero = view->Cards()[2];
    h.Tap(hero->HeroDetailButton.Get()->GetNode()->Path());
    h.StepFrames(3);
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen("HeroDetailPage"); }, 30));
    auto ips = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui->Screen("HeroDetailPage")->LastParam);
    ASSERT_NE(ips, nullptr);
    EXPECT_EQ(ips->BaseId, "hero_a");
    // The popup name handed on by the card is the screen's registered name, by which the page can
    // return to it.
    EXPECT_EQ(ips->LastPopupName, "SevenDaysLoginRewardsView");
    // The card does not close the screen directly; this shows that the static close event reached
    // it.
    EXPECT_FALSE(IsOpen("SevenDaysLoginRewardsView"));
}

// Covers both sides of the boundaries. One second before six days, 5 + 1 = 6 days are open and all
// are collected, so nothing waits and the last-day text shows; at six days the seventh opens and 7
// - 6 = 1 waits. After 30 days the count is still capped: 7 - 2 = 5.
TEST_F(LoginRewardScreensTest, TheEntryCountsTheDaysOpenUntilTheLastDayAndThenStopsCounting) {
    struct Case {
        int64_t elapsed;
        std::string collected;
        int32_t waiting;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "{}", 1, "collect"},
        // Nothing waiting: the time to the next day boundary.
        {Day - 1, R"({"0": 1})", 0, Foundation::Utility::SecondsToDayHourMinuteSecond(1, false)},
        {5 * Day, R"({"0":1,"1":1,"2":1,"3":1,"4":1,"5":1})", 0,
         Foundation::Utility::SecondsToDayHourMinuteSecond(Day, false)},
        {6 * Day - 1, R"({"0":1,"1":1,"2":1,"3":1,"4":1,"5":1})", 0, "last day"},
        {6 * Day, R"({"0":1,"1":1,"2":1,"3":1,"4":1,"5":1})", 1, "collect"},
        {30 * Day, R"({"0":1,"1":1})", 5, "collect"},
    };
    // Loads the design data once; each case then replaces only the player.
    Hold(0, "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Player(R"("register_time": )" + std::to_string(Now - c.elapsed) + R"(, "login_rewards": )" + c.collected);
        engine::Node* holder = network->Root->CreateChild("Entry");
        holder->SetActive(false);
        engine::Node* label = holder->CreateChild("Label");
        auto* entry = holder->AddComponent<LoginRewardEntryView>();
        // Assigned before activation, because "collect" and "last day" are written by the Recount
        // in OnEnable, which would skip an unset label.
        entry->CountDownText = label->AddComponent<engine::Text>();
        holder->SetActive(true);
        // The countdown texts come from OnUpdate, so one frame has to pass before they can be
        // read.
        h.Step();
        EXPECT_EQ(entry->Waiting(), c.waiting);
        EXPECT_EQ(entry->CountDownText.Get()->text, c.text);
        // Removed between cases, so the old entry's subscription and its node of the same name do
        // not reach the next one.
        holder->GetEngine()->Destroy(holder);
        h.Step();
    }
}

// The two cases take different paths in Refresh: an empty list returns before any card, while a
// gap only skips its own day and leaves the others and the fixed card in place.
TEST_F(LoginRewardScreensTest, AnEmptyRewardListOrADayWithoutItemsGetsNoCardAndOneLogLine) {
    struct Case {
        std::string name;
        Json rewards;
        std::vector<int32_t> days;  // the small cards shown
        bool seventh;
    };
    Json gap = Json::array();
    // Index 3 gets a reward with an empty item list, so five cells are requested and Arrive must
    // place them after five answers, not six.
    for (int i = 0; i < 7; ++i) gap.push_back(i == 3 ? Json::array() : Json::parse(R"([[0, 0, ["u", ["p-gem", 5]]]])"));
    const std::vector<Case> cases = {{"no rewards", Json::array(), {}, false},
                                     {"day 3 without items", gap, {0, 1, 2, 4, 5}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(10 * Day, "{}", c.rewards);
        logs.Clear();
        LoginRewardView* view = Show(c.days.size());
        ASSERT_NE(view, nullptr);
        std::vector<int32_t> days;
        for (LoginRewardCardView* card : view->Cards()) days.push_back(card->Index());
        EXPECT_EQ(days, c.days);
        EXPECT_EQ(view->Content.Get()->ChildCount(), c.days.size());
        // Without rewards the fixed card is never given an index, so it does not report 6.
        EXPECT_EQ(view->DaySevenTran.Get()->Index() == 6, c.seventh);
        // Both log messages start with the view's name, so the same count serves both cases and
        // shows that a problem is logged once, not once per frame or card.
        size_t lines = 0;
        for (const auto& e : logs.Entries()) lines += e.text.find("LoginRewardView") != std::string::npos;
        EXPECT_EQ(lines, 1u);
        // Closed so that the next case opens a screen with its own reward list.
        view->CloseMethod();
        h.StepFrames(2);
    }
}

}  // namespace login_reward_screens_test
