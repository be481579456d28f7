#pragma once
// An equipment piece (table "Equipment"): its base attributes by enhance level, its break-through steps, the
// suit it belongs to, and the growth operations over them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerTriggerEvent.h"  // EquipmentPartType
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// A base attribute and its value at each enhance level (position = level).
class EquipmentAttr {
public:
    EquipmentAttr() = default;
    explicit EquipmentAttr(const GdsJsonRow& row);

    std::shared_ptr<UnifiedAttr> Attr;           // 0
    std::vector<int32_t> AscentAttrPreferValue;  // 1
};

template <>
struct RecordLayout<EquipmentAttr> {
    using Fields = FieldList<Field<0, &EquipmentAttr::Attr>, Field<1, &EquipmentAttr::AscentAttrPreferValue>>;
};

// What filling a new enchant slot consumes: that many pieces of that star.
class EquipmentEffectCost {
public:
    EquipmentEffectCost() = default;
    explicit EquipmentEffectCost(const GdsJsonRow& row);

    int32_t EquipmentNum = 0;   // 0
    int32_t EquipmentStar = 0;  // 1
};

template <>
struct RecordLayout<EquipmentEffectCost> {
    using Fields =
        FieldList<Field<0, &EquipmentEffectCost::EquipmentNum>, Field<1, &EquipmentEffectCost::EquipmentStar>>;
};

// One break-through step; step 0 is the state before any break-through.
class BreakThrough {
public:
    BreakThrough() = default;
    explicit BreakThrough(const GdsJsonRow& row);

    int32_t LevelCondition = 0;                                  // 0: enhance level at which the step is due
    std::shared_ptr<Cost> BreakThroughCost;                      // 1
    std::shared_ptr<Yield> DecomposeYield;                       // 2: JSON rows derive it from the consumed cost
    int32_t EquipmentEffectCount = 0;                            // 3: enchant slots once the step is done
    std::shared_ptr<::EquipmentEffectCost> EquipmentEffectCost;  // 4
};

template <>
struct RecordLayout<BreakThrough> {
    using B = BreakThrough;
    using Fields = FieldList<Field<0, &B::LevelCondition>, Field<1, &B::BreakThroughCost>, Field<2, &B::DecomposeYield>,
                             Field<3, &B::EquipmentEffectCount>, Field<4, &B::EquipmentEffectCost>>;
};

class GdsEquipment : public GdsAbstractBase {
public:
    GdsEquipment() = default;
    explicit GdsEquipment(const GdsJsonRow& row);

    std::string DisplayName;                                            // 3
    std::vector<std::shared_ptr<EquipmentAttr>> EquipAttr;              // 4
    int32_t Star = 0;                                                   // 5
    std::string IconPath;                                               // 6
    ::EquipmentPartType EquipmentPartType = ::EquipmentPartType::Null;  // 7
    std::vector<std::shared_ptr<BreakThrough>> BreakThroughs;           // 8
    std::string EquipmentSuitId;  // not stored: set after loading; empty when the piece belongs to no suit

    void Init(const std::string& suitId) { EquipmentSuitId = suitId; }
    const std::string& GetSuitId() const { return EquipmentSuitId; }

    // The evolve number counts the break-through steps done (0 at first).
    bool CheckEquipmentNeedEvolve(int32_t evolveNumber, int32_t level) const;
    int32_t BreakThroughLevelCondition(int32_t evolveNumber) const;
    const std::shared_ptr<Cost>& GetEvolveCost(int32_t evolveNumber) const;
    // Leading steps whose level condition does not exceed the maximum level.
    int32_t GetMaxEvolveNumber() const;
    // The settings' break-down yield plus every done step's yield, less the enhance material, merged.
    std::shared_ptr<Yield> GetDecomposeYield(int32_t evolveNumber, int32_t level) const;
    bool TakeOffEquipmentNeedCost() const;
    // The localised name; a suit piece's is the suit's name, "·", then its own.
    std::string GetDisplayName() const;
};

template <>
struct RecordLayout<GdsEquipment> {
    using E = GdsEquipment;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &E::DisplayName>, Field<4, &E::EquipAttr>, Field<5, &E::Star>,
                             Field<6, &E::IconPath>, Field<7, &E::EquipmentPartType>, Field<8, &E::BreakThroughs>>;
};
