/*
 * Reacts to building clicks by moving the camera just far enough, then reports the end of the move
 * and updates the selection. OnCreate caches the camera's node and touch controller, OnEnable
 * subscribes to clicks and selection changes, and ClickEvent either finishes at once or starts a
 * tween that finishes later. Panning is switched off for the move and comes back through
 * SelectedOrWillSelectedChanged.
 */
#include "features/buildings/city/CityCamera.h"

#include <algorithm>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/model/BuildingModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Messenger.h"
#include "foundation/ui/ScreenFitting.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/facade/JumpTargets.h"

namespace {

constexpr const char* OpenCitySceneCondition = "openCityScene";

// Two separate events announce the same moment; the camera's own listeners run before those of the
// jump facade.
void FinishMove() {
    CityCamera::CameraMoveFinishEvent.Invoke();
    JumpTargets::CityCameraMoveFinishEvent.Invoke();
}

}  // namespace

// Static events outlive the scene object, so their listeners are dropped here and not in
// OnDisable.
void CityCamera::ResetStaticFields() {
    CameraMoveEvent.Clear();
    CameraMoveFinishEvent.Clear();
}

void CityCamera::OnCreate() {
    engine::Camera* camera = Camera.Get();
    // Without a camera both cached references stay empty, and ClickEvent then returns before doing
    // anything.
    if (!camera) return;
    _cameraTransform = camera->GetNode();
    _touchCamera = camera->GetNode()->GetComponent<engine::TouchInputController>();
}

void CityCamera::OnEnable() {
    clickSubscription_ =
        BuildingView::ClickEvent.Subscribe([this](BuildingView* view, bool select) { ClickEvent(view, select); });
    selectionSubscription_ =
        BuildingModelView::SelectedOrWillSelectedChanged.Subscribe([this] { SelectedOrWillSelectedChanged(); });
    // A message nobody listens to is not sent.
    if (Messenger::ListenerCount(TutorialGuideEvent) > 0)
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, OpenCitySceneCondition, nullptr);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::BaseOpen);
    // During a guide the controller stays as it was, so opening the city does not give panning
    // back early.
    if (engine::TouchInputController* touch = _touchCamera.Get();
        touch && !touch->Enabled() && !TutorialManager::IsGuiding)
        touch->SetEnabled(true);
}

void CityCamera::OnDisable() {
    clickSubscription_.Reset();
    selectionSubscription_.Reset();
}

void CityCamera::ClickEvent(BuildingView* buildingView, bool selectWhenMoveFinish) {
    engine::Camera* camera = Camera.Get();
    engine::Node* cameraNode = _cameraTransform.Get();
    if (!buildingView || !camera || !cameraNode) return;
    const BuildingEnum kind = buildingView->BuildingEnum();
    const engine::Vector3 p = buildingView->GetNode()->Rect().Position();
    // The viewport corners must be projected at the building's own distance from the camera,
    // otherwise the world bounds would not be comparable with its position.
    const float depth = p.z - cameraNode->Rect().Position().z;
    const engine::Vector3 lo = camera->ViewportToWorldPoint({RangeRectGetter::MinX, RangeRectGetter::MinY, depth});
    const engine::Vector3 hi = camera->ViewportToWorldPoint({RangeRectGetter::MaxX, RangeRectGetter::MaxY, depth});
    const bool inside = lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
    if (inside) {
        if (selectWhenMoveFinish) {
            buildingView->Select();
        } else {
            BuildingModelView::UnSelectAll();
            // Called directly so that panning is reconsidered even if clearing the selection
            // raises no change.
            SelectedOrWillSelectedChanged();
        }
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::CameraMoved);
        FinishMove();
        return;
    }
    // Panning must be off before the tween starts, or the player's drag and the tween would both
    // set the camera position.
    if (engine::TouchInputController* touch = _touchCamera.Get()) touch->SetEnabled(false);
    const engine::Vector3 from = cameraNode->Rect().Position();
    // The shift is the distance by which the building sticks out on each axis, zero where it
    // already fits. With x bounds -5 to 5 and a building at 8, the camera moves by 3; z is kept.
    const engine::Vector3 target{from.x + (p.x - std::clamp(p.x, lo.x, hi.x)),
                                 from.y + (p.y - std::clamp(p.y, lo.y, hi.y)), from.z};
    // The scene can be torn down during the move, so the callbacks hold checked references.
    engine::NodeRef node(cameraNode);
    engine::Ref<BuildingView> view(buildingView);
    engine::Ref<CityCamera> self(this);
    auto tween =
        engine::Tweens::To<engine::Vector3>([node] { return node ? node->Rect().Position() : engine::Vector3{}; },
                                            [node](const engine::Vector3& position) {
                                                if (engine::Node* n = node.Get()) n->Rect().SetPosition(position);
                                            },
                                            target, MoveInterval);
    tween->SetTarget(cameraNode);
    tween->OnUpdate([] { CameraMoveEvent.Invoke(); });
    tween->OnComplete([self, view, kind, selectWhenMoveFinish] {
        // The end of the move is announced before the selection changes, so listeners still see
        // the old selection.
        FinishMove();
        if (!selectWhenMoveFinish) {
            BuildingModelView::UnSelectAll();
            if (CityCamera* camera = self.Get()) camera->SelectedOrWillSelectedChanged();
        } else if (kind != BuildingEnum::Plain && kind != BuildingEnum::Ruin) {
            if (BuildingView* building = view.Get()) building->Select();
        }
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::CameraMoved);
    });
}

// Only ever turns panning on. It does so when nothing is selected, nothing is about to be selected
// and no guide is running.
void CityCamera::SelectedOrWillSelectedChanged() {
    if (BuildingModelView::SelectedPosition() || BuildingModelView::WillSelectedPosition() ||
        TutorialManager::IsGuiding)
        return;
    if (engine::TouchInputController* touch = _touchCamera.Get()) touch->SetEnabled(true);
}
