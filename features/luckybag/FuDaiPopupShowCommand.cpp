/*
 * Builds the request that reports a shown lucky-bag pop-up and keeps the time sent back. The bag
 * id given to the constructor goes into the request and later finds the bag's entry in the common
 * table.
 */
#include "features/luckybag/FuDaiPopupShowCommand.h"

#include "features/events/ReplyMember.h"
#include "net/CommonData.h"
#include "net/records/LuckyData.h"

FuDaiPopupShowCommand::FuDaiPopupShowCommand(int64_t time, std::shared_ptr<::Data> data, std::string luckyBagId)
    : AbstractUserCommand(time, std::move(data)), _luckyBagId(std::move(luckyBagId)) {}

nlohmann::ordered_json FuDaiPopupShowCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["id"] = _luckyBagId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void FuDaiPopupShowCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const auto lastPopupTime = ReadReplyMember<int64_t>(reply, "last_popup_time");
    if (const auto& bags = CommonData::LuckyDataDicUserData) {
        auto it = bags->LuckyDataDic.find(_luckyBagId);
        // The entry is changed in place, so whoever shares its pointer sees the new time.
        if (it != bags->LuckyDataDic.end() && it->second) it->second->LastShowPopupTime = lastPopupTime;
    }
    // Nothing waits on this reply: no success is raised.
}
