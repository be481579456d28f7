#pragma once
// A bounty order (table "Wanted"): kill a number of enemies of a kind, then collect after a work time, or
// skip the wait with gems.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"

enum class WantedType : int32_t { Pve = 0, Pvp = 1, Titan = 2, Element = 7, None = 99 };

// What must be killed. The design array holds one cost entry whose second item is [[kind, [element]], count],
// the element part present for "el" orders only.
class FinishCost {
public:
    FinishCost() = default;
    // An empty array keeps every field at its default.
    explicit FinishCost(const nlohmann::ordered_json& array);

    int32_t MonsterCount = 0;     // 0: kills needed
    ::ElementEnum ElementEnum{};  // 1: element of the enemies that count, for "el" orders; None otherwise
    std::string TypeAttr;         // 2: "e" stage enemies, "p" player fights, "t" titan, "el" one element
};

// The gems to skip a whole work time: the cost entry's second item is [attribute, gems].
class SkipCost {
public:
    SkipCost() = default;
    // An empty array is a free skip.
    explicit SkipCost(const nlohmann::ordered_json& array);

    int32_t GemsConsumed = 0;  // 0
};

class GdsWanted : public GdsAbstractBase {
public:
    GdsWanted() = default;
    // "finish_cost" and "skip_cost" are required; the kind follows the finish cost's tag.
    explicit GdsWanted(const nlohmann::ordered_json& row);

    std::string BgPath;                        // 3
    int32_t CollDownDuration = 0;              // 4: work time in seconds; the base of the skip price
    std::string Desc;                          // 5
    std::string DisplayName;                   // 6
    std::shared_ptr<::FinishCost> FinishCost;  // 7
    std::string Icon;                          // 8
    std::shared_ptr<::SkipCost> SkipCost;      // 9
    ::WantedType WantedType{};                 // 10
};

template <>
struct RecordLayout<FinishCost> {
    using Fields = FieldList<Field<0, &FinishCost::MonsterCount>, Field<1, &FinishCost::ElementEnum>,
                             Field<2, &FinishCost::TypeAttr>>;
};
template <>
struct RecordLayout<SkipCost> {
    using Fields = FieldList<Field<0, &SkipCost::GemsConsumed>>;
};
template <>
struct RecordLayout<GdsWanted> {
    using R = GdsWanted;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::BgPath>, Field<4, &R::CollDownDuration>, Field<5, &R::Desc>, Field<6, &R::DisplayName>,
                  Field<7, &R::FinishCost>, Field<8, &R::Icon>, Field<9, &R::SkipCost>, Field<10, &R::WantedType>>;
};
