/*
 * Gives the build's addresses to the static members. The server macros must expand to string
 * literals, because literal concatenation joins each to its port.
 */
#include "net/connection/GameConfig.h"

// The build settings (net/CMakeLists.txt) name the addresses.
std::vector<std::string> GameConfig::SocketServerList = {
    PAWNLINE_SERVER_ADDRESS ":65080",
    PAWNLINE_SERVER_ADDRESS ":65081",
    PAWNLINE_SERVER_HOST_A ":65080",
    PAWNLINE_SERVER_HOST_B ":65080",
};

const std::string GameConfig::UpdateAddress = PAWNLINE_UPDATE_ADDRESS;
std::string GameConfig::SocialPageAddress = PAWNLINE_SOCIAL_ADDRESS;
