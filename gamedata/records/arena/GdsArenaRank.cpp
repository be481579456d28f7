/*
 * Fills an arena rank from its JSON row.
 */
#include "gamedata/records/arena/GdsArenaRank.h"

#include "gamedata/store/JsonRows.h"

using json_rows::Int32;
using json_rows::Text;

// RankEnum is cast from Rank, so Rank must stay declared before it; the cast does not check the
// range.
GdsArenaRank::GdsArenaRank(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row),
      DisplayName(Text(row, "display_name")),
      RankScoreMin(Int32(row, "rank_score_min")),
      RankScoreMax(Int32(row, "rank_score_max")),
      RankIcon(Text(row, "rank_icon")),
      Rank(Int32(row, "rank_enum")),
      RankEnum(static_cast<GdsEnumArenaRanking>(Rank)) {}
