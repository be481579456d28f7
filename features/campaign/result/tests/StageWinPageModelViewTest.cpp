// The win model: the title numbers of a campaign and a history fight, the five counted resources, the drops
// and the discount offer from the fight-begin statics (or a raid's reply), and the earned star conditions from
// the stored mask of the last challenged mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PveRaidCommand.h"
#include "features/campaign/preview/tests/PreviewFixture.h"
#include "features/campaign/result/StageWinPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"

namespace {

using namespace preview_test;
using Texts = std::vector<std::string>;

// Feeds the win page's model through the static fields a finished fight leaves behind, calls
// UpdateInternalData and compares the model's public lists and numbers; no page is opened. The
// inputs are spread over PveFightCommand, CommonData, EditTeamPageModelView, PlotModelView and
// HistoryStageItemModelView, so a test sets what it needs before the update. Won writes the stage,
// mode and rewards, Player supplies the stored stars, and Earned flattens the star conditions for
// comparison.
class StageWinPageModelViewTest : public PreviewFixture {
protected:
    void TearDown() override {
        // Statics outlive the fixture object: without these resets the next test in the process
        // would start with this one's rewards, last stage or history mode.
        PveFightCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        EditTeamPageModelView::ResetStaticFields();
        PreviewFixture::TearDown();
    }
    static void Won(const std::string& stageId, const std::string& modesId, const char* rewards) {
        // Null rewards store a null result, which is not the same as an empty reward list. The
        // Heroes and Troops maps are not touched, so a test sets or clears them itself.
        CommonData::LastChallengeStageId = stageId;
        CommonData::LastChallengeModesDataId = modesId;
        PveFightCommand::RealYieldResult = rewards ? std::make_shared<YieldResult>(rewards) : nullptr;
    }
    static std::vector<bool> Earned(const StageWinPageModelView& model) {
        std::vector<bool> earned;
        // Keeps the order of the conditions and one entry for each, so a comparison also checks
        // how many there are; a mode without conditions gives an empty vector.
        for (const StageStarConditionItemData& item : model.StarsConfigs) earned.push_back(item.Active);
        return earned;
    }
};

TEST_F(StageWinPageModelViewTest, TheFiveResourcesAreListedInTheirOrderWithZeroForTheMissingOnes) {
    Player();
    // Eight entries in mixed order, with no food and no recruits, so those two must be filled in
    // with 0.
    Won("s1", "me", R"([["u", ["p-iron", 30]], ["u", ["p-exp", 12]], ["u", ["p-gem", 4]], ["u", ["p-toad_coin", 2]],
                        ["u", ["i-i1", 5]], ["cpd", ["cyp_1", 1]], ["u", ["i-i2", 1]], ["cpd", ["cyp_2", 1]]])");
    PveFightCommand::Heroes = {{"h1", "knight"}, {"h2", "knight"}};
    PveFightCommand::Troops = {{"t1", "archer"}};
    StageWinPageModelView::IsNotShowSlider = true;
    StageWinPageModelView model;
    model.ReadyToRefresh();
    model.UpdateInternalData();
    using R = StageWinPageModelView::ResourceData;
    // The order is fixed and not that of the rewards: iron comes first in the string and third
    // here. Gems have no row and go to their own field.
    EXPECT_EQ(model.ExpFoodIronRecruitsList, (std::vector<R>{{DropItemEnum::Exp, 12, true},
                                                             {DropItemEnum::Food, 0, true},
                                                             {DropItemEnum::Iron, 30, true},
                                                             {DropItemEnum::Recruits, 0, true},
                                                             {DropItemEnum::ToadCoin, 2, true}}));
    EXPECT_EQ(model.Gem, 4);
    EXPECT_EQ(model.ItemList, (std::vector<std::pair<std::string, int32_t>>{{"i1", 5}, {"i2", 1}}));
    EXPECT_EQ(model.HeroList, (Texts{"knight", "knight"})) << "one drop per hero, the values of the map";
    EXPECT_EQ(model.TroopList, (Texts{"archer"}));
    EXPECT_TRUE(model.EquipmentList.empty());
    ASSERT_TRUE(model.DiscountYieldItem);
    // Counted from 0, entry 5 is cyp_1; cyp_2 at 7 is passed over.
    EXPECT_EQ(model.DiscountYieldItem, PveFightCommand::RealYieldResult->Items[5]) << "only the first offer";
    EXPECT_TRUE(model.DataReady());

    // The same model is updated again, so lists left from the first update would show. A null
    // result gives an empty resource list, not five zero rows.
    Won("s1", "me", nullptr);
    PveFightCommand::Heroes.clear();
    PveFightCommand::Troops.clear();
    model.UpdateInternalData();
    EXPECT_TRUE(model.ExpFoodIronRecruitsList.empty()) << "no reward: nothing listed";
    EXPECT_TRUE(model.ItemList.empty());
    EXPECT_EQ(model.Gem, 0);
    EXPECT_FALSE(model.DiscountYieldItem);
}

