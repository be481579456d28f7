#pragma once
// The roster lists' sorting and filtering: the component types of the filter bar and the sort panel on the UI
// registry, and the static resets of the orderings, the panel and the equipment list choice.

void RegisterHeroRoster();
