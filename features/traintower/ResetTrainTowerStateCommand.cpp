#include "features/traintower/ResetTrainTowerStateCommand.h"

#include "base/Wrapping.h"
#include "player/UserData.h"

bool ResetTrainTowerStateCommand::IsProcessing = false;

ResetTrainTowerStateCommand::ResetTrainTowerStateCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

void ResetTrainTowerStateCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    IsProcessing = true;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->SetTrainTowerTicket(user->MaxTrainTowerTickets);
    if (user->TrainTower) user->TrainTower->QuickCollectTimes = 0;
    // One day on; after a pause that passed several reset times, as many whole days as put it after the
    // command's time, so that one reset covers them all.
    int64_t next = base::WrapAdd(user->TrainTowerTicketResetTime, ResetInterval);
    if (next <= Time) {
        const int64_t days = base::WrapAdd<int64_t>(base::WrapSub(Time, next) / ResetInterval, 1);
        next = base::WrapAdd(next, base::WrapMul(days, ResetInterval));
    }
    user->TrainTowerTicketResetTime = next;
    user->TrainTowerTicketBuyTimes = 0;
    changeInfo = std::make_shared<int32_t>(user->TrainTowerTicket);
}
