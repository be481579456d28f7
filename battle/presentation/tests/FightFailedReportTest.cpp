/*
 * Pins down which server command reports a failed or abandoned fight. A test hands a battle log,
 * or null, to SendFightFailedCommand, directly or through the LoginManager hook, and then reads
 * the name of the executed command or the request that reached the loopback server. The fight type
 * chooses the command; for the ranked arena the last flag matters as well. The battle data, the
 * hook and the registered world boss command are static state, so the fixture replaces or clears
 * them around each test. Where a request is awaited, the request count is taken before the call.
 */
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
#include "net/AbstractUserCommand.h"
#include "net/LoginManager.h"
#include "net/records/BattleLog.h"
#include "testsupport/LogCapture.h"

namespace fight_failed_report_test {

namespace {

using fight_test::FightServerFixture;
using fight_test::Json;

// What a world boss feature registers: its end command sends the report it was built with.
class WorldBossEndProbe : public AbstractUserCommand {
public:
    // Shares ownership of the log with the test, so the log is still there when RequestData
    // serialises it later.
    WorldBossEndProbe(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<BattleLog> log)
        : AbstractUserCommand(time, std::move(data)), _log(std::move(log)) {}
    std::optional<std::string> Name() const override { return std::string(BattleUiModelView::WorldBossFightEndName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // Builds a two-element array, the command's name and then its parameters. The log is
    // dereferenced without a check, so the probe must be built with a non-null one.
    nlohmann::ordered_json RequestData() const override {
        nlohmann::ordered_json parameters = GetCommonRequestParam();
        parameters["log"] = *_log;
        return nlohmann::ordered_json::array({*Name(), std::move(parameters)});
    }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::shared_ptr<BattleLog> _log;
};

// A player on the loopback server, with an empty battle running whose fight type each test sets.
class FightFailedReportTest : public FightServerFixture {
protected:
    // The base set-up comes first because the later calls work on its server and data. The fresh
    // BattleData goes into a static slot, so a fight type or stage id set by an earlier test is
    // gone.
    void SetUp() override {
        FightServerFixture::SetUp();
        data.AddEquipmentBasics();
        Connect();
        Player("");
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }
    // The hook is static and would outlive the test, so it is cleared before the base takes the
    // server down.
    void TearDown() override {
        LoginManager::Hooks::SendFightFailedCommand = nullptr;
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        FightServerFixture::TearDown();
    }
    // Extends the base reset with the statics used here. AFightWithoutACommandSendsNothing relies
    // on no world boss command being registered, whatever ran before it.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        RankArenaFightEndCommand::ResetStaticFields();
        BattleUiModelView::ResetStaticFields();
    }
    // The wire name of the command that the call executed, whether its check passed or not; empty for none.
    std::string ExecutedName(const std::function<void()>& call) {
        // Earlier entries are dropped first, so a name found below comes from this call. A success
        // is preferred when both lists are filled.
        successes.clear();
        failures.clear();
        call();
        if (!successes.empty()) return successes.front().name;
        if (!failures.empty()) return failures.front().name;
        return {};
    }
};

TEST_F(FightFailedReportTest, ARankedArenaFightIsFailedFromTheStashAndEndedWhenAbandoned) {
    // Fills the LoginManager hook that is called directly below; TearDown empties it again.
    InstallBattlePresentationHooks();
    server.Reply("rank_arena_fight_end",
                 Json{{"score", 10}, {"change_score", 1}, {"rank", "g1"}, {"highest_rank", "g1"}});
    const size_t before = server.Requests().size();
    LoginManager::Hooks::SendFightFailedCommand(1000, *Log(FightType::RankingArena, false), true);
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "fight_failed");
    // The log carries the fight type as its number, which is 10 for RankingArena.
    EXPECT_EQ(server.Requests().back().parameters["log"]["FightType"], 10);

    // Abandoned in battle: no log is given, so the running battle's is built and sent.
    AbstractBattleCommand::FightData().FightType = FightType::RankingArena;
    // The log is built from this static fight data, so st_rank must come back as its StageId in
    // the request.
    AbstractBattleCommand::FightData().StageId = "st_rank";
    BattleUiModelView::SendFightFailedCommand(1000, nullptr, false);
    // The stash report above was the first request after the count, so this one is the second.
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
        const size_t before = server.Requests().size();
        // Only the name is compared, so a command that ended among the failures counts as well.
        EXPECT_EQ(ExecutedName([&] { BattleUiModelView::SendFightFailedCommand(1000, Log(type, false), false); }), name)
            << static_cast<int>(type);
        if (type != FightType::Gvg) continue;
        // The alliance war's report of an abandoned fight closes the fight.
        UntilAnswered(before + 1);
        EXPECT_EQ(server.Requests().back().name, name);
        EXPECT_EQ(server.Requests().back().parameters["is_end"], true);
    }
}

TEST_F(FightFailedReportTest, AnAbandonedWorldBossFightIsReportedWithItsFeaturesCommand) {
    struct Received {
        int64_t time = 0;
        std::shared_ptr<Data> player;
        std::shared_ptr<BattleLog> log;
    } received;
    BattleUiModelView::RegisterWorldBossFightEnd(
        [&](int64_t time, std::shared_ptr<Data> player, std::shared_ptr<BattleLog> log) -> std::shared_ptr<AbstractCommand> {
            // Recorded before the next line moves player and log away and leaves them empty.
            received = {time, player, log};
            return std::make_shared<WorldBossEndProbe>(time, std::move(player), std::move(log));
        });
    server.Reply(std::string(BattleUiModelView::WorldBossFightEndName), Json::object());
    const std::shared_ptr<BattleLog> log = Log(FightType::WorldBoss, false, "st_boss");
    const size_t before = server.Requests().size();
    BattleUiModelView::SendFightFailedCommand(1234, log, false);
    // The factory has already run inside the call, so its arguments can be checked before the
    // server answers. The log must be the very object passed in, not a copy.
    EXPECT_EQ(received.time, 1234);
    EXPECT_EQ(received.player, user);
    EXPECT_EQ(received.log, log);
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "kingdom_boss_fight_end");
    EXPECT_EQ(server.Requests().back().parameters["log"]["StageId"], "st_boss");
    // With a factory already registered, a further call, here with null, throws.
    EXPECT_THROW(BattleUiModelView::RegisterWorldBossFightEnd(nullptr), InvalidOperationException);
}

TEST_F(FightFailedReportTest, AFightWithoutACommandSendsNothing) {
    testsupport::LogCapture logs;
    // The world boss's command is its feature's; until that registers it, nothing is sent.
    EXPECT_EQ(
        ExecutedName([&] { BattleUiModelView::SendFightFailedCommand(1000, Log(FightType::WorldBoss, false), false); }),
        "");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "kingdom_boss_fight_end"));
    for (FightType type : {FightType::Loot, FightType::None}) {
        // The exception is caught inside the lambda, so ExecutedName still goes on to return its
        // empty name.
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
    // Three frames give a late request time to show up before the counts are compared.
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace

}  // namespace fight_failed_report_test
