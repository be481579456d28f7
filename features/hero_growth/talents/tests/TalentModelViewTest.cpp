// The talent model: the point states a tree shows for a talent text (with the texts and trees outside the
// design's assumptions), the layer a learn has filled, the heroes the screen steps through and the refresh on
// hero changes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/tests/TalentDesignData.h"
#include "features/hero_growth/talents/TalentModelView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsTalent.h"
#include "net/CommandChangeInfo.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

namespace growth_tests {
namespace {

using Json = nlohmann::ordered_json;

// Builds the design tables and a player from JSON for every test. The model reads both through
// static managers, so a test only has to name hero ids.
class TalentModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddTalentDesign(data);
        // A Select layer of three points and a layer naming a point that does not exist.
        data.Add("TalentTree", Json{{"id", "wide"}, {"name", "wide"}, {"tree", {TalentLayer({"a0", "b0", "b1"}, 10)}}});
        data.Add("TalentTree", Json{{"id", "ghost"}, {"name", "ghost"}, {"tree", {TalentLayer({"nope"}, 10)}}});
        data.Load();
        Json heroes = Json::object();
        // "a", "b" and "c" have talents and can be stepped through. "low" has a tree but too low
        // an ascension, given by the fourth argument, and "plain" has a design without a tree, so
        // both must be left out of the list.
        for (const Json& hero :
             {TalentHero("a", "sel3", "2222"), TalentHero("b", "mix3", "012"), TalentHero("c", "short3", "01"),
              TalentHero("low", "sel3", "2222", 1), TalentHero("plain", "plain3", "2")})
            heroes[hero["id"].get<std::string>()] = hero;
        user = UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"update_time", 1}, {"heroes", heroes}}.dump());
        // The model finds its heroes through this static instance; without it the ids would lead
        // to no hero.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The player, the list of heroes and the change event's listeners are static and outlive the
    // test, so they are cleared here to keep the tests independent.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        TalentModelView::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
    }

    // The states of a tree for a talent text, one letter per point (S, P, I, U) and "|" between layers.
    std::string States(const std::string& treeId, const std::string& talent) {
        // The hero stands alone and keeps the same base id whichever tree is tested. The tree is
        // passed separately, so the result depends on the tree and the talent text.
        HeroData hero;
        hero.BaseId = "sel3";
        hero.SetTalent(talent);
        std::string out;
        for (const auto& layer : TalentModelView::BuildTree(*GdsManager::IdTalentTreeDictionary->Item(treeId), hero)) {
            if (!out.empty()) out += '|';
            // The status value indexes the letters, which relies on the enum's order: Unknown 0,
            // Inactive 1, Pending 2, Selected 3. Inserting a value before the last one would shift
            // the letters.
            for (const TalentItemData& point : layer) out += "UIPS"[static_cast<int32_t>(point.TalentStatusEnum)];
        }
        return out;
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// The text has one digit per layer: 0 is the left side, 1 the right, 2 not learned. "0122" on
// "sel" reads as layer 0 learned, layer 1 learned on the right ("IS"), and layer 2 the first one
// open, where only the right point continues from that side ("IP"). Layer 3 stays "II" because the
// layer above it is not learned yet.
TEST_F(TalentModelViewTest, PointStatesFollowTheTalentText) {
    struct Case {
        const char* what;
        const char* tree;
        const char* talent;
        const char* states;
    };
    const Case cases[] = {
        {"nothing learned: only layer 0 can be learned", "sel", "2222", "P|II|II|II"},
        {"after a Switch layer both points of a Select layer", "sel", "0222", "S|PP|II|II"},
        {"two Select layers in a row continue on the right", "sel", "0122", "S|IS|IP|II"},
        {"after a Select layer the only point of a Switch layer", "mix", "012", "S|IS|P"},
        {"a complete tree has nothing learnable", "sel", "0101", "S|IS|SI|IS"},
        {"a Switch layer learned on either side shows its point learned", "sw", "0122", "S|S|PP|II"},
        // Only the server writes a 1 over a one-point layer; its point is learned all the same.
        {"layer 0 learned with a 1 shows its point learned", "sel", "1222", "S|PP|II|II"},
        {"a text shorter than the tree reads the missing layers as unset", "sel", "01", "S|IS|IP|II"},
        {"a digit other than 0, 1 and 2 shows its points as unknown", "sel", "0722", "S|UU|II|II"},
    };
    for (const Case& c : cases) EXPECT_EQ(States(c.tree, c.talent), c.states) << c.what;
}

// Layers and points count from 0, so model[2][1] is the right point of the third layer, which is
// "c1" at a cost of 30.
TEST_F(TalentModelViewTest, PointsCarryTheirLayerCostIndexAndRecord) {
    HeroData& hero = *user->GetHeroDataByGuid("a");
    const auto model = TalentModelView::BuildTree(*GdsManager::IdTalentTreeDictionary->Item("sel"), hero);
    ASSERT_EQ(model.size(), 4u);
    ASSERT_EQ(model[2].size(), 2u);
    const TalentItemData& right = model[2][1];
    EXPECT_EQ(right.Index, 1);
    EXPECT_EQ(right.Layer, 2);
    ASSERT_TRUE(right.GdsTalentPoint);
    EXPECT_EQ(right.GdsTalentPoint->Id, "c1");
    ASSERT_TRUE(right.Cost && right.Cost->CostItemList);
    EXPECT_EQ(right.Cost->CostItemList->front().ItemNumber, 30);
    // Compares the pointers, so the two points must share one cost object, not merely equal
    // amounts.
    EXPECT_EQ(model[2][0].Cost, right.Cost) << "one cost for the layer";

    testsupport::LogCapture log;
    // A layer takes at most two points. The surplus one is dropped with a warning and the tree is
    // still built.
    const auto wide = TalentModelView::BuildTree(*GdsManager::IdTalentTreeDictionary->Item("wide"), hero);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].size(), 2u) << "the first two of three points";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "first two"));
    // An unknown point id still yields an item, with a null record, so the layer keeps its place.
    // Whoever reads GdsTalentPoint has to allow for null.
    const auto ghost = TalentModelView::BuildTree(*GdsManager::IdTalentTreeDictionary->Item("ghost"), hero);
    ASSERT_EQ(ghost[0].size(), 1u);
    EXPECT_EQ(ghost[0][0].GdsTalentPoint, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nope"));
}

