// The leaderboard screens on the engine harness against the loopback game server, on the sample content's
// templates: the overview opened through the facade with its rows and pages, the leaderboard with its ranks
// and own line, and the milestone pop-up with its cards, claims and first achievers.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/ranking/FirstPlayersAchievedView.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "features/ranking/LeaderBoardRewardsPopupView.h"
#include "features/ranking/LeaderBoardView.h"
#include "features/ranking/RankingData.h"
#include "features/ranking/RankingListItemView.h"
#include "features/ranking/RankingRegistration.h"
#include "features/ranking/RankingView.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The stage decides the score line of a row: empty shows the raw score, so "900" stays "900",
// while stage "0" shows "0". The time matters just for the first achievers, where it is the moment
// of the achievement.
Json Player(const std::string& id, const std::string& score, const std::string& stage = "", int32_t time = 5) {
    return Json{{"id", id},       {"name", "n" + id},  {"avatar", "1-2-3"}, {"level", 4},
                {"score", score}, {"stage_id", stage}, {"time", time}};
}
// The defaults give the plain row: use time 0 hides the time line and titan level 0 shows the raw
// score. With titan level 3 a score of "40" becomes "40*3" through the text format set up below.
Json Alliance(const std::string& id, const std::string& score, int32_t useTime = 0, int32_t titan = 0) {
    return Json{{"id", id},       {"name", "a" + id}, {"icon", "0"},         {"flag", "0"},
                {"score", score}, {"time", 5},        {"use_time", useTime}, {"titan_level", titan}};
}
// "score" is the asking player's own score. With ranking 0 the own place is looked up by that
// score among the listed players, and -1 marks the player as not ranked. "self_alliance" is null,
// so the alliance boards here show the join panel.
Json Info(Json players, Json alliances, const std::string& score = "", int32_t ranking = 0) {
    return Json{{"player_rank_list", std::move(players)},
                {"ranking", ranking},
                {"score", score},
                {"stage_id", ""},
                {"alliance_rank_list", std::move(alliances)},
                {"alliance_ranking", 0},
                {"alliance_score", "0"},
                {"self_alliance", nullptr}};
}
// The order is the place of the card in the pop-up, independent of the key in the table. It also
// makes the description "m1", "m2" and so on, which SetUp adds as text keys. maxShow is the number
// of slots for first achievers.
Json Reward(int32_t order, int32_t maxShow = 5) {
    return Json{{"rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 3]]]])")},
                {"description", "m" + std::to_string(order)},
                {"max_show_players", maxShow},
                {"order", order}};
}

