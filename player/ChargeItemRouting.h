#pragma once
// Where a finished store purchase lands in the player state: the product's kind in the sku registry chooses
// one row, and the row's operation settles the purchase on the offer ids registered for the product. The
// offer that took it is the purchase's charge item id.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/store/ChargeItemType.h"

class UserData;

// How a row hands the registered ids to its operation.
enum class ChargeRouteIds : int32_t {
    EachUntilOneAnswers = 0,  // each id in registration order until the operation answers an id
    FirstId = 1,              // the first id; it is the charge item id whatever the operation does
    NoId = 2,                 // nothing is settled and the charge item id is empty
};

struct ChargeRoute {
    // The player-state operation for one registered id: the charge item id it answers, empty when the id did
    // not take the purchase.
    using Operation =
        std::function<std::string(UserData& user, int64_t time, std::string_view sku, const std::string& id)>;

    ChargeItemType Type = ChargeItemType::UnKnow;
    ChargeRouteIds Ids = ChargeRouteIds::NoId;
    Operation Settle;  // null: the purchase changes no offer record
};

// The result of a settlement: UnKnow and an empty id for a product the registry does not know.
struct ChargeSettlement {
    ChargeItemType Type = ChargeItemType::UnKnow;
    std::string ChargeItemId;
};

class ChargeItemRouting {
public:
    // One row per kind of offer.
    static const std::vector<ChargeRoute>& Routes();
    static const ChargeRoute* Find(ChargeItemType type);
    // Settles a paid product (sku) at time on the player's offers.
    static ChargeSettlement Settle(UserData& user, int64_t time, std::string_view sku);
};
