#pragma once
// The level badge over a building in the city: the level, a marker and background while an upgrade could
// start now, and the word of the building's function drawn with a four-copy outline. The badge keeps a
// constant size on screen: it scales with the city camera's zoom, 1 at the reference size.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/model/BuildingUpgradeLevelModelView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class BuildingUpgradeLevelView : public ViewBase<BuildingUpgradeLevelModelView> {
public:
    // The camera size at which the badge has scale 1.
    static constexpr float OrthographicSize = 9.5f;

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> DescText;
    // The outline copies of the description: left, right, up and down.
    std::vector<engine::Ref<engine::Text>> DescOutlineTexts;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;
    engine::NodeRef CanUpgradeMarker;
    engine::Ref<engine::Image> Background;
    engine::AssetRef CanLevelUpSprite;
    engine::AssetRef CommonSprite;
    // Hidden by the building view while the building is selected.
    engine::NodeRef DescriptionNode;

    // The building's tile; the badge's model view keeps the time 0.
    void SetData(const std::string& position);
    const std::string& Position() { return ModelView().Id(); }
    // Scale = the camera's orthographic size / OrthographicSize on all three axes.
    void DoScale();
    // The touch camera moved or zoomed: scales again when the size changed.
    void PositionOrSizeChangedEvent();

protected:
    void Refresh() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _lastOrthographicSize = 0.0f;
    EventToken _cameraToken = 0;
};
