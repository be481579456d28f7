#pragma once
// A tutorial (table "Tutorial"): the triggers that offer it, the step script it plays, the start conditions
// per player test group and how often it may repeat. The steps themselves live in the script file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

// The heroes and items of the situations that qualify.
class TutorialGameCondition {
public:
    TutorialGameCondition() = default;
    // "heroIds" and "itemIds", each an array of strings; a missing key counts as an empty array.
    explicit TutorialGameCondition(const nlohmann::ordered_json& object);

    std::vector<std::string> HeroIds;  // 0
    std::vector<std::string> ItemIds;  // 1
};

// The tutorial's guide channel on the message table: every broadcaster and listener uses this name with the
// argument types (a trigger name, a condition that may be null).
constexpr const char* TutorialGuideEvent = "tutorial_guide_event";
using TutorialGuideCondition = std::shared_ptr<const TutorialGameCondition>;

// The start condition of one test group.
class TutorialCondition {
public:
    static constexpr int32_t IntDefault = -1;

    TutorialCondition() = default;
    // "cost" (missing: an empty cost, always met) and "game" (null unless it holds an object). A null object
    // leaves both null.
    explicit TutorialCondition(const nlohmann::ordered_json& object);

    std::shared_ptr<Cost> PlayerCondition;                 // 0
    std::shared_ptr<TutorialGameCondition> GameCondition;  // 1
};

// Start conditions by test-group name; "default" serves players of no listed group.
class TutorialAbCondition {
public:
    TutorialAbCondition() = default;
    // One condition per property of the object, in property order; a null object leaves the map null.
    explicit TutorialAbCondition(const nlohmann::ordered_json& object);

    std::optional<OrderedMap<std::string, std::shared_ptr<TutorialCondition>>> AbConditions;  // 0
};

class GdsTutorial : public GdsAbstractBase {
public:
    GdsTutorial() = default;
    // Every key is optional; a missing "cycle_interval" gives -1 (once per player), and the condition object
    // is always made.
    explicit GdsTutorial(const nlohmann::ordered_json& row);

    std::string TriggerInterface;                    // 3: comma-separated trigger names
    std::string Script;                              // 4: name of the step script
    std::shared_ptr<TutorialAbCondition> Condition;  // 5
    std::string Feature;                             // 6: carried only
    int64_t CycleInterval = 0;                       // 7: -1 once per player, else least seconds between starts
};

template <>
struct RecordLayout<TutorialGameCondition> {
    using Fields = FieldList<Field<0, &TutorialGameCondition::HeroIds>, Field<1, &TutorialGameCondition::ItemIds>>;
};
template <>
struct RecordLayout<TutorialCondition> {
    using Fields =
        FieldList<Field<0, &TutorialCondition::PlayerCondition>, Field<1, &TutorialCondition::GameCondition>>;
};
template <>
struct RecordLayout<TutorialAbCondition> {
    using Fields = FieldList<Field<0, &TutorialAbCondition::AbConditions>>;
};
template <>
struct RecordLayout<GdsTutorial> {
    using R = GdsTutorial;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::TriggerInterface>, Field<4, &R::Script>, Field<5, &R::Condition>,
                             Field<6, &R::Feature>, Field<7, &R::CycleInterval>>;
};
