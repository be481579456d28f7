#include "features/arena/ArenaQueryCommand.h"

#include <exception>
#include <memory>
#include <vector>

#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"

namespace arena_reply {

const Json& Member(const Json* reply, std::string_view key) {
    if (!reply || !reply->is_object()) throw record_json::JsonReadError("the reply is no object");
    auto it = reply->find(key);
    if (it == reply->end()) throw record_json::JsonReadError(std::string(key), "the member is missing");
    return *it;
}

bool ReadOrFail(AbstractCommand& command, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("\"" + command.Name().value_or("") + "\": the reply does not read (" + e.what() +
                           "); nothing changes");
        AbstractCommand::ExecuteFailEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Server,
                                                 UnreadableReply);
        return false;
    }
}

void PrepareTeamEquipment(const ArenaPlayerDetailInfo& info, const std::string& teamKey) {
    const ArenaPlayerTeam* team = info.Teams.get(teamKey);
    if (!team) return;
    std::vector<std::shared_ptr<EquipmentData>> worn;
    for (const auto& [id, equipment] : team->Equipments)
        if (equipment) worn.push_back(equipment);
    for (const auto& equipment : worn) equipment->Init(worn);
}

}  // namespace arena_reply

nlohmann::ordered_json ArenaQueryCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    AddRequestKeys(parameters);
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}
