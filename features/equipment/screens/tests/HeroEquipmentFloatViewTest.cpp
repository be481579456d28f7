// The equipment summary pop-up opened by name on the engine harness in each of its three modes, over pieces of a
// suit worn by two heroes: the attribute sums, the enchant sums and slots, the suit blocks, the power and the
// owned count, and the parameters it refuses; and the hero badge the equipment screens place beside a piece.

#include "features/equipment/screens/HeroEquipmentFloatView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/equipment/EquipmentWidgetsRegistration.h"
#include "features/equipment/widgets/EquipmentAttrItem.h"
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"
#include "features/equipment/widgets/HeroSimpleInfoShow.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EquipmentParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace hero_equipment_float_view_test {

namespace {

using Json = nlohmann::ordered_json;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;
using Mode = EquipmentFloatShowType;

constexpr float Grey = 0.5f;

Json Ref(const std::string& path) { return Json{{"ref", path}}; }

Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
Json TextNode(const std::string& name) { return Node(name, Json::array({Json{{"type", "engine::Text"}}})); }

// An entry line under `path`: name, description and value, grey when it does not apply.
Json EntryLine(const std::string& name, const std::string& path) {
    Json line = Node(name,
                     Json::array({Json{{"type", "EquipmentBuffEntryItem"},
                                       {"fields",
                                        {{"NotApplyColor", {{"r", Grey}, {"g", Grey}, {"b", Grey}, {"a", 1}}},
                                         {"NameText", Ref(path + "/Name#engine::Text")},
                                         {"DescriptionText", Ref(path + "/Description#engine::Text")},
                                         {"ValueText", Ref(path + "/Value#engine::Text")}}}}}),
                     Json::array({TextNode("Name"), TextNode("Description"), TextNode("Value")}));
    line["active"] = false;
    return line;
}

std::string FloatTemplate() {
    Json attr = Node("AttrLine",
                     Json::array({Json{{"type", "EquipmentAttrItem"},
                                       {"fields",
                                        {{"NameText", Ref("AttrLine/Name#engine::Text")},
                                         {"ValueText", Ref("AttrLine/Value#engine::Text")},
                                         {"ChangeValueText", Ref("AttrLine/Change#engine::Text")}}}}}),
                     Json::array({TextNode("Name"), TextNode("Value"), TextNode("Change")}));
    attr["active"] = false;
    Json suit = Node("SuitBlock",
                     Json::array({Json{{"type", "SuitInfoItem"},
                                       {"fields",
                                        {{"SuitNameText", Ref("SuitBlock/Name#engine::Text")},
                                         {"Pieces", Ref("SuitBlock/Pieces")},
                                         {"SuitEquipmentNumberText", Ref("SuitBlock/Pieces/Number#engine::Text")},
                                         {"Content", Ref("SuitBlock/Content")},
                                         {"EquipmentBuffEntryItem", Ref("SuitBlock/Line#EquipmentBuffEntryItem")},
                                         {"NoActivateTip", Ref("SuitBlock/None")}}}}}),
                     Json::array({TextNode("Name"), Node("Pieces", Json::array(), Json::array({TextNode("Number")})),
                                  Node("Content"), EntryLine("Line", "SuitBlock/Line"), Node("None")}));
    suit["active"] = false;
    Json fields = {{"TitleText", Ref("Title#engine::Text")},
                   {"EquipmentPowerText", Ref("Power#engine::Text")},
                   {"EquipmentAttrItemTemplate", Ref("AttrLine#EquipmentAttrItem")},
                   {"EquipmentBuffEntryItemTemplate", Ref("EntryLine#EquipmentBuffEntryItem")},
                   {"SuitInfoItemTemplate", Ref("SuitBlock#SuitInfoItem")},
                   {"BaseAttrContent", Ref("Base")},
                   {"EnchantingAttrContent", Ref("Enchants")},
                   {"SuitAttrContent", Ref("Suits")},
                   {"OwnedNumberPanel", Ref("Owned")},
                   {"OwnedNumberText", Ref("Owned/Number#engine::Text")},
                   {"NoEquipmentBuffEntryTip", Ref("NoEnchant")},
                   {"CloseButtons", Json::array()}};
    Json root =
        Node("HeroEquipmentFloatView", Json::array({Json{{"type", "HeroEquipmentFloatView"}, {"fields", fields}}}),
             Json::array({TextNode("Title"), TextNode("Power"), attr, EntryLine("EntryLine", "EntryLine"), suit,
                          Node("Base"), Node("Enchants"), Node("Suits"),
                          Node("Owned", Json::array(), Json::array({TextNode("Number")})), Node("NoEnchant")}));
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A piece design of the suit "s1" or of none, with its attributes and break-through steps (level, slots).
Json Design(const std::string& id, int32_t part, const std::vector<std::pair<std::string, int>>& attrs,
            const std::vector<std::pair<int, int>>& steps) {
    Json row = PlayerDesignData::EquipmentRow(id, part, 5);
    row["equip_attr"] = Json::array();
    for (const auto& [attr, step] : attrs)
        row["equip_attr"].push_back(
            Json{{"attributes", attr}, {"value", Json::array({0, step, 2 * step, 3 * step, 4 * step, 5 * step})}});
    row["break_through"] = Json::array();
    for (const auto& [level, slots] : steps)
        row["break_through"].push_back(Json{{"break_through_level", level},
                                            {"equipment_effect_counts", slots},
                                            {"equipment_effect_cost", {{"EquipmentNum", 0}, {"EquipmentStar", 0}}}});
    return row;
}

// The suit "s1" (5 stars; its 2-piece effect "b_def" worth 7, its 4-piece effect "b_hp" worth 100) holds w5,
// h5a, a5 and s5, whose one attribute is attack ("b_atk"). "b_pow" is worth twice the roll. "x5" is a piece of no
// suit with defence and attack, whose steps open one slot each up to level 4 of its maximum 5, and a step at 9
// it never reaches. hero1 wears e1 (w5), e2 (a5) and e3 (x5), the first two with enchants; hero2 wears e5, e6
// and e7 (three of the suit) and no enchant; e8 and e9 (s5) are in the bag; no one holds a "y5".
class HeroEquipmentFloatViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        if (!engine::ComponentRegistry::Instance().Find("HeroEquipmentFloatView")) RegisterEquipmentWidgets();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("b_atk", false, "1", "eq-eq_attack_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("b_def", false, "7", "ha-eq_defence_bonus"));
        data.Add("EquipmentBuff", PlayerDesignData::EquipmentBuffRow("b_hp", false, "100", "ha-eq_health_bonus"));
        data.Add("EquipmentBuff",
                 PlayerDesignData::EquipmentBuffRow("b_pow", false, "percentage * 2", "ha-eq_health_bonus"));
        data.Add("Equipment", Design("y5", 4, {{"eq-eq_attack_bonus", 1}}, {{0, 0}}));
        data.Add("Equipment", Design("x5", 2, {{"ha-eq_defence_bonus", 1}, {"eq-eq_attack_bonus", 3}},
                                     {{0, 0}, {2, 1}, {4, 2}, {9, 3}}));
        data.Load();
        testsupport::LoadLanguage(
            {"ui_hero_equip_float_title=Equipment\nui_equipment_yielditem_title=Reward\n"
             "buff_b_atk=Attack\nbuff_b_def=Defence\nbuff_b_hp=Health\n"
             "buff_b_pow=Might\nsuit=Iron\nui_pieces={0} worn\nequipment_piece_n={0} pieces\n"
             "hero_level_n=Lv.{0}\n"});
        h.Content().Put(std::string(ScreenRegistry::Find("HeroEquipmentFloatView")->path), FloatTemplate());
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 30,
            "heroes": {"hero1": {"id": "hero1", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1},
                       "hero2": {"id": "hero2", "base_id": "red", "level": 1, "ascension_level": 1, "skill_level": 1}},
            "equipments": {
                "e1": {"id": "e1", "base_id": "w5", "level": 2, "hero_id": "hero1",
                       "enchants": {"0": {"base_id": "b_pow", "percentage": 500}}},
                "e2": {"id": "e2", "base_id": "a5", "level": 1, "hero_id": "hero1",
                       "enchants": {"0": {"base_id": "b_def", "percentage": 0},
                                    "1": {"base_id": "b_pow", "percentage": 1000}}},
                "e3": {"id": "e3", "base_id": "x5", "level": 1, "hero_id": "hero1"},
                "e5": {"id": "e5", "base_id": "w5", "level": 1, "hero_id": "hero2"},
                "e6": {"id": "e6", "base_id": "h5a", "level": 1, "hero_id": "hero2"},
                "e7": {"id": "e7", "base_id": "a5", "level": 1, "hero_id": "hero2"},
                "e8": {"id": "e8", "base_id": "s5", "level": 1},
                "e9": {"id": "e9", "base_id": "s5", "level": 3}}})");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        testsupport::LoadLanguage({});
    }

    std::shared_ptr<EquipmentData> Piece(const std::string& id) { return user->GetEquipment(id); }
    HeroEquipmentFloatView* Open(Mode mode, std::vector<std::shared_ptr<EquipmentData>> pieces,
                                 const std::string& heroId = {}) {
        auto ips = std::make_shared<HeroEquipmentFloatViewIps>();
        ips->ShowType = mode;
        ips->EquipmentInfos = std::move(pieces);
        ips->HeroId = heroId;
        return OpenWith(std::shared_ptr<UiViewParam>(std::move(ips)));
    }
    HeroEquipmentFloatView* OpenWith(std::any param) {
        ui.Manager().ShowUi("HeroEquipmentFloatView", param);
        h.StepFrames(3);
        if (!ui.Manager().CheckUiExistInStack("HeroEquipmentFloatView")) return nullptr;
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find("HeroEquipmentFloatView");
        return node ? node->GetComponent<HeroEquipmentFloatView>() : nullptr;
    }
    // The shown lines under a section: "name value" (and " (off)" for a line in the not-applied colour).
    static Texts Lines(engine::Node* content) {
        Texts lines;
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::Node* child = content->Child(i);
            if (!child->ActiveSelf()) continue;
            if (auto* attr = child->GetComponent<EquipmentAttrItem>()) {
                lines.push_back(attr->NameText->text + " " + attr->ValueText->text);
            } else if (auto* entry = child->GetComponent<EquipmentBuffEntryItem>()) {
                const bool named = entry->NameText->GetNode()->ActiveSelf();
                lines.push_back((named ? entry->NameText->text + " " : std::string()) + entry->DescriptionText->text +
                                " " + entry->ValueText->text +
                                (entry->DescriptionText->color.r == Grey ? " (off)" : ""));
            }
        }
        return lines;
    }
    engine::Node* At(HeroEquipmentFloatView* view, const std::string& path) { return view->GetNode()->Find(path); }
    // Each suit block: its name, its badge count ("-" when the badge is hidden) and its lines.
    static Texts Suits(HeroEquipmentFloatView* view) {
        Texts blocks;
        for (const auto& block : view->SuitInfoItems()) {
            if (!block->GetNode()->ActiveSelf()) continue;
            std::string text = block->SuitNameText->text + " " +
                               (block->Pieces->ActiveSelf() ? block->SuitEquipmentNumberText->text : "-");
            for (const std::string& line : Lines(block->Content.Get())) text += " | " + line;
            blocks.push_back(text);
        }
        return blocks;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(HeroEquipmentFloatViewTest, TheSummaryAddsUpAttributesEnchantsSuitEffectsAndPower) {
    HeroEquipmentFloatView* view = Open(Mode::AttributeSummary, {Piece("e3"), Piece("e1"), Piece("e2")}, "hero1");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TitleText->text, "Equipment");
    // Defence 1 (e3 at level 1) first met, attack 3 + 20 (e1 at level 2) + 10 (e2 at level 1); sorted by the
    // kinds' ids.
    EXPECT_EQ(Lines(At(view, "Base")), (Texts{"Attack 33", "Defence 1"}));
    // One line per kind in order of first appearance: might 10 + 20, defence 7; no level labels.
    EXPECT_EQ(Lines(At(view, "Enchants")), (Texts{"Might 30", "Defence 7"}));
    EXPECT_FALSE(At(view, "NoEnchant")->ActiveSelf());
    EXPECT_TRUE(At(view, "Enchants")->ActiveSelf());
    // Two worn pieces of the suit: the 2-piece effect applies, the 4-piece one does not.
    EXPECT_EQ(Suits(view), (Texts{"Iron 2 worn | 2 pieces Defence 7 | 4 pieces Health 100 (off)"}));
    EXPECT_TRUE(At(view, "Suits")->ActiveSelf());
    // The pieces' power and the suit's 5 stars once for its one applied line.
    int32_t power = 5;
    for (const char* id : {"e1", "e2", "e3"}) power += Piece(id)->GetEquipmentPower();
    EXPECT_EQ(view->EquipmentPowerText->text, std::to_string(power));
    EXPECT_FALSE(At(view, "Owned")->ActiveSelf());

    // Reopened for a hero without enchants: the tip shows, the lines made before are hidden and reused.
    view = Open(Mode::AttributeSummary, {Piece("e5"), Piece("e6"), Piece("e7")}, "hero2");
    ASSERT_TRUE(view);
    EXPECT_TRUE(At(view, "NoEnchant")->ActiveSelf());
    EXPECT_TRUE(Lines(At(view, "Enchants")).empty());
    EXPECT_EQ(Suits(view), (Texts{"Iron 3 worn | 2 pieces Defence 7 | 4 pieces Health 100 (off)"}));

    // A summary of nothing worn shows no suit section.
    view = Open(Mode::AttributeSummary, {}, "hero3");
    ASSERT_TRUE(view);
    EXPECT_FALSE(At(view, "Suits")->ActiveSelf());
    EXPECT_TRUE(Lines(At(view, "Base")).empty());
}

