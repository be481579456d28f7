// The alliance modes' fights against the loopback game server: the titan's begin with its check and refused
// replies and its end with the ranks kept in the statics, the co-op begin and end by active type, the alliance
// war's hero marks, defender HP and kills, and the rebuild of every stashed end.

#include <gtest/gtest.h>

#include <functional>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/GveStageData.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "player/HeroData.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace fight_test;
using Hp = std::vector<std::vector<int32_t>>;

// The titan stage "titan_st" fights the modes "m_boss" (5 gems) and "m_free" (no cost list); the co-op
// settings "n0" (normal) and "a1" (activity); an alliance war whose result ends at 9000.
class AllianceFightTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        // Two modes but a single cost list: "m_boss" at position 0 has a price, while position 1
        // of "m_free" lies past the end of the costs.
        AddBossStage("titan_st", Json::array({"m_boss", "m_free"}),
                     Json::array({Json::parse(R"([["c", ["p-gem", 5]]])")}));
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("n0", "0", 60, 1));
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("a1", "1", 60, 1));
        Connect();
        // The static only borrows the fixture's member, so TearDown has to null it before the
        // fixture is destroyed.
        GdsManager::GdsAllianceWarSetting = &war;
        AlliancePlayer();
    }
    void TearDown() override {
        GdsManager::GdsAllianceWarSetting = nullptr;
        FightServerFixture::TearDown();
    }
    // These statics outlive a test; a stored titan check or an old rank would otherwise leak into
    // the next one.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        TitanFightBeginCommand::ResetStaticFields();
        TitanFightEndCommand::ResetStaticFields();
        GveFightEndCommand::ResetStaticFields();
        GvgFightBeginCommand::ResetStaticFields();
        GvgFightEndCommand::ResetStaticFields();
    }

    // Heroes h1 (partner form h2) and h3; team "0" with h1; the co-op teams "0" (h1, troop t1) and "1" (h3);
    // the war's attack team "a" with h1 and h3; 10 gems, 3 war energy.
    std::shared_ptr<UserData> AlliancePlayer() {
        // Tests call this again at the start of a case, which undoes what the case before it
        // spent, marked or emptied. Under "special_teams", "4" holds the co-op teams and "2" the
        // war team.
        Player(R"("channel_gem": {"free": 10}, "alliance_war_ticket": 3, "normal_gve_energy": 2,
            "active_gve_energy": 3, "heroes": {"h1": {"id": "h1", "base_id": "red", "switch_id": "h2"},
                "h2": {"id": "h2", "base_id": "red"}, "h3": {"id": "h3", "base_id": "red"}},
            "teams": {"0": {"id": "0", "heroes": {"0": "h1"}}},
            "special_teams": {"4": {"0": {"id": "0", "heroes": {"0": "h1"}, "troops": {"0": "t1"}},
                                    "1": {"id": "1", "heroes": {"0": "h3"}, "troops": {"0": "t3"}}},
                              "2": {"a": {"id": "a", "heroes": {"0": "h1", "1": "h3"}, "items": {"0": "i"}}}})");
        // These ids tie each co-op to its own team: "n0" fights with team "0" and "a1" with team
        // "1". The two teams have different heroes, so a test can tell from the hero which one was
        // taken.
        user->NormalGveId = "n0";
        user->ActivityGveId = "a1";
        user->NormalGveTeamId = "0";
        user->ActivityGveTeamId = "1";
        user->GvgAttackTeamId = "a";
        return user;
    }
    // The value 9 appears in none of the HP lists the replies send, so a position still at 9 was
    // not written.
    std::shared_ptr<ArenaPlayerDetailInfo> Defender() {
        auto defender = std::make_shared<ArenaPlayerDetailInfo>();
        for (const char* key : {"0", "1", "2", "3", "4"}) defender->LeftHp.insert_or_assign(key, 9);
        return defender;
    }

    // The commands run at time 1000, which lies between the fight's start at 600 and the result's
    // start at 8000.
    const GdsAllianceWarSetting war{Json::parse(R"({"id": "w1", "name": "war", "chest_score": 0,
        "max_battle_time": 1, "show_count_down_time": 1, "match_time": 1, "final_set_team_duration": 1,
        "unlock_cost": [], "energy_recharge_time": [], "reward_score": "[]", "unlock_cost_player": [],
        "op_area": [], "schedule": [{"apply_time_start": 500, "prepare_time_start": 501, "fight_time_start": 600,
        "result_time_start": 8000, "result_time_end": 9000, "special_rule": ""}]})")};
};

}  // namespace

