// The holder's once-a-second tick: when it starts, what one tick runs and skips, and what reaches the server.

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "features/arena/ArenaCommands.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using namespace std::chrono_literals;
using Holder = UserDataUpdateManager;
using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;

// The harness clock's start, 2026-01-01T00:00:00Z: 08:00 in UTC+8.
constexpr int64_t Start = 1767225600;

class PlayerStateTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticResetRegistry::Clear();
        RegisterNetCommands();
        RegisterArenaCommands();
        RegisterTowerCommands();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
        RegisterBattlePassCommands();
        // A kingdom whose first day is its fully protected second plan.
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("k2", 86400, 1));
        data.Add("TrainTowerSetting", Json{{"id", "1"}, {"name", "n"}, {"daily_fights_price", Json::array()}});
        data.Load();
        // The server clock reads the harness's clock, which the frames advance, with no offset left by an
        // earlier login.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        h.Clock().SetUnixMillis(Start * 1000);
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess && command.Name())
                    executed.push_back(*command.Name());
            });
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        Foundation::Utility::SetLocalServerDeltaTime(0);
        Holder::ResetStaticFields();
        NetworkManager::Hooks::GameEntered = nullptr;
        CommonData::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
    }
    // A player registered at the start, with further members of its JSON form, made the holder's player.
    static std::shared_ptr<UserData> Player(const Json& members = Json::object()) {
        Json player{{"id", "p1"}, {"update_time", Start}, {"register_time", Start}};
        player.update(members);
        Holder::UserDataInstance = UserData::GetUserDataFromJson(player.dump());
        return Holder::UserDataInstance;
    }
    static void EnterGame() {
        NetworkManager::Hooks::GameEntered = [] { return true; };
    }

    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    Texts executed;
};

}  // namespace

TEST_F(PlayerStateTickTest, TheTenPlayerChecksRunInTheirFixedOrder) {
    using U = UserData;
    const std::vector<std::pair<std::string_view, void (U::*)(int64_t)>> expected = {
        {"OpenYieldMails", &U::OpenYieldMails},
        {"CheckPass", &U::CheckPass},
        {"CheckToadExpire", &U::CheckToadExpire},
        {"CheckScheduledTaskExpire", &U::CheckScheduledTaskExpire},
        {"CheckChallengeBattle", &U::CheckChallengeBattle},
        {"CheckMonthHero", &U::CheckMonthHero},
        {"CheckCyclePackageRefresh", &U::CheckCyclePackageRefresh},
        {"CheckTournament", &U::CheckTournament},
        {"CreatePopupMails", &U::CreatePopupMails},
        {"CheckDailyQuestRefresh", &U::CheckDailyQuestRefresh},
    };
    const auto& checks = Holder::PlayerTickChecks();
    ASSERT_EQ(checks.size(), expected.size());
    for (size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].Name, expected[i].first) << i;
        EXPECT_TRUE(checks[i].Run == expected[i].second) << checks[i].Name << " runs another check";
    }
}

TEST_F(PlayerStateTickTest, TheTickWaitsForAPlayerAndTheEnteredGameAndThenRunsEverySecond) {
    Holder::CreateInstance();
    h.StepFrames(5);
    EXPECT_EQ(Holder::Time, 0) << "no player state";
    auto user = Player();
    h.Clock().SetUnixMillis((Start - 10) * 1000);
    h.StepSeconds(2);
    EXPECT_EQ(Holder::Time, Foundation::Utility::GetServerTimeStamp())
        << "a player state, but the game has not been entered: the held clock follows the server time";
    EXPECT_EQ(user->UpdateTime, Start) << "and the tick waits";

    EnterGame();
    h.Clock().SetUnixMillis(Start * 1000);
    h.Step();
    EXPECT_EQ(Holder::Time, Start);
    EXPECT_EQ(user->UpdateTime, Start) << "the player's clock follows";
    h.Clock().SetUnixMillis((Start + 100) * 1000);
    h.StepSeconds(0.5);
    EXPECT_GE(Holder::Time, Start + 100) << "between ticks the held clock follows the server time";
    EXPECT_EQ(user->UpdateTime, Start) << "the player state waits for the next tick, a second after the last";
    h.StepSeconds(0.6);
    const int64_t second = Holder::Time;
    EXPECT_TRUE(second == Start + 100 || second == Start + 101) << second;
    const int64_t ticked = user->UpdateTime;
    EXPECT_TRUE(ticked == Start + 100 || ticked == Start + 101) << "the tick: " << ticked;
    EXPECT_LE(ticked, second);
    // A server time that goes back (a corrected offset) does not take the held clock back between ticks.
    h.Clock().SetUnixMillis((Start + 50) * 1000);
    h.StepFrames(2);
    EXPECT_EQ(Holder::Time, second);

    // The developer switch stops the clock and the automatic commands; the tick resumes the frame it is cleared.
    Holder::DebugMenuIsOpen = true;
    h.StepSeconds(3);
    EXPECT_EQ(Holder::Time, second);
    EXPECT_EQ(user->UpdateTime, ticked);
    Holder::DebugMenuIsOpen = false;
    h.Step();
    EXPECT_EQ(Holder::Time, Foundation::Utility::GetServerTimeStamp());
    EXPECT_EQ(user->UpdateTime, Holder::Time);

    Holder::ResetStaticFields();
    Holder::UserDataInstance = user;
    h.StepSeconds(2);
    EXPECT_EQ(Holder::Time, 0) << "the reset stops the tick";
}

