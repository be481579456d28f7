// The alliance commands end to end: the real command pipeline over the websocket transport against the
// loopback game server (requests recorded with their keys in order, replies scripted), the real push listener
// for the pushes, and the real response routing for the follow-ups it runs. Design data (the alliance section,
// the avatar table) is built here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/commands/AlliancePushCommands.h"
#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/MainThreadDelegateAction.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "net/AbstractAllianceCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "player/records/PlayerInfoRecords.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace alliance_commands_test {

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Trace = std::vector<std::string>;
using L = ViewRespondListener;

// The held clock of the tests. SetUp stores it as the manager's time, and the player's update_time
// and the new mirror start from the same value, so a command made at Now is level with the data it
// changes. The expected request texts spell it as "time":1000, so a new value here means editing
// those texts too.
constexpr int64_t Now = 1000;
// Wait between two invitation cards, put into the alliance design data. After a card at 500 the
// next one is accepted from 500 + 3600 = 4100 on; 4099 is still refused.
constexpr int32_t ReleaseDuration = 3600;

// A sent alliance command of any wire name: the stand-in of a feature that registers it elsewhere.
class WireAllianceCommand : public AbstractAllianceCommand {
public:
    // The mirror must not be null: its UserDataId is read while the base is being constructed. For
    // the same reason the pointer is copied into the base call and not moved, since both arguments
    // use it.
    WireAllianceCommand(int64_t time, std::shared_ptr<AllianceData> alliance, std::string name)
        : AbstractAllianceCommand(time, alliance, alliance->UserDataId), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    Json RequestData() const override { return Json::array({name_, GetCommonRequestParam()}); }
    int32_t GetResultCode() override { return 0; }
    // Leaves no change information behind and touches no player or alliance data. The tests use
    // the command only as something a registered builder can return.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

private:
    std::string name_;
};

// The laurel is the value that matters: the mirror ranks members by it. alliance_id is a7 even
// when a test places the record in the reply of a8 or a9, so no expectation should be built on
// that field. The nickname follows from the id, "p3" giving "n-p3".
Json Member(const std::string& id, int32_t laurel) {
    return Json{{"id", id}, {"alliance_id", "a7"}, {"nickname", "n-" + id}, {"arena_laurel", laurel}};
}

// The show reply of the own alliance: three members, the second of whom leads.
Json OwnShowReply() {
    // Several tests depend on these values. Laurels 50, 80 and 70 put p2 first in rank although p1
    // comes first by id. release_time 500 is the last card for the invitation test. Position "0"
    // belongs to the leader. member_team_score is a number here and is expected back as the text
    // "4321".
    return Json{{"alliance",
                 {{"id", "a7"},
                  {"alliance_name", "Rooks"},
                  {"statement", "old"},
                  {"leader_id", "p2"},
                  {"cur_members_num", 3},
                  {"release_time", 500}}},
                {"all_members", {{"p1", Member("p1", 50)}, {"p2", Member("p2", 80)}, {"p3", Member("p3", 70)}}},
                {"positions", {{"p1", "2"}, {"p2", "0"}, {"p3", "3"}}},
                {"applications", {{"p9", 990}}},
                {"gve_datas", {{"g1", {{"start_time", 40}}}}},
                {"member_team_score", 4321}};
}

// Each test starts with player p1 in alliance a7, a mirror that has not been fetched, and a
// connected loopback server. A test scripts replies, runs a command or a push, and compares the
// trace, the recorded requests and the data. In the trace, 0 after the name marks the local
// execution, 1 the accepted server reply and 2 a refusal by the server.
class AllianceCommandsTest : public ::testing::Test {
protected:
    AllianceCommandsTest() : server(testsupport::GameServer::WakingHarness(h)) {}

