/*
 * Holds the state of one fight: it builds the units, items and stage skills from the input lists
 * and the design records, then answers who has won, which stars were earned and which enemies
 * fell. Init drives the set-up in a fixed order: power ratios, enemy waves, adjustments by fight
 * type, heroes, talent skills, stage skills and last the counters. Turns and weak points are drawn
 * from the generator of PawnsData, so adding, dropping or moving a draw changes the results that
 * follow. For a copied fight, CloneMembers gives the copy its own units and skills, and
 * ProcessAfterClone then repairs their links against the source.
 */
#include "battle/model/fight/FightData.h"
#include "battle/model/BattlePool.h"

#include <limits>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleSort.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/LordStageSkill.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleMath.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "foundation/CloneContext.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/EnemyInfo.h"
#include "net/records/EquipmentInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TroopInfo.h"

namespace {

// Entry i of a list, or a default value past its end (the server's lists may be shorter than the waves).
template <typename T>
T At(const std::vector<T>& list, size_t i) {
    // The result is a value, not a reference, so the default can be returned as well: a missing
    // number reads as 0 and a missing pointer as null.
    return i < list.size() ? list[i] : T{};
}

bool IsBossSkillType(GdsEnumMonsterType type) {
    return type == GdsEnumMonsterType::Boss || type == GdsEnumMonsterType::BigBoss ||
           type == GdsEnumMonsterType::Titan || type == GdsEnumMonsterType::RareTitan;
}

// (a - b) x 100 / b in 32 bits; 0 when b is 0.
int32_t PowerRate(int32_t a, int32_t b) { return BattleMath::Div(base::WrapMul(base::WrapSub(a, b), 100), b); }

// The value found for the rate is a percentage: 120 becomes a factor of 1.2.
float PowerRatio(int32_t rate) {
    return static_cast<float>(Foundation::Utility::GetIntervalValue(rate, Attacker::BattleSetting().PowerRatio)) /
           100.0f;
}

// The monster equipment of one suit: no instance id, enchant keys in order.
std::vector<EquipmentInfo> SuitEquipment(const StageEnemyInfo::EquipSuit& suit) {
    std::vector<EquipmentInfo> equipment;
    for (const auto& equip : suit.Equips) {
        EquipmentInfo info;
        info.BaseId = equip.BaseId;
        info.Level = equip.Level;
        for (const auto& buff : equip.BuffList) {
            // The key is the enchant's index, so it is taken before the enchant is added: two
            // buffs get the keys 0 and 1.
            info.EnchantKeys.push_back(static_cast<int32_t>(info.Enchants.size()));
            info.Enchants.emplace_back(buff.BuffId, buff.BuffValue);
        }
        equipment.push_back(std::move(info));
    }
    return equipment;
}

const GdsChallengeBattle& ChallengeBattle(std::string_view id) {
    return RequiredRecord(GdsManager::IdChallengeBattleDictionary, id);
}

}  // namespace

FightData::FightData() = default;
// A memberwise copy still points to the same units and skills as its source; CloneMembers is what
// separates the two.
FightData::FightData(const FightData&) = default;
FightData& FightData::operator=(const FightData&) = default;
FightData::~FightData() = default;

