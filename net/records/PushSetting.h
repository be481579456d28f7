#pragma once
// The titan's timing from the login reply's "push_setting": how long a titan lives and the pause before the
// next one, in seconds.

#include <cstdint>

#include "net/records/RecordJson.h"

struct PushSetting {
    int32_t TitanLife = 0;  // "titan_life"
    int32_t TitanCd = 0;    // "titan_cd"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("titan_life", r.TitanLife);
        field("titan_cd", r.TitanCd);
    }
};
