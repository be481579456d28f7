// The story screen "Drama" from the sample template and the stage story listener, driven as a person would:
// the stage messages broadcast, taps by path, frames and time stepped under the manual clock, the played
// list in the harness's stored settings and the story table built in the test.

#include "features/campaign/story/StoryLineView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/campaign/story/BarContentSizeFitter.h"
#include "features/campaign/story/RoleObjectController.h"
#include "features/campaign/story/StoryLineListener.h"
#include "features/campaign/story/StoryLineRegistration.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/render/Skeleton.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using Trace = std::vector<std::string>;

// Tap puts a slash and the part's path after this, so "SkipButton" is tapped as
// UiCanvas/Popup/Drama/SkipButton.
constexpr const char* kDrama = "UiCanvas/Popup/Drama";
// SetUp writes this key into the hero row's ui_skeleton and stores the skeleton template under the
// same key. The two uses have to agree, or the character finds no skeleton to load.
constexpr const char* kSkeleton = "Role/Templates/MaxHero/MaxHeroA";

// A scene of lines; the speaker "h1" speaks unless a look is given.
Json Scene(int32_t id, std::vector<int32_t> lines, Json extra = Json::object()) {
    Json dialogues = Json::array();
    for (int32_t line : lines) dialogues.push_back({{"id", line}, {"word", "w" + std::to_string(line)}});
    Json scene = {{"id", id}, {"character", "h1"}, {"speaker_name", "anna"}, {"dialogues", dialogues}};
    // The extra members are merged last, so a test can replace a default such as the speaker as
    // well as add a new member.
    scene.update(extra);
    return scene;
}

// The scenes are keyed c0, c1 and so on in the order given. Json here is the ordered variant,
// which keeps insertion order, so the scenes are not sorted by name.
Json Screen(std::vector<Json> scenes) {
    Json byName = Json::object();
    for (size_t i = 0; i < scenes.size(); ++i) byName["c" + std::to_string(i)] = scenes[i];
    return {{"background", "StoryLine/Sprites/Bg"}, {"transition", 1}, {"scenes", byName}};
}

// The place is what a stage message is matched against: the begin message of stage "s1p2s3" looks
// for "s1p2s3_begin". Rows with an empty place are opened by their id in these tests.
Json StoryRow(const std::string& id, const std::string& place, bool skip, std::vector<Json> screens) {
    Json byName = Json::object();
    for (size_t i = 0; i < screens.size(); ++i) byName["s" + std::to_string(i)] = screens[i];
    return {{"id", id}, {"name", id}, {"place", place}, {"skip", skip}, {"screens", byName}};
}