TEST_F(PlayerStateTickTest, AFightSkipsTheChallengeEventCheckAndAClosedRankedArenaItsCheck) {
    const Json members = Json::parse(R"({
        "challenge_events": {"e1": {"fight_end_time": 100, "view_end_time": 99999999999}},
        "special_teams": {"0": {"t": {"id": "t", "heroes": {"0": "h1"}}}},
        "heroes": {"h1": {"id": "h1", "base_id": "red"}}})");
    struct Case {
        bool inBattle;
        GdsEnumOpenType rankArena;
        std::string kingdom;
        Texts expected;
    };
    const Case cases[] = {
        {false, GdsEnumOpenType::Open, "", {"reset_rank_arena_fight_time", "clear_special_teams"}},
        {true, GdsEnumOpenType::Open, "", {"reset_rank_arena_fight_time"}},
        {false, GdsEnumOpenType::Closed, "", {"clear_special_teams"}},
        {false, GdsEnumOpenType::Open, "k2", {"reset_rank_arena_fight_time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inBattle ? "in battle" : "no fight") + " " +
                     std::to_string(static_cast<int32_t>(c.rankArena)) + " " + c.kingdom);
        auto user = Player(members);
        user->KingdomId = c.kingdom;
        user->KingdomCreateTime = Start;
        user->RankArenaId = "r1";
        user->RankArenaCleared = true;
        user->FunctionConfig.emplace();
        user->FunctionConfig->insert_or_assign("18", c.rankArena);
        CommonData::InBattle = c.inBattle;
        executed.clear();
        Holder::Tick();
        EXPECT_EQ(executed, c.expected);
    }
}

// One tick in its own order: the update's automatic commands, the player checks, the ranked arena, the
// challenge event.
TEST_F(PlayerStateTickTest, OneTickRunsTheUpdateThenTheChecksThenTheRankedArenaAndTheChallengeEvent) {
    auto user = Player(Json::parse(R"({"train_tower_next_refresh_time": )" + std::to_string(Start) + R"(,
        "challenge_events": {"e1": {"fight_end_time": 100, "view_end_time": 99999999999}},
        "special_teams": {"0": {"t": {"id": "t", "heroes": {"0": "h1"}}}},
        "heroes": {"h1": {"id": "h1", "base_id": "red"}}})"));
    user->RankArenaId = "r1";
    user->RankArenaCleared = true;
    user->FunctionConfig.emplace();
    user->FunctionConfig->insert_or_assign("18", GdsEnumOpenType::Open);
    // The tournament's fights recover inside its fight window.
    user->TournamentFightStartTime = Start - 10;
    user->TournamentFightEndTime = Start + 1000;
    user->TournamentFightTimesRecoverTime = Start - 5;
    Holder::Tick();
    EXPECT_EQ(executed, (Texts{"reset_train_twoer_ticket", "recover_tournament_fight_times",
                               "reset_rank_arena_fight_time", "clear_special_teams"}));
}