    // The order matters. Statics are cleared first, so the registrations, the clock and the mirror
    // set further down survive; clearing later would wipe them. The design data is loaded before a
    // command can ask for the creation cost or the card wait. A failed connection ends SetUp at
    // the assertion, with the player and the mirror still null.
    void SetUp() override {
        ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        data.Setting.Alliance = std::make_shared<::Alliance>();
        // Creating an alliance costs 100 gems against the 150 the player is given below, so one
        // creation leaves 50, and a player with 99 is refused.
        data.Setting.Alliance->CreateCost = std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", 100]]])"));
        data.Setting.Alliance->ReleaseDuration = ReleaseDuration;
        data.Add("PlayerAvatar", testsupport::PlayerDesignData::AvatarRow("av1", 1, 0));
        data.Load();
        RegisterAllianceCommands();
        RegisterAllianceChatRoutes();
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "level": 5, "update_time": 1000, "alliance_id": "a7", "channel_gem": {"free": 150}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        // The mirror knows its id but GetData is still false. Pushes leave it unchanged in this
        // state, so tests about patching call Fetch first.
        alliance = std::make_shared<AllianceData>("a7", Now, "p1");
        UserDataUpdateManager::AllianceInstance = alliance;
        // Alliance commands need this address to go to the server. With it unset they are answered
        // locally within Execute, as the first test shows.
        AbstractAllianceCommand::ServerIp = "127.0.0.1";
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Writes each success as "ok name kind", with " +info" when the change information holds
        // something. Expected traces compare the whole list in order, so follow-up commands run by
        // the routing show up there as well.
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                trace.push_back("ok " + c.Name().value_or("?") + " " + std::to_string(static_cast<int>(kind)) +
                                (info.HasValue() ? " +info" : ""));
                // Overwritten by each success, including one whose information is empty. It
                // therefore describes the last event only and has to be read before another
                // command runs.
                lastInfo = info;
            });
        // Failures carry their code at the end: "fail leave_alliance 2 30020" is a refusal by the
        // server with code 30020, while kind 0 means the local check stopped the command.
        fail_ = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            trace.push_back("fail " + c.Name().value_or("?") + " " + std::to_string(static_cast<int>(kind)) + " " +
                            std::to_string(code));
        });
        h.Step();
    }
    // The two subscriptions go first because their handlers write into this fixture, which is
    // about to be destroyed. The statics follow, since tests add handlers that refer to their own
    // local variables and do not take them off themselves.
    void TearDown() override {
        success_.Reset();
        fail_.Reset();
        ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }
    // Runs before and after each test, so that a test neither inherits registrations, events or
    // the mirror from the one before nor leaves its own behind. A new static that the commands or
    // the routing use has to be reset here too.
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        CommandCatalogue::Clear();
        RespondRoutes::Clear();
        L::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        AbstractAllianceCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        ServerPushMessageListener::Hooks::AllianceFactory = nullptr;
        ServerPushMessageListener::Hooks::ChatFactory = nullptr;
    }

    // Executes a sent command and runs until the server has answered it and the reply is handled.
    void Send(const std::shared_ptr<AbstractCommand>& command) {
        // The count is taken before Execute, and the growth is awaited before the pending count.
        // Right after Execute nothing may be pending yet, so waiting for zero alone could end
        // before the request has left. A command that is refused locally never raises the count
        // and would run into the ten seconds; such tests call Execute directly. The three frames
        // at the end give the routing time for its follow-ups.
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > before; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // The requests the server received, as "name {parameters}".
    Trace Received() const {
        // The parameters are ordered JSON, so the dump keeps the keys in the order in which they
        // were sent. Comparing this text checks key order and value types as well as the values.
        Trace lines;
        for (const auto& request : server.Requests()) lines.push_back(request.name + " " + request.parameters.dump());
        return lines;
    }
    // The push listener on the test's connection, hearing the given alliance names (its defaults when empty).
    void Listen(std::vector<std::string> allianceNames = {}) {
        // The node stays inactive until the connection and the names are set, so the listener only
        // becomes active fully configured. Each call creates another listener; a test that calls
        // this twice has to switch the first one off, or both would hear the same push.
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
        node->SetActive(false);
        listener = node->AddComponent<ServerPushMessageListener>();
        listener->ConnectWebSocketField = network->Connection;
        listener->ListenAllianceCommandNames = std::move(allianceNames);
        node->SetActive(true);
    }
    // Pushes, then a marker that the test hears itself, so every push before it has been handled; then the
    // routing's reactions of the frame.
    void PushAndSettle(const std::string& name, Json members) {
        // This relies on the connection delivering pushes in the order they were sent: once the
        // marker is heard, the push before it has been through the listener. The handler refers to
        // the local flag, so it is taken off again before the function returns.
        server.Push(name, std::move(members));
        bool marked = false;
        const EventToken token = network->Connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        network->Connection->Off("marker", token);
        h.StepFrames(3);
    }
    // The mirror fetched once from OwnShowReply.
    void Fetch() {
        // The empty id asks for the own alliance and is sent as a7. The trace is cleared so that
        // expectations start after the fetch, but the server's request list is not: a test that
        // counts requests later has to include this show.
        server.Reply("show_alliance", OwnShowReply());
        Send(std::make_shared<AllianceShowCommand>(Now, alliance, std::string()));
        trace.clear();
    }
    std::vector<std::string> MemberIds() const {
        std::vector<std::string> ids;
        for (const auto& [id, member] : alliance->AllianceMemberData) ids.push_back(id);
        return ids;
    }

    // Declaration order is part of the setup. The harness comes first because the server and the
    // UI fixture are built from it, and members are destroyed in reverse, so it also outlives
    // them.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    testsupport::LogCapture log;
    std::shared_ptr<UserData> user;
    std::shared_ptr<AllianceData> alliance;
    // Points to the component of the most recent Listen call. The scene node owns it, so the
    // fixture does not delete it.
    ServerPushMessageListener* listener = nullptr;
    Trace trace;
    CommandChangeInfo lastInfo;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
};

}  // namespace

// ---- The base and the factory.

TEST_F(AllianceCommandsTest, WithoutTheAllianceAddressNothingIsSentAndTheLocalReplyAnswersAtOnce) {
    AbstractAllianceCommand::ResetStaticFields();
    // The trace is compared before a frame has run, which proves that both the local step and the
    // reply step happen inside Execute. The frames afterwards give a late request the chance to
    // appear before the empty list is checked.
    std::make_shared<SearchAllianceCommand>(Now, alliance, "p1", "rook")->Execute();
    EXPECT_EQ(trace, (Trace{"ok search_alliances 0", "ok search_alliances 1 +info"}));
    h.StepFrames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AllianceCommandsTest, RequestsStartWithTimeAndPlayerThenTheirOwnKeys) {
    // Puts the last card at 1000 - 3600 = -2600, so a card at 1000 falls exactly on the end of the
    // wait and is accepted. The release command is the only one of the four that looks at this.
    alliance->ReleaseTime = Now - ReleaseDuration;
    Send(std::make_shared<AllianceShowCommand>(Now, alliance, "a9"));
    Send(std::make_shared<SearchAllianceCommand>(Now, alliance, "p1", "rook"));
    Send(std::make_shared<ReleaseInvitationCardCommand>(Now, alliance, "p1", GdsEnumChatChannel::Kingdom, "en", "hi"));
    Send(std::make_shared<UserAppointMemberCommand>(Now, user, "p2", "1"));
    EXPECT_EQ(
        Received(),
        (Trace{
            R"(show_alliance {"time":1000,"player_id":"p1","alliance_id":"a9"})",
            R"(search_alliances {"time":1000,"player_id":"p1","query_keywords":"rook"})",
            R"(release_invitation_card {"time":1000,"player_id":"p1","alliance_id":"a7","channel":1,"language":"en","content":"hi"})",
            R"(appoint_member {"time":1000,"player_id":"p1","member_id":"p2","position":"1"})",
        }));
}