class Stories : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterStoryLine();
        // The tutorial flags and the story model are static and outlive a test, so they are reset
        // here and again in TearDown; otherwise IsGuiding or IsTutorialBattle set by one test
        // would leak into the next.
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        testsupport::LoadLanguage(
            {"anna=Anna\nw11=Line eleven\nw12=Line twelve\nw13=Line thirteen\nw21=Line "
             "twenty-one\nw31=Other story"});
        design.AddHeroBasics();
        Json hero = testsupport::PlayerDesignData::HeroRow("h1", 3, "1");
        hero["ui_skeleton"] = kSkeleton;
        design.Add("Hero", hero);
        design.Add("StoryLine",
                   StoryRow("st1", "s1p2s3_begin", false, {Screen({Scene(1, {11, 12})}), Screen({Scene(2, {21})})}));
        design.Add("StoryLine", StoryRow("st2", "s1p2s3_begin", true, {Screen({Scene(3, {31})})}));
        design.Add("StoryLine", StoryRow("st3", "skip_place", true, {Screen({Scene(4, {11, 12}), Scene(5, {13})})}));
        // Every scene here has a single line, so each tap moves on to the next scene and its look:
        // none given, 2, 3, 7, and finally a speaking_state of 1 with the speaker on the right.
        design.Add("StoryLine",
                   StoryRow("looks", "", false,
                            {Screen({Scene(6, {11}), Scene(7, {12}, {{"character_state", 2}}),
                                     Scene(8, {13}, {{"character_state", 3}}), Scene(9, {21}, {{"character_state", 7}}),
                                     Scene(10, {31}, {{"speaking_state", 1}, {"speaker_position", "right"}})})}));
        design.Add(
            "StoryLine",
            StoryRow("auto", "", false, {Screen({Scene(11, {11, 12, 13}, {{"auto_next", true}, {"auto_delay", 2}})})}));
        // The rows are only collected by the Add calls above; a row added after this line would
        // need another Load.
        design.Load();
        h.Content().Put("StoryLine/Templates/Drama",
                        testsupport::ReadTestFile("content/sample/catalogue/StoryLine/Templates/Drama.json"));
        h.Content().Put("StoryLine/Sprites/Bg", "sprite");
        h.Content().Put("Role/Sprites/PreloadMaxHero/A", "sprite");
        // The template's colour is all zeros, alpha included, so a skeleton that was given a look
        // can be told from one still as loaded. The Face child is there to show that a look
        // reaches the images below the skeleton too.
        h.Content().Put(kSkeleton, R"({"format": "template/1", "root": {"name": "MaxHeroA",
            "components": [{"type": "engine::UiSkeletonPlayer", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0}}}],
            "children": [{"name": "Face", "components": [{"type": "engine::Image"}]}]}})");
        SetPlayer("p1");
    }
    // Hooks set by the tests capture their local variables by reference, so they must be gone
    // before a later test could call them. The current player is static too and is dropped for the
    // same reason as the other statics.
    void TearDown() override {
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        StartupHooks::Clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }
    // The player is replaced as a whole, not edited. The stored list's key ends in the player's
    // id, so a new id also means a different played list.
    static void SetPlayer(const std::string& id) {
        auto user = std::make_shared<UserData>();
        user->Id = id;
        UserDataUpdateManager::UserDataInstance = user;
    }
    StoryLineListener* AddListener() {
        return h.Engine().CreateScene("Start")->CreateRoot("StoryLineListener")->AddComponent<StoryLineListener>();
    }
    // True as soon as the screen is in the UI stack, which can be before its cover is lifted or
    // its first line can be tapped.
    bool Open() { return ui.Manager().CheckUiExistInStack("Drama"); }
    // Returns null once the screen is gone. Part, Shown and Covered use the result unchecked, so
    // they may be called only while the screen exists; conditions that wait for it test Open
    // first.
    StoryLineView* View() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find("Drama");
        return node ? node->GetComponent<StoryLineView>() : nullptr;
    }
    engine::Node* Part(const std::string& path) { return View()->GetNode()->Find(path); }
    // Reads the speech bar only. A scene that shows the thinking bar has its line in ThinkText
    // instead.
    std::string Shown() { return View()->WorldText->text; }
    bool Covered() { return Part("WaitLoadCover")->ActiveSelf(); }
    // Opens a story and steps until its first screen has been drawn and taps are taken again.
    void Play(const std::string& id) {
        ViewHelper::ShowStoryLineView(id, [this] { ++completions; });
        // The cover goes before the transition animation ends, and taps are still swallowed in
        // between, so both are awaited. A failed ASSERT leaves only this helper: the calling test
        // goes on after it.
        ASSERT_TRUE(h.RunUntil([&] { return Open() && !Covered(); }, 120));
        ASSERT_TRUE(h.RunUntil([&] { return !View()->AnimPlaying(); }, 120));
    }
    // One frame is stepped after the tap, so the caller can read its effect straight away. Effects
    // that need longer, such as closing, are given more frames by the tests.
    void Tap(const std::string& part = "TapArea") {
        h.Tap(std::string(kDrama) + "/" + part);
        h.Step();
    }
    std::string Stored(const std::string& player) {
        return engine::Settings(h.Engine().GetSettings().FilePath()).GetString("storyLine_data_" + player, "<none>");
    }

    // The UI fixture takes the harness by reference, so the harness must be declared first:
    // members are built in this order and destroyed in reverse.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData design;
    // Counts the callbacks of every story in the test, whether it was opened directly or by a
    // stage message. The expected values are running totals, not counts per story.
    int completions = 0;
};

