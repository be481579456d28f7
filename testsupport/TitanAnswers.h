#pragma once
// The game server's answers to the alliance titan's commands, for the tests and the development server. The
// sample alliance's titan is the Storm Golem of the golem lair at level 12 (6000 health), at StartHp, escaping
// a quarter of an hour after it came up; a former member has hit it for FormerMemberDamage. A fight begins on Seed at
// the titan's health; its end deals the log's titan damage and ranks the player FightRank (0-based) from
// unranked. The damage list ranks the former member and the asking player, with what the titan record holds
// for him, by damage (the former member first on a tie).
//
// The lair keeps the titan between requests: every fight end takes the fight's damage off and pushes the titan
// to the alliance ("push_titan"). A fight end that leaves it at 0 health or less, or that comes after its escape
// time, finishes it: the titan waits NextTitanDelay seconds for the next one, with the finished titan in its old
// fields, and the fighter gets the titan's final result ("push_force_pop" of kind 0: the final health, his
// damage, the top three and ResultGems gems). Once the wait is over the next titan comes up as the sample's.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct TitanAnswers {
    static constexpr const char* StageId = "stage_titan";
    static constexpr const char* ModesDataId = "mode_ridge";
    static constexpr int32_t Level = 12;
    static constexpr int32_t Stars = 3;  // level 12 in the sample's star table
    static constexpr float StartHp = 4200.0f;
    static constexpr int32_t Seed = 7;
    static constexpr int32_t FightRank = 1;
    static constexpr const char* FormerMemberId = "p_rook";
    static constexpr const char* FormerMemberName = "Rook";
    static constexpr int32_t FormerMemberDamage = 1800;
    static constexpr int32_t FormerMemberLevel = 14;
    static constexpr int64_t NextTitanDelay = 3600;
    // A quarter of an hour: a fight later in a session finishes the titan even when it takes no health (as the
    // exploration's, whose battle time runs out), so that its final result shows.
    static constexpr int64_t EscapeAfter = 15 * 60;
    static constexpr int32_t ResultGems = 50;

    // The former member as the damage lists show the player (id, nickname, level); none for another id.
    static std::optional<nlohmann::ordered_json> FormerMember(const std::string& id);

    // The sample titan as the alliance snapshot's "titan" holds it, on the server's clock.
    static nlohmann::ordered_json SampleTitan(int64_t serverTime);

    // The titan of the sample alliance as the server keeps it between requests.
    class Lair {
    public:
        // The sample titan at serverTime, or one at startHp.
        explicit Lair(int64_t serverTime, std::optional<float> startHp = std::nullopt);
        // The titan record at `time`: the next titan once a finished one's wait is over.
        nlohmann::ordered_json Titan(int64_t time);
        // What a fight end changes: the titan after it and, when the fight finished it, the fighter's result.
        struct Fought {
            nlohmann::ordered_json titan;
            std::optional<nlohmann::ordered_json> forcePop;
        };
        Fought Fight(const std::string& playerId, int32_t damage, int64_t time);

    private:
        void ComeUp(int64_t time);
        nlohmann::ordered_json Result(const std::string& playerId) const;

        std::mutex mutex_;
        nlohmann::ordered_json titan_;
        std::optional<float> startHp_;
    };

    // Answers on the lair the alliance snapshots share.
    static void Serve(GameServer& server, std::shared_ptr<Lair> lair);
};

}  // namespace testsupport
