// The equipment lines and blocks filled in code: the attribute and power line with its increase, the enchant
// entry and suit effect lines with their value formats and colours, the suit member name and the suit block.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "features/equipment/widgets/EquipmentSuitNameItem.h"
#include "features/equipment/widgets/SuitInfoItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Red, Green and Blue mark the name, description and value texts of the line template, and Grey
// equals none of them, so a line that put back the colour of the wrong text would fail the
// comparison.
constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Green{0, 1, 0, 1};
constexpr engine::Color Blue{0, 0, 1, 1};
constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

// "pct" is a percentage kind worth ten times the roll; "whole" a whole kind worth 250; "fmt" a whole kind
// worth twice the roll whose description takes the value.
class EquipmentLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copying a line template needs the line types registered, whichever test of the binary runs first.
        if (!engine::ComponentRegistry::Instance().Find("EquipmentBuffEntryItem")) RegisterEquipmentWidgets();
        // The rows have to be in place before Load. The three kinds cover a scaled percentage, a
        // constant and a scaled whole number, so an expected text shows which formula was used.
        data.AddEquipmentBasics();
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("pct", true, "percentage * 10", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("whole", false, "250", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("fmt", false, "percentage * 2", "ha-eq_health_bonus"));
        data.Load();
        // A "{0}" in a text marks where the line puts its number: "hello_level_n" style keys
        // aside, "equipment_piece_n" with 2 reads "2 pieces".
        testsupport::LoadLanguage(
            {"buff_pct=Crit\nbuff_whole=Health\nbuff_fmt=Defence {0}\nui_power=Power\nhero_level_n=Lv.{0}\n"
             "equipment_piece_n={0} pieces\nsuit=Iron\nw5=Sword\nui_pieces={0} worn\n"});
        scene = h.Engine().CreateScene("Lines");
    }
    // The language table is not part of the fixture, so it is emptied here; otherwise later tests
    // in the same binary would still see these texts.
    void TearDown() override { testsupport::LoadLanguage({}); }

    engine::Text* Label(engine::Node* parent, const std::string& name, engine::Color color = {}) {
        engine::Text* text = parent->CreateChild(name)->AddComponent<engine::Text>();
        text->color = color;
        return text;
    }
    // With withChange false, ChangeValueText stays unset, which stands for a template that has no
    // such text.
    EquipmentAttrItem* AttrLine(bool withChange = true) {
        engine::Node* root = scene->CreateRoot("Attr");
        auto* line = root->AddComponent<EquipmentAttrItem>();
        line->NameText = Label(root, "Name");
        line->ValueText = Label(root, "Value");
        if (withChange) line->ChangeValueText = Label(root, "Change");
        return line;
    }
    // An entry line whose texts are red, green and blue in the template.
    EquipmentBuffEntryItem* EntryLine(engine::Node* root) {
        auto* line = root->AddComponent<EquipmentBuffEntryItem>();
        // Grey is the colour expected on all three texts while an entry does not apply.
        line->NotApplyColor = Grey;
        line->NameText = Label(root, "Name", Red);
        line->DescriptionText = Label(root, "Description", Green);
        line->ValueText = Label(root, "Value", Blue);
        // The suit name keeps the default colour and is left out of Colors, so the colour checks
        // say nothing about it.
        line->SuitNameText = Label(root, "Suit");
        return line;
    }
    // A hidden change text reads as "-", so one string comparison covers both the visibility and
    // the wording.
    static std::string Change(EquipmentAttrItem* line) {
        return line->ChangeValueText->GetNode()->ActiveSelf() ? line->ChangeValueText->text : "-";
    }
    // The order name, description, value matches the Red, Green, Blue that EntryLine gives them.
    static std::vector<engine::Color> Colors(EquipmentBuffEntryItem* line) {
        return {line->NameText->color, line->DescriptionText->color, line->ValueText->color};
    }

    testsupport::EngineHarness h;
    PlayerDesignData data;
    // Created by the harness's engine in SetUp; the fixture just borrows the pointer and does not
    // delete it.
    engine::Scene* scene = nullptr;
};

