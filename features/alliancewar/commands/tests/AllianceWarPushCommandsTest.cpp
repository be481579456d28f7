// The war map's pushes end to end: real pushes of the loopback game server through the push listener, the
// alliance push factory and the routing, on a war map fetched from a scripted reply with three five-hero teams a
// side; each test asserts the map after the push and the exact change lists a subscriber of the routing hears.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliancewar/commands/AllianceWarPushCommands.h"
#include "features/alliancewar/commands/tests/AllianceWarServerFixture.h"
#include "net/ServerPushMessageListener.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Node.h"

namespace {

using namespace std::chrono_literals;
using alliancewar_test::Names;
using alliancewar_test::Summary;
using Json = nlohmann::ordered_json;
using Hp = GvgTeamData::HpMap;
using S = GvgTeamStatusEnum;
using T = TeamStatusEnum;

// A war record of five heroes "<id>_h0" to "<id>_h4" at full HP 100.
Json FiveHeroRecord(const std::string& id, const std::string& position) {
    // Heroes are keyed by slot, "0" to "4", and the id carries the same number, so
    // FiveHeroRecord("e2", "2") holds "e2_h3" under "3". Heroes() and HpOf() build their expected
    // ids by the same pattern and must change along with it.
    Json heroes = Json::object();
    for (int slot = 0; slot < 5; ++slot)
        heroes[std::to_string(slot)] = {{"id", id + "_h" + std::to_string(slot)}, {"base_id", "hero_a"}, {"level", 3}};
    // The remaining scores (4 and 6) differ from the origin scores (40 and 60) on purpose: a team
    // that has revived shows 60 in RemainKilledScore, which no untouched team does. The HP lists
    // are JSON text inside a string, with one inner list for the single team.
    return {{"id", id},
            {"teams", {{"0", {{"id", "0"}, {"heroes", heroes}, {"troops", Json::object()}}}}},
            {"hero_hps", "[[100,100,100,100,100]]"},
            {"origin_hero_hps", "[[100,100,100,100,100]]"},
            {"status", 0},
            {"position", position},
            {"score", 1},
            {"remain_blood_score", 4},
            {"remain_killed_score", 6},
            {"origin_blood_score", 40},
            {"origin_killed_score", 60}};
}

// The defender's reported state in a push.
Json Defender(const std::string& id, S status, const std::string& hps, const std::string& target = "") {
    // The revival time 9000 and the remaining killed score 3 differ from what the fetched record
    // gives, so a test can tell whether the reported state was applied to the team or passed over.
    return {{"id", id},
            {"status", static_cast<int32_t>(status)},
            {"hero_hps", hps},
            {"target_id", target},
            {"reburn_time", 9000},
            {"action_time_out", 0},
            {"remain_blood_score", 2},
            {"remain_killed_score", 3}};
}

// Heroes("e2", {0, 3}) gives "e2_h0", "e2_h3". The order counts, because the result is compared as
// a vector with the kill list of a change.
Names Heroes(const std::string& id, std::initializer_list<int> slots) {
    Names ids;
    for (int slot : slots) ids.push_back(id + "_h" + std::to_string(slot));
    return ids;
}

// The position in the list is the hero's slot: HpOf("e2", {10, 0}) gives e2_h0=10 and e2_h1=0. A
// dead hero stays in the map with 0 rather than being left out.
Hp HpOf(const std::string& id, std::vector<int32_t> values) {
    Hp hp;
    for (size_t slot = 0; slot < values.size(); ++slot) hp[id + "_h" + std::to_string(slot)] = values[slot];
    return hp;
}

// Every team's state in one line each, for comparing a side or the whole map before and after a push.
std::string Describe(const GvgGroupData& group) {
    // Equal texts prove equality just for the fields written here. The revival time, the maximum
    // HP and the remaining blood score are not among them, so a test that cares about those has to
    // check them itself.
    std::string text;
    for (const auto& team : group.GvgTeamDataList) {
        text += team->PlayerId + " " + std::to_string(static_cast<int>(team->GvgTeamStatusEnum)) + " [" +
                team->TargetId + "] energy " + std::to_string(team->PlayerGvgEnergy) + " score " +
                std::to_string(team->Score) + " left " + std::to_string(team->RemainKilledScore) + " hp";
        for (const auto& [hero, hp] : team->HeroHpDict) text += " " + hero + "=" + std::to_string(hp);
        text += "\n";
    }
    return text;
}
std::string Describe(const AllianceWarSceneData& scene) {
    return Describe(*scene.GvgGroupDataSelf) + Describe(*scene.GvgGroupDataTarget) + "records " +
           std::to_string(scene.GvgBattleInfos.size());
}

class AllianceWarPushTest : public alliancewar_test::ServerFixture {
protected:
    // The reply is scripted before the fetch is sent, and the routing and the push listener come
    // after it. The trace is cleared last, so a test sees the commands of its own pushes and not
    // those of the fetch.
    void SetUp() override {
        ServerFixture::SetUp();
        SignUp({"p1"});
        Json summaries = Json::object();
        Json own = Json::object();
        Json enemy = Json::object();
        for (int i = 1; i <= 3; ++i) {
            const std::string p = "p" + std::to_string(i);
            const std::string e = "e" + std::to_string(i);
            own[p] = FiveHeroRecord(p, std::to_string(i));
            enemy[e] = FiveHeroRecord(e, std::to_string(i));
            summaries[p] = Summary(p, i);
            // Own energies are 1, 2, 3 and enemy energies 10, 20, 30, so the sums 6 and 60 cannot
            // be mistaken for each other if the sides were swapped.
            summaries[e] = Summary(e, 10 * i);
        }
        server.Reply("get_alliance_war_battle_field",
                     Json{{"self_battle_field", own}, {"target_battle_field", enemy}, {"player_summaries", summaries}});
        Send(std::make_shared<GetAllianceWarBattleSceneInfoCommand>(100, alliance));
        ASSERT_TRUE(alliance->AllianceWarSceneData);
        // A second owner of the map: it stays readable here after a test resets the alliance's own
        // pointer, which is how the last test shows that a dropped map is left alone.
        scene = alliance->AllianceWarSceneData;
        UserDataUpdateManager::Time = 100;
        Route();
        // The client's alliance factory, as the alliance feature installs it.
        ServerPushMessageListener::Hooks::AllianceFactory = [](const std::string& name,
                                                               const std::optional<Json>& push) {
            // The alliance is looked up when a push arrives, not when the hook is installed. A
            // push without members is handed on as an empty object, and "p1" is passed as the
            // player whose fights count as his own.
            return AlliancePushFactory::GetCommandFromStringFunc(UserDataUpdateManager::AllianceInstance, name,
                                                                 push.value_or(Json::object()), "p1");
        };
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
        // The node is inactive while the component is added, so the connection field is already
        // set when the node becomes active and the listener comes to use it.
        node->SetActive(false);
        node->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        node->SetActive(true);
        // The list arrives by reference and is copied, so it can be examined after the event is
        // over. Pushes that raise the event with an empty list are recorded too, as an empty
        // entry.
        heard = ModelViewRespondListener::PushAllianceWarPlayerEvent.Subscribe(
            [this](const std::vector<TeamStatusChange>& list) { lists.push_back(list); });
        trace.clear();
    }
    // The subscription captures this fixture and the factory hook is static, so both are released
    // here before the base fixture resets the shared state.
    void TearDown() override {
        heard.Reset();
        ServerPushMessageListener::Hooks::AllianceFactory = nullptr;
        ServerFixture::TearDown();
    }

