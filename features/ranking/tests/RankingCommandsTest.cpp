// The leaderboard commands on the real command pipeline against the loopback game server: the requests the
// server receives, the stores and reward states after each reply, a real "push_rank_hint" push, the stash row
// of the claim, and replies that do not read.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/ranking/RankingCommands.h"
#include "features/ranking/RankingData.h"
#include "features/ranking/RankingRegistration.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/RankingAnswers.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using namespace std::chrono_literals;

// Both the time given to the commands and UserDataUpdateManager::Time, so Requests() can check one
// exact "time" value in each request. It lies after the user's update_time of 900.
constexpr int64_t Now = 1000;

// The name is derived from the id, so "u1" reads back as "nu1" and a test can tell which entry
// ended up in a store. The score is text, as the records keep it: a test compares with "7", not 7.
Json PlayerEntry(const std::string& id, const std::string& score) {
    return Json{{"id", id},       {"name", "n" + id}, {"avatar", "1-2-3"}, {"level", 4},
                {"score", score}, {"stage_id", ""},   {"time", 5}};
}
// The alliance counterpart, with "a" before the id: "g1" becomes "ag1". Icon and flag are indexes
// sent as text, while the times and the titan level are integers.
Json AllianceEntry(const std::string& id, const std::string& score) {
    return Json{{"id", id},       {"name", "a" + id}, {"icon", "0"},   {"flag", "1"},
                {"score", score}, {"time", 5},        {"use_time", 0}, {"titan_level", 0}};
}
// A complete reply for either kind, with every member the reader needs. The failure test depends
// on that: it erases one key or swaps one list, and the change is then the sole reason for the
// failure. The lists are taken by value and moved in, so callers can pass temporaries.
Json InfoReply(Json players, Json alliances) {
    return Json{{"player_rank_list", std::move(players)},
                {"ranking", 0},
                {"score", "9"},
                {"stage_id", ""},
                {"alliance_rank_list", std::move(alliances)},
                {"alliance_ranking", -1},
                {"alliance_score", "0"},
                {"self_alliance", nullptr}};
}

