/*
 * Loads a mission and composes its localized description. The constructor splits missions into
 * trigger tasks, which have an empty requirement and carry an action with a parameter, and
 * requirement tasks, which carry only a cost kind. A record restored from storage has the
 * parameter as text only, so OnAfterDeserialize must run before GetDesc can use it. GetDesc then
 * picks the text key and arguments by action kind, resolving names through the tables in
 * GdsManager, which must be loaded by then.
 */
#include "gamedata/records/events/GdsScheduledSubTask.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"

using Json = nlohmann::ordered_json;
using base::FormatArg;

namespace {

std::string Localized(std::string_view key) { return I18N::GetString(key); }

std::string Localized(std::string_view key, std::initializer_list<FormatArg> args) {
    return I18N::GetString(key, args);
}

// The first element of an id array the parameter must hold.
std::string FirstId(const Json& parameter, std::string_view key) {
    return json_rows::Text(json_rows::At(GdsAbstractBase::Require(parameter, key), 0));
}

// Builds the tail of a "ui_element_" key from the enum's own member name. Unlike
// GetHeroOrTroopColor, which has a fixed table for 1 to 5, it accepts any number: an unnamed 99
// gives "99".
std::string LowerElementName(int32_t color) {
    auto element = static_cast<ElementEnum>(color);
    for (const auto& [member, name] : EnumNames<ElementEnum>::Items) {
        if (member != element) continue;
        std::string lower(name);
        // Taking each character as unsigned char matters because std::tolower is undefined for
        // negative values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower;
    }
    return std::to_string(color);  // a value without a name is written as its number
}

}  // namespace

TaskBpPoint::TaskBpPoint(const Json& object)
    : RefBpId(json_rows::Text(object, "ref_bp")), Points(json_rows::Int32(object, "points")) {}

GdsScheduledSubTask::GdsScheduledSubTask(const Json& row) : GdsAbstractBase(row) {
    Rewards = std::make_shared<Yield>(json_rows::ValueOrNull(row, "rewards"));
    Point = json_rows::Int32(row, "points");
    ActionTimes = json_rows::Int32(row, "action_times");
    ViewJump = std::make_shared<::ViewJump>(json_rows::ValueOrNull(row, "view"));
    const Json& requirement = json_rows::Array(Require(row, "requirement"));
    // An empty requirement is what marks a trigger task; the flag decides which columns are read
    // below and which text GetDesc uses.
    _isTrigger = requirement.empty();
    Order = json_rows::Int32(row, "order");
    DisplayName = json_rows::Text(row, "display_name");
    TaskIcon = json_rows::Text(row, "task_icon");
    if (_isTrigger) {
        const Json& action = json_rows::Array(Require(row, "action_type"));
        // Both elements are read below, so a shorter array is rejected first, with the sub-task's
        // id in the message.
        if (action.size() < 2)
            throw ArgumentException("action_type of sub-task " + Id + " needs an action name and its parameter");
        _actionType = json_rows::Text(action[0]);
        // The parameter is kept twice: as a value, so GetDesc works on a record built from JSON
        // without OnAfterDeserialize, and as text, the form that is stored.
        _actionTypeJson = action[1];
        actionTypeJsonStr = json_rows::TextOf(action[1]);
        _triggerActionTypeEnum = trigger_actions::FromJsonName(_actionType);
    } else {
        // The requirement is not empty in this branch, so its first entry exists. Only the tag of
        // that entry counts: [["us", ...], ...] gives StageProgress, any other tag gives Null.
        const Json& tag = json_rows::At(json_rows::At(requirement, 0), 0);
        _costActionType = json_rows::Text(tag) == "us" ? CostActionTypeEnum::StageProgress : CostActionTypeEnum::Null;
    }
    TaskBpPoints = json_rows::ObjectEntries<TaskBpPoint>(row, "bp_points");
}

void GdsScheduledSubTask::OnAfterDeserialize() {
    // A requirement task has no parameter text, so its value stays null; parsing an empty text
    // would throw.
    if (actionTypeJsonStr.empty()) return;
    try {
        _actionTypeJson = Json::parse(actionTypeJsonStr);
    } catch (const Json::parse_error& error) {
        // Rethrown with the sub-task's id, since the parser's own message does not tell which
        // record is broken.
        throw FormatException("actionTypeJsonStr of sub-task " + Id + " is not valid JSON: " + error.what());
    }
}

const Json& GdsScheduledSubTask::Parameter() const {
    // Stops a null parameter here with the task and action named, before a caller looks up a key
    // in it.
    if (_actionTypeJson.is_null())
        throw InvalidOperationException("sub-task " + Id + " has no action parameter for " + _actionType);
    return _actionTypeJson;
}

