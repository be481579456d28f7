// The development server's dice board, arms race and lucky bag on a new sample player: what the player did is
// kept with the stored player, so a restarted server (or a second connection) answers from where he left, and
// a request the state does not allow is refused and stores nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/StoredPlayerAnswersFixture.h"
#include "testsupport/ArmsRaceAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/HopscotchAnswers.h"
#include "testsupport/LuckyBagAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StoredGems.h"

namespace kept_event_answers_test {

using Json = nlohmann::ordered_json;
using testsupport::HopscotchAnswers;

constexpr const char* kRace = "arms_race_spring";
constexpr const char* kBag = "1";

class KeptEventAnswersTest : public apptest::StoredPlayerAnswersFixture {
protected:
    void Serve() override { testsupport::SessionAnswers::Serve(server, store, kNow); }

    // The same request to the server started again on the same store.
    Json SendRestarted(const std::string& name, Json parameters) {
        if (!restarted) {
            restarted = std::make_unique<testsupport::GameServer>();
            testsupport::SessionAnswers::Serve(*restarted, store, kNow);
        }
        parameters["player_id"] = kPlayer;
        parameters["time"] = kNow;
        return restarted->Answer(testsupport::GameServer::Request{1, name, std::move(parameters), ++sequence}).at(1);
    }
    int64_t Dice(const char* item) const { return Stored()["items"][item].value("num", int64_t{-1}); }

    std::unique_ptr<testsupport::GameServer> restarted;
};

TEST_F(KeptEventAnswersTest, TheBoardTheRaceAndTheBagGoOnFromTheStoredPlayerAfterARestart) {
    const std::string board = HopscotchAnswers::EventId;
    // Two throws: the first steered to the card-flop tile (5 from the start node), the second the sequence's 3.
    EXPECT_EQ(Send("throw_dice", {{"id", board}, {"is_lucky_dice", false}}).value("step", 0), 5);
    EXPECT_EQ(Send("throw_dice", {{"id", board}, {"is_lucky_dice", false}}).value("step", 0), 3);
    EXPECT_EQ(Send("refresh_arms_race", {{"base_id", kRace}})["arms_race"]["multi_rewards"]["0"], 1);
    const int64_t food = Stored().value("food", int64_t{0});
    EXPECT_EQ(Send("claim_arms_race_rewards", {{"base_id", kRace}, {"index", 0}}).value("status", 0), 0);
    EXPECT_EQ(Send("open_lucky_bag", {{"id", kBag}, {"index", 1}})["lucky_bag"]["point"], 25);
    // The claim's 500 food and the opening's 200 reached the stored player, the throws' dice left it.
    EXPECT_EQ(Stored().value("food", int64_t{0}), food + 700);
    EXPECT_EQ(Dice(HopscotchAnswers::NormalDice), HopscotchAnswers::StartNormalDice - 2);

    const Json hopscotch = SendRestarted("create_hopscotch", {{"id", board}})["hopscotch"];
    EXPECT_EQ(hopscotch.value("current_index", -1), 7);
    EXPECT_EQ(hopscotch.value("star_point", -1), 2 * HopscotchAnswers::StarPerTile) << "the star tiles 2 and 7 passed";
    EXPECT_EQ(SendRestarted("throw_dice", {{"id", board}, {"is_lucky_dice", false}}).value("step", 0), 5)
        << "the sequence goes on";
    EXPECT_EQ(SendRestarted("refresh_arms_race", {{"base_id", kRace}})["arms_race"]["multi_rewards"]["0"], 3)
        << "collected";
    const Json bag = SendRestarted("refresh_lucky_bag", {{"id", kBag}, {"is_manual", false}})["lucky_bag"];
    EXPECT_EQ(bag["sign_data"]["1"], true);
    EXPECT_EQ(bag["point"], 25);
    // The login hands the board and the race back with the player.
    EXPECT_TRUE(Stored()["hopscotches"].contains(board));
    EXPECT_TRUE(Stored()["arms_races"].contains(kRace));
}

TEST_F(KeptEventAnswersTest, WhatTheStateDoesNotAllowIsRefusedAndStoresNothing) {
    const std::string board = HopscotchAnswers::EventId;
    Json player = Stored();
    player["items"][HopscotchAnswers::LuckyDice]["num"] = 0;
    store->Save(kPlayer, player);
    Send("open_lucky_bag", {{"id", kBag}, {"index", 1}});
    Send("claim_lucky_bag", {{"id", kBag}, {"index", 0}});
    Send("refresh_arms_race", {{"base_id", kRace}});
    Send("claim_arms_race_rewards", {{"base_id", kRace}, {"index", 0}});
    Send("create_hopscotch", {{"id", board}});
    struct Case {
        const char* what;
        std::string name;
        Json parameters;
    };
    const std::vector<Case> cases = {
        {"today's bag opened again", "open_lucky_bag", {{"id", kBag}, {"index", 1}}},
        {"a day not reached yet", "open_lucky_bag", {{"id", kBag}, {"index", 2}}},
        {"a missed day the gems do not cover", "open_lucky_bag", {{"id", kBag}, {"index", 0}}},
        {"a bag level claimed already", "claim_lucky_bag", {{"id", kBag}, {"index", 0}}},
        {"a bag level not reached", "claim_lucky_bag", {{"id", kBag}, {"index", 1}}},
        {"a race level collected already", "claim_arms_race_rewards", {{"base_id", kRace}, {"index", 0}}},
        {"a race level not reached", "claim_arms_race_rewards", {{"base_id", kRace}, {"index", 1}}},
        {"a lucky throw without the dice", "throw_dice", {{"id", board}, {"is_lucky_dice", true}, {"point", 2}}},
        {"a board prize not ready", "collect_hopscotch", {{"id", board}, {"index", 0}}},
    };
    ASSERT_LT(testsupport::StoredGems(Stored()), testsupport::LuckyBagAnswers::MakeUpGems);
    const Json before = Stored();
    for (const Case& c : cases) EXPECT_EQ(Send(c.name, c.parameters).value("status", 0), 1) << c.what;
    EXPECT_EQ(Stored(), before);

    // With the gems, the missed day is made up for its price.
    player = Stored();
    player["channel_gem"] = {{"free", 60}};
    store->Save(kPlayer, player);
    EXPECT_EQ(Send("open_lucky_bag", {{"id", kBag}, {"index", 0}})["lucky_bag"]["sign_data"]["0"], true);
    EXPECT_EQ(testsupport::StoredGems(Stored()), 60 - testsupport::LuckyBagAnswers::MakeUpGems);
}

}  // namespace kept_event_answers_test
