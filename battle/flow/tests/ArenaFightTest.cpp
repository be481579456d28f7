// The arena fights against the loopback game server: the refusal codes of the three begins, what a begin
// sends and pays, the settlements of the three ends with the revenge bookkeeping and the ranked grade carried
// from fight to fight, and the rebuild of every stashed end.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/ArenaRecord.h"
#include "net/records/StageEnemyInfo.h"

namespace {

using namespace fight_test;

// The opponent "T" with the hero "oh1" in position "0" of its team "0", left with 50 health.
std::shared_ptr<ArenaPlayerDetailInfo> Opponent(const std::string& id = "T") {
    // The id is pasted unescaped into the JSON text, so it has to be free of quotes and
    // backslashes. The left_hp entry is keyed by the hero's position, not its id: position "0"
    // holds "oh1", which is how the begin test comes to expect 50 health for that hero.
    return std::make_shared<ArenaPlayerDetailInfo>(Json::parse(R"({"brief_info": {"player_id": ")" + id +
                                                               R"("}, "teams": {"0": {"id": "0",
        "heroes": {"0": {"id": "oh1", "base_id": "red"}}}}, "left_hp": {"0": 50}})")
                                                       .get<ArenaPlayerDetailInfo>());
}

// The stage is "arena_st" for ranked and tournament logs too. The opponent's id matters most here:
// the ranked and tournament end requests are checked for it under target_id.
std::shared_ptr<BattleLog> ArenaLog(FightType type, bool won, const std::string& opponent = "T") {
    auto log = std::make_shared<BattleLog>();
    log->FightType = static_cast<int32_t>(type);
    log->IsWin = won;
    log->StageId = "arena_st";
    log->ArenaPlayer = Opponent(opponent);
    return log;
}

// The arena settings: a fight costs 1 arena energy; the group "vip" unlocks at level 3, "late" at level 50.
// The ranked arena's special rule "rr" and the tournament's "tr" fight on "rank_st" and "tour_st"; the
// tournament "tour" allows 3 defeats from level 4 on.
class ArenaFightTest : public FightServerFixture {
protected:
    // The limits set here tie the fixture's default player level down: it must be at least 4 for
    // the accepted tournament begins and below 50 for the "late" group to be refused. Changing
    // that default outside this range breaks the refusal cases.
    void SetUp() override {
        FightServerFixture::SetUp();
        Json setting = Json::parse(R"({"id": "1", "name": "arena", "stages": [], "season_reward": [],
            "daily_reward": [], "revenge_times": 3})");
        // The players built below own 2 arena energy, so one paid junior begin leaves 1, the
        // number the begin test expects.
        setting["battle_cost"] = Json::parse(R"([["c", ["p-arena_energy", 1]]])");
        setting["player_group_config"] = Json{{"vip", Json::parse(R"([["b", ["p-level", 3, -1]]])")},
                                              {"late", Json::parse(R"([["b", ["p-level", 50, -1]]])")}};
        data.Add("ArenaSetting", setting);
        // Each special rule is tied to its own stage through stage_buff, and that stage is added
        // in the same pass. Ranked and tournament begins are given no stage id, unlike the junior
        // one, so the rule id on the player is their link to a stage.
        for (auto [rule, stage] : {std::pair{"rr", "rank_st"}, std::pair{"tr", "tour_st"}}) {
            data.Add("SpecialRule", Json{{"id", rule},
                                         {"name", rule},
                                         {"display_name", ""},
                                         {"desc", ""},
                                         {"stage_buff", stage},
                                         {"constraint_hero", Json::array()},
                                         {"constrain_troop", Json::array()}});
            AddBossStage(stage);
        }
        AddBossStage("arena_st");
        Json tournament = testsupport::PlayerDesignData::TournamentRow("tour", {});
        tournament["unlock_level"] = 4;
        data.Add("TournamentSetting", tournament);
        Connect();
    }
    // The end commands keep their last settlement in static fields, which outlive a fixture
    // object. Without these resets a settlement from one test would still be there in the next,
    // and the checks for a null settlement after a failed or unanswered end would depend on the
    // order the tests run in.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        ArenaFightEndCommand::ResetStaticFields();
        RankArenaFightEndCommand::ResetStaticFields();
        TournamentFightEndCommand::ResetStaticFields();
    }

    // A player at the clock with 2 arena energy, the groups given, team "0" (hero h1), the empty team "1",
    // the ranked team and the tournament team "0", and a tournament seen 1000 to 5000, fought 2000 to 3000.
    std::shared_ptr<UserData> ArenaPlayer(int64_t clock = 1000, const std::string& groups = R"({"vip": "a"})",
                                          const std::string& more = "") {
        // Hero h1 stands in position "0" of the ranked team but in position "1" of the tournament
        // team. That difference lets the begin test tell from the occupied position which team was
        // taken into battle. The "more" text is appended inside the same JSON object, so it has to
        // start with a comma.
        Player(R"("arena_energy": 2, "rank_arena_fight_times": 1, "tournament_fight_times": 2,
            "tournament_apply_time": 1500, "player_group": )" +
                   groups + R"(, "heroes": {"h1": {"id": "h1", "base_id": "red"}},
            "teams": {"0": {"id": "0", "heroes": {"0": "h1"}}, "1": {"id": "1", "heroes": {"0": ""}}},
            "special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h1"}}},
                              "6": {"0": {"id": "0", "heroes": {"1": "h1"}}}})" +
                   more,
               clock);
        // These fields are set straight on the player object after it is built. With the default
        // clock of 1000 the tournament is already visible but its fights start at 2000, so a
        // tournament fight needs a later clock or an earlier start time. The sign-up at 1500
        // counts for this tournament because it is not before the view start.
        user->RankArenaSpecialRuleId = "rr";
        user->TournamentSpecialRuleId = "tr";
        user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "tour");
        user->TournamentViewStartTime = 1000;
        user->TournamentFightStartTime = 2000;
        user->TournamentFightEndTime = 3000;
        user->TournamentViewEndTime = 5000;
        return user;
    }
};

}  // namespace