// Each test starts from empty static stores, a catalogue holding just the net and ranking
// commands, one design board "b1" and one user "p1". The stores are static and outlive the fixture
// object, which is why both SetUp and TearDown reset them.
class RankingCommandsTest : public ::testing::Test {
protected:
    // The harness is declared before the server, so it is already constructed when WakingHarness
    // takes it. Swapping the two members would hand over an object that does not exist yet.
    RankingCommandsTest() : server(testsupport::GameServer::WakingHarness(h)) {}
    // The order matters. Old statics and catalogue rows go first, the design table is loaded
    // before anything runs, the commands are registered into the emptied catalogue, and the
    // recorder listens before the first command so that no event is missed.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        CommandCatalogue::Clear();
        RankingData::ResetStaticFields();
        RankingMemberInfo::ResetStaticFields();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        // One reward object serves both milestones of "b1". These tests read the states kept on
        // the user, so the content of the reward itself stays empty.
        const Json reward = {{"rewards", Json::array()}, {"description", ""}, {"max_show_players", 1}, {"order", 1}};
        // "b1" is the one board in the table, of kind 0 with milestones "1" and "2". Boards such
        // as "fresh" or "new" in later tests have no row, which is how the code is exercised for a
        // board the client does not know.
        data.Add("Leaderboard", Json{{"id", "b1"},
                                     {"name", "b1"},
                                     {"display_name", "b1"},
                                     {"ranking_type", 0},
                                     {"kingdom_rewards", {{"1", reward}, {"2", reward}}}});
        data.Load();
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        RegisterNetCommands();
        RegisterRanking();
        events.Listen();
        // The starting values the later sums build on: 10 free gems, and reward "1" of "b1" in
        // state 1, which means collected. State 0 means claimable and counts for a red point.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 900, "channel_gem": {"free": 10},
                                                 "ranking_reward_ids": {"b1": {"1": 1}}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        UserData::ResetStaticFields();
        RankingData::ResetStaticFields();
        RankingMemberInfo::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    // Executes a command and returns once its reply has been handled. The request count is taken
    // before Execute, because a count taken afterwards might already include the new request and
    // the wait would run out. The second wait covers the reply, and the two extra frames let its
    // handlers finish. A failed ASSERT here ends this helper but not the calling test.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > before; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // "<name> <parameters>" of the requests, without the common keys.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // The loop copies each request, because the common keys are erased below and the server's
        // own record must stay as received. Heart beats are skipped since they come from the
        // connection and not from the tested command.
        for (auto request : server.Requests()) {
            if (request.name == "heart_beat") continue;
            // The common keys are checked before they are erased, so each test that calls this
            // also proves that player_id and time were sent. What remains is dumped in the order
            // the command wrote its keys, so the expected texts depend on that order too.
            EXPECT_EQ(request.parameters.value("player_id", ""), "p1");
            EXPECT_EQ(request.parameters.value("time", int64_t{0}), Now);
            request.parameters.erase("time");
            request.parameters.erase("player_id");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }
    // Searches from the newest event back, so after several runs of one command the last reply is
    // found. Other kinds, such as the local success of a push, do not match. The result is null
    // without a match and points into the recorder, so it must be used before the recorder is
    // cleared or grows.
    const testsupport::CommandSuccess* Reply(const std::string& name) const {
        for (auto it = events.successes.rbegin(); it != events.successes.rend(); ++it)
            if (it->name == name && it->kind == Kind::Response) return &*it;
        return nullptr;
    }
    // A JSON copy of the whole state map. Being a copy, it can be taken before a command and
    // compared with the map afterwards.
    Json States() const { return Json(user->RankingRewardIdsDictionary); }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    // Optional because the connection is made in SetUp, after the design data is loaded. It is
    // declared after the server and so is destroyed before it.
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    testsupport::CommandEventRecorder events;
    std::shared_ptr<UserData> user;
};

TEST_F(RankingCommandsTest, EachCommandSendsItsKeysWithTheRankTypeAsItsInteger) {
    // Each command gets a reply with the members its reader demands, even if they are empty.
    // Without them the command would fail with code 1 and the check for no failures would break,
    // although the request itself was right.
    server.Reply(
        "get_rank_list",
        Json{{"player_ranks", Json::object()}, {"alliance_ranks", Json::object()}, {"indexes", Json::array()}});
    server.Reply("get_ranking_info", InfoReply(Json::array(), Json::array()));
    server.Reply("get_rank_reward_list",
                 Json{{"player_reward_dict", Json::object()}, {"alliance_reward_dict", Json::object()}});
    server.Reply("show_complete_rank",
                 Json{{"player_reward_list", Json::array()}, {"alliance_reward_list", Json::array()}});
    server.Reply("collect_ranking_reward", Json{{"yield_result", Json::array()}});
    Run(std::make_shared<GetRankingListCommand>(Now, user, RankType::AllianceWorld));
    Run(std::make_shared<GetRankingInfoCommand>(Now, user, RankType::PlayerWorld, "b1"));
    Run(std::make_shared<GetRankRewardListCommand>(Now, user, RankType::AllianceRanking, "b1"));
    Run(std::make_shared<ShowCompleteCommand>(Now, user, RankType::PlayerRanking, "b1", "2"));
    Run(std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerWorld, "b1", "2"));
    // The integers show the numbering of the rank types: 0 kingdom players, 1 kingdom alliances, 2
    // world players, 3 world alliances. The reward index stays text ("2") in the request.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              R"(get_rank_list {"rank_type":3})",
                              R"(get_ranking_info {"rank_type":2,"leader_board_id":"b1"})",
                              R"(get_rank_reward_list {"rank_type":1,"leader_board_id":"b1"})",
                              R"(show_complete_rank {"rank_type":0,"leader_board_id":"b1","reward_index":"2"})",
                              R"(collect_ranking_reward {"rank_type":2,"leader_board_id":"b1","reward_index":"2"})",
                          }));
    EXPECT_TRUE(events.failures.empty());
    EXPECT_EQ(events.sent, (std::vector<std::string>{"get_rank_list", "get_ranking_info", "get_rank_reward_list",
                                                     "show_complete_rank", "collect_ranking_reward"}));
}

