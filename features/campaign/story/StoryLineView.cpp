/*
 * Draws the story position held by the model and turns taps into steps of it. SetData gives the
 * model a story and hooks its callbacks; Refresh then draws the first screen. A screen is drawn in
 * two stages: RefreshScreen starts the animator's transition, and ScreenChangeKeyFrameEvent later
 * swaps in the background, scene and character. Steps inside a screen come back from the model
 * straight to RefreshScene or RefreshDialogueBox. While _animPlaying is set, OnNextClick ignores
 * taps; OnUpdate clears it by time. Work that spans frames runs in routines, which look their
 * components up again after waiting.
 */
#include "features/campaign/story/StoryLineView.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Skeleton.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

namespace {

// A reference that resolves to nothing is skipped, here and in the helpers below, so the drawing
// code can pass template parts without testing them.
void SetNodeActive(const engine::NodeRef& ref, bool active) {
    if (engine::Node* node = ref.Get()) node->SetActive(active);
}

void SetNodeActive(engine::Component* component, bool active) {
    if (component) component->GetNode()->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* label = ref.Get()) label->text = text;
}

// The story of an id; none for an id the table lacks or a record it cannot read (logged).
const GdsStoryLine* FindStory(const std::string& id) {
    const auto& table = GdsManager::IdStoryLineDictionary;
    if (!table || !table->ContainsKey(id)) return nullptr;
    try {
        return table->Item(id);
    } catch (const std::exception& e) {
        engine::Log::Error("StoryLineView: the story " + id + " cannot be read: " + e.what());
        return nullptr;
    }
}

}  // namespace

void StoryLineView::SetData(const std::any& param) {
    const std::shared_ptr<StoryLineViewParam> record = UiViewParam::ParamAs<StoryLineViewParam>(param);
    if (!record) return;
    // A tap guard left from an earlier story is lifted, so it cannot swallow the first taps of
    // this one.
    _animPlaying = false;
    _screenAnimBeginTime = 0;
    const GdsStoryLine* story = FindStory(record->StoryLineId);
    if (!story) {
        // The new callback has not been stored at this point, so OnStoryLineComplete cannot call
        // it; it is called directly afterwards, and the opener still hears that the story is over.
        OnStoryLineComplete();
        if (record->OnCompleteCallback) record->OnCompleteCallback();
        return;
    }
    StoryLineModelView& model = ModelView();
    model.SetViewData(story);
    // The callbacks stay in the model, so they hold a Ref instead of a bare this and look the view
    // up on each call. If it resolves to nothing, the call does nothing.
    const engine::Ref<StoryLineView> self(this);
    model.RefreshScreenAction = [self](bool value) {
        if (StoryLineView* view = self.Get()) view->RefreshScreen(value);
    };
    model.RefreshSceneAction = [self](bool value) {
        if (StoryLineView* view = self.Get()) view->RefreshScene(value);
    };
    model.RefreshDialogueBoxAction = [self](bool value) {
        if (StoryLineView* view = self.Get()) view->RefreshDialogueBox(value);
    };
    model.OnCompleteAction = [self] {
        if (StoryLineView* view = self.Get()) view->OnStoryLineComplete();
    };
    _onCompleteCallback = record->OnCompleteCallback;
}

void StoryLineView::Refresh() {
    if (ModelView().ViewData()) RefreshScreen(true);
}

// The first drawing passes true and loads the background at once. The model's callback passes
// false, so on a later screen the old background stays until the key frame of the transition
// replaces it. The scene is not drawn here in either case.
void StoryLineView::RefreshScreen(bool loadBg) {
    StoryLineModelView& model = ModelView();
    const GdsStoryLine* story = model.ViewData();
    SetNodeActive(SkipButton, story && story->CanSkip);
    if (loadBg) RefreshScreenBg();
    const StoryLineScreen* screen = model.CurStoryLineScreen;
    StartRoutine(SetAnimatorState(ScreenState, screen ? screen->Transition : 0, 0));
}

void StoryLineView::RefreshScreenBg() {
    const StoryLineScreen* screen = ModelView().CurStoryLineScreen;
    engine::Image* image = Background.Get();
    // A screen that names no background leaves the image as it is, so the previous picture stays.
    if (!screen || !image || screen->Background.empty()) return;
    const engine::Ref<engine::Image> target(image);
    GetSpriteUtil::GetSpriteAsync(
        screen->Background,
        [target](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* background = target.Get()) background->sprite = sprite;
        },
        image);
}

// Registered by name and meant to be called from the animation. The scene is redrawn with
// isNewScreen true, which leaves the character to the LoadRoleSkeleton started here, and the cover
// is lifted once texts and bars are set. The routine may still be waiting for the character by
// then.
void StoryLineView::ScreenChangeKeyFrameEvent() {
    RefreshScreenBg();
    RefreshScene(true);
    SetNodeActive(WaitLoadCoverObject, false);
    StartRoutine(LoadRoleSkeleton());
}

