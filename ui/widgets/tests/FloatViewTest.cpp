// Float tips as the player meets them: elements with float targets on the Base layer are tapped through the
// raycaster, the view helper hands out the panels on the Popup layer, and the frames are stepped by hand.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "features/alliance/chat/ChatPlayerMenu.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/hero_growth/talents/TalentItemTipView.h"
#include "features/wanted/WantedItemView.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/AwardItem.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/LuckyItemFloatView.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using A = FloatViewAlignmentType;

// The templates ask for this size and the expected positions are worked out from it, so both sides
// change together. Half the height plus half of a 100 unit element is 60 + 50 = 110, the usual
// offset of a tip above its element.
constexpr float TipWidth = 300, TipHeight = 120;

Json Rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

// The text takes no raycasts, so a press on the tip lands on the panel's own image and not on one
// of its lines.
Json TextChild(const std::string& name, float y) {
    // The components are spelled as Json::array because nlohmann reads a braced list of pairs that
    // start with a string as an object.
    return {{"name", name},
            {"rect", Rect(0, y, TipWidth, 30)},
            {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}};
}

// A tip panel that lays itself out to TipWidth x TipHeight, whose FloatView reaches the named texts (children of the
// root) and, with stars, a star panel of five stars.
std::string TipTemplate(const std::string& name, const std::vector<std::string>& texts, bool stars = false) {
    // Each text name serves three times: as the FloatView field, as the child node and in the
    // reference that ties them together. A name that differs from the FloatView's field would
    // leave that field without its text.
    Json fields = Json::object();
    Json children = Json::array();
    // Lines start at 40 and go down by 30, so the item panel's five texts sit at 40, 10, -20, -50
    // and -80. The lowest ones hang outside the 120 high panel, which does no harm because the
    // tests read their text and active state, not their place.
    float y = 40;
    for (const std::string& text : texts) {
        fields[text] = {{"ref", text + "#engine::Text"}};
        children.push_back(TextChild(text, y));
        y -= 30;
    }
    // Star i stands at -100 + 50 * i, from -100 to 100. The references go into an array in the
    // same order, so that index i of Stars is the i-th star from the left, which the star test
    // counts on.
    if (stars) {
        Json starNodes = Json::array();
        Json starRefs = Json::array();
        for (int i = 0; i < 5; ++i) {
            const std::string star = "Star" + std::to_string(i);
            starNodes.push_back({{"name", star}, {"rect", Rect(-100 + 50.0f * i, 0, 40, 40)}});
            starRefs.push_back({{"ref", "StarPanel/" + star}});
        }
        children.push_back({{"name", "StarPanel"}, {"rect", Rect(0, -50, TipWidth, 40)}, {"children", starNodes}});
        fields["StarPanel"] = {{"ref", "StarPanel"}};
        fields["Stars"] = starRefs;
    }
    Json root = {
        {"name", name},
        {"rect", Rect(0, 0, TipWidth, TipHeight)},
        // The layer collapses a node it takes; the panel's layout gives it its size back.
        {"components",
         Json::array({{{"type", "engine::Image"}},
                      {{"type", "engine::LayoutElement"},
                       {"fields", {{"preferredWidth", TipWidth}, {"preferredHeight", TipHeight}}}},
                      {{"type", "engine::ContentSizeFitter"}, {"fields", {{"horizontalFit", 2}, {"verticalFit", 2}}}},
                      {{"type", "FloatView"}, {"fields", fields}}})},
        {"children", children}};
    // The template goes out as text, the form in which the harness content store takes it in
    // SetUp.
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Every kind the facade accepts, with the node of its panel.
struct KindCase {
    FloatViewType type;
    const char* node;
};
using T = FloatViewType;
// The 21 kinds use 18 nodes: Normal, Avatar and TalentSelected share one, and TalentInactive and
// TalentPending share another. A new kind belongs here, and if it brings its own panel the count
// of 18 in the sharing test and the load order test change too.
const KindCase AcceptedKinds[] = {{T::Item, "ItemFloatView"},
                                  {T::Hero, "HeroFloatView"},
                                  {T::Troop, "TroopFloatView"},
                                  {T::Monster, "MonsterFloatView"},
                                  {T::Resource, "ResourceFloatView"},
                                  {T::AllianceInfo, "AllianceInfoFloatView"},
                                  {T::AllianceScore, "AllianceScoreFloatView"},
                                  {T::WantedDesc, "WantedDescFloatView"},
                                  {T::WantedSkip, "WantedSkipFloatView"},
                                  {T::Normal, "NormalFloatView"},
                                  {T::NormalFat, "NormalFatFloatView"},
                                  {T::PlayerInfoChat, "ChatPlayerInfoFloatView"},
                                  {T::SettingChat, "ChatLanguageRoomSettingFloatView"},
                                  {T::LuckyLoot, "LuckyItemFloatView"},
                                  {T::Avatar, "NormalFloatView"},
                                  {T::OnlineTreasure, "OnlineTreasureFloat"},
                                  {T::TalentSelected, "NormalFloatView"},
                                  {T::TalentInactive, "TalentFloatView"},
                                  {T::TalentPending, "TalentFloatView"},
                                  {T::AlliancePositionChange, "AlliancePositionFloatView"},
                                  {T::ArenaInfo, "ArenaInfoFloatView"}};

// The harness is declared before the UI fixture that is built on it, so it is also destroyed after
// it. Tests start with the panels available as content but not yet loaded; each calls
// CompleteLoading when it wants tips to work.
struct FloatTipTest : ::testing::Test {
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    engine::Node* base = nullptr;

    void SetUp() override {
        // Static state outlives a test, so the bundle manager is reset here as well as in
        // TearDown, in case an earlier test in the same process left something in it.
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The design resolution is the screen's: canvas units are pixels and the origin is the screen's centre.
        auto* scaler = ui->Layer(UiLayerEnum::Popup)->Parent()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        // Fifteen panels need just a title and a description. The item, resource and skip panels
        // below get the further texts that their fill operations write.
        const std::vector<std::string> plain = {"Name", "Desc"};
        for (const char* name :
             {"NormalFloatView", "NormalFloatViewFat", "HeroFloatView", "TroopFloatView", "MonsterFloatView",
              "AllianceInfoFloatView", "AllianceScoreFloatView", "WantedDescFloatView", "ChatPlayerInfoFloatView",
              "ChatLanguageRoomSettingFloatView", "LuckyItemFloatView", "OnlineTreasureFloat", "TalentFloatView",
              "AlliancePositionFloatView", "ArenaInfoFloatView"})
            h.Content().Put(std::string("Common/Templates/") + name, TipTemplate(name, plain));
        // The only stub with stars; its extra texts include OwnCount, which the item tests read.
        h.Content().Put(
            "Common/Templates/ItemFloatView",
            TipTemplate("ItemFloatView", {"Name", "Desc", "OwnCount", "UseOfArticlesText", "LootInfoText"}, true));
        h.Content().Put("Common/Templates/ResourceFloatView",
                        TipTemplate("ResourceFloatView", {"Name", "Desc", "OwnCount", "MaxCount"}));
        h.Content().Put("Common/Templates/WantedSkipFloatView", TipTemplate("WantedSkipFloatView", {"OwnCount"}));
        // The helper also loads these icons when loading completes, so they need some content or
        // their loads would fail.
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");

        // The helper must sit on an active node of the scene before AllCompleteEvent is raised,
        // since an inactive helper ignores the event and loads nothing.
        engine::Node* helperNode = h.Engine().ActiveScene()->CreateRoot("ViewHelper");
        helperNode->AddComponent<ViewHelper>();
        base = ui->Layer(UiLayerEnum::Base);
        // Expected texts in the tests below are built from this table. A key without an entry
        // shows as the key with a tilde in front, which is how the slime, which has no name here,
        // becomes "~slime".
        testsupport::LoadLanguage(
            {"tip_a_title=Alpha\ntip_a_desc=About alpha\ntip_b_title=Beta\n"
             "ui_current_num=Now:\nui_current_max=Max:\nattr_exp=Experience\n"
             "attr_exp_desc=Gained in battle\nattr_gem=Gems\nattr_gem_desc=Precious\n"
             "attr_food=Food\nattr_food_desc=Eaten\nitem_owned_number=Owned: {0}\n"
             "item_axe=Axe\nitem_axe_desc=Chops\nmon_golem_name=Golem\nskill_quake=Quake\n"
             "skill_quake_desc=Deals {0} damage\nunit_day=d\nunit_hour=h\nunit_min=m\n"
             "attr_train_tower_ticket=Tickets\nattr_train_tower_ticket_desc=Refills in {0}\n"
             "attr_gvg_energy=War energy\nattr_gvg_energy_desc={0} at the start, then {2} every {1}h\n"
             "daily_wanted_left_skip_number=Skips left: {0}"});
    }
    // Hooks, the current player and the language table are static and would leak into later tests.
    // They are cleared before the UI goes, and the bundle manager is reset last, when no panel is
    // left.
    void TearDown() override {
        // The hooks the view helper installed capture nothing of this test, but must not reach the next one.
        FloatTarget::ShowSimpleFloatTip = nullptr;
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        UserDataUpdateManager::UserDataInstance.reset();
        I18N::ResetStaticFields();
        ui.reset();
        AssetBundleManager::ResetStaticFields();
    }

    // Raises the event that makes the view helper load its panels, then gives the loads two frames
    // to finish. Design data and templates must be in place before this call.
    void CompleteLoading() {
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    // An element of 100 x 100 at (x, y) from the screen's centre that shows the simple tip of its keys.
    FloatTarget* AddElement(const std::string& name, float x, float y, A alignment = A::TopMiddle,
                            engine::Node* parent = nullptr) {
        // Without a parent the element goes straight onto the Base layer, where Path finds it.
        // With one, the caller has to spell out the full path itself.
        engine::Node* node = (parent ? parent : base)->CreateChild(name);
        node->Rect().anchoredPosition = {x, y};
        node->Rect().sizeDelta = {100, 100};
        // The image gives the raycaster something to hit; a bare node with a FloatTarget would not
        // receive the tap.
        node->AddComponent<engine::Image>();
        auto* target = node->AddComponent<FloatTarget>();
        target->UsedSimpleSetting = true;
        target->TitleI18N = "tip_a_title";
        target->DescI18N = "tip_a_desc";
        target->FloatViewAlignmentType = alignment;
        return target;
    }
    // Null until a tip with that node name has been shown once, since loading a panel does not
    // create its node. Several tests use this to tell "never opened" from "opened and hidden".
    static engine::Node* TipNode(const std::string& name) { return UiLayer::GetUiNode(name); }
    static FloatView* Tip(const std::string& name) {
        engine::Node* node = TipNode(name);
        return node ? node->GetComponent<FloatView>() : nullptr;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }
    // Looks at the text's own node and not at its parents, so a line counts as shown even if the
    // whole panel is hidden.
    static bool Shown(const engine::Ref<engine::Text>& text) { return text.Get() && text->GetNode()->ActiveSelf(); }
    // Two frames are needed: after the first a newly placed tip is still parked far off the
    // screen, and the second moves it to its place.
    void TapAndSettle(const std::string& path) {
        h.Tap(path);
        h.StepFrames(2);
    }
    // Shows a kind's tip through the facade and fills it with fill.
    FloatView* ShowTip(FloatViewType type, const std::function<void(FloatView&)>& fill) {
        // The facade calls the action before it returns, so the view is known here. If it refuses
        // to show the tip this stays null, and callers check for that before they use the result.
        // The two frames let the placement run.
        FloatView* shown = nullptr;
        ViewHelper::ShowNormalFloatWindow(type, [&](FloatView* view) {
            shown = view;
            fill(*view);
        });
        h.StepFrames(2);
        return shown;
    }
};

std::string Path(const std::string& element) { return "UiCanvas/Base/" + element; }

// Alpha is tapped twice without moving and then Beta, all through the single NormalFloatView node,
// so the same pointer stays valid to the end.
TEST_F(FloatTipTest, TappingTheSameUnmovedElementRefillsInPlaceAndAnotherElementMovesThePanel) {
    CompleteLoading();
    FloatTarget* alpha = AddElement("Alpha", 0, 0);
    AddElement("Beta", 300, -400)->TitleI18N = "tip_b_title";
    TapAndSettle(Path("Alpha"));
    FloatView* tip = Tip("NormalFloatView");
    ASSERT_NE(tip, nullptr);
    // Above the element: half the tip, half the element.
    EXPECT_EQ(tip->GetNode()->Rect().LocalPosition(), (engine::Vector3{0, TipHeight / 2 + 50, 0}));
    EXPECT_EQ(Text(tip->Name), "Alpha");

    // Only the key changes, not the element or its position, which is the condition for a refill
    // in place.
    alpha->TitleI18N = "tip_b_title";
    h.Tap(Path("Alpha"));
    // A single frame on purpose: a tip that had been parked again would now be at -10000, while
    // after two frames it would be back and the difference could not be seen.
    h.Step();
    // Not parked: the tip stays where it was and shows the new title at once.
    EXPECT_EQ(tip->GetNode()->Rect().LocalPosition(), (engine::Vector3{0, TipHeight / 2 + 50, 0}));
    EXPECT_EQ(Text(tip->Name), "Beta");
    h.Step();
    EXPECT_EQ(tip->GetNode()->Rect().LocalPosition(), (engine::Vector3{0, TipHeight / 2 + 50, 0}));

    // Beta is at 300, so the tip reaches to 300 + 150 = 450, still inside the border at 540. The
    // expected place, -400 + 110 = -290 in height, is therefore free of any push from the border.
    TapAndSettle(Path("Beta"));
    EXPECT_EQ(Tip("NormalFloatView"), tip);
    EXPECT_EQ(tip->GetNode()->Rect().LocalPosition(), (engine::Vector3{300, -400 + TipHeight / 2 + 50, 0}));

    // Hidden while still parked, before its placement ran: the next tap on the same element places it again.
    h.Tap(Path("Alpha"));
    // No frame runs between the tap and the back key, so the tip is hidden with its placement
    // still pending. Were Alpha remembered as already placed, the next tap would refill the tip
    // and leave it off the screen.
    h.BackKey();
    h.Step();
    ASSERT_FALSE(tip->GetNode()->ActiveSelf());
    TapAndSettle(Path("Alpha"));
    EXPECT_TRUE(tip->GetNode()->ActiveSelf());
    EXPECT_EQ(tip->GetNode()->Rect().LocalPosition(), (engine::Vector3{0, TipHeight / 2 + 50, 0}));
}

// Each case opens the tip, sets the flag, presses at one of three places and looks whether the tip
// is still there. The press on the target keeps it because the target shows its tip again.
TEST_F(FloatTipTest, TheNextPressOutsideTheTargetClosesTheTipAndAPressOnTheTipOnlyWithoutCanClickThisView) {
    CompleteLoading();
    AddElement("Alpha", 0, -300);
    struct Case {
        const char* press;
        bool canClickThisView;
        bool shownAfter;
    };
    const Case cases[] = {
        {"outside", false, false}, {"outside", true, false}, {"tip", false, false},
        {"tip", true, true},       {"target", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + (c.canClickThisView ? " with" : " without") + " CanClickThisView");
        h.Tap(Path("Alpha"));
        h.Step();
        FloatView* tip = Tip("NormalFloatView");
        ASSERT_NE(tip, nullptr);
        // The panel is one shared node and keeps its flag between cases, so the flag is set in
        // each of them, also when it is false.
        tip->CanClickThisView = c.canClickThisView;
        // The press that opened the tip does not close it.
        EXPECT_TRUE(tip->GetNode()->ActiveSelf());
        h.Step();
        EXPECT_TRUE(tip->GetNode()->ActiveSelf());
        // The outside point lies 440 units left of the centre and 840 from it in height, well away
        // from both the element and its tip. The press on the tip aims at the panel's centre.
        const std::string press = c.press;
        if (press == "outside")
            h.TapAt({100, 1800});
        else if (press == "tip")
            h.TapAt(h.ScreenCentre("UiCanvas/Popup/NormalFloatView"));
        else
            h.Tap(Path("Alpha"));
        h.StepFrames(2);
        EXPECT_EQ(tip->GetNode()->ActiveSelf(), c.shownAfter);
        // Some cases leave the tip open. Hiding it gives the next case a tap that really opens it.
        tip->Hide();
        h.Step();
    }
}

// The drag starts on the cell and moves the list under it, so the release must not count as a tap.
// A plain tap on the same cell afterwards shows that the cell itself works.
TEST_F(FloatTipTest, APressOnAListThatScrollsTheElementBeforeReleaseOpensNothing) {
    CompleteLoading();
    engine::Node* list = base->CreateChild("List");
    list->Rect().sizeDelta = {400, 800};
    list->AddComponent<engine::Image>();
    engine::Node* content = list->CreateChild("Content");
    content->Rect().sizeDelta = {400, 1600};
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    // With no inertia and no limit on the movement the content stays where the drag leaves it. It
    // moves by at most 200 while the list reaches 400 from its centre, so the cell can still be
    // tapped afterwards.
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    AddElement("Cell", 0, 0, A::TopMiddle, content);
    const std::string cell = "UiCanvas/Base/List/Content/Cell";

    const engine::Vector2 from = h.ScreenCentre(cell);
    h.Drag(cell, from, {from.x, from.y + 200});
    h.StepFrames(2);
    EXPECT_GT(content->Rect().anchoredPosition.y, 0.0f);
    // No node at all means that the tip was never asked for, a stronger check than a hidden one.
    EXPECT_EQ(TipNode("NormalFloatView"), nullptr);

    TapAndSettle(cell);
    ASSERT_NE(Tip("NormalFloatView"), nullptr);
    EXPECT_TRUE(TipNode("NormalFloatView")->ActiveSelf());
}

TEST_F(FloatTipTest, ATipIsParkedForOneFrameAndATopLeftTipAtTheLeftBorderIsPushedInsideUntilItsEdgeTouches) {
    CompleteLoading();
    // The element's left edge is the screen's left edge.
    FloatTarget* edge = AddElement("Edge", -540 + 50, 0, A::TopLeft);
    // Unhindered, the tip's centre would be at -490 - 150 - 50 - 10 = -700 and its left edge at
    // -850. The border at -540 pushes the centre to -540 + 150 = -390, while the height stays at
    // 110.
    edge->DisX = 10;
    h.Tap(Path("Edge"));
    // One frame only, to catch the parked state, in which the tip is active but far outside the
    // screen.
    h.Step();
    engine::Node* tip = TipNode("NormalFloatView");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Rect().Position(), (engine::Vector3{-10000, -10000, 0}));
    h.Step();
    EXPECT_EQ(tip->Rect().LocalPosition(), (engine::Vector3{-540 + TipWidth / 2, TipHeight / 2 + 50, 0}));
    EXPECT_FLOAT_EQ(tip->Rect().GetWorldCorners()[0].x, 0.0f);

    // A canvas without a scaler keeps the tip inside its own rectangle, here the 1080 x 1920 screen.
    engine::Node* canvas = ui->Layer(UiLayerEnum::Popup)->Parent();
    canvas->GetComponent<engine::CanvasScaler>()->SetEnabled(false);
    // The tip is hidden and the element moved, so the next tap places the tip anew under the
    // changed canvas rather than refilling it.
    tip->GetComponent<FloatView>()->Hide();
    // In the top right corner both axes need the push: the tip would go to x 700 and y 910 + 110 =
    // 1020, and ends at 390 and 900.
    edge->GetNode()->Rect().anchoredPosition = {540 - 50, 960 - 50};
    edge->FloatViewAlignmentType = A::TopRight;
    TapAndSettle(Path("Edge"));
    EXPECT_EQ(tip->Rect().LocalPosition(), (engine::Vector3{540 - TipWidth / 2, 960 - TipHeight / 2, 0}));
}

TEST_F(FloatTipTest, EachAlignmentPutsTheTipOnItsSideOfTheElementAtTheGivenDistances) {
    CompleteLoading();
    FloatTarget* centre = AddElement("Centre", 0, 0);
    centre->DisX = 10;
    centre->DisY = 20;
    // Half the tip plus half the element, and the distance.
    const float x = TipWidth / 2 + 50 + 10, y = TipHeight / 2 + 50 + 20;
    struct Case {
        A alignment;
        float x, y;
    };
    const Case cases[] = {
        {A::TopLeft, -x, y},     {A::TopMiddle, 0, y},     {A::TopRight, x, y},
        {A::MiddleLeft, -x, 0},  {A::Middle, 0, 0},        {A::MiddleRight, x, 0},
        {A::BottomLeft, -x, -y}, {A::BottomMiddle, 0, -y}, {A::BottomRight, x, -y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        centre->FloatViewAlignmentType = c.alignment;
        // A moved element is placed afresh.
        centre->GetNode()->Rect().anchoredPosition = {0, static_cast<float>(c.alignment)};
        // The last tip may cover the element.
        if (FloatView* last = Tip("NormalFloatView")) last->Hide();
        TapAndSettle(Path("Centre"));
        EXPECT_EQ(TipNode("NormalFloatView")->Rect().LocalPosition(),
                  (engine::Vector3{c.x, c.y + static_cast<float>(c.alignment), 0}));
    }

    // Capturing starts before the faulty call, so that its message is caught.
    testsupport::LogCapture log;
    FloatView* tip = Tip("NormalFloatView");
    engine::Node* other = AddElement("Other", 200, 200)->GetNode();
    // The value 9 is none of the nine alignments. The tip is filled directly and for a new
    // element, so it is parked first; with no side to place it on, it stays there and the
    // alignment is logged.
    tip->NormalSetData(other, "t", "d", static_cast<A>(9), 0, 0);
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains("alignmentType"));
    EXPECT_EQ(tip->GetNode()->Rect().Position(), (engine::Vector3{-10000, -10000, 0}));
}

// The element never moves, so the later cases refill an open panel. A line hidden in one case must
// therefore come back in the next one that has text for it.
TEST_F(FloatTipTest, ANormalTipShowsOnlyTheLinesWhoseTextIsNotEmpty) {
    CompleteLoading();
    FloatTarget* element = AddElement("Alpha", 0, 0);
    struct Case {
        const char* title;
        const char* desc;
        bool nameShown, descShown;
    };
    const Case cases[] = {{"tip_a_title", "tip_a_desc", true, true},
                          {"", "tip_a_desc", false, true},
                          {"tip_a_title", "", true, false},
                          {"", "", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + "/" + c.desc);
        // An empty key stands for no text. With both keys empty the panel still exists, only
        // without its lines.
        element->TitleI18N = c.title;
        element->DescI18N = c.desc;
        TapAndSettle(Path("Alpha"));
        FloatView* tip = Tip("NormalFloatView");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(Shown(tip->Name), c.nameShown);
        EXPECT_EQ(Shown(tip->Desc), c.descShown);
        if (c.descShown) {
            EXPECT_EQ(Text(tip->Desc), "About alpha");
        }
    }
}

// The wide and the normal panel are separate nodes, so each is checked by its own name, and the
// normal one must not exist until Beta is tapped.
TEST_F(FloatTipTest, AWideSimpleTipUsesTheWidePanelAndTheBackKeyAndDeleteSelfHideTips) {
    CompleteLoading();
    AddElement("Alpha", 0, 0)->IsFat = true;
    AddElement("Beta", 0, -400);
    TapAndSettle(Path("Alpha"));
    ASSERT_NE(TipNode("NormalFatFloatView"), nullptr);
    EXPECT_EQ(TipNode("NormalFloatView"), nullptr);
    EXPECT_TRUE(TipNode("NormalFatFloatView")->ActiveSelf());
    h.BackKey();
    h.Step();
    EXPECT_FALSE(TipNode("NormalFatFloatView")->ActiveSelf());

    TapAndSettle(Path("Beta"));
    ASSERT_TRUE(TipNode("NormalFloatView")->ActiveSelf());
    // The event hides the tip at once, so no frame is stepped before the check.
    FloatView::DeleteSelf.Invoke();
    EXPECT_FALSE(TipNode("NormalFloatView")->ActiveSelf());
    // A hidden tip no longer listens.
    EXPECT_TRUE(FloatView::DeleteSelf.Empty());
}

// Both ways in are tried too early, the facade directly and a tap on an element. The request is
// dropped and not kept for later: after loading it has to be made again.
TEST_F(FloatTipTest, BeforeTheLoadingStepsCompleteNoTipShowsAndTheActionIsNotCalled) {
    bool called = false;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [&](FloatView*) { called = true; });
    AddElement("Alpha", 0, 0);
    TapAndSettle(Path("Alpha"));
    EXPECT_FALSE(called);
    EXPECT_EQ(TipNode("NormalFloatView"), nullptr);

    CompleteLoading();
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [&](FloatView*) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_NE(TipNode("NormalFloatView"), nullptr);
}

