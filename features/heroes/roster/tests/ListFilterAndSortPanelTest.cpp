// The filter bar and the sort panel driven on the engine harness: taps by path, the callbacks and events they
// give, the buttons shown per list kind, the marks and the closing press outside the panel.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "features/heroes/roster/HeroListPageFilter.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "ui/widgets/LabelButton.h"

namespace {

using Method = HeroOrTroopSortMethod;
using Kind = HeroOrTroopSortPanel::SortEnum;
using Color = HeroFilterColorType;
using Calls = std::vector<std::string>;

// Distinct placeholder assets and colours: a check on a sprite or text colour can tell which of a
// pair was applied.
const engine::AssetRef Select{"Sprites/select"}, NotSelect{"Sprites/not_select"};
const engine::AssetRef BgDark{"bg_dark"}, BgLight{"bg_light"}, IconDark{"icon_dark"}, IconLight{"icon_light"};
const engine::Color TextDark{0.1f, 0.1f, 0.1f, 1.0f}, TextLight{0.9f, 0.9f, 0.9f, 1.0f};

// Each text gets a child node of its own, so its parent can carry a button or image beside it.
engine::Text* AddText(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<engine::Text>();
}

// Builds one panel with five buttons and five marks, and records each event of the four list kinds
// in calls as "Name:number". The tests compare whole call lists, so an extra event fails them as
// surely as a missing one.
class SortPanelTest : public ::testing::Test {
protected:
    SortPanelTest() {
        testsupport::LoadLanguage(
            {"ui_power=Power\nui_element=Element\nui_ascension_level=Ascension\n"
             "ui_star=Star\nui_realm=Realm"});
        // The press test depends on this position and size.
        root->Rect().anchoredPosition = {500.0f, 400.0f};
        root->Rect().sizeDelta = {100.0f, 50.0f};
        // The node is off before the component is added, so the panel is first enabled in Show,
        // when its fields are filled and SetData has run.
        root->SetActive(false);
        panel = root->AddComponent<HeroOrTroopSortPanel>();
        panel->SelectImg = Select;
        panel->NotSelectImg = NotSelect;
        panel->PowerSortBtn = Button("Power");
        panel->ElementSortBtn = Button("Element");
        panel->AscendSortBtn = Button("Ascend");
        panel->StarSortBtn = Button("Star");
        panel->RealmSortBtn = Button("Realm");
        // Pairs a node name with the address of the field to fill. Only the first entry names
        // std::pair; the braced ones after it take the same type.
        for (auto [name, mark] : {std::pair{"PowerMark", &panel->PowerSortImg},
                                  {"ElementMark", &panel->ElementSortImg},
                                  {"AscendMark", &panel->AscendSortImg},
                                  {"StarMark", &panel->StarSortImg},
                                  {"RealmMark", &panel->RealmSortImg}})
            *mark = root->CreateChild(name)->AddComponent<engine::Image>();
        Listen(HeroOrTroopSortPanel::ChangeSortMethodEvent, "Hero");
        Listen(HeroOrTroopSortPanel::ChangeTroopSortMethodEvent, "Troop");
        Listen(HeroOrTroopSortPanel::ChangeEquipmentSortMethodEvent, "Equipment");
        Listen(HeroOrTroopSortPanel::ChangeResurrectionSortMethodEvent, "Resurrection");
    }
    // The events are static and their listeners capture this fixture. Without the reset, a panel
    // in a later test would call into a destroyed object. The loaded language is static as well.
    ~SortPanelTest() override {
        HeroOrTroopSortPanel::ResetStaticFields();
        I18N::ResetStaticFields();
    }
    // The node name doubles as the tap path, so a button made as "Star" is tapped as "Panel/Star".
    engine::Ref<LabelButton> Button(const std::string& name) {
        engine::Node* node = root->CreateChild(name);
        auto* label = node->AddComponent<LabelButton>();
        label->Btn = node->AddComponent<engine::Button>();
        label->Label = AddText(node, "Label");
        return label;
    }
    void Listen(HeroOrTroopSortPanel::SortEvent& event, std::string name) {
        // A sender other than this fixture's panel adds a "?", for example "Hero:1?", so the plain
        // strings expected by the tests check the sender as well as the method.
        event.Add([this, name](Method method, HeroOrTroopSortPanel* from) {
            calls.push_back(name + ":" + std::to_string(static_cast<int32_t>(method)) + (from == panel ? "" : "?"));
        });
    }
    // Data goes in before the node is enabled, so enabling works with the right method and kind.
    // It also reopens a panel that an earlier tap or press has hidden.
    void Show(Method method, Kind kind) {
        panel->SetData(method, kind);
        root->SetActive(true);
        h.Step();
    }
    // The order is Power, Element, Ascend, Star, Realm, the same as in the expected vectors.
    // ActiveSelf reads the button's own flag, so the result holds even while the panel itself is
    // off.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const char* name : {"Power", "Element", "Ascend", "Star", "Realm"})
            shown.push_back(root->Find(name)->ActiveSelf());
        return shown;
    }

