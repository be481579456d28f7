// The automatic commands the player state produces as its clock advances: the order of the steps, what each
// producer makes and when, that executing a produced command ends its producer's condition (so the update
// always ends), and the changes made without a command.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/EnergyGenerateCommand.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AutoRefreshAllianceMissionTaskCommand.h"
#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/ArenaCommands.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"
#include "features/events/EventCommands.h"
#include "features/events/seasonevent/SeasonEventAutoCommands.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerFinishCommand.h"
#include "features/quest/QuestAutoCommands.h"
#include "features/quest/QuestCommands.h"
#include "features/challengeevent/ChallengeEventFinishAutoCommand.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/ResetTrainTowerStateCommand.h"
#include "features/traintower/TrainTowerCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/UpdateAgeCommand.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// 2026-01-01T08:00:00 in UTC+8 (a morning), and the next two midnights there.
constexpr int64_t Morning = 1767225600;
// Morning plus 57600: the sixteen hours from 08:00 to midnight.
constexpr int64_t Midnight1 = 1767283200;
constexpr int64_t Midnight2 = Midnight1 + 86400;

// Builds players from JSON over a small set of design rows and turns the commands they produce
// into short labels to compare. Much of what the commands use is static (registries, processing
// flags, the installed war), so SetUp and TearDown must put it back around each test.
class AutoCommandsTest : public ::testing::Test {
protected:
    // Registers the command families first, then adds the design rows and loads them together at
    // the end.
    void SetUp() override {
        // An empty registry keeps resets left by earlier tests out of the ResetAll calls made
        // here.
        StaticResetRegistry::Clear();
        RegisterNetCommands();
        RegisterBattleFlowCommands();
        RegisterEquipmentCommands();
        RegisterBuildingCommands();
        RegisterEventCommands();
        RegisterTowerCommands();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
        RegisterCoopCommands();
        RegisterBattlePassCommands();
        RegisterQuestCommands();
        RegisterArenaCommands();
        RegisterAllianceCommands();
        RegisterAllianceMissionCommands();

        // A recovery period above 0 is what lets an energy timer come due; the stage g0 below
        // shows the opposite.
        data.PlayerSection().WorldEnergyRecDur = 60;
        data.PlayerSection().TitanEnergyRecDur = 60;
        data.PlayerSection().ArenaEnergyRecDur = 60;
        data.PlayerSection().ChallengeBattleEnergyRecDur = 60;
        // The listed reset times of the double first purchase: with a last reset at 150, the next
        // one is 200.
        data.Setting.FirstChargeDouble = {100, 200};
        data.Add("Building", PlayerDesignData::BuildingRow("3", 4));
        // The tests use g1 as the player's normal co-op stage, and g0 and g2 as the activity one.
        data.Add("GVE", PlayerDesignData::GveRow("g1", "0", 60, 1));
        data.Add("GVE", PlayerDesignData::GveRow("g0", "1", 0, 1));  // recovers nothing: a period of 0
        data.Add("GVE", PlayerDesignData::GveRow("g2", "1", 60, 1));
        data.Add("Province", testsupport::ProvinceRow("pa", {"a1"}, 500));
        // The 100 here and the province's 500 add up to 600, the second from which the tests
        // expect set q.
        data.Add("QuestSets", testsupport::QuestSetRow("q", 100, 0, {"pa"}));
        // The tests stand at 20000 and step to 21000, so they cross from the first of these times
        // to the second.
        data.Add("SeasonEvent", testsupport::SeasonEventRow("se", {20000, 21000, 22000, 23000}));
        data.Add("TrainTowerSetting", Json{{"id", "1"}, {"name", "n"}, {"daily_fights_price", Json::array()}});
        // Three free challenges at every 3600 seconds: the 3 is the number that the label "world
        // boss reset 3" shows.
        data.Add("WorldBoss", Json{{"id", "0"}, {"name", "n"}, {"get_time", {{"3", 3600}}}});
        data.Add("EquipmentExchangeEvent",
                 Json{{"id", "0"}, {"name", "0"}, {"once_times", 4}, {"refresh_duration", 3600}});
        data.Load();
    }
    // ResetAll has to come before Clear, since an emptied registry has nothing left to run.
    void TearDown() override {
        // Points at the fixture's own war member in the tests that install it, so it must be
        // dropped before the fixture is destroyed.
        GdsManager::GdsAllianceWarSetting = nullptr;
        StaticResetRegistry::ResetAll();
        StaticResetRegistry::Clear();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        UserData::ResetStaticFields();
    }

