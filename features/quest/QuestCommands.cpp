#include "features/quest/QuestCommands.h"

#include "features/quest/DailyQuestRefreshCommand.h"
#include "features/quest/QuestAutoCommands.h"
#include "net/CommandCatalogue.h"

void RegisterQuestCommands() {
    // Built by the player state: the automatic ones by its producers, the daily refresh by its tick check.
    CommandCatalogue::AddIssued<QuestCompleteCommand, std::string>(QuestCompleteCommand::Command, true);
    CommandCatalogue::AddIssued<ToLFinishAutoCommand>(ToLFinishAutoCommand::Command, true);
    CommandCatalogue::AddIssued<DailyQuestRefreshCommand>(DailyQuestRefreshCommand::Command, false);
}
