/*
 * Builds the cycle package data as JSON and changes the player document it is handed, keeping no
 * state of its own. The two table texts depend on each other: a package names its products by key,
 * and those keys must exist in the product table. A new player gets purchase records for the same
 * package ids, and a paid coupon names the weekly one. The coupon's length comes from the loaded
 * design tables, while the command replies use just the request.
 */
#include "testsupport/CyclePackageAnswers.h"

#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// One package of a period; its card and icon templates are the sample's (content/sample/catalogue/Shop).
Json Package(const char* id, const char* period, int32_t order, const std::string& discountSku = "",
             const std::string& discountContent = "") {
    // The product key is derived from the id, so "cyp_daily_food" sells "sku_cyp_daily_food";
    // SkuTable builds its keys the same way, and both must change together.
    return Json{{"id", id},
                {"name", id},
                {"available", true},
                {"prefab", "Shop/Templates/CyclePackage/CyclePackageCard"},
                {"display_name", std::string("name_") + id},
                {"order", order},
                {"cycle_type", period},
                {"sku", std::string("sku_") + id},
                {"discount_sku", discountSku},
                {"discount_image_path", ""},
                {"discount_content", discountContent},
                {"stock", CyclePackageAnswers::Stock},
                {"icon_prefab", "Shop/Templates/CyclePackage/CyclePackageIcon"}};
}

Json Sku(const std::string& id, float price, const char* reward, int64_t amount) {
    // The reward entry sits inside three nested arrays: 300 "p-gem" becomes [[[0, 0, ["u",
    // ["p-gem", 300]]]]].
    return Json{{"id", id},
                {"name", id},
                {"currency", "$"},
                {"price", price},
                {"output", Json::array({Json::array({Json::array({0, 0, Json::array({"u", Json::array({reward, amount})})})})})},
                {"free_claim", 0}};
}

}  // namespace

std::string CyclePackageAnswers::PackageTable() {
    return Json{{DailyPackage, Package(DailyPackage, "0", 1)},
                {WeeklyPackage, Package(WeeklyPackage, "1", 1, WeeklyDiscountSku, "discount_cyp_weekly_gems")}}
        .dump();
}

std::string CyclePackageAnswers::SkuTable() {
    const std::string daily = std::string("sku_") + DailyPackage, weekly = std::string("sku_") + WeeklyPackage;
    // The discount product grants the same 300 "p-gem" as the full-price weekly one; only the
    // price differs.
    return Json{{daily, Sku(daily, 0.99f, "p-food", 500)},
                {weekly, Sku(weekly, 4.99f, "p-gem", 300)},
                {WeeklyDiscountSku, Sku(WeeklyDiscountSku, 2.49f, "p-gem", 300)}}
        .dump();
}

void CyclePackageAnswers::AddSamplePackages(Json& player, int64_t serverTime) {
    // Replaces all the player's package records, so earlier purchase counts are lost.
    player["cycle_packages"] = Json{{DailyPackage, {{"current_purchased_times", 0}}},
                                    {WeeklyPackage, {{"current_purchased_times", 0}}}};
    Json& refresh = player["cycle_refresh_time"];
    // An existing object is kept, so refresh times of other types survive and only "0" is
    // overwritten.
    if (!refresh.is_object()) refresh = Json::object();
    refresh["0"] = serverTime + 86400;
}

std::optional<Json> CyclePackageAnswers::PayCoupon(Json& player, int64_t time) {
    const auto held = player.find("cycle_package_discount");
    // The end time is not consulted: an expired coupon still blocks a second one, whereas an empty
    // "cyp_id" counts as having none.
    if (held != player.end() && held->is_object() && !held->value("cyp_id", std::string()).empty()) return std::nullopt;
    const GdsCyclePackageDiscountSetting* setting =
        OptionalRecord(GdsManager::IdCyclePackageDiscountSettingDictionary, "1");
    if (!setting) return std::nullopt;
    // Storing the coupon in the player is what makes the next call return nothing.
    player["cycle_package_discount"] = Json{{"id", CouponId},
                                            {"cyp_id", WeeklyPackage},
                                            {"count", 1},
                                            {"end_time", time + setting->Duration},
                                            {"last_available_time", time}};
    return Json::array({"cpd", Json::array({WeeklyPackage, 1})});
}

void CyclePackageAnswers::Serve(GameServer& server) {
    server.Reply("check_cycle_package", Json::object());
    // A refresh is due: the type's next one is a period after the request ("0" a day, "1" a week, "2" thirty days).
    server.Reply("refresh_cycle_package", [](const GameServer::Request& r) {
        const std::string type = RequestText(r, "cycle_type");
        // A type other than "1" or "2", including a missing one, gets a day. For "1" at time 1000
        // the reply is 1000 + 604800 = 605800.
        const int64_t period = type == "1" ? 7 * 86400 : type == "2" ? 30 * 86400 : 86400;
        return Json{{"refresh_time", RequestNumber(r, "time") + period}};
    });
}

}  // namespace testsupport
