// The co-op map's alliance commands end to end: the real command pipeline over the websocket transport against
// the loopback game server (requests with their keys in order, scripted replies), the stage push heard by the push
// listener and built by the alliance push factory, the real response routing and its events, and the window commands
// raised by the player-state tick on the manual clock.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/alliance/chat/tests/AllianceChatServerFixture.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "foundation/Utility.h"
#include "net/records/GveTimeAutoAllianceCommandBack.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace {

using namespace alliance_chat_test;
using MV = ModelViewRespondListener;
using S = GveStageStatus;

// The tests act through four entry paths: commands sent to the loopback server with Send, local
// commands through Local, server pushes through Push and clock-driven commands through TickAt.
// Each path ends in the same two places, the alliance's held map data and the static response
// events, so the assertions compare the fields of Map() and Stage() with the ordered trace in
// events.
class GveAllianceCommandsTest : public ServerFixture {
protected:
    void SetUp() override {
        coop_rows::Add(data);
        Start(R"({"id": "p1", "level": 5, "update_time": 900, "alliance_id": "a7"})");
        RegisterAllianceCommands();
        RegisterCoopCommands();
        RegisterWarCoopBossRoutes();
        Listen({}, {});
        alliance->Id = "a7";
        alliance->MaxTitanStar = 3;
        // Indexing creates the entries for both maps, since a push for a map that is not held
        // changes nothing. NextTime 5000 lies beyond 2000, the last second ticked here, so g2 adds
        // no status line to the traces of the tick tests.
        for (const char* id : {"g1", "g2"}) alliance->GveData[id].NextTime = 5000;
        // The status is recorded as its enum number: 1 is NotOpened, 2 Preparing, 3 Fighting and 4
        // Settlement.
        MV::GveStatusAutoChangeEvent.Add([this](const GveTimeAutoAllianceCommandBack& back) {
            events.push_back("status " + back.GveId + " " + std::to_string(static_cast<int>(back.GveDataStatus)));
        });
        MV::GetGveMapEvent.Add([this] { events.push_back("map"); });
        MV::GveStageLockCommandReturn.Add([this](const std::string& id) { events.push_back("lock " + id); });
        // The handler reads the map while the event is being raised, so the recorded text shows
        // whether the season and the manual flag were already written at that moment.
        MV::SelectionGveMapSuccess.Add([this] {
            events.push_back("selected " + Map().ChoiceGveSeasonId + (Map().ManualChoice ? " manual" : ""));
        });
        MV::GveStageReviveEvent.Add([this](const std::string& id) { events.push_back("revive " + id); });
        MV::GvePushStageDataEvent.Add([this](const std::vector<std::string>& ids) {
            std::string line = "pushed";
            for (const std::string& id : ids) line += " " + id;
            events.push_back(line);
        });
    }
    void TearDown() override {
        // The events are static and the handlers above capture this fixture, so they have to be
        // dropped before it is destroyed. The clock set by Window points into the harness without
        // owning it, which is why it is taken back before the base class tears down.
        MV::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        Foundation::Utility::SetLocalServerDeltaTime(0);
        ServerFixture::TearDown();
    }
    // Returns a reference to the held entry, so writes through it change what the commands see.
    GveData& Map() { return alliance->GveData["g1"]; }
    // g1's stage list: a1 and a2 as the server would list them.
    void HoldStages() {
        // StageData is a shared pointer, and null means that no stage list is held. Tests that
        // skip this helper therefore exercise the state in which stage changes have nowhere to go.
        Map().StageData = std::make_shared<GveData::StageMap>();
        for (const char* id : {"a1", "a2"}) {
            GveStageData& stage = (*Map().StageData)[id];
            stage.GveStageId = id;
            stage.HpPercent = 80;
            stage.MonsterId = "boss";
            stage.MonstersStr = "m-old";
            stage.StageScore = 4;
        }
    }
    // Needs a held list, because the pointer is dereferenced unchecked. Indexing also adds an id
    // that is absent, so check the list's size or content before asking for a stage that might be
    // missing.
    GveStageData& Stage(const std::string& id) { return (*Map().StageData)[id]; }
    // A local command built by the typed builder the routing and the screens call, executed and its routing run.
    template <class... Args>
    void Local(std::string_view name, int64_t time, Args... args) {
        // The builder is picked by the exact argument types. Args is deduced from the call, so
        // callers wrap ids in std::string; a bare literal would be deduced as const char* and ask
        // for a different signature.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>, std::string, Args...>(
            name, time, alliance, "p1", std::move(args)...);
        // A fatal assertion leaves only this helper, not the calling test. It is here to stop the
        // null command from being executed below.
        ASSERT_NE(command, nullptr) << name;
        command->Execute();
        h.StepFrames(3);
    }
    // The stage push over the connection, heard by the push listener and built by the alliance push factory.
    void Push(const Json& object) { PushAndSettle("push_gve_stage", object); }
    // One tick of the player state at a second of the manual clock, then the routing's frames.
    void TickAt(int64_t second) {
        // The manual clock counts milliseconds while the window times are in seconds: second 1100
        // is set as 1100000.
        h.Clock().SetUnixMillis(second * 1000);
        UserDataUpdateManager::Tick();
        h.StepFrames(3);
    }
    // g1's window on the manual server clock: view 1000 to 1300, fight 1100 to fightEnd, the next at 2000.
    GveData& Window(int64_t fightEnd) {
        // The deleter does nothing because the harness owns the clock; the shared pointer only
        // lends it to the utility class.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        // With no offset, the server second equals the manual clock's second, so TickAt(1100)
        // lands exactly on a FightStartTime of 1100.
        Foundation::Utility::SetLocalServerDeltaTime(0);
        GveData& map = Map();
        map.ViewStartTime = 1000;
        map.FightStartTime = 1100;
        map.FightEndTime = fightEnd;
        map.ViewEndTime = 1300;
        map.NextTime = 2000;
        return map;
    }

    // Filled by the handlers in the order the events are raised, so comparing the whole trace
    // checks order and count and also that nothing extra was raised.
    Trace events;
};

}  // namespace