TEST_F(FloatTipTest, TheEndOfTheLoadingStepsLoadsThePanelsInOrderThenTheIconsOnlyWhileTheHelperIsActive) {
    std::vector<std::string> requested;
    auto subscription = AssetBundleManager::LoadFailedEvent.Subscribe(
        [&](const std::string& address) { requested.push_back(address); });
    // Failing loads report their addresses in the order they were asked for.
    h.Fail("Common/");
    // The event is raised twice, first with the helper inactive. That round must request nothing,
    // and it must not use up the loading, since the second round has to request everything.
    engine::Node* helperNode = ViewHelper::Instance()->GetNode();
    helperNode->SetActive(false);
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
    EXPECT_TRUE(requested.empty());

    helperNode->SetActive(true);
    CompleteLoading();
    // The order is part of the check, so a panel added to the helper has to be added here at the
    // same place. The names are template addresses, not node names.
    std::vector<std::string> expected;
    for (const char* name :
         {"NormalFloatView", "NormalFloatViewFat", "ItemFloatView", "HeroFloatView", "TroopFloatView",
          "MonsterFloatView", "ResourceFloatView", "AllianceInfoFloatView", "AllianceScoreFloatView",
          "WantedDescFloatView", "WantedSkipFloatView", "ChatPlayerInfoFloatView", "ChatLanguageRoomSettingFloatView",
          "LuckyItemFloatView", "OnlineTreasureFloat", "TalentFloatView", "AlliancePositionFloatView",
          "ArenaInfoFloatView"})
        expected.push_back(std::string("Common/Templates/") + name);
    for (const char* icon : ViewHelper::CommonSpritePaths) expected.push_back(icon);
    EXPECT_EQ(requested, expected);
}

