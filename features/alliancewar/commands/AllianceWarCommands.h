#pragma once
// Adds the alliance war's commands to the command catalogue.

void RegisterAllianceWarCommands();
