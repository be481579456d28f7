#pragma once
// Whether a tutorial guide is running, for the layers below the tutorial (the back key, the transport). The
// tutorial installs the query; until then no guide runs.

#include <functional>

struct TutorialGuideHook {
    static inline std::function<bool()> IsGuiding;

    static bool Guiding() { return IsGuiding && IsGuiding(); }
};
