// The player's war commands through the pipeline against the loopback game server with the routing's rows: the
// chest claims and what the routing does with their rewards, the super-match ranking, the two once-only marks,
// the stash replay of a claim after a dropped connection, and the war reset through the real tick.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/alliancewar/commands/tests/AllianceWarServerFixture.h"
#include "gamedata/rules/Yield.h"
#include "net/LoginManager.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "platform/engine/Files.h"
#include "ui/forcepopup/ForcePopupKinds.h"

namespace {

using namespace std::chrono_literals;
using alliancewar_test::Names;
using Json = nlohmann::ordered_json;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;
using L = ModelViewRespondListener;

// The claims' expected request texts spell this time out as "time":3500, so the two must change
// together.
constexpr int64_t Now = 3500;

// Takes bare JSON members without braces, such as "alliance_war_ticket": 5, and installs the new
// player as the current one. Pointers taken earlier keep the old object, so a caller has to go on
// with the returned one.
std::shared_ptr<UserData> WarPlayer(const std::string& members = "") {
    // The comma is added only along with further members, since a trailing one would make the JSON
    // invalid.
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100)" +
                                              (members.empty() ? std::string() : ", " + members) + "}");
    // These ids pick which of the player's teams are war teams: "0" defends and "1" attacks. Any
    // other team, such as "7" in the reset test, is not touched by the reset.
    user->GvgDefenceTeamId = "0";
    user->GvgAttackTeamId = "1";
    UserDataUpdateManager::UserDataInstance = user;
    return user;
}

