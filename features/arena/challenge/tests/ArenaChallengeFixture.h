#pragma once
// The arena challenge screen on the engine harness against the loopback game server: the screen's template (its
// texts, buttons, paged team scroll of 1000 x 220 pages with four page marks, and the opponent's team row) and
// the team row template it preloads (five cards with all their widgets), both from the sample content, the real battle
// page, test screens for the screens it opens by name, a battle board in a scene of its own, and the design data of one
// junior laurel stage "arena_st" (laurels 0 to 1000) that the ranked and tournament rules "rr" and "tr" fight on too.
// Heroes: "red" (5 stars, ordinary, element 3), "card" (a skill card), "sp" (special), "low" (2 stars) and "six"
// (6 stars, which the grow-star ceilings lack, element 5, which the cards' three label colours lack).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "battle/model/fight/FightType.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "net/AbstractCommand.h"
#include "net/CommandChangeInfo.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"

class ArenaPlayerDetailInfo;
class ArenaTeamHeroCard;
class ArenaTeamItem;
class GateView;
class UserData;

namespace arena_challenge_test {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

class ArenaChallengeFixture : public ::testing::Test {
protected:
    ArenaChallengeFixture();
    void SetUp() override;
    void TearDown() override;

    // The player "p1" "Me" at the clock 1500: level 12 (equipment open), 500 laurels, the heroes "h1" (red,
    // grow star 50) to "h3", team "0" of h1 and h2; the JSON members given are merged over these.
    std::shared_ptr<UserData> Player(const Json& members = Json::object());
    // The opponent "o1": its team under the key given, with "red" at position 0 (grow star 42) wearing "w5",
    // and the alliance name given; more members merged over the record.
    static std::shared_ptr<ArenaPlayerDetailInfo> Opponent(const std::string& teamKey = "0",
                                                           const std::string& alliance = "Others",
                                                           const Json& more = Json::object());
    // Opens the challenge screen and runs until its rows are made.
    ArenaChallengeView* Open(const ArenaChallengeViewParam& param);
    static ArenaChallengeViewParam Junior(std::shared_ptr<ArenaPlayerDetailInfo> opponent, int32_t win = 15,
                                          int32_t lose = -10);
    // Taps a path below the screen and steps a few frames.
    void Tap(const std::string& pathBelowScreen);
    // Wire names the server received, heartbeats left out.
    Names Sent() const;
    // The text of a text widget below the screen.
    std::string TextAt(const std::string& pathBelowScreen);
    bool Active(const std::string& pathBelowScreen);
    bool IsOpen(const std::string& screen);
    testsupport::TestScreen* Screen(const std::string& name);
    ArenaTeamItem* Row(size_t index);
    ArenaTeamHeroCard* OwnCard(size_t row, size_t slot);
    ArenaTeamHeroCard* EnemyCard(size_t slot);
    Names Take() { return std::exchange(events, {}); }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    testsupport::PlayerDesignData data;
    std::optional<testsupport::LoopbackNetwork> network;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::shared_ptr<UserData> user;
    ArenaChallengeView* view = nullptr;
    engine::Node* mask = nullptr;
    GateView* gate = nullptr;
    // Tips, sent requests (with whether every battle resource had loaded), the fight data handed to the battle
    // scene and the screen's auto-search event, in order.
    Names events;

private:
    Event<const std::string&, bool>::Subscription tips_;
    Event<bool>::Subscription autoSearch_;
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
    Event<AbstractCommand&>::Subscription sent_;
};

}  // namespace arena_challenge_test
