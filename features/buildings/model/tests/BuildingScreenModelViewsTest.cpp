// The models of the building screens: upgrade, detail, build-new list and the gem confirmation of a skip.

#include <vector>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/model/BuildingDetailModelView.h"
#include "features/buildings/model/BuildingListPageModelView.h"
#include "features/buildings/model/BuildingUpgradeLevelModelView.h"
#include "features/buildings/model/BuildingUpgradeModelView.h"
#include "features/buildings/model/BuildingUtil.h"
#include "features/buildings/model/tests/BuildingModelFixture.h"

namespace {

using namespace buildingmodeltest;

class BuildingScreenModelViewsTest : public BuildingModelFixture {
protected:
    // A view over a fresh model view of a screen, enabled; the test gives it its inputs.
    template <class TModelView>
    Probe<TModelView>* Screen() {
        // Unlike the fixture's View this sets no id or time, so a test can see whether a model
        // draws before it has inputs. The node stays inactive until the component is in place.
        engine::Node* node = scene->CreateRoot("Screen");
        node->SetActive(false);
        auto* view = node->AddComponent<Probe<TModelView>>();
        node->SetActive(true);
        h.Step();
        return view;
    }
};

TEST_F(BuildingScreenModelViewsTest, TheUpgradeScreenShowsTheNextLevelItsTimeAndItsFirstResource) {
    City({B("1", BuildingEnum::Farm, 1), B("2", BuildingEnum::Farm, 2), B("3", BuildingEnum::Stronghold, 1)});
    const BuildingUpgradeModelView& farm = View<BuildingUpgradeModelView>("1", 1000)->ModelView();
    EXPECT_TRUE(farm.DataValid);
    EXPECT_EQ(farm.NextLevel, 2);
    EXPECT_EQ(farm.UpgradeNeedSeconds, 600);
    EXPECT_EQ(farm.CostResourceType, PlayerResourceEnum::Food);
    EXPECT_EQ(farm.CostResourceNum, 300);
    EXPECT_EQ(farm.StrongholdLevel, 2);
    EXPECT_FALSE(farm.UpgradeDetailIsString);
    EXPECT_EQ(farm.UpgradeDetail, "");

    // NextLevel is set before the cost is looked up, so it holds here although the update stops at
    // the cost and leaves DataValid false.
    const BuildingUpgradeModelView& top = View<BuildingUpgradeModelView>("2", 1000)->ModelView();
    EXPECT_EQ(top.NextLevel, 2) << "the maximum level is the next level of the maximum level";
    EXPECT_FALSE(top.DataValid) << "the last level has no cost with a resource";

    const BuildingUpgradeModelView& stronghold = View<BuildingUpgradeModelView>("3", 1000)->ModelView();
    EXPECT_TRUE(stronghold.DataValid);
    EXPECT_EQ(stronghold.CostResourceType, PlayerResourceEnum::Food) << "the first of food and iron";
    EXPECT_EQ(stronghold.CostResourceNum, 500);
    // Its cost names no stronghold level, which leaves 0.
    EXPECT_EQ(stronghold.StrongholdLevel, 0);
    EXPECT_TRUE(stronghold.UpgradeDetailIsString);
    EXPECT_EQ(stronghold.UpgradeDetail, "Opens new areas");
}

TEST_F(BuildingScreenModelViewsTest, TheLevelBadgeAsksTheUpgradeCheckWithoutRaisingShortages) {
    // Counts the shortage notices. The badge evaluates the check on its own updates, without the
    // player asking for an upgrade, so even the case with 299 food must leave this at 0.
    int shortages = 0;
    auto heard = AbstractUserCommand::NotEnoughResourceAction.Subscribe(
        [&](PlayerResourceEnum, int32_t, GdsEnumTaskType) { ++shortages; });
    struct Case {
        const char* what;
        int32_t strongholdLevel;
        int32_t food;
        Json farm;
        bool canUpgrade;
    };
    // Each later case breaks one condition of the first: 299 food against a cost of 300,
    // stronghold level 1 against 2, an idle state, a tile within 0 to 5, a level below the
    // maximum. Exactly 300 food and exactly level 2 are enough.
    const std::vector<Case> cases = {
        {"an idle farm with its cost at hand", 2, 300, B("1", BuildingEnum::Farm, 1), true},
        {"one food short", 2, 299, B("1", BuildingEnum::Farm, 1), false},
        {"below the stronghold level its cost asks", 1, 300, B("1", BuildingEnum::Farm, 1), false},
        {"already upgrading", 2, 300, B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600), false},
        {"on a tile outside the unlocked areas", 2, 300, B("9", BuildingEnum::Farm, 1), false},
        {"at its maximum level", 2, 300, B("1", BuildingEnum::Farm, 2), false},
    };
    for (const Case& c : cases) {
        City({B("0", BuildingEnum::Stronghold, c.strongholdLevel), c.farm});
        // Has to be set before the view is made, as its first update evaluates the check.
        user->Food = c.food;
        auto* view = View<BuildingUpgradeLevelModelView>(c.farm["id"].get<std::string>(), 1000);
        EXPECT_EQ(view->ModelView().CanUpgrade, c.canUpgrade) << c.what;
        EXPECT_EQ(view->ModelView().Level, c.farm["level"].get<int32_t>()) << c.what;
    }
    EXPECT_EQ(shortages, 0);
}