TEST_F(AllianceCommandsTest, TheFactoryBuildsByNameAndReadsTheSearchPushsOwnTimeAndPlayer) {
    EXPECT_EQ(StringEnum::GetStringValue(AllianceEnum::PushAllianceType::ChangeMemberPos), "change_member_position");
    // A value without a name gives an empty optional, not an exception and not an empty string.
    EXPECT_EQ(StringEnum::GetStringValue(static_cast<AllianceEnum::PushAllianceType>(9)), std::nullopt);

    // Three different sources of time are kept apart here: 1000 is the held clock, 1500 the mirror
    // and 1700 the pushed object. The search command must end up with 1700 and p4 from the object
    // although p1 is passed in, while push_alliance, whose object has no time, takes 1500.
    alliance->UpdateTime = 1500;
    auto search = AlliancePushFactory::GetCommandFromStringFunc(
        alliance, "search_alliances", Json{{"time", 1700}, {"player_id", "p4"}, {"query_keywords", "k"}}, "p1");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->Time, 1700);
    EXPECT_EQ(search->RequestData().dump(),
              R"(["search_alliances",{"time":1700,"player_id":"p4","query_keywords":"k"}])");
    auto push = AlliancePushFactory::GetCommandFromStringFunc(alliance, "push_alliance", Json::object(), "p1");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->Time, 1500) << "the mirror's time";
    EXPECT_TRUE(push->Auto());
    // A known name that nobody has registered a builder for gives null; a name the factory does
    // not know throws. The listener has to cope with both, and the next test shows that it does.
    EXPECT_EQ(AlliancePushFactory::GetCommandFromStringFunc(alliance, "push_titan", Json::object(), "p1"), nullptr);
    EXPECT_THROW(AlliancePushFactory::GetCommandFromStringFunc(alliance, "push_nothing", Json::object(), "p1"),
                 ArgumentOutOfRangeException);

    // A war feature's typed builder receives the factory's arguments.
    std::string heard;
    // The template arguments have to match what the factory passes: time, mirror, player id and
    // the pushed object. The time that arrives is the mirror's 1500 and not the held clock. Once
    // this row exists, the name that gave null above builds a command.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<AllianceData>, std::string, Json>(
        "push_titan", [&](int64_t t, std::shared_ptr<AllianceData> a, std::string id, Json object) {
            heard = std::to_string(t) + " " + (a == alliance ? "mirror " : "other ") + id + " " + object.dump();
            return std::shared_ptr<AbstractCommand>(std::make_shared<WireAllianceCommand>(t, a, "push_titan"));
        });
    EXPECT_TRUE(AlliancePushFactory::GetCommandFromStringFunc(alliance, "push_titan", Json{{"k", 1}}, "p1"));
    EXPECT_EQ(heard, R"(1500 mirror p1 {"k":1})");
    EXPECT_TRUE(CommandCatalogue::Check(Now, alliance).empty()) << "pushable rows build automatic commands";
}

// Covers both ways a push can fail to become a command, the missing builder and the unknown name.
// In each case an error is logged, no command is executed and the listener goes on, since the
// second push still arrives after the first.
TEST_F(AllianceCommandsTest, TheListenerDropsUnbuiltAndUnknownPushesAndDoesNotHearAPushedSetting) {
    Listen({"push_alliance", "push_titan", "push_unknown"});
    PushAndSettle("push_titan", Json::object());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_titan builds no command"));
    PushAndSettle("push_unknown", Json::object());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_unknown is dropped"));
    EXPECT_TRUE(trace.empty());

    // The first listener hears its own list of names, so it is switched off before a second one
    // with the default list takes over.
    listener->GetNode()->SetActive(false);
    Listen();
    EXPECT_EQ(listener->ListenAllianceCommandNames,
              (std::vector<std::string>{"push_teams", "push_alliance_war_player", "push_alliance_war_match_result",
                                        "push_alliance"}))
        << "the pushable rows of the alliance family";
    // set_alliance is a command the player sends and is not among the default names above. The
    // push therefore finds no hearer: no trace line, and no request sent in the player's name.
    PushAndSettle("set_alliance", Json{{"time", Now}, {"player_id", "p1"}, {"statement", "x"}});
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(server.Requests().empty()) << "a pushed setting sends nothing for the player";
}

// ---- Alliance-server commands.

TEST_F(AllianceCommandsTest, TheOwnShowMergesAnotherShowIsHandedToItsScreen) {
    std::vector<std::shared_ptr<AllianceData>> shown;
    int ownLoaded = 0;
    L::AllianceInfoViewLoadingEvent.Add([&](const std::shared_ptr<AllianceData>& a) { shown.push_back(a); });
    L::AllianceViewLoadingEvent.Add([&] { ++ownLoaded; });
    // One scripted function serves both shows and picks the reply by the requested id. The second
    // reply gives the position as the number 0 and the score as the text "77", the reverse of the
    // first, so the test also covers that both forms end up as text.
    server.Reply("show_alliance", [](const testsupport::GameServer::Request& request) {
        if (request.parameters.at("alliance_id") == "a7") return OwnShowReply();
        return Json{{"alliance", {{"id", "a9"}, {"alliance_name", "Bishops"}}},
                    {"all_members", {{"q1", Member("q1", 10)}}},
                    {"positions", {{"q1", 0}}},
                    {"member_team_score", "77"}};
    });

    Send(std::make_shared<AllianceShowCommand>(1010, alliance, std::string()));
    EXPECT_EQ(trace, (Trace{"ok show_alliance 0", "ok show_alliance 1"}));
    EXPECT_TRUE(alliance->GetData);
    EXPECT_EQ(alliance->AllianceName, "Rooks");
    EXPECT_EQ(alliance->GetAllianceDataTime, 1010);
    EXPECT_EQ(MemberIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
    // Rank 1 goes to the highest laurel: p2 has 80 against 70 and 50, although it is the second
    // member by id.
    EXPECT_EQ(alliance->AllianceMemberData.at("p2")->RankInAlliance, 1);
    EXPECT_EQ(alliance->AllianceMemberData.at("p1")->PlayerPosId, "2");
    EXPECT_EQ(alliance->Applications.size(), 1u);
    EXPECT_TRUE(alliance->GveData.contains("g1"));
    EXPECT_EQ(CommonData::AllianceTeamScore, "4321");
    EXPECT_EQ(ownLoaded, 1);

    alliance->UpdateTime = 1020;  // the executor brings the mirror to the command's time
    // The text is taken after the clock has been moved to 1020, so the move itself cannot show up
    // as a difference. What remains to be compared is whether the reply for a9 wrote anything into
    // the mirror.
    const std::string before = alliance->ToString();
    Send(std::make_shared<AllianceShowCommand>(1020, alliance, "a9"));
    EXPECT_EQ(alliance->ToString(), before) << "another alliance leaves the mirror untouched";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->AllianceName, "Bishops");
    EXPECT_EQ(shown[0]->AllianceMemberData.at("q1")->PlayerPosId, "0");
    // The team score is one shared static and not part of the mirror. Looking at another alliance
    // replaces the own 4321 with 77, even though the mirror stays as it was.
    EXPECT_EQ(CommonData::AllianceTeamScore, "77");
    EXPECT_EQ(ownLoaded, 1);
}