TEST_F(RankingCommandsTest, TheDevelopmentServersAnswersReadForEveryKind) {
    testsupport::RankingAnswers::Serve(server);
    // All four kinds run in one test against the same stores, so a later kind meets what an
    // earlier one left behind.
    for (RankType kind :
         {RankType::PlayerRanking, RankType::AllianceRanking, RankType::PlayerWorld, RankType::AllianceWorld}) {
        SCOPED_TRACE(static_cast<int32_t>(kind));
        Run(std::make_shared<GetRankingListCommand>(Now, user, kind));
        Run(std::make_shared<GetRankingInfoCommand>(Now, user, kind, "1"));
        EXPECT_TRUE(Ranking::IsPlayerKind(kind) ? RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.contains("p1")
                                                : RankingMemberInfo::LeaderBoardAllianceBriefInfoDic.contains("a9"))
            << "the asking player, or the sample alliance";
        Run(std::make_shared<GetRankRewardListCommand>(Now, user, kind, "1"));
        Run(std::make_shared<ShowCompleteCommand>(Now, user, kind, "1", "1"));
        const std::vector<std::string>& listed =
            Ranking::IsPlayerKind(kind) ? RankingData::PlayerList : RankingData::AllianceList;
        // Exactly one board even for the world kinds, whose store was already filled by the
        // kingdom kind before them. A reply that appended instead of replacing would give 2 here.
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_TRUE(Ranking::IsPlayerKind(kind) ? RankingData::RankingPlayerShowDic.contains(listed[0])
                                                : RankingData::RankingAllianceShowDic.contains(listed[0]));
    }
    Run(std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "1", "1"));
    EXPECT_TRUE(events.failures.empty());
    // 10 gems from the start plus 20 granted by the served answers.
    EXPECT_EQ(user->GetGem(), 30);
}

TEST_F(RankingCommandsTest, TheListReplyFillsTheStoreOfTheCommandsOwnKindAndLeavesTheOther) {
    // The server answers both kinds' members every time: the branch is the request's.
    server.Reply("get_rank_list",
                 Json{{"player_ranks", {{"b1", PlayerEntry("u1", "90")}, {"b2", PlayerEntry("u2", "80")}}},
                      {"alliance_ranks", {{"b3", AllianceEntry("g1", "70")}}},
                      {"indexes", {"b2", "b1"}}});
    // PlayerWorld and, further down, PlayerRanking share one player store: the stores are split by
    // players and alliances, not by kingdom and world. A reader must therefore wait for the reply
    // of the page it shows.
    Run(std::make_shared<GetRankingListCommand>(Now, user, RankType::PlayerWorld));
    EXPECT_EQ(RankingData::PlayerList, (std::vector<std::string>{"b2", "b1"})) << "in reply order";
    EXPECT_EQ(RankingData::RankingPlayerShowDic.size(), 2u);
    EXPECT_EQ(RankingData::RankingPlayerShowDic.at("b1").PlayerName, "nu1");
    EXPECT_TRUE(RankingData::AllianceList.empty());
    EXPECT_TRUE(RankingData::RankingAllianceShowDic.empty());

    // This reply has an empty "player_ranks". If the alliance request also wrote the player store,
    // the checks below would find it emptied.
    server.Reply("get_rank_list", Json{{"player_ranks", Json::object()},
                                       {"alliance_ranks", {{"b3", AllianceEntry("g1", "70")}}},
                                       {"indexes", {"b3"}}});
    Run(std::make_shared<GetRankingListCommand>(Now, user, RankType::AllianceWorld));
    EXPECT_EQ(RankingData::AllianceList, std::vector<std::string>{"b3"});
    EXPECT_EQ(RankingData::RankingAllianceShowDic.at("b3").Name, "ag1");
    EXPECT_EQ(RankingData::PlayerList, (std::vector<std::string>{"b2", "b1"})) << "the player store keeps its content";
    EXPECT_EQ(RankingData::RankingPlayerShowDic.size(), 2u);

    // An empty "indexes": the list is emptied, the map rebuilt in full from the reply.
    server.Reply("get_rank_list", Json{{"player_ranks", {{"b9", PlayerEntry("u9", "1")}}}, {"indexes", Json::array()}});
    // "alliance_ranks" is absent from this reply and the command still succeeds, since it was
    // asked for players. The list and the map are independent results: "b9" is in the map although
    // no index names it, so code that walks the list must not assume that both have the same size.
    Run(std::make_shared<GetRankingListCommand>(Now, user, RankType::PlayerRanking));
    EXPECT_TRUE(RankingData::PlayerList.empty());
    ASSERT_EQ(RankingData::RankingPlayerShowDic.size(), 1u);
    EXPECT_TRUE(RankingData::RankingPlayerShowDic.contains("b9"));
    ASSERT_NE(Reply("get_rank_list"), nullptr);
}