// The kinds are shown one after the other without hiding the last, so each panel must come in
// front of those already open.
TEST_F(FloatTipTest, EveryAcceptedKindShowsItsPanelInFrontAndKindsThatShareAPanelShareOneNode) {
    CompleteLoading();
    std::map<std::string, FloatView*> byNode;
    for (const KindCase& c : AcceptedKinds) {
        SCOPED_TRACE(c.node);
        FloatView* handed = nullptr;
        ViewHelper::ShowNormalFloatWindow(c.type, [&](FloatView* view) { handed = view; });
        ASSERT_NE(handed, nullptr);
        engine::Node* node = handed->GetNode();
        EXPECT_EQ(node->Name(), c.node);
        EXPECT_EQ(TipNode(c.node), node);
        EXPECT_EQ(node->Parent(), ui->Layer(UiLayerEnum::Popup));
        // The last child of the layer is drawn over its siblings.
        EXPECT_EQ(node->Parent()->Children().back(), node);
        EXPECT_TRUE(node->ActiveSelf());
        // When the node name is already known, emplace adds nothing and returns the earlier entry.
        // Avatar, for instance, finds the view stored for Normal, and the two must be the same
        // object.
        auto [it, added] = byNode.emplace(c.node, handed);
        if (!added) {
            EXPECT_EQ(it->second, handed);
        }
    }
    EXPECT_EQ(byNode.size(), 18u);
}

