// The challenge battle's season push and refresh against the loopback game server, driven by the player state's
// per-second check, and the season rules that its screens and the team editor share.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/FightServerFixture.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengebattle/ChallengeBattleRules.h"
#include "features/challengebattle/PushChallengeBattleCommand.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"

namespace {

using namespace fight_test;
using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// A season fighting from 1000 to 1100, its results shown until 1200, on the design record "cb1", with a
// ladder of three stages, the first won.
constexpr const char* kSeason = R"({"id": "s1", "fight_begin_time": 1000, "fight_end_time": 1100,
    "view_end_time": 1200, "challenge_battle_id": "cb1", "element_index": 1, "element_value": 2,
    "realm_index": 1, "realm_value": 5, "rule_index": 0,
    "stages": {"3": {"id": "3", "stage_level": 3}, "1": {"id": "1", "stage_level": 1, "defaulted": true},
               "2": {"id": "2", "stage_level": 2}}})";

// SetUp registers both command sets, adds the design and settings records and connects; a test
// then places the player through Season or Player and picks its own times.
class ChallengeBattleCommandsTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        Json battle = testsupport::ChallengeBattleRow("cb1", Json::array());
        // kSeason holds zero-based indexes into these lists: element_index 1 picks the 2,
        // realm_index 1 the 5 and rule_index 0 the single rule. Reordering them changes what the
        // multiplier test finds.
        battle["special_element"] = Json::array({3, 2});
        battle["special_realm"] = Json::array({1, 5});
        battle["special_rules"] = Json::parse(R"([{"special_rule": "b-attack_bonus", "min": 1, "max": 2}])");
        data.Add("ChallengeBattle", battle);
        // Level 1 costs 6 energy, level 2 asks player level 6; level 3 has no entry. Position 2 is listed twice.
        data.Add("ChallengeBattleSetting",
                 Json{{"id", "1"},
                      {"name", "s"},
                      {"boss_stage_index", Json::array({2})},
                      {"elite_stage_index", Json::array({1, 2})},
                      {"fight_cost",
                       Json::parse(R"([[["c", ["p-challenge_battle_energy", 6]]], [["b", ["p-level", 6, -1]]]])")},
                      {"unlock_cost", Json::array()}});
        Connect();
    }
    void TearDown() override {
        FightServerFixture::TearDown();
        // The catalogue is filled through static functions, so what SetUp registered would outlast
        // the test if it were not cleared.
        CommandCatalogue::Clear();
    }
    // The player holding the season, at 1000.
    void Season(const std::string& more = "") {
        // The extra text is pasted as raw JSON behind the record, so it has to begin with a comma;
        // what follows becomes a field of the player and not of the season.
        Player(std::string(R"("challenge_battle_level": 2, "challenge_battle": )") + kSeason + more, 1000);
    }
    void ListenToPushes() {
        engine::Node* holder = network->Root->CreateChild("Pushes");
        // The node is off while the listener is added and given its connection, and is switched on
        // last, so the listener is not active before it has one.
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }
    // The number is the raw value of the event's kind: a command sent to the server shows as 0 and
    // then 1, a push as 0 alone. Failures follow all successes, whatever their real order.
    Texts Events() const {
        Texts events;
        for (const Success& s : successes) events.push_back(s.name + " " + std::to_string(static_cast<int>(s.kind)));
        for (const Failure& f : failures)
            events.push_back(f.name + " fail " + std::to_string(static_cast<int>(f.kind)) + " " +
                             std::to_string(f.code));
        return events;
    }
    std::vector<PvePlotOpenEnum> Statuses() const {
        std::vector<PvePlotOpenEnum> statuses;
        for (const char* id : {"1", "2", "3"}) statuses.push_back(user->ChallengeBattle->Stages->at(id).Status);
        return statuses;
    }
    // One tick of the player state's challenge-battle check at t, then the frames that carry its traffic.
    void Tick(int64_t t) {
        // The count is taken before the check because the check itself may send. With a request
        // pending, the tick waits for one more than before; a quiet tick only steps a frame, as no
        // answer would come.
        const size_t before = server.RequestCount();
        user->CheckChallengeBattle(t);
        if (network->Manager->PendingRequestCount() > 0)
            UntilAnswered(before + 1);
        else
            h.StepFrames(1);
    }
    Texts Sent() const {
        Texts names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
};

}  // namespace

