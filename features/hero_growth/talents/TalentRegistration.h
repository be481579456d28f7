#pragma once
// Registers the talent screen, its components and their static resets.

void RegisterTalentScreens();
