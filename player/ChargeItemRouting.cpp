/*
 * Settles a paid product in two lookups: the registry turns the sku into a kind and its offer ids,
 * and Routes turns the kind into an operation and a rule for feeding it those ids. The operations
 * change the player state, while the returned settlement only reports the outcome. A kind without
 * a row settles nothing.
 */
#include "player/ChargeItemRouting.h"

#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

namespace {

using Ids = ChargeRouteIds;

// Settle reads an empty string as "not taken", so nullopt is turned into one.
std::string Answered(const std::optional<std::string>& id) { return id.value_or(std::string()); }

}  // namespace

const std::vector<ChargeRoute>& ChargeItemRouting::Routes() {
    // Built on the first call and kept for the whole run; Find hands out pointers into it.
    static const std::vector<ChargeRoute> routes = {
        {ChargeItemType::OneTimePackage, Ids::EachUntilOneAnswers,
         [](UserData& user, int64_t, std::string_view sku, const std::string& id) {
             return Answered(user.BuyOtpSuccessBySku(id, sku));
         }},
        // The store item loses its first-purchase bonus.
        {ChargeItemType::StoreItem, Ids::FirstId,
         [](UserData& user, int64_t, std::string_view sku, const std::string&) {
             // Settle ignores what a FirstId operation returns, so these rows answer an empty
             // string.
             user.BuyFinishChargeItem(sku);
             return std::string();
         }},
        // A pass's time arrives as a reward of the purchase.
        {ChargeItemType::Pass, Ids::FirstId, nullptr},
        // The bought toad level goes one up.
        {ChargeItemType::Toad, Ids::FirstId,
         [](UserData& user, int64_t, std::string_view, const std::string&) {
             user.ToadPackageLevelUp();
             return std::string();
         }},
        {ChargeItemType::Fund, Ids::FirstId,
         [](UserData& user, int64_t, std::string_view, const std::string& id) {
             user.WhenChargeFund(id);
             return std::string();
         }},
        // The ids are the units; the package offering the unit answers.
        {ChargeItemType::ChoicePackage, Ids::EachUntilOneAnswers,
         [](UserData& user, int64_t time, std::string_view, const std::string& id) {
             return Answered(user.BuyChoicePackageSuccessBySku(time, id));
         }},
        {ChargeItemType::CyclePackage, Ids::EachUntilOneAnswers,
         [](UserData& user, int64_t, std::string_view, const std::string& id) {
             return Answered(user.WhenCyclePackageChargeSuccess(id));
         }},
        {ChargeItemType::BattlePass, Ids::NoId, nullptr},
        {ChargeItemType::AchievementPackage, Ids::EachUntilOneAnswers,
         [](UserData& user, int64_t, std::string_view sku, const std::string& id) {
             return Answered(user.BuyAchievementPackageSuccessBySku(id, sku));
         }},
    };
    return routes;
}

const ChargeRoute* ChargeItemRouting::Find(ChargeItemType type) {
    // The first matching row wins, so a second row for the same kind would never be reached.
    for (const ChargeRoute& route : Routes())
        if (route.Type == type) return &route;
    return nullptr;
}

ChargeSettlement ChargeItemRouting::Settle(UserData& user, int64_t time, std::string_view sku) {
    ChargeSettlement settlement;
    auto entry = GdsManager::SkuChargeItemTypeDict.find(sku);
    if (sku.empty() || entry == GdsManager::SkuChargeItemTypeDict.end()) return settlement;
    const auto& [type, ids] = entry->second;
    settlement.Type = type;
    const ChargeRoute* route = Find(type);
    // The kind is already set here, so a registered product without a row or ids still reports its
    // kind, with an empty id.
    if (!route || ids.empty()) return settlement;
    switch (route->Ids) {
        case Ids::EachUntilOneAnswers:
            for (const std::string& id : ids) {
                // With ids a, b and c, where a answers empty and b answers, c is never tried. The
                // answer is kept rather than the id passed in, since a choice package is found by
                // its unit. If none answers, the id stays empty.
                settlement.ChargeItemId = route->Settle ? route->Settle(user, time, sku, id) : std::string();
                if (!settlement.ChargeItemId.empty()) break;
            }
            break;
        case Ids::FirstId:
            if (route->Settle) route->Settle(user, time, sku, ids.front());
            // Reported even when the row has no operation, as for a pass.
            settlement.ChargeItemId = ids.front();
            break;
        case Ids::NoId:
            break;
    }
    return settlement;
}
