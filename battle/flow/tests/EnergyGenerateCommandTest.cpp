/*
 * Runs the energy recovery command on a player built from JSON, without a server, and checks the
 * energy, the recovery timer and the reported kind. A timer holds the time at which the next step
 * is due. A run at or after it counts the whole periods since then plus one, adds that many steps
 * and moves the timer on by as many periods. The tests cover the capped player energies, the co-op
 * energies that only the 32-bit range limits, periods of 0, and the command's catalogue row.
 */
#include "battle/flow/EnergyGenerateCommand.h"

#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "battle/flow/BattleFlowCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

class EnergyGenerateCommandTest : public ::testing::Test {
protected:
    // World and arena energy recover every 300 seconds up to 20. "g0" gives 5 co-op energy every
    // 3600 seconds, while "g1" has a period of 0. The two GVE ids set on the user must match both
    // these rows and the keys of gve_player_datas.
    void SetUp() override {
        data.PlayerSection().WorldEnergyRecDur = 300;
        data.PlayerSection().ArenaEnergyRecDur = 300;
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("g0", "0", 3600, 5));
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("g1", "1", 0, 5));
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "world_energy": 10,
            "world_energy_time": 1300, "gve_player_datas": {"g0": {"gve_energy_time": 1000},
                                                            "g1": {"gve_energy_time": 1000}}})");
        user->MaxWorldEnergy = 20;
        user->MaxArenaEnergy = 20;
        user->NormalGveId = "g0";
        user->ActivityGveId = "g1";
        // Keeps only change information that is an EnergyEnum; As gives null for other types, so
        // other successes are passed over.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind, const CommandChangeInfo& info) {
            if (auto kind = info.As<EnergyEnum>()) kinds.push_back(*kind);
        });
    }
    // The event and the catalogue are static and outlive the fixture, and the listener holds this,
    // so both are reset after each test.
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void Run(int64_t time, EnergyEnum kind) { std::make_shared<EnergyGenerateCommand>(time, user, kind)->Execute(); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<EnergyEnum> kinds;
};

}  // namespace

// At 1950, 650 seconds after the due time 1300, two periods are complete, plus the one due at
// 1300: 3 steps, so 10 becomes 13 and the timer 1300 + 900 = 2200. Exactly at 1300 it is one step.
// Reaching the cap of 20 drops the surplus and sets the timer to 0.
TEST_F(EnergyGenerateCommandTest, ARecoveryStepAddsTheCompletedPeriodsAndCarriesTheRestOver) {
    struct Case {
        int32_t energy;
        int64_t now;
        int32_t after;
        int64_t timer;
    };
    for (const Case& c : {Case{10, 1950, 13, 2200}, Case{10, 1300, 11, 1600}, Case{19, 1950, 20, 0}}) {
        user->UpdateTime = 1000;
        user->WorldEnergy = c.energy;
        user->WorldEnergyTime = 1300;
        Run(c.now, EnergyEnum::World);
        EXPECT_EQ(user->WorldEnergy, c.after) << c.energy << " at " << c.now;
        EXPECT_EQ(user->WorldEnergyTime, c.timer) << c.energy << " at " << c.now;
    }
    EXPECT_EQ(kinds, std::vector<EnergyEnum>(3, EnergyEnum::World)) << "the change information is the kind";
}

