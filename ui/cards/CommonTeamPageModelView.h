#pragma once
// The model of a team page: the table of teams shown and the team type it edits. The editor mode, the arena
// and the selected team are statics shared by every team page, and the team-slot hero card's tap reads them,
// so the last page filled decides what a card opens.

#include <memory>
#include <optional>
#include <string>

#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"

class UserData;

class CommonTeamPageModelView : public ModelViewBase {
public:
    GdsEnumTeamType TeamType = GdsEnumTeamType::Default;
    static inline GdsEnumArenaType ArenaType = GdsEnumArenaType::None;
    static inline EditTeamPageModeEnum TeamPageModeEnum = EditTeamPageModeEnum::Default;
    static inline std::optional<std::string> SelectTeamId;
    // Team id -> team; ids are decimal integers.
    std::optional<Dict<TeamData>> Teams;

    // The player data of the current login.
    static const std::shared_ptr<::UserData>& UserData();

    bool DataReady() const override { return Teams.has_value(); }
    void SetData(GdsEnumTeamType teamType, std::optional<std::string> teamId, GdsEnumArenaType arenaType,
                 std::optional<Dict<TeamData>> teams);
    void ClearData() override;
    void UpdateInternalData() override;

    // The editor mode of a team type; none for a value outside the table.
    static std::optional<EditTeamPageModeEnum> ModeOf(GdsEnumTeamType teamType);

    static void ResetStaticFields();
};
