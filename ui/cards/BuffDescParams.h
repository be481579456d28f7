#pragma once
// The numbers a battle buff's description formulas may read, filled by the row that shows the buff.

#include <cstdint>

class GdsBattleBuff;

class BuffDescParams {
public:
    const ::GdsBattleBuff* GdsBattleBuff = nullptr;  // description key, formula count and formulas
    int32_t BuffLevel = 0;                           // "SkillLevel"
    int32_t CasterBaseAtk = 0;
    int32_t CasterMaxHP = 0;
    int32_t TargetMaxHP = 0;
    int32_t Multiply = 0;  // the formulas read one more than the record holds
    int32_t HelpfulBuffCount = 0;
    int32_t YellowPawnNum = 0;
    int32_t PurplePawnNum = 0;
    int32_t RedPawnNum = 0;
    int32_t BluePawnNum = 0;
    int32_t GreenPawnNum = 0;
    int32_t LeftTurns = 0;  // "LeftTurn"
    int32_t StackableValue = 0;
    int32_t BuffTurn = 0;
};