void FightData::Init(const HeroInfoList& heroInfoList, const TroopInfoList_t& troopInfoList,
                     const std::vector<ItemInfo>& itemInfoList, std::shared_ptr<const ::StageEnemyInfo> enemyFormation,
                     const std::string& stageId, const std::string& modesDataId, const std::string& battleViewId,
                     float startFightTime, const std::string& eventTowerId, ::FightType fightType,
                     std::shared_ptr<const ::SpecialRuleConfig> specialRuleConfig,
                     std::optional<std::vector<std::string>> abGroups) {
    // The later steps read the formation without a check. Throwing here leaves the members of a
    // running fight untouched.
    if (!enemyFormation) throw ArgumentException("A fight needs its enemy formation.", "enemyFormation");
    BattleHasEnd = false;
    FightType = fightType;
    SpecialRuleConfig = std::move(specialRuleConfig);
    StageEnemyInfo = std::move(enemyFormation);
    BattleViewId = battleViewId;
    ModesDataId = modesDataId;
    StageId = stageId;
    EventTowerId = eventTowerId;
    AbGroups = abGroups ? std::move(*abGroups) : std::vector<std::string>{};
    // The group "default" is added last in all cases, so the list is never empty: {"b"} becomes
    // {"b", "default"}, and no groups at all become {"default"}.
    AbGroups.emplace_back("default");

    // These three steps read FightType and StageEnemyInfo, and the wave set-up also reads StageId,
    // so those are stored first. The adjustments come after the waves because they change the
    // health of enemies already built and may move WaveIndex, which the wave set-up puts back to
    // 0.
    InitPowerRatios(heroInfoList, troopInfoList);
    InitEnemyWaves(modesDataId);
    ApplyFightTypeAdjustments();

    // A hero keeps the index it has in the input: an empty entry stays a null slot, and the troop
    // is taken from the same index, or is null when the troop list is shorter.
    Heroes = UnitList(heroInfoList.size());
    TroopInfoList = troopInfoList;
    ItemInfoDic.clear();
    for (size_t i = 0; i < itemInfoList.size(); ++i)
        ItemInfoDic.insert_or_assign(static_cast<int32_t>(i), itemInfoList[i]);
    for (size_t i = 0; i < heroInfoList.size(); ++i) {
        if (!heroInfoList[i]) continue;
        const auto troop = At(troopInfoList, i);
        Heroes[i] = std::make_shared<Fight::Hero>(heroInfoList[i], troop.get());
    }

    // Talent skills fire once both sides are in place, the enemies of all waves before the heroes.
    // Health was adjusted earlier, so an enemy that starts at 0 casts nothing.
    for (const auto& wave : Enemies)
        for (const auto& enemy : wave) CastTalentSkill(enemy);
    for (const auto& hero : Heroes) CastTalentSkill(hero);

    InitStageData();

    // The counters are cleared after the talent skills, so whatever those add to the totals does
    // not count towards the fight.
    TotalRoundNum = 0;
    SummonMinionNums = 0;
    MaxCombo = 0;
    ValidOperateStep = 0;
    TotalFightTime = 0;
    TotalEliminateChessNum = 0;
    TotalDamage = 0;
    StartFightTime = startFightTime;
}

void FightData::InitPowerRatios(const HeroInfoList& heroInfoList, const TroopInfoList_t& troopInfoList) {
    SelfPowerRatio = 1.0f;
    EnemyPowerRatio = 1.0f;
    if (!IsArenaTypeFight(FightType)) return;
    // Each side is rated against the other. With 150 own power against 100, the own rate is 50 and
    // the enemy's about -33, and both are looked up in the same table. Outside arena-type fights
    // both factors stay 1.
    const int32_t enemyPower = GetPower(StageEnemyInfo->ArenaTargetHeroInfos, StageEnemyInfo->ArenaTargetTroopInfos);
    const int32_t ownPower = GetPower(heroInfoList, troopInfoList);
    SelfPowerRatio = PowerRatio(PowerRate(ownPower, enemyPower));
    EnemyPowerRatio = PowerRatio(PowerRate(enemyPower, ownPower));
}

void FightData::InitEnemyWaves(const std::string& modesDataId) {
    WaveIndex = 0;
    WaveCount = StageEnemyInfo->WaveCount;
    SelectedEnemyIndex = -1;
    // A negative wave count gives no waves; cast straight to an unsigned size it would ask for a
    // huge list.
    Enemies = std::vector<UnitList>(static_cast<size_t>(std::max(WaveCount, 0)));
    // The presence of target heroes decides this, not the fight type. Such waves take their levels
    // from the heroes, so no level record is looked up.
    if (!StageEnemyInfo->ArenaTargetHeroInfos.empty()) return InitArenaWaves();

    int32_t bossSkillLevel = 0;
    int32_t enemySkillLevel = 0;
    // A generic lambda, because the two kinds of record share these field names but not a type.
    const auto levels = [&](const auto& record) {
        bossSkillLevel = record.BossSkillLevel;
        enemySkillLevel = record.EnemySkillLevel;
    };
    switch (FightType) {
        case ::FightType::ChallengeBattle:
        case ::FightType::TrainTower:
        case ::FightType::EventTower:
            levels(ChallengeBattle(modesDataId));
            break;
        case ::FightType::Gve:
            // Here the challenge record is reached through the stage, StageId to
            // ChallengeBattleId, and modesDataId is not used.
            levels(ChallengeBattle(RequiredRecord(GdsManager::IdGveStageDictionary, StageId).ChallengeBattleId));
            break;
        default:
            levels(RequiredRecord(GdsManager::IdStageModesDataDictionary, modesDataId));
            break;
    }
    InitMonsterWaves(bossSkillLevel, enemySkillLevel);
}

