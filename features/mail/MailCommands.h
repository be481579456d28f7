#pragma once
// The mail commands' rows and builders in the command catalogue.

void RegisterMailCommands();