// Every case starts from a fresh player that would be accepted at the right time, and bends it
// just far enough to meet one rule. A refusal has to come out of Execute itself, leave the
// player's full text unchanged, leave InBattle false and send no request. An accepted begin sets
// InBattle at once and then gets its reply.
TEST_F(ArenaFightTest, EachBeginIsRefusedByItsOwnCodesAndSendsNothingThen) {
    using Make = std::function<std::shared_ptr<AbstractCommand>(const std::shared_ptr<UserData>&, int64_t)>;
    const Make junior = [](const std::shared_ptr<UserData>& u, int64_t t) {
        return std::make_shared<ArenaFightBeginCommand>(t, u, "arena_st", "0", Opponent(), false, std::nullopt);
    };
    // Team "1" exists but its position "0" holds an empty hero id, so the case shows that a team
    // is judged by its heroes and not by the presence of its entry.
    const Make juniorTeam1 = [](const std::shared_ptr<UserData>& u, int64_t t) {
        return std::make_shared<ArenaFightBeginCommand>(t, u, "arena_st", "1", Opponent(), false, std::nullopt);
    };
    const Make ranked = [](const std::shared_ptr<UserData>& u, int64_t t) {
        return std::make_shared<RankArenaFightBeginCommand>(t, u, Opponent());
    };
    const Make tournament = [](const std::shared_ptr<UserData>& u, int64_t t) {
        return std::make_shared<TournamentFightBeginCommand>(t, u, Opponent());
    };
    // A code of 0 means the begin is accepted; other values are the code of the single expected
    // failure. The change runs on the finished player just before the command is made, and may
    // also set shared CommonData values.
    struct Case {
        const char* what;
        Make make;
        int64_t time;
        std::function<void(UserData&)> change;
        int32_t code;
        std::string groups = R"({"vip": "a"})";
    };
    const auto none = [](UserData&) {};
    // Window edges are inclusive: a tournament fight passes at 3000 and fails at 3001 with 1408.
    // To reach the view window's own code 1405, the cases move the fight window out of the way. At
    // 999 the fight start is set to 900, and at 5001 the fight end to 6000, so the view check
    // alone can refuse. For the junior season, a settlement time of 999 at clock 1000 refuses,
    // 1000 passes, and 0 passes as well although it is smaller than the clock, so 0 has to be
    // treated as no settlement.
    const std::vector<Case> cases = {
        {"ranked with no fight left", ranked, 1000, [](UserData& u) { u.RankArenaFightTimes = 0; }, 100},
        {"ranked with one fight left", ranked, 1000, none, 0},
        {"tournament at the defeat limit with fights left", tournament, 2500,
         [](UserData& u) { u.TournamentFailTimes = 3; }, 1409},
        {"tournament one defeat below the limit", tournament, 2500, [](UserData& u) { u.TournamentFailTimes = 2; }, 0},
        {"tournament exactly at the fight end", tournament, 3000, none, 0},
        {"tournament a second after the fight end", tournament, 3001, none, 1408},
        {"tournament a second before the fight start", tournament, 1999, none, 1407},
        {"tournament with no fight left", tournament, 2500, [](UserData& u) { u.TournamentFightTimes = 0; }, 100},
        {"tournament signed up for an older one", tournament, 2500, [](UserData& u) { u.TournamentApplyTime = 900; },
         1406},
        {"tournament below its unlock level", tournament, 2500, [](UserData& u) { u.Level = 3; }, 100},
        {"tournament after its view end", tournament, 2500, [](UserData& u) { u.TournamentViewEndTime = 2400; }, 1405},
        {"tournament exactly at its view start", tournament, 1000,
         [](UserData& u) { u.TournamentFightStartTime = 1000; }, 0},
        {"tournament a second before its view start", tournament, 999,
         [](UserData& u) { u.TournamentFightStartTime = 900; }, 1405},
        {"tournament exactly at its view end", tournament, 5000, [](UserData& u) { u.TournamentFightEndTime = 5000; },
         0},
        {"tournament a second after its view end", tournament, 5001,
         [](UserData& u) { u.TournamentFightEndTime = 6000; }, 1405},
        {"tournament without settings for the player", tournament, 2500,
         [](UserData& u) { u.GdsTournamentSetting = nullptr; }, 1405},
        {"junior while the season is settled", junior, 1000, [](UserData&) { CommonData::ArenaSeasonResultTime = 999; },
         1400},
        {"junior at the settlement's own second", junior, 1000,
         [](UserData&) { CommonData::ArenaSeasonResultTime = 1000; }, 0},
        {"junior with no season settlement", junior, 1000, [](UserData&) { CommonData::ArenaSeasonResultTime = 0; }, 0},
        {"junior with no unlock cost for the groups", junior, 1000, none, -1, R"({"other": "a"})"},
        {"junior below its group's unlock level", junior, 1000, none, 107, R"({"late": "a"})"},
        {"junior with a team without heroes", juniorTeam1, 1000, none, 214},
        {"junior without arena energy", junior, 1000, [](UserData& u) { u.ArenaEnergy = 0; }, 110},
    };
    server.Reply("rank_arena_fight_begin", Json{{"seed", 1}});
    server.Reply("tournament_fight_begin", Json{{"seed", 1}});
    server.Reply("arena_fight_begin", Json{{"seed", 1}});
    for (const Case& c : cases) {
        // The reset has to come before the change, because some changes write
        // ArenaSeasonResultTime into CommonData. It also clears the InBattle flag an accepted case
        // leaves set, which would otherwise fail the next refusal.
        CommonData::ResetStaticFields();
        auto player = ArenaPlayer(c.time, c.groups);
        c.change(*player);
        // Taken after the change, so the comparison below sees what the command did to the player
        // and not the case's own preparation.
        const std::string before = player->ToString();
        const size_t sent = server.Requests().size();
        failures.clear();
        auto command = c.make(player, c.time);
        command->Execute();
        if (c.code != 0) {
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess) << c.what;
            EXPECT_EQ(player->ToString(), before) << c.what;
            EXPECT_FALSE(CommonData::InBattle) << c.what;
            // Stepping frames gives a wrongly queued request the chance to go out before the count
            // is compared. Checking straight after Execute could miss it.
            h.StepFrames(2);
            EXPECT_EQ(server.Requests().size(), sent) << c.what;
            continue;
        }
        EXPECT_TRUE(failures.empty()) << c.what;
        EXPECT_TRUE(CommonData::InBattle) << c.what;
        const bool ranked = command->Name() == RankArenaFightBeginCommand::WireName;
        if (ranked) {
            // Between Execute and the reply the counter must still be 1. Paying early would cost
            // the player a fight whenever the request fails.
            EXPECT_EQ(player->RankArenaFightTimes, 1) << "paid only with the reply";
        }
        // Waiting for the answer keeps the reply inside this case; the next pass resets the shared
        // state and builds another player.
        UntilAnswered(sent + 1);
        EXPECT_TRUE(failures.empty()) << c.what;
        if (ranked) {
            EXPECT_EQ(player->RankArenaFightTimes, 0);
        }
    }
}

