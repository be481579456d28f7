#include "features/towers/RefreshChallengeBattleCommand.h"

#include "base/Exceptions.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

RefreshChallengeBattleCommand::RefreshChallengeBattleCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

nlohmann::ordered_json RefreshChallengeBattleCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

int32_t RefreshChallengeBattleCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    return user && user->ChallengeBattle ? 0 : ::ChallengeBattle::NoneHeld;
}

void RefreshChallengeBattleCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (user && user->ChallengeBattle) user->ChallengeBattle->RefreshCommandSent = true;
}

void RefreshChallengeBattleCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Everything is read before anything changes, so a malformed reply leaves the record as it was.
    if (!reply || !reply->contains("challenge_battle")) throw FormatException("the reply has no \"challenge_battle\"");
    std::shared_ptr<::ChallengeBattle> battle;
    record_json::ReadChecked((*reply)["challenge_battle"], battle);
    std::optional<int32_t> level;
    if (auto it = reply->find("challenge_battle_level"); it != reply->end() && !it->is_null()) {
        int32_t value = 0;
        record_json::ReadChecked(*it, value);
        level = value;
    }
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->ChallengeBattle = std::move(battle);
        user->RefreshChallengeBattleStatus();
        if (level) user->ChallengeBattleLevel = *level;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
