#pragma once
// Registers the catalogue rows of the profile's player commands.

void RegisterProfileCommands();
