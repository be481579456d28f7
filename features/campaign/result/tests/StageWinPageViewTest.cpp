// The win page on the engine harness: opened by name after a won stage, tapped by path and stepped frame by
// frame; what it shows, the order of its cards, sounds and scrolls, the skip, and where leaving it goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/commands/BuildingCommands.h"
#include "features/campaign/cards/DropCardViews.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/preview/tests/PreviewFixture.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace stage_win_page_view_test {

namespace {

using namespace preview_test;
using Texts = std::vector<std::string>;

// Builds the win page from a JSON template, opens it through the UI manager and checks it by node
// path while frames are stepped by hand. The helpers here assemble that template; the fixture
// stores it under the page's registered path, fills in a won stage and hooks sounds, scrolls,
// scene changes, camera moves and tutorial steps into a single list, so their order across systems
// can be compared. Tests empty that list with Take to look at one phase at a time. A derived
// fixture adds a small city and calls the full-storage advice directly, without the page.
Json Ref(const std::string& path) { return Json{{"ref", path}}; }
// Gives each node the same 100 by 60 rect; a caller that needs a position adds it afterwards, as
// ButtonNode does.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name},
                {"rect", {{"sizeDelta", {100, 60}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
Json Typed(const std::string& type, Json fields = Json::object()) { return Json{{"type", type}, {"fields", fields}}; }
// Used for the card and bar templates, which must not count as shown themselves. The node is taken
// by value, so the caller's own copy keeps its state.
Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
// Button centres in the template lie at least 200 apart and the nodes are 100 wide, so no button
// covers another and a tap reaches just one.
Json ButtonNode(const std::string& name, float x, float y) {
    Json node = Node(name, Json::array({Typed("engine::Image"), Typed("engine::Button")}));
    node["rect"]["anchoredPosition"] = {x, y};
    return node;
}
// With raycastTarget off the label cannot catch a tap meant for a button beneath it; ImageNode
// does the same for the stars.
Json TextNode(const std::string& name) {
    return Node(name, Json::array({Typed("engine::Text", {{"raycastTarget", false}})}));
}
Json ImageNode(const std::string& name) {
    return Node(name, Json::array({Typed("engine::Image", {{"raycastTarget", false}})}));
}
// A resource bar under the prefix of its place in the template.
Json Bar(const std::string& name, const std::string& at) {
    // References are written from the page's root, not from the bar, hence the prefix: for the gem
    // bar at Items/Root/Gem the number becomes Items/Root/Gem/Number#engine::Text. A wrong prefix
    // would point at another node or none.
    return Node(name,
                Json::array({Typed("DropItemView", {{"NumberText", Ref(at + "/Number#engine::Text")},
                                                    {"ProgressSlider", Ref(at + "/Slider#engine::Slider")},
                                                    {"FullTextNode", Ref(at + "/Full")},
                                                    {"BlackCoverNode", Ref(at + "/Cover")}})}),
                Json::array({TextNode("Number"), Node("Slider", Json::array({Typed("engine::Slider")})),
                             Node("Full"), Node("Cover")}));
}
// The content reference starts with the scroller's own name, so it holds only for a scroller
// placed directly under the page root. The content node carries the grid, and the cards become its
// children.
Json Scroller(const std::string& name, const std::string& content, Json children) {
    return Node(name, Json::array({Typed("SpecialScrollRect", {{"content", Ref(name + "/" + content)}})}),
                Json::array({Node(content, Json::array({Typed("engine::GridLayoutGroup")}), std::move(children))}));
}

std::string PageTemplate() {
    // Each path must match a node in the children built below; the part after # picks a component
    // on it, and a path without # means the node itself. Renaming a node means changing both
    // places.
    Json fields = {
        {"TitleText", Ref("Title#engine::Text")},
        {"NextButton", Ref("Next#engine::Button")},
        {"ReplayButton", Ref("Replay#engine::Button")},
        {"QuestNextButton", Ref("QuestNext#engine::Button")},
        {"SpecialScrollRect", Ref("Items#SpecialScrollRect")},
        {"GridLayoutGroup", Ref("Items/Root#engine::GridLayoutGroup")},
        {"SkipAnimationButton", Ref("Skip#engine::Button")},
        {"NoneHeroOrTroop", Ref("NoneHeroOrTroop")},
        {"HeroAndTroopSpecialScrollRect", Ref("Heroes#SpecialScrollRect")},
        {"HeroAndTroopGridLayoutGroup", Ref("Heroes/Root#engine::GridLayoutGroup")},
        {"ResultPanel", Ref("ResultPanel")},
        {"StarPanel", Ref("StarPanel")},
        {"StarContent", Ref("StarContent")},
        {"Stars", Json::array({Ref("StarPanel/Star0#engine::Image"), Ref("StarPanel/Star1#engine::Image"),
                               Ref("StarPanel/Star2#engine::Image")})},
        {"StarConditions", Json::array({Ref("StarPanel/Row0#StageStarConditionItem"),
                                        Ref("StarPanel/Row1#StageStarConditionItem"),
                                        Ref("StarPanel/Row2#StageStarConditionItem")})},
        {"ShowResultPanelBtn", Ref("ShowResult#engine::Button")},
        {"BattleReplayBtn", Ref("BattleReplay#engine::Button")},
        {"DropItemViewTemplate", Ref("BarTemplate#DropItemView")},
        {"DropHeroCardViewTemplate", Ref("HeroTemplate#DropHeroCardView")},
        {"DropTroopCardViewTemplate", Ref("TroopTemplate#DropTroopCardView")},
        {"DropItemCardViewTemplate", Ref("ItemTemplate#DropItemCardView")},
        {"DropEquipmentCardViewTemplate", Ref("EquipmentTemplate#DropEquipmentCardView")},
        {"GemDropItemView", Ref("Items/Root/Gem#DropItemView")},
        {"ExpFoodIronRecruitsRoot", Ref("Bars")},
        {"ItemsRoot", Ref("Items/Root")},
        {"HeroesAndTroopRoot", Ref("Heroes/Root")}};
    // Three images and three condition rows, the largest number used here; a mode with two
    // conditions must leave the third row hidden.
    Json stars = Node("StarPanel", Json::array(),
                      Json::array({ImageNode("Star0"), ImageNode("Star1"), ImageNode("Star2"),
                                   Node("Row0", Json::array({Typed("StageStarConditionItem")})),
                                   Node("Row1", Json::array({Typed("StageStarConditionItem")})),
                                   Node("Row2", Json::array({Typed("StageStarConditionItem")}))}));
    // The gem bar already sits inside the item grid, while item cards are made from a template.
    // That is why seven items and gems fill eight columns. The five templates at the end start
    // inactive.
    Json children = Json::array(
        {TextNode("Title"), ButtonNode("Next", 400, -800), ButtonNode("Replay", 200, -800),
         ButtonNode("QuestNext", 0, -800), ButtonNode("Skip", -200, -800), ButtonNode("ShowResult", -400, -600),
         ButtonNode("BattleReplay", 400, 800), Node("NoneHeroOrTroop"), Node("ResultPanel"), stars,
         Node("StarContent"), Node("Bars"), Scroller("Items", "Root", Json::array({Bar("Gem", "Items/Root/Gem")})),
         Scroller("Heroes", "Root", Json::array()), Inactive(Bar("BarTemplate", "BarTemplate")),
         Inactive(Node("HeroTemplate", Json::array({Typed("DropHeroCardView")}))),
         Inactive(Node("TroopTemplate", Json::array({Typed("DropTroopCardView")}))),
         Inactive(Node("ItemTemplate", Json::array({Typed("DropItemCardView")}))),
         Inactive(Node("EquipmentTemplate", Json::array({Typed("DropEquipmentCardView")})))});
    // The root is stretched over its parent by anchors 0 to 1 and a zero size delta, and carries
    // the page component that receives all the references above.
    return Json{{"format", "template/1"},
                {"root",
                 {{"name", "StageWinPage"},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                  {"components", Json::array({Typed("StageWinPageView", fields)})},
                  {"children", children}}}}
        .dump();
}

// Holds the page's surroundings and the event log. Its defaults are a won stage s1 in mode me, a
// level 5 player who has not levelled up, and the popup setting on; a test changes just what it is
// about.
class StageWinPageViewTest : public PreviewFixture {
protected:
    void SetUp() override {
        // The base comes first because everything below uses its engine harness. The static fields
        // are reset here as well as in TearDown, so a test does not depend on what ran before it.
        PreviewFixture::SetUp();
        AssetBundleManager::ResetStaticFields();
        StageWinPageView::ResetStaticFields();
        RegisterUiWidgetTypes();
        // The component registry is shared by the whole process, so the types may already be there
        // from an earlier test; the check keeps them from being registered again. They must be
        // known before the page template, which names them by string, is loaded.
        if (!engine::ComponentRegistry::Instance().Find("SpecialScrollRect")) RegisterFoundationComponentTypes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Stored under the path the registry gives for the page, so showing it by name loads this
        // template. The result of Find is used directly, so the page must be registered by now.
        h.Content().Put(std::string(ScreenRegistry::Find("StageWinPage")->path), PageTemplate());
        for (const char* screen : {"EditTeamPage", "Hud", "PlayerLevelUp", "CommonFullResourcePopup", "QuestStageListView",
                                   "DailyQuestStageListView", "BookView", "BattleUiPage",
                                   "SpQuestStageListBoardView"})
            ui->AddScreenTemplate(screen);
        // The full and empty star images are looked up through this scene component, so it has to
        // be in the active scene before a page with a star panel opens.
        engine::Node* scene = h.Engine().ActiveScene()->CreateRoot("StageResources");
        auto* config = scene->AddComponent<StageResourceConfig>();
        config->StageFullStarPath = "Stars/Full";
        config->StageEmptyStarPath = "Stars/Empty";
        for (const char* sprite : {"Stars/Full", "Stars/Empty"}) h.Content().Put(sprite, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        // Announces the end of loading by hand, since no loader runs here; the two frames let what
        // follows from it settle before the test starts.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);

        Player(R"("exp": 3, "setting": {"popup": true})");
        // The same level before and after means no level-up screen; the test that wants one lowers
        // the old level to 4.
        user->Level = 5;
        StageWinPageView::PlayerOldLevel = 5;
        CommonData::LastChallengeStageId = "s1";
        CommonData::LastChallengeModesDataId = "me";
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { Record("sound " + key); };
        // Logs the scroller's node name with the target index, such as "Items to 4", so scrolls of
        // the item list and of the hero row can be told apart.
        SpecialScrollRect::MoveToNextIndexEvent.Add([this](SpecialScrollRect* rect, int32_t index, bool) {
            Record(std::string(rect->GetNode()->Name()) + " to " + std::to_string(index));
        });
        // Logs the new scene state as a number. In the expectations below 1 appears when leaving
        // for the map and 0 when leaving for the city.
        SceneController::AfterSceneChangeEvent.Add(
            [this] { Record("scene " + std::to_string(static_cast<int>(SceneController::CurrentSceneState))); });
        StageWinPageView::CameraAnimationEvent = [this](bool province) {
            Record(std::string("camera ") + (province ? "true" : "false"));
        };
        // Tutorial steps go into the same log: 50 appears when the page opens and 51 at the end of
        // the sequences that leave it for the map or the book.
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                Record("step " + std::to_string(static_cast<int32_t>(step)));
            }));
    }
    void TearDown() override {
        // The recorders installed in SetUp capture this fixture, so they have to be gone before it
        // is destroyed; a later sound or scroll would otherwise write into a dead object.
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        SpecialScrollRect::MoveToNextIndexEvent.Clear();
        SceneController::AfterSceneChangeEvent.Clear();
        StageWinPageView::ResetStaticFields();
        PveFightCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        EditTeamPageModelView::ResetStaticFields();
        SpQuestStageItemModelView::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        Messenger::ResetStaticFields();
        // The UI was built on the base fixture's harness, so it goes first and the base teardown
        // last.
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        PreviewFixture::TearDown();
    }

    void Record(std::string entry) { events.push_back(std::move(entry)); }
    // Seven items of stars 0, 1, 2, 3, 4, 5 and 6, two heroes, one equipment piece, one troop and gems.
    void Rewards(bool withGems = true) {
        // The star number is also the item's place in the rewards, so a sound or a scroll in the
        // log can be traced back to one item.
        for (int star = 0; star <= 6; ++star) {
            Json row = testsupport::ItemRow("it" + std::to_string(star));
            row["star"] = star;
            data.Add("Item", row);
        }
        data.Add("Building", testsupport::PlayerDesignData::BuildingRow("0", 3));
        data.Load();
        std::string items;
        // Every item entry ends in a comma, as does the optional gem entry. Food is always
        // appended last without one, which keeps the string valid JSON in both forms.
        for (int star = 0; star <= 6; ++star) items += R"(["u", ["i-it)" + std::to_string(star) + R"(", 1]], )";
        PveFightCommand::RealYieldResult = std::make_shared<YieldResult>(
            "[" + items + (withGems ? R"(["u", ["p-gem", 9]], )" : "") + R"(["u", ["p-food", 20]]])");
        PveFightCommand::Heroes = {{"h1", "knight"}, {"h2", "sage"}};
        PveFightCommand::Troops = {{"t1", "archer"}};
        PveFightCommand::Equipments = {{"e1", "w5"}};
    }
    // The parameter is a kind together with the daily flag, or the kind alone. Showing is not
    // immediate, so frames run until the page is on the stack, up to a limit, and two more let it
    // set itself up. Returns null when the page node is not there.
    StageWinPageView* Open(std::any param = std::pair{StageWinPageEnum::SeasonStage, false}) {
        ui->Manager().ShowUi(StageWinPageView::Name, std::move(param));
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(StageWinPageView::Name); }, 10);
        h.StepFrames(2);
        engine::Node* node = At("");
        return node ? node->GetComponent<StageWinPageView>() : nullptr;
    }
    // Searches the Normal layer by a path below the page; an empty path gives the page itself.
    // Null when the page is closed or has no such node.
    engine::Node* At(const std::string& control) {
        engine::Node* layer = ui->Layer(UiLayerEnum::Normal);
        return layer ? layer->Find(control.empty() ? "StageWinPage" : "StageWinPage/" + control) : nullptr;
    }
    // Takes the parents into account, so a control inside a hidden panel is not shown. A node that
    // does not exist counts as not shown too, as after the page has closed.
    bool Shown(const std::string& control) {
        engine::Node* node = At(control);
        return node && node->ActiveInHierarchy();
    }
    // Taps by the full path from the canvas and steps one frame. Effects that need longer, such as
    // a scene change, need further frames in the test.
    void Tap(const std::string& control) {
        h.Tap("UiCanvas/Normal/StageWinPage/" + control);
        h.Step();
    }
    bool IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    // Returns the log and leaves it empty, so the next check sees only what happened since.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // The column count is the visible trace of the reveal: it grows as items appear.
    static int Columns(engine::Ref<engine::GridLayoutGroup>& grid) { return grid->constraintCount; }
    // Looks at the card's own active flag, not at its parents, so cards count even while their
    // panel is hidden. Empty references are skipped.
    template <class V>
    static int ShownOf(const std::vector<engine::Ref<V>>& views) {
        int n = 0;
        for (const auto& view : views) n += view.Get() && view->GetNode()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // The hero-and-troop row's shown cards by kind, in sibling order.
    std::vector<std::string> RowOrder() {
        // Templates and unused cards are skipped by their active flag. A card of none of the three
        // kinds comes out as "?", so it fails a comparison instead of vanishing from the list.
        std::vector<std::string> order;
        engine::Node* root = At("Heroes/Root");
        for (int i = 0; i < static_cast<int>(root->ChildCount()); ++i) {
            engine::Node* card = root->Child(static_cast<size_t>(i));
            if (!card->ActiveSelf()) continue;
            order.push_back(card->GetComponent<DropHeroCardView>()        ? "hero"
                            : card->GetComponent<DropTroopCardView>()     ? "troop"
                            : card->GetComponent<DropEquipmentCardView>() ? "equipment"
                                                                          : "?");
        }
        return order;
    }

    std::unique_ptr<testsupport::UiFixture> ui;
    // One list for all sources, in the order things happened; separate lists would lose the order
    // between a sound and the scroll after it.
    std::vector<std::string> events;
};

TEST_F(StageWinPageViewTest, AWonStageShowsItsStarsThenItsRewardsOneByOneInOrder) {
    CommonData::LastChallengeModesDataId = "mn";  // two conditions of three star images
    Rewards();
    StageWinPageView* page = Open();
    ASSERT_NE(page, nullptr);
    // The reveal has not begun: while the stars are up there is no sound and no scroll, just the
    // tutorial step of the opening.
    EXPECT_EQ(Take(), Texts{"step 50"});
    EXPECT_TRUE(Shown("StarPanel"));
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("Title"));
    EXPECT_TRUE(Shown("StarPanel/Row0") && Shown("StarPanel/Row1"));
    EXPECT_FALSE(Shown("StarPanel/Row2")) << "no condition for the third image";

