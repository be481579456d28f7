/*
 * Revives a fallen team, times out a fight and records its length, all by changing the shared
 * battle and fight data. Each DirectUpdate runs the base update first, then changes state, and
 * posts its event last, so listeners see the finished state. Reviving clears BattleHasEnd and the
 * time-out sets it, while battle over leaves that flag alone and writes only the duration. The
 * checks sit apart from the updates, yet the revive check also changes state: it charges the gem
 * budget.
 */
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/BattlePool.h"

#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleNumberText.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/GdsManager.h"

BattleEventResponseEnum ReviveCommand::GetNotAutoEventResponseEnum() const {
    ::BattleData& battle = BattleData();
    // The price follows ReviveNumber, which only DirectUpdate advances, so repeated tests before a
    // revive charge the same price again. With 50 gems and a price of 30, the first test leaves 20
    // and can pass; a second leaves -10 and fails.
    _needGem = Attacker::BattleSetting().GetPveReviveGemCost(battle.ReviveNumber);
    // Every test takes the cost off, whatever its answer: the battle scene adds the cost of the next revive
    // right before each attempt, and a replay draws each logged revive from the log's gem count.
    battle.UserUseGemsNumberInLatestBattle = base::WrapSub(battle.UserUseGemsNumberInLatestBattle, _needGem);
    if (battle.UserUseGemsNumberInLatestBattle < 0) return BattleEventResponseEnum::NotEnoughGem;
    // Null slots are skipped, and a gem shortage is reported ahead of a living hero.
    for (const auto& hero : FightData().Heroes)
        if (hero && hero->Health() != 0) return BattleEventResponseEnum::NotAllHeroesDead;
    return BattleEventResponseEnum::Success;
}

// No gems are taken here, because the test has already charged them.
void ReviveCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::BattleData& battle = BattleData();
    battle.ComboCount = 0;
    battle.FightData.BattleHasEnd = false;
    for (const auto& hero : battle.FightData.Heroes) {
        if (!hero) continue;
        hero->Revive(hero->MaxHealth());
        _buffClearActionResults.push_back(
            MakePooled<ActionResult>(hero, MakePooled<BuffChangeData>(hero), ActionResultType::Buff, false));
    }
    // Raised only after the revive, so the next test asks for the following price.
    battle.ReviveNumber = base::WrapAdd(battle.ReviveNumber, 1);
    PostEvent(Command, _buffClearActionResults);
}

BattleTimeEndCommand::ParamList BattleTimeEndCommand::CommandParams() const {
    return {BattleNumberText::FormatInt(_costTime)};
}

namespace {

// The single settings records of the time-out table; an absent one is the tables' not-found error.
template <class T>
const T& Required(const T* record, std::string_view id) {
    if (!record) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return *record;
}

}  // namespace

// Only TrainTower treats a lacking record as no limit; the other timed types throw, and a null Gve
// dictionary ends in that same error.
std::optional<int32_t> BattleTimeEndCommand::TimeLimit(const ::FightData& fight) {
    switch (fight.FightType) {
        case FightType::Titan:
            return Required(GdsManager::GdsTitanSetting(), "1").TitanBattleTime;
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament:
            return Required(GdsManager::GdsArenaSetting(), "1").BattleLife;
        case FightType::TrainTower: {
            // A player whose groups select no record has no limit.
            const GdsTrainTowerSetting* setting =
                GdsManager::GetDataByUserGroup(&fight.AbGroups, GdsManager::IdTrainTowerSettingDictionary.get());
            if (!setting) return std::nullopt;
            return setting->BattleLife;
        }
        case FightType::WorldBoss:
            return Required(GdsManager::GdsWorldBoss(), "0").BattleTime;
        case FightType::Gve:
            return Required(GdsManager::IdGveSettingDictionary ? GdsManager::IdGveSettingDictionary->Item(fight.GveId)
                                                               : nullptr,
                            fight.GveId)
                .BattleLife;
        case FightType::Gvg:
            return Required(GdsManager::GdsAllianceWarSetting, "").MaxBattleTime;
        default:
            return std::nullopt;
    }
}

BattleEventResponseEnum BattleTimeEndCommand::GetNotAutoEventResponseEnum() const {
    const std::optional<int32_t> limit = TimeLimit(FightData());
    // The limit itself still passes: with a limit of 90, a time of 90 gives Success and 91 gives
    // BattleTimeOut. Without a limit, every time is accepted.
    if (limit && _costTime > *limit) return BattleEventResponseEnum::BattleTimeOut;
    return BattleEventResponseEnum::Success;
}

void BattleTimeEndCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    FightData().BattleHasEnd = true;
    PostEvent(Command, std::any());
}

BattleOverCommand::ParamList BattleOverCommand::CommandParams() const {
    return {BattleNumberText::FormatSingle(_endTime)};
}

void BattleOverCommand::DirectUpdate() {
    AbstractBattleCommand::DirectUpdate();
    ::FightData& fight = FightData();
    // Single precision, as the times are.
    const float spent = _endTime - fight.StartFightTime;
    // Part seconds round up: a start of 12.5 and an end of 75.25 give 62.75, stored as 63. A plain
    // cast of a float outside the int32 range would be undefined, hence the helper.
    fight.TotalFightTime = base::SaturateToInt32(std::ceil(spent));
    PostEvent(Command, std::any());
}