// Drives the real screens from opening to reply. A test sets listReply or infoReply, opens a
// screen through ViewHelper or a tap, waits in Answered() and then looks at the nodes by path.
class RankingScreensTest : public ::testing::Test {
protected:
    RankingScreensTest() : server(testsupport::GameServer::WakingHarness(h)) {}
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        CommandCatalogue::Clear();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        // Kingdom players: p0 (milestones 3, 1, 2 in table order a, b, c) and p1 (none); kingdom alliances: k1;
        // world players: w1.
        auto board = [](const std::string& id, int32_t kind, Json rewards) {
            Json row = {{"id", id},
                        {"name", id},
                        {"display_name", "title_" + id},
                        {"ranking_type", kind},
                        {"max_show_number", 50},
                        {"bg_image", "Bg/" + id}};
            // A null argument leaves the key out entirely, which makes a board without milestones.
            // "p1" uses this, and its leaderboard then hides the rewards button.
            if (!rewards.is_null()) row["kingdom_rewards"] = std::move(rewards);
            return row;
        };
        // The keys a, b, c have the orders 3, 1, 2, so table order and display order differ: the
        // pop-up must list b, c, a. A view that forgot to sort would show a, b, c.
        data.Add("Leaderboard", board("p0", 0, {{"a", Reward(3)}, {"b", Reward(1)}, {"c", Reward(2, 2)}}));
        data.Add("Leaderboard", board("p1", 0, nullptr));
        data.Add("Leaderboard", board("k1", 1, {{"a", Reward(1)}}));
        data.Add("Leaderboard", board("w1", 2, {{"a", Reward(1)}}));
        data.Setting.Alliance = std::make_shared<::Alliance>();
        // Two flags and one icon, so flag indexes 0 and 1 and icon index 0 are valid. The test of
        // bad indexes uses "2" and "x" against these sizes.
        data.Setting.Alliance->FlagArr = {"Flags/f0", "Flags/f1"};
        data.Setting.Alliance->IconArr = {"Icons/i0"};
        // Sets the level needed for alliances at 10. The button test relies on it: level 5 is
        // locked and level 10 is open.
        data.Setting.Alliance->UnLockCost = std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", 10, -1]]])"));
        for (const char* sprite : {"Flags/f0", "Flags/f1", "Icons/i0"}) h.Content().Put(sprite, "sprite");
        // Comes after the rows and the settings are filled in, since loading makes them available
        // to the code under test.
        data.Load();
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        // The component types, commands and routes are all registered before the first screen
        // opens. The catalogue was cleared above, so rows of an earlier test cannot mix with
        // these.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterNetCommands();
        RegisterRanking();
        RegisterRankingProfileRoutes();
        // The screens hear replies through the static events of this listener. Without it on an
        // active node the requests would still be answered, but no screen would be told.
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Each address doubles as the file path below the sample folder, so renaming a template
        // there breaks these tests. The node paths used further down, such as "RankingView/Rows",
        // come from these files.
        for (const char* path :
             {"Ranking/Templates/RankingView", "Ranking/Templates/LeaderboardView",
              "Ranking/Templates/LeaderboardRewardsPopup", "Ranking/Templates/FirstPlayersAchieved",
              RankingListItemView::Path, LeaderBoardRewardsItemCardView::Path, LeaderBoardRewardsTopItemView::Path})
            h.Content().Put(path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + path + ".json"));
        // One medal for each of the ranks 1 to 3. From rank 4 on a card shows the number and needs
        // no sprite.
        for (const char* medal : {"1", "2", "3"})
            h.Content().Put(std::string(LeaderBoardItemCardView::MedalSpriteRoot) + medal, "sprite");
        // Each key is its own text, so a check can compare a label with the key and does not
        // depend on a real translation. Two of them are replaced by formats a few lines down.
        for (const char* key :
             {"ui_ranking_max_show", "ui_titan_star_level", "ui_not_in_ranking", "first_achieved_numbers"})
            I18N::Dictionary()[key] = key;
        for (const char* key : {"title_p0", "title_p1", "m1", "m2", "m3"}) I18N::Dictionary()[key] = key;
        // The score goes in first and the titan level second: 40 and 3 give "40*3".
        I18N::Dictionary()["ui_titan_star_level"] = "{0}*{1}";
        I18N::Dictionary()["first_achieved_numbers"] = "first {0}";
        // For "p0", milestones a and c are in state 0 and b is in state 1, collected. The red
        // points therefore start at 2. No other board has a map, so the totals of the kingdom page
        // are 2 as well.
        user = UserData::GetUserDataFromJson(R"({"id": "me", "nickname": "Me", "update_time": 100,
                                                 "ranking_reward_ids": {"p0": {"a": 0, "b": 1, "c": 0}}})");
        UserDataUpdateManager::UserDataInstance = user;
        // The functions read the members at the moment of each request. A test can change
        // listReply or infoReply between two requests and the next reply uses the new value.
        server.Reply("get_rank_list", [this](const auto&) { return listReply; });
        server.Reply("get_ranking_info", [this](const auto&) { return infoReply; });
    }
    // The screens are destroyed first, while the connection and the static events they use still
    // exist, then the network, and the statics last. Clearing the statics earlier would pull them
    // away from under open screens.
    void TearDown() override {
        ui.reset();
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        UserData::ResetStaticFields();
        RankingData::ResetStaticFields();
        RankingMemberInfo::ResetStaticFields();
        RankingListItemView::ResetStaticFields();
        LeaderBoardRewardsItemCardView::ResetStaticFields();
        LeaderBoardRewardsTopItemView::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        I18N::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Steps until the server has n requests (heart beats aside) and every reply is handled.
    void Answered(size_t n) {
        // n is the total since the start of the test, not the number of new requests: after two
        // requests the next wait is Answered(3). The received request comes first, then the
        // handled reply, then a few frames for the rows and sprites to settle.
        ASSERT_TRUE(h.RunUntilExternal([&] { return Requests().size() >= n; }, 10s)) << n;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(4);
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        for (auto request : server.Requests()) {
            // Heart beats arrive by timing and would make the counts and lists unpredictable. The
            // time and the player id are removed so that the expected texts hold just what the
            // command itself adds.
            if (request.name == "heart_beat") continue;
            request.parameters.erase("time");
            request.parameters.erase("player_id");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }
    engine::Node* Find(UiLayerEnum layer, const std::string& path) const { return ui->Layer(layer)->Find(path); }
    std::string Text(UiLayerEnum layer, const std::string& path) const {
        engine::Node* node = Find(layer, path);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "<none>";
    }
    bool Shown(UiLayerEnum layer, const std::string& path) const {
        engine::Node* node = Find(layer, path);
        // Counts the parents as well: a visible node below a hidden panel is not shown. An absent
        // node also gives false.
        return node && node->ActiveInHierarchy();
    }
    // The shown children's names under a node, in order.
    std::vector<std::string> ShownChildren(UiLayerEnum layer, const std::string& path) const {
        std::vector<std::string> names;
        engine::Node* parent = Find(layer, path);
        // Looks at each child's own flag and skips hidden ones, such as a row template left in the
        // container. An absent parent gives an empty list.
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveSelf()) names.push_back(parent->Child(i)->Name());
        return names;
    }
    int32_t RedCount(UiLayerEnum layer, const std::string& path) const {
        engine::Node* node = Find(layer, path);
        auto* red = node ? node->GetComponent<RedPointButton>() : nullptr;
        // -1 means that there is no red point component, which differs from a red point that
        // counts 0.
        return red ? red->Number : -1;
    }

    // Declared first because the server, the network and the user interface are built on it, and
    // so it is destroyed last.
    testsupport::EngineHarness h;
    // The server's reply functions read these on its own thread, so they outlive the server.
    Json listReply;
    // The default is a readable reply with both lists empty, ranking 0 and no own score. Tests
    // that do not care about the ranks can open a leaderboard without setting anything.
    Json infoReply = Info(Json::array(), Json::array());
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    // Held by a pointer so that TearDown can destroy it at a chosen moment, before the network and
    // the statics, instead of leaving that to the order of the members.
    std::unique_ptr<testsupport::UiFixture> ui = std::make_unique<testsupport::UiFixture>(h);
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

constexpr UiLayerEnum N = UiLayerEnum::Normal;
constexpr UiLayerEnum P = UiLayerEnum::Popup;

TEST_F(RankingScreensTest, TheOverviewListsTheKnownLedBoardsWithTheirScoreLinesAndRedPoints) {
    // Each of the four indexes tests one path: "p1" and "p0" are in the table and have a leader,
    // "gone" has a leader but no table row, and "w1" has a row but no leader. Two rows remain, in
    // the order of "indexes" and not of the map.
    listReply = Json{
        {"player_ranks", {{"p0", Player("u1", "900")}, {"p1", Player("u2", "12", "0")}, {"gone", Player("u3", "1")}}},
        {"indexes", {"p1", "gone", "p0", "w1"}}};
    testsupport::LogCapture log;
    ViewHelper::ShowRankingView();
    Answered(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(get_rank_list {"rank_type":0})"});
    // "gone" is not in the table; "w1" has no leader in the reply.
    EXPECT_EQ(ShownChildren(N, "RankingView/Rows"),
              (std::vector<std::string>{"RankingListItemp1", "RankingListItemp0"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"w1\" is listed without a leader"));
    // Both score rules in one reply: "u1" has no stage, so its 900 is shown. "u2" has stage "0",
    // so its score of 12 is replaced by the stage text.
    EXPECT_EQ(Text(N, "RankingView/Rows/RankingListItemp0/Score"), "900") << "an empty stage shows the raw score";
    EXPECT_EQ(Text(N, "RankingView/Rows/RankingListItemp1/Score"), "0") << "stage 0";
    EXPECT_EQ(Text(N, "RankingView/Rows/RankingListItemp0/Title"), "title_p0");
    EXPECT_EQ(Text(N, "RankingView/Rows/RankingListItemp0/Name"), "nu1");
    EXPECT_FALSE(Shown(N, "RankingView/Rows/RankingListItemp0/Flag"));
    EXPECT_EQ(RedCount(N, "RankingView/Rows/RankingListItemp0/Open/Red"), 2);
    // The page and the sub-page add up their boards. "p0" brings 2, and the other kingdom boards
    // have no states on the user and bring 0.
    EXPECT_EQ(RedCount(N, "RankingView/Pages/Kingdom/Red"), 2);
    EXPECT_EQ(RedCount(N, "RankingView/SubPages/Players/Red"), 2);
    EXPECT_FALSE(Shown(N, "RankingView/Wait"));

    // The row opens its leaderboard.
    h.Tap("UiCanvas/Normal/RankingView/Rows/RankingListItemp0/Open");
    Answered(2);
    EXPECT_EQ(Requests().back(), R"(get_ranking_info {"rank_type":0,"leader_board_id":"p0"})");
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(LeaderBoardView::Name));
}

TEST_F(RankingScreensTest, PagesSendARequestEachAndTheSelectedButtonIsDisabled) {
    // The first request asks for players, so "k1" finds no leader and gives no row at first. After
    // the change to alliances the same reply fills one. "kx" has a leader but is not in the
    // indexes.
    listReply = Json{{"player_ranks", Json::object()},
                     {"alliance_ranks", {{"k1", Alliance("g1", "70")}, {"kx", Alliance("g2", "1")}}},
                     {"indexes", {"k1"}}};
    ViewHelper::ShowRankingView();
    Answered(1);
    auto button = [&](const std::string& path) {
        return Find(N, "RankingView/" + path)->GetComponent<engine::Button>();
    };
    // The current page cannot be tapped again, which keeps a player from sending the same request
    // twice by hand. Code can still select it, as the test does further down.
    EXPECT_FALSE(button("Pages/Kingdom")->interactable);
    EXPECT_TRUE(button("Pages/World")->interactable);
    EXPECT_TRUE(Shown(N, "RankingView/Pages/World")) << "no function key: the world page stays";

    h.Tap("UiCanvas/Normal/RankingView/SubPages/Alliances");
    Answered(2);
    EXPECT_FALSE(button("SubPages/Alliances")->interactable);
    EXPECT_EQ(ShownChildren(N, "RankingView/Rows"), std::vector<std::string>{"RankingListItemk1"});
    EXPECT_EQ(Text(N, "RankingView/Rows/RankingListItemk1/Score"), "70") << "titan level 0: the raw score";
    EXPECT_FALSE(Shown(N, "RankingView/Rows/RankingListItemk1/Time")) << "use time 0 hides the time line";
    EXPECT_TRUE(Shown(N, "RankingView/Rows/RankingListItemk1/Flag"));
    EXPECT_FALSE(Shown(N, "RankingView/Rows/RankingListItemk1/Avatar"));

    // Selecting the current sub-page again through code: a new request, no model change.
    auto* view = Find(N, "RankingView")->GetComponent<RankingView>();
    int32_t changes = 0;
    // Counts change notices of the model. Setting the rank type to the value it already has must
    // not raise one, yet the request must go out, so the request cannot depend on the change
    // event.
    const EventToken token = view->ModelView().DataChangeEvent.Add([&] { ++changes; });
    view->SelectSubPage(1);
    Answered(3);
    // Removed before the test ends, because the handler refers to the local counter and the view
    // lives longer than it.
    view->ModelView().DataChangeEvent.Remove(token);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{R"(get_rank_list {"rank_type":0})", R"(get_rank_list {"rank_type":1})",
                                        R"(get_rank_list {"rank_type":1})"}));

    // Changing the page keeps the sub-page: alliances were selected, so the world page asks for
    // kind 3 and not for kind 2.
    h.Tap("UiCanvas/Normal/RankingView/Pages/World");
    Answered(4);
    EXPECT_EQ(Requests().back(), R"(get_rank_list {"rank_type":3})");
}