    // Moves from the stars to the rewards; the checks right after it catch the state before the
    // first card, with zero columns.
    Tap("ShowResult");
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("Next") && Shown("Replay") && Shown("Skip"));
    EXPECT_FALSE(Shown("QuestNext"));
    EXPECT_FALSE(Shown("NoneHeroOrTroop"));
    EXPECT_EQ(Columns(page->GridLayoutGroup), 0);
    EXPECT_EQ(ShownOf(page->_dropItemCardViews), 0);
    // Two heroes, one equipment piece and one troop make four.
    EXPECT_EQ(page->HeroAndTroopGridLayoutGroup->constraintCount, 4) << "four cards fit without growing";

    std::vector<int> columns;
    // Four seconds at 60 frames a second. Only changes of the column count are kept, so the list
    // must climb from 0 to 8 one by one; two cards appearing in the same frame would leave a gap
    // in it.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        h.Step();
        const int c = Columns(page->GridLayoutGroup);
        if (columns.empty() || columns.back() != c) columns.push_back(c);
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // By item star: 0 and 1 play the normal sound, 2 the valuable, 3 the rare, 4 and 5 the epic
    // one, which the gem bar plays too. Scrolling starts with the fifth item, to index 0, then
    // goes to 1 for the sixth; the first four cause none. Each sound comes before its scroll.
    EXPECT_EQ(Take(), (Texts{"sound GetNormalItem", "sound GetNormalItem", "sound GetValuableItem",
                             "sound GetRareItem", "sound GetEpicItem", "Items to 0", "sound GetEpicItem", "Items to 1",
                             "sound GetEpicItem", "Items to 4"}))
        << "the star-6 item is silent; the gem bar plays and scrolls to c - 3";
    EXPECT_EQ(ShownOf(page->_dropItemCardViews), 6);
    EXPECT_TRUE(Shown("Items/Root/Gem"));
    EXPECT_EQ(page->GemDropItemView->NumberText->text, "x9");
    // Equipment stands between heroes and troops, so the order of the row is checked and not only
    // the number of cards.
    EXPECT_EQ(RowOrder(), (Texts{"hero", "hero", "equipment", "troop"}));
    EXPECT_FALSE(Shown("Skip"));
    // Only food was won besides gems, yet there are five bars, as the resources with an amount of
    // 0 keep theirs.
    EXPECT_EQ(ShownOf(page->_dropItemViews), 5);
}

