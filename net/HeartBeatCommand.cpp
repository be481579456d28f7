/*
 * Sends the common parameters alone and takes two optional members from the reply. They are stored
 * before the base class handles the reply, so whatever runs there already sees the new values. A
 * member that is missing or of another type leaves the earlier value standing.
 */
#include "net/HeartBeatCommand.h"

HeartBeatCommand::HeartBeatCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

nlohmann::ordered_json HeartBeatCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

void HeartBeatCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void HeartBeatCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (reply) {
        if (auto md5 = reply->find("md5"); md5 != reply->end() && md5->is_string())
            TheLatestMd5 = md5->get<std::string>();
        if (auto refresh = reply->find("refresh_table"); refresh != reply->end() && refresh->is_boolean())
            NeedReloadServerTables = refresh->get<bool>();
    }
    AbstractCommand::ResponseProcess(reply);
}
