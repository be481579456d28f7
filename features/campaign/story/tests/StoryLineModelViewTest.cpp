// The story walk: the refresh callbacks each step raises, the completion and its tutorial count, the step
// count, the ids of the lines left when skipping, and stories with empty screens or scenes.

#include "features/campaign/story/StoryLineModelView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/tutorial/TutorialManager.h"
#include "testsupport/LogCapture.h"

namespace {

using Trace = std::vector<std::string>;
// Screens of scenes of line ids; scene ids count from 1 across the story.
using Shape = std::vector<std::vector<std::vector<int32_t>>>;

std::shared_ptr<GdsStoryLine> Story(const Shape& shape, const std::string& name = "story") {
    auto story = std::make_shared<GdsStoryLine>();
    story->Id = name;
    story->Name = name;
    int32_t sceneId = 0;
    for (const auto& screenShape : shape) {
        auto screen = std::make_shared<StoryLineScreen>();
        for (const auto& lines : screenShape) {
            auto scene = std::make_shared<StoryLineScene>();
            scene->Id = ++sceneId;
            for (int32_t id : lines) {
                auto line = std::make_shared<StoryLineDialogue>();
                line->Id = id;
                line->Word = "w" + std::to_string(id);
                scene->DialoguesList.push_back(line);
            }
            screen->SceneList.push_back(scene);
        }
        story->ScreenList.push_back(screen);
    }
    return story;
}

// Each callback of the model appends a word to trace, with the bool it was given, so a test can
// compare the order and number of calls as one list.
class StoryWalk : public ::testing::Test {
protected:
    void SetUp() override {
        // StepIndex and the tutorial's counter are static and outlive a test; without the resets
        // here and in TearDown, one test's steps would show up in the next.
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        auto record = [this](const char* what) {
            return [this, what](bool value) { trace.push_back(std::string(what) + (value ? " true" : " false")); };
        };
        model.RefreshScreenAction = record("screen");
        model.RefreshSceneAction = record("scene");
        model.RefreshDialogueBoxAction = record("line");
        model.OnCompleteAction = [this] { trace.push_back("complete"); };
        model.DataChangeEvent.Add([this] { trace.push_back("changed"); });
    }
    void TearDown() override {
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
    }
    // The fixture's story member owns the records the model points into. The trace is cleared
    // last, which removes the "changed" entry of the setter and leaves only what the test's own
    // steps raise.
    void Play(const Shape& shape) {
        story = Story(shape);
        model.SetViewData(story.get());
        trace.clear();
    }
    // Gives -1 when no line is shown, a value none of the shapes here uses as an id.
    int32_t LineId() const { return model.CurStoryLineDialogue ? model.CurStoryLineDialogue->Id : -1; }