TEST_F(RankingScreensTest, TheWorldPageIsHiddenWhileItsFunctionIsMarkedNotStarted) {
    // The map is optional. In the page test above it is absent and the world page stays visible;
    // here it exists and holds false for "3", the key RankingView uses for the world page. Hiding
    // needs an explicit false.
    user->FunctionStarted = Dict<bool>{};
    user->FunctionStarted->insert_or_assign("3", false);
    listReply = Json{{"player_ranks", Json::object()}, {"indexes", Json::array()}};
    ViewHelper::ShowRankingView();
    Answered(1);
    EXPECT_FALSE(Shown(N, "RankingView/Pages/World"));
    EXPECT_TRUE(ShownChildren(N, "RankingView/Rows").empty());
}

TEST_F(RankingScreensTest, PlayerRanksShareTiesSkipAheadAndTheOwnPlaceFollowsTheOwnScore) {
    // Scores 900, 800, 800 and 700 give the ranks 1, 2, 2 and 4: the tie shares rank 2 and rank 3
    // is skipped. "u5" and "u6" both have an empty score, which does not count as a tie, so they
    // get 5 and 6. The own score is "800".
    infoReply = Info(Json::array({Player("u1", "900"), Player("u2", "800"), Player("u3", "800"), Player("u4", "700"),
                                  Player("u5", ""), Player("u6", "")}),
                     Json::array(), "800");
    ViewHelper::ShowLeaderBoardView("p0", RankType::PlayerRanking);
    Answered(1);
    auto* view = Find(N, "LeaderBoardView")->GetComponent<LeaderBoardView>();
    using Pairs = std::vector<LeaderBoardView::Pair>;
    EXPECT_EQ(view->PlayerPairs(), (Pairs{{"u1", 1}, {"u2", 2}, {"u3", 2}, {"u4", 4}, {"u5", 5}, {"u6", 6}}));
    EXPECT_EQ(Text(N, "LeaderBoardView/Mine/Rank"), "2") << "the own score is another player's: that rank";
    EXPECT_FALSE(Shown(N, "LeaderBoardView/Mine/NotRanked"));
    EXPECT_EQ(Text(N, "LeaderBoardView/Mine/Name"), "Me");
    EXPECT_EQ(Text(N, "LeaderBoardView/MaxShow"), "ui_ranking_max_show");
    EXPECT_TRUE(Shown(N, "LeaderBoardView/Rewards"));
    // The milestones of "p0" in state 0 are a and c. The button counts them from the user's
    // states, not from the reply of this board.
    EXPECT_EQ(RedCount(N, "LeaderBoardView/Rewards/Red"), 2);

    // The cards: medals for 1 to 3, the number from 4.
    engine::LoopListView* list = view->LoopListView2.Get();
    // The list view creates cards for visible rows, so the total is 6 even if fewer cards exist.
    // That is why each card is checked for null before it is used.
    ASSERT_EQ(list->ItemTotalCount(), 6);
    auto card = [&](int index) { return list->ShownItemByIndex(index); };
    // These three indexes hold the ranks 1, 2 and 2. The choice between medal and number follows
    // the rank and not the place in the list.
    for (int index : {0, 1, 2}) {
        ASSERT_NE(card(index), nullptr);
        EXPECT_TRUE(card(index)->Find("Medal")->ActiveSelf()) << index;
        EXPECT_FALSE(card(index)->Find("Rank")->ActiveSelf()) << index;
    }
    EXPECT_EQ(card(0)->Find("Medal")->GetComponent<engine::Image>()->sprite.address,
              "Common/Sprites/CommonRankingIcon1");
    EXPECT_EQ(card(2)->Find("Medal")->GetComponent<engine::Image>()->sprite.address,
              "Common/Sprites/CommonRankingIcon2")
        << "the tie shares the medal of rank 2";
    ASSERT_NE(card(3), nullptr);
    EXPECT_EQ(card(3)->Find("Rank")->GetComponent<engine::Text>()->text, "4");
    EXPECT_FALSE(card(3)->Find("Medal")->ActiveSelf());

    // "ranking" -1 shows the not-ranked mark, whatever the scores.
    infoReply["ranking"] = -1;
    // Sends the request again on the open screen. The server function then reads the changed
    // infoReply, while the scores stay the same, so the ranking value alone must switch the own
    // line.
    view->SentCommand();
    Answered(2);
    EXPECT_TRUE(Shown(N, "LeaderBoardView/Mine/NotRanked"));
    EXPECT_FALSE(Shown(N, "LeaderBoardView/Mine/Rank"));
}

