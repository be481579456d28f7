// The co-op map record and the co-op rules of the alliance mirror, on a small design built with the table writer.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "gamedata/units/GdsMonster.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;
using S = GveStageStatus;

// Checks the co-op rules without a server or a scene, by setting record fields directly and asking
// GveData and AllianceData for the outcome. Every test starts from a fresh design table and a
// fresh alliance whose map g1 has a full time window but no stage list. Tests that depend on stage
// states install a list through Stages and may then edit single stages through Map. Both reach the
// record the alliance itself holds, so a change shows in the next rule call.
class GveRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        coop_rows::Add(data);
        data.Load();
        alliance = std::make_shared<AllianceData>("a7", 1000, "p1");
        // Three stars alone meet the unlock threshold of g1, so a test that says nothing about
        // stars or power works on an unlocked map.
        alliance->MaxTitanStar = 3;
        GveData& map = alliance->GveData["g1"];
        // The five times all differ, so a check at a border shows which field the rule reads.
        map.ViewStartTime = 1000;
        map.FightStartTime = 1100;
        map.FightEndTime = 1200;
        map.ViewEndTime = 1300;
        map.NextTime = 2000;
    }
    GveData& Map() { return alliance->GveData["g1"]; }
    // The stage list of g1 with the given statuses.
    void Stages(std::vector<std::pair<std::string, S>> stages) {
        // The pointer is null until a list arrives, so it is created here. A second call replaces
        // the whole list, and a stage left out is then absent, which is not the same as Free.
        Map().StageData = std::make_shared<GveData::StageMap>();
        for (const auto& [id, status] : stages) {
            GveStageData& stage = (*Map().StageData)[id];
            // The id is stored in the stage as well as being its key, so both must be kept equal.
            stage.GveStageId = id;
            stage.GveStageStatus = status;
        }
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<AllianceData> alliance;
};

}  // namespace

TEST_F(GveRulesTest, TheRecordReadsItsKeysWithTheStageListAbsentUntilSent) {
    const Json json = Json::parse(R"({"view_start_time": 1, "start_time": 2, "end_time": 3, "view_end_time": 4,
        "next_time": 5, "member_score": {"p1": 7}, "success_season_ids": {"s1": false}, "choice_map_id": "s2",
        "manual_choice": true,
        "simple_records": {"r1": {"stage_id": "a1", "player_id": "p2", "time": 9, "damage": 40, "score": 6,
                                  "id": "r1", "nickname": "Ann"}}})");
    GveData map;
    record_json::ReadCheckedFields(json, map);
    EXPECT_EQ(map.NextTime, 5);
    EXPECT_EQ(map.ChoiceGveSeasonId, "s2");
    // With no "stage" key the pointer stays null, which keeps "not sent yet" apart from a list
    // with no stages.
    EXPECT_EQ(map.StageData, nullptr);
    ASSERT_TRUE(map.SimpleRecord.contains("r1"));
    EXPECT_EQ(map.SimpleRecord.at("r1").PlayerName, "Ann");
    EXPECT_EQ(map.SimpleRecord.at("r1").Damage, 40);
    EXPECT_TRUE(map.CheckPlayerHaveFight("p1"));
    // p2 appears as the player of record r1 but has no entry in member_score, and only the score
    // entry counts as having fought.
    EXPECT_FALSE(map.CheckPlayerHaveFight("p2"));
    EXPECT_TRUE(map.GetGveSeasonUnlock("s2")) << "only the presence of the key counts, not its value";
    EXPECT_FALSE(map.GetGveSeasonUnlock("s3"));
    EXPECT_TRUE(map.GetGveSeasonUnlock("s1")) << "no prerequisite";

    // The copy differs from the first input only by the added list, so the list is the sole cause
    // of the different outcome.
    Json withStages = json;
    withStages["stage"] = Json::parse(R"({"a1": {"id": "a1", "status": 3}})");
    GveData listed;
    record_json::ReadCheckedFields(withStages, listed);
    ASSERT_NE(listed.FindStage("a1"), nullptr);
    EXPECT_EQ(listed.FindStage("a1")->GveStageStatus, S::Killed);
    EXPECT_EQ(listed.FindStage("a2"), nullptr);
}

