// The challenge battle's begin and end against the loopback game server: the window and stage checks, the fight
// cost by stage level, the begin reply's battle data, the end's ladder states, rewards and settlement, and the
// stash row of the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "gamedata/rules/Yield.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace fight_test;
using State = PvePlotOpenEnum;

// Two waves, each with a formation id, a list of enemy ids and a list of numbers. The begin test
// expects the ids back as {{"m1", "m2"}, {"m3"}}, and "f1" must match the formation row that SetUp
// adds.
constexpr const char* Waves = R"([["f1", ["m1", "m2"], [3, 3]], ["f1", ["m3"], [4]]])";

// The challenge battle "cb" fights from 1100 to 2000 and stays in view until 3000; its stages "a", "b" and "c"
// have the levels 1 to 3 and the waves of the formation "f1", and "a" is beaten. Level L costs L challenge-battle
// energy; level 4 has no cost. The player has 10 of that energy and the challenge-battle team "0".
class ChallengeBattleFightTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        // The cost list is indexed by stage level minus one: level 2 pays the second entry, 2
        // energy. Three entries therefore serve levels 1 to 3, and a stage of level 4 finds none,
        // which a begin refuses with 1753.
        data.Add("ChallengeBattleSetting", Json::parse(R"({"id": "1", "name": "s", "boss_stage_index": [],
            "elite_stage_index": [], "unlock_cost": [],
            "fight_cost": [[["c", ["p-challenge_battle_energy", 1]]], [["c", ["p-challenge_battle_energy", 2]]],
                           [["c", ["p-challenge_battle_energy", 3]]]]})"));
        data.Add("EnemyFormation",
                 Json{{"id", "f1"}, {"name", "f1"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
        Connect();
    }
    // The last settlement is a static of the command and would outlive the test that made it, so
    // it is cleared along with the fixture's own shared state.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        ChallengeBattleFightEndCommand::ResetStaticFields();
    }

    // The player with its challenge battle; battle holds further members of the record.
    std::shared_ptr<UserData> Player(const std::string& battle = "", const std::string& stages = "") {
        // A stage holds its waves as JSON text inside a string, not as a nested array. Wrapping
        // the text in a Json string and dumping it adds the quotes and escapes: [["f1" becomes
        // "[[\"f1\".
        const std::string waves = Json(std::string(Waves)).dump();
        // The battle text is spliced in straight after "realm_value": 60, so it must start with a
        // comma. The stages text replaces the whole default object; "{}" is not an empty string
        // and so gives a battle without stages. The default lists level 3 before level 2, so a
        // ladder that followed the order of the text would open "c" too early.
        FightServerFixture::Player(R"("challenge_battle_energy": 10, "challenge_battle_level": 7,
            "challenge_battle_failed_streak": 2,
            "special_teams": {"3": {"0": {"id": "0", "heroes": {"0": "h1"}}}},
            "challenge_battle": {"id": "cb", "fight_begin_time": 1100, "fight_end_time": 2000,
                "view_end_time": 3000, "rule_index": 4, "element_index": 5, "element_value": 50, "realm_index": 6,
                "realm_value": 60)" +
                                   battle + R"(, "stages": )" +
                                   (stages.empty() ? R"({"a": {"id": "a", "stage_level": 1, "defaulted": true,
                        "monsters": )" + waves + R"(},
                    "c": {"id": "c", "stage_level": 3, "monsters": )" +
                                                         waves + R"(},
                    "b": {"id": "b", "stage_level": 2, "monsters": )" +
                                                         waves + "}}"
                                                   : stages) +
                                   "}");
        // The JSON carries no stage states, so they are worked out here from the beaten flag: "a"
        // is Complete, "b" is next and InProgress, "c" is Locked. The stage checks of a begin
        // depend on these states.
        user->RefreshChallengeBattleStatus();
        return user;
    }
    State StatusOf(const char* id) const { return user->ChallengeBattle->Stages->at(id).Status; }
};

}  // namespace

