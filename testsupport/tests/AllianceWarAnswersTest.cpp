// The development server's war fight answers read by the client's own fight commands over the loopback server:
// the begin gives the seed and the rival's HP as the earlier fights left it, the log settles the share of the
// scores the fight took, the last fight that empties the team takes what remains and sends it reviving, and a
// rival that is not on the map, or is reviving, is refused until its revival time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "testsupport/AllianceWarAnswers.h"

namespace {

using namespace fight_test;
using testsupport::AllianceWarAnswers;

constexpr int64_t kNow = 1000;

class AllianceWarAnswersTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        Connect();
        AllianceWarAnswers::Serve(server);
        Player(R"("alliance_war_ticket": 5)");
    }
    void ResetAll() override {
        FightServerFixture::ResetAll();
        GvgFightBeginCommand::ResetStaticFields();
        GvgFightEndCommand::ResetStaticFields();
    }
    // A begin on the rival at the time; the defenders' starting HP of the reply, or the refusal's code.
    std::string Begin(const std::string& rival, int64_t time = kNow) {
        failures.clear();
        Run(std::make_shared<GvgFightBeginCommand>(time, user, rival, std::make_shared<ArenaPlayerDetailInfo>()));
        if (const Failure* failure = FailureOf(std::string(GvgFightBeginCommand::WireName)))
            return "refused " + std::to_string(failure->code);
        const auto& hp = GvgFightBeginCommand::OriginalHp;
        std::string text;
        for (int32_t value : hp && !hp->empty() ? hp->front() : std::vector<int32_t>{})
            text += (text.empty() ? "" : ",") + std::to_string(value);
        return text;
    }
    // The end of the fight with the defenders' remaining HP (none in the log when empty): "hp + kill[, a kill][, won]".
    std::string End(std::vector<int32_t> remain, bool won, int64_t time = kNow) {
        auto log = Log(FightType::Gvg, won, "901");
        if (!remain.empty()) log->RemainHp = {std::move(remain)};
        Run(std::make_shared<GvgFightEndCommand>(time, user, log, true));
        const auto& s = GvgFightEndCommand::GvgFightSettlement;
        if (!s) return "none";
        return std::to_string(s->HpScore) + " + " + std::to_string(s->KillScore) + (s->KillAnyOne ? ", a kill" : "") +
               (s->IsWin ? ", won" : "");
    }
};

TEST_F(AllianceWarAnswersTest, FightsTakeTheirShareOfTheScoresUntilTheLastTakesTheRestAndTheRivalRevives) {
    EXPECT_EQ(Begin("war_enemy_2"), "900,900,900");
    // Half of the whole HP and one hero of three: half the HP score, a third of the kill score.
    EXPECT_EQ(End({900, 450, 0, 0, 0}, false), "5 + 6, a kill");
    EXPECT_EQ(Begin("war_enemy_2"), "900,450,0") << "the next fight starts where the last left the rival";
    // The fight that empties the team takes what remains of both scores.
    EXPECT_EQ(End({0, 0, 0, 0, 0}, true), "5 + 14, a kill, won");
    EXPECT_EQ(Begin("war_enemy_2", kNow + AllianceWarAnswers::RevivalSeconds - 1), "refused 1") << "reviving";
    EXPECT_EQ(Begin("war_enemy_2", kNow + AllianceWarAnswers::RevivalSeconds), "900,900,900") << "revived whole";
    // A fight that takes nothing earns nothing; one whose log tells no HP ends too, the rival free as it was.
    const int64_t later = kNow + AllianceWarAnswers::RevivalSeconds;
    EXPECT_EQ(End({900, 900, 900, 0, 0}, false, later), "0 + 0");
    EXPECT_EQ(Begin("war_enemy_2", later), "900,900,900");
    EXPECT_EQ(End({}, false, later), "0 + 0");
    EXPECT_EQ(Begin("war_enemy_2", later), "900,900,900") << "not left fighting";
    EXPECT_EQ(Begin("war_enemy_2", later), "900,900,900") << "a begin without its end may be begun again";
}

TEST_F(AllianceWarAnswersTest, OnlyTheRivalsOnTheMapCanBeFoughtAndEachPlayerFightsHisOwnMap) {
    EXPECT_EQ(Begin("war_enemy_4"), "refused 1");
    EXPECT_EQ(Begin(user->Id), "refused 1") << "the player's own team";
    EXPECT_EQ(Begin("war_enemy_1"), "900,900,900");
    EXPECT_EQ(End({0, 0, 0, 0, 0}, true), "10 + 20, a kill, won");
    Player(R"("alliance_war_ticket": 5)")->Id = "p2";
    EXPECT_EQ(Begin("war_enemy_1"), "900,900,900") << "another player's rival is untouched";
}

}  // namespace
