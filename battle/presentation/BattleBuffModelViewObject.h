#pragma once
// The presentation's copy of one buff on a battle unit, for the buff icons and the buff descriptions of the
// unit information float. Built from a live buff when a unit mirror is made, or from the columns of a buff
// change; a later buff change updates it in place (BattleUnitModelViewObject::SetBuffChangeData).

#include <cstdint>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleBuff;
class BattleUnit;
class GdsBattleBuff;

class BattleBuffModelViewObject {
public:
    // Pawns of each colour counted by a buff, Yellow to Green.
    using PawnNumDictionary = OrderedMap<ElementEnum, int32_t>;

    // The mirror of a live buff; NeedShowNewAni is set. The buff's record must be in the battle-buff table.
    explicit BattleBuffModelViewObject(const BattleBuff& battleBuff);
    // The mirror of one entry of a buff change; battleUnit carries the buff and may be null.
    BattleBuffModelViewObject(std::string id, int32_t level, int32_t totalTurns, int32_t turn, int32_t casterBaseAtk,
                              int32_t casterMaxHP, int32_t multiply, PawnNumDictionary pawnNumDic,
                              const std::shared_ptr<BattleUnit>& battleUnit, int64_t stackableValue);

    std::string BaseId;
    int32_t Level = 0;
    int32_t LeftTurn = 0;
    // Turns the buff lasts in all; a buff change never updates it.
    int32_t TotalTurn = 0;
    // The record of BaseId; its IsHide hides the icon.
    const ::GdsBattleBuff* GdsBattleBuff = nullptr;
    // The icon plays its appearance animation; cleared once a buff change has updated the mirror.
    bool NeedShowNewAni = false;
    int32_t CasterBaseAtk = 0;
    // Kept from creation, like TotalTurn.
    int32_t CasterMaxHP = 0;
    int32_t TargetMaxHP = 0;
    int32_t Multiply = 0;
    int64_t StackableValue = 0;
    // The model unit that carries the buff; a non-owning handle to the battle's unit, valid while that battle
    // lives. Null when the buff had no target.
    BattleUnit* Target = nullptr;
    PawnNumDictionary PawnNumDic;
};
