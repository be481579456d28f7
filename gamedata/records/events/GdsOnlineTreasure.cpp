#include "gamedata/records/events/GdsOnlineTreasure.h"

#include "gamedata/records/events/RowLists.h"
#include "gamedata/store/GdsRow.h"

GdsOnlineTreasure::GdsOnlineTreasure(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    OnlineTreasureId = GdsRow::Text(row, "id");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    RewardList = row_lists::Entries<Yield>(row, "reward_list");
    OnlineList = row_lists::Int32s(row, "online_list");
    IsAccumulated = GdsRow::Bool(row, "accumulated");
}