TEST_F(GveAllianceCommandsTest, TheSentCommandsCarryTheirKeysInOrderAndNoneIsStashed) {
    // Two stage requests differ only in the map, to show that the map id is turned into the active
    // type of its design row: g1 goes out as "0" and g2 as "1".
    const std::vector<std::shared_ptr<AbstractCommand>> commands{
        std::make_shared<GetGveStagesCommand>(Now, alliance, "p1", "g1"),
        std::make_shared<GetGveStagesCommand>(Now, alliance, "p1", "g2"),
        std::make_shared<GveStageLockCommand>(Now, alliance, "p1", "g1", "a1"),
        std::make_shared<GveStageUnlockCommand>(Now, alliance, "p1", "g1", "a1"),
        std::make_shared<SetGveMapCommand>(Now, alliance, "p1", "g1", "s2"),
    };
    for (const auto& command : commands) {
        EXPECT_FALSE(command->NeedStash()) << *command->Name();
        Send(command);
    }
    // Requests are compared as text, so the order of the keys counts. In set_gve_map the map_id
    // comes before active_type, while the stage commands put stage_id after it.
    EXPECT_EQ(
        Received(),
        (Trace{
            R"(get_gve_stages {"time":1000,"player_id":"p1","alliance_id":"a7","active_type":"0"})",
            R"(get_gve_stages {"time":1000,"player_id":"p1","alliance_id":"a7","active_type":"1"})",
            R"(gve_stage_lock {"time":1000,"player_id":"p1","alliance_id":"a7","active_type":"0","stage_id":"a1"})",
            R"(unlock_gve_stage {"time":1000,"player_id":"p1","alliance_id":"a7","active_type":"0","stage_id":"a1"})",
            R"(set_gve_map {"time":1000,"player_id":"p1","alliance_id":"a7","map_id":"s2","active_type":"0"})",
        }));
    // The list also covers the names that are not sent above, the local automatic commands and the
    // push, because they too must be found by name in the alliance family and stay unstashed.
    for (const char* name :
         {"get_gve_stages", "gve_stage_lock", "unlock_gve_stage", "set_gve_map", "set_stage_map_auto",
          "gve_stage_revive_auto", "gve_time_alliance_auto", "push_gve_stage"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->Family, CommandFamily::Alliance) << name;
        EXPECT_FALSE(row->Stashed) << name;
    }
    EXPECT_TRUE(CommandCatalogue::Find("push_gve_stage")->Pushable);
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());
}