    // A player whose clock stands at clock, with further members of its JSON form.
    static std::shared_ptr<UserData> User(int64_t clock, const Json& members = Json::object()) {
        // The further members are merged in afterwards, so one named "id" or "update_time" would
        // replace the value given here.
        Json player{{"id", "p1"}, {"update_time", clock}};
        player.update(members);
        auto user = UserData::GetUserDataFromJson(player.dump());
        user->InitBuildings();
        return user;
    }
    // Every command the steps produce at time, in step order (what the choice picks from).
    static UserData::CommandList Due(UserData& user, int64_t time) {
        // The steps append to one shared list, and nothing in it is executed.
        UserData::CommandList commands;
        // Running the steps is not a mere look: a flagged command sets its IsProcessing flag when
        // it enters the list, so a second call for the same second can give less. The repeated
        // ticks of the world-boss tests rely on this.
        for (const UserData::AutoCommandStep& step : UserData::AutoCommandSteps()) step.Run(user, time, commands);
        return commands;
    }
    // Commands whose type can occur in several forms are told apart by a value: the energy kind,
    // the building, the quest set, the count or the age. The rest go by their command name, or "?"
    // when they have none.
    static std::string Label(const AbstractCommand& command) {
        if (auto* energy = dynamic_cast<const EnergyGenerateCommand*>(&command))
            return "energy " + std::to_string(static_cast<int32_t>(energy->Kind()));
        if (auto* building = dynamic_cast<const BuildingWorkCompleteCommand*>(&command))
            return "building " + building->BuildingId;
        if (auto* quest = dynamic_cast<const QuestCompleteCommand*>(&command)) return "quest " + quest->QuestSetId;
        if (auto* reset = dynamic_cast<const WorldBossChallengeTimesResetCommand*>(&command))
            return "world boss reset " + std::to_string(reset->Value);
        if (auto* age = dynamic_cast<const UpdateAgeCommand*>(&command)) return "age " + std::to_string(age->Age);
        return command.Name().value_or("?");
    }
    // Has the same side effects as Due, so the order of the calls in a test matters.
    static Texts Labels(UserData& user, int64_t time) {
        Texts labels;
        for (const auto& command : Due(user, time)) labels.push_back(Label(*command));
        return labels;
    }

    // Stays reachable after SetUp, so a test can still change a design value, as the trial-tower
    // test does with TrainTowerTicketRef.
    PlayerDesignData data;
    // One war fighting from 600 to 8000, installed by the tests that need it; its first recharge step, 2 points, falls at 900.
    const GdsAllianceWarSetting war{Json::parse(R"({"id": "w1", "name": "war", "chest_score": 0,
        "max_battle_time": 1, "show_count_down_time": 1, "match_time": 1, "final_set_team_duration": 1,
        "unlock_cost": [], "energy_recharge_time": [[300, 2], [3600, 1]], "reward_score": "[]",
        "unlock_cost_player": [], "op_area": [], "schedule": [{"apply_time_start": 500, "prepare_time_start": 501,
        "fight_time_start": 600, "result_time_start": 8000, "result_time_end": 9000, "special_rule": ""}]})")};
};

}  // namespace

// Pins the order itself, because it decides which command goes first when several carry the same
// time. A new step has to be entered here at its place.
TEST_F(AutoCommandsTest, TheStepsRunInTheirFixedOrder) {
    Texts names;
    for (const UserData::AutoCommandStep& step : UserData::AutoCommandSteps()) names.emplace_back(step.Name);
    EXPECT_EQ(names, (Texts{"Energy", "Buildings", "QuestSets", "ChallengeEvents", "SeasonEvents", "TrainTowerTickets",
                            "WorldBossChallenges", "WorldBossState", "AvatarExpiry", "TrialOfLegends", "Tournament",
                            "EventTowers", "AllianceMission", "EquipmentExchange", "Age", "BattlePassDay", "AdViews",
                            "FirstPurchaseDouble"}));
}

