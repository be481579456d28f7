/*
 * Checks the co-op season, province and stage records: how they read from JSON and binary, and how
 * they find each other by id. The row builders give complete rows, from which a test changes or
 * erases single keys. CoopMap loads modes and provinces into the shared store, while seasons and
 * stages are built directly in the tests and look up the rest there. A season remembers the
 * chapter it found, so the order of calls on one object matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

// The ranks run 100, 300, 200, so that the maximum is neither the first nor the last. Two reward
// entries have no "rewards" key, which is accepted, and the provinces come as a text holding an
// array.
Json SeasonRow(const std::string& id, const std::string& type) {
    return Json{{"id", id},
                {"name", "n"},
                {"gve_type", type},
                {"gve_season_unlock", "s0"},
                {"display_name", "ui_season"},
                {"start_drama", "d1"},
                {"end_drama", "d2"},
                {"display_story", "ui_story"},
                {"order", 4},
                {"rewards", Json::parse(R"([{"rank": 100, "rewards": [[0, 0, ["u", ["p-gem", 1]]]]},
                                            {"rank": 300}, {"rank": 200}])")},
                {"gve_provinces", "[\"p1\", \"p2\"]"}};
}

// The second group of "province_cost" holds a number, to show that stage ids may be written as
// numbers and are read as text.
Json ProvinceRow(const std::string& id, std::vector<std::string> stages) {
    return Json{{"id", id},
                {"name", "n"},
                {"if_rewards_province", 1},
                {"province_rewards_desc", "ui_reward"},
                {"province_rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 9]]]])")},
                {"gve_stages", stages},
                {"province_cost", Json::parse(R"([["g1", "g2"], [7]])")}};
}

Json StageRow(const std::string& id, int type) {
    return Json{{"id", id},          {"name", "n"},     {"stage_display_name", "ui_stage"},
                {"ref_cb", "cb"},    {"stage_cost", 0}, {"team_power", 0},
                {"stage_type", type}};
}

// Modes "normal" (chapter c1 lists s1) and "activity" (chapter c2 lists s2); provinces p1 (g1 g2 g3) and
// p2 (g3 g4).
class CoopMap : public ::testing::Test {
protected:
    // Both tables must be in the fetchers before Load runs. The translations are static as well,
    // so they are reset first and hold only the one text the stage names need.
    void SetUp() override {
        Json modes = Json::object();
        for (const auto& [id, chapter, season] : std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"normal", "c1", "s1"}, {"activity", "c2", "s2"}}) {
            modes[id] = Json{{"id", id},
                             {"name", "n"},
                             {"unlock_cost", Json::array()},
                             {"daily_fights_price", Json::array()},
                             {"op_area", Json::array()},
                             {"chapter", Json::array({Json{{"display_name", chapter},
                                                           {"picture", "pic_" + chapter},
                                                           {"gve_season_list", Json::array({season})}}})}};
        }
        fetchers.SetJson("GVE", modes.dump());
        Json provinces = Json::object();
        // g3 belongs to both provinces: a search for its province has to choose one, and its
        // number differs between them, third in p1 and first in p2.
        provinces["p1"] = ProvinceRow("p1", {"g1", "g2", "g3"});
        provinces["p2"] = ProvinceRow("p2", {"g3", "g4"});
        fetchers.SetJson("GVEProvince", provinces.dump());
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Json);
        I18N::ResetStaticFields();
        I18N::Dictionary()["ui_stage"] = "Stage {0}";
    }
    void TearDown() override { I18N::ResetStaticFields(); }

    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
};

}  // namespace

TEST(GdsGveSeason, JsonRowAndBinaryRecord) {
    const GdsGveSeason season(SeasonRow("s1", "0"));
    // MaxScore is the highest rank among the rewards; the list itself keeps the row's order, with
    // 300 second.
    EXPECT_EQ(season.MaxScore, 300);
    ASSERT_EQ(season.Rewards.size(), 3u);
    EXPECT_EQ(season.Rewards[1]->Rank, 300);
    EXPECT_EQ(season.GveProvinces, (std::vector<std::string>{"p1", "p2"}));
    const auto decoded = ThroughBinary(season);
    EXPECT_EQ(decoded->MaxScore, 300);
    EXPECT_EQ(decoded->DisplayStory, "ui_story");

    // An empty reward list is valid and gives a maximum of 0, whereas a missing key throws.
    Json noRewards = SeasonRow("s1", "0");
    noRewards["rewards"] = Json::array();
    EXPECT_EQ(GdsGveSeason(noRewards).MaxScore, 0);
    for (const char* key : {"rewards", "gve_provinces"}) {
        Json row = SeasonRow("s1", "0");
        row.erase(key);
        EXPECT_THROW(GdsGveSeason{row}, KeyNotFoundException) << key;
    }
}

TEST(GdsGveProvince, JsonRowAndBinaryRecord) {
    const GdsGveProvince province(ProvinceRow("p1", {"g1"}));
    EXPECT_TRUE(province.IsFinalProvince);
    ASSERT_EQ(province.UnlockStageIds.size(), 2u);
    EXPECT_EQ(province.UnlockStageIds[0]->StageIds, (std::vector<std::string>{"g1", "g2"}));
    EXPECT_EQ(province.UnlockStageIds[1]->StageIds, (std::vector<std::string>{"7"}));
    const auto decoded = ThroughBinary(province);
    EXPECT_EQ(decoded->UnlockStageIds[0]->StageIds, province.UnlockStageIds[0]->StageIds);
    EXPECT_EQ(decoded->Rewards->Items.size(), 1u);

    // The flag is not a plain nonzero test: 1 marks the final province, 2 does not.
    Json two = ProvinceRow("p1", {"g1"});
    two["if_rewards_province"] = 2;
    EXPECT_FALSE(GdsGveProvince(two).IsFinalProvince);
    for (const char* key : {"gve_stages", "province_cost"}) {
        Json row = ProvinceRow("p1", {"g1"});
        row.erase(key);
        EXPECT_THROW(GdsGveProvince{row}, KeyNotFoundException) << key;
    }
}

// The season's type picks which of the two mode ids is read: "0" takes the first argument and "1"
// the second. Within that mode the chapter is the one whose season list contains this season.
TEST_F(CoopMap, ChapterOfTheSeasonsModeIsKeptOnceFound) {
    const GdsGveSeason normal(SeasonRow("s1", "0"));
    // This first call already finds and keeps the chapter, so the later ones succeed even with
    // swapped or unknown mode ids.
    EXPECT_EQ(normal.GetSeasonPath("normal", "activity"), "pic_c1");
    ASSERT_NE(normal.GetGveChapter("normal", "activity"), nullptr);
    EXPECT_EQ(normal.GetGveChapter("activity", "normal")->DisplayName, "c1") << "cached: other ids are not read";
    EXPECT_EQ(normal.GetGveChapter("missing", "missing")->DisplayName, "c1");

    const GdsGveSeason activity(SeasonRow("s2", "1"));
    EXPECT_EQ(activity.GetSeasonPath("normal", "activity"), "pic_c2");

    // Listed by no chapter of its mode: null on every call, nothing kept.
    const GdsGveSeason stray(SeasonRow("s2", "0"));
    // s2 is listed only under "activity", but type "0" makes the season search "normal". As
    // nothing was kept, the unknown mode below is really looked up and throws, where the season
    // above still answered "c1".
    EXPECT_EQ(stray.GetGveChapter("normal", "activity"), nullptr);
    EXPECT_EQ(stray.GetSeasonPath("normal", "activity"), std::nullopt);
    EXPECT_THROW(stray.GetGveChapter("missing", "activity"), KeyNotFoundException);
}

TEST_F(CoopMap, ProvinceOfAStageAndItsName) {
    const GdsGveSeason season(SeasonRow("s1", "0"));
    EXPECT_EQ(season.GetGveStageForProvince("g3"), "p1") << "the first province in season order";
    EXPECT_EQ(season.GetGveStageForProvince("g4"), "p2");
    EXPECT_EQ(season.GetGveStageForProvince("g9"), std::nullopt);
    // A province id without a row is not skipped in the search; it throws.
    Json unknown = SeasonRow("s1", "0");
    unknown["gve_provinces"] = Json::array({"p9"});
    EXPECT_THROW(GdsGveSeason(unknown).GetGveStageForProvince("g1"), KeyNotFoundException);

    // For type 0 the number is the stage's position in the province, counted from 1, and 0 when
    // the province does not list it. Types 1 and 2 return the text with its {0} left in place.
    struct Case {
        const char* stage;
        int type;
        const char* province;
        const char* name;
    } cases[] = {
        {"g3", 0, "p1", "Stage 3"},                                // the third stage of the province
        {"g3", 0, "p2", "Stage 1"},   {"g9", 0, "p1", "Stage 0"},  // the province does not list it
        {"g1", 1, "p9", "Stage {0}"},  // a gate is named by its plain text, without a province lookup
        {"g1", 2, "p1", "Stage {0}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GdsGveStage(StageRow(c.stage, c.type)).GetStageName(c.province), c.name) << c.stage;
    // Type 0 needs the province for its number, so the unknown p9 throws here, although the gate
    // above was named with the same id.
    EXPECT_THROW(GdsGveStage(StageRow("g1", 0)).GetStageName("p9"), KeyNotFoundException);
}
