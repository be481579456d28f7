#pragma once
// The fight state of a battle: heroes, waves, items, stage and lord skills, the counters the battle log
// reports, and the rules that decide the outcome and the stars. An empty fight has no waves and no result.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightType.h"

namespace Foundation {
class CloneContext;
}
class BattleUnit;
class GdsStage;
struct GdsStageSkill;
class HeroInfo;
class LordStageSkill;
class NewAttackResult;
struct SpecialRuleConfig;
class StageEnemyInfo;
class StageSkill;
struct StarsConfig;
class TroopInfo;

// The members of a fight that no trial writes: the records, texts and ratios its set-up made it with, and the
// battle items, which only the player's item command uses (a trial plays a board move). A trial copy of the
// battle takes them at the first copy of a search step and keeps them for the step's later copies.
struct FightDataOutsideTrials {
    using StageSkillRecords = std::vector<const GdsStageSkill*>;

    // The enemy formation handed to the fight; shared with whoever made it, never copied.
    std::shared_ptr<const ::StageEnemyInfo> StageEnemyInfo;
    // Stage skill records of the stage or challenge battle; shared.
    StageSkillRecords GdsStageSkills;
    // Lord skill records of the stage; none for challenge-type fights.
    std::optional<StageSkillRecords> GdsLordSkills;
    // Real-time clock value in seconds when the fight began.
    float StartFightTime = 0;
    ::FightType FightType = ::FightType::None;
    std::string StageId;
    std::string BattleViewId;
    // The stage mode record, or for challenge-type fights the challenge battle record.
    std::string ModesDataId;
    // Co-op event id.
    std::string GveId;
    std::string EventTowerId;
    // The player's A/B test groups, "default" always last.
    std::vector<std::string> AbGroups;
    // Favoured element and realm of a special-rule fight, or none.
    std::shared_ptr<const ::SpecialRuleConfig> SpecialRuleConfig;
    // The campaign stage record; null for challenge-type fights.
    const ::GdsStage* GdsStage = nullptr;
    int32_t WaveCount = 0;
    // Multipliers on pawn attack and normal attack damage; 1 except in power-balanced fights.
    float SelfPowerRatio = 1.0f;
    float EnemyPowerRatio = 1.0f;
    // Battle items by their position in the item list.
    OrderedMap<int32_t, ItemInfo> ItemInfoDic;
};

// The members of a fight that its commands change: counters, the current wave, the stage and lord skills.
struct FightDataState {
    // Highest combo reached.
    int32_t MaxCombo = 0;
    // Accepted pawn moves.
    int32_t ValidOperateStep = 0;
    // Length of the fight in whole seconds, rounded up.
    int32_t TotalFightTime = 0;
    int32_t TotalEliminateChessNum = 0;
    // Minions summoned so far by units of the player's side.
    int32_t SummonMinionNums = 0;
    // Index of the current wave.
    int32_t WaveIndex = 0;
    // Slot of the enemy the player has chosen as target in the current wave; -1 for none.
    int32_t SelectedEnemyIndex = 0;
    // Rounds settled so far.
    int32_t TotalRoundNum = 0;
    // The battle is over: commands with the base end check are refused.
    bool BattleHasEnd = false;
    // Runtime stage skills; none when the stage has none.
    std::optional<std::vector<std::shared_ptr<::StageSkill>>> StageSkills;
    // Damage dealt to the world boss.
    int64_t TotalDamage = 0;
    // Lord skills of the stage, or none; LordStageSkill is the first of them.
    std::optional<std::vector<std::shared_ptr<::LordStageSkill>>> LordStageSkills;
    std::shared_ptr<::LordStageSkill> LordStageSkill;
    // The last stage skill of type TierBreak, or null.
    std::shared_ptr<::StageSkill> TierBreakStageSkill;
};

// The members of a fight besides its troops and unit slots: what the trial copy of the battle assigns member by
// member before it fills the slots with units of its own.
struct FightDataValues : FightDataOutsideTrials, FightDataState {};

class FightData : public FightDataValues {
public:
    using UnitList = std::vector<std::shared_ptr<BattleUnit>>;
    // The empty list of a missing wave.
    static inline const UnitList NoUnits{};
    using HeroInfoList = std::vector<std::shared_ptr<HeroInfo>>;
    using TroopInfoList_t = std::vector<std::shared_ptr<TroopInfo>>;

