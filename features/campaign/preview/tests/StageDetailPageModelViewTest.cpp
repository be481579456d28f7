// The stage preview model over the preview fixture: the difficulty choice and its reach, the selected mode and
// tint, enemies and bosses, the drop sample, the season event's loot, the difficulty buttons' rewards and
// choices, and the difficulty saves against the loopback game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "features/campaign/preview/StageDetailPageModelView.h"
#include "features/campaign/preview/StageModesSelectModelView.h"
#include "features/campaign/preview/tests/PreviewFixture.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace preview_test;
using Texts = std::vector<std::string>;

// Lists the mode ids behind the difficulty buttons in button order. A button without a mode record
// becomes "?", so the list keeps its length and a missing record shows up in the comparison.
Texts ButtonIds(const StageDetailPageModelView& model) {
    Texts ids;
    for (const StageModesSelectParam& param : model.ModeDatas)
        ids.push_back(param.GdsStageModesData ? param.GdsStageModesData->Id : "?");
    return ids;
}

// Flattens a loot into texts such as "i2 x3", so that item and amount are compared together. A
// null loot gives an empty list, the same as a loot without items.
Texts LootItems(const std::shared_ptr<Yield>& loot) {
    Texts items;
    if (!loot) return items;
    for (const auto& [id, amount] : loot->GetYieldItems()) items.push_back(id + " x" + std::to_string(amount));
    return items;
}

class StageDetailPageModelViewTest : public PreviewFixture {};

// Each case sets up a player from JSON members, selects a stage on the map and updates a fresh
// model once. Together the cases separate the things that limit the choice: the stage's own modes,
// the modes opened for the season, the province they reach, and the saved mode.
TEST_F(StageDetailPageModelViewTest, TheDifficultyChoiceFollowsTheModesTheReachAndTheSavedMode) {
    const engine::Color white{1, 1, 1, 1};
    const engine::Color red{1, 0, 0, 1};
    struct Case {
        const char* what;
        int32_t province;
        int32_t stage;
        const char* members;
        bool showDifficulty;
        Texts buttons;  // {"kept"}: the list was left as it was
        int32_t selectedIndex;
        engine::Color tint;
    };
    // Opens both modes for season 1. The season row still confines them to province p1, which is
    // why the same members give no choice in province 2.
    const char* bothOpen = R"("extra_difficulty": {"1": {"Normal": true, "Hard": true}})";
    // Stage 1 has the modes me and mn, stage 2 all four, stage 3 only me. A saved Hard finds no
    // button on stage 1 and falls back to index 0; on stage 2, with everything opened, the list
    // ends at mh and leaves out mt.
    const Case cases[] = {
        {"one mode: no choice, the buttons are not rebuilt", 1, 3, bothOpen, false, {"kept"}, 0, white},
        {"a saved Hard on a two-mode stage selects index 0",
         1,
         1,
         R"("extra_difficulty": {"1": {"Normal": true, "Hard": true}}, "selected_season_difficulty": {"1": "Hard"})",
         true,
         {"me", "mn"},
         0,
         white},
        {"a saved Normal selects it and tints the preview",
         1,
         1,
         R"("extra_difficulty": {"1": {"Normal": true}}, "selected_season_difficulty": {"1": "Normal"})",
         true,
         {"me", "mn"},
         1,
         red},
        {"Normal open, Hard not: Easy and Normal",
         1,
         2,
         R"("extra_difficulty": {"1": {"Normal": true, "Hard": false}})",
         true,
         {"me", "mn"},
         0,
         white},
        {"Normal not open: a single button",
         1,
         2,
         R"("extra_difficulty": {"1": {"Normal": false}})",
         true,
         {"me"},
         0,
         white},
        {"both open: up to Hard, never beyond", 1, 2, bothOpen, true, {"me", "mn", "mh"}, 0, white},
        {"no opened modes: no choice", 1, 2, "", false, {"kept"}, 0, white},
        {"a province beyond the reach: no choice", 2, 1, bothOpen, false, {"kept"}, 0, white},
    };
    for (const Case& c : cases) {
        Player(c.members);
        PlotModelView::SelectedSeason = 1;
        PlotModelView::SelectedProvince = c.province;
        PlotModelView::SelectedStage = c.stage;
        StageDetailPageModelView model;
        // A marker entry that a rebuild would replace. It tells a list that was left alone from
        // one rebuilt with a single button.
        model.ModeDatas = {StageModesSelectParam{"kept", nullptr, false}};
        model.UpdateInternalData();
        ASSERT_TRUE(model.GdsStage) << c.what;
        EXPECT_EQ(model.ShowDifficulty, c.showDifficulty) << c.what;
        // The marker is recognised by its stage id, because ButtonIds would turn its null record
        // into "?".
        const Texts buttons =
            model.ModeDatas.size() == 1 && model.ModeDatas[0].StageId == "kept" ? Texts{"kept"} : ButtonIds(model);
        EXPECT_EQ(buttons, c.buttons) << c.what;
        EXPECT_EQ(model.SelectModesDataIndex, c.selectedIndex) << c.what;
        // Holds in the cases without a choice too: a mode of the stage is selected even when no
        // buttons are offered.
        EXPECT_EQ(model.SelectModesDataId, model.GdsStage->ModesData[static_cast<size_t>(c.selectedIndex)]) << c.what;
        EXPECT_EQ(model.BgTintColor, c.tint) << c.what;
        for (const StageModesSelectParam& param : model.ModeDatas) {
            // The marker has no record to compare; for the rebuilt buttons exactly the one with
            // the selected id must be flagged.
            if (!param.GdsStageModesData) continue;
            EXPECT_EQ(param.Selected, param.GdsStageModesData->Id == *model.SelectModesDataId) << c.what;
        }
    }
}

