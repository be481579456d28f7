/*
 * Registers the hero growth screens, their widgets and the reset functions of classes that keep
 * static state. Each registration is a direct call made in sequence, and a class with static
 * caches also hands its ResetStaticFields to StaticResetRegistry under its class name. A new
 * screen in this group needs its Register call here, and a reset entry as well if it keeps static
 * pointers.
 */
#include "features/hero_growth/growth/HeroGrowthScreensRegistration.h"

#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "features/hero_growth/decompose/HeroBreakDownListView.h"
#include "features/hero_growth/growth/AscensionPageView.h"
#include "features/hero_growth/growth/EatHeroCardEffect.h"
#include "features/hero_growth/growth/HeroBreakThroughPopView.h"
#include "features/hero_growth/growth/HeroBreakThroughView.h"
#include "features/hero_growth/growth/HeroNewBreakThroughView.h"
#include "features/hero_growth/growth/HeroSkillLevelUpInfoPopView.h"
#include "features/hero_growth/growth/HeroTroopStar.h"
#include "features/hero_growth/growth/LevelUpOrAscendResultView.h"
#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/hero_growth/growth/SingleHeroDecomposePopupView.h"
#include "features/hero_growth/quick/QuickSelectHeroCardView.h"
#include "features/hero_growth/quick/QuickSelectHeroPopupView.h"
#include "features/hero_growth/troop/TroopLevelUpPageView.h"
#include "features/hero_growth/troop/TroopLevelUpResultView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterHeroGrowthScreens() {
    // This single entry covers the hero, troop and item card templates. EatHeroCardEffect needs
    // none of its own, since it loads through HeroConsumeItem and holds no static state.
    StaticResetRegistry::Add("HeroConsumeItem", &HeroConsumeItem::ResetStaticFields);
    // This call and the next register without looking for an existing type, unlike the two
    // breakthrough views below, whose Register returns when the type is already found.
    HeroConsumeItem::RegisterType();
    EatHeroCardEffect::RegisterType();
    HeroTroopStar::RegisterType();
    LevelUpOrAscendResultView::Register();
    HeroSkillLevelUpInfoPopView::Register();
    StaticResetRegistry::Add("LevelUpPageView", &LevelUpPageView::ResetStaticFields);
    LevelUpPageView::Register();
    TroopLevelUpResultView::Register();
    SingleHeroDecomposePopupView::Register();
    // The food pop-up the level-up pages open.
    StaticResetRegistry::Add("NotEnoughResourcesForFoodOrIronView",
                             &NotEnoughResourcesForFoodOrIronView::ResetStaticFields);
    NotEnoughResourcesForFoodOrIronView::Register();
    // The ascension page and its cost rows.
    HeroAscendNeedItem::Register();
    // The page keeps a static pointer to the cost row template, and the reset sets it back to null
    // so that a stale template is not reused. The function is passed as a plain pointer, so it has
    // to remain a static method without parameters.
    StaticResetRegistry::Add("AscensionPageView", &AscensionPageView::ResetStaticFields);
    AscensionPageView::Register();
    // The notice that star growth has opened, shown by the forced pop-up queue.
    HeroBreakThroughPopView::Register();
    // The troop level-up page and the hero decomposition list.
    TroopLevelUpPageView::Register();
    HeroBreakDownListView::Register();
    // The star growth page and the breakthrough page.
    HeroNewBreakThroughView::Register();
    // No reset entry accompanies this page, because its rows and listener token belong to the
    // instance.
    HeroBreakThroughView::Register();
    // The quick selection over the level-up page.
    StaticResetRegistry::Add("QuickSelectHeroCardView", &QuickSelectHeroCardView::ResetStaticFields);
    // The card is registered as a component through RegisterType, while the pop-up below goes
    // through Register like the other screens.
    QuickSelectHeroCardView::RegisterType();
    StaticResetRegistry::Add("QuickSelectHeroPopupView", &QuickSelectHeroPopupView::ResetStaticFields);
    QuickSelectHeroPopupView::Register();
}