// An exception is caught by hand instead of with a gtest macro because the name of the argument is
// checked as well.
TEST_F(FloatTipTest, TheKindsWithoutAPanelRaiseTheTypeErrorAndCallNothing) {
    CompleteLoading();
    for (int kind : {15, 16, 17, 19, 25, 26, 27, -1}) {
        SCOPED_TRACE(kind);
        bool called = false;
        try {
            ViewHelper::ShowNormalFloatWindow(static_cast<FloatViewType>(kind), [&](FloatView*) { called = true; });
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "type");
        }
        EXPECT_FALSE(called);
    }
    // The error comes before anything is created, so the layer holds no half-made panel.
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Children().size(), 0u);
}

// Repeats the facade check with the real sample templates in place of the stubs from SetUp. The
// views these templates carry are registered before the panels are built from them.
TEST_F(FloatTipTest, TheSamplePanelsShowThroughTheFacadeSizedToTheirTextsAndInsideTheScreen) {
    // The sample's lucky-item template is the float screen, carrying the tip beside it.
    RegisterLuckyItemFloatViewType();
    // The sample's online treasure tip carries the treasure's own view.
    OnlineTreasureFloatView::RegisterType();
    // The sample's position chooser carries its position buttons.
    AlliancePositionFloatView::RegisterType();
    // The sample's bounty skip tip carries its skip button.
    WantedSkipTips::RegisterType();
    // The sample's chat player float carries the message menu.
    ChatPlayerInfoFloatView::RegisterType();
    // The sample's chat settings float carries the room and blocked-list buttons.
    ChatLanguageRoomSettingFloatView::RegisterType();
    // The sample's talent tip carries its learn button.
    TalentItemTipView::RegisterType();
    const std::filesystem::path catalogue = testsupport::CompiledSampleContent() / "catalogue";
    // Files with "Float" in the name replace the stubs stored under the same address. This has to
    // happen before CompleteLoading, which is when the helper loads the panels.
    for (const auto& entry : std::filesystem::directory_iterator(catalogue / "Common" / "Templates")) {
        const std::string name = entry.path().stem().string();
        if (name.find("Float") != std::string::npos)
            h.Content().Put("Common/Templates/" + name, testsupport::ReadTestFile(entry.path()));
    }
    for (const char* icon : ViewHelper::CommonSpritePaths)
        EXPECT_TRUE(std::filesystem::exists(catalogue / (std::string(icon) + ".png"))) << icon;
    CompleteLoading();
    // An element in the top right corner with a tip to its top right would put any panel outside
    // on both axes, so each one has to be pushed in, whatever its size.
    engine::Node* corner = AddElement("Corner", 540 - 50, 960 - 50, A::TopRight)->GetNode();
    for (const KindCase& c : AcceptedKinds) {
        SCOPED_TRACE(c.node);
        FloatView* tip = ShowTip(c.type, [&](FloatView& view) { view.NotSetData(corner, A::TopRight, 0, 0); });
        ASSERT_NE(tip, nullptr);
        const auto corners = tip->GetNode()->Rect().GetWorldCorners();
        // A panel that collapsed to no width would pass the border checks below, so its width is
        // checked first.
        EXPECT_GT(corners[2].x - corners[0].x, 0.0f);
        EXPECT_GE(corners[0].x, 0.0f);
        EXPECT_LE(corners[2].x, 1080.0f);
        EXPECT_LE(corners[2].y, 1920.0f);
        EXPECT_GE(corners[0].y, 0.0f);
    }
    // A second line of description makes the normal panel taller.
    FloatView* normal = ShowTip(FloatViewType::Normal, [&](FloatView& view) {
        view.NormalSetData(corner, "Title", "One line", A::TopRight, 0, 0);
    });
    // The rectangle is copied before the second fill, because both fills go to the same normal
    // panel and the second one changes its size.
    const engine::Rect one = normal->GetNode()->Rect().GetRect();
    engine::Node* other = AddElement("Other", 0, 0)->GetNode();
    ShowTip(FloatViewType::Normal,
            [&](FloatView& view) { view.NormalSetData(other, "Title", "One line\nand another", A::TopRight, 0, 0); });
    EXPECT_GT(normal->GetNode()->Rect().GetRect().height, one.height);
}

