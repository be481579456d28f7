// The results model's extra-loot segments over the season hero's tiers: the earned rewards with their heroes,
// the wrap of the old counter, the rates, the tier's largest loot and its amount range, a counter past the last
// tier, and what SetData and switching off clear.

#include "features/summon/SummonHeroReceiveModelView.h"

#include <gtest/gtest.h>

#include "features/summon/tests/SummonFixture.h"
#include "foundation/I18N.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;

// Tiers of the season hero: at 10 pulls 5 or 8 scrolls, at 20 the hero "h1", at 30 3 or 2 scrolls.
class SummonHeroReceiveModelViewTest : public ::testing::Test {
protected:
    // The order matters. AddRows itself installs a month hero without extra loot, so the season
    // hero has to be put in place after it, and the tiers have to be complete before Load takes
    // the design data in.
    void SetUp() override {
        design.AddRows();
        // The reference points into the setting's own data. Another call of MonthHero would
        // replace that setting and leave the reference dangling.
        AreaMonthHeroStruct::AreaMonthHeroesStruct& hero = design.MonthHero(true);
        // MonthHero(true) leaves one blank tier behind. Without this clear it would stand in front
        // of the tier at 10 pulls.
        hero.ExtraLoot.clear();
        AddTier(hero, 10, {ScrollReward(5), ScrollReward(8)});
        AddTier(hero, 20, {Json::array({"h", Json::array({"h1", 1})})});
        AddTier(hero, 30, {ScrollReward(3), ScrollReward(2)});
        design.data.Load();
        // The model builds its range text from this pattern, so a tier of 5 or 8 scrolls reads "5
        // to 8".
        testsupport::LoadLanguage({"ui_random_num={0} to {1}"});
        NorthPlayer();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        I18N::ResetStaticFields();
    }
    // A result of the counters with `earned` rewards of one scroll each, the second carrying the hero "h2".
    static std::shared_ptr<SummonDataReturn> Result(int32_t old, int32_t now, size_t earned) {
        // The reward list and the hero list run in parallel by index, so every reward gets a hero
        // map, even an empty one. With `earned` at 1 no hero is given at all; with 2, the map at
        // index 1 holds "h2".
        auto result = std::make_shared<SummonDataReturn>();
        result->OldExtraLootNum = old;
        result->ExtraLootNum = now;
        for (size_t i = 0; i < earned; ++i) {
            result->YieldResultList.push_back(std::make_shared<YieldResult>(R"([["u", ["i-scroll", 1]]])"));
            result->ExtraLootHeroesList.push_back(i == 1 ? Dict<std::string>{{"e1", "h2"}} : Dict<std::string>{});
        }
        return result;
    }

    SummonDesign design;
    SummonHeroReceiveModelView model;
};

// One segment as "numerator/denominator start>end value loot".
std::vector<std::string> Segments(const SummonHeroReceiveModelView& m) {
    // The model keeps a segment's values in parallel lists. The numerator list sets the count
    // here, and the same index is read from the others.
    std::vector<std::string> out;
    for (size_t i = 0; i < m.ExtraLootNumerator.size(); ++i) {
        const YieldItem* loot = m.ExtraLootYieldItem[i].get();
        std::string name = "none";
        if (const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(loot))
            if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get()))
                name = "item " + item->Id;
        if (const auto* hero = dynamic_cast<const YieldItemHero*>(loot)) name = "hero " + hero->BaseId.value_or("");
        // to_string writes six decimals and the cut keeps four characters, so a rate of 0.3 reads
        // "0.30". A missing loot would show as "none x-1", which keeps it apart from a loot whose
        // amount is 0.
        out.push_back(std::to_string(m.ExtraLootNumerator[i]) + "/" + std::to_string(m.ExtraLootDenominator[i]) + " " +
                      std::to_string(m.ExtraLootStartRate[i]).substr(0, 4) + ">" +
                      std::to_string(m.ExtraLootEndRate[i]).substr(0, 4) + " " + m.ExtraLootValue[i] + " " + name +
                      " x" + std::to_string(loot ? loot->Value : -1));
    }
    return out;
}

}  // namespace

