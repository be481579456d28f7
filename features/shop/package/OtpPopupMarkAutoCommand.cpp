/*
 * Writes the mark flag into a held one-time package and reports the package id only when setting
 * it.
 */
#include "features/shop/package/OtpPopupMarkAutoCommand.h"

#include "player/UserData.h"

OtpPopupMarkAutoCommand::OtpPopupMarkAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                                 bool mark)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)), Mark(mark) {}

void OtpPopupMarkAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (Mark)
        changeInfo = std::make_shared<std::string>(PackageId);
    else
        changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->OneTimePackages) return;
    // Changes an existing entry only: a package already sold out or dropped is skipped, not
    // created again.
    if (OneTimePackage* package = user->OneTimePackages->get(PackageId)) package->IsPopupRre = Mark;
}