// Follows st1 from the stage message to its close, then sends the message again for the same
// player and for another one. The stored list holds places, each with a comma before it, and not
// story ids.
TEST_F(Stories, AStageBeginStoryPlaysOncePerPlayerAndIsStoredBeforeItsFirstLine) {
    int closeSounds = 0;
    StartupHooks::SoundManagerPlayCloseViewSoundEvent = [&] { ++closeSounds; };
    AddListener();
    // The listener gets a frame before the first message is sent.
    h.Step();
    auto begin = [this] {
        // The message types are spelled out because a string literal and a lambda would otherwise
        // be deduced as their own types and not as the string and std::function named here.
        Messenger::Broadcast<std::string, std::function<void()>>(StoryLineListener::StageBegin, "s1p2s3",
                                                                 [this] { ++completions; });
    };
    begin();
    EXPECT_EQ(Stored("p1"), ",s1p2s3_begin") << "stored and saved before the story plays";
    // No frame has passed since the message, so the entry checked above was saved within the
    // broadcast itself, ahead of the screen.
    EXPECT_FALSE(Open());
    ASSERT_TRUE(h.RunUntil([&] { return Open() && !Covered() && !View()->AnimPlaying(); }, 120));
    EXPECT_EQ(Shown(), "Line eleven") << "the first record of the place plays, not st2";
    EXPECT_FALSE(Part("SkipButton")->ActiveSelf()) << "st1 cannot be skipped";
    h.BackKey();
    h.StepFrames(2);
    EXPECT_TRUE(Open()) << "the back key does not close the story";
    Tap();
    EXPECT_EQ(Shown(), "Line twelve");
    Tap();
    // The second tap used up the first screen's lines, so the next screen's transition runs now; a
    // tap sent before it ends would be lost.
    ASSERT_TRUE(h.RunUntil([&] { return !View()->AnimPlaying() && !Covered(); }, 120));
    EXPECT_EQ(Shown(), "Line twenty-one");
    EXPECT_EQ(completions, 0);
    Tap();
    h.StepFrames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closeSounds, 1);
    EXPECT_EQ(ui.Layer(UiLayerEnum::Popup)->Find("Drama"), nullptr) << "destroyed at once, not cached";

    begin();
    EXPECT_EQ(completions, 2) << "a story already shown continues at once";
    h.StepFrames(3);
    EXPECT_FALSE(Open());
    // The repeated message has not added the place a second time.
    EXPECT_EQ(Stored("p1"), ",s1p2s3_begin");
    Messenger::Broadcast<std::string, std::function<void()>>(StoryLineListener::StageEnd, "s1p2s3",
                                                             [this] { ++completions; });
    EXPECT_EQ(completions, 3) << "a stage without an end story continues at once";

    SetPlayer("p2");
    begin();
    EXPECT_EQ(Stored("p2"), ",s1p2s3_begin") << "another player on the device sees it again";
    EXPECT_EQ(Stored("p1"), ",s1p2s3_begin");
    EXPECT_TRUE(h.RunUntil([&] { return Open(); }, 20));
    // The count stands still because the second player's story is now on screen, and its callback
    // waits for the end.
    EXPECT_EQ(completions, 3);
}

// The stage must not hang when no player is loaded: the callback runs within the broadcast.
// Bringing in the player afterwards neither replays the message nor records it, so the story is
// still unplayed for p1.
TEST_F(Stories, AMessageBeforeThePlayerIsKnownContinuesWithoutPlayingOrRecording) {
    UserDataUpdateManager::UserDataInstance = nullptr;
    AddListener();
    h.StepFrames(3);
    Messenger::Broadcast<std::string, std::function<void()>>(StoryLineListener::StageBegin, "s1p2s3",
                                                             [this] { ++completions; });
    EXPECT_EQ(completions, 1);
    h.StepFrames(3);
    EXPECT_FALSE(Open());
    SetPlayer("p1");
    h.StepFrames(2);
    EXPECT_EQ(Stored("p1"), "<none>");
}

// Play is not used here because it waits until taps are taken again, and this test needs the time
// before that.
TEST_F(Stories, TapsAreSwallowedFromTheStartOfEachScreenTransition) {
    ViewHelper::ShowStoryLineView("st1", [this] { ++completions; });
    ASSERT_TRUE(h.RunUntil([&] { return Open(); }, 20));
    // The screen's transition value (1) is set for one frame, then the parameter goes back to -1.
    std::vector<int32_t> screenStates;
    for (int frame = 0; frame < 4; ++frame) {
        // Read before each step, so the four samples start with the frame in which the screen was
        // found open. Exactly one of them may be 1 and the last must be -1 again.
        screenStates.push_back(View()->TransitionAnimator->GetInteger("ScreenState"));
        h.Step();
    }
    EXPECT_EQ(std::count(screenStates.begin(), screenStates.end(), 1), 1);
    EXPECT_EQ(screenStates.back(), -1);
    ASSERT_TRUE(h.RunUntil([&] { return !Covered(); }, 120));
    // The cover is gone but the animation still runs: this is the gap in which the next tap must
    // have no effect.
    ASSERT_TRUE(View()->AnimPlaying());
    Tap();
    EXPECT_EQ(Shown(), "Line eleven") << "within SwallowInputDuration of the screen transition";
    ASSERT_TRUE(h.RunUntil([&] { return !View()->AnimPlaying(); }, 120));
    Tap();
    EXPECT_EQ(Shown(), "Line twelve");
    Tap();
    h.StepSeconds(0.5);
    // The second screen has a single line, so if this tap were taken the story would close. The
    // screen still being open after the animation shows that it was dropped and not kept for
    // later.
    Tap();
    EXPECT_EQ(Shown(), "Line twenty-one") << "the second screen's line, shown at its key frame";
    EXPECT_TRUE(View()->AnimPlaying()) << "the tap during the second transition was swallowed";
    ASSERT_TRUE(h.RunUntil([&] { return !View()->AnimPlaying(); }, 120));
    EXPECT_TRUE(Open());
    Tap();
    h.Step();
    EXPECT_FALSE(Open());
    EXPECT_EQ(completions, 1);
}

