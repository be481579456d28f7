#include "battle/model/units/Troop.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ranges>
#include <span>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/units/GdsManaSetting.h"

namespace Fight {

namespace {

bool HasGenerator() { return AbstractBattleCommand::BattleData().Random.has_value(); }

// The absent cast of a pawn attack's mana changes, which take one by reference: a named empty pointer spares
// making and dropping a temporary at every call (an inlined call given nullptr folds the cast's tests away, so
// the health changes and defences keep it).
constinit const std::shared_ptr<::SkillItem> NoSkill;

// A unit without a mana record gains nothing from it.
int32_t ManaAttackOf(const BattleUnit& unit) { return unit.ManaSetting ? unit.ManaSetting->ManaAttack : 0; }
int32_t ManaHurtOf(const BattleUnit& unit) { return unit.ManaSetting ? unit.ManaSetting->ManaHurt : 0; }

// Sets a hook record's pointer, skipping the reference-count traffic when it already holds the same object.
template <typename T, typename U>
void Reassign(std::shared_ptr<T>& slot, const std::shared_ptr<U>& value) {
    if (slot != value) slot = value;
}

// Over the same-colour heroes: their pawn attack, and its products with their critical chance and accuracy.
struct HeroSums {
    int64_t Attack = 0;
    int64_t Critical = 0;
    int64_t Accuracy = 0;
};

HeroSums SumHeroes(const Troop::HeroList& heroes) {
    HeroSums sums;
    for (const auto& hero : heroes) {
        const int64_t weight = hero->AttackForPawn();
        sums.Critical = base::WrapAdd(sums.Critical, base::WrapMul(hero->Critical(), weight));
        sums.Accuracy = base::WrapAdd(sums.Accuracy, base::WrapMul(hero->Accuracy(), weight));
        sums.Attack = base::WrapAdd(sums.Attack, weight);
    }
    return sums;
}

// The critical roll at the heroes' critical chance weighted by pawn attack (one draw when a generator runs).
bool RollCritical(const HeroSums& sums) {
    const int64_t rate = base::WrapDiv(sums.Critical, sums.Attack);
    return HasGenerator() && ::Attacker::InRange(rate);
}

// The heroes' accuracy weighted by pawn attack.
int32_t WeightedAccuracy(const HeroSums& sums) {
    return static_cast<int32_t>(base::WrapDiv(sums.Accuracy, sums.Attack));
}

bool OfColor(const std::shared_ptr<BattleUnit>& hero, ElementEnum element) {
    return hero != nullptr && hero->Element() == element;
}

bool IsTitan(const ::GdsAbstractFighter* fighter) {
    return fighter && (fighter->Type == GdsEnumMonsterType::Titan || fighter->Type == GdsEnumMonsterType::RareTitan);
}

// Whether no hook a pawn attack raises on unit, as a hero (its mana changes, and with targets the attack's
// three hooks) or as a target (its health and mana changes), can run, so none would see the attack's record.
// The hooks a hero's or a target's changes raise are its own: no hero is a minion (the one kind that hands its
// changes to another unit), and a target is an Enemy, which keeps BattleUnit's changes. The unit's summary
// answers at once while no handler has been registered anywhere since its hooks were made fresh; the hooks
// themselves are asked out of line.
[[gnu::noinline]] bool IdleAsHero(const BattleUnit& hero, bool overNoEnemy) {
    return hero.ChangeManaEvent.Idle() && hero.ManaFullEvent.Idle() &&
           (overNoEnemy || (hero.BeforeCalculateAttackEvent.Idle() && hero.DealtDamageToTargetEvent.Idle() &&
                            hero.StartNormalAttackEvent.Idle()));
}
[[gnu::noinline]] bool IdleAsTarget(const BattleUnit& target) {
    return target.ChangeManaEvent.Idle() && target.ManaFullEvent.Idle() && target.ChangeHealthEvent.Idle() &&
           target.DeadEvent.Idle();
}
static_assert(std::is_final_v<Enemy> &&
              std::is_same_v<decltype(&Enemy::ChangeHealth), decltype(&BattleUnit::ChangeHealth)> &&
              std::is_same_v<decltype(&Enemy::ChangeMana), decltype(&BattleUnit::ChangeMana)>);

// Whether no hook of the heroes, and of the targets when given, can run in an attack. It stays so for the whole
// attack: with no handler running, none is registered on the way.
[[gnu::always_inline]] inline bool Quiet(const Troop::HeroList* heroes, bool overNoEnemy,
                                         const std::vector<std::shared_ptr<Enemy>>* targets = nullptr) {
    if (heroes)
        for (const auto& hero : *heroes)
            if (!hero->NoneRegistered() && !IdleAsHero(*hero, overNoEnemy)) return false;
    if (targets)
        for (const auto& target : *targets)
            if (!target->NoneRegistered() && !IdleAsTarget(*target)) return false;
    return true;
}

// The attacker the health changes of an attack no hook sees take: none reads it.
constinit const std::shared_ptr<::Attacker> NoAttacker;

}  // namespace

class Troop::Record {
public:
    // The record of troop's attack, made now or on first need.
    Record(std::shared_ptr<Troop>& troop, bool now) : _troop(&troop) {
        if (now) {
            _result = MakePooled<NewAttackResult>();
            _result->Attacker = std::move(troop);
        }
    }
    // An attack's given record (which may be none).
    explicit Record(const std::shared_ptr<NewAttackResult>& result) : _result(result) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The record, made now if it was not yet.
    const std::shared_ptr<NewAttackResult>& Made() {
        if (!_result) Make();
        return _result;
    }
    // The record as it stands: none while nothing has needed it.
    std::shared_ptr<NewAttackResult>& Result() { return _result; }

private:
    // Out of line: most attacks that make their record make it at once.
    [[gnu::noinline]] void Make() {
        _result = MakePooled<NewAttackResult>();
        if (_troop) _result->Attacker = std::move(*_troop);
    }

