#pragma once
// The state of the alliance's current war as the alliance server last reported it. What is read so far: who of
// the own members signed up.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AllianceWarInfo {
public:
    // Own members signed up for the war, in reply order ("sign_up_player_ids"); none before a reply held one.
    std::optional<std::vector<std::string>> SignUpPlayerIds;

    // The signed-up list exists and holds the player.
    bool IsSignUpGvg(std::string_view playerId) const {
        return SignUpPlayerIds &&
               std::find(SignUpPlayerIds->begin(), SignUpPlayerIds->end(), playerId) != SignUpPlayerIds->end();
    }
};
