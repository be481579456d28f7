// The PVE hub's models and red points over a small design table and a player held by the update manager.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/quest/QuestCommands.h"
#include "features/quest/hub/PveListModelViews.h"
#include "features/quest/hub/PveListRedPointListener.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/facade/JumpTargets.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace pve_hub_model_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::Texts;

// The fixture writes this value into the quest requirement, the player's default level and the
// history open condition, so kQuestLevel - 1 is enough to lock those entries. The expected text
// "Unlock at 10" spells the number out and has to change along with it.
constexpr int32_t kQuestLevel = 10;

// A command of a wire name whose outcome the test announces itself.
class NamedCommand : public AbstractCommand {
public:
    // The tests pass the command object straight to ExecuteSuccessEvent, so the name and the
    // announced kind are what a listening model can tell one case from another by.
    explicit NamedCommand(std::string name) : AbstractCommand(0, nullptr), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    // Empty because the tests announce an outcome with no change to the held player behind it.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::string name_;
};

// A cost met from the player level on.
Json LevelCost(int32_t level) { return Json::array({Json::array({"b", Json::array({"p-level", level, -1})})}); }

// Builds a fight_cost list with a single entry, so the first cost alone decides. For the level 10
// player, 1 passes and 99 fails.
Json StageWithFightCost(const std::string& id, int32_t level) {
    Json row = testsupport::StageRow(id, "bv");
    row["fight_cost"] = Json::array({LevelCost(level)});
    return row;
}

