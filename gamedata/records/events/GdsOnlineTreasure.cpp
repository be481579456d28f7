/*
 * Copies an online-time chest row into a record.
 */
#include "gamedata/records/events/GdsOnlineTreasure.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

GdsOnlineTreasure::GdsOnlineTreasure(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    OnlineTreasureId = GdsRow::Text(row, "id");
    UnlockCost = std::make_shared<Cost>(GdsRow::Value(row, "unlock_cost"));
    RewardList = json_rows::Entries<Yield>(row, "reward_list");
    // Entry i here is the online time for entry i of RewardList, so the two columns must keep the
    // same order.
    OnlineList = json_rows::Int32Entries(row, "online_list");
    IsAccumulated = GdsRow::Bool(row, "accumulated");
}
