#include "battle/model/BattleData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "foundation/CloneContext.h"
#include "net/records/TroopInfo.h"

BattleData::BattleData() { IdConsumeItemDic = std::make_shared<OrderedMap<std::string, int32_t>>(); }

BattleData::BattleData(int32_t seed, std::shared_ptr<const ::StageEnemyInfo> stageEnemyInfo) : BattleData() {
    Random.emplace(seed);
    FightData.StageEnemyInfo = std::move(stageEnemyInfo);
}

CommandsRecorder& BattleData::MakeCommandsRecorder() {
    CommandsRecorder = std::make_shared<::CommandsRecorder>(BattleState::GetCommandFromStringFunc);
    return *CommandsRecorder;
}

std::shared_ptr<BattleData> BattleData::DeepCopy() const {
    auto copy = std::make_shared<BattleData>(*this);
    Foundation::CloneContext context;
    copy->CloneMembers(context);
    copy->ProcessAfterClone(*this);
    return copy;
}

namespace {

// A copy of source in kept when nothing else holds kept, else in a new object; none for none.
template <typename T>
std::shared_ptr<T> CopyInPlace(const std::shared_ptr<T>& source, std::shared_ptr<T> kept) {
    if (!source) return nullptr;
    if (!kept || kept.use_count() != 1) return std::make_shared<T>(*source);
    *kept = *source;
    return kept;
}

}  // namespace

