/*
 * Registers the mission hub, ranking and pop-up screens, and adds the static reset functions of
 * the activity and task pages to the reset registry under their class names.
 */
#include "features/alliance/missions/AllianceMissionScreens.h"

#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/missions/AllianceMissionPopUp.h"
#include "features/alliance/missions/AllianceMissionRankingView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterAllianceMissionScreens() {
    AllianceMissionMainView::RegisterType();
    AllianceMissionRankingView::RegisterType();
    AllianceMissionPopUp::RegisterType();
    StaticResetRegistry::Add("AllianceMissionActivityView", &AllianceMissionActivityView::ResetStaticFields);
    StaticResetRegistry::Add("AllianceMissionTaskView", &AllianceMissionTaskView::ResetStaticFields);
}
