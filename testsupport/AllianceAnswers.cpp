/*
 * Builds the JSON of a few fixed alliances and registers the replies that show, create, join and
 * leave them. SnapshotMembers makes the plain one-member form, and GrownSnapshotMembers extends it
 * for the sample alliance with a second member, a co-op window and a titan. Times in the window
 * are offsets from the server's start time. What changes between requests lives in the shared lair
 * and co-op map passed to Serve, which the show and join handlers read again for each snapshot, so
 * both must be the objects that other answers change.
 */
#include "testsupport/AllianceAnswers.h"

#include <cstdint>
#include <string>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/TitanAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The fallback covers only a missing or non-string value; an empty string that was sent is
// returned as it is.
std::string Text(const GameServer::Request& request, const char* key, const std::string& fallback = {}) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The sample co-op map (content/sample/GVE.json) with its unlock of 100 historic member power, and its one season.
constexpr const char* kSampleGveId = "gve_normal";
constexpr int32_t kSampleHistoricMemberPower = 1500;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// A member who fought the sample window's first stage twice and has left since: his score stays in the
// alliance's total and his notes in the broadcast, but he is not ranked.
constexpr const char* kFormerMemberId = "p_rook";

// The stage and the player are the same in each note, so callers vary only the id, time, damage
// and score.
Json Note(const std::string& id, int64_t time, int32_t damage, int32_t score) {
    return Json{{"stage_id", "gve_a1"}, {"player_id", kFormerMemberId},
                {"time", time},         {"damage", damage},
                {"score", score},       {"id", id},
                {"nickname", "Rook"}};
}

}  // namespace

// The member count is fixed at 1, so a caller that adds members has to raise it as well. The shown
// id puts a "1" before the id: "a1" becomes "1a1".
Json AllianceAnswers::AllianceObject(const std::string& id, const std::string& name, const std::string& playerId) {
    return Json{{"id", id},
                {"alliance_name", name},
                {"description", ""},
                {"statement", ""},
                {"join_type", "0"},
                {"language", "10"},
                {"flag", "0"},
                {"icon", "0"},
                {"leader_id", playerId},
                {"cur_members_num", 1},
                {"show_id", "1" + id},
                {"message_content", "Join " + name + "!"}};
}

// The same playerId keys both all_members and positions, and the alliance names it as leader; the
// three have to agree for the player to appear as leader. Co-op data and applications start as
// empty objects, which a grown snapshot replaces or leaves.
Json AllianceAnswers::SnapshotMembers(const std::string& id, const std::string& name, const std::string& playerId) {
    return Json{{"alliance", AllianceObject(id, name, playerId)},
                {"all_members", {{playerId, {{"id", playerId}, {"alliance_id", id}, {"level", 1}}}}},
                {"positions", {{playerId, "0"}}},
                {"applications", Json::object()},
                {"gve_datas", Json::object()},
                {"member_team_score", 0}};
}

// Every time follows from start, one hour before serverTime. For serverTime 100000 the start is
// 96400, the fight ends at 701200, the view ends at 787600 and the next window opens at 1306000.
// The former member's score of 40 is the sum of his two notes of 20, so change them together.
Json AllianceAnswers::SampleCoopWindow(int64_t serverTime, const GveMapAnswers::Map* coop) {
    const int64_t start = serverTime - kHour;
    Json window{
        {"view_start_time", start},
        {"start_time", start},
        {"end_time", start + 7 * kDay},
        {"view_end_time", start + 8 * kDay},
        {"next_time", start + 14 * kDay},
        {"member_score", {{kFormerMemberId, 40}}},
        {"success_season_ids", Json::object()},
        {"choice_map_id", GveMapAnswers::SampleSeasonId},
        {"manual_choice", false},
        {"simple_records",
         {{"n1", Note("n1", serverTime - 30 * 60, 300, 20)}, {"n2", Note("n2", serverTime - 10 * 60, 250, 20)}}}};
    // A kept map replaces the sample scores and notes completely; nothing is merged, which is why
    // SampleCoopMap seeds the map with them first.
    if (coop) {
        window["member_score"] = coop->MemberScore();
        window["simple_records"] = coop->Notes();
        // An empty booking means that none was made, and the window then keeps the sample season
        // and manual_choice false.
        if (const std::string booked = coop->Booked(); !booked.empty()) {
            window["choice_map_id"] = booked;
            window["manual_choice"] = true;
        }
    }
    return window;
}

