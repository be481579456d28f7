#pragma once
// The exchange screen and its selection pop-up as template component types, and the soft-reload reset of the
// pop-up's static event.

void RegisterEquipmentExchangeScreens();