// The reply has no alliance key and a null member list. The mirror must stay unfetched, so that
// later pushes are still ignored, but the loading event has to fire all the same or the screen
// would wait for good.
TEST_F(AllianceCommandsTest, AShowReplyWithoutAnAllianceIsLoggedAndStillAnswersTheScreen) {
    int ownLoaded = 0;
    L::AllianceViewLoadingEvent.Add([&] { ++ownLoaded; });
    server.Reply("show_alliance", Json{{"all_members", nullptr}});
    const std::string before = alliance->ToString();
    Send(std::make_shared<AllianceShowCommand>(Now, alliance, std::string()));
    EXPECT_EQ(alliance->ToString(), before);
    EXPECT_FALSE(alliance->GetData);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no alliance object"));
    EXPECT_EQ(ownLoaded, 1) << "the waiting screen goes on";
}

// The statement consists only of blanks, one of which takes three UTF-8 bytes. A trim that knew
// only single-byte blanks would leave that one standing, and both the request and the mirror would
// hold a statement that is not empty.
TEST_F(AllianceCommandsTest, ABlankStatementIsSentAndStoredEmpty) {
    Fetch();
    Send(std::make_shared<SetAllianceCommand>(Now, alliance, "p1", "Rooks II", "desc", " \t\xE3\x80\x80", "3", "4", "1",
                                              true, 200, "en"));
    EXPECT_EQ(
        Received().back(),
        R"(set_alliance {"time":1000,"player_id":"p1","alliance_id":"a7","alliance_name":"Rooks II","description":"desc","statement":"","flag":"3","icon":"4","join_type":"1","war_type":true,"required_trophies":200,"language":"en"})");
    EXPECT_EQ(alliance->AllianceStatement, "");
    EXPECT_EQ(alliance->AllianceName, "Rooks II");
    EXPECT_EQ(alliance->AllianceRequiredTrophies, 200);
    EXPECT_EQ(trace, (Trace{"ok set_alliance 0", "ok set_alliance 1 +info"}));
    // Compares the pointers: the change information carries the mirror object itself and not a
    // copy with equal contents.
    EXPECT_EQ(lastInfo.As<AllianceData>(), alliance);
}

TEST_F(AllianceCommandsTest, AnInvitationCardWaitsTheReleaseDuration) {
    Fetch();  // the last card at 500
    // One before the end of the wait: 4099 is less than 500 + 3600 = 4100. The refusal comes from
    // the local check, so the command is executed directly, because Send would wait for a request
    // that never leaves.
    std::make_shared<ReleaseInvitationCardCommand>(500 + ReleaseDuration - 1, alliance, "p1",
                                                   GdsEnumChatChannel::Global, "en", "join")
        ->Execute();
    h.StepFrames(3);
    EXPECT_EQ(trace, (Trace{"fail release_invitation_card 0 100"}));
    EXPECT_EQ(server.Requests().size(), 1u) << "only the show";

    Send(std::make_shared<ReleaseInvitationCardCommand>(500 + ReleaseDuration, alliance, "p1",
                                                        GdsEnumChatChannel::Global, "en", "join"));
    EXPECT_EQ(server.Requests().back().name, "release_invitation_card");
    // The accepted card starts the next wait from the command's own time, 4100, and not from the
    // held clock at 1000.
    EXPECT_EQ(alliance->ReleaseTime, 500 + ReleaseDuration);
    EXPECT_EQ(alliance->MessageContent, "join");
}

TEST_F(AllianceCommandsTest, SearchResultsReachTheSearchScreen) {
    std::vector<std::string> names;
    L::AllianceSearchLoadingEvent.Add([&](const std::vector<std::shared_ptr<SearchData>>& list) {
        for (const auto& item : list) names.push_back(item->AllianceName + ":" + std::to_string(item->TitanStar));
    });
    // Item A has a star count, item B has none and gives 0. Its score of 9 is there to show that
    // the score is not used in place of the missing count.
    server.Reply("search_alliances", Json{{"alliance_items", Json::array({{{"alliance_name", "A"}, {"titan_star", 3}},
                                                                          {{"alliance_name", "B"}, {"score", 9}}})}});
    Send(std::make_shared<SearchAllianceCommand>(Now, alliance, "p1", "x"));
    EXPECT_EQ(names, (std::vector<std::string>{"A:3", "B:0"}));
}

// ---- The alliance push.