TEST_F(GveAllianceCommandsTest, TheStageListReplacesTheHeldOneAndALockAnswerIsCopiedIntoTheHeldStage) {
    HoldStages();
    server.Reply("get_gve_stages", Json::parse(R"({"stages": {
        "a1": {"id": "a1", "status": 0, "hp_percent": 80, "monster_id": "boss", "monsters": "m1", "score": 4},
        "b1": {"id": "b1", "status": 3}}})"));
    Send(std::make_shared<GetGveStagesCommand>(Now, alliance, "p1", "g1"));
    ASSERT_NE(Map().StageData, nullptr);
    // The size is checked before Stage("b1") is called, since that accessor would add the id
    // itself and hide a missing entry.
    EXPECT_EQ(Map().StageData->size(), 2u) << "a2 is gone: the list is replaced whole";
    EXPECT_EQ(Stage("b1").GveStageStatus, S::Killed);

    // The answer names stage "zz" although the lock is asked for a1, and its health and monster
    // differ from the held 80 and "boss". This shows that the target is the stage of the command
    // and which fields are left out of the copy.
    server.Reply("gve_stage_lock", Json::parse(R"({"stage": {"id": "zz", "status": 1, "revive_time": 77,
        "player_id": "p2", "avatar": "av3", "nickname": "Ann", "level": 12, "hp_percent": 10, "monster_id": "other",
        "monsters": "m2", "monster_hps": "h2", "total_monster_hps": "t2", "battle_view_id": "bv2",
        "base_id": "cb2", "score": 9, "contribution": 6}})"));
    Send(std::make_shared<GveStageLockCommand>(Now, alliance, "p1", "g1", "a1"));
    const GveStageData& a1 = Stage("a1");
    EXPECT_EQ(a1.GveStageStatus, S::Selection);
    EXPECT_EQ(std::tie(a1.ReviveTime, a1.PlayerId, a1.PlayerAvatar, a1.PlayerName, a1.PlayerLevel),
              std::make_tuple(77, "p2", "av3", "Ann", 12));
    EXPECT_EQ(std::tie(a1.MonstersStr, a1.MonstersHpsStr, a1.TotalMonsterHps, a1.BattleViewId, a1.CbId),
              std::make_tuple("m2", "h2", "t2", "bv2", "cb2"));
    EXPECT_EQ(std::tie(a1.StageScore, a1.StageContribution), std::make_tuple(9, 6));
    EXPECT_EQ(std::tie(a1.GveStageId, a1.HpPercent, a1.MonsterId), std::make_tuple("a1", 80, "boss"))
        << "the id, health and monster stay";

    // A lock answer for a stage the list does not hold changes nothing, is logged and still raises its event.
    Send(std::make_shared<GveStageLockCommand>(Now, alliance, "p1", "g1", "c9"));
    EXPECT_EQ(Map().StageData->size(), 2u);
    EXPECT_TRUE(log.Contains("holds no stage \"c9\""));
    // The lock events carry the id from the command, a1 and then c9, not the "zz" of the answer.
    EXPECT_EQ(events, (Trace{"map", "lock a1", "lock c9"}));
}

TEST_F(GveAllianceCommandsTest, ABookedSeasonBecomesTheManualChoiceBeforeTheSelectionEvent) {
    Map().ChoiceGveSeasonId = "s1";
    Send(std::make_shared<SetGveMapCommand>(Now, alliance, "p1", "g1", "s2"));
    EXPECT_EQ(Map().ChoiceGveSeasonId, "s2");
    EXPECT_TRUE(Map().ManualChoice);
    EXPECT_EQ(events, (Trace{"selected s2 manual"}));
    // Booking on g1 leaves the other map's choice empty.
    EXPECT_EQ(alliance->GveData["g2"].ChoiceGveSeasonId, "");
}

TEST_F(GveAllianceCommandsTest, AReviveWaitsForItsTimeAndAlwaysRaisesItsEvent) {
    HoldStages();
    Stage("a1").GveStageStatus = S::Revive;
    // The two calls sit on either side of the limit: at 1009 nothing changes, and at 1010, equal
    // to ReviveTime, the stage becomes Free with its health raised from 30 to 100.
    Stage("a1").ReviveTime = 1010;
    Stage("a1").HpPercent = 30;
    Local("gve_stage_revive_auto", 1009, std::string("g1"), std::string("a1"));
    EXPECT_EQ(Stage("a1").GveStageStatus, S::Revive);
    EXPECT_EQ(Stage("a1").HpPercent, 30);
    Local("gve_stage_revive_auto", 1010, std::string("g1"), std::string("a1"));
    EXPECT_EQ(Stage("a1").GveStageStatus, S::Free);
    EXPECT_EQ(Stage("a1").HpPercent, 100);
    Stage("a2").GveStageStatus = S::Killed;
    Local("gve_stage_revive_auto", 1011, std::string("g1"), std::string("a2"));
    EXPECT_EQ(Stage("a2").GveStageStatus, S::Killed) << "only a reviving stage revives";
    EXPECT_EQ(events, (Trace{"revive a1", "revive a1", "revive a2"}));
}