// Builds the window without a map, so the new map begins with exactly the built-in score of 40 and
// the two notes.
std::shared_ptr<GveMapAnswers::Map> AllianceAnswers::SampleCoopMap(int64_t serverTime) {
    const Json window = SampleCoopWindow(serverTime);
    return std::make_shared<GveMapAnswers::Map>(window["member_score"], window["simple_records"]);
}

Json AllianceAnswers::SampleMember(int64_t serverTime) {
    return Json{{"id", SampleMemberId},
                {"alliance_id", SampleAllianceId},
                {"nickname", SampleMemberName},
                {"level", SampleMemberLevel},
                {"join_alliance_time", serverTime - kDay}};
}

// The alliance object is built only to read its join type, flag and icon, so the profile matches
// the snapshot; its leader is left empty because it is not used. The member count is written as 2
// here because AllianceObject says 1.
Json AllianceAnswers::SampleMemberProfile(int64_t serverTime, const std::string& position) {
    Json alliance = AllianceObject(SampleAllianceId, SampleAllianceName, std::string());
    return Json{{"player_info",
                 {{"id", SampleMemberId},
                  {"nickname", SampleMemberName},
                  {"level", SampleMemberLevel},
                  {"join_alliance_time", serverTime - kDay}}},
                {"alliance_info",
                 {{"alliance_id", SampleAllianceId},
                  {"alliance_name", SampleAllianceName},
                  {"cur_members_num", 2},
                  {"join_type", alliance["join_type"]},
                  {"flag", alliance["flag"]},
                  {"icon", alliance["icon"]}}},
                {"position", position}};
}

// requestTime matters only with a lair, whose titan is taken at that moment; without one the
// sample titan depends on serverTime alone. Both pointers may be null and are used only during the
// call.
Json AllianceAnswers::GrownSnapshotMembers(const std::string& playerId, int64_t serverTime, TitanAnswers::Lair* lair,
                                           int64_t requestTime, const GveMapAnswers::Map* coop) {
    Json members = SnapshotMembers(SampleAllianceId, SampleAllianceName, playerId);
    members["all_members"][SampleMemberId] = SampleMember(serverTime);
    members["positions"][SampleMemberId] = SampleMemberPosition;
    // Raised by hand to match the two entries now in all_members.
    members["alliance"]["cur_members_num"] = 2;
    members["alliance"]["historic_member_power"] = kSampleHistoricMemberPower;
    // Its leader has signed it up to the war, which has matched it (AllianceWarAnswers).
    members["alliance"]["alliance_war_type"] = true;
    // Replaces the empty object from SnapshotMembers, so the sample map is the only co-op map
    // listed.
    members["gve_datas"] = Json{{kSampleGveId, SampleCoopWindow(serverTime, coop)}};
    members["titan"] = lair ? lair->Titan(requestTime) : TitanAnswers::SampleTitan(serverTime);
    return members;
}

Json AllianceAnswers::JoinedCoopRecords(int64_t joinTime) {
    return Json{{kSampleGveId, {{"gve_start_cutscene", false}, {"gve_energy_time", joinTime}}}};
}