TEST_F(EquipmentLinesTest, AnAttributeShowsItsValueAndAnIncreaseOnlyWhenThereIsANextValueThatDiffers) {
    struct Case {
        EquipmentBaseAttrInfo info;
        std::string name, value, change;
    };
    // Percentage values are hundredths of a percent: 1250 reads 12.5%, and 1300 - 1250 = 50 reads
    // +0.5%. The same difference of 50 on a whole kind reads +50. A next value of 0 means there is
    // none, and an equal one is no increase; both hide the change text.
    const Case cases[] = {
        {{"pct", 1250, 1300}, "Crit", "12.5%", "+0.5%"},
        {{"pct", 1250, 0}, "Crit", "12.5%", "-"},
        {{"whole", 250, 300}, "Health", "250", "+50"},
        {{"whole", 250, 250}, "Health", "250", "-"},
        // A kind the design does not hold: no name, a whole number.
        {{"gone", 7, 9}, "", "7", "+2"},
    };
    // One line serves all the cases, so the change text hidden by the second case has to come back
    // for the third.
    EquipmentAttrItem* line = AttrLine();
    for (const Case& c : cases) {
        EquipmentAttrItem::ProgressItem(line, c.info);
        EXPECT_EQ(line->NameText->text, c.name) << c.info.EquipmentBuffId << " " << c.info.NextValue;
        EXPECT_EQ(line->ValueText->text, c.value) << c.info.EquipmentBuffId << " " << c.info.NextValue;
        EXPECT_EQ(Change(line), c.change) << c.info.EquipmentBuffId << " " << c.info.NextValue;
    }
    // The increase is the difference, 1350 - 1200 = 150, not the next power itself.
    line->SetPowerData(1200, 1350);
    EXPECT_EQ(line->NameText->text, "Power");
    EXPECT_EQ(line->ValueText->text, "1200");
    EXPECT_EQ(Change(line), "+150");
    // A next power of 0 means no next value, so the change is hidden instead of showing a drop of
    // 1200.
    line->SetPowerData(1200, 0);
    EXPECT_EQ(Change(line), "-");

    // A template without the change text fills the rest.
    EquipmentAttrItem* bare = AttrLine(false);
    // The next value 100 differs from 50, so there is an increase to show; the fill must pass over
    // the missing text and still write the value.
    bare->SetData({"pct", 50, 100});
    EXPECT_EQ(bare->ValueText->text, "0.5%");
}

TEST_F(EquipmentLinesTest, AnEnchantEntryReadsItsValueOrQuestionMarksAndHidesANegativeLevel) {
    struct Case {
        RefiningEntryAttrData data;
        bool addChar;
        std::string name, description, value;
    };
    auto entry = [](int32_t level, const char* buff, int32_t percentage, int32_t current, bool apply) {
        RefiningEntryAttrData d;
        d.UnLockLevel = level;
        d.EquipmentBuffId = buff;
        d.Percentage = percentage;
        d.CurrentValue = current;
        d.IsApply = apply;
        return d;
    };
    // Level -1 hides the name while 0 still reads "Lv.0", which puts the border between them. In
    // the last case the entry does not apply, so its value stays empty and gets no "+" although
    // addChar is set.
    const Case cases[] = {
        // Without a value the formula gives it from the roll (500 hundredths: 5 x 2).
        {entry(-1, "fmt", 500, 0, true), false, "-", "Defence 10", "10"},
        {entry(-1, "fmt", 500, 0, true), true, "-", "Defence 10", "+10"},
        // A value given wins over the roll; a percentage kind in tenths of its hundredths.
        {entry(20, "pct", 900, 1250, true), false, "Lv.20", "Crit", "12.5%"},
        {entry(20, "pct", 0, 1250, true), true, "Lv.20", "Crit", "+12.5%"},
        {entry(0, "pct", 900, 0, false), true, "Lv.0", "？？？", ""},
    };
    engine::Node* root = scene->CreateRoot("Entry");
    EquipmentBuffEntryItem* line = EntryLine(root);
    for (const Case& c : cases) {
        // The flag is set before the fill because the value text is written during ProgressItem.
        line->ApplyAddChar = c.addChar;
        EquipmentBuffEntryItem::ProgressItem(line, c.data);
        const std::string label = c.data.EquipmentBuffId + " " + std::to_string(c.data.UnLockLevel);
        // The name counts as "-" when its node is inactive, whatever text it may still hold from
        // the case before.
        EXPECT_EQ(line->NameText->GetNode()->ActiveSelf() ? line->NameText->text : "-", c.name) << label;
        EXPECT_EQ(line->DescriptionText->text, c.description) << label;
        EXPECT_EQ(line->ValueText->text, c.value) << label;
        EXPECT_EQ(Colors(line), c.data.IsApply ? (std::vector<engine::Color>{Red, Green, Blue})
                                               : (std::vector<engine::Color>{Grey, Grey, Grey}))
            << label << ": the template colours come back once the entry applies";
    }
}