TEST_F(RankingScreensTest, AlliancesTieOnlyWithTheSameTimeAndWithoutAnAllianceTheJoinPanelShows) {
    // All of the first three have score 50. "g1" took 10 and the other two 20, so "g1" has rank 1
    // and "g2" and "g3" share rank 2. "g4" follows with 4, since the shared rank uses up two
    // places.
    infoReply = Info(Json::array(), Json::array({Alliance("g1", "50", 10), Alliance("g2", "50", 20),
                                                 Alliance("g3", "50", 20), Alliance("g4", "40", 0, 3)}));
    // "p1" is a player board in the table and is opened here with the alliance type. The type
    // passed in decides which list is shown, and "p1" also serves as the board without milestones.
    ViewHelper::ShowLeaderBoardView("p1", RankType::AllianceRanking);
    Answered(1);
    auto* view = Find(N, "LeaderBoardView")->GetComponent<LeaderBoardView>();
    EXPECT_EQ(view->AlliancePairs(), (std::vector<LeaderBoardView::Pair>{{"g1", 1}, {"g2", 2}, {"g3", 2}, {"g4", 4}}));
    EXPECT_TRUE(Shown(N, "LeaderBoardView/Join"));
    EXPECT_FALSE(Shown(N, "LeaderBoardView/Mine"));
    EXPECT_FALSE(Shown(N, "LeaderBoardView/Rewards")) << "a board without milestones";
    // Index 3 is "g4", the entry with titan level 3, whose score line uses the titan format
    // instead of the raw 40.
    engine::Node* titan = view->LoopListView2->ShownItemByIndex(3);
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->Find("Score")->GetComponent<engine::Text>()->text, "40*3");
    EXPECT_TRUE(titan->Find("Flag")->ActiveSelf());
    EXPECT_FALSE(titan->Find("Avatar")->ActiveSelf());
}

