#pragma once
// Registers the component types of ui/widgets (table view, toggles, JSON editor, float target and float tip,
// art-font settings, text widgets, counters, the hole, collect flights, cost and constraint widgets), the card art
// configuration and the view helper with their serialised fields, so templates can hold them.

void RegisterUiWidgetTypes();
