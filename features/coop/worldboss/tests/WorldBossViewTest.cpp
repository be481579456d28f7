// The world boss screen on the engine harness: its template built in code, opened by name, its standings asked
// of the loopback game server (replies scripted, the first one held back where the wait is shown), the phases
// moved by the manual clock with the player-state tick's time, and the buttons tapped by path; the screens it
// opens are recording screens.

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/coop/worldboss/WorldBossView.h"
#include "features/coop/worldboss/tests/WorldBossScreensFixture.h"
#include "platform/engine/ui/LoopListView.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace world_boss_view_test {

namespace {

// Node paths start with the UI layer, then the screen; the helpers below append the path inside
// the screen to this prefix.
constexpr const char* kScreen = "Normal/WorldBossView/";

Json Colour(float r, float g, float b) { return Json{{"r", r}, {"g", g}, {"b", b}, {"a", 1}}; }

// Five ladder colours, colour i having red i/10.
Json FiveColours() {
    Json colours = Json::array();
    // The differing red lets a test read back which entry of the list was used; green and blue are
    // the same in all five.
    for (int i = 0; i < 5; ++i) colours.push_back(Colour(i / 10.0f, 0.5f, 0.5f));
    return colours;
}

// The references are written from the root of the screen, so this item resolves only as a child of
// the "List" node, under the name "WorldBossLogItem".
Json LogItem() {
    Json item = Typed("WorldBossLogItem", "TitanDamageLogItem",
                      {{"TimeText", Ref("List/WorldBossLogItem/Time", "engine::Text")},
                       {"ContentText", Ref("List/WorldBossLogItem/Content", "engine::Text")}},
                      Json::array({TextNode("Time"), TextNode("Content")}));
    // The template itself stays hidden; only the rows the list makes from it are meant to be seen.
    item["active"] = false;
    return item;
}

// Each Ref path in the fields must match a node in the tree returned at the end, so renaming or
// moving a node means changing both places. The colour list is a parameter so that a test can open
// the screen with a different one, such as an empty one.
Json ScreenTemplate(Json colours = FiveColours()) {
    const std::string c = "Challenge/";
    Json fields = {{"BossNameText", Ref("Name", "engine::Text")},
                   {"LeftInfoText", Ref("LeftInfo", "engine::Text")},
                   {"BossHpText", Ref("HpText", "engine::Text")},
                   {"KingdomTotalDamageText", Ref("Kingdom", "engine::Text")},
                   {"ChallengeTimesText", Ref("Times", "engine::Text")},
                   {"ChallengeRefreshCountText", Ref(c + "Grant/Count", "engine::Text")},
                   {"PreviewText", Ref("Preview", "engine::Text")},
                   {"RewardBoxRedPoint", Ref("Box/Red", "engine::Text")},
                   {"CountDownTime", Ref("CountDown", "ShowTimeText")},
                   {"ChallengeRefreshTimeText", Ref(c + "Grant/Timer", "ShowTimeText")},
                   {"BossHpSlider", Ref("Hp", "engine::Slider")},
                   {"SliderFillImage", Ref("Hp/Fill", "engine::Image")},
                   {"SliderBackgroundImage", Ref("Hp/Back", "engine::Image")},
                   {"FillColorList", std::move(colours)},
                   {"ElementIcon", Ref("Element", "engine::Image")},
                   {"BossStatusAppear", Ref("Appear")},
                   {"BossStatusProcessing", Ref("Processing")},
                   {"BossStatusEnd", Ref("End")},
                   {"NoAttackTextObject", Ref("NoAttack")},
                   {"WaitPanel", Ref("Wait")},
                   {"ChallengePanel", Ref("Challenge")},
                   {"DamageLogListView", Ref("List", "engine::LoopListView")},
                   {"FightButton", Ref("Fight", "engine::Button")},
                   {"AddChallengeTimesButton", Ref("Buy", "engine::Button")},
                   {"RewardInfoButton", Ref("Rules", "engine::Button")},
                   {"MissionRewardButton", Ref("Rewards", "engine::Button")},
                   {"CloseButton", Ref("Close", "engine::Button")}};
    Json fill = ImageNode("Fill");
    // A red fill and a blue background that only the ladder changes.
    fill["components"][0]["fields"]["color"] = Colour(1, 0, 0);
    Json back = ImageNode("Back");
    back["components"][0]["fields"]["color"] = Colour(0, 0, 1);
    Json list = Node("List", 0, 0,
                     Json::array({Json{{"type", "engine::Image"}},
                                  Json{{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("List/Content")}}}},
                                  Json{{"type", "engine::LoopListView"},
                                       {"fields", {{"itemTemplates", Json::array({Ref("List/WorldBossLogItem")})}}}}}),
                     Json::array({Node("Content"), LogItem()}));
    // The list needs an area of its own for its rows, because LogRows reads back only rows that
    // are currently shown.
    list["rect"]["sizeDelta"] = {400, 400};
    // The five buttons get separate positions from -400 to 400, so that no two of them lie on the
    // same spot when tapped.
    return Typed("WorldBossView", "WorldBossView", fields,
                 Json::array({Node("Wait"),
                              TextNode("Name"),
                              TextNode("LeftInfo"),
                              TextNode("HpText"),
                              TextNode("Kingdom"),
                              TextNode("Times"),
                              TextNode("Preview"),
                              Node("Box", 0, 0, Json::array(), Json::array({TextNode("Red")})),
                              TimerNode("CountDown"),
                              Node(c.substr(0, c.size() - 1), 0, 0, Json::array(),
                                   Json::array({Node("Grant", 0, 0, Json::array(),
                                                     Json::array({TimerNode("Timer"), TextNode("Count")}))})),
                              Typed("Hp", "engine::Slider", Json::object(), Json::array({fill, back})),
                              ImageNode("Element"),
                              Node("Appear"),
                              Node("Processing"),
                              Node("End"),
                              Node("NoAttack"),
                              list,
                              ButtonNode("Fight", -400, -700),
                              ButtonNode("Buy", -200, -700),
                              ButtonNode("Rules", 0, -700),
                              ButtonNode("Rewards", 200, -700),
                              ButtonNode("Close", 400, -700)}));
}

