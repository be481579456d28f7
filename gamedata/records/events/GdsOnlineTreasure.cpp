#include "gamedata/records/events/GdsOnlineTreasure.h"

#include "gamedata/records/events/EntryLists.h"
#include "gamedata/store/GdsRow.h"

GdsOnlineTreasure::GdsOnlineTreasure(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    OnlineTreasureId = GdsRow::Text(row, "id");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    RewardList = entry_lists::Entries<Yield>(row, "reward_list");
    OnlineList = entry_lists::Int32Entries(row, "online_list");
    IsAccumulated = GdsRow::Bool(row, "accumulated");
}
