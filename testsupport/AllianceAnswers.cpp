#include "testsupport/AllianceAnswers.h"

#include <string>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

std::string Text(const GameServer::Request& request, const char* key, const std::string& fallback = {}) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

Json AllianceAnswers::AllianceObject(const std::string& id, const std::string& name, const std::string& playerId) {
    return Json{{"id", id},
                {"alliance_name", name},
                {"description", ""},
                {"statement", ""},
                {"join_type", "0"},
                {"language", "en"},
                {"flag", "0"},
                {"icon", "0"},
                {"leader_id", playerId},
                {"cur_members_num", 1},
                {"show_id", "1" + id}};
}

Json AllianceAnswers::SnapshotMembers(const std::string& id, const std::string& name, const std::string& playerId) {
    return Json{{"alliance", AllianceObject(id, name, playerId)},
                {"all_members", {{playerId, {{"id", playerId}, {"alliance_id", id}, {"level", 1}}}}},
                {"positions", {{playerId, "0"}}},
                {"applications", Json::object()},
                {"gve_datas", Json::object()},
                {"member_team_score", 0}};
}

void AllianceAnswers::Serve(GameServer& server) {
    server.Reply("search_alliances", [](const GameServer::Request&) {
        return Json{{"alliance_items", Json::array({{{"alliance_id", SampleAllianceId},
                                                     {"alliance_name", SampleAllianceName},
                                                     {"cur_members_num", 1},
                                                     {"join_type", "0"}}})}};
    });
    server.Reply("show_alliance", [](const GameServer::Request& r) {
        return SnapshotMembers(Text(r, "alliance_id", SampleAllianceId), SampleAllianceName, Text(r, "player_id"));
    });
    server.Reply("create_alliance", [](const GameServer::Request& r) {
        return SnapshotMembers("a2", Text(r, "alliance_name", "New Alliance"), Text(r, "player_id"));
    });
    server.Reply("join_alliance", [](const GameServer::Request& r) {
        Json members =
            SnapshotMembers(Text(r, "alliance_id", SampleAllianceId), SampleAllianceName, Text(r, "player_id"));
        members["gve_player_datas"] = Json::object();
        return members;
    });
    server.Reply("leave_alliance", Json{{"wanted_titan_block_time", 0}});
}

}  // namespace testsupport
