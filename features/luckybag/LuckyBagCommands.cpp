/*
 * Sends the two reward requests and applies their replies through one shared ResponseProcess. It
 * parses and checks the whole reply, then replaces the bag's entry, grants the rewards and raises
 * the success event, in that order. Only opening a bag has a local effect, the gem payment.
 */
#include "features/luckybag/LuckyBagCommands.h"

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"
#include "net/records/LuckyData.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

LuckyBagRewardCommand::LuckyBagRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index,
                                             std::string bagId)
    : AbstractUserCommand(time, std::move(data)), Index(index), BagId(std::move(bagId)) {}

Json LuckyBagRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["index"] = Index;
    parameters["id"] = BagId;
    // Name() is virtual, so each derived command supplies its own wire name here.
    return Json::array({*Name(), std::move(parameters)});
}

void LuckyBagRewardCommand::ResponseProcess(const Json* reply) {
    auto bag = std::make_shared<LuckyData>(ReadReplyMember<LuckyData>(reply, "lucky_bag"));
    CommonRewardsGain rewards(Json::object());
    try {
        rewards = CommonRewardsGain(*reply);
    } catch (const record_json::JsonReadError& e) {
        throw FormatException(e.what());
    }
    // Checked before the table or the player is touched, so an exception up to this point leaves
    // both unchanged.
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    // An empty result stands in for a reply without one, so the success data is never null.
    if (!rewards.YieldResult) rewards.YieldResult = std::make_shared<YieldResult>();

    if (!CommonData::LuckyDataDicUserData) CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
    CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign(BagId, bag);
    if (std::shared_ptr<::UserData> user = UserData()) rewards.GainRewards(*user, ChannelType::Free);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(rewards.YieldResult));
}

void OpenFuDaiCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // Zero means a free opening or a price in another resource, so no gems are taken.
    if (GemConsume <= 0) return;
    if (std::shared_ptr<::UserData> user = UserData()) user->ConsumeGem(GemConsume, PlatformType::Android);
}