    std::shared_ptr<Troop>* _troop = nullptr;
    std::shared_ptr<NewAttackResult> _result;
};

double Troop::GetAttackComboMultiplier(int32_t combo) {
    return std::min(N(), 1.0 + static_cast<double>(base::WrapSub(combo, 1)) * 0.1);
}

std::optional<std::vector<std::shared_ptr<Enemy>>> Troop::GetAttackTargets() const {
    std::vector<std::shared_ptr<Enemy>> targets;
    if (!FillAttackTargets(targets)) return std::nullopt;
    return targets;
}

// Inline in the attack: a call per attack would cost a fifth of the scan itself.
[[gnu::always_inline]] inline bool Troop::FillAttackTargets(std::vector<std::shared_ptr<Enemy>>& targets) const {
    targets.clear();
    const auto& candidates = AbstractBattleCommand::BattleData().ThisTurnTargetEnemies;
    if (!candidates) return false;
    // The column in locals: the list's copies are calls the compiler cannot see past, so it would load them
    // again for every candidate.
    const int32_t left = _tinyX;
    const int32_t right = base::WrapAdd(left, 1);
    for (const auto& enemy : *candidates) {
        if (!enemy || enemy->IsGhost) continue;
        if (right < enemy->StartX || enemy->EndX < left) continue;
        if (targets.empty() || enemy->Y == targets.front()->Y) {
            targets.push_back(enemy);
        } else if (enemy->Y < targets.front()->Y) {
            // Only the first entry gives way to the nearer enemy.
            targets.front() = enemy;
        }
    }
    return !targets.empty();
}

bool Troop::IsCriticalAttack() const { return SameColorHeroes && RollCritical(SumHeroes(*SameColorHeroes)); }

int32_t Troop::GetAccuracy() const { return SameColorHeroes ? WeightedAccuracy(SumHeroes(*SameColorHeroes)) : 10000; }

bool Troop::IsHit(int32_t accuracy, const BattleUnit& target) const {
    if (!SameColorHeroes || !HasGenerator()) return true;
    return InRange(base::WrapSub(static_cast<int64_t>(accuracy), target.Dodge()));
}

void Troop::ProcessManaAdd(BattleUnit& unit, const std::shared_ptr<NewAttackResult>& result, int32_t mana,
                           bool doubled) {
    Record record(result);
    AddMana(unit.shared_from_this(), record, mana, doubled);
}

// Inline where the attack calls it: the change is a few loads and stores beside the call's own cost.
template <typename Unit>
[[gnu::always_inline]] inline void Troop::AddMana(const std::shared_ptr<Unit>& unit, Record& record, int32_t mana,
                                                  bool doubled, bool recorded, ScoredChanges* scored, bool unhooked) {
    const int64_t before = unit->Mana();
    const int64_t bonuses =
        base::WrapAdd(base::WrapAdd(unit->TroopManaBonus(), unit->EquipmentManaBonus), unit->TalentManaChangeBonus);
    const int64_t capped = std::min(static_cast<int64_t>(BattleSetting().ManaSpeedMaximum), bonuses);
    // The factor is cut to 32 bits and the product stays 32-bit.
    const auto factor = static_cast<int32_t>(base::WrapAdd(base::WrapAdd(unit->ManaBoost(), capped), int64_t{10000}));
    const int32_t amount = base::WrapDiv(base::WrapMul(mana, factor), 10000);
    // No hook sees the record while there is none.
    if (unhooked)
        unit->ChangeManaUnhooked(amount);
    else
        unit->ChangeMana(amount, record.Result(), NoSkill);
    const auto after = static_cast<int32_t>(unit->Mana());
    if (!recorded || (scored && scored->AddMana(*unit, static_cast<int32_t>(before), after))) {
        ActionResult::SkipIndex();
        return;
    }
    NewAttackResult::Ensure(record.Made()->ManaActionResults)
        .push_back(MakePooled<ActionResult>(unit, ManaChange(static_cast<int32_t>(before), after, doubled),
                                            ActionResultType::Mana, true));
}

[[gnu::always_inline]] inline void Troop::HeroesGainMana(const HeroList& heroes, Record& record, bool overNoEnemy,
                                                         size_t moreResults, bool recorded, ScoredChanges* scored,
                                                         bool unhooked) {
    // The living are counted only when their results are listed.
    if (recorded && !scored) {
        const auto living = static_cast<size_t>(
            std::count_if(heroes.begin(), heroes.end(), [](const auto& hero) { return hero->Health() != 0; }));
        if (living > 0) NewAttackResult::Ensure(record.Made()->ManaActionResults).reserve(living + moreResults);
    }
    for (const auto& hero : heroes) {
        if (hero->Health() == 0) continue;
        const int32_t mana = ManaAttackOf(*hero);
        AddMana(hero, record, overNoEnemy ? base::WrapMul(mana, 2) : mana, overNoEnemy, recorded, scored, unhooked);
    }
}

std::shared_ptr<NewAttackResult> Troop::DoAttack() {
    std::vector<std::shared_ptr<Enemy>> targets;
    return DoAttack(targets);
}

std::shared_ptr<NewAttackResult> Troop::DoAttack(std::vector<std::shared_ptr<Enemy>>& targetBuffer) {
    return DoAttack(targetBuffer, ColorHeroes(_element));
}

std::shared_ptr<const Troop::HeroList> Troop::ColorHeroes(ElementEnum element) {
    // GetColorWarriors with the dead included. Each hero's element is read once: the slots of the first heroes
    // of the colour are noted, so the list is made once at its size; a longer team counts them again.
    const auto& heroes = Heroes();
    const auto ofColor = [element](const std::shared_ptr<BattleUnit>& hero) { return OfColor(hero, element); };
    std::array<uint8_t, 8> slots{};
    size_t count = 0;
    if (const size_t size = heroes.size(); size <= slots.size()) {
        // The team's size and storage are read once: the element reads are calls the compiler cannot see past.
        const std::shared_ptr<BattleUnit>* const team = heroes.data();
        for (size_t i = 0; i < size; ++i)
            if (ofColor(team[i])) slots[count++] = static_cast<uint8_t>(i);
        if (count == 0) return nullptr;
        // Made from the noted slots in one go: the list takes its storage at its size, with no growth checks.
        const auto picked =
            std::span(slots.data(), count) |
            std::views::transform([team](uint8_t slot) -> const std::shared_ptr<BattleUnit>& { return team[slot]; });
        return MakePooled<HeroList>(picked.begin(), picked.end());
    }
    count = static_cast<size_t>(std::count_if(heroes.begin(), heroes.end(), ofColor));
    if (count == 0) return nullptr;
    auto list = MakePooled<HeroList>();
    list->reserve(count);
    for (const auto& hero : heroes)
        if (ofColor(hero)) list->push_back(hero);
    return list;
}

std::shared_ptr<NewAttackResult> Troop::DoAttack(std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                 const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                 AttackRecords records, ScoredChanges* scored) {
    return Attack(shared_from_this(), targetBuffer, sameColorHeroes, records, scored);
}

template <bool Keep>
[[gnu::always_inline]] inline std::shared_ptr<NewAttackResult> Troop::AttackOrKeepTroop(
    std::shared_ptr<Troop>& troop, std::vector<std::shared_ptr<Enemy>>& targetBuffer,
    const std::shared_ptr<const HeroList>& sameColorHeroes, AttackRecords records, ScoredChanges* scored) {
    Troop& attacker = *troop;
    // The column is scanned first: most pawn attacks are over no enemy, and such an attack (mana for the heroes
    // and nothing else) is made here, without the frame of an attack over targets.
    if (attacker.FillAttackTargets(targetBuffer)) {
        if (Keep && Quiet(sameColorHeroes.get(), false, &targetBuffer))
            return attacker.AttackTargets<true>(troop, targetBuffer, sameColorHeroes, records, scored);
        return attacker.AttackTargets<false>(troop, targetBuffer, sameColorHeroes, records, scored);
    }
    Reassign(attacker.SameColorHeroes, sameColorHeroes);
    const HeroList* const heroes = sameColorHeroes.get();
    // Made at once for Attack, and when every result is listed as it comes or a hero's mana hook could see it;
    // otherwise only for a change that must be listed. The hooks of a quiet attack are not asked again.
    const bool listsAll = records == AttackRecords::All || (records == AttackRecords::Scored && !scored);
    const bool quiet = Keep && !listsAll && Quiet(heroes, true);
    Record record(troop, !quiet);
    if (heroes) HeroesGainMana(*heroes, record, true, 0, records != AttackRecords::Unread, scored, quiet);
    // The attack still lists its hits, none, for the observers (the score and the weak-point count read an
    // absent list as an empty one).
    if (records == AttackRecords::All) NewAttackResult::Ensure(record.Result()->NormalAttackResults);
    return std::move(record.Result());
}

std::shared_ptr<NewAttackResult> Troop::Attack(std::shared_ptr<Troop> troop,
                                               std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                               const std::shared_ptr<const HeroList>& sameColorHeroes,
                                               AttackRecords records, ScoredChanges* scored) {
    return AttackOrKeepTroop<false>(troop, targetBuffer, sameColorHeroes, records, scored);
}

std::shared_ptr<NewAttackResult> Troop::AttackOrKeep(std::shared_ptr<Troop>& troop,
                                                     std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                     const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                     AttackRecords records, ScoredChanges* scored) {
    return AttackOrKeepTroop<true>(troop, targetBuffer, sameColorHeroes, records, scored);
}

template <bool IsQuiet>
std::shared_ptr<NewAttackResult> Troop::AttackTargets(std::shared_ptr<Troop>& self,
                                                      std::vector<std::shared_ptr<Enemy>>& targetBuffer,
                                                      const std::shared_ptr<const HeroList>& sameColorHeroes,
                                                      AttackRecords records, ScoredChanges* scored) {
    Reassign(SameColorHeroes, sameColorHeroes);
    // The list the troop now holds, read through a local: the caller keeps it for the whole attack, and a member
    // read anew after every call the compiler cannot see past costs two loads each time.
    const HeroList* const heroes = sameColorHeroes.get();
    // In a quiet attack no hook runs. The record is made at once when every result is listed as it comes;
    // otherwise only for a change that must be listed, beyond the room for the score.
    constexpr bool quiet = IsQuiet;
    const bool listsAll = records == AttackRecords::All || (records == AttackRecords::Scored && !scored);
    Record record(self, !quiet || listsAll);
    // The record as it stands, and its attacker, the troop, held by the record as the attacker type the hooks and
    // health changes take, so no call converts it anew (none for a quiet attack without a record: no hook reads
    // it).
    const std::shared_ptr<NewAttackResult>& result = record.Result();
    const std::shared_ptr<::Attacker>& owner = result ? result->Attacker : NoAttacker;

    const std::vector<std::shared_ptr<Enemy>>& targets = targetBuffer;
    const bool heroManaRecorded = records != AttackRecords::Unread;
    const bool targetManaRecorded = records == AttackRecords::All;
    const bool healthRecorded = records != AttackRecords::Unread;
    // The list has room for at most one mana result of each target after the heroes'.
    if (heroes)
        HeroesGainMana(*heroes, record, false, targetManaRecorded ? targets.size() : 0, heroManaRecorded, scored,
                       quiet);

    const auto n = static_cast<int64_t>(targets.size());
    // The critical roll, the heroes' pawn attack and the accuracy from one pass over the heroes: the draw
    // between them changes none of the values summed. Only a hit of heroes reads them: without heroes every
    // target takes 1.
    bool crit = false;
    int64_t attack = 0;
    int32_t accuracy = 10000;
    double powerRatio = 0.0;
    if (heroes) {
        const HeroSums sums = SumHeroes(*heroes);
        crit = RollCritical(sums);
        attack = base::SaturateToInt64(std::ceil(GetAttackComboMultiplier(AbstractBattleCommand::PawnsData().Combo) *
                                                 static_cast<double>(sums.Attack)));
        accuracy = WeightedAccuracy(sums);
        powerRatio = static_cast<double>(FightData().SelfPowerRatio);
    }
    const AttackResultEnum hitKind = crit ? AttackResultEnum::Critical : AttackResultEnum::Hit;
    int32_t totalDamage = 0;
    int32_t totalChange = 0;

    if (healthRecorded && !scored) NewAttackResult::Ensure(record.Made()->NormalAttackResults).reserve(targets.size());

    // One record of each hook for the whole attack, made when a hero first has a handler for it and set before
    // each raise to what a new record would hold, so the same-colour list is copied at most once rather than for
    // every hero and target (no handler writes the list). An idle hook is not raised: raising it would do
    // nothing. The records come from the pool: optionals would have their storage cleared on every attack.
    std::shared_ptr<BeforeCalculateAtkArgs> before;
    std::shared_ptr<AttackEventArgs> dealt;
    // The pawn colour's entry of the colour counter, looked up at the first hit.
    std::optional<const StrongWeakPair*> restraint;

    for (const std::shared_ptr<Enemy>& target : targets) {
        // The column test first: it spares the record lookup for every target off the weak point. The record
        // found serves the colour restraint too (a target's record does not change within an attack).
        const ::GdsAbstractFighter* fighter = nullptr;
        const bool weakPoint = target->WeakPointIndex == _tinyX / 2 && IsTitan(fighter = target->GdsAbstractFighter());
        bool pierce = false;
        AttackResultEnum kind = AttackResultEnum::Hit;
        double amount = 0.0;
        if (heroes) {
            int64_t defence = target->GetDefence(_element, nullptr);
            bool jinxDone = false;
            // A quiet attack raises no hook.
            if (!quiet) {
                for (const auto& hero : *heroes) {
                    if (hero->Health() < 1 || hero->BeforeCalculateAttackEvent.Idle()) continue;
                    if (!before)
                        before = MakePooled<BeforeCalculateAtkArgs>(
                            nullptr, nullptr, true, BattleUnitList(heroes->begin(), heroes->end()), result);
                    BeforeCalculateAtkArgs& args = *before;
                    args.Delta = 0;
                    args.EventType = TriggerSkillEvent::BeforeCalculateAtk;
                    Reassign(args.Result, result);
                    args.SkillItem = nullptr;
                    Reassign(args.Attacker, hero);
                    Reassign(args.Defender, target);
                    args.IsPawnAttack = true;
                    args.TriggerJinx = false;
                    args.TriggerPierce = false;
                    args.AdditionRate = 0;
                    hero->BeforeCalculateAttackEvent.Invoke(hero.get(), args);
                    if (args.TriggerJinx && !jinxDone) {
                        attack = JinxAttack(attack, args.AdditionRate);
                        jinxDone = true;
                    }
                    pierce = pierce || args.TriggerPierce;
                }
            }
            if (pierce) defence = target->GetDefenceWithOnlyHarmfulBuff(_element, nullptr);
            const int64_t damage = GetDamage(defence, attack, PawnK1(), PawnK2(), PawnK3(), PawnK4(), false);
            if (weakPoint || IsHit(accuracy, *target)) {
                for (const auto& hero : *heroes) hero->CurrentRoundNormalAttackTargets.push_back(target);
                const double share = static_cast<double>(damage) / static_cast<double>(n);
                double baseValue = share;
                const ElementEnum targetElement = fighter ? fighter->Element : target->Element();
                if (!restraint) restraint = RestraintEntry(_element);
                switch (GetRestraint(*restraint, targetElement)) {
                    case AttackRestraintEnum::Strong:
                        baseValue = share + share;
                        break;
                    case AttackRestraintEnum::Weak:
                        baseValue = share * 0.5;
                        break;
                    case AttackRestraintEnum::Null:
                        break;
                }
                double value = crit ? share + baseValue : baseValue;
                if (weakPoint) {
                    value = share + value;
                    kind = AttackResultEnum::WeakPoint;
                } else {
                    AddMana(target, record, ManaHurtOf(*target), false, targetManaRecorded, nullptr, quiet);
                    kind = hitKind;
                }
                if (pierce) kind = AttackResultEnum::Pierce;
                const int64_t fluctuated = FluctuationDamage(value);
                amount = static_cast<double>(fluctuated) * powerRatio;
            } else {
                kind = AttackResultEnum::Miss;
            }
        } else {
            if (!weakPoint) AddMana(target, record, ManaHurtOf(*target), false, targetManaRecorded, nullptr, quiet);
            amount = 1.0;
        }

        const int64_t before = target->Health();
        const int32_t d = base::SaturateToInt32(amount);
        totalDamage = base::WrapAdd(totalDamage, d);
        const auto delta = static_cast<int64_t>(base::WrapNeg(d));
        const int64_t change = quiet ? target->ChangeHealthUnhooked(delta, result, owner, NoSkill, pierce, false)
                                     : target->ChangeHealth(delta, result, owner, nullptr, pierce, false);
        totalChange = base::WrapAdd(totalChange, static_cast<int32_t>(change));
        const auto after = static_cast<int32_t>(target->Health());
        if (healthRecorded && !(scored && scored->AddHealth(static_cast<int32_t>(change), after))) {
            NewAttackResult::Ensure(record.Made()->NormalAttackResults)
                .push_back(MakePooled<ActionResult>(
                    target,
                    HealthChange(kind, static_cast<int32_t>(before), after, static_cast<int32_t>(change), _element),
                    ActionResultType::Health, true));
        } else {
            ActionResult::SkipIndex();
        }

        if (heroes && !quiet) {
            for (const auto& hero : *heroes) {
                if (hero->Health() < 1 || hero->DealtDamageToTargetEvent.Idle()) continue;
                if (!dealt) {
                    dealt = MakePooled<AttackEventArgs>(nullptr, 0, result, nullptr);
                    dealt->SameColorHeroes.emplace(heroes->begin(), heroes->end());
                }
                AttackEventArgs& args = *dealt;
                args.Delta = change;
                Reassign(args.Result, result);
                args.SkillItem = nullptr;
                Reassign(args.Attacker, hero);
                args.TriggerPierce = false;
                args.IsPawnAttack = true;
                args.EventType = TriggerSkillEvent::DealtDamageToTarget;
                args.RealDelta = change;
                Reassign(args.Target, target);
                hero->DealtDamageToTargetEvent.Invoke(hero.get(), args);
            }
        }
    }

    if (heroes && !quiet) {
        // One record for every hero's raise: a handler's changes reach the heroes after it.
        std::shared_ptr<AttackEventArgs> started;
        for (const auto& hero : *heroes) {
            if (hero->Health() == 0 || hero->StartNormalAttackEvent.Idle()) continue;
            if (!started) {
                started = MakePooled<AttackEventArgs>(owner, static_cast<int64_t>(base::WrapNeg(totalDamage)), result,
                                                      nullptr);
                started->EventType = TriggerSkillEvent::StartNormalAttack;
                started->RealDelta = totalChange;
            }
            hero->StartNormalAttackEvent.Invoke(hero.get(), *started);
        }
    }
    std::shared_ptr<NewAttackResult>& made = record.Result();
    if (made && made->NormalAttackResults && made->NormalAttackResults->empty()) made->NormalAttackResults.reset();
    targetBuffer.clear();
    return std::move(made);
}

}  // namespace Fight