// Each test starts from the same design rows and a plain level 10 player, then calls one of the
// Hold helpers to swap in the player it needs. The models and the red point rules read that player
// and the clock from statics of UserDataUpdateManager, so a test sets those up first and calls
// UpdateInternalData or a rule afterwards.
class PveHubModelTest : public ::testing::Test {
protected:
    // Rows are added first, Load follows the last of them, and the player is held at the end, once
    // the design data is in place. A new row has to go in before Load.
    void SetUp() override {
        data.Setting.QuestRequirement = kQuestLevel;
        // Each province gets two stage ids, such as pa1 and pa2 for pa. Of these ids only pa1,
        // pa2, pb1 and pc1 have stage rows below, which covers the provinces that the quest rule
        // cases reach by index 0, 1 and 2.
        for (const char* id : {"pa", "pb", "pc", "pd"})
            data.Add("Province", testsupport::ProvinceRow(id, {std::string(id) + "1", std::string(id) + "2"}, 500));
        // The two daily provinces hold d1 to d4 between them, so the daily rule can be tried with
        // a gap in the first or in the second.
        data.Add("Province", testsupport::ProvinceRow("daily1", {"d1", "d2", "d3"}));
        data.Add("Province", testsupport::ProvinceRow("daily2", {"d4"}));
        data.Add("Stage", StageWithFightCost("pa1", 1));
        data.Add("Stage", StageWithFightCost("pa2", 1));
        data.Add("Stage", StageWithFightCost("pb1", 99));
        data.Add("Stage", testsupport::StageRow("pc1", "bv"));  // no fight-cost list at all
        // The fight_cost list is read by stage level counted from 1: level 1 takes the cost of
        // player level 1 and passes, level 2 takes 99 and fails, and levels 0 and 3 fall outside.
        // The unlock cost of 5 locks a level 4 player.
        data.Add("ChallengeBattleSetting", Json{{"id", "1"},
                                                {"name", "s"},
                                                {"boss_stage_index", Json::array()},
                                                {"elite_stage_index", Json::array()},
                                                {"fight_cost", Json::array({LevelCost(1), LevelCost(99)})},
                                                {"unlock_cost", LevelCost(5)}});
        // Ranks count from 0 and the view count is 5, so ranks 0 to 5 are shown as "1" to "6" and
        // rank 6 reads as unranked.
        data.Add("WorldBoss",
                 Json{{"id", "0"}, {"name", "boss"}, {"view_ranking_list", 5}, {"player_cost", LevelCost(1)}});
        // With a collect time of 1000, a duration of 3600 makes the idle period full at 4600 and
        // not yet at 4599.
        data.Add("TrainTowerSetting", Json{{"id", "1"},
                                           {"name", "t"},
                                           {"daily_fights_price", Json::array()},
                                           {"time_reward_duration", 3600},
                                           {"unlock_cost", LevelCost(1)}});
        // The event tower t1 begins with this battle, and its three normal stages set the top: win
        // level 2 reads "Floor 2" and win level 3 reads "Cleared".
        Json battle = testsupport::ChallengeBattleRow("cb1", Json::array());
        battle["normal_stages"] =
            Json::array({Json{{"monster_level_formula", "lv"}}, Json{{"monster_level_formula", "lv"}},
                         Json{{"monster_level_formula", "lv"}}});
        data.Add("ChallengeBattle", battle);
        // The view window runs from 500 to 4000 and the fight window from 1000 to 3000 inside it,
        // so 2000 lies in both and 3500 lies in the view window alone.
        data.Add("EventTower", Json::parse(R"({"id": "t1", "name": "tower", "display_name": "tower_name",
            "init_battle": "cb1", "player_requirements": [["b", ["p-level", 1, -1]]], "lose_cost": [],
            "schedule": [{"view_time_start": 500, "view_time_end": 4000, "fight_time_start": 1000,
                          "fight_time_end": 3000}],
            "progress_chest": [], "rank_rewards": [], "popup_duration": 0, "popup_title": ""})"));
        data.Add("HistorySetting", Json{{"id", "1"}, {"name", "h"}, {"open_condition", LevelCost(kQuestLevel)}});
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce1", "name": "e", "display_name": "ce_name",
            "event_position": 1, "entry_prefab": "entry", "begin_drama": "drama1", "op_area": [], "requirement": [],
            "challenge_modes": []})"));
        // The world boss's image: boss stage, campaign stage, battle view, first boss.
        data.Add("WorldBossStage", Json{{"id", "ws1"}, {"name", "s"}, {"boss_stage", "st9"}});
        // No Stage row has the id "missing", which gives the image test a link that breaks at its
        // first step.
        data.Add("WorldBossStage", Json{{"id", "ws2"}, {"name", "s"}, {"boss_stage", "missing"}});
        data.Add("Stage", testsupport::StageRow("st9", "bvb"));
        Json view = testsupport::BattleViewRow("bvb", 1, Json::array(), Json::array(),
                                               {{"formation", "f"}, {"enemy_id", {"boss1"}}, {"weight", 1}});
        // boss1 comes first and has a Monster row with an image. boss2 has no row, so the expected
        // image depends on the first id being taken.
        view["boss_id"] = Json::array({"boss1", "boss2"});
        data.Add("BattleView", view);
        Json boss = testsupport::MonsterRow("boss1", ElementEnum::Green, 1);
        boss["world_boss_img"] = "Boss/Img";
        data.Add("Monster", boss);
        // Has to stay ahead of Load, since it adds rows as well.
        AddQuestSets();
        data.Load();
        // A key that is not loaded here comes out as "~" and the key, which is why some tests
        // expect texts like "~ui_event_not_opened". Adding such a key to this table changes those
        // expectations.
        testsupport::LoadLanguage(
            {"unlock_at_level=Unlock at {0}\nui_unranked=Unranked\n"
             "ui_not_challenged_yet=Not yet\nui_challenge_battle_clearance=Cleared\n"
             "ui_trial_tower_floor=Floor {0}\nui_not_available=N/A\nhero_level_n=Lv {0}\n"
             "gvg_war_end_cd=Ends in\n"});
        Hold(Json::object());
    }
    // The player, the clock, the combined red point and the first-show flags are static and
    // outlive the fixture. Without this reset, a test that expects a red point on the first update
    // would depend on which tests ran before it.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::Time = 0;
        PveListRedPointListener::ResetStaticFields();
        // Bound by reference, so the assignment writes into the dictionary itself and every slot
        // present becomes a first show again.
        for (auto& [kind, first] : PveListItemModelView::ItemFirstShowDic) first = true;
        PveDailyQuestModelView::FirstShow = true;
    }

    // Quest sets by design: started ones from 100, "zero" not started, "bare" without an entry template.
    void AddQuestSets() {
        // All sets share the same four provinces, so a player's province_index of 0 to 3 selects
        // pa to pd and 9 lies outside. A null entry leaves the pve_list_entry key out of the row
        // altogether.
        auto set = [&](const std::string& id, int64_t start, int32_t type, const char* entry) {
            Json row = testsupport::QuestSetRow(id, start, 0, {"pa", "pb", "pc", "pd"}, type);
            if (entry) row["pve_list_entry"] = entry;
            data.Add("QuestSets", row);
        };
        set("normal", 100, 0, "Quest/Prefabs/NormalEntry.prefab");
        set("tavern", 100, 1, "Quest/TavernEntry");
        set("zero", 0, 0, "Quest/Prefabs/ZeroEntry.prefab");
        set("bare", 100, 0, nullptr);
        set("12", 100, 0, "Quest/Prefabs/QuestEntry.prefab");
    }

    // Holds a player of the quest level at time 1000 with further members of its JSON form.
    UserData& Hold(const Json& members, int64_t now = 1000) {
        // These are defaults. The update that follows overwrites top-level keys, so passing
        // {"level", 4} replaces level 10 while the id and the update time stay.
        Json player{{"id", "p1"}, {"update_time", now}, {"level", kQuestLevel}};
        player.update(members);
        user = UserData::GetUserDataFromJson(player.dump());
        // The static and the fixture's member point at the same player, so a test that edits user
        // after Hold changes what the models read next.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = now;
        return *user;
    }

    // A challenge battle fighting from 2000 to 3000 and shown until 4000, its one stage at the level.
    void HoldChallengeBattle(int32_t stageLevel, PvePlotOpenEnum status) {
        // Hold sets the clock back to 1000, which is before the fight begins. A test that wants
        // the fight or results phase has to set Time after this call.
        Hold(Json::parse(R"({"challenge_battle": {"id": "c", "fight_begin_time": 2000, "fight_end_time": 3000,
            "view_end_time": 4000, "stages": {"s1": {"id": "s1"}}}})"));
        // The JSON gives the stage just its id. Level and status are set on the parsed object,
        // which the models share.
        ChallengeBattleStage& stage = user->ChallengeBattle->Stages->begin()->second;
        stage.StageLevel = stageLevel;
        stage.Status = status;
    }

    // Leaves WorldBossData unset, so the rank shown comes from WorldBossInfo until a test adds the
    // standings. The clock is back at 1000 afterwards, so Time has to be set after this call.
    void HoldWorldBoss(int32_t rank, int32_t energy, bool canReward, bool unlocked = true) {
        Hold(Json{{"world_boss_energy", energy}});
        user->WorldBossInfo = std::make_shared<WorldBossInfo>();
        user->WorldBossInfo->WorldBossUnlocked = unlocked;
        user->WorldBossInfo->MyRank = rank;
        user->WorldBossInfo->CanReward = canReward;
        // The values are view start, view end, fight start and fight end, in that order: shown
        // from 500 to 4000, fought from 1000 to 3000.
        user->WorldBossStateData = std::make_shared<WorldBossStateData>(WorldBossStateData{500, 4000, 1000, 3000});
    }

    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// Tries the boundary from both sides: level 10 opens both quest entries and leaves the locked text
