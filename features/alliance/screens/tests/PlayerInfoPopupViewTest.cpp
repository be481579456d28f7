// The player card and the member-change confirmation on templates built in code against the loopback game
// server: the position buttons by the viewer's and the shown player's positions, the appointment and the
// position float, the capacities and authority of a chosen position, the kick confirmed through the wait and
// the reply, a refused appointment, the team title, the achievement rows, the version check and a hero the
// viewer's design data lacks.

#include "features/alliance/screens/PlayerInfoPopupView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include <optional>
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/records/PlayerInfoRecords.h"
#include "testsupport/LanguageLoader.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiEffectHelper.h"

namespace alliance_screens_test {
namespace {

// Paths begin at the UI layer and go on with the template's root node name. The trailing slash
// lets a test append a child's name directly, so "Kick" becomes Popup/PlayerInfoPopupView/Kick.
constexpr const char* kCard = "Popup/PlayerInfoPopupView/";
constexpr const char* kConfirm = "Popup/AllianceChangeJurisdictionConfirmPopupView/";
using Param = AllianceChangeJurisdictionConfirmPopupView::Param;

// n children named prefix + index, each with the children given.
Json Row(const std::string& prefix, int n, const Json& children = Json::array()) {
    // The children are copied into each node, so the rows share structure but not state. Numbering
    // starts at 0 and has to agree with Refs, which rebuilds the same names from prefix and count.
    Json nodes = Json::array();
    for (int i = 0; i < n; ++i) nodes.push_back(Node(prefix + std::to_string(i), 0, 0, Json::array(), children));
    return nodes;
}

// The refs of n row nodes under the path.
Json Refs(const std::string& path, const std::string& prefix, int n) {
    // Only path strings are made here. The prefix and count must match a Row placed under the same
    // path, or the reference has no node to point at.
    Json refs = Json::array();
    for (int i = 0; i < n; ++i) refs.push_back(Ref(path + "/" + prefix + std::to_string(i)));
    return refs;
}

// References for n stars of two parts: node S0, S1 and so on is the frame, and its child On is the
// lit image. Keeping the parts separate lets a test count framed and lit stars independently.
Json StarRefs(const std::string& path, int n) {
    Json refs = Json::array();
    for (int i = 0; i < n; ++i) {
        const std::string star = path + "/S" + std::to_string(i);
        refs.push_back({{"Star", Ref(star)}, {"StarImage", Ref(star + "/On")}});
    }
    return refs;
}

// The alpha is fixed at 1, so a test can tell the colours apart by their r, g and b alone.
Json Colour(float r, float g, float b) { return {{"r", r}, {"g", g}, {"b", b}, {"a", 1}}; }

// Builds one hero-and-troop slot. References are written from the root of the card template and
// not from the slot, so the node has to be placed under "Slots" with this same name for them to
// resolve.
Json SlotNode(const std::string& name, float x) {
    const std::string p = "Slots/" + name + "/";
    const std::string hero = p + "Hero/";
    // Every path here needs a node of the same name in the tree built below. The row sizes (6
    // stars, 5 quality marks, 3 steps, 5 troop stars) are also the bounds of the counting loops in
    // the tests, so a change here has to be made there too.
    Json fields = {{"EmptyDisplay", Ref(p + "Empty")},
                   {"HeroPanel", Ref(p + "Hero")},
                   {"HeroButton", Ref(p + "Hero", "engine::Button")},
                   {"HeroAvatarImage", Ref(hero + "Avatar", "engine::Image")},
                   {"HeroBgImage", Ref(hero + "Bg", "engine::Image")},
                   {"HeroLevelText", Ref(hero + "Level", "engine::Text")},
                   {"HeroPowerText", Ref(hero + "Power", "engine::Text")},
                   {"StarLists", StarRefs(hero + "Stars", 6)},
                   {"SpStarLists", StarRefs(hero + "SpStars", 6)},
                   {"StarsContent", Ref(hero + "Stars")},
                   {"SpStarsContent", Ref(hero + "SpStars")},
                   {"StarQuality", Refs(hero + "Quality", "Q", 5)},
                   {"Ascensions", Refs(hero + "Asc", "A", 3)},
                   {"MaxAscensions", Refs(hero + "Asc", "M", 3)},
                   {"SpAscensions", Refs(hero + "SpAsc", "A", 3)},
                   {"SpMaxAscensions", Refs(hero + "SpAsc", "M", 3)},
                   {"AscensionsContent", Ref(hero + "Asc")},
                   {"SpAscensionsContent", Ref(hero + "SpAsc")},
                   {"GrowStarTimes", Ref(hero + "Grow/Step", "engine::Text")},
                   {"GrowStarBg", Ref(hero + "Grow")},
                   {"ShowGrowStarTimesColors", Json::array({Colour(1, 0, 0), Colour(0, 1, 0), Colour(0, 0, 1)})},
                   {"HeroTalentLevelView", Ref(hero + "Talent", "HeroTalentLevelView")},
                   {"TroopPanel", Ref(p + "Troop")},
                   {"TroopLevelText", Ref(p + "Troop/Level", "engine::Text")},
                   {"TroopImage", Ref(p + "Troop/Image", "engine::Image")},
                   {"TroopStars", Refs(p + "Troop/Stars", "T", 5)},
                   {"EquipmentPanel", Ref(p + "Equipment")}};
    // One child named On per star, the lit image that StarRefs points to.
    Json star = Json::array({Node("On")});
    // A0 to A2 (steps reached) and M0 to M2 (steps attainable) end up as siblings in one list.
    // That list fills both the ordinary and the SP row, which is why the two rows use the same
    // prefixes under different parents.
    Json ascensions = Row("A", 3);
    for (const Json& frame : Row("M", 3)) ascensions.push_back(frame);
    // The talent badge is a component of its own with its own references, and these too are full
    // paths from the template root.
    Json talent = Node("Talent", 0, 0,
                       Json::array({{{"type", "HeroTalentLevelView"},
                                     {"fields",
                                      {{"TalentBack", Ref(hero + "Talent/Back", "engine::Image")},
                                       {"TalentLevelText", Ref(hero + "Talent/Level", "engine::Text")}}}}}),
                       Json::array({ImageNode("Back"), TextNode("Level")}));
    // The order matters little, but the names must match the fields above. Grow carries an image
    // besides its text child, because the step's badge is tinted and the slot test reads that
    // colour.
    Json heroChildren = Json::array(
        {ImageNode("Bg"), ImageNode("Avatar"), TextNode("Level"), TextNode("Power"),
         Node("Stars", 0, 0, Json::array(), Row("S", 6, star)), Node("SpStars", 0, 0, Json::array(), Row("S", 6, star)),
         Node("Quality", 0, 0, Json::array(), Row("Q", 5)), Node("Asc", 0, 0, Json::array(), ascensions),
         Node("SpAsc", 0, 0, Json::array(), ascensions),
         Node("Grow", 0, 0, Json::array({{{"type", "engine::Image"}}}), Json::array({TextNode("Step")})), talent});
    Json troop =
        Node("Troop", 0, 0, Json::array(),
             Json::array({ImageNode("Image"), TextNode("Level"), Node("Stars", 0, 0, Json::array(), Row("T", 5))}));
    // Hero is a button node, so a test can ask whether the slot is clickable. The x given by the
    // caller keeps neighbouring slots apart.
    return Node(name, x, -300, Json::array({{{"type", "PlayerInfoHeroAndTroopItemCard"}, {"fields", fields}}}),
                Json::array({Node("Empty"), ButtonNode("Hero", 0, 0, heroChildren), troop, Node("Equipment")}));
}

// The smallest card the view can be bound to: one close button, two slots, the two position
// buttons and one achievement row as a template. Paths used in the tests are this tree's node
// names appended to kCard.
Json CardTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"StartPanel", Ref("Start")},
                   {"InfoPanel", Ref("Info")},
                   {"NameText", Ref("Info/Name", "engine::Text")},
                   {"OnlineMark", Ref("Info/Online")},
                   {"OnlineText", Ref("Info/Seen", "engine::Text")},
                   {"TeamTitleText", Ref("TeamTitle", "engine::Text")},
                   {"TeamPowerText", Ref("Info/Power", "engine::Text")},
                   {"SlotCards", Json::array({Ref("Slots/S0", "PlayerInfoHeroAndTroopItemCard"),
                                              Ref("Slots/S1", "PlayerInfoHeroAndTroopItemCard")})},
                   {"AllianceBlock", Ref("Info/Alliance")},
                   {"NoAllianceText", Ref("Info/NoAlliance")},
                   {"PositionText", Ref("Info/Alliance/Position", "engine::Text")},
                   {"KickButton", Ref("Kick", "engine::Button")},
                   {"AppointButton", Ref("Appoint", "engine::Button")},
                   {"AppointText", Ref("Appoint/Label", "engine::Text")},
                   {"AchievementParent", Ref("Achievements")},
                   {"AchievementTemplate", Ref("Achievements/Row", "PlayerAchievementItemCard")}};
    // The pattern for achievement rows. Title and Data are looked up by name on each row that the
    // test finds under Achievements, so the names matter there as well as in the references.
    Json row = Node("Row", 0, 0,
                    Json::array({{{"type", "PlayerAchievementItemCard"},
                                  {"fields",
                                   {{"TitleText", Ref("Achievements/Row/Title", "engine::Text")},
                                    {"DataText", Ref("Achievements/Row/Data", "engine::Text")}}}}}),
                    Json::array({TextNode("Title"), TextNode("Data")}));
    // The pattern itself stays inactive. The achievement test collects active rows only, so the
    // pattern is not counted as a result.
    row["active"] = false;
    return Template(Node(
        "PlayerInfoPopupView", 0, 0, Json::array({{{"type", "PlayerInfoPopupView"}, {"fields", fields}}}),
        Json::array({ButtonNode("Close", 450, 850), Node("Start"),
                     Node("Info", 0, 0, Json::array(),
                          Json::array({TextNode("Name"), Node("Online"), TextNode("Seen"), TextNode("Power"),
                                       Node("Alliance", 0, 0, Json::array(), Json::array({TextNode("Position")})),
                                       Node("NoAlliance")})),
                     TextNode("TeamTitle"),
                     Node("Slots", 0, 0, Json::array(), Json::array({SlotNode("S0", -200), SlotNode("S1", 200)})),
                     ButtonNode("Kick", -300, 600), ButtonNode("Appoint", 300, 600, Json::array({TextNode("Label")})),
                     Node("Achievements", 0, 0, Json::array(), Json::array({row}))})));
}

