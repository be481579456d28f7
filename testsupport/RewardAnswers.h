#pragma once
// What the game server's answers pay: the resource items of a designed reward as reply reward entries, and the
// reply of a paid claim without new units.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"

namespace testsupport {

// The resource items of a reward, each times `times`, as reply reward entries; other kinds are not paid.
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

inline nlohmann::ordered_json Paid(nlohmann::ordered_json yield) {
    return nlohmann::ordered_json{
        {"yield_result", std::move(yield)}, {"heroes", nullptr}, {"troops", nullptr}, {"equipments", nullptr}};
}

}  // namespace testsupport