    // Pushes, then a marker the test hears itself, so the push before it has been handled; then the routing's
    // reactions of the frame.
    void PushAndSettle(const std::string& name, Json members) {
        // Forgetting the earlier lists lets Heard() insist on exactly one per push. The trace is
        // not cleared here, so the commands of several pushes add up until a test clears it.
        lists.clear();
        server.Push(name, std::move(members));
        bool marked = false;
        // The handler is registered before the marker is pushed, so the marker cannot slip past
        // unheard. It travels the same connection behind the tested push, and hearing it therefore
        // means that push has come through.
        const EventToken token = network->Connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        network->Connection->Off("marker", token);
        h.StepFrames(3);
    }
    // Looks the team up on either side of the kept map; the id must exist, since the result is
    // dereferenced. Tests hold the reference across a push and read new values through it, so they
    // rely on the push updating the team object in place.
    GvgTeamData& Team(const std::string& id) { return *scene->GetTargetInfo(id); }
    // The single list heard for the push.
    const std::vector<TeamStatusChange>& Heard() {
        // EXPECT_EQ does not leave the function, so something must be returned even when nothing
        // was heard; the static empty list gives the reference a lasting target. A returned list
        // is valid until the next PushAndSettle clears the store.
        static const std::vector<TeamStatusChange> none;
        EXPECT_EQ(lists.size(), 1u);
        return lists.empty() ? none : lists.front();
    }