    // Must stay above root: members are initialised in declaration order, and root's initialiser
    // already uses the harness.
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    HeroOrTroopSortPanel* panel = nullptr;
    Calls calls;
};

// Taps all five buttons for each kind and compares everything raised. A break-down panel reports
// through the hero event, and a button that raises nothing still has to close the panel.
TEST_F(SortPanelTest, EachButtonRaisesTheEventOfThePanelsListKindThenHides) {
    const std::vector<std::string> buttons = {"Power", "Element", "Ascend", "Star", "Realm"};
    struct Case {
        Kind kind;
        Calls expected;  // one tap on each button in turn
    };
    // The numbers are the method values, Power 1 to Realm 5 in button order. For Equipment, the
    // taps on Element, Ascend and Realm add nothing, which leaves "Equipment:1" and "Equipment:4".
    const std::vector<Case> cases = {
        {Kind::Hero, {"Hero:1", "Hero:2", "Hero:3", "Hero:4", "Hero:5"}},
        {Kind::Troop, {"Troop:1", "Troop:2", "Troop:3", "Troop:4", "Troop:5"}},
        // Power, Ascend and Realm only hide a break-down panel, even when shown.
        {Kind::BreakDown, {"Hero:2", "Hero:4"}},
        {Kind::Equipment, {"Equipment:1", "Equipment:4"}},
        {Kind::Resurrection,
         {"Resurrection:1", "Resurrection:2", "Resurrection:3", "Resurrection:4", "Resurrection:5"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        for (const std::string& button : buttons) {
            // Needed before every tap, because the tap before it closed the panel.
            Show(Method::Power, c.kind);
            // SetData hides some buttons, such as Power for BreakDown. Forcing them on lets the
            // tap reach the handler, so the test covers the handler's own choice by kind and not
            // just the button's visibility.
            root->Find(button)->SetActive(true);  // shown anyway
            h.Tap("Panel/" + button);
            h.Step();
            EXPECT_FALSE(root->ActiveSelf()) << button << " of kind " << static_cast<int32_t>(c.kind);
        }
        EXPECT_EQ(calls, c.expected) << "kind " << static_cast<int32_t>(c.kind);
    }
}

// SetData is called here while the panel is still off, so the button visibility and the marks are
// shown to come from SetData itself and not from enabling.
TEST_F(SortPanelTest, SetDataShowsTheButtonsOfTheListKindAndMarksTheMethod) {
    const std::vector<std::pair<Kind, std::vector<bool>>> cases = {
        {Kind::Hero, {true, true, true, true, true}},         {Kind::Troop, {true, true, false, false, false}},
        {Kind::BreakDown, {false, true, false, true, false}}, {Kind::Equipment, {true, false, false, true, false}},
        {Kind::Resurrection, {true, true, true, true, true}},
    };
    for (const auto& [kind, shown] : cases) {
        panel->SetData(Method::Power, kind);
        EXPECT_EQ(Shown(), shown) << "kind " << static_cast<int32_t>(kind);
    }
    // The case before this was Resurrection, which shows all five buttons; that is the state
    // expected to remain. The mark still moves to Star, so the method is applied whatever the
    // kind.
    panel->SetData(Method::Star, static_cast<Kind>(7));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true})) << "an unknown kind leaves them as they were";
    EXPECT_EQ(panel->StarSortImg.Get()->sprite, Select);
    // One mark at a time: the other four have to fall back to the unselected sprite.
    for (const auto* mark : {&panel->PowerSortImg, &panel->ElementSortImg, &panel->AscendSortImg, &panel->RealmSortImg})
        EXPECT_EQ(mark->Get()->sprite, NotSelect);

    // Enabling labels the buttons.
    Show(Method::Realm, Kind::Hero);
    EXPECT_EQ(panel->RealmSortImg.Get()->sprite, Select);
    // Collected in button order. The Ascend button reads "Ascension" because its label comes from
    // the key ui_ascension_level.
    std::vector<std::string> labels;
    for (const auto* button : {&panel->PowerSortBtn, &panel->ElementSortBtn, &panel->AscendSortBtn, &panel->StarSortBtn,
                               &panel->RealmSortBtn})
        labels.push_back(button->Get()->Text());
    EXPECT_EQ(labels, (std::vector<std::string>{"Power", "Element", "Ascension", "Star", "Realm"}));
}

