/*
 * Fills a kingdom record from its row and tests whether a given time still falls in the kingdom's
 * new period.
 */
#include "gamedata/units/GdsKingdom.h"

#include "base/Wrapping.h"
#include "gamedata/store/JsonRows.h"

GdsKingdom::GdsKingdom(const GdsJsonRow& row) : GdsAbstractBase(row) {
    ProvinceOpen = json_rows::TextEntries(row, "province_open");
    DisplayName = GetText(row, "display_name");
    // A fund id met twice keeps the later prize.
    for (const auto& [fund, prize] : GetDataFromObject<GdsJsonRow>(row, "kingdom_fund_prize"))
        KingdomFundPrizeDictionary.insert_or_assign(fund, ReadText(prize));
    TotalProtection = json_rows::RequiredInt32(row, "total_protection");
    NewPeriod = json_rows::RequiredInt32(row, "new_period");
    OpArea = GetText(row, "op_area");
    ArenaUnionId = GetText(row, "arena_union_id");
}

bool GdsKingdom::IsInPeriod(int64_t time, int64_t createTime) const {
    // Created at 1000 with NewPeriod 600, the kingdom is new at 1599 but not at 1600.
    return time < base::WrapAdd(createTime, static_cast<int64_t>(NewPeriod));
}
