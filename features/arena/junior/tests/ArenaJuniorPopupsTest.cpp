// The junior arena's rewards and last-season pop-ups on the engine harness: the reward bands tested with the
// 0-based rank while the rank shows from 1, the yields kept when no band holds the rank, the daily countdown,
// and the last season's table under the common mask until the reply, empty or filled.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/arena/junior/ArenaLastSeasonPopView.h"
#include "features/arena/junior/ArenaRewardsPopView.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "ui/framework/IView.h"
#include "ui/widgets/UiYield.h"

namespace arena_junior_test {
namespace {

// Each test opens a pop-up through the UI manager, runs frames until its data or cells appear,
// then compares the model view with what the scene tree shows. The rewards tests rely on the arena
// setting loaded in the fixture and a rank and daily end passed as the view's parameter. The
// last-season test takes its rows from a server reply that it holds back and releases. Pop-ups are
// closed between rounds of a test, so state that outlives a close is part of what is checked.
constexpr const char* kRewards = "UiCanvas/Popup/ArenaRewardsPopup/Panel/";
// The screen keeps its registered name.
constexpr const char* kLastSeason = "UiCanvas/Popup/ArenaLastSeasonPopupView/Panel/";

class ArenaJuniorPopupsTest : public ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the rest from running on a half-built harness.
        if (HasFatalFailure()) return;
        // Season: first 100 food, 2nd to 10th 50 food and 5 iron. Daily: top five 10 food, 6th to 10th 5.
        Json arena = Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
            "stages": [{"stage": "arena_st", "min": 0, "max": 1000}],
            "season_reward": [{"min": 0, "max": 0, "rewards": [[0, 0, ["u", ["p-food", 100]]]]},
                              {"min": 1, "max": 9, "rewards": [[0, 0, ["u", ["p-food", 50]]], [0, 0, ["u", ["p-iron", 5]]]]}],
            "daily_reward": [{"min": 0, "max": 4, "rewards": [[0, 0, ["u", ["p-food", 10]]]]},
                             {"min": 5, "max": 9, "rewards": [[0, 0, ["u", ["p-food", 5]]]]}],
            "battle_record_count": 20, "revenge_times": 3, "daily_mail_title": "", "season_mail_content": "",
            "battle_cost": [], "player_group_config": {"members": [["b", ["p-level", 1, -1]]]}})");
        // The setting has to be added before Load and before a rewards pop-up opens, since the
        // bands are read from it.
        data.Add("ArenaSetting", arena);
        data.Load();
        h.Content().Put("Hud/Prefabs/HudYieldCell",
                        testsupport::ReadTestFile("content/sample/catalogue/Hud/Prefabs/HudYieldCell.json"));
        JuniorPlayer();
    }

    ArenaRewardsPopView* Rewards() { return ScreenAs<ArenaRewardsPopView>(ArenaRewardsPopView::Name); }
    // Returns null when the pop-up did not open. The wait uses EXPECT because gtest's fatal
    // assertions need a void function, so callers assert on the returned pointer.
    ArenaRewardsPopView* OpenRewards(int32_t rank, int64_t dailyEnd) {
        ui->Manager().ShowUi(
            ArenaRewardsPopView::Name,
            std::shared_ptr<UiViewParam>(std::make_shared<ArenaRewardsPopView::ViewParam>(rank, dailyEnd)));
        EXPECT_TRUE(h.RunUntil([this] { return Rewards() != nullptr; }, 60));
        h.StepFrames(4, 0.0);
        return Rewards();
    }
    // A missing yield reads "none", which keeps it apart from a yield that exists but holds "0
    // food 0 iron".
    static std::string Amounts(const std::shared_ptr<Yield>& yield) {
        if (!yield) return "none";
        return std::to_string(yield->GetYieldValueWithAttrEnum(PlayerResourceEnum::Food)) + " food " +
               std::to_string(yield->GetYieldValueWithAttrEnum(PlayerResourceEnum::Iron)) + " iron";
    }
    // Gives 0 for a missing node or component as well as for an empty yield.
    size_t Cells(const char* list) {
        engine::Node* node = At(std::string(kRewards) + list);
        UiYield* yield = node ? node->GetComponent<UiYield>() : nullptr;
        return yield ? yield->YieldItems().size() : 0;
    }

    ArenaLastSeasonPopView* LastSeason() { return ScreenAs<ArenaLastSeasonPopView>(ArenaLastSeasonPopView::Name); }
};

