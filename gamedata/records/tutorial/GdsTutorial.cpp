#include "gamedata/records/tutorial/GdsTutorial.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Text;

namespace {

void RequireObject(const Json& object, std::string_view what) {
    if (!object.is_object()) throw FormatException("Expected a JSON object for " + std::string(what) + ".");
}

// The texts of an optional array; a missing key gives none.
std::vector<std::string> OptionalTexts(const Json& object, std::string_view key) {
    return json_rows::OptionalTextEntries(object, key).value_or(std::vector<std::string>{});
}

}  // namespace

TutorialGameCondition::TutorialGameCondition(const Json& object)
    : HeroIds(OptionalTexts(object, "heroIds")), ItemIds(OptionalTexts(object, "itemIds")) {}

TutorialCondition::TutorialCondition(const Json& object) {
    if (object.is_null()) return;
    RequireObject(object, "a tutorial condition");
    PlayerCondition = std::make_shared<Cost>(GdsRow::Value(object, "cost"));
    if (const Json& game = GdsRow::Value(object, "game"); game.is_object())
        GameCondition = std::make_shared<TutorialGameCondition>(game);
}

TutorialAbCondition::TutorialAbCondition(const Json& object) {
    if (object.is_null()) return;
    RequireObject(object, "tutorial conditions");
    auto& conditions = AbConditions.emplace();
    for (const auto& [group, condition] : object.items())
        conditions.emplace(group, std::make_shared<TutorialCondition>(condition));
}

GdsTutorial::GdsTutorial(const Json& row) : GdsAbstractBase(row) {
    TriggerInterface = Text(row, "TriggerInterface");
    Script = Text(row, "script");
    Condition = std::make_shared<TutorialAbCondition>(GdsRow::Value(row, "conditions"));
    Feature = Text(row, "feature");
    CycleInterval = GdsRow::Int64(row, "cycle_interval", -1);
}
