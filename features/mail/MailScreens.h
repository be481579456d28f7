#pragma once
// The inbox screens' component types.

void RegisterMailScreens();