TEST_F(GveAllianceCommandsTest, TheWindowCommandEndsTheWindowOnlyForNotOpenedAndRefusesOtherValues) {
    HoldStages();
    Map().MemberScore.insert_or_assign("p1", 5);
    Local("gve_time_alliance_auto", Now, std::string("g1"), GveDataStatus::Preparing);
    EXPECT_NE(Map().StageData, nullptr) << "Preparing changes nothing";
    EXPECT_EQ(Map().MemberScore.size(), 1u);
    // Built here rather than through Local, because the exception has to be caught around Execute
    // alone. The refused value leaves the stage list in place and adds no line to the trace
    // checked at the end.
    auto bad =
        CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>, std::string, std::string, GveDataStatus>(
            "gve_time_alliance_auto", Now, alliance, "p1", "g1", GveDataStatus::Lock);
    EXPECT_THROW(bad->Execute(), ArgumentOutOfRangeException);
    EXPECT_NE(Map().StageData, nullptr);
    Local("gve_time_alliance_auto", Now, std::string("g1"), GveDataStatus::NotOpened);
    EXPECT_EQ(Map().StageData, nullptr);
    EXPECT_TRUE(Map().MemberScore.empty());
    EXPECT_EQ(events, (Trace{"status g1 2", "status g1 1"}));
    EXPECT_FALSE(log.Contains("\"auto_gve_end\" has no command builder")) << "the player side is registered";
}

TEST_F(GveAllianceCommandsTest, APushReplacesScoresAndCopiesStagesOnlyWhileTheListIsHeld) {
    Map().MemberScore.insert_or_assign("p1", 50);
    // The note is kept as a string and assigned as one below, so the push carries it as JSON text
    // inside a string field, not as a nested object.
    const std::string note = R"({"stage_id": "a1", "player_id": "p2", "time": 990, "damage": 40, "score": 6,
                                 "id": "r5", "nickname": "Ann"})";
    // Here active_type holds the map id "g1", unlike the sent commands, where it is "0" or "1".
    // Stage a2 is listed before a1 so that the order of the reported ids can be checked, and its
    // score of 99 must not replace the held 4.
    Json push = Json::parse(R"({"stages": [{"id": "a2", "status": 4, "revive_time": 1060, "player_id": "p2",
        "avatar": "av3", "nickname": "Ann", "level": 12, "hp_percent": 0, "monster_id": "boss2", "monsters": "m-new",
        "score": 99}, {"id": "a1", "status": 3, "hp_percent": 0}],
        "change_score": {"p1": 5, "p2": 9}, "province_reward_ids": ["p2"], "score_rewards": [1, 2],
        "final_yield_flag": true, "active_type": "g1", "choice_map_id": "s3"})");
    push["simple_record"] = note;
    // The push's own change information; the player's reward command runs after it.
    std::shared_ptr<PushGveData> pushed;
    const auto heard = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
            if (command.Name() == std::string(PushGveCommand::WireName)) pushed = info.As<PushGveData>();
        });

    // With no stage list held, the scores and the chosen season are still applied, while the
    // stages and the note are skipped.
    Push(push);
    EXPECT_EQ(*Map().MemberScore.get("p1"), 5) << "a lower pushed score replaces the held one";
    EXPECT_EQ(*Map().MemberScore.get("p2"), 9);
    EXPECT_EQ(Map().ChoiceGveSeasonId, "s3");
    EXPECT_TRUE(Map().ManualChoice);
    EXPECT_EQ(Map().StageData, nullptr);
    EXPECT_TRUE(Map().SimpleRecord.empty()) << "no note without the stage list";
    // Keeps the first push's information alive on its own, since the handler overwrites the shared
    // variable on the next push.
    const auto first = pushed;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GveStageIds.empty());
    EXPECT_EQ(first->GveId, "g1");
    EXPECT_EQ(first->ProvinceIds, (std::vector<std::string>{"p2"}));
    EXPECT_EQ(first->ScoreRewards, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(first->FinalReward);
    EXPECT_EQ(first->ChangeScore.size(), 2u);

    // The same push is repeated with a list held, so any difference in the outcome comes from the
    // list alone.
    HoldStages();
    Push(push);
    const GveStageData& a2 = Stage("a2");
    EXPECT_EQ(std::tie(a2.GveStageStatus, a2.ReviveTime, a2.PlayerId, a2.PlayerAvatar, a2.PlayerName, a2.PlayerLevel,
                       a2.HpPercent, a2.MonsterId),
              std::make_tuple(S::Revive, 1060, "p2", "av3", "Ann", 12, 0, "boss2"));
    EXPECT_EQ(std::tie(a2.MonstersStr, a2.StageScore), std::make_tuple("m-old", 4)) << "the monster texts stay";
    EXPECT_EQ(Stage("a1").GveStageStatus, S::Killed);
    // The record is filed under the note's own id, r5, not under its stage id a1.
    ASSERT_TRUE(Map().SimpleRecord.contains("r5"));
    EXPECT_EQ(Map().SimpleRecord.at("r5").Damage, 40);
    EXPECT_EQ(pushed->GveStageIds, (std::vector<std::string>{"a2", "a1"}));

    // A push for a map the alliance does not hold changes nothing and is logged.
    push["active_type"] = "g9";
    Push(push);
    EXPECT_FALSE(alliance->GveData.contains("g9"));
    EXPECT_TRUE(log.Contains("no co-op map \"g9\""));
    // The event is raised for each of the three pushes; the first and the last name no stage
    // because none was changed.
    EXPECT_EQ(events, (Trace{"pushed", "pushed a2 a1", "pushed"}));
}