// empty, level 9 closes both and names the required level.
TEST_F(PveHubModelTest, TheQuestEntriesOpenFromTheRequiredLevel) {
    for (int32_t level : {kQuestLevel, kQuestLevel - 1}) {
        Hold(Json{{"level", level}});
        PveListItemModelView quest;
        quest.ItemType = PveListItemEnum::Quest;
        quest.UpdateInternalData();
        PveDailyQuestModelView daily;
        daily.UpdateInternalData();
        const bool open = level == kQuestLevel;
        EXPECT_EQ(quest.IsOpened, open) << level;
        EXPECT_EQ(daily.IsOpened, open) << level;
        const std::string locked = open ? "" : "Unlock at 10";
        EXPECT_EQ(quest.LockedInfoText, locked);
        EXPECT_EQ(daily.LockedInfoText, locked);
    }
}

// Three of the six held sets drop out: "zero" has a start time of 0, "bare" has no entry template
// and "unknown" has no design row. The tavern set stands after "normal" in the player's data and
// still comes first in the list.
TEST_F(PveHubModelTest, DynamicEntriesComeFromStartedSetsWithATemplateTavernFirst) {
    Hold(Json::parse(R"({"quest_sets": {"normal": {"id": "normal"}, "zero": {"id": "zero"}, "bare": {"id": "bare"},
        "tavern": {"id": "tavern", "province_index": 1}, "12": {"id": "12", "province_index": 3},
        "unknown": {"id": "unknown"}}})"));
    PveListModelView hub;
    hub.UpdateInternalData();
    hub.UpdateInternalData();  // rebuilt, not appended
    std::vector<std::string> names, ids;
    for (const DynamicEntryData& entry : hub.DynamicQuestEntryList) {
        names.push_back(entry.PanelName);
        ids.push_back(entry.Data);
    }
    // A panel name joins the template's file name without folder or extension, the set id and the
    // province index: "Quest/Prefabs/QuestEntry.prefab" with id 12 and index 3 gives
    // "QuestEntry_12_3". A set with no province_index counts as 0.
    EXPECT_EQ(names, (Texts{"TavernEntry_tavern_1", "NormalEntry_normal_0", "QuestEntry_12_3"}));
    EXPECT_EQ(ids, (Texts{"tavern", "normal", "12"}));
    ASSERT_EQ(hub.DynamicQuestEntryList.size(), 3u);
    EXPECT_EQ(hub.DynamicQuestEntryList[0].Type, QuestType::TavernOfLegend);
    EXPECT_EQ(hub.DynamicQuestEntryList[2].TemplatePath, "Quest/Prefabs/QuestEntry.prefab");
}

TEST_F(PveHubModelTest, TheChallengeBattlePhaseFollowsItsWindowsWithTheirEnds) {
    Hold(Json::object());
    EXPECT_EQ(PveChallengeBattleItemModelView::GetChallengeBattleStatus(), 0) << "no record";
    HoldChallengeBattle(1, PvePlotOpenEnum::InProgress);
    struct Case {
        int64_t now;
        int32_t status;
    };
    // Each phase includes its begin and excludes its end. The fight (1) covers 2000 to 2999, the
    // results (2) cover 3000 to 3999, and 0 stands on both sides.
    for (const Case& c : {Case{1999, 0}, Case{2000, 1}, Case{2999, 1}, Case{3000, 2}, Case{3999, 2}, Case{4000, 0}}) {
        UserDataUpdateManager::Time = c.now;
        EXPECT_EQ(PveChallengeBattleItemModelView::GetChallengeBattleStatus(), c.status) << c.now;
    }
}

// The entry's CanFight and the red point rule are checked against the same expectation in every
// case, so a condition changed in one has to change in the other too.
TEST_F(PveHubModelTest, TheChallengeBattleEntryAndRuleNeedAPayableInProgressStageWhileFighting) {
    struct Case {
        int32_t stageLevel;
        PvePlotOpenEnum status;
        int64_t now;
        bool canFight;
    };
    const Case cases[] = {
        {1, PvePlotOpenEnum::InProgress, 2500, true},
        {1, PvePlotOpenEnum::Complete, 2500, false},    // every stage complete
        {2, PvePlotOpenEnum::InProgress, 2500, false},  // its cost fails
        {0, PvePlotOpenEnum::InProgress, 2500, false},  // a level before the cost list
        {3, PvePlotOpenEnum::InProgress, 2500, false},  // a level past the cost list
        {1, PvePlotOpenEnum::InProgress, 3500, false},  // results phase
    };
    for (const Case& c : cases) {
        HoldChallengeBattle(c.stageLevel, c.status);
        // Set after HoldChallengeBattle, which has just put the clock back to 1000.
        UserDataUpdateManager::Time = c.now;
        PveChallengeBattleItemModelView entry;
        entry.UpdateInternalData();
        EXPECT_EQ(entry.CanFight, c.canFight) << c.stageLevel << " at " << c.now;
        EXPECT_EQ(PveListRedPointListener::GetChallengeBattleRedPointState(), c.canFight) << c.stageLevel;
        EXPECT_FALSE(entry.IsLocked);
        // Counts down to the end of the running phase: at 2500 that is 3000 - 2500 = 500, and at
        // 3500 it is 4000 - 3500 = 500.
        EXPECT_EQ(entry.LeftTime, c.now < 3000 ? 3000 - c.now : 4000 - c.now);
        // The number stays 0 whatever stage level the case sets, so it does not come from
        // StageLevel.
        EXPECT_EQ(entry.ProgressText, "Lv 0");
    }

    // The player of the last case is still held. Moving the clock past the view end at 4000 is
    // enough to end the event.
    UserDataUpdateManager::Time = 5000;
    PveChallengeBattleItemModelView over;
    over.UpdateInternalData();
    EXPECT_EQ(over.Status, 0);
    EXPECT_EQ(over.ProgressText, "N/A");

    // Level 4 is one short of the unlock cost of 5. This player has no challenge battle either,
    // and the unlock text takes the place of "N/A".
    Hold(Json{{"level", 4}});
    PveChallengeBattleItemModelView locked;
    locked.UpdateInternalData();
    EXPECT_TRUE(locked.IsLocked);
    EXPECT_EQ(locked.ProgressText, "Unlock at 5");
    EXPECT_EQ(locked.Status, 0);
}