// The three begins run through one loop, each with a new player. The reply carries nothing but the
// seed, so the enemy data found in the response has to come from the opponent handed to the
// command, which is joined to the reply on arrival.
TEST_F(ArenaFightTest, ABeginSendsItsKeysAndItsReplyPaysAndHandsOverTheOpponentsTeam) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<AbstractCommand>()> make;
        std::vector<std::string> keys;
        std::string stage;
        // The closures read the fixture's user when they are called, not when the table is built.
        // That matters because the loop replaces the player in every pass; a captured pointer
        // would go on reading an old one.
        std::function<int32_t()> paid;  // the fight counter or energy after the reply
        int32_t left;
        std::string teamHeroSlot;
    };
    const std::vector<Case> cases = {
        {"junior",
         [&] {
             return std::make_shared<ArenaFightBeginCommand>(1000, user, "arena_st", "0", Opponent(), true,
                                                             std::optional<std::string>("r1"));
         },
         {"time", "player_id", "stage_id", "target_player_id", "team_id", "target_player", "arena_type", "is_revenge",
          "record_id"},
         "arena_st",
         [&] { return user->ArenaEnergy; },
         1,
         "0"},
        {"ranked",
         [&] { return std::make_shared<RankArenaFightBeginCommand>(1000, user, Opponent()); },
         {"time", "player_id"},
         "rank_st",
         [&] { return user->RankArenaFightTimes; },
         0,
         "0"},
        {"tournament",
         [&] {
             // The default clock of 1000 lies before the fight start at 2000, so the start is
             // moved to 900 to let the begin through. This runs again on the second make call,
             // which does no harm.
             user->TournamentFightStartTime = 900;
             return std::make_shared<TournamentFightBeginCommand>(1000, user, Opponent());
         },
         {"time", "player_id"},
         "tour_st",
         [&] { return user->TournamentFightTimes; },
         1,
         "1"},
    };
    for (const Case& c : cases) {
        ArenaPlayer();
        // Senior goes out as the text "1", which the check on the junior request after the loop
        // relies on.
        CommonData::CurrentArenaType = GdsEnumArenaType::Senior;
        // One command is made just to read its name and is never executed; a second one is made
        // for the run. The reply has to be registered under that name before the request goes out.
        server.Reply(std::string(c.make()->Name().value()), Json{{"seed", 606}});
        successes.clear();
        auto command = c.make();
        Run(command);
        const GameServer::Request request = server.Requests().back();
        // Both sides are vectors, so the order of the keys is compared as well as their names.
        // Adding a parameter to a begin, or moving one, means changing the list in the table.
        EXPECT_EQ(Keys(request.parameters), c.keys) << c.what;
        ASSERT_NE(CommonData::InBattleTeam, nullptr) << c.what;
        EXPECT_TRUE(CommonData::InBattleTeam->Heroes.contains(c.teamHeroSlot)) << c.what;
        EXPECT_EQ(c.paid(), c.left) << c.what;
        const Success* reply = ResponseOf(*command->Name());
        ASSERT_NE(reply, nullptr) << c.what;
        auto response = reply->info.As<ArenaFightBeginResponseData>();
        ASSERT_NE(response, nullptr) << c.what;
        EXPECT_EQ(response->Seed, 606) << c.what;
        ASSERT_NE(response->StageEnemies, nullptr) << c.what;
        ASSERT_FALSE(response->StageEnemies->ArenaTargetHeroInfos.empty()) << c.what;
        EXPECT_EQ(response->StageEnemies->ArenaTargetHeroInfos[0]->Id, "oh1") << c.what;
        EXPECT_EQ(response->StageEnemies->ArenaTargetHeroInfos[0]->LeftHp, 50) << c.what;
    }
    // The junior case is first in the table, so its request is number 0; reordering the cases
    // would break these checks. The kept revenge id is read after the ranked and tournament begins
    // have run, so it also shows that they leave "r1" in place.
    const Json junior = server.Requests()[0].parameters;
    EXPECT_EQ(junior["target_player_id"], "T");
    EXPECT_EQ(junior["arena_type"], "1");
    EXPECT_EQ(junior["is_revenge"], true);
    EXPECT_EQ(junior["record_id"], "r1");
    EXPECT_EQ(CommonData::RevengeRecordId, "r1");

    // A revenge-less begin sends a null record id; a special rule the tables lack pays nothing.
    ArenaPlayer();
    server.Reply("arena_fight_begin", Json{{"seed", 1}});
    Run(std::make_shared<ArenaFightBeginCommand>(1000, user, "arena_st", "0", Opponent(), false, std::nullopt));
    EXPECT_TRUE(server.Requests().back().parameters["record_id"].is_null());
    // The begin also remembers which team was used for the arena, under the arena's team type.
    EXPECT_EQ(user->TeamTypeDictionary->at(GdsEnumTeamType::ArenaTeam), "0");
    // The counter is put at 1 so that a wrong payment would show as 0. With the rule id "gone" no
    // stage can be found, and the begin must end in BadReplyCode with the fight still unspent.
    user->RankArenaFightTimes = 1;
    user->RankArenaSpecialRuleId = "gone";
    failures.clear();
    Run(std::make_shared<RankArenaFightBeginCommand>(1000, user, Opponent()));
    ASSERT_NE(FailureOf("rank_arena_fight_begin"), nullptr);
    EXPECT_EQ(FailureOf("rank_arena_fight_begin")->code, FightCommand::BadReplyCode);
    EXPECT_EQ(user->RankArenaFightTimes, 1);
}