// ---- Fill operations ------------------------------------------------------------------------------------------

struct FloatFillTest : FloatTipTest {
    testsupport::PlayerDesignData data;
    engine::Node* target = nullptr;
    std::shared_ptr<UserData> user = std::make_shared<UserData>();

    void SetUp() override {
        // The base set-up comes first because AddElement needs the Base layer it creates.
        FloatTipTest::SetUp();
        target = AddElement("Target", 0, 0)->GetNode();
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The records are loaded before the panels, and rows added to data after this point are not
    // taken up.
    void Load() {
        data.Load();
        CompleteLoading();
    }
};

TEST_F(FloatFillTest, ResourceTipsShowTheAmountHeldAndTheCapacityLineOnlyForCappedResourcesAndZeroAtTheTopLevel) {
    // Level 2 needs 300, the entry at index 2 counted from zero. At level 3 the table would still
    // offer 400, so the expected 0 comes from reaching PlayerMaxLevel and not from the end of the
    // table.
    data.PlayerSection().ExpPerLevel = {100, 200, 300, 400};
    data.PlayerSection().PlayerMaxLevel = 3;
    Load();
    user->Exp = 50;
    user->Food = 70;
    user->MaxFood = 900;
    struct Case {
        PlayerResourceEnum resource;
        int32_t level;
        const char* name;
        const char* own;
        const char* max;  // null: no capacity line
    };
    using R = PlayerResourceEnum;
    const Case cases[] = {{R::Exp, 2, "Experience", "Now:50", "Max:300"},
                          {R::Exp, 3, "Experience", "Now:50", "Max:0"},
                          {R::Food, 3, "Food", "Now:70", "Max:900"},
                          {R::Gem, 3, "Gems", "Now:0", nullptr}};
    // All cases use the same panel. The gems come right after the food, so their missing capacity
    // line must be hidden actively and not just left unwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
        user->Level = c.level;
        FloatView* tip = ShowTip(FloatViewType::Resource, [&](FloatView& view) {
            view.ResourceSetData(target, c.resource, A::TopMiddle, 0, 0);
        });
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(Text(tip->Name), c.name);
        EXPECT_EQ(Text(tip->OwnCount), c.own);
        EXPECT_EQ(Shown(tip->MaxCount), c.max != nullptr);
        if (c.max) {
            EXPECT_EQ(Text(tip->MaxCount), c.max);
        }
    }
}

