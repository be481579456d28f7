/*
 * Sets or clears one flag on a package the player holds and reports the package id as change
 * information.
 */
#include "features/shop/package/CpuPopupMarkAutoCommand.h"

#include "player/UserData.h"

CpuPopupMarkAutoCommand::CpuPopupMarkAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                                 int32_t mark)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)), Mark(mark) {}

void CpuPopupMarkAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Filled in before the package is looked up, so the id is reported even when the player does
    // not hold the package.
    if (Mark != 0)
        changeInfo = std::make_shared<std::string>(PackageId);
    else
        changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ChoicePackages) return;
    if (ChoicePackage* package = user->ChoicePackages->get(PackageId)) package->IsPopupRre = Mark != 0;
}