TEST_F(ArenaJuniorPopupsTest, TheBandsTakeTheZeroBasedRankAndARankOutsideThemKeepsThePreviousYields) {
    struct Case {
        int32_t rank;
        std::string shownRank;
        std::string season;
        std::string daily;
        size_t seasonCells;
    };
    // The order matters, as the last case depends on the one before it. Rank 4 falls in season
    // band 1 to 9 and daily band 0 to 4, giving 50 food with 5 iron and 10 food; rank 30 is in no
    // band and must still show exactly those. Ranks 4 and 5 also pin both sides of the daily
    // boundary.
    const std::vector<Case> cases = {
        {0, "1", "100 food 0 iron", "10 food 0 iron", 1},
        {5, "6", "50 food 5 iron", "5 food 0 iron", 2},
        {4, "5", "50 food 5 iron", "10 food 0 iron", 2},
        {30, "31", "50 food 5 iron", "10 food 0 iron", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        ASSERT_TRUE(OpenRewards(c.rank, 2000));
        // The cell count is the number of reward entries in the band, so 50 food and 5 iron make
        // two cells, while each daily band has one.
        ASSERT_TRUE(RunFrozen([&] { return Cells("SeasonYield") == c.seasonCells && Cells("DailyYield") == 1; }));
        EXPECT_EQ(TextOf(std::string(kRewards) + "CurrentRank"), c.shownRank);
        EXPECT_EQ(Amounts(Rewards()->ModelView().SeasonYield), c.season);
        EXPECT_EQ(Amounts(Rewards()->ModelView().DailyYield), c.daily);
        EXPECT_EQ(CountdownAt(std::string(kRewards) + "DailyCountDownTime"), 2000 - kNow);
        ui->Manager().CloseUi(ArenaRewardsPopView::Name);
        h.StepFrames(3, 0.0);
    }
}

TEST_F(ArenaJuniorPopupsTest, ARankOutsideEveryBandOnFirstUseShowsNoRewardsAndAPastDailyEndCountsFromZero) {
    // A new fixture has no earlier yields to keep, so rank 30 leaves both null here.
    ASSERT_TRUE(OpenRewards(30, kNow - 100));
    h.StepFrames(4, 0.0);
    EXPECT_EQ(Amounts(Rewards()->ModelView().SeasonYield), "none");
    EXPECT_EQ(Amounts(Rewards()->ModelView().DailyYield), "none");
    EXPECT_EQ(Cells("SeasonYield"), 0u);
    // The end lies at 1400 against a clock of 1500, yet the countdown holds 0 and not -100.
    // CountdownAt gives -1 for a missing widget, so 0 also shows that it was found.
    EXPECT_EQ(CountdownAt(std::string(kRewards) + "DailyCountDownTime"), 0);
}

TEST_F(ArenaJuniorPopupsTest, TheLastSeasonShowsTheMaskUntilItsReplyAndOneRowPerPlayer) {
    CommonData::CurrentArenaId = "0_7";
    for (size_t players : {size_t{0}, size_t{2}}) {
        SCOPED_TRACE(players);
        Json list = Json::array();
        for (size_t i = 0; i < players; ++i)
            list.push_back(Brief("s" + std::to_string(i), static_cast<int32_t>(i), 900 - static_cast<int32_t>(i)));
        server.Reply("get_arena_history", Json{{"player_list", list}});
        // The fault counts requests of this name from 1, so the next one is those already sent
        // plus one: 1 in the first round, 2 in the second.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("get_arena_history").size()) + 1, "get_arena_history"});
        ui->Manager().ShowUi(ArenaLastSeasonPopView::Name, GdsEnumArenaType::Junior);
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
        h.StepFrames(3, 0.0);
        EXPECT_TRUE(MaskShown());
        const std::vector<Json> asked = RequestsOf("get_arena_history");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back()["arena_type"], "0");

        server.ReleaseHeld();
        // The list is an optional, so a reply with no players still counts as arrived; waiting for
        // a non-empty list would never end in the first round.
        ASSERT_TRUE(RunFrozen([this] { return LastSeason() && LastSeason()->ModelView().PlayerList.has_value(); }));
        h.StepFrames(4, 0.0);
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(LastSeason()->TableView->TotalCellCount, static_cast<int>(players));
        std::vector<std::string> rows;
        // Looks one row past the larger list, so a surplus active row would be counted. Inactive
        // cells are skipped.
        for (size_t i = 0; i < 3; ++i) {
            engine::Node* cell = At(std::string(kLastSeason) + "Table/Content/Rank" + std::to_string(i));
            auto* row = cell && cell->ActiveSelf() ? cell->GetComponentInChildren<ArenaPlayerBriefInfoItem>() : nullptr;
            if (row) rows.push_back(row->Brief().PlayerId + " " + row->RankText->text + " " + row->ArenaId());
        }
        EXPECT_EQ(rows.size(), players);
        if (players == 2) {
            // The rank text is empty for these ranks, which leaves two spaces between the player
            // id and the arena id.
            EXPECT_EQ(rows, (std::vector<std::string>{"s0  0_7", "s1  0_7"})) << "the top three show a sprite";
        }

        // Hidden, the table is dropped.
        ArenaLastSeasonPopView* popup = LastSeason();
        // The pointer is taken before closing because LastSeason searches the UI stack; the check
        // below reads the model view of the closed pop-up.
        ui->Manager().CloseUi(ArenaLastSeasonPopView::Name);
        h.StepFrames(3, 0.0);
        EXPECT_FALSE(popup->ModelView().PlayerList.has_value());
    }
}

}  // namespace
}  // namespace arena_junior_test