TEST_F(GveRulesTest, TheWindowEndMovesTheTimesToTheNextAndKeepsTheSeasons) {
    GveData& map = Map();
    // Everything the window end should clear or keep gets a value first, otherwise the checks
    // after GveEnd would pass on defaults.
    map.MemberScore.insert_or_assign("p1", 10);
    map.MapStatus.insert_or_assign("s1", true);
    map.ChoiceGveSeasonId = "s2";
    map.ManualChoice = true;
    map.SimpleRecord["r1"].RecordId = "r1";
    Stages({{"a1", S::Killed}});
    EXPECT_TRUE(map.GetGveOpen(1100));
    // The open range runs from the fight start to the view end, settlement included. GetGveStatus
    // treats the same moment differently: at 1300 it already answers NotOpened.
    EXPECT_TRUE(map.GetGveOpen(1300)) << "both ends included";
    EXPECT_FALSE(map.GetGveOpen(1099));
    EXPECT_FALSE(map.GetGveOpen(1301));

    map.GveEnd();
    // All four times collapse onto NextTime, 2000.
    EXPECT_EQ((std::vector<int64_t>{map.ViewStartTime, map.FightStartTime, map.FightEndTime, map.ViewEndTime}),
              (std::vector<int64_t>{2000, 2000, 2000, 2000}));
    EXPECT_TRUE(map.MemberScore.empty());
    EXPECT_TRUE(map.SimpleRecord.empty());
    EXPECT_FALSE(map.ManualChoice);
    EXPECT_EQ(map.StageData, nullptr);
    // The chosen season outlives the reset even though the flag marking it as a manual choice does
    // not.
    EXPECT_EQ(map.ChoiceGveSeasonId, "s2");
    EXPECT_TRUE(map.MapStatus.contains("s1"));
}

TEST_F(GveRulesTest, EitherThresholdUnlocksTheMapAndThePhaseFollowsTheWindow) {
    struct Case {
        int32_t stars;
        int32_t power;
        std::string id;
        int64_t time;
        GveDataStatus status;
    };
    // Three stars or 500 power is enough, and 2 with 499 misses both. Each phase includes its
    // start and excludes its end: 1199 is Fighting, 1200 Settlement. The stretch between view
    // start and fight start has no phase of its own, so 1099 is NotOpened. An empty or unknown id
    // is Lock whatever the stars and power, while g2 is unlocked but has no window set.
    const std::vector<Case> cases{
        {2, 499, "g1", 1150, GveDataStatus::Lock},     {3, 0, "g1", 1150, GveDataStatus::Fighting},
        {0, 500, "g1", 1150, GveDataStatus::Fighting}, {3, 500, "", 1150, GveDataStatus::Lock},
        {3, 0, "g1", 1099, GveDataStatus::NotOpened},  {3, 0, "g1", 1100, GveDataStatus::Fighting},
        {3, 0, "g1", 1199, GveDataStatus::Fighting},   {3, 0, "g1", 1200, GveDataStatus::Settlement},
        {3, 0, "g1", 1299, GveDataStatus::Settlement}, {3, 0, "g1", 1300, GveDataStatus::NotOpened},
        {3, 0, "g2", 1150, GveDataStatus::NotOpened},  {3, 0, "unknown", 1150, GveDataStatus::Lock},
    };
    for (const Case& c : cases) {
        alliance->MaxTitanStar = c.stars;
        alliance->HistoricMemberPower = c.power;
        EXPECT_EQ(alliance->GetGveStatus(c.time, c.id), c.status)
            << c.id << " at " << c.time << " with " << c.stars << " stars and power " << c.power;
    }
}

TEST_F(GveRulesTest, TheDefaultSeasonIsTheFurthestUnlockedOne) {
    struct Case {
        std::string map;
        std::vector<std::string> cleared;
        std::string season;
    };
    // A season looks only at its direct prerequisite: with s2 cleared and s1 not, s3 is still the
    // answer.
    const std::vector<Case> cases{
        {"g1", {}, "s1"},     {"g1", {"s1"}, "s2"}, {"g1", {"s1", "s2"}, "s3"},
        {"g1", {"s2"}, "s3"}, {"g2", {}, "t1"},  // all locked: the first season of the first chapter that has seasons
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        // The empty id goes to the rule call only; indexing with it would add a record under an
        // empty key.
        GveData& map = alliance->GveData[c.map.empty() ? "g1" : c.map];
        // The g1 record is shared by several cases, so seasons cleared by an earlier one must go.
        map.MapStatus.clear();
        for (const std::string& id : c.cleared) map.MapStatus.insert_or_assign(id, true);
        EXPECT_EQ(alliance->GetDefaultSeasonId(c.map), c.season) << c.map << " with " << c.cleared.size();
    }
}

