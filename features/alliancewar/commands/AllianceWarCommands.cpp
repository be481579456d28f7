#include "features/alliancewar/commands/AllianceWarCommands.h"

#include <string>

#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "net/CommandCatalogue.h"

void RegisterAllianceWarCommands() {
    // Built by the screens with the alliance mirror; neither stashed nor pushed.
    CommandCatalogue::Add(
        {std::string(AllianceWarPlayerApplyCommand::WireName), CommandFamily::Alliance, false, false, false, nullptr});
}
