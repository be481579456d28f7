/*
 * Checks the ranked arena, tournament setting and defence grade records against small JSON rows
 * and against their stored binary form. The row builders return a complete valid row on each call,
 * and the tests edit their own copy to drop a key or replace a value. Round trips write a record
 * with TableWriter and read it back through Decode, then repeat queries on the result, so derived
 * values are worked out again from decoded fields. Texts and tables live in shared static state,
 * so the tests that need them fill it before they query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentDefenceGrade.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace ranked_arena_records_test {

using Json = nlohmann::ordered_json;

namespace {

// The element type is a shared pointer, so the result points to a record of its own that outlives
// the bytes, which may be a temporary such as the one from Take().
template <class T>
std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
}

// Only the view window is set, so the lookups below have nothing but those two times to decide on.
std::shared_ptr<RankingArenaTimeSchedule> Season(int64_t viewStart, int64_t viewEnd) {
    auto season = std::make_shared<RankingArenaTimeSchedule>();
    season->ViewTimeStart = viewStart;
    season->ViewTimeEnd = viewEnd;
    return season;
}

// The values cover edge cases: a processing time beyond 32 bits, an empty first price, a number
// among the op_area strings and an empty but present season_special_reward.
Json RankingArenaRow() {
    return Json::parse(R"({"id": "ra", "name": "ranked", "unlock_cost": [["b", ["p-level", 18, -1]]],
        "schedule": [{"view_time_start": 100, "fight_time_start": 150, "fight_time_end": 180, "view_time_end": 200,
                      "special_rule": "sr1", "formation_setting": "df1"}],
        "processing_time": 5000000000, "season_reward_config": [{"rank": "r1", "reward": []}],
        "match_duration": 12, "daily_free_fights": 5, "daily_fights_price": [[], [["c", ["p-gem", 10]]]],
        "daily_fights_price_times": 1, "highest_rank_limit": 100, "arena_missions": "at1",
        "kingdom_ids": ["k1", "k2"], "team_power_notice_ratio": 20, "op_area": ["eu", 7],
        "season_special_reward": [], "max_search_again_times": 3})");
}

}  // namespace

// The seasons cover 100 to 200 and 300 to 400. The lookup returns the first season that has not
// ended at the given time, together with its index and the view start of the season after it, or 0
// when none follows.
TEST(RankingArenaTimeSchedule, NearestSeason) {
    std::vector<std::shared_ptr<RankingArenaTimeSchedule>> seasons{Season(100, 200), Season(300, 400)};
    struct Case {
        int64_t time;
        int32_t index;
        int64_t next;
    };
    // At 150 season 0 is still running, so the index is 0 and next is 300. At 250, in the gap,
    // season 0 is over, so season 1 is returned with next 0. At 400 both have ended and the index
    // is -1.
    for (const auto& c : std::vector<Case>{{0, 0, 300},  // before the first season: the first, not yet begun
                                           {150, 0, 300},
                                           {200, 1, 0},  // the end itself belongs to the next season
                                           {250, 1, 0},
                                           {399, 1, 0},
                                           {400, -1, 0}}) {
        // No case expects 99, so an output that the call leaves unwritten fails the checks.
        int32_t index = 99;
        int64_t next = 99;
        auto season = RankingArenaTimeSchedule::GetNearestSchedule(seasons, c.time, index, next);
        EXPECT_EQ(index, c.index) << c.time;
        EXPECT_EQ(next, c.next) << c.time;
        // Shared pointers compare by address, so the result must be the very object in the list
        // and not an equal copy.
        EXPECT_EQ(season, c.index < 0 ? nullptr : seasons[c.index]) << c.time;
    }
    // The outputs start at values other than the expected ones, which proves that an empty list
    // also resets them, to -1 and 0.
    int32_t index = 0;
    int64_t next = 5;
    EXPECT_EQ(RankingArenaTimeSchedule::GetNearestSchedule({}, 0, index, next), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(next, 0);

    // Both ends are excluded here: for the window 100 to 200, time 101 is inside while 100 and 200
    // are not.
    EXPECT_FALSE(seasons[0]->InRange(100));
    EXPECT_TRUE(seasons[0]->InRange(101));
    EXPECT_FALSE(seasons[0]->InRange(200));
}

TEST(GdsRankingArena, JsonRowAndQueries) {
    GdsRankingArena arena(RankingArenaRow());
    // The level comes out of the p-level condition nested in unlock_cost, whose first number is
    // 18.
    EXPECT_EQ(arena.UnlockCost->MinPlayerLevel, 18);
    ASSERT_EQ(arena.Schedules.size(), 1u);
    EXPECT_EQ(arena.Schedules[0]->FightTimeStart, 150);
    EXPECT_EQ(arena.Schedules[0]->SpecialRuleId, "sr1");
    EXPECT_EQ(arena.Schedules[0]->FormationSetting, "df1");
    // 5000000000 is above the 32-bit maximum of 2147483647, so this fails if the field or its
    // reader is narrowed.
    EXPECT_EQ(arena.ProcessingTime, 5000000000);
    EXPECT_EQ(arena.SeasonRewardConfigs[0]->Rank, "r1");
    // The result matches the two entries of daily_fights_price, with the empty first one counted,
    // and not daily_fights_price_times, which is 1 in this row.
    EXPECT_EQ(arena.MaxBuyTimes(), 2);
    EXPECT_TRUE(arena.DailyFightPrices[0]->Items.empty());
    EXPECT_EQ(arena.ArenaMissionId, "at1");
    // The row holds the number 7 in op_area, and it is kept as the text "7" instead of being
    // rejected.
    EXPECT_EQ(arena.OpAreaList, (std::vector<std::string>{"eu", "7"}));
    EXPECT_EQ(arena.MaxSearchAgainTimes, 3);
    EXPECT_TRUE(arena.IsActiveInCurrentKingdom("k2"));
    EXPECT_FALSE(arena.IsActiveInCurrentKingdom("k3"));

    // An empty kingdom list means no restriction, so even an unknown kingdom passes, whereas an
    // empty price list simply gives no purchases.
    Json open = RankingArenaRow();
    open["kingdom_ids"] = Json::array();
    open["daily_fights_price"] = Json::array();
    GdsRankingArena everywhere(open);
    EXPECT_TRUE(everywhere.IsActiveInCurrentKingdom("any"));
    EXPECT_EQ(everywhere.MaxBuyTimes(), 0);

    // An empty array and a missing key are different things: season_special_reward is empty in the
    // valid row and loads, but erasing the key must throw.
    for (const char* key : {"schedule", "season_reward_config", "season_special_reward", "daily_fights_price",
                            "kingdom_ids", "op_area"}) {
        // A fresh row for each key keeps the earlier erasures from causing the failure.
        Json row = RankingArenaRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsRankingArena{row}) << key;
    }
    // One element that is not an object fails the whole row, even though the schedule entry before
    // it is valid.
    Json notObject = RankingArenaRow();
    notObject["schedule"].push_back(1);
    EXPECT_ANY_THROW(GdsRankingArena{notObject});

    // The written record must come back with the same 64-bit time, nested schedule and lists;
    // MaxBuyTimes shows that the price entries survived, including the empty one.
    auto decoded = Decode<GdsRankingArena>(TableWriter().Write(arena).Take());
    EXPECT_EQ(decoded->ProcessingTime, 5000000000);
    EXPECT_EQ(decoded->Schedules[0]->ViewTimeEnd, 200);
    EXPECT_EQ(decoded->MaxBuyTimes(), 2);
    EXPECT_EQ(decoded->KingdomIds, arena.KingdomIds);
    EXPECT_EQ(decoded->MaxSearchAgainTimes, 3);
}

namespace {

// The keys of recover_period and ranking_level_reward are out of numeric order, and the JSON type
// keeps them so; code that needs ascending keys has to sort them. Grades 2 and 3 share the score
// 20, which makes the order of entries matter when a grade is looked up by score.
Json TournamentRow() {
    return Json::parse(R"({"id": "1", "name": "n", "unlock_level": 30, "daily_chance": 5, "fail_times": 3,
        "fail_refill_price": 50, "defence_score_period": 3600,
        "schedule": [{"view_time_start": 1, "fight_time_start": 2, "fight_time_end": 3, "view_time_end": 4}],
        "recover_period": {"7200": 3, "0": 5, "3600": 4},
        "ranking_level_reward": {"100": "c", "1": "a", "500": "d", "10": "b"},
        "defence_grade_score": {"1": 10, "2": 20, "3": 20},
        "killing_score": {"1": 2, "4": 5, "5": 9},
        "defence_grade_rate": {"1": 20, "2": 50, "3": 100, "4": 0},
        "ranking_level_reward_display": {"10": []},
        "op_area": ["eu"]})");
}

// The dictionary is static, so it is reset before the texts are added and again afterwards;
// otherwise entries would leak between tests. The {0} in each text is replaced by a number.
class TournamentTexts : public ::testing::Test {
protected:
    void SetUp() override {
        I18N::ResetStaticFields();
        I18N::Dictionary()["ui_tournament_top"] = "Top {0}";
        I18N::Dictionary()["ui_tournament_bottom"] = "Last {0}";
    }
    void TearDown() override { I18N::ResetStaticFields(); }
};

}  // namespace

// A rank belongs to the smallest level that is not below it, with levels taken in ascending order:
// 1, 10, 100, 500.
TEST_F(TournamentTexts, RankLevels) {
    GdsTournamentSetting setting(TournamentRow());
    struct Case {
        int32_t rank;
        int32_t level;
        std::optional<std::string> name;
    };
    // Rank 11 is past level 10, so it falls to 100. Rank 300 falls to the last level, 500, whose
    // text shows 500 - 100 = 400. Ranks -1 and 501 lie outside the levels and give -1 with no
    // name.
    for (const auto& c : std::vector<Case>{{-1, -1, std::nullopt},
                                           {0, 1, "Top 1"},
                                           {1, 1, "Top 1"},
                                           {11, 100, "Top 100"},
                                           {100, 100, "Top 100"},
                                           {300, 500, "Last 400"},  // the bottom level shows its width
                                           {501, -1, std::nullopt}}) {
        // The preset text must be replaced on every path, so a rank without a level has to clear
        // the name.
        std::optional<std::string> name = "stale";
        EXPECT_EQ(setting.GetTournamentRankLevel(c.rank, name), c.level) << c.rank;
        EXPECT_EQ(name, c.name) << c.rank;
    }
    // With a single level the bottom text wins over the top one, and the width is counted from 0:
    // 50 - 0 = 50.
    Json single = TournamentRow();
    single["ranking_level_reward"] = Json{{"50", "x"}};
    std::optional<std::string> name;
    EXPECT_EQ(GdsTournamentSetting(single).GetTournamentRankLevel(7, name), 50);
    EXPECT_EQ(name, "Last 50");  // one level spans every rank from 0
}

TEST(GdsTournamentSetting, JsonRowRecoveryAndGradeRanges) {
    GdsTournamentSetting setting(TournamentRow());
    EXPECT_EQ(setting.UnlockLevel, 30);
    EXPECT_EQ(setting.Schedule[0]->FightTimeEnd, 3);
    // The JSON key is the text "5", but the map is looked up by the integer 5.
    EXPECT_EQ(*setting.KillingScore.get(5), 9);
    EXPECT_EQ(setting.RankingLevelReward.begin()->first, 100);  // row order kept
    ASSERT_EQ(setting.RankingLevelRewardDisplay.size(), 1u);
    // An empty reward list still produces an object, so null is not the sign of an empty reward.
    EXPECT_NE(setting.RankingLevelRewardDisplay.begin()->second, nullptr);

    // The row lists 7200, 0, 3600, and the keys come back sorted as numbers. The reference points
    // into setting, so it stays usable only while that object lives.
    const auto& keys = setting.RecoverTimeKeys();
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 3600, 7200}));
    EXPECT_EQ(&setting.RecoverTimeKeys(), &keys);  // kept after the first read

    // A range runs from the rate of the grade before to the grade's own rate: grade 2 gives 20 to
    // 50. Grade 1 has none before it and starts at 0. Grade 4 has rate 0 and gives 0 to 0, not 100
    // to 0.
    EXPECT_EQ(setting.GetDefenceGradeRange("1"), "0% - 20%");
    EXPECT_EQ(setting.GetDefenceGradeRange("2"), "20% - 50%");
    EXPECT_EQ(setting.GetDefenceGradeRange("3"), "50% - 100%");
    EXPECT_EQ(setting.GetDefenceGradeRange("4"), "0% - 0%");
    EXPECT_THROW(setting.GetDefenceGradeRange("9"), KeyNotFoundException);

    for (const char* key : {"schedule", "recover_period", "ranking_level_reward", "defence_grade_score",
                            "killing_score", "defence_grade_rate", "ranking_level_reward_display", "op_area"}) {
        Json row = TournamentRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsTournamentSetting{row}) << key;
    }

    // The decoded record has to build its sorted keys and grade ranges itself, from the maps it
    // has read.
    auto decoded = Decode<GdsTournamentSetting>(TableWriter().Write(setting).Take());
    EXPECT_EQ(decoded->RecoverTimeKeys(), keys);
    EXPECT_EQ(decoded->DefenceScorePeriod, 3600);
    EXPECT_EQ(decoded->GetDefenceGradeRange("2"), "20% - 50%");
    EXPECT_EQ(decoded->OpArea, (std::vector<std::string>{"eu"}));
}

// The lookup tries the requested language, then the entry for "999", and ends with the empty text
// when neither has content.
TEST(GdsTournamentDefenceGrade, LanguageFallbacks) {
    auto grade = [](const char* texts) {
        return GdsTournamentDefenceGrade(Json{{"id", "1"}, {"name", "n"}, {"grade_key", Json::parse(texts)}});
    };
    GdsTournamentDefenceGrade both = grade(R"([{"language": "10", "content": "Gold"},
        {"language": "999", "content": "Any"}])");
    EXPECT_EQ(both.GetCurrentLanguageContent("10"), "Gold");
    EXPECT_EQ(both.GetCurrentLanguageContent("11"), "Any");
    EXPECT_EQ(grade(R"([{"language": "10", "content": null}, {"language": "999", "content": "Any"}])")
                  .GetCurrentLanguageContent("10"),
              "Any");
    EXPECT_EQ(grade(R"([{"language": "10", "content": ""}, {"language": "999", "content": "Any"}])")
                  .GetCurrentLanguageContent("10"),
              "")
        << "an empty name is the language's own: only null falls through";
    EXPECT_EQ(grade(R"([{"language": "10", "content": "Gold"}])").GetCurrentLanguageContent("11"), "");
    // A null in the "999" entry also ends as the empty text, so callers of this lookup get a
    // string in either case.
    EXPECT_EQ(grade(R"([{"language": "999", "content": null}])").GetCurrentLanguageContent("11"), "");
    EXPECT_ANY_THROW(GdsTournamentDefenceGrade(Json{{"id", "1"}, {"name", "n"}}));

    // The stored form tells nil from the empty text the same way.
    auto stored = [](bool nilName) {
        TableWriter w;
        // The row has four slots: id, name, a nil, and a list of two language and content pairs.
        // Each header announces its count up front, so exactly that many values must follow.
        w.ArrayHeader(4).Str("1").Str("n").Nil().ArrayHeader(2).ArrayHeader(2).Str("3");
        // Both branches write exactly one value, the second half of the pair for language "3";
        // otherwise the values after it would shift.
        if (nilName) {
            w.Nil();
        } else {
            w.Str("");
        }
        w.ArrayHeader(2).Str("999").Str("Any");
        return Decode<GdsTournamentDefenceGrade>(w.Take());
    };
    EXPECT_EQ(stored(true)->GetCurrentLanguageContent("3"), "Any");
    EXPECT_EQ(stored(false)->GetCurrentLanguageContent("3"), "");
    EXPECT_EQ(stored(true)->GetCurrentLanguageContent("4"), "Any");
}

// A score is first matched to a grade in the setting's row, and that grade's name is then read
// from the loaded grade table, so the table must be loaded before the lookups.
TEST(GdsTournamentSetting, GradeNamesComeFromTheGradeTable) {
    // Declared before the loader that is built from it, so it is destroyed after the loader.
    testsupport::TableFetchers fetchers;
    fetchers.SetJson("TournamentDefenceGrade", R"({
        "1": {"id": "1", "name": "n", "grade_key": [{"language": "10", "content": "Low"}, {"language": "999", "content": "low"}]},
        "2": {"id": "2", "name": "n", "grade_key": [{"language": "999", "content": "mid"}]},
        "3": {"id": "3", "name": "n", "grade_key": [{"language": "10", "content": "High"}]},
        "4": {"id": "4", "name": "n", "grade_key": [{"language": "10", "content": null}, {"language": "999", "content": "top"}]}})");
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Json);
    GdsTournamentSetting setting(TournamentRow());
    // Score 10 belongs to grade 1, which has its own text for language "10"; language "11" has no
    // entry there and takes the one for "999".
    EXPECT_EQ(setting.GetDefenceGradeNameByGrade(10, "10"), "Low");
    EXPECT_EQ(setting.GetDefenceGradeNameByGrade(10, "11"), "low");
    EXPECT_EQ(setting.GetDefenceGradeNameByGrade(20, "10"), "mid");  // grade 2 comes first in the row
    // No grade has the score 30, which is an ordinary miss and gives no name instead of an error.
    EXPECT_EQ(setting.GetDefenceGradeNameByGrade(30, "10"), std::nullopt);

    // Grade 3 has a text for language "10" alone, so language "11" finds neither its own entry nor
    // "999" and gets no name, where the grade record's own lookup would give the empty text.
    Json onlyThree = TournamentRow();
    onlyThree["defence_grade_score"] = Json{{"3", 40}};
    EXPECT_EQ(GdsTournamentSetting(onlyThree).GetDefenceGradeNameByGrade(40, "11"), std::nullopt);
    // The score matches grade "9", but the table has no such record. That is an error, unlike a
    // score that matches no grade.
    onlyThree["defence_grade_score"] = Json{{"9", 40}};
    EXPECT_ANY_THROW(GdsTournamentSetting(onlyThree).GetDefenceGradeNameByGrade(40, "11"));
    // The language's entry answers even with a null name (none), where the grade tip falls back.
    onlyThree["defence_grade_score"] = Json{{"4", 50}};
    EXPECT_EQ(GdsTournamentSetting(onlyThree).GetDefenceGradeNameByGrade(50, "10"), std::nullopt);
    EXPECT_EQ(GdsTournamentSetting(onlyThree).GetDefenceGradeNameByGrade(50, "11"), "top");
}

}  // namespace ranked_arena_records_test
