#include "net/UpdateAgeCommand.h"

#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "player/UserData.h"

UpdateAgeCommand::UpdateAgeCommand(int64_t time, std::shared_ptr<::Data> data, int32_t age)
    : AbstractUserCommand(time, std::move(data)), Age(age) {}

void UpdateAgeCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // One second short of a day: a time that is itself a midnight stays in its own day.
    constexpr int64_t DayMinusOneSecond = 86399;
    user->Age = Age;
    user->AgeUpdateTime = Foundation::Utility::GetZeroOnThatDay(base::WrapAdd(Time, DayMinusOneSecond));
}
