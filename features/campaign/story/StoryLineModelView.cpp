/*
 * Keeps a position in a story as three indexes (screen, scene, line) beside pointers to the
 * records found there, and moves both together. SetViewData runs Init, which places the walk;
 * NextStep then advances the deepest level that still has a record and raises that level's
 * callback, or ends in StoryLineComplete. The records are borrowed raw pointers into the story
 * passed to SetViewData, so that story must stay alive while the walk uses it. StepIndex is
 * static, so two instances walking at once would count into the same number.
 */
#include "features/campaign/story/StoryLineModelView.h"

#include <cstddef>

#include "features/tutorial/TutorialManager.h"
#include "platform/engine/Log.h"

namespace {

// The entry at a position of a list of records, or none outside it.
template <class T>
const T* At(const std::vector<std::shared_ptr<T>>& list, int64_t index) {
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge value. An entry that holds no record gives null just as a position outside the list
    // does.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

const StoryLineScene* FirstScene(const StoryLineScreen* screen) { return screen ? At(screen->SceneList, 0) : nullptr; }
const StoryLineDialogue* FirstLine(const StoryLineScene* scene) {
    return scene ? At(scene->DialoguesList, 0) : nullptr;
}

}  // namespace

void StoryLineModelView::SetViewData(const GdsStoryLine* value) {
    _viewData = value;
    if (_viewData) Init();
    DataChangeEvent.Invoke();
}

void StoryLineModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _viewData = nullptr;
}

void StoryLineModelView::Init() {
    // Records of an earlier story are never kept for this one.
    CurStoryLineScreen = nullptr;
    CurStoryLineScene = nullptr;
    CurStoryLineDialogue = nullptr;
    if (!_viewData) return;
    if (_viewData->ScreenList.empty()) {
        engine::Log::Debug("StoryLineModelView Init StoryLine ScreenList is null! Id:" + _viewData->Name);
        return;
    }
    _screenIndex = 0;
    _sceneIndex = 0;
    _dialogueIndex = 0;
    StepIndex = 0;
    CurStoryLineScreen = At(_viewData->ScreenList, 0);
    if (!CurStoryLineScreen || CurStoryLineScreen->SceneList.empty()) {
        engine::Log::Debug("StoryLineModelView Init SceneList is null! Id:" + _viewData->Name);
        return;
    }
    CurStoryLineScene = FirstScene(CurStoryLineScreen);
    CurStoryLineDialogue = FirstLine(CurStoryLineScene);
    // The scene id tells this message from the one above: for a story named "story" whose first
    // scene has Id 1 and no lines, the text ends in "story_1".
    if (!CurStoryLineDialogue)
        engine::Log::Debug("StoryLineModelView Init SceneList is null! Id:" + _viewData->Name + "_" +
                           std::to_string(CurStoryLineScene ? CurStoryLineScene->Id : 0));
}

void StoryLineModelView::NextStep() {
    // Each index moves on before it is tested, so a step after the end completes the story again.
    ++_dialogueIndex;
    if (const StoryLineDialogue* line =
            CurStoryLineScene ? At(CurStoryLineScene->DialoguesList, _dialogueIndex) : nullptr) {
        CurStoryLineDialogue = line;
        if (RefreshDialogueBoxAction) RefreshDialogueBoxAction(false);
        ++StepIndex;
        return;
    }
    ++_sceneIndex;
    if (const StoryLineScene* scene = CurStoryLineScreen ? At(CurStoryLineScreen->SceneList, _sceneIndex) : nullptr) {
        CurStoryLineScene = scene;
        _dialogueIndex = 0;
        CurStoryLineDialogue = FirstLine(scene);
        if (RefreshSceneAction) RefreshSceneAction(false);
        ++StepIndex;
        return;
    }
    ++_screenIndex;
    // The range is tested against the list itself, so a screen in range that has no scenes is
    // still entered as a step. Its scene and line are then null, and the next call falls through
    // both lookups above to the following screen.
    if (!_viewData || static_cast<size_t>(_screenIndex) >= _viewData->ScreenList.size()) {
        StoryLineComplete();
        return;
    }
    const StoryLineScreen* screen = At(_viewData->ScreenList, _screenIndex);
    ++StepIndex;
    _sceneIndex = 0;
    _dialogueIndex = 0;
    CurStoryLineScreen = screen;
    CurStoryLineScene = FirstScene(screen);
    CurStoryLineDialogue = FirstLine(CurStoryLineScene);
    if (RefreshScreenAction) RefreshScreenAction(false);
}

void StoryLineModelView::StoryLineComplete() {
    StepIndex = 0;
    // The counter grows by the moves between steps, not by the steps: a story of 3 lines adds 2. A
    // repeated completion adds the same amount again.
    TutorialManager::StoryLineCount += StepCount() - 1;
    if (OnCompleteAction) OnCompleteAction();
}

// Screens with scenes of 2 and 1 lines, then no scenes, then one scene of 3 lines give 2 + 1 + 1 +
// 3 = 7. The minimum of 1 keeps StepCount() - 1 from going negative in StoryLineComplete.
int32_t StoryLineModelView::StepCount() const {
    if (!_viewData || _viewData->ScreenList.empty()) return 1;
    int32_t count = 0;
    for (const auto& screen : _viewData->ScreenList) {
        if (!screen || screen->SceneList.empty()) {
            ++count;
            continue;
        }
        for (const auto& scene : screen->SceneList) {
            const size_t lines = scene ? scene->DialoguesList.size() : 0;
            count += lines == 0 ? 1 : static_cast<int32_t>(lines);
        }
    }
    return count;
}

std::vector<std::string> StoryLineModelView::GetSkipTalkIds() const {
    std::vector<std::string> ids;
    if (!_viewData) return ids;
    auto addLines = [&ids](const StoryLineScene* scene, size_t from) {
        if (!scene) return;
        for (size_t i = from; i < scene->DialoguesList.size(); ++i)
            if (const StoryLineDialogue* line = scene->DialoguesList[i].get()) ids.push_back(std::to_string(line->Id));
    };
    const auto& screens = _viewData->ScreenList;
    for (size_t s = _screenIndex < 0 ? 0 : static_cast<size_t>(_screenIndex); s < screens.size(); ++s) {
        const StoryLineScreen* screen = screens[s].get();
        if (!screen) continue;
        const bool currentScreen = static_cast<int64_t>(s) == _screenIndex;
        const size_t firstScene = currentScreen && _sceneIndex > 0 ? static_cast<size_t>(_sceneIndex) : 0;
        for (size_t c = firstScene; c < screen->SceneList.size(); ++c) {
            const bool currentScene = currentScreen && static_cast<int64_t>(c) == _sceneIndex;
            addLines(screen->SceneList[c].get(), currentScene ? static_cast<size_t>(_dialogueIndex) + 1 : 0);
        }
    }
    return ids;
}

void StoryLineModelView::ResetStaticFields() { StepIndex = 0; }
