/*
 * Turns a bounty row's nested cost arrays into plain fields and derives the order's kind from the
 * finish cost. The array helpers check the shape at each level, so a malformed cost throws with
 * its name. The row's constructor must build FinishCost before it chooses WantedType, because the
 * choice reads TypeAttr.
 */
#include "gamedata/records/events/GdsWanted.h"

#include <string_view>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;

namespace {

// array[index] of a design array; a shorter array or another kind of value fails naming the cost.
const Json& At(const Json& array, size_t index, std::string_view cost) {
    // The array test is needed besides the index test, since size() is 1 for a JSON number or
    // string and index 0 would pass.
    if (!array.is_array() || index >= array.size())
        throw InvalidOperationException("Malformed " + std::string(cost) + ": expected [[tag, [kind, count]]].");
    return array[index];
}

int32_t IntegerAt(const Json& array, size_t index, std::string_view cost) {
    return GdsRow::ToInt32(At(array, index, cost), cost);
}

// The second item of the array's first cost entry.
const Json& Requirement(const Json& array, std::string_view cost) { return At(At(array, 0, cost), 1, cost); }

}  // namespace

FinishCost::FinishCost(const Json& array) {
    if (json_rows::ArrayOf(array, "finish_cost").empty()) return;
    // For [["x", [["el", [3]], 5]]] the requirement is [["el", [3]], 5], which gives count 5, tag
    // "el" and element value 3. The entry's first item is not read.
    const Json& requirement = Requirement(array, "finish_cost");
    MonsterCount = IntegerAt(requirement, 1, "finish_cost");
    const Json& kind = At(requirement, 0, "finish_cost");
    TypeAttr = GdsRow::ToText(At(kind, 0, "finish_cost"), "finish_cost");
    // The second item is looked up for "el" alone, so a bare tag such as ["e"] is accepted.
    ElementEnum = TypeAttr == "el" ? static_cast<::ElementEnum>(IntegerAt(At(kind, 1, "finish_cost"), 0, "finish_cost"))
                                   : ::ElementEnum::None;
}

SkipCost::SkipCost(const Json& array) {
    if (json_rows::ArrayOf(array, "skip_cost").empty()) return;
    // [["x", ["y", 30]]] gives 30.
    GemsConsumed = IntegerAt(Requirement(array, "skip_cost"), 1, "skip_cost");
}

GdsWanted::GdsWanted(const Json& row) : GdsAbstractBase(row) {
    BgPath = GdsRow::Text(row, "bg");
    Desc = GdsRow::Text(row, "desc");
    DisplayName = GdsRow::Text(row, "display_name");
    Icon = GdsRow::Text(row, "icon");
    CollDownDuration = GdsRow::Int32(row, "cooldown_duration");
    FinishCost = std::make_shared<::FinishCost>(GdsRow::Array(row, "finish_cost"));
    SkipCost = std::make_shared<::SkipCost>(GdsRow::Array(row, "skip_cost"));
    static constexpr std::pair<std::string_view, ::WantedType> kinds[] = {
        {"el", WantedType::Element}, {"p", WantedType::Pvp}, {"e", WantedType::Pve}, {"t", WantedType::Titan}};
    // Pve is also the fallback: an unlisted tag, or the empty one left by an empty finish cost,
    // matches nothing below.
    WantedType = WantedType::Pve;
    for (const auto& [tag, kind] : kinds)
        if (FinishCost->TypeAttr == tag) WantedType = kind;
}
