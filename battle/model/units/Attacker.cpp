/*
 * Computes hit damage, rolls hits and criticals, scales defence and compares colours for the
 * fighters of a battle. The getters fill a static cache from the battle settings on first use; it
 * is shared by all attackers and stays until ResetStaticFields empties it. For a hit, a caller
 * picks one of the two defence methods, passes the result to GetDamage with four coefficients, and
 * may have the value fluctuated there. Rolls advance the battle's random generator, so adding,
 * dropping or reordering a draw changes the values later draws get.
 */
#include "battle/model/units/Attacker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/BattleMath.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"

bool Attacker::_init = false;
const BattleSetting* Attacker::_battleSetting = nullptr;
const std::vector<double>* Attacker::_normalAttackKNumbers = nullptr;
const std::vector<double>* Attacker::_pawnKNumbers = nullptr;
const std::vector<double>* Attacker::_skillKNumbers = nullptr;
const std::vector<double>* Attacker::_monsterSkillKNumbers = nullptr;
const std::vector<double>* Attacker::_defenderSkillKNumbers = nullptr;
double Attacker::_r1 = 0;
double Attacker::_r2 = 0;
int32_t Attacker::_n = 0;
// Indexed by the numeric value of the colour, 0 to 5. A slot with Listed false sends
// RestraintEntry to LookUpRestraint.
std::array<Attacker::RestraintSlot, 6> Attacker::_restraints{};

// The vectors are not copied: the cache points into the settings record and is valid only as long
// as that record lives. When the record is replaced, ResetStaticFields has to run before the next
// getter call.
void Attacker::Load() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (setting == nullptr || !setting->BattleSetting)
        throw InvalidOperationException("The global settings record has no battle settings.");
    const ::BattleSetting& battle = *setting->BattleSetting;
    if (!battle.RandomLimit) throw InvalidOperationException("The battle settings have no random_limit.");
    // Marked loaded only once every member is there, so a failed load fails again instead of leaving half a
    // cache behind.
    _battleSetting = &battle;
    _normalAttackKNumbers = &battle.BattleNormalAttack;
    _pawnKNumbers = &battle.BattlePawn;
    _skillKNumbers = &battle.BattleSkill;
    _monsterSkillKNumbers = &battle.MonsterSkill;
    _defenderSkillKNumbers = &battle.DefenderSkill;
    // Bounds are stored per ten thousand: a Min of -500 becomes -0.05, which FluctuationDamage
    // turns into a factor of 0.95.
    _r1 = static_cast<double>(battle.RandomLimit->Min) / 10000.0;
    _r2 = static_cast<double>(battle.RandomLimit->Max) / 10000.0;
    _n = battle.ComboMax;
    for (size_t i = 0; i < _restraints.size(); ++i) {
        // A null here means the colour is not listed, while a listed colour may still hold an
        // empty pair. Listed keeps the two apart: the first makes RestraintEntry throw, the second
        // means no restraint.
        const auto* pair = battle.ColorCounter.get(static_cast<ElementEnum>(i));
        _restraints[i] = {pair ? pair->get() : nullptr, pair != nullptr};
    }
    _init = true;
}

// The flag goes together with the pointers, so the next getter loads again instead of
// dereferencing null. References handed out earlier still lead to the old record.
void Attacker::ResetStaticFields() {
    _init = false;
    _r1 = 0;
    _r2 = 0;
    _n = 0;
    _battleSetting = nullptr;
    _normalAttackKNumbers = nullptr;
    _pawnKNumbers = nullptr;
    _skillKNumbers = nullptr;
    _monsterSkillKNumbers = nullptr;
    _defenderSkillKNumbers = nullptr;
    _restraints = {};
}

