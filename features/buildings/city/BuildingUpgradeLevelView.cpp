/*
 * Shows a building's level, description and upgrade marker, and resizes itself in proportion to
 * the city camera's zoom. Model changes arrive through Refresh, while the zoom comes through a
 * camera event held only while the view is enabled. The camera is looked up once at creation, and
 * without one the scale is left alone.
 */
#include "features/buildings/city/BuildingUpgradeLevelView.h"

#include <cmath>
#include <limits>

#include "features/buildings/widgets/BuildingViewUtil.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchInputController.h"
#include "player/BuildingData.h"
#include "ui/facade/ViewHelper.h"

void BuildingUpgradeLevelView::SetData(const std::string& position) { ModelView().SetData(position, 0); }

void BuildingUpgradeLevelView::OnCreate() {
    ViewBase::OnCreate();
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(UserDataCommandTypeEnums);
    // Has to precede DoScale, which reads the size from this camera.
    _camera = ViewHelper::GetCitySceneCamera();
    DoScale();
}

void BuildingUpgradeLevelView::OnEnable() {
    ViewBase::OnEnable();
    // A zero token means not subscribed, so the test keeps a second subscription from being added.
    if (!_cameraToken)
        _cameraToken = engine::TouchInputController::CameraPositionOrSizeChanged.Add([this] { PositionOrSizeChangedEvent(); });
}

void BuildingUpgradeLevelView::OnDisable() {
    if (_cameraToken) engine::TouchInputController::CameraPositionOrSizeChanged.Remove(_cameraToken);
    _cameraToken = 0;
    ViewBase::OnDisable();
}

void BuildingUpgradeLevelView::Refresh() {
    BuildingUpgradeLevelModelView& model = ModelView();
    PlinthUtils::Utility::SetTextContent(LevelText, std::to_string(model.Level));
    PlinthUtils::Utility::SetNodeShow(CanUpgradeMarker, model.CanUpgrade);
    PlinthUtils::Utility::SetImageSprite(Background, model.CanUpgrade ? CanLevelUpSprite : CommonSprite);
    const std::string desc =
        model.BuildingData ? BuildingViewUtil::GetBuildingViewDescByBuildingType(model.BuildingData->BuildingEnum())
                           : std::string();
    PlinthUtils::Utility::SetTextContent(DescText, desc);
    // The outlines are separate labels that repeat the description, so they must change together
    // with it.
    for (const engine::Ref<engine::Text>& outline : DescOutlineTexts) PlinthUtils::Utility::SetTextContent(outline, desc);
}

void BuildingUpgradeLevelView::DoScale() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    _lastOrthographicSize = camera->orthographicSize;
    // The scale grows with the camera's size, which offsets the zoom on screen. At twice
    // OrthographicSize the scale is 2, at half it is 0.5.
    const float scale = _lastOrthographicSize / OrthographicSize;
    GetNode()->Rect().localScale = {scale, scale, scale};
}

void BuildingUpgradeLevelView::PositionOrSizeChangedEvent() {
    const engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // The event also fires when the camera merely moves. The threshold is the smallest positive
    // float, so any real change in size rescales and plain panning does not.
    if (std::fabs(camera->orthographicSize - _lastOrthographicSize) >= std::numeric_limits<float>::denorm_min())
        DoScale();
}
