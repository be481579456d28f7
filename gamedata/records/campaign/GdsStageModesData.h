#pragma once
// The tuning of one stage mode of one stage (table "StageModesData"): enemy levels, first-win reward, star
// conditions, enemy multipliers and the premier buffs that enemies receive at battle start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/StageValueLayouts.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsBattleBuff;

class GdsStageModesData : public GdsAbstractBase {
public:
    GdsEnumStageMode ModeName = GdsEnumStageMode::Easy;
    std::vector<int32_t> EnemyLevelRange;  // [lowest, highest], both included
    std::vector<int32_t> BossLevelRange;
    std::shared_ptr<Yield> FirstFinishYield;
    int32_t EnemySkillLevel = 0;
    int32_t BossSkillLevel = 0;
    std::vector<std::shared_ptr<StarsConfig>> StarsConfigList;
    // Multipliers in ten-thousandths (10000 = unchanged).
    int32_t MonsterExtraAtk = 0;
    int32_t MonsterExtraDef = 0;
    int32_t MonsterExtraHp = 0;
    int32_t EliteMonsterExtraAtk = 0;
    int32_t EliteMonsterExtraDef = 0;
    int32_t EliteMonsterExtraHp = 0;
    int32_t BossExtraAtk = 0;
    int32_t BossExtraDef = 0;
    int32_t BossExtraHp = 0;
    std::vector<std::string> MonsterBuffIdList;
    std::vector<std::string> EliteMonsterBuffIdList;
    std::vector<std::string> BossBuffIdList;
    // Per player test group, in stored order.
    OrderedMap<std::string, int32_t> AbGroup;

    GdsStageModesData() = default;
    explicit GdsStageModesData(const nlohmann::ordered_json& row);

    // The battle buff records of the id lists, built on first use and kept; unknown ids are left out.
    const std::vector<const GdsBattleBuff*>& MonsterPremierBattleBuffs() const;
    const std::vector<const GdsBattleBuff*>& ElitePremierBattleBuffs() const;
    const std::vector<const GdsBattleBuff*>& BossPremierBattleBuffs() const;

private:
    static const std::vector<const GdsBattleBuff*>& Premier(std::optional<std::vector<const GdsBattleBuff*>>& cache,
                                                            const std::vector<std::string>& ids);

    mutable std::optional<std::vector<const GdsBattleBuff*>> _monsterPremierBattleBuffs;
    mutable std::optional<std::vector<const GdsBattleBuff*>> _eliteMonsterPremierBattleBuffs;
    mutable std::optional<std::vector<const GdsBattleBuff*>> _bossMonsterPremierBattleBuffs;
};

template <>
struct RecordLayout<GdsStageModesData> {
    using R = GdsStageModesData;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::ModeName>, Field<4, &R::EnemyLevelRange>, Field<5, &R::BossLevelRange>,
                  Field<6, &R::FirstFinishYield>, Field<7, &R::EnemySkillLevel>, Field<8, &R::BossSkillLevel>,
                  Field<9, &R::StarsConfigList>, Field<10, &R::MonsterExtraAtk>, Field<11, &R::MonsterExtraDef>,
                  Field<12, &R::MonsterExtraHp>, Field<13, &R::EliteMonsterExtraAtk>,
                  Field<14, &R::EliteMonsterExtraDef>, Field<15, &R::EliteMonsterExtraHp>, Field<16, &R::BossExtraAtk>,
                  Field<17, &R::BossExtraDef>, Field<18, &R::BossExtraHp>, Field<19, &R::MonsterBuffIdList>,
                  Field<20, &R::EliteMonsterBuffIdList>, Field<21, &R::BossBuffIdList>, Field<22, &R::AbGroup>>;
};