TEST_F(GveRulesTest, AProvinceOpensWhenSomeUnlockListIsAllKilled) {
    Stages({{"a1", S::Killed}, {"a2", S::Killed}, {"b1", S::Free}, {"b2", S::Revive}});
    struct Case {
        std::string province;
        bool open;
    };
    // Lists are alternatives, and within one list every stage must be killed. They are tried in
    // order, and an empty list opens the province only when it comes first.
    const std::vector<Case> cases{
        {"p1", true},                     // no lists
        {"q_first_met", true},            // the later list does not matter
        {"q_and_fails", false},           // a1 killed, b2 reviving
        {"q_empty_first", true},          // an empty first list
        {"q_empty_after_failed", false},  // an empty list after a failed one
        {"q_second_met", true},
        {"q_unknown_stage", false},  // a stage the list does not hold is not killed
        {"p2", true},
        {"p3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(alliance->GetProvinceUnlockStatus("g1", c.province), c.open) << c.province;

    Map().StageData.reset();
    EXPECT_FALSE(alliance->GetProvinceUnlockStatus("g1", "p2")) << "without a stage list nothing is killed";
    EXPECT_TRUE(alliance->GetProvinceUnlockStatus("g1", "p1"));
}

// The mask looks one step back: it takes the stages in a province's unlock lists, finds the
// provinces of the season holding them, and asks whether those are open. It does not ask whether
// the province itself is open, so p3 passes while b1 is still Free.
TEST_F(GveRulesTest, TheMaskFollowsTheProvincesHoldingTheListedStages) {
    Stages({{"a1", S::Killed}, {"a2", S::Killed}, {"b1", S::Free}});
    EXPECT_TRUE(alliance->GetProvinceLastMaskStatus("g1", "s1", "p1"));
    EXPECT_TRUE(alliance->GetProvinceLastMaskStatus("g1", "s1", "p2")) << "p1 holds a1 and a2 and is open";
    EXPECT_TRUE(alliance->GetProvinceLastMaskStatus("g1", "s1", "p3")) << "p2 holds b1 and is open";
    (*Map().StageData)["a2"].GveStageStatus = S::Fighting;
    EXPECT_FALSE(alliance->GetProvinceLastMaskStatus("g1", "s1", "p3")) << "p2 closed again";
    // p2 itself is closed now, yet its answer stays true because it depends on p1, which has no
    // unlock lists.
    EXPECT_TRUE(alliance->GetProvinceLastMaskStatus("g1", "s1", "p2"));
    EXPECT_FALSE(alliance->GetProvinceLastMaskStatus("g1", "s1", "q_unknown_stage")) << "no province holds zz";
}

TEST_F(GveRulesTest, ScoresCountFormerMembersInTheTotalButNotInTheRanking) {
    // "gone" is left out of the members on purpose and exists only in the score table.
    for (const char* id : {"p1", "p2", "p3"})
        alliance->AllianceMemberData.insert_or_assign(id, std::make_shared<MemberData>());
    GveData& map = Map();
    map.MemberScore.insert_or_assign("p1", 30);
    map.MemberScore.insert_or_assign("gone", 50);
    map.MemberScore.insert_or_assign("p2", 70);
    map.MemberScore.insert_or_assign("p3", 40);
    // 30 + 50 + 70 + 40, with the 50 of "gone" included. By score "gone" would rank second, but
    // the ranking below skips it.
    EXPECT_EQ(alliance->GetGveTotalScore("g1"), 190);
    EXPECT_EQ(alliance->GetGveRankList("g1"), (std::vector<std::string>{"p2", "p3", "p1"}));
    EXPECT_EQ(alliance->GetMemberScore("g1", "gone"), 50);
    EXPECT_EQ(alliance->GetMemberScore("g1", "nobody"), 0);

    map.MemberScore.insert_or_assign("p1", INT32_MAX);
    map.MemberScore.erase("gone");
    map.MemberScore.erase("p3");
    // Only p1 and p2 are left: INT32_MAX + 70 passes the limit by one to reach INT32_MIN, then
    // adds the other 69.
    EXPECT_EQ(alliance->GetGveTotalScore("g1"), INT32_MIN + 69) << "the sum wraps";
}

TEST_F(GveRulesTest, TheHolderCardAndTheBossComeFromTheHeldStage) {
    Stages({{"a1", S::Selection}, {"a2", S::Free}});
    GveStageData& held = (*Map().StageData)["a1"];
    held.PlayerId = "p2";
    held.PlayerName = "Ann";
    held.PlayerAvatar = "av3";
    held.PlayerLevel = 12;
    held.MonsterId = "boss";
    (*Map().StageData)["a2"].MonsterId = "no_such_monster";

    // The card is filled from the holder fields stored in the stage; this test registers no member
    // p2, so a lookup among the members is not what supplies the name and level.
    const std::shared_ptr<MemberData> card = alliance->GetPlayerInfo("g1", "a1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(std::tie(card->PlayerId, card->PlayerName, card->PlayerAvatar, card->PlayerLevel),
              std::make_tuple("p2", "Ann", "av3", 12));
    EXPECT_EQ(std::tie(card->AllianceId, card->PlayerPosId, card->LastLoginTime, card->RankInAlliance),
              std::make_tuple("", "", 0, 0))
        << "the rest default";
    ASSERT_NE(alliance->GetStageBossInfo("g1", "a1"), nullptr);
    EXPECT_EQ(alliance->GetStageBossInfo("g1", "a1")->Id, "boss");
    EXPECT_EQ(alliance->GetStageBossInfo("g1", "a2"), nullptr) << "a monster the table lacks";
    EXPECT_EQ(alliance->GetStageBossInfo("g1", "b1"), nullptr) << "a stage the list lacks";
    EXPECT_EQ(alliance->GetPlayerInfo("g1", "b1"), nullptr);
    EXPECT_EQ(AllianceData::GetGdsStageSkill("a1"), nullptr) << "no such stage in the design";
}
