/*
 * Carries out the steps of tutorials. Trigger and step-event messages are passed to the tutorial
 * manager, and the manager's ExecuteInstruction event comes back here and starts one routine per
 * step. That routine does the common preparations, then follows the first kind of action the step
 * names. Progress is reported through the manager's static flags, above all IsCurStepComplete,
 * which the different actions set at different moments. The subscriptions made on enabling are
 * given up on disabling.
 */
#include "features/tutorial/TutorialEventListener.h"

#include <exception>
#include <string_view>

#include "battle/board/GateView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/buildings/city/BuildingView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/hud/HudView.h"
#include "features/sound/SoundManager.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Messenger.h"
#include "foundation/RoutineUtils.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchInputController.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/reload/NewArpManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* GuideViewName = "Guide";

bool ForcedTutorial() { return TutorialManager::CurTutorial && TutorialManager::CurTutorial->IsForced(); }

// For steps that count as done once their battle or scene change is begun; the callers run this
// before the loading starts.
void CompleteStepWithLog() {
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    TutorialManager::IsCurStepComplete = true;
}

// False without a UI manager too, so the loops that wait for a view simply go on to the next
// frame.
bool ViewOpen(std::string_view name) {
    UiManager* manager = UiManager::Instance();
    return manager && manager->CheckUiExistInStack(name);
}

// A null pointer means there was no error. An exception_ptr gives access to its message only by
// being rethrown and caught.
void LogError(const std::exception_ptr& error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TutorialEventListener: battle download: ") + e.what());
    }
}

// The first building view among the node's descendants (itself included), active or not.
BuildingView* FindBuildingView(const engine::NodeRef& root) {
    engine::Node* node = root.Get();
    return node ? node->GetComponentInChildren<BuildingView>(true) : nullptr;
}

}  // namespace

void TutorialEventListener::OnEnable() {
    // A fresh manager starts its data loading when it is created; one that already exists loads again.
    const bool existed = TutorialManager::Instance() != nullptr;
    TutorialManager* manager = TutorialManager::CreateInstance();
    if (existed) manager->InitTutorialData();
    Messenger::AddListener<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, &GuideEventListener);
    Messenger::AddListener<TutorialStepEventEnum>(TutorialEventString::StepEvent, &StepEventListener);
    Messenger::MarkAsPermanent(TutorialEventString::GuideEvent);
    Messenger::MarkAsPermanent(TutorialEventString::StepEvent);
    // The lambda holds this listener's address, so the subscription must not outlive it; OnDisable
    // resets it.
    _executeSubscription = TutorialManager::ExecuteInstruction.Subscribe(
        [this](std::shared_ptr<TutorialInstruction> step) { ExecuteInstruction(std::move(step)); });
    _stateSubscription = TutorialManager::OnTutorialStateChanged.Subscribe(&SwitchCameraState);
}

void TutorialEventListener::OnDisable() {
    // The table may have been cleared meanwhile; a name without listeners is nothing to remove.
    if (Messenger::ListenerCount(TutorialEventString::GuideEvent) > 0)
        Messenger::RemoveListener<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent,
                                                                       &GuideEventListener);
    if (Messenger::ListenerCount(TutorialEventString::StepEvent) > 0)
        Messenger::RemoveListener<TutorialStepEventEnum>(TutorialEventString::StepEvent, &StepEventListener);
    _executeSubscription.Reset();
    _stateSubscription.Reset();
}

void TutorialEventListener::GuideEventListener(std::string trigger, TutorialGuideCondition) {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->StartTutorial(trigger, nullptr);
}

void TutorialEventListener::StepEventListener(TutorialStepEventEnum stepEvent) {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->UpdateState(stepEvent);
}

void TutorialEventListener::ExecuteInstruction(std::shared_ptr<TutorialInstruction> instruction) {
    if (instruction) StartRoutine(InstructionRoutine(std::move(instruction)));
}

