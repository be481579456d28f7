// The model-view response events: the reactions run as the response listener's rows post them, on the real
// command pipeline;
// the automatic commands they execute are built through the command catalogue and run before the event.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "net/records/GveStageData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/records/EventRecords.h"
#include "player/records/ForcePopRecords.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/UiResets.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace model_view_respond_listener_test {

namespace {

using respond_test::Json;
using respond_test::Kind;
using Listener = ModelViewRespondListener;
using Names = std::vector<std::string>;
using Reaction = void (*)(const std::any&);

// Runs war, co-op and world boss commands and checks how the reactions of ModelViewRespondListener
// follow them. A single trace collects the building of commands, their local checks and replies,
// and the events, so comparing it whole fixes the order as well as the content. SetUp wires the
// routing and registers builders that note their arguments; Run then drives a command from its
// local check or its reply. Some later tests call the reactions directly with a std::any instead.
// The events are static, so they are reset around every test.
class ModelViewRespondTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The world boss asks for level 30. Loaded first: the load starts the command events afresh.
        design.Add("WorldBoss",
                   Json{{"id", "0"}, {"name", "n"}, {"player_cost", Json::parse(R"([["b", ["p-level", 30, -1]]])")}});
        // Whatever subscribes to the command events before this call is lost, so the trace
        // subscriber below has to come after it.
        design.Load();
        Listener::ResetStaticFields();
        // Every command's local check and reply, in the order they happen.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            // Any kind other than Response is written as a local check. The subscriber is added
            // before the listener is created, so a command's own line stands ahead of the lines
            // its reactions write.
            trace.push_back(c.Name().value_or("?") + (kind == Kind::Response ? " reply" : " local check"));
        });
        // The routing: the listener with the rows of the war, the co-op stages and the world boss.
        RegisterWarCoopBossRoutes();
        h.Engine().CreateScene("UI")->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Comes after the base SetUp, as the builders call Wire and write to the trace of a
        // running fixture.
        RegisterStandIns();
    }
    // The static events hold lambdas that capture this fixture. Clearing them before it is
    // destroyed keeps a later test from calling into a dead object.
    void TearDown() override {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        Listener::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // The features' commands: automatic ones that only note their arguments, and the sent ones as requests to
    // the server.
    void RegisterStandIns() {
        using Alliance = std::shared_ptr<AllianceData>;
        using Player = std::shared_ptr<Data>;
        // Writes its line when the command is built, not when it runs, so a trace shows "build x"
        // before "x local check". Passing false for automatic makes a command that is sent to the
        // server and so also gets a reply line.
        auto made = [this](std::string_view name, const std::string& arguments, bool automatic = true) {
            trace.push_back("build " + std::string(name) + " " + arguments);
            return std::shared_ptr<AbstractCommand>(Wire(std::string(name), automatic));
        };
        // The time is part of the line so that tests can tell which clock a reaction used; the
        // expected lines all read "at 1000".
        auto at = [](int64_t time) { return "at " + std::to_string(time); };
        // The template arguments are the parameter types a reaction must pass. The builder copies
        // the helper lambdas with [=], because it is called long after this method has returned
        // and references to them would dangle. The alliance stays unnamed as it is not written to
        // the trace.
        CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string, std::string>(
            std::string(Listener::SetStageMapAutoName),
            [=](int64_t t, Alliance, std::string player, std::string map, std::string season) {
                return made(Listener::SetStageMapAutoName, at(t) + " " + player + " " + map + " " + season);
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::shared_ptr<PushGveData>>(
            std::string(Listener::AutoPushGveName), [=](int64_t t, Player p, std::shared_ptr<PushGveData> push) {
                // Only the push's map id goes into the line; its stage ids are checked through the
                // event that carries them.
                return made(Listener::AutoPushGveName, at(t) + " " + p->Id + " " + push->GveId);
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::string, GveDataStatus>(
            std::string(Listener::AutoGveEndName), [=](int64_t t, Player p, std::string map, GveDataStatus status) {
                // The status is written as its number, in the same way as the status test forms
                // its expected line.
                return made(Listener::AutoGveEndName,
                            at(t) + " " + p->Id + " " + map + " " + std::to_string(static_cast<int>(status)));
            });
        CommandCatalogue::AddTyped<int64_t, Player>(std::string(Listener::RefreshGveEndName), [=](int64_t t, Player p) {
            // Built as a sent command, so a run adds one request to the server's count and a reply
            // line to the trace.
            return made(Listener::RefreshGveEndName, at(t) + " " + p->Id, false);
        });
        // One body serves both claims. Each builder keeps its own copy of the name view, whose
        // characters belong to the listener's constants and not to the loop.
        for (std::string_view name : {Listener::ClaimFinalRewardAutoName, Listener::ClaimSuperRewardAutoName})
            CommandCatalogue::AddTyped<int64_t, Alliance>(std::string(name),
                                                          [=](int64_t t, Alliance) { return made(name, at(t)); });
        CommandCatalogue::AddTyped<int64_t, Alliance>(
            std::string(Listener::GetAllianceWarInfoName),
            [=](int64_t t, Alliance) { return made(Listener::GetAllianceWarInfoName, at(t), false); });
        // Score comes before degree. The test data uses 340 and 7, so swapped arguments would
        // change the line.
        CommandCatalogue::AddTyped<int64_t, Alliance, int32_t, int32_t>(
            std::string(Listener::SettlementUpdateAutoName), [=](int64_t t, Alliance, int32_t score, int32_t degree) {
                return made(Listener::SettlementUpdateAutoName,
                            at(t) + " " + std::to_string(score) + " " + std::to_string(degree));
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::shared_ptr<WarScheduleTime>>(
            std::string(Listener::UserDataAutoRefreshName),
            [=](int64_t t, Player p, std::shared_ptr<WarScheduleTime> entry) {
                // Notes only whether a schedule entry was handed over, not its contents.
                return made(Listener::UserDataAutoRefreshName,
                            at(t) + " " + p->Id + (entry ? " with an entry" : " without an entry"));
            });
    }

    // The command of the wire name as the pipeline runs it, with the change information of its local check
    // (an automatic command, such as a push) or of its reply (a sent one).
    void Run(const std::string& name, Kind kind, CommandChangeInfo info) {
        // Only the side under test receives the information. With Kind::Response the local check
        // hands over nothing, so a reaction that needs data can come only from the reply.
        auto command = Wire(name, kind == Kind::LocalCheckSuccess);
        (kind == Kind::LocalCheckSuccess ? command->localInfo : command->replyInfo) = std::move(info);
        // An automatic command has no reply to wait for: it is executed on the spot, and one frame
        // lets the reactions that were posted run.
        if (kind == Kind::LocalCheckSuccess) {
            command->Execute();
            h.Step();
        } else {
            Send(command);
        }
    }
    // Runs frames until the server has received every request the reactions sent and each is answered.
    void UntilAnswered(size_t requests) {
        using namespace std::chrono_literals;
        // Both waits are needed. The pending count may be zero because nothing has been sent yet,
        // and a received request may not have been answered yet. The number is the total since the
        // test began, not the number since the last call. A failed assertion leaves this helper
        // only, not the test that called it.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= requests; }, 10s)) << requests;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        // The last frames run what the replies posted.
        h.StepFrames(2);
    }
    // An event subscriber that notes its name in the trace.
    template <class... Args>
    void Hear(Event<Args...>& event, const std::string& name) {
        // Takes the event's arguments by value and ignores them, so one helper fits events of
        // differing signatures. The prefix keeps an event apart from a command of the same name.
        event.Add([this, name](Args...) { trace.push_back("event " + name); });
    }

    testsupport::PlayerDesignData design;
    std::vector<std::string> trace;
};

// Without withWar the war part is not filled in. The two numbers differ so that each can be
// recognised in the settlement command's line, "at 1000 340 7".
std::shared_ptr<ForcePop> Pop(ForcePopEnum type, bool withWar) {
    auto pop = std::make_shared<ForcePop>();
    pop->Type = type;
    if (withWar) {
        pop->AllianceWar = std::make_shared<ForcePopAllianceWar>();
        pop->AllianceWar->AllianceChestScore = 340;
        pop->AllianceWar->AllianceWarParticipation = 7;
    }
    return pop;
}

}  // namespace

TEST_F(ModelViewRespondTest, AForcePopOfAnotherTypeThanTheAllianceWarChangesNothing) {
    Hear(Listener::PushAllianceWarForcePopupEvent, "PushAllianceWarForcePopupEvent");
    // Every one of these pop-ups does carry a war part, so it is the type alone that must stop the
    // reaction.
    for (ForcePopEnum type : {ForcePopEnum::Titan, ForcePopEnum::Pvp, ForcePopEnum::Tournament,
                              ForcePopEnum::ChallengeEvent, ForcePopEnum::WorldBoss}) {
        SCOPED_TRACE(static_cast<int>(type));
        trace.clear();
        Run("push_force_pop", Kind::LocalCheckSuccess, Pop(type, true));
        // More frames than Run needs, so that a reaction posted late would still be caught in the
        // trace.
        h.StepFrames(3);
        EXPECT_EQ(trace, std::vector<std::string>{"push_force_pop local check"});
    }
    trace.clear();
    // Text in place of a record: the reaction has to notice the wrong type and do nothing.
    Run("push_force_pop", Kind::LocalCheckSuccess, std::make_shared<std::string>("2"));
    EXPECT_EQ(trace, std::vector<std::string>{"push_force_pop local check"}) << "not a forced pop-up record";
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ModelViewRespondTest, AnAllianceWarForcePopAsksForTheWarInfoAndWritesTheChestOnlyWithItsWarPart) {
    Hear(Listener::PushAllianceWarForcePopupEvent, "PushAllianceWarForcePopupEvent");
    struct Case {
        const char* what;
        bool withWar;
        std::vector<std::string> trace;
    };
    // In both traces the event follows the local checks but precedes the reply to
    // get_alliance_war_info: subscribers are told once the commands are started, not once the
    // server has answered. The war part adds the settlement command between the request and the
    // event.
    const std::vector<Case> cases = {
        {"without its war part",
         false,
         {"push_force_pop local check", "build get_alliance_war_info at 1000", "get_alliance_war_info local check",
          "event PushAllianceWarForcePopupEvent", "get_alliance_war_info reply"}},
        {"with its war part",
         true,
         {"push_force_pop local check", "build get_alliance_war_info at 1000", "get_alliance_war_info local check",
          "build alliance_war_settlement_update_auto at 1000 340 7", "alliance_war_settlement_update_auto local check",
          "event PushAllianceWarForcePopupEvent", "get_alliance_war_info reply"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        trace.clear();
        Run("push_force_pop", Kind::LocalCheckSuccess, Pop(ForcePopEnum::AllianceWar, cases[i].withWar));
        // Each pass sends one request and the server's list keeps growing, so the first pass waits
        // for 1 and the second for 2.
        UntilAnswered(i + 1);
        EXPECT_EQ(trace, cases[i].trace);
        EXPECT_EQ(Received().back(), "get_alliance_war_info");
    }
}

TEST_F(ModelViewRespondTest, TheCoopStatusChangeEndsTheMapAndRefreshesItOnlyWhenNotOpenedBeforeTheEvent) {
    GveTimeAutoAllianceCommandBack heard;
    // Keeps a copy of the argument besides the trace line, so that both the event's place in the
    // order and its content can be checked.
    Listener::GveStatusAutoChangeEvent.Add([&](const GveTimeAutoAllianceCommandBack& back) {
        heard = back;
        trace.push_back("event GveStatusAutoChangeEvent");
    });
    for (GveDataStatus status : {GveDataStatus::Lock, GveDataStatus::NotOpened, GveDataStatus::Preparing,
                                 GveDataStatus::Fighting, GveDataStatus::Settlement}) {
        const std::string number = std::to_string(static_cast<int>(status));
        SCOPED_TRACE(number);
        trace.clear();
        // Requests add up over the loop, so each status is measured against the count at its
        // start. NotOpened goes from 0 to 1, and the statuses after it must stay at 1.
        const size_t before = server.Requests().size();
        Run("gve_time_alliance_auto", Kind::LocalCheckSuccess,
            std::make_shared<GveTimeAutoAllianceCommandBack>(GveTimeAutoAllianceCommandBack{"map7", status}));
        // Expected for every status: the map is ended first, with the status passed on as its
        // number.
        std::vector<std::string> expected = {"gve_time_alliance_auto local check",
                                             "build auto_gve_end at 1000 p1 map7 " + number,
                                             "auto_gve_end local check"};
        // Only this status sends a request, so only here is there something to wait for. Its build
        // and local check belong before the event.
        if (status == GveDataStatus::NotOpened) {
            UntilAnswered(before + 1);
            expected.insert(expected.end(), {"build refresh_gve_end at 1000 p1", "refresh_gve_end local check"});
        }
        expected.push_back("event GveStatusAutoChangeEvent");
        // The answer arrives after the reaction has finished, so the reply line stands behind the
        // event, although the request was started before it.
        if (status == GveDataStatus::NotOpened) expected.push_back("refresh_gve_end reply");
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(heard, (GveTimeAutoAllianceCommandBack{"map7", status}));
        // Guards against a refresh that the trace would not show, as well as against a second one.
        EXPECT_EQ(server.Requests().size(), before + (status == GveDataStatus::NotOpened ? 1 : 0));
    }
}

TEST_F(ModelViewRespondTest, TheReactionsWithWorkExecuteTheirCommandBeforeTheEventExceptTheAutoRefresh) {
    auto push = std::make_shared<PushGveData>();
    push->GveId = "map3";
    push->GveStageIds = {"s1", "s2"};
    std::vector<std::string> stages;
    // The stage ids are saved for the check after the loop, while the trace line shows that the
    // event came after auto_push_gve.
    Listener::GvePushStageDataEvent.Add([&](const std::vector<std::string>& ids) {
        stages = ids;
        trace.push_back("event GvePushStageDataEvent");
    });
    Hear(Listener::SelectionGveMapSuccess, "SelectionGveMapSuccess");
    Hear(Listener::ClaimAllianceWarRewardEvent, "ClaimAllianceWarRewardEvent");
    Hear(Listener::ClaimAllianceWarSuperRewardEvent, "ClaimAllianceWarSuperRewardEvent");
    Hear(Listener::AllianceWarAutoRefreshEvent, "AllianceWarAutoRefreshEvent");
    struct Case {
        const char* name;
        Kind kind;
        CommandChangeInfo info;
        std::vector<std::string> after;  // the trace after the command's own success
    };
    // The auto refresh is the exception in order: its event comes first and the command second. It
    // also gets a schedule entry although its change information is empty, so the entry does not
    // come from there. The match result push asks for the war information and raises none of the
    // events heard here.
    const std::vector<Case> cases = {
        {"set_gve_map",
         Kind::Response,
         std::make_shared<std::pair<std::string, std::string>>("map2", "season9"),
         {"build set_stage_map_auto at 1000 p1 map2 season9", "set_stage_map_auto local check",
          "event SelectionGveMapSuccess"}},
        {"push_gve_stage",
         Kind::LocalCheckSuccess,
         push,
         {"build auto_push_gve at 1000 p1 map3", "auto_push_gve local check", "event GvePushStageDataEvent"}},
        {"claim_alliance_war_final_reward",
         Kind::Response,
         std::make_shared<YieldResult>(),
         {"build claim_alliance_war_final_reward_auto at 1000", "claim_alliance_war_final_reward_auto local check",
          "event ClaimAllianceWarRewardEvent"}},
        {"claim_alliance_war_super_treasure_reward",
         Kind::Response,
         std::make_shared<YieldResult>(),
         {"build claim_alliance_war_super_treasure_reward_auto at 1000",
          "claim_alliance_war_super_treasure_reward_auto local check", "event ClaimAllianceWarSuperRewardEvent"}},
        {"alliance_war_auto_refresh",
         Kind::LocalCheckSuccess,
         {},
         {"event AllianceWarAutoRefreshEvent", "build AllianceWarUserDataAutoRefreshCommand at 1000 p1 with an entry",
          "AllianceWarUserDataAutoRefreshCommand local check"}},
        {"push_alliance_war_match_result",
         Kind::LocalCheckSuccess,
         {},
         {"build get_alliance_war_info at 1000", "get_alliance_war_info local check"}},
    };
    // The last row's request is answered after its trace has been compared. Moved further up, its
    // reply line could fall into the trace of the case that follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Run(c.name, c.kind, c.info);
        // A sent command passes its local check before its reply, so both lines are expected; an
        // automatic one has the first line only.
        std::vector<std::string> expected = {std::string(c.name) + " local check"};
        if (c.kind == Kind::Response) expected.push_back(std::string(c.name) + " reply");
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(trace, expected);
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"s1", "s2"}));
    // Four in total: the three sent commands of the table and the war information request that the
    // match result push started.
    UntilAnswered(4);
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"set_gve_map", "claim_alliance_war_final_reward",
                                        "claim_alliance_war_super_treasure_reward", "get_alliance_war_info"}));
}

// ---- The world boss and the co-op revival.

TEST_F(ModelViewRespondTest, TheStateCheckAsksForTheNewBossOnlyForANewPeriodAnUnlockedBossAndAMetRequirement) {
    // This test registers its own builder, which also writes the boolean, because the request must
    // be marked as being for a new boss.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool>(
        std::string(WarCoopBossRoutes::WorldBossInfoName),
        [this](int64_t time, std::shared_ptr<Data> player, bool isNew) {
            trace.push_back("build kingdom_boss_challenge_info at " + std::to_string(time) + " " + player->Id +
                            (isNew ? " new" : " same"));
            return std::shared_ptr<AbstractCommand>(Wire(std::string(WarCoopBossRoutes::WorldBossInfoName)));
        });
    // The loop writes the unlocked flag through this pointer, so the record has to exist
    // beforehand.
    user->WorldBossInfo = std::make_shared<WorldBossInfo>();
    // Built at the mirror's update time (1000), not at the server clock.
    UserDataUpdateManager::Time = 5000;
    struct Case {
        const char* what;
        CommandChangeInfo info;
        bool unlocked;
        int32_t level;
        bool asks;
    };
    // Every row but the last fails a single condition while the other two hold. The integer 1 does
    // not pass for a true flag, and level 29 lies just below the 30 that SetUp's boss record asks
    // for.
    const Case cases[] = {
        {"no new period", std::make_shared<bool>(false), true, 30, false},
        {"no flag", {}, true, 30, false},
        {"not a flag", std::make_shared<int32_t>(1), true, 30, false},
        {"the boss still locked", std::make_shared<bool>(true), false, 30, false},
        {"the requirement unmet", std::make_shared<bool>(true), true, 29, false},
        {"all three met", std::make_shared<bool>(true), true, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        // The player's state is set before the command runs, since the reaction judges it at that
        // moment.
        user->WorldBossInfo->WorldBossUnlocked = c.unlocked;
        user->Level = c.level;
        Run("world_boss_state_check", Kind::LocalCheckSuccess, c.info);
        // Gives an unwanted request time to appear before the trace is compared.
        h.StepFrames(2);
        Names expected = {"world_boss_state_check local check"};
        if (c.asks) {
            // Only the last case asks, so the total for the whole test is one.
            UntilAnswered(1);
            expected.insert(expected.end(),
                            {"build kingdom_boss_challenge_info at 1000 p1 new",
                             "kingdom_boss_challenge_info local check", "kingdom_boss_challenge_info reply"});
        }
        EXPECT_EQ(trace, expected);
    }
    // Checked over all cases together: the five refusals left no request behind.
    EXPECT_EQ(Received(), Names{"kingdom_boss_challenge_info"});
}

TEST_F(ModelViewRespondTest, TheBossRowsRefreshItsRedPointOnEitherKind) {
    int refreshed = 0;
    // The hook is a static function slot that here refers to a local counter of this test.
    RespondFeatureHooks::UpdateWorldBossRedPointStatus = [&] { ++refreshed; };
    for (const char* name :
         {"world_boss_challenge_times_reset", "kingdom_boss_buy_challenge_times", "kingdom_boss_task_reward"}) {
        SCOPED_TRACE(name);
        refreshed = 0;
        // A sent command succeeds twice, at its local check and at its reply, and each success
        // refreshes the red point, which gives 2.
        Run(name, Kind::Response, {});
        EXPECT_EQ(refreshed, 2) << "the local check and the reply";
        refreshed = 0;
        // An automatic command has no reply, so the count is 1.
        Run(name, Kind::LocalCheckSuccess, {});
        EXPECT_EQ(refreshed, 1) << "an automatic one";
    }
    // The slot outlives the test and the counter does not; left in place, it would write to a dead
    // variable.
    RespondFeatureHooks::UpdateWorldBossRedPointStatus = nullptr;
}

TEST_F(ModelViewRespondTest, TheCoopRevivalWithDataReactsOnItsLocalCheckAndAgainOnTheReply) {
    Names revived;
    Listener::GveStageReviveEvent.Add([&](const std::string& id) { revived.push_back(id); });
    // An automatic run with data gives one event carrying the id.
    Run("gve_stage_revive_auto", Kind::LocalCheckSuccess, std::make_shared<std::string>("s4"));
    EXPECT_EQ(revived, Names{"s4"});
    // The list must stay as it was: without an id there is nothing to announce.
    Run("gve_stage_revive_auto", Kind::LocalCheckSuccess, {});
    EXPECT_EQ(revived, Names{"s4"}) << "without data";
    // Two different ids tell the successes apart: "s5" can come only from the local check and "s6"
    // only from the reply.
    auto sent = Wire("gve_stage_revive_auto");
    sent->localInfo = std::make_shared<std::string>("s5");
    sent->replyInfo = std::make_shared<std::string>("s6");
    Send(sent);
    EXPECT_EQ(revived, (Names{"s4", "s5", "s6"}));
}

TEST_F(ModelViewRespondTest, TheWarAndCoopReplyRowsRaiseTheirEventOnceOnTheReplyAndNeverOnTheLocalCheck) {
    struct Case {
        const char* name;
        CommandChangeInfo info;  // handed over by the local check and by the reply
    };
    // Each event is labelled with the wire name of its command, so the loop can form the expected
    // line from the name alone.
    Hear(Listener::GetGvgInfoEvent, "get_alliance_war_info");
    Hear(Listener::GetGvgSceneDataEvent, "get_alliance_war_battle_field");
    Hear(Listener::AllianceWarSettingChangeEvent, "alliance_war_leader_apply");
    Hear(Listener::AllianceWarPlayerSignUpEvent, "alliance_war_player_apply");
    Hear(Listener::AllianceWarLockSuccessEvent, "alliance_war_lock_player");
    Hear(Listener::GetGveMapEvent, "get_gve_stages");
    Hear(Listener::GveStageLockCommandReturn, "gve_stage_lock");
    Hear(Listener::GveBuyEnergySuccess, "buy_gve_fight_times");
    Hear(Listener::ResurrectionGveHeroEvent, "resurrect_gve_hero");
    Hear(Listener::GetProvinceRewardSuccess, "get_province_reward");
    Hear(Listener::GetScoreRewardSuccess, "get_integral_reward");
    Hear(Listener::GetFinalRewardSuccess, "get_gve_victory_reward");
    auto flag = std::make_shared<bool>(true);
    auto yield = std::make_shared<Yield>();
    // Rows with empty information belong to events that take no argument; the others carry a flag,
    // an id or a yield of the type their event passes on.
    const Case cases[] = {
        {"get_alliance_war_info", {}},
        {"get_alliance_war_battle_field", {}},
        {"alliance_war_leader_apply", flag},
        {"alliance_war_player_apply", flag},
        {"alliance_war_lock_player", flag},
        {"get_gve_stages", {}},
        {"gve_stage_lock", std::make_shared<std::string>("s2")},
        {"buy_gve_fight_times", {}},
        {"resurrect_gve_hero", {}},
        {"get_province_reward", yield},
        {"get_integral_reward", yield},
        {"get_gve_victory_reward", yield},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        auto command = Wire(c.name);
        // The local check gets the same data as the reply. A reaction wrongly tied to the local
        // check would thus have all it needs and would add a second event line.
        command->localInfo = c.info;
        command->replyInfo = c.info;
        Send(command);
        // One event line, after the reply, shows both that the local check stayed silent and that
        // the event was not raised twice.
        EXPECT_EQ(trace, (Names{std::string(c.name) + " local check", std::string(c.name) + " reply",
                                "event " + std::string(c.name)}));
    }
}

TEST_F(ModelViewRespondTest, TheNoticeReactionsPassTheChangeInformationOnAsTheirEventsArgumentOrNothing) {
    // What each event heard: its argument as text, "-" for none.
    std::vector<std::string> heard;
    auto note = [&](std::string text) { heard.push_back(std::move(text)); };
    // The events pass a Yield pointer even for a reward result, so the real type is found by
    // dynamic_cast. "result" therefore shows that the object was handed on as it was, not copied
    // into a plain yield.
    auto yieldOf = [](const std::shared_ptr<Yield>& y) {
        return y ? std::string(dynamic_cast<YieldResult*>(y.get()) ? "result" : "yield") : "null";
    };
    Listener::GetGveMapEvent.Add([&] { note("-"); });
    Listener::ResurrectionGveHeroEvent.Add([&] { note("-"); });
    Listener::GveBuyEnergySuccess.Add([&] { note("-"); });
    Listener::GetGvgSceneDataEvent.Add([&] { note("-"); });
    Listener::GetGvgInfoEvent.Add([&] { note("-"); });
    Listener::SetSpecialTeamEvent.Add([&] { note("-"); });
    Listener::GveStageLockCommandReturn.Add([&](const std::string& id) { note(id); });
    Listener::GveStageReviveEvent.Add([&](const std::string& id) { note(id); });
    // The three events share one signature, so a list of pointers lets a single subscriber body
    // serve them.
    for (auto* event : {&Listener::AllianceWarLockSuccessEvent, &Listener::AllianceWarSettingChangeEvent,
                        &Listener::AllianceWarPlayerSignUpEvent})
        event->Add([&](bool flag) { note(flag ? "true" : "false"); });
    for (auto* event :
         {&Listener::GetProvinceRewardSuccess, &Listener::GetScoreRewardSuccess, &Listener::GetFinalRewardSuccess})
        event->Add([&](const std::shared_ptr<Yield>& y) { note(yieldOf(y)); });
    Listener::ClaimAllianceWarRewardEvent.Add([&](const std::shared_ptr<YieldResult>& y) { note(yieldOf(y)); });
    // The two list events note a fixed word. Their cases hand over the wrong type, so the word
    // must not appear.
    Listener::GetSuperAllianceRankingSuccessEvent.Add(
        [&](const std::vector<LeaderBoardAllianceBriefInfo>&) { note("list"); });
    Listener::PushAllianceWarPlayerEvent.Add([&](const std::vector<TeamStatusChange>&) { note("list"); });

    struct Case {
        const char* what;
        Reaction reaction;
        CommandChangeInfo info;
        std::vector<std::string> heard;
    };
    // An empty heard list means the event must not be raised at all. Types are checked strictly:
    // the text "true" is no flag, a flag is no id, and a plain yield is no reward result, while a
    // result does pass where a yield is wanted. Numbers become decimal text, so 9000000000, too
    // large for 32 bits, must arrive uncut.
    const std::vector<Case> cases = {
        {"a notice without argument", &Listener::GetGveMapSuccess, {}, {"-"}},
        {"a notice without argument ignores the data",
         &Listener::GetGvgInfoEventSuccess,
         std::make_shared<std::string>("x"),
         {"-"}},
        {"hero revived", &Listener::ResurrectionGveHeroSuccess, {}, {"-"}},
        {"energy bought", &Listener::BuyGveEnergySuccess, {}, {"-"}},
        {"war scene data", &Listener::GetGvgSceneDataSuccess, {}, {"-"}},
        {"special team set", &Listener::SetSpecialTeamSuccess, {}, {"-"}},
        {"an id as its text", &Listener::GveStageLockInfoBack, std::make_shared<std::string>("st_4"), {"st_4"}},
        {"a numeric id in decimal", &Listener::GveStageReviveSuccess, std::make_shared<int32_t>(-17), {"-17"}},
        {"a long numeric id in decimal",
         &Listener::GveStageReviveSuccess,
         std::make_shared<int64_t>(9000000000),
         {"9000000000"}},
        {"no id", &Listener::GveStageLockInfoBack, {}, {}},
        {"a flag that is no id", &Listener::GveStageReviveSuccess, std::make_shared<bool>(true), {}},
        {"a flag unboxed", &Listener::AllianceWarLockSuccess, std::make_shared<bool>(false), {"false"}},
        {"war setting flag", &Listener::AllianceWarSettingChangeSuccess, std::make_shared<bool>(true), {"true"}},
        {"sign-up flag", &Listener::AllianceWarPlayerSignUpSuccess, std::make_shared<bool>(true), {"true"}},
        {"a text that is no flag",
         &Listener::AllianceWarPlayerSignUpSuccess,
         std::make_shared<std::string>("true"),
         {}},
        {"a reward", &Listener::GetGveProvinceRewardSuccess, std::make_shared<Yield>(), {"yield"}},
        {"a reward result passes for a reward",
         &Listener::GetGveScoreRewardSuccess,
         std::make_shared<YieldResult>(),
         {"result"}},
        {"final reward result", &Listener::GetGveFinalRewardSuccess, std::make_shared<YieldResult>(), {"result"}},
        {"no reward", &Listener::GetGveFinalRewardSuccess, std::make_shared<std::string>("y"), {}},
        {"a reward is no reward result", &Listener::ClaimAllianceWarRewardSuccess, std::make_shared<Yield>(), {}},
        {"a ranking that is no list",
         &Listener::GetSuperAllianceRankingSuccess,
         std::make_shared<std::vector<std::string>>(),
         {}},
        {"a war push that is no list", &Listener::PushAllianceWarPlayerSuccess, std::make_shared<std::string>("l"), {}},
        {"a map pair that is no pair", &Listener::SetGveMapSuccess, std::make_shared<std::string>("map2"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        trace.clear();
        // The reaction is called without a command or a listener. The any holds the
        // CommandChangeInfo itself, not the value inside it.
        c.reaction(std::any(c.info));
        EXPECT_EQ(heard, c.heard);
        // The claim applies the reply to the mirror whatever its data; no other of these executes a command.
        if (c.reaction != &Listener::ClaimAllianceWarRewardSuccess) {
            // The message is built only when the check fails, and then the trace has a first entry
            // to show.
            EXPECT_TRUE(trace.empty()) << trace.front();
        }
    }
}

TEST_F(ModelViewRespondTest, ACommandWithoutBuilderIsLoggedAndTheNoticeStillReachesItsSubscribers) {
    // Removes the builders that SetUp registered, so every command the reactions ask for is
    // unknown.
    CommandCatalogue::Clear();
    testsupport::LogCapture log;
    Hear(Listener::PushAllianceWarForcePopupEvent, "PushAllianceWarForcePopupEvent");
    Hear(Listener::SelectionGveMapSuccess, "SelectionGveMapSuccess");
    // The pop-up has its war part so that both of its commands are tried, which accounts for two
    // of the three names looked up in the log.
    Listener::PushForcePopSuccess(std::any(CommandChangeInfo(Pop(ForcePopEnum::AllianceWar, true))));
    Listener::SetGveMapSuccess(
        std::any(CommandChangeInfo(std::make_shared<std::pair<std::string, std::string>>("m", "s"))));
    // No build or local check line, yet both events: a command that cannot be built does not stop
    // the notice.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"event PushAllianceWarForcePopupEvent", "event SelectionGveMapSuccess"}));
    for (const char* name : {"get_alliance_war_info", "alliance_war_settlement_update_auto", "set_stage_map_auto"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("\"") + name + "\" has no command builder"))
            << name;

    // Without a player state the player's commands are skipped, and said so.
    RegisterStandIns();
    UserDataUpdateManager::UserDataInstance = nullptr;
    Hear(Listener::AllianceWarAutoRefreshEvent, "AllianceWarAutoRefreshEvent");
    trace.clear();
    // An empty any is enough, because this reaction announces its event without looking at the
    // information.
    Listener::AllianceWarAutoRefreshSuccess(std::any());
    // There is no build line, so the reaction gave up before calling the builder, and after
    // raising its event.
    EXPECT_EQ(trace, std::vector<std::string>{"event AllianceWarAutoRefreshEvent"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no player state for \"AllianceWarUserDataAutoRefreshCommand\""));
}

TEST_F(ModelViewRespondTest, TheSoftReloadDropsTheSubscribersOfEveryEvent) {
    std::vector<std::function<size_t()>> counts;
    // The subscriber takes any arguments, so one helper fits every event. The stored function
    // refers to the static event itself and so reads its count as it is after the reset.
    auto subscribe = [&](auto& event) {
        event.Add([](auto&&...) {});
        counts.push_back([&event] { return event.Count(); });
    };
    subscribe(Listener::ClaimEventTowerRewardEvent);
    subscribe(Listener::GetGveMapEvent);
    subscribe(Listener::GveStatusAutoChangeEvent);
    subscribe(Listener::ResurrectionGveHeroEvent);
    subscribe(Listener::SelectionGveMapSuccess);
    subscribe(Listener::GveBuyEnergySuccess);
    subscribe(Listener::GveStageLockCommandReturn);
    subscribe(Listener::GveFightEndEvent);
    subscribe(Listener::GvePushStageDataEvent);
    subscribe(Listener::GetProvinceRewardSuccess);
    subscribe(Listener::GetFinalRewardSuccess);
    subscribe(Listener::GetScoreRewardSuccess);
    subscribe(Listener::GetGveStageRecordSuccess);
    subscribe(Listener::GveStageReviveEvent);
    subscribe(Listener::GetGvgInfoEvent);
    subscribe(Listener::AllianceWarLockSuccessEvent);
    subscribe(Listener::GetGvgSceneDataEvent);
    subscribe(Listener::ClaimAllianceWarRewardEvent);
    subscribe(Listener::PushAllianceWarPlayerEvent);
    subscribe(Listener::AllianceWarSettingChangeEvent);
    subscribe(Listener::AllianceWarPlayerSignUpEvent);
    subscribe(Listener::SetSpecialTeamEvent);
    subscribe(Listener::PushAllianceWarForcePopupEvent);
    subscribe(Listener::AllianceWarAutoRefreshEvent);
    subscribe(Listener::ClaimAllianceWarSuperRewardEvent);
    subscribe(Listener::GetSuperAllianceRankingSuccessEvent);
    // Ties the list above to a number. A new event of the listener needs its own subscribe line
    // and a higher count here.
    ASSERT_EQ(counts.size(), 26u);
    // Starts from an empty registry, so the reset found below is the one that RegisterUiResets has
    // just added.
    StaticResetRegistry::Clear();
    RegisterUiResets();
    // Looks the reset up by name and calls it alone, which proves both that it is registered under
    // this name and that it covers the listed events.
    StaticResetRegistry::Find("ModelViewRespondListener")();
    // The index in the message follows the order of the subscribe calls, so "event 0" is
    // ClaimEventTowerRewardEvent and "event 25" the super alliance ranking.
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i](), 0u) << "event " << i;
    // The registry is static, so it is emptied again to leave no registrations to the tests that
    // follow.
    StaticResetRegistry::Clear();
}

}  // namespace model_view_respond_listener_test
