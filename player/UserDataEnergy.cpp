// Energies, experience and level-up, level buffs, resource counts and the progress of task end conditions.

#include <algorithm>
#include <limits>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/PlayerLevels.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

// The four energies that recover by a timer up to a maximum, one period per point.
struct TimedEnergy {
    int32_t UserData::*Amount;
    // The moment the next point is due, or 0 while no timer runs. UpdateEnergyTime relies on that
    // 0 to tell an idle timer from a running one.
    int64_t UserData::*Timer;
    int32_t UserData::*Maximum;
    // A member of the shared design settings rather than of the player, so it is read through
    // PeriodOf, which copes with missing settings.
    int32_t Player::*Period;
    // A plain pointer and not a member pointer, because the change events are static in UserData:
    // one event serves every player object.
    Event<>* Changed;
};

// Maps an energy kind to its table of member pointers, so that one piece of code can serve all
// four timed energies. The result is nullptr for kinds such as Gvg and the two Gve kinds;
// RecoverEnergyData and SetEnergyTime use that to fall through to their own switch.
const TimedEnergy* TimedEnergyOf(EnergyEnum kind) {
    using U = UserData;
    // Static, because callers get the address and use it after this function has returned.
    static const TimedEnergy world{&U::WorldEnergy, &U::WorldEnergyTime, &U::MaxWorldEnergy, &Player::WorldEnergyRecDur,
                                   &U::WorldEnergyChangeEvent};
    static const TimedEnergy arena{&U::ArenaEnergy, &U::ArenaEnergyTime, &U::MaxArenaEnergy, &Player::ArenaEnergyRecDur,
                                   &U::ArenaEnergyChangeEvent};
    static const TimedEnergy titan{&U::TitanEnergy, &U::TitanEnergyTime, &U::MaxTitanEnergy, &Player::TitanEnergyRecDur,
                                   &U::TitanEnergyChangeEvent};
    static const TimedEnergy challenge{&U::ChallengeBattleEnergy, &U::ChallengeBattleEnergyTime,
                                       &U::MaxChallengeBattleEnergy, &Player::ChallengeBattleEnergyRecDur,
                                       &U::ChallengeBattleEnergyChangeEvent};
    switch (kind) {
        case EnergyEnum::World:
            return &world;
        case EnergyEnum::Arena:
            return &arena;
        case EnergyEnum::Titan:
            return &titan;
        case EnergyEnum::ChallengeBattle:
            return &challenge;
        default:
            return nullptr;
    }
}

// The recovery period of a timed energy; 0 without settings.
int32_t PeriodOf(const TimedEnergy& energy) {
    const Player* settings = UserData::GdsPlayer();
    return settings ? settings->*energy.Period : 0;
}

// Builds the exception without throwing it, so the throw stays visible at the end of the calling
// switch.
ArgumentException UnknownKind(EnergyEnum kind) {
    return ArgumentException(
        "The energy kind " + std::to_string(static_cast<int32_t>(kind)) + " has no such operation.", "energyEnum");
}

// The value of a level buff at a level; the fallback when the buff has no value there.
int32_t LevelBuffValue(const Player& settings, BuffEffectEnum kind, int32_t level, int32_t fallback) {
    // The level is used directly as the index: level 5 reads ValueArray[5], so the value at index
    // 0 belongs to level 0. A missing buff, a null entry, a negative level or a level past the end
    // gives the fallback.
    auto it = settings.AttrPerLevel.find(kind);
    if (it == settings.AttrPerLevel.end() || !it->second || level < 0) return fallback;
    const std::vector<int32_t>& values = it->second->ValueArray;
    return static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : fallback;
}

}  // namespace

// Brings the timers of all four energies in line with their amounts, whichever of them changed. A
// full energy has its timer stopped, an energy below its maximum gets one if none runs, and a
// running timer is left alone so that repeated calls don't postpone the next point.
void UserData::UpdateEnergyTime(int64_t time) {
    // A time of 0 stands for the player's own UpdateTime.
    const int64_t t = time == 0 ? UpdateTime : time;
    for (EnergyEnum kind : {EnergyEnum::World, EnergyEnum::Titan, EnergyEnum::Arena, EnergyEnum::ChallengeBattle}) {
        const TimedEnergy& energy = *TimedEnergyOf(kind);
        int64_t& timer = this->*energy.Timer;
        if (this->*energy.Amount >= this->*energy.Maximum) {
            timer = 0;
        } else if (timer == 0) {
            // A period of 0 in the design data recovers nothing: no timer is started.
            const int32_t period = PeriodOf(energy);
            // With a period of 600 and t = 1000 the next point is due at 1600. A later call at
            // 1200 finds the timer non-zero and keeps 1600.
            if (period > 0) timer = base::WrapAdd(t, static_cast<int64_t>(period));
        }
    }
}

