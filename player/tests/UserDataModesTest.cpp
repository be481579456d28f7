// The alliance mission, arms races, the challenge battle and events, and event towers in the player state.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AutoRefreshAllianceMissionTaskCommand.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "gamedata/rules/ScheduleTime.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using S = ScheduledTaskStatus;
using P = PvePlotOpenEnum;
using testsupport::PlayerDesignData;

// The point requirement is the only value the level tests depend on; both yields stay empty.
Json ChestRow(const std::string& id, int32_t points) {
    return Json{{"id", id},
                {"name", id},
                {"point_requirement", points},
                {"use_yield", Json::array()},
                {"new_yield", Json::array()}};
}

// An event tower open for viewing in each [start, end) window.
Json TowerRow(const std::string& id, const std::vector<std::pair<int64_t, int64_t>>& views,
              Json requirements = Json::array()) {
    // The fight window lies 10 seconds inside the view window at both ends, so a view of [100,
    // 200) gets fights from 110 to 190. Views shorter than 20 seconds would turn the fight window
    // around.
    Json schedule = Json::array();
    for (const auto& [start, end] : views)
        schedule.push_back(Json{{"view_time_start", start},
                                {"view_time_end", end},
                                {"fight_time_start", start + 10},
                                {"fight_time_end", end - 10}});
    return Json{{"id", id},
                {"name", id},
                {"schedule", std::move(schedule)},
                {"progress_chest", Json::array()},
                {"rank_rewards", Json::array()},
                {"player_requirements", std::move(requirements)}};
}

// Gives each test its own design data and command registrations and stands in for the server.
// Requests are recorded instead of sent, and their callbacks are kept so that a test can answer
// them by hand, late or not at all.
class UserDataModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("AllianceChest", ChestRow("c1", 100));
        data.Add("AllianceChest", ChestRow("c2", 300));
        data.Add("AllianceChest", ChestRow("c3", 600));
        data.Add("AllianceChestGroup", Json{{"id", "g"}, {"name", "g"}, {"chest_list", {"c1", "c2", "c3"}}});
        // A group naming a chest twice still reaches at most its length.
        data.Add("AllianceChestGroup", Json{{"id", "twice"}, {"name", "twice"}, {"chest_list", {"c1", "c1"}}});
        // The view windows are chosen to overlap: at 150 all four towers are in view, at 200 t1
        // has closed and t2 has not, and at 300 t1 is back in its second window while t2 is gone.
        data.Add("EventTower", TowerRow("t1", {{100, 200}, {300, 400}}));
        data.Add("EventTower", TowerRow("t2", {{150, 250}}));
        // The only tower with a player requirement, level 10. It separates being open by schedule
        // from being open to this player.
        data.Add("EventTower", TowerRow("t3", {{100, 400}}, Json::parse(R"([["b", ["p-level", 10, -1]]])")));
        data.Add("EventTower", TowerRow("t4", {{100, 400}}));
        data.Load();
        RegisterAllianceCommands();
        RegisterAllianceMissionCommands();
        RegisterTowerCommands();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // No reply arrives by itself, so whatever a test sees changed before it calls a callback
        // was done locally. Requests and callbacks are pushed together, so callbacks[i] answers
        // sent[i] until a test clears one of the two lists.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData());
            callbacks.push_back(std::move(callback));
        };
        // Records the commands that pass their local check, apart from the requests in sent. A
        // command refused by its check therefore leaves no entry here.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            if (kind == Kind::LocalCheckSuccess) executed.push_back(command.RequestData());
        });
    }
    // The request method and the success handler are static and capture this fixture, so they must
    // not outlive it. The catalogue is emptied as well, because SetUp registers all builders again
    // for the next test.
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Takes the JSON by value, so the caller's copy stays unchanged. The id is always "p", while
    // the clock becomes 100 only if the test gave none; a test that needs time 0 has to pass it
    // explicitly.
    static std::shared_ptr<UserData> User(Json player) {
        player["id"] = "p";
        if (!player.contains("update_time")) player["update_time"] = 100;
        return UserData::GetUserDataFromJson(player.dump());
    }
    // The wire names of the requests sent so far.
    std::vector<std::string> SentNames() const {
        // Joins name and tower id with a space. A request without a "base_id" keeps the trailing
        // space, which is why the expectations read "clear_special_teams " and
        // "refresh_challenge_battle ".
        std::vector<std::string> names;
        for (const Json& request : sent)
            names.push_back(request[0].get<std::string>() + " " + request[1].value("base_id", ""));
        return names;
    }

    PlayerDesignData data;
    std::vector<Json> sent;
    std::vector<AbstractCommand::ResponseCallback> callbacks;
    std::vector<Json> executed;
};

}  // namespace

