#pragma once
// The team editor page on the engine harness against the loopback game server: the page's template (its
// buttons, energy widget, panel groups and a table whose cell is a team group) at its registered address, the
// team item and item slot templates it preloads, the real remind pop-up and battle HUD page, test screens for
// the other screens the page opens by name, a battle board in a scene of its own, and a player with four
// heroes of design "red" (and the red bag troop design "red_troop").
// Stage "s1" on the layout "fights" (enemies "m1" and an empty entry, boss "boss") costs 6 world energy, 5 under
// the season event that runs at the player's clock 1500; the same stage "lone" lies outside every season.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/params/EditTeamPageParam.h"

class GateView;
class TeamGroupView;

namespace editteampage_test {

using Json = nlohmann::ordered_json;

class EditTeamPageFixture : public ::testing::Test {
protected:
    EditTeamPageFixture();
    void SetUp() override;
    void TearDown() override;

    // The player of these JSON members (besides its heroes "h1" to "h4" and 20 world energy), connected.
    void Player(const Json& members);
    // Opens the editor and runs until its table has made its cells.
    EditTeamPageView* Open(const EditTeamPageParam& param);
    // The response listener as the client places it, with every routing row the client registers; the game
    // counts as entered, so unrouted failures reach the common error processing and its re-login. The scene
    // changes it asks for are recorded in events as "hud <scene>".
    void InstallResponseRouting();
    // Whether the fight button draws grey.
    bool FightGreyed() const;
    // Builds a real hero panel (slots and a grid of hero cards) into the open page's hero panel group, for the
    // next opening of the page.
    void AttachHeroPanel();
    void Tap(const std::string& pathBelowPage);
    // The team group the table shows for a row.
    TeamGroupView* Group(int row);
    // Wire names the server received, heartbeats left out.
    std::vector<std::string> Sent() const;
    // Runs frames until the server has received n requests (heartbeats included) and every reply was handled.
    void UntilAnswered(size_t n);
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // The open test screen's dialogue title, or empty.
    std::string DialogueTitle();
    bool Open(const std::string& screen);

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    testsupport::PlayerDesignData data;
    std::optional<testsupport::LoopbackNetwork> network;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::shared_ptr<UserData> user;
    EditTeamPageView* page = nullptr;
    engine::Node* mask = nullptr;
    GateView* gate = nullptr;
    // Tips, tutorial steps, guide conditions and the fight data handed to the battle scene, in order.
    std::vector<std::string> events;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace editteampage_test
