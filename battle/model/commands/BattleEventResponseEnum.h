/*
 * Gives each outcome of a command check a fixed number, so adding an enumerator cannot shift the
 * others. Values run without gaps from 0 to 19, with SomeExceptionsHappen set apart at 999.
 */
#pragma once
// The result of checking a battle command; 0 means accepted.

#include <cstdint>

enum class BattleEventResponseEnum : int32_t {
    Success = 0,
    ExchangeNotCombines = 1,
    ExchangeNotNeighbor = 2,
    TriggerNullElement = 3,
    TriggerNormalElement = 4,
    HeroNotExisted = 5,
    HeroDead = 6,
    HeroManaNotFull = 7,
    MonstersAllDead = 8,
    NotEnoughGem = 9,
    NotAllHeroesDead = 10,
    TargetMonsterInvalid = 11,
    TargetMonsterDead = 12,
    ItemNotExisted = 13,
    NotEnoughItem = 14,
    BattleWinError = 15,
    BattleTimeOut = 16,
    BattleHasEnd = 17,
    NoLordSkillCanCast = 18,
    LordSkillNotReady = 19,
    SomeExceptionsHappen = 999,
};