// The distance from the pivot is compared with the full size on each axis, not with half of it as
// the drawn rectangle would suggest.
TEST_F(SortPanelTest, APressWithinOneFullWidthAndHeightOfThePivotKeepsItOpen) {
    // The panel is 100 x 50 around its pivot at (500, 400); it draws 50 and 25 to each side.
    struct Case {
        engine::Vector2 press;
        bool staysOpen;
    };
    // Offsets from the pivot: (90, 40) is outside the drawn area but within 100 and 50, so the
    // panel stays. Exactly 100 across still counts as inside, while 101 across or 51 up closes it,
    // as does (120, 60), which exceeds both.
    const std::vector<Case> cases = {
        {{590.0f, 440.0f}, true},  {{410.0f, 360.0f}, true},  {{600.0f, 400.0f}, true},
        {{601.0f, 400.0f}, false}, {{500.0f, 451.0f}, false}, {{380.0f, 340.0f}, false},
    };
    for (const Case& c : cases) {
        // Reopens the panel where the previous press closed it.
        Show(Method::Power, Kind::Hero);
        h.TapAt(c.press);
        h.Step();
        EXPECT_EQ(root->ActiveSelf(), c.staysOpen) << c.press.x << ", " << c.press.y;
    }
    // A press outside closes the panel without choosing a sort method.
    EXPECT_TRUE(calls.empty());
}

// Covers two separate lifetimes: the click listeners, which last while the panel is enabled, and
// the static event listeners, which last until the reset.
TEST_F(SortPanelTest, DisablingUnbindsTheButtonsAndTheResetClearsTheEvents) {
    Show(Method::Power, Kind::Hero);
    engine::Button* power = panel->PowerSortBtn.Get()->Btn.Get();
    // One listener after enabling and none after disabling means that opening the panel again does
    // not stack handlers, which would raise an event twice for one tap.
    EXPECT_EQ(power->onClick.ListenerCount(), 1u);
    root->SetActive(false);
    EXPECT_EQ(power->onClick.ListenerCount(), 0u);
    // Drops the listeners added by the fixture. The buttons are bound again by the Show below, so
    // the tap still hides the panel but nobody hears the event.
    HeroOrTroopSortPanel::ResetStaticFields();
    Show(Method::Power, Kind::Hero);
    h.Tap("Panel/Star");
    h.Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(root->ActiveSelf());
}

