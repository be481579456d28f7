// The challenge battle's main and detail screens on the engine harness against the loopback game server: the
// season and its ladder, the closing at the end of the fight phase, the team cards with their boosts, the energy
// check and the fight start with its exact steps and commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/challengebattle/ChallengeBattleDetailView.h"
#include "features/challengebattle/ChallengeBattleHeroCardView.h"
#include "features/challengebattle/ChallengeBattleMainView.h"
#include "features/challengebattle/tests/ChallengeBattleScreenFixture.h"
#include "foundation/ui/ColorUtil.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using namespace challenge_battle_test;
using Texts = std::vector<std::string>;
using FaultKind = testsupport::GameServer::FaultKind;

// This one string names the screen for ShowUi and the stack check, the root node of its template
// and the component type on that root, so all three have to change together.
constexpr const char* kMain = "ChallengeBattleMainView";
// The detail screen follows the same rule; its parameter is the id of a stage in the ladder, not
// its level.
constexpr const char* kDetail = "ChallengeBattleDetailView";

// A stage cell at `at` (its path from the screen root, ending in its name).
Json Cell(const std::string& at, const std::string& name) {
    // The refs are resolved from the screen root and not from the cell, so `at` has to be the full
    // path: "Final" for the cell outside the grid, "Grid/ChallengeBattleStageItem" for the grid's
    // template. The size of 200 by 250 is what gives the grid its five columns and its scroll
    // step.
    return Sized(
        Node(
            name,
            Json::array({Component("ChallengeBattleStageItemView", {{"NameText", Ref(at + "/Name#engine::Text")},
                                                                    {"PassedMask", Ref(at + "/Passed")},
                                                                    {"CurrentMark", Ref(at + "/Current")},
                                                                    {"EnergyCostText", Ref(at + "/Cost#engine::Text")},
                                                                    {"StageImage", Ref(at + "/Icon#engine::Image")}})}),
            {Node("Name", Json::array({Text()})), Node("Passed"), Node("Current"), Node("Cost", Json::array({Text()})),
             Node("Icon", Json::array({Image(false)}))}),
        200, 250);
}
// The float targets get tapped, so they have a size and a place of their own; both screens put
// them at x -400, -200 and 200 on one height, where the 80 wide nodes do not overlap.
Json FloatNode(const std::string& name, float x, float y, Json children = Json::array()) {
    return Sized(Node(name, {Image(), Component("FloatTarget", Json::object())}, std::move(children)), 80, 60, x, y);
}

std::string MainTemplate() {
    // Each key is a field of the view component. A ref is a path from the root, with the component
    // type after "#" when the field wants a component; without it, as for Promo, the field gets
    // the node itself. Renaming a node in the tree below means renaming it here too.
    Json fields = {{"ChallengeBattleName", Ref("Name#engine::Text")},
                   {"CountDownTime", Ref("CountDown#ShowTimeText")},
                   {"ColorChangeableBg", Ref("Bg#engine::Image")},
                   {"BuffedElementIcon", Ref("Element#engine::Image")},
                   {"BuffedElementNum", Ref("Element/Num#engine::Text")},
                   {"BuffedRealmIcon", Ref("Realm#engine::Image")},
                   {"BuffedRealmNum", Ref("Realm/Num#engine::Text")},
                   {"TopImg", Ref("Top#engine::Image")},
                   {"ChallengeBattleLevelText", Ref("Level#engine::Text")},
                   {"FinalStageItem", Ref("Final#ChallengeBattleStageItemView")},
                   {"NormalStageGrid", Ref("Grid#engine::LoopGridView")},
                   {"ChallengeBattleCoinText", Ref("Coin/Num#engine::Text")},
                   {"FightButtonText", Ref("Challenge/Label#engine::Text")},
                   {"ChallengeBtn", Ref("Challenge#engine::Button")},
                   {"SpecialRuleText", Ref("Rule#engine::Text")},
                   {"PromoText", Ref("Promo")},
                   {"ExchangeShopBtn", Ref("Shop#engine::Button")},
                   {"StoryBtn", Ref("Story#engine::Button")},
                   {"CloseBtn", Ref("Close#engine::Button")},
                   {"RealmFloat", Ref("Realm#FloatTarget")},
                   {"ElementFloat", Ref("Element#FloatTarget")},
                   {"CoinFloatTarget", Ref("Coin#FloatTarget")}};
    // A width of 1000 over cells 200 wide makes five columns. The view is 100 high and a row 250,
    // so a later row comes into view only by scrolling. The item template is inactive, so that it
    // does not appear as a cell itself.
    Json grid = Sized(
        Node("Grid",
             {Image(false), Component("engine::ScrollRect", {{"content", Ref("Grid/Content")}, {"horizontal", false}}),
              Component("engine::LoopGridView",
                        {{"itemTemplates", Json::array({Ref("Grid/ChallengeBattleStageItem")})}})},
             {Sized(Node("Content"), 1000, 100), Inactive(Cell("Grid/ChallengeBattleStageItem",
                                                               "ChallengeBattleStageItem"))}),
        1000, 100, 0, 300);
    // The final stage has a cell of its own beside the grid, which is why the grid holds one stage
    // fewer than the ladder. The buttons stand apart so that a tap on one does not land on
    // another.
    return Template(Node(
        kMain, Json::array({Component(kMain, fields)}),
        {Node("Name", Json::array({Text()})), Node("CountDown", {Text(), Component("ShowTimeText", Json::object())}),
         Node("Bg", Json::array({Image(false)})),
         FloatNode("Element", -400, 800, Json::array({Node("Num", Json::array({Text()}))})),
         FloatNode("Realm", -200, 800, Json::array({Node("Num", Json::array({Text()}))})),
         Node("Top", Json::array({Image(false)})), Node("Level", Json::array({Text()})), Cell("Final", "Final"), grid,
         FloatNode("Coin", 200, 800, Json::array({Node("Num", Json::array({Text()}))})),
         ButtonNode("Challenge", 0, -700, Json::array({Node("Label", Json::array({Text()}))})),
         Node("Rule", Json::array({Text()})), Node("Promo"), ButtonNode("Shop", -300, -800),
         ButtonNode("Story", 300, -800), ButtonNode("Close", 400, 900)}));
}