TEST_F(RankingCommandsTest, TheInfoReplyRefillsTheMemberStoreAndALaterEntryOfAnIdReplacesTheEarlier) {
    // A leftover entry that the reply does not name. It has to be gone afterwards, which proves
    // that the store is cleared and not merged into.
    RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.insert_or_assign("old", LeaderBoardPlayerBriefInfo{});
    // "u1" comes twice, first with score "9" and then with "7". The store is keyed by id, so three
    // list entries end as two stored players and "u1" keeps "7".
    Json reply = InfoReply(Json::array({PlayerEntry("u1", "9"), PlayerEntry("u2", "8"), PlayerEntry("u1", "7")}),
                           Json::array({AllianceEntry("g1", "5")}));
    // Replaces the null that InfoReply puts in, so the own alliance is read as an object. With
    // null the pointer is the thing to check before use.
    reply["self_alliance"] = AllianceEntry("g1", "5");
    server.Reply("get_ranking_info", reply);
    Run(std::make_shared<GetRankingInfoCommand>(Now, user, RankType::PlayerRanking, "b1"));
    const auto& players = RankingMemberInfo::LeaderBoardPlayerBriefInfoDic;
    EXPECT_FALSE(players.contains("old"));
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players.at("u1").Score, "7");
    EXPECT_EQ(RankingMemberInfo::LeaderBoardAllianceBriefInfoDic.at("g1").Name, "ag1");

    const auto* success = Reply("get_ranking_info");
    ASSERT_NE(success, nullptr);
    auto info = success->info.As<RankingInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PlayerRankList.size(), 3u) << "the event keeps the reply's list";
    EXPECT_EQ(info->Score, "9");
    EXPECT_EQ(info->AllianceRanking, -1);
    ASSERT_NE(info->SelfAlliance, nullptr);
    EXPECT_EQ(info->SelfAlliance->AllianceId, "g1");
    // The flag stays false although a player kind was requested. The reward list and the
    // completion reply do set it from the rank type, so a handler of this event cannot use it to
    // tell the kinds apart.
    EXPECT_FALSE(info->IsPlayer);
}

