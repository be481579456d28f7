/*
 * Builds a pop-up queue entry whose order is looked up once, at construction, while the right of a
 * forced entry to show is tested again when it pops, since the user data may have changed in
 * between.
 */
#include "features/shop/package/ChoicePackagePopInfo.h"

#include <memory>

#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace choice_pop_info {

int32_t Order(const std::string& id) {
    if (const GdsChoicePackage* package = OptionalRecord(GdsManager::IdChoicePackageDictionary, id))
        return package->PopupOrder;
    engine::Log::Error("ChoicePackagePopInfo: the record \"" + id + "\" is not in its table; it sorts as order 0");
    return 0;
}

}  // namespace choice_pop_info

ChoicePackagePopInfo::ChoicePackagePopInfo(std::string packageId, bool forced)
    : PackagePopInfo(GdsEnumForcedPopupType::ChoicePackage, choice_pop_info::Order(packageId), ViewName, packageId,
                     forced) {}

void ChoicePackagePopInfo::DoPop(PopCallback callback) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Only a forced entry is tested; an unforced one goes straight on to the normal pop. A null
    // user counts as a failed test. The callback is still called, with null as there is no view,
    // before the mark command runs.
    if (_forced && (!user || !user->ChoicePackageCheckPopup(Foundation::Utility::GetServerTimeStamp(), _packageId))) {
        if (callback) callback(nullptr);
        ExecuteCommand(MarkCommandName, Foundation::Utility::GetServerTimeStamp(),
                       std::shared_ptr<Data>(UserDataUpdateManager::UserDataInstance), _packageId, int32_t{0});
        return;
    }
    ScreenPopInfo::DoPop(std::move(callback));
}
