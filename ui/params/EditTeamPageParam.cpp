#include "ui/params/EditTeamPageParam.h"

#include <utility>

EditTeamPageParam::EditTeamPageParam(EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                                     const std::optional<std::string>& modesDataId, std::string teamId,
                                     GdsEnumArenaType arenaType, int32_t selectPos,
                                     const std::optional<std::string>& eventTowerId, bool showChangeFormation)
    : Mode(mode),
      StageId(stageId),
      ModesDataId(modesDataId),
      TeamId(std::move(teamId)),
      ArenaType(arenaType),
      SelectPos(selectPos),
      EventTowerId(eventTowerId),
      ShowChangeFormation(showChangeFormation) {}
