#pragma once
// The floating hit texts over the units: the word and the number of each outcome, drawn with digit sprites in
// the outcome's style. A scene singleton of the battle scene; its operations are static.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/model/units/ActionResult.h"
#include "foundation/SceneSingleton.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Geometry.h"

class BattleUnitModelViewObject;
namespace engine {
class Node;
}

// Who hit whom, as the views that ask for a hit text say it.
enum class AttackEnum : int32_t { Pawn = 0, HeroSkill = 1, MonsterAttack = 2, MonsterSkill = 3, Item = 4 };

// The number timing and the grid places of one unit's hit numbers.
class MonsterShowHarmInfo {
public:
    MonsterShowHarmInfo(BattleUnitModelViewObject* battleUnit, float lastShowHarmTime);

    // Real time since start-up at which the unit's latest number appears (may lie ahead).
    float LastShowHarmTime = 0;

    // The offset of a new number: a hero's numbers stack 0.2 upward; an enemy's take a free place of its grid,
    // at most 18 draws from the engine's general random source (the last draw is kept even when taken).
    engine::Vector2 ApplyForShowHarmPosition();
    // Frees the oldest taken place, if any.
    void RecycleFirstShowPosition();
    int32_t GetIndex(int32_t x, int32_t y);
    // The enemy's grid: x in [MinX, MaxX), y in [MinY, MaxY); MinX from the enemy's board cells, cached.
    int32_t MinX();
    int32_t MaxX() { return -MinX(); }
    int32_t MinY() const { return 0; }
    int32_t MaxY() { return MaxX(); }

    const std::vector<int32_t>& UsedShowHarmPositions() const { return _usedShowHarmPositionList; }

private:
    std::optional<int32_t> _minX;
    std::vector<int32_t> _usedShowHarmPositionList;
    BattleUnitModelViewObject* _battleUnit = nullptr;
};

class RestraintHarmEffect : public SceneSingleton<RestraintHarmEffect> {
public:
    // ---- Scene settings (seconds).
    // Base delay before a number appears.
    float GenerateMaxDelayInterval = 0.03f;
    // How long a word or number stays.
    float TextDisappearTime = 2.09f;
    // Least time between two numbers on one unit.
    float MinMonsterShowHarmInterval = 1.0f / 15.0f;
    // Divisor of the board's pawn distance that gives the text grid unit.
    static constexpr int32_t PawnDivideNumber = 3;

    // The word kinds shown now on each unit, and the number timing of each enemy and each hero.
    enum class TextEnum : int32_t;
    static inline std::unordered_map<const BattleUnitModelViewObject*, std::set<TextEnum>> MonsterTextEnumDictionary;
    static inline std::unordered_map<const BattleUnitModelViewObject*, MonsterShowHarmInfo>
        MonsterLastShowHarmTimeDictionary;
    static inline std::unordered_map<const BattleUnitModelViewObject*, MonsterShowHarmInfo>
        HeroLastShowHarmTimeDictionary;

    // The text grid unit: the board's pawn distance / 3.
    static float UnitDistance();
    // The number place and the word place of the unit.
    static void CalculateHarmPos(const BattleUnitModelViewObject& unit, engine::Vector3& numberPosition,
                                 engine::Vector3& wordPosition);
    // Shows the word of the kind on the unit at the word place (the zero vector: computed anew), 0.5 lower
    // when the unit already shows a word; Null and ChangeMaxHpLimit raise an argument-out-of-range error.
    static void ShowHarmText(const BattleUnitModelViewObject* unit, TextEnum textEnum, engine::Vector3 wordPosition);
    // After delay (game time) a pooled copy of the template shows at the world position plus the offset under
    // the top world-interface root, with its content when given; after TextDisappearTime it goes back to the
    // pool and the callback runs.
    static void CommonSequence(engine::Node* textTemplate, engine::Vector3 worldPosition,
                               std::function<void()> callback, const std::optional<std::string>& content,
                               float delay, bool onUi, const std::optional<std::string>& buffIconPath);
    static void CommonSequence(engine::Node* textTemplate, engine::Vector3 worldPosition, float xOffset,
                               float yOffset, std::function<void()> callback,
                               const std::optional<std::string>& content, float delay, bool onUi,
                               const std::optional<std::string>& buffIconPath);
    static void ResetStaticFields();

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
    // argument-out-of-range error.
    static void ShowHarm(const std::string& guid, ElementEnum elementEnum, int32_t harm, AttackEnum attackEnum,
                         AttackResultEnum attackResultEnum, const std::optional<std::string>& buffIconPath);
    // The mirror of the unit a view shows by guid: a hero card's, else a monster view's; null without one.
    static BattleUnitModelViewObject* GetBattleUnitMVO(const std::string& guid);
    // The word kind of an outcome on the unit.
    static TextEnum GetTextEnum(const BattleUnitModelViewObject& unit, ElementEnum elementEnum,
                                AttackResultEnum attackResultEnum);
    // The hit sound of the pawn hits and the monsters' attacks; none for a plain outcome that does no harm.
    static void PlaySound(AttackEnum attackEnum, TextEnum textEnum, int32_t harm);

protected:
    // Leaving the battle scene empties the timing maps (the shown words stay with their texts).
    void OnDisable() override;
};