class WorldBossViewTest : public WorldBossScreensFixture {
protected:
    // The base fixture goes first because it sets up the UI and registers the world boss views
    // that the template refers to. A test may call PutScreen again before opening to replace this
    // template.
    void SetUp() override {
        WorldBossScreensFixture::SetUp();
        PutScreen(WorldBossView::Name, ScreenTemplate());
    }
    // Opens the screen and lets the server answer the standings request.
    void OpenAnswered(const Json& standings = Standings()) {
        // The reply is scripted before ShowUi, since opening the screen is what sends the request.
        server->Reply("kingdom_boss_challenge_info", standings);
        ui->Manager().ShowUi(WorldBossView::Name);
        // Waits until one request more than those seen so far has gone through, then drops it, so
        // a later TakeRequests shows only what the test itself caused. Do not use this helper
        // where opening sends a second request.
        Settle(seenRequests + 1);
        TakeRequests();
    }
    // The close request, once it reached the server.
    Trace CloseSent() {
        Settle(seenRequests + 1);
        return TakeRequests();
    }
    std::string Text(const std::string& path) { return TextAt(kScreen + path); }
    bool Shown(const std::string& path) { return Active(kScreen + path); }
    // A missing node or component gives -1, which no case expects, so a broken path shows up as a
    // failed comparison instead of a crash.
    int64_t Timer(const std::string& path) {
        engine::Node* node = Find(kScreen + path);
        ShowTimeText* timer = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return timer ? timer->Seconds() : -1;
    }
    // As with the timer, a colour of -1 in every channel stands for a missing node or image and
    // cannot equal a real expected colour.
    engine::Color ColourAt(const std::string& path) {
        engine::Node* node = Find(kScreen + path);
        engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->color : engine::Color{-1, -1, -1, -1};
    }
    WorldBossView* View() { return Screen<WorldBossView>(UiLayerEnum::Normal, WorldBossView::Name); }
    // Collects the content texts in the list's own order, skipping indexes that have no shown row.
    // Without an open view the result is empty, so a comparison with expected rows fails cleanly.
    std::vector<std::string> LogRows() {
        std::vector<std::string> rows;
        engine::LoopListView* list = View() ? View()->DamageLogListView.Get() : nullptr;
        for (int i = 0; list && i < list->ItemTotalCount(); ++i)
            if (engine::Node* row = list->ShownItemByIndex(i))
                rows.push_back(row->Find("Content")->GetComponent<engine::Text>()->text);
        return rows;
    }
    // A closed screen may be gone or merely inactive; both count as not open.
    bool ScreenOpen() { return View() && View()->GetNode()->ActiveInHierarchy(); }
};

