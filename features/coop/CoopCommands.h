#pragma once

// Adds the co-op and world-boss commands to the command catalogue and their static resets to the reset list.
void RegisterCoopCommands();
