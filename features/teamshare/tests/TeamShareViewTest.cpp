// The team share pop-up of the sample content on the engine harness against the loopback game server: an own team from
// the team editor's copy (slots by position, the share button, the requests by the editor's mode and arena kind, the
// routine that waits for the reply and opens the chat), the alliance check of the share button, the channel
// panel, a received team read-only, the power formula of a received team and the stashed row's rebuild.

#include "features/teamshare/TeamShareView.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/tests/TalentDesignData.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/teamshare/ShareTeamInfoCommand.h"
#include "features/teamshare/TeamShareChannelSelectPanel.h"
#include "features/teamshare/TeamShareModelView.h"
#include "features/teamshare/TeamShareRegistration.h"
#include "foundation/I18N.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/ArenaParams.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using Mode = ::EditTeamPageModeEnum;

// The root of the paths the tests tap; the share button and the channel panel are found below it.
constexpr const char* kPopup = "UiCanvas/Popup/TeamShareView";

// A team record in the server's form: both maps go from position to id, and a team without troops
// still carries an empty map.
Json Team(const std::string& id, Json heroes, Json troops = Json::object()) {
    return Json{{"id", id}, {"heroes", std::move(heroes)}, {"troops", std::move(troops)}};
}

// Runs the pop-up against a real request and reply cycle. SetUp builds the UI, server, connection
// and design data; a test then calls Player, Editor and Open in that order, because the model
// reads the player and the editor's mode when it is given a record.
class TeamShareViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a test, so it is cleared before anything new is built on it.
        testsupport::LoopbackNetwork::ResetStatics();
        EditTeamPageModelView::ResetStaticFields();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        ui = std::make_unique<testsupport::UiFixture>(h);
        // The tests keep this node to see whether the common mask is up while a share waits.
        mask = ui->Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        // Must come before the content is stored below, because the pop-up's address is looked up
        // in the screen registry by its name.
        RegisterTeamShare();
        TeamItemView::RegisterType();
        // The pop-up and its slot as the sample content holds them.
        for (const std::string& address : {std::string(ScreenRegistry::Find(TeamShareView::Name)->path),
                                           std::string(TeamShareView::TeamItemSharePath)})
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        // A bare test screen under the chat's name; it keeps the parameter it was opened with,
        // which ChatOpenOn reads.
        ui->AddScreenTemplate(TeamShareView::ChatViewName);
        // In the game, where the back key closes the top pop-up.
        AnyDataChangeListener::EnterGameBefore = true;
        // The nickname takes the place of {0}, so Pat's own team is titled "Team of Pat".
        testsupport::LoadLanguage({"ui_team_share_title=Team of {0}\nnot_join_alliance=No alliance"});
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });

        // A talent tree whose layers add 1, then 10 or 20, then 100 or 200, then 1000.
        design.AddHeroBasics();
        design.AddHeroDisplayBasics();
        design.AddEquipmentBasics();
        // The powers are different powers of ten, or twice one, so a sum tells which points were
        // counted: 21 can only be a0 and b1.
        for (auto [id, power] : {std::pair{"a0", 1}, {"b0", 10}, {"b1", 20}, {"c0", 100}, {"c1", 200}, {"d0", 1000}}) {
            Json point = growth_tests::TalentPointRow(id);
            point["extra_power"] = power;
            design.Add("TalentPoint", point);
        }
        design.Add(
            "TalentTree",
            Json{{"id", "tt"},
                 {"name", "tt"},
                 {"tree",
                  Json::array({growth_tests::TalentLayer({"a0"}, 10), growth_tests::TalentLayer({"b0", "b1"}, 20),
                               growth_tests::TalentLayer({"c0", "c1"}, 30), growth_tests::TalentLayer({"d0"}, 40)})}});
        // The hero refers to the tree "tt" by id, which ties the talent powers above to every hero
        // the tests create.
        design.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero3", 3, "1", 3, "tt"));
        design.Add("Troop", testsupport::PlayerDesignData::TroopRow("troop3", 3, 3));
        design.HeroSection();
        design.TroopSection();
        design.Load();
    }
    void TearDown() override {
        // The subscription's callback captures this fixture, so it ends before the rest is taken
        // down. The UI then goes before the connection, and the connection before the server it
        // talks to.
        tips_.Reset();
        AnyDataChangeListener::EnterGameBefore = false;
        TeamShareView::ResetStaticFields();
        EditTeamPageModelView::ResetStaticFields();
        TeamItemView::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance.reset();
        ui.reset();
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // The talent text has one character per layer of the tree: 0 takes the left point, 1 the right
    // one and 2 none. The default "2222" thus gives a hero without talent power.
    static Json Hero(const std::string& id, const std::string& talent = "2222") {
        return Json{{"id", id}, {"base_id", "hero3"}, {"level", 5}, {"ascension_level", 1}, {"talent", talent}};
    }
    static Json Troop(const std::string& id, int32_t level) {
        return Json{{"id", id}, {"base_id", "troop3"}, {"level", level}};
    }
    // The signed-in player: three heroes, a troop, the normal team "1" (positions 0 to 2), the ranked attack
    // team "0" (positions 1, 3 and 4) and the ranked defence team "1" (positions 0, 1 and 2).
    void Player(const std::string& allianceId) {
        Json player = {{"id", "p1"}, {"update_time", 100}, {"nickname", "Pat"}, {"alliance_id", allianceId}};
        player["heroes"] = {{"h1", Hero("h1")}, {"h2", Hero("h2")}, {"h3", Hero("h3")}};
        player["troops"] = {{"t1", Troop("t1", 5)}};
        // The normal team and the defence team share this line-up, while the attack team puts the
        // same heroes at 1, 3 and 4, so the slots shown reveal that the attack team was read.
        const Json front = {{"0", "h1"}, {"1", "h2"}, {"2", "h3"}};
        player["teams"] = {{"1", Team("1", front, {{"0", "t1"}})}};
        player["special_teams"] = {{"1", {{"0", Team("0", {{"1", "h1"}, {"3", "h2"}, {"4", "h3"}})}}}};
        player["arena_teams"] = {{"1", Team("1", front)}};
        user = UserData::GetUserDataFromJson(player.dump());
        // The same object as the fixture's user, so a test can read there the chat channel the
        // pop-up stores.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The editor's mode and arena kind, as the team editor leaves them when it opens the pop-up.
    void Editor(Mode mode, GdsEnumArenaType arena) {
        // Called again before each opening that needs another mode. The share reads the mode and
        // the arena kind when the button is pressed, so they must stay in place until then.
        EditTeamPageModelView::ResetTeamData();
        EditTeamPageModelView::EditTeamPageModeEnum = mode;
        EditTeamPageModelView::ArenaType = arena;
    }
    TeamShareView* Open(std::shared_ptr<TeamShareData> data) {
        ui->Manager().ShowUi(TeamShareView::Name, data);
        // Waits for the templates to load and the screen to become active; the extra frames let
        // the slots be filled before a test looks at them.
        EXPECT_TRUE(h.RunUntil([&] { return Popup() && Popup()->GetNode()->ActiveInHierarchy(); }));
        h.StepFrames(3);
        return Popup();
    }
    TeamShareView* Popup() {
        // Looked up anew each time. Null until the pop-up is first created; after a close the node
        // is still found but inactive, which is why the tests ask for its active state and not for
        // null.
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(TeamShareView::Name);
        return node ? node->GetComponent<TeamShareView>() : nullptr;
    }
    // The positions whose slots show.
    std::vector<std::string> ShownSlots() {
        std::vector<std::string> shown;
        // Refresh names each slot by its position, so the names collected here are positions, in
        // slot order. ActiveSelf is the slot's own switch, whatever its parents do.
        for (const auto& slot : Popup()->TeamItemViews())
            if (slot->GetNode()->ActiveSelf()) shown.push_back(slot->GetNode()->Name());
        return shown;
    }
    bool ShareShown() { return Popup()->ShareButton->GetNode()->ActiveSelf(); }
    // The requests the server received, without their time, heartbeats left out.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // Each request is copied, so erasing its time leaves the server's own record as it was.
        // Time and heartbeats depend on the clock and would make exact comparisons fail.
        for (auto request : server->Requests()) {
            if (request.name == "heart_beat") continue;
            request.parameters.erase("time");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }
    bool ChatOpenOn(GdsEnumChatChannel channel) {
        testsupport::TestScreen* chat = ui->Screen(TeamShareView::ChatViewName);
        if (!chat || !chat->GetNode()->ActiveInHierarchy()) return false;
        // The pointer form of any_cast gives null for a parameter of another type, so a chat
        // opened with something else counts as not open on the channel, and nothing is thrown.
        const auto* shown = std::any_cast<GdsEnumChatChannel>(&chat->LastParam);
        return shown && *shown == channel;
    }
    // The received record of a sender's team, as the chat's team card builds it.
    std::shared_ptr<TeamShareData> Received(const Json& heroes, const Json& troops, const Json& team) {
        // The heroes and troops go through the same reader as the signed-in player's, so they are
        // complete records and not hand-made ones. The maps are then copied into the shared data.
        auto sender = UserData::GetUserDataFromJson(Json{{"id", "p2"}, {"heroes", heroes}, {"troops", troops}}.dump());
        auto data = std::make_shared<TeamShareData>();
        data->PlayerNickName = "Sam";
        data->HeroDataDic = *sender->HeroDictionary;
        data->TroopDataDic = *sender->TroopDictionary;
        // A shared record carries no derived power.
        for (auto& [id, hero] : data->HeroDataDic) hero->TalentPower = 0;
        // Both "heroes" and "troops" must be present in the team, because at() throws on a missing
        // key.
        for (const auto& [position, id] : team.at("heroes").items())
            data->HeroSortInfoDic.insert_or_assign(position, id);
        for (const auto& [position, id] : team.at("troops").items())
            data->TroopSortInfoDic.insert_or_assign(position, id);
        // Runs after the talent powers are set to 0. The call also writes the computed talent
        // power into each hero record, so a returned record already holds it.
        data->TeamPower = TeamShareModelView::GetTeamPower(data->HeroDataDic, data->TroopDataDic, {});
        return data;
    }

    // The harness is declared first and so destroyed last, after the members built with it.
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData design;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    engine::Node* mask = nullptr;
    std::vector<std::string> tips;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

TEST_F(TeamShareViewTest, AnOwnTeamShowsASlotExactlyWhereItsPositionHoldsAHero) {
    Player("a1");
    Editor(Mode::Default, GdsEnumArenaType::None);
    TeamShareView* popup = Open(std::make_shared<TeamShareData>("1"));
    ASSERT_TRUE(popup);
    // The normal team "1" fills positions 0 to 2, so slots 3 and 4 exist but stay hidden.
    EXPECT_EQ(ShownSlots(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(ShareShown());
    EXPECT_EQ(popup->TitleText->text, "Team of Pat");
    Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    ASSERT_TRUE(teams);
    // The expected values come from the player's own formulas on the editor's copy of the teams,
    // so the test holds whatever the design data adds up to.
    EXPECT_EQ(popup->TeamPowerText->text, std::to_string(user->GetTeamPower(*teams, "1")));
    EXPECT_EQ(popup->TeamCostText->text, std::to_string(user->GetTeamCost(*teams, "1")));
    EXPECT_EQ(popup->ModelView().HeroDataDic.size(), 3u);
    EXPECT_EQ(popup->ModelView().TroopDataDic.size(), 1u);

    popup->CloseMethod();
    h.StepFrames(2);
    // The second team moves the heroes: slots 0 and 2 must go dark, 3 and 4 must light up and 1
    // must stay. This catches a slot that is only ever switched on.
    Editor(Mode::RankArenaTeam, GdsEnumArenaType::None);
    Open(std::make_shared<TeamShareData>("0"));
    EXPECT_EQ(ShownSlots(), (std::vector<std::string>{"1", "3", "4"}));
}

TEST_F(TeamShareViewTest, TheShareButtonSendsTheEditorsKindsByNameThenOpensTheChat) {
    // One round of the loop: the editor's state, the team to open and the exact request text. The
    // text is compared whole, so the order of the keys matters as well as their values.
    struct Case {
        Mode mode;
        GdsEnumArenaType arena;
        const char* team;
        const char* request;
    };
    Player("a1");
    int32_t shares = 0;
    for (
        const Case& c :
        {Case{
             Mode::RankArenaTeam, GdsEnumArenaType::None, "0",
             R"(share_team_info {"player_id":"p1","channel_type":"2","team_id":"0","arena_team_id":"","special_team_type":"RankArena"})"},
         Case{
             Mode::ArenaDefenceTeam, GdsEnumArenaType::Senior, "1",
             R"(share_team_info {"player_id":"p1","channel_type":"2","team_id":"1","arena_team_id":"Senior","special_team_type":""})"}}) {
        // Taken before the press, so the wait below is for this round's reply and not for one from
        // the round before.
        const size_t before = server->RequestCount();
        // The fault counts the requests of its wire name.
        server->AddFault({testsupport::GameServer::FaultKind::Hold, ++shares, "share_team_info"});
        Editor(c.mode, c.arena);
        // Cleared each round; otherwise the channel left by the first share would satisfy the
        // second round's check.
        user->ChatChannelType = GdsEnumChatChannel::Null;
        Open(std::make_shared<TeamShareData>(c.team));
        h.Tap(std::string(kPopup) + "/Bg/Share");
        // The server holds the reply back, which freezes the share in its waiting state for the
        // checks that follow.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s)) << c.request;
        EXPECT_EQ(Requests().back(), c.request);
        // Behind the mask until the reply; the back key does not close the pop-up meanwhile.
        h.BackKey();
        h.StepFrames(3);
        EXPECT_TRUE(mask->ActiveSelf());
        EXPECT_TRUE(Popup()->GetNode()->ActiveInHierarchy());
        EXPECT_FALSE(ChatOpenOn(GdsEnumChatChannel::Alliance));

        server->ReleaseHeld();
        // The reply lets the routine run to its end: the mask drops, the pop-up closes and the
        // chat opens on the shared channel.
        ASSERT_TRUE(network->UntilAnswered(*server, before + 1));
        EXPECT_FALSE(Popup()->GetNode()->ActiveInHierarchy());
        EXPECT_FALSE(mask->ActiveSelf());
        EXPECT_TRUE(ChatOpenOn(GdsEnumChatChannel::Alliance));
        EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Alliance);
        // Closed before the next round, which expects the chat not to be open while its share
        // waits.
        ui->Manager().CloseUi(TeamShareView::ChatViewName);
        h.StepFrames(2);
    }
    // The player has an alliance, so no round may have raised the notice.
    EXPECT_TRUE(tips.empty());
}

TEST_F(TeamShareViewTest, WithoutAnAllianceOnlyTheChannelPanelShares) {
    Player("");
    Editor(Mode::Default, GdsEnumArenaType::None);
    Open(std::make_shared<TeamShareData>("1"));
    h.Tap(std::string(kPopup) + "/Bg/Share");
    h.StepFrames(3);
    // The notice is shown once and nothing is sent: the press ends at the alliance check.
    EXPECT_EQ(tips, (std::vector<std::string>{"No alliance"}));
    EXPECT_TRUE(Requests().empty());

    // The panel's kingdom button shares into the kingdom chat, no alliance asked for, and hides the panel.
    engine::Node* panel = Popup()->ChannelSelectPanel->GetNode();
    // Switched on directly, because the share button itself goes straight to the alliance chat and
    // does not open this panel.
    panel->SetActive(true);
    h.StepFrames(1);
    h.Tap(std::string(kPopup) + "/Channels/Bg/Station");
    h.StepFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    // The kingdom channel is sent as "1", where the alliance shares above send "2". The normal
    // mode leaves both kinds empty.
    EXPECT_EQ(
        Requests(),
        (std::vector<std::string>{
            R"(share_team_info {"player_id":"p1","channel_type":"1","team_id":"1","arena_team_id":"","special_team_type":""})"}));
    EXPECT_TRUE(ChatOpenOn(GdsEnumChatChannel::Kingdom));
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Kingdom);
}

TEST_F(TeamShareViewTest, APressOutsideTheChannelPanelHidesIt) {
    Player("a1");
    Editor(Mode::Default, GdsEnumArenaType::None);
    Open(std::make_shared<TeamShareData>("1"));
    engine::Node* panel = Popup()->ChannelSelectPanel->GetNode();
    panel->SetActive(true);
    h.StepFrames(1);
    // Inside the background, off its buttons: the panel stays.
    h.TapAt(h.ScreenCentre(std::string(kPopup) + "/Channels/Bg") + engine::Vector2{0, 120});
    h.StepFrames(2);
    EXPECT_TRUE(panel->ActiveSelf());
    // Measured from the background's centre, 120 up still lies on it while 400 is beyond its edge,
    // so only this tap counts as outside.
    h.TapAt(h.ScreenCentre(std::string(kPopup) + "/Channels/Bg") + engine::Vector2{0, 400});
    h.StepFrames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TeamShareViewTest, AReceivedTeamIsShownReadOnlyUnderItsSendersName) {
    Player("a1");
    // The heroes stand at 0, 2 and 4, with gaps between them, so a pop-up that filled its slots
    // from the front would show 0, 1 and 2 and fail.
    auto data = Received({{"x1", Hero("x1")}, {"x2", Hero("x2")}, {"x3", Hero("x3")}}, {{"y1", Troop("y1", 2)}},
                         {{"heroes", {{"0", "x1"}, {"2", "x2"}, {"4", "x3"}}}, {"troops", {{"2", "y1"}}}});
    TeamShareView* popup = Open(data);
    EXPECT_FALSE(ShareShown());
    EXPECT_EQ(popup->TitleText->text, "Team of Sam");
    EXPECT_EQ(popup->TeamPowerText->text, std::to_string(data->TeamPower));
    EXPECT_EQ(popup->TeamCostText->text, std::to_string(TeamShareModelView::GetTeamCost(data->HeroDataDic)));
    EXPECT_EQ(ShownSlots(), (std::vector<std::string>{"0", "2", "4"}));
    EXPECT_FALSE(popup->ModelView().TeamData) << "a received team has no editor record";
}

TEST_F(TeamShareViewTest, AReceivedTeamsPowerCountsChosenTalentsOnceAndEveryTroop) {
    const Json team = {{"heroes", {{"0", "x1"}}}, {"troops", {{"0", "y1"}}}};
    // The baseline: one hero without talents and one troop. The teams below are measured against
    // it, so the hero's basic power need not be known.
    auto plain = Received({{"x1", Hero("x1", "2222")}}, {{"y1", Troop("y1", 5)}}, team);
    // Left, right, then not chosen: a0 (1) and b1 (20); the layer after the unchosen one never counts.
    auto talented = Received({{"x1", Hero("x1", "0120")}}, {{"y1", Troop("y1", 5)}}, team);
    // Counted by layer for "0120": 1 for the left point, 20 for the right one, then the 2 stops
    // the count. The last 0 would have added 1000.
    EXPECT_EQ(talented->TeamPower, plain->TeamPower + 21);
    EXPECT_EQ(talented->HeroDataDic.at("x1")->TalentPower, 21) << "stored in the received record";
    // The stored 21 is used again; adding the talents anew on each call would raise the team by
    // another 21.
    EXPECT_EQ(TeamShareModelView::GetTeamPower(talented->HeroDataDic, talented->TroopDataDic, {}), talented->TeamPower)
        << "a second computation adds the talents no second time";

    // A troop at a position without a hero still counts: a 3-star troop of level 7 adds 300 + 7.
    auto extra = Received({{"x1", Hero("x1", "2222")}}, {{"y1", Troop("y1", 5)}, {"y2", Troop("y2", 7)}},
                          {{"heroes", {{"0", "x1"}}}, {"troops", {{"0", "y1"}, {"3", "y2"}}}});
    EXPECT_EQ(extra->TeamPower, plain->TeamPower + 307);

    // A shared hero of an unknown design or an unreadable talent text adds nothing and fails nothing.
    Json unknown = Hero("x9", "0120");
    unknown["base_id"] = "gone";
    Json garbled = Hero("x8", "0x20");
    auto odd = Received({{"x1", Hero("x1", "2222")}, {"x9", unknown}, {"x8", garbled}}, {{"y1", Troop("y1", 5)}}, team);
    // Taking the troop's 300 + 5 from the baseline leaves the basic power of one hero. The team
    // gains exactly that: x8 counts without talents, and x9, whose design is unknown, counts for
    // nothing.
    EXPECT_EQ(odd->TeamPower, plain->TeamPower + (plain->TeamPower - 305));
}

TEST_F(TeamShareViewTest, AStashedShareIsRebuiltFromItsRequestAndAnUnknownKindGivesNone) {
    Player("a1");
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
    // None of the kinds is left at its empty value, so a key lost on the way to the stash or back
    // would show.
    const ShareTeamInfoCommand share(100, user, GdsEnumChatChannel::Kingdom, "0", GdsEnumArenaType::Tournament,
                                     GdsEnumSpecialTeamType::EventTower);
    EXPECT_TRUE(share.NeedStash());
    const Json line = Json::parse(share.GetStashInfo());
    // The stash line is JSON whose "Content" is itself JSON kept as text, hence the second parse.
    // It holds the command's name and then its parameters.
    const Json request = Json::parse(line.at("Content").get<std::string>());
    EXPECT_EQ(
        request.dump(),
        R"(["share_team_info",{"time":100,"player_id":"p1","channel_type":"1","team_id":"0","arena_team_id":"Tournament","special_team_type":"EventTower"}])");
    // Goes through the catalogue row added by RegisterTeamShare, the same way a stored share comes
    // back.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request.at(0).get<std::string>(), request.at(1));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData().dump(), share.RequestData().dump());

    // Each case spoils one key of a good request. Kinds are accepted by name only, so the text "7"
    // is refused, and so is "None", since no special kind is written as an empty text. The team id
    // must be text, not a number.
    for (const auto& [key, value] : {std::pair{"arena_team_id", Json("Elite")},
                                     {"special_team_type", Json("7")},
                                     {"special_team_type", Json("None")},
                                     {"channel_type", Json("9")},
                                     {"team_id", Json(3)}}) {
        // A fresh copy for each case, so that only one key is wrong at a time.
        Json parameters = request.at(1);
        parameters[key] = value;
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "share_team_info", parameters), nullptr)
            << key << " " << value.dump();
    }
}