TEST_F(StageWinPageModelViewTest, TheStarsComeFromTheStoredMaskOfTheLastChallengedMode) {
    struct Case {
        const char* what;
        const char* members;
        const char* modesId;
        bool showStar;
        int32_t active;
        std::vector<bool> earned;
    };
    // The highest bit belongs to the first condition: with three conditions 5 is 101, the first
    // and third, and 1 is 001, the third. Since 101 reads the same both ways, the mask 1 row is
    // the one that pins the direction.
    const Case cases[] = {
        {"mask 5: the first and the third",
         R"("stages": {"s1": {"id": "s1", "stars": {"easy": 5}}})",
         "me",
         true,
         2,
         {true, false, true}},
        {"mask 1: only the third",
         R"("stages": {"s1": {"id": "s1", "stars": {"easy": 1}}})",
         "me",
         true,
         1,
         {false, false, true}},
        {"no record: none earned", "", "me", true, 0, {false, false, false}},
        {"a mode without conditions", R"("stages": {"s1": {"id": "s1", "stars": {"easy": 5}}})", "mt0", false, 0, {}},
        {"an unknown mode record", "", "nope", false, 0, {}},
        {"no last challenge", "", "", false, 0, {}},
    };
    data.Add("StageModesData", ModeRow("mt0", "titan", 0));
    data.Load();
    for (const Case& c : cases) {
        // Each case gets a new player and a new model, so no stars carry over. Rewards stay null
        // because the stars do not depend on them.
        Player(c.members);
        Won("s1", c.modesId, nullptr);
        StageWinPageModelView model;
        model.UpdateInternalData();
        // The panel follows the mode's conditions, not the player's record: with no record it
        // still shows with nothing earned.
        EXPECT_EQ(model.ShowStar, c.showStar) << c.what;
        EXPECT_EQ(model.ActiveStarNum, c.active) << c.what;
        EXPECT_EQ(Earned(model), c.earned) << c.what;
    }
}

TEST_F(StageWinPageModelViewTest, TheTitleNumbersComeFromTheHistorySelectionInTheHistoryModeElseFromTheMap) {
    Player();
    // The map gives 2 and 1, the history indices 0 and 2 give 1 and 3. The pairs differ in both
    // places, so a mixed-up source or a forgotten plus 1 fails.
    PlotModelView::SelectedSeason = 1;
    PlotModelView::SelectedProvince = 2;
    PlotModelView::SelectedStage = 1;
    HistoryStageItemModelView::SelectProvinceIndex = 0;
    HistoryStageItemModelView::SelectStageIndex = 2;
    StageWinPageModelView model;
    model.UpdateInternalData();
    EXPECT_EQ(std::pair(model.Province, model.Stage), std::pair(2, 1)) << "the map's numbers, already from 1";

    EditTeamPageModelView::EditTeamPageModeEnum = EditTeamPageModeEnum::HistoryTeam;
    model.UpdateInternalData();
    EXPECT_EQ(std::pair(model.Province, model.Stage), std::pair(1, 3)) << "the history indices plus 1";
}

TEST_F(StageWinPageModelViewTest, ARaidsRewardsReplaceTheFightsAndItsModeGivesTheStars) {
    // Two masks are stored for s2: 7 under easy would earn everything, 2 under normal is 10 in
    // binary, the first of two conditions. The raid below runs in normal mode.
    auto player = Player(R"("stages": {"s2": {"id": "s2", "stars": {"easy": 7, "normal": 2}, "defaulted": 1}})");
    // Leftovers of an earlier fight; neither i1 nor the old knight may survive the raid's reply.
    Won("s1", "me", R"([["u", ["i-i1", 9]]])");
    PveFightCommand::Heroes = {{"old", "knight"}};
    server.Reply(
        "raid", Json{{"yield_result", R"([["u", ["p-food", 40]], ["u", ["i-i3", 2]]])"}, {"heroes", {{"n1", "sage"}}}});
    Run(std::make_shared<PveRaidCommand>(1000, player, "s2", Mode::Normal, 2));
    StageWinPageModelView model;
    model.UpdateInternalData();
    EXPECT_EQ(model.ItemList, (std::vector<std::pair<std::string, int32_t>>{{"i3", 2}}));
    EXPECT_EQ(model.HeroList, (Texts{"sage"}));
    // Row 1 of the fixed order is food, here the 40 of the reply.
    EXPECT_EQ(std::get<1>(model.ExpFoodIronRecruitsList.at(1)), 40);
    EXPECT_EQ(Earned(model), (std::vector<bool>{true, false})) << "mask 2 over the two conditions of mn";
    EXPECT_EQ(model.ActiveStarNum, 1);
}

TEST_F(StageWinPageModelViewTest, TheBattleFlowAndTheRaidPopupWriteTheTwoFlagsThroughTheirSlots) {
    // Goes through the hook slots instead of the model's fields, so a slot left unconnected or
    // tied to the wrong flag shows up here.
    BattleFeatureHooks::SetStageProvinceUnlock(true);
    BattleFeatureHooks::StageWinIsNotShowSlider(true);
    EXPECT_TRUE(StageWinPageModelView::ProvinceUnlock);
    EXPECT_TRUE(StageWinPageModelView::IsNotShowSlider);
    StageWinPageModelView::ResetStaticFields();
    EXPECT_FALSE(StageWinPageModelView::ProvinceUnlock);
    EXPECT_FALSE(StageWinPageModelView::IsNotShowSlider);
}

}  // namespace
