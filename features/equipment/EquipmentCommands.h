#pragma once
// Adds the equipment feature's commands to the command catalogue.

void RegisterEquipmentCommands();