// A won fight and an unwon one treat revenges differently. A win closes the open revenges against
// the beaten opponent in the current arena, whichever record id is kept. Otherwise one revenge is
// taken from the kept record, and the kept id is cleared.
TEST_F(ArenaFightTest, AJuniorEndSettlesLaurelRewardsAndEveryRevengeAgainstTheBeatenOpponent) {
    // r1 is the plain match, and the others depart from it in one point: r2 has a single revenge
    // left, r3 was won, r4 belongs to another arena, r5 to another opponent, and r6 has no
    // revenges left. A win against T in "0_a" therefore touches r1, r2 and r6, and leaves r3, r4
    // and r5 alone.
    const std::string records = R"(, "arena_records": {
        "r1": {"id": "r1", "arena_id": "0_a", "target": "T", "win": false, "flag": -1, "revenge_times": 2},
        "r2": {"id": "r2", "arena_id": "0_a", "target": "T", "win": false, "flag": -1, "revenge_times": 1},
        "r3": {"id": "r3", "arena_id": "0_a", "target": "T", "win": true, "flag": -1, "revenge_times": 2},
        "r4": {"id": "r4", "arena_id": "0_b", "target": "T", "win": false, "flag": -1, "revenge_times": 2},
        "r5": {"id": "r5", "arena_id": "0_a", "target": "U", "win": false, "flag": -1, "revenge_times": 2},
        "r6": {"id": "r6", "arena_id": "0_a", "target": "T", "win": false, "flag": -1, "revenge_times": 0}})";
    struct Record {
        int32_t flag;
        int32_t revenges;
    };
    struct Case {
        const char* what;
        int32_t change;
        std::string keptId;
        // Records that are not listed must keep the flag and count they had before the fight, so
        // an end that changes too many records fails as surely as one that changes too few.
        std::map<std::string, Record> expected;  // the records that change
        std::string keptAfter;
        Json wanteds = Json::object();                        // null: the reply leaves it out
        std::map<std::string, int32_t> orders = {{"w0", 1}};  // the bounty orders after the reply
    };
    // The win keeps "r5" as revenge id, a record against U, and neither the id nor the record
    // changes. Without a win, r1 goes from 2 revenges to 1 and r2 from 1 to 0, both with flag -1
    // kept, while r6 stays at 0 instead of going negative. Orders are filed by the id inside them:
    // the reply's key "slot" holds "w9" and ends up under "w9". The case that replaces w0 passes
    // the orders as JSON text, so the end has to accept both an object and a string.
    const std::vector<Case> cases = {
        {"a won fight ends every revenge against T in this arena",
         5,
         "r5",
         {{"r1", {0, 0}}, {"r2", {0, 0}}, {"r6", {0, 0}}},
         "r5"},
        {"a fight without laurel uses one revenge of the kept record", 0, "r1", {{"r1", {-1, 1}}}, ""},
        {"a lost fight uses one revenge of the kept record", -3, "r2", {{"r2", {-1, 0}}}, ""},
        {"a record without revenges left keeps 0", -3, "r6", {}, ""},
        {"a kept id without a record only clears the id", -3, "gone", {}, ""},
        {"an order in the reply is added under its own id",
         -3,
         "",
         {},
         "",
         Json{{"slot", {{"id", "w9"}, {"num", 4}}}},
         {{"w0", 1}, {"w9", 4}}},
        {"an order the reply names again is replaced",
         -3,
         "",
         {},
         "",
         R"({"w0": {"id": "w0", "num": 3}})",
         {{"w0", 3}}},
        {"no orders in the reply", -3, "", {}, "", Json()},
        {"empty orders text", -3, "", {}, "", ""},
    };
    for (const Case& c : cases) {
        ArenaPlayer(1000, R"({"vip": "a"})",
                    records + R"(, "channel_gem": {"free": 0}, "wanteds": {"w0": {"id": "w0", "num": 1}})");
        user->InitArenaRecords();
        CommonData::CurrentArenaId = "0_a";
        CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
        CommonData::TempChallengePlayerInfo = Opponent("T");
        CommonData::RevengeRecordId = c.keptId;
        // The search list and both laurel maps get one entry here, so that finding them empty
        // after the reply proves the end cleared them.
        CommonData::TempArenaSearchInfo.emplace(1);
        CommonData::TempArenaWinLaurelChangeDic.emplace();
        CommonData::TempArenaWinLaurelChangeDic->insert_or_assign("T", 4);
        CommonData::TempArenaLoseLaurelChangeDic.emplace();
        CommonData::TempArenaLoseLaurelChangeDic->insert_or_assign("T", -4);
        // Laurel is the new total, not an amount to add: the player ends at 77 whatever
        // laurel_change says. The change itself only shows in the settlement. The 3 gems land on a
        // free balance of 0, so GetGem must give exactly 3.
        Json reply{{"laurel", 77}, {"laurel_change", c.change}, {"yield_result", R"([["u", ["p-gem", 3]]])"}};
        if (!c.wanteds.is_null()) reply["wanteds"] = c.wanteds;
        server.Reply("arena_fight_end", reply);
        std::map<std::string, Record> before;
        // Flags and counts are copied as numbers, because the records are held by pointer and the
        // end may change them in place. Keeping the pointers would compare the records with
        // themselves.
        for (const auto& [id, record] : *user->OriginalArenaRecords) before[id] = {record->Flag, record->RevengeTimes};
        // The log's win follows the sign of the laurel change, so a change of 0 goes in as a lost
        // fight.
        Run(std::make_shared<ArenaFightEndCommand>(1000, user, ArenaLog(FightType::Arena, c.change > 0)));

        for (const auto& [id, record] : *user->OriginalArenaRecords) {
            auto it = c.expected.find(id);
            const Record want = it == c.expected.end() ? before[id] : it->second;
            EXPECT_EQ(record->Flag, want.flag) << c.what << ": " << id;
            EXPECT_EQ(record->RevengeTimes, want.revenges) << c.what << ": " << id;
        }
        // The shown records, grouped by arena, carry the same flags.
        for (const char* id : {"r1", "r2"}) {
            auto it = c.expected.find(id);
            const int32_t flag = it == c.expected.end() ? before[id].flag : it->second.flag;
            // The grouped records are looked up separately from the original ones, since a flag
            // updated in one place and not in the other would leave the shown list out of date.
            const std::shared_ptr<ArenaRecord>* shown = user->ArenaRecords.at("0_a").get(id);
            ASSERT_TRUE(shown && *shown) << c.what << ": " << id;
            EXPECT_EQ((*shown)->Flag, flag) << c.what << ": " << id;
        }
        std::map<std::string, int32_t> orders;
        for (const auto& [id, order] : *user->WantedDictionary) orders[id] = order.Num;
        EXPECT_EQ(orders, c.orders) << c.what;
        EXPECT_EQ(CommonData::RevengeRecordId, c.keptAfter) << c.what;
        EXPECT_EQ(user->Laurel, 77) << c.what;
        EXPECT_EQ(user->GetGem(), 3) << c.what;
        EXPECT_TRUE(CommonData::TempArenaSearchInfo->empty()) << c.what;
        EXPECT_TRUE(CommonData::TempArenaWinLaurelChangeDic->empty()) << c.what;
        EXPECT_TRUE(CommonData::TempArenaLoseLaurelChangeDic->empty()) << c.what;
        auto settlement = ArenaFightEndCommand::ArenaFightSettlement;
        ASSERT_NE(settlement, nullptr) << c.what;
        EXPECT_EQ(settlement->ChangeLaurel, c.change) << c.what;
        EXPECT_EQ(settlement->IsWin, c.change > 0) << c.what;
        EXPECT_EQ(settlement->StageId, "arena_st") << c.what;
        ASSERT_NE(settlement->FightAward, nullptr) << c.what;
        // The reply's single gem yield must appear as one award item.
        EXPECT_EQ(settlement->FightAward->Items.size(), 1u) << c.what;
        EXPECT_EQ(user->ArenaTimes, 1) << c.what;
        EXPECT_EQ(Keys(server.Requests().back().parameters),
                  (std::vector<std::string>{"time", "player_id", "log", "arena_type"}));
    }
}

