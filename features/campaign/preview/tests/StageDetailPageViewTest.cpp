// The stage preview page and the star rating pop-up on the engine harness: opened by name from the map and
// from the history book, difficulty buttons and Next tapped by path, frames stepped, and what the page shows,
// the screens it opens, the saves it sends and the tutorial steps it broadcasts asserted.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/ItemPropView.h"
#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/cards/MonsterCardView.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/preview/BossBuffItemView.h"
#include "features/campaign/preview/StageDetailPageView.h"
#include "features/campaign/preview/StageModesSelectView.h"
#include "features/campaign/preview/UiLordSkill.h"
#include "features/campaign/preview/tests/PreviewFixture.h"
#include "features/campaign/result/StageStarConditionItem.h"
#include "features/campaign/result/StageStarRatingPopupView.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace preview_test;
using Texts = std::vector<std::string>;
using History = std::map<std::string, std::string>;

// RowTemplate writes both colours into the star row's JSON, and the star pop-up test compares the
// drawn text colour with them by equality. Their components are 0, 0.5 and 1, which a float holds
// exactly, so the trip through JSON text loses nothing. A value such as 0.3 could differ after
// that trip.
const engine::Color kActive{0, 1, 0, 1};
const engine::Color kInactive{0.5f, 0.5f, 0.5f, 1};

// A path may name a node, a component on it after '#', or with nothing before '#' a component on
// the template's own root. Paths count from the template root, not from the node that holds the
// field: the LordSkill component names its own child as "LordSkill/Icon".
Json Ref(const std::string& path) { return Json{{"ref", path}}; }

