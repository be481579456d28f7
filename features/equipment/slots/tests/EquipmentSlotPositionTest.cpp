// A hero's equipment slot on the engine harness: the three looks by lock, worn piece and empty part, and what a
// tap opens or tells for each, with the screens opened by name.

#include "features/equipment/slots/EquipmentSlotPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "features/equipment/widgets/EnchantMarks.h"
#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/EquipmentParams.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The address the slot is expected to request for an empty helmet part; SetUp stores a sprite
// under it so that the load can succeed.
constexpr const char* PartIcon = "Hero/Equipment/Sprites/EquipmentPartHelmet";

// Builds a slot by hand with all its panels and widgets, plus the design data, texts and screen
// templates that its taps lead to. The tests call SetData, then read the panels through Shown and
// the opened screens through Tap.
class EquipmentSlotPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a fixture, so it is reset here before this test installs its own
        // assets.
        AssetBundleManager::ResetStaticFields();
        InstallViewHelperHooks();
        // The equipment feature opens at player level 12; w5 is a 5-star weapon of the suit "s1".
        data.Add("EquipmentSetting", testsupport::EquipmentSettingRow(12));
        data.Add("EquipmentSuit", Json::parse(R"({"id": "s1", "name": "", "display_name": "suit", "suit_star": 5,
            "suit_part": ["w5"], "parts_effect": {}})"));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("w5", 1, 5));
        data.Load();
        // The {0} is filled with the unlock level, so the setting's 12 reads "Opens at level 12".
        // The suit's display name "suit" is itself a text key and appears as "Iron".
        testsupport::LoadLanguage({"ui_equipment_not_unlocked=Opens at level {0}\nsuit=Iron\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {"icon", PartIcon}) h.Content().Put(sprite, "sprite");
        // These are the two screens that Tap looks for, so both need a template to be opened from.
        for (const char* screen : {"EquipmentDetailPopupView", "EquipmentWearPopupView"}) ui.AddScreenTemplate(screen);
        // Notices are recorded as "toast " plus the text, which lets a test compare the whole
        // trace and also see that no notice came.
        toasts = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("toast " + text); });

        engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Slot");
        // The node stays inactive while it is put together: OnEnable adds the click listener to
        // SlotButton, which is only assigned below. Activating it at the end of the set-up runs
        // OnEnable with every reference in place.
        root->SetActive(false);
        slot = root->AddComponent<EquipmentSlotPosition>();
        slot->SlotButton = root->AddComponent<engine::Button>();
        root->AddComponent<engine::Image>();
        slot->LockPanel = root->CreateChild("Lock");
        slot->EmptyPanel = root->CreateChild("Empty");
        slot->PartIconImage = slot->EmptyPanel->CreateChild("Icon")->AddComponent<engine::Image>();
        slot->EquipmentPanel = root->CreateChild("Piece");
        item = slot->EquipmentPanel->AddComponent<EquipmentInfoItem>();
        slot->EquipmentInfoItem = item;
        // Six star nodes for a five-star piece, so that a test can tell the lit stars from the one
        // left dark.
        for (int i = 0; i < 6; ++i) item->Stars.push_back(slot->EquipmentPanel->CreateChild("Star"));
        item->IconImage = slot->EquipmentPanel->CreateChild("PieceIcon")->AddComponent<engine::Image>();
        item->LevelText = slot->EquipmentPanel->CreateChild("Level")->AddComponent<engine::Text>();
        item->SuitPanel = slot->EquipmentPanel->CreateChild("Suit");
        item->SuitNameText = item->SuitPanel->AddComponent<engine::Text>();
        item->EnchantTipImage.push_back(slot->EquipmentPanel->CreateChild("Enchant")->AddComponent<engine::Image>());
        root->SetActive(true);
    }
    // The language table and the static slider events are not owned by the fixture and would
    // otherwise carry over into the next test.
    void TearDown() override {
        testsupport::LoadLanguage({});
        EquipmentWearPopupView::ResetStaticFields();
        EquipmentDetailPopupView::ResetStaticFields();
    }

    // Which of the three panels show: "lock", "piece" or "empty", in that order.
    Texts Shown() const {
        // Each panel's own active flag is read and every shown one is listed, so two panels
        // showing at once would give two entries and fail a comparison with one.
        Texts shown;
        if (slot->LockPanel->ActiveSelf()) shown.push_back("lock");
        if (slot->EquipmentPanel->ActiveSelf()) shown.push_back("piece");
        if (slot->EmptyPanel->ActiveSelf()) shown.push_back("empty");
        return shown;
    }
    // Taps the slot and returns the screens it opened.
    Texts Tap() {
        h.Tap("Slot");
        // Gives the opening screen a few frames before the stack is read.
        h.StepFrames(3);
        Texts open;
        for (const char* screen : {"EquipmentDetailPopupView", "EquipmentWearPopupView"}) {
            if (!ui.Manager().CheckUiExistInStack(screen)) continue;
            open.push_back(screen);
            // The parameter is copied out now because the screens are closed below, before the
            // test gets to look at it.
            if (testsupport::TestScreen* shown = ui.Screen(screen)) params[screen] = shown->LastParam;
        }
        // Closing the screens lets the next Tap report only what it opened itself.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        return open;
    }
    // The parameter the screen was last opened with by a Tap.
    template <class T>
    std::shared_ptr<T> LastParam(const std::string& screen) {
        // Suits screens that receive a UiViewParam pointer, such as the detail pop-up; the wear
        // pop-up's parameter is a plain struct and is read with any_cast.
        return UiViewParam::ParamAs<T>(params[screen]);
    }

    // Has to stay ahead of ui, which is constructed from it; members are initialised in the order
    // of their declaration.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    EquipmentSlotPosition* slot = nullptr;
    EquipmentInfoItem* item = nullptr;
    Texts trace;
    std::map<std::string, std::any> params;
    // Declared last and so destroyed first, while the trace that its callback writes to still
    // exists.
    Event<const std::string&, bool>::Subscription toasts;
};