TEST_F(BuildingScreenModelViewsTest, LevelDetailTextsBelongToTheKindsThatDescribeLevelsInWords) {
    // The fixture fills in the stronghold's text alone. TearDown empties the dictionary, so these
    // entries stay within this test.
    I18N::Dictionary()["building_upgrade_desc_train_camp"] = "camp";
    I18N::Dictionary()["building_upgrade_desc_forge"] = "forge";
    I18N::Dictionary()["building_upgrade_desc_barrack"] = "barrack";
    struct Case {
        BuildingEnum kind;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{BuildingEnum::Stronghold, "Opens new areas"},
                                           {BuildingEnum::TrainingCamp, "camp"},
                                           {BuildingEnum::Forge, "forge"},
                                           {BuildingEnum::Barrack, "barrack"},
                                           {BuildingEnum::Farm, ""},
                                           {BuildingEnum::None, ""}})
        EXPECT_EQ(BuildingUtil::GetLevelDetailByBuilding(c.kind), c.text) << base::EnumName(c.kind);
}

TEST_F(BuildingScreenModelViewsTest, TheDetailScreenDescribesTheBuildingAndForgetsItWhenClosed) {
    City({B("1", BuildingEnum::Stronghold, 1), B("2", BuildingEnum::Farm, 2)});
    auto* view = Screen<BuildingDetailModelView>();
    BuildingDetailModelView& model = view->ModelView();
    EXPECT_EQ(view->refreshes, 0) << "not ready without an id";

    // The first id makes the model ready, and it draws at once, before a frame is stepped.
    model.SetId("1");
    EXPECT_EQ(view->refreshes, 1);
    EXPECT_EQ(model.Name, "Stronghold");
    EXPECT_EQ(model.BuildDetail, "The heart of the city");
    EXPECT_EQ(model.LevelDetail, "Opens new areas");
    EXPECT_EQ(model.Level, 1);
    // Follows fixed_pos, which the fixture sets in the stronghold's row.
    EXPECT_FALSE(model.CanMove) << "the stronghold stays in place";
    EXPECT_TRUE(model.LevelDetailIsString());

    model.SetId("2");
    h.Step();
    EXPECT_EQ(model.Level, 2);
    EXPECT_TRUE(model.CanMove);
    EXPECT_FALSE(model.LevelDetailIsString());
    EXPECT_EQ(model.LevelDetail, "");

    // No building has the id 7, and the farm stays shown. BuildingModelView differs here: it drops
    // BuildingData for an unknown id.
    model.SetId("7");
    h.Step();
    EXPECT_EQ(model.BuildingData, user->Buildings->at("2")) << "an id without a building changes nothing";

    // Disabling clears the id at once, so the screen needs SetId again when it is next opened.
    view->GetNode()->SetActive(false);
    EXPECT_EQ(model.Id(), "");
}

