/*
 * Fills a defender formation record and its entries from JSON, through the member initialisers
 * alone.
 */
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;

RankingFormationInfo::RankingFormationInfo(const Json& object)
    : FormationList(Text(object, "formation")),
      ShowPicPath(Text(object, "show_pic")),
      DisplayName(Text(object, "display_name")) {}

// Throws when "formation_list" is missing or holds an element that is not an object. UnLockCost is
// never null after this constructor.
GdsDefenderFormationSetting::GdsDefenderFormationSetting(const Json& row)
    : GdsAbstractBase(row),
      FormationList(json_rows::ObjectEntries<RankingFormationInfo>(row, "formation_list")),
      CooLDown(json_rows::Int32(row, "cool_down")),
      UnLockCost(std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"))) {}
