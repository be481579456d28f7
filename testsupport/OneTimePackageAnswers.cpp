#include "testsupport/OneTimePackageAnswers.h"

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace {

using OtpJson = nlohmann::ordered_json;

// The package's looks: its pop-up content and HUD entry (content/sample/catalogue/Package/OneTimePackage).
constexpr const char* kOtpUi = "otp_ui_starter_pack";
// What the sample deal holds (content/sample/GemDeal.json).
constexpr const char* kOtpDealYield = R"([["u", ["p-food", 300]]])";

}  // namespace

std::string OneTimePackageAnswers::PackageTable() {
    // Opened by the server only (a new player holds it); no forced pop-up beyond the one the record counts.
    const OtpJson row{{"id", Package},
                      {"name", Package},
                      {"start_time", 0},
                      {"duration", Duration},
                      {"end_altogether", false},
                      {"server_judge", 1},
                      {"repeatable", 0},
                      {"display_name", "otp_starter_pack_name"},
                      {"show_name", OtpJson::array()},
                      {"promo_text", OtpJson::array({{{"content", "Food and a store pack"}, {"language_id", "en"}}})},
                      {"discount_text", OtpJson::array()},
                      {"ui_setting", kOtpUi},
                      {"popup_times", 1},
                      {"popup_cd", 86400},
                      {"order", 1},
                      {"is_in_sequence", false},
                      {"not_in_group", OtpJson::array()},
                      {"sku_sets", OtpJson::array({{{"sku", Sku}, {"stock", SkuStock}}})},
                      {"gem_deal_sets", OtpJson::array({GemDeal})},
                      {"scheduled_sku_sets", OtpJson::array()}};
    return OtpJson{{Package, row}}.dump();
}

std::string OneTimePackageAnswers::UiTable() {
    const OtpJson row{{"id", kOtpUi},
                      {"name", kOtpUi},
                      {"background_pfb", "Package/OneTimePackage/Templates/OneTimePackageContent"},
                      {"hud_entry_pfb", "Package/OneTimePackage/Templates/OneTimePackageHudEntry"}};
    return OtpJson{{kOtpUi, row}}.dump();
}

OtpJson OneTimePackageAnswers::SkuRow() {
    const OtpJson food = OtpJson::array({0, 0, OtpJson::array({"u", OtpJson::array({"p-food", 1000})})});
    const OtpJson gems = OtpJson::array({0, 0, OtpJson::array({"u", OtpJson::array({"p-gem", 200})})});
    return OtpJson{{"id", Sku},
                   {"name", Sku},
                   {"currency", "$"},
                   {"price", 1.99f},
                   {"output", OtpJson::array({OtpJson::array({food}), OtpJson::array({gems})})},
                   {"free_claim", 0}};
}

void OneTimePackageAnswers::AddSamplePackage(OtpJson& player, int64_t serverTime) {
    player["one_time_packages"][Package] = OtpJson{{"id", Package},
                                                   {"start_time", serverTime},
                                                   {"end_time", serverTime + Duration},
                                                   {"popup_time", serverTime},
                                                   {"popup_times", 1},
                                                   {"sku_remain_purchase_times", {{Sku, SkuStock}}},
                                                   {"gem_deal_times", {{GemDeal, GemDealStock}}}};
}

void OneTimePackageAnswers::Serve(GameServer& server) {
    for (const char* name : {"check_show_otp", "check_otp_popup", "otp_popup_mark", "otp_sell_out", "otp_expire"})
        server.Reply(name, OtpJson::object());
    server.Reply("check_package_status", OtpJson::object());
    // The sample deal pays its rewards; any other deal pays nothing.
    server.Reply("buy_otp_item", [](const GameServer::Request& r) {
        return RequestText(r, "gem_deal_id") == GemDeal ? OtpJson{{"yield_result", kOtpDealYield}} : OtpJson::object();
    });
}

}  // namespace testsupport
