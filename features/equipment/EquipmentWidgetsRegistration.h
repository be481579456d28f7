#pragma once
// The equipment widgets as template component types (the hero's slots, the piece widget, the group title row),
// and the resets of the equipment pop-ups' slider events.

void RegisterEquipmentWidgets();