// Wires a bar with four colour buttons and a drop-down of three rules, starting on colour All and
// rule Star. Callbacks are recorded as "color N" and "rule N" with the enum values.
class FilterBarTest : public ::testing::Test {
protected:
    FilterBarTest() {
        testsupport::LoadLanguage({"ui_all=All\nrule_power=By power\nrule_star=By star\nrule_usage=By usage"});
        // The bar is enabled only after both lists are complete, so no entry is added behind its
        // back once it is active.
        root->SetActive(false);
        filter = root->AddComponent<HeroListPageFilter>();
        filter->ColorAllText = AddText(root, "AllText");
        filter->ColorAllI18N = "ui_all";
        // Tests address these by index: All 0, Red 1, Yellow 2, Odd 3. The value 9 stands for a
        // colour the bar does not know.
        for (auto [name, color] : {std::pair{"All", Color::All},
                                   {"Red", Color::Red},
                                   {"Yellow", Color::Yellow},
                                   {"Odd", static_cast<Color>(9)}})
            filter->ColorTypes.push_back({root->CreateChild(name)->AddComponent<engine::Button>(), color});
        engine::Node* rule = root->CreateChild("Rule");
        filter->RuleButton = rule->AddComponent<engine::Button>();
        filter->RuleButtonText = AddText(rule, "Text");
        filter->RuleButtonBg = rule->AddComponent<engine::Image>();
        filter->RuleButtonIcon = rule->CreateChild("Icon")->AddComponent<engine::Image>();
        engine::Node* rules = root->CreateChild("Rules");
        // The drop-down starts closed.
        rules->SetActive(false);
        filter->RulePanel = rules;
        filter->RuleCloseButton = rules->CreateChild("Close")->AddComponent<engine::Button>();
        // Index order matters to the tests here too: Power 0, Star 1, Usage 2. No entry has the
        // method Realm, which the refresh test makes use of.
        for (auto [name, method, key] : {std::tuple{"Power", Method::Power, "rule_power"},
                                         {"Star", Method::Star, "rule_star"},
                                         {"Usage", Method::Usage, "rule_usage"}}) {
            engine::Node* entry = rules->CreateChild(name);
            filter->RuleTypes.push_back({entry->AddComponent<engine::Button>(), AddText(entry, "Txt"), method, key,
                                         entry->AddComponent<engine::Image>()});
        }
        filter->RuleTextDark = TextDark;
        filter->RuleTextLight = TextLight;
        filter->RuleBgDark = BgDark;
        filter->RuleBgLight = BgLight;
        filter->RuleIconDark = IconDark;
        filter->RuleIconLight = IconLight;
        root->SetActive(true);
        // Registered before Refresh on purpose: if Refresh called back, calls would not be empty
        // when a test begins.
        filter->Register([this](Color c) { calls.push_back("color " + std::to_string(static_cast<int32_t>(c))); },
                         [this](Method m) { calls.push_back("rule " + std::to_string(static_cast<int32_t>(m))); });
        filter->Refresh(Color::All, Method::Star);
    }
    ~FilterBarTest() override { I18N::ResetStaticFields(); }

    // The chosen colour is the one whose button cannot be pressed, so a single false marks the
    // choice.
    std::vector<bool> Interactable() const {
        std::vector<bool> states;
        for (const auto& entry : filter->ColorTypes) states.push_back(entry.Btn.Get()->interactable);
        return states;
    }
    bool DropDownOpen() const { return root->Find("Rules")->ActiveSelf(); }
    // Paths are relative to the bar: "Rules/Star" taps "Filter/Rules/Star".
    void TapAndStep(const std::string& path) {
        h.Tap("Filter/" + path);
        h.Step();
    }

    // Declared before root, whose initialiser needs it.
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Filter");
    HeroListPageFilter* filter = nullptr;
    Calls calls;
};