void StoryLineView::RefreshScene(bool isNewScreen) {
    const StoryLineScene* scene = ModelView().CurStoryLineScene;
    if (!scene) {
        // A screen without scenes shows no speaker and no line.
        SetNodeActive(ThinkBarObject, false);
        SetNodeActive(WorldBarObject, false);
        SetNodeActive(LeftNameText.Get() ? LeftNameText->GetNode()->Parent() : nullptr, false);
        SetNodeActive(RightNameText.Get() ? RightNameText->GetNode()->Parent() : nullptr, false);
        RefreshDialogueBox(true);
        return;
    }
    const bool speaking = scene->SpeakerState == SpeakerStateEnum::Speaking;
    SetNodeActive(ThinkBarObject, !speaking);
    SetNodeActive(WorldBarObject, speaking);
    // The name goes into both labels, and the speaker's position decides which of the two boxes is
    // visible.
    const std::string speaker = I18N::GetString(scene->SpeakerName);
    if (engine::Text* left = LeftNameText.Get()) {
        if (engine::Node* box = left->GetNode()->Parent())
            box->SetActive(scene->SpeakerPosition == SpeakerPositionEnum::Left);
        left->text = speaker;
    }
    if (engine::Text* right = RightNameText.Get()) {
        if (engine::Node* box = right->GetNode()->Parent())
            box->SetActive(scene->SpeakerPosition == SpeakerPositionEnum::Right);
        right->text = speaker;
    }
    // For a new screen ScreenChangeKeyFrameEvent starts this routine itself; starting it here as
    // well would load the character twice.
    if (!isNewScreen) StartRoutine(LoadRoleSkeleton());
    if (scene->IsAutoNext) StartRoutine(AutoNextScene(scene->AutoNextDelayTime));
    StartRoutine(SetAnimatorState(SceneState, scene->Transition, isNewScreen ? SceneAnimDelayTime : 0));
    // True keeps the line's own transition from starting: it drives the same SceneState parameter
    // as the scene transition started just above, and the two would overwrite each other.
    RefreshDialogueBox(true);
}

void StoryLineView::RefreshDialogueBox(bool isNewScene) {
    StoryLineModelView& model = ModelView();
    const StoryLineDialogue* line = model.CurStoryLineDialogue;
    const std::string word = line ? I18N::GetString(line->Word) : std::string();
    SetText(WorldText, word);
    SetText(ThinkText, word);
    const bool speaking =
        model.CurStoryLineScene && model.CurStoryLineScene->SpeakerState == SpeakerStateEnum::Speaking;
    SetNodeActive(ThinkText.Get(), !speaking);
    SetNodeActive(WorldText.Get(), speaking);
    if (!isNewScene && line) StartRoutine(SetAnimatorState(SceneState, line->Transition, 0));
}

// Sets an animator parameter for one frame and then puts it back to -1, so that the same
// transition number on the next step is a change again. For ScreenState it also starts the tap
// guard, timed from here; scene and line transitions leave taps enabled. The animator is fetched
// anew after each wait because it may be gone by then.
engine::Routine StoryLineView::SetAnimatorState(int32_t id, int32_t value, int32_t delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (id == ScreenState) {
        _animPlaying = true;
        _screenAnimBeginTime = GetEngine()->Time();
    }
    co_await engine::NextFrame();
    if (engine::Animator* animator = TransitionAnimator.Get()) {
        animator->Advance(0);
        animator->SetInteger(id, value);
    }
    co_await engine::NextFrame();
    if (engine::Animator* animator = TransitionAnimator.Get()) animator->SetInteger(id, -1);
}

engine::Routine StoryLineView::LoadRoleSkeleton() {
    const StoryLineScene* scene = ModelView().CurStoryLineScene;
    ::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get();
    if (!scene || !loader) co_return;
    const engine::Ref<::CommonLoadSkeletonComponent> loaderRef(loader);
    // Read before the first wait, so the routine applies the state of the scene it was started for
    // even if the walk moves on while the character loads.
    const RoleStateEnum state = scene->RoleState;
    if (state != RoleStateEnum::Hide) loader->LoadHeroUiSkeleton(scene->Character, true);
    // The instance of an earlier load may still be there until its destruction at the end of the frame.
    auto placed = [loaderRef]() -> engine::Node* {
        ::CommonLoadSkeletonComponent* l = loaderRef.Get();
        if (!l || l->IsLoading()) return nullptr;
        engine::Node* node = l->SkeletonObj.Get();
        return node && !node->DestroyQueued() ? node : nullptr;
    };
    while (!placed()) co_await engine::NextFrame();
    // No wait lies between the end of the loop and this call, so the node is not null here.
    engine::Node* node = placed();
    auto* skeleton = node->GetComponentInChildren<engine::SkeletonPlayer>(true);
    auto* image = node->GetComponentInChildren<engine::Image>(true);
    switch (state) {
        case RoleStateEnum::Normal:
        case RoleStateEnum::Shadow: {
            // Normal writes plain white instead of leaving the color alone, which undoes the tint
            // of an earlier Shadow scene. Likewise SetActive(true) below brings back a character
            // that a Hide scene switched off.
            const engine::Color color = state == RoleStateEnum::Normal ? engine::Color{1, 1, 1, 1} : RoleShadowColor;
            if (skeleton) skeleton->color = color;
            if (image) image->color = color;
            node->SetActive(true);
            break;
        }
        case RoleStateEnum::Hide:
            node->SetActive(false);
            break;
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "RoleState");
    }
}