// Common setter behind the four timed energies. The kind must be one that TimedEnergyOf knows,
// since the result is dereferenced unchecked. Negative numbers become 0, but there is no upper
// limit: an amount above the maximum is kept and merely stops the timer.
void UserData::SetEnergyAmount(EnergyEnum kind, int64_t time, int32_t number) {
    const TimedEnergy& energy = *TimedEnergyOf(kind);
    this->*energy.Amount = std::max(0, number);
    // Listeners run before the timers are adjusted, so a handler that reads the timer here still
    // sees its previous value.
    energy.Changed->Invoke();
    UpdateEnergyTime(time);
}

void UserData::SetWorldEnergy(int64_t time, int32_t number) { SetEnergyAmount(EnergyEnum::World, time, number); }
void UserData::SetTitanEnergy(int64_t time, int32_t number) { SetEnergyAmount(EnergyEnum::Titan, time, number); }
void UserData::SetArenaEnergy(int64_t time, int32_t number) { SetEnergyAmount(EnergyEnum::Arena, time, number); }
void UserData::SetChallengeBattleEnergy(int64_t time, int32_t number) {
    SetEnergyAmount(EnergyEnum::ChallengeBattle, time, number);
}

void UserData::SetTrainTowerTicket(int32_t number) {
    TrainTowerTicket = std::max(0, number);
    TrainTowerTicketChangeEvent.Invoke();
}

// The time is ignored: Gvg energy has no entry in the timer table, and its recovery time is
// written separately by SetEnergyTime and RecoverEnergyData.
void UserData::SetGvgEnergy(int64_t, int32_t number) {
    GvgEnergy = std::max(0, number);
    GvgEnergyChangeEvent.Invoke();
}

// The setting's ActiveType picks which of the two counters is written, so different ids of the
// same type share one counter. An unknown id changes no data, yet the event still fires.
void UserData::SetGveFightTimes(std::string_view gveId, int32_t number, int32_t buyTimes) {
    if (const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId)) {
        if (setting->ActiveType == GdsGveSetting::NormalType)
            NormalGveEnergy = std::max(0, number);
        else if (setting->ActiveType == GdsGveSetting::ActivityType)
            ActiveGveEnergy = std::max(0, number);
        // Zero or a negative value means "leave the bought count as it is"; SetEnergyTime passes
        // -1 for that reason.
        if (buyTimes > 0)
            if (GvePlayerData* record = GetGvePlayerData(gveId)) record->BuyGveEnergyTimes = buyTimes;
    }
    GveFightTimesChangeEvent.Invoke();
}

// Reads the counter that SetGveFightTimes writes for the same id. An empty or unknown id, or a
// setting of another type, gives 0.
int32_t UserData::GetGveEnergy(std::string_view gveId) const {
    if (gveId.empty()) return 0;
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    if (!setting) return 0;
    if (setting->ActiveType == GdsGveSetting::NormalType) return NormalGveEnergy;
    if (setting->ActiveType == GdsGveSetting::ActivityType) return ActiveGveEnergy;
    return 0;
}

// Returns a pointer into the dictionary, or nullptr when there is no dictionary or no entry. The
// dictionary keeps ownership, so use the pointer at once and don't hold it across changes to the
// dictionary.
GvePlayerData* UserData::GetGvePlayerData(std::string_view gveId) {
    if (!GvePlayerDataDict) return nullptr;
    auto it = GvePlayerDataDict->find(gveId);
    return it == GvePlayerDataDict->end() ? nullptr : &it->second;
}

// Writes amount and time exactly as given: no clamping at 0, no change event and no timer
// adjustment. SetEnergyTime is the counterpart that goes through the setters and does all of this
// for the timed energies.
void UserData::RecoverEnergyData(EnergyEnum kind, int32_t number, int64_t time) {
    if (const TimedEnergy* energy = TimedEnergyOf(kind)) {
        this->*energy->Amount = number;
        this->*energy->Timer = time;
        return;
    }
    switch (kind) {
        case EnergyEnum::NormalGve:
        case EnergyEnum::ActivityGve: {
            const bool normal = kind == EnergyEnum::NormalGve;
            (normal ? NormalGveEnergy : ActiveGveEnergy) = number;
            // The amount sits in the player itself but the time in the record of the current Gve
            // id, so without such a record only the amount is restored.
            if (GvePlayerData* record = GetGvePlayerData(normal ? NormalGveId : ActivityGveId))
                record->GveEnergyTime = time;
            return;
        }
        case EnergyEnum::Gvg:
            GvgEnergy = number;
            GvgEnergyRecoverTime = time;
            return;
        default:
            throw UnknownKind(kind);
    }
}