namespace {

// Waves as one bit each (bit w for wave w); waves past the 64th have none and are never kept.
constexpr size_t kKeptWavesLimit = 64;

bool InWaves(uint64_t waves, size_t w) { return w < kKeptWavesLimit && (waves >> w & 1) != 0; }

// Calls f on each unit slot of a fight's hero and wave lists, but those of the skipped waves: heroes first, then
// the waves in order.
template <typename Fight, typename F>
void ForEachUnitSlot(Fight& fight, uint64_t skipped, F&& f) {
    for (auto& hero : fight.Heroes) f(hero);
    for (size_t w = 0; w < fight.Enemies.size(); ++w)
        if (!InWaves(skipped, w))
            for (auto& enemy : fight.Enemies[w]) f(enemy);
}

// Calls f on each unit slot of source and the slot at the same place of mine, which is shaped as source, but
// those of the skipped waves. The lists' bounds are read once: f writes only the slots.
template <typename F>
void ForEachSlotPair(const FightData& source, FightData& mine, uint64_t skipped, F&& f) {
    const auto pairs = [&f](const FightData::UnitList& theirs, FightData::UnitList& ours) {
        const std::shared_ptr<BattleUnit>* from = theirs.data();
        std::shared_ptr<BattleUnit>* to = ours.data();
        for (const std::shared_ptr<BattleUnit>* end = from + theirs.size(); from != end; ++from, ++to) f(*from, *to);
    };
    pairs(source.Heroes, mine.Heroes);
    const FightData::UnitList* theirs = source.Enemies.data();
    FightData::UnitList* ours = mine.Enemies.data();
    const size_t waves = source.Enemies.size();
    for (size_t w = 0; w < waves; ++w)
        if (!InWaves(skipped, w)) pairs(theirs[w], ours[w]);
}

// A unit that names no other object of the battle: no buff, minion or round target.
bool SelfContained(const BattleUnit& unit) {
    return !unit.HoldsClonedMembers() && unit.RemovedMinions.empty() && unit.CurrentRoundNormalAttackTargets.empty();
}

bool AllSelfContained(const FightData::UnitList& units) {
    for (const auto& unit : units)
        if (unit && !SelfContained(*unit)) return false;
    return true;
}

// The waves whose units all name no other object of the battle, as bits.
uint64_t SelfContainedWaves(const FightData& source) {
    uint64_t waves = 0;
    for (size_t w = 0; w < source.Enemies.size() && w < kKeptWavesLimit; ++w)
        if (AllSelfContained(source.Enemies[w])) waves |= uint64_t{1} << w;
    return waves;
}

// Whether every unit of the heroes and of the waves not kept names no other object of the battle, given which
// waves' units do so.
bool WalkedSlotsSelfContained(const FightData& source, bool heroes, uint64_t waves, uint64_t kept) {
    const size_t count = source.Enemies.size();
    if (!heroes || count > kKeptWavesLimit) return false;
    const uint64_t all = count == kKeptWavesLimit ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return (all & ~kept & ~waves) == 0;
}

// The waves mine keeps as they are when it was filled from source by the last copy and only a trial ran on it
// since: of the self-contained waves the last copy found, those past the current wave of both and past the first,
// whose first enemy the weak-point fights refresh whatever the wave. That copy left mine shaped and filled as
// source (its own units in source's slots), and a trial leaves the waves past its own current wave as they are.
uint64_t KeepableWaves(const FightData& mine, const FightData& source, uint64_t selfContained) {
    const int64_t from = std::max<int64_t>({1, int64_t{source.WaveIndex} + 1, int64_t{mine.WaveIndex} + 1});
    return from < static_cast<int64_t>(kKeptWavesLimit) ? selfContained & (~uint64_t{0} << from) : 0;
}

// Whether an optional list, or a pointer to one, is there and holds anything.
bool AnyIn(const auto& list) { return list && !list->empty(); }

// Whether the repairs after the slots look anything up in the sharing table for the stage skills or the hit map.
bool LooksUpUnitsBesidesTargets(const BattleData& copy) {
    const FightData& fight = copy.FightData;
    return AnyIn(fight.StageSkills) || AnyIn(fight.LordStageSkills) || fight.LordStageSkill ||
           fight.TierBreakStageSkill || AnyIn(copy.BeAttackedBattleUnitDictionary);
}

// Gives copy source's turn targets as the sharing table would map them, taking each from the copy's slot of the
// current wave that holds it here: right when every unit of that wave was assigned in place from the unit in its
// slot (the copy of a unit is the unit in its slot). False when a target stands in no slot of the current wave.
bool TargetsFromWaveSlots(const BattleData& source, BattleData& copy) {
    if (!source.ThisTurnTargetEnemies) {
        copy.ThisTurnTargetEnemies.reset();
        return true;
    }
    auto& mine = copy.ThisTurnTargetEnemies ? *copy.ThisTurnTargetEnemies : copy.ThisTurnTargetEnemies.emplace();
    mine.clear();
    const FightData::UnitList& theirs = source.FightData.WaveEnemies();
    const size_t wave = static_cast<size_t>(source.FightData.WaveIndex);
    for (const std::shared_ptr<Enemy>& target : *source.ThisTurnTargetEnemies) {
        if (!target) {
            mine.emplace_back();
            continue;
        }
        size_t i = 0;
        while (i < theirs.size() && theirs[i].get() != target.get()) ++i;
        if (i == theirs.size()) return false;
        mine.push_back(std::static_pointer_cast<Enemy>(copy.FightData.Enemies[wave][i]));
    }
    return true;
}

// Whether mine's hero and wave lists have the lengths of source's.
bool UnitSlotsShapedAlike(const FightData& mine, const FightData& source) {
    if (mine.Heroes.size() != source.Heroes.size() || mine.Enemies.size() != source.Enemies.size()) return false;
    for (size_t w = 0; w < source.Enemies.size(); ++w)
        if (mine.Enemies[w].size() != source.Enemies[w].size()) return false;
    return true;
}

// Gives mine's troop and unit lists, emptied of their pointers, the lengths of source's.
void ShapeSlotsAs(FightData& mine, const FightData& source) {
    mine.TroopInfoList.resize(source.TroopInfoList.size());
    mine.Heroes.resize(source.Heroes.size());
    mine.Enemies.resize(source.Enemies.size());
    for (size_t w = 0; w < source.Enemies.size(); ++w) mine.Enemies[w].resize(source.Enemies[w].size());
}

// The units (or troops) a copy held before it is copied into anew, in slot (or list) order; empty between
// copies. Never destroyed at exit, where units would meet the statics they use already gone.
template <typename T>
std::vector<std::shared_ptr<T>>& Spares() {
    static auto* const spare = new std::vector<std::shared_ptr<T>>();
    return *spare;
}

// A unit CopyTo assigned anew: the source's unit and the copy's slot that holds its copy.
struct AdoptedUnit {
    const std::shared_ptr<BattleUnit>* source;
    std::shared_ptr<BattleUnit>* slot;
};

// The units CopyTo assigned anew that name other objects of the battle, in slot order; empty between copies.
std::vector<AdoptedUnit>& AdoptedUnits() {
    static auto* const adopted = new std::vector<AdoptedUnit>();
    return *adopted;
}

// The sharing table of CopyTo, cleared after every copy so that it holds no copy between calls but keeps its
// storage. Never destroyed at exit, as the spare units.
Foundation::CloneContext& CopyContext() {
    static auto* const context = new Foundation::CloneContext();
    return *context;
}

// The assignment of the members of a battle besides its fight and turn lists into a copy whose log and item map
// CopyTo has taken aside and fills in itself: those two are left as they are, and the list of used items, empty in
// nearly every battle, is left alone while it is empty on both sides.
void AssignValuesButLogAndItems(BattleDataValues& to, const BattleDataValues& from) {
    // The binding names every member, so that one added to BattleDataValues stops the build here until it is
    // assigned below too.
    [[maybe_unused]] const auto& [random, log, heroAbsorb, monsterAbsorb, owed, gems, revives, combo, reachable, items,
                                  consumed, board] = from;
    to.Random = from.Random;
    to.HeroAbsorbHpBuffCount = from.HeroAbsorbHpBuffCount;
    to.MonsterAbsorbHpBuffCount = from.MonsterAbsorbHpBuffCount;
    to.HasTurnNotSettlement = from.HasTurnNotSettlement;
    to.UserUseGemsNumberInLatestBattle = from.UserUseGemsNumberInLatestBattle;
    to.ReviveNumber = from.ReviveNumber;
    to.ComboCount = from.ComboCount;
    to.ResetBoardReachable = from.ResetBoardReachable;
    if (!to.ConsumeItemList.empty() || !from.ConsumeItemList.empty()) to.ConsumeItemList = from.ConsumeItemList;
    to.PawnsData = from.PawnsData;
}

// Clears the copy's sharing table however the copy ends.
class CopyContextScope {
public:
    CopyContextScope() : _context(CopyContext()) { _context.Clear(); }
    CopyContextScope(const CopyContextScope&) = delete;
    CopyContextScope& operator=(const CopyContextScope&) = delete;
    ~CopyContextScope() { _context.Clear(); }
    Foundation::CloneContext& Context() { return _context; }

private:
    Foundation::CloneContext& _context;
};

}  // namespace

