/*
 * Sets up the team share feature in one call: the share command becomes rebuildable from stored
 * request text, and the screens and the reset hook are put in their registries.
 */
#include "features/teamshare/TeamShareRegistration.h"

#include <string>

#include "features/teamshare/ShareTeamInfoCommand.h"
#include "features/teamshare/TeamShareChannelSelectPanel.h"
#include "features/teamshare/TeamShareView.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterTeamShare() {
    // Stashed until answered, so a stashed share is rebuilt from its own request keys.
    CommandCatalogue::Add({std::string(ShareTeamInfoCommand::Command), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               // Gives null when a parameter cannot be read, such as an unknown
                               // arena kind.
                               return ShareTeamInfoCommand::FromRequest(time, std::move(data), parameters);
                           }});
    TeamShareView::Register();
    TeamShareChannelSelectPanel::RegisterType();
    StaticResetRegistry::Add("TeamShareView", &TeamShareView::ResetStaticFields);
}