class AllianceWarUserCommandsTest : public alliancewar_test::ServerFixture {
protected:
    // The base fixture installs a player of its own, so WarPlayer must come after it. SignUp also
    // creates the alliance's war info, which the tests dereference without a check.
    void SetUp() override {
        ServerFixture::SetUp();
        user = WarPlayer(R"("channel_gem": {"free": 100})");
        UserDataUpdateManager::Time = Now;
        SignUp({"p1"});
        Route();
        trace.clear();
    }
    // Builds the command by name, as the screens and the forced pop-ups do, and runs it to its answer.
    void SendNamed(const char* name, int64_t time = Now) {
        // The template arguments have to be spelled out and the player passed as its base type
        // Data, because these commands are created by that parameter list. The player is read at
        // the time of the call, so a replaced one is used.
        auto command =
            CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>(name, time, std::shared_ptr<Data>(user));
        ASSERT_TRUE(command) << name;
        Send(command);
        h.StepFrames(2);
    }

    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(AllianceWarUserCommandsTest, AClaimGrantsItsRewardOnceAndTheRoutingMarksTheChest) {
    std::vector<std::shared_ptr<YieldResult>> finals;
    std::vector<std::shared_ptr<YieldResult>> supers;
    auto final = L::ClaimAllianceWarRewardEvent.Subscribe([&](const auto& r) { finals.push_back(r); });
    auto super = L::ClaimAllianceWarSuperRewardEvent.Subscribe([&](const auto& r) { supers.push_back(r); });
    AllianceWarInfo& war = *alliance->AllianceWarInfo;

    // The reply arrives twice; only the answer to the request counts.
    server.AddFault(Fault(FaultKind::Duplicate, 1, "claim_alliance_war_final_reward"));
    // The reward is JSON text inside a string. It adds 5 gems to the 100 the player starts with.
    server.Reply("claim_alliance_war_final_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    SendNamed("claim_alliance_war_final_reward");
    // Further frames give the duplicate time to come in, so that the checks below would notice it:
    // the gems would be 110 and the trace longer.
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":3500,"player_id":"p1"})");
    EXPECT_EQ(user->GetGem(), 105);
    EXPECT_TRUE(war.TreasureIsClaim);
    ASSERT_EQ(finals.size(), 1u);
    ASSERT_TRUE(finals[0]);
    EXPECT_EQ(finals[0]->Items.size(), 1u);
    // The claim itself ends with its reply. The "_auto" command that follows comes from the
    // routing, runs locally and marks the chest on the alliance's side.
    EXPECT_EQ(trace, (Names{"claim_alliance_war_final_reward local", "claim_alliance_war_final_reward reply",
                            "claim_alliance_war_final_reward_auto local"}));

    // A super claim reply without a reward result: no notice and no alliance-side claim; then a refusal; then
    // the reply with one.
    war.SuperTreasureScore = 70;
    // The price of a super chest: a successful claim takes it from the score, 70 - 30 = 40. The
    // two attempts before that must leave 70.
    war.SpChestPoints = 30;
    war.SuperTreasureCanClaim = true;
    trace.clear();
    // No reply is scripted for this attempt, so the server answers without a reward. The trace
    // counts that as a success, but the routing's follow-up stays away.
    SendNamed("claim_alliance_war_super_treasure_reward");
    server.Reply("claim_alliance_war_super_treasure_reward", Json{{"status", 3011}});
    SendNamed("claim_alliance_war_super_treasure_reward");
    EXPECT_TRUE(supers.empty());
    EXPECT_TRUE(war.SuperTreasureCanClaim);
    EXPECT_FALSE(war.SuperTreasureIsClaim);
    EXPECT_EQ(war.SuperTreasureScore, 70);
    EXPECT_EQ(trace,
              (Names{"claim_alliance_war_super_treasure_reward local", "claim_alliance_war_super_treasure_reward reply",
                     "claim_alliance_war_super_treasure_reward local",
                     "claim_alliance_war_super_treasure_reward fail 3011"}));
    server.Reply("claim_alliance_war_super_treasure_reward", Json{{"yield_result", R"([["u", ["p-gem", 2]]])"}});
    SendNamed("claim_alliance_war_super_treasure_reward");
    EXPECT_EQ(supers.size(), 1u);
    EXPECT_FALSE(war.SuperTreasureCanClaim);
    EXPECT_TRUE(war.SuperTreasureIsClaim);
    EXPECT_EQ(war.SuperTreasureScore, 40);
    EXPECT_EQ(user->GetGem(), 107);

    // Rewards that do not read grant nothing and fail the reply.
    server.Reply("claim_alliance_war_final_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}, {"heroes", 3}});
    trace.clear();
    SendNamed("claim_alliance_war_final_reward");
    EXPECT_EQ(user->GetGem(), 107);
    EXPECT_EQ(trace, (Names{"claim_alliance_war_final_reward local", "claim_alliance_war_final_reward fail -1"}));
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(AllianceWarUserCommandsTest, TheSuperRankingKeepsTheReplyOrderAndIsNotStashed) {
    std::vector<std::string> heard;
    auto ranking =
        L::GetSuperAllianceRankingSuccessEvent.Subscribe([&](const std::vector<LeaderBoardAllianceBriefInfo>& list) {
            for (const auto& entry : list) heard.push_back(entry.AllianceId + ":" + entry.Score + ":" + entry.Name);
        });
    // The lower score comes first on purpose: sorting by score would put "a" with 95 before "b"
    // with 90. The entries also leave out different fields, and both are still read.
    server.Reply(
        "get_super_alliance_info",
        Json{{"alliance_rank_list", Json::array({{{"id", "b"}, {"name", "Bee"}, {"score", "90"}, {"titan_level", 2}},
                                                 {{"id", "a"}, {"name", "Ant"}, {"score", "95"}, {"use_time", 30}}})}});
    SendNamed("get_super_alliance_info");
    EXPECT_EQ(heard, (Names{"b:90:Bee", "a:95:Ant"}));
    server.Reply("get_super_alliance_info", Json::object());
    SendNamed("get_super_alliance_info");
    EXPECT_EQ(heard.size(), 2u) << "an empty ranking adds nobody";

    struct Row {
        const char* name;
        bool stashed;
    };
    for (const Row& row : {Row{"get_super_alliance_info", false}, Row{"claim_alliance_war_final_reward", true},
                           Row{"claim_alliance_war_super_treasure_reward", true},
                           Row{"save_alliance_war_popup_time", true}, Row{"save_alliance_war_unlock_popup", true}}) {
        // The catalogue row decides whether an unanswered command is kept for the next login. The
        // ranking is a plain query and is not kept; the claims and the marks change the player's
        // state.
        const CommandRow* found = CommandCatalogue::Find(row.name);
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->Stashed, row.stashed) << row.name;
        if (!row.stashed) continue;
        // Rebuilt from its stashed request.
        auto rebuilt =
            AbstractUserCommand::GetCommandFromStringFunc(user, row.name, Json{{"time", 77}, {"player_id", "p1"}});
        ASSERT_TRUE(rebuilt) << row.name;
        EXPECT_EQ(rebuilt->Time, 77);
        // The whole request is compared as text, so the order of its members matters too: time
        // before player_id.
        EXPECT_EQ(rebuilt->RequestData().dump(),
                  std::string(R"([")") + row.name + R"(",{"time":77,"player_id":"p1"}])");
    }
}

TEST_F(AllianceWarUserCommandsTest, TheMarksAreSetBeforeSendingAndKeptWhenTheServerRefuses) {
    server.Reply("save_alliance_war_popup_time", Json{{"status", 9}});
    server.Reply("save_alliance_war_unlock_popup", Json{{"status", 9}});
    auto popup = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("save_alliance_war_popup_time", int64_t{1500},
                                                                          std::shared_ptr<Data>(user));
    // Executed by hand rather than through SendNamed, because the mark has to be checked before
    // any frame runs or an answer arrives.
    popup->Execute();
    EXPECT_EQ(user->AllianceWarExposureTime, 1500) << "at once";
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    SendNamed("save_alliance_war_unlock_popup", 1600);
    // The unlock command was sent with time 1600 but leaves the exposure time at 1500, so the two
    // marks are independent. Both outlive the refusal with status 9.
    EXPECT_EQ(user->AllianceWarExposureTime, 1500);
    EXPECT_TRUE(user->AllianceWarUnlockPop);
    EXPECT_EQ(trace, (Names{"save_alliance_war_popup_time local", "save_alliance_war_popup_time fail 9",
                            "save_alliance_war_unlock_popup local", "save_alliance_war_unlock_popup fail 9"}));
}

TEST_F(AllianceWarUserCommandsTest, AClaimCutOffByADroppedConnectionGoesOutAgainFromTheStash) {
    server.AddFault(Fault(FaultKind::DropBeforeReply, 1, "claim_alliance_war_final_reward"));
    server.Reply("claim_alliance_war_final_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    // Send() would wait for an answer that the dropped connection never delivers, so the command
    // is executed directly and the test waits until the server has received it.
    std::make_shared<ClaimAllianceWarRewardCommand>(Now, user)->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() == 1; }, 10s));
    h.StepFrames(3);
    const auto path = NetworkManager::StashCommandFilePath();
    ASSERT_TRUE(path && engine::Files::Exists(*path)) << "unanswered, so still stashed";
    EXPECT_EQ(user->GetGem(), 100);
    EXPECT_FALSE(alliance->AllianceWarInfo->TreasureIsClaim);

    // The next login: a fresh player state, the connection again, and the stash replayed.
    user = WarPlayer(R"("channel_gem": {"free": 100})");
    ASSERT_TRUE(network->Connect(server));
    // The replay runs at 3510, yet the request goes out with its original time 3500, as the
    // comparison of both requests below shows.
    LoginManager::SendStashCommand(Now + 10);
    // The stash file disappears once the replayed command is answered, which makes its absence the
    // signal to wait for.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !engine::Files::Exists(*path); }, 10s)) << "answered at last";
    h.StepFrames(3);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.name, "claim_alliance_war_final_reward");
        EXPECT_EQ(request.parameters.dump(), R"({"time":3500,"player_id":"p1"})");
    }
    // The server saw the claim twice, but the player got 100 + 5 gems and not 110, because the
    // first request never had an answer to grant from.
    EXPECT_EQ(user->GetGem(), 105) << "granted once, on the answered replay";
    EXPECT_TRUE(alliance->AllianceWarInfo->TreasureIsClaim);
}

