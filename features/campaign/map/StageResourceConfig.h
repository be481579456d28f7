#pragma once
// The sprite and background addresses that the stage screens share, set in the scene (none has a default).

#include <string>

#include "foundation/SceneSingleton.h"

class StageResourceConfig : public SceneSingleton<StageResourceConfig> {
public:
    // A gained and a missing star (stage preview, star conditions, win page).
    std::string StageFullStarPath;
    std::string StageEmptyStarPath;
    // The backgrounds of the win and of the defeat result pages.
    std::string StageWinBgPath;
    std::string StageDefeatBgPath;
    // The stage icons of the challenge battle list by stage kind.
    std::string ChallengeBattleStageNormalPath;
    std::string ChallengeBattleStageElitePath;
    std::string ChallengeBattleStageBossPath;
};