// Each property loads first and reads its member afterwards: handing CheckedInit the member would give the
// first read of a run the value from before the load.
const BattleSetting& Attacker::BattleSetting() {
    EnsureLoaded();
    return *_battleSetting;
}
const std::vector<double>& Attacker::NormalAttackKNumbers() {
    EnsureLoaded();
    return *_normalAttackKNumbers;
}
const std::vector<double>& Attacker::PawnKNumbers() {
    EnsureLoaded();
    return *_pawnKNumbers;
}
const std::vector<double>& Attacker::SkillKNumbers() {
    EnsureLoaded();
    return *_skillKNumbers;
}
const std::vector<double>& Attacker::MonsterSkillKNumbers() {
    EnsureLoaded();
    return *_monsterSkillKNumbers;
}
const std::vector<double>& Attacker::DefenderSkillKNumbers() {
    EnsureLoaded();
    return *_defenderSkillKNumbers;
}
double Attacker::R1() {
    EnsureLoaded();
    return _r1;
}
double Attacker::R2() {
    EnsureLoaded();
    return _r2;
}
double Attacker::N() {
    EnsureLoaded();
    return static_cast<double>(_n);
}

void Attacker::ThrowIndexOutOfRange() { throw IndexOutOfRangeException(); }

FightData& Attacker::FightData() { return AbstractBattleCommand::FightData(); }

const std::vector<std::shared_ptr<BattleUnit>>& Attacker::Heroes() { return FightData().Heroes; }

const std::vector<std::shared_ptr<BattleUnit>>& Attacker::Enemies() { return FightData().WaveEnemies(); }

// With atk 1000, def 500, k1 1, k2 0.5, k3 0.4 and k4 100, the quotient is 200 and the difference
// 500 - 200 = 300, so the raw damage is 500.
int64_t Attacker::GetDamage(int64_t def, int64_t atk, double k1, double k2, double k3, double k4,
                            bool needFluctuating) {
    const double a = static_cast<double>(atk);
    // A defence of 0 would divide to infinity, which converts to the smallest integer; it counts as 1.
    const double d = static_cast<double>(def == 0 ? 1 : def);
    // The minimum of 1 covers only the difference and comes before the multiplication by k1, so a
    // defence that outweighs the attack still leaves k1 x (quotient + 1).
    const double floorTerm = BattleMath::Max(1.0, a * k2 - d * k3);
    double raw = (a * k4 / d + floorTerm) * k1;
    if (needFluctuating) raw = static_cast<double>(FluctuationDamage(raw));
    return base::SaturateToInt64(BattleMath::Max(0.0, raw));
}

// A drawn value of 0.25 turns 500 into 625. The lower bound of 0 keeps a draw below -1 from
// turning damage into healing.
int64_t Attacker::FluctuationDamage(double damage) {
    const double r1 = R1(), r2 = R2();
    auto& random = AbstractBattleCommand::BattleData().Random;
    const double factor = random ? NextDouble(&*random, r1, r2) : (r1 + r2) * 0.5;
    return base::SaturateToInt64(BattleMath::Max(0.0, (factor + 1.0) * damage));
}

// An attack of 1001 at rate 2500 gives 250.25 + 1001, raised to 1252. Floats hold whole numbers
// exactly only up to 2^24, so computing in double would change results for larger products.
int64_t Attacker::JinxAttack(int64_t atk, int32_t additionRate) {
    const float extra = static_cast<float>(base::WrapMul(atk, static_cast<int64_t>(additionRate)));
    return base::SaturateToInt64(std::ceil(extra / 10000.0f + static_cast<float>(atk)));
}

// A rate of 2500 succeeds on draws 0 to 2499. The draw is made even when the rate already settles
// the answer, so the generator advances by one step per call.
bool Attacker::InRange(int64_t rate) { return PawnsData::Random().Next(0, 10000) < rate; }

int32_t Attacker::RandomStart(int32_t count) { return PawnsData::Random().Next(0, count); }

AttackRestraintEnum Attacker::GetRestraint(ElementEnum elementEnum, ElementEnum targetElementEnum) {
    return GetRestraint(RestraintEntry(elementEnum), targetElementEnum);
}

const StrongWeakPair* Attacker::RestraintEntry(ElementEnum elementEnum) {
    // Every pawn hit asks: the colours' entries are read once with the cache, and only a colour without one is
    // looked up (and refused), out of line.
    EnsureLoaded();
    // A negative colour value becomes a huge size_t and fails the bound test, so it goes to the
    // lookup instead of indexing before the array.
    if (const auto slot = static_cast<size_t>(elementEnum); slot < _restraints.size() && _restraints[slot].Listed)
        return _restraints[slot].Entry;
    return LookUpRestraint(elementEnum);
}

