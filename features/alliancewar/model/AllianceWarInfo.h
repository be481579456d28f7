#pragma once
// The state of the alliance's current war as the alliance server last reported it: the opponent, both scores
// and war energies, who signed up, the treasure chests and the super match.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"

class GvgTeamData;

// The war's phase at an instant.
enum class AllianceWarStatus : int32_t {
    GapPeriod = 0,
    SignUp = 1,
    Matching = 2,
    PreparationBeforeWar = 3,
    Fighting = 4,
    Settlement = 5,
    End = 6
};
// The outcome of matching: still matching, an opponent found, or a bye.
enum class AllianceWarMatchState : int32_t { Matching = 0, Target = 1, NoTarget = 2 };

class AllianceWarInfo {
public:
    int32_t TreasureScore = 0;     // "treasure_score": the alliance's chest score
    int32_t TreasureDegree = 0;    // "treasure_degree": the player's participation; the chest needs it non-zero
    bool TreasureIsClaim = false;  // "treasure_is_claim"
    // The opponent ("target_alliance_summary"); all empty without one.
    std::string OtherAllianceId;     // "id"
    std::string OtherAllianceName;   // "alliance_name"
    std::string OtherAllianceFrame;  // "flag"
    std::string OtherAllianceIcon;   // "icon"
    // Own members signed up for the war, in reply order ("sign_up_player_ids"); none before a reply held one.
    std::optional<std::vector<std::string>> SignUpPlayerIds;
    int32_t MyAllianceScore = 0;        // "self_score"; recomputed from the war map
    int32_t OtherAllianceScore = 0;     // "target_score"; recomputed from the war map
    int32_t OtherAllianceWarPower = 0;  // "target_war_power"
    int32_t OtherSignUpPlayerIds = 0;   // "target_player_count": a count of the opponent's sign-ups
    float SwingPowerBet = 0;            // "swing_power_bet"
    int32_t SwingNum = 0;               // "swing_num"
    float SwingScoreBet = 0;            // "swing_score_bet"
    int32_t OtherAllianceEnergy = 0;    // "target_war_tickets"; recomputed from the war map
    int32_t MyAllianceEnergy = 0;       // "self_war_tickets"; recomputed from the war map
    ::AllianceWarResult AllianceWarResult = ::AllianceWarResult::Null;                  // "alliance_war_result"
    ::AllianceWarMatchState AllianceWarMatchState = ::AllianceWarMatchState::Matching;  // "alliance_war_match_state"
    // The phase when the reply was applied; the war hall fetches again once the phase differs.
    ::AllianceWarStatus AllianceWarStatus = ::AllianceWarStatus::GapPeriod;
    bool IsSuper = false;                // "is_super"
    int32_t SuperTreasureScore = 0;      // "super_treasure_score"
    bool SuperTreasureCanClaim = false;  // "super_treasure_can_claim"
    bool SuperTreasureIsClaim = false;   // "super_treasure_is_claim"
    int32_t LeastMember = 0;             // "least_member"
    int32_t SpAllianceCount = 0;         // "sp_alliance_count"
    int32_t SpChestPoints = 0;           // "sp_chest_points": what one super chest costs

    // The signed-up list exists and holds the player.
    bool IsSignUpGvg(std::string_view playerId) const {
        return SignUpPlayerIds &&
               std::find(SignUpPlayerIds->begin(), SignUpPlayerIds->end(), playerId) != SignUpPlayerIds->end();
    }
    // Both sides' energy and score as the sums over their war teams.
    void CorrectAllianceData(const std::vector<std::shared_ptr<GvgTeamData>>& own,
                             const std::vector<std::shared_ptr<GvgTeamData>>& enemy);
};
