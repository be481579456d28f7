// Arbitrary login replies: the input is the JSON of a login reply's object (its "player", "server_time" and the
// members beside them). The player-state load runs every step of the login's order; it may only refuse the
// reply with an error (the login then fails with "-1" and keeps the player it had), or build a player state that
// everything after the login accepts: its JSON form, the tick's steps over the next day and the automatic
// commands they fall due.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/PlinthUtils.h"
#include "fuzz/client/FuzzClient.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadClientOnce();
    const nlohmann::ordered_json reply =
        nlohmann::ordered_json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (reply.is_discarded()) return 0;
    UserDataUpdateManager::UserDataInstance = nullptr;
    UserDataUpdateManager::Time = fuzz::kServerTime;
    std::shared_ptr<UserData> user;
    try {
        user = UserDataLoading::Login(reply, PlinthUtils::Utility::GetPackageNameSuffix());
    } catch (const std::exception&) {
        return 0;  // refused with its error
    }
    if (!user) return 0;
    UserDataUpdateManager::UserDataInstance = user;
    (void)user->ToString();
    // The clock runs on: a tick a second for a few seconds, then hourly steps over a day.
    const int64_t start = user->UpdateTime;
    // The tick's steps on a clock of the input's own (the tick itself reads the device clock): each step that
    // throws is skipped, as the tick logs and skips it.
    for (int64_t t = 1; t <= 86400; t += t < 3 ? 1 : 3600) {
        UserDataUpdateManager::Time = start + t;
        try {
            user->Update(start + t);
        } catch (const std::exception&) {
        }
        for (const UserDataUpdateManager::TickCheck& check : UserDataUpdateManager::PlayerTickChecks()) {
            try {
                (user.get()->*check.Run)(start + t);
            } catch (const std::exception&) {
            }
        }
    }
    (void)user->ToString();
    UserDataUpdateManager::UserDataInstance = nullptr;
    return 0;
}
