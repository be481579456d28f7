#pragma once
// The floating hit texts over the units: the word and the number of each outcome, drawn with digit sprites in
// the outcome's style. A scene singleton of the battle scene; its operations are static.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/model/units/ActionResult.h"
#include "foundation/SceneSingleton.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleUnitModelViewObject;

// Who hit whom, as the views that ask for a hit text say it.
enum class AttackEnum : int32_t { Pawn = 0, HeroSkill = 1, MonsterAttack = 2, MonsterSkill = 3, Item = 4 };

class RestraintHarmEffect : public SceneSingleton<RestraintHarmEffect> {
public:
    // ---- Digit texts: one piece per digit, each written through a per-digit format ({0} = the digit).
    // The decimal digits of the number, most significant first; 0 gives one piece. A negative number gives
    // the digits of its magnitude (no piece stands for the sign).
    static std::string FormatNumber(int32_t number, std::string_view format);
    // The integer part (truncated toward zero) as above; then, unless the fraction rounds to nothing at
    // maxDecimalDigitNumber places (half to even), the dot text and the fraction's digits with trailing
    // zeros dropped. A fraction that rounds up to a whole one carries into the integer part (1.996 at two
    // places is 2).
    static std::string FormatNumber(float number, std::string_view format, int32_t maxDecimalDigitNumber,
                                    std::string_view dotString);

    // ---- Hit texts.
    // The word kinds of an outcome.
    enum class TextEnum : int32_t {
        Null = 0,
        Strong = 1,
        Weak = 2,
        HeroMiss = 3,
        Miss = 4,
        Dodge = 5,
        Resist = 6,
        Critical = 7,
        WeakPoint = 8,
        Reflect = 9,
        Taunt = 10,
        ProtectedByTaunt = 11,
        ChangeMaxHpLimit = 12,
        Ghost = 13,
        Pierce = 14,
    };

    // Shows the outcome of a hit on the unit of the guid: its word kind and its sound. harm is negative for
    // damage. Nothing for a guid no unit view carries; an attackResultEnum above Pierce raises an
    // argument-out-of-range error. The floating word and number come with the text templates.
    static void ShowHarm(const std::string& guid, ElementEnum elementEnum, int32_t harm, AttackEnum attackEnum,
                         AttackResultEnum attackResultEnum, const std::optional<std::string>& buffIconPath);
    // The mirror of the unit a view shows by guid: a hero card's, else a monster view's; null without one.
    static BattleUnitModelViewObject* GetBattleUnitMVO(const std::string& guid);
    // The word kind of an outcome on the unit.
    static TextEnum GetTextEnum(const BattleUnitModelViewObject& unit, ElementEnum elementEnum,
                                AttackResultEnum attackResultEnum);
    // The hit sound of the pawn hits and the monsters' attacks; none for a plain outcome that does no harm.
    static void PlaySound(AttackEnum attackEnum, TextEnum textEnum, int32_t harm);
};