    std::shared_ptr<AllianceWarSceneData> scene;
    std::vector<std::vector<TeamStatusChange>> lists;
    Event<const std::vector<TeamStatusChange>&>::Subscription heard;
};

}  // namespace

TEST_F(AllianceWarPushTest, AScoreOnlyPushChangesOnlyTheScoresAndTheSumsAndHandsOnAnEmptyList) {
    ASSERT_EQ(alliance->AllianceWarInfo->OtherAllianceScore, 3);
    const std::string before = Describe(*scene);
    // The changes name teams of both sides in one object and carry new totals, not increments: e1
    // goes from 1 to 30, not to 31.
    PushAndSettle("push_alliance_war_player", Json{{"score_change", {{"e1", 30}, {"p2", 7}}}, {"is_aced", false}});
    // No team changed its status, yet the event is still raised once. Heard() would fail if the
    // push had raised nothing.
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(trace, (Names{"push_alliance_war_player local"}));
    EXPECT_EQ(Team("e1").Score, 30);
    EXPECT_EQ(Team("p2").Score, 7);
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceScore, 30 + 1 + 1);
    EXPECT_EQ(alliance->AllianceWarInfo->MyAllianceScore, 1 + 7 + 1);
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceEnergy, 10 + 20 + 30);
    // Putting the two scores back to the fetched 1 lets the whole map be compared with its earlier
    // text, so a change to any other described field would show up.
    Team("e1").Score = 1;
    Team("p2").Score = 1;
    EXPECT_EQ(Describe(*scene), before) << "nothing else moved";
    EXPECT_EQ(server.Requests().size(), 1u) << "only the fetch: a push is never sent";
}

