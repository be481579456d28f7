#pragma once
// Adds the static resets of the start-up classes to the soft reload's list.

void RegisterStartupResets();
