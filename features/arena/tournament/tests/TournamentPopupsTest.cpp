// The tournament's record and reward pop-ups on the engine harness: the attack and defence tabs with the
// score or grade, newest records first, the empty mark, the scoring tip's arguments (a grade table of fewer
// than five grades included), the close when the season ends; the reward rows with their drop counts, level
// names and the player's mark, and the rows' draw display stepped frame by frame: a smaller draw hiding the
// cells of a larger one after its last cell, a close in mid-fade, and a display that can only draw nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "features/arena/tournament/TournamentRecordPopupView.h"
#include "features/arena/tournament/TournamentRewardPopupView.h"
#include "features/arena/tournament/tests/TournamentScreensFixture.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/WeightedRewards.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"

namespace tournament_test {
namespace {

constexpr const char* kRecords = "TournamentRecordPopupView";
constexpr const char* kRewards = "TournamentRewardPopupView";

Json Record(const std::string& id, const std::string& attacker, int64_t time, bool win) {
    return Json{{"id", id},     {"arena_id", "3_tt"}, {"target", "o_" + id}, {"name", "n_" + id},
                {"time", time}, {"win", win},         {"flag", 0},           {"attacker_id", attacker}};
}

class TournamentRecordPopupTest : public TournamentScreensFixture {
protected:
    void WithRecords(const Json& records) {
        Tournament(kFightStart + 1000, kViewStart + 5, Json{{"arena_records", records}});
        user->InitArenaRecords();
    }
    TournamentRecordPopupView* Popup() { return ScreenAs<TournamentRecordPopupView>(kRecords); }
    std::string Text(const std::string& below) { return TextOf(PopupPath(kRecords, "Panel/" + below)); }
    bool Shown(const std::string& below) { return ShownAt(PopupPath(kRecords, "Panel/" + below)); }
    // The ids of the record rows shown, top to bottom.
    Names Rows() {
        std::vector<std::pair<float, std::string>> rows;
        engine::Node* content = At(PopupPath(kRecords, "Panel/Records/Content"));
        if (!content) return {};
        for (engine::Node* item : content->Children())
            if (auto* row = item->GetComponent<ArenaRecordItem>(); row && item->ActiveInHierarchy() && row->Record())
                rows.emplace_back(-item->Rect().anchoredPosition.y, row->Record()->Id);
        std::ranges::sort(rows);
        Names ids;
        for (const auto& [y, id] : rows) ids.push_back(id);
        return ids;
    }
};

TEST_F(TournamentRecordPopupTest, BothTabsListTheirRecordsNewestFirstUnderTheScoreOrTheGrade) {
    WithRecords(Json{{"a_old", Record("a_old", "p1", 20005, true)},
                     {"d_old", Record("d_old", "o2", 20006, false)},
                     {"a_new", Record("a_new", "p1", 20300, false)},
                     {"d_new", Record("d_new", "o3", 20200, true)},
                     {"d_mid", Record("d_mid", "o4", 20100, false)}});
    CommonData::TournamentScore = 40;
    CommonData::TournamentDefenseGrade = "Silver";
    OpenScreen(kRecords, true);
    EXPECT_EQ(Text("TopKey"), "Score:");
    EXPECT_EQ(Text("TopValue"), "40");
    EXPECT_EQ(Rows(), (Names{"a_new", "a_old"}));
    EXPECT_FALSE(Shown("EmptyMark"));
    TapPath(PopupPath(kRecords, "Panel/DefendTab"));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(Text("TopKey"), "Grade:");
    EXPECT_EQ(Text("TopValue"), "Silver");
    EXPECT_EQ(Rows(), (Names{"d_new", "d_mid", "d_old"}));
    // One defence won of three; the grade table holds three grades, so the last two of the tip are empty.
    EXPECT_EQ(Popup()->ModelView().FloatDescInfo,
              "33.3%|Bronze,Silver,Gold,,|0% - 40%,40% - 70%,70% - 100%,,|10,20,30,0,0|2|2");
    TapPath(PopupPath(kRecords, "Panel/AttackTab"));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(Rows(), (Names{"a_new", "a_old"}));
}

TEST_F(TournamentRecordPopupTest, WithoutRecordsBothTabsShowTheEmptyMarkAndTheTipAZeroRate) {
    WithRecords(Json::object());
    CommonData::TournamentDefenseGrade.clear();
    OpenScreen(kRecords, true);
    EXPECT_TRUE(Shown("EmptyMark"));
    EXPECT_FALSE(Shown("Records"));
    TapPath(PopupPath(kRecords, "Panel/DefendTab"));
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(Shown("EmptyMark"));
    EXPECT_EQ(Text("TopValue"), "-") << "no grade known yet";
    EXPECT_TRUE(Popup()->ModelView().FloatDescInfo.starts_with("0%|"));
    // The scoring tip shows it.
    EnableFloatTips();
    TapPath(PopupPath(kRecords, "Panel/Tip"));
    h.StepFrames(3, 0.0);
    const auto tip = NormalTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->first, "Scoring");
    EXPECT_TRUE(tip->second.starts_with("0%|Bronze,")) << tip->second;
}

TEST_F(TournamentRecordPopupTest, TheListsStayForTheOpeningAndBothPopupsCloseWhenTheSeasonEnds) {
    WithRecords(Json{{"a1", Record("a1", "p1", 20005, true)}});
    OpenScreen(kRecords, true);
    ASSERT_EQ(Rows(), (Names{"a1"}));
    // A record that arrives while the pop-up is open waits for the next opening.
    auto late = std::make_shared<ArenaRecord>();
    late->Id = "a2";
    late->AttackerId = "p1";
    late->Time = 20400;
    (*user->ArenaRecords.get("3_tt"))["a2"] = late;
    Popup()->ModelView().SetData(true);
    h.StepFrames(3, 0.0);
    EXPECT_EQ(Rows(), (Names{"a1"}));
    OpenScreen(kRewards);
    std::make_shared<TournamentEndAutoCommand>(kFightStart + 1000, user)->Execute();
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(OpenNow(kRecords));
    EXPECT_FALSE(OpenNow(kRewards));
}

TEST_F(TournamentRecordPopupTest, TheTipsGradesGoByIntegerIdAndTheMissingOnesAreEmptyWithAScoreOfZero) {
    // A fourth grade "10" without a rate or a score in the settings: after "3", and without a range.
    data.Add("TournamentDefenceGrade",
             Json{{"id", "10"}, {"name", "10"}, {"grade_key", {{{"language", "999"}, {"content", "Diamond"}}}}});
    data.Load();
    WithRecords(Json::object());
    const auto grades = TournamentRecordModelView::TipGrades();
    std::vector<std::string> shown;
    for (const auto& grade : grades) shown.push_back(grade.Name + "|" + grade.Range + "|" + std::to_string(grade.Score));
    EXPECT_EQ(shown, (std::vector<std::string>{"Bronze|0% - 40%|10", "Silver|40% - 70%|20", "Gold|70% - 100%|30",
                                               "Diamond||0", "||0"}));
}

// ---- The reward pop-up.

class TournamentRewardPopupTest : public TournamentScreensFixture {
protected:
    TournamentRewardPopupView* Popup() { return ScreenAs<TournamentRewardPopupView>(kRewards); }
    std::vector<TournamentRewardDisplayItem*> Rows() {
        std::vector<TournamentRewardDisplayItem*> rows;
        for (const auto& row : Popup()->Rows())
            if (row && row->GetNode()->ActiveSelf()) rows.push_back(row.Get());
        return rows;
    }
    // Opens the pop-up in frames that advance no time, so its first cell shows at the clock as it is.
    void OpenStill() {
        ui->Manager().ShowUi(kRewards);
        ASSERT_TRUE(h.RunUntil([this] { return OpenNow(kRewards); }, 60, 0.0));
        h.StepFrames(2, 0.0);
    }
    static size_t ActiveCells(const TournamentRewardDisplayItem& row) {
        size_t active = 0;
        for (const auto& cell : row.Cells()) active += cell && cell->GetNode()->ActiveSelf() ? 1 : 0;
        return active;
    }
    static float Alpha(const engine::Ref<UiYieldItemWithCanvasGroup>& cell) { return cell->CanvasGroup->alpha; }
};

TEST_F(TournamentRewardPopupTest, EveryLevelHasARowWithItsNameAndDropCountAndOnlyThePlayersLevelIsMarked) {
    struct Case {
        int32_t rank;
        std::string mine;
        std::vector<bool> marks;
    };
    for (const Case& c : {Case{50, "Top 99", {false, true, false}}, Case{-1, "Unranked", {false, false, false}},
                          Case{900, "Unranked", {false, false, false}}}) {
        SCOPED_TRACE(c.rank);
        Tournament(kFightStart + 10);
        CommonData::TournamentRank = c.rank;
        OpenScreen(kRewards);
        EXPECT_EQ(TextOf(PopupPath(kRewards, "Panel/MyReward")), c.mine);
        const std::vector<TournamentRewardDisplayItem*> rows = Rows();
        ASSERT_EQ(rows.size(), 3u);
        std::vector<std::string> names, titles;
        std::vector<bool> marks;
        for (TournamentRewardDisplayItem* row : rows) {
            names.push_back(row->LevelText->text);
            titles.push_back(row->TitleText->text);
            marks.push_back(row->MyLevelMark->ActiveSelf());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Top 9", "Top 99", "Bottom 400"}));
        // Equal bounds read as one number.
        EXPECT_EQ(titles, (std::vector<std::string>{"1-2 rewards", "3 rewards", "0-1 rewards"}));
        EXPECT_EQ(marks, c.marks);
        // The level that can only draw nothing shows no cell and stops.
        EXPECT_TRUE(rows[0]->DisplayRunning());
        EXPECT_FALSE(rows[2]->DisplayRunning());
        EXPECT_TRUE(rows[2]->Cells().empty());
        CloseAll();
    }
}

TEST_F(TournamentRewardPopupTest, ASmallerDrawHidesTheCellsOfTheLargerOneOnlyAfterItsLastCellShows) {
    Tournament(kFightStart + 10);
    user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "t9");
    const std::shared_ptr<TournamentRewardDisplay> display =
        *user->GdsTournamentSetting->RankingLevelRewardDisplay.get(9);
    auto draw = [&] {
        auto drawn = display->GetRandomDisplayList();
        while (drawn.empty()) drawn = display->GetRandomDisplayList();
        return drawn.size();
    };
    // A seed whose first draw shows two cells and its second one.
    uint32_t seed = 1;
    for (; seed < 500; ++seed) {
        Foundation::Utility::Random().seed(seed);
        const size_t first = draw();
        if (first == 2 && draw() == 1) break;
    }
    ASSERT_LT(seed, 500u);
    Foundation::Utility::Random().seed(seed);
    OpenStill();
    TournamentRewardDisplayItem* row = Rows().at(0);
    EXPECT_EQ(ActiveCells(*row), 1u) << "the first cell at once";
    h.StepFrames(25, 0.01);
    EXPECT_EQ(ActiveCells(*row), 2u);
    // The last cell of the next draw shows 3 + 12 x 0.2 s after the last one of this draw (0.2 s in).
    h.StepFrames(525, 0.01);  // 5.5 s in
    EXPECT_EQ(ActiveCells(*row), 2u) << "kept until the smaller draw's last cell shows";
    h.StepFrames(20, 0.01);  // 5.7 s in
    ASSERT_EQ(row->Cells().size(), 2u);
    EXPECT_EQ(ActiveCells(*row), 1u);
    EXPECT_TRUE(row->Cells()[0]->GetNode()->ActiveSelf());
    EXPECT_FALSE(row->Cells()[1]->GetNode()->ActiveSelf());
}

TEST_F(TournamentRewardPopupTest, ClosingInMidFadeStopsEverythingAndReopeningDrawsAnew) {
    Tournament(kFightStart + 10);
    OpenStill();
    TournamentRewardDisplayItem* row = Rows().at(1);  // three cells every draw
    h.StepFrames(50, 0.01);
    ASSERT_EQ(row->Cells().size(), 3u);
    const float fading = Alpha(row->Cells()[0]);
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    EXPECT_GT(row->RunningTweenCount(), 0u);
    ui->Manager().CloseUi(kRewards);
    h.StepFrames(2, 0.0);
    EXPECT_FALSE(row->DisplayRunning());
    EXPECT_EQ(row->RunningTweenCount(), 0u);
    for (const auto& cell : row->Cells()) {
        EXPECT_EQ(Alpha(cell), 0.0f);
        EXPECT_FALSE(engine::Tweens::IsTweening(cell->CanvasGroup.Get()));
    }
    h.StepFrames(100, 0.01);
    for (const auto& cell : row->Cells()) EXPECT_EQ(Alpha(cell), 0.0f) << "nothing fades in while closed";
    OpenStill();
    EXPECT_TRUE(row->DisplayRunning());
    h.StepFrames(30, 0.01);
    EXPECT_GT(Alpha(row->Cells()[0]), 0.0f);
    EXPECT_EQ(row->Cells().size(), 3u) << "the cells are reused";
}

TEST_F(TournamentRewardPopupTest, ARowsTipExplainsItsDropChances) {
    EnableFloatTips();
    Tournament(kFightStart + 10);
    OpenScreen(kRewards);
    // The rows share the template's name: the first row's tap target is reached through the row.
    TournamentRewardDisplayItem* row = Rows().at(0);
    ASSERT_TRUE(row->FloatTarget && row->FloatTarget->ClickDownEvent);
    row->FloatTarget->ClickDownEvent(FloatViewAlignmentType::TopMiddle, 0, 0);
    h.StepFrames(3, 0.0);
    const auto tip = NormalTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->first, "Top 9");
    EXPECT_TRUE(tip->second.starts_with("Drops\nRates\n")) << tip->second;
    EXPECT_TRUE(tip->second.ends_with("\n"));
}

}  // namespace
}  // namespace tournament_test