TEST_F(RankingCommandsTest, TheRewardListAndCompleteRepliesStoreNothingAndCarryTheirContent) {
    // Content planted in the stores and a copy of the states. Both commands must leave them as
    // they are, because their screens take the data from the event instead.
    RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.insert_or_assign("kept", LeaderBoardPlayerBriefInfo{});
    RankingData::PlayerList = {"b1"};
    const Json states = States();
    server.Reply("get_rank_reward_list", Json{{"player_reward_dict", {{"2", PlayerEntry("u1", "1")}}},
                                              {"alliance_reward_dict", Json::object()}});
    // A member sent as its JSON text reads as the member.
    server.Reply("show_complete_rank",
                 Json{{"player_reward_list", Json::array({PlayerEntry("u1", "1"), PlayerEntry("u2", "1")}).dump()},
                      {"alliance_reward_list", Json::array()}});
    Run(std::make_shared<GetRankRewardListCommand>(Now, user, RankType::PlayerWorld, "b1"));
    Run(std::make_shared<ShowCompleteCommand>(Now, user, RankType::AllianceWorld, "b1", "2"));
    EXPECT_TRUE(RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.contains("kept"));
    EXPECT_EQ(RankingData::PlayerList, std::vector<std::string>{"b1"});
    EXPECT_EQ(States(), states);

    auto rewards = Reply("get_rank_reward_list")->info.As<RankingInfo>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->IsPlayer);
    EXPECT_EQ(rewards->PlayerRankDic.at("2").PlayerId, "u1");
    auto complete = Reply("show_complete_rank")->info.As<RankingInfo>();
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->IsPlayer) << "rank type 3 is an alliance kind";
    // Both entries of the list sent as text were decoded. They are read although the request was
    // for alliances, so the rank type sets IsPlayer but does not limit which list is read.
    EXPECT_EQ(complete->PlayerRankList.size(), 2u);
}

TEST_F(RankingCommandsTest, AClaimSetsItsStateGrantsTheRewardAndCreatesTheBoardsMapWhenMissing) {
    // One yield entry worth 3 gems. The same reply answers both claims below, so the gems go from
    // 10 to 13 and then to 16.
    server.Reply("collect_ranking_reward", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    Run(std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "b1", "2"));
    // "fresh" has neither a state map on the user nor a row in the design table. The claim must
    // create the map before it can write "7" into it, and it does not need the table for that.
    Run(std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "fresh", "7"));
    EXPECT_EQ(States(), Json::parse(R"({"b1": {"1": 1, "2": 1}, "fresh": {"7": 1}})"));
    EXPECT_EQ(user->GetGem(), 16);
    auto success = Reply("collect_ranking_reward")->info.As<Json>();
    ASSERT_NE(success, nullptr);
    // The event information is built anew: the reply's "yield_result" appears as "yield", followed
    // by the board and index of the request, which the server does not send back. Handlers use
    // these two to find the card that was claimed. The newest success is that of the second claim,
    // hence "fresh" and "7".
    EXPECT_EQ(success->dump(), R"({"yield":[["u",["p-gem",3]]],"leader_board_id":"fresh","reward_index":"7"})");
}