std::string DetailTemplate() {
    // Unlike the main screen, the background field is a list here, and both images are expected to
    // take the same tint.
    Json fields = {{"TopImg", Ref("Top#engine::Image")},
                   {"StageName", Ref("Name#engine::Text")},
                   {"StageIndexText", Ref("Index#engine::Text")},
                   {"CountDownTime", Ref("CountDown#ShowTimeText")},
                   {"ColorChangeableBg", Json::array({Ref("Bg#engine::Image"), Ref("Bg2#engine::Image")})},
                   {"BuffedElementIcon", Ref("Element#engine::Image")},
                   {"BuffedElementNum", Ref("Element/Num#engine::Text")},
                   {"BuffedRealmIcon", Ref("Realm#engine::Image")},
                   {"BuffedRealmNum", Ref("Realm/Num#engine::Text")},
                   {"TeamPowerText", Ref("Power#engine::Text")},
                   {"EnergyCostText", Ref("Energy#engine::Text")},
                   {"ChallengeBattleCoinText", Ref("Coin/Num#engine::Text")},
                   {"SpecialRuleText", Ref("Rule#engine::Text")},
                   {"ChallengeBattleLevelText", Ref("Level#engine::Text")},
                   {"HeroCardContent", Ref("Cards")},
                   {"EditTeamBtn", Ref("Edit#engine::Button")},
                   {"FightBtn", Ref("Fight#engine::Button")},
                   {"CloseBtn", Ref("Close#engine::Button")},
                   {"RealmFloat", Ref("Realm#FloatTarget")},
                   {"ElementFloat", Ref("Element#FloatTarget")},
                   {"CoinFloatTarget", Ref("Coin#FloatTarget")}};
    // The node "Cards" starts empty on purpose: the view fills it with the five hero cards, and
    // the test of an unknown stage counts its children to prove that nothing was drawn.
    return Template(Node(
        kDetail, Json::array({Component(kDetail, fields)}),
        {Node("Top", Json::array({Image(false)})), Node("Name", Json::array({Text()})),
         Node("Index", Json::array({Text()})), Node("CountDown", {Text(), Component("ShowTimeText", Json::object())}),
         Node("Bg", Json::array({Image(false)})), Node("Bg2", Json::array({Image(false)})),
         FloatNode("Element", -400, 800, Json::array({Node("Num", Json::array({Text()}))})),
         FloatNode("Realm", -200, 800, Json::array({Node("Num", Json::array({Text()}))})),
         Node("Power", Json::array({Text()})), Node("Energy", Json::array({Text()})),
         FloatNode("Coin", 200, 800, Json::array({Node("Num", Json::array({Text()}))})),
         Node("Rule", Json::array({Text()})), Node("Level", Json::array({Text()})), Node("Cards"),
         ButtonNode("Edit", -300, -700), ButtonNode("Fight", 0, -700), ButtonNode("Close", 400, 900)}));
}

// Six star slots and six ascension nodes of each kind.
std::string CardTemplate() {
    // These arrays hold the refs that go into the card's fields; the ones after them hold the
    // nodes that those refs point to.
    Json stars = Json::array(), spStars = Json::array(), asc = Json::array(), spAsc = Json::array(),
         maxAsc = Json::array();
    // Refs and nodes are filled in the same loop with the same index, so entry i of a field always
    // points to node i. Filling them apart could shift one against the other.
    Json starNodes = Json::array(), spStarNodes = Json::array(), ascNodes = Json::array(), spAscNodes = Json::array(),
         maxNodes = Json::array();
    // Six slots are the most the tests need: a ceiling of 60 gives 60 / 10 = 6 star frames.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // A star slot is a pair: the frame S<n> and its child Lit. The star test counts the two
        // separately, since a hero can have more frames than lit stars.
        stars.push_back({{"Star", Ref("Info/Stars/S" + n)}, {"StarImage", Ref("Info/Stars/S" + n + "/Lit")}});
        spStars.push_back({{"Star", Ref("Info/SpStars/S" + n)}, {"StarImage", Ref("Info/SpStars/S" + n + "/Lit")}});
        asc.push_back(Ref("Info/Asc/A" + n));
        spAsc.push_back(Ref("Info/SpAsc/A" + n));
        maxAsc.push_back(Ref("Info/Max/A" + n));
        starNodes.push_back(Node("S" + n, Json::array(), Json::array({Node("Lit")})));
        spStarNodes.push_back(Node("S" + n, Json::array(), Json::array({Node("Lit")})));
        ascNodes.push_back(Node("A" + n));
        spAscNodes.push_back(Node("A" + n));
        maxNodes.push_back(Node("A" + n));
    }
    // The hero part and the equipment part are separate nodes, because an empty slot keeps its
    // card but hides both. The ref "#engine::Button" has an empty path and so points to the button
    // on the card's own root.
    Json fields = {{"InfoContent", Ref("Info")},
                   {"EquipmentPanel", Ref("Equipment")},
                   {"BorderImg", Ref("Info/Border#engine::Image")},
                   {"LevelText", Ref("Info/Level#engine::Text")},
                   {"HeroImg", Ref("Info/Avatar#engine::Image")},
                   {"Stars", stars},
                   {"SpStars", spStars},
                   {"Ascensions", asc},
                   {"SpAscensions", spAsc},
                   {"MaxAscensions", maxAsc},
                   {"BoostText", Ref("Info/Boost#engine::Text")},
                   {"RealmImg", Ref("Info/Realm#engine::Image")},
                   {"EquipmentLock", Ref("Equipment/Lock")},
                   {"EquipmentUnlock", Ref("Equipment/Unlock")},
                   {"EquipmentPowerText", Ref("Equipment/Unlock/Power#engine::Text")},
                   {"StarsContent", Ref("Info/Stars")},
                   {"AscensionsContent", Ref("Info/Asc")},
                   {"SpStarsContent", Ref("Info/SpStars")},
                   {"SpAscensionsContent", Ref("Info/SpAsc")},
                   {"ClickBtn", Ref("#engine::Button")}};
    // The root is called Card here, while the tests find the copies as Card0 to Card4 under Cards;
    // the number is the slot in the team. Image and Button sit on the root so that an empty card
    // can be tapped as well.
    return Template(Sized(
        Node(
            "Card", {Image(), Button(), Component("ChallengeBattleHeroCardView", fields)},
            {Node("Info", Json::array(),
                  {Node("Border", Json::array({Image(false)})), Node("Level", Json::array({Text()})),
                   Node("Avatar", Json::array({Image(false)})), Node("Stars", Json::array(), starNodes),
                   Node("SpStars", Json::array(), spStarNodes), Node("Asc", Json::array(), ascNodes),
                   Node("SpAsc", Json::array(), spAscNodes), Node("Max", Json::array(), maxNodes),
                   Node("Boost", Json::array({Text()})), Node("Realm", Json::array({Image(false)}))}),
             Node("Equipment", Json::array(),
                  {Node("Lock"), Node("Unlock", Json::array(), Json::array({Node("Power", Json::array({Text()}))}))})}),
        150, 200));
}

