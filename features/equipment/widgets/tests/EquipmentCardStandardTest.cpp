// The standard equipment card on the engine harness, in each of its three roles: what a refresh shows and locks,
// what a tap does (the detail pop-up opened by name, or a pick raised to the card's listeners), and how the
// selection frame follows the single-pick and the enchanting list events.

#include "features/equipment/widgets/EquipmentCardStandard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "foundation/StaticResetRegistry.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/EquipmentParams.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;
using Role = EquipmentCardType;

// The basics' suit "s1" holds w5, h5a, a5 and s5; "x3" is a 3-star piece of no suit. "hero1" wears e1 (locked)
// and e2; e3 is in the bag, locked, with one enchant line; e4 is in the bag, new, and belongs to no suit.
class EquipmentCardStandardTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        InstallViewHelperHooks();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("x3", 3, 3));
        data.Load();
        testsupport::LoadLanguage({"name_red=Red\nsuit=Iron\nw5=Sword\nx3=Club\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("icon", "sprite");
        ui.AddScreenTemplate("EquipmentDetailPopupView");
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1,
                                 "skill_level": 1}},
            "equipments": {
                "e1": {"id": "e1", "base_id": "w5", "level": 3, "hero_id": "hero1", "lock": true},
                "e2": {"id": "e2", "base_id": "a5", "level": 1, "hero_id": "hero1"},
                "e3": {"id": "e3", "base_id": "h5a", "level": 1, "lock": true,
                       "enchants": {"0": {"base_id": "b_def", "percentage": 50}}},
                "e4": {"id": "e4", "base_id": "x3", "level": 2, "flag": -1}}})");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        picks = EquipmentCardStandard::OnEquipSelectedEvent.Subscribe(
            [this](const std::string& id) { trace.push_back("picked " + id); });
    }
    void TearDown() override {
        picks.Reset();
        EquipmentCardStandard::ResetStaticFields();
        EquipmentEnchantingSelectPopupView::ResetStaticFields();
        TutorialGuideHook::IsGuiding = nullptr;
        UserDataUpdateManager::UserDataInstance = nullptr;
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // A card named `name` in a row of cards 150 apart, with every part; `lockMask` false leaves the mask out.
    EquipmentCardStandard* MakeCard(const std::string& name, bool lockMask = true) {
        if (!scene) scene = h.Engine().CreateScene("Cards");
        engine::Node* root = scene->CreateRoot(name);
        root->SetActive(false);
        root->Rect().anchoredPosition = {-450.0f + 150.0f * static_cast<float>(cards.size()), 0};
        auto* card = root->AddComponent<EquipmentCardStandard>();
        engine::Node* click = root->CreateChild("Click");
        click->AddComponent<engine::Image>();
        card->ClickButton = click->AddComponent<engine::Button>();
        for (int i = 0; i < 5; ++i) card->Stars.push_back(root->CreateChild("Star"));
        card->IconImage = root->CreateChild("Icon")->AddComponent<engine::Image>();
        card->IconImage->raycastTarget = false;
        card->DisplayNameText = root->CreateChild("Name")->AddComponent<engine::Text>();
        card->PowerText = root->CreateChild("Power")->AddComponent<engine::Text>();
        card->LevelText = root->CreateChild("Level")->AddComponent<engine::Text>();
        card->UsedHeroPanel = root->CreateChild("Used");
        card->UsedHeroText = card->UsedHeroPanel->AddComponent<engine::Text>();
        card->SuitPanel = root->CreateChild("Suit");
        card->SuitNameText = card->SuitPanel->AddComponent<engine::Text>();
        card->NewMark = root->CreateChild("New");
        card->SelectedImage = root->CreateChild("Selected");
        for (int i = 0; i < 2; ++i) {
            engine::Image* mark = root->CreateChild("Enchant")->AddComponent<engine::Image>();
            mark->raycastTarget = false;
            card->EnchantTipImage.push_back(mark);
        }
        if (lockMask) card->LockMask = root->CreateChild("LockMask");
        root->SetActive(true);
        cards[name] = card;
        return card;
    }
    EquipmentCardStandard* Bind(const std::string& name, const std::string& id, Role role, bool lockMask = true) {
        EquipmentCardStandard* card = cards.count(name) ? cards[name] : MakeCard(name, lockMask);
        card->SetData(id, role);
        h.StepFrames(3);
        return card;
    }
    // Taps the card's button and returns what it raised and opened.
    Texts Tap(const std::string& name) {
        trace.clear();
        h.Tap(name + "/Click");
        h.StepFrames(3);
        if (ui.Manager().CheckUiExistInStack("EquipmentDetailPopupView")) {
            auto param =
                UiViewParam::ParamAs<EquipmentDetailPopupViewIps>(ui.Screen("EquipmentDetailPopupView")->LastParam);
            trace.push_back("opened " +
                            (param ? std::to_string(static_cast<int>(param->ShowType)) + " " + param->EquipmentId
                                   : std::string("?")));
            ui.Manager().ClearAllNormalAndPopUpView();
            h.StepFrames(2);
        }
        return trace;
    }
    static bool Shown(const engine::NodeRef& node) { return node->ActiveSelf(); }
    static bool Clickable(EquipmentCardStandard* card) { return card->ClickButton->interactable; }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    engine::Scene* scene = nullptr;
    std::map<std::string, EquipmentCardStandard*> cards;
    Texts trace;
    Event<const std::string&>::Subscription picks;
};