// The reply is all or nothing. It holds a valid laurel total next to a reward naming a missing
// table row, so an end that wrote the laurel before checking the reward would be caught. The
// failure must also keep the search list and laurel maps, publish no settlement and report no
// success.
TEST_F(ArenaFightTest, AJuniorEndWhoseRewardCannotBeGrantedLeavesThePlayerAsItWas) {
    struct Case {
        const char* what;
        const char* key;
        Json instances;
    };
    // The reply maps each new instance id to the table row it is made from: "nh" would be a hero
    // of row "nobody", which does not exist.
    const std::vector<Case> cases = {
        {"a hero the tables lack", "heroes", Json{{"nh", "nobody"}}},
        {"a troop the tables lack", "troops", Json{{"nt", "nothing"}}},
    };
    for (const Case& c : cases) {
        // The starting laurel of 40 differs from the reply's 77, so a partly applied reply is
        // visible in the number itself.
        ArenaPlayer(1000, R"({"vip": "a"})", R"(, "arena_laurel": 40)");
        CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
        CommonData::TempArenaSearchInfo.emplace(1);
        CommonData::TempArenaWinLaurelChangeDic.emplace();
        CommonData::TempArenaWinLaurelChangeDic->insert_or_assign("T", 4);
        CommonData::TempArenaLoseLaurelChangeDic.emplace();
        CommonData::TempArenaLoseLaurelChangeDic->insert_or_assign("T", -4);
        server.Reply("arena_fight_end", Json{{"laurel", 77}, {"laurel_change", 5}, {c.key, c.instances}});
        // This text covers the player alone. The lists in CommonData are not part of it and are
        // checked by their sizes below.
        const std::string before = user->ToString();
        failures.clear();
        successes.clear();
        Run(std::make_shared<ArenaFightEndCommand>(1000, user, ArenaLog(FightType::Arena, true)));

        const Failure* failure = FailureOf("arena_fight_end");
        ASSERT_NE(failure, nullptr) << c.what;
        EXPECT_EQ(failure->code, FightCommand::BadReplyCode) << c.what;
        EXPECT_EQ(user->Laurel, 40) << c.what;
        EXPECT_EQ(user->ToString(), before) << c.what;
        EXPECT_EQ(CommonData::TempArenaSearchInfo->size(), 1u) << c.what;
        EXPECT_EQ(CommonData::TempArenaWinLaurelChangeDic->size(), 1u) << c.what;
        EXPECT_EQ(CommonData::TempArenaLoseLaurelChangeDic->size(), 1u) << c.what;
        EXPECT_EQ(ArenaFightEndCommand::ArenaFightSettlement, nullptr) << c.what;
        EXPECT_EQ(ResponseOf("arena_fight_end"), nullptr) << c.what;
    }
}

