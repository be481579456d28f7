// The enchant result pop-up opened by name on the engine harness: the merged reward list, the new line's text in
// both value forms, the line hidden for a reply without one, and the skip and close buttons following the reward
// list's reveal.

#include "features/equipment/screens/EnchantReceiveReturnPopupView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"

namespace enchant_receive_return_popup_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;
using testsupport::PlayerDesignData;

// Fields point at nodes by path from the pop-up's root, and a "#type" suffix picks a component on
// that node where a bare path gives the node itself. A renamed node must be renamed in its Ref as
// well.
std::string PopupTemplate() {
    Json rewards =
        Node("Rewards",
             Json::array({Json{{"type", "UiYield"},
                               {"fields", {{"Content", Ref("Rewards/Content")}, {"AttrTemplatePath", "Cells/Attr"}}}}}),
             Json::array({Node("Content")}));
    // "Close" is bound twice: CloseButton is the node, whose active state the tests read, and
    // CloseButtons lists its button component.
    Json fields = {{"UiYield", Ref("Rewards#UiYield")},
                   {"CloseButton", Ref("Close")},
                   {"SkipButton", Ref("Skip#engine::Button")},
                   {"EnchantArr", Ref("Line#engine::Text")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    Json button = Json::array({Json{{"type", "engine::Image"}}, Json{{"type", "engine::Button"}}});
    // The root's name carries an "&" that the component type lacks. The tap path in the skip test
    // spells the same name, so the two must change together.
    Json root = Node("EnchantReceive&ReturnPopupView",
                     Json::array({Json{{"type", "EnchantReceiveReturnPopupView"}, {"fields", fields}}}),
                     Json::array({rewards, Node("Line", Json::array({Json{{"type", "engine::Text"}}})),
                                  Node("Close", button), Node("Skip", button)}));
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The inner pair is an id and an amount. The id is the same for each call, so Food(5) and Food(7)
// differ only in amount and can merge into one cell.
std::shared_ptr<YieldItem> Food(int32_t value) {
    using Ordered = nlohmann::ordered_json;
    return YieldItem::Create(Ordered::array({0, 0, Ordered::array({"u", Ordered::array({"p-food", value})})}));
}

class EnchantReceiveReturnPopupViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        // The registry is a singleton that outlives a test, so a later test in the same process
        // finds the type and skips a second registration.
        if (!engine::ComponentRegistry::Instance().Find("EnchantReceiveReturnPopupView")) RegisterEquipmentWidgets();
        data.AddEquipmentBasics();
        // The flag selects the value's form: with true, "1234" is shown in hundredths of a percent
        // as +12.34%; with false, "25" below is shown as a plain +25.
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("crit", true, "1234", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("guard", false, "25", "ha-eq_health_bonus"));
        data.Load();
        // The space before the line break is part of the text: it separates "Crit 1234" from
        // "+12.34%". "Guard" has neither a space nor a {0}, so its value follows directly as
        // "Guard+25".
        testsupport::LoadLanguage({"buff_crit=Crit {0} \nbuff_guard=Guard\n"});
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The key must equal the AttrTemplatePath given to the reward list in PopupTemplate.
        h.Content().Put("Cells/Attr", Json{{"format", "template/1"},
                                           {"root", Node("Cell", Json::array({Json{{"type", "UiYieldItem"}}}))}}
                                          .dump());
        h.Content().Put(std::string(ScreenRegistry::Find(EnchantReceiveReturnPopupView::Name)->path), PopupTemplate());
    }
    void TearDown() override {
        // SkipAnimationEvent is static and the second test invokes it by hand, so the reward
        // list's statics are reset between tests.
        UiYield::ResetStaticFields();
        testsupport::LoadLanguage({});
        AssetBundleManager::ResetStaticFields();
    }

    // Takes any value, so a test can also pass something that is not a parameter record. Returns
    // null when the pop-up is not on the layer, which is why callers assert the result before
    // using it.
    EnchantReceiveReturnPopupView* Open(std::any param) {
        ui.Manager().ShowUi(EnchantReceiveReturnPopupView::Name, param);
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(EnchantReceiveReturnPopupView::Name);
        return node ? node->GetComponent<EnchantReceiveReturnPopupView>() : nullptr;
    }
    // Returns the base pointer type on purpose: the std::any built from it holds exactly
    // shared_ptr<UiViewParam>, and an any can be read back only by its exact type.
    std::shared_ptr<UiViewParam> Param(std::optional<EquipmentBuffData> enchant) {
        auto param = std::make_shared<CommonReceiveEnchantReceiveReturnParam>();
        param->Yield = std::make_shared<Yield>();
        param->Yield->Items = {Food(5), Food(7)};
        param->Enchant = std::move(enchant);
        return param;
    }
    // "close" and/or "skip", as shown.
    static std::string Buttons(EnchantReceiveReturnPopupView* view) {
        std::string shown;
        if (view->CloseButton->ActiveSelf()) shown += "close";
        // The separating space is added only after "close", so both buttons together read "close
        // skip" and skip alone reads "skip".
        if (view->SkipButton->GetNode()->ActiveSelf()) shown += shown.empty() ? "skip" : " skip";
        return shown;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
};

TEST_F(EnchantReceiveReturnPopupViewTest, TheLineReadsTheDescriptionThenTheValueInItsForm) {
    struct Case {
        std::optional<EquipmentBuffData> enchant;
        std::string line;  // "-" when hidden
    };
    // The number in the first two lines comes from the design row, since the data passed in
    // carries 0 in both.
    const Case cases[] = {
        {EquipmentBuffData{"crit", 0}, "Crit 1234 +12.34%"},
        {EquipmentBuffData{"guard", 0}, "Guard+25"},
        // A reply without a line, or naming a kind the design does not hold, hides the line.
        {std::nullopt, "-"},
        {EquipmentBuffData{"gone", 10}, "-"},
    };
    for (const Case& c : cases) {
        EnchantReceiveReturnPopupView* view = Open(Param(c.enchant));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->EnchantArr->GetNode()->ActiveSelf() ? view->EnchantArr->text : "-", c.line);
        ASSERT_TRUE(view->Rewards());
        EXPECT_EQ(view->UiYield->YieldItems().size(), 1u) << "like items merged into one cell";
        EXPECT_EQ(Buttons(view), "close");
        // Empties the stack so that the next case opens the pop-up anew with its own parameter.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(EnchantReceiveReturnPopupViewTest, TheSkipButtonShowsWhileARevealRunsAndEndsIt) {
    EnchantReceiveReturnPopupView* view = Open(std::string("not a record"));
    ASSERT_TRUE(view);
    EXPECT_EQ(Buttons(view), "close") << "any parameter ends with the close button";
    // Stands in for the reward list: true announces a running reveal and false its end.
    UiYield::SkipAnimationEvent.Invoke(true);
    EXPECT_EQ(Buttons(view), "skip");
    h.Tap("UiCanvas/Popup/EnchantReceive&ReturnPopupView/Skip");
    h.StepFrames(2);
    EXPECT_EQ(Buttons(view), "close");
    // Here the reveal ends by itself, without a tap, and the buttons must still swap back.
    UiYield::SkipAnimationEvent.Invoke(true);
    UiYield::SkipAnimationEvent.Invoke(false);
    EXPECT_EQ(Buttons(view), "close");

    // Closed, the pop-up no longer follows the list.
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);
    // An open pop-up would answer this by swapping close for skip, as above. Unchanged buttons
    // show that its handler is gone.
    UiYield::SkipAnimationEvent.Invoke(true);
    EXPECT_EQ(Buttons(view), "close");
}

}  // namespace

}  // namespace enchant_receive_return_popup_view_test
