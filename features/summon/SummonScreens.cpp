/*
 * Makes the summon feature's screens and components known to the engine, then hands the static
 * reset functions of some of their classes to StaticResetRegistry under the class names.
 * RegisterSummonScreens is the single entry point and keeps no state of its own.
 */
#include "features/summon/SummonScreens.h"

#include "features/summon/AwardPoolItemCardView.h"
#include "features/summon/RateDetailView.h"
#include "features/summon/SummonAdPopupView.h"
#include "features/summon/SummonHeroAttView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonHeroReceiveEffect.h"
#include "features/summon/SummonItemView.h"
#include "features/summon/SummonPageItems.h"
#include "features/summon/SummonPreviewView.h"
#include "features/summon/SummonScrollView.h"
#include "features/summon/SummonShowEffectView.h"
#include "features/summon/SummonShowView.h"
#include "features/summon/SummonView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterSummonScreens() {
    SummonShowEffectView::Register();
    SummonHeroReceive::Register();
    SummonHeroReceiveEffect::Register();
    SummonShowView::Register();
    SummonBgContent::Register();
    SummonDot::Register();
    RateDetailView::Register();
    SummonPreviewView::Register();
    SummonPreviewCardView::Register();
    AwardPoolItemCardView::Register();
    SummonHeroAttView::Register();
    // Registers two component types, the carousel and SummonTouchControl, which is why the touch
    // control has a reset below but no Register call in this list.
    SummonScrollView::Register();
    SummonAdPopupView::Register();
    SummonItemView::Register();
    SummonView::Register();
    // The resets are passed as plain function pointers, so they need no live instance. The one for
    // SummonTouchControl, for example, sets the auto-turn timer shared by all carousels back to
    // zero.
    StaticResetRegistry::Add("AwardPoolItemCardView", &AwardPoolItemCardView::ResetStaticFields);
    StaticResetRegistry::Add("SummonHeroAttView", &SummonHeroAttView::ResetStaticFields);
    StaticResetRegistry::Add("SummonShowView", &SummonShowView::ResetStaticFields);
    StaticResetRegistry::Add("SummonHeroReceive", &SummonHeroReceive::ResetStaticFields);
    StaticResetRegistry::Add("SummonView", &SummonView::ResetStaticFields);
    StaticResetRegistry::Add("SummonAdPopupItem", &SummonAdPopupItem::ResetStaticFields);
    StaticResetRegistry::Add("SummonTouchControl", &SummonTouchControl::ResetStaticFields);
    StaticResetRegistry::Add("SummonShowEffectView", &SummonShowEffectView::ResetStaticFields);
}
