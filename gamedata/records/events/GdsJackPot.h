#pragma once
// The prize pool of a lucky draw (table "JackPot"): the prizes in grid order and which of them are key prizes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsJackPot : public GdsAbstractBase {
public:
    GdsJackPot() = default;
    // "key_item_index" and "jackpot_item" are required. A prize entry [[tag, arguments...]] is read as the
    // reward entry [1, 10000, [tag, arguments...]]: one single-item reward per entry.
    explicit GdsJackPot(const nlohmann::ordered_json& row);

    std::string JackPotId;                            // 3
    std::vector<int32_t> KeyItemIndex;                // 4: positions of the key prizes in JackpotItem
    int32_t MinLevel = 0;                             // 5
    int32_t MaxLevel = 0;                             // 6
    std::vector<std::shared_ptr<Yield>> JackpotItem;  // 7: the prizes in grid order
};

template <>
struct RecordLayout<GdsJackPot> {
    using R = GdsJackPot;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::JackPotId>, Field<4, &R::KeyItemIndex>, Field<5, &R::MinLevel>,
                             Field<6, &R::MaxLevel>, Field<7, &R::JackpotItem>>;
};