TEST_F(AllianceWarPushTest, ADefendersReportedStateGivesTheTransitionItsKillsAndTheSnapshotBefore) {
    // The old values are written straight into the live team and the new ones arrive by push. The
    // remaining fields are what the change and the team must then show.
    struct Case {
        const char* name;
        S oldStatus;
        const char* oldTarget;
        std::vector<int32_t> oldHp;
        S newStatus;
        const char* newHp;
        T transition;
        // Judged by the HP after the push, not by the number of kills: in the second case slot 1
        // was dead already, so four kills still count as all killed.
        bool allKilled;
        // Heroes whose HP was above 0 before and is 0 after, in slot order. From 10, 20, 30, 40,
        // 50 to 0, 20, 30, 0, 9 that is slots 0 and 3; slot 4 is hurt but alive.
        Names kills;
        // Follows the target the defender had before the push. The push names "p1" as target in
        // all the cases, yet the flag is false where the old target was "p2", "p3" or empty.
        bool mine;
        std::vector<int32_t> hpAfter;
    };
    const Case cases[] = {
        {"all five killed",
         S::Fighting,
         "p1",
         {10, 20, 30, 40, 50},
         S::Reviving,
         "[[0,0,0,0,0]]",
         T::Fighting2Reviving,
         true,
         Heroes("e2", {0, 1, 2, 3, 4}),
         true,
         {0, 0, 0, 0, 0}},
        {"a hero dead before is no kill",
         S::Fighting,
         "p2",
         {10, 0, 30, 40, 50},
         S::Reviving,
         "[[0,0,0,0,0]]",
         T::Fighting2Reviving,
         true,
         Heroes("e2", {0, 2, 3, 4}),
         false,
         {0, 0, 0, 0, 0}},
        {"a fight that ends with some killed",
         S::Fighting,
         "p1",
         {10, 20, 30, 40, 50},
         S::Normal,
         "[[0,20,30,0,9]]",
         T::Fighting2Normal,
         false,
         Heroes("e2", {0, 3}),
         true,
         {0, 20, 30, 0, 9}},
        {"a lock that ends",
         S::Targeted,
         "p1",
         {10, 20, 30, 40, 0},
         S::Normal,
         "[[5,6,7,8,0]]",
         T::Targeted2Normal,
         false,
         {},
         true,
         {5, 6, 7, 8, 0}},
        {"a revival reported",
         S::Reviving,
         "",
         {0, 0, 0, 0, 0},
         S::Normal,
         "[[100,100,100,100,100]]",
         T::Reviving2NormalByTime,
         false,
         {},
         false,
         {100, 100, 100, 100, 100}},
        {"a new lock: the attacker before counts",
         S::Normal,
         "",
         {10, 20, 30, 40, 50},
         S::Targeted,
         "[[10,20,30,40,50]]",
         T::Normal2Targeted,
         false,
         {},
         false,
         {10, 20, 30, 40, 50}},
        {"a fight begins",
         S::Targeted,
         "p3",
         {10, 20, 30, 40, 50},
         S::Fighting,
         "[[10,20,30,40,50]]",
         T::Targeted2Fighting,
         false,
         {},
         false,
         {10, 20, 30, 40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one map, so status, target and HP are set anew each time; otherwise the
        // state left by one case would decide the transition of the next.
        GvgTeamData& team = Team("e2");
        team.GvgTeamStatusEnum = c.oldStatus;
        team.TargetId = c.oldTarget;
        team.HeroHpDict = HpOf("e2", c.oldHp);
        PushAndSettle("push_alliance_war_player",
                      Json{{"defense_player", Defender("e2", c.newStatus, c.newHp, "p1")}, {"is_aced", false}});
        const auto& list = Heard();
        ASSERT_EQ(list.size(), 1u);
        const TeamStatusChange& change = list[0];
        EXPECT_EQ(change.PlayerId, "e2");
        EXPECT_EQ(change.TeamStatus, c.transition);
        EXPECT_EQ(change.AllKilled, c.allKilled);
        EXPECT_EQ(change.KillHeroIds, c.kills);
        EXPECT_EQ(change.IsMyself, c.mine);
        // The snapshot must be a copy apart from the live team: the same push has already moved
        // the team to its new status and HP, which the checks after these read.
        ASSERT_TRUE(change.LastGvgTeamData);
        EXPECT_EQ(change.LastGvgTeamData->GvgTeamStatusEnum, c.oldStatus) << "the snapshot before";
        EXPECT_EQ(change.LastGvgTeamData->TargetId, c.oldTarget);
        EXPECT_EQ(change.LastGvgTeamData->HeroHpDict, HpOf("e2", c.oldHp));
        EXPECT_EQ(team.GvgTeamStatusEnum, c.newStatus);
        EXPECT_EQ(team.TargetId, "p1");
        EXPECT_EQ(team.RevivingTime, 9000);
        EXPECT_EQ(team.RemainKilledScore, 3);
        EXPECT_EQ(team.HeroHpDict, HpOf("e2", c.hpAfter)) << "the HP of the push";
    }
}

TEST_F(AllianceWarPushTest, AWipedOutSideRevivesInListOrderAndEachChangeShowsTheDefenderAtThatMoment) {
    GvgTeamData& first = Team("e1");
    first.GvgTeamStatusEnum = S::Reviving;
    first.HeroHpDict = HpOf("e1", {0, 0, 0, 0, 0});
    first.RemainKilledScore = 0;
    GvgTeamData& defender = Team("e2");
    defender.GvgTeamStatusEnum = S::Fighting;
    defender.TargetId = "p1";
    defender.HeroHpDict = HpOf("e2", {10, 20, 30, 40, 50});
    // Unlike e1, this team is not set to reviving; it merely has a hero at 1 HP. It is still
    // restored and reported with the same transition as e1.
    Team("e3").HeroHpDict = HpOf("e3", {1, 100, 100, 100, 100});
    const std::string ownBefore = Describe(*scene->GvgGroupDataSelf);

    PushAndSettle("push_alliance_war_player",
                  Json{{"defense_player", Defender("e2", S::Reviving, "[[0,0,0,0,0]]", "p1")},
                       {"is_aced", true},
                       {"energy_change", {{"p1", 4}}},
                       {"record", {{"time", 90}, {"attacker_id", "p1"}, {"defense_id", "e2"}, {"score", 12}}}});
    const auto& list = Heard();
    ASSERT_EQ(list.size(), 3u);
    // All three changes carry the defender's kills, also those of e1 and e3, which lost nobody in
    // this fight.
    const Names kills = Heroes("e2", {0, 1, 2, 3, 4});
    const char* ids[] = {"e1", "e2", "e3"};
    // With the whole side wiped out, the defender's transition runs on through reviving to normal,
    // and the others are marked as revived by the wipe-out, not by time as in a plain reported
    // revival.
    const T transitions[] = {T::Reviving2NormalByAllKilled, T::Fighting2Reviving2Normal, T::Reviving2NormalByAllKilled};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(list[i].PlayerId, ids[i]);
        EXPECT_EQ(list[i].TeamStatus, transitions[i]);
        EXPECT_EQ(list[i].KillHeroIds, kills);
        EXPECT_EQ(list[i].AllKilled, i == 1);
        EXPECT_EQ(list[i].IsMyself, i == 1);
        EXPECT_EQ(Team(ids[i]).GvgTeamStatusEnum, S::Normal);
        EXPECT_EQ(Team(ids[i]).HeroHpDict, HpOf(ids[i], {100, 100, 100, 100, 100}));
        // Back to the origin killed score of 60, from 0 for e1 and from the fetched 6 for the
        // others. The 3 reported for e2 does not survive.
        EXPECT_EQ(Team(ids[i]).RemainKilledScore, 60);
    }
    // The defender's snapshot: as it fought for the first two, already revived for the third.
    EXPECT_EQ(list[0].LastGvgTeamData->GvgTeamStatusEnum, S::Fighting);
    // The snapshot is taken as the side is walked in order e1, e2, e3, and e2 is revived between
    // the second and third. Reviving the side first and building the list afterwards would lose
    // the fighting state in the first two.
    EXPECT_EQ(list[1].LastGvgTeamData->HeroHpDict, HpOf("e2", {10, 20, 30, 40, 50}));
    EXPECT_EQ(list[2].LastGvgTeamData->GvgTeamStatusEnum, S::Normal);
    EXPECT_EQ(list[2].LastGvgTeamData->HeroHpDict, HpOf("e2", {100, 100, 100, 100, 100}));
    EXPECT_EQ(defender.TargetId, "p1") << "the reported state is not applied";
    EXPECT_EQ(defender.RevivingTime, 0);

    EXPECT_EQ(Team("p1").PlayerGvgEnergy, 4);
    // The energy change is a new total as well: p1 goes from 1 to 4, and the sum becomes 4 + 2 + 3
    // = 9.
    EXPECT_EQ(alliance->AllianceWarInfo->MyAllianceEnergy, 4 + 2 + 3);
    ASSERT_EQ(scene->GvgBattleInfos.size(), 1u);
    EXPECT_EQ(scene->GvgBattleInfos[0].Score, 12);
    Team("p1").PlayerGvgEnergy = 1;
    EXPECT_EQ(Describe(*scene->GvgGroupDataSelf), ownBefore) << "the own side does not revive";
}

TEST_F(AllianceWarPushTest, ANewWarTeamRestoresEveryHeroToFullHpAndKeepsTheStatus) {
    GvgTeamData& team = Team("e3");
    team.GvgTeamStatusEnum = S::Reviving;
    team.RevivingTime = 700;
    team.HeroHpDict = HpOf("e3", {0, 0, 0, 0, 0});
    alliance->AllianceWarInfo->OtherAllianceScore = 999;
    // Slot 1 is left empty on purpose. The HP list [70,0,80] is read by slot, so n0 gets 70 and n2
    // gets 80; pairing heroes with values by count would give n2 the 0.
    const Json fresh{
        {"id", "0"},
        {"heroes", {{"0", {{"id", "n0"}, {"base_id", "hero_a"}}}, {"2", {{"id", "n2"}, {"base_id", "hero_a"}}}}}};
    PushAndSettle("push_teams", Json{{"player_id", "e3"}, {"teams", {{"0", fresh}}}, {"hero_hps", "[[70,0,80]]"}});
    const auto& list = Heard();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].PlayerId, "e3");
    // The transition does not follow the status here: the team is reviving before and after the
    // push, and the change still says targeted to normal.
    EXPECT_EQ(list[0].TeamStatus, T::Targeted2Normal);
    EXPECT_TRUE(list[0].KillHeroIds.empty());
    EXPECT_FALSE(list[0].IsMyself || list[0].AllKilled);
    EXPECT_EQ(list[0].LastGvgTeamData->HeroHpDict, HpOf("e3", {0, 0, 0, 0, 0})) << "the snapshot before";
    EXPECT_EQ(team.HeroHpDict, (Hp{{"n0", 70}, {"n2", 80}}));
    // The pushed HP also becomes the maximum, so 70 is full health for n0, and the entries of the
    // five former heroes are gone from both maps.
    EXPECT_EQ(team.MaxHeroHpDict, (Hp{{"n0", 70}, {"n2", 80}}));
    EXPECT_EQ(team.TeamData->Heroes.size(), 2u);
    EXPECT_EQ(team.GvgTeamStatusEnum, S::Reviving);
    EXPECT_EQ(team.RevivingTime, 700);
    EXPECT_EQ(team.Heroes.size(), 5u) << "the raw fetched heroes stay";
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceScore, 999) << "the sums are not recounted";
}