TEST_F(FilterBarTest, RefreshDrawsTheChoiceWithoutCallingBack) {
    EXPECT_TRUE(calls.empty());
    // Colour All is chosen, so only index 0 is disabled.
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(filter->RuleButtonText.Get()->text, "By star");
    EXPECT_EQ(filter->ColorAllText.Get()->text, "All");
    EXPECT_EQ(filter->RuleTypes[2].Txt.Get()->text, "By usage");
    // A rule without an entry clears the button's text instead of keeping "By star", and the
    // colour is still redrawn.
    filter->Refresh(Color::Red, Method::Realm);
    EXPECT_EQ(filter->RuleButtonText.Get()->text, "") << "no entry has the rule Realm";
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true, true}));
    EXPECT_TRUE(calls.empty());
}

// A tap both reports the colour and disables its button. Choosing the current colour again, here
// through UpdateColorType, reports nothing.
TEST_F(FilterBarTest, AColourTapCallsBackOnceAndTheChosenColourNever) {
    TapAndStep("Yellow");
    EXPECT_EQ(calls, (Calls{"color 2"}));
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false, true}));
    filter->UpdateColorType(Color::Yellow);
    TapAndStep("Odd");  // an entry of no known colour has no handler
    EXPECT_EQ(calls, (Calls{"color 2"}));
    EXPECT_EQ(filter->ColorType, Color::Yellow);
}

// Follows the drop-down through every way of closing it: the rule already chosen, a new rule, the
// close button and the rule button itself.
TEST_F(FilterBarTest, TheDropDownOpensDarkDrawsTheChosenRuleLightAndClosesAfterAnyChoice) {
    TapAndStep("Rule");
    ASSERT_TRUE(DropDownOpen());
    EXPECT_EQ(filter->RuleButtonBg.Get()->sprite, BgDark);
    EXPECT_EQ(filter->RuleButtonIcon.Get()->sprite, IconDark);
    // Entry 1 is Star, the rule set by the fixture, so it has the light look while entry 0 keeps
    // the dark one.
    EXPECT_EQ(filter->RuleTypes[1].Bg.Get()->sprite, BgLight);
    EXPECT_EQ(filter->RuleTypes[1].Txt.Get()->color, TextLight);
    EXPECT_EQ(filter->RuleTypes[0].Bg.Get()->sprite, BgDark);
    EXPECT_EQ(filter->RuleTypes[0].Txt.Get()->color, TextDark);

    // The rule already chosen: nothing called back, but the drop-down closes with the light look.
    TapAndStep("Rules/Star");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(DropDownOpen());
    EXPECT_EQ(filter->RuleButtonBg.Get()->sprite, BgLight);
    EXPECT_EQ(filter->RuleButtonIcon.Get()->sprite, IconLight);

    TapAndStep("Rule");
    TapAndStep("Rules/Usage");
    // Usage has the value 7; a new rule is reported once and its text moves to the rule button.
    EXPECT_EQ(calls, (Calls{"rule 7"}));
    EXPECT_EQ(filter->RuleButtonText.Get()->text, "By usage");
    EXPECT_FALSE(DropDownOpen());

    // Opened and shut by the close button, then opened and shut by the rule button. Neither way
    // chooses a rule, so the call list stays as it was.
    TapAndStep("Rule");
    TapAndStep("Rules/Close");
    TapAndStep("Rule");
    TapAndStep("Rule");
    EXPECT_FALSE(DropDownOpen()) << "the rule button toggles";
    EXPECT_EQ(calls, (Calls{"rule 7"}));
}

// UnRegister removes the callbacks but leaves the buttons working, whereas disabling takes the
// click listeners off the buttons.
TEST_F(FilterBarTest, AfterUnRegisterOrDisableNothingCallsBack) {
    filter->UnRegister();
    TapAndStep("Red");
    EXPECT_EQ(filter->ColorType, Color::Red) << "the choice still shows";
    // Callbacks are registered again so that the empty listener counts below come from disabling
    // alone.
    filter->Register([this](Color) { calls.push_back("color"); }, [this](Method) { calls.push_back("rule"); });
    root->SetActive(false);
    for (const auto& entry : filter->ColorTypes) EXPECT_EQ(entry.Btn.Get()->onClick.ListenerCount(), 0u);
    EXPECT_EQ(filter->RuleButton.Get()->onClick.ListenerCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