// Runs the two real views and the real hero card on templates built in code, with plain test
// screens for whatever they open. The signals of entering a battle are written to `events` in the
// order they come. A test calls Start to make the player, Open to show a screen, and then reads
// nodes through M and D.
class ChallengeBattleScreensTest : public ChallengeBattleScreenFixture {
protected:
    // The base goes first: the harness, the design data and the screen manager used below are set
    // up by it, and the commands and screens are registered there.
    void SetUp() override {
        ChallengeBattleScreenFixture::SetUp();
        RegisterBattleHudWidgetTypes();
        // The templates have to be stored before a screen is first opened. A test may put other
        // content at the same addresses afterwards, as the sample template test does.
        h.Content().Put(RegisteredViewPath(kMain), MainTemplate());
        h.Content().Put(RegisteredViewPath(kDetail), DetailTemplate());
        h.Content().Put(ChallengeBattleHeroCardView::Path, CardTemplate());
        // The battle page gets a bare template without fields: the fight start test needs to see
        // it on the stack, not to use its widgets.
        h.Content().Put(
            std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
            Template(Node(BattleUiView::Name, Json::array({Component(BattleUiView::Name, Json::object())}))));
        for (const char* screen : {"PveListView", "ContentAExchangeShopView", "EditTeamPage",
                                   "ChallengeBattleStoryPopupView", "CommonDialogue"})
            ui->AddScreenTemplate(screen);
        // The fight start loads the battle behind the mask and is expected to have the gate's
        // resources ready before it sends the begin, so the battle scene and its gate exist from
        // the start.
        engine::Scene* battle = h.Engine().CreateScene("Battle");
        battle->CreateRoot("GateView")->AddComponent<GateView>();
        // The line written is stage id, fight type as a number, whether a server reply came along,
        // and battle view id, for example "fight 2 6 reply v2". Any wrong argument then shows up
        // in a single comparison.
        fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
            [this](const std::string& id, FightType type, const CommandChangeInfo& info, const std::string& layout) {
                events.push_back("fight " + id + " " + std::to_string(static_cast<int>(type)) + " " +
                                 (info.HasValue() ? "reply" : "none") + " " + layout);
            });
        // This goes to the same list as the fight data, so that one comparison checks both the
        // signals and their order.
        reload_ = CommonMask::HideReloadBtnEvent.Subscribe([this] { events.push_back("reload hidden"); });
        // Levels 1 to 3 get a top image; the detail tests open level 2 and expect the address
        // top_img2.
        for (int i = 1; i <= 3; ++i) h.Content().Put("top_img" + std::to_string(i), "sprite");
    }
    // The subscriptions go first because their callbacks hold `this`, and the events are static
    // and outlive the test object.
    void TearDown() override {
        fightData_.Reset();
        reload_.Reset();
        // The resets that follow undo static state, which would otherwise pass from one test to
        // the next in the same process.
        ChallengeBattleHeroCardView::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        // The fight start test sets this flag. Left at true, the next fight start would find its
        // battle already begun and give up the mask too early.
        BattleViewEventListener::BattleHasStart = false;
        // Entering a battle leaves the scene state at Battle, so it is put back to City for the
        // tests that follow.
        SceneController::CurrentSceneState = SceneEnum::City;
        // The base comes last, in the reverse order of SetUp.
        ChallengeBattleScreenFixture::TearDown();
    }

    // std::any keeps the exact type, so callers pass a stage id as std::string; a bare literal
    // would travel as const char*. The frames after ShowUi give the screen time to load, bind its
    // fields and draw.
    void Open(const std::string& screen, std::any param = {}) {
        ui->Manager().ShowUi(screen, param);
        h.StepFrames(4);
    }
    // Gives null for a screen that is not there and also for one that is there but inactive, so a
    // check against null also proves that the screen is visible.
    template <class T>
    T* View(const std::string& screen) {
        engine::Node* node = Under(UiLayerEnum::Normal, screen);
        return node && node->ActiveInHierarchy() ? node->GetComponent<T>() : nullptr;
    }
    // The node is looked up anew at each call, so a path stays usable after a screen was closed
    // and opened again, where a kept pointer would not.
    engine::Node* M(const std::string& path) { return Under(UiLayerEnum::Normal, kMain, path); }
    engine::Node* D(const std::string& path) { return Under(UiLayerEnum::Normal, kDetail, path); }
    bool OnStack(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }
    // A missing node and a node without a button count as not interactable, the same as a disabled
    // button.
    bool Interactable(engine::Node* node) {
        const engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // The names of the ladder cells the grid shows, in index order.
    Texts GridNames() {
        Texts names;
        auto* grid = M("Grid")->GetComponent<engine::LoopGridView>();
        // The grid builds cells for the visible part and gives null for the other indices. Those
        // are left out, so the result can be shorter than the total count when the ladder needs
        // scrolling.
        for (int i = 0; i < grid->ItemTotalCount(); ++i)
            if (engine::Node* item = grid->ShownItemByIndex(i)) names.push_back(TextOf(item->Find("Name")));
        return names;
    }
    // The parameters are copied out in the order the server received them, so the result stays as
    // it was when later requests arrive.
    std::vector<Json> Sent(const std::string& name) const {
        std::vector<Json> sent;
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters);
        return sent;
    }
    // The keys come in the order the object holds them, so comparing with a list also checks their
    // sequence, as the begin's "time", "player_id", "stage_level" shows, which is not
    // alphabetical.
    static Texts Keys(const Json& object) {
        Texts keys;
        for (const auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }
    static engine::Color Colour(const char* hex) { return ColorUtil::ParseHexToColor(hex); }

    // Holds "reload hidden" and the "fight ..." line; an empty list means that no battle was
    // entered.
    Texts events;
    // Both subscriptions live as long as the fixture and are released in TearDown, before the base
    // is taken down.
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
    Event<>::Subscription reload_;
};

}  // namespace

// ---- Main screen -------------------------------------------------------------------------------------------------