// The instruction is taken by value so that the routine shares its ownership, which keeps the
// reference below valid across every wait. The order of the cases is their priority: drama,
// battle, scene, notification, name choice, overlay, and last the building. A step with both a
// drama and a battle therefore only plays the drama. Closing layers and starting music come before
// that choice and apply to each kind.
engine::Routine TutorialEventListener::InstructionRoutine(std::shared_ptr<TutorialInstruction> instruction) {
    const TutorialInstruction& step = *instruction;
    // Comes before the delay, so in a forced tutorial the view is already requested while the step
    // waits.
    if (ForcedTutorial()) ViewHelper::ShowTutorialView(instruction, false);
    if (step.IsDelayed()) co_await engine::WaitForSeconds(step.DelayTime());
    if (step.CloseLayerViews()) {
        // An empty text gives no list and closes nothing, while "popup,dialog" clears the popup
        // layer and then the dialog layer.
        if (const auto layers = GetLayers(*step.CloseLayerViews())) {
            for (UiLayerEnum layer : *layers)
                if (UiManager* manager = UiManager::Instance()) manager->ClearUi(layer);
        }
    }
    // A set music id plays, and the empty id silences the music and the effects.
    if (step.Music()) {
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayTutorialSceneBgm(*step.Music());
    }
    if (!step.DramaId().empty()) {
        while (!ViewOpen(GuideViewName)) co_await engine::NextFrame();
        // The step is not complete yet when this routine ends; OnStoryLineComplete completes it
        // once the drama reports back.
        ViewHelper::ShowStoryLineView(step.DramaId(), &OnStoryLineComplete);
        TutorialManager::IsDramaShowing = true;
        co_return;
    }
    if (!step.LoadBattle().empty()) {
        co_await TutorialBattleRoutine(step.LoadBattle());
        co_return;
    }
    if (step.LoadScene() != GameSceneEnum::None) {
        // Leaving a battle closes its view whichever scene the step asks for.
        if (SceneController::CurrentSceneState == ::SceneEnum::Battle) ViewHelper::CloseBattleUiView();
        // Also reached when the wanted scene is already the current one; the step then completes
        // without a switch.
        CompleteStepWithLog();
        if (step.LoadScene() == GameSceneEnum::City) {
            if (SceneController::CurrentSceneState != ::SceneEnum::City) {
                // The HUD's mode is changed and ChangeSceneEvent raised before the switch begins.
                // A HUD that is missing or inactive is left alone.
                engine::Node* hud = UiLayer::GetUiNode(HudView::Name);
                if (hud && hud->ActiveInHierarchy())
                    if (HudView* view = hud->GetComponent<HudView>()) view->SetHudMode(false);
                ChangeSceneEvent.Invoke();
                SceneController::SwitchToScene(::SceneEnum::City);
            }
        } else if (step.LoadScene() == GameSceneEnum::Map) {
            if (SceneController::CurrentSceneState != ::SceneEnum::Map)
                SceneController::SwitchToScene(::SceneEnum::Map);
        }
        co_return;
    }
    // The step waits for its successor's event.
    if (step.OpenNotification()) co_return;
    if (step.EnterName()) {
        TutorialManager::IsCurStepComplete = true;
        ViewHelper::ShowEnterNameView();
        co_return;
    }
    // No path, or an empty one, makes this a step for the overlay, which is where a step with none
    // of the special keys ends up.
    if (!step.CameraCenteredPlain() || step.CameraCenteredPlain()->empty()) {
        ViewHelper::ShowTutorialView(instruction, true);
        co_return;
    }
    engine::Engine* engine = engine::Engine::Current();
    const engine::NodeRef root(engine ? engine->Find(*step.CameraCenteredPlain()) : nullptr);
    // A node that does not exist now ends the routine with the step still incomplete. One that
    // exists without a building view is waited for, and the loop rereads the reference each frame
    // so that it also stops when the node disappears.
    if (!root.Get()) co_return;
    while (root.Get() && !FindBuildingView(root)) co_await engine::NextFrame();
    // Searched again because the loop may have ended through the loss of the node, in which case
    // there is no building to click.
    BuildingView* building = FindBuildingView(root);
    if (!building) co_return;
    // Set before the click is raised, so that a listener of the click already finds the step
    // complete.
    TutorialManager::IsCurStepComplete = true;
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    BuildingView::ClickEvent.Invoke(building, false);
}

