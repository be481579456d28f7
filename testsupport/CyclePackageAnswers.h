#pragma once
// The game server's cycle packages, shared by the tests and the development server: the offer tables' sample
// packages (a daily and a weekly one, each with its store product), a new player's records of them with the
// daily refresh a day after the server's time, the server's consent to every purchase check, and each due
// refresh's next time a period of its type after the request.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct CyclePackageAnswers {
    static constexpr const char* DailyPackage = "cyp_daily_food";
    static constexpr const char* WeeklyPackage = "cyp_weekly_gems";
    static constexpr int32_t Stock = 3;

    // The texts of the offer tables' "cyp_str" (the packages) and "sku_str" (their store products).
    static std::string PackageTable();
    static std::string SkuTable();
    // The player holds both packages, none bought yet, and the daily refresh time.
    static void AddSamplePackages(nlohmann::ordered_json& player, int64_t serverTime);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
