// The team editor's statics that the cards read: the selected team shared with the team widgets, the mode
// predicates, and the reset.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/hero_growth/EditTeamPageModelView.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "ui/cards/TeamEditorState.h"

namespace {

using Mode = EditTeamPageModeEnum;

// The statics under test outlive a test case, so TearDown resets all three classes after each one;
// otherwise a mode or selected team set in one test would leak into the next.
struct EditTeamPageModelViewTest : ::testing::Test {
    void TearDown() override {
        EditTeamPageModelView::ResetStaticFields();
        LevelUpPageView::ResetStaticFields();
        EditTeamPageView::ResetStaticFields();
    }
};

TEST_F(EditTeamPageModelViewTest, TheSelectedTeamIsTheTeamWidgetsStorage) {
    std::vector<std::optional<std::string>> raised;
    auto subscription = TeamEditorState::SelectedTeamChangedEvent.Add(
        [&](const std::optional<std::string>& id) { raised.push_back(id); });
    // One write goes through each class and is read back through the other, which only works if
    // both use the same storage.
    EditTeamPageModelView::SetCurrentSelectTeam("3");
    EXPECT_EQ(TeamEditorState::CurrentSelectTeam(), std::optional<std::string>("3"));
    TeamEditorState::SetCurrentSelectTeam("1");
    EXPECT_EQ(EditTeamPageModelView::CurrentSelectTeam(), std::optional<std::string>("1"));
    // The exact comparison also checks the event: one entry per write, in order, whichever class
    // made the write.
    EXPECT_EQ(raised, (std::vector<std::optional<std::string>>{"3", "1"}));
    // The handler holds a reference to the local list, so it has to be removed before the test
    // returns and that list is destroyed.
    TeamEditorState::SelectedTeamChangedEvent.Remove(subscription);
}

TEST_F(EditTeamPageModelViewTest, EachPredicateHoldsForItsModeAlone) {
    using Predicate = bool (*)();
    const std::vector<std::pair<Mode, Predicate>> predicates = {
        {Mode::ArenaDefenceTeam, &EditTeamPageModelView::IsArenaDefenseTeam},
        {Mode::ChallengeEventTeam, &EditTeamPageModelView::IsChallengeEventTeam},
        {Mode::ChallengeBattleTeam, &EditTeamPageModelView::IsChallengeBattleTeam},
        {Mode::GveTeam, &EditTeamPageModelView::IsGveTeam},
        {Mode::ToLTeam, &EditTeamPageModelView::IsToLTeam},
        {Mode::TournamentTeam, &EditTeamPageModelView::IsTournamentTeam},
        {Mode::GvgAttack, &EditTeamPageModelView::IsGvgAttackTeam},
        {Mode::EventTower, &EditTeamPageModelView::IsEventTowerTeam},
    };
    // Walks the raw values from 0 up to DailyQuest, so modes without a predicate in the table are
    // visited too, and there every listed predicate must be false. A mode numbered above
    // DailyQuest would not be covered.
    for (int32_t mode = 0; mode <= static_cast<int32_t>(Mode::DailyQuest); ++mode) {
        EditTeamPageModelView::EditTeamPageModeEnum = static_cast<Mode>(mode);
        for (const auto& [own, predicate] : predicates)
            EXPECT_EQ(predicate(), static_cast<int32_t>(own) == mode)
                << "mode " << mode << ", predicate of " << static_cast<int32_t>(own);
    }
}

// Each static is first given a value other than its default, so that the checks after the reset
// cannot pass merely because nothing was ever set.
TEST_F(EditTeamPageModelViewTest, TheResetClearsEveryStatic) {
    EditTeamPageModelView::SetCurrentSelectTeam("2");
    EditTeamPageModelView::CurrentSelectHeroId = "h1";
    EditTeamPageModelView::Teams.insert_or_assign("2", TeamData{});
    EditTeamPageModelView::ArenaType = GdsEnumArenaType::Tournament;
    EditTeamPageModelView::EditTeamPageModeEnum = Mode::TournamentTeam;
    EditTeamPageModelView::ChallengeEventId = "ce";
    EditTeamPageModelView::ChallengeEventModesIndex = 2;
    EditTeamPageModelView::EventTowerId = "tower";
    EditTeamPageModelView::ResetStaticFields();
    EXPECT_FALSE(EditTeamPageModelView::CurrentSelectTeam().has_value());
    EXPECT_FALSE(EditTeamPageModelView::CurrentSelectHeroId.has_value());
    EXPECT_TRUE(EditTeamPageModelView::Teams.empty());
    EXPECT_EQ(EditTeamPageModelView::ArenaType, GdsEnumArenaType::None);
    EXPECT_EQ(EditTeamPageModelView::EditTeamPageModeEnum, Mode::Default);
    EXPECT_EQ(EditTeamPageModelView::ChallengeEventId, "");
    EXPECT_EQ(EditTeamPageModelView::ChallengeEventModesIndex, 0);
    EXPECT_EQ(EditTeamPageModelView::EventTowerId, "");

    // The handler is left for the reset to remove: if it survived, the Invoke below would raise
    // the count to 1. The empty lambda likewise makes the action non-null, so the last check shows
    // that it was cleared.
    int selected = 0;
    LevelUpPageView::SelectHeroCardEvent.Add([&](const std::string&) { ++selected; });
    EditTeamPageView::SelectedHeroRemovedAction = [] {};
    LevelUpPageView::ResetStaticFields();
    EditTeamPageView::ResetStaticFields();
    LevelUpPageView::SelectHeroCardEvent.Invoke("h1");
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(EditTeamPageView::SelectedHeroRemovedAction);
}

}  // namespace