// Steps due in one second give their commands in step order, whatever the order of the player's members.
TEST_F(AutoCommandsTest, StepsDueAtOnceGiveTheirCommandsInStepOrder) {
    // The members are written in another order than the steps, so the expected list cannot come
    // from the JSON.
    auto user = User(100, {{"equipment_up_events", {{"0", {{"id", "0"}, {"next_refresh_time", 900}}}}},
                           {"alliance_mission", {{"next_start_time", 1000}}},
                           {"event_towers", {{"t1", {{"base_id", "t1"}}}}},
                           {"season_events",
                            {{"other",
                              {{"id", "other"}, {"item_num_next_refresh_time", {{"i1", {{"time", 950}, {"cd", 100}}}}}}}}},
                           {"challenge_events", {{"e1", {{"view_end_time", 999}}}}},
                           {"train_tower_next_refresh_time", 1000}});
    EXPECT_EQ(Labels(*user, 1000),
              (Texts{"challenge_event_finish", "season_event_item_limit_refres", "reset_train_twoer_ticket",
                     "event_tower_finish", "auto_refresh_alliance_task", "equipment_exchange_count_refresh"}));
    // Commands carry the time of the pass and not the moment their timer ran out (900, 950 or 999
    // here). They therefore tie at 1000, and the step order decides.
    std::shared_ptr<AbstractCommand> first = user->GetNextAutoCommand(1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(Label(*first), "challenge_event_finish") << "the first of equal times is chosen";
}

// Each producer makes its command when due; executing that command ends the producer's condition for the same
// time, so the update stops. The clock stays inside the registration day, where the age and the battle-pass
// day are not due.
TEST_F(AutoCommandsTest, EveryProducedCommandEndsItsOwnConditionSoTheUpdateEnds) {
    using B = GdsEnumBuildingState;
    // The members go into the player's JSON; setup then makes the changes that are applied to the
    // finished player. The label names the command expected at time.
    struct Case {
        const char* name;
        Json members;
        std::function<void(UserData&)> setup;
        int64_t time;
        std::string label;
    };
    const auto none = [](UserData&) {};
    // The energy cases also set a maximum. Being due does not need it, as the timer test further
    // down shows, but here the command is executed as well.
    const Case cases[] = {
        {"world energy", {{"world_energy_time", 1000}}, [](UserData& u) { u.MaxWorldEnergy = 10; }, 1000, "energy 0"},
        {"co-op energy",
         {{"gve_player_datas", {{"g1", {{"gve_energy_time", 1000}}}}}},
         [](UserData& u) { u.NormalGveId = "g1"; },
         1000,
         "energy 6"},
        {"titan energy", {{"titan_energy_time", 1000}}, [](UserData& u) { u.MaxTitanEnergy = 10; }, 1000, "energy 2"},
        {"arena energy", {{"arena_energy_time", 1000}}, [](UserData& u) { u.MaxArenaEnergy = 10; }, 1000, "energy 1"},
        {"challenge-battle energy",
         {{"challenge_battle_energy_time", 1000}},
         [](UserData& u) { u.MaxChallengeBattleEnergy = 10; },
         1000,
         "energy 3"},
        {"alliance-war energy", Json::object(), [this](UserData&) { GdsManager::GdsAllianceWarSetting = &war; }, 1000,
         "energy 11"},
        {"activity co-op energy",
         {{"gve_player_datas", {{"g2", {{"gve_energy_time", 1000}}}}}},
         [](UserData& u) { u.ActivityGveId = "g2"; },
         1000,
         "energy 7"},
        {"building",
         {{"buildings", {{"0", testsupport::BuildingJson("0", BuildingEnum::Farm, 1, B::Crafting, 100, 500, "", 1)}}}},
         none,
         1000,
         "building 0"},
        {"quest set", {{"quest_sets", {{"q", {{"id", "q"}, {"province_index", 0}}}}}}, none, 600, "quest q"},
        {"challenge events",
         {{"challenge_events", {{"e1", {{"view_end_time", 999}}}, {"e2", {{"view_end_time", 900}}}}}},
         none,
         1000,
         "challenge_event_finish"},
        {"new season event", Json::object(), [](UserData& u) { u.NormalUpdate(20000); }, 21000, "add_season_event"},
        {"season event phase", Json::object(),
         [](UserData& u) {
             u.NormalUpdate(20000);
             // The one difference from the case before: the event is already set up at 20000, so
             // at 21000 its change of phase is due and not its addition.
             u.InitSeasonEvent();
         },
         21000, "season_event_status_change"},
        {"season item limit",
         {{"season_events",
           {{"other", {{"id", "other"}, {"item_num_next_refresh_time", {{"i1", {{"time", 950}, {"cd", 100}}}}}}}}}},
         none,
         1000,
         "season_event_item_limit_refres"},
        {"trial tower", {{"train_tower_next_refresh_time", 1000}}, none, 1000, "reset_train_twoer_ticket"},
        {"world boss challenges", Json::object(),
         [](UserData& u) {
             // The fight runs from 0 to 9000, so 3600, the first multiple of the interval, falls
             // inside it.
             u.InitWorldBossData(
                 Json::parse(R"({"kingdom_boss_events": [{"fight_start_time": 0, "fight_end_time": 9000}]})"));
         },
         3600, "world boss reset 3"},
        {"world boss state", Json::object(),
         [](UserData& u) {
             // The pass at 1000 meets the view start; the fight times lie well after it.
             u.InitWorldBossData(Json::parse(R"({"kingdom_boss_unlock": true, "kingdom_boss_events": [
                 {"view_start_time": 1000, "view_end_time": 2000, "fight_start_time": 5000, "fight_end_time": 6000}]})"));
         },
         1000, "world_boss_state_check"},
        {"trial of legends", Json::object(),
         [](UserData& u) {
             // Needs both a running quest id and an end time already passed: 900 against a pass at
             // 1000.
             u.ToLQuestId = "tol";
             u.ToLEndTime = 900;
         },
         1000, "tol_finish"},
        {"tournament begin", Json::object(),
         [](UserData& u) {
             // The begin command is set up with the flag, a view start in the past and the end
             // mark together. The end case that follows gets by with a past view end.
             u.NeedExecuteTournamentStartAutoCommand = true;
             u.TournamentViewStartTime = 900;
             u.TournamentEnd = true;
         },
         1000, "tournament_begin"},
        {"tournament end", Json::object(), [](UserData& u) { u.TournamentViewEndTime = 900; }, 1000, "tournament_end"},
        {"event tower", {{"event_towers", {{"t1", {{"base_id", "t1"}}}}}}, none, 1000, "event_tower_finish"},
        {"alliance mission",
         {{"alliance_mission", {{"next_start_time", 1000}}}},
         none,
         1000,
         "auto_refresh_alliance_task"},
        {"equipment exchange",
         {{"equipment_up_events", {{"0", {{"id", "0"}, {"next_refresh_time", 900}}}}}},
         none,
         1000,
         "equipment_exchange_count_refresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Static state from the case before, such as a processing flag still set, would otherwise
        // hold back this case's command.
        StaticResetRegistry::ResetAll();
        // Just one case installs the war. Left in place, its energy, which is due between 600 and
        // 8000, would turn up in the later cases at 1000.
        GdsManager::GdsAllianceWarSetting = nullptr;
        auto user = User(100, c.members);
        c.setup(*user);
        std::shared_ptr<AbstractCommand> command = user->GetNextAutoCommand(c.time);
        ASSERT_TRUE(command);
        EXPECT_EQ(Label(*command), c.label);
        // The command is stamped with the time of the pass and bound to the player that produced
        // it.
        EXPECT_EQ(command->Time, c.time);
        EXPECT_EQ(command->Data, user);
        // The clock is moved and the command executed by hand, so that the state right after this
        // single command can be examined. If the condition still held, an update that runs
        // commands until none is due would not end.
        user->NormalUpdate(c.time);
        command->Execute();
        // Just the same label is ruled out: other commands may rightly be due by now, and the
        // Update below runs those.
        for (const auto& again : Due(*user, c.time)) EXPECT_NE(Label(*again), c.label) << "produced again";
        user->Update(c.time);
        EXPECT_FALSE(user->GetNextAutoCommand(c.time)) << "the update ran everything due";
        EXPECT_EQ(user->UpdateTime, c.time);
    }
}

TEST_F(AutoCommandsTest, EnergiesAreDueFromTheirTimerOnAndOnlyWithARecoveryPeriod) {
    struct Case {
        int64_t timer;
        Texts expected;
    };
    // With the pass at 1000, a timer of 1000 is already due and 1001 is not. A timer of 0 means
    // that no recovery is running, although 0 lies in the past.
    for (const Case& c : {Case{1000, {"energy 0"}}, Case{1001, {}}, Case{0, {}}}) {
        auto user = User(500, {{"world_energy_time", c.timer}});
        EXPECT_EQ(Labels(*user, 1000), c.expected) << c.timer;
    }
    // Every energy due at once, in the fixed order of the kinds.
    GdsManager::GdsAllianceWarSetting = &war;
    // The timers stand at 900, and the war's first step falls there too (600 + 300), so the pass
    // at 1000 finds seven energies at once.
    auto user = User(500, {{"world_energy_time", 900},
                           {"titan_energy_time", 900},
                           {"arena_energy_time", 900},
                           {"challenge_battle_energy_time", 900},
                           {"gve_player_datas",
                            {{"g1", {{"gve_energy_time", 900}}},
                             {"g2", {{"gve_energy_time", 900}}},
                             {"g0", {{"gve_energy_time", 900}}}}}});
    user->NormalGveId = "g1";
    user->ActivityGveId = "g2";
    // The expected order is not that of the kind numbers: 2 comes before 1, and 11 before 6 and 7.
    EXPECT_EQ(Labels(*user, 1000),
              (Texts{"energy 0", "energy 2", "energy 1", "energy 3", "energy 11", "energy 6", "energy 7"}));
    // The war's step at 900 is already recovered; the activity stage g0 has a period of 0 and recovers nothing;
    // a co-op timer at the stage's fight end is not a recovery.
    user->GvgEnergyRecoverTime = 900;
    // Takes the place of g2, whose own timer is still at 900 but no longer belongs to the chosen
    // activity stage.
    user->ActivityGveId = "g0";
    user->GvePlayerDataDict->at("g1").FightEndTime = 900;
    // The first call executed nothing, so these four timers are unchanged and still due.
    EXPECT_EQ(Labels(*user, 1000), (Texts{"energy 0", "energy 2", "energy 1", "energy 3"}));
}

TEST_F(AutoCommandsTest, DueBuildingsRunInSlotOrderBeforeTheQuestSet) {
    using B = GdsEnumBuildingState;
    // Slot 1 is listed before slot 0 to show that the order comes from the slots. Their work ends
    // at 600 and 500.
    auto user =
        User(500, {{"buildings",
                    {{"1", testsupport::BuildingJson("1", BuildingEnum::Farm, 1, B::Crafting, 100, 600, "", 1)},
                     {"0", testsupport::BuildingJson("0", BuildingEnum::Farm, 1, B::Crafting, 100, 500, "", 1)}}},
                   {"quest_sets", {{"q", {{"id", "q"}, {"province_index", 0}}}}}});
    // One second before 600 just the work that ended at 500 is due; at 600 slot 1 and the quest
    // set join it.
    EXPECT_EQ(Labels(*user, 599), (Texts{"building 0"})) << "the quest set's province ends at 600";
    EXPECT_EQ(Labels(*user, 600), (Texts{"building 0", "building 1", "quest q"}));
    ASSERT_TRUE(user->GetNextAutoCommand(600));
    // Asking twice gives the same command: the choice does not use it up, executing it does.
    EXPECT_EQ(Label(*user->GetNextAutoCommand(600)), "building 0");
    // A single update works through the building commands and then the quest set, as the two
    // checks below show at its last two commands.
    user->Update(600);
    EXPECT_FALSE(user->QuestSets->contains("q"));
    EXPECT_TRUE(user->Buildings->at("1")->BuildingWorkAlreadySkipped);
}

TEST_F(AutoCommandsTest, TheTrialTowerResetsOnceFromItsResetSecondOn) {
    int resets = 0;
    // The event is static and the handler refers to the local counter, so the token must be
    // removed before this test returns. The handler hears other successful commands too and
    // therefore filters by name.
    const EventToken token = AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            if (command.Name() == "reset_train_twoer_ticket") ++resets;
        });
    // The ticks are the seconds at which the player is updated in turn; next is the reset time
    // expected after the last of them.
    struct Case {
        const char* what;
        std::vector<int64_t> ticks;
        int expected;
        int64_t next;
    };
    // The next reset counts from the old reset time and not from the tick that noticed it: with
    // ticks 4999 and 5001 it is still 5000 + 86400 = 91400. Otherwise each late tick would push
    // the daily reset further back.
    for (const Case& c :
         {Case{"the exact second", {4999, 5000, 5000, 5001}, 1, 5000 + 86400},
          Case{"a skipped second", {4999, 5001, 5002}, 1, 5000 + 86400}, Case{"before it", {4000, 4999}, 0, 5000}}) {
        SCOPED_TRACE(c.what);
        resets = 0;
        auto user = User(4000, {{"train_tower_next_refresh_time", 5000}});
        // The repeated 5000 in the first case must not reset again, since the reset time has moved
        // on by then.
        for (int64_t tick : c.ticks) user->Update(tick);
        EXPECT_EQ(resets, c.expected);
        EXPECT_EQ(user->TrainTowerTicketResetTime, c.next);
        EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing) << "cleared once the clock is before the reset";
    }
    // Without a reset time in the player's data there is nothing to reset.
    resets = 0;
    User(4000)->Update(5000);
    EXPECT_EQ(resets, 0);
    AbstractCommand::ExecuteSuccessEvent.Remove(token);

    // The design's -1 turns the reset off.
    data.PlayerSection().TrainTowerTicketRef = -1;
    // The same player data was reset at 5000 in the first case above, so the design value alone
    // makes the difference.
    EXPECT_TRUE(Labels(*User(4000, {{"train_tower_next_refresh_time", 5000}}), 5000).empty());
}