TEST_F(StageDetailPageModelViewTest, TheSeasonTimeSettingMovesTheReachFromTheCurrentToTheFarthestProvince) {
    struct Case {
        int64_t now;
        bool showDifficulty;
    };
    // The setting below names p1, p2 and the time 2000, and the selection is in province 2. At
    // 1999 the reach still ends at p1, so there is no choice; at 2000 it is p2, which shows that
    // the boundary itself counts as reached.
    for (const Case c : {Case{1999, false}, Case{2000, true}}) {
        Player(R"("extra_difficulty": {"1": {"Normal": true}})");
        OrderedMap<GdsEnumStageMode, DifficultyConfig> modes;
        modes.emplace(GdsEnumStageMode::Normal, DifficultyConfig{"p1", "p2", 2000});
        // The setting is optional and has to be created before a season can be put into it.
        user->MainLineTimeSetting.emplace();
        user->MainLineTimeSetting->emplace("1", std::move(modes));
        UserDataUpdateManager::Time = c.now;
        PlotModelView::SelectedSeason = 1;
        PlotModelView::SelectedProvince = 2;
        PlotModelView::SelectedStage = 1;
        StageDetailPageModelView model;
        model.UpdateInternalData();
        EXPECT_EQ(model.ShowDifficulty, c.showDifficulty) << "at " << c.now;
    }
}

TEST_F(StageDetailPageModelViewTest, OnlyTheFirstBossTypeEntryIsABossAndBossIdsSkipNoneAndOrdinaryEnemies) {
    Player();
    SelectPlot(1);
    StageDetailPageModelView model;
    model.UpdateInternalData();
    // From the enemies m1, boss1, m2, boss2, m1 the ordinary and rare ones stay in order, repeats
    // included. The second boss, boss2, is in neither list.
    EXPECT_EQ(model.MonsterIds, (Texts{"m1", "m2", "m1"}));
    // The first entry comes from the enemies, the second from the boss ids "-1", "m2", "bigboss"
    // and "". Of those only bigboss is taken: "-1" and the empty id stand for none, and m2 is not
    // a boss.
    EXPECT_EQ(model.BossMonsterIds, (Texts{"boss1", "bigboss"}));
    EXPECT_EQ(model.BgTop, "BattleMap/Sprites/BattleMapTop5");
    ASSERT_TRUE(model.LordSkill);
    EXPECT_EQ(model.LordSkill->_skillId, "lord");
    // These are the buffs of the mode me, the one selected for a player without a saved
    // difficulty.
    EXPECT_EQ(model.BossBuffList, (Texts{"b1", "b2", "b3"}));
    EXPECT_TRUE(model.ShowStar);
}

