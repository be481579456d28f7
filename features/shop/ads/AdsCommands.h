#pragma once
// Adds the advertisement commands to the command catalogue.

void RegisterAdsCommands();