// Sets an amount and shifts its timer by the interval. For the timed energies the order matters:
// SetEnergyAmount first stops, starts or keeps the timer, and only then is the interval added to
// the result.
void UserData::SetEnergyTime(int64_t time, EnergyEnum kind, int32_t number, int32_t interval) {
    if (const TimedEnergy* energy = TimedEnergyOf(kind)) {
        SetEnergyAmount(kind, time, number);
        // The unspent part of the current period carries over.
        int64_t& timer = this->*energy->Timer;
        // Suppose the period is 600, the time 1000 and the interval -200. An idle timer was just
        // started at 1600 and ends up at 1400, while one already running at 1500 ends up at 1300.
        // At or above the maximum the timer stays 0, since adding the interval would make it look
        // as if it were running.
        if (this->*energy->Amount < this->*energy->Maximum)
            timer = base::WrapAdd(timer, static_cast<int64_t>(interval));
        else
            timer = 0;
        return;
    }
    switch (kind) {
        case EnergyEnum::NormalGve:
        case EnergyEnum::ActivityGve: {
            const std::string& id = kind == EnergyEnum::NormalGve ? NormalGveId : ActivityGveId;
            SetGveFightTimes(id, number, -1);
            // The interval is added to the stored time whatever the new amount is; there is no
            // maximum to compare with here, unlike for the timed energies.
            if (GvePlayerData* record = GetGvePlayerData(id))
                record->GveEnergyTime = base::WrapAdd(record->GveEnergyTime, static_cast<int64_t>(interval));
            return;
        }
        case EnergyEnum::Gvg:
            // The time is stored as given and the interval is not used. It is set before
            // SetGvgEnergy so that listeners of the change event already see it.
            GvgEnergyRecoverTime = time;
            SetGvgEnergy(time, number);
            return;
        default:
            throw UnknownKind(kind);
    }
}

// Adds experience to what the current level has gathered and lets LevelAfterExperience turn the
// sum into a level and the experience left in it. One call may therefore cross several levels. The
// addition wraps on overflow.
void UserData::AddExp(int32_t addExp) {
    const int32_t oldLevel = Level;
    Exp = base::WrapAdd(Exp, addExp);
    const Player* settings = GdsPlayer();
    // Without the level table the experience is kept and the level stays.
    if (!settings) return;
    const auto [level, experience] = LevelAfterExperience(*settings, oldLevel, Exp);
    // Level and Exp are both stored before OnUpgradeLevel runs, because the rewards granted there
    // act on this same object and must find the new level in place.
    Level = level;
    Exp = static_cast<int32_t>(experience);
    if (Level != oldLevel) OnUpgradeLevel(oldLevel, Level);
}

// Swaps the level buffs, then grants energy and rewards for each level passed. The buffs come
// first, so that the maxima used as fallbacks below, and by the setters to decide about timers,
// are read after the swap.
void UserData::OnUpgradeLevel(int32_t old, int32_t newLevel) {
    ApplyLevelUpgradeBuffEffect(old, newLevel);
    // Cleared so that the setters at the end start fresh recovery periods from UpdateTime instead
    // of keeping timers begun at the old level.
    ArenaEnergyTime = 0;
    TitanEnergyTime = 0;
    WorldEnergyTime = 0;
    int32_t world = WorldEnergy;
    int32_t titan = TitanEnergy;
    int32_t arena = ArenaEnergy;
    if (const Player* settings = GdsPlayer()) {
        // Going from level 3 to 5 runs for l = 3 and 4. The energies grow by the buff values of
        // levels 4 and 5, while the rewards come from indexes 3 and 4. With 10 world energy and
        // values of 50 and 55 the result is 115. If the level did not rise, the loop does nothing.
        for (int32_t l = old; l < newLevel; ++l) {
            // Each level gained refills the energies by the next level's maxima.
            world =
                base::WrapAdd(world, LevelBuffValue(*settings, BuffEffectEnum::MaxWorldEnergy, l + 1, MaxWorldEnergy));
            titan =
                base::WrapAdd(titan, LevelBuffValue(*settings, BuffEffectEnum::MaxTitanEnergy, l + 1, MaxTitanEnergy));
            arena =
                base::WrapAdd(arena, LevelBuffValue(*settings, BuffEffectEnum::MaxArenaEnergy, l + 1, MaxArenaEnergy));
            if (l >= 0 && static_cast<size_t>(l) < settings->RewardPerLevel.size())
                if (const auto& reward = settings->RewardPerLevel[static_cast<size_t>(l)])
                    reward->Gain(this, ChannelType::Free, nullptr, 0);
        }
    }
    // Not capped: a level-up may leave the energies above their new maxima.
    SetWorldEnergy(UpdateTime, world);
    // Each setter also touches the other timers, but as all three pass the same UpdateTime, the
    // order of the calls doesn't change when recovery starts.
    SetTitanEnergy(UpdateTime, titan);
    SetArenaEnergy(UpdateTime, arena);
}

