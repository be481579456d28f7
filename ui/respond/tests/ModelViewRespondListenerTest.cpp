// The model-view response events: the reactions run as the routing posts them, on the real command pipeline;
// the automatic commands they execute are built through the command catalogue and run before the event.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "net/records/GveStageData.h"
#include "player/records/ForcePopRecords.h"
#include "testsupport/LogCapture.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using respond_test::Kind;
using Listener = ModelViewRespondListener;
using Reaction = void (*)(const CommandChangeInfo&);

class ModelViewRespondTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        Listener::ResetStaticFields();
        // Every command's local check and reply, in the order they happen.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            trace.push_back(c.Name().value_or("?") + (kind == Kind::Response ? " reply" : " local check"));
        });
        // The routing: a success of a routed name and kind posts its reaction with the change information.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            for (const Route& route : routes)
                if (c.Name() == route.name && kind == route.kind)
                    MainThreadDelegateAction::PushLateUpdateAction([reaction = route.reaction, info] { reaction(info); });
        });
        RegisterStandIns();
    }
    void TearDown() override {
        Listener::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // The features' commands: automatic ones that only note their arguments, and the sent ones as requests to
    // the server.
    void RegisterStandIns() {
        using Alliance = std::shared_ptr<AllianceData>;
        using Player = std::shared_ptr<Data>;
        auto made = [this](std::string_view name, const std::string& arguments, bool automatic = true) {
            trace.push_back("build " + std::string(name) + " " + arguments);
            return std::shared_ptr<AbstractCommand>(Wire(std::string(name), automatic));
        };
        auto at = [](int64_t time) { return "at " + std::to_string(time); };
        CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string, std::string>(
            std::string(Listener::SetStageMapAutoName),
            [=](int64_t t, Alliance, std::string player, std::string map, std::string season) {
                return made(Listener::SetStageMapAutoName, at(t) + " " + player + " " + map + " " + season);
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::shared_ptr<PushGveData>>(
            std::string(Listener::AutoPushGveName), [=](int64_t t, Player p, std::shared_ptr<PushGveData> push) {
                return made(Listener::AutoPushGveName, at(t) + " " + p->Id + " " + push->GveId);
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::string, GveDataStatus>(
            std::string(Listener::AutoGveEndName), [=](int64_t t, Player p, std::string map, GveDataStatus status) {
                return made(Listener::AutoGveEndName,
                            at(t) + " " + p->Id + " " + map + " " + std::to_string(static_cast<int>(status)));
            });
        CommandCatalogue::AddTyped<int64_t, Player>(std::string(Listener::RefreshGveEndName), [=](int64_t t, Player p) {
            return made(Listener::RefreshGveEndName, at(t) + " " + p->Id, false);
        });
        for (std::string_view name : {Listener::ClaimFinalRewardAutoName, Listener::ClaimSuperRewardAutoName})
            CommandCatalogue::AddTyped<int64_t, Alliance>(std::string(name),
                                                          [=](int64_t t, Alliance) { return made(name, at(t)); });
        CommandCatalogue::AddTyped<int64_t, Alliance>(std::string(Listener::GetAllianceWarInfoName),
                                                      [=](int64_t t, Alliance) {
                                                          return made(Listener::GetAllianceWarInfoName, at(t), false);
                                                      });
        CommandCatalogue::AddTyped<int64_t, Alliance, int32_t, int32_t>(
            std::string(Listener::SettlementUpdateAutoName), [=](int64_t t, Alliance, int32_t score, int32_t degree) {
                return made(Listener::SettlementUpdateAutoName,
                            at(t) + " " + std::to_string(score) + " " + std::to_string(degree));
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::shared_ptr<WarScheduleTime>>(
            std::string(Listener::UserDataAutoRefreshName),
            [=](int64_t t, Player p, std::shared_ptr<WarScheduleTime> entry) {
                return made(Listener::UserDataAutoRefreshName,
                            at(t) + " " + p->Id + (entry ? " with an entry" : " without an entry"));
            });
    }

    // The command of the wire name as the pipeline runs it, with the change information of its local check
    // (an automatic command, such as a push) or of its reply (a sent one); the reaction is routed to that kind.
    void Run(const std::string& name, Kind kind, Reaction reaction, CommandChangeInfo info) {
        routes = {{name, kind, reaction}};
        auto command = Wire(name, kind == Kind::LocalCheckSuccess);
        (kind == Kind::LocalCheckSuccess ? command->localInfo : command->replyInfo) = std::move(info);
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
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= requests; }, 10s)) << requests;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // An event subscriber that notes its name in the trace.
    template <class... Args>
    void Hear(Event<Args...>& event, const std::string& name) {
        event.Add([this, name](Args...) { trace.push_back("event " + name); });
    }

    struct Route {
        std::string name;
        Kind kind;
        Reaction reaction;
    };
    std::vector<Route> routes;
    std::vector<std::string> trace;
};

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
    for (ForcePopEnum type : {ForcePopEnum::Titan, ForcePopEnum::Pvp, ForcePopEnum::Tournament,
                              ForcePopEnum::ChallengeEvent, ForcePopEnum::WorldBoss}) {
        SCOPED_TRACE(static_cast<int>(type));
        trace.clear();
        Run("push_force_pop", Kind::LocalCheckSuccess, &Listener::PushForcePopSuccess, Pop(type, true));
        h.StepFrames(3);
        EXPECT_EQ(trace, std::vector<std::string>{"push_force_pop local check"});
    }
    trace.clear();
    Run("push_force_pop", Kind::LocalCheckSuccess, &Listener::PushForcePopSuccess, std::make_shared<std::string>("2"));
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
    const std::vector<Case> cases = {
        {"without its war part",
         false,
         {"push_force_pop local check", "build get_alliance_war_info at 1000", "get_alliance_war_info local check",
          "event PushAllianceWarForcePopupEvent", "get_alliance_war_info reply"}},
        {"with its war part",
         true,
         {"push_force_pop local check", "build get_alliance_war_info at 1000", "get_alliance_war_info local check",
          "build alliance_war_settlement_update_auto at 1000 340 7",
          "alliance_war_settlement_update_auto local check", "event PushAllianceWarForcePopupEvent",
          "get_alliance_war_info reply"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        trace.clear();
        Run("push_force_pop", Kind::LocalCheckSuccess, &Listener::PushForcePopSuccess,
            Pop(ForcePopEnum::AllianceWar, cases[i].withWar));
        UntilAnswered(i + 1);
        EXPECT_EQ(trace, cases[i].trace);
        EXPECT_EQ(Received().back(), "get_alliance_war_info");
    }
}

TEST_F(ModelViewRespondTest, TheCoopStatusChangeEndsTheMapAndRefreshesItOnlyWhenNotOpenedBeforeTheEvent) {
    GveTimeAutoAllianceCommandBack heard;
    Listener::GveStatusAutoChangeEvent.Add([&](const GveTimeAutoAllianceCommandBack& back) {
        heard = back;
        trace.push_back("event GveStatusAutoChangeEvent");
    });
    for (GveDataStatus status : {GveDataStatus::Lock, GveDataStatus::NotOpened, GveDataStatus::Preparing,
                                 GveDataStatus::Fighting, GveDataStatus::Settlement}) {
        const std::string number = std::to_string(static_cast<int>(status));
        SCOPED_TRACE(number);
        trace.clear();
        const size_t before = server.Requests().size();
        Run("gve_time_alliance_auto", Kind::LocalCheckSuccess, &Listener::GveEndEventCommand,
            std::make_shared<GveTimeAutoAllianceCommandBack>(GveTimeAutoAllianceCommandBack{"map7", status}));
        std::vector<std::string> expected = {"gve_time_alliance_auto local check",
                                             "build auto_gve_end at 1000 p1 map7 " + number, "auto_gve_end local check"};
        if (status == GveDataStatus::NotOpened) {
            UntilAnswered(before + 1);
            expected.insert(expected.end(), {"build refresh_gve_end at 1000 p1", "refresh_gve_end local check"});
        }
        expected.push_back("event GveStatusAutoChangeEvent");
        if (status == GveDataStatus::NotOpened) expected.push_back("refresh_gve_end reply");
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(heard, (GveTimeAutoAllianceCommandBack{"map7", status}));
        EXPECT_EQ(server.Requests().size(), before + (status == GveDataStatus::NotOpened ? 1 : 0));
    }
}

TEST_F(ModelViewRespondTest, TheReactionsWithWorkExecuteTheirCommandBeforeTheEventExceptTheAutoRefresh) {
    auto push = std::make_shared<PushGveData>();
    push->GveId = "map3";
    push->GveStageIds = {"s1", "s2"};
    std::vector<std::string> stages;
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
        Reaction reaction;
        CommandChangeInfo info;
        std::vector<std::string> after;  // the trace after the command's own success
    };
    const std::vector<Case> cases = {
        {"set_gve_map",
         Kind::Response,
         &Listener::SetGveMapSuccess,
         std::make_shared<std::pair<std::string, std::string>>("map2", "season9"),
         {"build set_stage_map_auto at 1000 p1 map2 season9", "set_stage_map_auto local check",
          "event SelectionGveMapSuccess"}},
        {"push_gve_stage",
         Kind::LocalCheckSuccess,
         &Listener::PushGveStageData,
         push,
         {"build auto_push_gve at 1000 p1 map3", "auto_push_gve local check", "event GvePushStageDataEvent"}},
        {"claim_alliance_war_final_reward",
         Kind::Response,
         &Listener::ClaimAllianceWarRewardSuccess,
         std::make_shared<YieldResult>(),
         {"build claim_alliance_war_final_reward_auto at 1000", "claim_alliance_war_final_reward_auto local check",
          "event ClaimAllianceWarRewardEvent"}},
        {"claim_alliance_war_super_treasure_reward",
         Kind::Response,
         &Listener::ClaimAllianceWarSuperRewardSuccess,
         std::make_shared<YieldResult>(),
         {"build claim_alliance_war_super_treasure_reward_auto at 1000",
          "claim_alliance_war_super_treasure_reward_auto local check", "event ClaimAllianceWarSuperRewardEvent"}},
        {"alliance_war_auto_refresh",
         Kind::LocalCheckSuccess,
         &Listener::AllianceWarAutoRefreshSuccess,
         {},
         {"event AllianceWarAutoRefreshEvent", "build AllianceWarUserDataAutoRefreshCommand at 1000 p1 with an entry",
          "AllianceWarUserDataAutoRefreshCommand local check"}},
        {"push_alliance_war_match_result",
         Kind::LocalCheckSuccess,
         &Listener::PushAllianceWarMatchResultEvent,
         {},
         {"build get_alliance_war_info at 1000", "get_alliance_war_info local check"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        Run(c.name, c.kind, c.reaction, c.info);
        std::vector<std::string> expected = {std::string(c.name) + " local check"};
        if (c.kind == Kind::Response) expected.push_back(std::string(c.name) + " reply");
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(trace, expected);
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"s1", "s2"}));
    UntilAnswered(4);
    EXPECT_EQ(Received(), (std::vector<std::string>{"set_gve_map", "claim_alliance_war_final_reward",
                                                    "claim_alliance_war_super_treasure_reward",
                                                    "get_alliance_war_info"}));
}