TEST_F(StageDetailPageModelViewTest, AnEnemyOfAnUnknownMonsterIsSkippedWithOneLoggedError) {
    // Takes the place of the fixture's "pv" row, and the data must be loaded again for it to
    // count.
    data.Add("BattleView", testsupport::BattleLayoutRow("pv", {"m1", "ghost", "boss1"}));
    data.Load();
    Player();
    SelectPlot(1);
    // Opened after the data is loaded and the player is set up, so only messages from the model's
    // work are counted.
    testsupport::LogCapture log;
    StageDetailPageModelView model;
    model.UpdateInternalData();
    EXPECT_EQ(model.MonsterIds, (Texts{"m1"}));
    EXPECT_EQ(model.BossMonsterIds, (Texts{"boss1"}));
    // The exact count matters: the unknown monster must be reported, but not once more for each
    // list it might have belonged to.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not found data with Id:ghost"));
}

TEST_F(StageDetailPageModelViewTest, TheDropSampleIsCutToTheShownNumber) {
    struct Case {
        int32_t shownNum;
        size_t expected;
    };
    // Three items are listed, so a shown number of 2 cuts the sample, 5 is capped at 3, and 0
    // leaves it empty.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 3}}) {
        // The whole row is written again because it replaces the fixture's s1; the modes and the
        // battle view have to be repeated for the model to resolve the stage.
        Json s1 = testsupport::StageRow("s1", "pv");
        s1["modes_data"] = Json::array({"me", "mn"});
        s1["yield_shown"] = Json::array({"i1", "i2", "i3"});
        s1["yield_shown_num"] = c.shownNum;
        data.Add("Stage", s1);
        data.Load();
        Player();
        SelectPlot(1);
        StageDetailPageModelView model;
        model.UpdateInternalData();
        EXPECT_EQ(model.ItemIds.size(), c.expected) << c.shownNum;
        // A set drops repeats, so equal sizes prove that no item was drawn twice. Which items are
        // drawn and in what order is left open.
        const std::set<std::string> distinct(model.ItemIds.begin(), model.ItemIds.end());
        EXPECT_EQ(distinct.size(), c.expected) << "drawn without repeats";
        for (const std::string& id : model.ItemIds) EXPECT_TRUE(id == "i1" || id == "i2" || id == "i3") << id;
    }
}

TEST_F(StageDetailPageModelViewTest, TheSeasonEventLootListsTheSpecialLootOnceOverRefreshesAndOnlyOnceBought) {
    struct Case {
        const char* members;
        Texts loot;
    };
    // The special loot depends on the count bought, not on the presence of the entry: pack1 with 0
    // is treated as not bought.
    const Case cases[] = {
        {R"("otp_buy_count": {"pack1": 1})", {"i2 x3", "i3 x1"}},
        {R"("otp_buy_count": {"pack1": 0})", {"i2 x3"}},
    };
    for (const Case& c : cases) {
        Player(c.members);
        user->InitSeasonEvent();
        SelectPlot(1);
        StageDetailPageModelView model;
        model.UpdateInternalData();
        // The second update is deliberate. If the special loot were appended to the previous
        // result or to the shared design record, i3 would now be listed twice.
        model.UpdateInternalData();
        EXPECT_EQ(model.SeasonEventId, "ev1");
        EXPECT_TRUE(model.InSeasonEvent());
        EXPECT_EQ(LootItems(model.SeasonEventExtraLoot), c.loot) << c.members;
        // The event covers 900 to 5000, so 4000 left means that the fixture's clock stands at
        // 1000.
        EXPECT_EQ(model.SeasonEventLeftTime, 4000);
        const GdsSeasonEvent* event = (*GdsManager::IdSeasonEventDictionary)["ev1"];
        EXPECT_EQ(event->EventLootShown.get("s1")->get()->Items.size(), 1u) << "the design record is unchanged";
    }
    Player();
    user->InitSeasonEvent();
    // Stage 3 lies in the covered season but has no loot entry, so the event is found while the
    // extra loot stays empty.
    SelectPlot(3);
    StageDetailPageModelView model;
    model.UpdateInternalData();
    EXPECT_EQ(model.SeasonEventId, "ev1");
    EXPECT_FALSE(model.HasSeasonEventExtraLoot()) << "a covered stage without loot entries";
}