// Builds each wave anew from the same target heroes, so the waves differ in formation positions
// and turns but not in line-up.
void FightData::InitArenaWaves() {
    const auto& heroes = StageEnemyInfo->ArenaTargetHeroInfos;
    const auto& troops = StageEnemyInfo->ArenaTargetTroopInfos;
    BattleRandom& random = PawnsData::Random();
    for (size_t w = 0; w < Enemies.size(); ++w) {
        const GdsEnemyFormation* formation = At(StageEnemyInfo->WaveFormationInfo, w);
        UnitList slots(heroes.size());
        // The filled slots are collected in a second list for the shuffle. The slots themselves
        // keep their order, and null entries use up no turn.
        std::vector<std::shared_ptr<BattleUnit>> shuffled;
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (!heroes[i]) continue;
            // The index also serves as a first turn, which SetTurn replaces after the shuffle.
            // With five heroes, the first four in shuffled order get the turns 0 to 3 and the
            // fifth a random one of these.
            const auto index = static_cast<int32_t>(i);
            auto info = std::make_shared<EnemyInfo>(index, index, formation ? At(formation->PosList, i) : std::string(),
                                                    nullptr, heroes[i], At(troops, i));
            slots[i] = std::make_shared<Enemy>(heroes[i]->BaseId, std::move(info));
            shuffled.push_back(slots[i]);
        }
        BattleSort::SortByRandomKeys(shuffled, random);
        for (size_t p = 0; p < shuffled.size(); ++p)
            shuffled[p]->SetTurn(p < 4 ? static_cast<int32_t>(p) : random.Next(0, 4));
        Enemies[w] = std::move(slots);
    }
}

// The id list sets the number of slots in a wave; levels, suits, talents and positions are read by
// the same index and may be shorter.
void FightData::InitMonsterWaves(int32_t bossSkillLevel, int32_t enemySkillLevel) {
    const ::StageEnemyInfo& info = *StageEnemyInfo;
    BattleRandom& random = PawnsData::Random();
    for (size_t w = 0; w < Enemies.size(); ++w) {
        const GdsEnemyFormation* formation = At(info.WaveFormationInfo, w);
        const auto ids = At(info.WaveEnemyId, w);
        const auto levels = At(info.WaveEnemyLevel, w);
        const auto suits = At(info.WaveEquipSuits, w);
        const auto talents = At(info.WaveTalentInfo, w);
        const size_t n = ids.size();

        // Four enemies take the turns 0 to 3 in a random order; the others a random turn of 0 to 3.
        std::vector<int32_t> turns(n);
        for (size_t j = 0; j < n; ++j) turns[j] = static_cast<int32_t>(j);
        // With six enemies the shuffle may give 4, 0, 5, 2, 1, 3; the 4 and the 5 are then
        // replaced by random turns, while the other four stay distinct.
        BattleSort::SortByRandomKeys(turns, random);
        for (auto& turn : turns)
            if (turn >= 4) turn = random.Next(0, 4);

        UnitList slots(n);
        for (size_t j = 0; j < n; ++j) {
            const auto& record = RequiredRecord(GdsManager::IdMonsterDictionary, ids[j]);
            const int32_t skillLevel = IsBossSkillType(record.Type) ? bossSkillLevel : enemySkillLevel;
            // Equipment stays unset when the wave has no suit for this slot, which differs from a
            // suit without pieces: that gives a set but empty list.
            std::optional<std::vector<EquipmentInfo>> equipment;
            if (j < suits.size()) equipment = SuitEquipment(suits[j]);
            // The talent "2" stands in only where the list does not reach the slot; a listed
            // talent is taken as it is.
            std::string talent = j < talents.size() ? talents[j] : std::string("2");
            auto monster = std::make_shared<MonsterInfo>(ids[j], At(levels, j), skillLevel, std::move(equipment),
                                                         std::move(talent));
            auto enemyInfo = std::make_shared<EnemyInfo>(static_cast<int32_t>(j), turns[j],
                                                         formation ? At(formation->PosList, j) : std::string(),
                                                         std::move(monster), nullptr, nullptr);
            slots[j] = std::make_shared<Enemy>(ids[j], std::move(enemyInfo));
        }
        Enemies[w] = std::move(slots);
    }
}

