#pragma once
// The chat command family. So far only its server: the connect loading step sets the host to the connected
// game server and the port to the chat service's.

#include <cstdint>
#include <string>

class AbstractChatCommand {
public:
    static inline std::string ServerIp;
    static inline int32_t ServerPort = 0;

    static void ResetStaticFields() {
        ServerIp.clear();
        ServerPort = 0;
    }
};
