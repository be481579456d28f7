#pragma once
// The equipment exchange event (table "EquipmentExchangeEvent"; the store's accessor returns record "0") and
// its entries (table "EquipmentExchangeItem"). Both store nothing at key 3.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class EquipmentExchangeType : int32_t { None = -1, Three2Four = 0, NormalFour2Five = 1, RareFour2Five = 2 };

class GdsEquipmentExchangeEvent : public GdsAbstractBase {
public:
    GdsEquipmentExchangeEvent() = default;
    explicit GdsEquipmentExchangeEvent(const GdsJsonRow& row);

    std::shared_ptr<Cost> RequirementCost;                        // 4: condition of taking part
    int32_t OnceTimes = 0;                                        // 5: exchanges granted at each refresh
    std::vector<nlohmann::ordered_json> ExchangeEquipmentItems;   // 6: untyped; not filled by JSON rows
    int64_t RefreshDuration = 0;                                  // 7: seconds between refreshes
    std::vector<std::shared_ptr<ScheduleTime>> ScheduleTimeList;  // 8

    // The first window whose fight start lies strictly before the time and whose fight end strictly after.
    bool InTimeLimits(int64_t time, int32_t& index) const;
};

template <>
struct RecordLayout<GdsEquipmentExchangeEvent> {
    using E = GdsEquipmentExchangeEvent;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<4, &E::RequirementCost>, Field<5, &E::OnceTimes>, Field<6, &E::ExchangeEquipmentItems>,
                  Field<7, &E::RefreshDuration>, Field<8, &E::ScheduleTimeList>>;
};

class GdsEquipmentExchangeItem : public GdsAbstractBase {
public:
    GdsEquipmentExchangeItem() = default;
    explicit GdsEquipmentExchangeItem(const GdsJsonRow& row);

    std::shared_ptr<Cost> ExchangeCost;                                // 4
    std::optional<std::vector<std::string>> InputEquipments;           // 5: equipment ids accepted; null when absent
    EquipmentExchangeType ExchangeType = EquipmentExchangeType::None;  // 6
    OrderedMap<int32_t, int32_t> GuaranteeTimes;                       // 7: entry 0 is the maximum shown
};

template <>
struct RecordLayout<GdsEquipmentExchangeItem> {
    using I = GdsEquipmentExchangeItem;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<4, &I::ExchangeCost>, Field<5, &I::InputEquipments>, Field<6, &I::ExchangeType>,
                             Field<7, &I::GuaranteeTimes>>;
};
