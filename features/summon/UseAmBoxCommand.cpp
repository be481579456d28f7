#include "features/summon/UseAmBoxCommand.h"

#include <algorithm>
#include <utility>

#include "base/Wrapping.h"
#include "features/summon/SummonResultCodes.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/RewardReply.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

namespace Codes = SummonResultCodes;

UseAmBoxCommand::UseAmBoxCommand(int64_t time, std::shared_ptr<::Data> data, std::string boxId)
    : AbstractUserCommand(time, std::move(data)), _boxId(std::move(boxId)) {}

nlohmann::ordered_json UseAmBoxCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["box_id"] = _boxId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t UseAmBoxCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    const SummonAmBoxData* box =
        user && user->SummonAmBoxDictionary ? user->SummonAmBoxDictionary->get(_boxId) : nullptr;
    if (!box) return Codes::BoxUnknown;
    const GdsAmBox* design = OptionalRecord(GdsManager::IdAmBoxDictionary, _boxId);
    if (!design) {
        engine::Log::Error("UseAmBoxCommand: the box \"" + _boxId + "\" has no design record");
        return Codes::BoxUnknown;
    }
    if (box->SummonAmBoxSummonTimes < design->Times) return Codes::BoxNotFilled;
    if (box->SummonAmBoxOpenBoxTimes >= design->MaxTimesPerCycle) return Codes::BoxCycleUsedUp;
    return 0;
}

void UseAmBoxCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->SummonAmBoxDictionary) return;
    SummonAmBoxData* box = user->SummonAmBoxDictionary->get(_boxId);
    const GdsAmBox* design = OptionalRecord(GdsManager::IdAmBoxDictionary, _boxId);
    if (box && design) {
        const int32_t filled = design->Times == 0 ? 0 : box->SummonAmBoxSummonTimes / design->Times;
        const int32_t opened =
            std::max(0, std::min(filled, base::WrapSub(design->MaxTimesPerCycle, box->SummonAmBoxOpenBoxTimes)));
        box->SummonAmBoxSummonTimes = base::WrapSub(box->SummonAmBoxSummonTimes, base::WrapMul(opened, design->Times));
        box->SummonAmBoxOpenBoxTimes = base::WrapAdd(box->SummonAmBoxOpenBoxTimes, opened);
    }
    // The live map, held through the player state.
    changeInfo.Set(std::shared_ptr<Dict<SummonAmBoxData>>(user, &*user->SummonAmBoxDictionary));
}

void UseAmBoxCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> result;
    if (std::shared_ptr<::UserData> user = UserData())
        result = RewardReply::Gain(*user, reply, RewardReply::Order::B, false).Result;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
