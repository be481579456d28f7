/*
 * Connects the war map to the rest of the program in one call: it registers the static resets,
 * then the component types, and finally fills the war page's entry slot.
 */
#include "features/alliancewar/map/GvgMapRegistration.h"

#include "features/alliancewar/map/GvgButton.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgGroupView.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterGvgMapTypes() {
    // This list and the type list below differ on purpose of content: GvgTeamModelView and
    // GvgHudView appear only here, GvgGroupView and GvgHeroView only below. A class with static
    // state to reset needs its line here.
    StaticResetRegistry::Add("GvgSceneManager", &GvgSceneManager::ResetStaticFields);
    StaticResetRegistry::Add("GvgTeamModelView", &GvgTeamModelView::ResetStaticFields);
    StaticResetRegistry::Add("GvgTeamView", &GvgTeamView::ResetStaticFields);
    StaticResetRegistry::Add("GvgCamera", &GvgCamera::ResetStaticFields);
    StaticResetRegistry::Add("GvgScouter", &GvgScouter::ResetStaticFields);
    StaticResetRegistry::Add("GvgTeamMenuView", &GvgTeamMenuView::ResetStaticFields);
    StaticResetRegistry::Add("GvgHudView", &GvgHudView::ResetStaticFields);
    GvgSceneManager::RegisterType();
    GvgGroupView::RegisterType();
    GvgTeamView::RegisterType();
    GvgHeroView::RegisterType();
    GvgCamera::RegisterType();
    GvgGround::RegisterType();
    GvgScouter::RegisterType();
    GvgButton::RegisterType();
    GvgTeamMenuView::RegisterType();
    // The routine is started on the page and also receives it as owner of the template loads.
    AllianceGvgView::EnterGvgSceneSlot = [](AllianceGvgView& page) {
        page.StartRoutine(GvgSceneManager::EnterWarMapRoutine(&page));
    };
}