TEST_F(UserDataModesTest, ChestLevelsCountEveryRequirementThePointsReach) {
    auto user = User(Json{{"alliance_mission", {{"chest_group_id", "g"}}}});
    // The group's chests need 100, 300 and 600 points. A requirement is met at its exact value:
    // 299 reaches only c1 and gives 1, 300 adds c2 and gives 2, and beyond 600 the level stays at
    // 3.
    for (const auto& [points, level] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {600, 3}, {100000, 3}})
        EXPECT_EQ(user->GetAllianceMissionBoxLevel(points), level) << points;
    // Both entries name c1, whose 100 points are reached, and each entry counts, which gives 2.
    user->AllianceMissionData->ChestGroupId = "twice";
    EXPECT_EQ(user->GetAllianceMissionBoxLevel(1000), 2);
    user->AllianceMissionData->ChestGroupId = "";
    EXPECT_EQ(user->GetAllianceMissionBoxLevel(1000), 0) << "outside the activity";
    user->AllianceMissionData = nullptr;
    EXPECT_EQ(user->GetAllianceMissionBoxLevel(1000), 0);
}

TEST_F(UserDataModesTest, TaskCountsAddTheUnopenedDayOnlyInTheActivity) {
    auto user = User(Json::parse(R"({"alliance_mission": {"daily_tasks": {"a": 1, "b": 0, "c": 1, "d": 3},
        "super_tasks": {"s": 1}}, "arms_races": {"r": {"id": "r", "multi_rewards": {"1": 1, "2": 3, "3": 1}}}})"));
    // The tasks a, c and s are the three with state 1, matching the base count of 3. The arms race
    // also has two entries at 1; counting them too would give 5.
    struct Case {
        int64_t opened, dayStart;
        bool inActivity;
        int32_t count;
    };
    // The extra one needs both conditions: the last opening lies before the start of the day, and
    // the activity is running. 50 against 100 gives 3 + 1 = 4; opening exactly at 100 already
    // belongs to the day and adds nothing.
    for (const Case& c : {Case{50, 100, true, 4}, Case{100, 100, true, 3}, Case{50, 100, false, 3}})
        EXPECT_EQ(user->GetAllianceMissionTaskNum(c.opened, c.dayStart, c.inActivity), c.count)
            << c.opened << " " << c.inActivity;
    // Without a mission record the unopened day is not added either, so the result is 0 and not 1.
    user->AllianceMissionData = nullptr;
    EXPECT_EQ(user->GetAllianceMissionTaskNum(50, 100, true), 0);
}

TEST_F(UserDataModesTest, AnArmsRaceCountsOnlyItsDoneMultiRewards) {
    struct Case {
        Json races;  // the player's "arms_races"
        const char* id;
        int32_t count;
    };
    const Json races = Json::parse(R"({"r": {"id": "r", "multi_rewards": {"1": 1, "2": 3, "3": 1, "4": 0}},
        "collected": {"id": "collected", "multi_rewards": {"1": 3}}, "bare": {"id": "bare"}})");
    // Only entries with the value 1 count. Race "r" has them under "1" and "3", which gives 2; the
    // 3 under "2" and the 0 under "4" do not. A race without rewards, an unknown id and a player
    // without races all give 0.
    for (const Case& c : {Case{races, "r", 2}, Case{races, "collected", 0}, Case{races, "bare", 0},
                          Case{races, "unknown", 0}, Case{nullptr, "r", 0}}) {
        Json player = Json::object();
        // The null case leaves the key out altogether, so that player is built with no arms race
        // data rather than with an empty object.
        if (!c.races.is_null()) player["arms_races"] = c.races;
        EXPECT_EQ(User(player)->GetArmRaceCollectNum(c.id), c.count) << c.id << " " << c.races.dump();
    }
}