TEST_F(AllianceWarUserCommandsTest, TheResetEmptiesOnlyTheWarTeamsThePlayerHas) {
    const auto war = std::make_shared<WarScheduleTime>(alliancewar_test::War(1000));
    // The teams under "2" are the ones GvgTeams() returns. Team "0" also has troops and items so
    // that the comparison covers more than heroes, and "7" is there to show that a team with
    // neither war role keeps its heroes.
    const char* bothTeams = R"("alliance_war_ticket": 5, "special_teams": {"2": {
        "0": {"id": "0", "heroes": {"0": "h1"}, "troops": {"0": "t1"}, "items": {"0": "i1"}, "item_num": {"0": 2}},
        "1": {"id": "1", "heroes": {"0": "h2", "1": "h3"}}, "7": {"id": "7", "heroes": {"0": "h4"}}}})";
    struct Case {
        const char* name;
        const char* members;
        int64_t time;
        int32_t energy;
        Names emptied;
    };
    // The results of the war built at 1000 end at 5000, and that second already counts: 4999 keeps
    // the energy of 5, 5000 sets it to 0. A missing war team is passed over, not created.
    const Case cases[] = {
        {"before the results end", bothTeams, 4999, 5, {}},
        {"at the results end", bothTeams, 5000, 0, {"0", "1"}},
        {"without a defence team",
         R"("alliance_war_ticket": 5, "special_teams": {"2": {"1": {"id": "1", "heroes": {"0": "h2"}}}})",
         5001,
         0,
         {"1"}},
        {"without war teams", R"("alliance_war_ticket": 5)", 5001, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user = WarPlayer(c.members);
        // A copy, not a reference: the command changes the player's teams in place, and a
        // reference would compare them with themselves.
        const Dict<TeamData> before = user->GvgTeams();
        std::make_shared<AllianceWarUserDataAutoRefreshCommand>(c.time, user, war)->Execute();
        EXPECT_EQ(user->GvgEnergy, c.energy);
        const Dict<TeamData>& after = user->GvgTeams();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [id, team] : after) {
            const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), id) != c.emptied.end();
            // The expected team is the old copy, cleared where the case says so, and then compared
            // as a whole. This catches a half-emptied team as well as a change to one that should
            // have stayed.
            TeamData expected = *before.get(id);
            if (emptied) expected.ClearTeam();
            EXPECT_EQ(team, expected) << id;
            EXPECT_EQ(team.Id, id) << "the id stays";
        }
    }
    EXPECT_TRUE(server.Requests().empty()) << "never sent";
}

