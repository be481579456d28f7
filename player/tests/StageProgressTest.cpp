// Stage progress: campaign positions, the furthest stages of the campaign and of a romance, the finish checks
// and the history book's lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace {

using Json = nlohmann::ordered_json;
using Mode = GdsEnumStageMode;
using Position = SeasonProvinceStageInfo;
using testsupport::Texts;

// Stage ids "season-province-stage" of a province's stages 1 to count.
Texts Numbered(const std::string& prefix, int count) {
    Texts ids;
    for (int i = 1; i <= count; ++i) ids.push_back(prefix + "-" + std::to_string(i));
    return ids;
}

// Season 1: provinces of 99, 10 and 5 stages; season 2: one province of 3 stages (the romance chapter of "r").
// Province "tail" ends on a story stage after a boss stage; "story" has no battle at all.
class StageProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserData::ResetStaticFields();
        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2", "p3"}));
        data.Add("Season", testsupport::SeasonRow("2", {"q1"}));
        data.Add("Season", testsupport::SeasonRow("7", {"tail"}));
        data.Add("Province", testsupport::ProvinceRow("p1", Numbered("1-1", 99)));
        data.Add("Province", testsupport::ProvinceRow("p2", Numbered("1-2", 10)));
        data.Add("Province", testsupport::ProvinceRow("p3", Numbered("1-3", 5)));
        data.Add("Province", testsupport::ProvinceRow("q1", Numbered("2-1", 3)));
        data.Add("Province", testsupport::ProvinceRow("tail", {"fight", "boss", "epilogue"}));
        data.Add("Province", testsupport::ProvinceRow("story", {"epilogue"}));
        data.Add("Stage", testsupport::StageRow("fight", "enemies"));
        data.Add("Stage", testsupport::StageRow("boss", "boss_only"));
        data.Add("Stage", testsupport::StageRow("epilogue", "empty"));
        data.Add("BattleView", testsupport::BattleLayoutRow("enemies", {"m1"}));
        data.Add("BattleView", testsupport::BattleLayoutRow("boss_only", {}, {"b1"}));
        data.Add("BattleView", testsupport::BattleLayoutRow("empty", {}));
        data.Add("Romance", testsupport::RomanceRow("r", "2", 5));
        data.Add("Romance", testsupport::RomanceRow("tale", "7", 2));
        data.Add("Romance", testsupport::RomanceRow("lost", "99", 1));
        data.Load();
    }
    void TearDown() override { UserData::ResetStaticFields(); }

    // A player whose campaign (key "stages") or history records are given as JSON.
    static std::shared_ptr<UserData> Player(const std::string& key, const std::string& records) {
        return UserData::GetUserDataFromJson(R"({"id": "p1", ")" + key + R"(": )" + records + "}");
    }
    static std::string Record(const std::string& id, const std::string& stars, int defaulted = 1) {
        return "\"" + id + R"(": {"id": ")" + id + R"(", "stars": )" + stars + R"(, "defaulted": )" +
               std::to_string(defaulted) + "}";
    }

    testsupport::PlayerDesignData data;
};

}  // namespace

TEST_F(StageProgressTest, PositionsComeFromTheSeasonTableOnFirstUseUntilTheReset) {
    const Position* position = UserData::GetSeasonProvinceStageInfo("1-3-5");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(*position, (Position{1, 3, 5}));
    EXPECT_EQ(UserData::GetSeasonProvinceStageInfoValue(position), 10305);
    EXPECT_EQ(UserData::GetSeasonProvinceStageInfoValue(UserData::GetSeasonProvinceStageInfo("2-1-1")), 20101);
    EXPECT_EQ(UserData::GetSeasonProvinceStageInfo("nowhere"), nullptr);
    EXPECT_EQ(UserData::GetSeasonProvinceStageInfoValue(nullptr), 0);

    // A table built before the design data changed is kept until the reset clears it.
    data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2"}));
    data.Add("Season", testsupport::SeasonRow("2", {"p3"}));
    data.Load();
    EXPECT_EQ(*UserData::GetSeasonProvinceStageInfo("1-3-5"), (Position{1, 3, 5}));
    UserData::ResetStaticFields();
    EXPECT_EQ(*UserData::GetSeasonProvinceStageInfo("1-3-5"), (Position{2, 1, 5}));
}

