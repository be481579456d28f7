/*
 * Stores the command's age in the player and moves the time of the next age update.
 */
#include "net/UpdateAgeCommand.h"

#include "foundation/Utility.h"
#include "player/UserData.h"

UpdateAgeCommand::UpdateAgeCommand(int64_t time, std::shared_ptr<::Data> data, int32_t age)
    : AbstractUserCommand(time, std::move(data)), Age(age) {}

void UpdateAgeCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->Age = Age;
    // Derived from the command's own Time rather than the clock, so a late execution gives the
    // same result.
    user->AgeUpdateTime = Foundation::Utility::GetZeroOnOrAfter(Time);
}
