#include "testsupport/AllianceKeptAnswers.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/NumberParse.h"
#include "testsupport/AllianceAnswers.h"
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
// The positions the player changed in his alliance, by member id; "-1" for a member he removed.
constexpr const char* kMemberPositions = "member_positions";
constexpr const char* kRemoved = "-1";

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

// The position the player's alliance gives a member as he kept it: his own change, else the snapshot's
// position; none for a member the alliance does not hold or he removed.
std::optional<std::string> KeptPosition(const Json& player, const std::string& playerId, const std::string& memberId) {
    const std::string own = KeptOwnAlliance(player);
    if (own != AllianceAnswers::SampleAllianceId) return std::nullopt;
    std::string position = memberId == AllianceAnswers::SampleMemberId ? AllianceAnswers::SampleMemberPosition
                           : memberId == playerId                      ? "0"
                                                                       : std::string();
    if (const Json* kept = KeptPartFound(player, own))
        if (const auto changes = kept->find(kMemberPositions); changes != kept->end() && changes->is_object())
            if (const auto changed = changes->find(memberId); changed != changes->end() && changed->is_string())
                position = changed->get<std::string>();
    if (position.empty() || position == kRemoved) return std::nullopt;
    return position;
}

// The members' positions the player changed, applied to a show or join reply of his alliance.
void ApplyMemberPositions(const Json& kept, Json& reply) {
    const auto changes = kept.find(kMemberPositions);
    if (changes == kept.end() || !changes->is_object()) return;
    for (const auto& [id, position] : changes->items()) {
        if (!position.is_string() || !reply["positions"].contains(id)) continue;
        if (position.get<std::string>() == kRemoved) {
            reply["positions"].erase(id);
            reply["all_members"].erase(id);
        } else {
            reply["positions"][id] = position;
        }
    }
    reply["alliance"]["cur_members_num"] = reply["all_members"].size();
}

}  // namespace

void AllianceKeptAnswers::Serve(GameServer& server, PlayerAccess players, int64_t serverTime) {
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
    // The leader moves a member of his alliance to a position: "-1" removes him, "0" hands the leader's position
    // over (the leader takes the member's position "7"). The alliance push tells the asker what changed.
    server.Reply("appoint_member", [&server, players](const GameServer::Request& r) {
        Json push;
        Json reply = players(RequestPlayer(r), [&r, &push](Json& player, Json&) {
            const std::string own = KeptOwnAlliance(player);
            if (own.empty()) return KeptRefusal(NoAllianceStatus);
            const std::string asker = RequestPlayer(r), member = RequestText(r, "member_id");
            const std::string position = RequestText(r, "position");
            const std::optional<int32_t> value = base::TryParseInt32(position);
            if (member == asker || !KeptPosition(player, asker, member) || KeptPosition(player, asker, asker) != "0" ||
                !value || *value < -1 || *value > 7)
                return KeptRefusal(RefusedStatus);
            Json& changes = KeptPartOf(player, own)[kMemberPositions];
            Json changed{{member, position}};
            if (*value == 0) changed[asker] = AllianceAnswers::SampleMemberPosition;
            for (const auto& [id, to] : changed.items()) changes[id] = to;
            push = Json{{"change_type", *value == -1 ? "delete_member" : "change_member_position"},
                        {"member_change", changed}};
            // The reply names the change too: the client reads none of it, but a reply of its status alone is
            // what the server gives a name it has no answer for.
            return Json{{"member_change", std::move(changed)}};
        });
        if (!push.is_null()) server.Push("push_alliance", std::move(push), r.connection);
        return reply;
    });
    // A member's profile for the leader of his alliance carries the alliance and his position.
    server.Follow("show_player", [players, serverTime](const GameServer::Request& r, Json reply) {
        const std::string shown = RequestText(r, "show_player_id");
        if (shown != AllianceAnswers::SampleMemberId) return reply;
        players(RequestPlayer(r), [&](Json& player, Json&) {
            if (const std::optional<std::string> position = KeptPosition(player, RequestPlayer(r), shown))
                reply = AllianceAnswers::SampleMemberProfile(serverTime, *position);
            return Json::object();
        });
        return reply;
    });
    // The shows and joins of an alliance carry what the asker keeps of it.
    for (const char* name : {"show_alliance", "join_alliance"})
        server.Follow(name, [players](const GameServer::Request& r, Json reply) {
            if (reply.value("status", 0) != 0 || !reply.contains("alliance") || !reply["alliance"].is_object())
                return reply;
            const std::string id = reply["alliance"].value("id", std::string());
            players(RequestPlayer(r), [&](Json& player, Json&) {
                if (const Json* kept = KeptPartFound(player, id)) {
                    for (const auto& [key, value] : kept->items())
                        if (key != kSignedUp && key != kMemberPositions) reply["alliance"][key] = value;
                    ApplyMemberPositions(*kept, reply);
                }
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
