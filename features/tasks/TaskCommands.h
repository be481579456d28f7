#pragma once
// The main-task and activity-task commands' rows and builders in the command catalogue.

void RegisterTaskCommands();
// The activity-task rows alone; RegisterTaskCommands adds them too.
void RegisterActiveTaskCommands();
