#pragma once
// The bag's component types (the bag screen, its item card, the item use pop-up and the lucky loot opening),
// the view helper's slot that fills the item use pop-up, and the bag's static reset.

void RegisterBag();