// The reset comes from the routing after each boundary refresh of the real tick.
class AllianceWarResetTickTest : public alliancewar_test::TickFixture {};

TEST_F(AllianceWarResetTickTest, OnlyTheRefreshAfterTheResultsEndResetsTheWarEnergyAndTeams) {
    int raised = 0;
    auto energy = UserData::GvgEnergyChangeEvent.Subscribe([&] { ++raised; });
    // The player must be in place before RunFrom, which sets the update time on the current
    // player.
    const std::shared_ptr<UserData> user = WarPlayer(R"("alliance_war_ticket": 5,
        "special_teams": {"2": {"0": {"id": "0", "heroes": {"0": "h1"}}, "1": {"id": "1", "heroes": {"0": "h2"}}}})");
    for (int64_t boundary : {1000, 2000, 2100, 3000, 4000, 4200}) {
        // Three one-second ticks from just before the boundary. The refresh is noted one second
        // after it, as 1001 for 1000, so a shorter run could end too early.
        RunFrom(boundary - 1, 3);
        EXPECT_EQ(user->GvgEnergy, 5) << boundary;
        EXPECT_EQ(user->GvgTeams().get("0")->Heroes.size(), 1u) << boundary;
    }
    EXPECT_EQ(raised, 0);
    RunFrom(4999, 3);
    EXPECT_EQ(user->GvgEnergy, 0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(user->GvgTeams().get("0")->Heroes.empty());
    EXPECT_TRUE(user->GvgTeams().get("1")->Heroes.empty());
    // Again at the same boundary with the energy already 0: the change is still announced.
    RunFrom(4999, 3);
    EXPECT_EQ(raised, 2);
    // The last boundary is listed twice because RunFrom moves the server time back to 4999, and
    // the refresh then fires again.
    EXPECT_EQ(refreshedAt, (std::vector<int64_t>{1001, 2001, 2101, 3001, 4001, 4201, 5001, 5001}));
}

// The forced pop-up pass on the manual clock, with the alliance's answers as the alliance feature installs them.
class AllianceWarAnnouncementTest : public alliancewar_test::TickFixture {
protected:
    void SetUp() override {
        TickFixture::SetUp();
        RegisterAlliancePopupKinds();
        ForcePopUpManager::AllianceQueries::Loaded = [] { return true; };
        ForcePopUpManager::AllianceQueries::CheckGvgUnlock = [this] { return alliance->CheckGvgUnlock(); };
        manager = h.Engine().CreateScene("Game")->CreateRoot("Manager")->AddComponent<ForcePopUpManager>();
        h.Step();
    }
    // The popup statics go first, as one of the installed answers captures this fixture and its
    // alliance, which must not be called once the test is over.
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        TickFixture::TearDown();
    }
    // One detection pass at the server time; the war announcements queued so far.
    size_t PassAt(int64_t serverTime) {
        // The offset is local time minus server time, worked out afresh for each pass. With the
        // device at 10000 and 900 wanted, it is 9100, and 10000 - 9100 gives 900.
        Foundation::Utility::SetLocalServerDeltaTime(static_cast<int32_t>(h.Clock().UnixMillis() / 1000 - serverTime));
        manager->DetectAll();
        size_t count = 0;
        // The queue is shared by event previews of other types, so the cast counts just the war
        // announcements. Nothing is taken out between passes, so the count grows over the test.
        for (const auto& queued : manager->Queued(GdsEnumForcedPopupType::EventPreview))
            count += std::dynamic_pointer_cast<AllianceWarPopInfo>(queued) != nullptr;
        return count;
    }
    std::vector<std::string> SavedTimes() const {
        std::vector<std::string> times;
        for (const auto& request : server.Requests())
            if (request.name == "save_alliance_war_popup_time") times.push_back(request.parameters.dump());
        return times;
    }

    ForcePopUpManager* manager = nullptr;
};

TEST_F(AllianceWarAnnouncementTest, TheAnnouncementIsQueuedOncePerWarDuringSignUp) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    EXPECT_EQ(PassAt(900), 0u) << "before sign-up";
    EXPECT_EQ(PassAt(1500), 1u);
    // Queueing the announcement sets this mark at once, and the mark holds back the pass at 1600.
    // By 6500 it belongs to an earlier war, so the count rises to 2.
    EXPECT_EQ(user->AllianceWarExposureTime, 1500);
    EXPECT_EQ(PassAt(1600), 1u) << "not again in the same war";
    EXPECT_EQ(PassAt(6500), 2u) << "the next war's sign-up";
    ASSERT_TRUE(h.RunUntilExternal([&] { return SavedTimes().size() == 2; }, 10s));
    // Two saves for four passes: neither the pass before sign-up nor the repeated one at 1600 sent
    // anything.
    EXPECT_EQ(SavedTimes(), (Names{R"({"time":1500,"player_id":"p1"})", R"({"time":6500,"player_id":"p1"})"}));
}