TEST_F(StageDetailPageModelViewTest, WithNothingSelectedOrAnUnknownRomanceNothingIsResolved) {
    Player();
    StageDetailPageModelView campaign;
    campaign.UpdateInternalData();
    EXPECT_FALSE(campaign.GdsStage);

    StageDetailPageModelView history;
    history.IsHistoryStage = true;
    history.RomanceId("nope");
    history.UpdateInternalData();
    EXPECT_FALSE(history.GdsStage);

    // The same model is used again after the failed lookup, which shows that an unknown romance
    // leaves nothing behind that blocks a later one.
    history.RomanceId("r1");
    history.Province = 0;
    // History positions count from 0, so 2 is the third stage of p1, s3. The map's selection in
    // SelectPlot counts from 1.
    history.StageNumber = 2;
    history.UpdateInternalData();
    ASSERT_TRUE(history.GdsStage);
    EXPECT_EQ(history.GdsStage->Id, "s3");
    EXPECT_EQ(history.ProvinceName, "North");
}

TEST_F(StageDetailPageModelViewTest, AHistoryStageStartsAtTheModeAfterItsStarEntriesOnceThePickedStageIsOpen) {
    struct Case {
        const char* what;
        const char* record;
        bool visible;
        int32_t index;
    };
    // The index is the number of star entries, limited to the last mode: two entries would give 2,
    // but s1 has only me and mn, so it becomes 1. The third case has the same record as the first
    // and differs only in visibility, which brings the index back to 0.
    const Case cases[] = {
        {"two star entries, capped at the last mode", R"({"id": "s1", "stars": {"easy": 1, "normal": 1}})", true, 1},
        {"a record without stars", R"({"id": "s1"})", true, 0},
        {"the picked stage locked in Normal", R"({"id": "s1", "stars": {"easy": 1, "normal": 1}})", false, 0},
    };
    for (const Case& c : cases) {
        Player(std::string(R"("history_stages": {"s1": )") + c.record + "}");
        if (c.visible) user->VisibleHistoryList = {"r1"};
        // The picked stage is held in statics of the history list's item model, apart from the
        // page model's own position set further down. Here both point to the first stage of p1.
        HistoryStageItemModelView::SelectRomanceId = "r1";
        HistoryStageItemModelView::SelectProvinceIndex = 0;
        HistoryStageItemModelView::SelectStageIndex = 0;
        StageDetailPageModelView model;
        model.IsHistoryStage = true;
        model.RomanceId("r1");
        model.Province = 0;
        model.StageNumber = 0;
        model.UpdateInternalData();
        ASSERT_TRUE(model.GdsStage) << c.what;
        EXPECT_EQ(model.SelectModesDataIndex, c.index) << c.what;
        EXPECT_TRUE(model.ShowDifficulty) << c.what << ": a history stage always offers its modes";
        EXPECT_EQ(ButtonIds(model), (Texts{"me", "mn"})) << c.what;
    }
}