// The axe turns on both the owned count and the stars, and the stone, shown next in the same
// panel, must turn them off again.
TEST_F(FloatFillTest, AnItemTipShowsItsTextsTheOwnedCountWhenTheRecordSaysSoAndItsStars) {
    Json axe = testsupport::ItemRow("axe");
    axe["display_name"] = "item_axe";
    axe["description"] = "item_axe_desc";
    axe["star"] = 3;
    axe["show_owned_number"] = 1;
    data.Add("Item", axe);
    Json plain = testsupport::ItemRow("stone");
    data.Add("Item", plain);
    Load();
    user->AddItem("axe", 7);

    FloatView* tip = ShowTip(FloatViewType::Item,
                             [&](FloatView& view) { view.ItemSetData(target, "axe", true, A::TopMiddle, 0, 0); });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Text(tip->Name), "Axe");
    EXPECT_EQ(Text(tip->Desc), "Chops");
    EXPECT_TRUE(Shown(tip->OwnCount));
    EXPECT_EQ(Text(tip->OwnCount), "Owned: 7");
    ASSERT_EQ(tip->Stars.size(), 5u);
    EXPECT_TRUE(tip->StarPanel->ActiveSelf());
    // With three stars the nodes 0 to 2 are active, and 3 and 4 are hidden.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(tip->Stars[i]->ActiveSelf(), i < 3) << i;

    ShowTip(FloatViewType::Item,
            [&](FloatView& view) { view.ItemSetData(target, "stone", false, A::TopMiddle, 0, 0); });
    EXPECT_FALSE(Shown(tip->OwnCount));
    EXPECT_FALSE(tip->StarPanel->ActiveSelf());
}