TEST_F(EquipmentLinesTest, ASuitEffectReadsItsDescriptionWithoutArgumentsAndTheSuitInFullWidthBrackets) {
    engine::Node* root = scene->CreateRoot("Suit");
    EquipmentBuffEntryItem* line = EntryLine(root);
    line->ApplyAddChar = true;
    // Unlike an enchant entry, a suit effect that does not apply keeps its description and value
    // readable; just the colours change.
    EquipmentBuffEntryItem::ProgressItem(line, SuitEntryAttrData{"s1", 2, "fmt", false});
    EXPECT_EQ(line->NameText->text, "2 pieces");
    // No argument is passed to the text, so the placeholder stays as written.
    EXPECT_EQ(line->DescriptionText->text, "Defence {0}");
    EXPECT_EQ(line->SuitNameText->text, "（Iron）");
    // A suit effect carries no roll, so "percentage * 2" gives 0, and ApplyAddChar puts the "+" in
    // front.
    EXPECT_EQ(line->ValueText->text, "+0") << "the value at roll 0";
    EXPECT_EQ(Colors(line), (std::vector<engine::Color>{Grey, Grey, Grey}));
    line->ApplyAddChar = false;
    // The constant formula gives 250 even at roll 0. The line was grey a moment ago, so the
    // colours checked below prove that the template's own are remembered and put back.
    line->SetDataBySuit({"s1", 4, "whole", true});
    EXPECT_EQ(line->ValueText->text, "250");
    EXPECT_EQ(Colors(line), (std::vector<engine::Color>{Red, Green, Blue}));

    // With ApplyChangeColor off the texts keep whatever colour they have.
    engine::Node* plainRoot = scene->CreateRoot("Plain");
    EquipmentBuffEntryItem* plain = EntryLine(plainRoot);
    plain->ApplyChangeColor = false;
    // The effect does not apply, which would turn the texts grey if ApplyChangeColor were on.
    plain->SetDataBySuit({"s1", 2, "whole", false});
    EXPECT_EQ(Colors(plain), (std::vector<engine::Color>{Red, Green, Blue}));
}

TEST_F(EquipmentLinesTest, ASuitMemberTakesTheColourOfWhetherItIsWorn) {
    engine::Node* root = scene->CreateRoot("Member");
    auto* member = root->AddComponent<EquipmentSuitNameItem>();
    member->WearColor = Green;
    member->NotWearColor = Grey;
    member->NameText = Label(root, "Name");
    // "Sword" is the language text loaded under the equipment id "w5".
    EquipmentSuitNameItem::ProgressItem(member, {"w5", true});
    EXPECT_EQ(member->NameText->text, "Sword");
    EXPECT_EQ(member->NameText->color, Green);
    // Refilling the same member must replace the worn colour, not keep the first one.
    member->SetData("w5", false);
    EXPECT_EQ(member->NameText->color, Grey);
}

TEST_F(EquipmentLinesTest, ASuitBlockListsItsLinesByPiecesWornOrTellsItHasNone) {
    engine::Node* root = scene->CreateRoot("Block");
    auto* block = root->AddComponent<SuitInfoItem>();
    block->SuitNameText = Label(root, "Name");
    block->Pieces = root->CreateChild("Pieces");
    block->SuitEquipmentNumberText = Label(block->Pieces.Get(), "Number");
    block->Content = root->CreateChild("Content");
    block->NoActivateTip = root->CreateChild("None");
    // The line template sits under the block itself, outside Content, and is switched off once
    // built so that it does not show as a line of its own.
    engine::Node* lineTemplate = root->CreateChild("Line");
    block->EquipmentBuffEntryItem = EntryLine(lineTemplate);
    lineTemplate->SetActive(false);

    // The lines go in as 4, 2, 2 pieces and are expected as 2, 2, 4. The two lines of 2 pieces
    // keep the order they were given in, "fmt" before "whole".
    SuitInfoItem::ProgressItem(
        block, SuitInfo{"s1", 2, true, {{"s1", 4, "whole", false}, {"s1", 2, "fmt", true}, {"s1", 2, "whole", true}}});
    EXPECT_EQ(block->SuitNameText->text, "Iron");
    EXPECT_TRUE(block->Pieces->ActiveSelf());
    EXPECT_EQ(block->SuitEquipmentNumberText->text, "2 worn");
    EXPECT_FALSE(block->NoActivateTip->ActiveSelf());
    // An ASSERT, because the first line is indexed further down and a wrong count must end the
    // test before that.
    ASSERT_EQ(block->Lines().size(), 3u);
    std::vector<std::string> lines;
    // The description's colour stands for the whole line here: grey means the effect does not
    // apply and adds "(off)".
    for (const auto& line : block->Lines())
        lines.push_back(line->NameText->text + " " + line->DescriptionText->text +
                        (line->DescriptionText->color == Grey ? " (off)" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"2 pieces Defence {0}", "2 pieces Health", "4 pieces Health (off)"}));
    // The copies belong under Content, not next to the template they were made from.
    EXPECT_EQ(block->Lines()[0]->GetNode()->Parent(), block->Content.Get());

    // The same block is filled again, this time with no piece worn and no lines, so both nodes
    // have to switch from the state the first fill left.
    SuitInfoItem::ProgressItem(block, SuitInfo{"s1", 0, false, {}});
    EXPECT_FALSE(block->Pieces->ActiveSelf());
    EXPECT_TRUE(block->NoActivateTip->ActiveSelf());
}

}  // namespace
