#pragma once
// The rule vocabulary's design lookups (item, hero, troop and friend-invitation tables), installed by the game
// data manager when a load finishes, before its load-complete event, and cleared by its reset.

namespace GdsRuleLookups {
void Install();
void Clear();
}  // namespace GdsRuleLookups
