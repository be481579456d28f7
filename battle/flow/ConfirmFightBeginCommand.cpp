/*
 * Confirms a fight begin and, for a titan fight, settles its price on the client. GetResultCode
 * does the reading and checking and leaves the cost and the parsed reply in members;
 * ServerClientCommonUpdateData then pays and publishes exactly those. The check must therefore
 * come first.
 */
#include "battle/flow/ConfirmFightBeginCommand.h"

#include <algorithm>

#include "battle/flow/TitanFightBeginCommand.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

ConfirmFightBeginCommand::ConfirmFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, ::FightType fightType,
                                                   nlohmann::ordered_json responseData)
    : AbstractUserCommand(time, std::move(data)), _fightType(fightType), _responseData(std::move(responseData)) {}

nlohmann::ordered_json ConfirmFightBeginCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["fight_type"] = static_cast<int32_t>(_fightType);
    parameters["response_data"] = _responseData;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t ConfirmFightBeginCommand::GetResultCode() {
    if (_fightType != ::FightType::Titan) return 0;
    auto record = std::make_shared<TitanFightBeginResponseData>();
    try {
        record_json::ReadChecked(_responseData, *record);
    } catch (const record_json::JsonReadError&) {
        return UnreadableResponseCode;
    }
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, record->StageId);
    if (!stage) return UnreadableResponseCode;
    auto cost = TitanFightBeginCommand::ModeFightCost(*stage, record->ModesDataId);
    if (!cost) return UnreadableResponseCode;
    const std::shared_ptr<::UserData> user = UserData();
    for (const auto& item : *cost)
        if (!user || !item->Check(user.get(), nullptr)) return TitanFightBeginCommand::CostNotMetCode;
    // Kept only when every item has passed, so a refused check hands no new cost or reply to the
    // update.
    _fightCost = std::move(*cost);
    _titanFightBeginResponseData = std::move(record);
    return 0;
}

// Without a successful check before it, a titan update would find an empty cost list and a null
// record: it would pay nothing and clear the titan response.
void ConfirmFightBeginCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (_fightType != ::FightType::Titan) return;
    const std::shared_ptr<::UserData> user = UserData();
    if (user)
        for (const auto& item : _fightCost) item->Consume(user.get(), nullptr, 0);
    TitanFightBeginCommand::ResponseData = _titanFightBeginResponseData;
}