// Covers both edges of the shown range: -1 means no rank, 5 is the last rank shown, and 6 falls
// back to the unranked text.
TEST_F(PveHubModelTest, TheWorldBossRankShowsUpToOnePastTheViewCount) {
    struct Case {
        int32_t rank;
        const char* text;
    };
    for (const Case& c : {Case{-1, "Unranked"}, Case{0, "1"}, Case{5, "6"}, Case{6, "Unranked"}}) {
        HoldWorldBoss(c.rank, 1, false);
        UserDataUpdateManager::Time = 2000;
        PveListItemModelView boss;
        boss.ItemType = PveListItemEnum::WorldBoss;
        boss.UpdateInternalData();
        EXPECT_TRUE(boss.IsOpened);
        EXPECT_EQ(boss.LockedInfoText, c.text) << c.rank;
        EXPECT_EQ(boss.LeftTime, 1000) << "counts down to the fight end";
        EXPECT_TRUE(boss.ShowRedPoint) << "fighting with energy";
    }
    // Once the standings are held their rank wins over the summary's, unranked included.
    for (const Case& c : {Case{-1, "Unranked"}, Case{2, "3"}}) {
        // The summary's rank 4 would show as "5", so neither expected text can have come from it.
        // A standings rank of -1 is taken as it is, with no fall back to the summary.
        HoldWorldBoss(4, 1, false);
        user->WorldBossData = std::make_shared<WorldBossData>();
        user->WorldBossData->RankIndex = c.rank;
        UserDataUpdateManager::Time = 2000;
        PveListItemModelView boss;
        boss.ItemType = PveListItemEnum::WorldBoss;
        boss.UpdateInternalData();
        EXPECT_EQ(boss.LockedInfoText, c.text) << c.rank;
    }
}

TEST_F(PveHubModelTest, TheEventTowerShowsItsBestLevelAndFightCountdown) {
    struct Case {
        int32_t winLevel;
        const char* text;
    };
    for (const Case& c : {Case{0, "Not yet"}, Case{3, "Cleared"}, Case{2, "Floor 2"}}) {
        // Held at 2000, inside the fight window that ends at 3000, which gives the countdown of
        // 1000 in every case.
        Hold(Json{{"event_towers", {{"t1", {{"base_id", "t1"}, {"win_level", c.winLevel}}}}}}, 2000);
        PveListItemModelView tower;
        tower.ItemType = PveListItemEnum::EventTower;
        tower.UpdateInternalData();
        EXPECT_EQ(tower.EventTowerId, "t1");
        EXPECT_TRUE(tower.IsOpened);
        EXPECT_EQ(tower.ProgressText, c.text) << c.winLevel;
        EXPECT_EQ(tower.FunctionStatus, TimeRelatedFunctionStatus::InProgress);
        EXPECT_EQ(tower.LeftTimeInfo, "Ends in");
        EXPECT_EQ(tower.LeftTime, 1000);
    }
    // Without the player's record: not challenged, and the countdown keeps what it had.
    Hold(Json::object(), 2000);
    // This is a fresh model, so the countdown it keeps is its starting 0 and not the 1000 of the
    // cases above.
    PveListItemModelView bare;
    bare.ItemType = PveListItemEnum::EventTower;
    bare.UpdateInternalData();
    EXPECT_EQ(bare.ProgressText, "Not yet");
    EXPECT_EQ(bare.LeftTime, 0);
    EXPECT_EQ(bare.FunctionStatus, TimeRelatedFunctionStatus::Locked);
}

// The first-show flag lives in a static dictionary keyed by the entry's kind, not in the model. An
// update uses up the slot of its own kind and leaves the others alone.
TEST_F(PveHubModelTest, TheQuestEntryShowsItsRedPointOnTheFirstUpdateOnly) {
    Hold(Json::parse(R"({"quest_sets": {"normal": {"id": "normal"}}})"));
    PveListItemModelView quest;
    quest.ItemType = PveListItemEnum::Quest;
    quest.UpdateInternalData();
    EXPECT_TRUE(quest.ShowRedPoint);
    EXPECT_EQ(quest.ActiveQuestNames, (Texts{"~"})) << "the province's display name (empty key)";
    // Checks that the rule still holds before the second update, so the missing red point there
    // can be put down to the used slot.
    ASSERT_TRUE(PveListRedPointListener::GetQuestRedPointStatus());
    quest.UpdateInternalData();
    EXPECT_FALSE(quest.ShowRedPoint) << "the rule still holds";
    EXPECT_FALSE(PveListItemModelView::ItemFirstShowDic[PveListItemEnum::Quest]);
    EXPECT_TRUE(PveListItemModelView::ItemFirstShowDic[PveListItemEnum::WorldBoss]) << "other slots untouched";
}