// Every refusal is made locally: one failure with its code, an unchanged player, no battle entered
// and no request sent. Together with the next test the rows fix the window as closed at both ends:
// 1099 and 2001 are refused, 1100 and 2000 accepted.
TEST_F(ChallengeBattleFightTest, ABeginIsRefusedOutsideTheWindowOrOnAStageItCannotFight) {
    struct Case {
        const char* what;
        std::string battle;
        std::string stages;
        int64_t time;
        const char* stage;
        int32_t code;
        bool noRecord = false;
    };
    const std::vector<Case> cases = {
        {"no challenge battle", "", "", 1500, "b", 1750, true},
        {"a second before the fight begin", "", "", 1099, "b", 1751},
        {"after the fight end", "", "", 2001, "b", 1752},
        {"no stage of the id", "", "", 1500, "x", 1753},
        {"no stages at all", "", "{}", 1500, "b", 1753},
        {"a locked stage", "", "", 1500, "c", 1754},
        {"a beaten stage", "", "", 1500, "a", 1755},
        {"too little energy: the cost's own code", "", "", 1500, "b", 125},
        {"a level past the settings' cost list", "", R"({"d": {"id": "d", "stage_level": 4, "monsters": "[]"}})", 1500,
         "d", 1753},
    };
    int sent = 0;
    // Counts over all the rows and is checked once after the loop, so a single request from any
    // refused begin fails the test.
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { ++sent; });
    for (const Case& c : cases) {
        auto player = Player(c.battle, c.stages);
        if (c.noRecord) player->ChallengeBattle.reset();
        // One energy is below the 2 that "b" costs at level 2, so the window and stage checks pass
        // and the cost check refuses.
        if (c.code == 125) player->ChallengeBattleEnergy = 1;
        // The clock is set before the snapshot is taken, so the comparison below does not pick up
        // a change of time.
        player->UpdateTime = c.time;
        const std::string before = player->ToString();
        failures.clear();
        std::make_shared<ChallengeBattleFightBeginCommand>(c.time, player, c.stage)->Execute();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        // The kind names the step that reported, here the local check, even when that step
        // refuses. The code is what tells a refusal.
        EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess) << c.what;
        EXPECT_EQ(player->ToString(), before) << c.what;
        EXPECT_FALSE(CommonData::InBattle) << c.what;
        if (!c.noRecord) {
            // This shared check looks at the battle and its window but not at the stage or the
            // cost. So 1751 and 1752 come out of it as well, while the rows with 1753 to 1755 and
            // 125 give 0.
            EXPECT_EQ(ChallengeBattleFightBeginCommand::GetChallengeBattleCommonResultCode(c.time, *player),
                      c.code >= 1751 && c.code <= 1752 ? c.code : 0)
                << c.what;
        }
    }
    EXPECT_EQ(sent, 0);
    // The listener refers to the local counter, so it has to be gone before this function returns.
    AbstractCommand::RequestSendOutEvent.Clear();
}

