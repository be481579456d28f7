// The war clock and the rules on the alliance mirror over one schedule built in the test: the phase and its
// seconds at every boundary and the seconds around them, with and without war info and for each match state,
// a settlement of 0 seconds and a schedule of zeros; then the team change, red point, chest, bye and
// war-map entry rules.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/model/tests/AllianceWarTestSchedule.h"
#include "gamedata/store/GdsManager.h"

namespace {

using Status = AllianceWarStatus;
using Match = AllianceWarMatchState;

// GoogleTest builds a new fixture for each test, so changes to the setting or the alliance do not
// carry over. The rules read the setting through a global pointer, which is cleared in TearDown
// because it points into the fixture.
class AllianceWarRulesTest : public ::testing::Test {
protected:
    // The 200 is the settlement's length: fights end at 4000 and the phase table below expects End
    // from 4200.
    void SetUp() override { Use(200); }
    void TearDown() override { GdsManager::GdsAllianceWarSetting = nullptr; }

    // A fresh setting: the schedule keeps the war it last answered, so each one serves times in rising order.
    void Use(int32_t maxBattleTime) {
        // The setting is built anew in place, so anything kept by the previous one is gone before
        // the next series of times starts.
        setting.emplace(alliancewar_test::SettingRow(maxBattleTime));
        GdsManager::GdsAllianceWarSetting = &*setting;
    }
    // No state means no war info at all. Otherwise the sign-up list exists even when it is empty,
    // unlike in a default AllianceWarInfo, where it is absent.
    void WithWar(std::optional<Match> state, std::vector<std::string> signedUp = {}) {
        if (!state) {
            alliance.AllianceWarInfo.reset();
            return;
        }
        alliance.AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance.AllianceWarInfo->AllianceWarMatchState = *state;
        alliance.AllianceWarInfo->SignUpPlayerIds = std::move(signedUp);
    }

    std::optional<GdsAllianceWarSetting> setting;
    AllianceData alliance{"a1", 0, "p1"};
};

}  // namespace

// The rows give the schedule away: sign-up at 1000, matching at 2000 with 100 seconds to run,
// fights at 3000, settlement at 4000, End until 5000 and the next sign-up at 6000. Each start
// belongs to the new phase, and the seconds count down to the next one, so NoTarget at 2050 gives
// 2100 - 2050 = 50. An opponent ends matching at once, while the other two states hold it through
// 2100 inclusive.
TEST_F(AllianceWarRulesTest, ThePhaseAndItsSecondsFollowTheScheduleAndTheMatchState) {
    struct Case {
        int64_t time;
        std::optional<Match> state;
        Status status;
        int32_t seconds;
    };
    // In rising time order (see Use).
    const Case cases[] = {
        {999, std::nullopt, Status::GapPeriod, 0},  // before the first war: no earlier next war, never negative
        {1000, std::nullopt, Status::SignUp, 1000},
        {1999, Match::Matching, Status::SignUp, 1},
        {2000, std::nullopt, Status::Matching, 100},
        {2000, Match::Matching, Status::Matching, 100},
        {2000, Match::Target, Status::PreparationBeforeWar, 1000},
        {2050, Match::NoTarget, Status::Matching, 50},
        {2100, Match::Matching, Status::Matching, 0},
        {2100, Match::NoTarget, Status::Matching, 0},
        {2101, Match::Matching, Status::PreparationBeforeWar, 899},
        {2101, Match::NoTarget, Status::PreparationBeforeWar, 899},
        {2101, std::nullopt, Status::Matching, 0},  // without war info matching never ends before the fights
        {2999, Match::Target, Status::PreparationBeforeWar, 1},
        {3000, std::nullopt, Status::Fighting, 1000},
        {3999, Match::Target, Status::Fighting, 1},
        {4000, Match::Target, Status::Settlement, 200},
        {4199, std::nullopt, Status::Settlement, 1},
        {4200, Match::Target, Status::End, 800},
        {4999, Match::Target, Status::End, 1},
        {5000, Match::Target, Status::GapPeriod, 1000},  // until the next war's sign-up
        {6000, std::nullopt, Status::SignUp, 1000},
        {10000, Match::Target, Status::GapPeriod, 0},  // after the last war
    };
    for (const Case& c : cases) {
        // The war info is replaced for each row, so a result depends on that row's state and time,
        // not on the row before.
        WithWar(c.state);
        // In a failure message, -1 stands for a row without war info.
        EXPECT_EQ(alliance.GetAllianceWarStatus(c.time), std::pair(c.status, c.seconds))
            << c.time << " state " << (c.state ? static_cast<int>(*c.state) : -1);
    }
}

