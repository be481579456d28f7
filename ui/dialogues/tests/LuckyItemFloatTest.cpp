// The lucky-item float opened by name on a template built in code: the rewards it lists, where it places its
// box beside the tapped element, kept inside the screen, and that the box stays invisible until it is placed.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/LuckyItemFloatView.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;

// Opens the lucky-item float by name and reads back its position, texts and reward cells. SetUp
// stores a template for the screen and one for a reward cell, and loads a single item, "bag"; a
// test then opens the screen with an item id, a choice flag and an anchor node that may be null.
// The box appears some frames later, so the tests step until its alpha is 1 before they read it.
// Expected positions follow from the constants here and are measured from the screen's centre.
constexpr float kBoxWidth = 300, kBoxHeight = 200;
constexpr float kHalfScreenWidth = 540, kHalfScreenHeight = 960;  // the fixture's screen is 1080 x 1920

// The parameter type makes the conversion: std::any remembers the exact type it was given, so a
// shared pointer to the derived parameter, stored directly, could not be read back as a
// std::shared_ptr<UiViewParam>.
std::any Param(std::shared_ptr<UiViewParam> param) { return param; }

struct LuckyItemFloatTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;

    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        // AttrTemplatePath has to equal the key under which the cell template is stored further
        // down. Refs are written from the template's root, which is why the list names itself as
        // "Box/List".
        Json list = dialoguetest::Node(
            "List", Json::array({{{"type", "UiYield"},
                                  {"fields", {{"Content", Ref("Box/List")}, {"AttrTemplatePath", "Cells/Attr"}}}}}));
        Json box = dialoguetest::Node("Box", Json::array(),
                                      Json::array({dialoguetest::Text("Name"), dialoguetest::Text("Desc"), list}));
        // Node gives each element 100 x 60. The placement tests count on 300 x 200, so the size is
        // replaced after the box is built.
        box["rect"]["sizeDelta"] = {kBoxWidth, kBoxHeight};
        // Anchors from (0, 0) to (1, 1) with no size of their own stretch this node over its
        // parent, so it measures the whole screen.
        Json screen = dialoguetest::Node("Screen");
        screen["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        // A ref with "#" names a component and one without it names the node.
        // "#engine::CanvasGroup" has no path before the sign, so it means the root's own
        // component, whose alpha the tests read.
        Json root = {{"name", "LuckyItemFloatView"},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", "LuckyItemFloatView"},
                                                  {"fields",
                                                   {{"UiYield", Ref("Box/List#UiYield")},
                                                    {"NameText", Ref("Box/Name#engine::Text")},
                                                    {"DescText", Ref("Box/Desc#engine::Text")},
                                                    {"ItemContent", Ref("Box")},
                                                    {"Screen", Ref("Screen")},
                                                    {"CanvasGroup", Ref("#engine::CanvasGroup")}}}},
                                                 {{"type", "engine::CanvasGroup"}}})},
                     {"children", Json::array({screen, box})}};
        h.Content().Put("Cells/Attr",
                        Json{{"format", "template/1"},
                             {"root", {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}}}}
                            .dump());
        // The path comes from the registry entry, so the template lies where the screen's entry
        // points even if that path changes.
        h.Content().Put(std::string(ScreenRegistry::Find("LuckyItemFloatView")->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());

        // The two reward columns differ on purpose, 5 of p-gem against 7 of p-food, so a test can
        // tell which one was listed. The name and description hold dictionary keys, which the
        // entries added below turn into text.
        Json bag = testsupport::ItemRow("bag");
        bag["display_name"] = "bag_name";
        bag["description"] = "bag_desc";
        bag["use_yield"] = Json::parse(R"([[0, 0, ["u", ["p-gem", 5]]]])");
        bag["conditional_reward_display"] = Json::parse(R"([[0, 0, ["u", ["p-food", 7]]]])");
        data.Add("Item", bag);
        data.Load();
        I18N::Dictionary()["bag_name"] = "Lucky bag";
        I18N::Dictionary()["bag_desc"] = "Holds a surprise";
        h.Step();
    }
    // The dictionary is static and outlives the fixture; entries left in it would be seen by the
    // next test.
    void TearDown() override { I18N::Dictionary().clear(); }

    // A tapped element at (x, y) from the screen's centre.
    engine::Node* Anchor(float x, float y) {
        engine::Node* anchor = ui.Layer(UiLayerEnum::Normal)->CreateChild("Icon");
        anchor->Rect().sizeDelta = {80, 80};
        anchor->Rect().anchoredPosition = {x, y};
        return anchor;
    }
    void Open(std::any param) { ui.Manager().ShowUi("LuckyItemFloatView", std::move(param)); }
    // Looks the node up anew on each call and gives null while the screen is not on the Popup
    // layer. Alpha and BoxAt dereference the result unchecked, so call them only once the view
    // exists.
    LuckyItemFloatView* View() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find("LuckyItemFloatView");
        return node ? node->GetComponent<LuckyItemFloatView>() : nullptr;
    }
    float Alpha() { return View()->CanvasGroup->alpha; }
    engine::Vector3 BoxAt() { return View()->ItemContent->Rect().LocalPosition(); }
    // Steps until the box shows; false when it never does.
    bool UntilShown() {
        // View() comes first so that Alpha() is not reached before the screen is there. Only an
        // alpha of exactly 1 counts as shown.
        return h.RunUntil([&] { return View() && Alpha() == 1.0f; }, 30);
    }
};