TEST_F(AllianceCommandsTest, ThePushPatchesAFetchedMirrorByKind) {
    // One push with the state expected right after it. Every case starts from the three members of
    // OwnShowReply, so unchanged values read as p1, p2 and p3, leader p2 and count 3.
    struct Case {
        const char* name;
        Json push;
        std::vector<std::string> members;
        std::string positions;  // the positions map as JSON
        std::string leader;
        int32_t memberNum;
        bool mirrorInfo;  // the change information is the mirror (else nothing)
        std::string p3;   // p3's "nickname/position" after the push
    };
    const Json p4 = Member("p4", 60);
    Json renamed = Member("p3", 99);
    renamed["nickname"] = "Renamed";
    const std::string kept = R"({"p1":"2","p2":"0","p3":"3"})";
    const std::vector<std::string> three = {"p1", "p2", "p3"};
    // In the delete case the changes are taken in the order written. p3 is removed, then p1 turns
    // out to be the own player and the work stops, so p2 stays, the count is 3 - 1 = 2 and no
    // information is given. In the leader case p3 gets position "0" and becomes leader, p2 keeps
    // its old "0", and p9 adds no entry because it is not a member.
    const Case cases[] = {
        {"delete another, the own player and a third",
         {{"change_type", "delete_member"}, {"member_change", {{"p3", "-1"}, {"p1", "-1"}, {"p2", "-1"}}}},
         {"p1", "p2"},
         R"({"p1":"2","p2":"0"})",
         "p2",
         2,
         false,
         "(none)"},
        {"add a new member",
         {{"change_type", "add_member"}, {"member_change", {{"p4", "4"}}}, {"member", p4}},
         {"p1", "p2", "p3", "p4"},
         kept,
         "p2",
         4,
         true,
         "n-p3/3"},
        {"add without its member record",
         {{"change_type", "add_member"}, {"member_change", {{"p4", "4"}}}, {"member", nullptr}},
         three,
         kept,
         "p2",
         3,
         true,
         "n-p3/3"},
        {"a new record for p3 keeps its position",
         {{"change_type", "change_member_base"}, {"member", renamed}},
         three,
         kept,
         "p2",
         3,
         true,
         "Renamed/3"},
        {"a new record without the record",
         {{"change_type", "change_member_base"}, {"member", nullptr}},
         three,
         kept,
         "p2",
         3,
         true,
         "n-p3/3"},
        {"make p3 the leader",
         {{"change_type", "change_member_position"}, {"member_change", {{"p3", "0"}, {"p9", "1"}}}},
         three,
         R"({"p1":"2","p2":"0","p3":"0"})",
         "p3",
         3,
         true,
         "n-p3/0"},
        {"an unknown kind",
         {{"change_type", "rename"}, {"member_change", {{"p3", "0"}}}},
         three,
         kept,
         "p2",
         3,
         true,
         "n-p3/3"},
    };
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delete case leaves the player without an alliance and the mirror emptied, so each
        // case gets a new mirror, the id a7 again and a fresh fetch. The single listener serves
        // all of them.
        alliance = std::make_shared<AllianceData>("a7", Now, "p1");
        UserDataUpdateManager::AllianceInstance = alliance;
        user->AllianceId = "a7";
        Fetch();
        // The state is recorded inside the success event, because the routing reacts after it. For
        // the own removal it empties the mirror, and a look after PushAndSettle would no longer
        // show what the push itself had done.
        std::vector<std::string> atPush;
        std::string positionsAtPush, leaderAtPush, p3AtPush = "(none)";
        int32_t numAtPush = -1;
        const auto token =
            AbstractCommand::ExecuteSuccessEvent.Subscribe([&](AbstractCommand& cmd, Kind, const CommandChangeInfo&) {
                // The event is shared by all commands, so follow-ups of the routing have to be
                // skipped or they would overwrite the recorded state.
                if (cmd.Name() != "push_alliance") return;
                atPush = MemberIds();
                positionsAtPush = Json(alliance->AllianceMemberPos).dump();
                leaderAtPush = alliance->LeaderId;
                numAtPush = alliance->CurrentMemberNum;
                // A null result means that p3 is no longer a member, and the text stays "(none)",
                // which is what the delete case expects.
                if (auto* p3 = alliance->AllianceMemberData.get("p3"))
                    p3AtPush = (*p3)->PlayerName + "/" + (*p3)->PlayerPosId;
            });
        PushAndSettle("push_alliance", c.push);
        EXPECT_EQ(atPush, c.members);
        EXPECT_EQ(positionsAtPush, c.positions);
        EXPECT_EQ(leaderAtPush, c.leader);
        EXPECT_EQ(numAtPush, c.memberNum);
        EXPECT_EQ(p3AtPush, c.p3);
        EXPECT_EQ(trace, (Trace{std::string("ok push_alliance 0") + (c.mirrorInfo ? " +info" : "")}));
        // The own removal empties the mirror through the routing.
        EXPECT_EQ(user->AllianceId, c.mirrorInfo ? "a7" : "");
        EXPECT_EQ(alliance->GetData, c.mirrorInfo);
    }
}

// Two flags work together. The push sets ChangeStatement on the mirror only if the text differs;
// the routing then takes that flag back and marks the player's statement unread. The first push
// repeats "old" and still has to apply the new trophy limit of 40, so the comparison covers the
// statement alone.
TEST_F(AllianceCommandsTest, ANewStatementIsMarkedUnreadAndARepeatedOneIsNot) {
    Listen();
    Fetch();
    user->ReadAllianceStatement = true;
    const Json base = {{"alliance_name", "Rooks"}, {"statement", "old"}, {"required_trophies", 40}};
    PushAndSettle("push_alliance", {{"change_type", "set_base"}, {"base", base}});
    EXPECT_FALSE(alliance->ChangeStatement);
    EXPECT_TRUE(user->ReadAllianceStatement);
    EXPECT_EQ(alliance->AllianceRequiredTrophies, 40);

    Json fresh = base;
    fresh["statement"] = "new";
    PushAndSettle("push_alliance", {{"change_type", "set_base"}, {"base", fresh}});
    EXPECT_EQ(alliance->AllianceStatement, "new");
    EXPECT_FALSE(alliance->ChangeStatement) << "taken by the routing";
    EXPECT_FALSE(user->ReadAllianceStatement);
}