// Runs a begin at each end of the window and looks at the player twice: after the local step,
// which enters battle with the team but leaves the energy at 10, and after the reply, which takes
// the cost. "b" leaves 10 - 2 = 8 and "a" leaves 10 - 1 = 9.
TEST_F(ChallengeBattleFightTest, ABeginAtTheFightBeginPaysItsLevelsCostOnlyWithTheReply) {
    struct Case {
        const char* stage;
        int64_t time;
        int32_t level;
        int32_t energyLeft;
    };
    server.Reply("challenge_battle_begin", Json{{"seed", 4242}});
    // Level 1 pays the first entry of the list, level 2 the second.
    for (const Case& c : {Case{"b", 1100, 2, 8}, Case{"a", 2000, 1, 9}}) {
        auto player = Player();
        // "a" is beaten and would be refused with 1755. Its state is overwritten after Player has
        // refreshed the ladder, so that a level 1 stage can be fought and its cost seen.
        player->ChallengeBattle->Stages->at("a").Status = State::InProgress;
        player->UpdateTime = c.time;
        successes.clear();
        // The server keeps the requests of earlier rounds, so the wait below needs a running total
        // rather than 1.
        const size_t requests = server.Requests().size();
        std::make_shared<ChallengeBattleFightBeginCommand>(c.time, player, c.stage)->Execute();
        EXPECT_TRUE(CommonData::InBattle) << c.stage;
        ASSERT_TRUE(CommonData::InBattleTeam) << c.stage;
        EXPECT_EQ(CommonData::InBattleTeam->Heroes.at("0"), "h1") << c.stage;
        EXPECT_EQ(player->ChallengeBattleEnergy, 10) << c.stage << ": nothing is paid before the reply";
        UntilAnswered(requests + 1);
        EXPECT_EQ(player->ChallengeBattleEnergy, c.energyLeft) << c.stage;

        const testsupport::GameServer::Request request = server.Requests().back();
        EXPECT_EQ(request.name, "challenge_battle_begin");
        // The stage travels as its level; its id is not sent.
        EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "stage_level"}));
        EXPECT_EQ(request.parameters["stage_level"], c.level);

        const Success* reply = ResponseOf("challenge_battle_begin");
        ASSERT_TRUE(reply) << c.stage;
        auto response = reply->info.As<ChallengeBattleFightBeginResponseData>();
        ASSERT_TRUE(response) << c.stage;
        EXPECT_EQ(response->Seed, 4242);
        ASSERT_TRUE(response->StageEnemies);
        EXPECT_EQ(response->StageEnemies->WaveEnemyId, (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
        // The reply held only a seed. These five values come from the player's own battle record,
        // from rule_index to realm_value.
        EXPECT_EQ(response->SpecialRuleIndex, 4);
        EXPECT_EQ(response->SpecialElementIndex, 5);
        EXPECT_EQ(response->SpecialElementValue, 50);
        EXPECT_EQ(response->SpecialRealmIndex, 6);
        EXPECT_EQ(response->SpecialRealmValue, 60);
    }

    // A refused reply pays nothing and leaves the player in battle.
    server.Reply("challenge_battle_begin", Json{{"status", 1752}});
    auto player = Player();
    failures.clear();
    // At 1500 the local checks pass, so the 1752 seen here is the status of the reply.
    Run(std::make_shared<ChallengeBattleFightBeginCommand>(1500, player, "b"));
    ASSERT_TRUE(FailureOf("challenge_battle_begin"));
    EXPECT_EQ(FailureOf("challenge_battle_begin")->code, 1752);
    EXPECT_EQ(player->ChallengeBattleEnergy, 10);
    EXPECT_TRUE(CommonData::InBattle);

    // So does a stage whose enemy text does not read, with a logged error.
    server.Reply("challenge_battle_begin", Json{{"seed", 1}});
    // The inner text is cut off, but the record around it is valid JSON. The begin therefore
    // passes its local checks and fails only when the reply is applied and the enemies are read.
    player = Player("", R"({"b": {"id": "b", "stage_level": 1, "monsters": "[[\"f1\""}})");
    testsupport::LogCapture log;
    failures.clear();
    Run(std::make_shared<ChallengeBattleFightBeginCommand>(1500, player, "b"));
    ASSERT_TRUE(FailureOf("challenge_battle_begin"));
    EXPECT_EQ(FailureOf("challenge_battle_begin")->code, FightCommand::BadReplyCode);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "challenge_battle_begin"));
    // Level 1 would have cost 1 and left 9. The untouched 10 shows that the cost is taken only
    // once the enemy text has been read.
    EXPECT_EQ(player->ChallengeBattleEnergy, 10);
}

// Unlike a begin, an end excludes both limits, 1100 and 3000, and answers 1752 on either side. It
// is still accepted after the fight end at 2000, so a fight begun in time can be reported while
// the battle is in view.
TEST_F(ChallengeBattleFightTest, AnEndIsAcceptedOnlyStrictlyBetweenTheFightBeginAndTheViewEnd) {
    struct Case {
        const char* what;
        int64_t time;
        int32_t code;  // 0: sent
        bool noRecord = false;
    };
    const std::vector<Case> cases = {
        {"at the fight begin", 1100, 1752},
        {"inside the fight window", 1500, 0},
        {"after the fight end, still in view", 2500, 0},
        {"at the view end", 3000, 1752},
        {"without a challenge battle", 1500, 1750, true},
    };
    // A reply without rewards is enough for an end to settle.
    server.Reply("challenge_battle_end", Json::object());
    for (const Case& c : cases) {
        auto player = Player();
        if (c.noRecord) player->ChallengeBattle.reset();
        player->UpdateTime = c.time;
        failures.clear();
        auto end = std::make_shared<ChallengeBattleFightEndCommand>(c.time, player,
                                                                    Log(FightType::ChallengeBattle, true, "b"));
        if (c.code == 0) {
            Run(end);
            EXPECT_TRUE(failures.empty()) << c.what;
            EXPECT_TRUE(ChallengeBattleFightEndCommand::FightSettlement) << c.what;
        } else {
            // A refused end sends nothing, so there is no reply to wait for.
            end->Execute();
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
        }
    }
    // Of the five rows only 1500 and 2500 reach the server.
    EXPECT_EQ(server.RequestCount(), 2u);
}