    StoryLineModelView model;
    std::shared_ptr<GdsStoryLine> story;
    Trace trace;
};

TEST_F(StoryWalk, EachStepShowsTheNextLineAndThePastTheEndStepCompletesAgain) {
    story = Story({{{1, 2, 3}}});
    model.SetViewData(story.get());
    EXPECT_EQ(trace, (Trace{"changed"})) << "the setter calls the change listeners itself";
    EXPECT_TRUE(model.DataReady());
    EXPECT_EQ(LineId(), 1);
    trace.clear();
    TutorialManager::StoryLineCount = 10;

    model.NextStep();
    model.NextStep();
    EXPECT_EQ(trace, (Trace{"line false", "line false"}));
    EXPECT_EQ(StoryLineModelView::StepIndex, 2);
    EXPECT_EQ(LineId(), 3);
    model.NextStep();
    EXPECT_EQ(trace.back(), "complete");
    EXPECT_EQ(StoryLineModelView::StepIndex, 0);
    EXPECT_EQ(TutorialManager::StoryLineCount, 12) << "the step count 3 less one";
    // The indexes are already past the end and move further, so this step completes the story
    // again and adds another 2: 12 becomes 14.
    model.NextStep();
    EXPECT_EQ(trace, (Trace{"line false", "line false", "complete", "complete"}));
    EXPECT_EQ(TutorialManager::StoryLineCount, 14);
}

TEST_F(StoryWalk, LeavingASceneOrAScreenRaisesOnlyThatLevelsRefresh) {
    Play({{{1, 2}, {3}}, {{4}, {5}}});
    const std::vector<std::pair<std::string, int32_t>> steps = {
        {"line false", 2}, {"scene false", 3}, {"screen false", 4}, {"scene false", 5}, {"complete", 5}};
    for (const auto& [expected, line] : steps) {
        trace.clear();
        model.NextStep();
        EXPECT_EQ(trace, (Trace{expected}));
        EXPECT_EQ(LineId(), line) << expected;
    }
    EXPECT_EQ(model.StepCount(), 5);
    // Five lines are five steps, and the completion adds 5 - 1 = 4 to the counter cleared in
    // SetUp.
    EXPECT_EQ(TutorialManager::StoryLineCount, 4);
}

TEST_F(StoryWalk, StepCountsAndTheCounterOfACompletedOrSkippedStory) {
    struct Case {
        const char* name;
        Shape shape;
        int32_t steps;
    };
    // The last case adds up to 2 + 1 for the first screen, 1 for the empty one and 3 for the
    // third, 7 in all. The cases with a single step add 0 to the counter when skipped.
    const std::vector<Case> cases = {
        {"no screens", {}, 1},
        {"a screen without scenes", {{}}, 1},
        {"a scene of one line", {{{7}}}, 1},
        {"a scene without lines counts one", {{{}, {1, 2}}}, 3},
        {"screens of several scenes", {{{1, 2}, {3}}, {}, {{4, 5, 6}}}, 7},
    };
    for (const Case& c : cases) {
        Play(c.shape);
        TutorialManager::StoryLineCount = 0;
        EXPECT_EQ(model.StepCount(), c.steps) << c.name;
        model.Skip();
        EXPECT_EQ(TutorialManager::StoryLineCount, c.steps - 1) << c.name;
        EXPECT_EQ(trace, (Trace{"complete"})) << c.name;
        EXPECT_EQ(StoryLineModelView::StepIndex, 0) << c.name;
    }
}

TEST_F(StoryWalk, TheSkippedLinesAreEveryLineAfterTheCurrentOneInPlayingOrder) {
    Play({{{1, 2}, {3, 4, 5}}});
    EXPECT_EQ(model.GetSkipTalkIds(), (std::vector<std::string>{"2", "3", "4", "5"}));
    model.NextStep();
    model.NextStep();
    EXPECT_EQ(model.GetSkipTalkIds(), (std::vector<std::string>{"4", "5"}));
    model.NextStep();
    model.NextStep();
    EXPECT_EQ(model.GetSkipTalkIds(), std::vector<std::string>{}) << "at the last line";

    // The current scene is the last of its screen and has no further line, so every id has to come
    // from the second screen, whose scenes are read from their first line.
    Play({{{1}, {2}}, {{3}, {4, 5}}});
    model.NextStep();
    EXPECT_EQ(model.GetSkipTalkIds(), (std::vector<std::string>{"3", "4", "5"})) << "through the later screens";
    EXPECT_EQ(LineId(), 2) << "the walk is left where it was";
}

TEST_F(StoryWalk, AnEmptyLaterScreenOrSceneIsOneStepThatShowsNoLine) {
    Play({{{1, 2}}, {}, {{3}, {}, {4}}});
    EXPECT_EQ(model.StepCount(), 6);
    TutorialManager::StoryLineCount = 0;
    model.NextStep();
    EXPECT_EQ(LineId(), 2);
    model.NextStep();
    EXPECT_EQ(trace.back(), "screen false");
    EXPECT_NE(model.CurStoryLineScreen, nullptr);
    EXPECT_EQ(model.CurStoryLineScene, nullptr);
    EXPECT_EQ(model.CurStoryLineDialogue, nullptr);
    // The list is asked for while the empty screen is current; the empty scene between 3 and 4
    // adds nothing to it.
    EXPECT_EQ(model.GetSkipTalkIds(), (std::vector<std::string>{"3", "4"}));
    model.NextStep();
    EXPECT_EQ(LineId(), 3);
    model.NextStep();
    EXPECT_EQ(trace.back(), "scene false");
    EXPECT_NE(model.CurStoryLineScene, nullptr);
    EXPECT_EQ(model.CurStoryLineDialogue, nullptr) << "a scene without lines shows none";
    model.NextStep();
    EXPECT_EQ(LineId(), 4);
    EXPECT_EQ(StoryLineModelView::StepIndex, 5);
    model.NextStep();
    EXPECT_EQ(trace, (Trace{"line false", "screen false", "screen false", "scene false", "scene false", "complete"}));
    EXPECT_EQ(TutorialManager::StoryLineCount, 5);
}

TEST_F(StoryWalk, InitLogsAStoryItCannotPlayAndKeepsNoRecordOfTheStoryBefore) {
    Play({{{1, 2}}});
    // Moves off the first line, so the model holds records and a position of this story when the
    // unplayable ones replace it.
    model.NextStep();
    struct Case {
        const char* name;
        Shape shape;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"no screens", {}, "StoryLineModelView Init StoryLine ScreenList is null! Id:story"},
        {"a first screen without scenes", {{}}, "StoryLineModelView Init SceneList is null! Id:story"},
        {"a first scene without lines", {{{}}}, "StoryLineModelView Init SceneList is null! Id:story_1"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the single entry expected below belongs to this story
        // alone.
        testsupport::LogCapture log;
        auto next = Story(c.shape);
        model.SetViewData(next.get());
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].level, engine::LogLevel::Debug) << c.name;
        EXPECT_EQ(entries[0].text, c.log) << c.name;
        EXPECT_EQ(model.CurStoryLineDialogue, nullptr) << c.name;
        trace.clear();
        // Each of these stories counts as one step, so the first move already ends it.
        model.NextStep();
        EXPECT_EQ(trace, (Trace{"complete"})) << c.name << ": the walk ends instead of showing another story's line";
        // Hands ownership to the fixture, since next ends with this pass while the model still
        // points into its records. The story held before is released only now, after the model has
        // left it.
        story = next;
    }
}

TEST_F(StoryWalk, DisablingDropsTheStoryAndAResetClearsTheStepIndex) {
    Play({{{1, 2}}});
    model.Activate();
    model.NextStep();
    model.Deactivate();
    EXPECT_EQ(model.ViewData(), nullptr);
    EXPECT_FALSE(model.DataReady());
    // Deactivate drops the story but leaves the shared step count, which is cleared by the static
    // reset below.
    EXPECT_EQ(StoryLineModelView::StepIndex, 1);
    StoryLineModelView::ResetStaticFields();
    EXPECT_EQ(StoryLineModelView::StepIndex, 0);
}

}  // namespace