TEST_F(HeroEquipmentFloatViewTest, OnePieceAgainstAHeroCountsTheHerosSuitAndTheMaxModeCountsTheOwnedPieces) {
    HeroEquipmentFloatView* view = Open(Mode::AttributeNormal, {Piece("e8")}, "hero2");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TitleText->text, "Equipment");
    EXPECT_EQ(Suits(view), (Texts{"Iron 3 worn | 2 pieces Defence 7 | 4 pieces Health 100 (off)"}));
    EXPECT_FALSE(At(view, "Enchants")->ActiveSelf()) << "no line and no slot to open";
    EXPECT_FALSE(At(view, "Owned")->ActiveSelf());
    // Against no hero the same piece counts none of the suit and shows no badge.
    view = Open(Mode::AttributeNormal, {Piece("e8")});
    ASSERT_TRUE(view);
    EXPECT_EQ(Suits(view), (Texts{"Iron - | 2 pieces Defence 7 (off) | 4 pieces Health 100 (off)"}));

    view = Open(Mode::AttributeMax, {Piece("e8")}, "hero2");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TitleText->text, "Reward");
    EXPECT_EQ(Suits(view), (Texts{"Iron - | 2 pieces Defence 7 (off) | 4 pieces Health 100 (off)"}));
    EXPECT_TRUE(At(view, "Owned")->ActiveSelf());
    EXPECT_EQ(view->OwnedNumberText->text, "2");
    // A worn piece counts its own suit mates in either mode; a design not owned shows 0.
    view = Open(Mode::AttributeMax, {Piece("e1")});
    ASSERT_TRUE(view);
    EXPECT_EQ(Suits(view), (Texts{"Iron - | 2 pieces Defence 7 | 4 pieces Health 100 (off)"}));
    EXPECT_EQ(view->OwnedNumberText->text, "2");
    view = Open(Mode::AttributeMax, {std::make_shared<EquipmentData>("preview", "x5")});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->OwnedNumberText->text, "1");
    view = Open(Mode::AttributeMax, {std::make_shared<EquipmentData>("preview", "y5")});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->OwnedNumberText->text, "0");
    EXPECT_FALSE(At(view, "Suits")->ActiveSelf()) << "a piece of no suit has no block";
    // The design's attributes in their own order, unsorted.
    view = Open(Mode::AttributeNormal, {Piece("e3")});
    ASSERT_TRUE(view);
    EXPECT_EQ(Lines(At(view, "Base")), (Texts{"Defence 1", "Attack 3"}));
}

