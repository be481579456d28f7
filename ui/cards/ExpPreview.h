#pragma once
// The experience preview shared by the hero and troop display models: an amount of experience moves the shown
// level and experience up to the maximum level, or back down no further than the recorded level and
// experience. `refresh` recomputes what depends on the level (it sets maxExp for the new level).

#include <cstdint>

#include "base/Wrapping.h"

namespace exp_preview {

template <class Refresh>
void Add(int32_t& level, int32_t& exp, const int32_t& maxExp, int32_t maxLevel, int32_t gain, Refresh&& refresh) {
    while (gain >= 1 && level < maxLevel) {
        const int32_t need = base::WrapSub(maxExp, exp);
        if (gain < need) {
            exp = base::WrapAdd(exp, gain);
            return;
        }
        ++level;
        refresh();
        exp = 0;
        gain = base::WrapSub(gain, need);
    }
}

template <class Refresh>
void Reduce(int32_t& level, int32_t& exp, const int32_t& maxExp, int32_t originalLevel, int32_t originalExp,
            int32_t loss, Refresh&& refresh) {
    while (loss < 0 && level >= 1) {
        const int32_t rest = base::WrapAdd(exp, loss);
        if (level == originalLevel && rest <= originalExp) {
            exp = originalExp;
            return;
        }
        if (exp >= base::WrapNeg(loss)) {
            exp = rest;
            return;
        }
        --level;
        refresh();
        exp = maxExp;
        loss = rest;
    }
}

}  // namespace exp_preview