TEST_F(WorldBossViewTest, OpeningAsksForTheStandingsAndWaitsForTheReply) {
    Player(3, 100, -100, -50, 3000, 8000);
    server->Reply("kingdom_boss_challenge_info", Standings());
    // Holding the reply back gives the test time to see the wait panel, which would otherwise
    // vanish as soon as the answer arrived. The fault has to be in place before the screen opens.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "kingdom_boss_challenge_info"});
    ui->Manager().ShowUi(WorldBossView::Name);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(TakeRequests(), (Trace{R"(kingdom_boss_challenge_info {"player_id":"p1","request_new_boss":false})"}));
    EXPECT_TRUE(Shown("Wait"));

    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(Shown("Wait"));
    EXPECT_EQ(Text("Name"), "Frost Wyrm");
    EXPECT_EQ(Text("Kingdom"), "987654");
    // The text shows the whole total against the next threshold, while the slider shows only the
    // step between thresholds: (700 - 500) / (1000 - 500) = 0.4.
    EXPECT_EQ(Text("HpText"), "700/1000") << "700 of the next threshold";
    EXPECT_FLOAT_EQ(SliderAt(std::string(kScreen) + "Hp"), 0.4f);
    EXPECT_EQ(Text("Box/Red"), "2") << "two thresholds reached, none claimed";
    EXPECT_TRUE(Active(std::string(kScreen) + "Box"));
    EXPECT_FALSE(Shown("NoAttack"));
    // The records arrive as Ann at 100, Bob at 300 and Cid at 200, in neither rising nor falling
    // order, so the expected rows prove that the view sorts by time and does not just reverse the
    // list.
    EXPECT_EQ(LogRows(), (std::vector<std::string>{"Bob hit 20", "Cid hit 30", "Ann hit 10"})) << "newest first";
    EXPECT_EQ(View()->ModelView().TeamId, "t_titan");
    // The stage's mode row gives the boss skill level 4 and the level range 70 to 80, of which the
    // lower end is used. Ordinary enemies have 3 and 1 there, so a mix-up of the two sets would be
    // noticed.
    EXPECT_EQ(View()->ModelView().SkillLevel, 4);
    EXPECT_EQ(View()->ModelView().MonsterLevel, 70);
}

TEST_F(WorldBossViewTest, ABossTheDesignDataCannotResolveKeepsTheWaitPanel) {
    // The first id has no stage row at all; the other three each break one link further along: the
    // stage, its battle view, then the monster in that view.
    for (const char* bossStage : {"ws_absent", "ws_nostage", "ws_noview", "ws_nomonster"}) {
        SCOPED_TRACE(bossStage);
        if (!user) Player(3, 100, -100, -50, 3000, 8000);
        // The player is created once and reused, so the standings of the previous round are
        // removed; otherwise they could stand in for the reply under test.
        user->WorldBossData = nullptr;
        OpenAnswered(Standings(bossStage));
        EXPECT_TRUE(Shown("Wait"));
        EXPECT_EQ(Text("Name"), "");
        // The screen is closed between rounds so that the next ShowUi opens it anew and asks
        // again.
        View()->CloseMethod();
        h.StepFrames(2);
        TakeRequests();
    }
}

// One moment in the window's life and what the screen shows then. The times are offsets from now,
// so negative values lie in the past, and the countdown is the number of seconds expected on the
// timer right after opening.
struct PhaseCase {
    const char* name;
    int64_t viewStart, fightStart, fightEnd, viewEnd;  // seconds from now
    const char* leftInfo;
    int64_t countdown;
    const char* statusNode;  // the one status node shown, or ""
    bool challengePanel;
    const char* preview;  // the preview text when shown, or nullptr
    bool grantShown;
};