// Builds one node of a template. Components and children default to empty arrays rather than null.
// The default place is the parent's centre, so nodes overlap unless a caller passes a position or
// a layout group spreads them.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {100, 60}) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
// One component entry. The fields default to an empty object, so a component that needs no wiring
// is still written in the same shape.
Json Typed(const std::string& type, Json fields = Json::object()) { return Json{{"type", type}, {"fields", fields}}; }
// The image is no raycast target. Many of these nodes share the default position, and a picture
// that took pointer hits could stand in front of something the tests tap.
Json ImageNode(const std::string& name, std::pair<float, float> at = {0, 0}) {
    return Node(name, Json::array({Typed("engine::Image", {{"raycastTarget", false}})}), Json::array(), at);
}
Json TextNode(const std::string& name) {
    return Node(name, Json::array({Typed("engine::Text", {{"raycastTarget", false}})}));
}
// The position has no default, so each button must be given its own place. Next, StarRule and
// Close stand at (400, -800), (-400, -800) and (450, 800), each 100 by 60, and so never cover one
// another.
Json ButtonNode(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({Typed("engine::Image"), Typed("engine::Button")}), Json::array(), at);
}
// Takes the node by value and returns the changed copy. It marks the prototypes that live inside
// the page itself, which would otherwise show as ordinary content beside their copies.
Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
// Wraps a root in the template envelope and writes it as text, the form in which SetUp stores
// content.
std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// The page is written in two halves: the fields of the page component, which point at nodes by
// path, and then the nodes themselves. A renamed or moved node must be changed in both halves and
// in the paths the tests pass to At and Tap.
std::string PageTemplate() {
    // One constant serves the node's name and the references to it, so the two can't drift apart.
    const std::string b = "BossBuffTemplate";
    Json fields = {{"ProvinceTitle", Ref("ProvinceTitle#engine::Text")},
                   {"StageTitle", Ref("StageTitle#engine::Text")},
                   {"StageDisplayName", Ref("StageDisplayName#engine::Text")},
                   {"NextButton", Ref("Next#engine::Button")},
                   {"ItemPropViewTemplate", Ref("ItemPropTemplate#ItemPropView")},
                   {"ItemPropRoot", Ref("ItemPropRoot")},
                   {"MonsterCardsRoot", Ref("MonsterCardsRoot")},
                   {"ModesSelect", Ref("ModesSelect")},
                   {"TopImages", Json::array({Ref("TopImage0#engine::Image"), Ref("TopImage1#engine::Image")})},
                   {"StageSkillBtnTemplate", Ref("SkillTemplate#StageSkillButton")},
                   {"StageSkillBtnPanel", Ref("SkillPanel")},
                   {"UiLordSkill", Ref("LordSkill#UiLordSkill")},
                   {"ModesInfoButton", Ref("ModesInfo")},
                   {"SeasonEventExtraLootContent", Ref("EventLoot")},
                   {"SeasonEventButtonEffect", Ref("EventEffect")},
                   {"SeasonEventLeftTime", Ref("EventLoot/LeftTime#ShowTimeText")},
                   {"StarPanel", Ref("StarPanel")},
                   {"Stars", Json::array({Ref("StarPanel/Star0#engine::Image"), Ref("StarPanel/Star1#engine::Image"),
                                          Ref("StarPanel/Star2#engine::Image")})},
                   {"StarRuleButton", Ref("StarRule#engine::Button")},
                   {"StageModeLockedMask", Ref("LockMask")},
                   {"BgList", Json::array({Ref("Bg#engine::Image")})},
                   {"ContentCanvasGroup", Ref("Content#engine::CanvasGroup")},
                   {"BossBuffContent", Ref("BossBuffNode/Content")},
                   {"BossBuffNode", Ref("BossBuffNode")},
                   {"BossBuffItemView", Ref(b + "#BossBuffItemView")},
                   {"DetailPanel", Json::array({Ref("Content")})},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    // The mode buttons are created at run time, and the layout group sets them side by side. Two
    // buttons of 150 with the spacing of 20 take 320 of the 800 available. Without the group they
    // would lie on top of each other and a tap by path could reach the wrong one.
    Json modes = Node(
        "ModesSelect",
        Json::array({Typed("engine::HorizontalLayoutGroup",
                           {{"spacing", 20}, {"childForceExpandWidth", false}, {"childForceExpandHeight", false}})}),
        Json::array(), {0, 300}, {800, 100});
    // Only the icon and the name are wired here. The text and bottom parts stay unset on the page,
    // and the widget's own test supplies them.
    Json lord = Node("LordSkill",
                     Json::array({Typed("UiLordSkill", {{"SkillIcon", Ref("LordSkill/Icon#engine::Image")},
                                                        {"SkillName", Ref("LordSkill/Name#engine::Text")}})}),
                     Json::array({ImageNode("Icon"), TextNode("Name")}), {0, -300});
    // The image and the view sit on the same node, so the view's ItemImage refers back to the node
    // that carries it.
    Json itemProp =
        Inactive(Node("ItemPropTemplate",
                      Json::array({Typed("engine::Image", {{"raycastTarget", false}}),
                                   Typed("ItemPropView", {{"ItemImage", Ref("ItemPropTemplate#engine::Image")}})})));
    // The prototype is a sibling of SkillPanel, not a child, so the count of the panel's children
    // in the tests covers only the buttons made for the stage.
    Json skill = Inactive(Node("SkillTemplate", Json::array({Typed("StageSkillButton")})));
    Json buff =
        Inactive(Node(b, Json::array({Typed("BossBuffItemView", {{"BossBuffIcon", Ref(b + "/Icon#engine::Image")}})}),
                      Json::array({ImageNode("Icon")})));
    Json stars = Node("StarPanel", Json::array(),
                      Json::array({ImageNode("Star0"), ImageNode("Star1"), ImageNode("Star2")}), {0, -500});
    Json children =
        Json::array({Node("Content", Json::array({Typed("engine::CanvasGroup")})),
                     TextNode("ProvinceTitle"),
                     TextNode("StageTitle"),
                     TextNode("StageDisplayName"),
                     ButtonNode("Next", {400, -800}),
                     ButtonNode("StarRule", {-400, -800}),
                     ButtonNode("Close", {450, 800}),
                     itemProp,
                     Node("ItemPropRoot"),
                     Node("MonsterCardsRoot"),
                     modes,
                     ImageNode("TopImage0"),
                     ImageNode("TopImage1"),
                     skill,
                     Node("SkillPanel"),
                     lord,
                     Node("ModesInfo"),
                     Node("EventLoot", Json::array(),
                          Json::array({Node("LeftTime", Json::array({Typed("engine::Text", {{"raycastTarget", false}}),
                                                                     Typed("ShowTimeText")}))})),
                     Node("EventEffect"),
                     stars,
                     Node("LockMask"),
                     ImageNode("Bg"),
                     Node("BossBuffNode", Json::array(), Json::array({Node("Content")})),
                     buff});
    // The root is written by hand because Node sets no anchors. Anchors from 0 to 1 with a zero
    // sizeDelta stretch the page over its whole parent, whatever the canvas size.
    return TemplateOf(Json{{"name", "StageDetailPage"},
                           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                           {"components", Json::array({Typed("StageDetailPageView", fields)})},
                           {"children", children}});
}

// The lock is 30 wide and centred at x = 60, so it covers 45 to 75 at the right edge of a button
// that reaches from -75 to 75. A tap on the button's centre therefore misses the lock, and a tap
// on the lock lands on the float target.
std::string ModeButtonTemplate() {
    const std::string r = "StageModeSelectView";
    return TemplateOf(Node(
        r,
        Json::array({Typed("engine::Image"), Typed("engine::Button"),
                     Typed("StageModesSelectView", {{"ClickBtn", Ref("#engine::Button")},
                                                    {"DisplayName", Ref("Name#engine::Text")},
                                                    {"Select", Ref("Select")},
                                                    {"FirstFinishReward", Ref("Reward")},
                                                    {"RewardStatus", Ref("Reward/Status#engine::Text")},
                                                    {"FloatTarget", Ref("Lock#FloatTarget")}})}),
        Json::array({TextNode("Name"), Node("Select"), Node("Reward", Json::array(), Json::array({TextNode("Status")})),
                     Node("Lock", Json::array({Typed("engine::Image"), Typed("FloatTarget")}), Json::array(), {60, 0},
                          {30, 30})}),
        {0, 0}, {150, 80}));
}

// The root carries the screen's name and the component carries the class name, and the two are
// spelled differently. The tests find the pop-up by the screen's spelling. ItemPath must equal the
// key under which SetUp stores the row template.
std::string PopupTemplate() {
    return TemplateOf(
        Json{{"name", "StageStarRatingPoupupView"},
             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
             {"components", Json::array({Typed("StageStarRatingPopupView",
                                               {{"Content", Ref("Content")},
                                                {"ItemPath", "StageDetailPage/Prefabs/StarRow"},
                                                {"CloseButtons", Json::array({Ref("Close#engine::Button")})}})})},
             {"children", Json::array({Node("Content"), ButtonNode("Close", {450, 800})})}});
}

std::string RowTemplate() {
    // Spells a colour out by channel, so the row's fields come from the same constants the test
    // compares with.
    auto colour = [](const engine::Color& c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; };
    return TemplateOf(Node("StarRow",
                           Json::array({Typed("StageStarConditionItem", {{"Star", Ref("Star#engine::Image")},
                                                                         {"Desc", Ref("Desc#engine::Text")},
                                                                         {"ActiveColor", colour(kActive)},
                                                                         {"DeactiveColor", colour(kInactive)}})}),
                           Json::array({ImageNode("Star"), TextNode("Desc")})));
}

// Sets up a page that can be opened, tapped and read by control path. Tests first create the
// player and select the plot, then call Open. The page instance is kept between openings, so a
// test that loops over cases closes it at the end of each pass.
class StageDetailPageViewTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        // The countdowns step on the foundation's clock: held at the player's clock 1000, so no wall second passes.
        Foundation::Utility::SetClock(std::make_shared<engine::ManualClock>(1000 * 1000));
        // The bundle manager keeps static state, so it is reset here and again in TearDown. No
        // test then sees what another one loaded.
        AssetBundleManager::ResetStaticFields();
        auto& registry = engine::ComponentRegistry::Instance();
        RegisterUiWidgetTypes();
        // The registry is a singleton that outlives a single test. Each type is registered only
        // when it is not found, since SetUp runs again for every test in the process.
        if (!registry.Find("ItemPropView")) ItemPropView::RegisterType();
        if (!registry.Find("StageSkillButton")) StageSkillButton::RegisterType();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The content is a placeholder word. The tests compare sprite addresses and never look at
        // pixels.
        for (const char* sprite :
             {"a/m1", "a/m2", "a/boss1", "a/bigboss", "StageDetailPage/Sprites/CommonBoxBlue",
              "Common/Sprites/CommonElementIconBlue", "Stars/Full", "Stars/Empty", "BattleMap/Sprites/BattleMapTop5",
              "BattleMap/Sprites/BattleMapTop3", "Icons/i1", "Icons/i2", "Icons/i3", "Icons/lord", "Icons/quake",
              "Buffs/b1", "Buffs/b2", "Buffs/b3"})
            h.Content().Put(sprite, "sprite");
        // The path comes from the screen registry, so the template is stored exactly where the
        // screen's own entry points.
        h.Content().Put(std::string(ScreenRegistry::Find("StageDetailPage")->path), PageTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find("StageStarRatingPoupupView")->path), PopupTemplate());
        h.Content().Put(StageModesSelectView::Path, ModeButtonTemplate());
        h.Content().Put("StageDetailPage/Prefabs/StarRow", RowTemplate());
        // Ordinary and boss cards share one template here. The tests tell the cards apart by the
        // id in their model, not by how they look.
        for (const char* path : {MonsterCardView::MonsterCardPath, MonsterCardView::MonsterBossCardPath})
            h.Content().Put(path, TemplateOf(Node("MonsterCard", Json::array({Typed("MonsterCardView")}))));
        ui->AddScreenTemplate("EditTeamPage");
        // The page and the star pop-up both draw their stars with these two addresses, so the
        // expected sprites in the tests must match them.
        engine::Node* scene = h.Engine().ActiveScene()->CreateRoot("StageResources");
        auto* config = scene->AddComponent<StageResourceConfig>();
        config->StageFullStarPath = "Stars/Full";
        config->StageEmptyStarPath = "Stars/Empty";
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        // Loading is reported complete only after all templates, sprites and scene objects above
        // are in place. The two frames let the start-up work settle before a test begins.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
        // The callback captures this and writes to steps, so it must not outlive the fixture.
        // TearDown resets the Messenger before anything else for that reason.
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                steps.push_back(static_cast<int32_t>(step));
            }));
    }
    // Takes things down in the reverse direction: the listeners first, then the UI fixture, which
    // was built on the harness h, then the static state and the clock. The base fixture goes last
    // because the others lean on it.
    void TearDown() override {
        Messenger::ResetStaticFields();
        ui.reset();
        AssetBundleManager::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        PreviewFixture::TearDown();
    }

    // An empty parameter opens the stage selected on the map, and a History map opens a stage from
    // the history book. The call waits until the page is in the stack and then steps four more
    // frames so it can fill its controls. The result is null when the page has no node, hence the
    // assertions in the callers.
    StageDetailPageView* Open(const std::any& param = {}) {
        ui->Manager().ShowUi("StageDetailPage", param);
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("StageDetailPage"); }, 10);
        h.StepFrames(4);
        engine::Node* node = At("");
        return node ? node->GetComponent<StageDetailPageView>() : nullptr;
    }
    // An empty control name means the page's root. The result is null when the layer or the node
    // is missing, so callers that use it directly must name a control that surely exists.
    engine::Node* At(const std::string& control) {
        engine::Node* layer = ui->Layer(UiLayerEnum::Normal);
        return layer ? layer->Find(control.empty() ? "StageDetailPage" : "StageDetailPage/" + control) : nullptr;
    }
    // The path starts at the canvas here, while At starts at the layer node. The four frames give
    // the click time to take effect before the test looks.
    void Tap(const std::string& control) {
        h.Tap("UiCanvas/Normal/StageDetailPage/" + control);
        h.StepFrames(4);
    }
    // Reads the node's own flag, not that of its parents, so a control can count as shown while
    // the page is closed. A missing node counts as not shown, so a mistyped name also gives false.
    bool Shown(const std::string& control) {
        engine::Node* node = At(control);
        return node && node->ActiveSelf();
    }
    // Sprite addresses in index order, Star0 to Star2, so a comparison also checks which stars are
    // filled and not just how many.
    Texts StarSprites() {
        Texts sprites;
        for (int i = 0; i < 3; ++i)
            sprites.push_back(At("StarPanel/Star" + std::to_string(i))->GetComponent<engine::Image>()->sprite.address);
        return sprites;
    }
    // Counts over all requests the server has received in the test, by name. Other requests, such
    // as those sent while a page opens, do not disturb the number.
    size_t Saves() const {
        size_t count = 0;
        for (const auto& request : server.Requests()) count += request.name == "save_season_difficulty" ? 1 : 0;
        return count;
    }
    engine::Button* Next() { return At("Next")->GetComponent<engine::Button>(); }
    // The (name, description) of the normal tip when it shows.
    static std::optional<std::pair<std::string, std::string>> NormalTip() {
        // The tip's node may remain in the tree after it is hidden, so it must be active together
        // with all its parents to count as showing.
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }

    std::unique_ptr<testsupport::UiFixture> ui;
    // Steps are kept as plain numbers in the order of arrival, so one comparison checks both the
    // kinds and how often each was sent.
    std::vector<int32_t> steps;
};

