#pragma once
// The reward entries of a game server's reply ("yield_result") for a designed reward: its resource items, each
// times `times`; other kinds of item are not paid.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"

namespace testsupport {

inline nlohmann::ordered_json ResourceEntries(const Yield* reward, int64_t times = 1) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (!reward) return entries;
    for (const auto& item : reward->Items) {
        const auto* resource = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        if (resource && resource->UnifiedAttr && resource->UnifiedAttr->UnifiedKey)
            entries.push_back(nlohmann::ordered_json::array(
                {"u", nlohmann::ordered_json::array({*resource->UnifiedAttr->UnifiedKey, item->Value * times})}));
    }
    return entries;
}

}  // namespace testsupport
