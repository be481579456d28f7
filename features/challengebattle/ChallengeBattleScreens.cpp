/*
 * Makes the challenge battle known to the forced pop-up kinds, the static resets and the component
 * registry. It may be called again: the pop-up kind and the reset are each tested by their own
 * name, while the main view's name stands for the whole group of component types.
 */
#include "features/challengebattle/ChallengeBattleScreens.h"

#include "features/challengebattle/ChallengeBattleDetailView.h"
#include "features/challengebattle/ChallengeBattleEntryView.h"
#include "features/challengebattle/ChallengeBattleHeroCardView.h"
#include "features/challengebattle/ChallengeBattleMainView.h"
#include "features/challengebattle/ChallengeBattlePopInfo.h"
#include "features/challengebattle/ChallengeBattlePopups.h"
#include "features/challengebattle/ChallengeBattleResultView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/forcepopup/ForcePopupKinds.h"

void RegisterChallengeBattleScreens() {
    // Each registration once: the kinds and resets may have been cleared while the component types stay.
    if (!ForcePopupKinds::Has("ChallengeBattlePopInfo"))
        ForcePopupKinds::AddKind<ChallengeBattlePopInfo>("ChallengeBattlePopInfo");
    if (!StaticResetRegistry::Find(ChallengeBattleHeroCardView::Name))
        StaticResetRegistry::Add(ChallengeBattleHeroCardView::Name, &ChallengeBattleHeroCardView::ResetStaticFields);
    // This return has to stay below the two tests above, or a cleared kind or reset would not come
    // back once the types exist. A new component type belongs after it, with the others.
    if (engine::ComponentRegistry::Instance().Find(ChallengeBattleMainView::Name)) return;
    ChallengeBattleMainView::Register();
    ChallengeBattleStageItemView::RegisterType();
    ChallengeBattleDetailView::Register();
    ChallengeBattleHeroCardView::RegisterType();
    ChallengeBattleEntryView::RegisterType();
    ChallengeBattleResultView::Register();
    ChallengeBattleRefreshingPopupView::Register();
    ChallengeBattleNoticePopupView::Register();
    ChallengeBattleStoryPopupView::Register();
}