// Opens the same page three times: from the map, from the history book, and from the map again.
// The last opening matters most, because the instance is reused and the history state of the
// second opening must not survive.
TEST_F(StageDetailPageViewTest, TheReusedPageIsAHistoryStageOnlyWhenOpenedFromTheHistoryBook) {
    Player();
    SelectPlot(1);
    StageDetailPageView* page = Open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->ModelView().IsHistoryStage);
    EXPECT_EQ(page->ModelView().GdsStage->Id, "s1");
    EXPECT_EQ(At("StageTitle")->GetComponent<engine::Text>()->text, "The Ford");
    EXPECT_EQ(At("StageDisplayName")->GetComponent<engine::Text>()->text, "Crossing");
    EXPECT_EQ(At("ProvinceTitle")->GetComponent<engine::Text>()->text, "Riverlands");
    // Opening has already stepped several frames and the fade must still be under way. A further
    // 0.25 seconds must finish it, so a longer fade or a faster opening breaks this pair of
    // checks.
    EXPECT_LT(At("Content")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "fading in";
    h.StepSeconds(0.25);
    EXPECT_EQ(At("Content")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "faded in from the default content";
    Tap("Close");

    // The indexes count from zero: province 0 with stage 2 is the third stage, s3. The plot
    // selected on the map is still s1, so the id proves that the parameter won.
    StageDetailPageView* history = Open(History{{"province", "0"}, {"stage", "2"}, {"romanceId", "r1"}});
    EXPECT_EQ(history, page) << "the cached instance";
    EXPECT_TRUE(page->ModelView().IsHistoryStage);
    EXPECT_EQ(page->ModelView().RomanceId(), "r1");
    EXPECT_EQ(page->ModelView().GdsStage->Id, "s3");
    Tap("Close");

    // No new plot is selected, so the page must fall back to the selection made at the start of
    // the test.
    Open();
    EXPECT_FALSE(page->ModelView().IsHistoryStage);
    EXPECT_EQ(page->ModelView().RomanceId(), "");
    EXPECT_EQ(page->ModelView().GdsStage->Id, "s1");
    EXPECT_EQ(steps, (std::vector<int32_t>{10, 10, 10})) << "StagePreviewOpen once per opening";
}

TEST_F(StageDetailPageViewTest, TheEnemyCardsListTheBossesLastAndTheDropsTheSample) {
    Player();
    SelectPlot(1);
    StageDetailPageView* page = Open();
    ASSERT_TRUE(page);
    Texts order;
    engine::Node* root = At("MonsterCardsRoot");
    // Inactive children are skipped, because only the cards on show have a place in the order.
    for (size_t i = 0; i < root->ChildCount(); ++i)
        if (engine::Node* child = root->Child(i); child->ActiveSelf())
            order.push_back(child->GetComponent<MonsterCardView>()->ModelView().Id);
    // m1 appears twice: a repeated enemy keeps its own card and is not merged with the first.
    EXPECT_EQ(order, (Texts{"m1", "m2", "m1", "boss1", "bigboss"}));
    ASSERT_EQ(page->ItemProps().size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(page->ItemProps()[i]->ItemId(), page->ModelView().ItemIds.at(i));
    EXPECT_EQ(page->BossBuffItems().size(), 3u);
    EXPECT_TRUE(Shown("BossBuffNode"));
}

// The saved choice is Normal, yet on this plot Normal is locked. The page must keep that choice
// selected and block Next, and then recover when Easy is picked.
TEST_F(StageDetailPageViewTest, ALockedSelectedModeShowsTheMaskAndBlocksNextUntilAnOpenModeIsChosen) {
    Player(R"("extra_difficulty": {"1": {"Normal": true}}, "selected_season_difficulty": {"1": "Normal"},
              "stages": {"s1": {"id": "s1", "stars": {"easy": 7}, "defaulted": 1}})");
    SelectPlot(2);
    StageDetailPageView* page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->ModelView().SelectModesDataId, "mn");
    EXPECT_EQ(page->ModelView().CurStageModeOpenEnum, PvePlotOpenEnum::Locked);
    EXPECT_TRUE(Shown("LockMask"));
    EXPECT_FALSE(Next()->interactable);
    // The tap is made although the button is already known to be disabled, to show that a click
    // really opens nothing.
    Tap("Next");
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("EditTeamPage"));
    ASSERT_TRUE(At("ModesSelect/StageModeSelectViewEasy"));
    ASSERT_TRUE(At("ModesSelect/StageModeSelectViewNormal"));
    // The selection mark stays on the locked mode, since being selected and being open are
    // separate states.
    EXPECT_TRUE(At("ModesSelect/StageModeSelectViewNormal/Select")->ActiveSelf());

    // Earlier set-up and opening may have sent requests, so later checks are made against this
    // baseline and not against zero.
    const size_t before = server.RequestCount();
    Tap("ModesSelect/StageModeSelectViewNormal");
    EXPECT_EQ(server.RequestCount(), before) << "a mode the player cannot choose ignores the tap";
    Tap("ModesSelect/StageModeSelectViewEasy");
    // Choosing a mode sends a save, so the test waits for its answer before it reads the page.
    UntilAnswered(before + 1);
    h.StepFrames(2);
    EXPECT_EQ(Saves(), 1u);
    EXPECT_EQ(page->ModelView().SelectModesDataId, "me");
    EXPECT_FALSE(Shown("LockMask"));
    EXPECT_TRUE(Next()->interactable);
    EXPECT_TRUE(At("ModesSelect/StageModeSelectViewEasy/Select")->ActiveSelf());
    EXPECT_FALSE(At("ModesSelect/StageModeSelectViewNormal/Select")->ActiveSelf());
    Tap("ModesSelect/StageModeSelectViewEasy");
    h.StepFrames(3);
    EXPECT_EQ(server.RequestCount(), before + 1) << "a tap on the selected mode sends nothing";

    // The open mode is tried first, while no tip has been shown yet. In the other order, a tip
    // left from Normal could still be up and spoil the check.
    Tap("ModesSelect/StageModeSelectViewEasy/Lock");
    EXPECT_FALSE(NormalTip()) << "a mode that can be chosen shows no lock tip";
    Tap("ModesSelect/StageModeSelectViewNormal/Lock");
    // The tip is optional, and an absent one compares unequal to the pair. A missing tip therefore
    // fails the check without being dereferenced.
    EXPECT_EQ(NormalTip(), std::pair(std::string("Locked"), std::string("Clear the mode before")));
}