TEST_F(AutoCommandsTest, FreeWorldBossChallengesComeOnWholeMultiplesOfTheInterval) {
    // The clock starts at 0, and the ticks below call the steps directly without moving it.
    auto user = User(0);
    user->InitWorldBossData(
        Json::parse(R"({"kingdom_boss_events": [{"fight_start_time": 0, "fight_end_time": 9000}]})"));
    struct Tick {
        int64_t time;
        Texts expected;
    };
    // The second 3600 gives nothing because the first one's flag is still set, and 3601 gives
    // nothing because it is no multiple. By 7200, which is 2 x 3600, the flag is free again. A
    // multiple that no tick hits is not made up for later.
    const Tick ticks[] = {{3599, {}}, {3600, {"world boss reset 3"}}, {3600, {}},
                          {3601, {}}, {7200, {"world boss reset 3"}}, {7200, {}},
                          {9001, {}}};
    for (const Tick& t : ticks) EXPECT_EQ(Labels(*user, t.time), t.expected) << t.time;

    // An interval of 0 or below in the design data grants nothing (and divides nothing).
    auto* boss = const_cast<GdsWorldBoss*>(OptionalRecord(GdsManager::IdWorldBossDictionary, "0"));
    // Changes the loaded row in place, past its const, so that the step reads the new interval
    // from the same dictionary.
    ASSERT_TRUE(boss);
    for (int64_t interval : {0, -60}) {
        // Cleared by hand so that an empty result can come from the interval alone and not from a
        // flag left by the ticks above.
        WorldBossChallengeTimesResetCommand::IsProcessing = false;
        // 3600 divides evenly by -60, so a remainder test alone would let that interval through;
        // with 0 the division itself is undefined.
        boss->RewardChallengeTime = OrderedMap<int32_t, int64_t>{{3, interval}};
        EXPECT_TRUE(Labels(*user, 3600).empty()) << interval;
    }
}

