// The alliance mission's commands end to end: the real command pipeline over the websocket transport against the
// loopback game server (requests with their keys in order, replies, a push and a refusal scripted), the real
// response routing that grants the claims' rewards, and the player state's automatic advance of the mission times.

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/chat/tests/AllianceChatServerFixture.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AllianceMissionData.h"
#include "features/alliance/missions/AutoRefreshAllianceMissionTaskCommand.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/rules/Cost.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "testsupport/ServedJson.h"
#include "ui/respond/AllianceChatRoutes.h"

namespace {

using namespace alliance_chat_test;
using L = ViewRespondListener;

// The reward that the scripted claim and chest replies carry. A gem balance that rises by 5 for
// one claim means one grant, and by 10 a double one.
constexpr const char* FiveGems = R"([["u", ["p-gem", 5]]])";

// Builds a gem price by splicing the number into the cost's JSON, so Gems(4) parses [["c",
// ["p-gem", 4]]].
std::shared_ptr<Cost> Gems(int32_t n) {
    return std::make_shared<Cost>(Json::parse(R"([["c", ["p-gem", )" + std::to_string(n) + "]]]"));
}

class AllianceMissionCommandsTest : public ServerFixture {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        // The chest test's reply hands out units with these two base ids, so both need a design
        // row.
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_b", 4, "1"));
        // The starting record that the tests count from: t1 at status 0 with progress 4, t2 at
        // status 1 (Accepted), s1 at 0 and the chest at 1. The 150 free gems are enough for the
        // paid refreshes, which cost 1 + 2 + 4 + 4 + 4 = 15 in all.
        Start(R"({"id": "p1", "level": 5, "update_time": 1000, "alliance_id": "a7", "channel_gem": {"free": 150},
            "alliance_mission": {"id": "m1", "daily_tasks": {"t1": 0, "t2": 1}, "daily_task_progress": {"t1": 4},
                                 "super_tasks": {"s1": 0}, "box_state": 1}})");
        RegisterAllianceCommands();
        RegisterAllianceMissionCommands();
        RegisterAllianceChatRoutes();
    }
};

}  // namespace

TEST_F(AllianceMissionCommandsTest, RequestsStartWithTimeAndPlayerThenTheirOwnKeys) {
    // The info command is built without a player id, yet its expected request names p1, so the
    // alliance is given the id before the first send.
    alliance->UserDataId = "p1";
    Send(std::make_shared<GetAllianceMissionInfoCommand>(Now, alliance));
    Send(std::make_shared<ClaimAllianceDailyTaskCommand>(Now, alliance, "t2", "p1"));
    Send(std::make_shared<ClaimAllianceSuperTaskCommand>(Now, alliance, "s1", "p1"));
    // A refresh that the player did not ask for carries by_self false and has no price, hence the
    // null cost.
    Send(std::make_shared<RefreshAllianceTaskCommand>(Now, user, false, nullptr));
    Send(std::make_shared<ClaimAllianceMissionBoxCommand>(Now, user));
    Send(std::make_shared<GetAllianceMissionRankingCommand>(Now, user));
    // Whole strings are compared, so the order of the keys counts as well as their values: time
    // and player_id come first, then the command's own keys.
    EXPECT_EQ(Received(), (Trace{
                              R"(get_alliance_mission_info {"time":1000,"player_id":"p1"})",
                              R"(claim_alliance_daily_task {"time":1000,"player_id":"p1","mission_id":"t2"})",
                              R"(claim_alliance_super_task {"time":1000,"player_id":"p1","mission_id":"s1"})",
                              R"(refresh_alliance_task {"time":1000,"player_id":"p1","by_self":false})",
                              R"(claim_alliance_mission_box {"time":1000,"player_id":"p1"})",
                              R"(get_alliance_mission_rank_list {"time":1000,"player_id":"p1"})",
                          }));
    const CommandRow* ranking = CommandCatalogue::Find("get_alliance_mission_rank_list");
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->Stashed);
    // A stashed command has to be rebuilt from its name and stored keys alone. The stored time
    // 1200 differs from Now, which is 1000, so the check below shows that the rebuilt request
    // keeps its own time and does not take the current one.
    auto rebuilt = CommandCatalogue::Build("get_alliance_mission_rank_list", 1200, user,
                                           Json{{"time", 1200}, {"player_id", "p1"}});
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->RequestData().dump(), R"(["get_alliance_mission_rank_list",{"time":1200,"player_id":"p1"}])");
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());
}

