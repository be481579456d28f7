/*
 * Claims the reward for a newly available difficulty and records the unlock. RequestData sends the
 * season and mode; ResponseProcess grants the reward, writes true into the season's
 * ExtraDifficulty entry and then tells listeners. That entry is what SaveSeasonDifficultyCommand
 * checks before it lets a harder mode be chosen.
 */
#include "features/campaign/commands/GetStageModeUnlockYieldCommand.h"

#include "features/campaign/commands/CampaignRewardReply.h"
#include "player/UserData.h"
#include "ui/params/ForcePopupParams.h"

GetStageModeUnlockYieldCommand::GetStageModeUnlockYieldCommand(int64_t time, std::shared_ptr<::Data> data,
                                                               std::string seasonId, GdsEnumStageMode stageMode)
    : AbstractUserCommand(time, std::move(data)), seasonId(std::move(seasonId)), stageMode(stageMode) {}

nlohmann::ordered_json GetStageModeUnlockYieldCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["season_id"] = seasonId;
    parameters["stage_mode"] = std::string(Stage::ModeKey(stageMode));
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

void GetStageModeUnlockYieldCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    // Read and checked whole first: an unreadable reward fails the claim with nothing granted or marked.
    std::shared_ptr<YieldResult> granted = CampaignRewardReply::Read(reply);
    CampaignRewardReply::Gain(user.get(), *granted);
    if (user) {
        // The map may not exist before the first unlock. Writing true again for the same mode is
        // harmless, so a repeated reply leaves one entry.
        if (!user->ExtraDifficulty) user->ExtraDifficulty.emplace();
        (*user->ExtraDifficulty)[seasonId].insert_or_assign(stageMode, true);
    }
    // The season and mode travel with the reward so that a listener can tell which unlock it
    // belongs to. The reward is moved in last, after Gain has used it.
    auto info = std::make_shared<StageModeUnlockInfo>();
    info->SeasonId = seasonId;
    info->StageMode = stageMode;
    info->YieldResult = std::move(granted);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(info)));
}