TEST_F(AutoCommandsTest, TheWorldBossStateIsCheckedAtTheViewStartAndEndOnce) {
    auto user = User(0);
    // The view ends before the fight starts, so the checks at 1000 and 2000 cannot come from the
    // fight times.
    user->InitWorldBossData(Json::parse(R"({"kingdom_boss_unlock": true, "kingdom_boss_events": [
        {"view_start_time": 1000, "view_end_time": 2000, "fight_start_time": 5000, "fight_end_time": 6000}]})"));
    struct Tick {
        int64_t time;
        Texts expected;
    };
    // Both edges count at their exact second. The repeats are held back by the flag, and 1500,
    // inside the view, gives nothing.
    const Tick ticks[] = {{999, {}},  {1000, {"world_boss_state_check"}}, {1000, {}},
                          {1500, {}}, {2000, {"world_boss_state_check"}}, {2000, {}}};
    for (const Tick& t : ticks) EXPECT_EQ(Labels(*user, t.time), t.expected) << t.time;
    user->WorldBossInfo->WorldBossUnlocked = false;
    // The check at 2000 left the flag set; without this line the result would be empty even for an
    // unlocked boss.
    WorldBossStateCheckCommand::IsProcessing = false;
    EXPECT_TRUE(Labels(*user, 2000).empty()) << "a locked boss is not checked";
}