// Asks the counter again, so a colour beyond the six slots that is listed there still gets its
// entry; only an unlisted one throws.
const StrongWeakPair* Attacker::LookUpRestraint(ElementEnum elementEnum) {
    const auto* pair = BattleSetting().ColorCounter.get(elementEnum);
    if (pair == nullptr)
        throw KeyNotFoundException("The colour " + std::to_string(static_cast<int32_t>(elementEnum)) +
                                   " has no entry in color_counter.");
    return pair->get();
}

AttackRestraintEnum Attacker::GetRestraint(const StrongWeakPair* entry, ElementEnum targetElementEnum) {
    // A colour whose entry holds no pair beats and yields to nothing.
    if (!entry) return AttackRestraintEnum::Null;
    if (targetElementEnum == entry->StrongElementEnum) return AttackRestraintEnum::Strong;
    if (targetElementEnum == entry->WeakElementEnum) return AttackRestraintEnum::Weak;
    return AttackRestraintEnum::Null;
}

// Accuracy 9000, adjustment 500 and dodge 2000 give a rate of 7500, a hit on draws 0 to 7499.
bool Attacker::IsHit(int64_t accuracy, int32_t accuracyAdjust, int64_t targetDodge) {
    return InRange(base::WrapSub(base::WrapAdd(accuracy, static_cast<int64_t>(accuracyAdjust)), targetDodge));
}

// None has no multiplier and would throw here; both defence methods return before calling this for
// None.
int64_t Attacker::ColorMultiplier(const DefenceStats& stats, ElementEnum attackElement) {
    switch (attackElement) {
        case ElementEnum::Yellow:
            return stats.YellowDefenceBonus;
        case ElementEnum::Purple:
            return stats.PurpleDefenceBonus;
        case ElementEnum::Red:
            return stats.RedDefenceBonus;
        case ElementEnum::Blue:
            return stats.BlueDefenceBonus;
        case ElementEnum::Green:
            return stats.GreenDefenceBonus;
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'attackElement')",
                "attackElement");
    }
}

// 500 at 12000 gives 600, and 333 at 5000 gives 166 because the fraction is dropped. A multiplier
// of 0 or less leaves d unchanged rather than making it 0.
int64_t Attacker::ApplyMultiplier(int64_t d, int64_t multiplier) {
    if (multiplier < 1) return d;
    return base::WrapDiv(base::WrapMul(d, multiplier), int64_t{10000});
}

// Each step truncates, so their order matters: defence 15 with a skill multiplier of 5000 and a
// colour multiplier of 20000 gives 7, then 14; the other way round it would be 30, then 15.
int64_t Attacker::GetDefence(const DefenceStats& stats, ElementEnum attackElement, bool fromSkill) {
    int64_t d = stats.Defence;
    if (fromSkill && stats.SkillDefence > 0) d = ApplyMultiplier(d, stats.SkillDefence);
    if (attackElement == ElementEnum::None) return d;
    return ApplyMultiplier(d, ColorMultiplier(stats, attackElement));
}

// Starts from the base defence because the derived one already contains helpful boosts. Base 1000,
// boost 3000 and bonus -100 give 900: the boost is cut to 0. A colour multiplier of 12000 is cut
// to 10000 and changes nothing, while 8000 lowers the 900 to 720.
int64_t Attacker::GetDefenceWithOnlyHarmfulBuff(const DefenceStats& stats, ElementEnum attackElement, bool fromSkill) {
    const int64_t scaled =
        base::WrapMul(stats.BaseDefence, base::WrapAdd(std::min<int64_t>(0, stats.DefenceBoost), int64_t{10000}));
    const double x =
        static_cast<double>(scaled) / 10000.0 + static_cast<double>(std::min<int64_t>(0, stats.DefenceBonus));
    int64_t d = base::SaturateToInt64(std::ceil(x));
    if (fromSkill) d = ApplyMultiplier(d, std::min<int64_t>(10000, stats.SkillDefence));
    if (attackElement == ElementEnum::None) return d;
    return ApplyMultiplier(d, std::min<int64_t>(10000, ColorMultiplier(stats, attackElement)));
}
