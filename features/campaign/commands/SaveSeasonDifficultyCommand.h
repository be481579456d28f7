#pragma once
// "save_season_difficulty": stores the difficulty the player chose for a season. Easy is always allowed; a
// harder mode must be unlocked in the season (50001) and not already chosen (50002). The choice is written
// locally when the check passes; the reply carries nothing, so the base raises Response without data.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractUserCommand.h"

class SaveSeasonDifficultyCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "save_season_difficulty";
    // The mode is not unlocked in the season.
    static constexpr int32_t DifficultyLocked = 50001;
    // The mode is already the season's chosen one.
    static constexpr int32_t DifficultyAlreadyChosen = 50002;

    SaveSeasonDifficultyCommand(int64_t time, std::shared_ptr<::Data> data, std::string seasonId,
                                GdsEnumStageMode stageMode);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // Adds or replaces the season's entry of SelectedSeasonDifficulty; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string seasonId;
    const GdsEnumStageMode stageMode;
};
