/*
 * Builds a navigation target from a JSON array: the name at position 0 selects the kind from a
 * table, and the kind decides how the arguments at position 1 are read.
 */
#include "gamedata/rules/ViewJump.h"

#include <string_view>
#include <utility>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr std::pair<std::string_view, JumpType> KindNames[] = {
    {"View", JumpType::View},
    {"Stage", JumpType::Stage},
    {"Building", JumpType::Building},
    {"Research", JumpType::Research},
    {"Quest", JumpType::Quest},
    {"Link", JumpType::Link},
    {"Province", JumpType::Province},
    {"HistoryStage", JumpType::HistoryStage},
    {"ChallengeEventView", JumpType::ChallengeEvent},
    {"City", JumpType::City},
};

std::optional<std::string> Nullable(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return json_rows::Text(value);
}

}  // namespace

ViewJump::ViewJump(const Json& array) {
    if (array.is_null() || (array.is_array() && array.empty())) return;
    std::string name = json_rows::Text(json_rows::At(array, 0));
    // The match is exact; a name outside the table leaves the default Null, and its arguments are
    // still read below.
    for (auto [kindName, kind] : KindNames)
        if (kindName == name) JumpType = kind;
    const Json& arguments = json_rows::At(array, 1);
    // The leading :: reaches the enum, because inside the class the plain name means the member.
    if (JumpType == ::JumpType::View) {
        JumpValue = Nullable(json_rows::KeyAt(arguments, "other_view"));
        ViewData = Nullable(json_rows::KeyAt(arguments, "view_data"));
        if (ViewData && ViewData->empty()) ViewData.reset();
        return;
    }
    if (!arguments.is_object()) throw ArgumentException("a navigation target expects an object: " + array.dump());
    // ordered_json keeps the written order, so {"a": "5", "b": "6"} gives "5"; an empty object
    // leaves no value.
    if (!arguments.empty()) JumpValue = Nullable(arguments.begin().value());
}
