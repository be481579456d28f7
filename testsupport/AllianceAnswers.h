#pragma once
// The game server's answers to the alliance commands, shared by the tests and the development server: one
// sample alliance "Loopback Guild" (id "a1", open to join) that the searches find and the shows describe with the
// asking player as its leader and one more member, a created alliance that takes the name the request gives, and
// the reply of leaving; a second alliance that the searches find takes applications. Editing and the invitation
// card take the plain accepted reply. The sample alliance has
// grown past the sample co-op map's unlock and holds that map's window in its fighting phase on the server's
// clock; a created alliance is young and holds no co-op.

#include <cstdint>
#include <string>

#include <memory>

#include <nlohmann/json.hpp>

#include "testsupport/GveMapAnswers.h"
#include "testsupport/TitanAnswers.h"

namespace testsupport {

class GameServer;

struct AllianceAnswers {
    static constexpr const char* SampleAllianceId = "a1";
    static constexpr const char* SampleAllianceName = "Loopback Guild";
    // A second alliance the searches find, which takes members by application: its leader decides, so a request
    // to join it is an application that changes nothing here.
    static constexpr const char* ApplyingAllianceId = "a3";
    static constexpr const char* ApplyingAllianceName = "Quiet Harbour";
    static constexpr const char* ApplyingLeaderId = "p_heron";
    static constexpr const char* ApplyJoinType = "1";
    // The sample alliance's other member, in the plain member position "7", who joined a day before the server
    // started: the one whom its leader can appoint or remove.
    static constexpr const char* SampleMemberId = "p_wren";
    static constexpr const char* SampleMemberName = "Wren";
    static constexpr int32_t SampleMemberLevel = 12;
    static constexpr const char* SampleMemberPosition = "7";

    // The alliance object of the sample alliance (or of a created one named name), led by playerId, with a
    // recruitment text that the invitation card's editor starts with.
    static nlohmann::ordered_json AllianceObject(const std::string& id, const std::string& name,
                                                 const std::string& playerId);
    // The members of a show or join reply: the alliance, the player as its only member in position "0".
    static nlohmann::ordered_json SnapshotMembers(const std::string& id, const std::string& name,
                                                  const std::string& playerId);
    // The sample member's record as the snapshot's "all_members" holds it.
    static nlohmann::ordered_json SampleMember(int64_t serverTime);
    // The sample member's profile as "show_player" gives it to the sample alliance's leader: his player info,
    // the alliance and his position.
    static nlohmann::ordered_json SampleMemberProfile(int64_t serverTime, const std::string& position);
    // The sample alliance's members of a show or join reply: SnapshotMembers with the sample member, the alliance
    // signed up to the war by its leader, its historic member power above the sample co-op map's unlock, that map's
    // window fighting around serverTime, and the sample titan (TitanAnswers), or the lair's titan at the request's time
    // when a lair is given; the co-op scores and notes the kept map holds when one is given.
    static nlohmann::ordered_json GrownSnapshotMembers(const std::string& playerId, int64_t serverTime,
                                                       TitanAnswers::Lair* lair = nullptr, int64_t requestTime = 0,
                                                       const GveMapAnswers::Map* coop = nullptr);
    // The sample co-op map "gve_normal" as the snapshot's "gve_datas" holds it: visible and fighting since an
    // hour before serverTime, fighting for a week, settling for a day more, on the sample season; a former
    // member's score of 40 and his two notes on the first stage, 30 and 10 minutes before serverTime (or the
    // scores and notes of the kept map when one is given).
    static nlohmann::ordered_json SampleCoopWindow(int64_t serverTime, const GveMapAnswers::Map* coop = nullptr);
    // The kept co-op map of the sample alliance, starting with the sample window's scores and notes.
    static std::shared_ptr<GveMapAnswers::Map> SampleCoopMap(int64_t serverTime);
    // The player's co-op records a join hands out: the sample map's, its energy due at joinTime (the tick
    // recovers one) and its start drama unseen.
    static nlohmann::ordered_json JoinedCoopRecords(int64_t joinTime);
    // The snapshots of the sample alliance hold the lair's titan at the request's time when one is given, and the
    // kept co-op map's scores and notes when one is given.
    static void Serve(GameServer& server, int64_t serverTime, std::shared_ptr<TitanAnswers::Lair> lair = nullptr,
                      std::shared_ptr<GveMapAnswers::Map> coop = nullptr);
};

}  // namespace testsupport