TEST_F(TeamShareViewTest, AShareEndedByClosingThePopupLeavesItClosableByTheBackKey) {
    Player("a1");
    Editor(Mode::Default, GdsEnumArenaType::None);
    // The reply is held, so the share is still waiting when the pop-up is closed under it.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "share_team_info"});
    Open(std::make_shared<TeamShareData>("1"));
    h.Tap(std::string(kPopup) + "/Bg/Share");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_FALSE(Popup()->CanBeClosedByEscapeBtn()) << "while the share waits";
    // The common error handling clears the pop-ups; the share's routine ends with the pop-up.
    ui->Manager().CloseUi(TeamShareView::Name);
    h.StepFrames(2);
    // The routine ended before its own call that lowers the mask, so the test lowers it here; left
    // up, it would still cover the reopened pop-up.
    ViewHelper::ShowCommonMask(false);

    Open(std::make_shared<TeamShareData>("1"));
    // The waiting share had switched this off; BeforeBaseOnDisable switched it on again when the
    // pop-up closed.
    EXPECT_TRUE(Popup()->CanBeClosedByEscapeBtn());
    h.BackKey();
    h.StepFrames(3);
    EXPECT_FALSE(Popup()->GetNode()->ActiveInHierarchy());

    // A reply arriving after that opens no chat.
    server->ReleaseHeld();
    // By now the pop-up has dropped its subscription and no routine is waiting, so the late reply
    // finds nothing that would open the chat.
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    EXPECT_FALSE(ChatOpenOn(GdsEnumChatChannel::Alliance));
}