// The refusals happen inside Execute, before any request. A refused begin must report its code
// once, leave the user's text form unchanged and send nothing.
TEST_F(AllianceFightTest, ATitanBeginNeedsTheStoredCheckAModeOfTheStageAndItsCost) {
    struct Case {
        const char* what;
        // An empty function stands for a check that was never stored.
        TitanFightBeginCommand::AllianceTitanInfoCheckEvent check;
        std::string mode;
        int32_t gems;
        int32_t code;
    };
    const auto available = [] { return true; };
    // Each refused row breaks one condition and meets the others, so its code can come from that
    // condition alone. The gem rows sit on both sides of the price of 5: 4 is refused and 5 is
    // enough.
    const std::vector<Case> cases = {
        {"no stored check, the titan available", nullptr, "m_boss", 10, 1100},
        {"the check says no", [] { return false; }, "m_boss", 10, 1100},
        {"a mode the stage does not list", available, "m_other", 10, 1100},
        {"a mode without a cost list", available, "m_free", 10, 1100},
        {"too few gems", available, "m_boss", 4, 100},
        {"everything met", available, "m_boss", 5, 0},
    };
    // Only the last row gets as far as this reply.
    server.Reply("titan_fight_begin", Json{{"hp", 10.0}, {"state", 0}, {"seed", 3}});
    for (const Case& c : cases) {
        AlliancePlayer();
        user->ChannelGem->Free = c.gems;
        TitanFightBeginCommand::AllianceTitanInfoCheckMethod = c.check;
        const std::string before = user->ToString();
        // The server's list of requests grows over the whole loop, so each case counts from here.
        const size_t sent = server.Requests().size();
        failures.clear();
        auto begin = std::make_shared<TitanFightBeginCommand>(1000, user, "titan_st", c.mode, "0");
        begin->Execute();
        if (c.code != 0) {
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            EXPECT_EQ(user->ToString(), before) << c.what;
            // A request sent by mistake gets two frames to show up before the count is compared.
            h.StepFrames(2);
            EXPECT_EQ(server.Requests().size(), sent) << c.what;
            continue;
        }
        UntilAnswered(sent + 1);
        EXPECT_TRUE(failures.empty()) << c.what;
        // The first two keys are not added by the titan command itself, which contributes the last
        // three.
        EXPECT_EQ(Keys(server.Requests().back().parameters),
                  (std::vector<std::string>{"time", "player_id", "stage_id", "modes_data_id", "team_id"}));
        // The accepted row starts with 5 gems and pays 5.
        EXPECT_EQ(user->GetGem(), 0) << c.what;
    }
}