// A story id without a row must still let the caller go on. The count is checked again after two
// more frames to show that the callback does not run twice.
TEST_F(Stories, AnUnknownStoryClosesAtOnceAndItsCallbackRuns) {
    ViewHelper::ShowStoryLineView("missing", [this] { ++completions; });
    ASSERT_TRUE(h.RunUntil([&] { return completions == 1; }, 20));
    h.StepFrames(2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(completions, 1);
    // The next story starts covered again.
    Play("st3");
    EXPECT_EQ(Shown(), "Line eleven");
}

// st2 has one line, so the first tap finishes it: the callback runs but the screen stays, in
// contrast to a story outside a tutorial battle. The second tap then has nothing left to advance
// or to call.
TEST_F(Stories, DuringATutorialBattleTheScreenStaysOpenAndTheCallbackRunsOnce) {
    TutorialManager::IsTutorialBattle = true;
    Play("st2");
    EXPECT_EQ(Shown(), "Other story");
    Tap();
    h.StepFrames(2);
    EXPECT_TRUE(Open());
    EXPECT_EQ(completions, 1);
    Tap();
    h.StepFrames(2);
    EXPECT_EQ(completions, 1) << "the callback is forgotten once it ran";
    EXPECT_TRUE(Open());
    // States are compared by the hash of their short name on layer 0, so the expected name is
    // hashed in the same way.
    EXPECT_EQ(View()->TransitionAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash,
              engine::Animator::StringToHash("ScreenDefaultPose"));
}

TEST_F(Stories, WhileATutorialGuidesEachTapAndTheSkipWriteOneProgressEntry) {
    // Keeps what the test compares: the hook's first text and its last number are dropped, and of
    // the steps only whether they were given. skipTalks stays optional so that "no list" differs
    // from "empty list".
    struct Entry {
        std::string talk;
        bool skip;
        std::optional<std::vector<std::string>> skipTalks;
        bool steps;
    };
    std::vector<Entry> entries;
    StartupHooks::DataLogUtilityUploadTutorialLog = [&](const std::string&, const std::string& talk, bool skip,
                                                        const std::optional<std::vector<std::string>>& talks,
                                                        const std::optional<std::vector<std::string>>& steps, double) {
        entries.push_back({talk, skip, talks, steps.has_value()});
    };
    Play("st3");
    ASSERT_TRUE(Part("SkipButton")->ActiveSelf());
    Tap();  // no tutorial: nothing written
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(Shown(), "Line twelve");
    Play("st3");
    // Set only after the story is ready, so the two entries can come only from the tap and the
    // skip that follow.
    TutorialManager::IsGuiding = true;
    Tap();
    Tap("SkipButton");
    h.StepFrames(2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].talk, "11");
    EXPECT_FALSE(entries[0].skip);
    EXPECT_FALSE(entries[0].skipTalks.has_value());
    EXPECT_EQ(entries[1].talk, "12");
    EXPECT_TRUE(entries[1].skip);
    EXPECT_EQ(entries[1].skipTalks, (std::vector<std::string>{"13"})) << "every line not yet shown";
    EXPECT_FALSE(entries[1].steps);
    EXPECT_FALSE(Open());
    EXPECT_EQ(TutorialManager::StoryLineCount, 2) << "the skipped story adds its three steps less one";
}