// The rule takes the current province by index, finds its first stage that the player has not
// recorded, and tests the first fight cost of that stage. One set that passes is enough, as the
// last case shows with the tavern set at pa1 beside a failing "normal".
TEST_F(PveHubModelTest, TheQuestRuleNeedsTheNextEasyStagesFirstFightCostToPass) {
    struct Case {
        const char* sets;
        bool expected;
    };
    const Case cases[] = {
        {R"({"normal": {"id": "normal"}})", true},
        {R"({"normal": {"id": "normal", "stages": {"pa1": {"id": "pa1"}}}})", true},                         // pa2 next
        {R"({"normal": {"id": "normal", "stages": {"pa1": {"id": "pa1"}, "pa2": {"id": "pa2"}}}})", false},  // all done
        {R"({"normal": {"id": "normal", "province_index": 1}})", false},  // pb1 costs level 99
        {R"({"normal": {"id": "normal", "province_index": 2}})", false},  // pc1 has no fight-cost list
        {R"({"normal": {"id": "normal", "province_index": 9}})", false},  // outside the list
        {R"({"normal": {"id": "normal", "province_index": 2}, "tavern": {"id": "tavern"}})", true},
    };
    for (const Case& c : cases) {
        Hold(Json{{"quest_sets", Json::parse(c.sets)}});
        EXPECT_EQ(PveListRedPointListener::GetQuestRedPointStatus(), c.expected) << c.sets;
    }
    // The same set passes in the first case at level 10, so the level alone turns the answer here.
    Hold(Json{{"level", kQuestLevel - 1}, {"quest_sets", {{"normal", {{"id", "normal"}}}}}});
    EXPECT_FALSE(PveListRedPointListener::GetQuestRedPointStatus()) << "below the quest level";
}

// UpdateRedPointState does its work once and then returns early until ResetStaticFields. The
// Update methods for a single rule run on each call, and one whose rule fails leaves the flag as
// it was.
TEST_F(PveHubModelTest, TheCombinedPointIsComputedOnceThenOnlyRaised) {
    Hold(Json::object());
    PveListRedPointListener::UpdateRedPointState();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint);

    Hold(Json::parse(R"({"quest_sets": {"normal": {"id": "normal"}}})"));
    PveListRedPointListener::UpdateRedPointState();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint) << "the second call computes nothing";
    // The held player has no world boss data, so this rule fails while the quest rule would pass.
    // The flag has to stay down until the quest rule itself is run.
    PveListRedPointListener::UpdateWorldBossRedPointStatus();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint);
    PveListRedPointListener::UpdateQuestRedPointStatus();
    EXPECT_TRUE(PveListRedPointListener::IsShowRedPoint);

    // Clears the flag and the mark that the state was computed. Without the second part, the next
    // UpdateRedPointState would do nothing.
    PveListRedPointListener::ResetStaticFields();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint);
    PveListRedPointListener::UpdateRedPointState();
    EXPECT_TRUE(PveListRedPointListener::IsShowRedPoint) << "computed again after the reset";

    // The history rule reads the player's stored list of new romances.
    Hold(Json::object());
    // The flag is still raised from the quest rule above, and it has to come down before the
    // history rule can be seen to raise it.
    PveListRedPointListener::ResetStaticFields();
    PveListRedPointListener::UpdateHistoryRedPointStatus();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint);
    PlayerPrefsUtil::SetString(PveListRedPointListener::NewRomanceKey, "[\"r1\"]");
    PveListRedPointListener::UpdateHistoryRedPointStatus();
    EXPECT_TRUE(PveListRedPointListener::IsShowRedPoint);
}

// A stage counts as beaten in any of the three defeated states. One that is absent from the
// player's record or recorded as None keeps the red point up.
TEST_F(PveHubModelTest, TheDailyRuleLooksForAStageOfTheWeekNotYetBeaten) {
    const GdsProvince* first = OptionalRecord(GdsManager::IdProvinceDictionary, "daily1");
    const GdsProvince* second = OptionalRecord(GdsManager::IdProvinceDictionary, "daily2");
    // Both pointers go into the week's province list below, so the test stops here if either row
    // was not loaded.
    ASSERT_TRUE(first && second);
    struct Case {
        std::vector<std::pair<const char*, StageStateEnum>> recorded;
        bool expected;
    };
    using S = StageStateEnum;
    // The second and third cases differ only in the state of d4, the one stage of the second
    // province, so they show that the search goes past the first province.
    const Case cases[] = {
        {{{"d1", S::NormalDefeated}, {"d2", S::NormalDefeated}}, true},  // d3 missing
        {{{"d1", S::NormalDefeated}, {"d2", S::HardDefeated}, {"d3", S::AllDefeated}, {"d4", S::None}}, true},
        {{{"d1", S::NormalDefeated}, {"d2", S::HardDefeated}, {"d3", S::AllDefeated}, {"d4", S::NormalDefeated}},
         false},
    };
    for (const Case& c : cases) {
        Hold(Json::object());
        PlayerQuestSetDaily daily;
        daily.Stages.emplace();
        for (const auto& [id, state] : c.recorded) {
            Stage stage;
            stage.Id = id;
            stage.Defaulted = state;
            daily.Stages->insert_or_assign(id, stage);
        }
        user->HasDailyQuest = true;
        user->CurrWeekEnum = WeekEnum::Monday;
        user->WeekProvinces = {{first, second}};
        // The player holds a plain pointer to a local of this loop pass, so daily has to stay
        // alive for both rule calls.
        user->CurrPlayerQuestSetDaily = &daily;
        EXPECT_EQ(PveListRedPointListener::GetDailyQuestRedPointStatus(), c.expected) << c.recorded.size();
        user->HasDailyQuest = false;
        EXPECT_FALSE(PveListRedPointListener::GetDailyQuestRedPointStatus()) << "without daily quests";
        // The fixture's player outlives this pass, so the pointer is dropped before daily goes out
        // of scope.
        user->CurrPlayerQuestSetDaily = nullptr;
    }
}

