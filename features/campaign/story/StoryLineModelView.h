#pragma once
// The walk through a story line, one step at a time: each step shows the next line, and moving past the last
// line of a scene or of a screen enters the next scene or screen. The view hears what changed through three
// refresh callbacks (always called with false) and the end through OnCompleteAction. StepIndex counts the
// steps of the story being played; the tutorial numbers its log entries with it.
//
// A screen without scenes, or a scene without lines, is one step that shows nothing: the current records of
// the missing level are none, and the walk goes on past it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/records/campaign/GdsStoryLine.h"
#include "ui/framework/ModelViewBase.h"

class StoryLineModelView : public ModelViewBase {
public:
    const GdsStoryLine* ViewData() const { return _viewData; }
    // Stores the story, places the walk on its first line (Init) and calls the change listeners.
    void SetViewData(const GdsStoryLine* value);

    int32_t _screenIndex = 0;
    int32_t _sceneIndex = 0;
    int32_t _dialogueIndex = 0;
    // The records at the position; none where the story has no record there.
    const StoryLineScreen* CurStoryLineScreen = nullptr;
    const StoryLineScene* CurStoryLineScene = nullptr;
    const StoryLineDialogue* CurStoryLineDialogue = nullptr;

    // The walk entered a new screen, a new scene of the same screen, the next line of the same scene.
    std::function<void(bool)> RefreshScreenAction;
    std::function<void(bool)> RefreshSceneAction;
    std::function<void(bool)> RefreshDialogueBoxAction;
    // The story ended or was skipped.
    std::function<void()> OnCompleteAction;

    // Steps taken in the story being played; 0 at the start of every story. Shared by every instance.
    static inline int32_t StepIndex = 0;

    bool DataReady() const override { return _viewData != nullptr; }
    // Drops the story (the screen closed); nothing restarts.
    void Deactivate() override;

    // Places the walk on the first line of the first scene of the first screen.
    void Init();
    void NextStep();
    // Ends the story at once, as reaching its end does.
    void Skip() { StoryLineComplete(); }
    // StepIndex 0, the tutorial's story counter grows by StepCount() - 1, then OnCompleteAction.
    void StoryLineComplete();
    // 1 without screens; else per screen 1 without scenes, or per scene its lines but at least 1.
    int32_t StepCount() const;
    // The ids of every line after the current one, in playing order, as decimal text.
    std::vector<std::string> GetSkipTalkIds() const;

    static void ResetStaticFields();

private:
    const GdsStoryLine* _viewData = nullptr;
};
