#include "features/alliancewar/map/GvgMapRegistration.h"

#include <memory>

#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgGroupView.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Routine.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace {

// The war page's entry once the map data has arrived: the templates loaded, the screens closed, the HUD with
// its tip, the war map scene and its map.
engine::Routine EnterWarMap(AllianceGvgView* page) {
    co_await GvgSceneManager::LoadResourceRoutine(page, SceneController::CurrentSceneState);
    GvgSceneManager* map = GvgSceneManager::Instance();
    if (!map || !map->ResourceUnit) {
        // Nothing to enter: the page stays.
        ViewHelper::ShowCommonMask(false);
        co_return;
    }
    if (UiManager* manager = UiManager::Instance()) {
        manager->ClearAllNormalAndPopUpView();
        manager->ShowUi(GvgHudView::Name, std::make_shared<GvgHudViewIps>(true));
    }
    SceneController::SwitchToScene(SceneEnum::GVG);
    if (GvgSceneManager* live = GvgSceneManager::Instance()) live->LoadMap();
    ViewHelper::ShowCommonMask(false);
}

}  // namespace

void RegisterGvgMapTypes() {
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
    GvgTeamMenuView::RegisterType();
    AllianceGvgView::EnterGvgSceneSlot = [](AllianceGvgView& page) { page.StartRoutine(EnterWarMap(&page)); };
}
