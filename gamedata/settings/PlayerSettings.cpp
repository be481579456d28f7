/*
 * Fills the player section and its achievement labels from JSON objects, one constructor for each.
 * The player constructor reads its members key by key and builds the nested cost, rewards and
 * achievement objects from their own JSON values.
 */
#include "gamedata/settings/PlayerSettings.h"

#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRowKinds.h"

namespace {
using Json = nlohmann::ordered_json;
using B = GdsAbstractBase;

}  // namespace

Achievement::Achievement(const Json& object) {
    json_rows::ObjectOf(object, "player_achievement");
    for (const auto& [key, value] : object.items()) AchievementDictionary.insert_or_assign(key, B::ReadText(value));
}

Player::Player(const Json& object) {
    AttrPerLevel = BuffEffect::CreateBuffEffectDict(&B::Require(object, "attr_per_level"));
    TitanEnergyRecDur = json_rows::RequiredInt32(object, "titan_energy_rec_dur");
    ChangeNameCost = std::make_shared<Cost>(B::Require(object, "change_name_cost"));
    ExpPerLevel = B::GetDataFromArray<int32_t>(object, "exp_per_level");
    FreeSummonDur = json_rows::RequiredInt32(object, "free_summon_dur");
    ArenaEnergyRecDur = json_rows::RequiredInt32(object, "arena_energy_rec_dur");
    // A null row adds no element, so RewardPerLevel holds no null pointers and can be shorter than
    // the JSON array.
    for (const auto& rewards : B::GetDataFromArray<Json>(object, "reward_per_level"))
        if (!rewards.is_null()) RewardPerLevel.push_back(std::make_shared<Yield>(rewards));
    WorldEnergyRecDur = json_rows::RequiredInt32(object, "world_energy_rec_dur");
    // Inside this class the member Achievement hides the type of the same name, so the leading ::
    // is needed to reach the type.
    Achievement = std::make_shared<::Achievement>(B::Require(object, "player_achievement"));
    ChallengeBattleEnergyRecDur = json_rows::RequiredInt32(object, "challenge_battle_energy_rec_dur");
    PlayerMaxLevel = json_rows::RequiredInt32(object, "max_level");
    // An absent key stores -1, while a default-constructed Player holds 0. A key that is present
    // must hold a number: get throws on null.
    auto ticket = object.find("train_tower_ticket_ref");
    TrainTowerTicketRef = ticket == object.end() ? -1 : ticket->get<int32_t>();
    QuickUseFoodItems = json_rows::TextEntries(object, "quick_use_food_items");
    QuickUseIronItems = json_rows::TextEntries(object, "quick_use_iron_items");
}
