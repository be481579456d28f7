#pragma once
// The pawn troops (table "Troop") and their attribute tables (table "TroopAttributes"): a troop's bonuses by
// troop level and the order in which screens show them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsTroop : public GdsAbstractBase {
public:
    GdsTroop() = default;
    explicit GdsTroop(const GdsJsonRow& row);

    std::string Attributes;                   // 3: id of the troop's GdsTroopAttributes
    std::string Avatar;                       // 4
    std::string DisplayName;                  // 5
    ElementEnum Element = ElementEnum::None;  // 6: the troop's colour
    std::string Portrait;                     // 7
    int32_t Star = 0;                         // 8
    int32_t InBag = 0;                        // 9: 1 lists the troop in the bag and troop lists
    std::string Description;                  // 10

    // The troop power of its star at the level; fills no stats.
    int32_t GetAttackDefenseHealthPower(int32_t level) const;
};

template <>
struct RecordLayout<GdsTroop> {
    using T = GdsTroop;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::Attributes>, Field<4, &T::Avatar>, Field<5, &T::DisplayName>, Field<6, &T::Element>,
                  Field<7, &T::Portrait>, Field<8, &T::Star>, Field<9, &T::InBag>, Field<10, &T::Description>>;
};

enum class GdsEnumTroopAttr : int32_t {
    Attack = 0,
    Defence = 1,
    Health = 2,
    Critical = 3,
    HealBonus = 4,
    Manabonus = 5
};

template <>
struct EnumNames<GdsEnumTroopAttr> {
    using E = GdsEnumTroopAttr;
    static constexpr std::array<std::pair<E, std::string_view>, 6> Items{{{E::Attack, "Attack"},
                                                                          {E::Defence, "Defence"},
                                                                          {E::Health, "Health"},
                                                                          {E::Critical, "Critical"},
                                                                          {E::HealBonus, "HealBonus"},
                                                                          {E::Manabonus, "Manabonus"}}};
};

// One troop attribute with its value at each troop level (position 0 is level 0).
class AttributeItem {
public:
    ::GdsEnumTroopAttr GdsEnumTroopAttr = ::GdsEnumTroopAttr::Attack;  // 0
    std::optional<std::vector<int32_t>> AttrValues;                    // 1

    // 0 for a null or empty list; a level beyond the list is an ArgumentOutOfRangeException.
    int32_t GetBonusByInt(int32_t level) const;
    // The value divided by 100; a null list or a level beyond it is an error.
    double GetBonusByDouble(int32_t level) const;
};

template <>
struct RecordLayout<AttributeItem> {
    using Fields = FieldList<Field<0, &AttributeItem::GdsEnumTroopAttr>, Field<1, &AttributeItem::AttrValues>>;
};

class OrderShow {
public:
    GdsEnumTroopAttr AttrName = GdsEnumTroopAttr::Attack;  // 0
    int32_t Order = 0;                                     // 1
};

template <>
struct RecordLayout<OrderShow> {
    using Fields = FieldList<Field<0, &OrderShow::AttrName>, Field<1, &OrderShow::Order>>;
};

class GdsTroopAttributes : public GdsAbstractBase {
public:
    GdsTroopAttributes() = default;
    explicit GdsTroopAttributes(const GdsJsonRow& row);

    std::vector<std::shared_ptr<AttributeItem>> Attr;    // 3: in the row's member order
    std::vector<std::shared_ptr<OrderShow>> OrderShows;  // 4
};

template <>
struct RecordLayout<GdsTroopAttributes> {
    using T = GdsTroopAttributes;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::Attr>, Field<4, &T::OrderShows>>;
};