// Both 1000 and 3000 count as fighting here, whereas the challenge battle's fight excludes its
// end. Inside the window either energy or a waiting reward is enough, and a boss that is not
// unlocked gives no red point.
TEST_F(PveHubModelTest, TheWorldBossRuleHoldsInTheFightWindowWithBothEnds) {
    struct Case {
        int64_t now;
        int32_t energy;
        bool canReward;
        bool unlocked;
        bool expected;
    };
    const Case cases[] = {
        {1000, 1, false, true, true},   {3000, 1, false, true, true}, {3001, 1, false, true, false},
        {999, 1, false, true, false},   {2000, 0, true, true, true},  {2000, 0, false, true, false},
        {2000, 1, false, false, false},
    };
    for (const Case& c : cases) {
        HoldWorldBoss(0, c.energy, c.canReward, c.unlocked);
        UserDataUpdateManager::Time = c.now;
        EXPECT_EQ(PveListRedPointListener::GetWorldBossRedPointStatus(), c.expected)
            << c.now << " energy " << c.energy << " reward " << c.canReward;
    }
}

// At level 1 the rule fails even after 99000 of idle time. At level 2 the period from the collect
// time must be full: 4600 - 1000 = 3600 passes and 3599 does not.
TEST_F(PveHubModelTest, TheTrialTowerRuleNeedsLevelTwoAndAFullIdlePeriod) {
    struct Case {
        int32_t level;
        int64_t now;
        bool expected;
    };
    for (const Case& c : {Case{1, 100000, false}, Case{2, 1000 + 3600, true}, Case{2, 1000 + 3599, false}}) {
        Hold(Json{{"train_tower", {{"stage", {{"stage_level", c.level}}}, {"real_collect_time", 1000}}}}, c.now);
        EXPECT_EQ(PveListRedPointListener::GetTrainTowerRedPointStatus(), c.expected) << c.level << " at " << c.now;
        PveListItemModelView entry;
        entry.ItemType = PveListItemEnum::TrailTower;
        entry.UpdateInternalData();
        EXPECT_TRUE(entry.IsOpened);
        // An earlier pass of this loop has already updated an entry of this kind, and a later one
        // can still show its red point.
        EXPECT_EQ(entry.ShowRedPoint, c.expected) << "no first-show gating";
        EXPECT_EQ(entry.ProgressText, "Floor " + std::to_string(c.level));
    }
}

TEST_F(PveHubModelTest, TheEventTowerRuleNeedsTheStoredReminder) {
    // The tower stands at win level 1 of 3 and the clock is inside the fight window, so the stored
    // flag is what holds back the first answer.
    Hold(Json{{"train_tower_ticket", 1}, {"event_towers", {{"t1", {{"base_id", "t1"}, {"win_level", 1}}}}}}, 2000);
    EXPECT_FALSE(PveListRedPointListener::GetEventTowerRedPointStatus()) << "the stored flag defaults to 0";
    PlayerPrefsUtil::SetInt(PveListRedPointListener::EventTowerRedPointKey, 1);
    EXPECT_TRUE(PveListRedPointListener::GetEventTowerRedPointStatus());
    // 3500 is still within the tower's view window but past the fight end at 3000, so the fight
    // window is the one that counts.
    UserDataUpdateManager::Time = 3500;
    EXPECT_FALSE(PveListRedPointListener::GetEventTowerRedPointStatus()) << "no fight window holds now";
    // Puts the clock back inside the fight, so that the next answer depends on the win level
    // alone.
    UserDataUpdateManager::Time = 2000;
    user->EventTowerDataDict->get("t1")->WinLevel = 3;
    EXPECT_FALSE(PveListRedPointListener::GetEventTowerRedPointStatus()) << "every tower cleared";
}

