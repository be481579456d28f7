#pragma once
// The server of a command family that does not speak to the player server: the connect loading step sets the
// host to the connected game server and the port to the family's service. One set of fields per family.

#include <cstdint>
#include <string>

template <class Family>
class CommandFamilyServer {
public:
    static inline std::string ServerIp;
    static inline int32_t ServerPort = 0;

    static void ResetStaticFields() {
        ServerIp.clear();
        ServerPort = 0;
    }
};
