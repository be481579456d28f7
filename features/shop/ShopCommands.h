#pragma once
// Adds the shop feature's commands to the command catalogue.

void RegisterShopCommands();
