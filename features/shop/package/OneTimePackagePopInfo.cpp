/*
 * Decides, at the moment a one-time package's turn comes, whether its pop-up still may open. The
 * constructor takes the sort order from the package table; DoPop then tests the player's
 * requirements, next the pop-up check for forced entries, and only then passes on to
 * ScreenPopInfo. A refusal answers the callback with null.
 */
#include "features/shop/package/OneTimePackagePopInfo.h"

#include <memory>

#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Type = GdsEnumForcedPopupType;

void LogMissing(const char* kind, const std::string& id) {
    engine::Log::Error(std::string(kind) + ": the record \"" + id + "\" is not in its table; it sorts as order 0");
}

const GdsOneTimePackage* OneTimePackageRecord(const std::string& id) {
    auto it = GdsManager::IdOneTimePackageDictionary.find(id);
    return it == GdsManager::IdOneTimePackageDictionary.end() ? nullptr : it->second.get();
}

int32_t OneTimePackageOrder(const std::string& id) {
    if (const GdsOneTimePackage* package = OneTimePackageRecord(id)) return package->Order;
    LogMissing("OneTimePackagePopInfo", id);
    return 0;
}

void ShowNothing(AbstractPopInfo::PopCallback& callback) {
    if (callback) callback(nullptr);
}

}  // namespace

// packageId is copied and not moved, since OneTimePackageOrder reads it in the same argument list.
OneTimePackagePopInfo::OneTimePackagePopInfo(std::string packageId, bool forced)
    : PackagePopInfo(Type::OneTimePackage, OneTimePackageOrder(packageId), ViewName, packageId, forced) {}

void OneTimePackagePopInfo::DoPop(PopCallback callback) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const GdsOneTimePackage* package = OneTimePackageRecord(_packageId);
    // A package without a record or without requirements is not held back here; a missing player
    // is.
    if (!user || (package && package->PlayerRequirements && !user->CheckCostBetween(*package->PlayerRequirements))) {
        ShowNothing(callback);
        return;
    }
    // An entry opened directly has _forced off and skips this check. For a forced one the callback
    // is answered before the mark command runs.
    if (_forced && !user->OtpPackageCheckPopup(Foundation::Utility::GetServerTimeStamp(), _packageId)) {
        ShowNothing(callback);
        ExecuteCommand(MarkCommandName, Foundation::Utility::GetServerTimeStamp(),
                       std::shared_ptr<Data>(UserDataUpdateManager::UserDataInstance), _packageId, false);
        return;
    }
    ScreenPopInfo::DoPop(std::move(callback));
}
