#pragma once
// The fighter base of heroes and monsters: the battle fields they share (keys 3 to 15) and the formula
// evaluator that fighters, skill and buff texts share.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/StringHash.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "platform/formula/FormulaEvaluator.h"

enum class GdsEnumManaObtainSpeed : int32_t {
    Null = 0,
    VerySlow = 1,
    Slow = 2,
    Average = 3,
    Fast = 4,
    VeryFast = 5,
    MonsterNormal = 6,
    MonsterBoss = 7,
    MonsterTitan = 8,
    Guide1 = 9,
    Guide2 = 10,
    Guide3 = 11,
    Guide4 = 12,
};

// No member has the value 0; a row without "type" keeps 0.
enum class GdsEnumMonsterType : int32_t {
    Normal = 1,
    Rare = 2,
    Boss = 3,
    BigBoss = 4,
    Titan = 5,
    RareTitan = 6,
    BattleHero = 7
};

class GdsAbstractFighter : public GdsAbstractBase {
public:
    GdsAbstractFighter() = default;
    explicit GdsAbstractFighter(const GdsJsonRow& row);

    std::string DisplayName;                                                           // 3
    std::string Avatar;                                                                // 4
    ElementEnum Element = ElementEnum::None;                                           // 5
    ::GdsEnumManaObtainSpeed GdsEnumManaObtainSpeed = ::GdsEnumManaObtainSpeed::Null;  // 6
    std::string ActiveSkill;                                                           // 7; may be empty
    int32_t WaitingTurn = 0;                                                           // 8
    std::optional<std::string> BattleSkeleton;  // 9; null when the row has none (a monster row makes it empty)
    GdsEnumMonsterType Type{};                  // 10
    int32_t MaxMana = 0;                        // 11
    std::string ManaSetting;                    // 12
    std::string ArenaManaSetting;               // 13
    RealmEnum Realm = RealmEnum::RealmNone;     // 14
    std::string Attributes;                     // 15

    // The effect template paths of the active skill (none without one), skipping the effect ids already in
    // added and adding the new ones to it, so one set passed through several fighters lists each effect once.
    // An active skill that the skill table lacks is the table's not-found error.
    StringSet GetSkillTemplatePaths(StringSet& added) const;

    // Created on first use with the standard functions, operators and constants; kept until the reset.
    static platform::FormulaEvaluator& MathParser();
    static void ResetStaticFields();

private:
    static std::unique_ptr<platform::FormulaEvaluator> mathParser_;
};

template <>
struct RecordLayout<GdsAbstractFighter> {
    using Base = GdsAbstractBase;
    using F = GdsAbstractFighter;
    using Fields =
        FieldList<Field<3, &F::DisplayName>, Field<4, &F::Avatar>, Field<5, &F::Element>,
                  Field<6, &F::GdsEnumManaObtainSpeed>, Field<7, &F::ActiveSkill>, Field<8, &F::WaitingTurn>,
                  Field<9, &F::BattleSkeleton>, Field<10, &F::Type>, Field<11, &F::MaxMana>, Field<12, &F::ManaSetting>,
                  Field<13, &F::ArenaManaSetting>, Field<14, &F::Realm>, Field<15, &F::Attributes>>;
};
