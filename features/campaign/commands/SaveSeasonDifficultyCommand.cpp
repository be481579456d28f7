/*
 * Checks a difficulty choice, stores it locally and describes it to the server. GetResultCode
 * reads ExtraDifficulty and SelectedSeasonDifficulty, and ServerClientCommonUpdateData writes the
 * latter. The check has to come before the write, because afterwards the same harder mode would
 * count as already chosen.
 */
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"

#include "player/UserData.h"

SaveSeasonDifficultyCommand::SaveSeasonDifficultyCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::string seasonId, GdsEnumStageMode stageMode)
    : AbstractUserCommand(time, std::move(data)), seasonId(std::move(seasonId)), stageMode(stageMode) {}

nlohmann::ordered_json SaveSeasonDifficultyCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["season_id"] = seasonId;
    parameters["stage_mode"] = std::string(Stage::ModeKey(stageMode));
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t SaveSeasonDifficultyCommand::GetResultCode() {
    // Easy passes before any player data is read, so it is accepted without a user, and choosing
    // it twice gives 0 and not 50002.
    if (stageMode == GdsEnumStageMode::Easy) return 0;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ExtraDifficulty) return DifficultyLocked;
    const auto* season = user->ExtraDifficulty->get(seasonId);
    const bool* unlocked = season ? season->get(stageMode) : nullptr;
    // A missing season, a missing mode and a stored false all count as locked.
    if (!unlocked || !*unlocked) return DifficultyLocked;
    if (user->SelectedSeasonDifficulty) {
        const GdsEnumStageMode* chosen = user->SelectedSeasonDifficulty->get(seasonId);
        if (chosen && *chosen == stageMode) return DifficultyAlreadyChosen;
    }
    return 0;
}

void SaveSeasonDifficultyCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // Easy can pass the check with no user, so a null user has to be tolerated here.
    if (!user) return;
    if (!user->SelectedSeasonDifficulty) user->SelectedSeasonDifficulty.emplace();
    user->SelectedSeasonDifficulty->insert_or_assign(seasonId, stageMode);
}
