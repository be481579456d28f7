#include "features/battlelog/BattleLogRegistration.h"

#include <string>

#include "features/battlelog/BattleLogCommands.h"
#include "features/battlelog/BriefBattleLogItem.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterBattleLog() {
    // Sent by the inbox and the row, never stashed, so never rebuilt from a request.
    for (std::string_view name :
         {GetBattleLogsCommand::Command, CollectBattleLogCommand::Command, ShareBattleLogCommand::Command})
        CommandCatalogue::Add({std::string(name), CommandFamily::Player, false, false, false, nullptr});
    BriefBattleLogItem::RegisterType();
    StaticResetRegistry::Add("BriefBattleLogItem", &BriefBattleLogItem::ResetStaticFields);
}
