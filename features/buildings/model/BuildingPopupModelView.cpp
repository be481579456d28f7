/*
 * Builds the pop-up menu of one building by filtering the functions listed for its kind and level
 * through its current state. The base update runs first and supplies the building, its level and
 * its game data record; without a building the menu fields stay as they were. Buttons keep the
 * order of the design data, with a skip taking the place of the upgrade while work runs. The
 * after-build flag lets a building show its collect button before there is anything to collect.
 */
#include "features/buildings/model/BuildingPopupModelView.h"

#include <optional>

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "foundation/I18N.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

namespace {

using F = GdsEnumBuildingFunction;
using S = GdsEnumBuildingState;

// The highest function number accepted; anything above it or below 0 is logged and left out.
constexpr int32_t kLastFunction = static_cast<int32_t>(F::Build);

}  // namespace

void BuildingPopupModelView::SetAfterBuild(bool afterBuild) {
    if (afterBuild) SetValue(_afterBuild, true);
}

void BuildingPopupModelView::Deactivate() {
    BuildingModelViewBase::Deactivate();
    // An empty id makes DataReady false. The after-build flag is not touched here and waits for
    // ResetAfterBuild.
    SetId({});
}

void BuildingPopupModelView::UpdateInternalDataIfUserDataReady() {
    BuildingModelViewBase::UpdateInternalDataIfUserDataReady();
    if (!BuildingData) return;
    const std::shared_ptr<::UserData> user = UserData();
    const ::BuildingData& building = *BuildingData;
    const BuildingEnum kind = building.BuildingEnum();

    Name = kind == BuildingEnum::AdsTower ? std::string() : I18N::GetString(GdsBuilding->DisplayName);
    // Both are rebuilt on each update, since the loop below only appends buttons and only raises
    // the flag.
    BuildingPopupButtonEnumList.clear();
    CanCollect = false;

    const S state = building.BuildingState();
    std::optional<bool> collectable;  // asked once, on the first collect function of an idle building
    // Adds the button and refreshes its price together. The price is written nowhere else, so it
    // is current only while the list holds a skip.
    const auto skip = [&] {
        BuildingPopupButtonEnumList.push_back(F::Skip);
        SkipWaitGemNumber = ::UserData::GetSkipBuildingWorkGemNumber(*user, _id, _time);
    };
    for (const F function : GdsManager::GetGdsBuildingBasicAttrItem(kind, Level)->Functions) {
        const int32_t number = static_cast<int32_t>(function);
        if (number < 0 || number > kLastFunction) {
            // The insert succeeds only the first time a number is seen, so repeated updates do not
            // fill the log.
            if (_reportedFunctions.insert(number).second)
                engine::Log::Error("BuildingPopupModelView: building record \"" + GdsBuilding->Id + "\" level " +
                                   std::to_string(Level) + " lists function " + std::to_string(number) +
                                   ", which is no function; it is not shown");
            continue;
        }
        // Dropped before the state is looked at, so no state shows this function.
        if (function == F::Convert) continue;
        switch (state) {
            case S::Idle:
                if (function == F::CollectFood || function == F::CollectIron) {
                    if (!collectable)
                        collectable = BuildingCollectCommand::CheckBuildingCanCollect(*user, _time, building);
                    // This leaves the switch, not the loop: the collect button is omitted and the
                    // next function is still examined.
                    if (!*collectable && !_afterBuild) break;
                    CanCollect = true;
                }
                BuildingPopupButtonEnumList.push_back(function);
                break;
            case S::Upgrading:
                // The running upgrade cannot be started again, so its place goes to the skip. Of
                // the rest only More remains, and Enter for a watch tower.
                if (function == F::Upgrade)
                    skip();
                else if (function == F::More || (function == F::Enter && kind == BuildingEnum::WatchTower))
                    BuildingPopupButtonEnumList.push_back(function);
                break;
            case S::Producing:
            case S::Full:
                BuildingPopupButtonEnumList.push_back(function);
                break;
            case S::Crafting:
            case S::Researching:
                // Finished work offers neither an upgrade nor a skip.
                if (function != F::Upgrade)
                    BuildingPopupButtonEnumList.push_back(function);
                else if (_time < building.EndTime)
                    skip();
                break;
            default:
                break;
        }
    }
}
