#pragma once
// The game server's one-time packages, shared by the tests and the development server: the offer tables' sample
// packages with their looks (a plain one of one store product and one gem deal, content/sample/GemDeal.json; a
// tabbed one of two timed tabs, one product each; a share one whose product also pays the buyer's alliance), a
// new player's records of them (each already popped up as often as its row allows, so none pops up by itself and
// each opens only from its HUD entry), and the answers to the package commands: every open, pop-up and purchase
// check is accepted, a gem deal bought pays the deal's rewards, and a paid store order of a sample product is
// granted that product's rewards.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct OneTimePackageAnswers {
    static constexpr const char* Package = "otp_starter_pack";
    static constexpr const char* Sku = "sku_otp_starter_pack";
    static constexpr const char* GemDeal = "gd_starter_food";
    static constexpr int32_t SkuStock = 1;
    static constexpr int32_t GemDealStock = 2;  // the deal's design stock
    static constexpr int32_t Duration = 604800;

    // The tabbed package: tab 0 opens with the package, tab 1 when tab 0 closes; one product each.
    static constexpr const char* TabPackage = "otp_tab_pack";
    static constexpr const char* TabSkus[2] = {"sku_otp_tab_day1", "sku_otp_tab_day2"};
    static constexpr int32_t TabDuration = 172800;

    // The share package: one product; the buyer's alliance receives the row's alliance gift.
    static constexpr const char* SharePackage = "otp_share_pack";
    static constexpr const char* ShareSku = "sku_otp_share_pack";

    // The rewards of a sample product as a reply's "yield_result" text; "[]" for any other product.
    static std::string SkuYield(const std::string& sku);
    // The product a paid store order credits: its purchase JSON's store id, without the application's package
    // name; empty when the JSON names none.
    static std::string OrderedSku(const std::string& originalJson);

    // The texts of the offer tables' "otp_str" and "otp_ui_str", and the packages' product rows of "sku_str" by id.
    static std::string PackageTable();
    static std::string UiTable();
    static nlohmann::ordered_json SkuRows();
    static void AddSamplePackage(nlohmann::ordered_json& player, int64_t serverTime);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
