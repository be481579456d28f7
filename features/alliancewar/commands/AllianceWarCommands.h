#pragma once
// Adds the alliance war's commands to the command catalogue, with the typed builders the response routing
// uses, and installs the tick's war check and the forced pop-ups' super chest question.

void RegisterAllianceWarCommands();