// Four stages, the first won, the second in progress, the last final; the ids "7", "12" and "x1" sort 7 before
// 12 and the non-numeric id after both.
TEST_F(ChallengeBattleScreensTest, TheMainScreenShowsTheSeasonItsRulesAndItsLadder) {
    // Level n counts as won when n <= 1, so level 2 is in progress. The open type "0" replaces the
    // usual "1" and is what makes the promo node appear further down.
    Start(Ladder(4, 1, {"12", "7", "x1", "30"}), 20, "0");
    // Level 1 is "12" (won), level 2 "7" (in progress), level 3 "x1", level 4 "30" the final.
    Open(kMain);
    auto* view = View<ChallengeBattleMainView>(kMain);
    ASSERT_NE(view, nullptr);
    const ChallengeBattleMainModelView& model = view->ModelView();
    // The order follows the ids and not the levels: 7 is level 2, 12 is level 1, x1 is level 3.
    // The highest level is taken out of this list and kept as the final stage.
    EXPECT_EQ(model.NormalStages, (Texts{"7", "12", "x1"}));
    EXPECT_EQ(model.FinalStage, "30");
    EXPECT_EQ(model.CurrentStage, std::optional<std::string>("7"));
    EXPECT_EQ(TextOf(M("Name")), "Season One");
    // The multipliers are the season's element_value 2 and realm_value 3. The main screen writes a
    // small x, the detail screen a capital one.
    EXPECT_EQ(TextOf(M("Element/Num")), "2x");
    EXPECT_EQ(TextOf(M("Realm/Num")), "3x");
    EXPECT_EQ(TextOf(M("Level")), "4");
    EXPECT_EQ(TextOf(M("Coin/Num")), "7");
    EXPECT_EQ(TextOf(M("Rule")), "More attack");
    EXPECT_EQ(TextOf(M("Challenge/Label")), "Challenge");
    EXPECT_TRUE(Interactable(M("Challenge")));
    // Depends on the open type given to Start, not on the season's own data.
    EXPECT_TRUE(Shown(M("Promo"))) << "the trial season";
    EXPECT_EQ(M("Bg")->GetComponent<engine::Image>()->color, Colour("#FF0000"));
    // The countdown runs to the end of the fight phase, 600 seconds from Now, and not to the end
    // of the results at 900.
    EXPECT_EQ(M("CountDown")->GetComponent<ShowTimeText>()->Seconds(), 600);

    // The names carry the level while the cells stand in id order, so "Stage 2" comes first.
    EXPECT_EQ(GridNames(), (Texts{"Stage 2", "Stage 1", "Stage 3"}));
    auto* grid = M("Grid")->GetComponent<engine::LoopGridView>();
    // Index 1 is id 12, the won level 1; index 0 is id 7, the level in progress.
    engine::Node* won = grid->ShownItemByIndex(1);
    engine::Node* current = grid->ShownItemByIndex(0);
    ASSERT_TRUE(won && current);
    EXPECT_TRUE(Shown(won->Find("Passed")));
    EXPECT_FALSE(Shown(won->Find("Current")));
    EXPECT_TRUE(Shown(current->Find("Current")));
    // The 5 is the energy amount in the fight_cost entry of the stage's level.
    EXPECT_EQ(TextOf(current->Find("Cost")), "X5");
    EXPECT_EQ(TextOf(M("Final/Name")), "Final");
    EXPECT_FALSE(Shown(M("Final/Current")));
}

// Three ladders run through one fixture; Start makes a new player for each of them.
TEST_F(ChallengeBattleScreensTest, TheLadderEdgesOfOneStageAllWonAndAFinalStageInProgress) {
    struct Case {
        const char* what;
        int levels, won;
        size_t gridItems;
        std::optional<std::string> current;
        std::string label;
        bool canFight;
    };
    // With one stage, that stage is the final one and the grid is empty. With 3 of 3 won there is
    // no current stage, so the label is "Cleared" and the button is off. With 2 of 3 won the
    // current stage is "3", which is also the final, while the grid keeps two cells.
    for (const Case& c : {Case{"one stage", 1, 0, 0, "1", "Challenge", true},
                          Case{"all won", 3, 3, 2, std::nullopt, "Cleared", false},
                          Case{"the final in progress", 3, 2, 2, "3", "Challenge", true}}) {
        SCOPED_TRACE(c.what);
        Start(Ladder(c.levels, c.won));
        Open(kMain);
        auto* view = View<ChallengeBattleMainView>(kMain);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ModelView().NormalStages.size(), c.gridItems);
        EXPECT_EQ(view->ModelView().FinalStage, std::to_string(c.levels));
        EXPECT_EQ(view->ModelView().CurrentStage, c.current);
        EXPECT_EQ(GridNames().size(), c.gridItems);
        EXPECT_EQ(TextOf(M("Challenge/Label")), c.label);
        EXPECT_EQ(Interactable(M("Challenge")), c.canFight);
        EXPECT_EQ(M("Grid/Content")->Rect().anchoredPosition.y, 0) << "the final stage does not scroll the grid";
        // Closed before the next case, so that the next Open starts from the new player and not
        // from a screen still showing the old one.
        ui->Manager().CloseUi(kMain);
        h.StepFrames(2);
    }
}

// Fourteen stages in five columns of 250 high: the stage in progress at index 11 scrolls the grid to its row 2.
TEST_F(ChallengeBattleScreensTest, TheGridScrollsToTheStageInProgress) {
    // Eleven won leaves level 12 in progress, at index 11 of 13 grid cells: 11 / 5 = 2 and 2 x 250
    // = 500. This rests on ids sorted as numbers; as text, "12" would follow "1", "10" and "11" at
    // index 3, in row 0, and nothing would scroll.
    Start(Ladder(14, 11));
    Open(kMain);
    EXPECT_EQ(M("Grid/Content")->Rect().anchoredPosition.y, 500);
    // A moved content alone would not prove much, so the cell of the current stage also has to be
    // built at the new position.
    ASSERT_TRUE(M("Grid")->GetComponent<engine::LoopGridView>()->ShownItemByIndex(11));
}

TEST_F(ChallengeBattleScreensTest, TheMainScreenClosesWithTheEndedTipAtTheFightEndOrWhenTheSeasonGoes) {
    Start(Ladder(3, 0));
    // The clock stands exactly on the end, which already counts as ended, although the season's
    // results could still be viewed until ViewEnd.
    SetNow(FightEnd);
    Open(kMain);
    EXPECT_EQ(shownTips, Texts{"Ended"});
    EXPECT_FALSE(OnStack(kMain)) << "opened after the fight end it closes at once";

    // Two seconds before the end the screen may open and stay; passing three seconds then takes
    // the countdown over the end.
    SetNow(FightEnd - 2);
    shownTips.clear();
    Open(kMain);
    ASSERT_TRUE(OnStack(kMain));
    // The clock moves frame by frame, so the screen's own countdown has to notice the end, without
    // a new Open.
    PassSecondsByFrames(3);
    EXPECT_EQ(shownTips, Texts{"Ended"});
    EXPECT_FALSE(OnStack(kMain));

    // The season gone while the screen is open: closed with the tip, no record read.
    SetNow(Now);
    shownTips.clear();
    Open(kMain);
    ASSERT_TRUE(OnStack(kMain));
    // The record is dropped straight from the player and the refresh event is fired by hand. The
    // open view then has to cope with a null season before it reads anything from it.
    user->ChallengeBattle = nullptr;
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(shownTips, Texts{"Ended"});
    EXPECT_FALSE(OnStack(kMain));
}

