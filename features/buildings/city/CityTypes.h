#pragma once
// The city scene's registrations: its component types, the static resets of its classes, the start-up slot
// of the building-selection clear and the deep links' building slots.

void RegisterCityTypes();
void InstallCityHooks();
