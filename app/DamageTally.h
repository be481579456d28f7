#pragma once
// Counts, per hero slot, the damage the player's heroes dealt and took in the running battle, from the
// results the battle posts with its events. Trial moves of the auto-fight search run on copies of the battle
// and are not counted. The battle itself is not touched: nothing is hooked onto its units.

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"

class BattleData;
class ActionResult;
class NewAttackResult;

namespace app {

class DamageTally {
public:
    // Listens to the battle events while it lives; counts only events of the battle running now, or of the
    // first battle set up later, from its set-up on.
    DamageTally();

    // Health removed from enemies by each hero slot; a pawn attack is shared by the heroes of its colour.
    const std::vector<int64_t>& Dealt() const { return _dealt; }
    // Health each hero slot lost.
    const std::vector<int64_t>& Taken() const { return _taken; }

    // Counts one attack result (and the effect results it lists).
    void Count(const NewAttackResult& result);

private:
    void OnEvent(const std::any& payload);

    const BattleData* _battle;
    std::vector<int64_t> _dealt;
    std::vector<int64_t> _taken;
    std::set<const ActionResult*> _seen;
    bool _followed = false;  // the first set-up after the tally began has been followed
    Event<const std::string&, const std::any&>::Subscription _subscription;
};

}  // namespace app