// Passes a piece together with the lock, so that the order of the tests in SetData and ButtonClick
// matters: a tap that looked at the piece first would open its detail.
TEST_F(EquipmentSlotPositionTest, ALockedSlotShowsOnlyTheLockAndItsTapTellsTheOpeningLevel) {
    auto piece = std::make_shared<EquipmentData>("e1", "w5");
    slot->SetData(EquipmentPartType::Weapon, piece, "h1", true, true);
    EXPECT_EQ(Shown(), Texts{"lock"}) << "the lock wins over a worn piece";
    EXPECT_TRUE(slot->SlotButton->interactable);
    // The notice is not a screen, so the tap opens nothing and leaves its mark only in the trace.
    EXPECT_EQ(Tap(), Texts{});
    EXPECT_EQ(trace, Texts{"toast Opens at level 12"});
}

TEST_F(EquipmentSlotPositionTest, AWornPieceShowsItsDesignAndOpensItsDetailOwnOrObserved) {
    auto piece = std::make_shared<EquipmentData>("e1", "w5");
    piece->Level = 7;
    // The enchants are optional, and emplace alone gives an empty collection, which SetData treats
    // as not enchanted; the entry added next is what turns the tint on.
    piece->Enchants.emplace();
    piece->Enchants->insert_or_assign(1, EquipmentBuffData{});
    slot->SetData(EquipmentPartType::Weapon, piece, "h1", true, false);
    // The piece's icon is checked below, and the frames give its sprite time to arrive.
    h.StepFrames(3);
    EXPECT_EQ(Shown(), Texts{"piece"});
    EXPECT_EQ(item->LevelText->text, "7");
    // Counts the active nodes among the six, so 5 means one star was switched off.
    int stars = 0;
    for (const engine::NodeRef& star : item->Stars) stars += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(stars, 5);
    EXPECT_EQ(item->IconImage->sprite.address, "icon");
    EXPECT_TRUE(item->SuitPanel->ActiveSelf());
    EXPECT_EQ(item->SuitNameText->text, "Iron");
    EXPECT_EQ(item->EnchantTipImage.front()->color, enchant_marks::EnchantColor);

    // Own hero: the detail of the player's piece, returning to the hero detail page.
    ASSERT_EQ(Tap(), Texts{"EquipmentDetailPopupView"});
    auto own = LastParam<EquipmentDetailPopupViewIps>("EquipmentDetailPopupView");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->ShowType, EquipmentDetailPopupViewShowType::NormalMode);
    EXPECT_EQ(own->EquipmentId, "e1");
    EXPECT_EQ(own->LastPopupName, "HeroDetailPage");

    // Someone else's hero: the piece's record itself; the tint goes with the enchant lines.
    piece->Enchants.reset();
    slot->SetData(EquipmentPartType::Weapon, piece, "h9", false, false);
    EXPECT_EQ(item->EnchantTipImage.front()->color, (engine::Color{1, 1, 1, 1}));
    // A worn piece can be tapped on anyone's hero; ownership switches the button off only for an
    // empty part.
    EXPECT_TRUE(slot->SlotButton->interactable);
    ASSERT_EQ(Tap(), Texts{"EquipmentDetailPopupView"});
    auto observed = LastParam<EquipmentDetailPopupViewIps>("EquipmentDetailPopupView");
    ASSERT_TRUE(observed);
    EXPECT_EQ(observed->ShowType, EquipmentDetailPopupViewShowType::ObserveMode);
    // Compares pointers: the detail must receive the very record the slot was given, not an equal
    // copy.
    EXPECT_EQ(observed->EquipmentData, piece);
    EXPECT_TRUE(trace.empty());
}

