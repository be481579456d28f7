#pragma once
// The state of the alliance's current war as the alliance server last reported it. What is read so far: who of
// the own members signed up.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    ::AllianceWarMatchState AllianceWarMatchState = ::AllianceWarMatchState::Matching;  // "alliance_war_match_state"
    // Own members signed up for the war, in reply order ("sign_up_player_ids"); none before a reply held one.
    std::optional<std::vector<std::string>> SignUpPlayerIds;

    // The signed-up list exists and holds the player.
    bool IsSignUpGvg(std::string_view playerId) const {
        return SignUpPlayerIds &&
               std::find(SignUpPlayerIds->begin(), SignUpPlayerIds->end(), playerId) != SignUpPlayerIds->end();
    }
};
