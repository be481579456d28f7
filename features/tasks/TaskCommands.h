#pragma once
// The main-task commands' rows and builders in the command catalogue.

void RegisterTaskCommands();