void BattleData::CopyTo(BattleData& copy, bool shareLog, bool laterTrialCopy) const {
    if (&copy == this) return;
    // The copy's units stay in their slots when those are shaped as here already (every later copy of a search
    // step); otherwise they are taken out of their slots (the lists keep their storage) to be assigned anew.
    const bool inPlace = UnitSlotsShapedAlike(copy.FightData, FightData);
    // A later copy of the step into slots shaped as here: the copy holds exactly the last copy's sharing, so a
    // unit of this battle in two slots shows as a copy held twice, which is not reused.
    const bool later = laterTrialCopy && inPlace;
    // Read before the copy's values (its current wave among them) are overwritten.
    const uint64_t kept = later ? KeepableWaves(copy.FightData, FightData, copy._selfContainedSourceWaves) : 0;
    if (!later) {
        copy._selfContainedSourceWaves = SelfContainedWaves(FightData);
        copy._selfContainedSourceHeroes = AllSelfContained(FightData.Heroes);
    }
    // The troops and the fight's members that no trial writes are as the last copy left them.
    const bool keepUntried = laterTrialCopy && copy.FightData.TroopInfoList.size() == FightData.TroopInfoList.size();
    // Taken aside, to be filled in place below where nothing else holds them; a shared log is left in place.
    std::shared_ptr<::CommandsRecorder> recorder = shareLog ? nullptr : std::move(copy.CommandsRecorder);
    std::shared_ptr<OrderedMap<std::string, int32_t>> items = std::move(copy.IdConsumeItemDic);
    std::vector<std::shared_ptr<BattleUnit>>& spare = Spares<BattleUnit>();
    spare.clear();
    if (!inPlace)
        ForEachUnitSlot(copy.FightData, kept,
                        [&](std::shared_ptr<BattleUnit>& unit) { spare.push_back(std::move(unit)); });
    std::vector<std::shared_ptr<TroopInfo>>& spareTroops = Spares<TroopInfo>();
    spareTroops.clear();
    if (!keepUntried)
        for (auto& troop : copy.FightData.TroopInfoList) spareTroops.push_back(std::move(troop));
    // Everything but the slots, which take no pointer to this battle's units. The turn's lists come first: the
    // copy's own may still hold its spare units. Its targets are taken once the slots are filled.
    if (!ThisTurnTargetEnemies)
        copy.ThisTurnTargetEnemies.reset();
    else if (copy.ThisTurnTargetEnemies)
        copy.ThisTurnTargetEnemies->clear();
    copy.BeAttackedBattleUnitDictionary = BeAttackedBattleUnitDictionary;
    AssignValuesButLogAndItems(copy, *this);
    if (keepUntried)
        static_cast<FightDataState&>(copy.FightData) = FightData;
    else
        static_cast<FightDataValues&>(copy.FightData) = FightData;
    if (!inPlace || !keepUntried) ShapeSlotsAs(copy.FightData, FightData);
    // Neither is shared with any other member of the battle, so each is copied on its own; a shared log is the
    // source's.
    if (shareLog)
        copy.CommandsRecorder = CommandsRecorder;
    else
        copy.CommandsRecorder = CopyInPlace(CommandsRecorder, std::move(recorder));
    copy.IdConsumeItemDic = CopyInPlace(IdConsumeItemDic, std::move(items));
    CopyContextScope scope;
    Foundation::CloneContext& context = scope.Context();
    // A spare unit (or, in place, the unit in the slot) that nothing else holds becomes the copy of the unit in
    // its slot here when the two are of one kind, and takes the copy's slot. The other spares are let go, and
    // their slots take the table's copies below. Each is registered in the table, for it to tell a unit in two
    // slots, and kept for the repair when it names other objects of the battle.
    std::vector<AdoptedUnit>& adopted = AdoptedUnits();
    adopted.clear();
    bool leftEmpty = false;
    bool repairUnits = false;
    const auto adopt = [&](const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<BattleUnit>& mine) {
        if (SelfContained(*mine)) return;
        repairUnits = repairUnits || mine->HoldsClonedMembers();
        adopted.push_back({&unit, &mine});
    };
    if (later) {
        // In place and unregistered: a unit held twice (in two slots here too) is not reused, so no two slots are
        // assigned one unit, and the table is filled below only if anything looks units up.
        ForEachSlotPair(FightData, copy.FightData, kept,
                        [&](const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<BattleUnit>& mine) {
                            if (!unit) {
                                if (mine) mine.reset();
                                return;
                            }
                            if (mine && mine.use_count() == 1 && mine->AssignCopyOf(*unit, true)) return;
                            mine.reset();
                            leftEmpty = true;
                        });
    } else {
        size_t slot = 0;
        ForEachSlotPair(FightData, copy.FightData, kept,
                        [&](const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<BattleUnit>& mine) {
                            if (!inPlace && slot >= spare.size()) {
                                leftEmpty = leftEmpty || unit;
                                return;
                            }
                            std::shared_ptr<BattleUnit>& reused = inPlace ? mine : spare[slot++];
                            if (!unit || !reused || reused.use_count() != 1 || context.Knows(unit.get()) ||
                                !reused->AssignCopyOf(*unit, laterTrialCopy)) {
                                if (inPlace) mine = nullptr;
                                leftEmpty = leftEmpty || unit;
                                return;
                            }
                            if (!inPlace) mine = std::move(reused);
                            context.Lend(unit, mine);
                            adopt(unit, mine);
                        });
    }
    spare.clear();
    const bool othersLookedUp = LooksUpUnitsBesidesTargets(copy);
    if (later && !leftEmpty && !othersLookedUp && keepUntried &&
        WalkedSlotsSelfContained(FightData, copy._selfContainedSourceHeroes, copy._selfContainedSourceWaves, kept) &&
        (!ThisTurnTargetEnemies || TargetsFromWaveSlots(*this, copy))) {
        // Every unit was assigned in place and names nothing, no stage skill or hit map names a unit, the targets
        // are the copy's units in their slots (or absent, as the copy's were made above), and the kept waves,
        // troops and items are as they were: no lookup, and the fight's repair would find nothing to do.
        return;
    }
    copy.ThisTurnTargetEnemies = ThisTurnTargetEnemies;
    const bool lookedUp = othersLookedUp || AnyIn(copy.ThisTurnTargetEnemies);
    if (later)
        ForEachSlotPair(FightData, copy.FightData, kept,
                        [&](const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<BattleUnit>& mine) {
                            if (!unit || !mine) return;
                            if (context.Lend(unit, mine))
                                adopt(unit, mine);
                            else
                                mine = context.Share(unit);
                        });
    // So is a spare troop for the troop at its index; troops hold no shared members to repair.
    const FightData::TroopInfoList_t& troops = FightData.TroopInfoList;
    FightData::TroopInfoList_t& myTroops = copy.FightData.TroopInfoList;
    for (size_t i = 0; i < spareTroops.size() && i < troops.size(); ++i) {
        std::shared_ptr<TroopInfo>& reused = spareTroops[i];
        if (!troops[i] || !reused || reused.use_count() != 1 || context.Knows(troops[i].get())) continue;
        *reused = *troops[i];
        myTroops[i] = std::move(reused);
        context.Lend(troops[i], myTroops[i]);
    }
    spareTroops.clear();
    // Repaired once all are registered, so that their members share the copies of one another. The fight's repair
    // below visits the units only when one of them holds buffs or minions.
    for (const AdoptedUnit& unit : adopted) (*unit.slot)->CloneMembers(context);
    adopted.clear();
    // The slots left empty, in the order a fresh copy fills them: troops, heroes, waves. An empty slot of this
    // battle stays empty.
    for (size_t i = 0; i < troops.size() && !keepUntried; ++i)
        if (!myTroops[i] && troops[i]) myTroops[i] = context.Share(troops[i]);
    if (leftEmpty)
        ForEachSlotPair(FightData, copy.FightData, kept,
                        [&](const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<BattleUnit>& mine) {
                            if (mine || !unit) return;
                            mine = context.Share(unit);
                            repairUnits = true;
                        });
    // The kept waves' units stand for their sources from here; one the copy holds already elsewhere (a unit in two
    // slots) is that copy, as in a fresh copy. They are registered only when the repairs below look units up.
    for (size_t w = 0; w < FightData.Enemies.size() && kept != 0; ++w) {
        if (!InWaves(kept, w)) continue;
        for (size_t i = 0; i < FightData.Enemies[w].size(); ++i) {
            const std::shared_ptr<BattleUnit>& unit = FightData.Enemies[w][i];
            std::shared_ptr<BattleUnit>& mine = copy.FightData.Enemies[w][i];
            if (!unit) continue;
            // Lend registers nothing when the unit has a copy already, which the slot then takes.
            if (lookedUp ? !context.Lend(unit, mine) : context.Knows(unit.get())) mine = context.Share(unit);
        }
    }
    if (lookedUp) {
        copy.FightData.CloneSkillMembers(context);
        copy.CloneTurnLists(context);
    }
    // The battle's own repair is its fight's; the kept waves' units and troops took their records at an earlier
    // copy.
    copy.FightData.ProcessAfterClone(FightData, kept, keepUntried, repairUnits);
}

