// The war map's pop-ups over the war map of the map tests: the war player-info pop-up of a city selected by a
// tap, and the war message pop-up with its records and its ranking of both sides, on templates built in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/screens/GvgMessagePopupView.h"
#include "features/alliancewar/screens/GvgPlayerInfoPopupView.h"
#include "features/alliancewar/screens/GvgRankItem.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonTeamItemBigCard.h"
#include "ui/framework/AbstractUiViewBase.h"

namespace alliancewar_screens_test {
namespace gvg_map_popups_test {

namespace {

using alliance_screens_test::ButtonNode;
using alliance_screens_test::ImageNode;
using alliance_screens_test::Node;
using alliance_screens_test::TextNode;

// Binds a text field of a view to the engine::Text at a node path. Paths are counted from the root
// of the template, so a nested node needs its parents too, as in "Score/Blood" or "Hp/Text0".
Json Text(const std::string& path) { return Ref(path, "engine::Text"); }
// Wraps the fields and child nodes of one pop-up into a complete template: a root node named after
// the view, carrying one component of the given type. Both JSON arguments are taken by value
// because the close button is added to each, once as a binding and once as a node. The children
// must be an array, since the button is appended with push_back.
Json PopupTemplate(const std::string& name, const std::string& type, Json fields, Json children) {
    fields["CloseButtons"] = Json::array({Ref("Close", "engine::Button")});
    // The node name has to match the "Close" reference above, or the CloseButtons entry would
    // point at nothing.
    children.push_back(ButtonNode("Close", 450, 850));
    return Template(Node(name, 0, 0, Json::array({{{"type", type}, {"fields", fields}}}), std::move(children)));
}

// The two addresses need only differ from each other: the HP test compares the sprite address of
// each bar with them to see which of the two was chosen.
constexpr const char* Green = "Test/HpGreen";
constexpr const char* Red = "Test/HpRed";

// Builds the pop-up with five HP texts and five bars. The last parts of the node names here are
// the paths that At, On and Fight look up, so renaming a node means changing the tests with it.
Json PlayerInfoTemplate() {
    Json texts = Json::array(), bars = Json::array(), hp = Json::array();
    // One pass for each of the five team positions. The index in the HpTexts and HpBars arrays is
    // the position, and the same number ends the node name, so position 2 is bound to "Hp/Text2"
    // and "Hp/Bar2".
    for (int j = 0; j < 5; ++j) {
        const std::string n = std::to_string(j);
        texts.push_back(Text("Hp/Text" + n));
        bars.push_back(Ref("Hp/Bar" + n, "engine::Image"));
        hp.push_back(TextNode("Text" + n));
        hp.push_back(ImageNode("Bar" + n));
    }
    // Each path used here must exist in the tree built below. The two score texts lie under the
    // score panel, so hiding "Score" takes them with it.
    Json fields = {{"TitleText", Text("Title")},
                   {"PlayerNameText", Text("Name")},
                   {"AllianceNameText", Text("Alliance")},
                   {"AlliancePositionText", Text("Position")},
                   {"RemainBloodScoreText", Text("Score/Blood")},
                   {"RemainKilledScoreText", Text("Score/Killed")},
                   {"FightButton", Ref("Fight", "engine::Button")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")},
                   {"FightWarning", Ref("Warning")},
                   {"OnlineNode", Ref("Online")},
                   {"LogoutTimeText", Text("Logout")},
                   {"ScorePanel", Ref("Score")},
                   {"InfoShowPanel", Ref("Info")},
                   {"NotSignUpTip", Ref("NotSignedUp")},
                   {"TeamPowerText", Text("Power")},
                   {"HpTexts", texts},
                   {"HpBars", bars},
                   {"HpGreenSprite", Green},
                   {"HpRedSprite", Red},
                   {"CardContent", Ref("Cards")}};
    // The child tree for the bindings above. Fight and Confirm get separate places, as the tests
    // tap Fight by its path and expect just one of the two to be shown.
    return PopupTemplate(
        "GVGPlayerInfoPopupView", "GvgPlayerInfoPopupView", fields,
        Json::array({TextNode("Title"), TextNode("Name"), TextNode("Alliance"), TextNode("Position"),
                     Node("Score", 0, 0, Json::array(), Json::array({TextNode("Blood"), TextNode("Killed")})),
                     ButtonNode("Fight", 0, -700), ButtonNode("Confirm", 0, -800), Node("Warning"), Node("Online"),
                     TextNode("Logout"), Node("Info"), Node("NotSignedUp"), TextNode("Power"),
                     Node("Hp", 0, 0, Json::array(), hp), Node("Cards")}));
}

// The card the player-info pop-up makes for each team position, reduced to the parts it switches
// between. The power text is a child of "Unlock", which is why its path is "Unlock/Power" and why
// it disappears together with that part.
Json BigCardTemplate() {
    Json fields = {{"EmptyPart", Ref("Empty")},
                   {"ContentPart", Ref("Content")},
                   {"EquipmentLock", Ref("Lock")},
                   {"EquipmentUnlock", Ref("Unlock")},
                   {"EquipmentPowerText", Text("Unlock/Power")}};
    return Template(Node("CommonTeamItemBigCard", 0, 0,
                         Json::array({{{"type", "CommonTeamItemBigCard"}, {"fields", fields}}}),
                         Json::array({Node("Empty"), Node("Content"), Node("Lock"),
                                      Node("Unlock", 0, 0, Json::array(), Json::array({TextNode("Power")}))})));
}

// Builds the pop-up with two panels, each holding a tip for the empty case, a "Rows" node for the
// finished rows and one row to copy. The copied row lies beside "Rows" and not in it, so the child
// counts in the ranking test cover finished rows alone.
Json MessageTemplate() {
    // The card's own fields are still bound from the root of the pop-up, hence
    // "Records/Card/Attack" and not "Attack", although the text is a direct child of the card.
    Json card = Node("Card", 0, 0,
                     Json::array({{{"type", "GvgSimpleMessageItemCard"},
                                   {"fields",
                                    {{"AttackPlayerText", Text("Records/Card/Attack")},
                                     {"DefensePlayerText", Text("Records/Card/Defense")},
                                     {"ScoreText", Text("Records/Card/Score")}}}}}),
                     Json::array({TextNode("Attack"), TextNode("Defense"), TextNode("Score")}));
    // The pattern card stays inactive, so it is not seen as a record of its own under the real
    // ones.
    card["active"] = false;
    // The common start of the paths of the ranking row, again counted from the root of the pop-up.
    const std::string r = "Ranks/Row/";
    // Own names are green and enemy names red here. The two colours have no channel in common, so
    // the check on "Outline" at the end of the ranking test can tell which side a row was given.
    Json row = Node(
        "Row", 0, 0,
        Json::array({{{"type", "GvgRankItem"},
                      {"fields",
                       {{"MyTeamNameColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                        {"EnemyNameColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                        {"MyTeam", Ref(r + "Mine")},
                        {"EnemyTeam", Ref(r + "Enemy")},
                        {"TouchButton", Ref(r + "Touch", "engine::Button")},
                        {"RankText", Text(r + "Rank")},
                        {"PlayerLevelText", Text(r + "Level")},
                        {"PlayerNameText", Text(r + "Name")},
                        {"PlayerNameOutline", Ref(r + "Outline", "engine::Text")},
                        {"PlayerContributionText", Text(r + "Score")},
                        {"RankTopImage", Ref(r + "Top", "engine::Image")},
                        {"RankNormalImage", Ref(r + "Normal", "engine::Image")}}}}}),
        Json::array({Node("Mine"), Node("Enemy"), ButtonNode("Touch", 0, 0), TextNode("Rank"), TextNode("Level"),
                     TextNode("Name"), TextNode("Outline"), TextNode("Score"), ImageNode("Top"), ImageNode("Normal")}));
    // Inactive for the same reason as the record card: it is a pattern, not a seventh rank.
    row["active"] = false;
    // Both item templates are bound by component type and not as plain nodes, so the row nodes
    // above must carry GvgSimpleMessageItemCard and GvgRankItem.
    return PopupTemplate(
        "GVGMessagePopupView", "GvgMessagePopupView",
        {{"RecordButton", Ref("RecordTab", "engine::Button")},
         {"RankButton", Ref("RankTab", "engine::Button")},
         {"RecordPanel", Ref("Records")},
         {"RankPanel", Ref("Ranks")},
         {"NoRecordTip", Ref("Records/None")},
         {"NoRankTip", Ref("Ranks/None")},
         {"RecordContent", Ref("Records/Rows")},
         {"RankContent", Ref("Ranks/Rows")},
         {"RecordItemTemplate", Ref("Records/Card", "GvgSimpleMessageItemCard")},
         {"RankItemTemplate", Ref("Ranks/Row", "GvgRankItem")}},
        Json::array({ButtonNode("RecordTab", -200, 800), ButtonNode("RankTab", 200, 800),
                     Node("Records", 0, 0, Json::array(), Json::array({Node("None"), Node("Rows"), card})),
                     Node("Ranks", 0, 0, Json::array(), Json::array({Node("None"), Node("Rows"), row}))}));
}

// Adds the two pop-up templates and short helpers to the map fixture. A test enters the map, sets
// the sign-up, selects a city with Focus and only then calls Show, because the player-info pop-up
// works on the team currently selected.
class GvgMapPopupsTest : public GvgMapFixture {
protected:
    // The fixture of the map is set up first; the lines after it add to its settings, its content
    // and its screens.
    void SetUp() override {
        GvgMapFixture::SetUp();
        // The limit the logout test works against: an absence of exactly 7 days is still written
        // as a duration, one second more becomes "more than 7 days".
        data.Setting.ShowMaxAfkDays = 7;
        // These two screens are only checked for having been opened, the first by the fight button
        // on a version difference and the second by a tap on a ranking row, so they need no bound
        // fields.
        for (const char* name : {"ClientNotMatchDialog", "PlayerInfoPopupView"})
            ui->AddScreenTemplate(name, {.keepSceneCamera = true});
        // The templates are stored under the paths registered for the view names, because Show
        // opens the pop-ups by name.
        h.Content().Put(RegisteredViewPath(GvgPlayerInfoPopupView::Name), PlayerInfoTemplate().dump());
        h.Content().Put(RegisteredViewPath(GvgMessagePopupView::Name), MessageTemplate().dump());
        h.Content().Put(CommonTeamItemBigCard::Path, BigCardTemplate().dump());
        // Icons exist for ranks 1 to 3 only, the ranks shown with a picture; from rank 4 on a row
        // shows its number as text.
        for (int rank = 1; rank <= 3; ++rank)
            h.Content().Put(std::string(GvgRankItem::RankIconPath) + std::to_string(rank), "sprite");
    }
    void TearDown() override {
        // Static fields outlive the fixture object, so without this reset the next test would
        // start with what this one left in the card class.
        CommonTeamItemBigCard::ResetStaticFields();
        GvgMapFixture::TearDown();
    }
    // The viewer is p1, the player id in the requests the tests expect. For a viewer who has not
    // signed up the list holds p2 instead of being empty, so the result depends on whose id is in
    // it and not on whether anybody signed up.
    void SignUp(bool signedUp) {
        // An existing war info is kept and only its list of ids is replaced, so the other members
        // survive repeated calls from a loop over cases.
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->SignUpPlayerIds =
            signedUp ? std::vector<std::string>{"p1"} : std::vector<std::string>{"p2"};
    }
    // Selects the city and checks that the shared current team is the very team object of that
    // city. The pop-up shows this current team, so a failed selection is reported here and not as
    // a wrong text later. The ASSERT leaves this helper only, not the calling test.
    void Focus(const std::string& id) {
        SelectCity(id);
        ASSERT_EQ(GvgTeamModelView::CurrentGvgTeamData(), City(id)->ModelView().Team());
    }
    // Opening takes several frames, so the pop-up is awaited by its path below the Popup layer.
    // The three frames after that give its contents time to be filled in before a test reads them.
    void Show(const std::string& name) {
        ui->Manager().ShowUi(name);
        ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/" + name); })) << name;
        h.StepFrames(3);
    }
    // Closes by name and runs two frames, so that the close is carried out before the next case
    // opens the same pop-up again.
    void Hide(const std::string& name) {
        ui->Manager().CloseUi(name);
        h.StepFrames(2);
    }
    std::string At(const std::string& path) { return TextAt("Popup/GVGPlayerInfoPopupView/" + path); }
    bool On(const std::string& path) { return Active("Popup/GVGPlayerInfoPopupView/" + path); }
    engine::Button* Fight() { return Find("Popup/GVGPlayerInfoPopupView/Fight")->GetComponent<engine::Button>(); }
};

TEST_F(GvgMapPopupsTest, ThePlayerInfoShowsOnlineOrTheTimeSinceTheLastLogout) {
    Enter(3);
    SignUp(true);
    Focus("e2");
    // A reference to the live team, so the times written in the loop below reach the pop-up at its
    // next opening without a new selection.
    GvgTeamData& team = Team("e2");
    // On a whole second, so that the frames of the opening stay inside it.
    const int64_t now = Now() + 1;
    SetTime(now);
    // 7 * 86400 = 604800 seconds, the same length as the seven days set in SetUp.
    const int64_t week = 7 * 86400;
    struct Case {
        const char* what;
        int64_t login, logout;
        bool online;
        std::string text;
    };
    // The cases lie on both sides of each limit. Login 100 after logout 50 means online; the
    // others have login 0, so the logout is the later event. 60 s still reads as "now" and 61 s as
    // a duration; 604800 s is still a duration and 604801 s is over the limit.
    const Case cases[] = {
        {"a logout before the login, long ago", 100, 50, true, ""},
        {"60 s ago", 0, now - 60, false, "~ui_now"},
        {"61 s ago", 0, now - 61, false, Foundation::Utility::SecondsFormat(61, 1) + "~ui_ago"},
        {"a week and a second ago", 0, now - week - 1, false, I18N::GetString("ui_more_than_n_days", {7})},
        {"a week ago", 0, now - week, false, Foundation::Utility::SecondsFormat(week, 1) + "~ui_ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        team.LastLoginTime = c.login;
        team.LastLogoutTime = c.logout;
        // Each opening runs frames and can move the clock on, so it is set back for each case.
        // Otherwise the 60 s case could be read as 61 s.
        SetTime(now);
        Show(GvgPlayerInfoPopupView::Name);
        EXPECT_EQ(On("Online"), c.online);
        EXPECT_EQ(On("Logout"), !c.online);
        // The text is compared only where the logout line is shown; the empty text of the online
        // case is a filler.
        if (!c.online) {
            EXPECT_EQ(At("Logout"), c.text) << "shown at " << Now() - now << " s";
        }
        // A key without a dictionary entry reads as "~" and the key, so this checks which text was
        // asked for. The name and the title must be right in each case, whatever the times are.
        EXPECT_EQ(At("Title"), "~gvg_defense_team");
        EXPECT_EQ(At("Name"), "ne2");
        Hide(GvgPlayerInfoPopupView::Name);
    }
}

TEST_F(GvgMapPopupsTest, TheFightButtonIsOfferedToASignedUpViewerOfAnEnemyAndUsableOnlyWhileItCanBeFought) {
    // Changes two of the enemy teams: e1 is marked as targeted by p2 and e3 is in the reviving
    // state, as the cases below call them. e2 stays as it is and serves as the normal enemy.
    Enter(3,
          {{"e1", TeamRecord("e1", "1", kFive, kFull, 1, "p2")}, {"e3", TeamRecord("e3", "3", kFive, kFull, 4, "")}});
    struct Case {
        const char* what;
        bool signedUp;
        Phase phase;
        const char* city;
        bool fight, usable, score;
    };
    // Three separate outcomes: the button is offered to a signed-up viewer of an enemy, usable
    // only if that enemy is free and the fight is on, and the score depends on the phase alone. So
    // e2 during the preparation gives offered, not usable and no score.
    const Case cases[] = {
        {"an enemy for a viewer not signed up", false, Phase::Fighting, "e2", false, false, true},
        {"a normal enemy in the fight", true, Phase::Fighting, "e2", true, true, true},
        {"a targeted enemy", true, Phase::Fighting, "e1", true, false, true},
        {"a reviving enemy", true, Phase::Fighting, "e3", true, false, true},
        {"an own team", true, Phase::Fighting, "p2", false, false, true},
        {"an enemy during the preparation", true, Phase::Preparation, "e2", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignUp(c.signedUp);
        SetTime(TimeOf(c.phase));
        // The selection survives closing the pop-up, which other tests use by showing it several
        // times after one Focus. It is cleared here so that each case selects anew, also where two
        // cases in a row use e2.
        GvgTeamView::ClearSelection();
        Focus(c.city);
        Show(GvgPlayerInfoPopupView::Name);
        EXPECT_EQ(On("Fight"), c.fight);
        // Confirm takes the place of Fight, so exactly one of the two is visible.
        EXPECT_EQ(On("Confirm"), !c.fight);
        // Whether the button can be used matters only where it is offered; the hidden button is
        // not examined.
        if (c.fight) {
            EXPECT_EQ(Fight()->IsInteractable(), c.usable);
        }
        EXPECT_EQ(On("Score"), c.score);
        // The ids tell the sides apart: those starting with "e" are enemies, whose alliance name
        // is empty in this set-up, while p2 shows the viewer's own alliance.
        EXPECT_EQ(At("Alliance"), c.city[0] == 'e' ? "" : alliance->AllianceName);
        // These two follow the sign-up of the team being shown and not that of the viewer, so they
        // are the same in the first case, where the viewer has not signed up.
        EXPECT_TRUE(On("Info")) << "the team signed up";
        EXPECT_FALSE(On("NotSignedUp"));
        Hide(GvgPlayerInfoPopupView::Name);
    }
}

TEST_F(GvgMapPopupsTest, TheHpBarsFollowEachPositionAndTheCardsLockTheEquipmentBelowLevelTen) {
    // Positions 0 to 2 hold heroes: no HP, half, and a hero without a full HP; 3 and 4 are empty.
    Json e2 = TeamRecord("e2", "2", {"0", "1", "2"}, "[[0,50,5]]");
    // The HP and the full HP are lists inside JSON strings and are matched by position: 0 of 100,
    // 50 of 100 and 5 of 0.
    e2["origin_hero_hps"] = "[[100,100,0]]";
    Enter(3, {{"e2", e2}});
    SignUp(true);
    Focus("e2");
    // The last level below the limit and the first one at it.
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        // Changed on the live team before the pop-up opens, so the second opening has to take up
        // the new level.
        Team("e2").PlayerLevel = level;
        Show(GvgPlayerInfoPopupView::Name);
        // Position 0 has a hero with 0 HP and shows "0" with an empty red bar. Position 1 gives 50
        // / 100 = 0.5 in green. Position 2 has a full HP of 0, which gives a full green bar and no
        // division by zero. The empty positions show no text at all, which sets them apart from a
        // hero with 0 HP.
        const std::vector<std::string> texts = {"0", "50", "5", "", ""};
        const std::vector<float> bars = {0, 0.5f, 1, 0, 0};
        const std::vector<std::string> sprites = {Red, Green, Green, Red, Red};
        for (size_t j = 0; j < 5; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(At("Hp/Text" + std::to_string(j)), texts[j]);
            const engine::Image* bar =
                Find("Popup/GVGPlayerInfoPopupView/Hp/Bar" + std::to_string(j))->GetComponent<engine::Image>();
            EXPECT_FLOAT_EQ(bar->fillAmount, bars[j]);
            EXPECT_EQ(bar->sprite.address, sprites[j]);
        }
        // The cards have a template of their own and may arrive after the pop-up is active, so
        // their number is awaited. There are five even for three heroes: an empty position gets a
        // card without hero data.
        ASSERT_TRUE(h.RunUntil([&] { return Find("Popup/GVGPlayerInfoPopupView/Cards")->ChildCount() == 5; }));
        h.StepFrames(2);
        engine::Node* cards = Find("Popup/GVGPlayerInfoPopupView/Cards");
        for (size_t j = 0; j < 5; ++j) {
            CommonTeamItemBigCard* card = cards->Child(j)->GetComponent<CommonTeamItemBigCard>();
            ASSERT_TRUE(card);
            // An empty position keeps its card but has a null HeroData, so the equipment is
            // checked for the first three cards only.
            EXPECT_EQ(card->ModelView().HeroData != nullptr, j < 3) << j;
            if (j < 3) {
                // The flag is expected to be true at level 9 and false at level 10, so here the
                // true value goes with the locked equipment.
                EXPECT_EQ(card->ModelView().EquipmentUnlock, level < 10) << "the equipment locked below level 10";
            }
        }
        Hide(GvgPlayerInfoPopupView::Name);
    }
}

TEST_F(GvgMapPopupsTest, TheFightButtonLocksOnceAfterShowingSeveralTimesOrOpensTheVersionDialogue) {
    // The second opponent differs from the others by its client version, which makes the fight
    // button take the other way in the second half of the test.
    Json newer = TeamRecord("e3", "3", kFive, kFull);
    newer["client_version"] = "9.0";
    Enter(3, {{"e3", newer}});
    SignUp(true);
    Focus("e2");
    // Three openings before the real one. If each opening added another handler to the button, the
    // tap below would send four lock requests, and the comparison with a single request would
    // fail.
    for (int i = 0; i < 3; ++i) {
        Show(GvgPlayerInfoPopupView::Name);
        Hide(GvgPlayerInfoPopupView::Name);
    }
    Show(GvgPlayerInfoPopupView::Name);
    // The lock is neither held by the viewer nor does it come with target data; the test is about
    // the request and the mask, not about a battle that follows.
    server->Reply("alliance_war_lock_player", Json{{"lock_by_self", false}, {"target_player", nullptr}});
    // The reply is held, so the waiting mask is read before it can arrive.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "alliance_war_lock_player"});
    Tap("Popup/GVGPlayerInfoPopupView/Fight");
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(Active("Popup/GVGPlayerInfoPopupView")) << "closed";
    // The request crosses a real connection, so this waits up to ten seconds for the server to
    // have received it. Releasing earlier would find nothing held.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    SettleAll();
    // One request after four openings, sent for p1 against the selected e2.
    EXPECT_EQ(TakeRequests(), (Trace{R"(alliance_war_lock_player {"player_id":"p1","target_id":"e2"})"}));

    // Set before e3 is opened; the warning and the version dialogue below are expected with this
    // entry in place.
    user->FunctionStarted.emplace().insert_or_assign("16", true);
    GvgTeamView::ClearSelection();
    Focus("e3");
    Show(GvgPlayerInfoPopupView::Name);
    EXPECT_TRUE(On("Warning"));
    Tap("Popup/GVGPlayerInfoPopupView/Fight");
    SettleAll();
    EXPECT_TRUE(Open("ClientNotMatchDialog"));
    // The dialogue receives the opponent's version as a std::string. The any_cast throws if the
    // parameter has another type, so the type is checked along with the value.
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ClientNotMatchDialog")->LastParam), "9.0");
    // With a differing version the tap ends in the dialogue, and no lock request goes out.
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(GvgMapPopupsTest, TheMessagesListTheRecordsNewestFirstAndRankBothSidesByScore) {
    Enter(3);
    const std::string view = "Popup/GVGMessagePopupView/";
    Show(GvgMessagePopupView::Name);
    EXPECT_TRUE(Active(view + "Records"));
    EXPECT_FALSE(Active(view + "Ranks"));
    EXPECT_TRUE(Active(view + "Records/None")) << "no records";
    // The tab being shown cannot be clicked and the other one can; the same pair is checked the
    // other way round after the switch.
    EXPECT_FALSE(Clickable(view + "RecordTab"));
    EXPECT_TRUE(Clickable(view + "RankTab"));
    Hide(GvgMessagePopupView::Name);

    // The members are time, attacker, defender and score. The times 10, 30, 20 are out of order on
    // purpose: newest first gives 30, 20, 10 and therefore the scores 5, 1, 3, which neither the
    // stored order nor its reverse would give.
    alliance->AllianceWarSceneData->GvgBattleInfos = {{10, "p1", "e1", 3}, {30, "e2", "p2", 5}, {20, "p3", "e3", 1}};
    // By score this gives e1 (50), p1 and p2 (30 each), e3 (20), p3 (10), e2 (0). Both sides are
    // mixed, and a score of 0 still takes a rank.
    for (const auto& [id, score] : std::vector<std::pair<std::string, int>>{
             {"p1", 30}, {"p2", 30}, {"p3", 10}, {"e1", 50}, {"e2", 0}, {"e3", 20}})
        Team(id).Score = score;
    Show(GvgMessagePopupView::Name);
    engine::Node* records = Find(view + "Records/Rows");
    ASSERT_EQ(records->ChildCount(), 3u);
    EXPECT_FALSE(Active(view + "Records/None"));
    std::vector<std::string> scores;
    for (size_t i = 0; i < 3; ++i)
        scores.push_back(records->Child(i)->Find("Score")->GetComponent<engine::Text>()->text);
    EXPECT_EQ(scores, (std::vector<std::string>{"5", "1", "3"})) << "newest first";

    Tap(view + "RankTab");
    h.StepFrames(2);
    EXPECT_FALSE(Active(view + "Records"));
    EXPECT_TRUE(Active(view + "Ranks"));
    EXPECT_TRUE(Clickable(view + "RecordTab"));
    EXPECT_FALSE(Clickable(view + "RankTab"));
    EXPECT_FALSE(Active(view + "Ranks/None"));
    auto* screen = Screen<GvgMessagePopupView>(UiLayerEnum::Popup, GvgMessagePopupView::Name);
    ASSERT_TRUE(screen);
    // A reference into the open pop-up's data, used further down to learn which player a row
    // belongs to, so the pop-up has to stay open until then.
    const std::vector<GvgRankInfo>& ranks = screen->ModelView().RankDataList;
    ASSERT_EQ(ranks.size(), 6u);
    std::vector<int32_t> numbers;
    for (const GvgRankInfo& r : ranks) numbers.push_back(r.Rank);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ranks[0].PlayerId, "e1");
    // p1 and p2 both have 30, and their order between each other is left open. Whichever comes
    // first, they hold ranks 2 and 3, and e3 stays fourth.
    EXPECT_TRUE((ranks[1].PlayerId == "p1" && ranks[2].PlayerId == "p2") ||
                (ranks[1].PlayerId == "p2" && ranks[2].PlayerId == "p1"))
        << "equal scores take consecutive ranks";
    EXPECT_EQ(ranks[3].PlayerId, "e3");

    engine::Node* rows = Find(view + "Ranks/Rows");
    ASSERT_EQ(rows->ChildCount(), 6u);
    // The expected side of each row is read from the rank list and not written down, so the loop
    // holds for both possible orders of p1 and p2.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = rows->Child(i);
        const bool top = i < 3;
        const bool enemy = ranks[i].PlayerId[0] == 'e';
        EXPECT_EQ(row->Find("Top")->ActiveSelf(), top);
        EXPECT_EQ(row->Find("Normal")->ActiveSelf(), !top);
        // The number is checked from the fourth row on; the first three show their icon instead.
        if (!top) {
            EXPECT_EQ(row->Find("Rank")->GetComponent<engine::Text>()->text, std::to_string(i + 1));
        }
        EXPECT_EQ(row->Find("Enemy")->ActiveSelf(), enemy);
        EXPECT_EQ(row->Find("Mine")->ActiveSelf(), !enemy);
        EXPECT_EQ(row->Find("Outline")->GetComponent<engine::Text>()->color,
                  enemy ? (engine::Color{1, 0, 0, 1}) : (engine::Color{0, 1, 0, 1}));
    }
    // Some more frames pass before the icon addresses are read.
    h.StepFrames(3);
    EXPECT_EQ(rows->Child(0)->Find("Top")->GetComponent<engine::Image>()->sprite.address,
              std::string(GvgRankItem::RankIconPath) + "1");
    EXPECT_EQ(rows->Child(2)->Find("Top")->GetComponent<engine::Image>()->sprite.address,
              std::string(GvgRankItem::RankIconPath) + "3");

    // The rows are copies of one template, so the click goes to the node itself and not to a path,
    // which might fit several rows. Index 3 is the fourth rank, e3.
    h.Engine().GetInput().InjectClick(rows->Child(3)->Find("Touch"));
    h.StepFrames(2);
    EXPECT_TRUE(Open("PlayerInfoPopupView"));
}

}  // namespace

}  // namespace gvg_map_popups_test

}  // namespace alliancewar_screens_test
