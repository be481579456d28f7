#pragma once
// What the game server's answers pay: the resource items of a designed reward as reply reward entries, and the
// reply of a paid claim without new units.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"

namespace testsupport {

// The address a reply's reward entry names: a count of items or heroes names its id ("i-item_potion"), which its
// key ("i-num") does not hold; the player's attributes are their key ("p-gem").
inline std::string EntryAddress(const UnifiedAttr& attr) {
    if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(&attr)) return attr.Type.value_or("") + "-" + item->Id;
    if (const auto* hero = dynamic_cast<const UnifiedAttrHero*>(&attr)) return attr.Type.value_or("") + "-" + hero->Id;
    return attr.UnifiedKey.value_or("");
}

// The resource items of a reward, each times `times`, as reply reward entries; other kinds are not paid.
inline nlohmann::ordered_json ResourceEntries(const Yield* reward, int64_t times = 1) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (!reward) return entries;
    for (const auto& item : reward->Items) {
        const auto* resource = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        if (resource && resource->UnifiedAttr && resource->UnifiedAttr->UnifiedKey)
            entries.push_back(nlohmann::ordered_json::array(
                {"u", nlohmann::ordered_json::array({EntryAddress(*resource->UnifiedAttr), item->Value * times})}));
    }
    return entries;
}

inline nlohmann::ordered_json Paid(nlohmann::ordered_json yield) {
    return nlohmann::ordered_json{
        {"yield_result", std::move(yield)}, {"heroes", nullptr}, {"troops", nullptr}, {"equipments", nullptr}};
}

}  // namespace testsupport