// From "a" beaten and a failed streak of 2, a win completes "b", opens "c" and sets the streak to
// 0. A loss leaves "b" InProgress and "c" Locked and raises the streak to 3.
TEST_F(ChallengeBattleFightTest, AnEndMarksTheStageRecomputesTheLadderAndKeepsTheSettlement) {
    struct Case {
        bool won;
        State b;
        State c;
        int32_t streak;
    };
    server.Reply("challenge_battle_end", Json{{"yield_result", R"([["u", ["p-gem", 3]]])"},
                                              {"wanteds", {{"k", {{"id", "w9"}, {"base_id", "pve10"}, {"num", 2}}}}}});
    for (const Case& c :
         {Case{true, State::Complete, State::InProgress, 0}, Case{false, State::InProgress, State::Locked, 3}}) {
        auto player = Player();
        player->UpdateTime = 2500;
        // A settlement is planted so that the null check after Execute proves that the local step
        // clears the old one. InBattle is set by hand for the same reason, as no begin ran.
        ChallengeBattleFightEndCommand::FightSettlement = std::make_shared<ChallengeBattleFightSettlement>();
        CommonData::InBattle = true;
        const size_t requests = server.Requests().size();
        std::make_shared<ChallengeBattleFightEndCommand>(2500, player, Log(FightType::ChallengeBattle, c.won, "b"))
            ->Execute();
        EXPECT_FALSE(CommonData::InBattle) << c.won;
        EXPECT_EQ(ChallengeBattleFightEndCommand::FightSettlement, nullptr) << c.won << ": none until the reply";
        UntilAnswered(requests + 1);

        // Defaulted is the stored mark of a beaten stage; the states checked next follow from it.
        EXPECT_EQ(player->ChallengeBattle->Stages->at("b").Defaulted, c.won);
        EXPECT_EQ(StatusOf("a"), State::Complete) << c.won;
        EXPECT_EQ(StatusOf("b"), c.b) << c.won;
        EXPECT_EQ(StatusOf("c"), c.c) << c.won;
        // The rewards of the reply are paid after a loss too.
        EXPECT_EQ(player->GetGem(), 3) << c.won;
        EXPECT_EQ(player->WantedDictionary->at("k").Id, "w9") << c.won << ": stored under the reply's key";
        EXPECT_EQ(player->ChallengeBattleFailedStreak, c.streak) << c.won;

        const auto settlement = ChallengeBattleFightEndCommand::FightSettlement;
        ASSERT_TRUE(settlement) << c.won;
        // The two levels come from the player and the stage, not from the reply: 7 is
        // challenge_battle_level and 2 the level of "b".
        EXPECT_EQ(settlement->ChallengeBattleLevel, 7);
        EXPECT_EQ(settlement->StageLevel, 2);
        EXPECT_EQ(settlement->IsWin, c.won);
        ASSERT_TRUE(settlement->FightAward);
        EXPECT_EQ(settlement->FightAward->Items.size(), 1u);
        const Success* reply = ResponseOf("challenge_battle_end");
        ASSERT_TRUE(reply);
        // Compares pointers: listeners receive the same object that the static field keeps.
        EXPECT_EQ(reply->info.As<ChallengeBattleFightSettlement>(), settlement);
    }

    // The stash row rebuilds the end from the request it sent.
    const testsupport::GameServer::Request request = server.Requests().back();
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "log", "stage_level"}));
    EXPECT_EQ(request.parameters["stage_level"], 2);
    // Here user is the player of the last round, the lost fight, and the request is the one that
    // round sent.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request.name, request.parameters);
    auto end = std::dynamic_pointer_cast<ChallengeBattleFightEndCommand>(rebuilt);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Time, 2500);
    EXPECT_TRUE(end->NeedStash());
    // The log must survive the round trip unchanged, since a rebuilt end sends it again.
    EXPECT_EQ(Json(*end->Log()), request.parameters["log"]);
}
