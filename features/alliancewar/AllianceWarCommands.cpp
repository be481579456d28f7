#include "features/alliancewar/AllianceWarCommands.h"

#include <string>

#include "features/alliancewar/AllianceWarPlayerApplyCommand.h"
#include "net/CommandCatalogue.h"

void RegisterAllianceWarCommands() {
    // Built by the screens with the alliance mirror; neither stashed nor pushed.
    CommandCatalogue::Add(
        {std::string(AllianceWarPlayerApplyCommand::WireName), CommandFamily::Alliance, false, false, false, nullptr});
}