// The mask raised first covers the whole change and has to be lowered on each way out: in the
// catch block when a record is missing, and at the end once the battle has started.
engine::Routine TutorialEventListener::TutorialBattleRoutine(std::string stageId) {
    ViewHelper::ShowCommonMask(true);
    CompleteStepWithLog();
    if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialStageId = stageId;
    // A missing stage or battle view record (or a table not loaded, or damaged bytes) ends the routine with the
    // table's error; the screen must not stay masked over a battle that cannot load.
    const GdsBattleView* layout = nullptr;
    try {
        const GdsStage& stage = RequiredRecord(GdsManager::IdStageDictionary, stageId);
        layout = &RequiredRecord(GdsManager::IdBattleViewDictionary, stage.BattleView);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("TutorialEventListener: ") + e.what());
        ViewHelper::ShowCommonMask(false);
        co_return;
    }
    // From here on layout is set, as the catch block returns. Enemies come first and bosses after
    // them; null entries and empty names are skipped, and repeated names are kept. Enemies "a",
    // "", "a" with boss "b" give a, a, b.
    std::vector<std::string> monsters;
    for (const std::shared_ptr<StageEnemy>& enemy : layout->Enemies)
        if (enemy && !enemy->Monster.empty()) monsters.push_back(enemy->Monster);
    for (const std::string& boss : layout->BossId)
        if (!boss.empty()) monsters.push_back(boss);
    // Done before the battle's own resources are requested, so that bundles no longer in use do
    // not stay loaded beside them.
    AssetBundleManager::UnloadNotUsedBundles();
    co_await RoutineUtils::RunThrowingIterator(NewArpManager::LoadBattleResource(layout->BgTop, monsters, {}),
                                               &LogError);
    // Without a gate view both its loading and the wait for it are left out, and the routine goes
    // straight on.
    if (GateView* gate = GateView::Instance()) {
        gate->LoadBattleResource(monsters, std::nullopt, stageId, std::string(), std::nullopt);
        co_await engine::WaitUntil([] { return GateView::AllResourceLoaded(); });
    }
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayBattleSceneBgm("");
    ViewHelper::CloseBattleUiView();
    // The combo effect and the scene switch below must follow the battle view's appearance on the
    // stack, so the routine waits for it frame by frame.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(BattleUiView::Name);
    while (!ViewOpen(BattleUiView::Name)) co_await engine::NextFrame();
    ViewHelper::ShowComboAttackEffect();
    // The mask stays up until the battle reports its start, which hides the scene change from the
    // player.
    SceneController::SwitchToScene(::SceneEnum::Battle);
    while (!BattleViewEventListener::BattleHasStart) co_await engine::NextFrame();
    ViewHelper::ShowCommonMask(false);
    ViewHelper::AfterShowBattleUiView();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi("Drama", UiLayerEnum::Popup);
}

// Both flags are set before the event is passed on, so that UpdateState already sees the drama
// closed and the step complete.
void TutorialEventListener::OnStoryLineComplete() {
    TutorialManager::IsDramaShowing = false;
    TutorialManager::IsCurStepComplete = true;
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->UpdateState(TutorialStepEventEnum::StoryLineClose);
}

// Only cameras with a known scene name and a touch controller are changed; the others keep their
// state.
void TutorialEventListener::SwitchCameraState(bool free) {
    const auto* cameras = SceneController::GetCurrentSceneCameras();
    if (!cameras) return;
    static constexpr std::string_view SceneNames[] = {"City", "Map", "Battle", "Quest", "Loading", "Gve", "GVG"};
    for (const engine::Ref<engine::Camera>& ref : *cameras) {
        engine::Camera* camera = ref.Get();
        if (!camera || !camera->GetNode()) continue;
        std::string name = camera->GetNode()->Name();
        // Every "Camera" is cut out of the node's name before the comparison: "MapCamera" becomes
        // "Map" and matches, while "MainCamera" becomes "Main" and is passed over.
        for (size_t at = name.find("Camera"); at != std::string::npos; at = name.find("Camera")) name.erase(at, 6);
        bool isScene = false;
        for (std::string_view scene : SceneNames) isScene = isScene || name == scene;
        if (!isScene) continue;
        auto* controller = camera->GetNode()->GetComponent<engine::TouchInputController>();
        if (!controller) continue;
        // The map camera ignores the argument, so a running tutorial does not by itself stop the
        // player from moving the map.
        controller->SetEnabled(name == "Map" ? !ProvinceModelView::HasProvinceFocused() : free);
    }
}

// For "popup,dialog" the first name ends at 5, the second runs from 6 to 12, and start becomes 13,
// past the size of 12, which ends the loop. Names are compared exactly, without trimming, so "
// dialog" with a leading space is skipped. A text holding only unknown names gives an empty list,
// not nullopt.
std::optional<std::vector<UiLayerEnum>> TutorialEventListener::GetLayers(const std::string& layers) {
    if (layers.empty()) return std::nullopt;
    std::vector<UiLayerEnum> result;
    size_t start = 0;
    // With "base," start reaches 5, equal to the size; the last name is then empty and matches
    // nothing. Each pass moves start beyond end, so the loop terminates.
    while (start <= layers.size()) {
        size_t end = layers.find(',', start);
        if (end == std::string::npos) end = layers.size();
        const std::string_view name(layers.data() + start, end - start);
        if (name == "normal")
            result.push_back(UiLayerEnum::Normal);
        else if (name == "base")
            result.push_back(UiLayerEnum::Base);
        else if (name == "popup")
            result.push_back(UiLayerEnum::Popup);
        else if (name == "dialog")
            result.push_back(UiLayerEnum::Dialog);
        else if (name == "error")
            result.push_back(UiLayerEnum::Error);
        start = end + 1;
    }
    return result;
}
