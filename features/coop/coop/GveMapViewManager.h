#pragma once
// The co-op map scene: the manager component that stays in the scene (the co-op's statics every co-op screen
// reads, the season map instance, the camera moves and locks, the stages fetch and the ejection when the normal
// co-op closes), the component on a season map template's root (tiles, bounds, base camp, provinces) and the
// component of one province (its markers, reward points and lock mask with the unlock condition).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ResourceUnit.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class AllianceData;
class GdsGveProvince;
class GveBaseCampView;
class GveFinalRewardView;
class GvePlotView;
class GveProvinceRewardView;
class GveProvinceView;
class GveMapView;
struct GveTimeAutoAllianceCommandBack;

// Where the camera goes when the map is built.
enum class CameraMoveToTarget : int32_t { Null = -1, BaseCamp = 0, Stage = 1 };

class GveMapViewManager : public engine::Component {
public:
    using MapUnit = ResourceUnit<engine::Template>;

    engine::NodeRef GveMapRoot;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::TouchCameraController> TouchCamera;
    engine::Ref<engine::TouchInputController> TouchInput;
    // Seconds of every camera move.
    float CameraTweenDuration = 0.5f;
    // The season map template, handed over by the co-op page before the scene switch and held between
    // activations.
    std::shared_ptr<MapUnit> MapResource;

    // The component of the living scene; none once it is destroyed (a soft reload) until the next one exists.
    static GveMapViewManager* Instance() { return instance_.Get(); }
    // The season map shown.
    static inline std::optional<std::string> GveSeasonId;
    // The co-op event whose map was last opened; none until one is opened and after a soft reload.
    static inline std::optional<std::string> GveId;
    static inline ::CameraMoveToTarget CameraMoveToTarget = ::CameraMoveToTarget::BaseCamp;
    static inline std::optional<std::string> MoveToProvinceId;
    static inline std::optional<std::string> MoveToStageId;
    // The scene the player came from; leaving the co-op returns there.
    static inline SceneEnum LastSceneEnum = SceneEnum::City;
    static void ResetStaticFields();

    // Both touch controllers on or off; nothing without an instance.
    static void SetCameraCanMove(bool canMove);
    // An instance whose two controllers are both enabled: no camera move runs and no pop-up holds the camera.
    static bool CanClick();

    void PreloadResource(std::shared_ptr<MapUnit> mapResource) { MapResource = std::move(mapResource); }
    void LoadMap();
    void ClearMap();
    void GetGveMapData();
    // After an alliance reload: only for the player's own alliance.
    void GetGveMapData(const std::shared_ptr<AllianceData>& allianceData);
    void WhenGetMapSuccess();
    void GveEnd(const GveTimeAutoAllianceCommandBack& info);

    void CameraMoveToBaseCamp();
    void CameraMoveToStage(const std::string& provinceId, const std::string& gveStageId);
    void CameraMoveToProvinceReward(const std::string& gveProvinceId);
    void CameraMoveToFinalReward();
    void CameraMove(engine::Vector2 focusCenter);
    // Each coordinate clamped into the reachable camera rectangle shrunk by the over-drag margin; the low bound
    // wins when that interval is empty. The point itself without a touch camera controller.
    engine::Vector2 GetLimitPos(engine::Vector2 v) const;

    GveMapView* MapView() const { return _gveMapView.Get(); }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::Ref<GveMapViewManager> instance_;
    engine::Ref<GveMapView> _gveMapView;
    EventToken allianceToken_ = 0;
    EventToken mapToken_ = 0;
    EventToken endToken_ = 0;
};

class GveMapView : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> MapSpriteRenderer;
    std::vector<std::string> MapPath;
    engine::NodeRef ProvinceContent;
    engine::NodeRef BaseCampContent;
    float Top = 0;
    float Bottom = 0;
    float Right = 0;
    float Left = 0;
    std::string SeasonId;
    engine::Ref<::GveBaseCampView> GveBaseCampView;
    std::vector<engine::Ref<GveProvinceView>> GveProvinceViews;

    void InitMap();
    GveProvinceView* GetGveProvinceView(const std::string& provinceId) const;
    ::GveBaseCampView* GetGveBaseCampView() const;
};

class GveProvinceView : public engine::Component {
public:
    engine::NodeRef PlotContent;
    engine::NodeRef RewardContent;
    engine::NodeRef MaskPanel;
    engine::NodeRef LockTip;
    engine::Ref<engine::TextMesh> LockTipText;
    std::string SeasonId;
    std::string ProvinceId;
    engine::Ref<::GveProvinceRewardView> GveProvinceRewardView;
    engine::Ref<::GveFinalRewardView> GveFinalRewardView;
    std::vector<engine::Ref<GvePlotView>> GvePlotViews;

    void InitProvince();
    // A stage push: a locked province may open; an open one stays open. The ids are not read.
    void RefreshGveStageStatus(const std::vector<std::string>& gveStageId);
    void RefreshRegion();
    GvePlotView* GetGvePlotView(const std::string& gveStageId) const;
    ::GveProvinceRewardView* GetGveProvinceRewardView() const;
    ::GveFinalRewardView* GetGveFinalRewardView() const;
    bool Unlock() const { return _unlock; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRewardPoints();

    const GdsGveProvince* _gdsGveProvince = nullptr;
    bool _unlock = false;
    EventToken pushToken_ = 0;
};