TEST_F(StageWinPageViewTest, ASkipShowsEveryCardAtOnce) {
    Rewards();
    // Without a mode there is no star panel to pass, so the rewards start without a tap on
    // ShowResult.
    CommonData::LastChallengeModesDataId.clear();
    StageWinPageView* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown("StarPanel")) << "no mode, no conditions";
    // The skip has to come in the middle of the reveal: some cards are already there and must not
    // be added twice, the rest must be filled in.
    h.StepFrames(40);  // a few items in
    Tap("Skip");
    // Seven items and the gem bar.
    EXPECT_EQ(Columns(page->GridLayoutGroup), 8);
    EXPECT_EQ(Columns(page->HeroAndTroopGridLayoutGroup), 3) << "heroes and troops only";
    EXPECT_EQ(ShownOf(page->_dropItemCardViews), 7);
    EXPECT_EQ(ShownOf(page->_dropItemViews), 5);
    EXPECT_TRUE(Shown("Items/Root/Gem"));
    EXPECT_EQ(RowOrder(), (Texts{"hero", "hero", "equipment", "troop"}));
    EXPECT_FALSE(Shown("Skip"));
    // Drops the sounds played before the skip. Two more seconds must then bring none, which shows
    // that the interrupted reveal does not run on in the background.
    Take();
    h.StepFrames(120);
    for (const std::string& event : Take()) EXPECT_EQ(event.rfind("sound", 0), std::string::npos) << event;
}

