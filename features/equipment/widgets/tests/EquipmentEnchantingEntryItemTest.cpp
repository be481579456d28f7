// The enchant line row of a piece on the engine harness: its text, its unlock button's look by level and
// evolution, and what a tap on the button does (the material selection opened by name with its parameter, the
// notice for a line that is not the next to open, or nothing).

#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// A step reached at a level whose new line consumes that many pieces of that star.
std::shared_ptr<BreakThrough> Step(int32_t level, int32_t pieces, int32_t star) {
    auto step = std::make_shared<BreakThrough>();
    step->LevelCondition = level;
    step->EquipmentEffectCost = std::make_shared<EquipmentEffectCost>();
    step->EquipmentEffectCost->EquipmentNum = pieces;
    step->EquipmentEffectCost->EquipmentStar = star;
    return step;
}

class EquipmentEnchantingEntryItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddEquipmentBasics();
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("pct", true, "percentage * 10", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("fmt", false, "percentage * 2", "ha-eq_health_bonus"));
        data.Load();
        testsupport::LoadLanguage(
            {"buff_pct=Crit\nbuff_fmt=Defence {0}\nui_enchant=Enchant\n"
             "ui_enchant_unlocked=Opens at {0}\nui_need_enchant_last_one=Open the line before\n"});
        ui.AddScreenTemplate(EquipmentEnchantingSelectPopupView::Name);
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        engine::Node* root = h.Engine().CreateScene("Rows")->CreateRoot("Row");
        root->SetActive(false);
        row = root->AddComponent<EquipmentEnchantingEntryItem>();
        row->DescriptionText = root->CreateChild("Description")->AddComponent<engine::Text>();
        row->ValueText = root->CreateChild("Value")->AddComponent<engine::Text>();
        engine::Node* button = root->CreateChild("Enchant");
        button->AddComponent<engine::Image>();
        row->EnchantingButton = button->AddComponent<engine::Button>();
        row->EnchantingButtonText = button->CreateChild("Label")->AddComponent<engine::Text>();
        root->SetActive(true);
    }
    void TearDown() override { testsupport::LoadLanguage({}); }

    static RefiningEntryAttrData Entry(const char* buff, int32_t percentage, int32_t current, bool apply) {
        RefiningEntryAttrData entry;
        entry.EquipmentBuffId = buff;
        entry.Percentage = percentage;
        entry.CurrentValue = current;
        entry.IsApply = apply;
        return entry;
    }
    // The button's look: "-" when hidden, else its label and whether it takes taps.
    std::string Button() const {
        if (!row->EnchantingButton->GetNode()->ActiveSelf()) return "-";
        return row->EnchantingButtonText->text + (row->EnchantingButton->interactable ? "" : " (off)");
    }
    // Taps the button and returns the tips it showed and the pop-up it opened with its parameter.
    Texts Tap() {
        trace.clear();
        row->UnlockEnchantingButton();
        h.StepFrames(3);
        if (ui.Manager().CheckUiExistInStack(EquipmentEnchantingSelectPopupView::Name)) {
            auto param = UiViewParam::ParamAs<EquipmentEnchantingParam>(
                ui.Screen(EquipmentEnchantingSelectPopupView::Name)->LastParam);
            trace.push_back(param ? "select " + param->SelectedEquipmentId + " x" + std::to_string(param->NeedNum) +
                                        " stars " + std::to_string(static_cast<int>(param->StarFilterEnum))
                                  : std::string("select ?"));
            ui.Manager().ClearAllNormalAndPopUpView();
            h.StepFrames(2);
        }
        return trace;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    EquipmentEnchantingEntryItem* row = nullptr;
    Texts trace;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(EquipmentEnchantingEntryItemTest, ALineReadsItsValueOrQuestionMarksAndAReadOnlyRowHasNoButton) {
    struct Case {
        RefiningEntryAttrData entry;
        std::string description, value;
    };
    const Case cases[] = {
        {Entry("fmt", 500, 0, true), "Defence 10", "+10"},
        {Entry("pct", 900, 1250, true), "Crit", "+12.5%"},
        {Entry("pct", 900, 0, true), "Crit", "+0.9%"},
        {Entry("pct", 900, 0, false), "？？？", ""},
    };
    for (const Case& c : cases) {
        row->EnchantingButton->GetNode()->SetActive(true);
        EquipmentEnchantingEntryItem::ProgressItemOther(row, c.entry);
        EXPECT_EQ(row->DescriptionText->text, c.description) << c.entry.EquipmentBuffId << " " << c.entry.CurrentValue;
        EXPECT_EQ(row->ValueText->text, c.value) << c.entry.EquipmentBuffId << " " << c.entry.CurrentValue;
        EXPECT_EQ(Button(), "-");
    }
}

TEST_F(EquipmentEnchantingEntryItemTest, TheButtonOpensTheSelectionOnlyForTheNextLineOnceLevelAndEvolutionAllow) {
    struct Case {
        int32_t level;
        std::shared_ptr<BreakThrough> step;
        int32_t nextUnlock;
        bool evolveEnough, open;
        std::string button;
        Texts tap;
    };
    const Case cases[] = {
        // The next line to open, reached: the selection of that many pieces of the step's star.
        {10, Step(10, 2, 5), 10, true, false, "Enchant", {"select e1 x2 stars 16"}},
        {12, Step(10, 1, 4), 10, true, false, "Enchant", {"select e1 x1 stars 8"}},
        {12, Step(10, 3, 2), 10, true, false, "Enchant", {"select e1 x3 stars 4"}},
        // A later line, reached: only the notice.
        {20, Step(15, 1, 5), 10, true, false, "Enchant", {"tip Open the line before"}},
        // Below the level, or without the evolution: disabled, and a press does nothing.
        {9, Step(10, 1, 5), 10, true, false, "Opens at 10 (off)", {}},
        {10, Step(10, 1, 5), 10, false, false, "Opens at 10 (off)", {}},
        // An open line has no button.
        {10, Step(10, 1, 5), 10, true, true, "-", {}},
    };
    for (const Case& c : cases) {
        RefiningEntryAttrData entry = Entry("fmt", 500, 0, c.open);
        EquipmentEnchantingEntryItem::ProgressItem(row, {entry, c.level, c.nextUnlock, "e1", c.step, c.evolveEnough});
        const std::string label = std::to_string(c.level) + "/" + std::to_string(c.step->LevelCondition);
        EXPECT_EQ(Button(), c.button) << label;
        if (c.button == "-") continue;
        // A tap reaches the press only while the button takes taps; the press itself checks as well.
        trace.clear();
        h.Tap("Row/Enchant");
        h.StepFrames(3);
        const bool opened = ui.Manager().CheckUiExistInStack(EquipmentEnchantingSelectPopupView::Name);
        EXPECT_EQ(opened, !c.tap.empty() && c.tap.front().rfind("select", 0) == 0) << label << ": the tap";
        ui.Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        EXPECT_EQ(Tap(), c.tap) << label;
    }
}

}  // namespace
