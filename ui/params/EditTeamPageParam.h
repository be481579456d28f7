#pragma once
// The team editor's parameter ("EditTeamPage"): the mode it edits in, the stage or mode data a fight starts
// from, the team shown first and the identifiers of the mode's fight (arena, challenge event, co-op, event
// tower, SP quest). A field a constructor does not set keeps its initial value; the arena type then reads
// Junior, which only the arena-defence mode reads.

#include <cstdint>
#include <optional>
#include <string>

#include "player/PlayerEnums.h"
#include "ui/params/ParamRecord.h"

struct EditTeamPageParam : ParamRecord {
    EditTeamPageModeEnum Mode = EditTeamPageModeEnum::Default;
    std::optional<std::string> ModesDataId;
    std::optional<std::string> StageId;
    std::string TeamId;
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    std::optional<std::string> ChallengeEventId;
    int32_t ChallengeEventModesIndex = 0;
    std::optional<std::string> GveId;
    // Sign up for the alliance war once the defence team is saved.
    bool AutoSignUp = false;
    std::optional<std::string> EventTowerId;
    // The position selected in the selected team when the editor opens.
    std::optional<int32_t> SelectPos;
    bool ShowChangeFormation = false;
    // An SP quest stage's fight type (decimal text), quest set and mode index.
    std::optional<std::string> FightType;
    std::optional<std::string> SpQuestSetId;
    int32_t SpQuestModeIndex = 0;

    // A stage or arena team; callers that mean no arena pass None.
    EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                      const std::optional<std::string>& modesDataId, std::string teamId, GdsEnumArenaType arenaType,
                      std::optional<int32_t> selectPos, const std::optional<std::string>& eventTowerId,
                      bool showChangeFormation);
    // A challenge event's mode; no arena.
    EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                      const std::optional<std::string>& modesDataId, std::string teamId,
                      const std::optional<std::string>& challengeEventId, int32_t challengeEventModesIndex);
    // A co-op team; no stage and no arena.
    EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId, const std::optional<std::string>& gveId);
    // An alliance-war team.
    EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId, const std::optional<std::string>& stageId,
                      bool autoSignUp, std::optional<int32_t> selectPos);
    // An SP quest stage.
    EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId, const std::optional<std::string>& modesDataId,
                      const std::optional<std::string>& stageId, const std::optional<std::string>& fightType,
                      const std::optional<std::string>& spQuestSetId, int32_t spQuestModeIndex);
};
