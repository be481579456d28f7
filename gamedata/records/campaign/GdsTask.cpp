/*
 * Turns a mission row into a GdsTask with its prerequisite, completion condition, reward and jump
 * target. Both conditions are stored as nested arrays of the form [[tag, [arguments]], ...], of
 * which only the first entry is read. BeginCost takes a single id from it, while EndCost lets the
 * tag decide how the arguments are read. The tag "b" goes on to ReadAttribute, which finds the
 * goal in the AttributeGoals table. An unknown tag or attribute throws, and the exception also
 * ends the construction of the GdsTask.
 */
#include "gamedata/records/campaign/GdsTask.h"

#include "base/Exceptions.h"

#include "base/NumberParse.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

// The kind and building or resource of each attribute of the "b" form.
struct AttributeGoal {
    std::string_view Attribute;
    TaskTypeEnum TaskType;
    BuildingEnum Building = BuildingEnum::None;
    PlayerResourceEnum Resource = PlayerResourceEnum::None;
};

// ReadAttribute scans from the top and takes the first equal name, so names must be unique. The
// suffix matters: "farm_highest_lvl" asks for a farm's level, "farm" for the number of farms. Keep
// the array size equal to the number of rows: a larger size would add rows with an empty name,
// which an empty attribute would match.
constexpr std::array<AttributeGoal, 33> AttributeGoals{{
    {"stronghold_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::Stronghold},
    {"watch_tower_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::WatchTower},
    {"farm_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::Farm},
    {"food_storage_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::FoodStorage},
    {"mine_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::Mine},
    {"iron_storage_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::IronStorage},
    {"house_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::House},
    {"training_camp_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::TrainingCamp},
    {"forge_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::Forge},
    {"barrack_highest_lvl", TaskTypeEnum::BuildingLevel, BuildingEnum::Barrack},
    {"farm", TaskTypeEnum::BuildingNumber, BuildingEnum::Farm},
    {"food_storage", TaskTypeEnum::BuildingNumber, BuildingEnum::FoodStorage},
    {"mine", TaskTypeEnum::BuildingNumber, BuildingEnum::Mine},
    {"iron_storage", TaskTypeEnum::BuildingNumber, BuildingEnum::IronStorage},
    {"house", TaskTypeEnum::BuildingNumber, BuildingEnum::House},
    {"training_camp", TaskTypeEnum::BuildingNumber, BuildingEnum::TrainingCamp},
    {"collect_food", TaskTypeEnum::CollectResource, BuildingEnum::None, PlayerResourceEnum::Food},
    {"collect_iron", TaskTypeEnum::CollectResource, BuildingEnum::None, PlayerResourceEnum::Iron},
    {"collect_recruits", TaskTypeEnum::CollectResource, BuildingEnum::None, PlayerResourceEnum::Recruits},
    {"craft_items", TaskTypeEnum::Craft},
    {"use_battle_items", TaskTypeEnum::UseBattleItems},
    {"train_heroes", TaskTypeEnum::TrainHeroes},
    {"train_hero_times", TaskTypeEnum::TrainHeroes},
    {"hero_max_level", TaskTypeEnum::HeroMaxLevel},
    {"hero_max_ascension", TaskTypeEnum::HeroMaxAscension},
    {"get_wanted_prizes_times", TaskTypeEnum::WantedTimes},
    {"change_nick_times", TaskTypeEnum::ChangeNickTimes},
    {"chat_times", TaskTypeEnum::ChatTimes},
    {"join_alliance_times", TaskTypeEnum::JoinAllianceTimes},
    {"titan_fight_times", TaskTypeEnum::TitanFightTimes},
    {"fight_quest_stage_times", TaskTypeEnum::QuestTimes},
    {"summon_count", TaskTypeEnum::SummonGetHeroCount},
    {"level", TaskTypeEnum::PlayerLevel},
}};

// Exact, lower-case names; anything else is the easy mode.
GdsEnumStageMode StageModeOf(const std::string& text) {
    if (text == "hard") return GdsEnumStageMode::Hard;
    if (text == "normal") return GdsEnumStageMode::Normal;
    return GdsEnumStageMode::Easy;
}

}  // namespace

BeginCost::BeginCost(const Json& array) {
    const Json& entries = json_rows::Array(array);
    if (entries.empty()) {
        // Written out because a default-constructed BeginCost has an empty MissionId, not the "0"
        // that stands for no prerequisite.
        MissionId = "0";
        return;
    }
    // The path is first entry, argument list, first argument: [["x", ["12"]]] gives "12".
    MissionId = json_rows::Text(json_rows::At(json_rows::At(json_rows::At(entries, 0), 1), 0));
}

EndCost::EndCost(const Json& array) {
    const Json& entries = json_rows::Array(array);
    if (entries.empty()) return;
    const Json& entry = json_rows::At(entries, 0);
    const std::string tag = json_rows::Text(json_rows::At(entry, 0));
    const Json& args = json_rows::At(entry, 1);
    // Arguments are [target, mode, stage type], and one success is enough, hence Min 1. For
    // example ["sc", ["s1", "hard", "1"]] gives TaskType Stage, TargetId "s1", mode Hard and stage
    // type Quest.
    if (tag == "sc" || tag == "fs") {
        Min = 1;
        TargetId = json_rows::Text(json_rows::At(args, 0));
        TaskType = tag == "sc" ? TaskTypeEnum::Stage : TaskTypeEnum::FirstStage;
        GdsEnumStageMode = StageModeOf(json_rows::Text(json_rows::At(args, 1)));
        // The leading :: is needed because inside the class the bare name means the member, not
        // the enum. The type arrives as text and is parsed to the enumerator's number.
        GdsEnumStageType = static_cast<::GdsEnumStageType>(base::ParseInt32(json_rows::Text(json_rows::At(args, 2))));
    } else if (tag == "us" || tag == "hr" || tag == "ir") {
        Min = 1;
        TargetId = json_rows::Text(json_rows::At(args, 0));
        TaskType = tag == "us"   ? TaskTypeEnum::Stage
                   : tag == "hr" ? TaskTypeEnum::HeroRecipes
                                 : TaskTypeEnum::ItemRecipes;
    } else if (tag == "dm") {
        // The target comes first and the count second, so ["dm", ["m1", 50]] asks for 50 kills of
        // "m1".
        TargetId = json_rows::Text(json_rows::At(args, 0));
        Min = json_rows::Int32(json_rows::At(args, 1));
        TaskType = TaskTypeEnum::MonsterKillNumber;
    } else if (tag == "st") {
        Min = json_rows::Int32(json_rows::At(args, 1));
        // The first argument is itself a list of ids here, so it goes to SummonIdList and TargetId
        // stays empty.
        SummonIdList = json_rows::StringList(json_rows::At(args, 0));
        TaskType = TaskTypeEnum::SummonIdTimes;
    } else if (tag == "b") {
        // Read as 64 bits, unlike the counts of the other tags, so an amount above 2147483647 fits
        // into Min.
        Min = json_rows::Int64(json_rows::At(args, 1));
        ReadAttribute(json_rows::Text(json_rows::At(args, 0)));
    } else {
        throw ArgumentException("miss EndConditionAttr name:" + tag);
    }
}

// Takes its own copy of the attribute, since the prefix is erased in place. Every "p-" the search
// meets is removed, not just one at the start: "p-farm" becomes "farm", which gives BuildingNumber
// with the building Farm.
void EndCost::ReadAttribute(std::string attribute) {
    // The player-attribute prefix of the cost vocabulary does not take part in the match.
    for (size_t at = attribute.find("p-"); at != std::string::npos; at = attribute.find("p-", at))
        attribute.erase(at, 2);
    for (const auto& goal : AttributeGoals) {
        if (goal.Attribute != attribute) continue;
        TaskType = goal.TaskType;
        // A goal without a building leaves the member at its initial value 0 instead of writing
        // None over it.
        if (goal.Building != ::BuildingEnum::None) BuildingEnum = goal.Building;
        if (goal.Resource != ::PlayerResourceEnum::None) PlayerResourceEnum = goal.Resource;
        return;
    }
    // The message carries the attribute as matched, with the prefix already removed.
    throw ArgumentException("miss attr name:" + attribute);
}

GdsTask::GdsTask(const Json& row) : GdsAbstractBase(row) {
    Desc = json_rows::Text(row, "desc");
    Order = json_rows::Int32(row, "order");
    DisplayName = json_rows::Text(row, "display_name");
    TypeName = json_rows::Text(row, "type_name");
    Icon = json_rows::Text(row, "icon");
    // Members such as BeginCost share their type's name, so the types are written with a leading
    // :: in this constructor.
    BeginCost = std::make_shared<::BeginCost>(Require(row, "begin_cost"));
    // Only the value 1 marks a mission as recommended; 0 or 2 gives false.
    IsRecommended = json_rows::Int32(row, "recommend") == 1;
    // Entries are [id, order, reward]: only the rewards make the result.
    Json rewards = Json::array();
    // Two entries ["a", 1, X] and ["b", 2, Y] become [X, Y], in stored order. The new array is
    // then dumped to text for the YieldResult constructor.
    for (const auto& entry : json_rows::Array(Require(row, "reward"))) rewards.push_back(json_rows::At(entry, 2));
    YieldResult = std::make_shared<::YieldResult>(rewards.dump());
    const Json* view = json_rows::Find(row, "view");
    // A row without a view still gets a ViewJump, built from a null JSON value, so the pointer is
    // set either way.
    ViewJump = std::make_shared<::ViewJump>(view ? *view : Json());
    EndCost = std::make_shared<::EndCost>(Require(row, "end_cost"));
}