// Both cases use the same purchase record and differ only in the stage, so the loot must follow
// the stage. The case that shows it runs first, which means the reused page must also hide it
// again for the second.
TEST_F(StageDetailPageViewTest, ASeasonEventsExtraLootShowsWithItsTimeLeftOnlyWhereTheEventHasLoot) {
    struct Case {
        int32_t stage;
        bool shown;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        Player(R"("otp_buy_count": {"pack1": 1})");
        // The event is built from the new player's data, so this comes after Player and before the
        // page opens and reads it.
        user->InitSeasonEvent();
        SelectPlot(c.stage);
        Open();
        EXPECT_EQ(Shown("EventLoot"), c.shown) << c.stage;
        EXPECT_EQ(Shown("EventEffect"), c.shown) << c.stage;
        if (c.shown) {
            auto* time = At("EventLoot/LeftTime")->GetComponent<ShowTimeText>();
            // The exact value holds although several frames have passed, because SetUp holds the
            // clock still. With a running clock the count could already be lower.
            EXPECT_EQ(time->Seconds(), 4000);
            EXPECT_TRUE(time->IsUpdate()) << "counting down";
        }
        Tap("Close");
    }
}

// Builds the widget by hand on the base layer, without the page, so that the widths of its parts
// are known numbers.
TEST_F(StageDetailPageViewTest, TheLordSkillWidgetTakesTheWidthOfItsPartsAtItsNextUpdate) {
    Player();
    engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Lord");
    // The node stays inactive while its fields are filled in, so the widget does not begin its
    // work with parts still missing. It is activated once all is wired.
    node->SetActive(false);
    auto* layout = node->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    auto* lord = node->AddComponent<UiLordSkill>();
    // The names follow the number of parts already added: Part0, Part1 and Part2.
    for (float width : {40.0f, 60.0f, 25.0f}) {
        engine::Node* part = node->CreateChild("Part" + std::to_string(lord->ChildRects.size()));
        part->Rect().sizeDelta = {width, 30};
        lord->ChildRects.push_back(part);
    }
    // Name, Text and Bottom are children of the node but are not in ChildRects, so they must not
    // add to the width.
    engine::Node* name = node->CreateChild("Name");
    lord->SkillName = name->AddComponent<engine::Text>();
    lord->SkillText = node->CreateChild("Text");
    lord->SkillBottom = node->CreateChild("Bottom");
    // The starting width of 500 is far from the expected 145, so the test can tell whether the
    // resize has happened.
    node->Rect().sizeDelta = {500, 80};
    node->SetActive(true);
    const GdsStage* stage = GdsStage::GetGdsStage(1, 1, 1);
    lord->SetData(stage->LordSkills->front().get(), false);
    EXPECT_EQ(node->Rect().sizeDelta.x, 500) << "not before its update";
    h.Step();
    // The parts give 40 + 60 + 25 = 125, and the two gaps between three parts add 2 * 10, which
    // makes 145. The height stays at 80 because only the width follows the parts.
    EXPECT_EQ(node->Rect().GetRect().width, 40 + 60 + 25 + 2 * 10);
    EXPECT_EQ(node->Rect().GetRect().height, 80);
    EXPECT_EQ(lord->SkillName->text, "Rally");
    EXPECT_TRUE(name->ActiveSelf());

    lord->SetData(stage->LordSkills->front().get(), true);
    h.Step();
    EXPECT_FALSE(name->ActiveSelf()) << "the compact form shows no name, text or bottom";
    EXPECT_FALSE(lord->SkillText->ActiveSelf());
    EXPECT_FALSE(lord->SkillBottom->ActiveSelf());
}

