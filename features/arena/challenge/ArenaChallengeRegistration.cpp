/*
 * Makes the screen's types known in one call and hands over its static reset as a function
 * pointer, without running it here.
 */
#include "features/arena/challenge/ArenaChallengeRegistration.h"

#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/challenge/ArenaTeamItem.h"
#include "foundation/StaticResetRegistry.h"

void RegisterArenaChallenge() {
    ArenaChallengeView::Register();
    ArenaTeamItem::RegisterType();
    ArenaTeamHeroCard::RegisterType();
    StaticResetRegistry::Add("ArenaChallengeView", &ArenaChallengeView::ResetStaticFields);
}