    // Slots of the hero list of an empty fight.
    static constexpr int32_t HeroTroopNumber = 5;

    // The player's troops, parallel to the heroes.
    TroopInfoList_t TroopInfoList;
    // The player's heroes (Fight::Hero), one slot per team position; null where the position is empty.
    UnitList Heroes = UnitList(HeroTroopNumber);
    // Per wave, its enemy slots (Enemy); an arena slot without a hero is null.
    std::vector<UnitList> Enemies;

    FightData();
    FightData(const FightData&);
    FightData& operator=(const FightData&);
    ~FightData();

    // Builds the whole fight on the current battle (its generator draws the enemy order and first turns).
    // heroInfoList and troopInfoList are parallel; a null hero leaves its slot empty.
    void Init(const HeroInfoList& heroInfoList, const TroopInfoList_t& troopInfoList,
              const std::vector<ItemInfo>& itemInfoList, std::shared_ptr<const ::StageEnemyInfo> enemyFormation,
              const std::string& stageId, const std::string& modesDataId, const std::string& battleViewId,
              float startFightTime, const std::string& eventTowerId, ::FightType fightType,
              std::shared_ptr<const ::SpecialRuleConfig> specialRuleConfig,
              std::optional<std::vector<std::string>> abGroups);

    // The enemies of the current wave; empty when the fight has no such wave. Inline: the settlement, the pawn
    // attacks and the end checks ask for it many times a move.
    const UnitList& WaveEnemies() const {
        return static_cast<size_t>(WaveIndex) < Enemies.size() ? Enemies[static_cast<size_t>(WaveIndex)] : NoUnits;
    }
    // Every current-wave enemy and every hero whose health is below 1 loses all its buffs, reporting into
    // result (which may be null).
    void CheckBattleUnitsAlive(const std::shared_ptr<NewAttackResult>& result);

    // True when the player has won, false when lost, empty while the fight goes on.
    std::optional<bool> GetUserWin() const;
    // The current wave has no enemy left that still counts; true past the last wave.
    bool WaveClean() const;
    // The star bit mask of a campaign fight: the first condition in the highest bit; 0 for other fights.
    int32_t GetStars() const;
    bool StarConfigIsSatisfied(const StarsConfig& config) const;
    // Per enemy id, the killed enemies of the current battle's fight over all waves.
    static OrderedMap<std::string, int32_t> GetDefeatEnemyInfos();
    // Team power of hero and troop snapshots, in 32-bit arithmetic; null entries count nothing.
    static int32_t GetPower(const HeroInfoList& heroInfos, const TroopInfoList_t& troopInfos);
    // Fires the unit's talent skills once; nothing for a missing or dead unit.
    static void CastTalentSkill(const std::shared_ptr<BattleUnit>& unit);

    // The battle copy for the auto-fight search: units and skills are copied through the context, then the
    // copy takes the design records of its source.
    void CloneMembers(Foundation::CloneContext& context);
    // The stage and lord skills of CloneMembers, for a copy that fills the troops and unit slots itself.
    void CloneSkillMembers(Foundation::CloneContext& context);
    // Takes the source's records back into the copy's skills, items, troops and the units' buffs and minions
    // (a unit's own records come along with its copy); the waves whose bits are set in keptWaves (bit w for wave
    // w, the first 64 waves) are units a trial copy kept as they were, and are left, as are the items and troops
    // when keptOutsideTrials; and so are all the units when not repairUnits, the caller's word that none of those
    // it did not keep holds buffs or minions.
    void ProcessAfterClone(const FightData& source, uint64_t keptWaves = 0, bool keptOutsideTrials = false,
                           bool repairUnits = true);

private:
    void InitPowerRatios(const HeroInfoList& heroInfoList, const TroopInfoList_t& troopInfoList);
    void InitEnemyWaves(const std::string& modesDataId);
    void InitArenaWaves();
    void InitMonsterWaves(int32_t bossSkillLevel, int32_t enemySkillLevel);
    void ApplyFightTypeAdjustments();
    void InitStageData();
};