TEST_F(UserDataModesTest, MissionTimesRefreshOnlyAtTheirExactSecond) {
    auto user = User(Json::parse(R"({"alliance_mission": {"next_start_time": 500, "super_next_refresh_time": 500,
        "daily_next_refresh_time": 500}})"));
    std::vector<std::shared_ptr<AbstractCommand>> due;
    // One second before and one second after the stored time of 500 both hand back nothing, so the
    // comparison is for equality. A caller has to pass every second in turn for a refresh to
    // happen.
    for (const int64_t skipped : {int64_t{499}, int64_t{501}})
        user->ProcessRefreshAllianceMissionCommands(skipped, due);
    EXPECT_TRUE(due.empty()) << "a second the clock skips is not caught up";
    // The commands are only collected in the list here. The refresh times do not move until each
    // command is executed below.
    user->ProcessRefreshAllianceMissionCommands(500, due);
    std::vector<int32_t> types;
    // As the update runs them: at the player's clock set to their time, so no update runs them a second time.
    user->NormalUpdate(500);
    for (const auto& command : due) {
        EXPECT_EQ(*command->Name(), "auto_refresh_alliance_task");
        // The cast does no check of its own and relies on the name compared just above.
        types.push_back(std::static_pointer_cast<AutoRefreshAllianceMissionTaskCommand>(command)->ChangeType);
        command->Execute();
    }
    // All three times fall due in the same second, so one call yields three commands, one for each
    // change type, in this fixed order.
    EXPECT_EQ(types, (std::vector<int32_t>{0, 1, 2}));
    const UserAllianceMissionData& mission = *user->AllianceMissionData;
    // Each new time is the due time plus its period: 7 days, 12 hours and 1 day in seconds. From
    // 500 that gives 605300, 43700 and 86900.
    EXPECT_EQ((std::vector<int64_t>{mission.NextStartTime, mission.SuperNextRefreshTime, mission.DailyNextRefreshTime}),
              (std::vector<int64_t>{500 + 604800, 500 + 43200, 500 + 86400}));
    EXPECT_TRUE(sent.empty()) << "never sent";

    // Refresh times of 0 never fall due, not even at time 0; no record, no commands.
    due.clear();
    // The clock is set to 0 explicitly, since the helper would otherwise put in 100. At time 0 an
    // unset refresh time equals the current second, so equality alone would make it due.
    auto zero = User(Json{{"update_time", 0}, {"alliance_mission", Json::object()}});
    zero->ProcessRefreshAllianceMissionCommands(0, due);
    zero->AllianceMissionData = nullptr;
    zero->ProcessRefreshAllianceMissionCommands(0, due);
    EXPECT_TRUE(due.empty());
}