// Without a snapshot there is nothing a partial push could be merged into, so the mirror ignores
// it. The command still succeeds and reports information. After LeaveAlliance the same must hold,
// or a late push would write the old alliance's name into a mirror the player has already left.
TEST_F(AllianceCommandsTest, APushBeforeTheFirstSnapshotOrAfterLeavingChangesNothing) {
    Listen();
    const Json push = {{"change_type", "set_base"}, {"base", {{"alliance_name", "Other"}, {"statement", "s"}}}};
    std::string before = alliance->ToString();
    PushAndSettle("push_alliance", push);
    EXPECT_EQ(alliance->ToString(), before);
    EXPECT_EQ(trace, (Trace{"ok push_alliance 0 +info"}));

    Fetch();
    alliance->LeaveAlliance();
    before = alliance->ToString();
    PushAndSettle("push_alliance", push);
    EXPECT_EQ(alliance->ToString(), before);
    EXPECT_FALSE(alliance->ChangeStatement);
}

// ---- Membership commands of the player.

TEST_F(AllianceCommandsTest, RefusedLocalChecksChangeNothingAndSendNothing) {
    struct Case {
        const char* name;
        std::string allianceId;
        int32_t gems;
        // Called inside the loop and not while the table is built, so the command is made only
        // after the alliance id and gems of its case have been set. Building it earlier would give
        // it the state of SetUp.
        std::function<std::shared_ptr<AbstractCommand>()> command;
        std::string failure;
    };
    const auto mirror = alliance;
    const auto player = user;
    const Case cases[] = {
        {"join while in an alliance", "a7", 150,
         [&] { return std::make_shared<UserAllianceJoinCommand>(Now, player, "a9", "hi", true); },
         "fail join_alliance 0 700"},
        {"leave without an alliance", "", 150, [&] { return std::make_shared<UserAllianceLeaveCommand>(Now, player); },
         "fail leave_alliance 0 700"},
        {"appoint without an alliance", "", 150,
         [&] { return std::make_shared<UserAppointMemberCommand>(Now, player, "p2", "1"); },
         "fail appoint_member 0 700"},
        {"create without the gems", "", 99,
         [&] {
             return std::make_shared<UserAllianceCreateCommand>(Now, player, "N", "d", "1", "2", "0", 0, "en", "s");
         },
         "fail create_alliance 0 103"},
        {"an invitation card too soon", "a7", 150,
         [&] {
             // Ten after the last card, far short of the 3600 required. The change happens while
             // the command is being made, which is why the loop takes its texts for comparison
             // only afterwards.
             mirror->ReleaseTime = Now - 10;
             return std::make_shared<ReleaseInvitationCardCommand>(Now, mirror, "p1", GdsEnumChatChannel::Global, "en",
                                                                   "x");
         },
         "fail release_invitation_card 0 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->AllianceId = c.allianceId;
        user->ChannelGem->Free = c.gems;
        std::shared_ptr<AbstractCommand> command = c.command();
        const std::string userBefore = user->ToString();
        const std::string allianceBefore = alliance->ToString();
        trace.clear();
        // All cases are stopped by the local check, so there is no request to wait for. The
        // expected line has kind 0, and the texts before and after show that nothing was paid,
        // cleared or stamped on the way.
        command->Execute();
        h.StepFrames(3);
        EXPECT_EQ(trace, (Trace{c.failure}));
        EXPECT_EQ(user->ToString(), userBefore);
        EXPECT_EQ(alliance->ToString(), allianceBefore);
    }
    EXPECT_TRUE(server.Requests().empty());
}

// The work is split in two. The create command changes the player when the reply comes: gems,
// alliance id, join count and the unread mark. The mirror is filled only afterwards, by the
// join_alliance_auto command that the routing runs. The order of the expected trace shows this.
TEST_F(AllianceCommandsTest, CreatingPaysOnTheReplyAndTheRoutingMergesTheNewAlliance) {
    user->AllianceId.clear();
    // Of the two ids only the normal one is set, so the player's dictionary ends up with exactly
    // one entry, "gn". The empty id must not create an entry of its own.
    user->NormalGveId = "gn";
    user->ActivityGveId = "";
    user->JoinAllianceTimes = 2;
    user->ReadAllianceStatement = true;
    alliance = std::make_shared<AllianceData>("", Now, "p1");
    UserDataUpdateManager::AllianceInstance = alliance;
    server.Reply("create_alliance", Json{{"alliance", {{"id", "a8"}, {"alliance_name", "New"}}},
                                         {"all_members", {{"p1", Member("p1", 5)}}},
                                         {"positions", {{"p1", "0"}}},
                                         {"member_team_score", 12}});
    int created = 0;
    L::AllianceCreateSuccessEvent.Add([&] { ++created; });
    auto create = std::make_shared<UserAllianceCreateCommand>(Now, user, "New", "d", "1", "2", "0", 100, "en", "s");
    EXPECT_EQ(
        create->RequestData().dump(),
        R"(["create_alliance",{"time":1000,"player_id":"p1","alliance_name":"New","description":"d","flag":"1","icon":"2","join_type":"0","required_trophies":100,"language":"en","statement":"s"}])");
    create->Execute();
    // No frame has run since Execute, so the reply cannot have been handled yet. The payment of
    // 100 becomes visible further down, when 150 has turned into 50.
    EXPECT_EQ(user->GetGem(), 150) << "paid only on the reply";
    // Waits for the created event as well, because the pending count may still be zero before the
    // request has gone out.
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0 && created > 0; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(user->GetGem(), 50);
    EXPECT_EQ(user->AllianceId, "a8");
    EXPECT_EQ(user->JoinAllianceTimes, 3);
    EXPECT_FALSE(user->ReadAllianceStatement);
    ASSERT_TRUE(user->GvePlayerDataDict);
    EXPECT_EQ(user->GvePlayerDataDict->size(), 1u);
    EXPECT_TRUE(user->GvePlayerDataDict->contains("gn"));
    EXPECT_EQ(CommonData::AllianceTeamScore, "12");
    EXPECT_EQ(trace, (Trace{"ok create_alliance 0", "ok create_alliance 1 +info", "ok join_alliance_auto 0"}));
    EXPECT_EQ(alliance->Id, "a8") << "merged by the routing's follow-up";
    EXPECT_TRUE(alliance->GetData);
    EXPECT_EQ(alliance->AllianceMemberData.at("p1")->PlayerPosId, "0");
    EXPECT_EQ(created, 1);
}

// The scripted reply is the same for both joins and contains the alliance each time. It is the
// last constructor argument that decides: with false the command is an application and ignores the
// content, with true the player enters, the join count goes up and the follow-up fills the mirror.
TEST_F(AllianceCommandsTest, AnApplicationChangesNothingAndAnOpenJoinEntersTheAlliance) {
    user->AllianceId.clear();
    server.Reply("join_alliance", Json{{"alliance", {{"id", "a9"}, {"alliance_name", "Open"}}},
                                       {"gve_player_datas", {{"g1", {{"gve_buy_times", 2}}}}}});
    const std::string before = user->ToString();
    Send(std::make_shared<UserAllianceJoinCommand>(Now, user, "a9", "let me in", false));
    EXPECT_EQ(Received().back(),
              R"(join_alliance {"time":1000,"player_id":"p1","alliance_id":"a9","apply_content":"let me in"})");
    EXPECT_EQ(user->ToString(), before);
    EXPECT_EQ(trace, (Trace{"ok join_alliance 0"})) << "no success event for an application";

    trace.clear();
    Send(std::make_shared<UserAllianceJoinCommand>(Now, user, "a9", "", true));
    EXPECT_EQ(user->AllianceId, "a9");
    EXPECT_EQ(user->JoinAllianceTimes, 1);
    ASSERT_TRUE(user->GvePlayerDataDict);
    EXPECT_EQ(user->GvePlayerDataDict->at("g1").BuyGveEnergyTimes, 2);
    EXPECT_EQ(trace, (Trace{"ok join_alliance 0", "ok join_alliance 1 +info", "ok join_alliance_auto 0"}));
    EXPECT_EQ(alliance->AllianceName, "Open");
    EXPECT_TRUE(alliance->Applications.empty());
}

TEST_F(AllianceCommandsTest, AnOpenJoinMergesIntoAMirrorThatIsAheadOfTheClock) {
    // The mirror was last changed a second ahead of the held clock (stamped with the server time directly).
    user->AllianceId.clear();
    // Puts the mirror at 1001 while the join and the clock stand at 1000. A follow-up stamped with
    // 1000 would be older than the mirror, and the merge has to succeed all the same.
    alliance->Update(Now + 1);
    server.Reply("join_alliance", Json{{"alliance", {{"id", "a9"}, {"alliance_name", "Open"}}}});
    Send(std::make_shared<UserAllianceJoinCommand>(Now, user, "a9", "", true));
    EXPECT_EQ(trace, (Trace{"ok join_alliance 0", "ok join_alliance 1 +info", "ok join_alliance_auto 0"}));
    EXPECT_EQ(alliance->AllianceName, "Open") << "merged, not refused as older than the mirror";
}

TEST_F(AllianceCommandsTest, LeavingClearsTheIdBeforeTheReplyAndARefusalGivesItBack) {
    // The server keeps the reply back until ReleaseHeld, which makes the time between request and
    // reply observable. That is the only moment at which the cleared id can be told apart from one
    // cleared by the reply.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "leave_alliance"});
    server.Reply("leave_alliance", Json{{"wanted_titan_block_time", 7777}});
    std::make_shared<UserAllianceLeaveCommand>(Now, user)->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_EQ(user->AllianceId, "") << "before the reply";
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(user->WantedTitanBlockTimes, 7777);
    EXPECT_EQ(user->AllianceId, "");

    // The player is put back by hand for the second leave, which the server answers with a status.
    // The id is cleared before sending as before, so finding a7 afterwards means the command
    // remembered it and restored it on the failure.
    user->AllianceId = "a7";
    server.Reply("leave_alliance", Json{{"status", 30020}});
    Send(std::make_shared<UserAllianceLeaveCommand>(Now, user));
    // Searches the trace instead of comparing all of it, since the lines of the first leave are
    // still in it.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "fail leave_alliance 2 30020"), trace.end());
    EXPECT_EQ(user->AllianceId, "a7") << "the server kept the player in the alliance";
}

TEST_F(AllianceCommandsTest, ShowPlayerSendsTheTeamKeysOnlyWithATeamAndBuildsTheProfile) {
    struct Case {
        std::string arenaId;
        GdsEnumSpecialTeamType type;
        std::string teamId;
        const char* request;
    };
    // An arena id is sent alone, and the team id without a team type is left out. A team type
    // needs an id as well: RankArena with an empty id adds neither key. The type travels as the
    // text "1" and not as a number.
    const Case cases[] = {
        {"ar1", GdsEnumSpecialTeamType::None, "t1",
         R"({"time":1000,"player_id":"p1","show_player_id":"p5","arena_id":"ar1"})"},
        {"", GdsEnumSpecialTeamType::RankArena, "t1",
         R"({"time":1000,"player_id":"p1","show_player_id":"p5","special_team_type":"1","special_team_id":"t1"})"},
        {"", GdsEnumSpecialTeamType::RankArena, "", R"({"time":1000,"player_id":"p1","show_player_id":"p5"})"},
    };
    // Only the request is of interest, so the command is built and not executed. Element 0 of the
    // request array is the name and element 1 the parameters.
    for (const Case& c : cases)
        EXPECT_EQ(UserShowPlayerCommand(Now, user, "p5", c.arenaId, c.type, c.teamId).RequestData().at(1).dump(),
                  c.request);

    std::shared_ptr<ShowPlayerInfoReturnDataUserData> shown;
    L::AllianceShowPlayerInfoEvent.Add([&](const std::shared_ptr<ShowPlayerInfoReturnDataUserData>& p) { shown = p; });
    // The position comes as the number 3 and is expected as the text "3", the form in which the
    // mirror's members hold it too.
    server.Reply(
        "show_player",
        Json{{"player_info", {{"name", "Eve"}}}, {"position", 3}, {"score", 42}, {"last_client_version", "1.2.3"}});
    Send(std::make_shared<UserShowPlayerCommand>(Now, user, "p5", "", GdsEnumSpecialTeamType::None, ""));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->PlayerPosId, "3");
    EXPECT_EQ(shown->Score, 42);
    EXPECT_EQ(shown->ClientVersion, "1.2.3");
}

