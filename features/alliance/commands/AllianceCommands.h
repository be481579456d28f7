#pragma once
// Adds the alliance's commands to the command catalogue.

void RegisterAllianceCommands();
