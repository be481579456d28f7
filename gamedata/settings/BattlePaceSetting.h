#pragma once
// Timings, distances and speeds of the battle presentation, in seconds where they are times. Only the
// battle scene and interface read them; the battle model never does. JSON keys are the member names.

#include <string>

#include <nlohmann/json.hpp>

class BattlePaceSetting {
public:
    BattlePaceSetting() = default;
    // Every key is required but "SpecialPawnBornDelay", "PawnFillDuration" and "EliminateInterval" (0 when
    // absent); PawnSkillDuration comes from "PawnSkillVisualEffectTime".
    explicit BattlePaceSetting(const nlohmann::ordered_json& row);

    float BoardDarkenDuration = 0;     // key 0
    float BoardDarkenPercent = 0;      // key 1
    float FirstBgScrollDistance = 0;   // key 2
    float FirstBgScrollDuration = 0;   // key 3
    std::string FirstBgScrollType;     // key 4
    float OtherBgScrollDistance = 0;   // key 5
    float OtherBgScrollDuration = 0;   // key 6
    std::string OtherBgScrollType;     // key 7
    float BoardShowDelay = 0;          // key 8
    float BoardShowDuration = 0;       // key 9
    float BossBackwardsDistance = 0;   // key 10
    float BossBackwardsTime = 0;       // key 11
    float BombReact = 0;               // key 12
    float EnemyBackwardsDistance = 0;  // key 13
    float EnemyAttackDelay = 0;        // key 14
    float EnemyAttackInterval = 0;     // key 15
    float EnemyBackwardsTime = 0;      // key 16
    float EnemyShowDelay = 0;          // key 17
    float PawnColDelay = 0;            // key 18
    float PawnExchange = 0;            // key 19
    float SpeedA = 0;                  // key 20
    float SpeedMax = 0;                // key 21
    float TroopAppearDelay = 0;        // key 22
    float TroopColumnAcc = 0;          // key 23
    float TroopComboAcc = 0;           // key 24
    float TroopMoveDelay = 0;          // key 25
    float TroopNumberAcc = 0;          // key 26
    float TroopSpeed0 = 0;             // key 27
    float WaveSignShowDelay = 0;       // key 28
    float WaveSignShowDuration = 0;    // key 29
    float WaveSignStay = 0;            // key 30
    float SpecialPawnBornDelay = 0;    // key 31
    float PawnFillDuration = 0;        // key 32
    float EliminateInterval = 0;       // key 33
    float PawnSkillDuration = 1;       // key 34
};