TEST_F(EnergyGenerateCommandTest, CoopEnergyHasNoCapAndAZeroPeriodCountsAsOneStep) {
    user->NormalGveEnergy = 100;
    // 7205 seconds hold two periods of 3600, plus the one due at the start: 3 steps of 5.
    Run(1000 + 2 * 3600 + 5, EnergyEnum::NormalGve);
    EXPECT_EQ(user->NormalGveEnergy, 100 + 3 * 5);
    EXPECT_EQ(user->GvePlayerDataDict->get("g0")->GveEnergyTime, 1000 + 3 * 3600);

    // The activity mode's design has no recovery period: one step of its amount, and the timer stays.
    user->ActiveGveEnergy = 4;
    Run(20000, EnergyEnum::ActivityGve);
    EXPECT_EQ(user->ActiveGveEnergy, 4 + 5);
    EXPECT_EQ(user->GvePlayerDataDict->get("g1")->GveEnergyTime, 1000);

    // Likewise a player energy whose period is 0.
    data.PlayerSection().ArenaEnergyRecDur = 0;
    user->ArenaEnergy = 2;
    // 10000 seconds overdue would be 34 steps at a period of 300. At 0 it is a single step, and
    // the timer stays.
    user->ArenaEnergyTime = 20000;
    Run(30000, EnergyEnum::Arena);
    EXPECT_EQ(user->ArenaEnergy, 3);
    EXPECT_EQ(user->ArenaEnergyTime, 20000);
}

// Co-op energy stops at the largest 32-bit value instead of turning negative: 2147483640 + 15 is
// held at 2147483647, while the timer still moves by its 3 periods. In the last row the due time
// lies 7200 seconds ahead, so no step is due and neither value changes.
TEST_F(EnergyGenerateCommandTest, ALongAbsenceFillsTheEnergyToItsCapWithoutWrapping) {
    struct Case {
        const char* what;
        int32_t energy;
        int64_t due;
        int64_t now;
        int32_t after;
        int64_t timer;
    };
    constexpr int64_t Max32 = 2147483647;
    // 555556 periods of 5 since 1000: far past the 32-bit range when added to a large energy. At the edge of the
    // 32-bit elapsed time, 596524 periods of 3600 shift the timer past the 32-bit range: held at its largest value,
    // never wrapped to a negative shift.
    for (const Case& c : {Case{"a large energy", 2147483000, 1000, 1000 + 2000000000, 2147483647, 1000 + 555556 * 3600},
                          Case{"the largest elapsed time", 7, 1000, 1000 + Max32, 7 + 596524 * 5, 1000 + Max32},
                          Case{"just below the cap", 2147483640, 1000, 1000 + 2 * 3600, 2147483647, 1000 + 3 * 3600},
                          Case{"a due time two periods ahead", 7, 1000 + 2 * 3600, 1000, 7, 1000 + 2 * 3600}}) {
        user->NormalGveEnergy = c.energy;
        user->GvePlayerDataDict->get("g0")->GveEnergyTime = c.due;
        user->UpdateTime = 1000;
        Run(c.now, EnergyEnum::NormalGve);
        EXPECT_EQ(user->NormalGveEnergy, c.after) << c.what;
        EXPECT_EQ(user->GvePlayerDataDict->get("g0")->GveEnergyTime, c.timer) << c.what;
    }
}

// Kinds without a timed recovery throw before anything is reported.
TEST_F(EnergyGenerateCommandTest, OtherKindsAreAnArgumentErrorAndTheCatalogueBuildsTheCommand) {
    for (EnergyEnum kind : {EnergyEnum::TrainTowerTicket, EnergyEnum::WorldBoss, EnergyEnum::RankArena})
        EXPECT_THROW(Run(2000, kind), ArgumentException);
    EXPECT_TRUE(kinds.empty());

    RegisterBattleFlowCommands();
    const CommandRow* row = CommandCatalogue::Find("energy_generate");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed || row->Pushable);
    // The template arguments are spelled out and the player is passed as a pointer to Data,
    // because the catalogue creates the command from exactly these types.
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, EnergyEnum>(
        "energy_generate", int64_t{2100}, std::shared_ptr<Data>(user), EnergyEnum::World);
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->Auto());
    // At the player's own clock, so the player state's producer does not run a recovery of its own first.
    user->NormalUpdate(2100);
    command->Execute();
    EXPECT_EQ(user->WorldEnergy, 13) << "three periods since 1300";
}
