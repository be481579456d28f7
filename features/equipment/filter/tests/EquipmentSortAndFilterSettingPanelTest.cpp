// The equipment sort and filter panel on the engine harness: taps on its toggles and buttons by path, the
// pending values they edit, the refused empty choice, the commit with its event, the reset and the closing
// press outside the background area.

#include "features/equipment/filter/EquipmentSortAndFilterSettingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/equipment/model/EquipmentFilterManager.h"
#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

using Part = EquipmentPartFilterEnum;
using Star = EquipmentStarFilterEnum;
using Type = EquipmentTypeFilterEnum;
using Sort = EquipmentSortEnum;
using Panel = EquipmentSortAndFilterSettingPanel;

// In EquipmentToggleEnum order.
const std::vector<std::string> ToggleNames = {
    "PartAll",  "PartWeapon", "PartHelmet", "PartArmor",    "PartShoes",     "StarAll",       "StarOne",
    "StarTwo",  "StarThree",  "StarFour",   "StarFive",     "TypeAll",       "TypeSuit",      "TypeSingle",
    "BySuit",   "ByPower",    "ByLevel",    "ByStar",       "ByPart"};

// Each test gets its own engine, scene and panel, built inactive so that nothing opens before a
// test has chosen the shared values. The tests then drive the panel by taps and compare three
// views of it: the pending values, the toggles that are on, and the values committed to
// EquipmentFilterManager.
class EquipmentSortAndFilterSettingPanelTest : public ::testing::Test {
protected:
    EquipmentSortAndFilterSettingPanelTest() {
        testsupport::LoadLanguage({"ui_equipment_filter_cannot_null=Choose at least one"});
        // The root stays inactive while the toggles, buttons and background are assigned; Open
        // activates it once they are all in place.
        root->SetActive(false);
        panel = root->AddComponent<Panel>();
        // Entry i is paired with ToggleNames[i] below, so both lists must keep the same order and
        // length. With two entries swapped, a tap on one name would press the toggle that the
        // panel treats as the other.
        engine::Ref<FixedNativeBugToggle>* fields[] = {
            &panel->PartAllToggle,      &panel->PartWeaponToggle,    &panel->PartHelmetToggle,
            &panel->PartArmorToggle,    &panel->PartShoesToggle,     &panel->StarAllToggle,
            &panel->StarOneToggle,      &panel->StarTwoToggle,       &panel->StarThreeToggle,
            &panel->StarFourToggle,     &panel->StarFiveToggle,      &panel->TypeAllToggle,
            &panel->TypeSuitToggle,     &panel->TypeSingleToggle,    &panel->SortedBySuitToggle,
            &panel->SortedByPowerToggle, &panel->SortedByLevelToggle, &panel->SortedByStarToggle,
            &panel->SortedByPartToggle};
        for (size_t i = 0; i < ToggleNames.size(); ++i)
            *fields[i] = root->CreateChild(ToggleNames[i])->AddComponent<FixedNativeBugToggle>();
        panel->SortedButton = root->CreateChild("Sorted")->AddComponent<engine::Button>();
        panel->ResetButton = root->CreateChild("Reset")->AddComponent<engine::Button>();
        // The background covers the screen from (-10, -10) to (190, 90); a tap by path on a node under no
        // canvas presses at the screen's origin, inside it.
        engine::Node* background = root->CreateChild("Background");
        // With the pivot at zero the anchored position is the lower left corner, so the far corner
        // is -10 + 200 = 190 across and -10 + 100 = 90 up.
        background->Rect().pivot = {0.0f, 0.0f};
        background->Rect().anchoredPosition = {-10.0f, -10.0f};
        background->Rect().sizeDelta = {200.0f, 100.0f};
        panel->BackgroundArea = background;
        sortEvents = panel->EquipmentSortEvent.Subscribe([this] { ++raised; });
        // The flag is folded into the recorded text, so comparing with the bare message also
        // checks that the notice was not raised as low.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool low) { notices.push_back(text + (low ? " (low)" : "")); });
    }
    ~EquipmentSortAndFilterSettingPanelTest() override {
        EquipmentFilterManager::ResetStaticFields();
        I18N::ResetStaticFields();
    }
    // Writes all four shared values before activating, because the panel copies them when it
    // opens. A panel that is still open has to be deactivated first, otherwise activating it is no
    // new opening and the earlier pending edits remain.
    void Open(Part part, Star star, Type type, Sort sort) {
        EquipmentFilterManager::PartFilterEnum = part;
        EquipmentFilterManager::StarFilterEnum = star;
        EquipmentFilterManager::TypeFilterEnum = type;
        EquipmentFilterManager::SortEnum = sort;
        root->SetActive(true);
        h.Step();
    }
    // The name must be that of a direct child of the root. The step afterwards runs a frame, so
    // the panel's own update has also seen the press before anything is checked.
    void Tap(const std::string& name) {
        h.Tap("Panel/" + name);
        h.Step();
    }
    // The names of the toggles that are on.
    std::vector<std::string> On() const {
        // Walks ToggleNames rather than the order of taps, so expected lists must be written in
        // enum order too.
        std::vector<std::string> on;
        for (const std::string& name : ToggleNames)
            if (root->Find(name)->GetComponent<FixedNativeBugToggle>()->isOn()) on.push_back(name);
        return on;
    }
    // Gives part, star, type and sort as numbers. The first three are bit sets, so a full choice
    // sorted by suit reads 15, 31, 3, 3.
    std::vector<int32_t> Pending() const {
        return {static_cast<int32_t>(panel->PendingPart()), static_cast<int32_t>(panel->PendingStar()),
                static_cast<int32_t>(panel->PendingType()), static_cast<int32_t>(panel->PendingSort())};
    }
    // Uses the same order as Pending, so the same literals can be held against both.
    static std::vector<int32_t> Committed() {
        return {static_cast<int32_t>(EquipmentFilterManager::PartFilterEnum),
                static_cast<int32_t>(EquipmentFilterManager::StarFilterEnum),
                static_cast<int32_t>(EquipmentFilterManager::TypeFilterEnum),
                static_cast<int32_t>(EquipmentFilterManager::SortEnum)};
    }