TEST_F(UserDataModesTest, AChallengeBattleIsClearedOnceAfterItsFightsAndRefreshedOnceFromItsViewEnd) {
    const Json battle = Json::parse(R"({"id": "b", "fight_begin_time": 50, "fight_end_time": 100,
        "view_end_time": 200})");
    // Teams already empty: the clearing's check answers 229 and nothing is marked.
    auto empty = User(Json{{"challenge_battle", battle},
                           {"special_teams", {{"3", {{"0", {{"id", "0"}, {"troops", {{"0", "t"}}}}}}}}}});
    // The time is past the fight end and the team still holds a troop, but it has no hero, and
    // that is enough to count as empty. TeamCleared stays false because the mark follows a
    // successful command.
    empty->CheckChallengeBattle(150);
    EXPECT_TRUE(executed.empty());
    EXPECT_FALSE(empty->ChallengeBattle->TeamCleared);

    auto user = User(Json{{"challenge_battle", battle},
                          {"special_teams", {{"3", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}}}}}}}}}});
    // The clearing starts strictly after the fight end, so 100 does nothing and 101 clears. The
    // refresh further down differs: it already starts at its end time of 200.
    user->CheckChallengeBattle(100);
    EXPECT_TRUE(executed.empty()) << "the fight end itself still belongs to the fights";
    user->CheckChallengeBattle(101);
    ASSERT_EQ(executed.size(), 1u) << "the first second after the fight end clears";
    EXPECT_EQ(executed[0][0], "clear_special_teams");
    EXPECT_EQ(executed[0][1]["team_type"], "3");
    EXPECT_TRUE(user->ChallengeBattle->TeamCleared);
    // No callback has been answered, so the hero was removed by the command's local execution and
    // not by a reply.
    EXPECT_TRUE(user->ChallengeBattleTeams().at("0").Heroes.empty());
    user->CheckChallengeBattle(102);
    EXPECT_EQ(executed.size(), 1u) << "no second clearing";

    user->CheckChallengeBattle(199);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"clear_special_teams "});
    // Although no reply has come, the flag checked below is already set. It is what keeps the
    // check at 201 from asking again.
    user->CheckChallengeBattle(200);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"clear_special_teams ", "refresh_challenge_battle "}))
        << "the view end itself asks for the refresh";
    EXPECT_TRUE(user->ChallengeBattle->RefreshCommandSent);
    user->CheckChallengeBattle(201);
    EXPECT_EQ(sent.size(), 2u) << "no second refresh";

    // A record without a running battle asks for nothing.
    sent.clear();
    // At 500 both of these zero times have passed, so comparing times alone would clear and
    // refresh. The zeros have to be recognised as no battle first.
    auto idle = User(Json{{"challenge_battle", {{"fight_begin_time", 0}, {"view_end_time", 0}}}});
    idle->CheckChallengeBattle(500);
    EXPECT_TRUE(sent.empty());
}

TEST_F(UserDataModesTest, TheFirstChallengeEventsEndClearsEveryChallengeEventTeamOnce) {
    const Json teams = Json::parse(R"({"0": {"0": {"id": "0", "heroes": {"0": "h1"}},
        "1": {"id": "1", "heroes": {"0": "h2"}}, "2": {"id": "2"}}})");
    auto later =
        User(Json{{"special_teams", teams},
                  {"challenge_events", {{"e1", {{"fight_end_time", 300}}}, {"e2", {{"fight_end_time", 100}}}}}});
    // At 200 the second event has been over since 100, but the first runs until 300, and its end
    // alone decides.
    later->CheckChallengeEvent(200);
    EXPECT_TRUE(executed.empty()) << "only the first listed event is looked at";

    auto user =
        User(Json{{"special_teams", teams},
                  {"challenge_events", {{"e1", {{"fight_end_time", 100}}}, {"e2", {{"fight_end_time", 150}}}}}});
    // The first event's end is inclusive: 99 does nothing and 100 clears, whereas the challenge
    // battle waits for the second after its fight end.
    user->CheckChallengeEvent(99);
    EXPECT_TRUE(executed.empty());
    user->CheckChallengeEvent(100);
    ASSERT_EQ(executed.size(), 1u) << "the fight end itself clears";
    EXPECT_EQ(executed[0][1]["team_type"], "0");
    // One command covers the whole team type, including team "2", which had no hero to begin with.
    for (const auto& [id, team] : user->ChallengeEventTeams()) EXPECT_TRUE(team.Heroes.empty()) << id;
    EXPECT_TRUE(user->ChallengeEvents->at("e1").TeamCleared);
    // The second event is marked too, although its own end of 150 has not been reached. Its end
    // therefore causes no clearing of its own.
    EXPECT_TRUE(user->ChallengeEvents->at("e2").TeamCleared);
    user->CheckChallengeEvent(101);
    EXPECT_EQ(executed.size(), 1u) << "no second clearing";
}