TEST_F(AllianceMissionCommandsTest, TheInfoReplyReplacesTheAlliancesRecord) {
    std::vector<std::shared_ptr<AllianceMissionData>> announced;
    // The listener reads the alliance's record at the moment of the event. The last check of this
    // test therefore also proves the order: the record is replaced first and announced afterwards.
    L::GetAllianceMissionInfoSuccessEvent.Add([&] { announced.push_back(alliance->AllianceMissionData); });
    // Only the activity itself sits inside alliance_mission. The player's score, the claim map and
    // the rank lie beside it, and the checks below look for them on the alliance, not on the
    // mission record.
    server.Reply("get_alliance_mission_info", Json{{"alliance_mission",
                                                    {{"id", "m1"},
                                                     {"view_start_time", 900},
                                                     {"start_time", 950},
                                                     {"end_time", 2000},
                                                     {"view_end_time", 2500},
                                                     {"next_time", 9000},
                                                     {"score", 40},
                                                     {"member_score", {{"p2", 15}}}}},
                                                   {"self_score", 12},
                                                   {"is_claim", {{"p1", true}}},
                                                   {"rank", 3}});
    // Holding the old record keeps its memory in use, so the new one cannot land at the same
    // address and the pointer comparison below is reliable.
    const auto before = alliance->AllianceMissionData;
    Send(std::make_shared<GetAllianceMissionInfoCommand>(Now, alliance));
    const auto mission = alliance->AllianceMissionData;
    ASSERT_NE(mission, before);
    EXPECT_EQ(mission->AllianceMissionId, "m1");
    EXPECT_EQ(mission->ViewStartTime, 900);
    EXPECT_EQ(mission->ViewEndTime, 2500);
    EXPECT_EQ(mission->NextTime, 9000);
    // Now is 1000, which lies between the start at 950 and the end at 2000.
    EXPECT_TRUE(mission->InActivity(Now));
    EXPECT_EQ(mission->Score, 40);
    EXPECT_EQ(*mission->MemberScore.get("p2"), 15);
    EXPECT_EQ(alliance->PlayerAllianceMissionPoint, 12);
    // The claim map is kept as compact JSON text, not as a parsed map, so the comparison is with a
    // string.
    EXPECT_EQ(alliance->PlayerAllianceMissionIsClaim, R"({"p1":true})");
    EXPECT_EQ(alliance->AllianceMissionWorldRank, 3);
    EXPECT_EQ(lastInfo.As<AllianceMissionData>(), mission);
    EXPECT_EQ(announced, (std::vector<std::shared_ptr<AllianceMissionData>>{mission}));
}

