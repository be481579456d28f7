/*
 * Builds the hero handbook from a JSON row, creating one nested object per mission step and per
 * hero entry. Steps keep their array order, while heroes go into a map keyed by the id read from
 * the entry itself.
 */
#include "gamedata/records/campaign/GdsHandBook.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::ValueOrNull;

HandBookMission::HandBookMission(const Json& token)
    : Target(json_rows::Int32(token, "target")),
      Reward(std::make_shared<Yield>(ValueOrNull(token, "rewards"))),
      Order(json_rows::Int32(token, "order")) {}

HeroHandBook::HeroHandBook(const Json& token)
    : HeroBaseId(json_rows::Text(token, "heroes")),
      ObtainWays(json_rows::TextEntries(token, "obtain_ways")),
      ActivateReward(std::make_shared<Yield>(ValueOrNull(token, "activate_reward"))),
      ShowTime(json_rows::Int64(token, "show_time")) {}

GdsHandBook::GdsHandBook(const Json& row) : GdsAbstractBase(row) {
    HandBookId = json_rows::Text(row, "id");
    UnlockCost = std::make_shared<Cost>(ValueOrNull(row, "unlock_cost"));
    for (const auto& step : Require(row, "handbook_mission"))
        HandBookMissions.push_back(std::make_shared<HandBookMission>(step));
    for (const auto& hero : Require(row, "heroes_activate_reward")) {
        auto entry = std::make_shared<HeroHandBook>(hero);
        // Copied because entry is moved into the map by the same call that takes the id as key.
        std::string heroId = entry->HeroBaseId;
        // Two entries naming the same hero abort the whole row with an exception instead of one
        // silently winning.
        if (HeroHandBooks.contains(heroId))
            throw ArgumentException("An item with the same key has already been added. Key: " + heroId);
        HeroHandBooks.emplace(heroId, std::move(entry));
    }
    OpAreaList = json_rows::TextEntries(row, "op_area");
}
