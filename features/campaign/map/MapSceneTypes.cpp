/*
 * Makes the map scene's component types known to the engine and links the scene to the battle. One
 * entry point registers the component classes with their named fields, adds the static resets and
 * fills the two background hooks. The hooks look up the configuration when they are called, so
 * they can be installed before a map scene is loaded.
 */
#include "features/campaign/map/MapSceneTypes.h"

#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/map/CloudShadowView.h"
#include "features/campaign/map/MapBackgroundTintController.h"
#include "features/campaign/map/MapCamera.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

namespace {

void RegisterTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // MapCamera is the first type registered below, so finding it means that an earlier call has
    // already come this way. A new type belongs after this check, or a second call would register
    // it again.
    if (registry.Find("MapCamera")) return;

    // MapCamera overrides OnUpdate, so it registers for the update phase.
    auto& camera = registry.Register<MapCamera>("MapCamera", engine::PhaseUpdate);
    AddField(camera, "Camera", &MapCamera::Camera);
    AddField(camera, "CameraTweenDuration", &MapCamera::CameraTweenDuration);
    AddField(camera, "MinWidthCameraSize", &MapCamera::MinWidthCameraSize);
    AddField(camera, "MinHeightCameraSize", &MapCamera::MinHeightCameraSize);

    auto& cloud = registry.Register<CloudShadowView>("CloudShadowView", engine::PhaseEndOfFrame);
    AddField(cloud, "CloudShadows", &CloudShadowView::CloudShadows);

    auto& tint = registry.Register<MapBackgroundTintController>("MapBackgroundTintController", engine::PhaseNone);
    AddField(tint, "OriginColor", &MapBackgroundTintController::OriginColor);
    AddField(tint, "ColorTransDuration", &MapBackgroundTintController::ColorTransDuration);
    AddField(tint, "RoadRoot", &MapBackgroundTintController::RoadRoot);

    auto& resources = registry.Register<StageResourceConfig>("StageResourceConfig", engine::PhaseNone);
    AddField(resources, "StageFullStarPath", &StageResourceConfig::StageFullStarPath);
    AddField(resources, "StageEmptyStarPath", &StageResourceConfig::StageEmptyStarPath);
    AddField(resources, "StageWinBgPath", &StageResourceConfig::StageWinBgPath);
    AddField(resources, "StageDefeatBgPath", &StageResourceConfig::StageDefeatBgPath);
    AddField(resources, "ChallengeBattleStageNormalPath", &StageResourceConfig::ChallengeBattleStageNormalPath);
    AddField(resources, "ChallengeBattleStageElitePath", &StageResourceConfig::ChallengeBattleStageElitePath);
    AddField(resources, "ChallengeBattleStageBossPath", &StageResourceConfig::ChallengeBattleStageBossPath);
}

}  // namespace

void RegisterMapSceneTypes() {
    RegisterTypes();
    // The titan's slots and the titan placed there live in the map scene.
    TitanPositionOnMapView::RegisterType();
    StaticResetRegistry::Add("MapCamera", &MapCamera::ResetStaticFields);
    StaticResetRegistry::Add("TitanPositionOnMapView", &TitanPositionOnMapView::ResetStaticFields);
    // The result pages' backgrounds: those of the loaded scene's configuration, empty without one.
    BattleFeatureHooks::StageWinBgPath = [] {
        // The instance is read at each call, so the path follows the configuration present at that
        // moment. The result is a string by value and stays valid after the configuration is gone.
        const StageResourceConfig* config = StageResourceConfig::Instance();
        return config ? config->StageWinBgPath : std::string();
    };
    BattleFeatureHooks::StageDefeatBgPath = [] {
        const StageResourceConfig* config = StageResourceConfig::Instance();
        return config ? config->StageDefeatBgPath : std::string();
    };
}
