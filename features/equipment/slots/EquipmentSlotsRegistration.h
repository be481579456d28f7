#pragma once
// The hero equipment slot widgets as template component types, and the resets of the equipment pop-ups' slider
// events.

void RegisterEquipmentSlots();
