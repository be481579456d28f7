/*
 * Pins the JSON form of the server records through their nlohmann conversions. One test feeds a
 * table of complete objects through a read and a write and expects each back unchanged. The other
 * sets fields that belong to the client alone and checks that they leave no key behind, and that
 * absent or null input reads as empty. The tests share no state, so a new record needs just
 * another row in the table.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "net/records/AllianceWarPlayerData.h"
#include "net/records/ArenaRecord.h"
#include "net/records/CommonRankData.h"
#include "net/records/EventDraw.h"
#include "net/records/GveStageData.h"
#include "net/records/LuckyData.h"
#include "net/records/PushSetting.h"
#include "net/records/SimpleAllianceInfo.h"
#include "net/records/TrainTower.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads the JSON into T and writes that T out again, so both conversions of T are exercised at
// once. T appears only in the body, which gives every instantiation the same signature and lets
// them share one table column.
template <class T>
Json RoundTrip(const Json& json) {
    return Json(json.get<T>());
}

}  // namespace

// Every record read from a member list with all its keys writes the same object back: a misspelt or missing
// key would drop its value or rename it.
TEST(ServerRecordKeysTest, EveryRecordWritesBackTheKeysItReads) {
    // One row of the table: the name is used only in the failure message, the function hides the
    // record's type, and the text is the full object to compare with.
    struct Case {
        const char* record;
        std::function<Json(const Json&)> roundTrip;
        const char* json;
    };
    // Numbers here are non-zero, because a field that was never read would write its default 0 and
    // a 0 in the sample would hide that. Within EventDraw they also differ from each other, so two
    // swapped keys show up. ordered_json compares objects as sequences, so key order counts as
    // well: gain_items lists "3" before "0" and must come back that way.
    const Case cases[] = {
        {"ArenaRecord", RoundTrip<ArenaRecord>,
         R"({"target": "p2", "name": "n", "avatar": "a", "level": 3, "time": 1700000000, "win": true, "flag": -1,
             "id": "r1", "arena_id": "ar", "laurel_change": -4, "attacker_id": "p1", "is_revenge": true,
             "revenge_times": 1})"},
        {"ChallengeEventPlayerBriefInfo", RoundTrip<ChallengeEventPlayerBriefInfo>,
         R"({"player_id": "p", "name": "n", "level": 5, "avatar": "a", "score": 90, "rank": 2})"},
        {"CommonRankData", RoundTrip<CommonRankData>,
         R"({"id": "p", "name": "n", "level": 5, "avatar": "a", "score": 90, "time": 1700000000,
             "stage_id": "s"})"},
        {"EventDraw", RoundTrip<EventDraw>,
         R"({"base_id": "d1", "bot_id": "j1", "is_refresh": true, "last_refresh_time": 10,
             "gain_items": {"3": true, "0": false}, "self_refresh_times": 1, "use_gem_self_refresh_times": 2,
             "system_refresh_times": 3, "lucky_times": 4, "lucky_discount": 5, "lucky_ten_discount": 6,
             "lucky_ten_times": 7, "draw_times": {"1": 8}})"},
        {"ReadEventDrawRecordData", RoundTrip<ReadEventDrawRecordData>,
         R"({"records": [{"time": 10, "nickname": "n", "display_name": "d", "count": 2, "is_rare": true}],
             "min_score": 1, "max_score": 9})"},
        {"TrainTower", RoundTrip<TrainTower>,
         R"({"id": "tt", "stage": {"id": "s4", "stage_level": 4, "battle_view_id": "bv", "monsters": "[]",
             "defaulted": true}, "collect_time": 1, "real_collect_time": 2, "max_total_times": 3,
             "quick_collect_times": 4, "last_quick_collect_time": 5, "base_id": "cb", "stage_progress": {"s1": true}})"},
        {"GveStageData", RoundTrip<GveStageData>,
         R"({"id": "g", "status": 4, "revive_time": 9, "player_id": "p", "avatar": "a", "nickname": "n",
             "level": 3, "hp_percent": 50, "monster_id": "m", "monsters": "[]", "monster_hps": "[]",
             "total_monster_hps": "[]", "battle_view_id": "bv", "base_id": "cb", "score": 7, "contribution": 8})"},
        {"AllianceWarPlayerData", RoundTrip<AllianceWarPlayerData>,
         R"({"id": "p", "teams": {"0": {"id": "t", "heroes": {}, "troops": {}, "equipments": {}, "formation": "f"}},
             "hero_hps": "[[1]]", "origin_hero_hps": "[[2]]", "reburn_time": 3, "target_id": "q", "status": 1,
             "action_time_out": 4, "join_alliance_time": 5, "position": "north", "score": 6,
             "remain_blood_score": 7, "remain_killed_score": 8, "origin_blood_score": 9, "origin_killed_score": 10,
             "power": 11, "client_version": "1.0", "sign_up_flag": true})"},
        {"AllianceWarPlayerInfo", RoundTrip<AllianceWarPlayerInfo>,
         R"({"id": "p", "nickname": "n", "avatar": "a", "level": 3, "kingdom_id": "k", "last_login_time": 4,
             "last_logout_time": 5, "alliance_war_ticket": 6})"},
        {"SimpleAllianceInfo", RoundTrip<SimpleAllianceInfo>,
         R"({"id": "al", "alliance_name": "north", "flag": "f", "icon": "i"})"},
        {"LuckyDataDicUserData", RoundTrip<LuckyDataDicUserData>,
         R"({"lucky_bag": {"b1": {"id": "b1", "sign_data": {"1": true}, "multi_rewards": {"2": 3}, "point": 4,
             "remain_resign_times": 5, "next_refresh_time": 6, "daily_refresh_times": 7, "current_index": "8",
             "last_popup_time": 9}}})"},
        {"PushSetting", RoundTrip<PushSetting>, R"({"titan_life": 3600, "titan_cd": 600})"},
    };
    for (const Case& c : cases) {
        const Json json = Json::parse(c.json);
        // A mismatch is reported and the loop goes on, so one run names every record that differs.
        EXPECT_EQ(c.roundTrip(json), json) << c.record;
    }
}

// Covers the opposite direction to the table above: a value set in memory must not reach the JSON,
// where the server would see a key it never sent.
TEST(ServerRecordKeysTest, LocalFieldsStayOutOfTheJson) {
    CommonRankData rank;
    rank.Rank = 4;
    EXPECT_FALSE(Json(rank).contains("rank")) << "filled by the list screen";

    // The size check catches an extra key under whatever name it was written. Reading the object
    // back then gives Locked, the default, although Complete was set before writing.
    ChallengeBattleStage stage;
    stage.Status = PvePlotOpenEnum::Complete;
    EXPECT_EQ(Json(stage).size(), 5u);
    EXPECT_EQ(Json(stage).get<ChallengeBattleStage>().Status, PvePlotOpenEnum::Locked);
    // The numeric value is pinned because a reordered enum would still compile.
    EXPECT_EQ(static_cast<int32_t>(PvePlotOpenEnum::InProgress), 1);

    // A null stage is accepted and leaves no stage object, and a missing id reads as the empty
    // string instead of throwing.
    const TrainTower tower = Json::parse(R"({"quick_collect_times": 2, "stage": null})").get<TrainTower>();
    EXPECT_EQ(tower.QuickCollectTimes, 2);
    EXPECT_EQ(tower.Stage(), nullptr);
    EXPECT_EQ(tower.Id(), "");

    GveStageData coop;
    coop.MonsterCount = 5;
    EXPECT_FALSE(Json(coop).contains("monster_count"));
    // Sixteen is the number of keys in the GveStageData row of the table, so a default object
    // writes all of them, empty values included.
    EXPECT_EQ(Json(coop).size(), 16u);
}
