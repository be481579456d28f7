/*
 * Claims one star chest and applies the server's answer. RequestData describes the chest to the
 * server, and ResponseProcess later reads the reward, grants it and records the claim in the
 * player's GainedStars mask for the province and mode. The box index is used only on this side,
 * where ChestBit turns it into the mask bit. The success event is raised last, so its listeners
 * already see the reward granted and the chest marked.
 */
#include "features/campaign/commands/CollectProvinceStarRewardCommand.h"

#include "features/campaign/commands/CampaignRewardReply.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

CollectProvinceStarRewardCommand::CollectProvinceStarRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   std::string provinceId, GdsEnumStageMode stageMode,
                                                                   int32_t stars, int32_t boxIndex)
    : AbstractUserCommand(time, std::move(data)),
      provinceId(std::move(provinceId)),
      stageMode(stageMode),
      stars(stars),
      boxIndex(boxIndex) {}

nlohmann::ordered_json CollectProvinceStarRewardCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["province_id"] = provinceId;
    parameters["stage_mode"] = std::string(Stage::ModeKey(stageMode));
    parameters["star"] = stars;
    // A two-element array: the command name, then its parameters, which keep the order they were
    // inserted in.
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

std::optional<int32_t> CollectProvinceStarRewardCommand::ChestBit(int32_t boxIndex) {
    // A shift of 32 or more (or a negative one) is undefined; the shift itself runs unsigned so that bit 31 is
    // the sign bit of the stored mask.
    if (boxIndex < 0 || boxIndex > 31) return std::nullopt;
    // Box 0 gives 1, box 3 gives 8 and box 31 gives -2147483648.
    return static_cast<int32_t>(uint32_t{1} << static_cast<uint32_t>(boxIndex));
}

void CollectProvinceStarRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    // Read and checked whole first: an unreadable reward fails the claim with nothing granted or marked.
    std::shared_ptr<YieldResult> granted = CampaignRewardReply::Read(reply);
    CampaignRewardReply::Gain(user.get(), *granted);
    const std::optional<int32_t> bit = ChestBit(boxIndex);
    if (!bit) {
        engine::Log::Error("collect_province_star_reward: the box index " + std::to_string(boxIndex) + " of province " +
                           provinceId + " has no bit in the chest mask; nothing is marked");
    } else if (user) {
        // Both optionals may still be empty before the first claim, so each level is created on
        // demand.
        if (!user->StageProvinces) user->StageProvinces.emplace();
        StageProvince& province = (*user->StageProvinces)[provinceId];
        if (!province.GainedStars) province.GainedStars.emplace();
        // emplace stores the bit as the whole mask when the mode has none yet; otherwise the bit
        // is merged below. A mask of 5 (boxes 0 and 2) joined with box 1's bit 2 becomes 7, and
        // claiming a marked box again changes nothing.
        auto [mask, added] = province.GainedStars->emplace(stageMode, *bit);
        if (!added)
            mask->second = static_cast<int32_t>(static_cast<uint32_t>(mask->second) | static_cast<uint32_t>(*bit));
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(granted)));
}
