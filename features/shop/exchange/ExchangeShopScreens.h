#pragma once

// The exchange shops' page, card, widgets, stand-alone screen and HUD entries: their component types, the
// resets of their static notices and the main HUD's exchange shop slot.
void RegisterExchangeShopScreens();
