// The battle's rule pop-ups opened by name through the UI manager on templates built in the test, turned by
// taps and swipes as a player would, on the engine harness's manual clock.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/PawnEffectTypes.h"
#include "battle/board/PawnRulesItem.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleRuleElementPopUpView.h"
#include "battle/presentation/BattleRulePopUpView.h"
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "gamedata/rules/StageValueRecords.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::json;

// Builds one template node as JSON. The rectangle is 120 by 120 at (x, y), and a node given no
// components or children gets empty arrays, so the keys are present in each node.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(), float x = 0,
          float y = 0) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {120, 120}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// Builds the root node of a screen. The type serves both as the node's name, by which Open finds
// it, and as the type of its single component. Anchors from 0 to 1 with a zero size delta stretch
// the root over its parent. References in the fields are paths from this root, such as "Pages/P1",
// and a "#type" suffix picks a component on the node instead of the node itself.
Json Screen(const std::string& type, Json fields, Json children) {
    return Json{{"name", type},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components", Json::array({{{"type", type}, {"fields", std::move(fields)}}})},
                {"children", std::move(children)}};
}

class BattleRulePopUpsTest : public presentationtest::PresentationFixture {
protected:
    // The pawn rows go in before the base SetUp, and the UI fixture is built after it on the
    // harness h. The widget types are registered before a test opens a template that names them.
    void SetUp() override {
        // The id also builds the icon address and the description key: "pawn_bomb" gives
        // "Icons/pawn_bomb" and "pawn_bomb_desc". The sprites and dictionary entries below must
        // follow the same pattern, or the rows of the pawn change pop-up would not match.
        for (const char* id : {"pawn_bomb", "pawn_line"})
            Add("PawnParameter", battletest::Json{{"id", id},
                                                  {"name", id},
                                                  {"pawn_color", 3},
                                                  {"pawn_type", 1},
                                                  {"idle_template", "i"},
                                                  {"delete_template", "d"},
                                                  {"pawn_extra_effect", ""},
                                                  {"icon", std::string("Icons/") + id},
                                                  {"description", std::string(id) + "_desc"}});
        PresentationFixture::SetUp();
        ui = std::make_unique<testsupport::UiFixture>(h);
        RegisterUiWidgetTypes();
        RegisterPawnEffectTypes();
        RegisterBattleHudWidgetTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* id : {"pawn_bomb", "pawn_line"}) h.Content().Put(std::string("Icons/") + id, "sprite");
        // The dictionary is static and outlives the test, so TearDown clears it. The tests pass in
        // keys or rule types and compare the shown text with these values.
        I18N::Dictionary()["pawn_bomb_desc"] = "Blasts";
        I18N::Dictionary()["pawn_line_desc"] = "Clears a line";
        I18N::Dictionary()["rule_text"] = "Pawns change";
        I18N::Dictionary()["ui_loot_tip"] = "Loot tip";
        I18N::Dictionary()["roster_desc_2"] = "Element tip";
        I18N::Dictionary()["intro_key"] = "New rule!";
    }
    // The UI fixture is released first, while the harness it was built on is still up. The static
    // dictionary and asset state are cleared next, and the base is torn down last.
    void TearDown() override {
        ui.reset();
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // Stores the template under the path the registry holds for that screen, which is where the UI
    // manager looks when the screen is opened by name. The name must be registered already, as the
    // entry is used without a check.
    void PutTemplate(const std::string& name, const Json& root) {
        h.Content().Put(std::string(ScreenRegistry::Find(name)->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());
    }
    // The element pop-up with three pages and their indicators, and the two buttons in the screen's lower
    // corners.
    void PutElementPopUp() {
        Json pages = Json::array(), shows = Json::array(), pageRefs = Json::array(), indicators = Json::array();
        // Each pass keeps nodes and references in step. For i = 1 it adds the page P1 with the
        // reference "Pages/P1", and the indicator I1 with the children Dark and Grow, referred to
        // as "Dots/I1/Dark" and "Dots/I1/Grow". Renaming a node here means changing its reference
        // too.
        for (int i = 0; i < 3; ++i) {
            const std::string p = "P" + std::to_string(i);
            pages.push_back(Node(p));
            pageRefs.push_back({{"ref", "Pages/" + p}});
            indicators.push_back(
                Node("I" + std::to_string(i), Json::array(), Json::array({Node("Dark"), Node("Grow")})));
            shows.push_back({{"PageDark", {{"ref", "Dots/I" + std::to_string(i) + "/Dark"}}},
                             {"PageGrow", {{"ref", "Dots/I" + std::to_string(i) + "/Grow"}}}});
        }
        // The image sits on the same node as the button because Alpha reads the colour from there.
        // It starts at alpha 1, the value the tests expect of a button that is not dimmed.
        Json button = Json::array(
            {{{"type", "engine::Image"}, {"fields", {{"color", {{"r", 0.2}, {"g", 0.4}, {"b", 0.6}, {"a", 1}}}}}},
             {{"type", "engine::Button"}}});
        // "Pages" and "Dots" are plain parents that make the reference paths above resolve. The
        // two buttons lie 800 apart, so a tap on one cannot land on the other.
        PutTemplate(BattleRuleElementPopUpView::Name,
                    Screen(BattleRuleElementPopUpView::Name,
                           {{"LeftButton", {{"ref", "Left#engine::Button"}}},
                            {"RightButton", {{"ref", "Right#engine::Button"}}},
                            {"Pages", pageRefs},
                            {"PageShows", shows}},
                           Json::array({Node("Pages", Json::array(), pages), Node("Dots", Json::array(), indicators),
                                        Node("Left", button, Json::array(), -400, -800),
                                        Node("Right", button, Json::array(), 400, -800)})));
    }
    // Opens a screen as the game does, by name, and returns its component from the Popup layer.
    // The result of the wait is not checked here: a missing node or component comes back as null,
    // so callers assert on the pointer before using it.
    template <class T>
    T* Open(const std::string& name, std::any param = {}) {
        // The parameter travels as std::any, so its stored type matters as well as its value. The
        // element pop-up is opened with an empty one.
        ui->Manager().ShowUi(name, param);
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Gives the full node path that the harness taps, for example "UiCanvas/Popup/", the screen's
    // name and then "/Left". It works just for screens on the Popup layer.
    static std::string Path(const std::string& screen, const std::string& control) {
        return "UiCanvas/Popup/" + screen + "/" + control;
    }
    // Which pages and lit indicators are shown.
    static std::vector<bool> Shown(const std::vector<engine::NodeRef>& nodes) {
        std::vector<bool> shown;
        for (const auto& n : nodes) shown.push_back(n.Get()->ActiveSelf());
        return shown;
    }
    // An indicator counts as lit when its PageGrow node is active. The PageDark node is not looked
    // at.
    static std::vector<bool> Lit(const BattleRuleElementPopUpView& view) {
        std::vector<bool> lit;
        for (const auto& s : view.PageShows) lit.push_back(s.PageGrow.Get()->ActiveSelf());
        return lit;
    }
    // Reads the image on the button's own node, so a template that puts the image on a child would
    // leave nothing to read here.
    static float Alpha(const engine::Ref<engine::Button>& button) {
        return button.Get()->GetNode()->GetComponent<engine::Image>()->color.a;
    }
    // A touch that goes down at (x, y) in screen fractions, moves by dx of the width and lifts.
    void Swipe(float x, float y, float dx) {
        // Fractions are turned into pixels, so the tests hold for any screen size. With x = 0.6
        // and dx = -0.25 the touch goes down at 0.6 of the width, passes 0.475 and lifts at 0.35,
        // while y stays the same.
        const auto w = static_cast<float>(h.Engine().GetApplication().ScreenWidth());
        const auto ht = static_cast<float>(h.Engine().GetApplication().ScreenHeight());
        engine::Input& input = h.Engine().GetInput();
        // Down, move and up are each followed by a frame of their own. Injected together they
        // would not reach the pop-up as a drag spread over time.
        input.InjectTouchDown({x * w, y * ht});
        h.Step();
        input.InjectTouchMove({(x + dx / 2) * w, y * ht});
        h.Step();
        input.InjectTouchUp({(x + dx) * w, y * ht});
        h.StepFrames(2);
    }

    // Held by pointer so that it can be built after the base SetUp and destroyed before the base
    // TearDown.
    std::unique_ptr<testsupport::UiFixture> ui;
};

// Walks one pop-up from the first page to the last, trying a tap past each end, then closes and
// reopens it. The steps depend on each other, since each starts from the page the last one left.
TEST_F(BattleRulePopUpsTest, TheElementPopUpTurnsItsPagesWithTheButtonsAndDimsTheEnds) {
    PutElementPopUp();
    auto* view = Open<BattleRuleElementPopUpView>(BattleRuleElementPopUpView::Name);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->nowPage, 0);
    EXPECT_EQ(Shown(view->Pages), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Lit(*view), (std::vector<bool>{true, false, false}));
    // On page 0 there is nothing to the left, so the left button is dimmed and has no hint, while
    // the right one has full alpha and a running hint. On page 2 the two swap roles.
    EXPECT_FLOAT_EQ(Alpha(view->LeftButton), BattleRuleElementPopUpView::DimmedAlpha);
    EXPECT_FLOAT_EQ(Alpha(view->RightButton), 1);
    EXPECT_FALSE(view->IsLeftHintRunning());
    EXPECT_TRUE(view->IsRightHintRunning());
    // The hint pulses after its 3-second pause; the dimmed button stays still.
    h.StepSeconds(3.1);
    // At 3.1 seconds the pause is just over and the scale has begun to rise. The check asks for
    // more than 1 and no exact size, so it does not depend on the shape of the pulse.
    EXPECT_GT(view->RightButton.Get()->GetNode()->Rect().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(view->LeftButton.Get()->GetNode()->Rect().localScale.x, 1.0f);

    h.Tap(Path(BattleRuleElementPopUpView::Name, "Left"));
    h.StepFrames(2);
    EXPECT_EQ(view->nowPage, 0) << "no page before the first";
    // Two taps go from page 0 through 1 to 2. The frames between them let the first turn finish
    // before the second tap comes.
    h.Tap(Path(BattleRuleElementPopUpView::Name, "Right"));
    h.StepFrames(2);
    h.Tap(Path(BattleRuleElementPopUpView::Name, "Right"));
    h.StepFrames(2);
    EXPECT_EQ(view->nowPage, 2);
    EXPECT_EQ(Shown(view->Pages), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Lit(*view), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(Alpha(view->LeftButton), 1);
    EXPECT_FLOAT_EQ(Alpha(view->RightButton), BattleRuleElementPopUpView::DimmedAlpha);
    EXPECT_TRUE(view->IsLeftHintRunning());
    EXPECT_FALSE(view->IsRightHintRunning());
    EXPECT_FLOAT_EQ(view->RightButton.Get()->GetNode()->Rect().localScale.x, 1.0f) << "a stopped hint resets";
    h.Tap(Path(BattleRuleElementPopUpView::Name, "Right"));
    h.StepFrames(2);
    EXPECT_EQ(view->nowPage, 2) << "no page after the last";

    // Closed into the cache and opened again: the page it was left on.
    view->CloseMethod();
    h.StepFrames(3);
    EXPECT_FALSE(view->IsLeftHintRunning()) << "the hints stop with the pop-up";
    auto* again = Open<BattleRuleElementPopUpView>(BattleRuleElementPopUpView::Name);
    // The same pointer means the cached component was used again and not a new one, which is why
    // nowPage is still 2.
    ASSERT_EQ(again, view);
    EXPECT_EQ(again->nowPage, 2);
    EXPECT_EQ(Shown(again->Pages), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(Alpha(again->RightButton), BattleRuleElementPopUpView::DimmedAlpha);
}

// Covers the length of the swipe, where it begins and its direction, all on one open pop-up.
TEST_F(BattleRulePopUpsTest, OnlyASwipeLongerThanAFifthOfTheScreenInsideThePageAreaTurnsAPage) {
    PutElementPopUp();
    auto* view = Open<BattleRuleElementPopUpView>(BattleRuleElementPopUpView::Name);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        float x, y, dx;
        int32_t page;  // after the swipe, from page 0 unless noted
    };
    // The pop-up is not reset between rows, so each swipe starts from the page of the row before.
    // The expected pages run 0, 1, 1, 1, 0, 0: the two ignored swipes in the middle stay on page
    // 1, and the last one stays on 0 because no page comes before it. Reordering the rows changes
    // what they prove.
    const std::vector<Case> cases = {
        {"15 per cent to the left", 0.6f, 0.5f, -0.15f, 0},
        {"25 per cent to the left", 0.6f, 0.5f, -0.25f, 1},
        {"began in the top 15 per cent", 0.6f, 0.9f, -0.25f, 1},
        {"began in the bottom 20 per cent", 0.6f, 0.15f, -0.25f, 1},
        {"25 per cent to the right", 0.3f, 0.5f, 0.25f, 0},
        {"to the right on the first page", 0.3f, 0.5f, 0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swipe(c.x, c.y, c.dx);
        EXPECT_EQ(view->nowPage, c.page);
        // Checks the node as well as the number, so a nowPage that changed without its page being
        // shown would fail.
        EXPECT_EQ(Shown(view->Pages)[static_cast<size_t>(c.page)], true);
    }
}

TEST_F(BattleRulePopUpsTest, TheCombinedPopUpShowsTheRuleOfItsTypeAndRefusesAnyOther) {
    PutTemplate(
        BattleRulePopUpView::Name,
        Screen(BattleRulePopUpView::Name,
               {{"Desc", {{"ref", "Desc#engine::Text"}}},
                {"ElementPart", {{"ref", "Element"}}},
                {"LootPart", {{"ref", "Loot"}}}},
               Json::array({Node("Desc", Json::array({{{"type", "engine::Text"}}})), Node("Element"), Node("Loot")})));
    // One row per accepted rule type: the type passed in, the text expected, and which of the two
    // parts should be active.
    struct Case {
        RuleType rule;
        std::string text;
        bool element, loot;
    };
    // The order matters to the end of the test. Element comes last, so "Element tip" is the text
    // still standing when the refused rule is tried.
    for (const Case& c :
         {Case{RuleType::Loot, "Loot tip", false, true}, Case{RuleType::Element, "Element tip", true, false}}) {
        SCOPED_TRACE(c.text);
        auto* view = Open<BattleRulePopUpView>(BattleRulePopUpView::Name, c.rule);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ModelView().RuleType(), c.rule);
        EXPECT_EQ(view->Desc.Get()->text, c.text);
        EXPECT_EQ(view->ElementPart.Get()->ActiveSelf(), c.element);
        EXPECT_EQ(view->LootPart.Get()->ActiveSelf(), c.loot);
        // Closing before the next round makes each Open a fresh showing with its own parameter.
        view->CloseMethod();
        h.StepFrames(2);
    }
    // The capture starts after the accepted types have been shown, so the message it finds can
    // come just from the refused one.
    testsupport::LogCapture log;
    // The cast makes a rule type that the pop-up does not accept. The screen still opens, with the
    // refusal seen in the log and in the unchanged text.
    auto* view = Open<BattleRulePopUpView>(BattleRulePopUpView::Name, static_cast<RuleType>(3));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.Contains("out of the range"));
    EXPECT_EQ(view->Desc.Get()->text, "Element tip") << "the refused rule draws nothing";
}

TEST_F(BattleRulePopUpsTest, ThePawnChangeRulesPopUpShowsTheRuleTextAndOneRowPerSpecialPawn) {
    // The row is a template of its own that the pop-up creates once per pawn. Its references are
    // paths from the row's root, not from the screen's.
    Json row =
        Node("SpecialPawnItem",
             Json::array(
                 {{{"type", "SpecialPawnItem"},
                   {"fields",
                    {{"PawnIcon", {{"ref", "Icon#engine::Image"}}}, {"PawnDesc", {{"ref", "Desc#engine::Text"}}}}}}}),
             Json::array({Node("Icon", Json::array({{{"type", "engine::Image"}}})),
                          Node("Desc", Json::array({{{"type", "engine::Text"}}}))}));
    // Stored straight under its constant path, as the row is not a screen and PutTemplate finds
    // paths by screen name.
    h.Content().Put(PawnChangeRulesDisplayPopupView::SpecialPawnItemPath,
                    Json{{"format", "template/1"}, {"root", row}}.dump());
    PutTemplate(PawnChangeRulesDisplayPopupView::Name,
                Screen(PawnChangeRulesDisplayPopupView::Name,
                       {{"Desc", {{"ref", "Desc#engine::Text"}}}, {"SpecialPawnContent", {{"ref", "Rows"}}}},
                       Json::array({Node("Desc", Json::array({{{"type", "engine::Text"}}})), Node("Rows")})));
    // Passed on as a shared pointer inside std::any. Description holds a dictionary key and not
    // the text itself, and PawnDisplay holds pawn ids whose icon and description come from the
    // rows added in SetUp.
    auto display = std::make_shared<PawnChangeRuleDisplay>();
    display->Description = "rule_text";
    display->PawnDisplay = {"pawn_bomb", "pawn_line"};
    auto* view = Open<PawnChangeRulesDisplayPopupView>(PawnChangeRulesDisplayPopupView::Name, display);
    ASSERT_NE(view, nullptr);
    h.StepFrames(3);
    EXPECT_TRUE(view->ModelView().DataReady());
    EXPECT_EQ(view->Desc.Get()->text, "Pawns change");
    ASSERT_EQ(view->SpecialPawnItems().size(), 2u);
    // Each row is folded into one string, description then icon address, so a single comparison
    // covers the content, the pairing and the order of PawnDisplay.
    std::vector<std::string> rows;
    for (const auto& item : view->SpecialPawnItems())
        rows.push_back(item.Get()->PawnDesc.Get()->text + " " + item.Get()->PawnIcon.Get()->sprite.address);
    EXPECT_EQ(rows, (std::vector<std::string>{"Blasts Icons/pawn_bomb", "Clears a line Icons/pawn_line"}));
    // The rows must hang under the node that SpecialPawnContent refers to, not directly under the
    // screen.
    EXPECT_EQ(view->SpecialPawnItems()[0].Get()->GetNode()->Parent(), view->GetNode()->Find("Rows"));
}

TEST_F(BattleRulePopUpsTest, TheFirstIntroductionShowsTheTextOfItsKey) {
    PutTemplate(PawnChangeRuleFirstIntroducePopupView::Name,
                Screen(PawnChangeRuleFirstIntroducePopupView::Name, {{"Desc", {{"ref", "Desc#engine::Text"}}}},
                       Json::array({Node("Desc", Json::array({{{"type", "engine::Text"}}}))})));
    // The key is wrapped in std::string because std::any would store a bare literal as a const
    // char pointer, which is a different type to whoever reads it.
    auto* view = Open<PawnChangeRuleFirstIntroducePopupView>(PawnChangeRuleFirstIntroducePopupView::Name,
                                                             std::string("intro_key"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Desc.Get()->text, "New rule!");
}

// Needs no templates, since it asks the registries alone. It is the one test here that covers
// BattleRuleLootPopUpView, which the others do not open.
TEST_F(BattleRulePopUpsTest, EveryRulePopUpIsRegisteredOnThePopupLayer) {
    for (const char* name : {BattleRuleElementPopUpView::Name, BattleRuleLootPopUpView::Name, BattleRulePopUpView::Name,
                             PawnChangeRulesDisplayPopupView::Name, PawnChangeRuleFirstIntroducePopupView::Name}) {
        SCOPED_TRACE(name);
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        ASSERT_NE(entry, nullptr);
        // The layer matters to the tests above as well: Open and Path look on the Popup layer, so
        // a screen moved elsewhere would not be found.
        EXPECT_EQ(entry->layer, UiLayerEnum::Popup);
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(name), nullptr) << "its component type";
    }
}

}  // namespace
