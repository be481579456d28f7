#pragma once
// The team editor's parameter ("EditTeamPage"): the mode it edits in, the stage or mode data a fight starts
// from, the team shown first, the arena of an arena team, the slot selected first, the event tower of a tower
// team and whether the formation can be changed.

#include <cstdint>
#include <optional>
#include <string>

#include "player/PlayerEnums.h"
#include "ui/params/ParamRecord.h"

struct EditTeamPageParam : ParamRecord {
    EditTeamPageModeEnum Mode = EditTeamPageModeEnum::Default;
    std::optional<std::string> StageId;
    std::optional<std::string> ModesDataId;
    std::string TeamId;
    GdsEnumArenaType ArenaType = GdsEnumArenaType::None;
    int32_t SelectPos = 0;
    std::optional<std::string> EventTowerId;
    bool ShowChangeFormation = false;

    EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                      const std::optional<std::string>& modesDataId, std::string teamId, GdsEnumArenaType arenaType,
                      int32_t selectPos, const std::optional<std::string>& eventTowerId, bool showChangeFormation);
};
