#include "net/SwitchServerCommands.h"

#include "net/records/RecordJson.h"
#include "player/UserData.h"

namespace {

template <class T>
void ReadMember(const nlohmann::ordered_json* reply, const char* key, T& out) {
    if (!reply) return;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return;
    record_json::AtPath(key, [&] { record_json::ReadChecked(*it, out); });
}

// A member the reply must carry as non-empty text; anything else makes the reply unreadable.
std::string RequiredText(const nlohmann::ordered_json* reply, const char* key) {
    auto it = reply ? reply->find(key) : nlohmann::ordered_json::const_iterator();
    if (!reply || it == reply->end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw record_json::JsonReadError(key, "the switched login needs it as text");
    return it->get<std::string>();
}

}  // namespace

nlohmann::ordered_json GetOwnPlayersCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

void GetOwnPlayersCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Both are read before either is stored, so a bad member changes nothing.
    Dict<::SwitchServerData> players;
    Dict<int64_t> protect;
    ReadMember(reply, "player_data", players);
    ReadMember(reply, "kingdom_protect_time", protect);
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->SwitchServerData = std::move(players);
        user->KingdomProtectTime = std::move(protect);
    }
    AbstractCommand::ResponseProcess(reply);
}

nlohmann::ordered_json SwitchServerCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["kingdom_id"] = _kingdomId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void SwitchServerCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A login without its id or token would replace the device's stored login with nothing.
    auto login = std::make_shared<SwitchServerStruct>();
    login->PlayerId = RequiredText(reply, "player_id");
    login->Token = RequiredText(reply, "login_token");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(login));
}
