/*
 * Takes a sold-out package from the player's held ones and raises its buy count by one. The change
 * information is filled in first, so it carries the package id even when there is no player data.
 */
#include "features/shop/package/OneTimePackageSellOutAutoCommand.h"

#include "base/Wrapping.h"
#include "player/UserData.h"

OneTimePackageSellOutAutoCommand::OneTimePackageSellOutAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   std::string packageId)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

void OneTimePackageSellOutAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo = std::make_shared<std::string>(PackageId);
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (user->OneTimePackages) user->OneTimePackages->erase(PackageId);
    // The count map is optional and must exist before a reference into it is taken.
    if (!user->OneTimePackageBuyCount) user->OneTimePackageBuyCount.emplace();
    int32_t& count = (*user->OneTimePackageBuyCount)[PackageId];
    count = base::WrapAdd(count, int32_t{1});
}
