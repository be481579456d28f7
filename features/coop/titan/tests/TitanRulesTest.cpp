// The titan on show: its level (the old one while the finished titan waits for the next) and its stars from the
// titan setting's star lists, with none when there is no titan or no setting; then every rule over one table of
// titan records, the next titan's begin, and the record's attack log as read from the server.

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/titan/tests/TitanRows.h"
#include "gamedata/units/GdsMonster.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Sets no stage ids and no HP, so it suits checks of level and stars but not of name or monster.
std::shared_ptr<Titan> MakeTitan(int32_t level, int32_t oldLevel, TitanState state) {
    auto titan = std::make_shared<Titan>();
    titan->Level = level;
    titan->OldLevel = oldLevel;
    titan->State = state;
    return titan;
}

TEST(TitanRulesTest, TheLevelOnShowIsTheOldOneOnlyWhileTheNextTitanIsAwaited) {
    // The levels 8 and 3 differ, so a result shows which of the two fields was read.
    AllianceData alliance{"a1", 0, "p1"};
    EXPECT_EQ(alliance.GetTitanLevel(), 0) << "no titan";
    for (TitanState state : {TitanState::None, TitanState::Available, TitanState::Processing}) {
        alliance.Titan = MakeTitan(8, 3, state);
        EXPECT_EQ(alliance.GetTitanLevel(), 8) << static_cast<int>(state);
    }
    alliance.Titan = MakeTitan(8, 3, TitanState::WaitingNext);
    EXPECT_EQ(alliance.GetTitanLevel(), 3);
}

TEST(TitanRulesTest, WithoutATitanSettingNoLevelHasStars) {
    // Nothing has been added before this load, so the titan at level 1 gets 0 stars purely because
    // the setting is missing.
    testsupport::PlayerDesignData data;
    data.Load();
    AllianceData alliance{"a1", 0, "p1"};
    alliance.Titan = MakeTitan(1, 0, TitanState::Available);
    EXPECT_EQ(alliance.GetTitanStars(), 0);

    // Level 1 is now listed under 4 stars. The alliance is not rebuilt, so the stars must be
    // looked up on each call and not stored with the titan.
    data.Add("TitanSetting", {{"id", "1"}, {"titan_star_level", {{"4", {1}}}}});
    data.Load();
    EXPECT_EQ(alliance.GetTitanStars(), 4);
    alliance.Titan = nullptr;
    EXPECT_EQ(alliance.GetTitanStars(), 0) << "no titan";
}

}  // namespace

namespace {

// One row of the table: a record and what each rule must answer for it.
struct RuleCase {
    const char* what;
    std::optional<Json> titan;  // none: the alliance has no titan
    // True needs state 0 and HP of at least 0; a stage unknown to the design does not prevent it.
    bool available;
    const char* name;
    const char* monster;  // "" for none
    int32_t stars;
    int32_t level;
    // The record's float HP cut toward zero: 12.7 gives 12, -0.5 gives 0 and -3.5 gives -3, where
    // rounding down would give -4.
    int32_t hp;
};

class TitanRulesTableTest : public ::testing::Test {
protected:
    // The rows must be in before Load. The language keys match the bosses' display names, "titan_"
    // plus the name, which is how "now_boss" becomes "Stone Giant".
    void SetUp() override {
        titan_rows::Add(data);
        data.Load();
        testsupport::LoadLanguage({"titan_now=Stone Giant\ntitan_old=Frost Wyrm"});
    }
    // PushSetting is static, so a value one test stores would otherwise still be there for the
    // next.
    void TearDown() override { CommonData::ResetStaticFields(); }

    testsupport::PlayerDesignData data;
    AllianceData alliance{"a1", 0, "p1"};
};

}  // namespace

