#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/PresentationHooks.h"
#include "net/LoginManager.h"
#include "testsupport/LogCapture.h"

namespace {

using fight_test::FightServerFixture;
using fight_test::Json;

// A player on the loopback server, with an empty battle running whose fight type each test sets.
class FightFailedReportTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        data.AddEquipmentBasics();
        Connect();
        Player("");
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }
    void TearDown() override {
        LoginManager::Hooks::SendFightFailedCommand = nullptr;
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        FightServerFixture::TearDown();
    }
    void ResetAll() override {
        FightServerFixture::ResetAll();
        RankArenaFightEndCommand::ResetStaticFields();
        BattleUiModelView::ResetStaticFields();
    }
    // The wire name of the command that the call executed, whether its check passed or not; empty for none.
    std::string ExecutedName(const std::function<void()>& call) {
        successes.clear();
        failures.clear();
        call();
        if (!successes.empty()) return successes.front().name;
        if (!failures.empty()) return failures.front().name;
        return {};
    }
};

TEST_F(FightFailedReportTest, ARankedArenaFightIsFailedFromTheStashAndEndedWhenAbandoned) {
    InstallBattlePresentationHooks();
    server.Reply("rank_arena_fight_end",
                 Json{{"score", 10}, {"change_score", 1}, {"rank", "g1"}, {"highest_rank", "g1"}});
    const size_t before = server.Requests().size();
    LoginManager::Hooks::SendFightFailedCommand(1000, *Log(FightType::RankingArena, false), true);
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "fight_failed");
    EXPECT_EQ(server.Requests().back().parameters["log"]["FightType"], 10);

    // Abandoned in battle: no log is given, so the running battle's is built and sent.
    AbstractBattleCommand::FightData().FightType = FightType::RankingArena;
    AbstractBattleCommand::FightData().StageId = "st_rank";
    BattleUiModelView::SendFightFailedCommand(1000, nullptr, false);
    UntilAnswered(before + 2);
    EXPECT_EQ(server.Requests().back().name, "rank_arena_fight_end");
    EXPECT_EQ(server.Requests().back().parameters["log"]["StageId"], "st_rank");
    EXPECT_EQ(server.Requests().back().parameters["log"]["AttackerId"], "p1");
}

TEST_F(FightFailedReportTest, EachFightTypeIsReportedWithItsOwnCommand) {
    const std::vector<std::pair<FightType, std::string>> cases = {
        {FightType::Titan, "titan_fight_end"},       {FightType::Arena, "arena_fight_end"},
        {FightType::Gve, "gve_fight_end"},           {FightType::Tournament, "tournament_fight_end"},
        {FightType::Gvg, "alliance_war_battle_log"}, {FightType::Pve, "fight_failed"},
        {FightType::TrainTower, "fight_failed"},     {FightType::DailyQuest, "fight_failed"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(ExecutedName([&] { BattleUiModelView::SendFightFailedCommand(1000, Log(type, false), false); }), name)
            << static_cast<int>(type);
    }
}

TEST_F(FightFailedReportTest, AFightWithoutACommandSendsNothing) {
    testsupport::LogCapture logs;
    // The world boss's command is its feature's; until that registers it, nothing is sent.
    EXPECT_EQ(
        ExecutedName([&] { BattleUiModelView::SendFightFailedCommand(1000, Log(FightType::WorldBoss, false), false); }),
        "");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "kingdom_boss_fight_end"));
    for (FightType type : {FightType::Loot, FightType::None}) {
        EXPECT_EQ(ExecutedName([&] {
                      EXPECT_THROW(BattleUiModelView::SendFightFailedCommand(1000, Log(type, false), true),
                                   ArgumentOutOfRangeException);
                  }),
                  "")
            << static_cast<int>(type);
    }
    // Without a signed-in player there is nobody to report for.
    UserDataUpdateManager::UserDataInstance = nullptr;
    EXPECT_EQ(ExecutedName([&] { BattleUiModelView::SendFightFailedCommand(1000, Log(FightType::Pve, false), true); }),
              "");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "no player is signed in"));
    const size_t before = server.Requests().size();
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace
