#pragma once
// The alliance command family. So far only its server: the connect loading step sets the host to the connected
// game server and the port to the alliance service's.

#include <cstdint>
#include <string>

class AbstractAllianceCommand {
public:
    static inline std::string ServerIp;
    static inline int32_t ServerPort = 0;

    static void ResetStaticFields() {
        ServerIp.clear();
        ServerPort = 0;
    }
};