TEST_F(SummonHeroReceiveModelViewTest, SegmentsFollowTheCounterThroughEachCompletedTierToTheCurrentOne) {
    struct Case {
        const char* what;
        int32_t old, now;
        size_t earned;
        std::vector<std::string> segments;
    };
    // Each case expects one full segment per earned reward and then the current tier. From 8 to
    // 22, the first bar runs 8/10 to full, the tier from 10 to 20 runs from empty to full, and 22
    // stands 2 into the tier from 20 to 30. That last tier was added as 3 then 2, yet its range
    // reads "2 to 3", smaller amount first.
    const Case cases[] = {
        {"no tier completed", 3, 7, 0, {"7/10 0.30>0.70 5 to 8 item scroll x0"}},
        {"two tiers completed",
         8,
         22,
         2,
         {"10/10 0.80>1.00 5 to 8 item scroll x0", "10/10 0.00>1.00 1 to 1 hero h1 x0",
          "2/10 0.00>0.20 2 to 3 item scroll x0"}},
        {"the old counter wraps once past the last tier",
         30,
         4,
         1,
         {"10/10 0.00>1.00 5 to 8 item scroll x0", "4/10 0.00>0.40 5 to 8 item scroll x0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One model serves all the cases, so segments left over from the case before would show up
        // in the comparison below.
        model.SetData("p3", Result(c.old, c.now, c.earned));
        model.UpdateInternalData();
        EXPECT_TRUE(model.HasExtraLoot);
        EXPECT_EQ(Segments(model), c.segments);
        EXPECT_EQ(model.CurrentDrawGainYieldList != nullptr, c.earned > 0);
    }
    // The second earned reward carries the hero given with it, after its items.
    model.SetData("p3", Result(8, 22, 2));
    model.UpdateInternalData();
    const auto& second = model.CurrentDrawGainYieldList->at(1)->Items;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(dynamic_cast<const YieldItemUnifiedAttr*>(second[0].get()));
    EXPECT_EQ(second[1]->Id, "h-h2");
    EXPECT_EQ(second[1]->Value, 1);
}

TEST_F(SummonHeroReceiveModelViewTest, ACounterPastTheLastTierLeavesItsSegmentOutWithALoggedError) {
    testsupport::LogCapture log;
    // The last tier ends at 30, so a counter of 35 has no tier to be measured against. The hero
    // still has tiers, which is why HasExtraLoot stays true while the segment list is empty.
    model.SetData("p3", Result(25, 35, 0));
    model.UpdateInternalData();
    EXPECT_TRUE(model.HasExtraLoot);
    EXPECT_TRUE(Segments(model).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no extra-loot tier above 35"));
}

TEST_F(SummonHeroReceiveModelViewTest, SetDataForgetsTheEarlierLootAndSwitchingOffEmptiesThePool) {
    model.SetData("p3", Result(8, 22, 2));
    model.UpdateInternalData();
    ASSERT_TRUE(model.CurrentDrawGainYieldList);
    int changes = 0;
    // The listener is added after the first SetData, so the count of one belongs to the second
    // call alone.
    auto token = model.DataChangeEvent.Add([&] { ++changes; });
    model.SetData("p3", Result(3, 4, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model.HasExtraLoot);
    EXPECT_FALSE(model.CurrentDrawGainYieldList);
    // Switching off empties the pool id, and the update that follows must then find no loot even
    // though the result was set before.
    model.Activate();
    model.Deactivate();
    EXPECT_EQ(model.SummonId, "");
    model.UpdateInternalData();
    EXPECT_FALSE(model.HasExtraLoot) << "nothing is computed without a pool";
    model.ClearData();
    EXPECT_FALSE(model.DataReady());
    // The listener holds a reference to the local counter, while the model belongs to the fixture
    // and outlives this function, so the listener is taken off before the counter goes.
    model.DataChangeEvent.Remove(token);
}