void FightData::ApplyFightTypeAdjustments() {
    if (IsWeakPointFight(FightType)) {
        // The boss is the first enemy of the first wave; without one there is nothing to adjust.
        if (Enemies.empty() || Enemies[0].empty() || !Enemies[0][0]) return;
        BattleUnit& boss = *Enemies[0][0];
        // The upper bound is exclusive, as in the turn draws, so the index lies between 1 and 5.
        boss.WeakPointIndex = PawnsData::Random().Next(1, 6);
        // A titan goes on with the health it has left; in the other weak-point fights the boss
        // gets the largest 64-bit value.
        boss.SetHealth(FightType == ::FightType::Titan ? static_cast<int64_t>(StageEnemyInfo->TitanLeftHp)
                                                       : std::numeric_limits<int64_t>::max());
    } else if (FightType == ::FightType::Gve) {
        // Restores the health left in a co-op fight and skips beaten waves. With {0, 0}, {0, 50},
        // {100} the first sum is 0, so WaveIndex becomes 1 and the fight opens on the second wave.
        // If all three sums are 0 it becomes 3, one past the last wave, which WaveClean accepts as
        // clean.
        const auto& remain = StageEnemyInfo->EnemyRemainHp;
        for (size_t w = 0; w < Enemies.size(); ++w) {
            int64_t sum = 0;
            for (size_t j = 0; j < Enemies[w].size(); ++j) {
                const auto& enemy = Enemies[w][j];
                if (!enemy) continue;
                // A slot the health lists do not reach keeps its health.
                if (w < remain.size() && j < remain[w].size()) enemy->SetHealth(remain[w][j]);
                sum = base::WrapAdd(sum, enemy->Health());
            }
            if (sum == 0) WaveIndex = std::min(static_cast<int32_t>(w) + 1, WaveCount);
        }
    }
}

void FightData::InitStageData() {
    // Cleared first, because the branches below fill these members only in part and a repeated
    // Init must not keep skills of the previous fight.
    GdsStageSkills.clear();
    StageSkills.reset();
    TierBreakStageSkill.reset();
    GdsStage = nullptr;
    GdsLordSkills.reset();
    LordStageSkills.reset();
    LordStageSkill.reset();

    // Takes a list that may be null and drops its null entries. The result holds plain pointers,
    // so the records must outlive this fight.
    const auto collect = [](const auto& records) {
        StageSkillRecords list;
        if (records)
            for (const auto& record : *records)
                if (record) list.push_back(record.get());
        return list;
    };
    // Challenge-type fights have no stage record: GdsStage stays null and GdsLordSkills unset.
    if (IsChallengeTypeFight(FightType)) {
        GdsStageSkills = collect(ChallengeBattle(ModesDataId).StageSkills);
    } else {
        GdsStage = &RequiredRecord(GdsManager::IdStageDictionary, StageId);
        GdsStageSkills = collect(GdsStage->StageSkills);
        GdsLordSkills = collect(GdsStage->LordSkills);
    }

    if (!GdsStageSkills.empty()) {
        StageSkills.emplace();
        for (const GdsStageSkill* record : GdsStageSkills) {
            auto skill = std::make_shared<::StageSkill>(record);
            // This is the same object that goes into StageSkills, not a second one; if several
            // records are of this type, the last one is kept.
            if (record->StageSkillType == GdsEnumStageSkillType::TierBreak) TierBreakStageSkill = skill;
            StageSkills->push_back(std::move(skill));
        }
    }
    if (GdsLordSkills && !GdsLordSkills->empty()) {
        LordStageSkills.emplace();
        // Records without a positive turn count are left out, so the list can be set and yet
        // empty; LordStageSkill then stays null.
        for (const GdsStageSkill* record : *GdsLordSkills)
            if (record->Turns > 0) LordStageSkills->push_back(std::make_shared<::LordStageSkill>(record));
        if (!LordStageSkills->empty()) LordStageSkill = LordStageSkills->front();
    }
}

void FightData::CheckBattleUnitsAlive(const std::shared_ptr<NewAttackResult>& result) {
    // Walked in place: removing buffs raises no hook, and only the set-up fills the slots. The fallen stay in
    // their slots and are checked again after every attack: one whose buffs are gone is passed over.
    for (const auto& enemy : WaveEnemies())
        if (enemy && enemy->Health() < 1 && !enemy->BuffList.empty()) enemy->RemoveAllBuff(result);
    for (const auto& hero : Heroes)
        if (hero && hero->Health() < 1 && !hero->BuffList.empty()) hero->RemoveAllBuff(result);
}

