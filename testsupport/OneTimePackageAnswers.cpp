/*
 * Builds the JSON for three sample packages and answers the commands that check and buy them.
 * SampleSkus is the one source for both a product's row (SkuRows) and what a paid order of it
 * yields (SkuYield), so the two agree. PackageTable describes the offers and AddSamplePackage
 * writes a player's matching records, both from the header's stock and duration constants. The
 * replies set up in Serve are worked out from the request alone and touch no stored player.
 */
#include "testsupport/OneTimePackageAnswers.h"

#include <utility>
#include <vector>

#include "testsupport/GameServer.h"
#include "testsupport/MallAnswers.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace {

using OtpJson = nlohmann::ordered_json;
using Otp = OneTimePackageAnswers;

// The packages' looks: their pop-up contents and HUD entry (content/sample/catalogue/Package/OneTimePackage).
constexpr const char* kOtpUi = "otp_ui_starter_pack";
constexpr const char* kTabUi = "otp_ui_tab_pack";
constexpr const char* kShareUi = "otp_ui_share_pack";
constexpr const char* kTemplates = "Package/OneTimePackage/Templates/";
// What the sample deal holds (content/sample/GemDeal.json).
constexpr const char* kOtpDealYield = R"([["u", ["p-food", 300]]])";

// One reward: an item and its amount.
using Reward = std::pair<const char*, int32_t>;

struct SampleSku {
    const char* id;
    float price;
    std::vector<Reward> output;  // one reward group per reward
};

// Built on the first call and shared by reference afterwards. The ids have to stay distinct,
// because SkuRows keys its rows by id while SkuYield adds up the rewards of every matching row.
const std::vector<SampleSku>& SampleSkus() {
    static const std::vector<SampleSku> skus = {
        {Otp::Sku, 1.99f, {{"p-food", 1000}, {"p-gem", 200}}},
        {Otp::TabSkus[0], 0.99f, {{"p-gem", 100}}},
        {Otp::TabSkus[1], 2.99f, {{"p-gem", 300}}},
        {Otp::ShareSku, 4.99f, {{"p-gem", 500}}},
    };
    return skus;
}

// Gives ["u", ["p-gem", 100]] for 100 p-gem. SkuYield lists these bare, while the design rows wrap
// each one in a Group.
OtpJson Item(const Reward& reward) { return OtpJson::array({"u", OtpJson::array({reward.first, reward.second})}); }

// A reward group of one item, as the design tables write it.
OtpJson Group(const Reward& reward) { return OtpJson::array({OtpJson::array({0, 0, Item(reward)})}); }

OtpJson Stocks(const std::vector<const char*>& skus, int32_t stock) {
    OtpJson sets = OtpJson::array();
    for (const char* sku : skus) sets.push_back(OtpJson{{"sku", sku}, {"stock", stock}});
    return sets;
}

// A server-opened package that pops up once; the player's record counts that pop-up already.
OtpJson Row(const char* id, const char* name, const char* promo, const char* ui, int32_t order) {
    // The set lists start empty so that a row has them all, and PackageTable fills the ones its
    // package uses. popup_times has to stay equal to the count in Record: with a higher number
    // here the record would no longer use up the row's pop-ups.
    return OtpJson{{"id", id},
                   {"name", id},
                   {"start_time", 0},
                   {"duration", Otp::Duration},
                   {"end_altogether", false},
                   {"server_judge", 1},
                   {"repeatable", 0},
                   {"display_name", name},
                   {"show_name", OtpJson::array()},
                   {"promo_text", OtpJson::array({{{"content", promo}, {"language_id", "en"}}})},
                   {"discount_text", OtpJson::array()},
                   {"ui_setting", ui},
                   {"popup_times", 1},
                   {"popup_cd", 86400},
                   {"order", order},
                   {"is_in_sequence", false},
                   {"not_in_group", OtpJson::array()},
                   {"sku_sets", OtpJson::array()},
                   {"gem_deal_sets", OtpJson::array()},
                   {"scheduled_sku_sets", OtpJson::array()}};
}

// Each package's entry has a root of its own name, so that the HUD's entries have paths of their own.
OtpJson UiRow(const char* id, const std::string& content, const std::string& entry) {
    return OtpJson{
        {"id", id}, {"name", id}, {"background_pfb", kTemplates + content}, {"hud_entry_pfb", kTemplates + entry}};
}

// The end is counted from serverTime: 1000 with a duration of 604800 ends at 605800. skuStock
// applies to each product of the package alike.
OtpJson Record(const char* id, int64_t serverTime, int64_t duration, const std::vector<const char*>& skus,
               int32_t skuStock, const OtpJson& gemDeals) {
    OtpJson left = OtpJson::object();
    for (const char* sku : skus) left[sku] = skuStock;
    return OtpJson{{"id", id},
                   {"start_time", serverTime},
                   {"end_time", serverTime + duration},
                   {"popup_time", serverTime},
                   {"popup_times", 1},
                   {"sku_remain_purchase_times", left},
                   {"gem_deal_times", gemDeals}};
}

}  // namespace

