/*
 * Flips a troop's lock through a shared pointer that GetResultCode takes from TroopDictionary, so
 * the update step changes the very object the player holds.
 */
#include "features/heroes/commands/ChangeTroopLockCommand.h"

#include "player/TroopData.h"
#include "player/UserData.h"

ChangeTroopLockCommand::ChangeTroopLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string troopId)
    : AbstractUserCommand(time, std::move(data)), _troopId(std::move(troopId)) {}

nlohmann::ordered_json ChangeTroopLockCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["troop_id"] = _troopId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t ChangeTroopLockCommand::GetResultCode() {
    // Cleared first because the code below assigns only on a hit; otherwise a failed lookup would
    // keep an earlier call's troop and return 0.
    _troopData = nullptr;
    if (std::shared_ptr<::UserData> user = UserData(); user && user->TroopDictionary) {
        auto it = user->TroopDictionary->find(_troopId);
        if (it != user->TroopDictionary->end()) _troopData = it->second;
    }
    return _troopData ? 0 : TroopIndexNotAvailable;
}

void ChangeTroopLockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (_troopData) _troopData->IsLock = !_troopData->IsLock;
}