// The first half changes the mode of a history stage and expects no request. The second half opens
// a map stage on the same page with both modes on offer, so the information button must be hidden
// again.
TEST_F(StageDetailPageViewTest, AHistoryStageAlwaysOffersItsModesWithTheInformationButtonAndSavesNoChoice) {
    Player(R"("history_stages": {"s1": {"id": "s1", "stars": {"easy": 1}}})");
    StageDetailPageView* page = Open(History{{"province", "0"}, {"stage", "0"}, {"romanceId", "r1"}});
    ASSERT_TRUE(page);
    EXPECT_TRUE(Shown("ModesSelect"));
    EXPECT_TRUE(Shown("ModesInfo"));
    ASSERT_TRUE(At("ModesSelect/StageModeSelectViewNormal"));
    const size_t before = server.RequestCount();
    Tap("ModesSelect/StageModeSelectViewNormal");
    // Frames are stepped before the count is read, so that a save sent a little later would still
    // be caught.
    h.StepFrames(3);
    EXPECT_EQ(page->ModelView().SelectModesDataId, "mn");
    EXPECT_EQ(server.RequestCount(), before) << "a history stage saves no season difficulty";
    Tap("Close");

    Player(R"("extra_difficulty": {"1": {"Normal": true}})");
    SelectPlot(1);
    Open();
    EXPECT_TRUE(Shown("ModesSelect"));
    EXPECT_FALSE(Shown("ModesInfo")) << "only a history stage shows the modes information";
}