// While waiting, name, monster, stars, level and HP all switch to the old titan together. With
// level 7 and old level 9, the row expects level 9, 4 stars and an HP of 35 from 35.9.
TEST_F(TitanRulesTableTest, EveryRuleDescribesTheTitanOnShow) {
    using titan_rows::TitanJson;
    // Levels: 7 is listed under 3 and 4 stars (the first in table order wins), 9 under 4, 1 under none.
    const RuleCase cases[] = {
        {"no titan", std::nullopt, false, "", "", 0, 0, 0},
        {"available", TitanJson("now_stage", "old_stage", 12.7f, 35, 7, 9, 0), true, "Stone Giant", "now_boss", 3, 7,
         12},
        {"available at exactly 0 HP", TitanJson("now_stage", "old_stage", 0, 35, 9, 7, 0), true, "Stone Giant",
         "now_boss", 4, 9, 0},
        {"negative HP", TitanJson("now_stage", "old_stage", -0.5f, 35, 1, 7, 0), false, "Stone Giant", "now_boss", 0, 1,
         0},
        {"none", TitanJson("now_stage", "old_stage", 40, 35, 7, 9, -1), false, "Stone Giant", "now_boss", 3, 7, 40},
        {"processing", TitanJson("now_stage", "old_stage", 40, 35, 7, 9, 1), false, "Stone Giant", "now_boss", 3, 7,
         40},
        {"waiting: the old titan", TitanJson("now_stage", "old_stage", 40, 35.9f, 7, 9, 2), false, "Frost Wyrm",
         "old_boss", 4, 9, 35},
        {"waiting, old level in no list", TitanJson("now_stage", "old_stage", 40, -3.5f, 7, 1, 2), false, "Frost Wyrm",
         "old_boss", 0, 1, -3},
        {"stage missing from the design", TitanJson("gone_stage", "old_stage", 40, 0, 5, 9, 0), true, "", "", 3, 5, 40},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no titan and then a new object, so no field survives from the row
        // before.
        alliance.Titan = nullptr;
        if (c.titan) {
            alliance.Titan = std::make_shared<Titan>();
            // Filling the titan through the record reader checks the JSON keys and the state
            // numbers along with the rules.
            record_json::ReadChecked(*c.titan, *alliance.Titan);
        }
        EXPECT_EQ(alliance.CheckTitanAvailable(), c.available);
        EXPECT_EQ(alliance.GetTitanName(), c.name);
        const GdsMonster* monster = alliance.GetTitanMonster();
        // A missing monster is a null pointer; it is compared as "" so that such rows fit the same
        // table.
        EXPECT_EQ(monster ? monster->Id : std::string(), c.monster);
        EXPECT_EQ(alliance.GetTitanStars(), c.stars);
        EXPECT_EQ(alliance.GetTitanLevel(), c.level);
        EXPECT_EQ(alliance.GetTitanHp(), c.hp);
    }
}

// The numbers keep the two sources apart: the end time is 5000, while the cycle gives 100 + 3600 +
// 600 = 4300.
TEST_F(TitanRulesTableTest, TheNextBeginIsTheCycleEndWhileProcessingAndTheEndTimeOtherwise) {
    alliance.Titan = std::make_shared<Titan>();
    alliance.Titan->EndTime = 5000;
    alliance.Titan->CycleBeginTime = 100;
    CommonData::PushSetting = std::make_shared<PushSetting>();
    CommonData::PushSetting->TitanLife = 3600;
    CommonData::PushSetting->TitanCd = 600;
    for (TitanState state : {TitanState::None, TitanState::Available, TitanState::WaitingNext}) {
        alliance.Titan->State = state;
        EXPECT_EQ(alliance.GetNextTitanBeginTime(), 5000) << static_cast<int>(state);
    }
    alliance.Titan->State = TitanState::Processing;
    EXPECT_EQ(alliance.GetNextTitanBeginTime(), 100 + 3600 + 600) << "the end time is ignored";
    // A login reply without the push setting counts neither the life nor the pause.
    CommonData::PushSetting = nullptr;
    EXPECT_EQ(alliance.GetNextTitanBeginTime(), 100);
}

TEST_F(TitanRulesTableTest, TheRecordReadsItsAttackLogAndRefusesAMalformedOne) {
    Json json = titan_rows::TitanJson("now_stage", "old_stage", 1, 0, 1, 0, 0);
    // 4000000000 is above the 32-bit signed limit of 2147483647, so a narrower field could not
    // hold it.
    json["hit_records"] = {{"k1", {{"player_id", "p2"}, {"damage", 300}, {"time", 4000000000LL}}}};
    Titan titan;
    record_json::ReadChecked(json, titan);
    // Stops the test when the log is empty, because the next line dereferences its first entry.
    ASSERT_EQ(titan.HitRecords.size(), 1u);
    const TitanHitRecord& hit = titan.HitRecords.begin()->second;
    EXPECT_EQ(hit.PlayerId, "p2");
    EXPECT_EQ(hit.Damage, 300);
    EXPECT_EQ(hit.Time, 4000000000LL) << "times are 64-bit";
    // Text in place of a number must raise an error from inside the nested record, not pass as a
    // damage of 0.
    json["hit_records"]["k1"]["damage"] = "lots";
    EXPECT_THROW(record_json::ReadChecked(json, titan), record_json::JsonReadError);
}