// The ranked reply names only the new grade. The old one comes from CommonData, where the previous
// end left it, so two fights in a row are needed to see the grade carried over. The tournament
// part then checks when a defeat is counted.
TEST_F(ArenaFightTest, RankedAndTournamentEndsSettleAndCarryTheGradeToTheNextFight) {
    ArenaPlayer(2500, R"({"vip": "a"})", R"(, "rank_arena_lock_player_id": "T")");
    CommonData::RankingArenaRank = "g1";
    int32_t round = 0;
    // The answer is computed per request: the first gives score 100 and grade "g2", the second 200
    // and "g3". Starting from "g1", the settlements must read g1 to g2, then g2 to g3. If the end
    // did not store the new grade, the second would start from "g1" again.
    server.Reply("rank_arena_fight_end", [&](const GameServer::Request&) {
        ++round;
        return Json{{"score", 100 * round},
                    {"change_score", 10},
                    {"rank", "g" + std::to_string(round + 1)},
                    {"highest_rank", "g9"}};
    });
    std::vector<std::pair<std::string, std::string>> ranks;
    for (int fight = 0; fight < 2; ++fight) {
        Run(std::make_shared<RankArenaFightEndCommand>(2500, user, ArenaLog(FightType::RankingArena, true)));
        auto settlement = RankArenaFightEndCommand::RankingArenaFightSettlement;
        ASSERT_NE(settlement, nullptr);
        ranks.emplace_back(settlement->OldRank, settlement->NewRank);
        EXPECT_EQ(settlement->CurrentScore, 100 * (fight + 1));
        EXPECT_EQ(settlement->ChangeScore, 10);
        EXPECT_EQ(settlement->HighestRank, "g9");
    }
    EXPECT_EQ(ranks, (std::vector<std::pair<std::string, std::string>>{{"g1", "g2"}, {"g2", "g3"}}));
    // The score is taken over as a total, so it ends at 200 and not at the sum of both replies.
    // The lock on opponent "T" set at the start must be gone too.
    EXPECT_EQ(CommonData::RankArenaScore, 200);
    EXPECT_EQ(CommonData::RankingArenaRank, "g3");
    EXPECT_TRUE(user->RankArenaLockPlayerId.empty());
    EXPECT_EQ(server.Requests().back().parameters["target_id"], "T");

    // A lost tournament fight counts towards the defeat limit before its reply; a won one does not.
    server.Reply("tournament_fight_end", Json{{"defeat_enemies_score", 12}, {"difficulty_score", 3}});
    for (const bool won : {false, true}) {
        // Starting at 2 puts a defeat right on the limit of 3. Setting it again in each pass keeps
        // the won fight from inheriting the defeat of the lost one.
        user->TournamentFailTimes = 2;
        auto end = std::make_shared<TournamentFightEndCommand>(2500, user, ArenaLog(FightType::Tournament, won, "V"));
        const size_t sent = server.Requests().size();
        end->Execute();
        EXPECT_EQ(user->TournamentFailTimes, won ? 2 : 3) << won;
        // In the second pass the settlement of the first is still stored when Execute is called,
        // so this holds only if Execute clears it. Otherwise a reader could take the old result
        // for the new fight's while the reply is on its way.
        EXPECT_EQ(TournamentFightEndCommand::TournamentFightSettlement, nullptr) << won;
        UntilAnswered(sent + 1);
        EXPECT_EQ(user->TournamentFailTimes, won ? 2 : 3) << "the reply does not count the defeat again";
        auto settlement = TournamentFightEndCommand::TournamentFightSettlement;
        ASSERT_NE(settlement, nullptr) << won;
        EXPECT_EQ(settlement->DefeatEnemiesScore, 12);
        EXPECT_EQ(settlement->DifficultyScore, 3);
        EXPECT_EQ(settlement->IsWin, won);
        // The reply has no change_score, and the settlement must then show 0.
        EXPECT_EQ(settlement->ChangeScore, 0);
        EXPECT_EQ(server.Requests().back().parameters["target_id"], "V");
    }
}