TEST_F(StageDetailPageViewTest, NextOpensTheTeamEditorForTheStageAndTheSelectedMode) {
    struct Case {
        const char* members;
        std::string team;
    };
    // Without a stored team the editor receives "0", and with a stored WorldTeam it receives that
    // id, "7".
    for (const Case& c : {Case{"", "0"}, Case{R"("team_types": {"WorldTeam": "7"})", "7"}}) {
        Player(c.members);
        SelectPlot(1);
        Open();
        Tap("Next");
        testsupport::TestScreen* editor = ui->Screen("EditTeamPage");
        ASSERT_TRUE(editor && editor->GetNode()->ActiveSelf()) << c.team;
        auto param = UiViewParam::ParamAs<EditTeamPageParam>(editor->LastParam);
        ASSERT_TRUE(param) << c.team;
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::WorldTeam);
        EXPECT_EQ(param->StageId, "s1");
        EXPECT_EQ(param->ModesDataId, "me");
        EXPECT_EQ(param->TeamId, c.team);
        // Compared as a number: -1 marks that no arena was chosen for this opening.
        EXPECT_EQ(static_cast<int32_t>(param->ArenaType), -1);
        EXPECT_FALSE(param->SelectPos);
        EXPECT_FALSE(param->EventTowerId);
        EXPECT_FALSE(param->ShowChangeFormation);
        EXPECT_TRUE(ui->Manager().CheckUiExistInStack("StageDetailPage")) << "the preview stays below";
        // The editor lies above the preview, so it is closed first. Only then can the preview's
        // own Close be tapped.
        h.Tap(ui->ClosePath("EditTeamPage"));
        h.StepFrames(2);
        Tap("Close");
    }
}