// Parsing without exceptions turns malformed text into a discarded value, which is no object and
// so ends as an empty result, like a missing or non-text productId. Otherwise the part after the
// last point counts: shop.sku_otp_tab_day2 gives sku_otp_tab_day2, and an id without a point is
// taken whole.
std::string OneTimePackageAnswers::OrderedSku(const std::string& originalJson) {
    const OtpJson purchase = OtpJson::parse(originalJson, nullptr, false);
    const auto id = purchase.is_object() ? purchase.find("productId") : purchase.end();
    if (id == purchase.end() || !id->is_string()) return {};
    const std::string store = id->get<std::string>();
    const size_t point = store.rfind('.');
    return point == std::string::npos ? store : store.substr(point + 1);
}

std::string OneTimePackageAnswers::SkuYield(const std::string& sku) {
    // Starts as an array, not null, so that an unknown product dumps as "[]".
    OtpJson rewards = OtpJson::array();
    for (const SampleSku& row : SampleSkus())
        if (sku == row.id)
            for (const Reward& reward : row.output) rewards.push_back(Item(reward));
    return rewards.dump();
}

std::string OneTimePackageAnswers::PackageTable() {
    OtpJson plain = Row(Package, "otp_starter_pack_name", "Food and a store pack", kOtpUi, 1);
    plain["sku_sets"] = Stocks({Sku}, SkuStock);
    plain["gem_deal_sets"] = OtpJson::array({GemDeal});

    // The package lasts as long as its tabs; the row's duration is not read.
    OtpJson tabs = Row(TabPackage, "otp_tab_pack_name", "A new pack every two days", kTabUi, 2);
    // Tab 0 starts at 0 and tab 1 at 172800, so the last closes at 345600. AddSamplePackage gives
    // the record that same 2 * TabDuration; another tab needs both places changed as well as
    // TabSkus.
    for (int32_t i = 0; i < 2; ++i)
        tabs["scheduled_sku_sets"].push_back(OtpJson{{"start_countdown", i * TabDuration},
                                                     {"duration", TabDuration},
                                                     {"sku_sets", Stocks({TabSkus[i]}, 1)},
                                                     {"gemdeal_sets", OtpJson::array()}});

    OtpJson share = Row(SharePackage, "otp_share_pack_name", "Your alliance gets food too", kShareUi, 3);
    share["sku_sets"] = Stocks({ShareSku}, 1);
    share["alliance_share"] = 1;
    share["alliance_gift"] = Group({"p-food", 500});
    return OtpJson{{Package, plain}, {TabPackage, tabs}, {SharePackage, share}}.dump();
}

std::string OneTimePackageAnswers::UiTable() {
    // Each key is also the row's id and what a package row names in ui_setting, so the shared
    // constant keeps both tables in step.
    return OtpJson{{kOtpUi, UiRow(kOtpUi, "OneTimePackageContent", "OneTimePackageHudEntry")},
                   {kTabUi, UiRow(kTabUi, "OneTimePackageTabContent", "OneTimePackageTabHudEntry")},
                   {kShareUi, UiRow(kShareUi, "OneTimePackageShareContent", "OneTimePackageShareHudEntry")}}
        .dump();
}

OtpJson OneTimePackageAnswers::SkuRows() {
    OtpJson rows = OtpJson::object();
    for (const SampleSku& sku : SampleSkus()) {
        OtpJson output = OtpJson::array();
        for (const Reward& reward : sku.output) output.push_back(Group(reward));
        rows[sku.id] = OtpJson{{"id", sku.id},       {"name", sku.id},   {"currency", "$"},
                               {"price", sku.price}, {"output", output}, {"free_claim", 0}};
    }
    return rows;
}

void OneTimePackageAnswers::AddSamplePackage(OtpJson& player, int64_t serverTime) {
    // A missing member is created here. Records under the three ids are overwritten, others stay.
    // The reference holds only while player gains no further member, since ordered_json keeps its
    // members in a vector.
    OtpJson& held = player["one_time_packages"];
    // The double braces make an object, {"gd_starter_food": 2}; the packages without deals pass an
    // empty one.
    held[Package] = Record(Package, serverTime, Duration, {Sku}, SkuStock, {{GemDeal, GemDealStock}});
    held[TabPackage] = Record(TabPackage, serverTime, 2 * TabDuration, {TabSkus[0], TabSkus[1]}, 1, OtpJson::object());
    held[SharePackage] = Record(SharePackage, serverTime, Duration, {ShareSku}, 1, OtpJson::object());
}

void OneTimePackageAnswers::Serve(GameServer& server) {
    for (const char* name : {"check_show_otp", "check_otp_popup", "otp_popup_mark", "otp_sell_out", "otp_expire"})
        server.Reply(name, OtpJson::object());
    server.Reply("check_package_status", OtpJson::object());
    // The sample deal pays its rewards; any other deal pays nothing.
    server.Reply("buy_otp_item", [](const GameServer::Request& r) {
        return RequestText(r, "gem_deal_id") == GemDeal ? OtpJson{{"yield_result", kOtpDealYield}} : OtpJson::object();
    });
    // A paid store order is granted its product's rewards: a package's or a gem store product's.
    server.Reply("google_charge", [](const GameServer::Request& r) {
        // The gem store is asked first because an empty text from it is taken as a miss; SkuYield
        // here answers "[]" instead and could not signal one. An order known to neither still gets
        // a reply, with "[]".
        const std::string sku = OrderedSku(RequestText(r, "original_json")), gems = MallAnswers::SkuYield(sku);
        return OtpJson{{"yield_result", gems.empty() ? SkuYield(sku) : gems}};
    });
}

}  // namespace testsupport
