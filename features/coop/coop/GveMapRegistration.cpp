/*
 * Puts the co-op map's components and screens into the engine's component registry under string
 * names, in one call. Most types bring their own RegisterType, and the season booking types come
 * as a group. The province chest, the final reward and the base camp are registered right here,
 * each behind a lookup of its name. Along the way two static resets go to StaticResetRegistry, and
 * the hall page and the alliance query are installed next to the views they belong to.
 */
#include "features/coop/coop/GveMapRegistration.h"

#include "features/coop/coop/CommonRankingItemView.h"
#include "features/coop/coop/GveBattleRecordViews.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapSelectionViews.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GvePopupView.h"
#include "features/coop/coop/GveProvinceRewardViews.h"
#include "features/coop/coop/GveRankingViews.h"
#include "features/coop/coop/GveRewardPointViews.h"
#include "features/coop/coop/GveSimpleRecordViews.h"
#include "features/coop/coop/GveStageDetailView.h"
#include "features/coop/coop/GveStageDetailWidgets.h"
#include "features/coop/coop/GveStageFightEndView.h"
#include "features/coop/coop/GveView.h"
#include "features/coop/coop/RecoveryGveEnergyCheckPopupView.h"
#include "features/coop/coop/ResurrectionHeroView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterGveMapTypes() {
    // The chosen season, the co-op id and the camera target are statics that outlive the manager
    // component, so their reset is handed over separately from the type.
    StaticResetRegistry::Add("GveMapViewManager", &GveMapViewManager::ResetStaticFields);
    GveMapViewManager::RegisterType();
    GvePlotView::RegisterType();
    GveProvinceRewardPopupView::RegisterType();
    // The stage detail with its cards and pop-ups.
    StaticResetRegistry::Add("GveHeroCardView", &GveHeroCardView::ResetStaticFields);
    GveStageDetailView::RegisterType();
    GveHeroCardView::RegisterType();
    GveEnemyWaveItem::RegisterType();
    GveMonsterInfoItemCard::RegisterType();
    GveBattleRecordPopupView::RegisterType();
    GveBattleRecordItem::RegisterType();
    RecoveryGveEnergyCheckPopupView::RegisterType();
    // The HUD with its milestones and battle notes, the ranking, the broadcast and the fight's result. The
    // message panel's open choice is kept for the whole run: it has no reset.
    GveHudView::RegisterType();
    GveBattleMessagePanel::RegisterType();
    GveRankingView::RegisterType();
    GveRankItem::RegisterType();
    GveScoreItem::RegisterType();
    GveScoreRewardItem::RegisterType();
    GveScoreRewardPopupView::RegisterType();
    GveSimpleRecordPopupView::RegisterType();
    GveSimpleRecordItemCard::RegisterType();
    GveStageFightEndView::RegisterType();
    // The hall's co-op page with its ranking rows, the season booking, the hero revival and the start pop-up
    // with the forced pop-up rule's view of the alliance's maps.
    CommonRankingItemView::RegisterType();
    GveView::RegisterType();
    GveView::InstallHallPage();
    // Covers three screens and three row components; it returns early once the selection pop-up's
    // name is known.
    RegisterGveMapSelectionTypes();
    ResurrectionHeroView::RegisterType();
    GvePopupView::RegisterType();
    GvePopupView::InstallAllianceQuery();
    auto& registry = engine::ComponentRegistry::Instance();
    // A name that is already registered is left alone, so a repeated call neither registers the
    // chest twice nor adds its fields again.
    if (!registry.Find("GveProvinceRewardView")) {
        using C = GveProvinceRewardView;
        auto& chest = registry.Register<C>("GveProvinceRewardView", engine::PhaseNone);
        // The field name is a string of its own, apart from the member pointer: renaming the
        // member leaves the registered name as it was, and the two have to be changed together on
        // purpose.
        engine::AddField(chest, "SeasonId", &C::SeasonId);
        engine::AddField(chest, "ProvinceId", &C::ProvinceId);
        engine::AddField(chest, "Unaccepted", &C::Unaccepted);
        engine::AddField(chest, "Accepted", &C::Accepted);
        engine::AddField(chest, "Ended", &C::Ended);
        engine::AddField(chest, "Collected", &C::Collected);
    }
    // The final reward has the same four status fields as the chest but registers no SeasonId or
    // ProvinceId.
    if (!registry.Find("GveFinalRewardView")) {
        using C = GveFinalRewardView;
        auto& point = registry.Register<C>("GveFinalRewardView", engine::PhaseNone);
        engine::AddField(point, "Unaccepted", &C::Unaccepted);
        engine::AddField(point, "Accepted", &C::Accepted);
        engine::AddField(point, "Ended", &C::Ended);
        engine::AddField(point, "Collected", &C::Collected);
    }
    if (!registry.Find("GveBaseCampView")) {
        auto& camp = registry.Register<GveBaseCampView>("GveBaseCampView", engine::PhaseNone);
        // Taking the member's address in this free function requires _unlock to be accessible from
        // outside the class.
        engine::AddField(camp, "_unlock", &GveBaseCampView::_unlock);
    }
}