TEST_F(ChallengeBattleCommandsTest, APushReplacesTheSeasonDerivesTheStatusesByLevelAndSetsTheLevel) {
    Player(R"("challenge_battle_level": 2, "challenge_battle": {"id": "old", "fight_begin_time": 1})", 1000);
    ListenToPushes();
    server.Push("push_challenge_battle",
                Json{{"challenge_battle", Json::parse(kSeason)}, {"challenge_battle_level", 4}});
    ASSERT_TRUE(h.RunUntilExternal([&] { return !successes.empty(); }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(Events(), Texts{"push_challenge_battle 0"});
    ASSERT_TRUE(user->ChallengeBattle);
    EXPECT_EQ(user->ChallengeBattle->Id, "s1");
    // Stage 1 is the one marked defaulted, so it is complete, stage 2 is the next to fight and
    // stage 3 waits behind it, though the push lists 3 first.
    EXPECT_EQ(Statuses(), (std::vector<PvePlotOpenEnum>{PvePlotOpenEnum::Complete, PvePlotOpenEnum::InProgress,
                                                        PvePlotOpenEnum::Locked}))
        << "by stage level, whatever the order of the push";
    EXPECT_EQ(user->ChallengeBattleLevel, 4);
    EXPECT_FALSE(successes[0].info.HasValue()) << "no change information";
    EXPECT_EQ(server.RequestCount(), 0u) << "a push sends nothing";

    // A null record ends the season; a push whose record does not read changes nothing.
    successes.clear();
    server.Push("push_challenge_battle", Json{{"challenge_battle", "broken"}, {"challenge_battle_level", 9}});
    server.Push("push_challenge_battle", Json{{"challenge_battle", nullptr}});
    // The unreadable push raises its success event too, so two events mean both were handled. Its
    // level 9 is dropped with its record, and the second push brings no level.
    ASSERT_TRUE(h.RunUntilExternal([&] { return successes.size() == 2; }, 10s));
    EXPECT_EQ(user->ChallengeBattle, nullptr);
    EXPECT_EQ(user->ChallengeBattleLevel, 4) << "neither push changed the level";
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ChallengeBattleCommandsTest, ThePushRowIsAutomaticAndBuildsAtThePlayersUpdateTime) {
    Season();
    // Three times compete here: the player was loaded at 1000, the push says 7 and UpdateTime is
    // 1050. Only the last may end up as the command's Time.
    user->UpdateTime = 1050;
    const CommandRow* row = CommandCatalogue::Find(PushChallengeBattleCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Pushable && row->Automatic);
    EXPECT_FALSE(row->Stashed);
    EXPECT_TRUE(CommandCatalogue::Check(0, user).empty());
    const Json push{{"time", 7}, {"challenge_battle", nullptr}, {"challenge_battle_level", 3}};
    auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "push_challenge_battle", push);
    ASSERT_TRUE(std::dynamic_pointer_cast<PushChallengeBattleCommand>(command));
    EXPECT_EQ(command->Time, 1050);
    EXPECT_TRUE(command->Auto());
    EXPECT_EQ(std::static_pointer_cast<PushChallengeBattleCommand>(command)->PushObject, push);
}

TEST_F(ChallengeBattleCommandsTest, TheTickClearsTheTeamOnceAndAsksForTheNextSeasonOncePerRecord) {
    Season(R"(, "special_teams": {"3": {"0": {"id": "0", "heroes": {"0": "h1"}}}})");
    // This reply answers the refreshes at 1200 and at 1201. Each answer brings a new s2 record not
    // yet marked as asked, with its view end of 1190 already past, so each leads to another
    // request.
    server.Reply("refresh_challenge_battle",
                 Json{{"challenge_battle", Json::parse(R"({"id": "s2", "fight_begin_time": 1100,
                          "fight_end_time": 1150, "view_end_time": 1190})")},
                      {"challenge_battle_level", 3}});
    // The fight end itself counts as closed, so the tick at 1100 sends the clear; those at 1101
    // and 1102 find it done.
    for (int64_t t : {1100, 1101, 1102}) Tick(t);
    EXPECT_EQ(Sent(), Texts{"clear_special_teams"}) << "the fight window closed at 1100";
    EXPECT_TRUE(user->ChallengeBattleTeams().at("0").Heroes.empty());
    EXPECT_TRUE(user->ChallengeBattle->TeamCleared);

    // The view end asks once; the reply's record has its view end behind it, so the next tick asks once more.
    for (int64_t t : {1200, 1201}) Tick(t);
    // No second clear is sent for s2, although its fight end of 1150 is past as well.
    EXPECT_EQ(Sent(), (Texts{"clear_special_teams", "refresh_challenge_battle", "refresh_challenge_battle"}));
    EXPECT_EQ(server.Requests()[1].parameters, (Json{{"time", 1200}, {"player_id", "p1"}}));
    EXPECT_EQ(user->ChallengeBattle->Id, "s2");
    EXPECT_EQ(user->ChallengeBattleLevel, 3);

    // A null season ends the asking, and the phase is 0.
    server.Reply("refresh_challenge_battle", Json{{"challenge_battle", nullptr}, {"challenge_battle_level", 3}});
    for (int64_t t : {1202, 1203, 1204}) Tick(t);
    // Four in all: one clear, then refreshes at 1200, 1201 and 1202. The last brings the null
    // record, so 1203 and 1204 stay quiet.
    EXPECT_EQ(server.RequestCount(), 4u) << "one more for the second record, none for no record";
    EXPECT_EQ(user->ChallengeBattle, nullptr);
    EXPECT_EQ(ChallengeBattleRules::SeasonPhase(user->ChallengeBattle.get(), 1204).Status, 0);
    Texts expected{"clear_special_teams 0", "clear_special_teams 1"};
    for (int i = 0; i < 3; ++i) {
        expected.push_back("refresh_challenge_battle 0");
        expected.push_back("refresh_challenge_battle 1");
    }
    EXPECT_EQ(Events(), expected);
    for (const Success& s : successes) {
        if (s.kind == Kind::Response) {
            EXPECT_FALSE(s.info.HasValue()) << s.name << ": the Response carries no data";
        }
    }
}

TEST_F(ChallengeBattleCommandsTest, TheSeasonPhaseAndTheTimeLeft) {
    Season();
    struct Case {
        int64_t t;
        int32_t status;
        int64_t left;
    };
    // Each window includes its start and excludes its end. At 1099 the fight phase has 1100 - 1099
    // = 1 second left; at 1100 the result phase begins with 1200 - 1100 = 100. Outside both
    // windows phase and time are 0.
    for (const Case& c : {Case{999, 0, 0}, Case{1000, 1, 100}, Case{1099, 1, 1}, Case{1100, 2, 100}, Case{1199, 2, 1},
                          Case{1200, 0, 0}}) {
        const ChallengeBattleSeasonPhase phase = ChallengeBattleRules::SeasonPhase(user->ChallengeBattle.get(), c.t);
        EXPECT_EQ(phase.Status, c.status) << c.t;
        EXPECT_EQ(phase.LeftTime, c.left) << c.t;
    }
    EXPECT_EQ(ChallengeBattleRules::SeasonPhase(nullptr, 1050).Status, 0);
}

TEST_F(ChallengeBattleCommandsTest, TheStageKindsTheFightCostAndTheEnergyFigure) {
    Season();
    const ChallengeBattle& battle = *user->ChallengeBattle;
    struct Case {
        int32_t level;
        StageTypeEnum type;
        bool final;
        bool hasCost;
        int32_t energy;
    };
    // The lists hold positions, which are the level minus one: level 1 is position 0 and in
    // neither list, level 2 is position 1 and elite, level 3 is position 2 and in both. Level 2
    // has a cost without energy, so its figure is 0, as for level 3 without a cost.
    for (const Case& c : {Case{1, StageTypeEnum::Normal, false, true, 6}, Case{2, StageTypeEnum::Elite, false, true, 0},
                          Case{3, StageTypeEnum::Boss, true, false, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ChallengeBattleRules::StageType(c.level), c.type) << "a position in both lists is a boss";
        EXPECT_EQ(ChallengeBattleRules::IsFinalStage(battle, battle.Stages->at(std::to_string(c.level))), c.final);
        EXPECT_EQ(ChallengeBattleRules::FightCost(c.level) != nullptr, c.hasCost);
        EXPECT_EQ(ChallengeBattleRules::EnergyCost(c.level), c.energy);
    }

    struct Pay {
        int32_t level;
        int32_t energy;
        int32_t playerLevel;
        bool enough;
        bool canPay;
    };
    // Level 1 needs 6 energy, so 6 passes and 5 fails. Level 2 asks no energy, but player level 5
    // misses the 6 it wants. Level 3 has no cost entry: the energy check passes, yet paying fails
    // even with 9 and 9.
    for (const Pay& p : {Pay{1, 6, 5, true, true}, Pay{1, 5, 5, false, false}, Pay{2, 0, 6, true, true},
                         Pay{2, 0, 5, true, false}, Pay{3, 9, 9, true, false}}) {
        SCOPED_TRACE(std::to_string(p.level) + " with " + std::to_string(p.energy));
        user->ChallengeBattleEnergy = p.energy;
        user->Level = p.playerLevel;
        EXPECT_EQ(ChallengeBattleRules::EnergyIsEnough(*user, p.level), p.enough);
        EXPECT_EQ(ChallengeBattleRules::CanPayFightCost(*user, p.level), p.canPay)
            << "a level without a cost is not fightable";
    }
}

TEST_F(ChallengeBattleCommandsTest, TheFavouredElementAndRealmGiveTheHeroMultiplier) {
    Season();
    const ChallengeBattleSeasonRules rules = ChallengeBattleRules::SeasonRules(user->ChallengeBattle.get());
    ASSERT_TRUE(rules.Element && rules.Realm);
    EXPECT_EQ(*rules.Element, ElementEnum::Purple);
    EXPECT_EQ(*rules.Realm, RealmEnum::Han);
    EXPECT_EQ(rules.BoostedAttributeName(), "attack_bonus");
    struct Case {
        ElementEnum element;
        RealmEnum realm;
        int32_t multiplier;
    };
    // A matching element multiplies by the season's 2 and a matching realm by its 5: both give 10,
    // one gives 2 or 5, none gives 1.
    for (const Case& c : {Case{ElementEnum::Purple, RealmEnum::Han, 10}, Case{ElementEnum::Purple, RealmEnum::Wei, 2},
                          Case{ElementEnum::Red, RealmEnum::Han, 5}, Case{ElementEnum::Red, RealmEnum::Wei, 1}})
        EXPECT_EQ(rules.HeroMultiplier(c.element, c.realm), c.multiplier)
            << static_cast<int>(c.element) << " " << static_cast<int>(c.realm);

    // Indexes outside the record's lists give no favoured value, and the multiplier ignores them.
    for (int32_t index : {4, 2, -1}) {
        SCOPED_TRACE(index);
        // A copy is changed, so the player's record keeps its valid indexes. The realm index stays
        // at 1, which is why the realm's 5 still applies below. Index 2 is the first beyond the
        // element list.
        ChallengeBattle outside = *user->ChallengeBattle;
        outside.ElementIndex = index;
        outside.RuleIndex = index;
        const ChallengeBattleSeasonRules partial = ChallengeBattleRules::SeasonRules(&outside);
        EXPECT_FALSE(partial.Element);
        EXPECT_FALSE(partial.BoostedAttribute);
        EXPECT_EQ(partial.BoostedAttributeName(), "");
        EXPECT_EQ(partial.HeroMultiplier(ElementEnum::Purple, RealmEnum::Han), 5);
        // A hero without an element must not match the absent favoured element, or the season's 2
        // would slip in here.
        EXPECT_EQ(partial.HeroMultiplier(ElementEnum::None, RealmEnum::Wei), 1);
    }
    // A season whose design record is unknown has no rules.
    ChallengeBattle unknown = *user->ChallengeBattle;
    // The record still carries 2 and 5, but without the design lists nothing can match, so the
    // multiplier stays at 1.
    unknown.ChallengeBattleId = "nope";
    EXPECT_EQ(ChallengeBattleRules::SeasonRules(&unknown).HeroMultiplier(ElementEnum::Purple, RealmEnum::Han), 1);
}
