#pragma once
// The campaign records' lookups in the game data store, in one place: by id (null when the table's index
// lacks it), the battle layout by the table's item lookup (which fails for an unknown id), and the
// provinces in table order.

#include <functional>
#include <string_view>

class GdsBattleBuff;
class GdsBattleView;
class GdsProvince;
class GdsSeason;
class GdsStage;

namespace campaign_tables {

const GdsSeason* FindSeason(std::string_view id);
const GdsProvince* FindProvince(std::string_view id);
const GdsStage* FindStage(std::string_view id);
const GdsBattleBuff* FindBattleBuff(std::string_view id);
// The "BattleView" record of the id; an id that the table lacks fails with the store's not-found error.
const GdsBattleView* BattleViewItem(std::string_view id);
// Walks the "Province" table in file order, decoding each record it reaches, while visit returns true.
void ForEachProvince(const std::function<bool(const GdsProvince&)>& visit);

}  // namespace campaign_tables