// Each opened screen is closed again before the next tap, so that it does not cover the main
// screen's buttons.
TEST_F(ChallengeBattleScreensTest, TheMainScreensButtonsOpenTheDetailTheShopTheStoryAndTheModeList) {
    Start(Ladder(3, 1));
    Open(kMain);
    TapNode(M("Shop"));
    h.StepFrames(3);
    testsupport::TestScreen* shop = ui->Screen("ContentAExchangeShopView");
    ASSERT_NE(shop, nullptr);
    auto shopParam = UiViewParam::ParamAs<ContentExchangeShopPara>(shop->LastParam);
    ASSERT_NE(shopParam, nullptr);
    // The shop id comes from the design row's exchange_shop, not from the season.
    EXPECT_EQ(shopParam->Id, "shop1");
    ui->Manager().CloseUi("ContentAExchangeShopView");
    h.StepFrames(2);

    TapNode(M("Story"));
    h.StepFrames(3);
    testsupport::TestScreen* story = ui->Screen("ChallengeBattleStoryPopupView");
    ASSERT_NE(story, nullptr);
    // The story popup gets the id of the design row, "cb1", and not the season's id "s1".
    EXPECT_EQ(std::any_cast<std::string>(story->LastParam), "cb1");
    ui->Manager().CloseUi("ChallengeBattleStoryPopupView");
    h.StepFrames(2);

    TapNode(M("Challenge"));
    h.StepFrames(4);
    auto* detail = View<ChallengeBattleDetailView>(kDetail);
    ASSERT_NE(detail, nullptr);
    // Level 1 is won, so the challenge button leads to the stage in progress, "2".
    EXPECT_EQ(detail->ModelView().StageId, "2");
    detail->CloseMethod();
    h.StepFrames(2);

    // Closing goes by way of the mode list: it is opened first, and the main screen leaves the
    // stack after that, so a few frames have to pass.
    TapNode(M("Close"));
    h.StepFrames(4);
    EXPECT_TRUE(OnStack("PveListView"));
    EXPECT_FALSE(OnStack(kMain)) << "closed once the mode list is shown";
}

// The realm float: the realm's rule text with the multiplier in per cent and the boosted attribute.
TEST_F(ChallengeBattleScreensTest, TheFloatTargetsExplainTheBoosts) {
    // The tips need more than the screen itself: their own templates, a ViewHelper in the active
    // scene and the signal that loading has completed, all in place before the first tap.
    testsupport::PutFloatTipTemplates(h);
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    LoadingItemBase::AllCompleteEvent.Invoke();
    Start(Ladder(3, 1));
    Open(kMain);
    struct Case {
        const char* target;
        std::string title, text;
    };
    // The season stores indices into the design row: realm_index 0 of [2] picks
    // special_rule_realm_2, element_index 1 of [1, 3] picks special_rule_color_3. In these texts
    // {0} is the multiplier in per cent, 3 giving "300%" and 2 giving "200%", and {1} is the
    // attribute's name, "attack".
    for (const Case& c : {Case{"Realm", "Realm boost", "300% attack for Shu"},
                          Case{"Element", "Element boost", "200% attack for red"}}) {
        TapNode(M(c.target));
        h.StepFrames(3);
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        ASSERT_TRUE(tip && tip->ActiveInHierarchy()) << c.target;
        EXPECT_EQ(TextOf(tip->Find("Name")), c.title);
        EXPECT_EQ(TextOf(tip->Find("Desc")), c.text);
        // Both cases use the same tip node. Hiding it by hand makes sure that the next check sees
        // the tip opened by the next tap and not the one left over.
        tip->SetActive(false);
    }
    // The coin is an item, so it opens the item tip, a different node from the one used for the
    // boosts.
    TapNode(M("Coin"));
    h.StepFrames(3);
    engine::Node* item = UiLayer::GetUiNode("ItemFloatView");
    EXPECT_TRUE(item && item->ActiveInHierarchy());
}

// ---- Detail screen -----------------------------------------------------------------------------------------------

// Heroes in slots "1" (red, Shu: 2 x 3) and "4" (blue, Shu: 3): five ids with nulls at 0, 2 and 3, whose cards
// hide their content.
TEST_F(ChallengeBattleScreensTest, TheDetailShowsTheStageTheTeamAndTheBoosts) {
    Start(Ladder(3, 1));
    Open(kDetail, std::string("2"));
    auto* view = View<ChallengeBattleDetailView>(kDetail);
    ASSERT_NE(view, nullptr);
    const ChallengeBattleDetailModelView& model = view->ModelView();
    // A team key is the position in the list, so "1" and "4" land at indices 1 and 4 and the gaps
    // stay empty. The list must not be closed up, because index i belongs to Card<i>.
    EXPECT_EQ(model.HeroIds, (std::vector<std::optional<std::string>>{std::nullopt, "h1", std::nullopt,
                                                                      std::nullopt, "h2"}));
    EXPECT_EQ(TextOf(D("Index")), "Stage 2");
    EXPECT_EQ(TextOf(D("Name")), "Season One");
    EXPECT_EQ(TextOf(D("Element/Num")), "2X");
    EXPECT_EQ(TextOf(D("Realm/Num")), "3X");
    EXPECT_EQ(TextOf(D("Level")), "4");
    EXPECT_EQ(TextOf(D("Energy")), "5");
    // The power is compared with the model, since it follows from the heroes' design data; the
    // check above zero keeps two empty values from passing as equal.
    EXPECT_EQ(TextOf(D("Power")), std::to_string(model.TeamPower));
    EXPECT_GT(model.TeamPower, 0);
    // The tint here comes from the stage's battle view, 00FF00, and not from the season's theme
    // tint FF0000 that colours the main screen.
    for (const char* bg : {"Bg", "Bg2"}) EXPECT_EQ(D(bg)->GetComponent<engine::Image>()->color, Colour("#00FF00"));
    EXPECT_EQ(D("Top")->GetComponent<engine::Image>()->sprite.address, "top_img2");

    Texts shown, boosts;
    // All five cards exist whatever the team holds; an empty slot shows neither hero nor
    // equipment, and its card stays in place.
    for (int i = 0; i < 5; ++i) {
        engine::Node* card = D("Cards/Card" + std::to_string(i));
        ASSERT_NE(card, nullptr) << i;
        shown.push_back(Shown(card->Find("Info")) ? "hero" : "empty");
        boosts.push_back(TextOf(card->Find("Info/Boost")));
        EXPECT_EQ(Shown(card->Find("Equipment")), i == 1 || i == 4) << i;
    }
    EXPECT_EQ(shown, (Texts{"empty", "hero", "empty", "empty", "hero"}));
    // Card 1 multiplies both boosts, 2 x 3 = 6. Card 4 has the realm boost alone, so it stays at
    // 3.
    EXPECT_EQ(boosts[1], "6X");
    EXPECT_EQ(boosts[4], "3X");
    EXPECT_EQ(TextOf(D("Cards/Card1/Info/Level")), "3");
    EXPECT_EQ(TextOf(D("Cards/Card4/Info/Level")), "5");

    // A second refresh reuses the five cards.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);
    // Both the view's list and the child nodes are counted, so neither cards left in the tree nor
    // doubled entries go unnoticed.
    EXPECT_EQ(view->HeroCards().size(), 5u);
    EXPECT_EQ(D("Cards")->ChildCount(), 5u);
}