TEST_F(UserDataModesTest, ChallengeEventPhasesEndAfterTheirLastSecond) {
    auto user = User(Json{{"challenge_events", {{"e", {{"fight_end_time", 100}, {"view_end_time", 200}}}}}});
    // Both ends still belong to their phase, so the fight is over from 101 and the view from 201.
    // The clearing check treats the fight end differently and acts at 100 itself.
    for (const auto& [time, fightOver, viewOver] :
         std::vector<std::tuple<int64_t, bool, bool>>{{100, false, false}, {101, true, false}, {201, true, true}}) {
        EXPECT_EQ(user->ChallengeEventFightHasFinished(time, "e"), fightOver) << time;
        EXPECT_EQ(user->ChallengeEventViewHasFinished(time, "e"), viewOver) << time;
    }
    // A missing id and an id the player does not hold both count as finished, even at time 0, so a
    // caller cannot take an unknown event for a running one.
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("other")}) {
        EXPECT_TRUE(user->ChallengeEventFightHasFinished(0, id));
        EXPECT_TRUE(user->ChallengeEventViewHasFinished(0, id));
    }
}

TEST_F(UserDataModesTest, StageStatusesFollowTheLadderByLevel) {
    struct Case {
        std::vector<std::pair<int32_t, bool>> stages;  // level, beaten; in the order the server lists them
        std::vector<P> byLevel;
    };
    // A beaten stage is Complete. An unbeaten one is InProgress if it is the lowest or the stage
    // before it is beaten, and Locked otherwise. The first case lists its levels as 3, 1, 2, so
    // the ladder has to be ordered by level and not by arrival.
    for (const Case& c : {Case{{{3, false}, {1, true}, {2, false}}, {P::Complete, P::InProgress, P::Locked}},
                          // Each stage looks only at the one before it: a stage after a beaten one is open
                          // whatever lies below.
                          Case{{{1, true}, {2, false}, {3, true}, {4, false}, {5, false}},
                               {P::Complete, P::InProgress, P::Complete, P::InProgress, P::Locked}},
                          Case{{{2, false}, {1, false}}, {P::InProgress, P::Locked}},
                          Case{{{1, true}, {2, true}}, {P::Complete, P::Complete}}}) {
        // An ordered_json object keeps insertion order, so the stages are serialised in the order
        // of the case and not sorted by key.
        Json stages = Json::object();
        for (const auto& [level, beaten] : c.stages)
            stages["s" + std::to_string(level)] = Json{{"stage_level", level}, {"defaulted", beaten}};
        auto user = User(Json{{"challenge_battle", {{"stages", stages}}}});
        user->RefreshChallengeBattleStatus();
        std::vector<P> statuses;
        // Reads the statuses back by level, which requires the levels of a case to run from 1
        // upwards without gaps.
        for (size_t level = 1; level <= c.stages.size(); ++level)
            statuses.push_back(user->ChallengeBattle->Stages->at("s" + std::to_string(level)).Status);
        EXPECT_EQ(statuses, c.byLevel) << stages.dump();
    }
    // A player without a challenge battle is left as is; the refresh must neither fail nor create
    // a record.
    auto none = User(Json::object());
    none->RefreshChallengeBattleStatus();
    EXPECT_EQ(none->ChallengeBattle, nullptr);
}

TEST_F(UserDataModesTest, TowersAreOpenFromTheirViewStartToBeforeTheirViewEnd) {
    auto user = User(Json::object());
    EXPECT_TRUE(user->GetOpenEventTowerIds(99).empty());
    // t3 is listed although this player does not meet its level, because this query looks only at
    // the schedule. The requirement is applied by CheckEventTowerOpen.
    EXPECT_EQ(user->GetOpenEventTowerIds(100), (std::vector<std::string>{"t1", "t3", "t4"}));
    EXPECT_EQ(user->GetOpenEventTowerIds(150), (std::vector<std::string>{"t1", "t2", "t3", "t4"}));
    EXPECT_EQ(user->GetOpenEventTowerIds(200), (std::vector<std::string>{"t2", "t3", "t4"}))
        << "the window that ends at the time is not open";
    EXPECT_EQ(user->GetOpenEventTowerIds(300), (std::vector<std::string>{"t1", "t3", "t4"}));
}

