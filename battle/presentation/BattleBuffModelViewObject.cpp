/*
 * Copies a buff's values into a mirror, either from a live buff or from separate columns. The
 * numbers are a snapshot taken at construction, while the record and the target remain pointers to
 * data owned elsewhere. Both constructors set BaseId before looking up the record with it.
 */
#include "battle/presentation/BattleBuffModelViewObject.h"

#include <utility>

#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

namespace {

// Gives 0 for a missing unit, which lets both constructors accept a buff without a target.
int32_t MaxHealthOf(const BattleUnit* unit) { return unit ? static_cast<int32_t>(unit->MaxHealth()) : 0; }

}  // namespace

BattleBuffModelViewObject::BattleBuffModelViewObject(const BattleBuff& battleBuff) {
    // Held as a shared_ptr so the unit stays alive while its health is read; Target below keeps
    // only the raw pointer.
    const std::shared_ptr<BattleUnit> target = battleBuff.Target();
    BaseId = battleBuff.Id;
    Level = battleBuff.Level;
    LeftTurn = battleBuff.Turns;
    TotalTurn = battleBuff.TotalTurns;
    CasterBaseAtk = battleBuff.CasterBaseAtk;
    CasterMaxHP = battleBuff.CasterMaxHP;
    TargetMaxHP = MaxHealthOf(target.get());
    GdsBattleBuff = &RequiredRecord(GdsManager::IdBattleBuffDictionary, BaseId);
    NeedShowNewAni = true;
    Multiply = battleBuff.Multiply;
    Target = target.get();
    StackableValue = battleBuff.GetStackableValue();
    // All five colours get an entry, zero counts included; the other constructor keeps whatever
    // keys its caller passes.
    PawnNumDic.insert_or_assign(ElementEnum::Yellow, battleBuff.YellowPawnNum);
    PawnNumDic.insert_or_assign(ElementEnum::Purple, battleBuff.PurplePawnNum);
    PawnNumDic.insert_or_assign(ElementEnum::Red, battleBuff.RedPawnNum);
    PawnNumDic.insert_or_assign(ElementEnum::Blue, battleBuff.BluePawnNum);
    PawnNumDic.insert_or_assign(ElementEnum::Green, battleBuff.GreenPawnNum);
}

// totalTurns comes before turn, and six int32_t parameters stand in a row, so swapped arguments
// still compile.
BattleBuffModelViewObject::BattleBuffModelViewObject(std::string id, int32_t level, int32_t totalTurns, int32_t turn,
                                                     int32_t casterBaseAtk, int32_t casterMaxHP, int32_t multiply,
                                                     PawnNumDictionary pawnNumDic,
                                                     const std::shared_ptr<BattleUnit>& battleUnit,
                                                     int64_t stackableValue) {
    // id is empty or unspecified after the move, so the lookup below must use BaseId.
    BaseId = std::move(id);
    LeftTurn = turn;
    TotalTurn = totalTurns;
    Level = level;
    CasterBaseAtk = casterBaseAtk;
    CasterMaxHP = casterMaxHP;
    TargetMaxHP = MaxHealthOf(battleUnit.get());
    GdsBattleBuff = &RequiredRecord(GdsManager::IdBattleBuffDictionary, BaseId);
    Multiply = multiply;
    StackableValue = stackableValue;
    Target = battleUnit.get();
    NeedShowNewAni = true;
    PawnNumDic = std::move(pawnNumDic);
}