// The stage with everything goes first and the bare one second. As the page is reused, the second
// pass also proves that old skill buttons, stars and images are cleared away.
TEST_F(StageDetailPageViewTest, ThePreviewImageSlotTheStarsAndTheSkillWidgetsFollowTheStage) {
    struct Case {
        int32_t stage;
        const char* members;
        bool secondSlot;
        Texts stars;
        bool skills;
    };
    const Case cases[] = {
        {1,
         R"("stages": {"s1": {"id": "s1", "stars": {"easy": 5}}})",
         true,
         {"Stars/Full", "Stars/Full", "Stars/Empty"},
         true},
        {3, "", false, {"Stars/Empty", "Stars/Empty", "Stars/Empty"}, false},
    };
    for (const Case& c : cases) {
        Player(c.members);
        SelectPlot(c.stage);
        Open();
        h.StepFrames(3);
        EXPECT_EQ(Shown("TopImage1"), c.secondSlot) << c.stage;
        // Exactly one of the two slots is on show, so each case checks both.
        EXPECT_EQ(Shown("TopImage0"), !c.secondSlot) << c.stage;
        const std::string shown = c.secondSlot ? "TopImage1" : "TopImage0";
        EXPECT_EQ(At(shown)->GetComponent<engine::Image>()->sprite.address,
                  "BattleMap/Sprites/BattleMapTop" + std::string(c.secondSlot ? "5" : "3"));
        EXPECT_EQ(StarSprites(), c.stars) << c.stage;
        EXPECT_EQ(Shown("LordSkill"), c.skills) << c.stage;
        EXPECT_EQ(Shown("SkillPanel"), c.skills) << c.stage;
        // Counts all children, hidden ones too. The two buttons of the first stage must have left
        // the panel, not merely been switched off.
        EXPECT_EQ(At("SkillPanel")->ChildCount(), c.skills ? 2u : 0u) << c.stage;
        if (c.skills) {
            EXPECT_EQ(At("LordSkill/Name")->GetComponent<engine::Text>()->text, "Rally");
        }
        Tap("Close");
    }
    struct Slot {
        const char* address;
        size_t slot;
    };
    // The slot depends on the whole number at the end of the address: 2 and 6 give slot 1, while 3
    // and 12 give slot 0. Since 12 ends in the digit 2, reading only the last digit would fail. A
    // suffix that is no number gives slot 0.
    for (const Slot s : {Slot{"BattleMap/Sprites/BattleMapTop2", 1}, Slot{"BattleMap/Sprites/BattleMapTop6", 1},
                         Slot{"BattleMap/Sprites/BattleMapTop3", 0}, Slot{"BattleMap/Sprites/BattleMapTop12", 0},
                         Slot{"BattleMap/Sprites/BattleMapTopX", 0}, Slot{"", 0}})
        EXPECT_EQ(StageDetailPageView::TopImageSlot(s.address), s.slot) << s.address;
}