// Advances through the tap handler, so an automatic step writes the same log entry as a tap and is
// held back by the same transition guard.
engine::Routine StoryLineView::AutoNextScene(int32_t delay) {
    co_await engine::WaitForSeconds(delay);
    OnNextClick();
}

void StoryLineView::OnNextClick() {
    if (_animPlaying) return;
    // The entry is written before the step, because it names the line being left; after NextStep
    // the model already points at the next one.
    UploadLog(false);
    ModelView().NextStep();
}

void StoryLineView::OnSkipClick() {
    // The log comes first here too: Skip completes the story, which sets StepIndex back to 0 and
    // may close the screen. There is no transition guard, so skipping also works while a screen
    // change is playing.
    UploadLog(true);
    ModelView().Skip();
}

void StoryLineView::UploadLog(bool isSkip) {
    if (!TutorialManager::IsGuiding) return;
    StoryLineModelView& model = ModelView();
    const std::string talkId =
        model.CurStoryLineDialogue ? std::to_string(model.CurStoryLineDialogue->Id) : std::string();
    // An ordinary step sends no list at all, while a skip sends one even when it is empty, as it
    // is at the last line. A step that shows no line has an empty talkId.
    std::optional<std::vector<std::string>> skipTalks;
    if (isSkip) skipTalks = model.GetSkipTalkIds();
    TutorialManager::UploadTutorialLog(talkId, isSkip, skipTalks, std::nullopt);
}

void StoryLineView::OnUpdate() {
    // The guard ends by elapsed time, not by the animator's state. With a SwallowInputDuration of
    // 0.5 and a transition begun at 10.0, a tap at 10.3 is ignored and the update at 10.5 clears
    // the flag.
    if (_animPlaying && GetEngine()->Time() - _screenAnimBeginTime < SwallowInputDuration) return;
    _screenAnimBeginTime = 0;
    _animPlaying = false;
}

void StoryLineView::OnStoryLineComplete() {
    if (engine::Animator* animator = TransitionAnimator.Get()) {
        animator->Play("ScreenDefaultPose", 0, 0);
        animator->Play("SceneDefaultPose", 1, 0);
        animator->Advance(0);
    }
    if (!TutorialManager::IsTutorialBattle) CloseMethod();
    // The callback is taken out of the member before it is called. A second completion then finds
    // nothing to call, and a callback that opens another story can store a new one without it
    // being erased afterwards.
    std::function<void()> callback = std::exchange(_onCompleteCallback, nullptr);
    if (callback) callback();
}

void StoryLineView::CloseMethod() {
    StartupHooks::PlayCloseViewSound();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(Name, UiLayerEnum::Popup, true);
}

// Puts the cover back for the next opening, where it hides the stale picture until
// ScreenChangeKeyFrameEvent removes it.
void StoryLineView::AfterBaseOnDisable() { SetNodeActive(WaitLoadCoverObject, true); }

void StoryLineView::Register() {
    using engine::AddField;
    using engine::AddMethod;
    auto& type = RegisterScreenType<StoryLineView>(TypeName);
    // Asks for the update phase, in which OnUpdate lifts the tap guard.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "TransitionAnimator", &StoryLineView::TransitionAnimator);
    AddField(type, "WorldText", &StoryLineView::WorldText);
    AddField(type, "ThinkText", &StoryLineView::ThinkText);
    AddField(type, "LeftNameText", &StoryLineView::LeftNameText);
    AddField(type, "RightNameText", &StoryLineView::RightNameText);
    AddField(type, "Background", &StoryLineView::Background);
    AddField(type, "SkipButton", &StoryLineView::SkipButton);
    AddField(type, "WorldBarObject", &StoryLineView::WorldBarObject);
    AddField(type, "ThinkBarObject", &StoryLineView::ThinkBarObject);
    AddField(type, "WaitLoadCoverObject", &StoryLineView::WaitLoadCoverObject);
    AddField(type, "RoleShadowColor", &StoryLineView::RoleShadowColor);
    AddField(type, "SceneAnimDelayTime", &StoryLineView::SceneAnimDelayTime);
    AddField(type, "SwallowInputDuration", &StoryLineView::SwallowInputDuration);
    AddField(type, "CommonLoadSkeletonComponent", &StoryLineView::CommonLoadSkeletonComponent);
    // These handlers are reached through their registered names, so renaming a string here cuts
    // the link to whatever refers to it, with no compile error.
    AddMethod(type, "OnNextClick", &StoryLineView::OnNextClick);
    AddMethod(type, "OnSkipClick", &StoryLineView::OnSkipClick);
    AddMethod(type, "ScreenChangeKeyFrameEvent", &StoryLineView::ScreenChangeKeyFrameEvent);
}