TEST_F(RankingScreensTest, AnAllianceFlagOrIconIndexOutsideItsListLeavesTheSpriteAndIsLogged) {
    // Both alliances come in one reply, so the second one's bad values must not disturb the card
    // of the first.
    Json readable = Alliance("g1", "9");
    readable["flag"] = "1";
    Json outside = Alliance("g2", "8");
    outside["flag"] = "2";
    outside["icon"] = "x";
    infoReply = Info(Json::array(), Json::array({readable, outside}));
    testsupport::LogCapture log;
    ViewHelper::ShowLeaderBoardView("p1", RankType::AllianceRanking);
    Answered(1);
    auto* view = Find(N, "LeaderBoardView")->GetComponent<LeaderBoardView>();
    auto sprite = [&](int index, const char* path) {
        return view->LoopListView2->ShownItemByIndex(index)->Find(path)->GetComponent<engine::Image>()->sprite.address;
    };
    EXPECT_EQ(sprite(0, "Flag"), "Flags/f1");
    EXPECT_EQ(sprite(0, "Flag/Icon"), "Icons/i0");
    // An empty address means that no sprite was set. The card is still shown with its other
    // content; just the picture is left out and the value is logged.
    EXPECT_EQ(sprite(1, "Flag"), "") << "flag 2 lies outside the two flags";
    EXPECT_EQ(sprite(1, "Flag/Icon"), "") << "icon \"x\" is no index";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the alliance flag \"2\" is no index of its list"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the alliance icon \"x\" is no index of its list"));
}