TEST_F(StageDetailPageModelViewTest, ADifficultyButtonShowsItsFirstFinishRewardAndWhetherItCanBeChosen) {
    struct Case {
        const char* what;
        const char* members;
        bool romance;
        int32_t received;             // of the Easy reward of 50
        std::vector<bool> canChoose;  // easy, normal, hard, titan
    };
    // The easy entry of 0 stars shows that the entry's presence counts, not its value. The normal
    // entry alone opens Hard but neither opens Normal nor marks the Easy reward as received. The
    // last two cases swap the record maps to show that a romance button reads only the history.
    const Case cases[] = {
        {"no record", "", false, 0, {true, false, false, false}},
        {"an easy entry",
         R"("stages": {"s2": {"id": "s2", "stars": {"easy": 0}}})",
         false,
         50,
         {true, true, false, false}},
        {"a normal entry",
         R"("stages": {"s2": {"id": "s2", "stars": {"normal": 1}}})",
         false,
         0,
         {true, false, true, false}},
        {"a history record for a romance button",
         R"("history_stages": {"s2": {"id": "s2", "stars": {"easy": 1}}})",
         true,
         50,
         {true, true, false, false}},
        {"a campaign record is not read for a romance button",
         R"("stages": {"s2": {"id": "s2", "stars": {"easy": 1}}})",
         true,
         0,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        Player(c.members);
        std::vector<bool> canChoose;
        for (const char* id : {"me", "mn", "mh", "mt"}) {
            StageModesSelectModelView button;
            // Only whether the romance id is empty matters to the button; it does not look the id
            // up.
            button.SetData({"s2", (*GdsManager::IdStageModesDataDictionary)[id], false}, c.romance ? "r1" : "");
            button.UpdateInternalData();
            canChoose.push_back(button.CanChoose);
            // Among the four modes only me has a first-finish reward, so the others are checked
            // for its absence and skip the amounts.
            if (std::string(id) != "me") {
                EXPECT_FALSE(button.HaveFirstFinishReward) << c.what << " " << id;
                continue;
            }
            EXPECT_TRUE(button.HaveFirstFinishReward) << c.what;
            EXPECT_EQ(button.TotalRewardCount, 50) << c.what;
            EXPECT_EQ(button.ReceivedRewardCount, c.received) << c.what;
            EXPECT_EQ(button.RewardIcon, "Icons/i1") << c.what;
            EXPECT_EQ(button.RewardId, "i1") << c.what;
        }
        EXPECT_EQ(canChoose, c.canChoose) << c.what;
    }
}

class StageModeChoiceTest : public PreviewFixture {
protected:
    // Picks the difficulty saves out of the requests from the given index on, as "season mode"
    // texts in the order sent. A missing parameter becomes an empty text, so it fails the
    // comparison instead of throwing.
    Texts Saves(size_t from) const {
        Texts saves;
        const auto requests = server.Requests();
        for (size_t i = from; i < requests.size(); ++i)
            if (requests[i].name == "save_season_difficulty")
                saves.push_back(requests[i].parameters.value("season_id", "") + " " +
                                requests[i].parameters.value("stage_mode", ""));
        return saves;
    }
};

TEST_F(StageModeChoiceTest, ACampaignStageSavesEachChoiceAndAHistoryStageNone) {
    Player(R"("extra_difficulty": {"1": {"Normal": true, "Hard": true}})");
    SelectPlot(2);
    // Requests sent during setup are left out by counting from here.
    const size_t before = server.RequestCount();
    StageDetailPageModelView model;
    model.UpdateInternalData();
    model.SetSelectMode("mn");
    // Waiting for each answer before the next step keeps the two saves in a fixed order and lets
    // the user data take up the last one.
    UntilAnswered(before + 1);
    model.SetSelectMode("mh");
    UntilAnswered(before + 2);
    // This update has to find the saved Hard in the user data: among me, mn and mh it is index 2.
    model.UpdateInternalData();
    EXPECT_EQ(Saves(before), (Texts{"1 normal", "1 hard"}));
    EXPECT_EQ(user->SelectedSeasonDifficulty->at("1"), Mode::Hard);
    EXPECT_EQ(model.SelectModesDataIndex, 2);

    // Neither an empty nor an unknown mode id may reach the server; the request count at the end
    // covers both calls.
    model.SaveUserSelectMode("");
    model.SaveUserSelectMode("unknown");
    StageDetailPageModelView history;
    history.IsHistoryStage = true;
    history.RomanceId("r1");
    history.Province = 0;
    history.StageNumber = 1;
    history.UpdateInternalData();
    history.SetSelectMode("mn");
    // Gives a wrongly sent request several frames to arrive, since the count would otherwise pass
    // too early.
    h.StepFrames(5);
    EXPECT_EQ(server.RequestCount(), before + 2) << "nothing more was sent";
    // The choice still takes effect in the model; only the saving is left out for a history stage.
    EXPECT_EQ(history.SelectModesDataId, "mn");
}

TEST_F(StageModeChoiceTest, ASelectedModeOutsideTheStagesModesIsLocked) {
    Player(R"("stages": {"s1": {"id": "s1", "stars": {"easy": 7}, "defaulted": 1}})");
    SelectPlot(1);
    StageDetailPageModelView model;
    model.UpdateInternalData();
    // Establishes that the stage is not locked to begin with, so the lock below can come only from
    // the changed mode.
    EXPECT_NE(model.CurStageModeOpenEnum, PvePlotOpenEnum::Locked);
    // The mode mt exists in the design data but is not one of s1's modes me and mn. The index then
    // becomes -1, and the update must report the stage as locked without using that index on the
    // mode list.
    model.SelectModesDataId = "mt";
    EXPECT_NO_THROW(model.UpdateInternalData());
    EXPECT_EQ(model.SelectModesDataIndex, -1);
    EXPECT_EQ(model.CurStageModeOpenEnum, PvePlotOpenEnum::Locked);
}

}  // namespace
