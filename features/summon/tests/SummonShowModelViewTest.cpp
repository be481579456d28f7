// The pool page model on the engine harness at the server time: the pull buttons, the box, the guarantee tip,
// the month and season hero, the looks in force, the daily pass and the pull it makes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/summon/SummonShowModelView.h"
#include "features/summon/tests/SummonFixture.h"
#include "platform/engine/Settings.h"
#include "player/PassData.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;

// Builds a display setting whose info key and effect are derived from the background name, so a
// single word tells which look the model took: "two" gives info_two and effect_two. The window
// runs from 0 to kFar, in force unless the caller shortens it.
Json Look(const std::string& bg, Json titles) {
    return Json{{"start_time", 0},
                {"end_time", kFar},
                {"summon_display_setting",
                 {{"preview_heroes", Json::array()},
                  {"preview_hero_info_ui", 0},
                  {"show_view_bg", bg},
                  {"show_view_info_key", "info_" + bg},
                  {"show_view_effect", "effect_" + bg},
                  {"show_view_title", std::move(titles)}}}};
}

// One model serves a whole test, and Show can be called on it repeatedly. Fields that an update
// does not write keep their earlier value, and several tests rely on this by planting a value
// first or by the order of their pools.
class SummonShowModelViewTest : public SummonServerFixture {
protected:
    void AddRows() override {
        // Looks: two title pictures, a single picture, none in force; a count-down pool without a window.
        auto titled = [&](const char* id, Json titles, int64_t lookEnd = kFar) {
            Json pool = PoolRow(id, Costs(kItemThenGems));
            Json look = Look(id, std::move(titles));
            // Only the look is shortened, not the pool, so a pool can be open while none of its
            // looks is in force.
            look["end_time"] = lookEnd;
            pool["scheduled_summon_display_setting"] = Json::array({look});
            pool["show_countdown"] = 1;
            // Type 1 comes out of the model as a hero, flag true, and type 2 as a troop, flag
            // false.
            pool["pool_display"] = Json::parse(R"([{"base_id": "h1", "type": 1}, {"base_id": "t1", "type": 2}])");
            design.data.Add("Summon", pool);
        };
        titled("two", Json::parse(R"([{"image": "A", "language": "999"}, {"image": "B", "language": "10"}])"));
        titled("single", Json::parse(R"([{"image": "C", "language": "6"}])"));
        titled("ended", Json::array(), 10);
        Json windowless = PoolRow("windowless", Costs(kItemThenGems));
        windowless["show_countdown"] = 1;
        // With no window at all the pool is left out of the pool list, yet it can still be shown
        // by its id, and its end time is then 0.
        windowless["time_limits"] = Json::array();
        design.data.Add("Summon", windowless);
        design.data.Setting.ElementalPools = {"two"};
        design.data.Setting.ElementalDuration = 86400;
    }
    void TearDown() override {
        // One test stores a language choice, so the loading item's static state is reset for the
        // tests that follow.
        I18NLoadingItem::ResetStaticFields();
        SummonServerFixture::TearDown();
    }
    // SetData only picks the pool, announces the change once and marks the data ready; the fields
    // the tests read are filled by UpdateInternalData. Both steps are needed, in this order.
    SummonShowModelView& Show(const std::string& pool) {
        int notices = 0;
        auto heard = model.DataChangeEvent.Subscribe([&] { ++notices; });
        model.SetData(pool);
        EXPECT_EQ(notices, 1) << "SetData announces the change";
        EXPECT_TRUE(model.DataReady());
        model.UpdateInternalData();
        return model;
    }

    SummonShowModelView model;
};

}  // namespace