TEST_F(RankingScreensTest, TheOpenAllianceButtonTellsTheLockOrOpensTheAllianceOrItsCreation) {
    struct Case {
        int32_t level;
        const char* allianceId;
        const char* opened;
    };
    // Level 5 is below the required 10 and gives the message, even with an alliance. At level 10
    // the alliance id decides: "a1" opens the alliance and an empty id opens its creation.
    const Case cases[] = {{5, "a1", "CommonDialogue"}, {10, "a1", "AllianceView"}, {10, "", "AllianceCreateView"}};
    // The three target screens get placeholder templates so that they can open. The test needs to
    // know which one opens, not what it shows.
    for (const char* name : {"CommonDialogue", "AllianceView", "AllianceCreateView"}) ui->AddScreenTemplate(name);
    infoReply = Info(Json::array(), Json::array({Alliance("g1", "9")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        user->Level = c.level;
        user->AllianceId = c.allianceId;
        ViewHelper::ShowLeaderBoardView("p1", RankType::AllianceRanking);
        Answered(Requests().size() + 1);
        // The join panel shows even with the alliance id "a1" on the user, so that id does not
        // hide it. The same button can therefore lead to an existing alliance.
        ASSERT_TRUE(Shown(N, "LeaderBoardView/Join"));
        h.Tap("UiCanvas/Normal/LeaderBoardView/Join/Open");
        ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(c.opened); }, 30));
        // Checks that the two other targets stayed closed, so a button that opened two screens at
        // once would fail.
        for (const char* name : {"CommonDialogue", "AllianceView", "AllianceCreateView"}) {
            if (std::string(name) != c.opened) {
                EXPECT_FALSE(ui->Manager().CheckUiExistInStack(name)) << name;
            }
        }
        // Both screens are closed and given some frames, because a target left in the stack would
        // make the next case succeed or fail for the wrong reason.
        ui->Manager().CloseUi(c.opened);
        ui->Manager().CloseUi(LeaderBoardView::Name);
        h.StepFrames(3);
    }
}

TEST_F(RankingScreensTest, BothListsEmptyOnTheFirstOpeningLeaveTheListAlone) {
    ViewHelper::ShowLeaderBoardView("p0", RankType::PlayerRanking);
    Answered(1);
    auto* view = Find(N, "LeaderBoardView")->GetComponent<LeaderBoardView>();
    // With nothing to show, the view keeps the type None and does not initialise its list. Code
    // that uses the list must ask ListViewInited() first. The wait panel has to disappear all the
    // same, since the reply did arrive.
    EXPECT_EQ(view->ListType(), LeaderBoardView::LeaderBoardType::None);
    EXPECT_FALSE(view->LoopListView2->ListViewInited());
    EXPECT_FALSE(Shown(N, "LeaderBoardView/Wait"));
}

TEST_F(RankingScreensTest, CardsForOtherScreensShowTheNotRankedMarkAndTheAvatarOpensOnlyWithAPlayer) {
    ViewHelper::ShowLeaderBoardView("p0", RankType::PlayerRanking);
    Answered(1);
    engine::Node* item = Find(N, "LeaderBoardView/List/LeaderboardItemCard");
    ASSERT_NE(item, nullptr);
    // Works on a copy of the list's own item, placed directly under the view, so the calls below
    // do not depend on the list and its recycling of cards.
    engine::Node* copy = h.Engine().Instantiate(*item, Find(N, "LeaderBoardView"));
    copy->SetActive(true);
    auto* card = copy->GetComponent<LeaderBoardItemCardView>();
    // Rank 0 means not ranked: the rank label shows a text instead of a number and no medal
    // appears. The player variant below follows the same rule.
    card->SetAllianceMissionAllianceData(LeaderBoardAllianceBriefInfo{}, 0);
    EXPECT_EQ(copy->Find("Rank")->GetComponent<engine::Text>()->text, "ui_not_in_ranking");
    EXPECT_FALSE(copy->Find("Medal")->ActiveSelf());
    card->SetArmsRacePlayerData(LeaderBoardPlayerBriefInfo{}, 0);
    EXPECT_EQ(copy->Find("Rank")->GetComponent<engine::Text>()->text, "ui_not_in_ranking");
    LeaderBoardPlayerBriefInfo staged;
    staged.Score = "31";
    // Reads as a number, but the stage has no position to show, so the line becomes "0-0" and not
    // the score of 31. Compare "s12" below, which is no number and falls back to the raw score
    // with a warning.
    staged.StageId = "12";
    card->SetArmsRacePlayerData(staged, 3);
    // The medal sprite is set after some frames, so reading it at once could find the previous
    // one.
    h.StepFrames(3);
    EXPECT_EQ(copy->Find("Medal")->GetComponent<engine::Image>()->sprite.address, "Common/Sprites/CommonRankingIcon3");
    EXPECT_EQ(copy->Find("Score")->GetComponent<engine::Text>()->text, "0-0") << "a stage without a position";
    staged.StageId = "s12";
    testsupport::LogCapture log;
    card->SetArmsRacePlayerData(staged, 7);
    EXPECT_EQ(copy->Find("Score")->GetComponent<engine::Text>()->text, "31") << "a stage id that is no number";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the stage id \"s12\" is no integer"));
    card->SetArmsRacePlayerData(LeaderBoardPlayerBriefInfo{}, 7);
    EXPECT_EQ(copy->Find("Rank")->GetComponent<engine::Text>()->text, "7");

    // An entry without a player id opens nothing; a player entry opens the player pop-up.
    card->OnAvatarClick();
    // The card still holds the empty entry set just above. The frames give a pop-up time to open,
    // otherwise the check could pass because it looked too early.
    h.StepFrames(3);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("PlayerInfoPopupView"));
    LeaderBoardPlayerBriefInfo player;
    player.PlayerId = "u9";
    card->SetArmsRacePlayerData(player, 1);
    ui->AddScreenTemplate("PlayerInfoPopupView");
    card->OnAvatarClick();
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("PlayerInfoPopupView"); }, 30));
}

