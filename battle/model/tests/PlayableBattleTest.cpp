// Whole battles played from the shared set-up fixture with scripted swaps, then replayed from their own log
// on a fresh battle: the replay must reach the same outcome and the same final state.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/LogReplay.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"

namespace {

using namespace battletest;

class PlayableBattle : public BattleSetupFixture {
protected:
    static constexpr int32_t kSwapCap = 200;

    // Installs the set-up and swaps by the fixed rule until the fight is decided or the cap is reached;
    // returns the swaps made.
    std::vector<std::pair<int32_t, int32_t>> Play(int32_t seed, const std::shared_ptr<StageEnemyInfo>& waves) {
        Install(Param(seed, waves));
        std::vector<std::pair<int32_t, int32_t>> swaps;
        try {
            PlayLineSwaps(kSwapCap, &swaps);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        return swaps;
    }

    // Replays the log text on a fresh battle prepared with the enemy waves, which the log does not carry.
    BattleFinalState Replay(const std::string& log, const std::shared_ptr<StageEnemyInfo>& waves) {
        Reset();
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        Fight().StageEnemyInfo = waves;
        return ReplayLogText(log);
    }

    // Plays, checks the log's shape, replays and compares; returns the live final state.
    BattleFinalState PlayAndReplay(int32_t seed, const std::shared_ptr<StageEnemyInfo>& waves) {
        const auto swaps = Play(seed, waves);
        const BattleFinalState live = BattleFinalState::Current();
        std::string expected = GateInitCommand(Param(seed, waves)).ToString();
        for (const auto& [a, b] : swaps) expected += "#E@" + std::to_string(a) + "@" + std::to_string(b);
        EXPECT_EQ(live.log, expected);
        EXPECT_EQ(live.validOperateStep, static_cast<int32_t>(swaps.size()));
        EXPECT_EQ(Replay(live.log, waves), live);
        return live;
    }
};

// One pawn attack on the default wave, worked out by hand from the default data. Both heroes (level 10 with a
// level 2 troop) have pawn attack 240 and every level 1 monster defence 41 and health 850. At combo 1 the
// damage is (240 / 41 + max(1, 240 - 41)) = 204.85, truncated to 204, for the one enemy over the column; strong
// doubles it, weak halves it, combo 0 and 5 scale the attack to 216 and 336 (180 and 303), and a colour without
// a hero deals 1. The spread is switched off so the value is exact.
struct PawnAttackCase {
    int32_t column;
    ElementEnum colour;
    int32_t combo;
    const char* target;
    int32_t damage;
};

TEST_F(PlayableBattle, APawnOfTheDefaultDataDealsItsHandComputedDamage) {
    Settings.RandomLimit = std::make_shared<MinMaxIntsPair>(0, 0);
    Load();
    const PawnAttackCase cases[] = {
        {0, ElementEnum::Red, 1, kNormalMonster, 408},   // red beats green
        {1, ElementEnum::Blue, 1, kNormalMonster, 204},  // no restraint
        {0, ElementEnum::Red, 0, kNormalMonster, 360},   // combo 0: attack 216, 180 doubled
        {2, ElementEnum::Red, 1, kEliteMonster, 204},    // no restraint against yellow
        {3, ElementEnum::Blue, 1, kEliteMonster, 102},   // yellow beats blue
        {4, ElementEnum::Blue, 1, kBossMonster, 408},    // blue beats purple
        {5, ElementEnum::Red, 5, kBossMonster, 151},     // combo 5: attack 336, 303 halved
        {6, ElementEnum::Green, 1, kBossMonster, 1},     // no green hero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " colour " << static_cast<int32_t>(c.colour));
        Install(Param(12345));
        std::vector<std::shared_ptr<Enemy>> targets;
        for (const auto& unit : Fight().WaveEnemies()) targets.push_back(std::dynamic_pointer_cast<Enemy>(unit));
        Battle().ThisTurnTargetEnemies.emplace(targets.begin(), targets.end());
        AbstractBattleCommand::PawnsData().Combo = c.combo;

        const auto result = std::make_shared<Fight::Troop>(c.colour, c.column)->DoAttack();
        ASSERT_TRUE(result->NormalAttackResults.has_value());
        ASSERT_EQ(result->NormalAttackResults->size(), 1u);
        const auto& hit = *result->NormalAttackResults->front();
        EXPECT_EQ(hit.ActionBattleUnit->Id, c.target);
        const auto& [kind, before, after, change, colour] = std::get<HealthChange>(hit.Result);
        EXPECT_EQ(kind, AttackResultEnum::Hit);
        EXPECT_EQ(before, 850);
        EXPECT_EQ(change, -c.damage);
        EXPECT_EQ(after, 850 - c.damage);
    }
}

struct Case {
    int32_t seed;
    int32_t waveCount;
};

class PlayableBattleCases : public PlayableBattle, public ::testing::WithParamInterface<Case> {
protected:
    std::shared_ptr<StageEnemyInfo> WavesOf(int32_t count) const { return count == 1 ? OneWave() : ThreeWaves(); }
};

TEST_P(PlayableBattleCases, TheTeamWinsWithAllStarsAndTheLogReplays) {
    Load();
    const BattleFinalState live = PlayAndReplay(GetParam().seed, WavesOf(GetParam().waveCount));
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_TRUE(*live.userWin) << live;
    EXPECT_EQ(live.stars, 0b111) << live;
    // A real fight: the enemies, at their full health, hit back before they fell (each hero starts at 2000).
    int64_t teamHealth = 0;
    for (const auto& hero : live.heroes) teamHealth += hero.health;
    EXPECT_LT(teamHealth, 2 * 2000) << live;
    EXPECT_EQ(live.waveIndex, GetParam().waveCount - 1) << "the last wave was reached";
    for (const auto& wave : live.enemies) {
        for (const auto& enemy : wave) {
            if (enemy.present) {
                EXPECT_LT(enemy.health, 1) << live;
            }
        }
    }
}

TEST_P(PlayableBattleCases, AWeakTeamLosesAndTheLogReplays) {
    // Monsters of level 200 hit far harder than the heroes can heal or outlast.
    Load();
    auto waves = GetParam().waveCount == 1
                     ? Waves({{kNormalMonster, kEliteMonster, kBossMonster}}, 200)
                     : Waves({{kNormalMonster, kNormalMonster}, {kEliteMonster, kNormalMonster}, {kBossMonster}}, 200);
    const BattleFinalState live = PlayAndReplay(GetParam().seed, waves);
    ASSERT_TRUE(live.userWin.has_value()) << live;
    EXPECT_FALSE(*live.userWin) << live;
    // Not cleared and both heroes dead; only the no-revive condition holds.
    EXPECT_EQ(live.stars, 0b001) << live;
    for (const auto& hero : live.heroes) {
        if (hero.present) {
            EXPECT_LT(hero.health, 1) << live;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SeedsAndWaves, PlayableBattleCases,
                         ::testing::Values(Case{12345, 1}, Case{12345, 3}, Case{777, 1}, Case{777, 3},
                                           Case{-20261226, 1}, Case{-20261226, 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Seed" + std::to_string(info.index) + "Waves" +
                                    std::to_string(info.param.waveCount);
                         });

}  // namespace