TEST_F(SummonShowModelViewTest, TheSinglePullButtonIsFreeItemOrGemsByTheCostChoice) {
    // A free pull taken ten seconds ago is not available again yet, which forces the button to its
    // paid alternatives.
    const std::string timer = R"("free_summon_time": )" + std::to_string(kNow - 10);
    struct Case {
        const char* what;
        const char* pool;
        std::string members;
        bool free, item, guide;
        int32_t index, cost, needGem, needBGem;
        bool gem;
    };
    // Cost1 77 and the gem fields 9, 9, false stand for the earlier values that a free or item button keeps.
    const Case cases[] = {
        {"timer passed", "p3", R"("channel_gem": {"free": 250})", true, false, false, 0, 77, 9, 9, false},
        {"timer running, one scroll", "p3", timer + R"(, "items": {"scroll": {"id": "scroll", "num": 1}})", false, true,
         false, 1, 1, 9, 9, false},
        {"timer running, 250 gems", "p3", timer + R"(, "channel_gem": {"free": 250})", false, false, false, 2, 300, 50,
         50, false},
        {"timer running, 400 gems", "p3", timer + R"(, "channel_gem": {"free": 400})", false, false, false, 2, 300, 0,
         -100, true},
        {"pool 2 before its first pull", "2", R"("channel_gem": {"free": 100})", false, false, false, 1, 0, 0, -100,
         true},
        {"pool 2 after its first pull", "2",
         R"("channel_gem": {"free": 100}, "summons": {"2": {"pool_first": {"1": true}}})", false, false, false, 1, 300,
         200, 200, false},
        {"guide-free single pull", "guide", R"("channel_gem": {"free": 40})", false, false, true, 1, 0, 0, -40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.members);
        // The model is reused, so these marks have to be planted again for every case. A free pull
        // leaves all of them, and an item-paid one replaces only the cost.
        model.Cost1 = 77;
        model.CostNeedGem1 = model.CostNeedBGem1 = 9;
        model.CostGem1 = false;
        Show(c.pool);
        EXPECT_EQ(model.CostUseFreeTimes1, c.free);
        EXPECT_EQ(model.CostUseItem1, c.item);
        EXPECT_EQ(model.IsShowGuideFree, c.guide);
        EXPECT_EQ(model._costIndex1, c.index);
        EXPECT_EQ(model.Cost1, c.cost);
        // CostNeedGem1 stops at 0 while CostNeedBGem1 runs on below it. At a price of 300, 250
        // gems give 50 and 50, and 400 gems give 0 and -100. A price of 0 with 100 gems also gives
        // 0 and -100, and CostGem1 is true whenever nothing is lacking.
        EXPECT_EQ(model.CostNeedGem1, c.needGem);
        EXPECT_EQ(model.CostNeedBGem1, c.needBGem);
        EXPECT_EQ(model.CostGem1, c.gem);
    }
    // The scroll's counters of the item-paid single pull.
    Player(timer + R"(, "items": {"scroll": {"id": "scroll", "num": 1}})");
    Show("p3");
    // One scroll pays the single pull. The ten-pull counters are filled as well, 1 owned of 10
    // needed, although ten pulls cannot be paid this way.
    EXPECT_EQ(model.CostItemNum, 1);
    EXPECT_EQ(model.CostIconPath1, "icon_scroll");
    EXPECT_EQ(model.OwnItemNumTen, 1);
    EXPECT_EQ(model.CostItemNumTen, 10) << "the ten-pull alternative of the same item";
    EXPECT_EQ(model.OwnItemNumOne, 0);
}

