#pragma once
// The game server's cycle packages, shared by the tests and the development server: the offer tables' sample
// packages (a daily and a weekly one, each with its store product), a new player's records of them with the
// daily refresh a day after the server's time, the server's consent to every purchase check, and each due
// refresh's next time a period of its type after the request. The weekly package sells a cheaper product to a
// holder of its coupon, which the server pays once a player (see PayCoupon).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct CyclePackageAnswers {
    static constexpr const char* DailyPackage = "cyp_daily_food";
    static constexpr const char* WeeklyPackage = "cyp_weekly_gems";
    static constexpr int32_t Stock = 3;
    // The weekly package's product for a holder of its coupon, and the coupon's id.
    static constexpr const char* WeeklyDiscountSku = "sku_cyp_weekly_gems_off";
    static constexpr const char* CouponId = "cpd-weekly";

    // The texts of the offer tables' "cyp_str" (the packages) and "sku_str" (their store products).
    static std::string PackageTable();
    static std::string SkuTable();
    // The player holds both packages, none bought yet, and the daily refresh time.
    static void AddSamplePackages(nlohmann::ordered_json& player, int64_t serverTime);
    // Gives a player without a coupon the weekly package's coupon for the design's duration from time on, stored
    // with the player, and returns its reward entry; nothing once the player has had one, or without the design's
    // coupon settings.
    static std::optional<nlohmann::ordered_json> PayCoupon(nlohmann::ordered_json& player, int64_t time);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
