/*
 * Makes player records as JSON in two ways: one grown to a wanted size, and one holding just the
 * buildings a caller lists. LargePlayerJson adds rounds of entries computed from a running index,
 * so the same size gives the same text every time. Teams and equipment refer to heroes of the same
 * or an earlier round, which keeps those references inside the record. BuildingJson makes single
 * buildings, which CityJson gathers under their ids.
 */
#include "testsupport/PlayerJson.h"

namespace testsupport {

namespace {

using Json = nlohmann::ordered_json;

// Remainders of the index vary the values within fixed ranges. Index 14 gives ascension 3, level
// 15, exp 182, flag -1 and grow_star 44.
Json Hero(int i) {
    return {{"update_time", 1700000000 + i},
            {"id", std::to_string(i)},
            {"base_id", "hero_" + std::to_string(i % 97)},
            {"ascension_level", 1 + i % 6},
            {"level", 1 + i % 80},
            {"exp", i * 13 % 1000},
            {"skill_level", 1 + i % 10},
            {"flag", i % 7 == 0 ? -1 : 1},
            {"is_lock", i % 3 == 0},
            {"is_pre", false},
            {"grow_star", 30 + i % 25},
            {"gve_used", {{"0", i % 2 == 0}, {"1", false}}},
            {"active_used", {{"1", 1700000000 + i}, {"3", 0}}},
            {"talent", "0102"},
            {"switch_id", ""},
            {"is_show", true}};
}

Json Troop(int i) {
    return {{"update_time", 1700000000 + i},
            {"id", std::to_string(i)},
            {"base_id", "troop_" + std::to_string(i % 31)},
            {"level", 1 + i % 40},
            {"exp", i % 500},
            {"flag", 1},
            {"is_lock", false},
            {"is_pre", false}};
}

// Every fourth piece names hero i / 4, so piece "e8" belongs to hero "2". That hero's index is
// never above the piece's own, so LargePlayerJson has already made it.
Json Equipment(int i) {
    return {{"update_time", 1700000000 + i},
            {"id", "e" + std::to_string(i)},
            {"base_id", "equip_" + std::to_string(i % 53)},
            {"hero_id", i % 4 == 0 ? std::to_string(i / 4) : ""},
            {"level", i % 30},
            {"level_up_fail_times", i % 3},
            {"evolve_num", i % 4},
            {"enchants",
             {{"0", {{"base_id", "buff_1"}, {"percentage", 40}}}, {"1", {{"base_id", "buff_2"}, {"percentage", 65}}}}},
            {"lock", false},
            {"is_pre", false},
            {"flag", 1},
            {"countervail_rate", 0}};
}

Json StageRecord(int i) {
    return {{"id", "stage_" + std::to_string(i)},
            {"stars", {{"easy", 3}, {"normal", i % 4}}},
            {"defaulted", i % 4},
            {"fight_times", {{"easy", 1 + i % 9}}}};
}

}  // namespace

Json LargePlayerJson(size_t targetBytes) {
    Json player = {{"update_time", 1700000000},
                   {"id", "p1"},
                   {"nickname", "Bench Player"},
                   {"level", 42},
                   {"food", 123456},
                   {"iron", 654321},
                   {"register_time", 1690000000},
                   {"channel_gem", {{"free", 500}, {"google", 120}}},
                   {"player_ban_type", {{"BanChat", 0}}},
                   {"team_types", {{"0", "0"}, {"ArenaTeam", "1"}}}};
    // Starting as objects makes the sections appear as {} and not null when no round runs.
    Json heroes = Json::object(), troops = Json::object(), equipments = Json::object(), items = Json::object(),
         buildings = Json::object(), stages = Json::object(), teams = Json::object(), summonTimes = Json::object();
    // A running sum spares dumping the whole record in each round. If the basic fields already
    // reach targetBytes, the loop adds nothing; otherwise the text passes the target by about one
    // round at most.
    size_t size = player.dump().size();
    for (int i = 0; size < targetBytes; ++i) {
        const std::string id = std::to_string(i);
        Json hero = Hero(i), troop = Troop(i), equipment = Equipment(i), stage = StageRecord(i);
        Json item = {{"update_time", 0}, {"id", "item_" + id}, {"num", i % 99}, {"flag", 1}};
        Json building = {{"update_time", 0},    {"id", id},        {"pos", id},     {"base_id", std::to_string(i % 12)},
                         {"level", 1 + i % 20}, {"begin_time", 0}, {"end_time", 0}, {"state", "0"}};
        // An entry costs its text, its quoted key, the colon and the comma; the totals never exceed the text.
        const auto entry = [](const std::string& key, const Json& value) {
            return key.size() + 4 + value.dump().size();
        };
        // Sizes are taken before the moves below, because a moved-from value is null and would
        // count as four characters.
        size += entry(id, hero) + entry(id, troop) + entry("e" + id, equipment) + entry("stage_" + id, stage) +
                entry("item_" + id, item) + entry(id, building);
        heroes[id] = std::move(hero);
        troops[id] = std::move(troop);
        equipments["e" + id] = std::move(equipment);
        stages["stage_" + id] = std::move(stage);
        items["item_" + id] = std::move(item);
        buildings[id] = std::move(building);
        // Index 0 qualifies, so even a single round includes a team. Its hero and troop are the
        // ones just added under the same id.
        if (i % 20 == 0) {
            Json team = {{"id", id},
                         {"name", "Team " + id},
                         {"heroes", {{"0", id}}},
                         {"troops", {{"0", id}}},
                         {"items", Json::object()},
                         {"item_num", Json::object()},
                         {"formation", "f1"}};
            size += entry(id, team) + entry("pool_" + id, Json(i));
            teams[id] = std::move(team);
            summonTimes["pool_" + id] = i;
        }
    }
    player["heroes"] = std::move(heroes);
    player["troops"] = std::move(troops);
    player["equipments"] = std::move(equipments);
    player["items"] = std::move(items);
    player["buildings"] = std::move(buildings);
    player["stages"] = std::move(stages);
    player["teams"] = std::move(teams);
    player["summon_times"] = std::move(summonTimes);
    return player;
}

// The kind and state are stored as the decimal text of their enum values, while the level, times
// and count stay numbers.
Json BuildingJson(const std::string& id, BuildingEnum kind, int32_t level, GdsEnumBuildingState state, int64_t begin,
                  int64_t end, const std::string& select, int32_t count) {
    return Json{{"id", id},
                {"base_id", std::to_string(static_cast<int32_t>(kind))},
                {"level", level},
                {"state", std::to_string(static_cast<int32_t>(state))},
                {"begin_time", begin},
                {"end_time", end},
                {"select_id", select},
                {"select_count", count}};
}

// Any buildings already in the given player are dropped, but its other fields stay. Each building
// needs a text "id"; of two with the same id, the later one wins. The player is taken by value, so
// a caller's own copy is unchanged unless moved in.
Json CityJson(std::initializer_list<Json> buildings, Json player) {
    player["buildings"] = Json::object();
    for (const Json& building : buildings) player["buildings"][building["id"].get<std::string>()] = building;
    return player;
}

}  // namespace testsupport