TEST_F(SummonShowModelViewTest, TheTenAndThirtyPullButtonsAndTheirItemCounters) {
    struct Case {
        const char* what;
        const char* pool;
        std::string members;
        int32_t index10, cost10;
        bool item10, gem10;
        int32_t index30, cost30;
        bool item30, gem30;
        int32_t itemTen, itemThirty, ownThirty;
    };
    const Case cases[] = {
        {"ten scrolls", "p3", R"("items": {"scroll": {"id": "scroll", "num": 12}})", 0, 12, true, false, 0, 0, false,
         false, 10, 0, 0},
        {"gems short", "p3", R"("channel_gem": {"free": 250})", 1, 2800, false, false, 0, 0, false, false, 0, 0, 0},
        {"thirty scrolls", "p30", R"("items": {"scroll": {"id": "scroll", "num": 31}}, "channel_gem": {"free": 3000})",
         0, 2800, false, true, 0, 31, true, false, 0, 30, 31},
        {"thirty by gems", "p30", R"("channel_gem": {"free": 9000})", 0, 2800, false, true, 1, 8000, false, true, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recent free pull keeps the single button from being free. The case's members follow
        // a comma, so they must not be empty, or the player's JSON would not parse.
        Player(R"("free_summon_time": )" + std::to_string(kNow - 10) + ", " + c.members);
        Show(c.pool);
        EXPECT_EQ(model._costIndex10, c.index10);
        // For a button paid by items the cost field holds the number owned, 12 scrolls and not the
        // 10 needed; for one paid by gems it holds the price, 2800.
        EXPECT_EQ(model.Cost10, c.cost10);
        EXPECT_EQ(model.CostUseItem10, c.item10);
        // The gem flag is compared only for a gem-paid button; for an item-paid one it says
        // nothing about this case.
        if (!c.item10) {
            EXPECT_EQ(model.CostGem10, c.gem10);
        }
        EXPECT_EQ(model._costIndex30, c.index30);
        EXPECT_EQ(model.Cost30, c.cost30);
        EXPECT_EQ(model.CostUseItem30, c.item30);
        // In these cases a gem-paid thirty-pull has index 1. Index 0 without an item means that
        // the pool has no thirty-pull, so there is no flag to compare.
        if (!c.item30 && c.index30 != 0) {
            EXPECT_EQ(model.CostGem30, c.gem30);
        }
        // The counters go back to 0 when a case does not use them: 10 after the twelve scrolls,
        // then 0 for the next case on the same model.
        EXPECT_EQ(model.CostItemNumTen, c.itemTen);
        EXPECT_EQ(model.CostItemNumThirty, c.itemThirty);
        EXPECT_EQ(model.OwnItemNumThirty, c.ownThirty);
        EXPECT_EQ(model.HaveThirtyTimes, std::string(c.pool) == "p30");
    }
}

TEST_F(SummonShowModelViewTest, ThePageShowsTheBoxTheGuaranteeTheFreePullAndThePoolList) {
    Player(
        R"("free_summon_time": 77, "summon_am_boxes": {"box1": {"id": "box1", "summon_times": 7, "open_box_times": 2}},
              "summons": {"p3": {"pool_guarantee": {"hero5": 12}}})");
    Show("p3");
    EXPECT_TRUE(model.ShowAmBox);
    EXPECT_EQ(model.AmBoxId, "box1");
    EXPECT_EQ(model.AmBoxName, "box_name");
    EXPECT_EQ(model.AmBoxInfo, "box_info");
    EXPECT_EQ(model.AmBoxImage, "box.png");
    EXPECT_EQ(model.AmBoxTimes, 10);
    EXPECT_EQ(model.AmBoxMaxTimesPerCycle, 5);
    EXPECT_EQ(model.SummonTimesAmBox, 7);
    EXPECT_EQ(model.OpenBoxTimesAmBox, 2);
    // The 40 comes from the pool and is the guarantee's length; the 12 checked below is how far
    // the player has got towards it.
    EXPECT_EQ(model.EpicGuaranteeInfo, (Dict<int32_t>{{"hero5", 40}}));
    EXPECT_TRUE(model.ShowEpicGuaranteeInfoTip);
    EXPECT_EQ(model.HaveSummonTimes, 12);
    EXPECT_TRUE(model.SummonShowFree);
    EXPECT_EQ(model.SummonLastFreeTime, 77);
    EXPECT_EQ(model.SummonTopTitle, "title_p3");
    EXPECT_EQ(model.SummonList, (Names{"p3", "guide", "2", "p30", "two", "single", "ended"}))
        << "open pools in table order; the closed and the windowless ones are left out";

    // While the tutorial guides: no guarantee tip, and the guide list.
    TutorialManager::IsGuiding = true;
    design.data.Setting.GuideSummon = {"guide"};
    // The player's record still says 12 for this pool, so a 3 that survives shows that the count
    // is not touched while the tutorial guides.
    model.HaveSummonTimes = 3;
    Show("p3");
    EXPECT_FALSE(model.ShowEpicGuaranteeInfoTip);
    EXPECT_EQ(model.HaveSummonTimes, 3);
    EXPECT_EQ(model.SummonList, Names{"guide"});
    // Guiding also hides the guarantee tip, so it must be off before the next pool, or the missing
    // tip there would prove nothing.
    TutorialManager::IsGuiding = false;

    // A pool without a box or a guarantee in force.
    Show("2");
    EXPECT_FALSE(model.ShowAmBox);
    EXPECT_TRUE(model.EpicGuaranteeInfo.empty());
    EXPECT_FALSE(model.ShowEpicGuaranteeInfoTip);
    EXPECT_FALSE(model.SummonShowFree);
    EXPECT_EQ(model.SummonLastFreeTime, 77) << "copied only for a pool with the daily free pull";
}

TEST_F(SummonShowModelViewTest, TheMonthHeroAndTheSeasonHeroRate) {
    // The player stands exactly at the 80 pulls of the month hero and has already gained it once.
    Player(R"("month_hero_summon_times": 80, "month_hero_gained_times": 1)");
    Show("guide");
    EXPECT_TRUE(model.ThisMonthHaveMonthHero);
    EXPECT_FALSE(model.ThisMonthHaveSeasonHero);
    EXPECT_EQ(model.SummonTimesCanGetMonthHero, 80);
    EXPECT_EQ(model.HaveSummonMonthHeroTimes, 80);
    EXPECT_TRUE(model.HaveGetMonthHero);
    EXPECT_TRUE(model.PoolCanGetMonthHero);
    EXPECT_EQ(model.MonthHeroElement, ElementEnum::Blue);
    EXPECT_EQ(model.MonthHeroStar, 5);
    EXPECT_EQ(model.SeasonHeroRate, "") << "a month hero shows no season rate";

    // The same month now carries a season hero, so the two flags change places and the rate text
    // comes into use.
    design.MonthHero(true);
    // Rates are kept in hundredths of a percent, so 275 is shown as 2.75%. The row applies at
    // exactly 80 pulls: 79 gives 0.00%, and 81 gives a rate that does not come from this row.
    design.data.Setting.MonthHeroRateForDisplay = {{80, 275}};
    struct Case {
        int32_t pulls;
        const char* rate;
    };
    for (const Case& c : {Case{80, "2.75%"}, Case{81, "1.50%"}, Case{79, "0.00%"}}) {
        user->MonthHeroSummonTimes = c.pulls;
        Show("guide");
        EXPECT_TRUE(model.ThisMonthHaveSeasonHero);
        EXPECT_FALSE(model.ThisMonthHaveMonthHero);
        EXPECT_EQ(model.SeasonHeroRate, c.rate) << c.pulls;
    }

    // A player of no area keeps the month-hero figures as they were.
    Player();
    // The season flag is cleared for such a player, but the 80 below is left over from the earlier
    // calls on the same model.
    user->KingdomId = "elsewhere";
    Show("p3");
    EXPECT_FALSE(model.ThisMonthHaveSeasonHero);
    EXPECT_EQ(model.SummonTimesCanGetMonthHero, 80);
}

TEST_F(SummonShowModelViewTest, TitlesFollowTheGameLanguageAndTheLooksStayWithoutASettingInForce) {
    Player();
    struct Case {
        const char* pool;
        int32_t language;
        const char* title;
    };
    // Language 10 finds its own picture B. Language 6 has none in this pool and gets A, filed
    // under 999. A single picture is used whatever its language: C is filed under 6 and still
    // shown for 10.
    for (const Case& c : {Case{"two", 10, "B"}, Case{"two", 6, "A"}, Case{"single", 10, "C"}}) {
        // The player's stored choice; the fixture loads no language table to check it against.
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, c.language);
        Show(c.pool);
        EXPECT_EQ(model.IsElementPool, std::string(c.pool) == "two");
        EXPECT_EQ(model.ShowViewTitle, c.title) << c.pool << " " << c.language;
        EXPECT_EQ(model.ShowViewBg, c.pool);
        EXPECT_EQ(model.ShowViewInfoKey, std::string("info_") + c.pool);
        EXPECT_EQ(model.SummonShowViewEffect, std::string("effect_") + c.pool);
        // The end comes from the pool's own window; the look in force here runs until kFar.
        EXPECT_EQ(model.EndTime, kNow + 100000) << "the end of the window holding the player's clock";
        EXPECT_EQ(model.ItemList, (std::vector<std::pair<bool, std::string>>{{true, "h1"}, {false, "t1"}}));
    }
    EXPECT_EQ(model.SummonElementalDuration, 86400);

    testsupport::LogCapture log;
    // The looks expected next are those of "single", the last case of the loop above, so that case
    // has to stay last.
    Show("ended");
    EXPECT_EQ(model.ShowViewBg, "single") << "no look in force keeps the looks shown";
    EXPECT_EQ(model.ShowViewTitle, "C");
    EXPECT_TRUE(log.Contains("no display setting in force"));
    EXPECT_FALSE(model.IsElementPool);
    Show("windowless");
    EXPECT_EQ(model.EndTime, 0) << "a pool without a window has no end";
}