// The second pass draws its rows after the first pass has returned some to the pool, so sprites
// and colours must be set anew for each row and not carried over.
TEST_F(StageDetailPageViewTest, TheStarRulePopupListsTheConditionsOfTheSelectedModeAndPoolsItsRows) {
    struct Case {
        const char* members;
        std::vector<bool> earned;
    };
    const Case cases[] = {
        {"", {false, false, false}},
        {R"("stages": {"s1": {"id": "s1", "stars": {"easy": 6}}})", {true, true, false}},
    };
    for (const Case& c : cases) {
        Player(c.members);
        SelectPlot(1);
        Open();
        Tap("StarRule");
        h.StepFrames(3);
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("StageStarRatingPoupupView");
        ASSERT_TRUE(node && node->ActiveSelf()) << c.members;
        auto* popup = node->GetComponent<StageStarRatingPopupView>();
        ASSERT_EQ(popup->Rows().size(), 3u) << c.members;
        std::vector<bool> earned;
        Texts texts;
        for (const auto& row : popup->Rows()) {
            texts.push_back(row->Desc.Get()->text);
            // Whether a condition is earned is read from the star sprite, and the text colour is
            // then checked against it. The two signals must agree within each row.
            const bool active = row->Star.Get()->sprite.address == "Stars/Full";
            earned.push_back(active);
            EXPECT_EQ(row->Desc.Get()->color, active ? kActive : kInactive);
            EXPECT_EQ(row->GetNode()->Parent(), node->Find("Content"));
        }
        EXPECT_EQ(earned, c.earned) << c.members;
        EXPECT_EQ(texts, (Texts{"Win", "Lose none", "No revive"}));
        // The rows are noted before the pop-up closes, because closing empties its list. Node
        // references are used so the test can still ask afterwards whether each row is alive.
        std::vector<engine::NodeRef> rows;
        for (const auto& row : popup->Rows()) rows.push_back(row->GetNode());
        // The harness is tapped directly, since the fixture's Tap only reaches controls below the
        // preview page.
        h.Tap("UiCanvas/Popup/StageStarRatingPoupupView/Close");
        h.StepFrames(2);
        EXPECT_TRUE(popup->Rows().empty());
        for (const engine::NodeRef& row : rows) {
            ASSERT_TRUE(row.Get());
            EXPECT_FALSE(row->ActiveSelf()) << "back in the pool";
            // A returned row must be moved to the pool's container as well as hidden. Left under
            // Content, it would still belong to the pop-up.
            EXPECT_EQ(row->Parent(), h.Engine().Pool().Container());
        }
        Tap("Close");
    }
}

// Opens the pop-up directly, without the page, because the parameter under test is one passed by
// hand.
TEST_F(StageDetailPageViewTest, AStarPopupWithoutAModesIdIsNeverReadyAndDrawsNothing) {
    Player();
    ui->Manager().ShowUi(StageStarRatingPopupView::Name,
                         std::make_shared<StageStarRatingPopupView::ViewParam>("s1", ""));
    // A fixed number of frames is stepped, as there is no ready state to wait for. The screen's
    // node still exists; only its content must be absent.
    h.StepFrames(5);
    engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("StageStarRatingPoupupView");
    ASSERT_TRUE(node);
    auto* popup = node->GetComponent<StageStarRatingPopupView>();
    EXPECT_FALSE(popup->ModelView().DataReady());
    EXPECT_TRUE(popup->Rows().empty());
    // The row list and the node tree are checked separately, so a row that was created but never
    // listed would also be noticed.
    EXPECT_EQ(node->Find("Content")->ChildCount(), 0u);
}

}  // namespace