// A quest set whose earlier province the tables lack makes its producer throw on every pass; a throwing check
// likewise. Neither may stop the clock, the other producers or the other checks.
TEST_F(PlayerStateTickTest, AProducerOrCheckThatThrowsEverySecondIsSkippedAndLoggedOnce) {
    data.Add("QuestSets", testsupport::QuestSetRow("q1", Start - 100, 0, {"p_missing", "p2"}));
    data.Add("Province", testsupport::ProvinceRow("p2", {}, 10));
    data.Load();
    auto user = Player(Json::parse(R"({"quest_sets": {"q1": {"id": "q1", "province_index": 1}}})"));
    // The tournament's season begins 10 s in: its producer must still be asked.
    user->NeedExecuteTournamentStartAutoCommand = true;
    user->TournamentViewStartTime = Start + 10;
    // A check of the alliance mirror that throws every second.
    auto alliance = std::make_shared<AllianceData>();
    Holder::AllianceInstance = alliance;
    int warChecks = 0;
    Holder::Hooks::CheckAllianceWar = [&](AllianceData&, int64_t) {
        ++warChecks;
        throw std::out_of_range("no war setting");
    };
    int gveChecks = 0;
    Holder::Hooks::CheckGveEnd = [&](AllianceData&, int64_t, const std::string&) { ++gveChecks; };
    testsupport::LogCapture log;
    EnterGame();
    Holder::CreateInstance();
    h.StepSeconds(30.05);

    // The tick waits a second of frames between passes, so the last pass may be a second or two behind.
    EXPECT_GE(Holder::Time, Foundation::Utility::GetServerTimeStamp() - 2) << "the clock went on";
    EXPECT_GE(Holder::Time, Start + 27);
    EXPECT_EQ(user->UpdateTime, Holder::Time) << "and so did the player's";
    EXPECT_EQ(std::count(executed.begin(), executed.end(), "tournament_begin"), 1) << "the other producers ran";
    EXPECT_GE(warChecks, 29);
    EXPECT_EQ(gveChecks, warChecks) << "the other checks ran every tick";
    size_t producerLines = 0, checkLines = 0;
    for (const auto& entry : log.Entries()) {
        producerLines += entry.text.find("QuestSets") != std::string::npos ? 1 : 0;
        checkLines += entry.text.find("CheckAllianceWar") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(producerLines, 1u) << "logged once, not once a second";
    EXPECT_EQ(checkLines, 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "p_missing")) << "with the record it lacks";
    Holder::Hooks::CheckAllianceWar = nullptr;
    Holder::Hooks::CheckGveEnd = nullptr;
}

// Of all the producers' commands only the battle pass's new day goes to the server, once per natural day.
TEST_F(PlayerStateTickTest, OnlyTheBattlePassDayReachesTheServerOncePerNaturalDay) {
    testsupport::LoopbackNetwork::ResetStatics();
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    RegisterNetCommands();
    RegisterBattlePassCommands();
    testsupport::GameServer server(testsupport::GameServer::WakingHarness(h));
    testsupport::LoopbackNetwork network(h, true);
    ASSERT_TRUE(network.Connect(server));
    Player(Json{{"register_time", Start - 86400}, {"age", 1}});
    EnterGame();
    Holder::CreateInstance();

    auto requests = [&] {
        Texts names;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") names.push_back(request.name);
        return names;
    };
    // The first tick of a session reports the day; later ticks of the same day do not.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !requests().empty(); }, 10s));
    h.StepSeconds(10);
    EXPECT_EQ(requests(), Texts{"refresh_bp_task_new_day"});
    const int64_t midnight = Foundation::Utility::GetZeroOnThatDay(Start + 86399);
    h.Clock().SetUnixMillis(midnight * 1000);
    ASSERT_TRUE(h.RunUntilExternal([&] { return requests().size() >= 2; }, 10s));
    h.StepSeconds(3);
    EXPECT_EQ(requests(), (Texts{"refresh_bp_task_new_day", "refresh_bp_task_new_day"}));
    EXPECT_EQ(Holder::UserDataInstance->Age, 2) << "the age moved on locally, without a request";
    EXPECT_EQ(Holder::UserDataInstance->RefreshBattlePassDay, 2);

    Holder::ResetStaticFields();
    testsupport::LoopbackNetwork::ResetStatics();
    ConnectionSettings::ResetStaticFields();
}