TEST_F(RankingScreensTest, MilestonesListInOrderOnceAClaimChangesOnlyItsCardAndTheBoardsRedPoint) {
    infoReply = Info(Json::array({Player("u1", "1")}), Json::array());
    // The reply is keyed by milestone and names who reached it first. "c" is absent, which means
    // nobody did, although the user's states hold an entry for it.
    server.Reply("get_rank_reward_list",
                 Json{{"player_reward_dict", {{"a", Player("u1", "1")}, {"b", Player("u2", "1")}}},
                      {"alliance_reward_dict", Json::object()}});
    // The claim grants nothing here, so the changes checked below come from the claimed state
    // alone.
    server.Reply("collect_ranking_reward", Json{{"yield_result", Json::array()}});
    ViewHelper::ShowLeaderBoardView("p0", RankType::PlayerRanking);
    Answered(1);
    h.Tap("UiCanvas/Normal/LeaderBoardView/Rewards");
    Answered(2);
    EXPECT_EQ(Requests().back(), R"(get_rank_reward_list {"rank_type":0,"leader_board_id":"p0"})");
    const std::string cards = "LeaderBoardRewardsPopupView/Cards";
    const std::vector<std::string> ordered = {"LeaderBoardRewardsItemb", "LeaderBoardRewardsItemc",
                                              "LeaderBoardRewardsItema"};
    EXPECT_EQ(ShownChildren(P, cards), ordered) << "orders 1, 2, 3";
    EXPECT_EQ(Text(P, "LeaderBoardRewardsPopupView/Title"), "title_p0");
    EXPECT_EQ(Text(P, cards + "/LeaderBoardRewardsItemb/Title"), "m1");

    // c: nobody reached it, so not claimable although the state map holds 0 for it.
    const std::string c = cards + "/LeaderBoardRewardsItemc/";
    // A claimable card needs both a first achiever in the reply and state 0 on the user. "c" has
    // just the state, so it shows the nobody mark and the banner for it, and no name.
    EXPECT_TRUE(Shown(P, c + "NoOne"));
    EXPECT_TRUE(Shown(P, c + "NoCollect"));
    EXPECT_FALSE(Shown(P, c + "Claim"));
    EXPECT_FALSE(Shown(P, c + "Name"));
    EXPECT_TRUE(Shown(P, c + "BannerNobody"));
    EXPECT_FALSE(Shown(P, c + "BannerReached"));
    // b collected, a claimable.
    EXPECT_TRUE(Shown(P, cards + "/LeaderBoardRewardsItemb/Collected"));
    EXPECT_TRUE(Shown(P, cards + "/LeaderBoardRewardsItema/Claim"));
    EXPECT_EQ(Text(P, cards + "/LeaderBoardRewardsItema/Name"), "nu1");

    // "a" fulfils both conditions: "u1" reached it and its state is 0.
    h.Tap("UiCanvas/Popup/" + cards + "/LeaderBoardRewardsItema/Claim");
    Answered(3);
    EXPECT_EQ(Requests().back(), R"(collect_ranking_reward {"rank_type":0,"leader_board_id":"p0","reward_index":"a"})");
    // The card changes from the claim reply itself. The third request is the claim, so the reward
    // list was not asked for again.
    EXPECT_TRUE(Shown(P, cards + "/LeaderBoardRewardsItema/Collected"));
    EXPECT_FALSE(Shown(P, cards + "/LeaderBoardRewardsItema/Claim"));
    EXPECT_FALSE(Shown(P, cards + "/LeaderBoardRewardsItema/Wait"));
    // It was 2 and "a" is now collected. The remaining 1 is "c": the red point counts states alone
    // and does not know that nobody reached the milestone.
    EXPECT_EQ(RedCount(N, "LeaderBoardView/Rewards/Red"), 1) << "the board below hears the claim";

    // A claim reply for another board and index changes nothing on these cards.
    user->RankingRewardIdsDictionary->at("p0").insert_or_assign("b", 0);
    // State 0 was put back by hand for "b", so a card that refreshed would stop showing as
    // collected. The first call matches the index but not the board, the second the board but not
    // the index; a card must compare both.
    ViewRespondListener::GetCollectRankingRewardSuccess.Invoke("p1", "b");
    ViewRespondListener::GetCollectRankingRewardSuccess.Invoke("p0", "zz");
    h.StepFrames(2);
    EXPECT_TRUE(Shown(P, cards + "/LeaderBoardRewardsItemb/Collected"));

    // A second opening lists each milestone once.
    ui->Manager().CloseUi(LeaderBoardRewardsPopupView::Name);
    h.StepFrames(3);
    // Opens the pop-up directly and not through the button. The reply builds the cards again, so
    // the cards of the first opening must be removed or reused, or b, c and a would each appear
    // twice.
    ViewHelper::ShowLeaderBoardRewardView(RankType::PlayerRanking, "p0");
    Answered(4);
    EXPECT_EQ(ShownChildren(P, cards), ordered);
}

