/*
 * Opens a season in two steps. The local change puts a blank record holding just the season id
 * into the player's data, and the reply later goes through StoreBattlePassReply before the base
 * class finishes its own handling.
 */
#include "features/welfare/battlepass/CreateBattlePassCommand.h"

#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "player/UserData.h"

CreateBattlePassCommand::CreateBattlePassCommand(int64_t time, std::shared_ptr<::Data> data, std::string battlePassId)
    : AbstractUserCommand(time, std::move(data)), BattlePassId(std::move(battlePassId)) {}

nlohmann::ordered_json CreateBattlePassCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["battle_pass_id"] = BattlePassId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void CreateBattlePassCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The dictionary is optional, so it is created before the insert; insert_or_assign also
    // overwrites a record already held under this id.
    if (!user->BattlePassDataDic) user->BattlePassDataDic.emplace();
    BattlePassData empty;
    empty.Id = BattlePassId;
    user->BattlePassDataDic->insert_or_assign(BattlePassId, std::move(empty));
}

void CreateBattlePassCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    StoreBattlePassReply(UserData().get(), BattlePassId, reply);
    AbstractCommand::ResponseProcess(reply);
}