std::string GdsScheduledSubTask::GetDesc() const {
    // Requirement tasks have a text of their own per id: id 12 uses "newbie_task_desc_12". They
    // never reach the action switch.
    if (!_isTrigger) return Localized("newbie_task_desc_" + Id);
    using A = TriggerActionTypeEnum;
    const std::string key = "action_" + _actionType;
    const int32_t times = ActionTimes;
    // Both helpers call Parameter() only when used, so kinds that need just the count, or nothing
    // at all, also work without a parameter.
    auto number = [this](std::string_view name) { return json_rows::Int32(Parameter(), name); };
    auto text = [this](std::string_view name) { return json_rows::Text(Parameter(), name); };
    switch (_triggerActionTypeEnum) {
        case A::ChatTimes:
            return Localized(key);
        case A::SpecificSummonTimes:
            // The name comes before the count here and in the PvP kinds below, while the other
            // kinds put the count first. Arguments are passed by position, so their order has to
            // match the translated text of the key.
            return Localized(key, {Localized(GdsAbstractBase::GetText(Parameter(), "summon_display_name")), times});
        case A::KillEnemyPvp:
        case A::VictoryPvp:
        case A::ActivePvp:
            return Localized(key, {Localized(GdsAbstractBase::GetText(Parameter(), "display_name")), times});
        case A::UseHeroesWin:
            return Localized(key, {times, Localized(GdsAbstractBase::GetText(Parameter(), "heroes_display_name"))});
        case A::ExchangeTimes:
            return Localized(key, {times, Localized(GdsAbstractBase::GetText(Parameter(), "display_name"))});
        case A::BuildingLevel: {
            // The parameter holds only an id; the record found by it supplies the display name,
            // which is itself a text key and is localized in turn.
            const auto& building =
                RequiredRecord(GdsManager::IdBuildingDictionary, GdsAbstractBase::GetText(Parameter(), "building_id"));
            return Localized(key, {times, Localized(building.DisplayName), text("level")});
        }
        case A::UpgradeHeroesLevels:
            return Localized(key, {times, text("level")});
        case A::EvolveHero:
            return Localized(key, {times, Localized("ui_element_" + LowerElementName(number("color"))),
                                   Localized("hero_star_name_" + text("star"))});
        case A::GetItems:
        case A::UseItems:
            // "item_id" is an array for these kinds and only its first id is named in the text.
            // CraftItem and BattleUseItem below hold a plain id instead.
            return Localized(
                key,
                {times,
                 Localized(RequiredRecord(GdsManager::IdItemDictionary, FirstId(Parameter(), "item_id")).DisplayName)});
        case A::CraftItem:
        case A::BattleUseItem:
            return Localized(key, {times, Localized(RequiredRecord(GdsManager::IdItemDictionary,
                                                                   GdsAbstractBase::GetText(Parameter(), "item_id"))
                                                        .DisplayName)});
        case A::DailyTask:
            return Localized(
                key,
                {times,
                 Localized(
                     RequiredRecord(GdsManager::IdActiveTaskDictionary, FirstId(Parameter(), "task_id")).DisplayName)});
        case A::StarWinSeasonTwo:
            return Localized(key, {times, number("star")});
        case A::SameElementHitTitan:
        case A::SameElementPvp:
        case A::SaveElementWinPve:
            return Localized(key, {times, number("number")});
        case A::EquipHeroPieces:
        case A::ActivateEquipmentSuitBonus:
            return Localized(key, {times, number("num")});
        case A::SameElementWinSeason:
            return Localized(key, {times, number("number"), GetStageMode(text("stage_mode"))});
        case A::RomanceWinWithMode:
            return Localized(key, {times, GetStageMode(text("stage_mode"))});
        case A::ColorHeroesGainExp:
            return Localized(key, {times, GetHeroOrTroopColor(number("color"))});
        case A::KillEnemyElement:
            return Localized(key, {times, GetHeroOrTroopColor(number("element"))});
        case A::RealmVictoryPvp:
            return Localized(key, {times, number("num"), GetRealm(number("realm"))});
        case A::StageClear:
            // The parameter's display_name extends the key rather than filling a placeholder:
            // action "a" with display_name "b" uses "action_a_b".
            return Localized(key + "_" + text("display_name"), {times});
        default:
            // Kinds without a case get the count alone, so a new kind whose text needs more
            // arguments must be given its own case.
            return Localized(key, {times});
    }
}

std::string GdsScheduledSubTask::GetStageMode(std::string_view mode) {
    if (mode == "easy") return Localized("stage_mode_easy");
    if (mode == "normal") return Localized("stage_mode_normal");
    if (mode == "hard") return Localized("stage_mode_hard");
    return Localized("");
}

std::string GdsScheduledSubTask::GetHeroOrTroopColor(int32_t element) {
    static constexpr std::array<std::string_view, 5> Keys{"ui_element_yellow", "ui_element_purple", "ui_element_red",
                                                          "ui_element_blue", "ui_element_green"};
    // Elements count from 1: 1 is yellow and 5 is green. The check has to come before the
    // subtraction, as 0 would otherwise index far outside the table.
    if (element < 1 || element > 5) return Localized("");
    return Localized(Keys[static_cast<size_t>(element - 1)]);
}

std::string GdsScheduledSubTask::GetRealm(int32_t realm) {
    static constexpr std::array<std::string_view, 4> Keys{"realm_wei", "realm_shu", "realm_wu", "realm_qun"};
    // Realms are also 1-based: 1 gives "realm_wei", 4 gives "realm_qun", and 0 or 5 is looked up
    // with an empty key.
    if (realm < 1 || realm > 4) return Localized("");
    return Localized(Keys[static_cast<size_t>(realm - 1)]);
}
