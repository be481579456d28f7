/*
 * Shows one of two tower panels in a shared slot and remembers the choice in the player
 * preferences. Enabling binds the two switch buttons, draws the saved choice and listens for
 * successful commands, so that a finished event tower fight redraws the slot; disabling undoes all
 * of this. A press slides one panel out and the other in, then saves the new choice for the next
 * refresh to read.
 */
#include "features/eventtower/TowerItemController.h"

#include "features/eventtower/EventTowerFinishCommand.h"
#include "features/quest/hub/PveListRedPointListener.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

namespace {

// Shows or hides a switch button together with its parent node.
void ShowSwitch(const engine::Ref<engine::Button>& button, bool show) {
    engine::Button* target = button.Get();
    if (!target) return;
    target->GetNode()->SetActive(show);
    if (engine::Node* parent = target->GetNode()->Parent()) parent->SetActive(show);
}

// Slides the panel's local x to `x`, then hides it.
void SlideOut(engine::Node& panel, float x) {
    // The callback keeps a node reference rather than the raw node, so it can check that the panel
    // still exists when the slide ends.
    engine::NodeRef ref(&panel);
    engine::TweenLocalMoveX(panel, x, TowerItemController::SlideSeconds)->OnComplete([ref] {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    });
}

// Stops the panel's tweens, puts it at local x `from`, shows it and slides its scene x to 0.
void SlideIn(engine::Node& panel, float from) {
    // Without this, a slide-out still running after a quick switch back would go on moving the
    // panel and hide it on completion.
    engine::Tweens::Kill(&panel);
    panel.Rect().SetLocalPosition({from, 0, 0});
    panel.SetActive(true);
    engine::NodeRef ref(&panel);
    // The start value is the scene x that results from the local placement above, so that
    // placement must come first. SetTarget ties the tween to the panel so that a later Kill finds
    // it.
    engine::Tweens::To<float>([ref] { return ref ? ref.Get()->Rect().Position().x : 0.0f; },
                              [ref](const float& x) {
                                  if (engine::Node* node = ref.Get()) {
                                      engine::Vector3 p = node->Rect().Position();
                                      p.x = x;
                                      node->Rect().SetPosition(p);
                                  }
                              },
                              0.0f, TowerItemController::SlideSeconds)
        ->SetTarget(&panel);
}

}  // namespace

float TowerItemController::Width() const {
    const engine::Node* size = ViewSize.Get();
    return size ? size->Rect().GetRect().width : 0.0f;
}

void TowerItemController::SaveTowerType(TowerTypeEnum type) {
    PlayerPrefsUtil::SetInt(TowerTypeKey, static_cast<int32_t>(type));
}

void TowerItemController::RefreshView() {
    int32_t type = PlayerPrefsUtil::GetInt(TowerTypeKey, 0);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // False without a player, which is why the else branch can use `user` unchecked.
    const bool anyOpen = user && !user->GetOpenEventTowerIds(now).empty();
    if (!anyOpen || TutorialManager::IsGuiding) {
        type = 0;
        ShowSwitch(TrialTowerButton, false);
        ShowSwitch(EventTowerButton, false);
    } else {
        user->CheckEventTowerOpen(now);
        ShowSwitch(TrialTowerButton, true);
        ShowSwitch(EventTowerButton, true);
    }
    // A trial tower whose idle yield waits to be collected comes first.
    if (PveListRedPointListener::GetTrainTowerRedPointStatus()) type = 0;
    // The outcome is written back, so a forced trial tower replaces the saved choice: with 1 saved
    // and no event tower open, 0 is stored, and a tower opening later does not bring the event
    // panel back by itself.
    SaveTowerType(type == 1 ? TowerTypeEnum::EventTower : TowerTypeEnum::TrainTower);
    Utility::SetNodeShow(TrialTowerTransform, type != 1);
    Utility::SetNodeShow(EventTowerTransform, type == 1);
    // An earlier switch may have left the trial panel at minus the slot's width, out of view.
    if (engine::Node* trial = TrialTowerTransform.Get()) trial->Rect().SetLocalPosition({0, 0, 0});
}

// With a width of 600 the trial panel moves to -600 while the event panel starts at 600. The type
// saved is that of the panel coming in.
void TowerItemController::TrialTowerButtonClick() {
    const float w = Width();
    if (engine::Node* trial = TrialTowerTransform.Get()) SlideOut(*trial, -w);
    if (engine::Node* event = EventTowerTransform.Get()) SlideIn(*event, w);
    SaveTowerType(TowerTypeEnum::EventTower);
}

void TowerItemController::EventTowerButtonClick() {
    const float w = Width();
    if (engine::Node* event = EventTowerTransform.Get()) SlideOut(*event, w);
    if (engine::Node* trial = TrialTowerTransform.Get()) SlideIn(*trial, -w);
    SaveTowerType(TowerTypeEnum::TrainTower);
}

void TowerItemController::OnEnable() {
    // Token 0 means not bound, so a repeated enable does not add a second listener.
    if (trialToken_ == 0)
        trialToken_ = Utility::AddButtonClickListener(TrialTowerButton, [this] { TrialTowerButtonClick(); });
    if (eventToken_ == 0)
        eventToken_ = Utility::AddButtonClickListener(EventTowerButton, [this] { EventTowerButtonClick(); });
    RefreshView();
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            if (command.Name() == std::string(EventTowerFinishCommand::WireName)) RefreshView();
        });
}

void TowerItemController::OnDisable() {
    Utility::RemoveButtonClickListener(TrialTowerButton, trialToken_);
    Utility::RemoveButtonClickListener(EventTowerButton, eventToken_);
    // Back to 0 so that the next OnEnable binds again.
    trialToken_ = eventToken_ = 0;
    success_.Reset();
}

void TowerItemController::RegisterType() {
    using V = TowerItemController;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("TowerItemController")) return;
    auto& type = registry.Register<V>("TowerItemController", engine::PhaseNone);
    engine::AddField(type, "ViewSize", &V::ViewSize);
    engine::AddField(type, "TrialTowerButton", &V::TrialTowerButton);
    engine::AddField(type, "EventTowerButton", &V::EventTowerButton);
    engine::AddField(type, "TrialTowerTransform", &V::TrialTowerTransform);
    engine::AddField(type, "EventTowerTransform", &V::EventTowerTransform);
}