TEST_F(EquipmentCardStandardTest, ARefreshShowsThePieceAndOnlyTheListRoleShowsSuitAndNewMark) {
    EquipmentCardStandard* card = Bind("A", "e1", Role::HeroListPage);
    EXPECT_EQ(card->DisplayNameText->text, "Iron·Sword");
    EXPECT_EQ(card->LevelText->text, "3");
    EXPECT_EQ(card->PowerText->text, std::to_string(user->GetEquipment("e1")->GetEquipmentPower()));
    int stars = 0;
    for (const engine::NodeRef& star : card->Stars) stars += Shown(star);
    EXPECT_EQ(stars, 5);
    EXPECT_TRUE(Shown(card->UsedHeroPanel));
    EXPECT_EQ(card->UsedHeroText->text, "Red");
    EXPECT_TRUE(Shown(card->SuitPanel));
    EXPECT_EQ(card->SuitNameText->text, "Iron");
    EXPECT_FALSE(Shown(card->NewMark));
    EXPECT_FALSE(Shown(card->LockMask)) << "a browsing card never locks";
    EXPECT_FALSE(Shown(card->SelectedImage));
    ASSERT_TRUE(card->IconSpriteUnit());
    EXPECT_EQ(card->IconSpriteUnit()->ResourcePath, "icon");
    EXPECT_TRUE(card->IconSpriteUnit()->Loaded);
    EXPECT_EQ(card->IconImage->sprite.address, "icon");
    for (const auto& mark : card->EnchantTipImage) EXPECT_EQ(mark->color, (engine::Color{1, 1, 1, 1}));

    // Rebound to a bagged piece with an enchant line, then to a new piece of no suit; a pick-list role hides
    // the suit and the new mark.
    Bind("A", "e3", Role::HeroListPage);
    EXPECT_FALSE(Shown(card->UsedHeroPanel));
    for (const auto& mark : card->EnchantTipImage)
        EXPECT_EQ(mark->color, (engine::Color{169 / 255.0f, 135 / 255.0f, 254 / 255.0f, 1}));
    Bind("A", "e4", Role::HeroListPage);
    EXPECT_FALSE(Shown(card->SuitPanel));
    EXPECT_TRUE(Shown(card->NewMark));
    for (const auto& mark : card->EnchantTipImage) EXPECT_EQ(mark->color, (engine::Color{1, 1, 1, 1}));
    Bind("A", "e3", Role::ExchangeEquipmentPage);
    EXPECT_FALSE(Shown(card->SuitPanel));
    Bind("A", "e4", Role::ExchangeEquipmentPage);
    EXPECT_FALSE(Shown(card->NewMark));
}

TEST_F(EquipmentCardStandardTest, APieceWithoutDesignLeavesTheCardUntouched) {
    EquipmentCardStandard* card = MakeCard("A");
    card->DisplayNameText->text = "before";
    for (const char* id : {"gone", ""}) {
        card->SetData(id, Role::HeroListPage);
        h.StepFrames(3);
        EXPECT_EQ(card->DisplayNameText->text, "before") << id;
        EXPECT_TRUE(card->LevelText->text.empty()) << id;
        EXPECT_FALSE(card->IconSpriteUnit()) << id << ": no icon handle";
        EXPECT_TRUE(card->PreloadSpriteUnits.empty()) << id;
    }
}