// The layer just learned is the one before the first 2. In "0102" the first 2 is at index 3, which
// gives 2; in "0222" it is at index 1, which gives 0. With no 2 left, the last index counts.
TEST_F(TalentModelViewTest, TheLayerJustLearned) {
    EXPECT_EQ(TalentModelView::JustLearnedLayer("0222"), 0);
    EXPECT_EQ(TalentModelView::JustLearnedLayer("0102"), 2);
    EXPECT_EQ(TalentModelView::JustLearnedLayer("0101"), 3) << "the last layer of a complete tree";
}

TEST_F(TalentModelViewTest, SteppingThroughTheHeroesWithTalents) {
    TalentModelView model;
    int32_t changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });

    // The model is not activated in this test, so UpdateInternalData is called by hand before the
    // derived members are read.
    model.SetData("a", {"a"});
    model.UpdateInternalData();
    EXPECT_FALSE(model.HasLast);
    EXPECT_FALSE(model.HasNext);

    // The index counts in the filtered list: "a" is second in the opener's list but becomes index
    // 0, as "low" before it is dropped.
    model.SetData("a", {"low", "a", "plain", "b", "c"});
    EXPECT_EQ(TalentModelView::TalentAvailableHeroIdList, (std::vector<std::string>{"a", "b", "c"}))
        << "below the highest ascension or without a tree: left out";
    EXPECT_EQ(model.Index(), 0);
    model.UpdateInternalData();
    EXPECT_FALSE(model.HasLast);
    EXPECT_TRUE(model.HasNext);
    EXPECT_EQ(model.ItemId, TalentStone);
    EXPECT_EQ(model.Star, 3);
    EXPECT_EQ(model.HeroType, "0");
    ASSERT_TRUE(model.GdsTalentTree);
    EXPECT_EQ(model.GdsTalentTree->Id, "sel");

    // The count restarts so that the step alone is measured: one SetIndex gives one change event,
    // and HeroId has already moved when it returns.
    changes = 0;
    model.SetIndex(model.Index() + 2);
    EXPECT_EQ(model.HeroId, "c");
    EXPECT_EQ(changes, 1);
    model.UpdateInternalData();
    EXPECT_TRUE(model.HasLast);
    EXPECT_FALSE(model.HasNext);
    EXPECT_EQ(model.GdsTalentTree->Id, "short");
    ASSERT_TRUE(model.HeroData());
    EXPECT_EQ(model.HeroData()->Talent(), "01");
    // The list has three heroes, so 3 is the first index past its end. The hero stays and no event
    // is raised.
    model.SetIndex(3);
    EXPECT_EQ(model.HeroId, "c") << "beyond the list: ignored";
    EXPECT_EQ(changes, 1);
}

// The model listens between Activate and Deactivate, and of the three kinds of change sent here
// only a hero change reaches its own event.
TEST_F(TalentModelViewTest, AHeroChangeRefreshesTheModelWhileActive) {
    TalentModelView model;
    model.SetData("a", {"a"});
    int32_t changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    model.Activate();
    // Reset after Activate, so that a change raised by the activation itself does not count.
    changes = 0;
    const CommandChangeInfo info(std::make_shared<std::string>("a"));
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ItemChange, info);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, info);
    EXPECT_EQ(changes, 0);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, info);
    EXPECT_EQ(changes, 1);
    // The same hero change as before must now go unheard, which shows that Deactivate removed the
    // listener.
    model.Deactivate();
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, info);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace growth_tests