void BattleData::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(CommandsRecorder);
    context.Deep(IdConsumeItemDic);
    CloneBattleMembers(context);
}

void BattleData::CloneBattleMembers(Foundation::CloneContext& context) {
    // The fight's units first: the lists below refer to them.
    context.Deep(FightData);
    CloneTurnLists(context);
}

void BattleData::CloneTurnLists(Foundation::CloneContext& context) {
    if (ThisTurnTargetEnemies) {
        for (auto& enemy : *ThisTurnTargetEnemies)
            enemy = std::static_pointer_cast<Enemy>(context.Share(std::static_pointer_cast<BattleUnit>(enemy)));
    }
    if (BeAttackedBattleUnitDictionary) {
        OrderedMap<const BattleUnit*, int32_t> copies;
        for (const auto& [unit, hits] : *BeAttackedBattleUnitDictionary)
            copies.emplace(
                unit ? context.Share(std::const_pointer_cast<BattleUnit>(unit->shared_from_this())).get() : nullptr,
                hits);
        BeAttackedBattleUnitDictionary = std::move(copies);
    }
}

void BattleData::ProcessAfterClone(const BattleData& source) {
    // The turn's targets are enemies of the waves, which the fight repairs.
    FightData.ProcessAfterClone(source.FightData);
}
