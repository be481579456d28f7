#pragma once
// The team editor's statics that the hero and troop cards read: the selected team and slot, the working copies
// of the current mode's teams, the mode and its event keys, and the mode predicates. The selected team, the mode,
// the arena type and the event keys are kept in ui/cards' TeamEditorState, which the team widgets and troop
// cards below this layer share; the members here are references to it.

#include <cstdint>
#include <optional>
#include <string>

#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/cards/TeamEditorState.h"

class EditTeamPageModelView {
public:
    static const std::optional<std::string>& CurrentSelectTeam();
    static void SetCurrentSelectTeam(std::optional<std::string> teamId);

    static inline std::optional<std::string> CurrentSelectHeroId;
    static inline Dict<TeamData> Teams;  // id -> working copy
    static inline GdsEnumArenaType& ArenaType = TeamEditorState::ArenaType;
    static inline ::EditTeamPageModeEnum& EditTeamPageModeEnum = TeamEditorState::Mode;
    static inline std::string& ChallengeEventId = TeamEditorState::ChallengeEventId;
    static inline int32_t& ChallengeEventModesIndex = TeamEditorState::ChallengeEventModesIndex;
    static inline std::string& EventTowerId = TeamEditorState::EventTowerId;

    static bool IsArenaDefenseTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::ArenaDefenceTeam; }
    static bool IsChallengeEventTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::ChallengeEventTeam; }
    static bool IsChallengeBattleTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::ChallengeBattleTeam; }
    static bool IsGveTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::GveTeam; }
    static bool IsToLTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::ToLTeam; }
    static bool IsTournamentTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::TournamentTeam; }
    static bool IsGvgAttackTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::GvgAttack; }
    static bool IsEventTowerTeam() { return EditTeamPageModeEnum == ::EditTeamPageModeEnum::EventTower; }

    // Clears every static, the shared selected team included.
    static void ResetStaticFields();
};
