/*
 * Builds the event tower record from one JSON row. The row constructor hands nested values to
 * their own types, and the chest list builds one chest per element, so an exception from any
 * nested value ends the whole row. Costs, yields and the constraint are built even when their key
 * is missing, from a JSON null, so their pointers are set.
 */
#include "gamedata/records/towers/GdsEventTower.h"

#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Text;
using json_rows::ValueOrNull;

EventFloorChest::EventFloorChest(const Json& object) {
    json_rows::ObjectOf(object, "progress_chest");
    StagesCleared = json_rows::Int32(object, "stages_cleared");
    ChestImage = Text(object, "chest_image");
    ChestImageOpen = Text(object, "chest_open_image");
    BubbleKey = Text(object, "bubble_key");
    FreeChest = std::make_shared<Yield>(ValueOrNull(object, "free_chest"));
    PayChest = Text(object, "pay_chest");
}

EventFloorChestList::EventFloorChestList(const Json& array) {
    // ArrayOf stands before the loop as the check of kind, since a range-for over nlohmann JSON
    // would also walk an object's values.
    EventFloorChests.reserve(json_rows::ArrayOf(array, "progress_chest").size());
    for (const auto& chest : array) EventFloorChests.push_back(std::make_shared<EventFloorChest>(chest));
}

GdsEventTower::GdsEventTower(const Json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    PlayerRequirements = std::make_shared<Cost>(ValueOrNull(row, "player_requirements"));
    // The leading :: is needed because the member hides the type of the same name.
    ChallengeTimeSchedule = std::make_shared<::ChallengeTimeSchedule>(Require(row, "schedule"));
    HeroConstraint = std::make_shared<Constraint>(ValueOrNull(row, "hero_constraint"));
    InitBattle = Text(row, "init_battle");
    ProgressChest = std::make_shared<EventFloorChestList>(Require(row, "progress_chest"));
    PopupStyle = Text(row, "popup_style");
    LoseCost = std::make_shared<Cost>(ValueOrNull(row, "lose_cost"));
    ProcessingTime = json_rows::Int32(row, "processing_time");
    TalentTokens = std::make_shared<Yield>(ValueOrNull(row, "talent_tokens"));
    PopupDuration = json_rows::Int32(row, "popup_duration");
    // Required too: ObjectEntries throws on a missing key.
    RankRewards = json_rows::ObjectEntries<ChallengeRankingReward>(row, "rank_rewards");
    PopupTitle = Text(row, "popup_title");
}
