/*
 * Registers the campaign map's component types with the engine's component registry, each under a
 * string name together with the member fields that can be set by name. One call covers the
 * province view, the plot view, the path marker and the province controller. The call can be
 * repeated, since it ends early once the types are present.
 */
#include "features/campaign/map/CampaignMapTypes.h"

#include "features/campaign/map/PlotPathView.h"
#include "features/campaign/map/PlotView.h"
#include "features/campaign/map/ProvinceController.h"
#include "features/campaign/map/ProvinceView.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterCampaignMapTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // ProvinceView stands for the whole group: it is registered first, so finding it means an
    // earlier call has been here. Registering it anywhere else beforehand would make this function
    // skip the other types as well.
    if (registry.Find("ProvinceView")) return;

    auto& province = registry.Register<ProvinceView>("ProvinceView", engine::PhaseEndOfFrame);
    // Makes the view reachable as an IGuideHandler too, under that interface's name.
    engine::AddInterface<IGuideHandler>(province, "IGuideHandler");
    // Each entry pairs a name with a pointer to the member it fills. The compiler checks the
    // member but not the string, so after renaming a member the string must be kept in step with
    // the scene and template data by hand. A new field that the scene should set needs its own
    // line here.
    AddField(province, "Season", &ProvinceView::Season);
    AddField(province, "Province", &ProvinceView::Province);
    AddField(province, "PlotData", &ProvinceView::PlotData);
    AddField(province, "PlotRoot", &ProvinceView::PlotRoot);
    AddField(province, "PlotPathRoot", &ProvinceView::PlotPathRoot);
    AddField(province, "ProvinceButton", &ProvinceView::ProvinceButton);
    AddField(province, "ChestBubbleButton", &ProvinceView::ChestBubbleButton);
    AddField(province, "ProvinceInfoRoot", &ProvinceView::ProvinceInfoRoot);
    AddField(province, "ProvinceInfoInProgressRoot", &ProvinceView::ProvinceInfoInProgressRoot);
    AddField(province, "ProvinceInfoCompleteRoot", &ProvinceView::ProvinceInfoCompleteRoot);
    AddField(province, "ProvinceLockedInfoRoot", &ProvinceView::ProvinceLockedInfoRoot);
    AddField(province, "ProvinceLockedInfoText", &ProvinceView::ProvinceLockedInfoText);
    AddField(province, "MaskNode", &ProvinceView::MaskNode);
    AddField(province, "NumberTextMesh", &ProvinceView::NumberTextMesh);
    AddField(province, "NameTextMesh", &ProvinceView::NameTextMesh);
    AddField(province, "ProvinceIllustrationInprogress", &ProvinceView::ProvinceIllustrationInprogress);
    AddField(province, "ProvinceIllustrationComplete", &ProvinceView::ProvinceIllustrationComplete);
    AddField(province, "StarNormalBg", &ProvinceView::StarNormalBg);
    AddField(province, "StarFullBg", &ProvinceView::StarFullBg);
    AddField(province, "StarProgressText", &ProvinceView::StarProgressText);
    AddField(province, "StarChestBubble", &ProvinceView::StarChestBubble);

    // Like ProvinceView, this type is registered for the end-of-frame phase, while the two types
    // further down ask for no phase. The plot has separate locked, now and completed nodes for its
    // normal and its elite form, six in all.
    auto& plot = registry.Register<PlotView>("PlotView", engine::PhaseEndOfFrame);
    AddField(plot, "NumberText", &PlotView::NumberText);
    AddField(plot, "CompleteTextColor", &PlotView::CompleteTextColor);
    AddField(plot, "NowTextColor", &PlotView::NowTextColor);
    AddField(plot, "NormalNode", &PlotView::NormalNode);
    AddField(plot, "EliteNode", &PlotView::EliteNode);
    AddField(plot, "PveNormalLocked", &PlotView::PveNormalLocked);
    AddField(plot, "PveNormalNow", &PlotView::PveNormalNow);
    AddField(plot, "PveNormalCompleted", &PlotView::PveNormalCompleted);
    AddField(plot, "PveEliteLocked", &PlotView::PveEliteLocked);
    AddField(plot, "PveEliteNow", &PlotView::PveEliteNow);
    AddField(plot, "PveEliteCompleted", &PlotView::PveEliteCompleted);
    AddField(plot, "Clickable", &PlotView::Clickable);
    AddField(plot, "NumberNormalBg", &PlotView::NumberNormalBg);
    AddField(plot, "NumberFullBg", &PlotView::NumberFullBg);
    AddField(plot, "NormalStarText", &PlotView::NormalStarText);
    AddField(plot, "FullStarText", &PlotView::FullStarText);

    auto& path = registry.Register<PlotPathView>("PlotPathView", engine::PhaseNone);
    // The two names differ by their first letters only, and the second keeps the spelling of the
    // member.
    AddField(path, "AvailableNode", &PlotPathView::AvailableNode);
    AddField(path, "InavailableNode", &PlotPathView::InavailableNode);

    // No fields are exposed for the controller, so nothing can be set on it by name.
    registry.Register<ProvinceController>("ProvinceController", engine::PhaseNone);
}