// GoogleTest finds this function by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class WorldBossPhaseTest : public WorldBossViewTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(WorldBossPhaseTest, ThePhaseOfTheWindowByTheServerClock) {
    const PhaseCase& c = GetParam();
    Player(3, 100, c.viewStart, c.fightStart, c.fightEnd, c.viewEnd);
    OpenAnswered();
    // The remaining checks mean something only once the reply has been applied, so the test stops
    // here if the wait panel is still up.
    ASSERT_FALSE(Shown("Wait"));
    EXPECT_EQ(Text("LeftInfo"), c.leftInfo);
    EXPECT_EQ(Timer("CountDown"), c.countdown);
    // Looks at all three status nodes, so a node left on by mistake fails as well; an empty
    // expected name requires all of them to be hidden.
    for (const char* status : {"Appear", "Processing", "End"})
        EXPECT_EQ(Shown(status), std::string(status) == c.statusNode) << status;
    EXPECT_EQ(Shown("Challenge"), c.challengePanel);
    EXPECT_EQ(Shown("Preview"), c.preview != nullptr);
    if (c.preview) {
        EXPECT_EQ(Text("Preview"), c.preview);
    }
    EXPECT_EQ(Active(std::string(kScreen) + "Challenge/Grant"), c.grantShown);
    if (c.grantShown) {
        // Each case that shows the grant started its fight 100 s ago. A new case with another
        // fight start would need this number to follow it.
        EXPECT_EQ(Timer("Challenge/Grant/Timer"), 3600 - 100) << "100 s into the fight";
        EXPECT_EQ(Text("Challenge/Grant/Count"), "+2 challenges");
    }
}

