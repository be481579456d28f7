#pragma once
// The game server's one-time package, shared by the tests and the development server: the offer tables' sample
// package (one store product and one gem deal, content/sample/GemDeal.json) with its looks, a new player's record
// of it (already popped up once, so it opens only from its HUD entry), and the answers to the package commands:
// every open, pop-up and purchase check is accepted, and a gem deal bought pays the deal's rewards.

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

    // The texts of the offer tables' "otp_str" and "otp_ui_str", and the package's product row of "sku_str".
    static std::string PackageTable();
    static std::string UiTable();
    static nlohmann::ordered_json SkuRow();
    static void AddSamplePackage(nlohmann::ordered_json& player, int64_t serverTime);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
