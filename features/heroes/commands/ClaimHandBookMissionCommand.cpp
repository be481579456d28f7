/*
 * Requests a handbook reward by index and, on the reply, stores the mark under that index before
 * handing the reply to ActivateHeroCommand's shared reward intake.
 */
#include "features/heroes/commands/ClaimHandBookMissionCommand.h"

#include "features/heroes/commands/ActivateHeroCommand.h"
#include "gamedata/rules/Yield.h"
#include "player/UserData.h"

ClaimHandBookMissionCommand::ClaimHandBookMissionCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index)
    : AbstractUserCommand(time, std::move(data)), _index(index) {}

nlohmann::ordered_json ClaimHandBookMissionCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["index"] = _index;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

void ClaimHandBookMissionCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        // Without a player the mark is skipped, but the event below is still raised, carrying an
        // empty result.
        if (!user->HandbookRewards) user->HandbookRewards.emplace();
        user->HandbookRewards->insert_or_assign(_index, ActivateHeroCommand::Activated);
    }
    // Passes this class's own Command, so missing reply members are logged under
    // "claim_handbook_mission".
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(ActivateHeroCommand::GainHandbookReward(Command, user.get(), reply)));
}
