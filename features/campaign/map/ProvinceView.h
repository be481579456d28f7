#pragma once
// One province of the campaign map, placed in the map scene: its lock, progress and star looks and, while it is
// focused, its stages as pooled plot views joined by pooled path markers. A counted tap on an open province
// focuses it; the HUD and the map camera follow the focus event. The views register themselves in creation
// order; the first one names the season shown.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/campaign/map/PlotData.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/ViewBase.h"

class Clickable;
class GdsProvince;
class PlotPathView;
class PlotView;

class ProvinceView : public ViewBase<ProvinceModelView>, public IGuideHandler {
public:
    // One path marker per pair of consecutive plots, at AddPathNumber / (PathNumber + AddPathNumber) of the way.
    static constexpr int32_t PathNumber = 1;
    static constexpr int32_t AddPathNumber = 1;
    static constexpr double FadeDuration = 0.25;

    int32_t Season = 0;
    int32_t Province = 0;
    engine::Vector2 PlotsCenter;
    std::vector<::PlotData> PlotData;
    engine::NodeRef PlotRoot;
    engine::NodeRef PlotPathRoot;
    engine::Ref<Clickable> ProvinceButton;
    engine::Ref<Clickable> ChestBubbleButton;
    engine::NodeRef ProvinceInfoRoot;
    engine::NodeRef ProvinceInfoInProgressRoot;
    engine::NodeRef ProvinceInfoCompleteRoot;
    engine::NodeRef ProvinceLockedInfoRoot;
    engine::Ref<engine::TextMesh> ProvinceLockedInfoText;
    engine::NodeRef MaskNode;
    engine::Ref<engine::TextMesh> NumberTextMesh;
    engine::Ref<engine::TextMesh> NameTextMesh;
    engine::Ref<engine::SpriteRenderer> ProvinceIllustrationInprogress;
    engine::Ref<engine::SpriteRenderer> ProvinceIllustrationComplete;
    engine::NodeRef StarNormalBg;
    engine::NodeRef StarFullBg;
    engine::Ref<engine::TextMesh> StarProgressText;
    engine::NodeRef StarChestBubble;
    std::vector<engine::Ref<::PlotView>> PlotViewList;
    std::vector<engine::Ref<PlotPathView>> PlotPathList;

    // (season, province, PlotsCenter) of a province that takes the focus.
    static inline Event<int32_t, int32_t, engine::Vector2> SeasonProvinceFocusEvent;
    // (target point, go now) of a camera move onto a province.
    static inline Event<engine::Vector2, bool> CameraMoveToProvinceEvent;
    static inline std::vector<engine::Ref<ProvinceView>> ProvinceViews;
    // Node id -> its running fade.
    static inline std::map<uint64_t, engine::TweenPtr> Tweeners;
    // Raised at the end of every province refresh.
    static inline Event<> ControlRoadEvent;

    void OnProvinceButtonClickEvent(Clickable* clicked);
    // Focuses this province, raises the focus event and refreshes at once (the deep links' entry).
    void RefreshViewData();
    void OnHudModeChangeEvent(bool toProvince);
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;
    const GdsProvince* GetGdsProvince() const;

    // The last registered view of the position; raises the camera move onto it. Null when none.
    static ProvinceView* CameraMoveToProvince(int32_t season, int32_t province, bool goNow);
    // The province of the player's next stage in the season shown; null when none.
    static ProvinceView* CameraMoveToCurrentProvince(bool goNow);
    static void CameraMoveToCurrentProvinceNoReturn() { CameraMoveToCurrentProvince(false); }

    // Fades everything under root in (active) or out over FadeDuration; a running fade of root ends first.
    // With considerRoot, a root already in the wanted state is left alone. The end action replaces the final
    // activation.
    static void SetNodeActiveProgressive(engine::Node* root, bool active, std::function<void()> completeAction = {},
                                         bool considerRoot = true);
    // Sprite renderers, 3D texts and rich texts under each root take the alpha.
    static void SetAlpha(float alpha, const std::vector<engine::Node*>& roots);

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh() override;

private:
    void BuildPlots();
    void DespawnPaths();

    Event<bool>::Subscription hudModeSubscription_;
    Event<Clickable*>::Subscription clickSubscription_;
    Event<>::Subscription difficultySubscription_;
};