TEST_F(LuckyItemFloatTest, WithoutAnAnchorTheBoxIsCentredAndFilled) {
    Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, nullptr)));
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(BoxAt(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(View()->NameText->text, "Lucky bag");
    EXPECT_EQ(View()->DescText->text, "Holds a surprise");
    EXPECT_TRUE(View()->NoAnchor());
}

TEST_F(LuckyItemFloatTest, TheBoxIsPlacedBesideTheAnchorAndKeptInsideTheScreen) {
    struct Case {
        const char* what;
        float anchorX, anchorY;
        float boxX, boxY;
    };
    // The position is that of the box's centre, half a size away from its corner. For the anchor
    // at (-100, -200) the centre is (-100 + 150, -200 + 100) = (50, -100). With the anchor at x =
    // 450 it would be 600, so it is held at 540 - 150 = 390; at y = 900 it would be 1000 and is
    // held at 960 - 100 = 860.
    const float w = kBoxWidth / 2, hh = kBoxHeight / 2;
    // In the last two rows the anchor itself is off the screen: -1000 + 150 = -850 is raised to
    // 150 - 540 = -390, and -1300 + 100 = -1200 to 100 - 960 = -860. Each edge row pushes one axis
    // past its limit and leaves the other at the anchor plus half the box.
    const Case cases[] = {
        {"inside: the box's corner at the anchor", -100, -200, -100 + w, -200 + hh},
        {"near the right edge: its right edge on the screen's", 450, 0, kHalfScreenWidth - w, hh},
        {"near the top edge: its top edge on the screen's", 0, 900, w, kHalfScreenHeight - hh},
        {"past the left edge: its left edge on the screen's", -1000, 0, w - kHalfScreenWidth, hh},
        {"past the bottom edge: its bottom edge on the screen's", 0, -1300, w, hh - kHalfScreenHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* anchor = Anchor(c.anchorX, c.anchorY);
        Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", true, anchor)));
        ASSERT_TRUE(UntilShown());
        EXPECT_FALSE(View()->NoAnchor());
        EXPECT_EQ(View()->AnchorPoint(), (engine::Vector2{c.anchorX, c.anchorY}));
        EXPECT_EQ(BoxAt(), (engine::Vector3{c.boxX, c.boxY, 0}));
        // The screen is cleared before the anchor is destroyed, because its parameter points at
        // that node.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.Engine().Destroy(anchor);
        h.StepFrames(2);
    }
}

TEST_F(LuckyItemFloatTest, TheBoxStaysInvisibleUntilItHasBeenPlaced) {
    engine::Node* anchor = Anchor(450, 0);
    Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, anchor)));
    ASSERT_TRUE(h.RunUntil([&] { return View() != nullptr; }, 30));
    // Opened on the same frame the view got its parameter; each frame before the box is placed is at alpha 0.
    std::vector<bool> placedWhileInvisible;
    // Notes for each invisible frame whether the box already stands at x = 390. The limit of 30
    // entries ends the loop if the box never shows, and the assertion on alpha then fails instead
    // of the test hanging.
    while (Alpha() == 0.0f && placedWhileInvisible.size() < 30) {
        placedWhileInvisible.push_back(BoxAt().x == kHalfScreenWidth - kBoxWidth / 2);
        h.Step();
    }
    ASSERT_EQ(Alpha(), 1.0f);
    // Two entries are the least that can hold both states: one frame before the placement and one
    // after it, still at alpha 0.
    ASSERT_GE(placedWhileInvisible.size(), 2u);
    EXPECT_FALSE(placedWhileInvisible.front()) << "invisible before it was placed";
    EXPECT_TRUE(placedWhileInvisible.back()) << "placed one frame before it shows";
    EXPECT_EQ(BoxAt().x, kHalfScreenWidth - kBoxWidth / 2);

    // Handed a parameter without an anchor while shown: invisible again until centred, and the placement of
    // the earlier anchor, still pending for the list, never moves it back.
    View()->SetData(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, nullptr)));
    // No frame is stepped after SetData, so the box has to vanish within that call; otherwise it
    // would be seen jumping to the centre.
    EXPECT_EQ(Alpha(), 0.0f);
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(BoxAt(), (engine::Vector3{0, 0, 0}));
}

