#pragma once
// The season state that the refresh reply and the season push both carry: the "challenge_battle" record (none
// for null) and the "challenge_battle_level". Read in full before anything changes, so a malformed object leaves
// the player as it was; applied the same way by both commands.

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

struct ChallengeBattle;
class UserData;

struct ChallengeBattleUpdate {
    std::shared_ptr<::ChallengeBattle> Battle;  // none when the object holds null
    std::optional<int32_t> Level;               // none when the key is missing or null

    // Nullopt when the object has no "challenge_battle" or a part does not read.
    static std::optional<ChallengeBattleUpdate> Read(const nlohmann::ordered_json& object);
    // Replaces the held record, derives the stage statuses again and sets the level.
    void ApplyTo(::UserData& user) const;
};