// Covers the part after the local check: each case passes GetResultCode, and the reply alone
// decides whether the fight opens. The state is examined twice, once between Execute and the
// answer and once after it.
TEST_F(AllianceFightTest, ATitanReplyIsAcceptedOnlyWhileTheTitanStandsAndRoundsItsHpUp) {
    struct Case {
        const char* what;
        double hp;
        int32_t state;
        int32_t code;
        // Left at 0 in the refused rows, where no enemy is built to compare it with.
        int32_t leftHp = 0;
    };
    // The first two rows enclose the limit, which itself counts as standing. Rounding up turns
    // 0.01 into 1 and 500.2 into 501 and leaves 500 alone. The last row has plenty of HP, so only
    // its state can refuse it.
    const std::vector<Case> cases = {
        {"below 0.01 HP", 0.005, 0, 1101},
        {"exactly 0.01 HP", 0.01, 0, 0, 1},
        {"a fraction above an integer", 500.2, 0, 0, 501},
        {"an integer", 500, 0, 0, 500},
        {"not available whatever the HP", 500, 1, 1101},
    };
    TitanFightBeginCommand::AllianceTitanInfoCheckMethod = [] { return true; };
    for (const Case& c : cases) {
        AlliancePlayer();
        // This is static and would still hold the team of the previous accepted case, which would
        // spoil the null check after Execute.
        CommonData::InBattleTeam.reset();
        server.Reply("titan_fight_begin", Json{{"hp", c.hp}, {"state", c.state}, {"seed", 41}});
        failures.clear();
        auto begin = std::make_shared<TitanFightBeginCommand>(1000, user, "titan_st", "m_boss", "0");
        // A placeholder goes in so that the null seen after Execute proves the command cleared it.
        TitanFightBeginCommand::ResponseData = std::make_shared<TitanFightBeginResponseData>();
        const size_t sent = server.Requests().size();
        begin->Execute();
        EXPECT_EQ(TitanFightBeginCommand::ResponseData, nullptr) << c.what << ": cleared by the local change";
        EXPECT_TRUE(CommonData::InBattle) << c.what;
        EXPECT_EQ(CommonData::InBattleTeam, nullptr) << c.what << ": the team is kept only with the reply";
        UntilAnswered(sent + 1);
        if (c.code != 0) {
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            // The kind separates a refusal of the reply from one by the local check.
            EXPECT_EQ(failures[0].kind, Kind::Response) << c.what;
            EXPECT_EQ(TitanFightBeginCommand::ResponseData, nullptr) << c.what;
            EXPECT_EQ(TitanFightBeginCommand::StageEnemies, nullptr) << c.what;
            // The reply is judged before the cost is consumed, so all 10 gems remain.
            EXPECT_EQ(user->GetGem(), 10) << c.what;
            continue;
        }
        EXPECT_TRUE(failures.empty()) << c.what;
        ASSERT_NE(TitanFightBeginCommand::ResponseData, nullptr) << c.what;
        EXPECT_EQ(TitanFightBeginCommand::ResponseData->Seed, 41) << c.what;
        ASSERT_NE(TitanFightBeginCommand::StageEnemies, nullptr) << c.what;
        EXPECT_EQ(TitanFightBeginCommand::StageEnemies->TitanLeftHp, c.leftHp) << c.what;
        EXPECT_EQ(TitanFightBeginCommand::StageEnemies->WaveEnemyId, std::vector<std::vector<std::string>>{{"titan"}})
            << c.what;
        // 10 gems less the 5 of "m_boss".
        EXPECT_EQ(user->GetGem(), 5) << c.what;
        EXPECT_EQ(user->TeamTypeDictionary->at(GdsEnumTeamType::TitanTeam), "0") << c.what;
        ASSERT_NE(CommonData::InBattleTeam, nullptr) << c.what;
        // Team "0" of the ordinary teams holds h1, so the id given to the command picked the team.
        EXPECT_EQ(CommonData::InBattleTeam->Heroes.at("0"), "h1") << c.what;
    }
}

// Follows one titan end from the lowered flag through the reply to the reset. The same numbers
// must appear in the statics, which the page reads, and in the settlement, which reaches the
// listeners.
TEST_F(AllianceFightTest, ATitanEndKeepsTheRanksUntilTheSoftReload) {
    EXPECT_EQ(TitanFightEndCommand::OldRank, -1) << "before any titan fight";
    server.Reply("titan_fight_end", Json{{"damage", 1234}, {"old_rank", 7}, {"new_rank", 3}});
    // Raised by hand, as if an earlier fight had been answered; otherwise the false after Execute
    // would prove nothing.
    TitanFightEndCommand::GetResponse = true;
    // The log is built with true, as for a won fight, yet the settlement must still say that it is
    // not won.
    auto end = std::make_shared<TitanFightEndCommand>(1000, user, Log(FightType::Titan, true, "titan_st"));
    end->Execute();
    EXPECT_FALSE(TitanFightEndCommand::GetResponse) << "the page waits for this fight's reply";
    EXPECT_FALSE(CommonData::InBattle);
    UntilAnswered(1);
    EXPECT_TRUE(TitanFightEndCommand::GetResponse);
    EXPECT_EQ(TitanFightEndCommand::Damage, 1234);
    EXPECT_EQ(TitanFightEndCommand::OldRank, 7);
    EXPECT_EQ(TitanFightEndCommand::NewRank, 3);
    EXPECT_EQ(user->TitanFightTimes, 1);
    // The titan end keeps no settlement in a static, so the recorded success is the place to find
    // it.
    const Success* reply = ResponseOf("titan_fight_end");
    ASSERT_NE(reply, nullptr);
    auto settlement = reply->info.As<TitanFightSettlement>();
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->OldRank, 7);
    EXPECT_EQ(settlement->NewRank, 3);
    EXPECT_EQ(settlement->Damage, 1234);
    EXPECT_EQ(settlement->OldLevel, 5);
    EXPECT_EQ(settlement->StageId, "titan_st");
    EXPECT_FALSE(settlement->IsWin) << "a titan fight is never won";

    // Going through the reload manager, not the command's own reset, shows that the soft reload
    // reaches these statics.
    ReloadManager::ResetStaticFields();
    EXPECT_EQ(TitanFightEndCommand::OldRank, -1);
    EXPECT_EQ(TitanFightEndCommand::NewRank, 0);
    EXPECT_FALSE(TitanFightEndCommand::GetResponse);
}

