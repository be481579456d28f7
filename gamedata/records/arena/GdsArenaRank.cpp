#include "gamedata/records/arena/GdsArenaRank.h"

#include "gamedata/records/campaign/CampaignJson.h"

using campaign_json::Int32;
using campaign_json::Text;

GdsArenaRank::GdsArenaRank(const nlohmann::ordered_json& row)
    : GdsAbstractBase(row),
      DisplayName(Text(row, "display_name")),
      RankScoreMin(Int32(row, "rank_score_min")),
      RankScoreMax(Int32(row, "rank_score_max")),
      RankIcon(Text(row, "rank_icon")),
      Rank(Int32(row, "rank_enum")),
      RankEnum(static_cast<GdsEnumArenaRanking>(Rank)) {}