TEST_F(RankingScreensTest, AnAllianceMilestoneShowsItsFlagWhichOpensTheAllianceOverTheRewards) {
    // The alliance dictionary is used because the pop-up is opened with an alliance type. The card
    // then shows a flag in place of an avatar.
    server.Reply("get_rank_reward_list",
                 Json{{"player_reward_dict", Json::object()}, {"alliance_reward_dict", {{"a", Alliance("g1", "9")}}}});
    ui->AddScreenTemplate("AllianceInfoPopupView");
    ViewHelper::ShowLeaderBoardRewardView(RankType::AllianceRanking, "k1");
    Answered(1);
    const std::string card = "LeaderBoardRewardsPopupView/Cards/LeaderBoardRewardsItema/";
    EXPECT_TRUE(Shown(P, card + "Flag"));
    EXPECT_FALSE(Shown(P, card + "Avatar"));
    EXPECT_EQ(Text(P, card + "Name"), "ag1");
    // The user has no states for "k1". Without an entry the card is not claimable even though "g1"
    // reached the milestone, so an absent state is not the same as state 0.
    EXPECT_TRUE(Shown(P, card + "NoCollect")) << "reached by its alliance, not by the player";
    h.Tap("UiCanvas/Popup/" + card + "Flag");
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("AllianceInfoPopupView"); }, 30));
    // The alliance opens on top and the rewards stay in the stack, so closing it leads back to
    // them.
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(LeaderBoardRewardsPopupView::Name));
}

TEST_F(RankingScreensTest, FirstAchieversFillTheirSlotsAndTheRestShowTheNobodyMark) {
    // The times are 0 and 86400 seconds, exactly one day apart, which makes the expected dates
    // easy to follow.
    server.Reply("show_complete_rank",
                 Json{{"player_reward_list", Json::array({Player("u1", "1", "", 0), Player("u2", "1", "", 86400)})},
                      {"alliance_reward_list", Json::array()}});
    ViewHelper::ShowFirstPlayersAchievedView("p0", "a", RankType::PlayerRanking);
    Answered(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{
                              R"(show_complete_rank {"rank_type":0,"leader_board_id":"p0","reward_index":"a"})"});
    // Milestone "a" keeps the default of 5 for its maximum. That number fills the title and also
    // sets how many slots are built.
    EXPECT_EQ(Text(P, "FirstPlayersAchievedView/Title"), "first 5");
    auto* view = Find(P, "FirstPlayersAchievedView")->GetComponent<FirstPlayersAchievedView>();
    ASSERT_EQ(view->Items().size(), 5u);
    std::vector<bool> nobody;
    for (const auto& item : view->Items()) nobody.push_back(item->GetNode()->Find("NoOne")->ActiveSelf());
    // The two players of the reply take the first slots in their order. The three left over stay
    // visible with the nobody mark, so a short reply does not shorten the list.
    EXPECT_EQ(nobody, (std::vector<bool>{false, false, true, true, true}));
    engine::Node* first = view->Items()[0]->GetNode();
    // Second 0 is midnight in UTC and is shown as 08:00, so the dates are written eight hours
    // ahead of UTC. The second player is one day later at the same hour.
    EXPECT_EQ(first->Find("Time")->GetComponent<engine::Text>()->text, "1970-01-01 08:00");
    EXPECT_EQ(view->Items()[1]->GetNode()->Find("Time")->GetComponent<engine::Text>()->text, "1970-01-02 08:00");
    EXPECT_EQ(first->Find("Name")->GetComponent<engine::Text>()->text, "nu1");
    // A slot without a player hides its name, so no text left in the template shows through.
    EXPECT_FALSE(view->Items()[2]->GetNode()->Find("Name")->ActiveSelf());
    EXPECT_FALSE(first->Find("Alliance")->ActiveSelf());
    EXPECT_FALSE(Shown(P, "FirstPlayersAchievedView/Wait"));
}

}  // namespace
