#pragma once
// Everything that deals damage in a battle: the battle units and the pawn attacker. Holds the one damage
// formula of the battle, its random fluctuation, the percentage roll behind every hit and critical check, the
// colour restraint, the colour and liveness filters over fighters, and the two defences a unit states against
// a hit. The formula's coefficients come from the battle settings and are cached once per client run.
//
// Every draw of the battle's generator made here, every conversion and every rounding is part of the replay.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/BaseModelObject.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleSetting;
class StrongWeakPair;
class BattleUnit;
class FightData;

enum class AttackRestraintEnum : int32_t {
    Null = 0,    // no restraint
    Strong = 1,  // the attacker's colour beats the target's
    Weak = 2,    // the target's colour beats the attacker's
};

// The members of a unit its defence against a hit is computed from. Boosts and colour multipliers are per ten
// thousand, bonuses flat; SkillDefence is a multiplier per ten thousand against skill hits.
struct DefenceStats {
    int64_t Defence = 0;  // the derived defence
    int64_t BaseDefence = 0;
    int64_t DefenceBoost = 0;
    int64_t DefenceBonus = 0;
    int64_t SkillDefence = 10000;
    int64_t YellowDefenceBonus = 10000;
    int64_t PurpleDefenceBonus = 10000;
    int64_t RedDefenceBonus = 10000;
    int64_t BlueDefenceBonus = 10000;
    int64_t GreenDefenceBonus = 10000;
};

class Attacker : public BaseModelObject {
public:
    // The colour this attacker attacks with.
    virtual ElementEnum Element() const = 0;

    // The cached battle settings and the values read from them; each loads the cache first.
    static const ::BattleSetting& BattleSetting();
    static const std::vector<double>& NormalAttackKNumbers();
    static const std::vector<double>& PawnKNumbers();
    static const std::vector<double>& SkillKNumbers();
    static const std::vector<double>& MonsterSkillKNumbers();
    static const std::vector<double>& DefenderSkillKNumbers();
    static double NormalAttackK1() { return K(NormalAttackKNumbers(), 0); }
    static double NormalAttackK2() { return K(NormalAttackKNumbers(), 1); }
    static double NormalAttackK3() { return K(NormalAttackKNumbers(), 2); }
    static double NormalAttackK4() { return K(NormalAttackKNumbers(), 3); }
    static double PawnK1() { return K(PawnKNumbers(), 0); }
    static double PawnK2() { return K(PawnKNumbers(), 1); }
    static double PawnK3() { return K(PawnKNumbers(), 2); }
    static double PawnK4() { return K(PawnKNumbers(), 3); }
    static double SkillK1() { return K(SkillKNumbers(), 0); }
    static double SkillK2() { return K(SkillKNumbers(), 1); }
    static double SkillK3() { return K(SkillKNumbers(), 2); }
    static double SkillK4() { return K(SkillKNumbers(), 3); }
    static double MonsterSkillK1() { return K(MonsterSkillKNumbers(), 0); }
    static double MonsterSkillK2() { return K(MonsterSkillKNumbers(), 1); }
    static double MonsterSkillK3() { return K(MonsterSkillKNumbers(), 2); }
    static double MonsterSkillK4() { return K(MonsterSkillKNumbers(), 3); }
    static double DefenderSkillK1() { return K(DefenderSkillKNumbers(), 0); }
    static double DefenderSkillK2() { return K(DefenderSkillKNumbers(), 1); }
    static double DefenderSkillK3() { return K(DefenderSkillKNumbers(), 2); }
    static double DefenderSkillK4() { return K(DefenderSkillKNumbers(), 3); }
    // Lower and upper bound of the fluctuation factor.
    static double R1();
    static double R2();
    // The combo cap of the pawn attack.
    static double N();

    // Loads the cache when it is not loaded and hands the value back unchanged.
    template <typename V>
    static V CheckedInit(V value) {
        EnsureLoaded();
        return value;
    }
    // Empties the cache so the next read picks up the current design data (soft reload).
    static void ResetStaticFields();

    // The fight of the running battle, its heroes and the enemies of its current wave (read each time).
    static ::FightData& FightData();
    static const std::vector<std::shared_ptr<BattleUnit>>& Heroes();
    static const std::vector<std::shared_ptr<BattleUnit>>& Enemies();