TEST_F(FloatFillTest, AnAwardItemTapOpensTheItemTipOfItsItemAndTheResourceTipOfGems) {
    Json axe = testsupport::ItemRow("axe");
    axe["display_name"] = "item_axe";
    axe["description"] = "item_axe_desc";
    data.Add("Item", axe);
    Load();
    // The award lies on the same spot as the fixture's Target but is created later, so it is in
    // front and takes the tap.
    engine::Node* node = base->CreateChild("Award");
    node->AddComponent<engine::Image>();
    // UsedSimpleSetting is not set here, unlike in AddElement: what opens is decided by the
    // award's content and not by title and description keys.
    node->AddComponent<FloatTarget>()->FloatViewAlignmentType = A::BottomMiddle;
    auto* award = node->AddComponent<AwardItem>();
    // The prefix in the id decides which tip opens: "i-axe" leads to the item panel and, further
    // down, "p-gem" to the resource panel.
    award->SetData(YieldItem::Create(Json::array({0, 0, Json::parse(R"(["u", ["i-axe", 2]])")})));
    TapAndSettle(Path("Award"));
    FloatView* item = Tip("ItemFloatView");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item->Name), "Axe");
    // Below the award: half the tip and half the award's 100 x 100.
    EXPECT_EQ(item->GetNode()->Rect().LocalPosition(), (engine::Vector3{0, -(TipHeight / 2 + 50), 0}));

    // The same award gets new content, so the second tap must follow the current data and not what
    // was set first.
    award->SetData(YieldItem::Create(Json::array({0, 0, Json::parse(R"(["u", ["p-gem", 5]])")})));
    TapAndSettle(Path("Award"));
    FloatView* gems = Tip("ResourceFloatView");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(Text(gems->Name), "Gems");
}

TEST_F(FloatFillTest, AMonsterTipNamesItsActiveSkillAndDescribesItAndOneWithoutASkillHidesTheDescription) {
    // The skill has one variable, worked out from the caster's attack, and the result goes into
    // {0} of the description.
    Json quake = testsupport::SkillRow("quake", {});
    quake["display_name"] = "skill_quake";
    quake["description"] = "skill_quake_desc";
    quake["variable_count"] = 1;
    quake["variable_formula"] = Json::array({"CasterBaseAtk * 0.15"});
    data.Add("Skill", quake);
    Json golem = testsupport::MonsterRow("golem", ElementEnum::Blue, 3);
    golem["display_name"] = "mon_golem_name";
    golem["active_skill"] = "quake";
    data.Add("Monster", golem);
    Json slime = testsupport::MonsterRow("slime", ElementEnum::Green, 1);
    data.Add("Monster", slime);
    Load();

    // The attack is 1003 here to force the rounding case.
    FloatView* tip = ShowTip(FloatViewType::Monster, [&](FloatView& view) {
        view.MonsterSetData(target, "golem", 1, 1003, A::TopMiddle, 0, 0);
    });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Text(tip->Name), "Golem");
    EXPECT_TRUE(Shown(tip->Desc));
    // 1003 x 0.15 is 150.4499... in binary; the description rounds the decimal 150.45.
    EXPECT_EQ(Text(tip->Desc), "Quake\nDeals 150.5 damage");

    // The panel still holds the golem's description, which has to be hidden for a monster without
    // a skill.
    ShowTip(FloatViewType::Monster,
            [&](FloatView& view) { view.MonsterSetData(target, "slime", 1, 1000, A::TopMiddle, 0, 0); });
    EXPECT_FALSE(Shown(tip->Desc));

    // A skill tip without a target or a skill id is logged and changes nothing.
    testsupport::LogCapture log;
    // Both calls are refused before they write anything, so the panel keeps the slime's name from
    // the fill before.
    ShowTip(FloatViewType::Monster, [&](FloatView& view) {
        view.SkillSetData(nullptr, "quake", 1, 1000, 0, A::TopMiddle, 0, 0);
        view.SkillSetData(target, "", 1, 1000, 0, A::TopMiddle, 0, 0);
    });
    EXPECT_TRUE(log.Contains("The target rectTransform is null!"));
    EXPECT_TRUE(log.Contains("The skillId is null or empty! skillId:"));
    EXPECT_EQ(Text(tip->Name), "~slime");
    ShowTip(FloatViewType::Monster,
            [&](FloatView& view) { view.SkillSetData(target, "quake", 1, 1000, 0, A::TopMiddle, 0, 0); });
    // A skill tip puts the skill's name in the title and just the sentence in the description,
    // while the monster tip above joins the two in the description. A whole result, 1000 x 0.15 =
    // 150, shows no decimal.
    EXPECT_EQ(Text(tip->Name), "Quake");
    EXPECT_EQ(Text(tip->Desc), "Deals 150 damage");
}

