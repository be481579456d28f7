#pragma once
// Adds the online-time treasure's commands to the command catalogue and registers its view types.

void RegisterOnlineTreasure();
