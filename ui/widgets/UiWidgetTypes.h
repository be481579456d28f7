#pragma once
// Registers the component types of ui/widgets (table view, toggles, JSON editor) with their serialised
// fields, so templates can hold them.

void RegisterUiWidgetTypes();
