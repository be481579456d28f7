#pragma once
// The building screens' and widgets' component types and static resets.

void RegisterBuildingScreens();
