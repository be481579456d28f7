#pragma once
// Answers of the login for tests over the loopback game server: a minimal but real player object (the eight
// special-team kinds, the building slot "0", both currency channels, "missions", "setting") and the members of
// a successful register or login reply beside it. The design data it needs: the settings record "1", the
// building "0" and the kingdom "1" (AddLoginDesignData).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class PlayerDesignData;

nlohmann::ordered_json LoginPlayerJson(const std::string& playerId, int64_t updateTime);
// {"server_time", "player", "push_setting", "login_token"} of a successful reply.
nlohmann::ordered_json LoginReplyMembers(const nlohmann::ordered_json& player, int64_t serverTime,
                                         const std::string& loginToken);
// The feature switch of the client version check: a player card, an arena opponent or a war enemy on a newer
// client than the player's is not shown, the version dialogue is.
inline constexpr const char* VersionCheckSwitch = "16";
// Turns the version check on in a login reply (the development server leaves it off: its alliance war's
// sample enemies report a client newer than the "0" a client off the device reports).
void OpenVersionCheck(nlohmann::ordered_json& loginReply);
// The building "0" and the kingdom "1" beside the settings record that PlayerDesignData installs.
void AddLoginDesignData(PlayerDesignData& data);

}  // namespace testsupport