TEST_F(StageProgressTest, TheFurthestCampaignPositionComparesValues) {
    struct Case {
        std::string records;
        Position any;   // over every record
        Position hard;  // over the records with stars in Hard
    };
    const std::vector<Case> cases{
        {"{}", {1, 1, 1}, {1, 1, 1}},
        {"null", {1, 1, 1}, {1, 1, 1}},
        {"{" + Record("1-3-5", R"({"hard": 3})") + "," + Record("2-1-1", R"({"easy": 1, "normal": 2})") + "}",
         {2, 1, 1},
         {1, 3, 5}},
        {"{" + Record("1-1-99", R"({"hard": 1})") + "," + Record("1-2-10", R"({"hard": 1})") + "}",
         {1, 2, 10},
         {1, 2, 10}},
        // Stages no season lists are skipped; a record counts for the first walk whatever its stars.
        {"{" + Record("nowhere", R"({"hard": 1})") + "," + Record("1-1-2", "{}", 0) + "}", {1, 1, 2}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        auto user = Player("stages", c.records);
        EXPECT_EQ(user->SeasonProvinceStageInfo(), c.any) << c.records;
        EXPECT_EQ(UserData::GetSeasonProvinceStageInfo(*user, Mode::Hard), c.hard) << c.records;
    }
    auto user = Player("stages", "{" + Record("2-1-1", R"({"easy": 1, "normal": 2})") + "}");
    EXPECT_EQ(UserData::GetSeasonProvinceStageInfo(*user, Mode::Normal), (Position{2, 1, 1}));
}

TEST_F(StageProgressTest, TheFurthestRomancePositionStaysInsideItsChapter) {
    auto none = Player("history_stages", "null");
    EXPECT_EQ(none->RomanceProvinceStageInfo("r", Mode::Easy), (Position{2, 1, 1})) << "the chapter's start";
    EXPECT_EQ(none->RomanceProvinceStageInfo("unknown", Mode::Easy), (Position{1, 1, 1}));
    EXPECT_EQ(none->RomanceProvinceStageInfo("lost", Mode::Easy), (Position{99, 1, 1})) << "a chapter without season";

    auto user =
        Player("history_stages", "{" + Record("2-1-3", R"({"hard": 3})") + "," + Record("2-1-2", R"({"easy": 3})") +
                                     "," + Record("1-3-5", R"({"easy": 3})") + "}");
    EXPECT_EQ(user->RomanceProvinceStageInfo("r", Mode::Hard), (Position{2, 1, 3}));
    EXPECT_EQ(user->RomanceProvinceStageInfo("r", Mode::Easy), (Position{2, 1, 2})) << "1-3-5 lies outside";
    auto campaign = Player("stages", "{" + Record("2-1-3", R"({"easy": 3})") + "}");
    EXPECT_EQ(campaign->RomanceProvinceStageInfo("r", Mode::Easy), (Position{2, 1, 1})) << "campaign records not read";
}

TEST_F(StageProgressTest, AProvinceIsDecidedByItsLastStageWithABattle) {
    struct Case {
        std::string records;
        bool hardCampaign;  // "tail" finished in Hard by the campaign records
        bool easyCampaign;
    };
    for (const Case& c : std::vector<Case>{
             {"{" + Record("boss", R"({"hard": 1})") + "}", true, false},
             {"{" + Record("fight", R"({"hard": 1, "easy": 1})") + "," + Record("epilogue", R"({"easy": 1})") + "}",
              false, false},
             {"null", false, false}}) {
        auto user = Player("stages", c.records);
        EXPECT_EQ(UserData::FinishCurrentProvince(*user, "tail", false, Mode::Hard), c.hardCampaign) << c.records;
        EXPECT_EQ(UserData::FinishCurrentProvince(*user, "tail", false, Mode::Easy), c.easyCampaign) << c.records;
        EXPECT_FALSE(UserData::FinishCurrentProvince(*user, "tail", true, Mode::Hard)) << "no history records";
        EXPECT_EQ(UserData::FinishCurrentSeason(*user, "7", Mode::Hard), c.hardCampaign) << c.records;
    }
    auto user = Player("history_stages",
                       "{" + Record("boss", R"({"hard": 1})") + "," + Record("epilogue", R"({"hard": 1})") + "}");
    EXPECT_TRUE(UserData::FinishCurrentProvince(*user, "tail", true, Mode::Hard));
    EXPECT_TRUE(UserData::FinishCurrentRomance(*user, "tale", Mode::Hard));
    EXPECT_FALSE(UserData::FinishCurrentSeason(*user, "7", Mode::Hard)) << "the season reads the campaign";
    EXPECT_FALSE(UserData::FinishCurrentProvince(*user, "story", true, Mode::Hard)) << "no battle: never finished";
    for (const char* missing : {"unknown", "lost"})
        EXPECT_FALSE(UserData::FinishCurrentRomance(*user, missing, Mode::Hard));
    EXPECT_FALSE(UserData::FinishCurrentProvince(*user, "unknown", true, Mode::Hard));
    EXPECT_FALSE(UserData::FinishCurrentSeason(*user, "unknown", Mode::Hard));
}

TEST_F(StageProgressTest, AStageIsFinishedInAModeByItsExactKeyOnceCleared) {
    auto user =
        Player("stages", "{" + Record("fight", R"({"easy": 3})") + "," + Record("boss", R"({"easy": 3})", 0) + "}");
    user->HistoryStages.emplace().insert_or_assign("fight", user->Stages->at("fight"));
    user->Stages->erase("fight");
    struct Case {
        const char* stage;
        const char* mode;
        bool history;
        bool finished;
    };
    for (const Case& c :
         {Case{"fight", "easy", true, true}, Case{"fight", "Easy", true, false}, Case{"fight", "", true, false},
          Case{"fight", "easy", false, false}, Case{"boss", "easy", false, false}, Case{"fight", "hard", true, false}})
        EXPECT_EQ(UserData::CurrentStageFinishModes(*user, c.stage, c.mode, c.history), c.finished)
            << c.stage << " " << c.mode << " " << c.history;
}

TEST_F(StageProgressTest, FightTimesNeedStarsInTheModeAndACloneOwnsItsMaps) {
    auto user = Player("stages", R"({"s": {"id": "s", "defaulted": 2, "stars": {"hard": 3, "easy": 1},
        "fight_times": {"easy": 4, "normal": 6}}})");
    const Stage& stage = user->Stages->at("s");
    EXPECT_EQ(stage.GetFightTimes("hard"), 0) << "stars without a count";
    EXPECT_EQ(stage.GetFightTimes("easy"), 4);
    EXPECT_EQ(stage.GetFightTimes("normal"), 0) << "a count without stars";

    Stage copy = stage.Clone();
    copy.Stars->insert_or_assign("normal", 1);
    copy.FightTimes->insert_or_assign("easy", 5);
    EXPECT_EQ(copy.GetFightTimes("normal"), 6);
    EXPECT_EQ(stage.GetFightTimes("easy"), 4);
    EXPECT_FALSE(stage.HasStars("normal"));
    EXPECT_EQ(copy.Id + std::to_string(static_cast<int>(copy.Defaulted)), "s2");
}