TEST_F(HeroEquipmentFloatViewTest, OnePieceListsItsLinesThenTheSlotsItsReachableStepsStillOpen) {
    struct Case {
        int32_t evolveNum;
        bool withLine;
        Texts lines;
    };
    // Steps 0 to 2 are reachable (the step at 9 exceeds the maximum level 5), each opening one slot.
    const Case cases[] = {
        {0, false, {"Lv.2 ？？？ ", "Lv.4 ？？？ "}},
        {1, true, {"Lv.2 Might 10", "Lv.4 ？？？ "}},
        {2, true, {"Lv.2 Might 10"}},
    };
    for (const Case& c : cases) {
        auto piece = std::make_shared<EquipmentData>("x", "x5");
        piece->EvolveNum = c.evolveNum;
        if (c.withLine) piece->Enchants.emplace().insert_or_assign(0, EquipmentBuffData{"b_pow", 500});
        HeroEquipmentFloatView* view = Open(Mode::AttributeNormal, {piece});
        ASSERT_TRUE(view);
        Texts lines = Lines(At(view, "Enchants"));
        for (std::string& line : lines)
            if (line.size() > 5 && line.substr(line.size() - 5) == "(off)") line.resize(line.size() - 6);
        EXPECT_EQ(lines, c.lines) << c.evolveNum;
        EXPECT_TRUE(At(view, "Enchants")->ActiveSelf()) << c.evolveNum;
    }
}