TEST_F(BuildingScreenModelViewsTest, TheBuildListTakesTheKindOfTheBuildingOnItsTile) {
    // Ids 1 and 2 hold the same kind, 3 another, and 9 has no building.
    City({B("1", BuildingEnum::Plain, 0), B("2", BuildingEnum::Plain, 0), B("3", BuildingEnum::Ruin, 0)});
    auto* view = Screen<BuildingListPageModelView>();
    BuildingListPageModelView& model = view->ModelView();
    EXPECT_EQ(view->refreshes, 1) << "ready from the start";

    model.SetId("1");
    h.Step();
    EXPECT_EQ(model.BuildingType(), BuildingEnum::Plain);
    EXPECT_EQ(view->refreshes, 2);
    // A change is judged by the kind and not by the id: the id moves on to 2, while the list for
    // the same kind isn't redrawn.
    model.SetId("2");
    h.Step();
    EXPECT_EQ(model.Id(), "2");
    EXPECT_EQ(view->refreshes, 2) << "the same kind is no change";
    model.SetId("9");
    h.Step();
    EXPECT_EQ(model.BuildingType(), BuildingEnum::Plain) << "a tile without a building keeps the kind";
    model.SetId("3");
    h.Step();
    EXPECT_EQ(model.BuildingType(), BuildingEnum::Ruin);
    EXPECT_EQ(view->refreshes, 3);
}

TEST_F(BuildingScreenModelViewsTest, TheGemConfirmationPricesABuildingSkipAgainAtEveryNewTime) {
    City({B("1", BuildingEnum::Farm, 1, S::Upgrading, 1000, 1600)});
    auto* view = Screen<BuildingConfirmCostGemModelView>();
    BuildingConfirmCostGemModelView& model = view->ModelView();

    // BuildingId is still unset, so the time is dropped and has to be given again once the
    // building is named.
    model.SetTime(1300);
    EXPECT_EQ(model.Time(), 0) << "no time is taken before a building is named";
    model.SetUseView(UseView::Wanted);
    // CostGem is a plain field and announces nothing; setting the use after it is what brings the
    // new price to the view.
    model.CostGem = 40;
    model.SetUseView(UseView::Wanted);
    h.Step();
    EXPECT_EQ(view->refreshes, 2) << "the use announces a change even when it is the same";
    EXPECT_EQ(model.CostGem, 40) << "the other uses keep the price they were given";

    // The building has to be named before SetTime. At 1000 the entire 600 s are left, so the price
    // is the full 10 gems.
    model.BuildingId = "1";
    model.SetUseView(UseView::Building);
    model.SetTime(1000);
    h.Step();
    EXPECT_EQ(model.CostGem, 10);
    EXPECT_EQ(model.BuildingData, user->Buildings->at("1"));
    // With 300 s left the price is 10 * 300 / 600 = 5. With 40 s left it is 0.67, rounded up to 1,
    // so a skip costs at least one gem until no time is left at 1600.
    for (const auto& [time, price] : std::vector<std::pair<int64_t, int32_t>>{{1300, 5}, {1560, 1}, {1600, 0}}) {
        model.SetTime(time);
        h.Step();
        EXPECT_EQ(model.CostGem, price) << time;
    }
    const int refreshes = view->refreshes;
    model.SetTime(1600);
    h.Step();
    EXPECT_EQ(view->refreshes, refreshes) << "the same time is no change";

    // Disabling resets the use, and without one the model isn't ready, so the next opening has to
    // start with SetUseView.
    view->GetNode()->SetActive(false);
    EXPECT_EQ(model.UseView(), UseView::None);
    EXPECT_FALSE(model.DataReady());
}

}  // namespace
