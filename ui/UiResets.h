#pragma once
// Adds the static resets of the ui classes to the soft reload's list.

void RegisterUiResets();
