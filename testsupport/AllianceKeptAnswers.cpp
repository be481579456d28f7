#include "testsupport/AllianceKeptAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The texts of the alliance object that "set_alliance" sends under the same keys.
constexpr const char* kSettingTexts[] = {"alliance_name", "description", "statement", "flag",
                                         "icon",          "join_type",   "language"};
constexpr const char* kWarSwitch = "alliance_war_type";
constexpr const char* kSignedUp = "war_signed_up";

std::string KeptOwnAlliance(const Json& player) {
    const auto id = player.find("alliance_id");
    return id != player.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// The kept part of the player's own alliance, made when missing.
Json& KeptPartOf(Json& player, const std::string& allianceId) {
    Json& kept = player[AllianceKeptAnswers::KeptKey];
    if (!kept.is_object()) kept = Json::object();
    Json& alliance = kept[allianceId];
    if (!alliance.is_object()) alliance = Json::object();
    return alliance;
}

const Json* KeptPartFound(const Json& player, const std::string& allianceId) {
    const auto kept = player.find(AllianceKeptAnswers::KeptKey);
    if (kept == player.end() || !kept->is_object()) return nullptr;
    const auto alliance = kept->find(allianceId);
    return alliance != kept->end() && alliance->is_object() ? &*alliance : nullptr;
}

bool KeptIsBoolean(const GameServer::Request& r, const char* key) {
    const auto it = r.parameters.find(key);
    return it != r.parameters.end() && it->is_boolean();
}

Json KeptRefusal(int32_t status) { return Json{{"status", status}}; }

}  // namespace

void AllianceKeptAnswers::Serve(GameServer& server, PlayerAccess players) {
    // The settings of the player's own alliance; the settings screen sends every one of them.
    server.Reply("set_alliance", [players](const GameServer::Request& r) {
        return players(RequestPlayer(r), [&r](Json& player, Json&) {
            const std::string own = KeptOwnAlliance(player);
            if (own.empty() || RequestText(r, "alliance_id") != own) return KeptRefusal(NoAllianceStatus);
            const auto trophies = r.parameters.find("required_trophies");
            if (trophies == r.parameters.end() || !trophies->is_number_integer() || !KeptIsBoolean(r, "war_type"))
                return KeptRefusal(RefusedStatus);
            for (const char* key : kSettingTexts)
                if (const auto it = r.parameters.find(key); it == r.parameters.end() || !it->is_string())
                    return KeptRefusal(RefusedStatus);
            if (RequestText(r, "alliance_name").empty()) return KeptRefusal(RefusedStatus);
            Json& kept = KeptPartOf(player, own);
            for (const char* key : kSettingTexts) kept[key] = r.parameters[key];
            kept["war_type"] = r.parameters["war_type"];
            kept["required_trophies"] = *trophies;
            Json settings = kept;
            settings.erase(kSignedUp);
            return Json{{"alliance", std::move(settings)}};
        });
    });
    // The alliance's war participation switch.
    server.Reply("alliance_war_leader_apply", [players](const GameServer::Request& r) {
        return players(RequestPlayer(r), [&r](Json& player, Json&) {
            const std::string own = KeptOwnAlliance(player);
            if (own.empty()) return KeptRefusal(NoPermissionStatus);
            if (!KeptIsBoolean(r, "join")) return KeptRefusal(RefusedStatus);
            const bool join = r.parameters["join"].get<bool>();
            KeptPartOf(player, own)[kWarSwitch] = join;
            return Json{{kWarSwitch, join}};
        });
    });
    // The player's own sign-up for the war: signed up until he withdraws.
    server.Reply("alliance_war_player_apply", [players](const GameServer::Request& r) {
        return players(RequestPlayer(r), [&r](Json& player, Json&) {
            const std::string own = KeptOwnAlliance(player);
            if (own.empty()) return KeptRefusal(NoAllianceStatus);
            if (!KeptIsBoolean(r, "join")) return KeptRefusal(RefusedStatus);
            const bool join = r.parameters["join"].get<bool>();
            Json& kept = KeptPartOf(player, own);
            const bool signedUp = kept.value(kSignedUp, true);
            if (join && signedUp) return KeptRefusal(AlreadySignedUpStatus);
            if (!join && !signedUp) return KeptRefusal(NotSignedUpStatus);
            kept[kSignedUp] = join;
            return Json{{"join", join}};
        });
    });
    // The asking leader is his alliance's only member: there is no one else to appoint.
    server.Reply("appoint_member", [players](const GameServer::Request& r) {
        return players(RequestPlayer(r), [](Json& player, Json&) {
            return KeptRefusal(KeptOwnAlliance(player).empty() ? NoAllianceStatus : RefusedStatus);
        });
    });
    // The shows and joins of an alliance carry what the asker keeps of it.
    for (const char* name : {"show_alliance", "join_alliance"})
        server.Follow(name, [players](const GameServer::Request& r, Json reply) {
            if (reply.value("status", 0) != 0 || !reply.contains("alliance") || !reply["alliance"].is_object())
                return reply;
            const std::string id = reply["alliance"].value("id", std::string());
            players(RequestPlayer(r), [&](Json& player, Json&) {
                if (const Json* kept = KeptPartFound(player, id))
                    for (const auto& [key, value] : kept->items())
                        if (key != kSignedUp) reply["alliance"][key] = value;
                return Json::object();
            });
            return reply;
        });
    // The war info lists the asker only while he is signed up.
    server.Follow("get_alliance_war_info", [players](const GameServer::Request& r, Json reply) {
        if (reply.value("status", 0) != 0 || !reply.contains("sign_up_player_ids")) return reply;
        const std::string asker = RequestPlayer(r);
        players(asker, [&](Json& player, Json&) {
            const Json* kept = KeptPartFound(player, KeptOwnAlliance(player));
            if (kept && !kept->value(kSignedUp, true)) {
                Json listed = Json::array();
                for (const Json& id : reply["sign_up_player_ids"])
                    if (id != asker) listed.push_back(id);
                reply["sign_up_player_ids"] = std::move(listed);
            }
            return Json::object();
        });
        return reply;
    });
}

}  // namespace testsupport