TEST_F(StageWinPageViewTest, NextGoesToTheMapThenLevelUpAdviceAndTheProvinceCamera) {
    Rewards(false);
    // Real texts are loaded here to see that the popup gets translated words; the advice tests
    // further down load none and compare keys with a leading ~.
    testsupport::LoadLanguage({"ui_food_full_info_1=Upgrade the stronghold first\nui_upgrade_stronghold=Upgrade\n"});
    // Raising the other two limits leaves food as the one full storage. Iron is asked about before
    // food, so a full iron storage would bring up a different advice.
    user->MaxIron = user->MaxRecruits = 100;
    user->Food = user->MaxFood = 100;  // full, the stronghold below level 2
    // Below the current level 5, so a level-up is pending when the page closes.
    StageWinPageView::PlayerOldLevel = 4;
    StageWinPageModelView::ProvinceUnlock = true;
    Open();
    // Removes the step of the opening, so the comparison below starts at the tap.
    Take();
    Tap("Next");
    h.StepFrames(3);
    // The order matters here: the scene changes first, the camera moves on the map that is now
    // there, and the tutorial step closes the sequence.
    EXPECT_EQ(Take(), (Texts{"scene 1", "camera true", "camera false", "step 51"}));
    EXPECT_FALSE(IsOpen(StageWinPageView::Name));
    EXPECT_TRUE(IsOpen("PlayerLevelUp"));
    ASSERT_TRUE(IsOpen("CommonFullResourcePopup"));
    auto advice = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonFullResourcePopup")->LastParam);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->Contents, "Upgrade the stronghold first");
    EXPECT_EQ(advice->Button0Contents, "Upgrade");
    // The food advice has a single button; the advice for recruits is the one with a second.
    EXPECT_FALSE(advice->Button1Contents.has_value());
    EXPECT_TRUE(advice->ShowCloseBtn);
    EXPECT_FALSE(advice->ShowFAQBtn);
    // The flag is used up by leaving, so the next win does not unlock the same province again.
    EXPECT_FALSE(StageWinPageModelView::ProvinceUnlock);
}

