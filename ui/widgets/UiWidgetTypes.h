#pragma once
// Registers the component types of ui/widgets (table view, toggles, JSON editor, float target, art-font
// settings) and the view helper with their serialised fields, so templates can hold them.

void RegisterUiWidgetTypes();
