#pragma once
// The main-task, activity-task and guide-task commands' rows and builders in the command catalogue.

void RegisterTaskCommands();
// The activity-task rows alone; RegisterTaskCommands adds them too.
void RegisterActiveTaskCommands();