// Uses a null piece throughout and changes only the owner between the two halves, so the different
// outcome comes from isMyself.
TEST_F(EquipmentSlotPositionTest, AnEmptyPartShowsItsIconAndOnlyAnOwnHeroOpensTheWearPopup) {
    slot->SetData(EquipmentPartType::Helmet, nullptr, "h1", true, false);
    h.StepFrames(3);
    EXPECT_EQ(Shown(), Texts{"empty"});
    EXPECT_EQ(slot->PartIconImage->sprite.address, PartIcon);
    EXPECT_TRUE(slot->SlotButton->interactable);
    ASSERT_EQ(Tap(), Texts{"EquipmentWearPopupView"});
    const std::any& param = params["EquipmentWearPopupView"];
    // The slot hands over the struct by value, so it is taken from the any by its own type; a
    // different type would give null and stop the test at the assertion.
    const auto* info = std::any_cast<EquipmentPartWearInfo>(&param);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->EquipmentPartType, EquipmentPartType::Helmet);
    EXPECT_EQ(info->HeroId, "h1");
    // The part is bare, so the id is empty, which the wear pop-up reads as nothing worn.
    EXPECT_EQ(info->EquipmentId, "");

    slot->SetData(EquipmentPartType::Helmet, nullptr, "h9", false, false);
    EXPECT_FALSE(slot->SlotButton->interactable);
    // Called directly because the button is off; this checks that the method itself refuses
    // another player's empty part.
    slot->ButtonClick();
    h.StepFrames(3);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("EquipmentWearPopupView")) << "another player's empty part";
}

// The pop-ups' slider events are cleared by the soft reload through the equipment registration.
TEST(EquipmentSlotsRegistrationTest, TheSliderEventsAreResetByTheSoftReload) {
    // Starts from an empty registry, so the names checked below are those added by the
    // registration call.
    StaticResetRegistry::Clear();
    RegisterEquipmentWidgets();
    const auto& list = ReloadManager::ResetList();
    // A registered name that is absent from the reload list would not be reset by the reload; the
    // name is printed on failure.
    for (const std::string& name : StaticResetRegistry::Names())
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
    int heard = 0;
    // Both listeners raise the same counter and are never removed by hand, so only the reset can
    // silence them. If one event kept its listener, heard would end at 1, and at 2 if both did.
    EquipmentWearPopupView::ControlHeroDetailSliderEvent.Add([&](bool) { ++heard; });
    EquipmentDetailPopupView::ControlHeroDetailSliderEvent.Add([&](bool) { ++heard; });
    ReloadManager::ResetStaticFields();
    EquipmentWearPopupView::ControlHeroDetailSliderEvent.Invoke(true);
    EquipmentDetailPopupView::ControlHeroDetailSliderEvent.Invoke(false);
    EXPECT_EQ(heard, 0);
    // Leaves the registry empty again for whichever test runs next.
    StaticResetRegistry::Clear();
}

}  // namespace