// The handlers hold copies of the shared pointers, so the lair and the map stay alive as long as
// the handlers do, even after the caller drops its own.
void AllianceAnswers::Serve(GameServer& server, int64_t serverTime, std::shared_ptr<TitanAnswers::Lair> lair,
                            std::shared_ptr<GveMapAnswers::Map> coop) {
    server.Reply("search_alliances", [](const GameServer::Request&) {
        return Json{{"alliance_items", Json::array({{{"alliance_id", SampleAllianceId},
                                                     {"alliance_name", SampleAllianceName},
                                                     {"cur_members_num", 2},
                                                     {"join_type", "0"},
                                                     {"flag", "0"},
                                                     {"icon", "0"}},
                                                    {{"alliance_id", ApplyingAllianceId},
                                                     {"alliance_name", ApplyingAllianceName},
                                                     {"cur_members_num", 1},
                                                     {"join_type", ApplyJoinType},
                                                     {"flag", "0"},
                                                     {"icon", "0"}}})}};
    });
    // A request without an alliance id is answered as one for the sample alliance. The applying
    // alliance is led by its own leader, not by the asker, and any other id gets the plain
    // one-member snapshot.
    server.Reply("show_alliance", [serverTime, lair, coop](const GameServer::Request& r) {
        const std::string id = Text(r, "alliance_id", SampleAllianceId);
        if (id == ApplyingAllianceId) {
            Json members = SnapshotMembers(id, ApplyingAllianceName, ApplyingLeaderId);
            members["alliance"]["join_type"] = ApplyJoinType;
            return members;
        }
        return id == SampleAllianceId ? GrownSnapshotMembers(Text(r, "player_id"), serverTime, lair.get(),
                                                             RequestNumber(r, "time"), coop.get())
                                      : SnapshotMembers(id, SampleAllianceName, Text(r, "player_id"));
    });
    // The id is always "a2", so two creations yield the same id under different names. The
    // snapshot stays plain, with an empty gve_datas and no titan.
    server.Reply("create_alliance", [](const GameServer::Request& r) {
        return SnapshotMembers("a2", Text(r, "alliance_name", "New Alliance"), Text(r, "player_id"));
    });
    server.Reply("join_alliance", [serverTime, lair, coop](const GameServer::Request& r) {
        const std::string id = Text(r, "alliance_id", SampleAllianceId);
        // An application waits for the leader, who is not here to decide it.
        if (id == ApplyingAllianceId) return Json{{"alliance_id", id}, {"apply_content", Text(r, "apply_content")}};
        // Decides both the grown snapshot and the co-op records, so that a player gets records
        // only for an alliance that holds the co-op map.
        const bool sample = id == SampleAllianceId;
        Json members = sample ? GrownSnapshotMembers(Text(r, "player_id"), serverTime, lair.get(),
                                                     RequestNumber(r, "time"), coop.get())
                              : SnapshotMembers(id, SampleAllianceName, Text(r, "player_id"));
        // The energy falls due at the join's own time, so that a join long after the server started gets one.
        const auto time = r.parameters.find("time");
        // A request without an integer time falls back to the server's start time.
        const int64_t joinTime =
            time != r.parameters.end() && time->is_number_integer() ? time->get<int64_t>() : serverTime;
        members["gve_player_datas"] = sample ? JoinedCoopRecords(joinTime) : Json::object();
        return members;
    });
    server.Reply("leave_alliance", Json{{"wanted_titan_block_time", 0}});
    // A season of the sample map booked for its next window, before the window's fight starts; kept on the map
    // (a map of its own when none is given), whose window then shows it chosen by hand.
    if (!coop) coop = std::make_shared<GveMapAnswers::Map>();
    // The null check above has to come before this capture, because the handler dereferences the
    // map without testing it.
    server.Reply("set_gve_map", [serverTime, coop](const GameServer::Request& r) {
        const std::string season = Text(r, "map_id");
        // Only the sample season of the sample alliance can be booked; both checks come before the
        // time is looked at, so a wrong map is refused with the same status at any time.
        if (Text(r, "alliance_id") != SampleAllianceId || season != GveMapAnswers::SampleSeasonId)
            return Json{{"status", GveMapAnswers::RefusedStatus}};
        // No map is needed here, since only start_time is read and it depends on serverTime alone.
        const Json window = SampleCoopWindow(serverTime);
        // The start itself is already too late: with serverTime 100000 a booking at 96399 is
        // accepted and one at 96400 is closed.
        if (RequestNumber(r, "time") >= window["start_time"].get<int64_t>())
            return Json{{"status", GveMapAnswers::BookingClosedStatus}};
        coop->Book(season);
        return Json{{"map_id", season}, {"active_type", Text(r, "active_type")}};
    });
}

}  // namespace testsupport
