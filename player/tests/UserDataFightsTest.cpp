/*
 * Checks what a finished fight changes on the player, how bounty orders are counted and stored,
 * and how the world boss window is chosen. Most tests are tables of cases that start from a fresh
 * record, so no case depends on the one before. Only the bounty test needs design rows, which it
 * loads itself. Updates that cannot be read must throw and leave the earlier state in place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "battle/flow/FightSettlement.h"
#include "net/records/RecordJson.h"
#include "net/records/StageEnemyInfo.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Sets just the type and the outcome; the streak counters need nothing else from a settlement.
FightSettlement Settlement(FightType type, bool won) {
    FightSettlement settlement(type);
    settlement.IsWin = won;
    return settlement;
}

// The finish text is parsed as JSON and holds what is to be defeated and the target count, for
// example ["e"] with 10.
Json Wanted(const std::string& id, const std::string& finish) {
    return Json{{"id", id}, {"name", id}, {"finish_cost", Json::parse(finish)}, {"skip_cost", Json::array()}};
}

// Each inner list is one wave of monster ids, and the same id may occur several times.
StageEnemyInfo Enemies(std::vector<std::vector<std::string>> waves) {
    StageEnemyInfo enemies{Json()};
    enemies.WaveEnemyId = std::move(waves);
    return enemies;
}

}  // namespace

TEST(UserDataFights, TheStreakCountersFollowEachFightType) {
    // The defaulted comparison covers all eight counters, so a case also fails when a counter of
    // another fight type moves.
    struct Counters {
        int32_t pve, arenaTimes, arenaWins, arenaFailed, arenaWinning, challenge, tower, romance;
        bool operator==(const Counters&) const = default;
    };
    auto read = [](const UserData& u) {
        return Counters{u.PveFailedStreak,        u.ArenaTimes,         u.ArenaWinTimes,
                        u.ArenaFailedStreak,      u.ArenaWinningStreak, u.ChallengeBattleFailedStreak,
                        u.TrainTowerFailedStreak, u.RomanceFailedStreak};
    };
    // The streaks start at 3 because a reset to 0 and an untouched counter would otherwise look
    // alike. The winning streak is not in the JSON and starts at 0.
    const Counters start{3, 10, 6, 3, 0, 3, 3, 3};
    struct Case {
        FightType type;
        bool won;
        Counters after;
    };
    // A loss adds one to the failed streak of its type and a win sets it to 0. Arena fights also
    // raise the fight count, 10 to 11, and a win raises the win count, 6 to 7, and the winning
    // streak. Types without counters leave everything alone.
    const Case cases[] = {
        {FightType::TrainTower, false, {3, 10, 6, 3, 0, 3, 4, 3}},
        {FightType::TrainTower, true, {3, 10, 6, 3, 0, 3, 0, 3}},
        {FightType::Arena, true, {3, 11, 7, 0, 1, 3, 3, 3}},
        {FightType::Arena, false, {3, 11, 6, 4, 0, 3, 3, 3}},
        {FightType::Pve, false, {4, 10, 6, 3, 0, 3, 3, 3}},
        {FightType::Pve, true, {0, 10, 6, 3, 0, 3, 3, 3}},
        {FightType::ChallengeBattle, true, {3, 10, 6, 3, 0, 0, 3, 3}},
        {FightType::Romance, false, {3, 10, 6, 3, 0, 3, 3, 4}},
        {FightType::RankingArena, true, start},
        {FightType::DailyQuest, false, start},
        {FightType::None, false, start},
    };
    for (const Case& c : cases) {
        auto user = UserData::GetUserDataFromJson(R"({"pve_failed_streak": 3, "arena_challenge_times": 10,
            "arena_win_times": 6, "arena_failed_streak": 3, "challenge_battle_failed_streak": 3,
            "train_tower_failed_streak": 3, "romance_failed_streak": 3})");
        ASSERT_EQ(read(*user), start);
        user->UpdateFightData(Settlement(c.type, c.won));
        EXPECT_EQ(read(*user), c.after) << static_cast<int>(c.type) << " won " << c.won;
    }
    auto user = UserData::GetUserDataFromJson("{}");
    // Numbers outside the enum must throw, unlike known types without a counter, which are
    // accepted silently.
    for (int32_t outside : {-1, 18})
        EXPECT_THROW(user->UpdateFightData(Settlement(static_cast<FightType>(outside), true)),
                     ArgumentOutOfRangeException)
            << outside;
}

// An order grows by the enemies it asks for, stops at its target and ignores fights that took
// place before its work time.
TEST(UserDataFights, BountyOrdersCountTheKillsOfTheirKindUpToTheTarget) {
    testsupport::PlayerDesignData data;
    data.Add("Wanted", Wanted("pve10", R"([["b", [["e"], 10]]])"));
    data.Add("Wanted", Wanted("red3", R"([["b", [["el", [3]], 3]]])"));
    data.Add("Wanted", Wanted("pvp", R"([["b", [["p"], 10]]])"));
    data.Add("Wanted", Wanted("titan", R"([["b", [["t"], 10]]])"));
    data.Add("Monster", testsupport::MonsterRow("red", ElementEnum::Red, 1));
    data.Add("Monster", testsupport::MonsterRow("blue", ElementEnum::Blue, 1));
    data.Load();
    // Five enemies over two waves, three of them red, so both waves have to be counted.
    const StageEnemyInfo enemies = Enemies({{"red", "blue", "red"}, {"blue", "red"}});
    struct Case {
        const char* order;
        int64_t workTime;
        int32_t num;
        int32_t after;
    };
    // At 100 the first order goes 8 + 5 = 13, cut to 10. A work time equal to the fight's time
    // counts, one later does not. The red order goes 1 + 3 = 4, cut to 3. Other targets and an
    // unknown order id leave the number unchanged.
    const Case cases[] = {
        {"pve10", 100, 8, 10},                         // five enemies, capped at the target
        {"pve10", 100, 2, 7},   {"pve10", 101, 2, 2},  // not at work yet at the fight's time
        {"pve10", 100, 10, 10}, {"red3", 0, 0, 3},     // three of the element, among five
        {"red3", 0, 1, 3},      {"pvp", 0, 0, 0},     {"titan", 0, 0, 0}, {"unknown", 0, 4, 4},
    };
    for (const Case& c : cases) {
        WantedData order;
        order.BaseId = c.order;
        order.WorkTime = c.workTime;
        order.Num = c.num;
        order.UpdateSelf(100, enemies);
        EXPECT_EQ(order.Num, c.after) << c.order << " from " << c.num;
    }
}

TEST(UserDataFights, WantedUpdatesStoreByTheMapKeyOrByTheOrdersOwnId) {
    auto user = UserData::GetUserDataFromJson(R"({"wanteds": {"a": {"id": "a", "num": 1}}})");
    // The second entry has a map key that differs from its id, which is what separates the two
    // update methods.
    const std::string text = R"({"a": {"id": "a", "num": 5}, "slot2": {"id": "b", "num": 2}})";
    user->UpdateWanted(text);
    // The stored order is overwritten: the result is 5, not 1 + 5.
    EXPECT_EQ(user->WantedDictionary->at("a").Num, 5);
    EXPECT_EQ(user->WantedDictionary->at("slot2").Id, "b");
    EXPECT_FALSE(user->WantedDictionary->contains("b"));

    auto other = UserData::GetUserDataFromJson("{}");
    other->UpdateWantedReplace(text);
    EXPECT_EQ(other->WantedDictionary->at("b").Num, 2);
    EXPECT_FALSE(other->WantedDictionary->contains("slot2"));

    // Covers text that is no JSON, a field of the wrong type and a list in place of an object.
    for (const char* broken : {"{not json", R"({"a": {"num": "many"}})", "[1]"})
        EXPECT_THROW(user->UpdateWantedReplace(broken), record_json::JsonReadError) << broken;
    EXPECT_EQ(user->WantedDictionary->size(), 2u) << "a text that does not read changes nothing";
}

TEST(UserDataFights, TheWorldBossWindowIsTheSecondOnceTheFirstsViewReachesPastItsFightStart) {
    struct Case {
        const char* windows;
        int64_t chosenViewStart;
    };
    // The first two rows differ only at the boundary: a view ending at 1000 reaches past a fight
    // start of 900, but not past one of 1000. Without such an overlap the first window is taken.
    const Case cases[] = {
        {R"([{"view_start_time": 1, "view_end_time": 1000}, {"view_start_time": 2, "fight_start_time": 900}])", 2},
        {R"([{"view_start_time": 1, "view_end_time": 1000}, {"view_start_time": 2, "fight_start_time": 1000}])", 1},
        {R"([{"view_start_time": 3}])", 3},
        {R"([{"view_start_time": 4}, {"view_start_time": 5}, {"view_start_time": 6}])", 4},
    };
    for (const Case& c : cases) {
        auto user = UserData::GetUserDataFromJson("{}");
        user->InitWorldBossData(
            Json::parse(R"({"kingdom_boss_unlock": true, "kingdom_boss_events": )" + std::string(c.windows) + "}"));
        ASSERT_NE(user->WorldBossStateData, nullptr) << c.windows;
        EXPECT_EQ(user->WorldBossStateData->ViewStartTime, c.chosenViewStart) << c.windows;
        bool shared = false;
        // Compares pointers, not contents, so a change made through the current window is also
        // seen in the list.
        for (const auto& window : *user->WorldBossInfo->StateDataList) shared |= window == user->WorldBossStateData;
        EXPECT_TRUE(shared) << "the current window is the list's own entry";
    }

    auto user = UserData::GetUserDataFromJson("{}");
    user->InitWorldBossData(Json::parse(R"({"kingdom_boss_events": [{"view_start_time": 7}]})"));
    // Kept to compare identity later: an equal but newly created object would fail the checks
    // below.
    const auto window = user->WorldBossStateData;
    const auto info = user->WorldBossInfo;
    user->InitWorldBossData(Json());
    EXPECT_EQ(user->WorldBossInfo, info) << "a null object changes nothing";
    EXPECT_EQ(user->WorldBossStateData, window);
    for (const char* empty :
         {R"({"kingdom_boss_rank": 4, "kingdom_boss_events": []})", R"({"kingdom_boss_rank": 4})"}) {
        // The new summary brings no window, so the current one remains the entry from the earlier
        // list.
        user->InitWorldBossData(Json::parse(empty));
        EXPECT_EQ(user->WorldBossInfo->MyRank, 4) << "the summary is replaced";
        EXPECT_EQ(user->WorldBossStateData, window) << "the window stays without a list";
    }
    EXPECT_THROW(user->InitWorldBossData(Json::parse(R"({"kingdom_boss_events": 5})")), record_json::JsonReadError);
}

TEST(UserDataFights, TheWorldBossEnergyNeverGoesBelowZero) {
    auto user = UserData::GetUserDataFromJson("{}");
    // Covers a value above zero, zero itself and a negative value, which is stored as 0.
    for (const auto& [value, stored] : {std::pair{3, 3}, std::pair{0, 0}, std::pair{-2, 0}}) {
        user->SetWorldBossEnergy(value);
        EXPECT_EQ(user->WorldBossEnergy, stored) << value;
    }
}
