/*
 * Fills a mana profile from its row through three required integer reads, without range checks.
 */
#include "gamedata/units/GdsManaSetting.h"

GdsManaSetting::GdsManaSetting(const GdsJsonRow& row) : GdsAbstractBase(row) {
    ManaAttack = Require(row, "mana_attack").get<int32_t>();
    ManaHurt = Require(row, "mana_hurt").get<int32_t>();
    ManaEachTurn = Require(row, "mana_each_turn").get<int32_t>();
}
