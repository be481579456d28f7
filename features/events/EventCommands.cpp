#include "features/events/EventCommands.h"

#include "features/events/ScheduledTaskCommands.h"
#include "net/CommandCatalogue.h"

void RegisterEventCommands() {
    // Built by the player state's checks with the event id.
    CommandCatalogue::AddIssued<ScheduledTaskCreateCommand, std::string>(ScheduledTaskCreateCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskUnregisterCommand, std::string>(ScheduledTaskUnregisterCommand::WireName,
                                                                             false);
    CommandCatalogue::AddIssued<ScheduledTaskClearCommand, std::string>(ScheduledTaskClearCommand::WireName, false);
}