TEST_F(AllianceMissionCommandsTest, AClaimAddsThenOverwritesTheMemberScoreAndTheRoutingGrantsTheRewardOnce) {
    int claimed = 0;
    // The listener is on the daily claim's event alone, yet the count at the end is 2: the super
    // claim raises the same event.
    L::ClaimAllianceDailyTaskCommandSuccessEvent.Add([&] { ++claimed; });
    // Both handlers share this score by reference. The daily claim takes it from 10 to 15 with a
    // total of 115, and the super claim from 15 to 20 with a total of 120.
    int32_t score = 10;
    server.Reply("claim_alliance_daily_task", [&](const testsupport::GameServer::Request&) {
        score += 5;
        return Json{{"yield_result", Json::parse(FiveGems)}, {"new_total_score", 100 + score}, {"new_score", score}};
    });
    server.Reply("claim_alliance_super_task", [&](const testsupport::GameServer::Request&) {
        score += 5;
        return Json{{"yield_result", Json::parse(FiveGems)}, {"new_total_score", 100 + score}, {"new_score", score}};
    });
    const int64_t gems = user->GetGem();
    // The player must be missing from the member scores at first, so that the first claim takes
    // the adding path and the second the overwriting one.
    ASSERT_FALSE(alliance->AllianceMissionData->MemberScore.contains("p1"));

    Send(std::make_shared<ClaimAllianceDailyTaskCommand>(Now, alliance, "t2", "p1"));
    EXPECT_EQ(*alliance->AllianceMissionData->MemberScore.get("p1"), 15);
    EXPECT_EQ(user->GetGem(), gems + 5);
    Send(std::make_shared<ClaimAllianceSuperTaskCommand>(Now, alliance, "s1", "p1"));
    // Adding the new score to the old one would give 15 + 20 = 35 here.
    EXPECT_EQ(*alliance->AllianceMissionData->MemberScore.get("p1"), 20) << "the new score, not the sum";
    EXPECT_EQ(alliance->AllianceMissionData->MemberScore.size(), 1u);
    EXPECT_EQ(alliance->AllianceMissionData->Score, 120);
    EXPECT_EQ(alliance->PlayerAllianceMissionPoint, 20);
    EXPECT_EQ(user->GetGem(), gems + 10) << "each claim's reward granted once";
    EXPECT_EQ(claimed, 2);
    EXPECT_EQ((*user->AllianceMissionData->DailyTasks->get("t2")), ScheduledTaskStatus::Accepted)
        << "the statuses wait for the next refresh";
}

