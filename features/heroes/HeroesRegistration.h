#pragma once
// features/heroes' registration, called by start-up and by every test fixture that needs the hero roster: the
// command catalogue's rows of the roster commands, the component types of the cards and screens on the UI
// registry, and the static resets on StaticResetRegistry.

void RegisterHeroes();