// Takes off the buffs of the old level before putting on those of the new one, so that the two
// sets don't add up. Level 0 has no buffs to remove or apply, which lets a caller pass 0 for "no
// level" on either side.
void UserData::ApplyLevelUpgradeBuffEffect(int32_t old, int32_t newLevel) {
    const Player* settings = GdsPlayer();
    if (!settings) return;
    if (old > 0) BuffEffect::RemoveBuffEffects(&settings->AttrPerLevel, this, old, nullptr);
    if (newLevel > 0) BuffEffect::ApplyBuffEffects(&settings->AttrPerLevel, this, newLevel, nullptr);
}

// Drops the buffs of the buildings as well as those of the player level; ClearUpgradeBuffEffect
// alone handles just the latter.
void UserData::ClearBuffs() {
    if (Buildings)
        for (const auto& [id, building] : *Buildings)
            if (building) building->ClearUpgradeBuffEffect(this);
    ClearUpgradeBuffEffect();
}

void UserData::ClearUpgradeBuffEffect() {
    if (const Player* settings = GdsPlayer()) BuffEffect::ClearBuffEffects(&settings->AttrPerLevel, this, nullptr);
}

// Widens each counter to 64 bits for a uniform result. Kinds without a case give 0 instead of an
// error, so a zero doesn't prove that the kind is supported.
int64_t UserData::GetResourceCountByResourceType(PlayerResourceEnum kind) const {
    using R = PlayerResourceEnum;
    switch (kind) {
        case R::Food:
            return Food;
        case R::Iron:
            return Iron;
        case R::Gem:
            return GetGem();
        case R::Recruits:
            return Recruits;
        case R::WorldEnergy:
            return WorldEnergy;
        case R::Jade:
            return GetJade();
        case R::TitanEnergy:
            return TitanEnergy;
        case R::MaxTitanEnergy:
            return MaxTitanEnergy;
        case R::ArenaEnergy:
            return ArenaEnergy;
        case R::MaxFood:
            return MaxFood;
        case R::MaxIron:
            return MaxIron;
        case R::MaxRecruits:
            return MaxRecruits;
        case R::Exp:
            return Exp;
        case R::ToadCoin:
            return ToadCoin;
        case R::ChallengeBattleEnergy:
            return ChallengeBattleEnergy;
        case R::MaxChallengeBattleEnergy:
            return MaxChallengeBattleEnergy;
        case R::ExtraMaxHeroNum:
            return MaxHeroHolding();
        case R::ExtraNormalTeam:
            return Teams ? static_cast<int64_t>(Teams->size()) : 0;
        case R::ExtraEquipmentNum:
            return MaxEquipmentHolding();
        case R::TrainTowerTicket:
            return TrainTowerTicket;
        case R::WorldBossEnergy:
            return WorldBossEnergy;
        // Answers with the normal Gve counter only; the activity counter has to be read through
        // GetGveEnergy with its id.
        case R::GveEnergy:
            return NormalGveEnergy;
        case R::GveActiveTimes:
            return NormalGveHeroActiveTimes;
        case R::GvgEnergy:
            return GvgEnergy;
        case R::TournamentFightTimes:
            return TournamentFightTimes;
        case R::MaxTournamentFightTimes:
            return MaxTournamentFightTimes;
        case R::RankArenaFightTimes:
            return RankArenaFightTimes;
        default:
            return 0;  // None, the building maxima, the energy maxima read elsewhere, KingdomOpenAge
    }
}

// Only three kinds have a maximum here. For any other kind 0 means "no maximum known", so it must
// not be taken as a limit.
int64_t UserData::GetResourceMaxCountByResourceType(PlayerResourceEnum kind) const {
    switch (kind) {
        case PlayerResourceEnum::Food:
            return MaxFood;
        case PlayerResourceEnum::Iron:
            return MaxIron;
        case PlayerResourceEnum::Recruits:
            return MaxRecruits;
        default:
            return 0;
    }
}