TEST_F(AllianceMissionCommandsTest, PaidRefreshesChargeTheCostOfTheirCountAndARefusalGivesItBack) {
    GdsAllianceMissionSetting setting;
    // Three prices serve five refreshes: counts 0, 1 and 2 pick 1, 2 and 4 gems, and counts 3 and
    // 4 stay on the last price.
    setting.RefreshCost = {Gems(1), Gems(2), Gems(4)};
    // Each refresh counts one more than the player's record before it; the server's thread reads the count the
    // test copies before each request, not the live record that the client's thread replaces with each answer.
    testsupport::ServedJson refreshTimes;
    server.Reply("refresh_alliance_task", [refreshTimes](const testsupport::GameServer::Request&) {
        const Json task{{"id", "m1"}, {"refresh_times", refreshTimes.Get().get<int32_t>() + 1}};
        return Json{{"alliance_task", task}, {"join_alliance_time", 77}};
    });
    std::vector<int64_t> charged;
    for (int count = 0; count < 5; ++count) {
        refreshTimes.Set(user->AllianceMissionData->RefreshTimes);
        const int64_t before = user->GetGem();
        Send(std::make_shared<RefreshAllianceTaskCommand>(
            Now, user, true, setting.GetRefreshCost(user->AllianceMissionData->RefreshTimes)));
        // The balance is read again after the reply has been handled, so the difference is what
        // the refresh cost in the end, not just what was taken on sending.
        charged.push_back(before - user->GetGem());
    }
    EXPECT_EQ(charged, (std::vector<int64_t>{1, 2, 4, 4, 4}));
    EXPECT_EQ(user->AllianceMissionData->RefreshTimes, 5);
    EXPECT_EQ(user->JoinAllianceTime, 77);

    // A reply with a status of 3 and no task record stands for the refusal.
    server.Reply("refresh_alliance_task", Json{{"status", 3}});
    const int64_t before = user->GetGem();
    trace.clear();
    Send(std::make_shared<RefreshAllianceTaskCommand>(Now, user, true, Gems(4)));
    // The command first succeeds on the client, which takes the 4 gems, and fails only when the
    // refusal arrives. That is why one send leaves two lines; the last figure of the second is the
    // refused status.
    EXPECT_EQ(trace, (Trace{"ok refresh_alliance_task 0", "fail refresh_alliance_task 2 3"}));
    EXPECT_EQ(user->GetGem(), before) << "the refused refresh's gems are back";

    server.Reply("refresh_alliance_task", Json::object());
    // An empty cost list is a price with nothing in it. The refresh still runs, charges nothing
    // and logs an error, and the empty reply leaves the count at 5.
    Send(std::make_shared<RefreshAllianceTaskCommand>(Now, user, true, std::make_shared<Cost>(Json::array())));
    EXPECT_EQ(user->GetGem(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a price"));
    EXPECT_EQ(user->AllianceMissionData->RefreshTimes, 5) << "a reply without a record keeps the player's";
}

TEST_F(AllianceMissionCommandsTest, TheChestGrantsItsRewardAndAddsItsNewUnitsAsItems) {
    struct Case {
        const char* name;
        Json heroes;
        size_t items;  // the reward's items after the claim
    };
    // The gem reward is the first item, and each new unit adds one more: 1 item without heroes, 1
    // + 2 = 3 with two.
    const Case cases[] = {
        {"no new units", Json::object(), 1},
        {"two heroes", {{"i1", "hero_a"}, {"i2", "hero_b"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before this one left the chest Collected, so the state is put back before each
        // claim; otherwise the check for Collected could pass without the claim doing anything.
        user->AllianceMissionData->BoxState = ScheduledTaskStatus::Accepted;
        server.Reply("claim_alliance_mission_box", Json{{"yield_result", Json::parse(FiveGems)},
                                                        {"heroes", c.heroes},
                                                        {"troops", Json::object()},
                                                        {"equipments", Json::object()}});
        const int64_t gems = user->GetGem();
        Send(std::make_shared<ClaimAllianceMissionBoxCommand>(Now, user));
        EXPECT_EQ(user->GetGem(), gems + 5) << "granted once, by the command";
        EXPECT_EQ(user->AllianceMissionData->BoxState, ScheduledTaskStatus::Collected);
        const auto result = lastInfo.As<YieldResult>();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Items.size(), c.items);
        // Item 0 is the gem reward, so the units start at index 1. The reply's keys are chosen to
        // match: item 1 is i1 with hero_a, item 2 is i2 with hero_b.
        for (size_t i = 1; i < c.items; ++i) {
            const auto* hero = dynamic_cast<const YieldItemHero*>(result->Items[i].get());
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(hero->Value, 1);
            EXPECT_EQ(hero->BaseId, c.heroes.at("i" + std::to_string(i)).get<std::string>());
            // Being listed in the reward is not enough; the unit must also have joined the
            // player's heroes under the key that the reply gave it.
            EXPECT_TRUE(user->GetHeroDataByGuid("i" + std::to_string(i)));
        }
    }
}

TEST_F(AllianceMissionCommandsTest, TheRankingIsHandedOnOnlyWithAReplyObject) {
    std::vector<int32_t> ranks;
    L::GetAllianceMissionRankingSuccessEvent.Add(
        [&](const std::shared_ptr<AllianceMissionRankingInfos>& r) { ranks.push_back(r->AllianceRanking); });
    // The row in the list carries its score as text, while the player's own rank and score are
    // numbers beside the list.
    server.Reply("get_alliance_mission_rank_list",
                 Json{{"rank_list", Json::array({{{"id", "a1"}, {"name", "Rooks"}, {"score", "90"}}})},
                      {"my_rank", 4},
                      {"my_score", 33}});
    Send(std::make_shared<GetAllianceMissionRankingCommand>(Now, user));
    const auto ranking = lastInfo.As<AllianceMissionRankingInfos>();
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->LeaderBoardAllianceBriefInfos.size(), 1u);
    EXPECT_EQ(ranking->LeaderBoardAllianceBriefInfos[0]->Name, "Rooks");
    EXPECT_EQ(ranking->AllianceScore, 33);
    EXPECT_EQ(ranks, (std::vector<int32_t>{4}));

    // A reply whose element 1 is no object, as the transport hands it to the command.
    auto bare = std::make_shared<GetAllianceMissionRankingCommand>(Now, user);
    trace.clear();
    // The reply is fed to the command directly, so nothing is sent and the scripted ranking above
    // cannot answer in its place.
    bare->ResponseProcess(std::string_view(R"(["get_alliance_mission_rank_list",null])"));
    // Stepping frames before the checks gives work put off to a later frame its turn, so an event
    // raised late would be counted too.
    h.StepFrames(3);
    // The command still counts as a success, but the line has no info mark, since there is no
    // ranking to hand on.
    EXPECT_EQ(trace, (Trace{"ok get_alliance_mission_rank_list 1"}));
    EXPECT_EQ(ranks.size(), 1u) << "no event without a ranking";
}

TEST_F(AllianceMissionCommandsTest, APushReplacesTheStatusMapsWhole) {
    Listen({"push_alliance_task_progress"}, {});
    // The maps are replaced, not merged: t2 moves from 1 to 3, t3 is new, and t1 vanishes because
    // the push does not name it.
    PushAndSettle("push_alliance_task_progress",
                  Json{{"daily_tasks", {{"t2", 3}, {"t3", 0}}}, {"super_tasks", {{"s1", 1}}}});
    const auto& mission = *user->AllianceMissionData;
    EXPECT_EQ(mission.DailyTasks->size(), 2u);
    EXPECT_FALSE(mission.DailyTasks->contains("t1")) << "missing from the push";
    EXPECT_EQ(*mission.DailyTasks->get("t2"), ScheduledTaskStatus::Collected);
    EXPECT_EQ(*mission.SuperTasks->get("s1"), ScheduledTaskStatus::Accepted);
    // The push has no progress key, so the old progress of t1 outlives its status.
    EXPECT_EQ(*mission.DailyTaskProgress->get("t1"), 4) << "progress stays";
    EXPECT_EQ(trace, (Trace{"ok push_alliance_task_progress 0 +info"}));
    // The info handed on is the player's live record itself, not a copy of the pushed values.
    EXPECT_EQ(lastInfo.As<UserAllianceMissionData>(), user->AllianceMissionData);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AllianceMissionCommandsTest, TimesOnTheSameSecondAdvanceInTypeOrderEachByItsStep) {
    const int64_t due = Now + 100;
    // The reference stays good through the updates because the automatic command changes the
    // record in place and does not swap in a new one.
    auto& mission = *user->AllianceMissionData;
    mission.NextStartTime = due;
    mission.SuperNextRefreshTime = due;
    mission.DailyNextRefreshTime = due;
    std::vector<int32_t> types;
    // The subscription is kept in a local so that it lasts through both updates. The cast filters
    // out other commands that may run on the same update.
    auto ran = AbstractCommand::ExecuteSuccessEvent.Subscribe([&](AbstractCommand& c, Kind, const CommandChangeInfo&) {
        if (auto* refresh = dynamic_cast<AutoRefreshAllianceMissionTaskCommand*>(&c))
            types.push_back(refresh->ChangeType);
    });
    user->Update(due);
    // All three times fall on 1100, so nothing but the change type can decide the order.
    EXPECT_EQ(types, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(mission.NextStartTime, due + 604800);
    // With the due time at 1100, the super tasks move to 44300 and the daily tasks to 87500.
    EXPECT_EQ(mission.SuperNextRefreshTime, due + 43200);
    EXPECT_EQ(mission.DailyNextRefreshTime, due + 86400);

    // A step past a time that does not land on it produces nothing for it.
    mission.DailyNextRefreshTime = due + 50;
    types.clear();
    // The update goes straight from 1100 to 1160 while the daily time stands at 1150. Being
    // overdue is not enough to trigger the step, so the time stays where it was.
    user->Update(due + 60);
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(mission.DailyNextRefreshTime, due + 50);
}
