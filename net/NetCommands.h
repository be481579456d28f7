#pragma once
// Adds the commands of net/ to the command catalogue.

void RegisterNetCommands();