// Here the server takes the player in without a command of the player's. The push updates the
// player's record, and the routing then replaces the mirror instead of merging, because the push
// holds only an id and a name. The new mirror has GetData false until a show fetches it.
TEST_F(AllianceCommandsTest, AnAcceptedApplicationEntersTheAllianceWithAFreshMirror) {
    user->AllianceId.clear();
    std::vector<std::string> notices;
    L::PushJoinAllianceEvent.Add([&](const std::string& name) { notices.push_back(name); });
    Listen();
    PushAndSettle(
        "push_join_alliance",
        {{"alliance_id", "a9"}, {"alliance_name", "Knights"}, {"gve_player_datas", {{"g2", Json::object()}}}});
    EXPECT_EQ(trace, (Trace{"ok push_join_alliance 0 +info"}));
    EXPECT_EQ(user->AllianceId, "a9");
    EXPECT_EQ(user->JoinAllianceTimes, 1);
    ASSERT_TRUE(user->GvePlayerDataDict);
    EXPECT_TRUE(user->GvePlayerDataDict->contains("g2"));
    EXPECT_EQ(notices, (std::vector<std::string>{"Knights"}));
    // The fixture's own pointer still refers to the old mirror after the replacement, so the
    // checks from here on go through the manager.
    ASSERT_NE(UserDataUpdateManager::AllianceInstance, alliance) << "the routing made a new mirror";
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance->Id, "a9");
    EXPECT_FALSE(UserDataUpdateManager::AllianceInstance->GetData);
}

