/*
 * Flips a hero's lock in two steps that share _heroData: GetResultCode looks the hero up and keeps
 * it, then ServerClientCommonUpdateData flips that instance, so the lookup has to run first.
 */
#include "features/heroes/commands/ChangeHeroLockCommand.h"

#include "player/HeroData.h"
#include "player/UserData.h"

ChangeHeroLockCommand::ChangeHeroLockCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), _heroId(std::move(heroId)) {}

nlohmann::ordered_json ChangeHeroLockCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = _heroId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t ChangeHeroLockCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // Assigned on a miss too, so a hero found by an earlier call does not linger.
    _heroData = user ? user->GetSharedHeroDataByGuid(_heroId) : nullptr;
    return _heroData ? 0 : HeroNotAvailable;
}

void ChangeHeroLockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (_heroData) _heroData->IsLock = !_heroData->IsLock;
}
