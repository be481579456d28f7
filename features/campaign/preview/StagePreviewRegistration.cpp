/*
 * Makes the stage preview and result pages known to the rest of the program in three steps:
 * component types, static resets, and the hooks through which the battle code reads and writes
 * page state without calling the pages directly. The component step is guarded against a second
 * run; the other two are carried out on each call.
 */
#include "features/campaign/preview/StagePreviewRegistration.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/cards/CampaignCardTypes.h"
#include "features/campaign/preview/BossBuffItemView.h"
#include "features/campaign/preview/StageDetailPageView.h"
#include "features/campaign/preview/StageModesSelectView.h"
#include "features/campaign/preview/UiLordSkill.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageDefeatPageView.h"
#include "features/campaign/result/StageStarRatingPopupView.h"
#include "features/campaign/result/StageWinPageModelView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterStagePreview() {
    // Stands outside the guard below, so it runs on each call.
    RegisterCampaignCardTypes();
    // One name stands for the whole group: if the page is already registered, the types listed
    // with it are taken as registered too. A new type therefore belongs inside this block.
    if (!engine::ComponentRegistry::Instance().Find("StageDetailPageView")) {
        StageDetailPageView::Register();
        StageModesSelectView::Register();
        UiLordSkill::Register();
        BossBuffItemView::Register();
        StageStarRatingPopupView::Register();
        DropItemView::Register();
        StageWinPageView::Register();
        StageDefeatPageView::Register();
    }

    // This list does not mirror the one above: it also names two models, which hold static state
    // but are not registered as components here.
    StaticResetRegistry::Add("StageWinPageModelView", &StageWinPageModelView::ResetStaticFields);
    StaticResetRegistry::Add("StageModesSelectView", &StageModesSelectView::ResetStaticFields);
    StaticResetRegistry::Add("UiLordSkill", &UiLordSkill::ResetStaticFields);
    StaticResetRegistry::Add("DropItemView", &DropItemView::ResetStaticFields);
    StaticResetRegistry::Add("StageWinPageView", &StageWinPageView::ResetStaticFields);
    StaticResetRegistry::Add("StageDefeatPageView", &StageDefeatPageView::ResetStaticFields);
    StaticResetRegistry::Add("SpQuestStageItemModelView", &SpQuestStageItemModelView::ResetStaticFields);

    // The fight flow marks a first clear of a province's last stage; the raid pop-up and the win page's
    // fight-again button decide whether the resource bars count.
    BattleFeatureHooks::SetProvinceUnlock = [](bool unlock) { StageWinPageModelView::ProvinceUnlock = unlock; };
    // The fight flow and the raid's success store the level before the fight for the win page's level-up.
    BattleFeatureHooks::SetStageWinPlayerOldLevel = [](int32_t level) { StageWinPageView::PlayerOldLevel = level; };
    // Fetched at the time of the call, so the battle gets the board parameter as it is then and
    // not as it was at registration. A caller has to know the concrete type to unpack it.
    BattleFeatureHooks::SpQuestStageListBoardParam = [] { return std::any(SpQuestStageItemModelView::BoardParam()); };
    BattleFeatureHooks::SetStageWinIsNotShowSlider = [](bool value) { StageWinPageModelView::IsNotShowSlider = value; };
}