TEST_F(StageWinPageViewTest, TheKindDecidesTheTitleTheButtonsAndWhereLeavingGoes) {
    Rewards(false);
    // A raid never shows the star panel and keeps the title.
    CommonData::LastChallengeModesDataId = "mn";
    // Passes the kind alone, without the daily flag. The mode mn has conditions, so the missing
    // star panel is due to the kind and not to the mode.
    Open(StageWinPageEnum::AutoWin);
    EXPECT_FALSE(Shown("StarPanel"));
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("Title"));
    Tap("Next");
    EXPECT_FALSE(IsOpen("BookView"));

    struct Case {
        bool daily;
        const char* list;
    };
    // The two rounds differ only in the daily flag, which picks the list that opens.
    for (const Case& c : {Case{false, "QuestStageListView"}, Case{true, "DailyQuestStageListView"}}) {
        Open(std::pair{StageWinPageEnum::QuestStage, c.daily});
        EXPECT_TRUE(Shown("StarPanel"));
        Tap("ShowResult");
        EXPECT_FALSE(Shown("Title"));
        EXPECT_FALSE(Shown("Next") || Shown("Replay"));
        EXPECT_TRUE(Shown("QuestNext"));
        Take();
        Tap("QuestNext");
        h.StepFrames(3);
        EXPECT_TRUE(IsOpen(c.list)) << c.list;
        // A quest goes back to the city, with no camera move and no closing tutorial step in the
        // log.
        EXPECT_EQ(Take(), Texts{"scene 0"});
        // Closed again so that the next opening starts without this list on the stack.
        ui->Manager().PopUi(c.list, UiLayerEnum::Normal);
    }

    // The same season stage as by default, now during a guide: the way forward stays and only the
    // repeat is taken away.
    TutorialManager::IsGuiding = true;
    Open();
    Tap("ShowResult");
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(Shown("Replay")) << "hidden during a guide";
}

TEST_F(StageWinPageViewTest, FightAgainRunsTheCloseSequenceThenOpensTheTeamEditor) {
    Rewards(false);
    // The editor's own mode is set to match the mode of the last win, as it would be after a fight
    // started from the editor.
    EditTeamPageModelView::ModesDataId = "me";
    StageWinPageView* page = Open();
    Take();
    ASSERT_NE(page, nullptr);
    Tap("Replay");
    h.StepFrames(3);
    // Leaving for another fight runs the same steps as leaving for the map, and the editor opens
    // on top of that.
    EXPECT_EQ(Take(), (Texts{"scene 1", "camera true", "step 51"}));
    ASSERT_TRUE(IsOpen("EditTeamPage"));
    auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_NE(param, nullptr);
    // The stage is the last challenged one set in SetUp, not something chosen again.
    EXPECT_EQ(param->StageId, "s1");
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_TRUE(StageWinPageModelView::IsNotShowSlider);
}