TEST_F(AllianceWarRulesTest, ASettlementOfNoSecondsEndsAtOnceAndASettingOfZerosIsAlwaysAGap) {
    // With no settlement, 4000 is already End, and its seconds run to 5000, hence 1000.
    Use(0);
    WithWar(Match::Target);
    EXPECT_EQ(alliance.GetAllianceWarStatus(3999), std::pair(Status::Fighting, 1));
    EXPECT_EQ(alliance.GetAllianceWarStatus(4000), std::pair(Status::End, 1000));

    // From here no setting is installed. The war info with its opponent is still there, so the gap
    // at each time comes from the absent schedule alone.
    GdsManager::GdsAllianceWarSetting = nullptr;
    for (int64_t time : {1, 1000, 2000, 3000, 4000})
        EXPECT_EQ(alliance.GetAllianceWarStatus(time), std::pair(Status::GapPeriod, 0)) << time;
    EXPECT_FALSE(alliance.CheckGvgUnlock());
    EXPECT_FALSE(alliance.CanChangeGvgTeam(1)) << "a zero fight start has passed";
    // The participation is made non-zero so that it cannot be what keeps the chest shut.
    alliance.AllianceWarInfo->TreasureDegree = 1;
    EXPECT_FALSE(alliance.CanCollectGvgTreasureChest()) << "no chest score is known";
}

// The limit is exclusive and lies 300 seconds before the fights at 3000: 2699 still allows a
// change, 2700 does not. The alliance has no war info here, so the rule rests on the schedule
// alone.
TEST_F(AllianceWarRulesTest, TeamsMayChangeUntilTheFinalTeamSettingTimeBeforeTheFights) {
    EXPECT_TRUE(alliance.CanChangeGvgTeam(1000));
    EXPECT_TRUE(alliance.CanChangeGvgTeam(2699));
    EXPECT_FALSE(alliance.CanChangeGvgTeam(2700));
    EXPECT_FALSE(alliance.CanChangeGvgTeam(3500));
}

TEST_F(AllianceWarRulesTest, TheUnlockNeedsTheTitanStarOrTheHistoricPower) {
    // The setting is edited after it was installed; the global points at this same object, so the
    // rules see each change.
    setting->AllianceTitanStar = 3;
    setting->AlliancePower = 0;
    EXPECT_FALSE(alliance.CheckGvgUnlock()) << "a power threshold of 0 unlocks nothing";
    alliance.MaxTitanStar = 3;
    EXPECT_TRUE(alliance.CheckGvgUnlock());
    // The star is taken away again, leaving the power as the only way to unlock. Both thresholds
    // are inclusive: star 3 meets 3 and power 500 meets 500, while 499 falls short.
    alliance.MaxTitanStar = 0;
    setting->AlliancePower = 500;
    alliance.HistoricMemberPower = 499;
    EXPECT_FALSE(alliance.CheckGvgUnlock());
    alliance.HistoricMemberPower = 500;
    EXPECT_TRUE(alliance.CheckGvgUnlock());
}