// The countdown runs to the fight start, then to the fight end, and after the fight to the end of
// the view. With the fight 100 s old the next grant is 3500 s away: it fits before an end at 9000
// but not before one at 3000, where it stays hidden. The last two cases lie 10 s and 100 s after
// the fight, on either side of the 60 s of settling.
INSTANTIATE_TEST_SUITE_P(Phases, WorldBossPhaseTest,
                         ::testing::Values(PhaseCase{"Preview", -100, 500, 9000, 20000, "Starts in", 500, "Appear",
                                                     false, "Coming soon", false},
                                           PhaseCase{"Fighting", -200, -100, 9000, 20000, "Ends in", 9000, "", true,
                                                     nullptr, true},
                                           PhaseCase{"FightingWithoutAGrantBeforeTheEnd", -200, -100, 3000, 20000,
                                                     "Ends in", 3000, "", true, nullptr, false},
                                           PhaseCase{"InProgress", -9000, -8000, -10, 20000, "Next boss in", 20000,
                                                     "Processing", false, nullptr, false},
                                           PhaseCase{"WaitingNext", -9000, -8000, -100, 20000, "Next boss in", 20000,
                                                     "End", false, "Closing soon", false}),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST_F(WorldBossViewTest, SettlingTurnsToClosingWithoutAReplyAndTheCountdownsEndAsksAgain) {
    // 30 s of the 60 s settling left.
    Player(3, 100, -9000, -8000, -30, 100);
    OpenAnswered();
    ASSERT_TRUE(Shown("Processing"));
    // The fight ended 30 s ago, so 29 s more makes 59 and the settling still holds; the next
    // second reaches 60 and turns the phase. The move comes from the player-state tick that
    // AdvanceTicked runs after the clock.
    AdvanceTicked(29);
    EXPECT_TRUE(Shown("Processing"));
    AdvanceTicked(1);
    EXPECT_FALSE(Shown("Processing"));
    EXPECT_TRUE(Shown("End"));
    EXPECT_EQ(Text("Preview"), "Closing soon");
    EXPECT_EQ(TakeRequests(), Trace{}) << "no new reply asked for";

    // The countdown, stepping once a second, asks for fresh standings at 0 and waits for them.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 2, "kingdom_boss_challenge_info"});
    // The view was to end 100 s after the start, and 29 + 1 = 30 s have passed, leaving 70. The
    // test then stops at 69 steps to show that nothing is asked before the countdown reaches 0.
    ASSERT_EQ(Timer("CountDown"), 70);
    h.StepSeconds(69, 1.0);
    EXPECT_EQ(TakeRequests(), Trace{});
    h.StepSeconds(1, 1.0);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_EQ(TakeRequests(), (Trace{R"(kingdom_boss_challenge_info {"player_id":"p1","request_new_boss":false})"}));
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Wait"));
}

TEST_F(WorldBossViewTest, OutsideTheWindowTheScreenClosesItselfAndTellsTheServer) {
    Player(3, 100, -9000, -8000, -7000, -10);
    server->Reply("kingdom_boss_challenge_info", Standings());
    ui->Manager().ShowUi(WorldBossView::Name);
    // Two requests are expected, the standings and then the close, which is why this test does not
    // use OpenAnswered: that helper waits for one and discards the trace.
    Settle(seenRequests + 2);
    EXPECT_EQ(TakeRequests(), (Trace{R"(kingdom_boss_challenge_info {"player_id":"p1","request_new_boss":false})",
                                     R"(kingdom_boss_client_close {"player_id":"p1"})"}));
    EXPECT_FALSE(ScreenOpen());
    // Apart from the tip, the player is brought back to the hub screen, so closing by itself does
    // not leave an empty layer.
    EXPECT_EQ(tips, (std::vector<std::string>{"The boss has gone"}));
    EXPECT_TRUE(Open("PveListView"));
}

TEST_F(WorldBossViewTest, EveryWayOfClosingTellsTheServerAndOpensTheHubOnlyWhenItIsNotOpen) {
    const struct {
        const char* way;
        bool hubOpenBefore;
    } cases[] = {{"button", false}, {"back key", false}, {"button", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.hubOpenBefore ? " over the hub" : ""));
        if (!user) Player(3, 100, -200, -100, 9000, 20000);
        if (c.hubOpenBefore) ui->Manager().ShowUi("PveListView");
        h.StepFrames(2);
        OpenAnswered();
        // Clears the calls recorded so far, including those of a hub opened beforehand, so that
        // the count below covers only what closing causes.
        testsupport::LifecycleRecorder::Take();
        ASSERT_TRUE(ScreenOpen());
        if (std::string(c.way) == "button")
            Tap(std::string(kScreen) + "Close");
        else
            h.BackKey();
        h.StepFrames(3);
        EXPECT_FALSE(ScreenOpen());
        EXPECT_EQ(CloseSent(), (Trace{R"(kingdom_boss_client_close {"player_id":"p1"})"}));
        EXPECT_TRUE(Open("PveListView"));
        const std::vector<std::string> calls = testsupport::LifecycleRecorder::Take();
        // Open is true in every case, whoever opened the hub, so the SetData calls tell them
        // apart: one when closing opened it, none when it was already there.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "PveListView:SetData none"), c.hubOpenBefore ? 0 : 1);
        // Removes the hub so that the next case starts without it and hubOpenBefore stays true to
        // its name.
        ui->Manager().PopUi("PveListView", UiLayerEnum::Normal);
        h.StepFrames(2);
    }
}

TEST_F(WorldBossViewTest, TheLadderColoursCycleThroughTheList) {
    const struct {
        int64_t total;  // on the six thresholds 100..600
        // With no threshold reached the colours are white on black and do not come from the list.
        // Later the fill takes the colour at level modulo 5 and the background the one before it:
        // 450 is level 4, so colours 4 and 3; 550 is level 5, which wraps to colour 0 over colour
        // 4.
        engine::Color fill, back;
    } cases[] = {{0, {1, 1, 1, 1}, {0, 0, 0, 1}},
                 {450, {0.4f, 0.5f, 0.5f, 1}, {0.3f, 0.5f, 0.5f, 1}},
                 {550, {0.0f, 0.5f, 0.5f, 1}, {0.4f, 0.5f, 0.5f, 1}}};
    Player(3, 100, -200, -100, 9000, 20000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // The reply names the ladder stage although the window was set up with "ws1", so the
        // thresholds used here are those of the stage in the standings.
        OpenAnswered(Standings("ws_ladder", c.total));
        EXPECT_EQ(ColourAt("Hp/Fill"), c.fill);
        EXPECT_EQ(ColourAt("Hp/Back"), c.back);
        View()->CloseMethod();
        h.StepFrames(2);
        TakeRequests();
    }
}

