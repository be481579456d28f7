/*
 * Reads and writes player fields by the names design data uses, through Item and SetItem. The two
 * name lists drive a sweep that loads a different number under each name, reads it back, then
 * writes and reads again. The remaining tests cover what the sweep cannot show: unknown names,
 * writes that clamp, narrow or count something besides, the write that adds a team, and reads
 * computed from buildings and the train tower. A field added to the attribute table has to be
 * added to the matching list here, since the total is checked too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/settings/BuildingEnum.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// Every name the design data may address, as the attribute table of the player lists them.
const std::vector<std::string> kWritable = {"active_gve_energy",
                                            "active_gve_hero_active_times",
                                            "afk_days",
                                            "age",
                                            "arena_challenge_times",
                                            "arena_energy",
                                            "arena_energy_time",
                                            "arena_failed_streak",
                                            "arena_win_times",
                                            "arena_winning_streak",
                                            "battle_speed_up",
                                            "buff_max_hero_num",
                                            "challenge_battle_energy",
                                            "challenge_battle_energy_time",
                                            "challenge_battle_failed_streak",
                                            "collect_food",
                                            "collect_iron",
                                            "collect_recruits",
                                            "craft_items",
                                            "exp",
                                            "extra_build_slot",
                                            "extra_equipment_num",
                                            "extra_free_daily_summon_times",
                                            "extra_max_hero_num",
                                            "extra_normal_team",
                                            "food",
                                            "free_summon_time",
                                            "gem_point",
                                            "hero_max_ascension",
                                            "hero_max_level",
                                            "iron",
                                            "join_alliance_times",
                                            "level",
                                            "max_alliance_war_energy",
                                            "max_arena_energy",
                                            "max_barrack",
                                            "max_challenge_battle_energy",
                                            "max_construct_tasks",
                                            "max_farm",
                                            "max_food",
                                            "max_food_storage",
                                            "max_forge",
                                            "max_house",
                                            "max_iron",
                                            "max_iron_storage",
                                            "max_mine",
                                            "max_recruits",
                                            "max_team_cost",
                                            "max_titan_energy",
                                            "max_train_tower_ticket",
                                            "max_training_camp",
                                            "max_world_energy",
                                            "normal_gve_energy",
                                            "normal_gve_hero_active_times",
                                            "pve_failed_streak",
                                            "rank_arena_fight_times",
                                            "recruits",
                                            "register_time",
                                            "rename_times",
                                            "romance_failed_streak",
                                            "summon_hero_count",
                                            "titan_energy",
                                            "titan_energy_time",
                                            "titan_fight_times",
                                            "toad_coin",
                                            "tournament_fight_times",
                                            "train_heroes",
                                            "train_tower_failed_streak",
                                            "train_tower_ticket",
                                            "update_time",
                                            "use_battle_items",
                                            "world_boss_energy",
                                            "world_energy",
                                            "world_energy_time",
                                            "kingdom_open_age"};
// Read but never written; "kingdom_open_age" accepts a write and ignores it.
const std::vector<std::string> kReadOnly = {
    "barrack_highest_lvl", "challenge_battle_level",   "food_storage_highest_lvl", "forge_highest_lvl",
    "house_highest_lvl",   "iron_storage_highest_lvl", "kingdom_open_age",         "stronghold_lvl",
    "train_tower_level",   "training_camp_highest_lvl"};

// Goes through text and the real reader, so the values arrive in the fields the way a saved
// player's do.
std::shared_ptr<UserData> Load(const Json& player) { return UserData::GetUserDataFromJson(player.dump()); }

}  // namespace

// Checks three things per name: that the loaded value is the one read, that a writable name keeps
// a write, and that a read-only name does not change.
TEST(UserDataIndexerTest, EveryNameReachesItsFieldAndOnlyTheListedNamesAreWritten) {
    // Names that are also keys of the player's JSON form must read the value the JSON gave them.
    Json player = Json::object();
    // Names get consecutive values, 100 for the first, 101 for the second and so on, so two names
    // wired to each other's fields would both read wrong.
    int64_t value = 100;
    for (const auto& name : kWritable) player[name] = value++;
    player["challenge_battle_level"] = 55;
    auto user = Load(player);
    // The player's own output tells which names are JSON keys. For a name that is not one, the
    // load supplied no value to compare, and the write below is its whole check.
    const Json keys = Json::parse(user->ToString());
    value = 100;
    for (const auto& name : kWritable) {
        // The value is taken before the skip, so the numbering stays in step with the loop that
        // filled the JSON.
        const int64_t given = value++;
        if (name == "kingdom_open_age") continue;  // no JSON key, computed from the calendar
        if (keys.contains(name)) {
            EXPECT_EQ(user->Item(name), given) << name;
        }
        // Every writable name keeps what is written to it.
        user->SetItem(name, 7);
        // Reading and writing share one loop, so the order of the list matters where a write
        // touches a second field. \"collect_recruits\" stands before \"recruits\" and is therefore
        // read before a write to recruits could change it. That write is also a decrease, from
        // well above 100 to 7, and adds nothing to the count.
        EXPECT_EQ(user->Item(name), 7) << name;
    }
    EXPECT_EQ(user->Item("challenge_battle_level"), 55);
    for (const auto& name : kReadOnly) {
        const int64_t before = user->Item(name);
        // Writing the old value plus 9 guarantees a difference, so a write that got through could
        // not pass unnoticed, even for a name that reads 0.
        user->SetItem(name, before + 9);
        EXPECT_EQ(user->Item(name), before) << name << " is not written";
    }
    // 75 writable names and 10 read-only ones, less the one listed twice, make 84. Dropping a name
    // from a list by accident fails here instead of quietly shrinking the sweep.
    EXPECT_EQ(kWritable.size() + kReadOnly.size() - 1, 84u) << "kingdom_open_age is in both lists";
}

// Names are matched exactly, with case and trailing space. A miss raises no error in either
// direction: the read gives 0 and the write is lost, so a misspelt name in design data does not
// announce itself.
TEST(UserDataIndexerTest, UnknownNamesReadZeroAndAreDropped) {
    UserData user;
    user.Food = 12;
    for (const char* name : {"Food", "food ", "gem", "", "max_max_food"}) {
        EXPECT_EQ(user.Item(name), 0) << name;
        user.SetItem(name, 99);
    }
    // The refused writes include near misses of \"food\", and the 12 shows that none of them
    // landed in the field.
    EXPECT_EQ(user.Food, 12);
    EXPECT_EQ(user.Item("food"), 12);
}

// Covers the names whose write does more than store the number.
TEST(UserDataIndexerTest, WritesWithRulesOfTheirOwn) {
    UserData user;
    user.Recruits = 10;
    // From 10 to 30 is an increase of 20, which goes to the collected count. The 10 was assigned
    // to the field directly and so never counted.
    user.SetItem("recruits", 30);
    EXPECT_EQ(user.Item("collect_recruits"), 20) << "the increase is counted as recruits collected";
    user.SetItem("recruits", 5);
    EXPECT_EQ(user.Recruits, 5);
    EXPECT_EQ(user.Item("collect_recruits"), 20) << "a decrease is not";

    // Values above 20000 are cut to 20000. There is no matching lower limit, as the -3 below
    // shows.
    user.SetItem("battle_speed_up", 25000);
    EXPECT_EQ(user.BattleSpeedUp, 20000);
    user.SetItem("battle_speed_up", -3);
    EXPECT_EQ(user.BattleSpeedUp, -3);

    // An int32 field keeps the low 32 bits; an int64 field the whole value.
    user.SetItem("level", 4294967303LL);
    EXPECT_EQ(user.Level, 7);
    user.SetItem("collect_food", 4294967303LL);
    // 4294967303 is 2^32 + 7. Stored in the 32-bit level it leaves 7, while this 64-bit counter
    // keeps it whole.
    EXPECT_EQ(user.AccumulateCollectFoodCount, 4294967303LL);

    // The field is set directly because the name ignores writes; a 4 read back after writing 40
    // proves that the write was dropped and the read still reaches the field.
    user.KingdomOpenAge = 4;
    user.SetItem("kingdom_open_age", 40);
    EXPECT_EQ(user.Item("kingdom_open_age"), 4);
}

// The write has a side effect on Teams beside storing the number, so writing the same value twice
// is not the same as writing it once.
TEST(UserDataIndexerTest, ExtraNormalTeamAddsOneEmptyTeamPerWrite) {
    auto user = Load(Json::parse(R"({"teams": {"0": {"id": "0", "name": "a", "heroes": {"0": "h1"}},
                                              "1": {"id": "1", "name": "b"}}})"));
    // The 5 is stored as it is but does not say how many teams to add. One team is added, and its
    // id is the team count before the write: two teams, \"0\" and \"1\", give \"2\".
    user->SetItem("extra_normal_team", 5);
    EXPECT_EQ(user->ExtraNormalTeam(), 5);
    ASSERT_EQ(user->Teams->size(), 3u);
    const TeamData& added = *user->Teams->get("2");
    EXPECT_EQ(added.Id, "2");
    EXPECT_EQ(added.TeamName, "ui_team");
    EXPECT_TRUE(added.Heroes.empty() && added.Troops.empty() && added.Items.empty() && added.ItemNum.empty());
    user->SetItem("extra_normal_team", 5);
    EXPECT_EQ(user->Teams->size(), 4u);
    EXPECT_TRUE(user->Teams->get("3"));
    EXPECT_EQ(user->Teams->get("0")->Heroes.size(), 1u) << "existing teams are left alone";

    // The team named by the count may exist already (ids need not be dense): nothing is added then.
    auto gaps = Load(Json::parse(R"({"teams": {"0": {"id": "0"}, "2": {"id": "2"}}})"));
    // Two teams are held, so the new id would be \"2\", which is taken. The existing team stays
    // and the free id \"1\" is not searched for.
    gaps->SetItem("extra_normal_team", 1);
    EXPECT_EQ(gaps->Teams->size(), 2u);
}

// These names have no stored field of their own; the value is worked out from the buildings or the
// tower stage at each read.
TEST(UserDataIndexerTest, ComputedReads) {
    auto user = Load(Json::parse(R"({
        "buildings": {"0": {"id": "0", "base_id": "0", "level": 6},
                      "1": {"id": "1", "base_id": "10", "level": 3},
                      "2": {"id": "2", "base_id": "10", "level": 8},
                      "3": {"id": "3", "base_id": "4", "level": 2},
                      "4": {"id": "4", "base_id": "x", "level": 50}},
        "train_tower": {"id": "tt", "stage": {"id": "s4", "stage_level": 4}}
    })"));
    struct Case {
        const char* name;
        int64_t value;
    };
    // Base id 10 occurs with levels 3 and 8, and the highest wins. The building with base id \"x\"
    // is level 50 and must not leak into any result. A kind without a building gives 0. Stage
    // level 4 that is not yet beaten gives 3 cleared levels.
    for (const Case& c :
         {Case{"stronghold_lvl", 6}, Case{"barrack_highest_lvl", 8}, Case{"food_storage_highest_lvl", 2},
          Case{"forge_highest_lvl", 0}, Case{"house_highest_lvl", 0}, Case{"train_tower_level", 3}})
        EXPECT_EQ(user->Item(c.name), c.value) << c.name;
    // Counts buildings of the kind, whatever their level, where the read above takes the highest
    // level.
    EXPECT_EQ(user->GetBuildingCountByBuildingType(BuildingEnum::Barrack), 2);

    user->TrainTower->Stage()->Defaulted = true;
    EXPECT_EQ(user->Item("train_tower_level"), 4) << "a beaten stage counts as cleared";
    // A stage that is null after the tower was read, and a player with no tower at all, both give
    // 0 and must not be dereferenced.
    record_json::ReadChecked(Json::parse(R"({"stage": null})"), *user->TrainTower);
    EXPECT_EQ(user->Item("train_tower_level"), 0);
    EXPECT_EQ(UserData().Item("train_tower_level"), 0);
}