// The facade still hands out the view, so the pointer is valid; it is the fill that finds no order
// and hides the panel.
TEST_F(FloatFillTest, ABountyTipHidesItselfWhenThePlayerHoldsNoOrderOfTheType) {
    Load();
    struct Case {
        const char* what;
        std::optional<Dict<WantedData>> wanteds;
    };
    Dict<WantedData> other;
    // The dictionary is keyed by the type written as text. It holds type 2 while the tip asks for
    // type 1, so a lookup that took any order it found would fail here.
    other["2"] = WantedData{"w2", 0, 0, 0, "wanted_base"};
    const Case cases[] = {{"no orders", std::nullopt}, {"no order of the type", other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->WantedDictionary = c.wanteds;
        FloatView* tip = ShowTip(FloatViewType::WantedDesc,
                                 [&](FloatView& view) { view.WantedDescSetData(target, 1, A::TopMiddle, 0, 0); });
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->GetNode()->ActiveSelf());
    }
}

TEST_F(FloatFillTest, TheTicketRefillTimeTheWarEnergyStepsAndTheSkipsLeftAreWorkedOutFromThePlayerAndTheSettings) {
    Load();
    // Steps: 10 points at the start, then 4 points each 7200 + 1800 s (whole hours: 2).
    GdsAllianceWarSetting war;
    war.EnergyRechargeTime = std::make_shared<EnergyRechargeTime>();
    war.EnergyRechargeTime->RechargeTimeList = {std::make_shared<EnergyRecharge>(), std::make_shared<EnergyRecharge>()};
    // The first entry gives the amount at the start and the second the repeated step. Its 9000 s
    // are 2.5 hours, which are cut to 2 and not rounded up.
    war.EnergyRechargeTime->RechargeTimeList[0]->Number = 10;
    war.EnergyRechargeTime->RechargeTimeList[1]->Number = 4;
    war.EnergyRechargeTime->RechargeTimeList[1]->DownTime = 7200 + 1800;
    // The global points at a local object, so it must be cleared before that object goes. The
    // guard is declared after it and is therefore destroyed first, also when an ASSERT leaves the
    // test early.
    GdsManager::GdsAllianceWarSetting = &war;
    struct Restore {
        ~Restore() { GdsManager::GdsAllianceWarSetting = nullptr; }
    } restore;
    // A day, an hour, a minute and then some: two parts show, so a second passing in the test changes nothing.
    user->TrainTowerTicketResetTime = Foundation::Utility::GetServerTimeStamp() + 86400 + 3600 + 60 + 30;
    // The member pointer names the text that a case checks, so one loop can serve fills that write
    // to different lines.
    struct Case {
        const char* what;
        FloatViewType type;
        std::function<void(FloatView&)> fill;
        engine::Ref<engine::Text> FloatView::*text;
        const char* expected;
    };
    using R = PlayerResourceEnum;
    // The resource is captured by value because the returned function runs long after this call
    // has ended, when a reference to the parameter would dangle.
    auto resource = [&](R r) {
        return [&, r](FloatView& view) { view.ResourceSetData(target, r, A::TopMiddle, 0, 0); };
    };
    // The number of used skips is set when the fill runs and not when the table is built;
    // otherwise the last case's 5 would hold for all three. The limit is 5, so two used leave 5 -
    // 2 = 3.
    auto skips = [&](int64_t used) {
        return [&, used](FloatView& view) {
            user->WantedSkipTimes = used;
            view.WantedSkipSetData(target, A::TopMiddle, 0, 0);
        };
    };
    const Case cases[] = {
        {"ticket refill", T::Resource, resource(R::TrainTowerTicket), &FloatView::Desc, "Refills in 1d1h"},
        {"war energy", T::Resource, resource(R::GvgEnergy), &FloatView::Desc, "10 at the start, then 4 every 2h"},
        {"no skip used", T::WantedSkip, skips(0), &FloatView::OwnCount, "Skips left: 5"},
        {"two skips used", T::WantedSkip, skips(2), &FloatView::OwnCount, "Skips left: 3"},
        {"all skips used", T::WantedSkip, skips(5), &FloatView::OwnCount, "Skips left: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloatView* tip = ShowTip(c.type, c.fill);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(Text(tip->*c.text), c.expected);
    }
}

// Needs neither a scene nor a fixture, as the lookups are static. No language is loaded either, so
// texts come back as their key with a tilde.
TEST(FloatViewManagerTest, ResourcesWithoutATipRowAndStatsOutsideTheListNameTheirArgument) {
    for (PlayerResourceEnum resource :
         {PlayerResourceEnum::None, PlayerResourceEnum::MaxWorldEnergy, PlayerResourceEnum::KingdomOpenAge}) {
        // The name and the description lookup are tried separately, so that an error raised by one
        // cannot hide its absence in the other.
        for (const auto& lookup :
             std::vector<std::function<void()>>{[&] { FloatViewManager::GetResourceNameByResourceEnum(resource); },
                                                [&] { FloatViewManager::GetResourceDescByResourceEnum(resource); }}) {
            try {
                lookup();
                ADD_FAILURE() << static_cast<int>(resource);
            } catch (const ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName, "resourceEnum");
            }
        }
    }
    // One value below the list of stats and one above it.
    for (int attr : {-1, 17}) {
        try {
            FloatViewManager::GetAttrNameByEnum(static_cast<GameAttrEnum>(attr));
            ADD_FAILURE() << attr;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "attrEnum");
        }
    }
    EXPECT_EQ(FloatViewManager::GetAttrDescByEnum(GameAttrEnum::HeroBreakThrough), "~ui_hero_break_through_desc");
    using R = PlayerResourceEnum;
    // A resource with a capacity of its own maps to that capacity. Exp and KingdomOpenAge come
    // back unchanged, so a caller cannot take a returned value as proof that a separate capacity
    // exists.
    const std::pair<R, R> caps[] = {{R::Food, R::MaxFood},
                                    {R::WorldEnergy, R::MaxWorldEnergy},
                                    {R::TrainTowerTicket, R::MaxTrainTowerTicket},
                                    {R::TournamentFightTimes, R::MaxTournamentFightTimes},
                                    {R::Exp, R::Exp},
                                    {R::KingdomOpenAge, R::KingdomOpenAge}};
    for (const auto& [resource, cap] : caps)
        EXPECT_EQ(FloatViewManager::GetMaxResourceEnumByResourceEnum(resource), cap) << static_cast<int>(resource);
}

}  // namespace