TEST_F(StageWinPageViewTest, ABattleReplayWaitsBehindTheMaskAndReopensThePageWithItsKindWhenItEnds) {
    data.AddEquipmentBasics();  // the battle log reads the equipment unlock
    Rewards(false);
    // The replay log is written from this shared battle data, so stage, mode and fight type must
    // be in place before the tap. The last line of the test puts an empty one back, so later tests
    // do not inherit this fight.
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    AbstractBattleCommand::FightData().FightType = FightType::Pve;
    AbstractBattleCommand::FightData().StageId = "s1";
    AbstractBattleCommand::FightData().ModesDataId = "me";
    std::vector<std::string> logs;
    // Receives the callback that the page hands over with the log; the test calls it later to play
    // the end of the replay.
    std::function<void()> quit;
    int resets = 0;
    auto reset = GateView::BattleResetEvent.Subscribe([&] { ++resets; });
    auto replay = BattleSceneView::ReplayBattleEvent.Subscribe(
        [&](const std::string& log, const std::function<void()>& onQuit) {
            logs.push_back(log);
            quit = onQuit;
        });
    // The mask is a neighbour of the Base layer under the canvas. It needs an image here because
    // the manager's template field is one.
    engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    Open(std::pair{StageWinPageEnum::AutoWin, true});
    Tap("BattleReplay");
    h.StepFrames(3);
    // The old battle is reset once and the log handed over once, but the page stays behind the
    // mask until the scene reports that it is ready.
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(Json::parse(logs[0])["StageId"], "s1") << "the fought battle's log";
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_TRUE(IsOpen(StageWinPageView::Name)) << "until the replay's resources are ready";

    // Plays the part of the battle scene. Page and mask have to go together: a mask that stayed
    // would block the replay.
    BattleSceneView::BattleReplayResourceReady = true;
    h.StepFrames(3);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(IsOpen(StageWinPageView::Name));

    ASSERT_TRUE(quit);
    // Set by hand so that the false expected below must come from the reopening and cannot be a
    // value that was there anyway.
    StageWinPageView::_isNewDailyQuest = true;
    quit();
    // The callback only asks for the page, and opening takes some frames, as in Open.
    h.RunUntil([&] { return IsOpen(StageWinPageView::Name); }, 10);
    h.StepFrames(2);
    EXPECT_TRUE(IsOpen(StageWinPageView::Name));
    EXPECT_EQ(StageWinPageView::_stageWinPageEnum, StageWinPageEnum::AutoWin);
    EXPECT_FALSE(StageWinPageView::_isNewDailyQuest) << "reopened with the kind alone";
    EXPECT_FALSE(Shown("StarPanel"));
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
}

// A raid's win page opens in the city, where no battle scene takes a replay: its replay button leaves the page as it
// is, with no mask waiting for a replay that never comes.
TEST_F(StageWinPageViewTest, AReplayWithNoBattleSceneToTakeItLeavesThePageOpenAndUnmasked) {
    Rewards(false);
    int resets = 0;
    auto reset = GateView::BattleResetEvent.Subscribe([&] { ++resets; });
    engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    // The template is set as in the replay test, so a mask could appear; without it the check for
    // no mask would prove little.
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    // The condition of the whole test: nobody listens for a replay, and no listener has remained
    // from another test.
    ASSERT_TRUE(BattleSceneView::ReplayBattleEvent.Empty());
    Open(std::pair{StageWinPageEnum::AutoWin, false});
    Tap("BattleReplay");
    // Time enough for a mask or a closing page to show up if the tap had started either.
    h.StepFrames(5);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(IsOpen(StageWinPageView::Name));
    EXPECT_EQ(resets, 0) << "no battle to reset";
}

