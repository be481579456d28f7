/*
 * Builds an enemy from either a hero or a monster description, derives its base stats, and decides
 * what it does when asked to attack. The constructor binds the fighter record, places the enemy,
 * sets its starting turn, and then loads the hero or monster data that the stat formulas read.
 * Each CalculateBase method branches on _heroInfo: heroes go through the Fight::Hero helpers,
 * monsters through their record's level values plus bonuses. Monster stats are finally rescaled by
 * stage mode and by group, so those steps must follow the calculations.
 */
#include "battle/model/units/Enemy.h"
#include "battle/model/units/BattleMath.h"

#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/Hero.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/units/GdsMonster.h"
#include "net/records/EnemyInfo.h"

namespace {

using BattleMath::CeilToLong;

// value x rate / 10000: the long product in single precision, raised.
int64_t ScaledInSingle(int64_t value, int32_t rate) {
    // The product wraps in 64 bits before the conversion to float. For value 1001 and rate 12500
    // it is 12512500, giving 1251.25 and so 1252. A float keeps 24 significant bits, so a large
    // value can come back altered even at a rate of 10000.
    const float scaled = static_cast<float>(base::WrapMul(value, static_cast<int64_t>(rate))) / 10000.0f;
    return base::SaturateToInt64(std::ceil(scaled));
}

// 1 + the equipment boost per ten thousand, wholly in single precision.
double MonsterFactor(int64_t equipmentBoost) {
    // A boost of 2500 gives 1.25. The sum is widened to double only at the end, so the rounding of
    // single precision stays in the factor; computing in double could shift a raised stat by one.
    return static_cast<double>(static_cast<float>(equipmentBoost) / 10000.0f + 1.0f);
}

}  // namespace

// The base class is built before the EnemyInfo member, so the pointer is still readable in the
// base's arguments and is moved afterwards. The null tests are needed there because the check in
// the body comes later.
Enemy::Enemy(std::string id, std::shared_ptr<::EnemyInfo> enemyInfo)
    : BattleUnit(std::move(id), enemyInfo && enemyInfo->HeroInfo(),
                 enemyInfo && enemyInfo->TroopInfo() ? enemyInfo->TroopInfo().get() : nullptr),
      EnemyInfo(std::move(enemyInfo)) {
    // If both descriptions are present, the hero is the one used below.
    if (!EnemyInfo || (!EnemyInfo->HeroInfo() && !EnemyInfo->MonsterInfo()))
        throw ArgumentException("An enemy needs a hero or a monster.", "enemyInfo");
    Guid = NewGuid();
    const ::GdsAbstractFighter& fighter = BindFighterRecord();
    FormationPos = &RequiredRecord(GdsManager::IdFormationPosDictionary, EnemyInfo->FormationPosId());
    ManaSetting = &RequiredRecord(GdsManager::IdManaSettingDictionary, fighter.ArenaManaSetting);

    // The width depends on the fighter's type; a type missing from the setting stops construction
    // with its number in the message.
    const int32_t* width = Attacker::BattleSetting().EnemyWidths.get(fighter.Type);
    if (!width)
        throw KeyNotFoundException("The given key '" + std::to_string(static_cast<int32_t>(fighter.Type)) +
                                   "' was not present in the dictionary.");
    // Centres the enemy on the formation position with both ends inclusive. X 100 and width 41
    // give 80 to 120; width 40 gives 80 to 119, the spare cell falling on the left.
    StartX = FormationPos->X - *width / 2;
    EndX = base::WrapSub(base::WrapAdd(StartX, *width), 1);
    Y = FormationPos->Y;
    Index = EnemyInfo->Index();

    const GdsEnumMonsterType type = fighter.Type;
    // Fighters with a mana speed, other than the four listed types, start one turn higher: a base
    // start turn of 2 becomes 3.
    const bool gainsTurn = fighter.GdsEnumManaObtainSpeed != GdsEnumManaObtainSpeed::Null &&
                           type != GdsEnumMonsterType::BigBoss && type != GdsEnumMonsterType::Titan &&
                           type != GdsEnumMonsterType::RareTitan && type != GdsEnumMonsterType::BattleHero;
    SetTurn(gainsTurn ? base::WrapAdd(EnemyInfo->BaseStartTurn(), 1) : EnemyInfo->BaseStartTurn());

    const ::FightData& fight = AbstractBattleCommand::FightData();
    if (const auto& hero = EnemyInfo->HeroInfo()) {
        // Must be set before any CalculateBase call, since those methods take the monster path
        // while it is null.
        _heroInfo = hero;
        Fight::Hero::ApplyHeroInfo(*this, *hero, _skillLevel);
        CalculateBaseHealth();
        CalculateBaseStatsAfterHealth();
        Fight::Hero::ApplyTroopBonuses(*this);
        // In a Gvg fight the hero enters with the health it has left; otherwise it starts full,
        // read after the troop bonuses have been applied.
        SetHealth(fight.FightType == FightType::Gvg ? hero->LeftHp : BaseHealth());
    } else {
        const ::MonsterInfo& monster = *EnemyInfo->MonsterInfo();
        // Skill level, level, equipment and talent are loaded first because the formulas below
        // read the level and the bonuses.
        _skillLevel = monster.SkillLevel();
        Level = monster.Level();
        InitEquipmentData(monster.EquipmentInfos ? &*monster.EquipmentInfos : nullptr);
        InitTalentData(monster.Talent());
        if (fight.FightType == FightType::WorldBoss) {
            // A world boss gets a fixed health instead of the level formula, while its other stats
            // are still calculated.
            SetHealth(WorldBossHealth);
            SetBaseHealth(WorldBossHealth);
        } else {
            CalculateBaseHealth();
            SetHealth(BaseHealth());
        }
        CalculateBaseStatsAfterHealth();
        // Both steps multiply the current base stats, so they combine: health 1000 at a mode rate
        // of 12000 becomes 1200, and a group rate of 5000 then makes it 600. Recalculating a stat
        // afterwards would lose the scaling.
        SetNormalModesData();
        SetAbGroupData();
    }
    Init();
}

