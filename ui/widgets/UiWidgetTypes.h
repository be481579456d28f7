#pragma once
// Registers the component types of ui/widgets (table view, toggles, JSON editor, float target, art-font
// settings, text widgets, counters, the hole) and the view helper with their serialised fields, so templates
// can hold them.

void RegisterUiWidgetTypes();
