#pragma once
// Store products and the records that sell them directly: a product of the platform store (server table
// "sku"), a mall entry selling a gem product (table "Charge") and a city pass bought with a product (table
// "Pass").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuffEffect.h"
#include "gamedata/store/GdsAbstractBase.h"

// A product of the platform store; only ever built from the server's JSON table.
class GdsSku : public GdsAbstractBase {
public:
    GdsSku() = default;
    // "output" is required and must be an array of reward lists; every other key may be missing.
    explicit GdsSku(const nlohmann::ordered_json& row);

    std::string Currency;
    std::string AdvertiseInfo;  // text key of an advertising line; empty shows none
    float Price = 0;
    std::vector<std::shared_ptr<Yield>> Output;  // reward groups in order
    std::shared_ptr<Yield> OutputMerge;          // every entry of every group, in order
    std::optional<std::string> FreeKey;          // read only for a free product
    bool IsFirst = false;                        // the first purchase gives double
    bool FreeClaim = false;                      // claimed through the game server, not the store

    // The currency followed by the price with exactly two decimals.
    std::string GetPriceWithCurrency() const;
};

// A mall entry that sells a gem product. Its JSON form (the sample's rows) may leave out any key but the base
// fields: a missing one reads as empty or 0.
class GdsCharge : public GdsAbstractBase {
public:
    GdsCharge() = default;
    explicit GdsCharge(const nlohmann::ordered_json& row);

    std::string DisplayName;     // 3
    std::string IconTemplate;    // 4
    int32_t Order = 0;           // 5: ascending on the charge page
    int32_t ShowPopularTag = 0;  // 6: 1 shows the tag
    int32_t ShowValueTag = 0;    // 7: 1 shows the tag
    std::string Sku;             // 8
};

// A city pass: a timed subscription bought with a product, granting player buffs while active.
class GdsPass : public GdsAbstractBase {
public:
    GdsPass() = default;
    // Registers Sku as a pass product with the pass id; a row without "sku" fails there.
    explicit GdsPass(const nlohmann::ordered_json& row);

    std::optional<std::string> Sku;  // 3
    int32_t RewardsInterval = 0;     // 4: seconds between two daily rewards
    std::string CityPetTemplate;     // 5
    std::string AdPopup;             // 6
    std::string ExpirePopup;         // 7
    BuffEffectDict Bonus;            // 8: player buffs while the pass is active
    int32_t Order = 0;               // 9: the smaller is offered first
    std::string ActivatedInfo;       // 10: {0} days bought, {1} days remaining
};

template <>
struct RecordLayout<GdsCharge> {
    using R = GdsCharge;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::IconTemplate>, Field<5, &R::Order>,
                             Field<6, &R::ShowPopularTag>, Field<7, &R::ShowValueTag>, Field<8, &R::Sku>>;
};

template <>
struct RecordLayout<GdsPass> {
    using R = GdsPass;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Sku>, Field<4, &R::RewardsInterval>, Field<5, &R::CityPetTemplate>,
                             Field<6, &R::AdPopup>, Field<7, &R::ExpirePopup>, Field<8, &R::Bonus>,
                             Field<9, &R::Order>, Field<10, &R::ActivatedInfo>>;
};