TEST_F(RankingCommandsTest, ARealPushMarksARewardClaimableAgainAndTheRedPointsCountIt) {
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node is inactive while the component is added, so the connection field is filled in
    // before activation starts the listener. On an active node it could start without a connection
    // to listen to.
    node->SetActive(false);
    node->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    node->SetActive(true);
    ASSERT_EQ(user->GetRankingRedNum("b1"), 0);

    // The push carries the index as the integer 1, while the state map uses the text key "1". The
    // conversion has to hit the existing key, otherwise the collected state would stay and a
    // second entry would appear.
    server.Push("push_rank_hint", Json{{"leader_board_id", "b1"}, {"reward_index", 1}});
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->GetRankingRedNum("b1") == 1; }, 10s))
        << "the collected reward 1 is claimable again";
    server.Push("push_rank_hint", Json{{"leader_board_id", "new"}, {"reward_index", 12}});
    ASSERT_TRUE(h.RunUntilExternal([&] { return States().contains("new"); }, 10s));
    // State 0 replaces the 1 of "b1", and the unknown board gets a map of its own with key "12".
    EXPECT_EQ(States(), Json::parse(R"({"b1": {"1": 0}, "new": {"12": 0}})"));
    EXPECT_EQ(user->GetRankAllRed(), 1) << "a board the table lacks counts nothing";

    // A push reports success as a local check and not as a server response, so Reply() would not
    // find it. There is one event for each of the two pushes, and the second one is inspected.
    const auto local = events.SuccessesOf(Kind::LocalCheckSuccess);
    ASSERT_EQ(local.size(), 2u);
    auto changed = local[1]->info.As<Dict<Dict<int32_t>>>();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(Json(*changed), States()) << "the whole state map is the change information";
    EXPECT_TRUE(events.sent.empty()) << "a push is never sent back";

    const CommandRow* row = CommandCatalogue::Find("push_rank_hint");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Pushable && row->Automatic && row->Clock);

    // A push whose keys do not read marks nothing.
    testsupport::LogCapture log;
    // In turn: no keys at all, an index that is text, a board id that is a number, and no index.
    // The values in the last three would hit "b1" if they were accepted.
    for (const char* broken : {R"({})", R"({"leader_board_id": "b1", "reward_index": "one"})",
                               R"({"leader_board_id": 5, "reward_index": 2})", R"({"leader_board_id": "b1"})"}) {
        // Building from broken parameters still yields a command object. The refusal shows as
        // unchanged states and one warning each, four in total, so a caller cannot take a built
        // command as proof of readable parameters.
        auto command = CommandCatalogue::Build("push_rank_hint", Now, user, Json::parse(broken));
        ASSERT_NE(command, nullptr) << broken;
        command->Execute();
        EXPECT_EQ(States(), Json::parse(R"({"b1": {"1": 0}, "new": {"12": 0}})")) << broken;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST_F(RankingCommandsTest, AStashedClaimIsRebuiltFromItsOwnRequestAndARankTypeTextIsTakenToo) {
    // This command is never executed. Just its request data is used, whose element 1 holds the
    // parameters, the part a stash row needs to rebuild the command.
    auto original = std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::AllianceWorld, "b1", "2");
    const Json request = original->RequestData();
    const CommandRow* row = CommandCatalogue::Find("collect_ranking_reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "collect_ranking_reward", request[1]);
    ASSERT_NE(rebuilt, nullptr) << "the integer rank type the command writes rebuilds";
    EXPECT_EQ(rebuilt->RequestData(), request) << "the same keys and values";
    EXPECT_EQ(rebuilt->Time, Now);

    Json text = request[1];
    // The rebuild accepts the rank type as a number or as text holding that number: "1" gives
    // AllianceRanking just as 1 would.
    text["rank_type"] = "1";
    auto fromText = std::dynamic_pointer_cast<CollectRankingRewardCommand>(
        AbstractUserCommand::GetCommandFromStringFunc(user, "collect_ranking_reward", text));
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->RankType, RankType::AllianceRanking);

    // In turn: 9 is outside the kinds 0 to 3, "x" is no number, the board id is absent, and the
    // reward index is a number instead of text. Note the last one: a claim wants the index as
    // text, whereas the push above takes an integer.
    for (const char* broken : {R"({"time": 1, "rank_type": 9, "leader_board_id": "b1", "reward_index": "2"})",
                               R"({"time": 1, "rank_type": "x", "leader_board_id": "b1", "reward_index": "2"})",
                               R"({"time": 1, "rank_type": 1, "reward_index": "2"})",
                               R"({"time": 1, "rank_type": 1, "leader_board_id": "b1", "reward_index": 2})"})
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "collect_ranking_reward", Json::parse(broken)),
                  nullptr)
            << broken;
}

