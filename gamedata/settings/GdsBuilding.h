#pragma once
// The record of one kind of city building: every level's conversions and functions, the typed per-level
// attributes, whether it may be moved, and the player effects that follow its level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/BuildingFormatters.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuffEffect.h"
#include "gamedata/settings/ExtraAttrItem.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class GdsEnumBuildingFunction : int32_t {
    Upgrade = 0,
    More = 1,
    Convert = 2,
    Skip = 3,
    Craft = 4,
    TrainHero = 5,
    CollectFood = 6,
    CollectIron = 7,
    TrainTroop = 8,
    Enter = 9,
    Build = 10,
};

// One level of a building.
class BasicAttrItem {
public:
    BasicAttrItem() = default;
    explicit BasicAttrItem(const GdsJsonRow& row);

    std::vector<std::string> ConvertTo;              // 0: building ids this level may be converted into
    std::vector<GdsEnumBuildingFunction> Functions;  // 1
    std::shared_ptr<Cost> UpgradeCost;               // 2: cost of upgrading from this level
    std::shared_ptr<Cost> UpgradeSkipCost;           // 3: cost of skipping the upgrade's waiting time
};

template <>
struct RecordLayout<BasicAttrItem> {
    using Fields = FieldList<Field<0, &BasicAttrItem::ConvertTo>, Field<1, &BasicAttrItem::Functions>,
                             Field<2, &BasicAttrItem::UpgradeCost>, Field<3, &BasicAttrItem::UpgradeSkipCost>>;
};

class GdsBuilding : public GdsAbstractBase {
public:
    GdsBuilding() = default;
    explicit GdsBuilding(const GdsJsonRow& row);

    std::vector<std::shared_ptr<BasicAttrItem>> BasicAttr;  // entry l describes level l
    std::string Desc;
    std::string DisplayName;
    OrderedMap<::ExtraAttrEnum, std::shared_ptr<ExtraAttrItem>> ExtraAttr;
    int32_t FixedPos = 0;  // 0: may be moved; 1: stays in place
    BuffEffectDict UpgradeBuff;
    int32_t MaxLevel = 0;  // stored in the binary form; the entry count - 1 in the JSON form

    // The attribute of a kind, or null.
    const ExtraAttrItem* GetExtraAttr(::ExtraAttrEnum kind) const;
};

template <>
struct HandWrittenReader<GdsBuilding> {
    using Formatter = GdsBuildingFormatter;
};