TEST_F(HeroEquipmentFloatViewTest, AParameterOfAnotherTypeOrAOnePieceModeWithoutAPieceClosesThePopUp) {
    EXPECT_FALSE(OpenWith(std::string("e1")));
    EXPECT_FALSE(OpenWith(std::shared_ptr<UiViewParam>(
        std::make_shared<EquipmentDetailPopupViewIps>(EquipmentDetailPopupViewShowType::NormalMode, ""))));
    for (Mode mode : {Mode::AttributeNormal, Mode::AttributeMax}) {
        EXPECT_FALSE(Open(mode, {}, "hero1")) << static_cast<int>(mode);
        EXPECT_FALSE(Open(mode, {nullptr}, "hero1")) << static_cast<int>(mode);
    }

    HeroEquipmentFloatView* view = Open(Mode::AttributeMax, {Piece("e8")});
    ASSERT_TRUE(view);
    auto unknown = std::make_shared<HeroEquipmentFloatViewIps>();
    unknown->ShowType = static_cast<Mode>(3);
    unknown->EquipmentInfos = {Piece("e8")};
    EXPECT_THROW(view->SetData(std::shared_ptr<UiViewParam>(unknown)), ArgumentOutOfRangeException);
}

// The hero badge beside a piece: hidden for no hero, else the hero's level, avatar and element background; a
// hero the player does not hold shows the panel with nothing filled.
TEST_F(HeroEquipmentFloatViewTest, TheHeroBadgeShowsTheHerosLevelAvatarAndElementOrHidesForNoHero) {
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put("a.png", "sprite");
    h.Content().Put("Common/Sprites/CommonYieldItem/CommonYieldItemBgRed", "sprite");
    user->GetHeroDataByGuid("hero2")->Level = 12;
    engine::Node* root = h.Engine().CreateScene("Badge")->CreateRoot("Badge");
    auto* badge = root->AddComponent<HeroSimpleInfoShow>();
    badge->Panel = root->CreateChild("Panel");
    badge->HeroAvatarImage = badge->Panel->CreateChild("Avatar")->AddComponent<engine::Image>();
    badge->HeroBackgroundImage = badge->Panel->CreateChild("Background")->AddComponent<engine::Image>();
    badge->HeroLevelText = badge->Panel->CreateChild("Level")->AddComponent<engine::Text>();

    badge->SetData("hero2");
    h.StepFrames(3);
    EXPECT_TRUE(badge->Panel->ActiveSelf());
    EXPECT_EQ(badge->HeroLevelText->text, "12");
    EXPECT_EQ(badge->HeroAvatarImage->sprite.address, "a.png");
    EXPECT_EQ(badge->HeroBackgroundImage->sprite.address, "Common/Sprites/CommonYieldItem/CommonYieldItemBgRed");

    badge->SetData("");
    EXPECT_FALSE(badge->Panel->ActiveSelf());
    badge->HeroLevelText->text.clear();
    badge->SetData("stranger");
    h.StepFrames(3);
    EXPECT_TRUE(badge->Panel->ActiveSelf());
    EXPECT_TRUE(badge->HeroLevelText->text.empty());
}

}  // namespace

}  // namespace hero_equipment_float_view_test