TEST_F(LuckyItemFloatTest, AChoiceItemListsItsUseRewardsAndAnyOtherItsDisplayedRewards) {
    const GdsItem& bag = RequiredRecord(GdsManager::IdItemDictionary, "bag");
    for (bool choice : {true, false}) {
        SCOPED_TRACE(choice ? "a choice item" : "another lucky item");
        Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", choice, nullptr)));
        ASSERT_TRUE(UntilShown());
        // The choice flag in the parameter decides between the two lists, not the item's row, so
        // the same bag serves both passes.
        EXPECT_EQ(View()->ModelView().YieldResult, choice ? bag.UseYield : bag.YieldItemTemplate);
        // The cells are made from a template of their own and may arrive after the box shows,
        // hence a second wait.
        ASSERT_TRUE(h.RunUntil([&] { return View()->UiYield->YieldItems().size() == 1; }, 30));
        EXPECT_EQ(View()->UiYield->YieldItems().front()->CurrentYieldItem()->Id, choice ? "u-p-gem" : "u-p-food");
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(LuckyItemFloatTest, TheBoxIsPlacedAgainOnceTheListHasMadeItsCells) {
    // Only the cell template is slowed down, so the box is placed and shown while its list is
    // still empty.
    h.SetLatency("Cells/", 10);
    Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", true, Anchor(450, 0))));
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(View()->UiYield->YieldItems().empty());
    // Moves the box away by hand: it can return to (390, 100) only if it is placed a second time,
    // after the cell has been made.
    View()->ItemContent->Rect().SetLocalPosition({0, 0, 0});
    ASSERT_TRUE(h.RunUntil([&] { return View()->UiYield->YieldItems().size() == 1; }, 30));
    h.StepFrames(4);
    EXPECT_EQ(BoxAt(), (engine::Vector3{kHalfScreenWidth - kBoxWidth / 2, kBoxHeight / 2, 0}));
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(LuckyItemFloatTest, AParameterOfAnotherTypeIsIgnored) {
    Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, nullptr)));
    ASSERT_TRUE(UntilShown());
    // Two different mismatches: the first is a screen parameter of another class, the second is no
    // screen parameter at all. Neither may throw, hide the box or change the item.
    View()->SetData(Param(std::make_shared<testsupport::TestScreenParam>("other")));
    View()->SetData(std::any(42));
    h.StepFrames(4);
    EXPECT_EQ(Alpha(), 1.0f) << "still shown where it was";
    EXPECT_EQ(View()->ModelView().ItemId, "bag");
    EXPECT_EQ(View()->NameText->text, "Lucky bag");
}

TEST_F(LuckyItemFloatTest, AnUnknownItemIsLoggedOnceAndClosesTheScreen) {
    // Opened fresh, and opened again over a box that shows a known item.
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "over a shown box" : "fresh");
        if (shownBefore) {
            Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, nullptr)));
            ASSERT_TRUE(UntilShown());
        }
        // Created after the known item has been opened and anew on each pass, so the count below
        // covers the unknown item's errors alone.
        testsupport::LogCapture log;
        Open(Param(std::make_shared<LuckyItemFloatViewParam>("missing", false, nullptr)));
        ASSERT_TRUE(h.RunUntil([&] { return View() != nullptr; }, 30));
        // On the second pass the view already exists at alpha 1, so this also proves that the
        // unknown item hides a box that was showing.
        EXPECT_EQ(Alpha(), 0.0f);
        h.StepFrames(10);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack("LuckyItemFloatView"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GdsNotFoundMessage("missing")));
    }
    // Opened again with a known item, it shows.
    Open(Param(std::make_shared<LuckyItemFloatViewParam>("bag", false, nullptr)));
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(View()->NameText->text, "Lucky bag");
}

TEST_F(LuckyItemFloatTest, TheModelViewIsNeverReadyByItselfAndAnnouncesEachParameter) {
    LuckyItemFloatModelView model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    // Before any SetData there is nothing to announce, so a raise requested by hand reaches no
    // listener.
    model.InvokeDataChangeEvent();
    EXPECT_FALSE(model.DataReady());
    EXPECT_EQ(changes, 0);
    model.SetData("bag", true);
    // The same values a second time still count as a change; the model does not compare them with
    // what it holds.
    model.SetData("bag", true);
    EXPECT_EQ(changes, 2);
    // Storing an unknown id does not throw. The lookup happens in UpdateInternalData, so that is
    // the call whose exception a caller has to expect.
    model.SetData("missing", false);
    EXPECT_THROW(model.UpdateInternalData(), KeyNotFoundException);
}

}  // namespace
