/*
 * Drives the scrolling broadcast marquee frame by frame in a headless engine and checks what it
 * shows, in which order and for how long. Plain tests first cover parsing an entry and the length
 * of a run. The fixture then builds a marquee node tree, enters the game, and feeds entries and
 * screen changes in through the same static events the view listens to. Its Run method steps the
 * engine and logs the visible text, and the later tests compare that log with the view's queue.
 * The marquee starts paused, so a test must open an unlisted screen before anything can run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/PushBroadcastData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/boot/GameController.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ScrollingInformationView.h"

namespace {

using Json = nlohmann::ordered_json;

// The whole string has to be a decimal number that fits 32 bits. Leading zeros and a minus sign
// pass ("007" gives 7), while spaces, a plus sign, trailing characters and overflow give no kind
// at all instead of a partly read number.
TEST(BroadcastEntry, KindIsReadAsStrictDecimalText) {
    const struct {
        const char* type;
        std::optional<int32_t> kind;
    } cases[] = {
        {"0", 0},     {"2", 2},   {"-1", -1},   {"007", 7}, {"", std::nullopt},   {" 1", std::nullopt},
        {"1 ", std::nullopt},     {"+1", std::nullopt},     {"1.0", std::nullopt}, {"x", std::nullopt},
        {"0x1", std::nullopt},    {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        PushBroadcastData entry;
        entry.BroadcastType = c.type;
        EXPECT_EQ(entry.Kind(), c.kind) << '"' << c.type << '"';
    }
}

TEST(BroadcastEntry, ReadsItsKeysAndOrdersParametersAsText) {
    // The parameters are deliberately out of order here. An ordered_json object keeps the order 2,
    // 10, 1, so the sorted keys checked below come from the entry and not from the input.
    const auto entry = PushBroadcastData::Read(Json::parse(R"({
        "type": "2", "content_key": "bc_key", "order": 4, "times": 3, "id": "b-9", "time": 1700,
        "ops_content": {"10": "hello"}, "params": {"2": "b", "10": "c", "1": "a"},
        "i18n_key_indexes": {"10": true}})"));
    EXPECT_EQ(entry.Kind(), 2);
    EXPECT_EQ(entry.ContentKey, "bc_key");
    EXPECT_EQ(entry.Order, 4);
    EXPECT_EQ(entry.Times, 3);
    EXPECT_EQ(entry.BroadcastId, "b-9");
    EXPECT_EQ(entry.BroadcastTime, 1700);
    ASSERT_TRUE(entry.OpsContent);
    EXPECT_EQ(entry.OpsContent->at("10"), "hello");
    ASSERT_TRUE(entry.Params);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *entry.Params) keys.push_back(key);
    // Keys compare as text, so "10" sorts before "2". This order decides which placeholder a
    // parameter fills when the message is formatted.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "10", "2"}));
    EXPECT_TRUE(entry.I18NKeyIndexesDic.at("10"));

    // An empty object is valid input: a missing type reads as no kind, the two optional maps stay
    // unset, and the index map is merely empty.
    const auto bare = PushBroadcastData::Read(Json::object());
    EXPECT_EQ(bare.Kind(), std::nullopt);
    EXPECT_FALSE(bare.OpsContent);
    EXPECT_FALSE(bare.Params);
    EXPECT_TRUE(bare.I18NKeyIndexesDic.empty());
}

// From 500 units on the cases fit 1.5 + width / 100 seconds: 500 gives 6.5 and 1000 gives 11.5.
// Below that the run stays at 5 seconds, so the duration jumps by 1.5 seconds at the threshold
// instead of growing smoothly from it.
TEST(BroadcastEntry, RunLastsFiveSecondsUntilFiveHundredUnitsThenGrowsWithTheWidth) {
    const struct {
        float width;
        double seconds;
    } cases[] = {{0, 5}, {499, 5}, {500, 6.5}, {650, 8}, {1000, 11.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScrollingInformationView::RunDuration(c.width), c.seconds) << c.width;
}

// A marquee whose frame is 400 wide at the origin, in a game entered with a player state. Every frame the
// text shown is logged, so a test reads which entries ran, in which order and for how long.
struct MarqueeFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Marquee");
    engine::Node* frame = nullptr;
    engine::Node* panel = nullptr;
    engine::Text* label = nullptr;
    ScrollingInformationView* marquee = nullptr;

    // One stretch of frames with the same text. Repeats of an entry that follow each other without
    // a gap fall into a single record, so two runs of 5 s are read as one text with their summed
    // time.
    struct Shown {
        std::string text;
        double seconds;
        float startX;  // the panel's x when the text appeared
    };
    std::vector<Shown> shown;

    // The node stays inactive until the view's three references are set, so the view first
    // activates with its wiring complete. Entering the game comes after the activation, because
    // entries pushed before that event are dropped.
    void SetUp() override {
        UserDataUpdateManager::UserDataInstance = std::make_shared<UserData>();
        // Opening a screen with this name pauses the marquee; the other names used in these tests
        // let it play.
        UserDataUpdateManager::ScreenWithoutBroadcast = {"BattleView"};
        I18N::Dictionary()["bc_one"] = "One";
        I18N::Dictionary()["bc_two"] = "Two";
        I18N::Dictionary()["bc_three"] = "Three";
        I18N::Dictionary()["bc_args"] = "{0}|{1}|{2}";
        I18N::Dictionary()["hero_name"] = "Ayla";
        root->SetActive(false);
        frame = root->CreateChild("Frame");
        // With the frame 400 wide and centred on the origin, its right edge is at x = 200 and its
        // left edge at -200. The position checks below rest on these two numbers.
        frame->Rect().sizeDelta = {400, 40};
        panel = frame->CreateChild("Panel");
        label = panel->CreateChild("Text")->AddComponent<engine::Text>();
        label->fontSize = 20;  // ten units a character
        marquee = root->AddComponent<ScrollingInformationView>();
        marquee->ScrollInfo = label;
        marquee->MessagePanel = panel;
        marquee->MessageTransform = frame;
        root->SetActive(true);
        GameController::EnterGameAction.Invoke();
    }
    // The node is deactivated first, while the player state and dictionary the view works with
    // still exist. The static fields are then reset so that no state reaches the next test.
    void TearDown() override {
        root->SetActive(false);
        UserDataUpdateManager::ResetStaticFields();
        I18N::ResetStaticFields();
        TutorialGuideHook::IsGuiding = nullptr;
    }

    // The defaults describe an entry that runs once and whose text is looked up by its key (kind
    // 1).
    static PushBroadcastData Entry(std::string key, int32_t order, int32_t times = 1, std::string type = "1") {
        PushBroadcastData entry;
        entry.BroadcastType = std::move(type);
        entry.ContentKey = std::move(key);
        entry.Order = order;
        entry.Times = times;
        return entry;
    }
    static void Push(const PushBroadcastData& entry) { ViewRespondListener::GetPushBroadcastSuccess.Invoke(entry); }
    static void Open(const std::string& screen) { UiManager::OpenViewNameEvent.Invoke(screen); }

    // Steps whole frames, rounding the time to the nearest frame, and samples the screen after
    // each one. Durations are therefore sums of frame times, which is why the tests compare them
    // with a tolerance of 0.05 s.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / testsupport::EngineHarness::kFrame));
        for (int i = 0; i < frames; ++i) {
            h.Step();
            // A hidden frame counts as no text, since the label may still hold the last message.
            const std::string now = frame->ActiveSelf() ? label->text : std::string();
            if (now.empty()) {
                // Forgetting the last text makes the same message start a new record when it shows
                // again after a gap.
                last_.clear();
                continue;
            }
            // The position is taken only in the frame where the text changes, so startX tells
            // where a message entered, not where it went.
            if (now != last_) shown.push_back({now, 0, panel->Rect().LocalPosition().x});
            shown.back().seconds += testsupport::EngineHarness::kFrame;
            last_ = now;
        }
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : shown) texts.push_back(s.text);
        return texts;
    }

private:
    std::string last_;
};

using Lines = std::vector<std::string>;

TEST_F(MarqueeFixture, EntriesWaitingWhilePausedPlayInAscendingOrderAndEqualOrdersByArrival) {
    Push(Entry("bc_three", 3));
    Push(Entry("bc_one", 1));
    Push(Entry("bc_two", 2));
    // It has the same order as bc_two but came later, so it must play after it. As kind 1 it shows
    // its template unformatted, placeholders included.
    Push(Entry("bc_args", 2));
    Run(2);
    EXPECT_TRUE(shown.empty()) << "nothing runs before the first screen change";
    Open("CityView");
    // Four entries of one run take about 5.5 s each, 22 s together, so 30 s leave time to see the
    // queue empty and the frame hidden.
    Run(30);
    EXPECT_EQ(Texts(), (Lines{"One", "Two", "{0}|{1}|{2}", "Three"}));
    EXPECT_TRUE(marquee->Queue().empty());
    EXPECT_FALSE(frame->ActiveSelf());
}

TEST_F(MarqueeFixture, ALowerOrderArrivingDuringARunWaitsForItsEndAndRepeatsRunFromTheRightEdge) {
    Open("CityView");
    // The entry runs twice, and a running entry is not interrupted: orders 1 and 2 pushed a second
    // later wait until both runs are over, then go by their order.
    Push(Entry("bc_three", 3, 2));
    Run(1);
    Push(Entry("bc_one", 1));
    Push(Entry("bc_two", 2));
    Run(25);
    ASSERT_EQ(Texts(), (Lines{"Three", "One", "Two"}));
    // Two runs of 5 s after the half-second start, uncut by the entries that came meanwhile.
    EXPECT_NEAR(shown[0].seconds, 10.5, 0.05);
    EXPECT_NEAR(shown[1].seconds, 5.5, 0.05);
    for (const auto& s : shown) EXPECT_FLOAT_EQ(s.startX, 200) << s.text;
    EXPECT_FLOAT_EQ(panel->Rect().LocalPosition().x, 200) << "the panel waits at the right edge";
}

// At ten units a character, 50 characters are 500 wide and take 6.5 s, while 49 are 490 wide and
// stay at 5 s. This ties the duration threshold to the measured width of a real label.
TEST_F(MarqueeFixture, AWideTextRunsLongerAndLeavesTheFrameOnTheLeft) {
    const struct {
        int chars;
        double seconds;
    } cases[] = {{50, 6.5}, {49, 5}};
    for (const auto& c : cases) {
        shown.clear();
        PushBroadcastData entry = Entry("", 0, 1, "0");
        entry.OpsContent.emplace();
        entry.OpsContent->insert_or_assign("10", std::string(static_cast<size_t>(c.chars), 'w'));
        // The language setting must match the key "10" under which the text is stored, or the
        // message would be empty.
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 10);
        Open("CityView");
        Push(entry);
        std::optional<float> leftmost;
        // An entry stays in the queue while it runs, so a size of 1 means it is not finished. The
        // frame limit keeps a stuck marquee from looping forever.
        for (int i = 0; i < 60 * 8 && marquee->Queue().size() == 1; ++i) {
            Run(testsupport::EngineHarness::kFrame);
            // Once a run ends the panel goes back to the right edge, so the position is kept only
            // while rolling; the last value kept is where the text left.
            if (marquee->IsRolling()) leftmost = panel->Rect().LocalPosition().x;
        }
        ASSERT_EQ(shown.size(), 1u) << c.chars;
        EXPECT_NEAR(shown[0].seconds, c.seconds + 0.5, 0.05) << c.chars;
        ASSERT_TRUE(leftmost) << c.chars;
        // The panel travels until the whole text is past the left edge: -200 minus the width, so
        // -700 for 50 characters.
        EXPECT_NEAR(*leftmost, -200.0f - 10.0f * static_cast<float>(c.chars), 0.5f) << c.chars;
    }
}

// An empty string and no value differ: a known kind without a text for the current language gives
// "", an unknown kind gives no value.
TEST_F(MarqueeFixture, TextByKindAndParametersInTextOrderOfTheirKeys) {
    h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 21);
    PushBroadcastData byLanguage = Entry("", 0, 1, "0");
    byLanguage.OpsContent.emplace();
    byLanguage.OpsContent->insert_or_assign("10", "Hello");
    byLanguage.OpsContent->insert_or_assign("21", "Ciao");
    PushBroadcastData otherLanguage = byLanguage;
    otherLanguage.OpsContent->erase("21");
    PushBroadcastData withArgs = Entry("bc_args", 0, 1, "2");
    withArgs.Params.emplace();
    withArgs.Params->insert_or_assign("2", "two");
    withArgs.Params->insert_or_assign("10", "hero_name");
    withArgs.Params->insert_or_assign("1", "one");
    // Only keys flagged true are translated, so "hero_name" becomes "Ayla", while "two" is used as
    // it stands.
    withArgs.I18NKeyIndexesDic.insert_or_assign("10", true);
    withArgs.I18NKeyIndexesDic.insert_or_assign("2", false);
    // One argument for three placeholders: the template comes back whole instead of partly filled.
    PushBroadcastData tooFewArgs = Entry("bc_args", 0, 1, "2");
    tooFewArgs.Params.emplace();
    tooFewArgs.Params->insert_or_assign("1", "one");

    const struct {
        const char* name;
        PushBroadcastData entry;
        std::optional<std::string> text;
    } cases[] = {
        {"kind 0 in the current language", byLanguage, "Ciao"},
        {"kind 0 without the current language", otherLanguage, ""},
        {"kind 1", Entry("bc_two", 0), "Two"},
        {"kind 2, parameters 1, 10, 2", withArgs, "one|Ayla|two"},
        {"kind 2 with fewer arguments than placeholders", tooFewArgs, "{0}|{1}|{2}"},
        {"kind 3", Entry("bc_two", 0, 1, "3"), std::nullopt},
        {"kind that is no number", Entry("bc_two", 0, 1, "one"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ScrollingInformationView::MessageText(c.entry), c.text) << c.name;
}

TEST_F(MarqueeFixture, EntriesTheMarqueeRefusesNeverShow) {
    const struct {
        const char* name;
        std::function<void(MarqueeFixture&)> setUp;
        PushBroadcastData entry;
    } cases[] = {
        {"during a guided tutorial", [](MarqueeFixture&) { TutorialGuideHook::IsGuiding = [] { return true; }; },
         Entry("bc_one", 0)},
        {"without a player state", [](MarqueeFixture&) { UserDataUpdateManager::UserDataInstance.reset(); },
         Entry("bc_one", 0)},
        {"of an unknown kind", [](MarqueeFixture&) {}, Entry("bc_one", 0, 1, "3")},
        {"of a kind that is no number", [](MarqueeFixture&) {}, Entry("bc_one", 0, 1, "1a")},
        {"running no time", [](MarqueeFixture&) {}, Entry("bc_one", 0, 0)},
        {"running fewer than no times", [](MarqueeFixture&) {}, Entry("bc_one", 0, -2)},
        {"of kind 2 with broadcasts off",
         [](MarqueeFixture&) { UserDataUpdateManager::UserDataInstance->BroadcastIsClose = true; },
         Entry("bc_args", 0, 1, "2")},
    };
    // Each case starts with a fresh player state, so a switch turned off or a state removed by one
    // case cannot cause the refusal in the next.
    for (const auto& c : cases) {
        UserDataUpdateManager::UserDataInstance = std::make_shared<UserData>();
        c.setUp(*this);
        Open("CityView");
        Push(c.entry);
        EXPECT_TRUE(marquee->Queue().empty()) << c.name;
        TutorialGuideHook::IsGuiding = nullptr;
        // The hindrance is lifted before time passes. An entry that had only been held back would
        // now show, so the empty log proves it was dropped on arrival.
        UserDataUpdateManager::UserDataInstance = std::make_shared<UserData>();
        Run(7);
        EXPECT_TRUE(shown.empty()) << c.name;
    }
}

// Builds its own tree instead of using the fixture, whose set-up already enters the game. Here the
// entry arrives first, and entering the game afterwards must not bring it back.
TEST(BroadcastMarquee, EntriesBeforeTheGameIsEnteredNeverShow) {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Marquee");
    root->SetActive(false);
    engine::Node* frame = root->CreateChild("Frame");
    engine::Node* panel = frame->CreateChild("Panel");
    auto* label = panel->CreateChild("Text")->AddComponent<engine::Text>();
    auto* marquee = root->AddComponent<ScrollingInformationView>();
    marquee->ScrollInfo = label;
    marquee->MessagePanel = panel;
    marquee->MessageTransform = frame;
    root->SetActive(true);
    UserDataUpdateManager::UserDataInstance = std::make_shared<UserData>();
    I18N::Dictionary()["bc_one"] = "One";
    UiManager::OpenViewNameEvent.Invoke("CityView");
    ViewRespondListener::GetPushBroadcastSuccess.Invoke(MarqueeFixture::Entry("bc_one", 0));
    GameController::EnterGameAction.Invoke();
    h.StepSeconds(7);
    EXPECT_TRUE(marquee->Queue().empty());
    EXPECT_FALSE(frame->ActiveSelf());
    EXPECT_TRUE(label->text.empty());
    root->SetActive(false);
    UserDataUpdateManager::ResetStaticFields();
    I18N::ResetStaticFields();
}

TEST_F(MarqueeFixture, SwitchingBroadcastsOffIgnoresLaterKeyedEntriesAndEmptiesTheQueueAtTheNextScreen) {
    Open("CityView");
    Push(Entry("bc_one", 0));
    Push(Entry("bc_two", 1));
    Run(1);
    UserDataUpdateManager::UserDataInstance->BroadcastIsClose = true;
    Push(Entry("bc_three", 2));
    // The two are the running entry and the one waiting behind it. Switching off leaves both
    // alone; only the next screen change clears them.
    EXPECT_EQ(marquee->Queue().size(), 2u) << "a keyed entry is ignored once broadcasts are off";
    Open("HeroView");
    EXPECT_TRUE(marquee->Queue().empty());
    EXPECT_FALSE(frame->ActiveSelf());
    Run(1);
    // Kind 0 carries its own text and still plays with broadcasts off, unlike entries that name a
    // key.
    PushBroadcastData announcement = Entry("", 0, 1, "0");
    announcement.OpsContent.emplace();
    announcement.OpsContent->insert_or_assign("10", "Notice");
    h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, 10);
    Push(announcement);
    Run(7);
    EXPECT_EQ(Texts(), (Lines{"One", "Notice"}));
    EXPECT_NEAR(shown[1].seconds, 5.5, 0.05);
    EXPECT_TRUE(marquee->Queue().empty());
}

TEST_F(MarqueeFixture, AListedScreenDropsTheRunningTextAndAnUnlistedOneStartsTheNextFromTheRightEdge) {
    Open("CityView");
    Push(Entry("bc_one", 1));
    Push(Entry("bc_two", 2));
    Run(3);
    Open("BattleView");
    EXPECT_FALSE(frame->ActiveSelf());
    // The running entry is gone for good and only bc_two is left. New entries are still accepted
    // on a listed screen; they wait for the next unlisted one.
    EXPECT_EQ(marquee->Queue().size(), 1u);
    Push(Entry("bc_three", 3));
    Run(10);
    EXPECT_EQ(Texts(), (Lines{"One"})) << "nothing runs on a listed screen";
    Open("CityView");
    Run(20);
    ASSERT_EQ(Texts(), (Lines{"One", "Two", "Three"}));
    EXPECT_FLOAT_EQ(shown[1].startX, 200);
    EXPECT_NEAR(shown[1].seconds, 5.5, 0.05) << "the next entry runs whole";

    // Pausing and playing by hand works the same way.
    shown.clear();
    Push(Entry("bc_one", 1));
    Push(Entry("bc_two", 2));
    Run(1);
    marquee->ControlPlayAndPause(true);
    EXPECT_TRUE(marquee->IsPaused());
    marquee->ControlPlayAndPause(false);
    Run(15);
    EXPECT_EQ(Texts(), (Lines{"One", "Two"}));
}

}  // namespace