// The co-op's id decides everything here: which energy is paid, which team fights and under which
// active type its hero is marked. The other kind's energy must stay as it was.
TEST_F(AllianceFightTest, ACoopBeginPaysTheEnergyOfItsKindAndMarksThatTeamsHeroes) {
    struct Case {
        const char* what;
        std::string gveId;
        int32_t normalBefore;
        // Both energies are given after the fight, so a payment from the wrong one shows up.
        int32_t normalAfter;
        int32_t activityAfter;
        std::string hero;
        std::string teamHero;
    };
    // The player starts with 3 activity energy. The normal co-op takes 2 down to 1, or leaves 0 at
    // 0, and the activity stays at 3. The activity co-op takes 3 down to 2 and leaves the normal
    // energy at 2.
    const std::vector<Case> cases = {
        {"normal with energy", "n0", 2, 1, 3, "h1", "h1"},
        {"normal without energy is sent and stays at 0", "n0", 0, 0, 3, "h1", "h1"},
        {"activity", "a1", 2, 2, 2, "h3", "h3"},
    };
    server.Reply("gve_fight_begin", Json{{"seed", 8}, {"stage", {{"id", "gs1"}, {"monsters", ""}}}});
    for (const Case& c : cases) {
        AlliancePlayer();
        user->NormalGveEnergy = c.normalBefore;
        // Emptied so that ResponseOf cannot find the answer to an earlier case.
        successes.clear();
        auto begin = std::make_shared<GveFightBeginCommand>(1000, user, c.gveId, "gs1");
        Run(begin);
        EXPECT_EQ(Keys(server.Requests().back().parameters),
                  (std::vector<std::string>{"time", "player_id", "stage_id", "active_type"}));
        EXPECT_EQ(server.Requests().back().parameters["active_type"], begin->ActiveType());
        EXPECT_EQ(user->NormalGveEnergy, c.normalAfter) << c.what;
        EXPECT_EQ(user->ActiveGveEnergy, c.activityAfter) << c.what;
        // The mark is asked for under the command's own active type, since a hero's use is kept
        // per co-op kind.
        EXPECT_TRUE(user->GetHeroDataByGuid(c.hero)->GetGveUsed(begin->ActiveType())) << c.what;
        ASSERT_NE(CommonData::InBattleTeam, nullptr) << c.what;
        EXPECT_EQ(CommonData::InBattleTeam->Heroes.at("0"), c.teamHero) << c.what;
        EXPECT_EQ(CommonData::GveStageId, "gs1") << c.what;
        const Success* reply = ResponseOf("gve_fight_begin");
        ASSERT_NE(reply, nullptr) << c.what;
        auto response = reply->info.As<GveFightBeginCommand::ResponseData>();
        ASSERT_NE(response, nullptr) << c.what;
        EXPECT_EQ(response->Seed, 8) << c.what;
        EXPECT_EQ(response->GveId, c.gveId) << c.what;
        ASSERT_NE(response->StageData, nullptr) << c.what;
        EXPECT_EQ(response->StageData->GveStageId, "gs1") << c.what;
    }

    // A co-op the tables lack leaves the active type empty, and the command says so when it is built.
    struct Built {
        std::string gveId;
        std::string activeType;
        bool logged;
    };
    // The capture is new in each round, so the error of "gone" cannot be mistaken for one from
    // "a1". The command is only built, not executed.
    for (const Built& b : {Built{"gone", "", true}, Built{"a1", "1", false}}) {
        testsupport::LogCapture log;
        const GveFightBeginCommand begin(1000, user, b.gveId, "gs1");
        EXPECT_EQ(begin.ActiveType(), b.activeType) << b.gveId;
        // Comparing with the flag checks both directions: the error must appear for the unknown
        // co-op and must be absent for the known one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "\"" + b.gveId + "\" has no settings record"), b.logged)
            << b.gveId;
    }
}

