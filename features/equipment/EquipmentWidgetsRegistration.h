#pragma once
// The equipment widgets as template component types (the hero's slots, the piece widget, the card, the
// attribute, enchant and suit lines, the suit block, the hero badge, the group title row, the sort and filter
// panel), the screen types of the summary and enchant result pop-ups, and the soft-reload resets of the card's
// and the pop-ups' static events.

void RegisterEquipmentWidgets();