// Gives true for a win, false for a loss and no value while the fight is undecided.
std::optional<bool> FightData::GetUserWin() const {
    // The win is tested first, so if both sides fall together the user wins. With three waves,
    // WaveIndex must be at least 2 and that wave clean.
    if (WaveIndex >= base::WrapSub(WaveCount, 1) && WaveClean()) return true;
    for (const auto& hero : Heroes)
        if (hero && !(hero->Health() == 0 && !hero->IsWillRevive())) return std::nullopt;
    // Reached when no hero stands or is due to revive, which includes a fight without heroes.
    return false;
}

bool FightData::WaveClean() const {
    // The range is checked before the index is used: past the last wave counts as clean, a
    // negative index does not.
    if (WaveIndex < 0 || static_cast<size_t>(WaveIndex) >= Enemies.size()) return WaveIndex >= 0;
    // An enemy that is about to revive keeps the wave open; null slots are ignored.
    for (const auto& enemy : Enemies[static_cast<size_t>(WaveIndex)])
        if (enemy && !(enemy->Health() < 1 && !enemy->IsWillRevive())) return false;
    return true;
}

int32_t FightData::GetStars() const {
    if (FightType != ::FightType::Pve) return 0;
    const auto& configs = RequiredRecord(GdsManager::IdStageModesDataDictionary, ModesDataId).StarsConfigList;
    // Builds a bit mask with the first condition in the highest bit. If the first and third of
    // three are met, the mask goes 1, 2, 4, 5. A null condition still takes its place as a 0 bit,
    // so the positions do not shift.
    int32_t mask = 0;
    for (size_t i = 0; i < configs.size(); ++i) {
        if (configs[i] && StarConfigIsSatisfied(*configs[i])) mask |= 1;
        if (i + 1 < configs.size()) mask = static_cast<int32_t>(static_cast<uint32_t>(mask) << 1);
    }
    return mask;
}

bool FightData::StarConfigIsSatisfied(const StarsConfig& config) const {
    switch (config.EnumStarCondition) {
        case GdsEnumStarCondition::StageClear:
            // Comparing with true makes an undecided fight count as not cleared, just like a lost
            // one.
            return GetUserWin() == true;
        // Counts the heroes who are down at this moment, so one who has been revived no longer
        // counts. The next condition instead adds up DeadTimes, whatever the heroes' present
        // health.
        case GdsEnumStarCondition::HeroDiedNum: {
            int32_t died = 0;
            for (const auto& hero : Heroes)
                if (hero && hero->Health() < 1) ++died;
            return died <= config.Variable;
        }
        case GdsEnumStarCondition::DeadTimes: {
            int32_t deaths = 0;
            for (const auto& hero : Heroes)
                if (hero) deaths = base::WrapAdd(deaths, hero->DeadTimes);
            return deaths <= config.Variable;
        }
        case GdsEnumStarCondition::ReviveTimes:
            return AbstractBattleCommand::BattleData().ReviveNumber <= config.Variable;
    }
    // The cases above all return, so this is reached for a condition value that none of them
    // handles.
    throw ArgumentOutOfRangeException("EnumStarCondition");
}

OrderedMap<std::string, int32_t> FightData::GetDefeatEnemyInfos() {
    OrderedMap<std::string, int32_t> killed;
    for (const auto& wave : AbstractBattleCommand::FightData().Enemies)
        for (const auto& enemy : wave) {
            // Health alone decides here: a fallen enemy counts even if it is due to revive. Two
            // fallen with one id and one with another give the counts 2 and 1.
            if (!enemy || enemy->Health() >= 1) continue;
            int32_t* count = killed.get(enemy->Id);
            if (count)
                *count = base::WrapAdd(*count, 1);
            else
                killed.insert_or_assign(enemy->Id, 1);
        }
    return killed;
}

// Adds up heroes and troops into one number, passing over empty slots; an empty line-up has a
// power of 0.
int32_t FightData::GetPower(const HeroInfoList& heroInfos, const TroopInfoList_t& troopInfos) {
    int32_t power = 0;
    for (const auto& hero : heroInfos) {
        if (!hero) continue;
        const auto& record = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        power = base::WrapAdd(power, record.GetPower(hero->Ascend, hero->Level, hero->SkillLevel, hero->GrowStar));
    }
    for (const auto& troop : troopInfos) {
        if (!troop) continue;
        // The record already attached to the troop is preferred, and the table is searched only
        // when there is none.
        const GdsTroop* record =
            troop->GdsTroop ? troop->GdsTroop : &RequiredRecord(GdsManager::IdTroopDictionary, troop->BaseId);
        power = base::WrapAdd(power, record->GetAttackDefenseHealthPower(troop->Level));
    }
    return power;
}

