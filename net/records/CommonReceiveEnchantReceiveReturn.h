#pragma once
// The change information of an enchant claim: the reward and the enchantment received.

#include <memory>

#include "gamedata/rules/Yield.h"
#include "net/records/EquipmentInfo.h"

struct CommonReceiveEnchantReceiveReturn {
    std::shared_ptr<::Yield> Yield;
    EquipmentBuffData Enchant;
};
