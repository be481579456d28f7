#pragma once
// Reading a request's parameters in the game server's answers: a missing key or one of another kind reads as
// empty or 0.

#include <cstdint>
#include <string>

#include "testsupport/GameServer.h"

namespace testsupport {

inline std::string RequestText(const GameServer::Request& request, const char* key) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline int64_t RequestNumber(const GameServer::Request& request, const char* key) {
    const auto it = request.parameters.find(key);
    return it != request.parameters.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The player a request names ("player_id").
inline std::string RequestPlayer(const GameServer::Request& request) { return RequestText(request, "player_id"); }

}  // namespace testsupport