TEST_F(StageWinPageViewTest, AHistoryStageReturnsToTheBookAndASpecialQuestToItsBoard) {
    Rewards(false);
    // This mode alone turns the same season kind into a history fight; the kind passed to the page
    // does not change.
    EditTeamPageModelView::EditTeamPageModeEnum = EditTeamPageModeEnum::HistoryTeam;
    HistoryStageItemModelView::SelectProvinceIndex = 2;
    Open();
    Take();
    Tap("Next");
    h.StepFrames(3);
    EXPECT_EQ(Take(), (Texts{"scene 0", "step 51"})) << "the city, no camera";
    ASSERT_TRUE(IsOpen("BookView"));
    const std::any& book = ui->Screen("BookView")->LastParam;
    // The pointer form gives null for another type, so a wrong parameter fails here; the value
    // form in the next line would throw.
    ASSERT_NE(std::any_cast<int32_t>(&book), nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(book), 2);

    // Leaves the history mode, so the second half is decided by the kind of the page.
    EditTeamPageModelView::EditTeamPageModeEnum = EditTeamPageModeEnum::WorldTeam;
    // These three selections are static and must come back unchanged, in this order, as the
    // board's parameter.
    SpQuestStageItemModelView::SelectedQuestSetId = "set3";
    SpQuestStageItemModelView::SelectedSeasonId = "sp1";
    SpQuestStageItemModelView::SelectedStageListBoardViewPageType = SpQuestStageListBoardViewPageType::Normal;
    CommonData::LastChallengeModesDataId.clear();
    Open(std::pair{StageWinPageEnum::SpQuestStage, false});
    Tap("QuestNext");
    h.StepFrames(3);
    ASSERT_TRUE(IsOpen("SpQuestStageListBoardView"));
    const auto* board = std::any_cast<SpQuestStageListBoardParam>(&ui->Screen("SpQuestStageListBoardView")->LastParam);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(*board, (SpQuestStageListBoardParam{"set3", "sp1", SpQuestStageListBoardViewPageType::Normal}));
}

// The advice on a small city: stronghold levels 0 to 2 open the areas 0, 1 and 2 (tiles 0 and 1, then 0 to 3,
// then 0 to 5); at level 1 it allows two storages and houses of each kind; ruins convert to iron storages and
// houses, plains to food storages.
class ResourceFullAdviceTest : public StageWinPageViewTest {
protected:
    // Builds the city's rules on top of the page fixture. The building rows have to be added
    // before Load, and the building hooks are installed once the data is there.
    void SetUp() override {
        StageWinPageViewTest::SetUp();
        using testsupport::PlayerDesignData;
        Json stronghold = PlayerDesignData::BuildingRow("0", 3);
        stronghold["extra_attr"][1] = Json{{"areas_unlocked", Json::parse("[[0], [1], [2, 5]]")}};
        // Each limit is a list by stronghold level counted from 0, so level 1 reads the second
        // value: two iron storages, two food storages and two houses.
        stronghold["upgrade_buff"] = Json::parse(
            R"([[0, ["p-max_iron_storage", [1, 2, 3]]], [0, ["p-max_food_storage", [1, 2, 3]]],
                [0, ["p-max_house", [1, 2, 3]]]])");
        data.Add("Building", stronghold);
        for (const char* id : {"4", "6", "7"}) data.Add("Building", PlayerDesignData::BuildingRow(id, 4));
        Json plain = PlayerDesignData::BuildingRow("11", 1);
        // A plain can become building 4, a ruin either 6 or 7; this is what decides whether an
        // empty place counts as room for a storage that is full.
        plain["basic_attr"][0]["convert_to"] = Json::array({"4"});
        data.Add("Building", plain);
        Json ruin = PlayerDesignData::BuildingRow("12", 1);
        ruin["basic_attr"][0]["convert_to"] = Json::array({"6", "7"});
        data.Add("Building", ruin);
        data.Setting.Building = std::make_shared<::Building>();
        data.Setting.Building->AreaToTiles = {{0, 1}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}};
        data.Load();
        InstallBuildingHooks();
    }
    void TearDown() override {
        // The hook is a static function slot, so it is emptied here and does not answer for a city
        // that is gone.
        UserData::GetMaxAreasUnlockedIndexFunc = nullptr;
        StageWinPageViewTest::TearDown();
    }
    // The player's city of (slot, kind, level), the stronghold in slot "0" at strongholdLevel.
    using Placed = std::vector<std::tuple<const char*, BuildingEnum, int32_t>>;
    // Buildings are keyed by slot, so another building placed in slot "0" would replace the
    // stronghold. The popup switch writes the player's setting, which turns the advice off
    // altogether.
    void City(int32_t strongholdLevel, const Placed& others, bool popup = true) {
        Json buildings = Json::object();
        buildings["0"] = testsupport::BuildingJson("0", BuildingEnum::Stronghold, strongholdLevel);
        for (const auto& [slot, kind, level] : others) buildings[slot] = testsupport::BuildingJson(slot, kind, level);
        Player(R"("setting": {"popup": )" + std::string(popup ? "true" : "false") + R"(}, "buildings": )" +
               buildings.dump());
        // The player's JSON alone is not enough: the buildings are set up from it here, so a new
        // city always needs both steps.
        user->InitBuildings();
    }
    // (message, first button, second button) of the advice shown, closed again; none when none shows.
    std::optional<std::tuple<std::string, std::string, std::string>> Advice(bool iron, bool food, bool recruits) {
        // Calls the check directly with the three full flags, so the user's amounts and limits
        // play no part.
        StageWinPageView::ResourceFullDlgCheck(iron, food, recruits);
        h.StepFrames(2);
        if (!IsOpen("CommonFullResourcePopup")) return std::nullopt;
        auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonFullResourcePopup")->LastParam);
        // Closed after its parameter is read; otherwise the popup of one case would still be open
        // in the next and pass for its advice.
        ui->Manager().PopUi("CommonFullResourcePopup", UiLayerEnum::Popup);
        h.StepFrames(2);
        if (!param) return std::nullopt;
        // Kept after the popup is gone, so a test can still press its buttons through the
        // callbacks.
        last = param;
        // A dash stands for no second button, so that its absence can be compared like a text.
        return std::tuple{param->Contents, param->Button0Contents, param->Button1Contents.value_or("-")};
    }
    std::shared_ptr<CommonDialogueViewParam> last;
};