// Null when the bound fighter record is not a monster's, so callers must test the result.
const ::GdsMonster* Enemy::GdsMonster() const { return dynamic_cast<const ::GdsMonster*>(GdsAbstractFighter()); }

const ::GdsHero* Enemy::GdsHero() const { return dynamic_cast<const ::GdsHero*>(GdsAbstractFighter()); }

const ::GdsMonster& Enemy::MonsterRecord() const {
    // A monster's fighter record is its monster record, which the unit keeps at hand rather than looking it up anew.
    if (!IsHero) return static_cast<const ::GdsMonster&>(*GdsAbstractFighter());
    return RequiredRecord(GdsManager::IdMonsterDictionary, Id);
}

// Full mana without silence leads to the skill attack whatever the turn is. Otherwise the enemy
// attacks at turn 0 and returns null at any other; setting the turn to -1 beforehand keeps a
// repeated call from attacking again until the turn is set anew.
std::shared_ptr<NewAttackResult> Enemy::DoAttack(NormalAttackRecord record) {
    if (IsManaFull() && !IsSilence()) return SkillAttack();
    if (Turn() != 0) return nullptr;
    SetTurn(-1);
    return ProcessNormalAttack(GetRandomWarrior(Attacker::FightData().Heroes), NormalAttack(), record);
}

void Enemy::AssignItems(int32_t resource, int32_t otherTreasureChest) {
    Resource = resource;
    OtherTreasureChest = otherTreasureChest;
}

void Enemy::SetNormalModesData() {
    const ::FightData& fight = AbstractBattleCommand::FightData();
    // Leaves before the lookup, because in other fights ModesDataId need not name a stage mode.
    if (fight.FightType != FightType::Pve && fight.FightType != FightType::Romance) return;
    const auto& mode = RequiredRecord(GdsManager::IdStageModesDataDictionary, fight.ModesDataId);
    if (mode.ModeName != GdsEnumStageMode::Normal) return;
    switch (GdsAbstractFighter()->Type) {
        case GdsEnumMonsterType::Normal:
            ScaleStats(mode.MonsterExtraHp, mode.MonsterExtraAtk, mode.MonsterExtraDef);
            break;
        case GdsEnumMonsterType::Rare:
            ScaleStats(mode.EliteMonsterExtraHp, mode.EliteMonsterExtraAtk, mode.EliteMonsterExtraDef);
            break;
        case GdsEnumMonsterType::Boss:
            ScaleStats(mode.BossExtraHp, mode.BossExtraAtk, mode.BossExtraDef);
            break;
        default:
            break;
    }
}

