/*
 * Serves one refresh exchange: the local step flags the held record as asked, and the reply is
 * parsed in full before player data is touched, so an unreadable reply leaves that data as it was.
 */
#include "features/challengebattle/RefreshChallengeBattleCommand.h"

#include "base/Exceptions.h"
#include "features/challengebattle/ChallengeBattleUpdate.h"
#include "player/UserData.h"

RefreshChallengeBattleCommand::RefreshChallengeBattleCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

nlohmann::ordered_json RefreshChallengeBattleCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

int32_t RefreshChallengeBattleCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // Missing player data counts as holding no battle.
    return user && user->ChallengeBattle ? 0 : ::ChallengeBattle::NoneHeld;
}

void RefreshChallengeBattleCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (user && user->ChallengeBattle) user->ChallengeBattle->RefreshCommandSent = true;
}

void RefreshChallengeBattleCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::optional<ChallengeBattleUpdate> update = reply ? ChallengeBattleUpdate::Read(*reply) : std::nullopt;
    // A missing reply and an unreadable one both end here, ahead of ApplyTo and the success event,
    // so listeners hear no Response for them.
    if (!update) throw FormatException("the reply has no readable \"challenge_battle\"");
    if (std::shared_ptr<::UserData> user = UserData()) update->ApplyTo(*user);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