TEST_F(Stories, TheCharacterTakesTheLookOfItsSceneAndABadLookStopsOnlyTheSkeleton) {
    Play("looks");
    auto* role = View()->CommonLoadSkeletonComponent.Get();
    // Looked up anew on each call, because a scene can bring a new skeleton object and a pointer
    // kept from an earlier scene would then be stale.
    auto skeleton = [&] { return role->SkeletonObj.Get(); };
    // The skeleton loads separately from the text, so it may still be missing when Play returns.
    ASSERT_TRUE(h.RunUntil([&] { return skeleton() != nullptr; }, 30));
    auto color = [&] { return skeleton()->GetComponent<engine::UiSkeletonPlayer>()->color; };
    auto faceColor = [&] { return skeleton()->Find("Face")->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(skeleton()->ActiveSelf());
    EXPECT_TRUE(Part("WorldBar")->ActiveSelf());
    EXPECT_TRUE(Part("LeftNameBox")->ActiveSelf());
    EXPECT_EQ(View()->LeftNameText->text, "Anna");

    Tap();
    h.StepFrames(3);
    EXPECT_EQ(color(), (engine::Color{0.3f, 0.3f, 0.3f, 1})) << "Shadow";
    EXPECT_EQ(faceColor(), (engine::Color{0.3f, 0.3f, 0.3f, 1}));
    // Only the alpha channel may change: the grey of 0.3 stays while the opacity goes from 1 to
    // 0.5. It is set back to 1 below so that later scenes are not affected.
    role->GetNode()->GetComponent<RoleObjectController>()->Alpha = 0.5f;
    h.Step();
    EXPECT_EQ(color(), (engine::Color{0.3f, 0.3f, 0.3f, 0.5f})) << "the opacity follows Alpha, the colour stays";
    role->GetNode()->GetComponent<RoleObjectController>()->Alpha = 1;

    Tap();
    h.StepFrames(3);
    EXPECT_FALSE(skeleton()->ActiveSelf()) << "Hide";
    EXPECT_EQ(Shown(), "Line thirteen");

    // Started just before the tap that reaches character_state 7, so the error found can only come
    // from that scene.
    testsupport::LogCapture log;
    Tap();
    h.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Specified argument was out of the range of valid values."));
    // Red is 0 only in the template; either of the looks seen above would have made it 1 or 0.3.
    EXPECT_EQ(color().r, 0) << "the new character keeps the look of its template";
    EXPECT_EQ(Shown(), "Line twenty-one") << "the screen goes on";

    Tap();
    h.StepFrames(3);
    EXPECT_FALSE(Part("WorldBar")->ActiveSelf());
    EXPECT_TRUE(Part("ThinkBar")->ActiveSelf());
    EXPECT_TRUE(Part("RightNameBox")->ActiveSelf());
    EXPECT_FALSE(Part("LeftNameBox")->ActiveSelf());
    EXPECT_EQ(View()->ThinkText->text, "Other story");
    // Neither the hidden look nor the failed one carries over: the next valid scene shows its
    // character again.
    EXPECT_TRUE(skeleton()->ActiveSelf());
}

TEST_F(Stories, AnAutoNextSceneStepsByItselfAlsoAfterAnEarlierTap) {
    Play("auto");
    Tap();
    EXPECT_EQ(Shown(), "Line twelve");
    // The scene was drawn at the screen's key frame; its own step comes two seconds later.
    ASSERT_TRUE(h.RunUntil([&] { return Shown() == "Line thirteen"; }, 150));
    EXPECT_TRUE(Open());
}

// The speech bar on a harness node: its height follows the text above TextFieldMinHeight, never below its
// own first height.
TEST(BarFitter, TheBarGrowsWithItsTextAndReturnsToItsFirstHeight) {
    // This test has no fixture, so it makes its own harness and repeats the registration that
    // SetUp does for the others.
    RegisterStoryLine();
    testsupport::EngineHarness h;
    engine::Node* bar = h.Engine().CreateScene("Ui")->CreateRoot("Bar");
    // The bar stays inactive until its sizes and the fitter's fields are set, so the fitter first
    // runs with its text and minimum in place and takes 180 as the first height.
    bar->SetActive(false);
    bar->Rect().sizeDelta = {1000, 180};
    engine::Node* text = bar->CreateChild("Text");
    text->Rect().sizeDelta = {920, 120};
    auto* fitter = bar->AddComponent<BarContentSizeFitter>();
    fitter->TextField = text;
    fitter->TextFieldMinHeight = 120;
    bar->SetActive(true);
    h.Step();
    // Pairs of text height and expected bar height. The bar is 180 plus whatever the text has
    // above 120: 200 gives 180 + 80 = 260 and 121 gives 181, while 100 is below the minimum and
    // leaves 180. Returning to 200 must give 260 again, which shows that the growth is counted
    // from the first height and does not add up.
    const std::vector<std::pair<float, float>> steps = {{120, 180}, {200, 260}, {100, 180},
                                                        {200, 260}, {150, 210}, {121, 181}};
    for (const auto& [textHeight, barHeight] : steps) {
        text->Rect().sizeDelta.y = textHeight;
        h.Step();
        EXPECT_EQ(bar->Rect().GetRect().height, barHeight) << "text " << textHeight;
    }
}

}  // namespace
