// The tournament revival bought through the shared gem confirmation in the test city: the confirm runs the
// revival's rule check, shows a refusal's code, and otherwise sends the revival, which spends the gems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/arena/ArenaCommands.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"

namespace screenstest {
namespace tournament_revive_confirm_test {

namespace {

constexpr const char* Gem = BuildingConfirmCostGemView::Name;

class TournamentReviveConfirmTest : public BuildingScreensFixture {
protected:
    void SetUp() override {
        BuildingScreensFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterArenaCommands();
        I18N::Dictionary()["error_1411"] = "error_1411";
        setting.FailTimes = 3;
        setting.FailRefillPrice = 5;
    }
    // The player of the city in the middle of a tournament season, with the defeats given.
    void Defeated(int32_t defeats) {
        NewPlayer();
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        user->GdsTournamentSetting = &setting;
        user->TournamentViewStartTime = Now - 100;
        user->TournamentViewEndTime = Now + 100;
        user->TournamentFailTimes = defeats;
        user->TournamentFightTimes = 2;
    }
    void ConfirmRevival() {
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::TournamentRevive, "", WantedType::None,
                                                   setting.FailRefillPrice, nullptr, {}, 0);
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(Gem); }, 30));
        h.StepFrames(2);
        Take();
        h.Tap(Path(Gem, "Confirm"));
        h.StepFrames(2);
    }

    GdsTournamentSetting setting;
};

TEST_F(TournamentReviveConfirmTest, TheConfirmSendsTheRevivalOnceItsRulePassesAndShowsTheCodeWhenNot) {
    Defeated(2);
    ConfirmRevival();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound CostButtonClick", "tip error_1411"}))
        << "a defeat left: nothing sent";
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance->TournamentFailTimes, 2);
    EXPECT_FALSE(IsOpen(Gem));

    Defeated(3);
    const int64_t gems = UserDataUpdateManager::UserDataInstance->GetGem();
    ConfirmRevival();
    EXPECT_EQ(Take(), (std::vector<std::string>{"sound CostButtonClick", "send tournament_revive"}));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->Requests().size() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(server->Requests()[0].name, "tournament_revive");
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    EXPECT_EQ(user->TournamentFailTimes, 0);
    EXPECT_EQ(user->TournamentFightTimes, 2);
    EXPECT_EQ(user->GetGem(), gems - setting.FailRefillPrice);
}

}  // namespace

}  // namespace tournament_revive_confirm_test

}  // namespace screenstest