TEST_F(SummonShowModelViewTest, TheDailyPassGivesTheExtraFreePullWhileInForce) {
    Player();
    using EndAndTimes = std::pair<int64_t, int32_t>;
    // The end second no longer counts: a pass ending at kNow + 1 gives one extra pull, one ending
    // at kNow gives none.
    for (auto [end, times] : {EndAndTimes{kNow + 1, 1}, EndAndTimes{kNow, 0}}) {
        user->Passes.emplace();
        auto pass = std::make_shared<PassData>();
        pass->EndTime = end;
        (*user->Passes)["pass_i_basic_5"] = pass;
        // The 7 is a mark that neither outcome leaves standing, so the model is seen to write the
        // number in both cases, the 0 included.
        user->ExtraFreeDailySummonTimes = 7;
        Show("p3");
        EXPECT_EQ(user->ExtraFreeDailySummonTimes, times) << end;
    }
    // No pass record at all is treated like a pass that has ended.
    user->Passes.reset();
    Show("p3");
    EXPECT_EQ(user->ExtraFreeDailySummonTimes, 0);
}

TEST_F(SummonShowModelViewTest, APullButtonSendsTheAlternativeItsButtonShowsAndOnlyForItsOwnPool) {
    // Three scrolls cover the single pull but not the ten-pull, and 5000 gems cover the ten-pull's
    // 2800, so the two buttons pay in different ways.
    Player(R"("free_summon_time": )" + std::to_string(kNow - 10) + R"(, "channel_gem": {"free": 5000},
              "items": {"scroll": {"id": "scroll", "num": 3}})");
    // The reply is set once and answers both pulls below.
    server.Reply("summon", Json{{"heroes", {{"n1", "h1"}}}});
    Show("p3");
    ASSERT_EQ(model._costIndex1, 1);
    ASSERT_EQ(model._costIndex10, 1) << "three scrolls of ten: the gems";
    model.SummonButtonClick(0, "p30");
    // A few frames are run before the check, so that a request sent by mistake would have time to
    // reach the server.
    h.StepFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u) << "another pool's button";
    model.SummonButtonClick(0, "p3");
    // The first pull is answered before the second is sent, which keeps the order of the two
    // requests fixed.
    UntilAnswered(1);
    model.SummonButtonClick(1, "p3");
    UntilAnswered(2);
    ASSERT_EQ(Received(), (Names{"summon", "summon"}));
    // The cost index is the one the model worked out for that button, while the times index is the
    // button's own number.
    EXPECT_EQ(server.Requests()[0].parameters["cost_index"], 1);
    EXPECT_EQ(server.Requests()[0].parameters["times_index"], 0);
    EXPECT_EQ(server.Requests()[1].parameters["cost_index"], 1);
    EXPECT_EQ(server.Requests()[1].parameters["times_index"], 1);
    // The single pull took one scroll, 3 - 1 = 2, and the ten-pull took gems only, 5000 - 2800 =
    // 2200.
    EXPECT_EQ(user->GetItemCountByItemId("scroll"), 2);
    EXPECT_EQ(user->ChannelGem->Gem(), 2200);
}
