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
    user->TrainTowerTicketResetTime = base::WrapAdd(user->TrainTowerTicketResetTime, ResetInterval);
    user->TrainTowerTicketBuyTimes = 0;
    changeInfo = std::make_shared<int32_t>(user->TrainTowerTicket);
}
