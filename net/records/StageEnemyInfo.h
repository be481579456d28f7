#pragma once
// The enemies of a fight, by wave. Three forms: the wave form read from an enemy wave text (a JSON array of
// waves [formation id, monster ids, levels, equipment suits?, talents?]), the boss form of the titan and the
// world boss, and the opponent form of the arenas and the tournament. Never serialised as a whole: the wave
// text travels as text.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"

class ArenaPlayerDetailInfo;
class GdsEnemyFormation;

class StageEnemyInfo {
public:
    struct BuffTuple {
        std::string BuffId;
        int32_t BuffValue = 0;
        bool operator==(const BuffTuple&) const = default;
    };
    struct Equip {
        std::string BaseId;
        int32_t Level = 0;
        std::vector<BuffTuple> BuffList;
        bool operator==(const Equip&) const = default;
    };
    struct EquipSuit {
        std::vector<Equip> Equips;
        bool operator==(const EquipSuit&) const = default;
    };

    // The position keys of an opponent's team, in order.
    static constexpr std::array<std::string_view, 5> KeyList{"0", "1", "2", "3", "4"};

    // Wave form. A null array leaves everything empty; anything else that is not an array is refused. Reading
    // stops at the first wave that is not an array, and WaveCount counts the waves read.
    explicit StageEnemyInfo(const nlohmann::ordered_json& waves);
    // Boss form: the one boss wave of the stage's battle view, the boss at the first level of the stage's first
    // mode, with its remaining health.
    StageEnemyInfo(std::string_view stageId, int32_t leftHp);
    // Opponent form: the opponent's heroes and troops at the positions of KeyList, from its team "0", "1" or
    // "3" (the first that exists). The team's hero snapshots are shared, not copied: this form gives them the
    // equipment they wear in that team and the health the opponent record carries for their position.
    StageEnemyInfo(std::string_view stageId, const ArenaPlayerDetailInfo& playerDetailInfo);

    std::vector<const GdsEnemyFormation*> WaveFormationInfo;  // formation of each wave
    int32_t WaveCount = 0;
    std::string OriginalEnemyInfo;                         // the wave text this set-up was read from
    std::vector<std::vector<std::string>> WaveEnemyId;     // per wave, monster ids in slot order
    std::vector<std::vector<int32_t>> WaveEnemyLevel;      // per wave, the level of each monster
    std::vector<std::vector<EquipSuit>> WaveEquipSuits;    // per wave, suits by monster (may be shorter)
    std::vector<std::vector<std::string>> WaveTalentInfo;  // per wave, talent texts by monster (may be empty)
    int32_t TitanLeftHp = 0;
    std::vector<std::shared_ptr<HeroInfo>> ArenaTargetHeroInfos;    // by position; null for an empty one
    std::vector<std::shared_ptr<TroopInfo>> ArenaTargetTroopInfos;  // by position; null for none
    std::vector<std::vector<int32_t>> EnemyRemainHp;                // per wave, remaining health by monster (co-op)
    std::vector<std::vector<int32_t>> EnemyTotalHp;                 // per wave, full health by monster (co-op)

    // Fill the health lists from a wave health text: one array per wave whose element 1 lists the health
    // values. A null array changes nothing; reading stops at a missing wave or one that is not an array.
    void SetEnemyRemainHp(const nlohmann::ordered_json& waves);
    void SetEnemyTotalHp(const nlohmann::ordered_json& waves);

private:
    void ReadWaveHp(const nlohmann::ordered_json& waves, std::vector<std::vector<int32_t>>& target) const;
};
