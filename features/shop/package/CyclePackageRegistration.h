#pragma once
// The cycle package consent command; and the cycle package page, its cards, the coupon pop-up and their types.

void RegisterCyclePackageCommands();
void RegisterCyclePackageScreens();