TEST_F(AutoCommandsTest, AnExpiredLimitedAvatarPartGivesWayToTheLastNormalOne) {
    struct Case {
        Json members;
        std::string expected;
    };
    // At a pass of 100 the part b, limited to 99, has expired, while c, limited to 100, stays: a
    // part is still valid in its last second.
    const Json limited{{"b", 99}, {"c", 100}};
    // In the first case the middle slot is refilled from the middle of x-y-z. The a has no limit
    // and the c has not run out, so both stay.
    const Case cases[] = {
        {{{"avatar", "a-b-c"}, {"last_used_normal_avatar", "x-y-z"}, {"limited_time_avatars", limited}}, "a-y-c"},
        // A slot the last normal avatar lacks reads as no part.
        {{{"avatar", "a-b-c"}, {"limited_time_avatars", limited}}, "a-0-c"},
        {{{"avatar", "a-b-c"}, {"last_used_normal_avatar", "x"}, {"limited_time_avatars", limited}}, "a-0-c"},
    };
    for (const Case& c : cases) {
        auto user = User(50, c.members);
        // Asking for the next command is enough to change the avatar; no Update is called here.
        EXPECT_FALSE(user->GetNextAutoCommand(100)) << "a direct change, no command";
        EXPECT_EQ(user->Avatar, c.expected) << c.members.dump();
    }
}