TEST_F(GveAllianceCommandsTest, TheTickFiresEachWindowBoundaryOnceAtItsSecond) {
    GveData& map = Window(1200);
    // These values are set so that the end of the window can be seen to clear some and keep
    // others: scores, stages and the manual flag go, while the chosen season and the map status
    // stay.
    map.MapStatus.insert_or_assign("s1", true);
    map.ChoiceGveSeasonId = "s2";
    map.ManualChoice = true;
    map.MemberScore.insert_or_assign("p1", 5);
    HoldStages();

    TickAt(1003);
    EXPECT_TRUE(events.empty()) << "nothing before the alliance data is fetched";
    alliance->GetData = true;
    // Preparing comes at 1003, three seconds after ViewStartTime 1000, then Fighting at 1100,
    // Settlement at 1200 and the end at 1300. The seconds between, 1004, 1150 and 1299, must add
    // nothing.
    for (int64_t second : {1003, 1004, 1100, 1150, 1200, 1299, 1300}) TickAt(second);
    EXPECT_EQ(events, (Trace{"status g1 2", "status g1 3", "status g1 4", "status g1 1"}));
    // The end moves all four times to NextTime, so at 2000 every boundary falls on the same second
    // and the end is the one that fires.
    EXPECT_EQ((std::vector<int64_t>{map.ViewStartTime, map.FightStartTime, map.FightEndTime, map.ViewEndTime}),
              (std::vector<int64_t>{2000, 2000, 2000, 2000}));
    EXPECT_TRUE(map.MemberScore.empty());
    EXPECT_EQ(map.StageData, nullptr);
    EXPECT_FALSE(map.ManualChoice);
    EXPECT_EQ(map.ChoiceGveSeasonId, "s2");
    EXPECT_TRUE(map.MapStatus.contains("s1"));
    events.clear();
    TickAt(2000);
    EXPECT_EQ(events, (Trace{"status g1 1"})) << "the next window's instant repeats the end";
}

TEST_F(GveAllianceCommandsTest, TheTickFiresOnlyTheEndWhenFightAndViewEndMeetAndNothingForAMissedSecond) {
    // FightEndTime and ViewEndTime are both 1300 here, so one second matches two boundaries and
    // the end wins over Settlement.
    Window(1300);
    alliance->GetData = true;
    // 1099 and 1101 step over FightStartTime 1100. A boundary is matched by its exact second and
    // is not caught up on a later tick.
    for (int64_t second : {1099, 1101, 1300}) TickAt(second);
    EXPECT_EQ(events, (Trace{"status g1 1"})) << "no Fighting after its second was skipped; no Settlement at the end";
}