TEST_F(StageProgressTest, LettersAreListedNewestFirstAndRebuiltWhenTheirNumberChanges) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "history_letters": {
        "9": {"id": "9", "time": 1}, "10": {"id": "10", "time": 2}, "2": {"id": "2", "time": 3}}})");
    const auto ids = [&] {
        std::vector<std::string> list;
        for (const HistoryLetter* letter : user->GetHistoryLetterList()) list.push_back(letter->Id);
        return list;
    };
    EXPECT_EQ(ids(), (Texts{"10", "9", "2"}));
    user->HistoryLetters->at("9").IsReply = true;
    EXPECT_TRUE(user->GetHistoryLetterList()[1]->IsReply) << "the list holds the map's records";
    user->HistoryLetters->insert_or_assign("11", HistoryLetter{"11", 4, false});
    EXPECT_EQ(ids(), (Texts{"11", "10", "9", "2"}));
    user->HistoryLetters.reset();
    EXPECT_TRUE(user->GetHistoryLetterList().empty());
}

TEST_F(StageProgressTest, VisibleRomancesAreTheKnownOnesByOrder) {
    data.Add("Romance", testsupport::RomanceRow("3", "2", 2));
    data.Add("Romance", testsupport::RomanceRow("1", "2", 5));
    data.Load();
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1"})");
    const Texts listed{"3", "1", "x"};
    user->InitRomance(&listed);
    EXPECT_EQ(user->VisibleHistoryList, (Texts{"3", "1"}));
    const Texts reversed{"1", "x", "3"};
    user->InitRomance(&reversed);
    EXPECT_EQ(user->VisibleHistoryList, (Texts{"3", "1"}));
    user->InitRomance(nullptr);
    EXPECT_TRUE(user->VisibleHistoryList.empty());
}