// A hero of neither favoured kind has multiplier 1 and an empty boost text.
TEST_F(ChallengeBattleScreensTest, AHeroOfNeitherFavouredKindShowsNoBoost) {
    // The row's realm is changed to "1" and its element is 4, while the season favours realm 2 and
    // element 3, so neither boost applies.
    data.Add("Hero", [] {
        Json row = testsupport::PlayerDesignData::HeroRow("plain", 5, "0", 4);
        row["realm"] = "1";
        return row;
    }());
    Start(Ladder(3, 1));
    // The player's hero is pointed at the new row after Start, which creates the hero, and before
    // Open, which draws its card.
    user->HeroDictionary->at("h2")->BaseId = "plain";
    Open(kDetail, std::string("2"));
    // The multiplier 1 is not written as "1X"; the text stays empty.
    EXPECT_EQ(TextOf(D("Cards/Card4/Info/Boost")), "");
}

// Stars of a five-star ordinary hero follow its grow star (ceiling 60 / 10 slots); four stars reach 42 / 10;
// a hero that is not ordinary shows its base stars; a base star without a ceiling entry shows its base stars.
TEST_F(ChallengeBattleScreensTest, TheCardsStarsByBaseStarHeroTypeAndCeiling) {
    struct Case {
        const char* what;
        const char* base;
        int32_t growStar;
        int32_t frames, lit;
    };
    // In these rows the number after the id is the base star and the string after it the hero
    // type, where "0" is ordinary and "1" is not.
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("s4", 4, "0", 1));
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("sp", 5, "1", 1));
    // Kept as a lambda so that the last case can run the same steps after the grow-star record has
    // been changed.
    auto stars = [this](const Case& c) {
        SCOPED_TRACE(c.what);
        // One hero in slot "0" puts the stars to be counted on Card0.
        Start(Ladder(3, 1), 20, "1", Json{{"0", "h1"}});
        user->HeroDictionary->at("h1")->BaseId = c.base;
        user->HeroDictionary->at("h1")->GrowStar = c.growStar;
        Open(kDetail, std::string("2"));
        int32_t frames = 0, lit = 0;
        for (int i = 0; i < 6; ++i) {
            // Shown gives a bool, which adds 1 for a visible node; frames and lit stars are summed
            // apart.
            frames += Shown(D("Cards/Card0/Info/Stars/S" + std::to_string(i)));
            lit += Shown(D("Cards/Card0/Info/Stars/S" + std::to_string(i) + "/Lit"));
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(lit, c.lit);
        // The card has to be drawn afresh for the next case, with the hero's new base and grow
        // star.
        View<ChallengeBattleDetailView>(kDetail)->CloseMethod();
        h.StepFrames(2);
    };
    // For "red" the ceiling 60 gives 60 / 10 = 6 frames and grow star 53 gives 53 / 10 = 5 lit.
    // For "s4" it is 42 / 10 = 4 frames and 41 / 10 = 4 lit. "sp" ignores both numbers and shows
    // its five base stars, all lit.
    for (const Case& c : {Case{"five stars at 53", "red", 53, 6, 5}, Case{"four stars at 41", "s4", 41, 4, 4},
                          Case{"not ordinary", "sp", 53, 5, 5}})
        stars(c);
    // The grow-star record without a ceiling for five stars.
    data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
        "ascent_ceiling": {"3": "31", "4": "42"}, "ascent_rules": {},
        "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1]}},
        "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [], "block_star_rules": [],
        "grow_star_mark": []})"));
    // The same hero as in the first case now gets 5 frames instead of 6, because the record lists
    // ceilings for three and four stars only. It runs last, since the changed record stays in the
    // design data.
    stars(Case{"no ceiling entry", "red", 53, 5, 5});
}

// Energy equal to the cost is enough (green); one short is red and the fight button opens the dialogue; an
// empty or missing team gets the tip; neither sends anything.
TEST_F(ChallengeBattleScreensTest, TheEnergyAndTeamChecksOfTheFightButton) {
    struct Case {
        const char* what;
        int32_t energy;
        Json team;
        const char* colour;
        bool dialogue;
        Texts tips;
    };
    // Each case can fail on one check only. With energy 4 against a cost of 5 the team is valid,
    // so the dialogue must come from the energy; with energy 5 the cost is just covered, so the
    // tip must come from the team.
    for (const Case& c : {Case{"one short", 4, Json{{"1", "h1"}}, "#FF7D55", true, {}},
                          Case{"empty team", 5, Json::object(), "#98FD79", false, {"Empty team"}}}) {
        SCOPED_TRACE(c.what);
        shownTips.clear();
        Start(Ladder(3, 1), c.energy, "1", c.team);
        Open(kDetail, std::string("2"));
        EXPECT_EQ(D("Energy")->GetComponent<engine::Text>()->color, Colour(c.colour));
        TapNode(D("Fight"));
        h.StepFrames(3);
        EXPECT_EQ(shownTips, c.tips);
        // The dialogue may not exist at all or may remain inactive from the case before; both
        // count as not shown.
        testsupport::TestScreen* dialogue = ui->Screen("CommonDialogue");
        EXPECT_EQ(dialogue && dialogue->GetNode()->ActiveInHierarchy(), c.dialogue);
        if (c.dialogue) {
            auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Title, "No energy");
            EXPECT_EQ(param->Contents, "Wait for energy");
            EXPECT_EQ(param->Button0Contents, "OK");
            // The dialogue just informs, so it has a single button and the second text stays
            // unset.
            EXPECT_EQ(param->Button1Contents, std::nullopt);
            ui->Manager().CloseUi("CommonDialogue");
        }
        // A failed check must not leave a fight routine behind, as that would block the button and
        // the back key.
        EXPECT_FALSE(View<ChallengeBattleDetailView>(kDetail)->FightRunning());
        View<ChallengeBattleDetailView>(kDetail)->CloseMethod();
        h.StepFrames(2);
    }
    // Read once after the loop, so it covers both cases.
    EXPECT_TRUE(Sent("challenge_battle_begin").empty());

    // No team "0" at all counts as empty.
    shownTips.clear();
    // Start always writes a team "0", even an empty one, so the entry has to be erased from the
    // player afterwards to reach the case of a missing team.
    Start(Ladder(3, 1), 20, "1", Json::object());
    user->SpecialTeams->at("3").erase("0");
    Open(kDetail, std::string("2"));
    TapNode(D("Fight"));
    h.StepFrames(2);
    EXPECT_EQ(shownTips, Texts{"Empty team"});
    EXPECT_TRUE(Sent("challenge_battle_begin").empty());
}

