#pragma once
// Whether a tutorial guide is running, for the layers below the tutorial (the back key, the transport). The
// tutorial installs the query; until then no guide runs.

#include <functional>
#include <string>

struct TutorialGuideHook {
    static inline std::function<bool()> IsGuiding;

    // The id of the tutorial that guides now; none installed means no id.
    static inline std::function<std::string()> CurrentTutorialId;

    static bool Guiding() { return IsGuiding && IsGuiding(); }
};