TEST_F(AutoCommandsTest, TheAgeAndTheBattlePassDayFollowTheNaturalDays) {
    // The kingdom is a day older than the player, so its age starts at 1 while the player's starts
    // at 0.
    auto user = User(Morning, {{"register_time", Morning}, {"kingdom_create_time", Morning - 86400}});
    EXPECT_TRUE(Labels(*user, Morning).empty()) << "the registration day: age 0 and day 0";
    EXPECT_EQ(user->AgeUpdateTime, Midnight1);
    EXPECT_EQ(user->KingdomOpenAge, 1);
    // The days turn at midnight in UTC+8 and not 24 hours after registration: age 1 comes sixteen
    // hours after Morning.
    EXPECT_TRUE(Labels(*user, Midnight1 - 1).empty());
    EXPECT_EQ(Labels(*user, Midnight1), (Texts{"age 1", "refresh_bp_task_new_day"}));

    // Only the battle-pass day is sent, once per natural day.
    std::vector<std::string> sent;
    AbstractUserCommand::ServerIp = "127.0.0.1";
    // Takes the place of the network: it notes the command name, the first entry of the request
    // data, and does not call the response callback. The day mark checked below therefore has to
    // advance without an answer.
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& command,
                                         AbstractCommand::ResponseCallback) {
        sent.push_back(command->RequestData()[0].get<std::string>());
    };
    // Five ticks touch two new days, at Midnight1 and Midnight2, so two sends are expected. The
    // age changes on the same days but is not sent.
    for (int64_t tick : {Midnight1, Midnight1 + 1, Midnight1 + 3600, Midnight2 - 1, Midnight2}) user->Update(tick);
    AbstractUserCommand::ResetStaticFields();
    EXPECT_EQ(sent, (Texts{"refresh_bp_task_new_day", "refresh_bp_task_new_day"}));
    EXPECT_EQ(user->Age, 2);
    EXPECT_EQ(user->RefreshBattlePassDay, 2);
    // Its starting value of 1 plus the two midnights.
    EXPECT_EQ(user->KingdomOpenAge, 3);
}

