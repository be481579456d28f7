#pragma once
// The battle layout of a stage (table "BattleView"): waves, the enemy pool, weighted wave formations, the
// boss wave, the bosses and the backgrounds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/StageEnemy.h"
#include "gamedata/rules/StageFormation.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsBattleView : public GdsAbstractBase {
public:
    GdsBattleView() = default;
    explicit GdsBattleView(const GdsJsonRow& row);

    int32_t MaxWave = 0;                                     // key 3, the boss wave included
    std::vector<std::shared_ptr<StageEnemy>> Enemies;        // key 4
    std::vector<std::shared_ptr<StageFormation>> Formation;  // key 5, ordinary waves
    std::shared_ptr<StageFormation> BossWaveFormation;       // key 6
    std::vector<std::string> BossId;                         // key 7
    std::string BgTop;                                       // key 8
    std::string BgBottom;                                    // key 9
    std::string BgTint;                                      // key 10, six hexadecimal digits without "#"
    std::string BattleTopImg;                                // key 11
    std::string TopEffect;                                   // key 12
};