// The confirmation in its smallest form. Wait, Confirm and Close are separate nodes because the
// tests check each of them on its own before, during and after the reply.
Json ConfirmTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"InfoText", Ref("Text", "engine::Text")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")},
                   {"WaitNode", Ref("Wait")}};
    return Template(Node(
        "AllianceChangeJurisdictionConfirmPopupView", 0, 0,
        Json::array({{{"type", "AllianceChangeJurisdictionConfirmPopupView"}, {"fields", fields}}}),
        Json::array({ButtonNode("Close", 450, 850), TextNode("Text"), ButtonNode("Confirm", 0, -300), Node("Wait")})));
}

class PlayerInfoPopupViewTest : public ScreensFixture {
protected:
    // The base set-up has to run first, since everything below uses its members. Templates are
    // stored under the path the registry gives for each view, so both views must be registered:
    // the result of Find is dereferenced without a check.
    void SetUp() override {
        ScreensFixture::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(PlayerInfoPopupView::Name)->path), CardTemplate().dump());
        h.Content().Put(std::string(ScreenRegistry::Find(AllianceChangeJurisdictionConfirmPopupView::Name)->path),
                        ConfirmTemplate().dump());
        // The version dialogue gets only a generic screen. The test needs no more than whether it
        // is open and which parameter it was given.
        ui->AddScreenTemplate(PlayerInfoPopupView::VersionDialogName);
        // Only these keys have text. Other keys appear in the expectations as a tilde and the key,
        // such as "~ui_dismiss", so a test can name the exact key without depending on wording.
        testsupport::LoadLanguage(
            {"promote_demote_member_info={0} to {1}\nkick_member_info=Kick {0}?\npos_7=Member\n"
             "cfg_stage_progress={0}-{1}\nach_tower=Tower\nach_season=Season\n"
             "ach_hard=Hard\nach_hold=Hold\n"});
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero3", 3, "1", 3));
        data.HeroSection();
    }

    // The viewer "p1" at the position in "a7", and the members given (id to position) beside him.
    void Viewer(const std::string& position, const Json& others, Json player = Json::object()) {
        // The player object is taken by value, so adding the alliance leaves the caller's copy as
        // it was. The session is started before the member list is fetched.
        player["alliance_id"] = "a7";
        Start(player);
        Json members = {{"p1", Member("p1")}};
        Json positions = {{"p1", position}};
        // Ids are written over what is already there, so an entry "p1" among the others would
        // replace the viewer's own position.
        for (auto it = others.begin(); it != others.end(); ++it) {
            members[it.key()] = Member(it.key());
            positions[it.key()] = it.value();
        }
        Fetch(ShowReply(members, positions));
    }
    // The profile of a member of the viewer's alliance. Entries in extra replace whole top-level
    // keys and are not merged: passing "player_info" would drop the nickname and login times.
    // Tests that change a nested value therefore edit the returned object.
    static Json Profile(const std::string& position, Json extra = Json::object()) {
        Json reply = {
            {"player_info", {{"nickname", "n-p2"}, {"level", 4}, {"last_login_time", 10}, {"last_logout_time", 20}}},
            {"alliance_info", {{"alliance_id", "a7"}, {"alliance_name", "Rooks"}, {"flag", "0"}, {"icon", "0"}}},
            {"position", position}};
        for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
        return reply;
    }
    // Opens the card of the player and answers with the profile.
    PlayerInfoPopupView* ShowCard(const Json& profile, const std::string& playerId = "p2",
                                  const std::string& arenaId = "") {
        // The reply is set before the card is opened, because opening it sends the request.
        server->Reply("show_player", profile);
        ViewHelper::ShowPlayerPopInfoView(playerId, "n-" + playerId, arenaId, GdsEnumSpecialTeamType::None, "");
        // Real time for the profile's reply, which a loaded machine can hold back for many frames.
        EXPECT_TRUE(h.RunUntilExternal([&] { return Card() && Card()->GetNode()->ActiveInHierarchy(); },
                                       std::chrono::seconds(10)));
        SettleAll();
        return Card();
    }
    // Gives the view even while its node is hidden, and null when there is none. Use CardOpen to
    // ask whether it is showing.
    PlayerInfoPopupView* Card() { return Screen<PlayerInfoPopupView>(UiLayerEnum::Popup, PlayerInfoPopupView::Name); }
    bool CardOpen() { return Card() && Card()->GetNode()->ActiveInHierarchy(); }
    // Unlike Card, this gives null for a hidden confirmation as well as a missing one, so
    // comparing with null is enough to state that no confirmation is showing.
    AllianceChangeJurisdictionConfirmPopupView* Confirm() {
        auto* view = Screen<AllianceChangeJurisdictionConfirmPopupView>(
            UiLayerEnum::Popup, AllianceChangeJurisdictionConfirmPopupView::Name);
        return view && view->GetNode()->ActiveInHierarchy() ? view : nullptr;
    }
    // Run between the cases of a loop. The tips are emptied last, after the frames have run, so
    // that a tip raised while closing does not count against the next case.
    void CloseAll() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        tips.clear();
    }
};

