/*
 * Serialises a settings record around a given BattleSetting and fills a BattleSetting with plain
 * values; fill and adjust the settings first, then make the record.
 */
#include "testsupport/SettingRecords.h"

#include <memory>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/GdsSetting.h"

namespace testsupport {

std::vector<uint8_t> SettingRecordWithBattleSetting(const BattleSetting& battleSetting) {
    GdsSetting record;
    record.Id = "1";
    record.Name = "global";
    // A copy, so the caller's settings stay its own.
    record.BattleSetting = std::make_shared<BattleSetting>(battleSetting);
    return TableWriter().Write(record).Take();
}

// Assigns just these members and leaves the others as they were; changes made to them earlier are
// overwritten.
void SetBasicBattleSettings(BattleSetting& settings) {
    settings.BattleNormalAttack = {1, 1, 1, 1};
    settings.BattlePawn = {1, 1, 1, 1};
    settings.BattleSkill = {1, 1, 1, 1};
    settings.MonsterSkill = {1, 1, 1, 1};
    settings.DefenderSkill = {1, 1, 1, 1};
    settings.RandomLimit = std::make_shared<MinMaxIntsPair>(-500, 500);
    settings.NormalAttackMax = 12000;
    settings.PawnAttackMax = 15000;
    settings.HeroAccuracyMinimum = 9000;
    settings.PveReviveGemCosts = {10};
}

}  // namespace testsupport
