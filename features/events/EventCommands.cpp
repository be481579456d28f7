#include "features/events/EventCommands.h"

#include "features/events/FuDaiPopupShowCommand.h"
#include "features/events/GetFuDaiInfoCommand.h"
#include "features/events/RefreshArmsRaceCommand.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/events/SeasonEventAutoCommands.h"
#include "features/events/spseason/SpQuestSetView.h"
#include "net/CommandCatalogue.h"

void RegisterEventCommands() {
    // Built by the player state's checks with the event id.
    CommandCatalogue::AddIssued<ScheduledTaskCreateCommand, std::string>(ScheduledTaskCreateCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskUnregisterCommand, std::string>(ScheduledTaskUnregisterCommand::WireName,
                                                                             false);
    CommandCatalogue::AddIssued<ScheduledTaskClearCommand, std::string>(ScheduledTaskClearCommand::WireName, false);
    // The season events' automatic commands, built by the player state's producers.
    CommandCatalogue::AddIssued<AddSeasonEventAutoCommand, SeasonEvent>(AddSeasonEventAutoCommand::Command, true);
    CommandCatalogue::AddIssued<SeasonEventStatusChangeAutoCommand, std::string, EventStatus, EventTimeSchedule>(
        SeasonEventStatusChangeAutoCommand::Command, true);
    CommandCatalogue::AddIssued<SeasonEventItemLimitRefreshAutoCommand, ServerSeasonEvent, std::string>(
        SeasonEventItemLimitRefreshAutoCommand::Command, true);
    // The lucky-bag pop-up reports itself when it opens.
    CommandCatalogue::AddIssued<FuDaiPopupShowCommand, std::string>(FuDaiPopupShowCommand::WireName, false);
    // The HUD and the event screens fetch the running lucky bags and arms races; sent, never stashed.
    CommandCatalogue::AddIssued<GetFuDaiInfoCommand, std::string, bool>(GetFuDaiInfoCommand::WireName, false);
    CommandCatalogue::AddIssued<RefreshArmsRaceCommand, std::string>(RefreshArmsRaceCommand::WireName, false);
    // The special quest set's banner, placed by the PVE hub.
    SpQuestSetView::Register();
}
