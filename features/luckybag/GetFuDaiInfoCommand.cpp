/*
 * Asks the server for one bag's state and stores the answer. ResponseProcess puts the parsed bag
 * into the common table before it raises the success event, so handlers that look the bag up find
 * the new entry.
 */
#include "features/luckybag/GetFuDaiInfoCommand.h"

#include "features/events/ReplyMember.h"
#include "net/CommonData.h"
#include "net/records/LuckyData.h"

GetFuDaiInfoCommand::GetFuDaiInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string luckyBagId,
                                         bool isManual)
    : AbstractUserCommand(time, std::move(data)), LuckyBagId(std::move(luckyBagId)), IsManual(isManual) {}

nlohmann::ordered_json GetFuDaiInfoCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["id"] = LuckyBagId;
    parameters["is_manual"] = IsManual;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void GetFuDaiInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto bag = std::make_shared<LuckyData>(ReadReplyMember<LuckyData>(reply, "lucky_bag"));
    if (!CommonData::LuckyDataDicUserData) CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
    // The entry is replaced by a new object and not overwritten; a holder of the earlier pointer
    // keeps the old state until it looks the bag up again.
    CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign(LuckyBagId, bag);
    // The response routing hands the bag to its screens.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(bag));
}
