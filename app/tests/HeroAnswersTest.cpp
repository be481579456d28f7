// The development server's hero growth answers on the sample content and a new sample player: each request it
// refuses is refused with the client's code and leaves the stored player as it was; each it accepts changes the
// stored player once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/StoredPlayerAnswersFixture.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/SessionAnswers.h"

namespace hero_answers_test {

using Json = nlohmann::ordered_json;
using testsupport::HeroAnswers;

// Sends named requests to the hero growth handlers and checks two things for each step: the status
// in the reply and the player as the store holds it afterwards. The fixture supplies the server,
// the store and the Send and Stored helpers, and this class only adds the handlers under test.
// Stored is read again after each group of changes, since a copy taken earlier does not follow the
// store. Within a test the requests build on one another, so their order is part of what is
// checked.
class HeroAnswersTest : public apptest::StoredPlayerAnswersFixture {
protected:
    // Hands the handlers the same server and store that the tests reach through Send and Stored.
    void Serve() override { HeroAnswers::Serve(server, store); }
};

TEST_F(HeroAnswersTest, ARefusedRequestGivesTheClientsCodeAndStoresNothing) {
    const std::string grow = HeroAnswers::GrowHero, talent = HeroAnswers::TalentHero;
    const std::string food = HeroAnswers::FoodHeroes[0];
    const std::string breaker = HeroAnswers::BreakHero, copy = HeroAnswers::BreakCopy;
    // One refused request: its name, its parameters and the status the reply must carry.
    struct Case {
        const char* name;
        Json parameters;
        int32_t status;
    };
    // The cases share one player and stay independent only because none of them may change it.
    // Several differ in a single detail: a hero listed twice as food gives 200, like an unknown
    // one, while a hero fed to itself gives 203. For the breakthrough, the list must be exactly
    // right: none, the hero itself, another hero, the copy twice, the copy with an extra hero and
    // a missing list all give 228.
    const std::vector<Case> cases = {
        {"hero_level_up", {{"target_id", grow}, {"consume_hero_ids", Json::array({"h1", "h2", "h3", "h4", "h5", "hf1", "hf2"})}}, 204},
        {"hero_level_up", {{"target_id", "nobody"}, {"consume_hero_ids", Json::array()}}, 200},
        {"hero_level_up", {{"target_id", grow}, {"consume_hero_ids", Json::array({food, food})}}, 200},
        {"hero_level_up", {{"target_id", grow}, {"consume_hero_ids", Json::array({grow})}}, 203},
        {"hero_level_up", {{"target_id", grow}, {"consume_hero_ids", Json::array({"h1"})}}, 202},
        {"hero_ascension_level_up", {{"target_id", talent}}, 205},
        {"hero_ascension_level_up", {{"target_id", "h1"}}, 221},
        {"activate_talent", {{"hero_id", talent}, {"point_index", 2}}, 242},
        {"activate_talent", {{"hero_id", "nobody"}, {"point_index", 0}}, 239},
        {"activate_talent", {{"hero_id", grow}, {"point_index", 0}}, 240},
        {"reset_hero_talent", {{"hero_id", talent}, {"cost_type", 0}}, 243},
        {"troop_level_up", {{"target_id", HeroAnswers::GrowTroop}, {"consume_ids", Json::array({"t1"})}}, 219},
        {"troop_level_up", {{"target_id", "t2"}, {"consume_ids", Json::array({HeroAnswers::FoodTroop})}}, 220},
        {"troop_level_up", {{"target_id", HeroAnswers::GrowTroop}, {"consume_ids", Json::array({HeroAnswers::GrowTroop})}}, 218},
        {"hero_decompose", {{"consume_hero_ids", Json::array({"h1"})}}, 202},
        {"hero_grow_star", {{"hero_id", grow}, {"next_star", 42}}, 233},
        {"activate_hero", {{"base_id", "hero_unknown"}}, HeroAnswers::NotCollectedStatus},
        {"hero_break_through", {{"hero_id", "nobody"}, {"consume_hero_ids", Json::array()}}, 200},
        {"hero_break_through", {{"hero_id", grow}, {"consume_hero_ids", Json::array()}}, 228},
        {"hero_break_through", {{"hero_id", breaker}, {"consume_hero_ids", Json::array()}}, 228},
        {"hero_break_through", {{"hero_id", breaker}, {"consume_hero_ids", Json::array({breaker})}}, 228},
        {"hero_break_through", {{"hero_id", breaker}, {"consume_hero_ids", Json::array({food})}}, 228},
        {"hero_break_through", {{"hero_id", breaker}, {"consume_hero_ids", Json::array({copy, copy})}}, 228},
        {"hero_break_through", {{"hero_id", breaker}, {"consume_hero_ids", Json::array({copy, food})}}, 228},
        {"hero_break_through", {{"hero_id", breaker}}, 228},
    };
    // Taken once for the whole table, so a change made by one case is caught there and cannot pass
    // as the starting point of the next.
    const Json before = Stored();
    for (const Case& c : cases) {
        // A missing status reads as 0, which matches no case here, so a reply without one fails.
        const Json reply = Send(c.name, c.parameters);
        EXPECT_EQ(reply.value("status", 0), c.status) << c.name << " " << c.parameters.dump();
        EXPECT_EQ(Stored(), before) << c.name << " " << c.parameters.dump();
    }
}

TEST_F(HeroAnswersTest, TalentsAreLearnedOnTheChosenSideThenResetForTheirMaterials) {
    const std::string talent = HeroAnswers::TalentHero;
    // Each accepted request fills the next layer with the chosen side: point 0 and then point 1
    // give the talent string "01". With both layers filled, a third request is refused with 241.
    EXPECT_EQ(Send("activate_talent", {{"hero_id", talent}, {"point_index", 0}}).value("status", 0), 0);
    EXPECT_EQ(Send("activate_talent", {{"hero_id", talent}, {"point_index", 1}}).value("status", 0), 0);
    EXPECT_EQ(Send("activate_talent", {{"hero_id", talent}, {"point_index", 0}}).value("status", 0), 241);
    Json player = Stored();
    EXPECT_EQ(player["heroes"][talent]["talent"], "01");
    // Only the two accepted requests are paid for, 30 stones together; the refused third takes
    // none.
    EXPECT_EQ(player["items"][HeroAnswers::TalentStone]["num"], HeroAnswers::TalentStones - 30);
    // The reset item gives back both layers' 30 stones.
    EXPECT_EQ(Send("reset_hero_talent", {{"hero_id", talent}, {"cost_type", 0}}).value("status", 0), 0);
    player = Stored();
    // In the talent string a 2 marks a layer with nothing learned, so "22" is a hero with both
    // layers open again.
    EXPECT_EQ(player["heroes"][talent]["talent"], "22");
    EXPECT_EQ(player["items"][HeroAnswers::TalentStone]["num"], HeroAnswers::TalentStones);
    EXPECT_EQ(player["items"][HeroAnswers::TalentReset]["num"], HeroAnswers::TalentResets - 1);
    // With nothing left to give back, the reset gets the same 243 as for a hero that never learned
    // a talent, so no second reset item is spent.
    EXPECT_EQ(Send("reset_hero_talent", {{"hero_id", talent}, {"cost_type", 0}}).value("status", 0), 243);
}

TEST_F(HeroAnswersTest, StarGrowthDecompositionTheHandbookAndTheLocksChangeTheStoredPlayerOnce) {
    const std::string grow = HeroAnswers::GrowHero;
    EXPECT_EQ(Send("hero_grow_star", {{"hero_id", grow}, {"next_star", 41}}).value("status", 0), 0);
    EXPECT_EQ(Send("hero_grow_star", {{"hero_id", grow}, {"next_star", 42}}).value("status", 0), 233)
        << "the sample prices no step to 42";
    Json player = Stored();
    EXPECT_EQ(player["heroes"][grow]["grow_star"], 41);
    // The one accepted step, from 40 to 41, costs 3 shards; the refused step to 42 costs none.
    EXPECT_EQ(player["items"][HeroAnswers::StarShard]["num"], HeroAnswers::StarShards - 3);

    // The gem count is taken before the first request that pays gems, as the base for the sum at
    // the end of the test.
    const int64_t gems = player["channel_gem"]["free"].get<int64_t>();
    const Json decomposed = Send("hero_decompose", {{"consume_hero_ids", Json::array({"hf1", "hf2"})}});
    // The two heroes are paid in one entry of 4 gems, not in one entry each.
    EXPECT_EQ(decomposed["yield_result"], Json::parse(R"([["u", ["p-gem", 4]]])"));
    // The hero was used up by the request before, so it is now refused as an unknown one.
    EXPECT_EQ(Send("hero_decompose", {{"consume_hero_ids", Json::array({"hf1"})}}).value("status", 0), 200);
    EXPECT_EQ(Send("claim_handbook_mission", {{"index", 0}}).value("status", 0), HeroAnswers::NotCollectedStatus)
        << "no design activated yet";
    const Json activated = Send("activate_hero", {{"base_id", "hero_tide"}});
    EXPECT_EQ(activated.value("status", 0), 0);
    // A design can be activated once; the repeat gets the same status as an unknown design.
    EXPECT_EQ(Send("activate_hero", {{"base_id", "hero_tide"}}).value("status", 0), HeroAnswers::NotCollectedStatus);
    EXPECT_EQ(Send("claim_handbook_mission", {{"index", 0}}).value("status", 0), 0);
    EXPECT_EQ(Send("claim_handbook_mission", {{"index", 0}}).value("status", 0), HeroAnswers::NotCollectedStatus)
        << "paid once";
    // The request names no wanted state: it flips the lock, so this hero, unlocked until now,
    // becomes locked.
    EXPECT_EQ(Send("change_hero_lock", {{"hero_id", grow}})["hero"]["is_lock"], true);
    EXPECT_EQ(Send("change_troop_lock", {{"troop_id", "nobody"}}).value("status", 0), HeroAnswers::NotHeldStatus);
    player = Stored();
    EXPECT_TRUE(player["heroes"][grow]["is_lock"].get<bool>());
    EXPECT_FALSE(player["heroes"].contains("hf1"));
    EXPECT_FALSE(player["heroes"].contains("hf2"));
    EXPECT_EQ(player["activate_heroes"]["hero_tide"], 2);
    // The sum holds one payment for each accepted request, with two heroes decomposed; a refused
    // repeat that paid anyway would break it.
    EXPECT_EQ(player["channel_gem"]["free"],
              gems + 2 * HeroAnswers::DecomposeGems + HeroAnswers::ActivateGems + HeroAnswers::HandbookMissionGems);
}

TEST_F(HeroAnswersTest, ABreakThroughTakesTheFreeCopyAndTheFoodOnceAndTheHeroBecomesItsForm) {
    const std::string breaker = HeroAnswers::BreakHero, copy = HeroAnswers::BreakCopy;
    // The same request is sent three times, with the copy locked, with it free, and after the
    // breakthrough, so only the stored player differs between the replies.
    const Json request{{"hero_id", breaker}, {"consume_hero_ids", Json::array({copy})}};
    // A locked copy may not be taken.
    ASSERT_EQ(Send("change_hero_lock", {{"hero_id", copy}})["hero"]["is_lock"], true);
    EXPECT_EQ(Send("hero_break_through", request).value("status", 0), 228);
    // The second change flips the lock back, which makes the copy usable again.
    ASSERT_EQ(Send("change_hero_lock", {{"hero_id", copy}})["hero"]["is_lock"], false);
    // Taken after the lock changes, so the level and food compared below differ only by what the
    // breakthrough does.
    const Json before = Stored();
    const Json reply = Send("hero_break_through", request);
    // The default of -1 means the reply must carry a status of 0 itself; a missing one fails.
    EXPECT_EQ(reply.value("status", -1), 0);
    const Json player = Stored();
    EXPECT_EQ(reply["hero"], player["heroes"][breaker]) << "the reply carries the hero in its new form";
    EXPECT_EQ(player["heroes"][breaker]["base_id"], "hero_cinder");
    EXPECT_EQ(player["heroes"][breaker]["ascension_level"], 1) << "never below 1";
    EXPECT_EQ(player["heroes"][breaker]["grow_star"], 40) << "the unset grow star read from the four-star form";
    EXPECT_EQ(player["heroes"][breaker]["level"], before["heroes"][breaker]["level"]);
    EXPECT_FALSE(player["heroes"].contains(copy));
    EXPECT_EQ(player["food"], before["food"].get<int64_t>() - HeroAnswers::BreakFood);
    // The form has no breakthrough of its own: a second request changes nothing.
    EXPECT_EQ(Send("hero_break_through", request).value("status", 0), 228);
    // Comparing the whole player shows that the refused repeat takes no more food and leaves the
    // new form alone.
    EXPECT_EQ(Stored(), player);
}

}  // namespace hero_answers_test
