/*
 * Checks and applies the use of one battle item. The slot name ties a team's two maps together,
 * Items giving the item id and ItemNum the uses, so both are read and erased by the same key.
 */
#include "battle/flow/PveConsumeItemCommand.h"

#include "base/Wrapping.h"
#include "battle/flow/StageModes.h"
#include "net/CommonData.h"
#include "player/UserData.h"

namespace {

// The first item slot of the team that holds the item; null when none does.
const std::string* SlotOf(const TeamData& team, std::string_view itemId) {
    for (const auto& [slot, id] : team.Items)
        if (id == itemId) return &slot;
    return nullptr;
}

}  // namespace

PveConsumeItemCommand::PveConsumeItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId)
    : AbstractUserCommand(time, std::move(data)), _id(std::move(itemId)) {}

nlohmann::ordered_json PveConsumeItemCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["item_id"] = _id;
    parameters["in_battle_team"] =
        CommonData::InBattleTeam ? nlohmann::ordered_json(*CommonData::InBattleTeam) : nlohmann::ordered_json();
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t PveConsumeItemCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // The order decides the code: a player without the item gets 120 even when no team is in
    // battle.
    if (!user || user->GetItemCountByItemId(_id) < 1) return NoItemCode;
    if (!CommonData::InBattleTeam) return NoSlotCode;
    // Copied before the search, because the slot pointer found next points into this copy.
    _team = *CommonData::InBattleTeam;
    const std::string* slot = SlotOf(_team, _id);
    if (!slot) return NoSlotCode;
    const int32_t* uses = FindEntry(_team.ItemNum, *slot);
    if (!uses || *uses < 1) return NoUsesCode;
    return 0;
}

void PveConsumeItemCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->CostItem(_id, 1);
    user->AccumulateExpendPropCount = base::WrapAdd(user->AccumulateExpendPropCount, int64_t{1});
    // A stock of 2 drops to 1 and the teams keep the item; a stock of 1 drops to 0 and the loop
    // below runs.
    if (user->GetItemCountByItemId(_id) > 0 || !user->Teams) return;
    // The last one is spent: the item leaves every team.
    for (auto& [teamId, team] : *user->Teams) {
        const std::string* held = SlotOf(team, _id);
        if (!held) continue;
        // Copied because held points at the key inside Items, which the first erase destroys while
        // the second still needs it.
        const std::string slot = *held;
        team.Items.erase(slot);
        team.ItemNum.erase(slot);
    }
}
