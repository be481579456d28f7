/*
 * Builds tutorial records from JSON rows, level by level: the row passes its conditions object to
 * a map by group, which makes one condition per property, and each of those makes its cost and its
 * hero and item lists. Null is accepted for the conditions and for a single group.
 */
#include "gamedata/records/tutorial/GdsTutorial.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;

TutorialGameCondition::TutorialGameCondition(const Json& object)
    : HeroIds(json_rows::TextEntriesOrEmpty(object, "heroIds")),
      ItemIds(json_rows::TextEntriesOrEmpty(object, "itemIds")) {}

TutorialCondition::TutorialCondition(const Json& object) {
    if (object.is_null()) return;
    json_rows::ObjectOf(object, "a tutorial condition");
    PlayerCondition = std::make_shared<Cost>(GdsRow::Value(object, "cost"));
    if (const Json& game = GdsRow::Value(object, "game"); game.is_object())
        GameCondition = std::make_shared<TutorialGameCondition>(game);
}

TutorialAbCondition::TutorialAbCondition(const Json& object) {
    if (object.is_null()) return;
    json_rows::ObjectOf(object, "the tutorial conditions");
    // Created before the loop, so an object without properties gives an empty map, while null has
    // already returned and leaves it unset.
    auto& conditions = AbConditions.emplace();
    for (const auto& [group, condition] : object.items())
        conditions.emplace(group, std::make_shared<TutorialCondition>(condition));
}

GdsTutorial::GdsTutorial(const Json& row) : GdsAbstractBase(row) {
    TriggerInterface = GdsRow::Text(row, "TriggerInterface");
    Script = GdsRow::Text(row, "script");
    Condition = std::make_shared<TutorialAbCondition>(GdsRow::Value(row, "conditions"));
    Feature = GdsRow::Text(row, "feature");
    CycleInterval = GdsRow::Int64(row, "cycle_interval", -1);
}
