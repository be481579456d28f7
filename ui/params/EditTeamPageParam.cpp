/*
 * Fills the team editor's parameter in five ways, one constructor for each kind of fight, told
 * apart by argument count and types. Each copies its arguments into the fields without checking
 * them, so a wrong mode or an absent id passes through unnoticed. Fields that a constructor leaves
 * out keep the initial values of the declaration.
 */
#include "ui/params/EditTeamPageParam.h"

#include <utility>

EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                                     const std::optional<std::string>& modesDataId, std::string teamId,
                                     GdsEnumArenaType arenaType, std::optional<int32_t> selectPos,
                                     const std::optional<std::string>& eventTowerId, bool showChangeFormation)
    : Mode(mode),
      ModesDataId(modesDataId),
      StageId(stageId),
      TeamId(std::move(teamId)),
      ArenaType(arenaType),
      EventTowerId(eventTowerId),
      SelectPos(selectPos),
      ShowChangeFormation(showChangeFormation) {}

// The fifth argument alone separates this from the arena overload when six are passed: text
// selects the challenge event. ArenaType is set to None explicitly, since its initial value is a
// real arena.
EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                                     const std::optional<std::string>& modesDataId, std::string teamId,
                                     const std::optional<std::string>& challengeEventId,
                                     int32_t challengeEventModesIndex)
    : Mode(mode),
      ModesDataId(modesDataId),
      StageId(stageId),
      TeamId(std::move(teamId)),
      ArenaType(GdsEnumArenaType::None),
      ChallengeEventId(challengeEventId),
      ChallengeEventModesIndex(challengeEventModesIndex) {}

EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId,
                                     const std::optional<std::string>& gveId)
    : Mode(mode), TeamId(std::move(teamId)), ArenaType(GdsEnumArenaType::None), GveId(gveId) {}

// ArenaType is not set here, so it stays Junior rather than None. An empty selectPos means that no
// position was asked for.
EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId,
                                     const std::optional<std::string>& stageId, bool autoSignUp,
                                     std::optional<int32_t> selectPos)
    : Mode(mode), StageId(stageId), TeamId(std::move(teamId)), AutoSignUp(autoSignUp), SelectPos(selectPos) {}

// Here modesDataId comes before stageId, the reverse of the stage and challenge overloads. Both
// have the same type, so swapped arguments still compile.
EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, std::string teamId,
                                     const std::optional<std::string>& modesDataId,
                                     const std::optional<std::string>& stageId,
                                     const std::optional<std::string>& fightType,
                                     const std::optional<std::string>& spQuestSetId, int32_t spQuestModeIndex)
    : Mode(mode),
      ModesDataId(modesDataId),
      StageId(stageId),
      TeamId(std::move(teamId)),
      FightType(fightType),
      SpQuestSetId(spQuestSetId),
      SpQuestModeIndex(spQuestModeIndex) {}
