#pragma once
// What the team widgets share with the team editor and the arena challenge screen, kept here because both
// screens live above ui: the five hero slot keys of a team in slot order (the challenge screen's
// HeroKeyList), the team editors' selected team (the editor model view's CurrentSelectTeam), whose every
// write raises SelectedTeamChangedEvent, and the editor's mode with its event keys and arena type, which the
// troop cards of this layer read for their constraints.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "player/PlayerEnums.h"

class TeamEditorState {
public:
    static constexpr std::array<std::string_view, 5> HeroKeyList{"0", "1", "2", "3", "4"};

    static const std::optional<std::string>& CurrentSelectTeam() { return currentSelectTeam_; }
    static void SetCurrentSelectTeam(std::optional<std::string> teamId);
    // Raised after every write of the selected team, with the new id.
    static inline Event<const std::optional<std::string>&> SelectedTeamChangedEvent;

    // The editor's mode and the keys of the challenge event or event tower it edits for.
    static inline EditTeamPageModeEnum Mode = EditTeamPageModeEnum::Default;
    static inline std::string ChallengeEventId;
    static inline int32_t ChallengeEventModesIndex = 0;
    static inline std::string EventTowerId;
    // The arena whose defence team the editor edits; the tournament's takes the tournament constraints.
    static inline GdsEnumArenaType ArenaType = GdsEnumArenaType::None;

    static void ResetStaticFields();

private:
    static inline std::optional<std::string> currentSelectTeam_;
};
