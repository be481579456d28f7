#pragma once
// The composition root: the one place that knows every module. It lists every module's registration
// functions (component types, static resets, command catalogue rows, forced pop-up kinds, screen rows and
// hooks) in the order they must run, and hands that list to start-up, whose hook runs it.

#include <vector>

#include "startup/boot/Startup.h"

// Every module's registrations, in their pinned order.
const std::vector<Startup::Registration>& ModuleRegistrations();
// Installs the list as start-up's, to run before the engine's first scene loads.
void InstallModuleRegistrations();