TEST_F(WorldBossViewTest, AnEmptyColourListLeavesTheColoursAsTheyAre) {
    // Replaces the template from SetUp, which must happen before the screen is opened.
    PutScreen(WorldBossView::Name, ScreenTemplate(Json::array()));
    Player(3, 100, -200, -100, 9000, 20000);
    // With five colours a total of 450 would paint entries 4 and 3. An empty list offers no index
    // to wrap to, so the red and blue of the template have to survive.
    OpenAnswered(Standings("ws_ladder", 450));
    ASSERT_FALSE(Shown("Wait"));
    EXPECT_EQ(ColourAt("Hp/Fill"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ColourAt("Hp/Back"), (engine::Color{0, 0, 1, 1}));
}

TEST_F(WorldBossViewTest, TheFightAndPurchaseButtonsByPhaseChallengesAndPurchases) {
    const struct {
        const char* name;
        bool fighting;
        int32_t energy;
        std::optional<int32_t> buyTimes;  // none: the reply has no "buy_times"
        const char* fightTip;             // nullptr: the team editor or the purchase dialogue opens
        // At most 2 purchases are allowed, so 2 bought leaves none and 1 leaves one. A count of -1
        // is refused like a used-up limit, whereas a reply without the field counts as nothing
        // bought. With no challenges left, the fight button leads to the same purchase dialogue as
        // the buy button.
        const char* buyTip;               // nullptr: the purchase dialogue opens
    } cases[] = {
        {"preview", false, 3, 0, "Not in the fight", "Not in the fight"},
        {"no challenges, no purchases", true, 0, 2, "No challenges", "No purchases left"},
        {"no purchase data", true, 0, -1, "No purchases left", "No purchases left"},
        {"no challenges, a purchase left", true, 0, 1, nullptr, nullptr},
        {"no challenges, none bought yet", true, 0, std::nullopt, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is built anew for each case, because both the challenges and the fight start
        // differ.
        Player(c.energy, 100, -200, c.fighting ? -100 : 500, 9000, 20000);
        Json standings = Standings("ws1", 700, c.buyTimes.value_or(0));
        // value_or has put a 0 into the reply, so the key is taken out again to test its absence
        // and not a zero.
        if (!c.buyTimes) standings.erase("buy_times");
        OpenAnswered(standings);
        for (const auto& [button, tip] : {std::pair{"Fight", c.fightTip}, std::pair{"Buy", c.buyTip}}) {
            SCOPED_TRACE(button);
            tips.clear();
            Tap(std::string(kScreen) + button);
            if (tip) {
                EXPECT_EQ(tips, (std::vector<std::string>{tip}));
                EXPECT_FALSE(Open("BuyChanceCommonDialogue"));
            } else {
                EXPECT_EQ(tips, (std::vector<std::string>{}));
                ASSERT_TRUE(Open("BuyChanceCommonDialogue"));
                // Closes the dialogue before the second button is tried; left open, it would make
                // the next check pass without that button doing anything.
                ui->Manager().PopUi("BuyChanceCommonDialogue", UiLayerEnum::Popup);
                h.StepFrames(2);
            }
            // No case may reach the team editor: the preview has challenges but no fight, and the
            // others have a fight but no challenges.
            EXPECT_FALSE(Open("EditTeamPage"));
        }
        View()->CloseMethod();
        h.StepFrames(2);
        EXPECT_EQ(CloseSent(), (Trace{R"(kingdom_boss_client_close {"player_id":"p1"})"})) << "nothing bought";
    }
}

TEST_F(WorldBossViewTest, FightingWithTheCostAvailableOpensTheTeamEditorOnTheBossStage) {
    // One challenge is exactly the fight cost of the stage, so this also shows that the full
    // balance may be spent.
    Player(1, 100, -200, -100, 9000, 20000);
    OpenAnswered();
    Tap(std::string(kScreen) + "Fight");
    ASSERT_TRUE(Open("EditTeamPage"));
    const auto* param = ParamOf<EditTeamPageParam>("EditTeamPage");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::WorldBossTeam);
    // The parameter carries the battle stage that "ws1" points to, not "ws1" itself, and the
    // player's titan team in place of the default "t_default".
    EXPECT_EQ(param->StageId, std::optional<std::string>("wb_stage"));
    EXPECT_EQ(param->ModesDataId, std::optional<std::string>("m_wb"));
    EXPECT_EQ(param->TeamId, "t_titan");
}

TEST_F(WorldBossViewTest, ThePurchaseDialogueBuysWhenTheGemsSufficeAndOtherwiseOpensTheGemDialogue) {
    Player(0, 15, -200, -100, 9000, 20000);
    // One purchase is already made, so the dialogue must name the second one at the second price,
    // 20, with 1 of 2 left.
    OpenAnswered(Standings("ws1", 700, 1));
    Tap(std::string(kScreen) + "Buy");
    const auto* param = ParamOf<BuyChanceCommonDialogueParam>("BuyChanceCommonDialogue");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Title, "Notice");
    EXPECT_EQ(param->Contents, "Purchase 2 for 20 gems");
    EXPECT_EQ(param->Button0Contents, "Buy");
    EXPECT_EQ(param->Button1Contents, std::optional<std::string>("Cancel"));
    EXPECT_EQ(param->LeftBuyTimes, "1/2");
    EXPECT_TRUE(param->ShowCloseBtn);
    EXPECT_FALSE(param->ShowFAQBtn);

    // 15 gems of 20: the gem dialogue, nothing sent.
    param->Button0CallBack();
    h.StepFrames(3);
    EXPECT_TRUE(Open("CommonDialogue"));
    const auto* gems = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Title, "No gems");
    SettleAll();
    EXPECT_EQ(TakeRequests(), Trace{});

    // With the gems the purchase goes; its reply shows the tip and the new count.
    user->AddGem(100, ChannelType::Free);
    server->Reply("kingdom_boss_buy_challenge_times", Json{{"world_boss_energy", 2}, {"buy_times", 2}});
    tips.clear();
    param->Button0CallBack();
    Settle(seenRequests + 1);
    const Trace sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Only the start of the entry is compared, so this test does not fix the request's body.
    EXPECT_EQ(sent[0].rfind("kingdom_boss_buy_challenge_times", 0), 0u) << sent[0];
    EXPECT_EQ(tips, (std::vector<std::string>{"Challenges bought"}));
    EXPECT_EQ(Text("Times"), "<color=#98FD79>2</color>");
}