TEST_F(UserDataModesTest, OpenTowersAreRequestedOnceAndStoredByTheirReply) {
    // t2 is held (its window holds the player's clock), t3 asks for level 10; t1 and t4 are requested.
    auto user = User(
        Json{{"level", 5}, {"update_time", 150}, {"event_towers", {{"t2", {{"base_id", "t2"}, {"win_level", 4}}}}}});
    user->CheckEventTowerOpen(150);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"create_event_tower t1", "create_event_tower t4"}));
    // The ids are noted as soon as the requests go out, before any reply. This set is what stops
    // the next check from asking again.
    EXPECT_EQ(user->EventTowerCreateIds, (StringSet{"t1", "t4"}));
    user->CheckEventTowerOpen(160);
    EXPECT_EQ(sent.size(), 2u) << "a pending tower is not requested again";

    // t1 is created; t4's request fails and stays pending for this player state.
    callbacks[0](R"(["create_event_tower", {"status": 0, "event_tower": {"base_id": "t1", "win_level": 2,
        "view_end_time": 200}}])");
    callbacks[1](R"(["create_event_tower", {"status": 3}])");
    // The successful reply moves t1 from the pending set into the held towers; the failed one
    // leaves t4 pending and stores no tower.
    EXPECT_EQ(user->EventTowerCreateIds, StringSet{"t4"});
    EXPECT_EQ(user->GetOpenEventTowerInfo("t1"), 2);
    EXPECT_EQ(user->GetOpenEventTowerInfo("t2"), 4);
    // A tower that is not held reads as win level 0, the same as a held one without a win.
    EXPECT_EQ(user->GetOpenEventTowerInfo("t4"), 0);
    // All three candidates are ruled out now: t1 and t2 are held and t4 is still pending, so the
    // count stays at 2.
    user->CheckEventTowerOpen(170);
    EXPECT_EQ(sent.size(), 2u);

    // A later record of a held tower replaces it.
    EventTowerData update;
    update.Id = "t1";
    update.WinLevel = 3;
    user->CreateEventTowerSuccess(update);
    EXPECT_EQ(user->GetOpenEventTowerInfo("t1"), 3);
    // Updating t1 from 2 to 3 adds no second entry; t1 and t2 remain.
    EXPECT_EQ(user->EventTowerDataDict->size(), 2u);
}

TEST_F(UserDataModesTest, AStashedTowerRequestRebuiltMarksItsTowerPending) {
    struct Case {
        std::vector<std::string> stashed;  // the towers of the stashed requests rebuilt before the check
        std::vector<std::string> asked;    // the towers the check then asks for
    };
    // t1, t2 and t4 are open to the player at 150.
    for (const Case& c :
         {Case{{}, {"create_event_tower t1", "create_event_tower t2", "create_event_tower t4"}},
          Case{{"t1"}, {"create_event_tower t2", "create_event_tower t4"}}, Case{{"t4", "t2", "t1"}, {}}}) {
        // The cases share one fixture, so the requests of the case before have to be dropped. The
        // player is built anew for the same reason.
        sent.clear();
        auto user = User(Json::object());
        for (const std::string& id : c.stashed) {
            const Json parameters{{"time", 140}, {"player_id", "p"}, {"base_id", id}};
            // Rebuilding the command is enough to mark its tower pending. The result is only
            // compared with null and is not executed, so nothing is sent here.
            ASSERT_NE(AbstractUserCommand::GetCommandFromStringFunc(user, "create_event_tower", parameters), nullptr);
        }
        user->CheckEventTowerOpen(150);
        EXPECT_EQ(SentNames(), c.asked) << c.stashed.size();
        // The pending set ends up the same in each case, since a tower gets into it either through
        // a rebuilt request or through the check's own.
        EXPECT_EQ(user->EventTowerCreateIds, (StringSet{"t1", "t2", "t4"})) << c.stashed.size();
    }
}