// Each model listens for its own command names, and for a particular kind of outcome with each
// name. The same name announced with another kind must leave all four unchanged.
TEST_F(PveHubModelTest, EnabledModelsRefreshOnTheirCommandsOnly) {
    using Kind = AbstractCommand::CommandExecuteEnum;
    PveListModelView hub;
    PveListItemModelView boss, quest;
    boss.ItemType = PveListItemEnum::WorldBoss;
    PveChallengeBattleItemModelView battle;
    std::vector<ModelViewBase*> models{&hub, &boss, &quest, &battle};
    std::vector<int> changes(models.size(), 0);
    std::vector<Event<>::Subscription> subscriptions;
    for (size_t i = 0; i < models.size(); ++i) {
        // Activation comes before the counter is attached, so a change announced while activating
        // would not be counted.
        models[i]->Activate();
        subscriptions.push_back(models[i]->DataChangeEvent.Subscribe([&changes, i] { ++changes[i]; }));
    }
    struct Case {
        const char* name;
        Kind kind;
        std::vector<int> changed;  // hub, world-boss entry, quest entry, challenge battle
    };
    // The hub and the world boss entry react to the two boss commands when the local check
    // succeeds. The challenge battle takes its push and the energy command at the local check too,
    // but its refresh at the response.
    const Case cases[] = {
        {"world_boss_state_check", Kind::LocalCheckSuccess, {1, 1, 0, 0}},
        {"push_kingdom_boss_unlock", Kind::LocalCheckSuccess, {1, 1, 0, 0}},
        {"world_boss_state_check", Kind::Response, {0, 0, 0, 0}},
        {"push_challenge_battle", Kind::LocalCheckSuccess, {0, 0, 0, 1}},
        {"energy_generate", Kind::LocalCheckSuccess, {0, 0, 0, 1}},
        {"energy_generate", Kind::Response, {0, 0, 0, 0}},
        {"refresh_challenge_battle", Kind::Response, {0, 0, 0, 1}},
        {"refresh_challenge_battle", Kind::LocalCheckSuccess, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The counts start from 0 for every command, so each row states what that one command
        // caused.
        std::fill(changes.begin(), changes.end(), 0);
        NamedCommand command(c.name);
        AbstractCommand::ExecuteSuccessEvent.Invoke(command, c.kind, CommandChangeInfo{});
        EXPECT_EQ(changes, c.changed) << c.name << " " << static_cast<int>(c.kind);
    }

    // Set by hand, so that an empty path after Deactivate shows it was cleared and not just left
    // unset.
    boss.IconPath = "Boss/Image";
    for (ModelViewBase* model : models) model->Deactivate();
    EXPECT_EQ(boss.IconPath, "") << "cleared on disable";
    std::fill(changes.begin(), changes.end(), 0);
    // This command changed the hub and the boss entry while they were active, so the zeros below
    // show that the handlers are gone.
    NamedCommand command("world_boss_state_check");
    AbstractCommand::ExecuteSuccessEvent.Invoke(command, Kind::LocalCheckSuccess, CommandChangeInfo{});
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 0, 0})) << "unsubscribed";
}

// Before the fight the entry counts to its start, 1000 - 700 = 300, and after it to the view end,
// 4000 - 3500 = 500. At exactly 4000 the view window still holds, with nothing left to count and
// no text. One step later the entry reads as not opened.
TEST_F(PveHubModelTest, TheWorldBossEntryFollowsItsViewAndFightPhases) {
    struct Case {
        int64_t now;
        const char* info;
        int64_t left;
    };
    for (const Case& c :
         {Case{499, "~ui_event_not_opened", 0}, Case{700, "~ui_world_boss_start_cd", 300},
          Case{3500, "~ui_world_boss_refresh_cd", 500}, Case{4000, "", 0}, Case{4001, "~ui_event_not_opened", 0}}) {
        HoldWorldBoss(0, 1, false);
        UserDataUpdateManager::Time = c.now;
        PveListItemModelView boss;
        boss.ItemType = PveListItemEnum::WorldBoss;
        boss.UpdateInternalData();
        EXPECT_TRUE(boss.IsOpened) << c.now;
        EXPECT_TRUE(boss.HasData);
        EXPECT_EQ(boss.LeftTimeInfo, c.info) << c.now;
        EXPECT_EQ(boss.LeftTime, c.left) << c.now;
        EXPECT_FALSE(boss.ShowRedPoint) << "only in the fight phase";
        // The view window includes both ends. Rank 0 shows as "1" inside it, and outside it the
        // text is empty.
        const bool inside = c.now >= 500 && c.now <= 4000;
        EXPECT_EQ(boss.LockedInfoText, inside ? "1" : "") << c.now;
    }
    // The image follows the boss stage to its first boss; a broken link leaves it as it was.
    HoldWorldBoss(0, 1, false);
    PveListItemModelView image;
    image.ItemType = PveListItemEnum::WorldBoss;
    // One model goes through all three ids, so the order matters: ws1 sets the path, then ws2 with
    // its missing stage and the empty id both leave it in place.
    for (const char* stage : {"ws1", "ws2", ""}) {
        user->WorldBossInfo->BossStageId = stage;
        image.UpdateInternalData();
        EXPECT_EQ(image.IconPath, "Boss/Img") << stage;
    }

    // A boss the player has not unlocked stays closed with the titan text, in and out of the window.
    for (int64_t now : {100, 2000}) {
        // 100 lies before the view window and 2000 inside the fight, so the unlock check is seen
        // to come ahead of the phases.
        HoldWorldBoss(0, 1, false, false);
        UserDataUpdateManager::Time = now;
        PveListItemModelView boss;
        boss.ItemType = PveListItemEnum::WorldBoss;
        boss.UpdateInternalData();
        EXPECT_FALSE(boss.IsOpened) << now;
        EXPECT_EQ(boss.ProgressText, "~ui_world_boss_unlock_titan_star");
        EXPECT_EQ(boss.LockedInfoText, "~ui_world_boss_unlock_titan_star");
    }
}

