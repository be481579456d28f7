#pragma once
// Adds the quest sets' and daily quests' commands to the command catalogue.

void RegisterQuestCommands();
