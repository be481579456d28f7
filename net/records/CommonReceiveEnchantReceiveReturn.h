#pragma once
// The reply record of unlocking enchant lines: the reward and the enchantment received (none when the reply
// named no line).

#include <memory>
#include <optional>

#include "gamedata/rules/Yield.h"
#include "net/records/EquipmentInfo.h"

struct CommonReceiveEnchantReceiveReturn {
    std::shared_ptr<::Yield> Yield;
    std::optional<EquipmentBuffData> Enchant;
};
