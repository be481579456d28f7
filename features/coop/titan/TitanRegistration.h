#pragma once

// Adds the titan's damage list, best-damage record and push to the command catalogue, with the typed builders
// the alliance push factory calls.
void RegisterTitanCommands();

// Registers the titan page, the titan on the map and their widgets as component types, binds the titan page
// into the alliance hall's titan slot, and adds the page's static reset to the reset list.
void RegisterTitanViews();
