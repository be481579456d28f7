/*
 * Leads the player from a full storage to the building that would enlarge it. The dialogue picks
 * its texts, then hands the storage kind and the event to its button, which runs the jump. The
 * jump clears the screens first and looks for a tile last, so the player reaches the city even
 * when no tile is found.
 */
#include "features/buildings/screens/ResourceStorageGuide.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "features/buildings/city/BuildingView.h"
#include "foundation/I18N.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

void ResourceStorageGuide::ShowJumpGuideConfirmDlg(PlayerResourceEnum resource, Event<>& isToCity) {
    const bool food = resource == PlayerResourceEnum::Food;
    const BuildingEnum target = food ? BuildingEnum::FoodStorage : BuildingEnum::IronStorage;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    bool buildable = false;
    // An error while checking is logged and leaves buildable false, as does a missing user, so the
    // dialogue still opens, with the upgrade texts.
    try {
        buildable = user && user->CanBuildBuilding(target);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ShowJumpGuideConfirmDlg: ") + e.what());
    }
    const char* text = food ? (buildable ? "ui_food_out_of_storage_build_desc" : "ui_food_out_of_storage_desc")
                            : (buildable ? "ui_iron_out_of_storage_build_desc" : "ui_iron_out_of_storage_desc");
    const char* button = food ? (buildable ? "ui_build_food_storage" : "ui_upgrade_food_storage")
                              : (buildable ? "ui_build_iron_storage" : "ui_upgrade_iron_storage");
    // The button runs after this method has returned, so the caller's event must outlive the
    // dialogue.
    Event<>* raise = &isToCity;
    ViewHelper::ShowCommonDialogue(I18N::GetString("ui_out_of_storage"), I18N::GetString(text), I18N::GetString(button),
                                   std::nullopt, true,
                                   [target, raise] { JumpToSuitableBuildingLookAt(target, *raise); });
}

void ResourceStorageGuide::JumpToSuitableBuildingLookAt(BuildingEnum kind, Event<>& isToCity) {
    if (UiManager* manager = UiManager::Instance()) {
        manager->ClearAllNormalAndPopUpView();
        manager->ClearUi(UiLayerEnum::Popup);
    }
    isToCity.Invoke();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("Hud");
    // A copy of the pointer, not a reference, keeps this user alive if the shared instance is
    // replaced meanwhile.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::optional<std::string> tile;
    try {
        if (UserData::GetBuildingAvailableStatus(GdsManager::GetGdsBuilding(kind)->Id, *user) ==
            BuildingAvailableStatus::CanBuild) {
            // A new storage has no tile yet, so the search moves to the kind it is built on.
            kind = UserData::GetBaseBuildingEnumByBuildingEnum(kind);
            if (kind == BuildingEnum::None) return;
        }
        tile = user->GetMinLevelBuildingByBuildingEnum(kind);
        if (!tile) tile = user->GetMinLevelBuildingByBuildingEnum(BuildingEnum::Ruin);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("JumpToSuitableBuildingLookAt: ") + e.what());
        return;
    }
    if (!tile) return;
    auto& views = BuildingView::BuildingViewDictionary();
    const auto found = views.find(*tile);
    if (found == views.end()) return;
    // The entry may outlive its view, hence the second check.
    if (BuildingView* view = found->second.Get()) view->LookedAt();
}