// Applies the first table entry whose group the fight belongs to; the table's order decides, not
// the order of the fight's groups. With entries A 9000 and B 11000 and a fight in B and A, the
// rate is 9000.
void Enemy::SetAbGroupData() {
    const ::FightData& fight = AbstractBattleCommand::FightData();
    if (fight.AbGroups.empty()) return;
    const OrderedMap<std::string, int32_t>* table = nullptr;
    if (IsChallengeTypeFight(fight.FightType))
        table = &RequiredRecord(GdsManager::IdChallengeBattleDictionary, fight.ModesDataId).AbGroup;
    else if (!fight.ModesDataId.empty())
        table = &RequiredRecord(GdsManager::IdStageModesDataDictionary, fight.ModesDataId).AbGroup;
    if (!table) return;
    for (const auto& [group, rate] : *table) {
        bool member = false;
        for (const auto& own : fight.AbGroups) member = member || own == group;
        if (!member) continue;
        // A matching rate of 10000 ends the search without scaling, which also avoids the float
        // rounding and the health refill in ScaleStats.
        if (rate != 10000) ScaleStats(rate, rate, rate);
        return;
    }
}

// Current health is set to the new base health, so any difference between the two is lost; this
// suits setup, not a unit already damaged.
void Enemy::ScaleStats(int32_t healthRate, int32_t attackRate, int32_t defenceRate) {
    const int64_t health = ScaledInSingle(BaseHealth(), healthRate);
    SetBaseHealth(health);
    SetHealth(health);
    SetBaseAttack(ScaledInSingle(BaseAttack(), attackRate));
    SetBaseDefence(ScaledInSingle(BaseDefence(), defenceRate));
}

void Enemy::CalculateBaseHealth() {
    if (_heroInfo) {
        SetBaseHealth(Fight::Hero::BaseHealthOf(*this, *_heroInfo));
        return;
    }
    const double a = MonsterRecord().GetHealth(Level);
    // The boost multiplies the level value alone, and flat bonuses are added after it: 1000 with
    // boost 2500 and bonuses of 30 and 20 gives 1300.
    SetBaseHealth(CeilToLong(a * MonsterFactor(EquipmentHealthBoost) +
                             static_cast<double>(base::WrapAdd(EquipmentHealthBonus, TalentHealthBonus))));
}

void Enemy::CalculateBaseAttack() {
    if (_heroInfo) return Fight::Hero::ApplyBaseAttack(*this, *_heroInfo);
    const double a = MonsterRecord().GetAttack(Level);
    // Attack and defence also take an element bonus, which health does not; like the other flat
    // bonuses it is not boosted.
    const int64_t bonus =
        base::WrapAdd(base::WrapAdd(GetElementExtraBaseAttackBonus(), EquipmentAttackBonus), TalentAttackBonus);
    SetBaseAttack(CeilToLong(a * MonsterFactor(EquipmentAttackBoost) + static_cast<double>(bonus)));
}

void Enemy::CalculateBaseDefence() {
    if (_heroInfo) return Fight::Hero::ApplyBaseDefence(*this, *_heroInfo);
    const double a = MonsterRecord().GetDefence(Level);
    const int64_t bonus =
        base::WrapAdd(base::WrapAdd(GetElementExtraBaseDefenceBonus(), EquipmentDefenceBonus), TalentDefenceBonus);
    SetBaseDefence(CeilToLong(a * MonsterFactor(EquipmentDefenceBoost) + static_cast<double>(bonus)));
}

void Enemy::CalculateBaseCritical() {
    if (_heroInfo) return Fight::Hero::ApplyBaseCritical(*this);
    // The monster record contributes nothing here: critical is equipment plus talent.
    SetBaseCritical(base::WrapAdd(EquipmentCriticalBonus, TalentCriticalBonus));
}

void Enemy::CalculateBaseDodge() {
    if (_heroInfo) return Fight::Hero::ApplyBaseDodge(*this);
    // Dodge and accuracy add the level value to the equipment bonus, with no talent part.
    SetBaseDodge(base::WrapAdd(EquipmentDodgeBonus, static_cast<int64_t>(MonsterRecord().GetDodge(Level))));
}

void Enemy::CalculateBaseAccuracy() {
    if (_heroInfo) return Fight::Hero::ApplyBaseAccuracy(*this);
    SetBaseAccuracy(base::WrapAdd(EquipmentAccuracyBonus, static_cast<int64_t>(MonsterRecord().GetAccuracy(Level))));
}

void Enemy::ProcessAfterClone(const BattleUnit& source) {
    BattleUnit::ProcessAfterClone(source);
    // The cast is valid only for a source that is an Enemy, hence the test. The clone then points
    // at the same formation record as its source.
    if (Is(source)) FormationPos = static_cast<const Enemy&>(source).FormationPos;
}