// The log is built the same way for both cases, so the active type in the reply is the only thing
// that can select the co-op to settle and the team to empty.
TEST_F(AllianceFightTest, ACoopEndSettlesAgainstTheCoopTheReplyNames) {
    struct Case {
        const char* what;
        std::string activeType;
        std::string gveId;
        // Ids of the co-op teams: the one that fought and loses its members, and the one that must
        // be left alone.
        std::string emptied;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"the activity co-op", "1", "a1", "1", "0"},
        {"the normal co-op", "0", "n0", "0", "1"},
    };
    for (const Case& c : cases) {
        AlliancePlayer();
        // The yield arrives as JSON text inside the JSON reply. It grants 2 gems, which takes the
        // player from 10 to 12.
        server.Reply("gve_fight_end", Json{{"yield_result", R"([["u", ["p-gem", 2]]])"},
                                           {"active_type", c.activeType},
                                           {"score", 55},
                                           {"stage", {{"id", "gs2"}}}});
        // A leftover settlement is planted so that the null after construction shows the
        // constructor dropping it.
        GveFightEndCommand::FightSettlement = std::make_shared<GveFightSettlement>();
        auto end = std::make_shared<GveFightEndCommand>(1000, user, Log(FightType::Gve, true));
        EXPECT_TRUE(GveFightEndCommand::IsWin) << c.what << ": known before the reply";
        EXPECT_EQ(GveFightEndCommand::FightSettlement, nullptr) << c.what;
        Run(end);
        auto settlement = GveFightEndCommand::FightSettlement;
        ASSERT_NE(settlement, nullptr) << c.what;
        EXPECT_EQ(settlement->GveId, c.gveId) << c.what;
        EXPECT_EQ(settlement->Score, 55) << c.what;
        EXPECT_EQ(settlement->GveStageId, "gs2") << c.what;
        EXPECT_TRUE(settlement->IsWin) << c.what;
        EXPECT_EQ(user->GetGem(), 12) << c.what;
        const Dict<TeamData>& teams = user->GveTeams();
        EXPECT_TRUE(teams.at(c.emptied).Heroes.empty() && teams.at(c.emptied).Troops.empty()) << c.what;
        // Emptying both teams would satisfy the check above, so the other one is looked at too.
        EXPECT_FALSE(teams.at(c.kept).Heroes.empty()) << c.what;
        EXPECT_EQ(Keys(server.Requests().back().parameters), (std::vector<std::string>{"time", "player_id", "log"}));
    }
    // Construction alone sets the flag. The loop left it true, so false can only come from this
    // log.
    GveFightEndCommand(1000, user, Log(FightType::Gve, false));
    EXPECT_FALSE(GveFightEndCommand::IsWin);
}

