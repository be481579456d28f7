#pragma once
// The targets of one skill effect: the units it goes to in processing order, whether the presentation shows
// the effect on each processed unit, whether it goes to the board as a whole, and its primary target.

#include <memory>
#include <vector>

#include "battle/model/BattlePool.h"

class BattleUnit;

class SkillTargets {
public:
    // The lists come from the battle's pool: every effect of a cast makes them.
    using TargetList = std::vector<std::shared_ptr<BattleUnit>, BattlePool::Allocator<std::shared_ptr<BattleUnit>>>;

    SkillTargets() = default;

    TargetList AllTargets;
    // One entry per processed (present) target.
    std::vector<bool, BattlePool::Allocator<bool>> IsShowEffect;
    bool IsUseToBoard = false;
    // Nearby targets are secondary; none when the kind sets no primary target.
    std::shared_ptr<BattleUnit> MainTarget;

    // The board flag and the main target, without the target list.
    std::shared_ptr<SkillTargets> Copy() const {
        auto copy = MakePooled<SkillTargets>();
        copy->IsUseToBoard = IsUseToBoard;
        copy->MainTarget = MainTarget;
        return copy;
    }
};