TEST_F(PveHubModelTest, TheHistoryEntryShowsTheChosenRomancesProgress) {
    Hold(Json{{"level", kQuestLevel - 1}});
    PveListItemModelView locked;
    locked.ItemType = PveListItemEnum::History;
    // A marker text, which shows that the update leaves the field alone when it has no unlock text
    // to give.
    locked.LockedInfoText = "before";
    locked.UpdateInternalData();
    EXPECT_FALSE(locked.IsOpened);
    EXPECT_EQ(locked.LockedInfoText, "before") << "the requirement names no campaign stage";
    EXPECT_TRUE(PveListItemModelView::ItemFirstShowDic[PveListItemEnum::History]) << "a locked entry keeps its slot";

    Hold(Json::object());
    // The stored list holds one new romance, which is what raises the entry's red point below.
    PlayerPrefsUtil::SetString(PveListRedPointListener::NewRomanceKey, "[\"r1\"]");
    PveListItemModelView history;
    history.ItemType = PveListItemEnum::History;
    // Filled in beforehand, so the empty text after the update proves that old progress is cleared
    // when no romance is visible.
    history.ProgressText = "stale";
    history.UpdateInternalData();
    EXPECT_TRUE(history.IsOpened);
    EXPECT_TRUE(history.ShowRedPoint);
    EXPECT_EQ(history.ProgressText, "") << "no romance to show";

    user->VisibleHistoryList = {"r1", "r2"};
    user->SelectedRomance = "gone";  // not visible: the first visible one is shown
    history.UpdateInternalData();
    // The new romance is still stored, so the rule has not changed. The first update of the opened
    // entry used up its slot.
    EXPECT_FALSE(history.ShowRedPoint) << "first update only";
    EXPECT_EQ(history.ProgressText, "1-1~easy");
}

// SetId announces a change and UpdateInternalData then copies the record, so a caller has to do
// both before it reads the entry's fields.
TEST_F(PveHubModelTest, TheChallengeEventEntryCopiesItsRecordAndWindows) {
    Hold(Json::parse(R"({"challenge_events": {"ce1": {"view_start_time": 500, "fight_start_time": 1000,
        "fight_end_time": 2000, "view_end_time": 3000, "stages": {}}}})"));
    PveChallengeEventItemModelView entry;
    int changes = 0;
    auto subscription = entry.DataChangeEvent.Subscribe([&] { ++changes; });
    EXPECT_FALSE(entry.DataReady());
    // An empty id is ignored without an announcement, so the count below comes from the two calls
    // with "ce1".
    entry.SetId("");
    EXPECT_EQ(changes, 0);
    entry.SetId("ce1");
    entry.SetId("ce1");
    EXPECT_EQ(changes, 2) << "the same id announces again";
    EXPECT_TRUE(entry.DataReady());

    entry.UpdateInternalData();
    EXPECT_TRUE(entry.HasData);
    EXPECT_FALSE(entry.HasPassedStage) << "an empty stage map";
    EXPECT_EQ(entry.Name, "~ce_name");
    EXPECT_EQ(entry.BeginDramaId, "drama1");
    EXPECT_EQ(entry.ViewEndTime, 3000);
    struct Case {
        int64_t now;
        bool canFight, canOpenView;
    };
    // Only the clock moves between cases, with no new update: CanFight and CanOpenView compare the
    // copied windows with the current time. Both windows exclude their end, so at 2000 the fight
    // is over and at 3000 the view is too.
    for (const Case& c :
         {Case{999, false, true}, Case{1000, true, true}, Case{2000, false, true}, Case{3000, false, false}}) {
        UserDataUpdateManager::Time = c.now;
        EXPECT_EQ(entry.CanFight(), c.canFight) << c.now;
        EXPECT_EQ(entry.CanOpenView(), c.canOpenView) << c.now;
    }

    // A stage with default values is enough, since an entry in the map counts as passed whatever
    // its state.
    user->ChallengeEvents->get("ce1")->Stages->insert_or_assign("s1", Stage{});
    entry.UpdateInternalData();
    EXPECT_TRUE(entry.HasPassedStage);
    user->ChallengeEvents->erase("ce1");
    // The design row for ce1 is still loaded, so the erased player record alone is what clears
    // HasData.
    entry.UpdateInternalData();
    EXPECT_FALSE(entry.HasData) << "no player record";
}

TEST_F(PveHubModelTest, TheRegistrationFillsTheResponseSlots) {
    // Fills static slots through which other features reach the red point rules and the challenge
    // battle phase. They outlast the fixture, so the test empties them again at its end.
    RegisterQuestCommands();
    Hold(Json::parse(R"({"quest_sets": {"normal": {"id": "normal"}}})"));
    ASSERT_TRUE(RespondFeatureHooks::UpdateQuestRedPointStatus && RespondFeatureHooks::UpdateHistoryRedPointStatus &&
                RespondFeatureHooks::UpdateWorldBossRedPointStatus);
    // The two rules that fail for this player run first. Once the quest slot has raised the flag,
    // a wrong result from either of them could no longer be seen.
    RespondFeatureHooks::UpdateWorldBossRedPointStatus();
    RespondFeatureHooks::UpdateHistoryRedPointStatus();
    EXPECT_FALSE(PveListRedPointListener::IsShowRedPoint);
    RespondFeatureHooks::UpdateQuestRedPointStatus();
    EXPECT_TRUE(PveListRedPointListener::IsShowRedPoint);
    HoldChallengeBattle(1, PvePlotOpenEnum::InProgress);
    // 3000 is where the fight ends and the results begin, so the slot must answer 2, as the model
    // itself does.
    UserDataUpdateManager::Time = 3000;
    ASSERT_TRUE(JumpTargets::GetChallengeBattleStatus);
    EXPECT_EQ(JumpTargets::GetChallengeBattleStatus(), 2) << "the deep links read the phase";
    // TearDown does not touch what RegisterQuestCommands filled in. Left in place, the slots and
    // catalogue entries would carry over into later tests of the same run.
    JumpTargets::Clear();
    RespondFeatureHooks::UpdateQuestRedPointStatus = nullptr;
    RespondFeatureHooks::UpdateHistoryRedPointStatus = nullptr;
    RespondFeatureHooks::UpdateWorldBossRedPointStatus = nullptr;
    CommandCatalogue::Clear();
    StaticResetRegistry::Clear();
}

}  // namespace

}  // namespace pve_hub_model_test