TEST_F(PlayerInfoPopupViewTest, ThePositionButtonsFollowTheViewersAndTheShownPlayersPositions) {
    struct Case {
        const char* viewer;
        const char* shown;
        bool buttons;
    };
    // A larger number is a lower position. The leader (0) acts on all the positions tried; 1 acts
    // on those below but not on another 1; 2 acts on 6 and 7 but not on 5, although 5 is lower; 3
    // and 4 act on nobody.
    const Case cases[] = {{"0", "1", true},  {"0", "7", true}, {"1", "1", false}, {"1", "2", true},  {"1", "7", true},
                          {"2", "5", false}, {"2", "6", true}, {"2", "7", true},  {"3", "7", false}, {"4", "7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.viewer) + " on " + c.shown);
        Viewer(c.viewer, {{"p2", c.shown}});
        ShowCard(Profile(c.shown));
        // The last request is the one of interest, because starting the session and fetching the
        // members come before it in the trace.
        EXPECT_EQ(TakeRequests().back(), R"(show_player {"player_id":"p1","show_player_id":"p2"})");
        EXPECT_EQ(Active(std::string(kCard) + "Kick"), c.buttons);
        EXPECT_EQ(Active(std::string(kCard) + "Appoint"), c.buttons);
        if (c.buttons) {
            // Position 7 is the lowest, so there is nothing to dismiss to and the button offers an
            // appointment. From any other position it offers the dismissal.
            EXPECT_EQ(TextAt(std::string(kCard) + "Appoint/Label"),
                      std::string(c.shown) == "7" ? "~ui_appointment" : "~ui_dismiss");
        }
        CloseAll();
    }
    // Neither on the viewer himself nor on a player of another alliance.
    Viewer("0", {{"p2", "3"}});
    ShowCard(Profile("0"), "p1");
    EXPECT_FALSE(Active(std::string(kCard) + "Kick"));
    CloseAll();
    // Position 3 is one the leader could act on, so only the different alliance id (a8 against a7)
    // can hide the buttons. The alliance block still shows, because the player does have an
    // alliance.
    Json other = Profile("3");
    other["alliance_info"]["alliance_id"] = "a8";
    ShowCard(other);
    EXPECT_FALSE(Active(std::string(kCard) + "Kick"));
    EXPECT_TRUE(Active(std::string(kCard) + "Info/Alliance"));
}

TEST_F(PlayerInfoPopupViewTest, TheAppointmentOfAnOfficerAsksToDismissToMember) {
    Viewer("0", {{"p2", "3"}});
    ShowCard(Profile("3"));
    // For an officer the button leads straight to the confirmation with the target already set to
    // 7. "{0} to {1}" is filled with the nickname and the text of pos_7, giving "n-p2 to Member".
    Tap(std::string(kCard) + "Appoint");
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(Confirm()->ChangeValue(), 7);
    EXPECT_EQ(Confirm()->PlayerId(), "p2");
    EXPECT_EQ(TextAt(std::string(kConfirm) + "Text"), "n-p2 to Member");
}

TEST_F(PlayerInfoPopupViewTest, AChosenPositionNeedsRoomAndAuthority) {
    struct Case {
        const char* what;
        const char* viewer;
        const char* shown;
        int holdersOfChoice;  // other members already holding the chosen position
        int chosen;
        // No value means the choice is refused. The tip must then be set, as the refused branch
        // builds a string from it; where the choice is confirmed it is null and is not read.
        std::optional<int> confirmed;
        const char* tip;
    };
    // Rows come in pairs around each limit. Position 1 has two places: with one holder the choice
    // passes, with two it is full. Position 2 has one place, and position 6 has thirty, so 29
    // holders pass and 30 do not. Position 0 goes through although the viewer holds it, since
    // choosing it is a transfer, and it is open to the leader alone. Returning to 7 is accepted
    // from an officer.
    const Case cases[] = {
        {"the second of position 1", "0", "7", 1, 1, 1, nullptr},
        {"a third of position 1", "0", "7", 2, 1, std::nullopt, "~ui_position_is_full"},
        {"a second of position 2", "0", "7", 1, 2, std::nullopt, "~ui_position_is_full"},
        {"the 30th of position 6", "0", "7", 29, 6, 6, nullptr},
        {"a 31st of position 6", "0", "7", 30, 6, std::nullopt, "~ui_position_is_full"},
        {"a transfer by the leader", "0", "7", 0, 0, 0, nullptr},
        {"a transfer by an officer", "1", "7", 0, 0, std::nullopt, "~ui_beyond_your_authority"},
        {"back to member", "1", "4", 0, 7, 7, nullptr},
        {"outside the positions", "0", "7", 0, 8, std::nullopt, "~ui_beyond_your_authority"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json others = {{"p2", c.shown}};
        // The holders are extra members h0, h1 and so on, apart from the viewer and the shown
        // player. For "a 31st of position 6" that makes h0 to h29, all at "6".
        for (int i = 0; i < c.holdersOfChoice; ++i) others["h" + std::to_string(i)] = std::to_string(c.chosen);
        Viewer(c.viewer, others);
        ShowCard(Profile(c.shown));
        // The choice is announced directly on the shared event, as the float does when a button is
        // tapped. The float is not part of this card template, and the card has to be open already
        // to hear it.
        AlliancePositionFloatView::AlliancePositionChange.Invoke(c.chosen);
        h.StepFrames(3);
        if (c.confirmed) {
            ASSERT_NE(Confirm(), nullptr);
            EXPECT_EQ(Confirm()->ChangeValue(), *c.confirmed);
            EXPECT_TRUE(tips.empty());
        } else {
            EXPECT_EQ(Confirm(), nullptr);
            EXPECT_EQ(tips, (std::vector<std::string>{c.tip}));
        }
        CloseAll();
    }
    // Choosing the position the player holds changes nothing: the card closes.
    Viewer("0", {{"p2", "7"}});
    ShowCard(Profile("7"));
    AlliancePositionFloatView::AlliancePositionChange.Invoke(7);
    h.StepFrames(3);
    EXPECT_FALSE(CardOpen());
    EXPECT_EQ(Confirm(), nullptr);
}

TEST_F(PlayerInfoPopupViewTest, TheFloatShowsTheOfferedPositionsAndAnnouncesTheChoice) {
    Start(Json::object());
    // The float is built on a bare node in the pop-up layer and driven alone, without a card or a
    // template.
    engine::Node* node = ui->Layer(UiLayerEnum::Popup)->CreateChild("Float");
    node->Rect().sizeDelta = {1000, 1000};
    auto* positions = node->AddComponent<AlliancePositionFloatView>();
    // The index of a button in the list is the position it stands for, so the order of push_back
    // matters. Centres are 100 apart and buttons 80 wide, so none overlap: P0 is at -400 and P6,
    // tapped below, at 200.
    for (int i = 0; i < 8; ++i) {
        engine::Node* b = node->CreateChild("P" + std::to_string(i));
        b->Rect().sizeDelta = {80, 40};
        b->Rect().anchoredPosition = {-400.0f + 100.0f * static_cast<float>(i), 0};
        b->AddComponent<engine::Image>();
        positions->PositionButtons.push_back(b->AddComponent<engine::Button>());
    }
    h.Step();
    // Position 2 may offer only 6, so of the eight buttons only the one at index 6 stays active.
    positions->SetData(PlayerInfoPopupView::OfferedPositions(2));
    std::vector<bool> shown;
    for (const auto& b : positions->PositionButtons) shown.push_back(b->GetNode()->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, false, true, false}));
    // The leader's list includes 0, the transfer of his own position. Position 7 is in none of
    // these lists; a player gets back to it through the dismissal.
    EXPECT_EQ(PlayerInfoPopupView::OfferedPositions(0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(PlayerInfoPopupView::OfferedPositions(1), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(PlayerInfoPopupView::OfferedPositions(3).empty());
    std::vector<int32_t> heard;
    // The handle is kept in a variable for the rest of the test. It is declared after the vector
    // that the handler writes to, so it is destroyed first and the handler does not outlive its
    // target.
    auto subscription =
        AlliancePositionFloatView::AlliancePositionChange.Subscribe([&](int32_t p) { heard.push_back(p); });
    Tap("Popup/Float/P6");
    // One tap is heard exactly once, with the button's index as the value, and the float then
    // hides itself.
    EXPECT_EQ(heard, (std::vector<int32_t>{6}));
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(PlayerInfoPopupViewTest, AConfirmedKickWaitsForTheReplyWhichClosesTheCardAndTheConfirmation) {
    Viewer("0", {{"p2", "5"}});
    ShowCard(Profile("5"));
    // Drops the requests made while opening the card, so that the whole trace can be compared with
    // a single request further down.
    TakeRequests();
    // Holds back the first appoint_member reply. Without this the waiting state could be over
    // before the test looks at it.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "appoint_member"});
    Tap(std::string(kCard) + "Kick");
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(TextAt(std::string(kConfirm) + "Text"), "Kick n-p2?");
    EXPECT_FALSE(Active(std::string(kConfirm) + "Wait"));
    Tap(std::string(kConfirm) + "Confirm");
    // Waits on the server's own count, because the request reaches it outside the frame steps.
    // Once the count is 1 the request has arrived and its reply has not been sent, so the checks
    // below see the wait itself.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Active(std::string(kConfirm) + "Wait"));
    EXPECT_FALSE(Active(std::string(kConfirm) + "Confirm"));
    // While the reply is outstanding the confirmation can be neither repeated nor closed, and the
    // card behind it stays open.
    EXPECT_FALSE(Clickable(std::string(kConfirm) + "Close"));
    EXPECT_TRUE(CardOpen());
    // A kick goes out as an appointment to position "-1". Comparing the whole trace also shows
    // that one tap sent one request.
    EXPECT_EQ(TakeRequests(), (Trace{R"(appoint_member {"player_id":"p1","member_id":"p2","position":"-1"})"}));

    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_FALSE(CardOpen());
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_operation_success"}));
}

TEST_F(PlayerInfoPopupViewTest, ARefusedAppointmentHandsTheConfirmationItsButtonsBack) {
    Viewer("0", {{"p2", "5"}});
    ShowCard(Profile("5"));
    // A code the common handling only shows as a tip, leaving the pop-ups open.
    server->Reply("appoint_member", Json{{"status", 30030}});
    Tap(std::string(kCard) + "Kick");
    ASSERT_NE(Confirm(), nullptr);
    Tap(std::string(kConfirm) + "Confirm");
    SettleAll();
    // Asserted a second time because the refusal must leave the same confirmation open; the checks
    // below are about its restored buttons.
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_FALSE(Active(std::string(kConfirm) + "Wait"));
    EXPECT_TRUE(Clickable(std::string(kConfirm) + "Confirm"));
    EXPECT_TRUE(Clickable(std::string(kConfirm) + "Close"));
    EXPECT_TRUE(CardOpen());
    // The event is shared by all views, so a handler left on it after a refusal would answer to
    // the next appointment as well.
    EXPECT_TRUE(ViewRespondListener::AllianceUserAppointEvent.Empty()) << "no handler left waiting";
}

TEST_F(PlayerInfoPopupViewTest, TheTeamTitleFollowsTheArena) {
    Viewer("0", Json::object());
    for (const auto& [arena, title] :
         {std::pair{"1001", "~ui_rank_arena_defense_team"}, std::pair{"2001", "~ui_defense_team"},
          std::pair{"", "~ui_default_display_team"}}) {
        SCOPED_TRACE(arena);
        ShowCard(Profile("7"), "p2", arena);
        EXPECT_EQ(TextAt(std::string(kCard) + "TeamTitle"), title);
        const std::string sent = TakeRequests().back();
        // Both sides are booleans, so one line covers the id being sent and its being left out.
        // For arena 1001 the text looked for is "arena_id":"1001".
        EXPECT_EQ(sent.find(std::string(R"("arena_id":")") + arena + "\"") != std::string::npos, *arena != 0) << sent;
        CloseAll();
    }
}

TEST_F(PlayerInfoPopupViewTest, AchievementRowsFollowTheDictionaryAndSkipTheEmptyOnes) {
    auto achievement = std::make_shared<::Achievement>();
    // Maps fields of the profile to label keys, in the order the rows are expected. The last key
    // matches no field of the profile but has a label that exists, so a row for it could only come
    // from ignoring the missing value.
    for (const auto& [key, label] :
         {std::pair{"trial_tower_floor", "ach_tower"}, std::pair{"season_one_progress", "ach_season"},
          std::pair{"season_one_hard_progress", "ach_hard"}, std::pair{"stronghold_level", "ach_hold"},
          std::pair{"unknown", "ach_hold"}})
        achievement->AchievementDictionary.insert_or_assign(key, label);
    // Placed in the design data before the session starts and the card is opened.
    data.PlayerSection().Achievement = achievement;
    Viewer("0", Json::object());
    Json profile = Profile("7");
    // Edited in the nested object, since passing it through extra would replace all of
    // player_info.
    profile["player_info"]["stronghold_lvl"] = 9;
    ShowCard(profile);
    std::vector<std::string> rows;
    for (engine::Node* row : Find(std::string(kCard) + "Achievements")->Children())
        if (row->ActiveSelf())
            rows.push_back(row->Find("Title")->GetComponent<engine::Text>()->text + "=" +
                           row->Find("Data")->GetComponent<engine::Text>()->text);
    // The profile sends no stage at all, yet the season row reads 1-1 while the tower and hard
    // rows are left out. The stronghold row takes the 9 set above, under a key spelt differently
    // from the profile's field.
    EXPECT_EQ(rows, (std::vector<std::string>{"Season=1-1", "Hold=9"}));
    Json unknownStage = profile;
    // The dictionary has no entry for season two, so the error is logged for the stage itself and
    // does not depend on a row being shown.
    unknownStage["player_info"]["season_two_progress"] = "nowhere";
    CloseAll();
    ShowCard(unknownStage);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no campaign position for stage \"nowhere\""));
}

TEST_F(PlayerInfoPopupViewTest, AnOlderViewerWithTheCheckOnGetsTheVersionDialogue) {
    // Chosen so that the parts must be compared as numbers: 2 is less than 10, which makes 1.2.0
    // the older one, while a comparison as text would put 1.10.0 first.
    h.Engine().GetApplication().SetVersion("1.2.0");
    // Counts the show_player requests over both rounds, because the fault names which request to
    // hold: the first in round one and the second in round two.
    int32_t shown = 0;
    for (const auto& [check, opensDialogue] : {std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(check);
        Viewer("0", Json::object());
        // The entry keyed "16" switches the check. It is set on the user after the session has
        // started and before the card is opened.
        Dict<bool> switches;
        switches.insert_or_assign("16", check);
        user->FunctionStarted = switches;
        // The reply that opens the dialogue closes the card at once, so it is held until the card is seen open.
        server->AddFault({testsupport::GameServer::FaultKind::Hold, ++shown, "show_player"});
        server->Reply("show_player", Profile("7", {{"last_client_version", "1.10.0"}}));
        // Opened directly and not through ShowCard, which would settle the screens before the held
        // reply could be released.
        ViewHelper::ShowPlayerPopInfoView("p2", "n-p2", "", GdsEnumSpecialTeamType::None, "");
        ASSERT_TRUE(h.RunUntilExternal([&] { return CardOpen() && server->HeldCount() == 1; }, 10s));
        server->ReleaseHeld();
        SettleAll();
        EXPECT_EQ(Open(PlayerInfoPopupView::VersionDialogName), opensDialogue);
        EXPECT_EQ(CardOpen(), !opensDialogue);
        if (opensDialogue) {
            // The pointer form of any_cast gives null for a parameter of another type, so a wrong
            // type fails the assertion below and does not throw.
            const auto* version =
                std::any_cast<std::string>(&ui->Screen(PlayerInfoPopupView::VersionDialogName)->LastParam);
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(*version, "1.10.0");
        }
        CloseAll();
    }
}

TEST_F(PlayerInfoPopupViewTest, AHeroTheViewerLacksShowsUnknownPowerAndAnUnclickableSlot) {
    Viewer("0", Json::object());
    // The team maps slot numbers to hero ids, and the ids are looked up among the heroes sent with
    // the profile. Here h1 is of a known design, while "lost" has no row in the viewer's design
    // data.
    const Json team = {{"id", "1"}, {"heroes", {{"0", "h1"}, {"1", "h2"}}}, {"troops", Json::object()}};
    ShowCard(Profile("7", {{"team", team},
                           {"heroes",
                            {{"h1", {{"id", "h1"}, {"base_id", "hero3"}, {"level", 5}, {"ascension_level", 1}}},
                             {"h2", {{"id", "h2"}, {"base_id", "lost"}, {"level", 6}}}}}}));
    // One unknown hero is enough to make the power of the whole team unknown, even though the
    // other hero is known.
    EXPECT_EQ(TextAt(std::string(kCard) + "Info/Power"), "????");
    ASSERT_EQ(Card()->SlotCards.size(), 2u);
    ASSERT_NE(Card()->SlotCards[1].Get(), nullptr);
    ASSERT_NE(Card()->Record(), nullptr);
    // The record keeps both heroes, so the unknown one is not dropped when the reply is read; only
    // its display differs.
    ASSERT_NE(Card()->Record()->Team, nullptr);
    ASSERT_TRUE(Card()->Record()->Heroes.has_value());
    EXPECT_EQ(Card()->Record()->Heroes->size(), 2u);
    EXPECT_TRUE(Active(std::string(kCard) + "Slots/S1"));
    // The level 6 was sent but is not shown. The known hero beside it keeps its level and stays
    // clickable, so the fallback applies per slot.
    EXPECT_EQ(TextAt(std::string(kCard) + "Slots/S1/Hero/Level"), "??");
    EXPECT_FALSE(Clickable(std::string(kCard) + "Slots/S1/Hero"));
    EXPECT_TRUE(Clickable(std::string(kCard) + "Slots/S0/Hero"));
    EXPECT_EQ(TextAt(std::string(kCard) + "Slots/S0/Hero/Level"), "5");
    CloseAll();

    ShowCard(Profile(
        "7", {{"team", {{"id", "1"}, {"heroes", {{"0", "h1"}}}, {"troops", Json::object()}}},
              {"heroes", {{"h1", {{"id", "h1"}, {"base_id", "hero3"}, {"level", 5}, {"ascension_level", 1}}}}}}));
    EXPECT_FALSE(Active(std::string(kCard) + "Slots/S1")) << "a slot without a hero is hidden";
}

TEST_F(PlayerInfoPopupViewTest, APositionThatIsNotANumberReadsAsNoAlliance) {
    Viewer("0", {{"p2", "5"}});
    ShowCard(Profile("x"));
    // The reply still carries alliance a7 and its name. The unreadable position alone decides, and
    // the error in the log is the only trace of the bad value.
    EXPECT_EQ(Card()->ChangeValue(), PlayerInfoPopupView::NoAlliance);
    EXPECT_FALSE(Active(std::string(kCard) + "Info/Alliance"));
    EXPECT_TRUE(Active(std::string(kCard) + "Info/NoAlliance"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "position \"x\" is not a number"));
}

TEST_F(PlayerInfoPopupViewTest, TheSlotCardShowsStarsQualityAscensionGrowStepTalentAndTroopStars) {
    // An SP hero is an ordinary row with the flag set afterwards. Its element 2 is what the badge
    // colour check near the end relies on.
    auto sp = testsupport::PlayerDesignData::HeroRow("hero5sp", 5, "0", 2);
    sp["is_after_sp"] = 1;
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero4o", 4, "0", 1));
    data.Add("Hero", sp);
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("card2", 3, "2", 1));
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("troop2", 2, 1));
    data.TroopSection();
    // Content for the addresses the slot asks for, so that portraits, the talent badge's back and
    // the grey material can load. "a.png" is the portrait expected later for both the hero and the
    // troop.
    h.Content().Put(HeroTalentLevelView::TalentBackAddress, "sprite");
    for (const char* sprite : {"a.png", GetSpriteUtil::DefaultHeroAvatar}) h.Content().Put(sprite, "sprite");
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    Viewer("7", Json::object());
    ShowCard(Profile("7"));
    PlayerInfoHeroAndTroopItemCard* slot = Card()->SlotCards[0].Get();
    ASSERT_NE(slot, nullptr);
    slot->GetNode()->SetActive(true);  // the shown team is empty; the card is driven here
    const std::string hero = std::string(kCard) + "Slots/S0/Hero/";
    // Counts the nodes' own flags and ignores their parents. Marks inside a hidden row are
    // therefore still counted, which is what allows the step counts to be checked for the SP hero,
    // whose whole row is hidden.
    auto shown = [&](const std::string& row, const std::string& prefix, int n) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += Find(hero + row + "/" + prefix + std::to_string(i))->ActiveSelf() ? 1 : 0;
        return count;
    };
    // The expected number of attainable steps is read from the design data and not written down
    // here. A missing hero gives -1, which no count can equal, so the check fails.
    auto maxAscend = [](const char* id) {
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, id);
        return design ? design->GetMaxAscend() : -1;
    };

    struct Case {
        const char* baseId;
        // The tens are the star and the units the step grown towards the next: 32 lights three
        // stars with "+2", 53 lights five with "+3", and 40 lights four with no step.
        int32_t growStar;
        int32_t ascension;
        const char* talent;
        const char* stars;  // the star row shown, "Stars" or "SpStars"
        int frames;
        int lit;
        int quality;       // the one mark shown, -1 for none
        const char* step;  // the grow-star step, empty when hidden
        bool stepsRow;
        const char* badge;  // the talent badge's level, empty when hidden
    };
    const Case cases[] = {
        // Not an ordinary hero: its own stars; the step on every type but the skill card.
        {"hero3", 32, 1, "", "Stars", 3, 3, -1, "+2", true, ""},
        // Ordinary from three stars: the ceiling framed, the grown stars lit, the star's quality.
        {"hero4o", 40, 2, "", "Stars", 4, 4, 3, "", true, ""},
        // An SP hero: its own rows, the last quality; a set talent layer hides the steps.
        {"hero5sp", 53, 1, "0012", "SpStars", 6, 5, 4, "+3", false, "3"},
        {"card2", 31, 0, "", "Stars", 3, 3, -1, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        auto record = std::make_shared<HeroData>();
        record->Id = "h-" + std::string(c.baseId);
        record->BaseId = c.baseId;
        record->Level = 9;
        record->GrowStar = c.growStar;
        record->AscensionLevel = c.ascension;
        if (*c.talent) record->SetTalent(c.talent);
        // The same slot is filled again for each case without a reset, so SetData also has to hide
        // what the previous hero left. After hero5sp, for instance, card2 must bring back the
        // ordinary rows and clear the step and the talent badge.
        slot->SetData("PlayerInfoPopupView", record, nullptr, nullptr, false);
        const std::string other = std::string(c.stars) == "Stars" ? "SpStars" : "Stars";
        EXPECT_TRUE(Active(hero + c.stars));
        EXPECT_FALSE(Active(hero + other));
        int frames = 0;
        int lit = 0;
        for (int i = 0; i < 6; ++i) {
            const std::string star = hero + c.stars + "/S" + std::to_string(i);
            frames += Active(star) ? 1 : 0;
            // A lit image counts only together with its frame, so one left on inside a hidden star
            // does not add to the number.
            lit += Active(star + "/On") && Active(star) ? 1 : 0;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(lit, c.lit);
        // With quality -1 the right side is false for every index, so all five marks must be
        // hidden. Otherwise exactly the one at that index shows.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Active(hero + "Quality/Q" + std::to_string(i)), i == c.quality) << i;
        // Star rows and step rows change together: SpStars goes with SpAsc and Stars with Asc. The
        // row of the other kind must be hidden in either case.
        const std::string asc = std::string(c.stars) == "Stars" ? "Asc" : "SpAsc";
        EXPECT_EQ(Active(hero + asc), c.stepsRow);
        EXPECT_FALSE(Active(hero + (asc == "Asc" ? "SpAsc" : "Asc")));
        EXPECT_EQ(shown(asc, "A", 3), c.ascension);
        EXPECT_EQ(shown(asc, "M", 3), maxAscend(c.baseId));
        EXPECT_EQ(Active(hero + "Grow"), *c.step != 0);
        if (*c.step) {
            EXPECT_EQ(TextAt(hero + "Grow/Step"), c.step);
        }
        EXPECT_EQ(Active(hero + "Talent/Level"), *c.badge != 0);
        if (*c.badge) {
            EXPECT_EQ(TextAt(hero + "Talent/Level"), c.badge);
        }
    }
    // The step's badge takes the colour of the hero's element: element 2 is the second colour.
    engine::Image* badge = Find(hero + "Grow")->GetComponent<engine::Image>();
    ASSERT_NE(badge, nullptr);
    // The record has no talent set and a grow star of 51, so a step of 1 remains and the badge
    // being tinted is one in use.
    slot->SetData(
        "PlayerInfoPopupView",
        [] {
            auto record = std::make_shared<HeroData>();
            record->Id = "h";
            record->BaseId = "hero5sp";
            record->GrowStar = 51;
            return record;
        }(),
        nullptr, nullptr, false);
    EXPECT_EQ(badge->color.g, 1.0f);
    EXPECT_EQ(badge->color.r, 0.0f);

    // The portrait of a known hero, in colour.
    h.StepFrames(3);
    engine::Image* avatar = Find(hero + "Avatar")->GetComponent<engine::Image>();
    EXPECT_EQ(avatar->sprite.address, "a.png");
    EXPECT_EQ(avatar->material, nullptr);

    // A hero the viewer lacks: the default portrait greyed; no stars, quality, steps, step or badge. A troop
    // shows its portrait and its design's stars.
    auto lost = std::make_shared<HeroData>();
    lost->Id = "h-lost";
    lost->BaseId = "lost";
    // Values that would light stars and show steps and a step badge on a known hero, so their
    // absence comes from the missing design and not from an empty record.
    lost->GrowStar = 42;
    lost->AscensionLevel = 2;
    auto troop = std::make_shared<TroopData>();
    troop->BaseId = "troop2";
    troop->Level = 4;
    slot->SetData("PlayerInfoPopupView", lost, troop, nullptr, false);
    EXPECT_EQ(shown("Stars", "S", 6), 0);
    EXPECT_EQ(shown("SpStars", "S", 6), 0);
    EXPECT_EQ(shown("Quality", "Q", 5), 0);
    // Neither count can be negative, so a sum of 0 means that both kinds of mark are off by their
    // own flags.
    EXPECT_EQ(shown("Asc", "A", 3) + shown("Asc", "M", 3), 0);
    EXPECT_FALSE(Active(hero + "Grow"));
    EXPECT_FALSE(Active(hero + "Talent/Level"));
    h.StepFrames(3);
    EXPECT_EQ(avatar->sprite.address, GetSpriteUtil::DefaultHeroAvatar);
    EXPECT_NE(avatar->material, nullptr);
    EXPECT_NE(Find(hero + "Bg")->GetComponent<engine::Image>()->material, nullptr);
    EXPECT_EQ(Find(std::string(kCard) + "Slots/S0/Troop/Image")->GetComponent<engine::Image>()->sprite.address,
              "a.png");
    EXPECT_EQ(TextAt(std::string(kCard) + "Slots/S0/Troop/Level"), "4");
    int troopStars = 0;
    // Each active star adds 1. The level 4 comes from the troop's record, while the two stars come
    // from the design row of troop2.
    for (int i = 0; i < 5; ++i) troopStars += Active(std::string(kCard) + "Slots/S0/Troop/Stars/T" + std::to_string(i));
    EXPECT_EQ(troopStars, 2);
}

}  // namespace
}  // namespace alliance_screens_test
