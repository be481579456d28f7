/*
 * Sends the base id and, once the reply comes, writes the handbook mark into the player before
 * taking in the reward and raising the success event. The reward step is static and is told which
 * command it serves, so its warnings carry the caller's name.
 */
#include "features/heroes/commands/ActivateHeroCommand.h"

#include "features/heroes/commands/RosterReply.h"
#include "gamedata/rules/Yield.h"
#include "net/RewardReply.h"
#include "player/UserData.h"

ActivateHeroCommand::ActivateHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string baseId)
    : AbstractUserCommand(time, std::move(data)), _baseId(std::move(baseId)) {}

nlohmann::ordered_json ActivateHeroCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = _baseId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

std::shared_ptr<YieldResult> ActivateHeroCommand::GainHandbookReward(std::string_view command, ::UserData* user,
                                                                     const nlohmann::ordered_json* reply) {
    RosterReply::WarnMissing(command, reply, {"yield_result", "heroes", "troops", "equipments"});
    // With no player nothing is granted, yet the caller still gets an empty result instead of null
    // to put into its event.
    if (!user) return std::make_shared<YieldResult>();
    return RewardReply::Gain(*user, reply, RewardReply::Order::A, true).Result;
}

void ActivateHeroCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        // The map is optional and is created on first use. insert_or_assign then overwrites an
        // existing mark, so a 1 becomes 2; a plain insert would keep the 1.
        if (!user->ActivateHero) user->ActivateHero.emplace();
        user->ActivateHero->insert_or_assign(_baseId, Activated);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(GainHandbookReward(Command, user.get(), reply)));
}