TEST_F(AllianceWarPushTest, TheEndOfMatchingAsksForTheWarInfoOnce) {
    PushAndSettle("push_alliance_war_match_result", Json::object());
    // The first of the two requests is the map fetch of SetUp. The push sends the second by
    // itself, and the exact trace below rules out a further one.
    ASSERT_TRUE(network->UntilAnswered(server, 2));
    EXPECT_EQ(server.Requests().back().name, "get_alliance_war_info");
    EXPECT_EQ(trace, (Names{"push_alliance_war_match_result local", "get_alliance_war_info local",
                            "get_alliance_war_info reply"}));
    EXPECT_TRUE(lists.empty());
}

TEST_F(AllianceWarPushTest, AnUnknownDefenderIsSkippedAndWithoutAWarMapNothingChanges) {
    testsupport::LogCapture log;
    // "x9" is on neither side. That costs the push its change entry and logs an error naming the
    // id, while the score and the battle record are still taken over, even though the record names
    // "x9" too.
    PushAndSettle("push_alliance_war_player", Json{{"defense_player", Defender("x9", S::Reviving, "[[0]]")},
                                                   {"score_change", {{"e1", 5}}},
                                                   {"record", {{"attacker_id", "p1"}, {"defense_id", "x9"}}}});
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "x9"));
    EXPECT_EQ(Team("e1").Score, 5) << "the rest of the push applies";
    EXPECT_EQ(scene->GvgBattleInfos.size(), 1u);

    // A push that does not read is dropped whole.
    const std::string before = Describe(*scene);
    // The score change alone would be valid, but the record is text where an object belongs.
    // Nothing is applied and the event is not raised at all, unlike the empty list of a push that
    // was read.
    PushAndSettle("push_alliance_war_player", Json{{"score_change", {{"e1", 6}}}, {"record", "late"}});
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(Describe(*scene), before);

    alliance->AllianceWarSceneData.reset();
    trace.clear();
    PushAndSettle("push_alliance_war_player", Json{{"defense_player", Defender("e1", S::Reviving, "[[0,0,0,0,0]]")},
                                                   {"score_change", {{"e1", 9}}}});
    EXPECT_TRUE(Heard().empty());
    PushAndSettle("push_teams", Json{{"player_id", "e1"}, {"teams", Json::object()}, {"hero_hps", "[[1]]"}});
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(trace, (Names{"push_alliance_war_player local", "push_teams local"}));
    EXPECT_EQ(Team("e1").Score, 5) << "the dropped map is not touched";
    // The sum stays at 7 from the first push; applying the score of 9 would have made it 11.
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceScore, 5 + 1 + 1);
}