// Runs search and join against the shared sample answers instead of replies scripted here, so a
// change to those samples can break it. The join into a1 makes p1 its leader with position "0",
// and the fixture's mirror is merged in place.
TEST_F(AllianceCommandsTest, TheDevelopmentServerFindsItsSampleAllianceAndTakesThePlayerIn) {
    testsupport::AllianceAnswers::Serve(server, Now);
    user->AllianceId.clear();
    std::vector<std::string> found;
    L::AllianceSearchLoadingEvent.Add([&](const std::vector<std::shared_ptr<SearchData>>& list) {
        for (const auto& item : list) found.push_back(item->AllianceId + " " + item->AllianceName);
    });
    Send(std::make_shared<SearchAllianceCommand>(Now, alliance, "p1", ""));
    EXPECT_EQ(found, (std::vector<std::string>{"a1 Loopback Guild", "a3 Quiet Harbour"}))
        << "the open sample alliance first, then the one that takes applications";
    Send(std::make_shared<UserAllianceJoinCommand>(Now, user, "a1", "", true));
    EXPECT_EQ(user->AllianceId, "a1");
    EXPECT_EQ(alliance->Id, "a1");
    EXPECT_TRUE(alliance->GetData);
    EXPECT_EQ(alliance->LeaderId, "p1");
    EXPECT_EQ(alliance->AllianceMemberData.at("p1")->PlayerPosId, "0");
}

// ---- Start and tick.

TEST_F(AllianceCommandsTest, LoginMakesTheMirrorOnceAndRefreshesItWithTheAllianceAndItsWar) {
    // The war info request is the registered command itself.
    server.Reply("show_alliance", OwnShowReply());
    // With no mirror present, login has to make one from the player's record, which gives the ids
    // a7 and p1. The fixture's pointer keeps the earlier object and is not used in this test.
    UserDataUpdateManager::AllianceInstance = nullptr;
    LoginManager::AllianceInit(Now);
    const std::shared_ptr<AllianceData> made = UserDataUpdateManager::AllianceInstance;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Id, "a7");
    EXPECT_EQ(made->UserDataId, "p1");
    // Login sends two requests, the show and the war info. Their arrival is awaited before the
    // pending count, for the same reason as in Send.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 2; }, 10s));
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    EXPECT_EQ(Received(), (Trace{R"(show_alliance {"time":1000,"player_id":"p1","alliance_id":"a7"})",
                                 R"(get_alliance_war_info {"time":1000,"player_id":"p1"})"}));
    EXPECT_TRUE(made->GetData);

    // A re-login keeps the mirror and refreshes it.
    LoginManager::AllianceInit(Now);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 4; }, 10s));
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance, made);

    // The tick advances the mirror's clock.
    ASSERT_TRUE(UserDataUpdateManager::Hooks::UpdateAlliance);
    UserDataUpdateManager::Hooks::UpdateAlliance(*made, Now + 5);
    EXPECT_EQ(made->UpdateTime, Now + 5);
    EXPECT_EQ(UserDataUpdateManager::Hooks::AllianceName(*made), "Rooks");
    // True because the fetched mirror is in place; the next test asks the same question of an
    // unfetched one and gets false.
    EXPECT_TRUE(ForcePopUpManager::AllianceQueries::Loaded());
}

// The mirror is made even without an alliance, so code that reads it finds an object with an empty
// id and GetData false instead of null. The queries have to answer false for it, and the five
// frames would bring a delayed request to light.
TEST_F(AllianceCommandsTest, APlayerWithoutAnAllianceGetsAnEmptyUnfetchedMirrorAndNoRequest) {
    user->AllianceId.clear();
    UserDataUpdateManager::AllianceInstance = nullptr;
    LoginManager::AllianceInit(Now);
    ASSERT_TRUE(UserDataUpdateManager::AllianceInstance);
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance->Id, "");
    EXPECT_FALSE(UserDataUpdateManager::AllianceInstance->GetData);
    EXPECT_FALSE(ForcePopUpManager::AllianceQueries::Loaded());
    EXPECT_FALSE(ForcePopUpManager::AllianceQueries::CheckGvgUnlock());
    h.StepFrames(5);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace alliance_commands_test