TEST_F(EquipmentCardStandardTest, LocksByRoleAndOnlyWithALockMask) {
    struct Case {
        const char* id;
        Role role;
        bool lockMask;
        bool locked;
        Texts tap;
    };
    const Case cases[] = {
        // Worn and locked on a pick list: the wearer shows and the card locks; worn but unlocked stays free.
        {"e1", Role::ExchangeEquipmentPage, true, true, {}},
        {"e2", Role::ExchangeEquipmentPage, true, false, {"picked e2"}},
        // Enchanting material: worn or locked pieces lock.
        {"e2", Role::EnchantingEquipmentPage, true, true, {}},
        {"e3", Role::EnchantingEquipmentPage, true, true, {}},
        {"e4", Role::EnchantingEquipmentPage, true, false, {"picked e4"}},
        // Without a mask in the template nothing locks: the worn piece stays clickable and selectable.
        {"e2", Role::EnchantingEquipmentPage, false, false, {"picked e2"}},
        {"e1", Role::ExchangeEquipmentPage, false, false, {"picked e1"}},
        // The list role opens the detail pop-up in its normal mode whatever the piece.
        {"e1", Role::HeroListPage, true, false, {"opened 0 e1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "C" + std::to_string(n++);
        EquipmentCardStandard* card = Bind(name, c.id, c.role, c.lockMask);
        const std::string label = std::string(c.id) + " role " + std::to_string(static_cast<int>(c.role));
        if (c.lockMask) {
            EXPECT_EQ(Shown(card->LockMask), c.locked) << label;
        }
        EXPECT_EQ(Clickable(card), !c.locked) << label;
        EXPECT_EQ(Shown(card->UsedHeroPanel), user->GetEquipment(c.id)->IsWear()) << label;
        // A locked button takes no tap; the click itself refuses as well.
        EXPECT_EQ(Tap(name), c.tap) << label;
        trace.clear();
        card->OnButtonClick();
        if (c.locked) {
            EXPECT_TRUE(trace.empty()) << label;
        }
        EXPECT_EQ(Shown(card->SelectedImage), !c.locked && c.role != Role::HeroListPage) << label;
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        card->GetNode()->SetActive(false);
    }
}

TEST_F(EquipmentCardStandardTest, APickFramesOneCardOfTheSingleRolesWhileMaterialFollowsOnlyTheList) {
    EquipmentCardStandard* list = Bind("List", "e1", Role::HeroListPage);
    EquipmentCardStandard* one = Bind("One", "e2", Role::ExchangeEquipmentPage);
    EquipmentCardStandard* other = Bind("Other", "e4", Role::ExchangeEquipmentPage);
    EquipmentCardStandard* material = Bind("Material", "e4", Role::EnchantingEquipmentPage);
    auto framed = [&] {
        Texts names;
        for (auto& [name, card] : cards)
            if (Shown(card->SelectedImage)) names.push_back(name);
        return names;
    };
    EXPECT_EQ(Tap("One"), (Texts{"picked e2"}));
    EXPECT_EQ(framed(), (Texts{"One"}));
    EXPECT_EQ(Tap("Other"), (Texts{"picked e4"}));
    EXPECT_EQ(framed(), (Texts{"Other"})) << "the material card of e4 ignores single picks";
    EquipmentCardStandard::OnEquipSelectedEvent.Invoke("e1");
    EXPECT_EQ(framed(), (Texts{"List"})) << "a browsing card frames on a pick of its own id";

    // A material pick frames the material card and, as a single pick of e4, the pick-list card of e4.
    EXPECT_EQ(Tap("Material"), (Texts{"picked e4"}));
    EXPECT_EQ(framed(), (Texts{"Material", "Other"}));
    // The list event frames every role by the ids it names.
    EquipmentEnchantingSelectPopupView::OnEquipSelectedListEvent.Invoke({"e4", "e2"});
    EXPECT_EQ(framed(), (Texts{"Material", "One", "Other"}));
    EquipmentEnchantingSelectPopupView::OnEquipSelectedListEvent.Invoke({});
    EXPECT_TRUE(framed().empty());

    // A disabled card hears neither event and its button has no listener left.
    other->GetNode()->SetActive(false);
    EXPECT_EQ(other->ClickButton->onClick.ListenerCount(), 0u);
    EquipmentCardStandard::OnEquipSelectedEvent.Invoke("e4");
    EquipmentEnchantingSelectPopupView::OnEquipSelectedListEvent.Invoke({"e4"});
    EXPECT_FALSE(Shown(other->SelectedImage));
    (void)list;
    (void)one;
    (void)material;
}

TEST_F(EquipmentCardStandardTest, TheGuideButtonClicksOnlyWhileAGuideRuns) {
    EquipmentCardStandard* card = MakeCard("A");
    card->GetNode()->SetActive(false);
    engine::Node* guide = card->GetNode()->CreateChild("Guide");
    guide->AddComponent<engine::Image>();
    guide->Rect().anchoredPosition = {0, 200};
    card->GuideButton = guide->AddComponent<engine::Button>();
    card->GetNode()->SetActive(true);
    Bind("A", "e2", Role::ExchangeEquipmentPage);
    bool guiding = false;
    TutorialGuideHook::IsGuiding = [&] { return guiding; };
    h.Tap("A/Guide");
    h.StepFrames(2);
    EXPECT_TRUE(trace.empty());
    guiding = true;
    h.Tap("A/Guide");
    h.StepFrames(2);
    EXPECT_EQ(trace, (Texts{"picked e2"}));
    EXPECT_TRUE(Shown(card->SelectedImage));
}

// The soft reload finds the card's reset by its class's name and empties the pick event.
TEST_F(EquipmentCardStandardTest, TheSoftReloadEmptiesThePickEvent) {
    // Registered anew: an earlier test may have emptied the reset list while the component type stayed.
    RegisterEquipmentWidgets();
    EquipmentCardStandard* card = Bind("A", "e2", Role::ExchangeEquipmentPage);
    std::function<void()> reset = StaticResetRegistry::Find("EquipmentCardStandard");
    ASSERT_TRUE(reset);
    reset();
    EquipmentCardStandard::OnEquipSelectedEvent.Invoke("e2");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(Shown(card->SelectedImage));
}

}  // namespace
