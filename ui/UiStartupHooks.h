#pragma once
// Fills the start-up hook table's slots for the UI operations that start-up code calls.

void InstallUiStartupHooks();