// The heroes are marked twice, first by the local change and then by the reply, with different
// times. The defender's HP changes only with the reply, on the object the caller passed in.
TEST_F(AllianceFightTest, AWarBeginMarksTheAttackersUntilTheResultAndTakesTheDefendersHp) {
    struct Case {
        const char* what;
        Hp targetHp;
        std::vector<int32_t> leftHp;  // positions "0" to "4" after the reply
    };
    // In the first row the sixth value and the whole second list are ignored, as the defender has
    // five positions. In the second row 7 and 8 replace the first two values and the others keep
    // their 9. Without a list nothing is written.
    const std::vector<Case> cases = {
        {"five and more values", {{100, 200, 0, 400, 500, 600}, {1}}, {100, 200, 0, 400, 500}},
        {"a shorter first list sets the positions it has", {{7, 8}}, {7, 8, 9, 9, 9}},
        {"no list", {}, {9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        AlliancePlayer();
        // Set to a known value, because the war begin must not raise it, unlike the titan begin.
        CommonData::InBattle = false;
        server.Reply("alliance_war_fight_begin", Json{{"seed", 12}, {"target_hp", c.targetHp}});
        auto defender = Defender();
        auto begin = std::make_shared<GvgFightBeginCommand>(1000, user, "team_x", defender);
        // The target is known from construction on, before the command runs.
        EXPECT_EQ(GvgFightBeginCommand::TargetId, "team_x");
        const size_t sent = server.Requests().size();
        begin->Execute();
        EXPECT_FALSE(CommonData::InBattle) << c.what << ": left as it was";
        EXPECT_EQ(CommonData::TempChallengePlayerInfo, defender) << c.what;
        ASSERT_NE(CommonData::InBattleTeam, nullptr) << c.what;
        EXPECT_EQ(CommonData::InBattleTeam->Id, "a") << c.what;
        // h1 and h3 are on the team and h2 is the partner form of h1, which has to be marked along
        // with it. 9000 is the end of the result in the war's schedule.
        for (const char* hero : {"h1", "h2", "h3"})
            EXPECT_TRUE(user->GetHeroDataByGuid(hero)->GetGvgActiveUsed(9000, 9001)) << c.what << " " << hero;
        UntilAnswered(sent + 1);
        // The reply marks the same heroes again, with the command's time.
        for (const char* hero : {"h1", "h2", "h3"}) {
            EXPECT_TRUE(user->GetHeroDataByGuid(hero)->GetGvgActiveUsed(1000, 1001)) << c.what << " " << hero;
            // The second mark replaces the first, so the hero no longer counts as used for 9000.
            EXPECT_FALSE(user->GetHeroDataByGuid(hero)->GetGvgActiveUsed(9000, 9001)) << c.what << " " << hero;
        }
        EXPECT_EQ(Keys(server.Requests().back().parameters),
                  (std::vector<std::string>{"time", "player_id", "target_id"}));
        // One of the 3 war energy is spent.
        EXPECT_EQ(user->GvgEnergy, 2) << c.what;
        ASSERT_TRUE(GvgFightBeginCommand::OriginalHp) << c.what;
        // The start values are kept whole, with the sixth value and the second list that the
        // defender's positions leave out. An empty list is also kept, which differs from having
        // had no reply.
        EXPECT_EQ(*GvgFightBeginCommand::OriginalHp, c.targetHp) << c.what;
        std::vector<int32_t> left;
        for (const char* key : {"0", "1", "2", "3", "4"}) left.push_back(defender->LeftHp.at(key));
        EXPECT_EQ(left, c.leftHp) << c.what;
        const Success* reply = ResponseOf("alliance_war_fight_begin");
        ASSERT_NE(reply, nullptr) << c.what;
        auto response = reply->info.As<GvgFightBeginCommand::ResponseData>();
        ASSERT_NE(response, nullptr) << c.what;
        EXPECT_EQ(response->Seed, 12) << c.what;
        // The same object, not an equal copy, so the HP written above is visible through the
        // response too.
        EXPECT_EQ(response->ArenaPlayerDetailInfo, defender) << c.what;
    }
}

// First the kill rule alone, on pairs of HP lists, then a whole war end that applies it to the HP
// a begin left behind.
TEST_F(AllianceFightTest, AWarEndEmptiesTheAttackTeamAndSettlesTheKills) {
    struct Kill {
        const char* what;
        // No value means that no begin reply came, so there is nothing to compare the remaining HP
        // with.
        std::optional<Hp> start;
        Hp remain;
        bool killed;
    };
    // A kill needs a position that had HP at the start and has 0 at the end. In the first row 3000
    // falls to 0, which is enough although another defender keeps 500. In the second the only one
    // with HP keeps 100, and positions that began at 0 do not count. In the fourth the 700 stands
    // at position 4, beyond the two remaining values, so it is taken as alive.
    const std::vector<Kill> kills = {
        {"a defender with HP ends at 0", Hp{{0, 3000, 0, 2000, 0}}, {{0, 0, 0, 500, 0}}, true},
        {"the one with HP survives", Hp{{0, 3000, 0, 0, 0}}, {{0, 100, 0, 0, 0}}, false},
        {"no begin reply", std::nullopt, {{0, 0, 0, 0, 0}}, false},
        {"a shorter remaining list counts the missing as alive", Hp{{0, 0, 0, 0, 700}}, {{0, 0}}, false},
        {"no remaining list", Hp{{500}}, {}, false},
    };
    for (const Kill& k : kills) EXPECT_EQ(GvgFightEndCommand::KillAnyOne(k.start, k.remain), k.killed) << k.what;

    // Built only for the target id its constructor stores. It never runs, so no reply fills
    // OriginalHp and the next line sets it by hand.
    GvgFightBeginCommand(1000, user, "team_x", Defender());
    GvgFightBeginCommand::OriginalHp = Hp{{0, 3000}};
    server.Reply("alliance_war_battle_log", Json{{"blood_score", 40}, {"killed_score", 9}});
    auto log = Log(FightType::Gvg, true);
    // Against the start values of 0 and 3000, the second defender counts as killed.
    log->RemainHp = {{0, 0}};
    // Planted so that the null after the constructor shows that the old settlement was dropped.
    GvgFightEndCommand::GvgFightSettlement = std::make_shared<GvgFightSettlement>();
    auto end = std::make_shared<GvgFightEndCommand>(1000, user, log, true);
    EXPECT_EQ(GvgFightEndCommand::GvgFightSettlement, nullptr);
    // Raised so that the false after Execute is the command's doing.
    CommonData::InBattle = true;
    end->Execute();
    EXPECT_FALSE(CommonData::InBattle);
    // Checked before the answer is awaited: the team is emptied by the local change. Its entry and
    // id remain, and only the contents go.
    const TeamData& attack = user->GvgTeams().at("a");
    EXPECT_TRUE(attack.Heroes.empty() && attack.Items.empty());
    EXPECT_EQ(attack.Id, "a");
    UntilAnswered(1);
    EXPECT_EQ(Keys(server.Requests()[0].parameters),
              (std::vector<std::string>{"time", "player_id", "log_part", "is_end"}));
    // Matches the last argument given to the constructor.
    EXPECT_EQ(server.Requests()[0].parameters["is_end"], true);
    auto settlement = GvgFightEndCommand::GvgFightSettlement;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->HpScore, 40);
    EXPECT_EQ(settlement->KillScore, 9);
    // The same id that was given to the begin above.
    EXPECT_EQ(settlement->TargetId, "team_x");
    EXPECT_TRUE(settlement->KillAnyOne);
    EXPECT_TRUE(settlement->IsWin);
}

// A stashed command is restored from its request, so whatever the request leaves out is lost.
// Building a command again from its own request and comparing the two requests shows that nothing
// is missing.
TEST_F(AllianceFightTest, EveryStashedAllianceEndIsRebuiltFromTheRequestItSent) {
    auto log = Log(FightType::Gvg, false, "st");
    log->RemainHp = {{1, 0}};
    struct Case {
        const char* what;
        std::shared_ptr<AbstractCommand> sent;
        bool stashed;
    };
    // Only the begin is not stashed, yet it too must be rebuilt correctly. The war end appears
    // with both values of its last argument, since a rebuild that fixed "is_end" would pass with
    // one of them. The check on broken parameters below picks the war end by its position, so new
    // rows belong after it.
    const std::vector<Case> cases = {
        {"titan begin", std::make_shared<TitanFightBeginCommand>(1000, user, "titan_st", "m_boss", "0"), false},
        {"titan end", std::make_shared<TitanFightEndCommand>(1000, user, log), true},
        {"co-op end", std::make_shared<GveFightEndCommand>(1000, user, log), true},
        {"war end", std::make_shared<GvgFightEndCommand>(1000, user, log, true), true},
        {"war end not at the end", std::make_shared<GvgFightEndCommand>(1000, user, log, false), true},
    };
    for (const Case& c : cases) {
        // The request is an array with the command's name first and its parameters second.
        const Json request = c.sent->RequestData();
        const CommandRow* row = CommandCatalogue::Find(request[0].get<std::string>());
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->Stashed, c.stashed) << c.what;
        // The catalogue's row and the command itself both state whether it is stashed, and they
        // have to agree.
        EXPECT_EQ(c.sent->NeedStash(), c.stashed) << c.what;
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request[0].get<std::string>(), request[1]);
        ASSERT_NE(rebuilt, nullptr) << c.what;
        EXPECT_EQ(rebuilt->RequestData(), request) << c.what;
    }
    const Json war = cases[3].sent->RequestData()[1];
    for (const char* broken : {"is_end", "log_part"}) {
        // A new copy each time, so that just one parameter is broken.
        Json parameters = war;
        parameters[broken] = "yes";
        // A parameter of the wrong kind gives no command at all, and the caller sees null and not
        // an exception.
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "alliance_war_battle_log", parameters), nullptr)
            << broken;
    }
}