    // The damage formula, in double precision: max(0, (A*k4/D + max(1, A*k2 - D*k3)) * k1), fluctuated first
    // when asked, truncated to an integer.
    static int64_t GetDamage(int64_t def, int64_t atk, double k1, double k2, double k3, double k4,
                             bool needFluctuating);
    // The damage times a factor in [R1, R2) + 1, one draw; the midpoint factor when no battle generator runs.
    static int64_t FluctuationDamage(double damage);
    // One draw of 0..9999, true when below rate (so 0 or less never, 10000 or more always succeeds).
    static bool InRange(int64_t rate);
    // Whether the attacker's colour beats the target's, or the other way round.
    static AttackRestraintEnum GetRestraint(ElementEnum elementEnum, ElementEnum targetElementEnum);
    // The two steps of GetRestraint, for an attacker that tests one colour against many targets: the colour's
    // entry of the battle settings' colour counter (KeyNotFoundException as GetRestraint when it has none), then
    // the test of a target's colour against that entry.
    static const StrongWeakPair* RestraintEntry(ElementEnum elementEnum);
    static AttackRestraintEnum GetRestraint(const StrongWeakPair* entry, ElementEnum targetElementEnum);

    // The attack raised by a jinx of additionRate per ten thousand: ceiling(atk x rate / 10000 + atk), the
    // 64-bit product and the sum taken in single precision.
    static int64_t JinxAttack(int64_t atk, int32_t additionRate);
    // A unit's rolls over the values it passes: a critical hit, and a hit of accuracy (+ adjustment) against the
    // target's dodge. One draw each.
    static bool IsCriticalAttack(int64_t critical) { return InRange(critical); }
    static bool IsHit(int64_t accuracy, int32_t accuracyAdjust, int64_t targetDodge);
    // A unit's full defence against a hit of the given colour, from a skill when fromSkill is set.
    static int64_t GetDefence(const DefenceStats& stats, ElementEnum attackElement, bool fromSkill);
    // The defence counting only the harmful changes: boosts, bonuses and multipliers above 100 per cent are
    // ignored. Used when an attack pierces.
    static int64_t GetDefenceWithOnlyHarmfulBuff(const DefenceStats& stats, ElementEnum attackElement, bool fromSkill);

    // The unit is present and its health is above 0.
    template <typename P>
    static bool IsExistedAndAlive(const P& warrior) {
        return warrior != nullptr && warrior->Health() > 0;
    }

    // The present units of colour e, alive unless includeDead, in input order; none when nothing matched.
    template <typename Warriors>
    static std::optional<std::vector<typename Warriors::value_type>> GetColorWarriors(const Warriors& warriors,
                                                                                      ElementEnum e, bool includeDead) {
        std::optional<std::vector<typename Warriors::value_type>> result;
        for (const auto& warrior : warriors) {
            if (warrior == nullptr || warrior->Element() != e) continue;
            if (!includeDead && warrior->Health() <= 0) continue;
            if (!result) result.emplace();
            result->push_back(warrior);
        }
        return result;
    }

    // A living unit of the list, searched from a drawn start with wrap-around (one draw, even for an empty
    // list); null when none lives.
    template <typename Warriors>
    static typename Warriors::value_type GetRandomWarrior(const Warriors& warriors) {
        const auto count = static_cast<int32_t>(warriors.size());
        const int32_t start = RandomStart(count);
        for (int32_t i = start; i < start + count; ++i) {
            const auto& candidate = warriors[static_cast<size_t>(i % count)];
            if (IsExistedAndAlive(candidate)) return candidate;
        }
        return nullptr;
    }

private:
    // Inline: the four coefficient reads of a damage formula then share one load check.
    static double K(const std::vector<double>& numbers, size_t index) {
        if (index >= numbers.size()) ThrowIndexOutOfRange();
        return numbers[index];
    }
    [[noreturn]] static void ThrowIndexOutOfRange();
    static void EnsureLoaded() {
        if (!_init) Load();
    }
    static void Load();
    // Next(0, count) from the battle's generator.
    static int32_t RandomStart(int32_t count);
    // The colour multiplier of the stats for an attack colour; "attackElement" out of range otherwise.
    static int64_t ColorMultiplier(const DefenceStats& stats, ElementEnum attackElement);
    // RestraintEntry of a colour the cache holds no entry for.
    [[gnu::noinline]] static const StrongWeakPair* LookUpRestraint(ElementEnum elementEnum);
    // d scaled by a multiplier per ten thousand when the multiplier is at least 1.
    static int64_t ApplyMultiplier(int64_t d, int64_t multiplier);

    static bool _init;
    static const ::BattleSetting* _battleSetting;
    static const std::vector<double>* _normalAttackKNumbers;
    static const std::vector<double>* _pawnKNumbers;
    static const std::vector<double>* _skillKNumbers;
    static const std::vector<double>* _monsterSkillKNumbers;
    static const std::vector<double>* _defenderSkillKNumbers;
    static double _r1;
    static double _r2;
    static int32_t _n;
    // The colour counter's entry of each colour, by its value (listed false where the counter has none).
    struct RestraintSlot {
        const StrongWeakPair* Entry = nullptr;
        bool Listed = false;
    };
    static std::array<RestraintSlot, 6> _restraints;
};