    // The harness comes first because the initializer of root uses it. The two subscriptions come
    // last, so they are destroyed before the counter and the list that their handlers write to.
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    Panel* panel = nullptr;
    int raised = 0;
    std::vector<std::string> notices;
    Event<>::Subscription sortEvents;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(EquipmentSortAndFilterSettingPanelTest, OpeningCopiesTheSharedChoiceAndDrawsIt) {
    Open(Part::Weapon | Part::Armor, Star::All, Type::Suit, Sort::Level);
    // Weapon 1 and armor 4 combine to 5, and five star bits make 31.
    EXPECT_EQ(Pending(), (std::vector<int32_t>{5, 31, 1, 4}));
    // An "all" toggle is on only when its whole set is: 31 lights StarAll, while 5 out of 15 and 1
    // out of 3 leave PartAll and TypeAll off.
    EXPECT_EQ(On(), (std::vector<std::string>{"PartWeapon", "PartArmor", "StarAll", "StarOne", "StarTwo", "StarThree",
                                              "StarFour", "StarFive", "TypeSuit", "ByLevel"}));
    EXPECT_EQ(raised, 0);
}

TEST_F(EquipmentSortAndFilterSettingPanelTest, TapsEditThePendingValuesAndTheToggleMirrorThem) {
    struct Case {
        std::vector<std::string> taps;
        std::vector<int32_t> pending;  // part, star, type, sort
        std::vector<std::string> on;
    };
    const std::vector<std::string> allStars = {"StarAll", "StarOne", "StarTwo", "StarThree", "StarFour", "StarFive"};
    // Takes the first list by value, so the shared lists stay unchanged. The pieces must be joined
    // in toggle order to match On.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The part numbers go 15, 14 when the weapon bit is taken off, 12 when the helmet bit follows,
    // and back to 15 through "all". Tapping TypeAll twice goes 3, 0, 3, after which TypeSingle
    // takes off 2 and leaves 1. StarAll followed by StarFour leaves only bit 8.
    const std::vector<Case> cases = {
        // Turning one part off clears its bit and the "all" toggle.
        {{"PartWeapon"},
         {14, 31, 3, 3},
         with(with({"PartHelmet", "PartArmor", "PartShoes"}, allStars),
              {"TypeAll", "TypeSuit", "TypeSingle", "BySuit"})},
        // Back on, every part is set again and "all" shows on.
        {{"PartWeapon", "PartWeapon"},
         {15, 31, 3, 3},
         with(with({"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes"}, allStars),
              {"TypeAll", "TypeSuit", "TypeSingle", "BySuit"})},
        // "All" on with some bits set sets every one of them.
        {{"PartWeapon", "PartHelmet", "PartAll"},
         {15, 31, 3, 3},
         with(with({"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes"}, allStars),
              {"TypeAll", "TypeSuit", "TypeSingle", "BySuit"})},
        // "All" off empties its set; on again fills it.
        {{"StarAll", "TypeAll", "TypeAll", "TypeSingle"},
         {15, 0, 1, 3},
         {"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes", "TypeSuit", "BySuit"}},
        {{"StarAll", "StarFour"},
         {15, 8, 3, 3},
         {"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes", "StarFour", "TypeAll", "TypeSuit",
          "TypeSingle", "BySuit"}},
        // The sorts act as one choice; tapping the chosen one keeps it.
        {{"ByPower", "ByPower", "ByPart"},
         {15, 31, 3, 5},
         with(with({"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes"}, allStars),
              {"TypeAll", "TypeSuit", "TypeSingle", "ByPart"})},
        {{"BySuit"},
         {15, 31, 3, 3},
         with(with({"PartAll", "PartWeapon", "PartHelmet", "PartArmor", "PartShoes"}, allStars),
              {"TypeAll", "TypeSuit", "TypeSingle", "BySuit"})},
    };
    for (const Case& c : cases) {
        // Closing first makes Open a real opening, so each case starts from the full choice and
        // not from the edits of the case before.
        root->SetActive(false);
        Open(Part::All, Star::All, Type::All, Sort::Suit);
        std::string taps;
        for (const std::string& tap : c.taps) {
            Tap(tap);
            taps += tap + " ";
        }
        EXPECT_EQ(Pending(), c.pending) << taps;
        EXPECT_EQ(On(), c.on) << taps;
        EXPECT_TRUE(root->ActiveSelf()) << taps << "a tap inside keeps the panel open";
        EXPECT_EQ(Committed(), (std::vector<int32_t>{15, 31, 3, 3})) << taps << "nothing is committed";
    }
    // The counter runs across all cases, so one stray event in any of them fails here.
    EXPECT_EQ(raised, 0);
}

TEST_F(EquipmentSortAndFilterSettingPanelTest, ConfirmingAnEmptySetIsRefusedWithANotice) {
    // Empties one set at a time while the other two stay full, which shows that a single empty set
    // is enough to refuse the confirm.
    for (const std::string all : {"PartAll", "StarAll", "TypeAll"}) {
        // The list collects notices over the whole test, and each round expects exactly one.
        notices.clear();
        // A refused confirm leaves the panel open, so it must be closed here before the next round
        // can load the full choice again.
        root->SetActive(false);
        Open(Part::All, Star::All, Type::All, Sort::Suit);
        // Makes the pending sort differ from the committed one. Without this edit, a refusal that
        // still stored the sort would go unnoticed.
        Tap("ByStar");
        Tap(all);
        Tap("Sorted");
        EXPECT_EQ(notices, std::vector<std::string>{"Choose at least one"}) << all;
        EXPECT_TRUE(root->ActiveSelf()) << all;
        EXPECT_EQ(Committed(), (std::vector<int32_t>{15, 31, 3, 3})) << all;
    }
    EXPECT_EQ(raised, 0);
}

TEST_F(EquipmentSortAndFilterSettingPanelTest, ConfirmingCommitsRaisesTheEventAndHides) {
    Open(Part::All, Star::All, Type::All, Sort::Suit);
    // Turning "all" off takes the parts from 15 to 0, and shoes alone then give 8. Taking star one
    // off leaves 31 - 1 = 30, taking suit off leaves 3 - 1 = 2, and the power sort is 1.
    Tap("PartAll");
    Tap("PartShoes");
    Tap("StarOne");
    Tap("TypeSuit");
    Tap("ByPower");
    Tap("Sorted");
    EXPECT_EQ(Committed(), (std::vector<int32_t>{8, 30, 2, 1}));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_TRUE(notices.empty());

    // Reset restores the defaults in the pending values only; the confirm commits them.
    Open(Part::Shoes, Star::Two, Type::Single, Sort::Power);
    // The confirm above hid the panel, so the second Open was a new opening and loaded 8, 2, 2, 1
    // before this tap.
    Tap("Reset");
    EXPECT_EQ(Pending(), (std::vector<int32_t>{15, 31, 3, 3}));
    EXPECT_EQ(Committed(), (std::vector<int32_t>{8, 2, 2, 1}));
    // Five part, six star and three type toggles are on, plus the one chosen sort.
    EXPECT_EQ(On().size(), 15u);
    Tap("Sorted");
    EXPECT_EQ(Committed(), (std::vector<int32_t>{15, 31, 3, 3}));
    // Counts the first confirm as well; the reset in between raised nothing.
    EXPECT_EQ(raised, 2);
}

TEST_F(EquipmentSortAndFilterSettingPanelTest, APressOutsideTheBackgroundHidesWithoutCommitting) {
    struct Case {
        engine::Vector2 press;
        bool staysOpen;
    };
    // Points on the edge count as inside, which the two opposite corners show. The last four
    // presses lie one unit beyond the left, right, bottom and top edge in turn.
    const std::vector<Case> cases = {
        {{-10.0f, -10.0f}, true}, {{190.0f, 90.0f}, true},  {{100.0f, 40.0f}, true},  {{-11.0f, 40.0f}, false},
        {{191.0f, 40.0f}, false}, {{100.0f, -11.0f}, false}, {{100.0f, 91.0f}, false},
    };
    for (const Case& c : cases) {
        Open(Part::All, Star::All, Type::All, Sort::Suit);
        // Leaves an uncommitted edit behind, so that closing by an outside press has something to
        // discard.
        Tap("ByLevel");
        h.TapAt(c.press);
        h.Step();
        EXPECT_EQ(root->ActiveSelf(), c.staysOpen) << c.press.x << ", " << c.press.y;
        // The inside presses leave the panel open, and the next Open needs it closed.
        root->SetActive(false);
    }
    EXPECT_EQ(Committed(), (std::vector<int32_t>{15, 31, 3, 3}));
    EXPECT_EQ(raised, 0);
}

TEST_F(EquipmentSortAndFilterSettingPanelTest, AClosedPanelNoLongerHearsItsToggles) {
    Open(Part::All, Star::All, Type::All, Sort::Suit);
    root->SetActive(false);
    // Changes the toggle directly instead of tapping it, so its change event is tested without the
    // pointer. A listener still attached would take the pending parts from 15 to 14.
    panel->PartWeaponToggle.Get()->set_isOn(false);
    panel->SortedButton.Get()->onClick.Invoke();
    EXPECT_EQ(Pending(), (std::vector<int32_t>{15, 31, 3, 3}));
    // A listener left behind would be joined by another at the next opening, and one press would
    // then confirm twice.
    EXPECT_EQ(panel->SortedButton.Get()->onClick.ListenerCount(), 0u);
    EXPECT_EQ(raised, 0);
}

}  // namespace