// The energy follows a resource change notice: the cost turns green once the energy covers it.
TEST_F(ChallengeBattleScreensTest, TheCostColourFollowsTheEnergy) {
    Start(Ladder(3, 1), 4);
    Open(kDetail, std::string("2"));
    EXPECT_EQ(D("Energy")->GetComponent<engine::Text>()->color, Colour("#FF7D55"));
    // The field is written before the notice goes out, so the refresh reads 5 against a cost of 5.
    // The screen stays open throughout, which proves that the colour is updated in place.
    user->ChallengeBattleEnergy = 5;
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, CommandChangeInfo());
    h.StepFrames(2);
    EXPECT_EQ(D("Energy")->GetComponent<engine::Text>()->color, Colour("#98FD79"));
}

TEST_F(ChallengeBattleScreensTest, TheEditButtonAndTheCardsOpenTheTeamEditorOnTeamZero) {
    Start(Ladder(3, 1));
    Open(kDetail, std::string("2"));
    // Slot 2 has no hero in this team, so tapping Card2 also proves that an empty card opens the
    // editor.
    for (const char* target : {"Edit", "Cards/Card2"}) {
        TapNode(D(target));
        h.StepFrames(3);
        testsupport::TestScreen* editor = ui->Screen("EditTeamPage");
        ASSERT_NE(editor, nullptr) << target;
        auto param = UiViewParam::ParamAs<EditTeamPageParam>(editor->LastParam);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ChallengeBattleTeam);
        EXPECT_EQ(param->TeamId, "0");
        // The position is 0 even after the tap on Card2: the card does not pass on its own slot.
        EXPECT_EQ(param->SelectPos, std::optional<int32_t>(0));
        // The detail is open on stage "2", yet the editor is not told about it.
        EXPECT_EQ(param->StageId, std::nullopt);
        ui->Manager().CloseUi("EditTeamPage");
        h.StepFrames(2);
    }
}

TEST_F(ChallengeBattleScreensTest, TheDetailClosesWithTheMainScreenAtTheFightEnd) {
    Start(Ladder(3, 1));
    // One second before the end both screens can still open; the two seconds that pass afterwards
    // cross it.
    SetNow(FightEnd - 1);
    Open(kMain);
    Open(kDetail, std::string("2"));
    ASSERT_TRUE(OnStack(kDetail));
    PassSecondsByFrames(2);
    // Two screens close but the tip appears once, so they must not both report the end.
    EXPECT_EQ(shownTips, Texts{"Ended"});
    EXPECT_FALSE(OnStack(kDetail));
    EXPECT_FALSE(OnStack(kMain));
}

// A stage id the ladder does not hold leaves the screen unready: nothing is drawn.
TEST_F(ChallengeBattleScreensTest, AStageIdOutsideTheLadderLeavesTheDetailUnready) {
    // The ladder holds the ids "1" to "3", so "9" finds nothing.
    Start(Ladder(3, 1));
    Open(kDetail, std::string("9"));
    auto* view = View<ChallengeBattleDetailView>(kDetail);
    ASSERT_NE(view, nullptr);
    // The screen itself is open and active; only its model is not ready, and the texts and cards
    // therefore keep the state of the template.
    EXPECT_FALSE(view->ModelView().DataReady());
    EXPECT_EQ(TextOf(D("Index")), "");
    EXPECT_EQ(D("Cards")->ChildCount(), 0u);
}

