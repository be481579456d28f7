#pragma once
// The arena unions in force for a time (table "ArenaUnion"): each union item groups kingdoms that share one
// arena; the record applies strictly inside its window's view start and view end.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/store/GdsAbstractBase.h"

// One union: its id, the text key of its name and its kingdoms.
struct ArenaUnionItem {
    std::string UnionId;                     // 0
    std::string DisplayName;                 // 1
    std::vector<std::string> UnionKingdoms;  // 2

    ArenaUnionItem() = default;
    // "union_id", "display_name" and the array "union_kingdoms", whose elements are taken as text.
    explicit ArenaUnionItem(const nlohmann::ordered_json& token);
};

class GdsArenaUnion : public GdsAbstractBase {
public:
    GdsArenaUnion() = default;
    explicit GdsArenaUnion(const nlohmann::ordered_json& row);

    EventTimeSchedule LastSeasonSchedule;         // 3: in its phases 3 and 4 the coming change is announced
    std::vector<ArenaUnionItem> ArenaUnionItems;  // 4
    std::shared_ptr<ScheduleTime> TimeSchedule;   // 5: only its view start and end are used

    // The first union item listing the kingdom (ordinal comparison): true and its position; else false and 0.
    bool InKingdom(std::string_view kingdomId, int32_t& index) const;
    // ViewStartTime < currentTime < ViewEndTime.
    bool InArenaUnion(int64_t currentTime) const;
};

template <>
struct RecordLayout<ArenaUnionItem> {
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &ArenaUnionItem::UnionId>, Field<1, &ArenaUnionItem::DisplayName>,
                             Field<2, &ArenaUnionItem::UnionKingdoms>>;
};

template <>
struct RecordLayout<GdsArenaUnion> {
    using R = GdsArenaUnion;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::LastSeasonSchedule>, Field<4, &R::ArenaUnionItems>, Field<5, &R::TimeSchedule>>;
};
