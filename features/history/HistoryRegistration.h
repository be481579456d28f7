#pragma once
// The history book: its commands, screens and widgets, the static resets the soft reload calls, and the battle
// flow's view of the picked history stage.

void RegisterHistory();
