#pragma once
// Adds the static resets of the net classes to the soft reload's list.

void RegisterNetResets();
