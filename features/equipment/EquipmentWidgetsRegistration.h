#pragma once
// The equipment widgets as template component types (the hero's slots, the piece widget, the card, the
// attribute, enchant and suit lines, the suit block, the hero badge, the group title row, the sort and filter
// panel), the summary pop-up's screen type, and the resets of the equipment classes' static events.

void RegisterEquipmentWidgets();
