#pragma once
// The time passes: their commands in the command catalogue, the hint's forced pop-up kind, and their screens
// and component types.

void RegisterPassCommands();
void RegisterPassPopupKind();
