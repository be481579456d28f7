#pragma once
// The network settings of the build: the game server the connects use, the built-in server list and the
// client's web pages and content addresses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameConfig {
public:
    // The game server every connect uses; the connect loading step sets both from the chosen server entry.
    static inline std::string LOGIN_IP;
    static inline int32_t LOGIN_PORT = 0;
    // "address:port" entries the connect loading step falls back to when the configuration names none: one
    // numeric address on the ports 65080 and 65081, then two host names on 65080 (settings of the build, which
    // the application may replace before the first connect).
    static std::vector<std::string> SocketServerList;
    // The store page that update prompts open (a setting of the build) and the pre-registration page.
    static const std::string UpdateAddress;
    static inline std::string PreRegisterHtml;
    // The game's social page, which the maintenance dialogue opens (a setting of the build; empty opens none).
    static std::string SocialPageAddress;
    // Content addresses, set by the connect loading step from the configuration.
    static inline std::vector<std::string> AssetBundleAddressList;
    static inline std::string AssetBundleAddress;
    // Write-only: stores the list as the asset bundle manager's address list, through the slot below.
    static void AddressableAddressList(std::vector<std::string> addresses) {
        if (StoreAddressableAddressList) StoreAddressableAddressList(std::move(addresses));
    }
    // Filled by the start-up layer, which owns the asset bundle manager; the soft reload keeps it.
    static inline std::function<void(std::vector<std::string>)> StoreAddressableAddressList;
};