// The fight start: released bundles, the mask with the download text, the battle's preloads, the begin with its
// keys, the reload button hidden once it answers, the battle page 0.5 s later, the scene's fight data, and the
// mask and the back key back once the battle has started.
TEST_F(ChallengeBattleScreensTest, TheFightStartLoadsSendsTheBeginAndEntersTheBattle) {
    // The mask shows the caller's text.
    engine::Node* info = mask->CreateChild("Text");
    // The mask node gets a real CommonMask here, with a text that can be read, and becomes the
    // manager's template before the screen opens and the fight starts.
    auto* common = mask->AddComponent<CommonMask>();
    common->NoticeInfoText = info->AddComponent<engine::Text>();
    ui->Manager().CommonMaskTemplate = common;
    Start(Ladder(3, 1));
    Open(kDetail, std::string("2"));
    auto* view = View<ChallengeBattleDetailView>(kDetail);
    // The layout of v2 has the monsters "m1" and "" and the bosses "" and "b1".
    EXPECT_EQ(view->ModelView().EnemyIds, (Texts{"m1", "b1"})) << "monsters then bosses, empty ids left out";
    // Holding the first begin stops the start between sending and answering, so that this stretch
    // can be examined.
    server.AddFault({FaultKind::Hold, 1, "challenge_battle_begin"});
    server.Reply("challenge_battle_begin", Json{{"seed", 9}});
    TapNode(D("Fight"));
    // A single frame is enough: mask, text, disabled button and blocked back key have to be there
    // at once, before any loading ends, or a second tap could get in.
    h.Step();
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TextOf(mask->Find("Text")), "Loading");
    EXPECT_FALSE(Interactable(D("Fight")));
    EXPECT_FALSE(view->CanBeClosedByEscapeBtn());
    EXPECT_TRUE(Sent("challenge_battle_begin").empty()) << "nothing is sent while the battle loads";
    // The server answers in real time and not by the manual clock, so the frames run until the
    // request is there, with ten seconds as the limit.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    // Checked as soon as the begin has arrived: the battle's resources have to be complete before
    // the request is sent.
    EXPECT_TRUE(GateView::AllResourceLoaded());
    const std::vector<Json> begins = Sent("challenge_battle_begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(Keys(begins[0]), (Texts{"time", "player_id", "stage_level"}));
    // The begin carries the level as a number, not the stage id that the screen was opened with.
    EXPECT_EQ(begins[0]["stage_level"], 2);
    // While the answer is held back, neither the reload button's signal nor the fight data may
    // have come.
    EXPECT_TRUE(events.empty());

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return view->ModelView().ResponseData != nullptr; },
                                   std::chrono::seconds(10)));
    // One frame after the answer the reload button is hidden, and the battle page is still waiting
    // for its delay.
    h.StepFrames(1);
    EXPECT_EQ(events, Texts{"reload hidden"});
    // The two steps lie on either side of the 0.5 seconds: after 0.4 the page must not be there,
    // after 0.4 + 0.2 = 0.6 it must. The extra frames let it open.
    h.StepSeconds(0.4);
    EXPECT_FALSE(OnStack("BattleUiPage"));
    h.StepSeconds(0.2);
    h.StepFrames(3);
    EXPECT_TRUE(OnStack("BattleUiPage"));
    // The fight line comes second and carries stage "2", the fight type's number 6, the server's
    // reply and the layout v2.
    EXPECT_EQ(events, (Texts{"reload hidden", "fight 2 6 reply v2"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    // The button comes back as soon as the battle is entered, while the mask and the back key wait
    // for the battle to begin.
    EXPECT_TRUE(Interactable(D("Fight")));
    EXPECT_TRUE(MaskShown()) << "until the battle has started";
    EXPECT_FALSE(view->CanBeClosedByEscapeBtn());
    // No real battle runs here, so the test sets the flag that the routine is waiting for;
    // TearDown clears it.
    BattleViewEventListener::BattleHasStart = true;
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(view->CanBeClosedByEscapeBtn());
    EXPECT_FALSE(view->FightRunning());
    EXPECT_EQ(Sent("challenge_battle_begin").size(), 1u);
}

// A refused begin ends the routine; closing the screen during a start stops it; a second start replaces the first.
TEST_F(ChallengeBattleScreensTest, ARefusedBeginAClosedScreenAndASecondStartLeaveNoRoutineWaiting) {
    // Three endings of one routine are tested in turn on the same open screen, so each part relies
    // on the state the part before it left.
    Start(Ladder(3, 1));
    Open(kDetail, std::string("2"));
    auto* view = View<ChallengeBattleDetailView>(kDetail);
    server.Reply("challenge_battle_begin", Json{{"status", 1754}});
    TapNode(D("Fight"));
    // Waits for the failure to be recorded on the client, and not merely for the request to reach
    // the server.
    ASSERT_TRUE(h.RunUntilExternal([&] { return FailureOf("challenge_battle_begin") != nullptr; },
                                   std::chrono::seconds(10)));
    h.StepFrames(2);
    // After a refusal the screen has to be usable again: no routine, the button on, the back key
    // free and no battle signal.
    EXPECT_FALSE(view->FightRunning());
    EXPECT_TRUE(Interactable(D("Fight")));
    EXPECT_TRUE(view->CanBeClosedByEscapeBtn());
    EXPECT_TRUE(events.empty());

    // Both starts come before the first one's loading can end (it ends in a frame's completion phase), so the
    // second replaces the first before it sends anything; the second's begin is the one held.
    server.AddFault({FaultKind::Hold, 2, "challenge_battle_begin"});
    // The number 2 in the fault counts the begins of the whole test. The refused one was the
    // first, so the next one sent is held; the reply set here replaces the refusal.
    server.Reply("challenge_battle_begin", Json{{"seed", 9}});
    // The handler is called directly, because the first start disables the button and raises the
    // mask, so a second tap would not get through.
    view->OnFightClick();
    view->OnFightClick();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    // The extra frames give the replaced routine time to send a begin of its own, if it were still
    // alive.
    h.StepFrames(5);
    EXPECT_EQ(Sent("challenge_battle_begin").size(), 2u) << "one refused, one from the second start only";
    // The screen closes while its begin is still unanswered, and the routine has to end right
    // there instead of waiting for the reply.
    view->CloseMethod();
    EXPECT_FALSE(view->FightRunning());
    server.ReleaseHeld();
    // Closing does not call the request back: its answer still arrives and is recorded, with no
    // routine left to act on it.
    ASSERT_TRUE(h.RunUntilExternal([&] { return ResponseOf("challenge_battle_begin") != nullptr; },
                                   std::chrono::seconds(10)));
    // One second is longer than the 0.5 seconds before the battle page, so a routine that had
    // survived would have shown itself by now.
    h.StepSeconds(1);
    EXPECT_TRUE(events.empty()) << "the closed screen enters no battle";
    EXPECT_FALSE(OnStack("BattleUiPage"));
}

// The sample templates at the registered addresses drive the two screens and the team cards.
TEST_F(ChallengeBattleScreensTest, TheSampleTemplatesShowTheSeasonAndTheTeam) {
    // These replace the templates that SetUp stored at the same addresses, and so they have to be
    // put there before the first Open. The M and D paths stay the same, which means the sample
    // files must use the same node names.
    for (const std::string& at : {RegisteredViewPath(kMain), RegisteredViewPath(kDetail),
                                  std::string(ChallengeBattleHeroCardView::Path)})
        h.Content().Put(at, testsupport::ReadTestFile("content/sample/catalogue/" + at + ".json"));
    // Without an id list the ids are the level numbers, so here the grid's id order is also the
    // level order, with level 4 left out as the final.
    Start(Ladder(4, 1));
    Open(kMain);
    EXPECT_EQ(TextOf(M("Name")), "Season One");
    EXPECT_EQ(TextOf(M("Challenge/Label")), "Challenge");
    EXPECT_EQ(GridNames(), (Texts{"Stage 1", "Stage 2", "Stage 3"}));
    EXPECT_EQ(TextOf(M("Final/Name")), "Final");
    TapNode(M("Challenge"));
    h.StepFrames(4);
    // The detail is reached through the button and not through Open, so the sample's challenge
    // button has to be wired as well.
    ASSERT_NE(View<ChallengeBattleDetailView>(kDetail), nullptr);
    EXPECT_EQ(TextOf(D("Index")), "Stage 2");
    EXPECT_EQ(TextOf(D("Energy")), "5");
    EXPECT_TRUE(Shown(D("Cards/Card1/Info")));
    EXPECT_FALSE(Shown(D("Cards/Card0/Info")));
    // The default team puts the red hero in slot 1, so the boost is again 2 x 3.
    EXPECT_EQ(TextOf(D("Cards/Card1/Info/Boost")), "6X");
}
