/*
 * Sends one slot's remind-me choice to the server and writes the same value into the player's own
 * record.
 */
#include "features/shop/ads/ChangeAdViewFlagCommand.h"

#include <utility>

#include "features/shop/ads/AdViewSettings.h"
#include "player/UserData.h"

ChangeAdViewFlagCommand::ChangeAdViewFlagCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum typeEnum,
                                                 bool isShow)
    : AbstractUserCommand(time, std::move(data)), TypeEnum(typeEnum), IsShow(isShow) {}

nlohmann::ordered_json ChangeAdViewFlagCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["ad_type"] = AdKindKey(TypeEnum);
    parameters["is_show"] = IsShow;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ChangeAdViewFlagCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->AdViewDic) return;
    // The lookup uses the same key that is sent as "ad_type", so the request and the local change
    // mean the same slot. A missing record is not created.
    if (AdView* view = user->AdViewDic->get(AdKindKey(TypeEnum))) view->AdShowFlag = IsShow;
}
