#include "features/towers/TowerCommands.h"

// The challenge modes register their own commands now; nothing is left here.
void RegisterTowerCommands() {}