TEST_F(RankingCommandsTest, AReplyWhoseMembersDoNotReadFailsWithCode1AndChangesNothing) {
    // Existing content in each store that a reply could overwrite. A handler that cleared a store
    // first and read the reply second would lose it and fail the checks at the end of the loop.
    RankingData::PlayerList = {"b1"};
    RankingData::RankingPlayerShowDic.insert_or_assign("b1", LeaderBoardPlayerBriefInfo{});
    RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.insert_or_assign("kept", LeaderBoardPlayerBriefInfo{});
    struct Case {
        const char* what;
        const char* name;
        Json reply;
        // A factory instead of a finished command, so each case builds its command at the moment
        // it runs.
        std::function<std::shared_ptr<AbstractCommand>()> command;
    };
    const Case cases[] = {
        {"list without indexes", "get_rank_list", Json{{"player_ranks", Json::object()}},
         [&] { return std::make_shared<GetRankingListCommand>(Now, user, RankType::PlayerRanking); }},
        {"list with a leader of the wrong kind", "get_rank_list",
         Json{{"player_ranks", {{"b2", {{"level", "high"}}}}}, {"indexes", {"b2"}}},
         [&] { return std::make_shared<GetRankingListCommand>(Now, user, RankType::PlayerRanking); }},
        {"info without stage_id", "get_ranking_info",
         [] {
             // Starts from a complete reply and removes one key. The list with "u1" stays
             // readable, so the case also shows that no part of a half-readable reply is stored.
             Json r = InfoReply(Json::array({PlayerEntry("u1", "1")}), Json::array());
             r.erase("stage_id");
             return r;
         }(),
         [&] { return std::make_shared<GetRankingInfoCommand>(Now, user, RankType::PlayerRanking, "b1"); }},
        {"info with a list that is no array", "get_ranking_info", InfoReply(Json::object(), Json::array()),
         [&] { return std::make_shared<GetRankingInfoCommand>(Now, user, RankType::PlayerRanking, "b1"); }},
        {"claim without yield_result", "collect_ranking_reward", Json::object(),
         [&] { return std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "b1", "2"); }},
        {"claim with a reward that is no reward", "collect_ranking_reward", Json{{"yield_result", {{"p-gem", 3}}}},
         [&] { return std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "b1", "2"); }},
        {"claim of an item the tables lack", "collect_ranking_reward",
         Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]], ["u", ["i-nosuch", 1]]])")}},
         [&] { return std::make_shared<CollectRankingRewardCommand>(Now, user, RankType::PlayerRanking, "b1", "2"); }},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Reply(c.name, c.reply);
        // Earlier failures and successes are dropped, so the exact comparison below sees just the
        // events of this case.
        events.Clear();
        const Json states = States();
        const int64_t gems = user->GetGem();
        Run(c.command());
        EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{c.name, Kind::Server, 1}}));
        EXPECT_EQ(Reply(c.name), nullptr);
        EXPECT_EQ(States(), states);
        // Matters most for the last case: its first entry, 5 gems, is readable and its second
        // names an unknown item. The gems must not move, so the whole yield is checked before any
        // of it is granted.
        EXPECT_EQ(user->GetGem(), gems);
        EXPECT_EQ(RankingData::PlayerList, std::vector<std::string>{"b1"});
        EXPECT_TRUE(RankingData::RankingPlayerShowDic.contains("b1"));
        EXPECT_TRUE(RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.contains("kept"));
    }
    // One error for each of the seven cases. A case that logged twice or not at all would change
    // the sum.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), std::size(cases));
}

TEST_F(RankingCommandsTest, TheResetsAreRegisteredUnderTheReloadsNamesAndClearTheStores) {
    // The reload looks the resets up by these exact texts, so renaming a class without keeping its
    // registered name would leave its statics filled after a reload. The last three are views that
    // hold static state of their own.
    for (const char* name : {"RankingData", "RankingMemberInfo", "RankingListItemView",
                             "LeaderBoardRewardsItemCardView", "LeaderBoardRewardsTopItemView"})
        EXPECT_TRUE(StaticResetRegistry::Find(name)) << name << " has no reset under the reload's name";
    RankingData::PlayerList = {"b1"};
    RankingData::RankingAllianceShowDic.insert_or_assign("b2", LeaderBoardAllianceBriefInfo{});
    RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.insert_or_assign("u1", LeaderBoardPlayerBriefInfo{});
    // Find returns the registered function and the second pair of parentheses calls it. Calling
    // through the registry tests what the reload would run, and not just the static method of the
    // class.
    StaticResetRegistry::Find("RankingData")();
    StaticResetRegistry::Find("RankingMemberInfo")();
    EXPECT_TRUE(RankingData::PlayerList.empty());
    EXPECT_TRUE(RankingData::RankingAllianceShowDic.empty());
    EXPECT_TRUE(RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.empty());
}

}  // namespace