void FightData::CastTalentSkill(const std::shared_ptr<BattleUnit>& unit) {
    // Both callers pass slots straight from the lists, so null and units without health are turned
    // away here.
    if (!unit || unit->Health() <= 0) return;
    // A copy: a talent skill may change the unit's lists.
    const auto ids = unit->TalentSkillList;
    for (const auto& id : ids) {
        const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, id);
        MakePooled<BattleSkill>(BattleSkillType::Normal, unit, &skill, -1)->Fire();
    }
}

void FightData::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(TroopInfoList);
    context.Deep(Heroes);
    context.Deep(Enemies);
    CloneSkillMembers(context);
}

void FightData::CloneSkillMembers(Foundation::CloneContext& context) {
    context.Deep(StageSkills);
    context.Deep(LordStageSkills);
    // InitStageData lets these two point to objects that are also in the lists. They therefore go
    // through Share after the lists have been copied; a deep copy of their own would no longer be
    // the list's object.
    LordStageSkill = context.Share(LordStageSkill);
    TierBreakStageSkill = context.Share(TierBreakStageSkill);
}

// Repairs the copy's links by pairing each part with its counterpart in source by position or key.
// The arguments name what needs no repair: a set bit w in keptWaves skips wave w,
// keptOutsideTrials skips items and troops, and repairUnits set to false skips heroes and enemies.
void FightData::ProcessAfterClone(const FightData& source, uint64_t keptWaves, bool keptOutsideTrials,
                                  bool repairUnits) {
    // The records and the enemy info came with the copy; the skills and units repair their own links.
    const auto pairs = [](auto& copies, const auto& sources) {
        for (size_t i = 0; i < copies.size() && i < sources.size(); ++i)
            if (copies[i] && sources[i]) copies[i]->ProcessAfterClone(*sources[i]);
    };
    if (StageSkills && source.StageSkills) pairs(*StageSkills, *source.StageSkills);
    if (LordStageSkills && source.LordStageSkills) pairs(*LordStageSkills, *source.LordStageSkills);
    // If these two are still the lists' own objects, they get this call a second time, so it must
    // bear being repeated.
    if (LordStageSkill && source.LordStageSkill) LordStageSkill->ProcessAfterClone(*source.LordStageSkill);
    if (TierBreakStageSkill && source.TierBreakStageSkill)
        TierBreakStageSkill->ProcessAfterClone(*source.TierBreakStageSkill);
    if (!keptOutsideTrials) {
        // A copy lists the source's items in the source's order, so each is paired by walking both; a key out of
        // step is looked up.
        auto next = source.ItemInfoDic.begin();
        for (auto& [key, item] : ItemInfoDic) {
            const ItemInfo* original = nullptr;
            // The walk moves on only after a match. With copy keys 0, 2 and source keys 0, 1, 2,
            // key 0 pairs directly and key 2 is looked up while the walk waits at 1.
            if (next != source.ItemInfoDic.end() && next->first == key)
                original = &(next++)->second;
            else
                original = source.ItemInfoDic.get(key);
            // An item without a counterpart in the source is left as it is.
            if (original) item.ProcessAfterClone(*original);
        }
        pairs(TroopInfoList, source.TroopInfoList);
    }
    // Besides skipping null slots, this passes over units that report no cloned members.
    const auto units = [](UnitList& copies, const UnitList& sources) {
        for (size_t i = 0; i < copies.size() && i < sources.size(); ++i)
            if (copies[i] && sources[i] && copies[i]->HoldsClonedMembers()) copies[i]->ProcessAfterClone(*sources[i]);
    };
    if (!repairUnits) return;
    units(Heroes, source.Heroes);
    // With keptWaves at 5, bits 0 and 2 are set, so of three waves only the middle one is
    // repaired. Waves from 64 on have no bit and are repaired always; the test for them comes
    // first because a shift by 64 or more is undefined.
    for (size_t w = 0; w < Enemies.size() && w < source.Enemies.size(); ++w)
        if (w >= 64 || (keptWaves >> w & 1) == 0) units(Enemies[w], source.Enemies[w]);
}