TEST_F(AutoCommandsTest, TheDoubleFirstPurchaseMarksAreClearedOnceAtTheNextListedReset) {
    // The last reset at 150 lies between the listed 100 and 200, so 100 counts as done and 200 is
    // next.
    auto user = User(100, {{"last_double_reset_time", 150}, {"charge_sku_ids", {{"sku1", true}}}});
    int resets = 0;
    // The handler refers to the local counter, and the event is static, so the token is removed
    // once the last update is done.
    const EventToken token = UserData::ChargeDoubleResetEvent.Add([&] { ++resets; });
    user->Update(199);
    EXPECT_EQ(user->ChargeDoubleResetTime, 200) << "the first listed time after the last reset";
    EXPECT_EQ(user->ChargeSkuIds->size(), 1u);
    user->Update(200);
    EXPECT_TRUE(user->ChargeSkuIds->empty());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(user->ChargeDoubleResetTime, 0) << "no listed time is left";
    // A mark made after the last reset must survive. The reset time is 0 by now, so a plain
    // comparison with the clock would find it due at 201 and again at 500.
    user->ChargeSkuIds->insert_or_assign("sku2", true);
    for (int64_t tick : {201, 500}) user->Update(tick);
    UserData::ChargeDoubleResetEvent.Remove(token);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(user->ChargeSkuIds->size(), 1u);
}

TEST_F(AutoCommandsTest, OnlyTheTwoExactSecondCommandsGoThroughTheirProcessingFlag) {
    auto user = User(0);
    UserData::CommandList list;
    // The first state check sets the flag as it enters the list, and the second finds it set and
    // is dropped.
    UserData::AddCommand(std::make_shared<WorldBossStateCheckCommand>(10, user), list);
    UserData::AddCommand(std::make_shared<WorldBossStateCheckCommand>(10, user), list);
    UserData::AddCommand(std::make_shared<WorldBossChallengeTimesResetCommand>(10, user, 1), list);
    // Not one of the two types that AddCommand accepts: it is dropped, and its own flag stays as
    // it was. A null command is ignored as well, so two of the five calls leave an entry.
    UserData::AddCommand(std::make_shared<ResetTrainTowerStateCommand>(10, user), list);
    UserData::AddCommand(nullptr, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name(), "world_boss_state_check");
    EXPECT_EQ(list[1]->Name(), "world_boss_challenge_times_reset");
    // The flags are set on entering the list, before anything is executed.
    EXPECT_TRUE(WorldBossStateCheckCommand::IsProcessing && WorldBossChallengeTimesResetCommand::IsProcessing);
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing);
}

TEST_F(AutoCommandsTest, TheChoiceTakesTheEarliestCommandAndLetsAFlaggedLoserComeAgain) {
    // Past the 32-bit range a due command is still chosen: only a missing entry counts as the 32-bit maximum.
    const int64_t late = int64_t{2147483647} + 11;
    // The timer stands at 2147483658. A search that starts from the 32-bit maximum as its earliest
    // time so far would pass this command over and report nothing due.
    auto lateUser = User(100, {{"world_energy_time", late}});
    lateUser->MaxWorldEnergy = 10;
    std::shared_ptr<AbstractCommand> lateChoice = lateUser->GetNextAutoCommand(late);
    ASSERT_TRUE(lateChoice);
    EXPECT_EQ(Label(*lateChoice), "energy 0");

    // The world energy and the boss's view start fall in one second: the energy goes first and the state check,
    // dropped by the choice, is produced again on the next pass instead of being lost behind its flag.
    auto user = User(100, {{"world_energy_time", 1000}});
    user->MaxWorldEnergy = 10;
    // The view start at 1000 equals the energy timer, so both commands carry the same time and the
    // Energy step comes first.
    user->InitWorldBossData(Json::parse(R"({"kingdom_boss_unlock": true, "kingdom_boss_events": [
        {"view_start_time": 1000, "view_end_time": 2000, "fight_start_time": 5000, "fight_end_time": 6000}]})"));
    // Nothing is executed between the passes, so the second must find the same situation as the
    // first.
    for (int pass = 0; pass < 2; ++pass) {
        std::shared_ptr<AbstractCommand> chosen = user->GetNextAutoCommand(1000);
        ASSERT_TRUE(chosen) << pass;
        EXPECT_EQ(Label(*chosen), "energy 0") << pass;
        // The step set the flag when it added the check, and the choice has to clear it again for
        // the command it drops. Otherwise the exact second would pass with the check neither run
        // nor offered again.
        EXPECT_FALSE(WorldBossStateCheckCommand::IsProcessing) << pass;
    }
    // Without a choice both commands stay in the list, which shows that the state check is still
    // being produced after two lost passes.
    EXPECT_EQ(Labels(*user, 1000), (Texts{"energy 0", "world_boss_state_check"}));
}