TEST_F(AllianceWarRulesTest, TheWarRedPointIsOnInSignUpForAnUnsignedPlayerAndInTheFightsForASignedOne) {
    struct Case {
        int64_t time;
        Match state;
        bool signedUp;
        int32_t energy;
        bool red;
    };
    // In the fights three things must hold together: signed up, energy left and an opponent. The
    // rows at 3500 after the red one each drop one of them. Those at 2050, 2500, 4100 and 4500
    // show that matching, preparation, settlement and End stay dark.
    const Case cases[] = {
        {1500, Match::Matching, false, 0, true},  // sign-up: no war energy needed
        {1500, Match::Matching, true, 5, false}, {2050, Match::Matching, false, 5, false},
        {2500, Match::Target, true, 5, false},   {3500, Match::Target, true, 5, true},
        {3500, Match::Target, true, 0, false},   {3500, Match::Target, false, 5, false},
        {3500, Match::NoTarget, true, 5, false},  // a bye
        {4100, Match::Target, true, 5, false},   {4500, Match::Target, true, 5, false},
    };
    alliance.AllianceWarSignUp = true;
    for (const Case& c : cases) {
        // An unsigned player is tested against a list holding "p2", so the result turns on who is
        // in the list and not on its being empty.
        WithWar(c.state, c.signedUp ? std::vector<std::string>{"p1"} : std::vector<std::string>{"p2"});
        EXPECT_EQ(alliance.GetGvgNormalRed(c.time, c.energy, "p1"), c.red) << c.time << " " << c.signedUp;
    }
    WithWar(std::nullopt);
    EXPECT_FALSE(alliance.GetGvgNormalRed(1500, 0, "p1")) << "without war info";
    WithWar(Match::Matching);
    // Asking for one titan star locks the war, which puts out the red point although it is sign-up
    // time and p1 has not signed up.
    setting->AllianceTitanStar = 1;
    EXPECT_FALSE(alliance.GetGvgNormalRed(1500, 0, "p1")) << "while locked";
}

TEST_F(AllianceWarRulesTest, SignUpByeAndChestNeedTheWarInfo) {
    EXPECT_FALSE(alliance.GetAllianceWarSignUp());
    EXPECT_FALSE(alliance.IsBye(2500));
    EXPECT_FALSE(alliance.CanCollectGvgTreasureChest());

    WithWar(Match::NoTarget, {});
    alliance.AllianceWarSignUp = true;
    EXPECT_FALSE(alliance.GetAllianceWarSignUp()) << "no member signed up";
    // One member is enough, and it need not be the local player p1. The alliance's own flag is
    // needed as well, as the next two checks show.
    alliance.AllianceWarInfo->SignUpPlayerIds->push_back("p2");
    EXPECT_TRUE(alliance.GetAllianceWarSignUp());
    alliance.AllianceWarSignUp = false;
    EXPECT_FALSE(alliance.GetAllianceWarSignUp());

    // The bye runs from 2000, when matching begins, through 4999, the last second of the war, so
    // it holds even while the phase is still Matching.
    EXPECT_FALSE(alliance.IsBye(1999));
    EXPECT_TRUE(alliance.IsBye(2000));
    EXPECT_TRUE(alliance.IsBye(4999));
    alliance.AllianceWarInfo->AllianceWarMatchState = Match::Target;
    EXPECT_FALSE(alliance.IsBye(3000));

    struct Chest {
        int32_t score;
        int32_t degree;
        bool claimed;
        bool open;
    };
    // The first row opens the chest at a score of exactly 50 and the others each break one
    // condition: 49 is a point short, a score of 1000 cannot make up for no participation, and a
    // claimed chest stays shut.
    const Chest chests[] = {{50, 1, false, true}, {49, 1, false, false}, {1000, 0, false, false}, {50, 1, true, false}};
    for (const Chest& c : chests) {
        alliance.AllianceWarInfo->TreasureScore = c.score;
        alliance.AllianceWarInfo->TreasureDegree = c.degree;
        alliance.AllianceWarInfo->TreasureIsClaim = c.claimed;
        EXPECT_EQ(alliance.CanCollectGvgTreasureChest(), c.open) << c.score << " " << c.degree << " " << c.claimed;
    }
}

TEST_F(AllianceWarRulesTest, NotOnTheWarMapHoldsForASignedPlayerWhoseEntryIsFromAnotherWar) {
    WithWar(Match::Target, {"p1"});
    // The first number is the last entry and the clock stands at 3500. Entries from 2000 through
    // 4999 count for this war; 1999 falls in its sign-up and 5000 after its end, so both read as
    // not having entered.
    for (const auto& [last, expected] :
         std::vector<std::pair<int64_t, bool>>{{0, true}, {1999, true}, {2000, false}, {4999, false}, {5000, true}})
        EXPECT_EQ(alliance.HaveNotIntoGvgBattleField(last, 3500, "p1"), expected) << last;
    EXPECT_FALSE(alliance.HaveNotIntoGvgBattleField(0, 3500, "p2")) << "not signed up";
    WithWar(std::nullopt);
    EXPECT_FALSE(alliance.HaveNotIntoGvgBattleField(0, 3500, "p1"));
}