TEST_F(UserDataModesTest, AProducerWithoutItsBuilderLogsAndSkipsIt) {
    // Takes away the builders registered in SetUp, so a producer cannot get its command by name.
    CommandCatalogue::Clear();
    struct Case {
        const char* name;
        // Runs the producer on a fresh player; the towers it left pending, the commands it handed back or the
        // events it marked cleared.
        size_t (*run)(UserData& user);
    };
    const Case cases[] = {
        {"create_event_tower",
         [](UserData& user) {
             user.CheckEventTowerOpen(150);
             return user.EventTowerCreateIds.size();
         }},
        {"auto_refresh_alliance_task",
         [](UserData& user) {
             std::vector<std::shared_ptr<AbstractCommand>> due;
             user.ProcessRefreshAllianceMissionCommands(500, due);
             return due.size();
         }},
        {"clear_special_teams",
         [](UserData& user) {
             user.CheckChallengeEvent(200);
             return size_t{user.ChallengeEvents->at("e").TeamCleared ? 1u : 0u};
         }},
    };
    for (const Case& c : cases) {
        // A capture for each case, so an error logged for one command cannot satisfy the
        // expectation of the next.
        testsupport::LogCapture log;
        // This player meets the conditions of the mission refresh and the team clearing: a start
        // time of exactly 500, a fight end of 100 before the check at 200, and a team with a hero.
        // A count of 0 therefore comes from the missing builder.
        auto user = User(Json::parse(R"({"alliance_mission": {"next_start_time": 500},
            "challenge_events": {"e": {"fight_end_time": 100}},
            "special_teams": {"0": {"0": {"id": "0", "heroes": {"0": "h1"}}}}})"));
        EXPECT_EQ(c.run(*user), 0u) << c.name << ": nothing built, so nothing pending, due or marked";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("\"") + c.name + "\"")) << c.name;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(UserDataModesTest, ATowersScheduleEntryIsFoundAfreshForEveryTime) {
    EventTowerData tower;
    tower.Id = "t1";
    // The schedule comes from the design row and not from the tower's own ViewEndTime, so both
    // values must give the same entries.
    for (const int64_t viewEnd : {int64_t{200}, int64_t{999}}) {
        tower.ViewEndTime = viewEnd;  // equal to its first entry's end, then not
        struct Case {
            int64_t time;
            int64_t start;  // 0: no entry
        };
        // The times jump between t1's windows [100, 200) and [300, 400) and the gap, so an entry
        // kept from the call before would be wrong. 199 is the last second of the first window,
        // and 200 has no entry.
        for (const Case& c : {Case{150, 100}, Case{350, 300}, Case{250, 0}, Case{199, 100}, Case{200, 0}}) {
            std::shared_ptr<const ScheduleTime> entry = tower.GetScheduleTime(c.time);
            EXPECT_EQ(entry ? entry->ViewStartTime : 0, c.start) << viewEnd << " " << c.time;
            // The field follows the latest lookup, including to null when no window holds the
            // time.
            EXPECT_EQ(tower._scheduleTime, entry);
        }
    }
    tower.Id = "unknown";
    EXPECT_EQ(tower.GetScheduleTime(150), nullptr);

    tower.ClaimEventTowerReward(2);
    // The claimed level becomes a text key, so 2 is found under "2". The status map is usable here
    // although the test did not set one up.
    EXPECT_EQ(tower.BoxStatus->at("2"), S::Collected);
    // Claiming a reward leaves the rank flag alone; only the rank data set below turns it on.
    EXPECT_FALSE(tower.HasMyRankInfo);
    tower.SetMyRankData(7, 1234);
    EXPECT_TRUE(tower.HasMyRankInfo);
}