TEST_F(WorldBossViewTest, AFreeGrantUpdatesTheCountAndRestartsTheGrantCountdownWithoutATip) {
    // The fight is 100 s old, which leaves 3600 - 100 = 3500 s to the first grant. Its end lies
    // 20000 s ahead so that a further grant still fits after that one; otherwise the countdown
    // would disappear instead of restarting.
    Player(0, 100, -200, -100, 20000, 30000);
    OpenAnswered();
    EXPECT_EQ(Text("Times"), "<color=#FF7D55>0</color>");
    ASSERT_EQ(Timer("Challenge/Grant/Timer"), 3500);
    // The player-state tick grants 2 challenges an interval into the fight; the next is a whole interval away.
    AdvanceTicked(3500);
    EXPECT_EQ(user->WorldBossEnergy, 2);
    EXPECT_EQ(Text("Times"), "<color=#98FD79>2</color>");
    EXPECT_EQ(Timer("Challenge/Grant/Timer"), 3600) << "restarted";
    EXPECT_EQ(tips, (std::vector<std::string>{}));
    // The grant is worked out on the client, so neither a purchase nor a fresh request for
    // standings may appear.
    EXPECT_EQ(TakeRequests(), Trace{});
}

// The pop-ups are recording screens, so this covers only which screen each button opens, not what
// the pop-up shows.
TEST_F(WorldBossViewTest, TheRulesAndRewardsButtonsOpenTheirPopUps) {
    Player(3, 100, -200, -100, 9000, 20000);
    OpenAnswered();
    Tap(std::string(kScreen) + "Rules");
    EXPECT_TRUE(Open("WorldBossRankingRewardInfoView"));
    Tap(std::string(kScreen) + "Rewards");
    EXPECT_TRUE(Open("WorldBossSelfRewardsView"));
}

}  // namespace

}  // namespace world_boss_view_test

}  // namespace alliance_screens_test