TEST_F(ResourceFullAdviceTest, OneAdviceForTheFirstFullStorageByWhatTheCityAllows) {
    using B = BuildingEnum;
    using A = std::tuple<std::string, std::string, std::string>;
    struct Case {
        const char* what;
        int32_t stronghold;
        Placed city;
        bool iron, food, recruits;
        std::optional<A> advice;
    };
    // All cities but one have the stronghold at level 1, where two storages of a kind are allowed.
    // In the first a single iron storage leaves room and a ruin offers the place, so the advice is
    // to build. Without a ruin, a storage at level 0 is below 1 and can be upgraded; one at level
    // 1 has caught up, so the stronghold is next. At level 2, the last of its three levels,
    // nothing is left to advise.
    const Case cases[] = {
        {"a ruin stands: build", 1, {{"1", B::Ruin, 0}, {"2", B::IronStorage, 1}}, true, false, false,
         A{"~ui_iron_full_info", "~ui_build_iron_storage", "-"}},
        {"iron before food", 1, {{"1", B::Ruin, 0}}, true, true, true,
         A{"~ui_iron_full_info", "~ui_build_iron_storage", "-"}},
        {"no ruin, a storage below the stronghold: upgrade it", 1, {{"2", B::IronStorage, 0}}, true, false, false,
         A{"~ui_iron_full_info_0", "~ui_upgrade_iron_storage", "-"}},
        {"storages at the stronghold's level: upgrade the stronghold", 1, {{"2", B::IronStorage, 1}}, true, false,
         false, A{"~ui_iron_full_info_1", "~ui_upgrade_stronghold", "-"}},
        {"food with the stronghold at 1, whatever the plains", 1, {{"1", B::Plain, 0}}, false, true, false,
         A{"~ui_food_full_info_1", "~ui_upgrade_stronghold", "-"}},
        {"recruits add the training button", 1, {{"1", B::Ruin, 0}}, false, false, true,
         A{"~ui_house_full_info", "~ui_build_house", "~ui_train_heroes"}},
        {"the stronghold at its maximum: no stronghold advice", 2, {{"2", B::IronStorage, 2}}, true, false, false,
         std::nullopt},
        {"nothing full", 1, {{"1", B::Ruin, 0}}, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        City(c.stronghold, c.city);
        EXPECT_EQ(Advice(c.iron, c.food, c.recruits), c.advice) << c.what;
    }
    // The same city and flags that gave the iron advice above, so only the setting can be what
    // silences it.
    City(1, {{"1", B::Ruin, 0}}, false);
    EXPECT_EQ(Advice(true, true, true), std::nullopt) << "the popup setting off";
}

TEST_F(ResourceFullAdviceTest, TheFirstButtonJumpsToTheBuildingThroughTheHud) {
    // Both ruins are at level 0, so the tie has to be settled as well: the jump goes to slot 1,
    // not 3.
    City(1, {{"1", BuildingEnum::Ruin, 0}, {"3", BuildingEnum::Ruin, 0}});
    std::vector<std::string> jumps;
    ASSERT_TRUE(Advice(true, false, false));
    // Some other screen has to be open to see that the button closes it on the way to the HUD.
    ui->Manager().ShowUi("EditTeamPage");
    h.StepFrames(2);
    last->Button0CallBack();  // nothing listens: the editor closes and the HUD opens
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen("EditTeamPage"));
    EXPECT_TRUE(IsOpen("Hud"));

    // With a listener in place the same callback reports the building; the first press, without
    // one, left the list empty.
    auto token = StageWinPageView::ProvinceToCityJumpEvent.Add([&](const std::string& id) { jumps.push_back(id); });
    last->Button0CallBack();
    EXPECT_EQ(jumps, Texts{"1"}) << "the lowest-level ruin";

    // Takes the listener away again, to see what the stronghold's button does when nobody answers.
    StageWinPageView::ProvinceToCityJumpEvent.Remove(token);
    auto stronghold = StageWinPageView::ResourceFullDlgButton0Click(PlayerResourceEnum::Food, 2);
    // The HUD is still open from the first part and must go first, or the check that none opens
    // could not hold.
    ui->Manager().PopUi("Hud", UiLayerEnum::Base);
    h.StepFrames(2);
    stronghold();
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen("Hud")) << "the stronghold advice opens nothing";
    StageWinPageView::ProvinceToCityJumpEvent.Add([&](const std::string& id) { jumps.push_back(id); });
    stronghold();
    // Slot 0 is the stronghold, added behind the earlier jump to the ruin.
    EXPECT_EQ(jumps, (Texts{"1", "0"}));
    // Iron has no second button and therefore no callback; the training button belongs to
    // recruits.
    EXPECT_EQ(StageWinPageView::ResourceFullDlgButton1Click(PlayerResourceEnum::Iron), nullptr);
}

}  // namespace

}  // namespace stage_win_page_view_test
