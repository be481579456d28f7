#pragma once
// The experience rules of the troop level-up: what still fits below the troop's highest level, and what the
// picked troops give.

#include <cstdint>
#include <memory>
#include <vector>

class TroopMVOBase;
namespace Gds {
class Troop;
}

class TroopUtil {
public:
    // The troop section of the global settings; null when the design data has none.
    static const Gds::Troop* Settings();
    // The rest of the current bar plus every bar from the next level up to and including the highest.
    static int32_t GetMaxCanGainExp(const TroopMVOBase& troop);
    // The consumed troops' experience values for their stars and levels, rounded half to even.
    static int32_t CalculateTotalExp(const TroopMVOBase& target, const std::vector<std::shared_ptr<TroopMVOBase>>& picks);
};