namespace {

template <class V>
int64_t HasKey(const OptDict<V>& map, std::string_view key) {
    return map && map->find(key) != map->end() ? 1 : 0;
}

}  // namespace

// Translates a task condition into a number to be compared with endCost.Min, as
// FundTaskData::UpdateState does. Yes-or-no conditions, such as a cleared stage or a known recipe,
// give 1 or 0. Task types without a case throw.
int64_t UserData::GetEndCostProgress(const EndCost& endCost) const {
    using T = TaskTypeEnum;
    // Limits a running total to the target: with Min = 100 a counter of 120 reports 100 and one of
    // 40 reports 40. Cases that don't use it may return more than Min, so compare with >= and not
    // with ==.
    const auto capped = [&](int64_t counter) { return std::min(counter, endCost.Min); };
    switch (endCost.TaskType) {
        case T::MonsterKillNumber: {
            if (!AccumulateKillBossCount) return 0;
            auto it = AccumulateKillBossCount->find(endCost.TargetId);
            return it == AccumulateKillBossCount->end() ? 0 : it->second;
        }
        case T::Stage:
        case T::FirstStage: {
            const OptDict<::Stage>* map = nullptr;
            // Picks the map that holds the stage type. Quest stages report no progress, whereas an
            // unexpected type throws, since it points to a condition this function can't judge.
            switch (endCost.GdsEnumStageType) {
                case GdsEnumStageType::Stage:
                    map = &Stages;
                    break;
                case GdsEnumStageType::Romance:
                    map = &HistoryStages;
                    break;
                case GdsEnumStageType::Quest:
                    return 0;
                default:
                    throw ArgumentException("The stage type of a stage task has no progress.", "GdsEnumStageType");
            }
            if (!*map) return 0;
            auto it = (*map)->find(endCost.TargetId);
            // The stage must be present and hold stars in the mode the task asks for; stars in
            // another mode don't count.
            return it != (*map)->end() && it->second.HasStars(Stage::ModeKey(endCost.GdsEnumStageMode)) ? 1 : 0;
        }
        case T::BuildingLevel:
            return GetHighestBuildingLevelByBuildingType(endCost.BuildingEnum);
        case T::BuildingNumber:
            return GetBuildingCountByBuildingType(endCost.BuildingEnum);
        case T::CollectResource:
            switch (endCost.PlayerResourceEnum) {
                case PlayerResourceEnum::Recruits:
                    return capped(AccumulateOwnPopulationCount);
                case PlayerResourceEnum::Iron:
                    return capped(AccumulateCollectIronCount);
                case PlayerResourceEnum::Food:
                    return capped(AccumulateCollectFoodCount);
                default:
                    return capped(0);
            }
        case T::Craft:
            return capped(AccumulateCollectPropCount);
        case T::UseBattleItems:
            return capped(AccumulateExpendPropCount);
        case T::TrainHeroes:
            return capped(AccumulateTrainHeroCount);
        case T::HeroMaxLevel:
            return HeroMaxLevel;
        case T::HeroMaxAscension:
            return HeroMaxAscension;
        case T::WantedTimes:
            return WantedTimes;
        case T::ChangeNickTimes:
            return RenameTimes;
        case T::ChatTimes:
            return ChatTimes;
        case T::JoinAllianceTimes:
            return JoinAllianceTimes;
        case T::TitanFightTimes:
            return TitanFightTimes;
        case T::QuestTimes:
            return QuestTimes;
        case T::HeroRecipes:
            return HasKey(HeroProductionPlans, endCost.TargetId);
        case T::SummonIdTimes:
            return GetSummonIdTimes(endCost.SummonIdList.value_or(std::vector<std::string>{}));
        case T::ItemRecipes:
            return HasKey(ItemProductionPlans, endCost.TargetId);
        case T::SummonGetHeroCount:
            return AccumulateSummonHeroCount;
        case T::PlayerLevel:
            return Level;
        case T::None:
            break;
    }
    throw ArgumentException("The task type has no progress.", "TaskType");
}

// Every condition in the list must hold, and checking stops at the first that fails. A missing
// list or a null entry puts no restriction on the player.
bool UserData::CheckCostBetween(const Cost& cost) {
    if (!cost.CostBetweenList) return true;
    for (const auto& item : *cost.CostBetweenList)
        if (item && !item->Check(this, nullptr)) return false;
    return true;
}

// Changes GemPoint alone. The sum wraps on overflow and isn't limited at 0, so a negative value
// can take it below zero.
void UserData::AddJadeAndGemPoint(int32_t value) { GemPoint = base::WrapAdd(GemPoint, value); }