// A stashed end is kept as its request, a pair of command name and parameters. Rebuilding from
// that pair must give a command whose own request is identical, so whatever the end needs has to
// be in the parameters and not in the current shared state.
TEST_F(ArenaFightTest, EveryStashedEndIsRebuiltFromTheRequestItSent) {
    ArenaPlayer();
    struct Case {
        const char* what;
        std::shared_ptr<AbstractCommand> sent;
    };
    CommonData::CurrentArenaType = GdsEnumArenaType::Top;
    const std::vector<Case> cases = {
        {"arena", std::make_shared<ArenaFightEndCommand>(1000, user, ArenaLog(FightType::Arena, true))},
        {"ranked", std::make_shared<RankArenaFightEndCommand>(1000, user, ArenaLog(FightType::RankingArena, false))},
        {"tournament", std::make_shared<TournamentFightEndCommand>(1000, user, ArenaLog(FightType::Tournament, true))},
    };
    for (const Case& c : cases) {
        const Json request = c.sent->RequestData();
        // The shared type is moved away from Top before the rebuild. A rebuilt arena end that read
        // the current type instead of its stored parameter would produce a different request and
        // fail the comparison.
        CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request[0].get<std::string>(), request[1]);
        ASSERT_NE(rebuilt, nullptr) << c.what;
        EXPECT_TRUE(rebuilt->NeedStash()) << c.what;
        EXPECT_EQ(rebuilt->RequestData(), request) << c.what;
        EXPECT_EQ(CommandCatalogue::Find(*c.sent->Name())->Stashed, true) << c.what;
    }
    // The arena's own type comes back before the command is built.
    const Json arena = cases[0].sent->RequestData()[1];
    CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
    ASSERT_NE(AbstractUserCommand::GetCommandFromStringFunc(user, "arena_fight_end", arena), nullptr);
    EXPECT_EQ(CommonData::CurrentArenaType, GdsEnumArenaType::Top);
    // The type must be text that is a number from start to end. "2a" would slip past a parser that
    // stops at the first non-digit, and a bare number 2 is refused because it is not text. A
    // refused rebuild returns null instead of a command with a guessed type.
    for (const Json& type : {Json("x"), Json("2a"), Json(2), Json()}) {
        Json broken = arena;
        broken["arena_type"] = type;
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "arena_fight_end", broken), nullptr) << type;
    }
}
