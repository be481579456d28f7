// The unit information float over the installed battle (Red hero in slot 1, Blue hero in slot 2, one wave of
// three monsters), opened by name on the engine harness with the unit mirror as the battle page hands it on,
// from a float template built in code; frames and seconds stepped on the manual clock.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitFloatModelView.h"
#include "battle/presentation/BattleUnitFloatView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleUnitTalentInfoView.h"
#include "battle/presentation/EnemyPremierBuffItem.h"
#include "battle/presentation/MinionInfo.h"
#include "battle/presentation/StatusEffectItem.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace battle_unit_float_view_test {

namespace {

using Json = nlohmann::json;
using Mirror = std::shared_ptr<BattleUnitModelViewObject>;

// A rectangle at the parent's centre. The float tests read texts, colours and visibility, not
// positions, so the nodes may lie on top of each other.
Json Rect(float w, float h) { return {{"anchoredPosition", {0, 0}}, {"sizeDelta", {w, h}}}; }

Json TextNode(const std::string& name) {
    return {{"name", name},
            {"rect", Rect(100, 30)},
            {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}};
}
Json ImageNode(const std::string& name) {
    return {{"name", name},
            {"rect", Rect(30, 30)},
            {"components", Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}})}};
}
// A bare node without components, used where the view needs something to switch on and off or to
// put rows under.
Json Panel(const std::string& name, Json children = Json::array()) {
    return {{"name", name}, {"rect", Rect(100, 30)}, {"children", std::move(children)}};
}
// Reference to the text on the node at this path. Paths count from the root of the template they
// are written in, not from the component that holds the field.
Json TextRef(const std::string& path) { return {{"ref", path + "#engine::Text"}}; }
Json NodeRef(const std::string& path) { return {{"ref", path}}; }

// The float: every panel and text of the view, a premier buff row template, a talent box and three stars.
std::string FloatTemplate() {
    // The keys are the field names of the float view, and each path must match a node in the tree
    // below. A node moved to another panel needs its path changed here as well.
    Json fields = {{"HeroActiveSkillPanel", NodeRef("HeroSkill")},
                   {"HeropassiveSkillPanel", NodeRef("PassiveSkill")},
                   {"EnemySkillPanel", NodeRef("EnemySkill")},
                   {"StatusEffects", NodeRef("StatusEffects")},
                   {"LastTurns", NodeRef("LastTurns")},
                   {"Health", NodeRef("Health")},
                   {"Attack", NodeRef("Attack")},
                   {"Defence", NodeRef("Defence")},
                   {"MinionListPanel", NodeRef("Minions/List")},
                   {"LastTurnText", TextRef("LastTurns/Text")},
                   {"TargetName", TextRef("TargetName")},
                   {"CurrentAttackText", TextRef("Attack/Current")},
                   {"ExtraAttackText", TextRef("Attack/Extra")},
                   {"CurrentDefenceText", TextRef("Defence/Current")},
                   {"ExtraDefenceText", TextRef("Defence/Extra")},
                   {"CurrentHealthText", TextRef("Health/Current")},
                   {"TotalHealthText", TextRef("Health/Total")},
                   {"BaseAccuracyText", TextRef("BaseAccuracy")},
                   {"ExtraAccuracyText", TextRef("ExtraAccuracy")},
                   {"BaseDodgeText", TextRef("BaseDodge")},
                   {"ExtraDodgeText", TextRef("ExtraDodge")},
                   {"SkillName", TextRef("HeroSkill/Name")},
                   {"SkillDesc", TextRef("HeroSkill/Desc")},
                   {"MonsterSkillName", TextRef("EnemySkill/Name")},
                   {"MonsterSkillDesc", TextRef("EnemySkill/Desc")},
                   {"BaseManaSpeedText", TextRef("HeroSkill/BaseSpeed")},
                   {"ActualManaSpeedText", TextRef("HeroSkill/ActualSpeed")},
                   {"Stars", Json::array({NodeRef("Stars/S0"), NodeRef("Stars/S1"), NodeRef("Stars/S2")})},
                   {"ElementImg", {{"ref", "Element#engine::Image"}}},
                   {"BuffStatusContent", NodeRef("StatusEffects/Content")},
                   {"PremierBuffContent", NodeRef("Premier")},
                   {"PremierBuffItem", {{"ref", "Premier/Item#EnemyPremierBuffItem"}}},
                   {"BattleUnitTalentInfoView", {{"ref", "Talent#BattleUnitTalentInfoView"}}}};
    // The row is inactive in the template and serves as the pattern for premier buff rows, so
    // readers of the panel have to skip inactive children.
    Json premierItem = {{"name", "Item"},
                        {"rect", Rect(100, 30)},
                        {"active", false},
                        {"components", Json::array({{{"type", "EnemyPremierBuffItem"},
                                                     {"fields",
                                                      {{"Name", TextRef("Premier/Item/Name")},
                                                       {"Desc", TextRef("Premier/Item/Desc")},
                                                       {"Icon", {{"ref", "Premier/Item/Icon#engine::Image"}}}}}}})},
                        {"children", Json::array({TextNode("Name"), TextNode("Desc"), ImageNode("Icon")})}};
    // The box is part of the float's own template, so its references begin with "Talent/" although
    // the fields belong to the box's component.
    Json talent = {
        {"name", "Talent"},
        {"rect", Rect(100, 30)},
        {"components", Json::array({{{"type", "BattleUnitTalentInfoView"},
                                     {"fields",
                                      {{"TalentBack", {{"ref", "Talent/Back#engine::Image"}}},
                                       {"IconImage", {{"ref", "Talent/Icon#engine::Image"}}},
                                       {"TalentNameText", TextRef("Talent/Name")},
                                       {"TalentDescriptionText", TextRef("Talent/Desc")}}}}})},
        {"children", Json::array({ImageNode("Back"), ImageNode("Icon"), TextNode("Name"), TextNode("Desc")})}};
    Json children = Json::array({
        Panel("LastTurns", Json::array({TextNode("Text")})),
        Panel("Health", Json::array({TextNode("Current"), TextNode("Total")})),
        Panel("Attack", Json::array({TextNode("Current"), TextNode("Extra")})),
        Panel("Defence", Json::array({TextNode("Current"), TextNode("Extra")})),
        TextNode("TargetName"),
        TextNode("BaseAccuracy"),
        TextNode("ExtraAccuracy"),
        TextNode("BaseDodge"),
        TextNode("ExtraDodge"),
        Panel("HeroSkill",
              Json::array({TextNode("Name"), TextNode("Desc"), TextNode("BaseSpeed"), TextNode("ActualSpeed")})),
        Panel("PassiveSkill"),
        Panel("EnemySkill", Json::array({TextNode("Name"), TextNode("Desc")})),
        Panel("StatusEffects", Json::array({Panel("Content")})),
        Panel("Minions", Json::array({Panel("List")})),
        Panel("Premier", Json::array({premierItem})),
        Panel("Stars", Json::array({Panel("S0"), Panel("S1"), Panel("S2")})),
        ImageNode("Element"),
        talent,
    });
    // The root carries the CanvasGroup whose alpha hides the panel until it has been laid out; the
    // visibility test reads it from this node.
    Json root = {{"name", "BattleUnitFloat"},
                 {"rect", Rect(400, 600)},
                 {"components", Json::array({{{"type", "engine::CanvasGroup"}},
                                             {{"type", "engine::VerticalLayoutGroup"}},
                                             {{"type", BattleUnitFloatView::Name}, {"fields", fields}}})},
                 {"children", children}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A template of its own for one buff row. The row is the root here, so its references are plain
// "Icon" and "Desc" with no leading path.
std::string StatusRowTemplate() {
    Json root = {
        {"name", "StatusEffectsItem"},
        {"rect", Rect(100, 30)},
        {"components",
         Json::array({{{"type", "StatusEffectItem"},
                       {"fields", {{"BuffIcon", {{"ref", "Icon#engine::Image"}}}, {"Desc", TextRef("Desc")}}}}})},
        {"children", Json::array({ImageNode("Icon"), TextNode("Desc")})}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// One minion row, built the same way: the row is the root, with an icon and a single text for the
// health as "current/maximum".
std::string MinionRowTemplate() {
    Json root = {{"name", "MinionInfoItem"},
                 {"rect", Rect(100, 30)},
                 {"components",
                  Json::array({{{"type", "MinionInfo"},
                                {"fields", {{"Icon", {{"ref", "Icon#engine::Image"}}}, {"HpText", TextRef("Hp")}}}}})},
                 {"children", Json::array({ImageNode("Icon"), TextNode("Hp")})}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Fixture that adds records in its constructor, content and words in SetUp, and then offers two
// ways to show a unit: Open for the first one and ShowAgain for the next on the same view. Tests
// shape a mirror copied from a fighting unit, so the fight itself mostly stays as installed.
class BattleUnitFloatViewTest : public presentationtest::PresentationFixture {
protected:
    // GoogleTest runs the constructor before SetUp, so the extra records are already added when
    // the base fixture's SetUp runs.
    BattleUnitFloatViewTest() {
        // The Red hero fills its mana at the fast speed; the battle settings map speeds to full mana.
        battletest::Json red = battletest::HeroRow(battletest::kRedHero, ElementEnum::Red);
        // The speed is the number of the enum value given as text. 4 is Fast, matching the word
        // "mana_speed_4" and the base speed that the mana test expects.
        red["mana_obtain_speed"] = "4";
        red["talent_tree"] = "tree_red";
        Add("Hero", red);
        // Full mana for two speeds. The view goes the other way, from a unit's full mana back to a
        // speed, so the gap between 100 and 150 is what the mana test probes.
        Settings.HeroMaxMana.insert_or_assign(GdsEnumManaObtainSpeed::Fast, 100);
        Settings.HeroMaxMana.insert_or_assign(GdsEnumManaObtainSpeed::Average, 150);
        // Adds a buff record whose description key is the id followed by "_desc"; SetUp supplies
        // the word for it. A dispel type of 0 counts as helpful and 1 as harmful in the
        // expectations of the buff row test.
        auto buff = [&](const std::string& id, int turns, bool dispellable, int dispelType, const std::string& cover,
                        bool hidden) {
            battletest::Json row = testsupport::skillrows::BuffRow({.id = id,
                                                                    .effects = {},
                                                                    .cover = cover,
                                                                    .dispellable = dispellable,
                                                                    .dispelType = dispelType,
                                                                    .turns = turns,
                                                                    .hidden = hidden});
            row["description"] = id + "_desc";
            Add("BattleBuff", row);
        };
        // The four records cover the row rules: one lasting 10000 turns that shows no turns left,
        // one harmful and undispellable, one helpful but hidden, and one used as a stage effect.
        buff("buff_shield", 10000, true, 0, "cover_a", false);
        buff("buff_poison", 3, false, 1, "cover_b", false);
        buff("buff_hidden", 3, true, 0, "cover_c", true);
        buff("stage_rally", 10000, true, 0, "buff_count", true);
        // The Red hero's talent tree: the signature line is the icon of "t_first", met again on the third level.
        auto point = [&](const std::string& id, const std::string& icon, const std::string& skill) {
            Add("TalentPoint", battletest::Json{{"id", id},
                                                {"name", id},
                                                {"display_name", id + "_name"},
                                                {"description", ""},
                                                {"icon", icon},
                                                {"extra_attr", battletest::Json::array()},
                                                {"extra_skill", skill},
                                                {"extra_power", 0},
                                                {"variable_tag", battletest::Json::array()}});
        };
        // t_first and t_deep share the icon "Line", which makes them one line; t_mid and t_other
        // have other icons. The first point has no skill, so it gives the talent box no
        // description.
        point("t_first", "Line", "");
        point("t_other", "Other", "");
        point("t_mid", "Mid", "skill_mid");
        point("t_deep", "Line", "skill_deep");
        // One level offers two points, left and right. The talent text of a unit picks between
        // them with one character for each level.
        auto level = [](const std::string& left, const std::string& right) {
            return battletest::Json{{"TalentPoints", battletest::Json::array({left, right})},
                                    {"LevelType", 1},
                                    {"UnlockCost", battletest::Json::parse(R"([["c", ["p-gem", 10]]])")}};
        };
        // Three levels with the line's points on the left and t_other on the right: t_first, then
        // t_mid, then t_deep. The signature line is therefore absent from the middle level.
        Add("TalentTree",
            battletest::Json{{"id", "tree_red"},
                             {"name", "tree_red"},
                             {"tree", battletest::Json::array({level("t_first", "t_other"), level("t_mid", "t_other"),
                                                               level("t_deep", "t_other")})}});
        // Skill records for the two points that name a skill. Their description keys have words in
        // SetUp, so a wrongly chosen middle point would show "Middle" instead of "Deep line" or
        // nothing.
        for (const char* id : {"skill_mid", "skill_deep"}) {
            battletest::Json skill = testsupport::SkillRow(id, {});
            skill["description"] = std::string(id) + "_desc";
            Add("Skill", skill);
        }
    }
    void SetUp() override {
        PresentationFixture::SetUp();
        ui = std::make_unique<testsupport::UiFixture>(h);
        RegisterUiWidgetTypes();
        RegisterBattleHudWidgetTypes();
        BattleUiView::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The address is taken from the registry, so that opening the float by name finds this
        // template. The types have to be registered before, since the entry is dereferenced
        // without a check.
        h.Content().Put(std::string(ScreenRegistry::Find(BattleUnitFloatView::Name)->path), FloatTemplate());
        h.Content().Put(BattleUnitFloatView::StatusEffectTemplatePath, StatusRowTemplate());
        h.Content().Put(BattleUnitFloatView::MinionIconTemplatePath, MinionRowTemplate());
        // Icon addresses follow the buff ids, which is what the premier row test reads back from
        // the loaded sprites.
        for (const char* sprite : {"Icons/buff_shield", "Icons/buff_poison", "Icons/buff_hidden", "Icons/stage_rally"})
            h.Content().Put(sprite, "sprite");
        for (const char* sprite : {"Talent/Sprites/ItemBackSelected", "Talent/Sprites/Icons/Line"})
            h.Content().Put(sprite, "sprite");
        for (const char* element : {"None", "Yellow", "Purple", "Red", "Blue", "Green"})
            h.Content().Put(std::string("Common/Sprites/CommonElementIcon") + element, "sprite");
        auto& words = I18N::Dictionary();
        words["mana_speed_3"] = "Average";
        words["mana_speed_4"] = "Fast";
        // The words for turns, undispellable and active count begin with a space because they are
        // appended to the description, as in "buff_poison (2 turns left) Undispellable".
        words["ui_turn_left"] = " ({0} turns left)";
        words["undispellable"] = " Undispellable";
        words["ui_buffs_active"] = " [{0} active]";
        words["skill_deep_desc"] = "Deep line";
        words["skill_mid_desc"] = "Middle";
        // The shield gets a word unlike its id, and the others read as their own id, so a row's
        // text tells which record it came from.
        for (const char* id : {"buff_shield", "buff_poison", "buff_hidden", "stage_rally"})
            words[std::string(id) + "_desc"] = std::string(id) == "buff_shield" ? "Shield" : id;
    }
    void TearDown() override {
        // The UI goes first, while the dictionary, the asset statics and the base fixture its
        // views rely on are still there.
        ui.reset();
        I18N::Dictionary().clear();
        BattleUiView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // Opens the float by name for the unit and steps frames until its refresh has drawn the unit.
    BattleUnitFloatView* Open(const Mirror& unit) {
        // The mirror is wrapped as the shared pointer type itself, so that a cast to exactly this
        // type on the other side succeeds.
        ui->Manager().ShowUi(BattleUnitFloatView::Name, std::any(unit));
        h.RunUntil([] { return UiLayer::GetUiNode(BattleUnitFloatView::Name) != nullptr; }, 30);
        engine::Node* node = UiLayer::GetUiNode(BattleUnitFloatView::Name);
        if (!node) return nullptr;
        auto* view = node->GetComponent<BattleUnitFloatView>();
        // The name starts empty in the template and is filled by the refresh, so a text in it is
        // the sign that the unit was drawn. The view is returned even if the wait runs out, and
        // the checks of the test then fail.
        h.RunUntil([view] { return !view->TargetName->text.empty(); }, 30);
        return view;
    }
    // Hides the float and shows it again for another unit, as the battle page does on the next long press.
    void ShowAgain(BattleUnitFloatView* view, const Mirror& unit) {
        // The order counts: hide, empty the name, hand over the unit, show. Without emptying the
        // name, the wait at the end would be met at once by the text of the previous unit and the
        // checks would read old values.
        view->GetNode()->SetActive(false);
        view->TargetName->text.clear();
        view->SetData(unit);
        view->GetNode()->SetActive(true);
        h.RunUntil([view] { return !view->TargetName->text.empty(); }, 30);
    }
    // The hero of the record id in the running fight.
    static std::shared_ptr<BattleUnit> Hero(const std::string& id) {
        for (const auto& unit : AbstractBattleCommand::FightData().Heroes)
            if (unit && unit->Id == id) return unit;
        // Reports the missing hero by its id before returning null. Callers dereference the result
        // straight away, so this message names the cause.
        ADD_FAILURE() << "no hero " << id;
        return nullptr;
    }
    // Looks at the node's own switch and not at its parents'. A reference that is not set counts
    // as not shown.
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    static std::shared_ptr<BattleBuffModelViewObject> BuffMirror(const std::string& id, int32_t left,
                                                                 const std::shared_ptr<BattleUnit>& target) {
        // The tests vary the record id, the turns left and the target; the other arguments are the
        // same for every mirror, so differences between rows come from those three.
        return std::make_shared<BattleBuffModelViewObject>(id, 1, 5, left, 0, 0, 0,
                                                           BattleBuffModelViewObject::PawnNumDictionary{}, target, 0);
    }
    std::vector<std::string> RowTexts(BattleUnitFloatView* view) {
        // Rows left from an earlier unit stay under the panel switched off, so just the active
        // ones are read, in the order they are listed.
        std::vector<std::string> texts;
        for (engine::Node* row : view->BuffStatusContent->Children())
            if (row->ActiveSelf()) texts.push_back(row->GetComponent<StatusEffectItem>()->Desc->text);
        return texts;
    }

    std::unique_ptr<testsupport::UiFixture> ui;
};

// The colour follows the maximum against the base: below it both texts turn #FF7D55, above it both
// turn #3FFF68, and when equal the current health is #F8DD30 and the total white. The total reads
// 800 when the maximum has dropped to that, and the base 1000 when the maximum is 1200.
TEST_F(BattleUnitFloatViewTest, HealthTextsTakeTheirColoursFromTheMaximumAgainstTheBase) {
    struct Case {
        bool hero;
        int64_t health, maxHealth, baseHealth;
        std::string current, total;
    };
    const Case cases[] = {
        {false, 500, 800, 1000, "<color=#FF7D55>500/</color>", "<color=#FF7D55>800</color>"},
        {true, 1000, 1000, 1000, "<color=#F8DD30>1000/</color>", "<color=#FFFFFF>1000</color>"},
        {true, 1100, 1200, 1000, "<color=#3FFF68>1100/</color>", "<color=#3FFF68>1000</color>"},
    };
    BattleUnitFloatView* view = nullptr;
    for (const Case& c : cases) {
        auto unit = std::make_shared<BattleUnitModelViewObject>(c.hero ? *Hero(battletest::kRedHero) : *EnemyAt(0));
        // The numbers are written to the mirror after it was copied from the unit, so the fight's
        // own units keep their health.
        unit->Health = c.health;
        unit->MaxHealth = c.maxHealth;
        unit->BaseHealth = c.baseHealth;
        // The first case opens the float and the rest reuse it, which also checks that colours and
        // panels of one unit do not stay for the next. Enemy and hero both occur, so the panels
        // have to switch.
        if (!view) {
            view = Open(unit);
            ASSERT_NE(view, nullptr);
        } else {
            ShowAgain(view, unit);
        }
        EXPECT_EQ(view->CurrentHealthText->text, c.current) << c.health << "/" << c.maxHealth;
        EXPECT_EQ(view->TotalHealthText->text, c.total) << c.health << "/" << c.maxHealth;
        EXPECT_TRUE(Shown(view->Health));
        // The turn counter belongs to monsters and the active skill panel to heroes, so exactly
        // one of the two is expected in each case.
        EXPECT_EQ(Shown(view->LastTurns), !c.hero);
        EXPECT_EQ(Shown(view->HeroActiveSkillPanel), c.hero);
        EXPECT_FALSE(Shown(view->HeropassiveSkillPanel));
    }
}

// Values are in ten-thousandths and halves round upwards: 8550 is 85.5 and reads 86%, the gain of
// 1450 is 14.5 and reads +15%, and the dodge change of -250 is -2.5 and reads -2%.
TEST_F(BattleUnitFloatViewTest, AccuracyAndDodgeShowWholePerCentsWithSignedColouredChanges) {
    auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(1));
    unit->BaseAccuracy = 8550;
    unit->Accuracy = 10000;
    unit->BaseDodge = 500;
    unit->Dodge = 250;
    // Two turns are expected as "3" on the float, one more than the stored number.
    unit->Turns = 2;
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BaseAccuracyText->text, "86%");
    EXPECT_EQ(view->ExtraAccuracyText->text, "<color=#3FFF68>+15%</color>");
    EXPECT_EQ(view->BaseDodgeText->text, "5%");
    EXPECT_EQ(view->ExtraDodgeText->text, "<color=#FF7D55>-2%</color>");
    EXPECT_EQ(view->LastTurnText->text, "3") << "the turns as the bar counts them";
    // SetUp adds no word for this name, and the expected text is the key with ~ in front.
    EXPECT_EQ(view->TargetName->text, "~" + std::string(battletest::kEliteMonster));
    // An ordinary monster shows neither attack nor defence, nor stars.
    EXPECT_FALSE(Shown(view->Attack));
    EXPECT_FALSE(Shown(view->Defence));
    for (const engine::NodeRef& star : view->Stars) EXPECT_FALSE(star->ActiveSelf());

    auto unchanged = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(1));
    // Base and current value are equal, so the change text must be empty and not "+0%". It also
    // has to clear the "-2%" left by the unit before.
    unchanged->BaseDodge = unchanged->Dodge = 500;
    ShowAgain(view, unchanged);
    EXPECT_EQ(view->BaseDodgeText->text, "5%");
    EXPECT_EQ(view->ExtraDodgeText->text, "") << "no change, no text";
}

TEST_F(BattleUnitFloatViewTest, TheWorldBossFightHidesTheHealthRow) {
    // The fight type is read from the static fight data at each showing. Going back to Pve on the
    // same view proves that the hidden row comes back.
    AbstractBattleCommand::FightData().FightType = FightType::WorldBoss;
    BattleUnitFloatView* view = Open(std::make_shared<BattleUnitModelViewObject>(*EnemyAt(2)));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view->Health));
    AbstractBattleCommand::FightData().FightType = FightType::Pve;
    ShowAgain(view, std::make_shared<BattleUnitModelViewObject>(*EnemyAt(2)));
    EXPECT_TRUE(Shown(view->Health));
}

TEST_F(BattleUnitFloatViewTest, PremierBuffRowsFollowTheMonstersPremierBuffList) {
    auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    // The mirror is given the address of this list, so the list must live as long as the float may
    // draw the unit.
    const BattleUnitModelViewObject::PremierBuffList premier = {
        std::make_shared<BattleBuff>(BattleSkillType::Normal, "buff_shield", 3, nullptr),
        std::make_shared<BattleBuff>(BattleSkillType::Normal, "buff_poison", 3, nullptr)};
    unit->SetPremierBuffs(&premier);
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shown(view->PremierBuffContent));
    h.StepFrames(2);  // the icons load
    std::vector<std::string> rows;
    for (engine::Node* row : view->PremierBuffContent->Children()) {
        // Skips the inactive pattern row that sits under the same panel.
        if (!row->ActiveSelf()) continue;
        auto* item = row->GetComponent<EnemyPremierBuffItem>();
        rows.push_back(item->Name->text + "|" + item->Desc->text + "|" + item->Icon->sprite.address);
    }
    // One row for each buff, in list order, joined as name, description and icon. The names have
    // no word and keep the ~, while the descriptions are found in the dictionary.
    EXPECT_EQ(rows, (std::vector<std::string>{"~buff_shield|Shield|Icons/buff_shield",
                                              "~buff_poison|buff_poison|Icons/buff_poison"}));

    // An empty list hides the panel; the rows made stay for the next showing.
    const BattleUnitModelViewObject::PremierBuffList none;
    auto bare = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    bare->SetPremierBuffs(&none);
    ShowAgain(view, bare);
    EXPECT_FALSE(Shown(view->PremierBuffContent));
}

TEST_F(BattleUnitFloatViewTest, MinionRowsShowEachMinionsHealthAndIconAndTheirPanelOnlyWithMinions) {
    h.Content().Put("Icons/minion", "sprite");
    GdsMinion record;
    record.Icon = "Icons/minion";
    std::vector<std::shared_ptr<Minion>> minions;
    for (int64_t health : {300, 120}) {
        auto minion = std::make_shared<Minion>(*EnemyAt(1), record, nullptr);
        // The maximum is worked out from the base before the health is set, so both minions have
        // 300 as maximum and the second one stands at 120 of it.
        minion->SetBaseHealth(300);
        minion->RecalculateMaxHealth();
        minion->SetHealth(health);
        minions.push_back(minion);
    }
    auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(1));
    // The mirror holds a plain pointer to this vector, which therefore has to outlive the showing
    // of the unit.
    unit->Minions = &minions;
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    h.StepFrames(2);
    // The rows hang under the inner list, but the node switched on and off is its parent, so
    // visibility is checked one level up.
    engine::Node* panel = view->MinionListPanel.Get();
    EXPECT_TRUE(panel->Parent()->ActiveSelf());
    std::vector<std::string> rows;
    for (engine::Node* row : panel->Children())
        if (row->ActiveSelf()) {
            auto* info = row->GetComponent<MinionInfo>();
            rows.push_back(info->HpText->text + " " + info->Icon->sprite.address);
        }
    EXPECT_EQ(rows, (std::vector<std::string>{"300/300 Icons/minion", "120/300 Icons/minion"}));

    // A list that exists but is empty must hide the panel, even though rows from the first unit
    // were made under it.
    const std::vector<std::shared_ptr<Minion>> none;
    auto alone = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(1));
    alone->Minions = &none;
    ShowAgain(view, alone);
    EXPECT_FALSE(panel->Parent()->ActiveSelf());
}

// When the two speeds differ, both texts lie over one another and fade in turns through two
// looping tweens; when they agree, the base text stands alone and no tween is left.
TEST_F(BattleUnitFloatViewTest, TheActualManaSpeedComesFromTheFullManaAndTakesTurnsWithTheBaseSpeed) {
    auto unit = std::make_shared<BattleUnitModelViewObject>(*Hero(battletest::kRedHero));
    ASSERT_EQ(unit->BaseMana, 100);
    // 120 lies between the entries 100 (Fast) and 150 (Average): the smallest full mana at or above it wins.
    unit->SetMaxMana(120);
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ModelView().ActualManaSpeed, GdsEnumManaObtainSpeed::Average);
    EXPECT_EQ(view->ModelView().BaseManaSpeed(), GdsEnumManaObtainSpeed::Fast);
    engine::Text* base = view->BaseManaSpeedText.Get();
    engine::Text* actual = view->ActualManaSpeedText.Get();
    EXPECT_EQ(base->text, "Fast");
    EXPECT_EQ(actual->text, "Average");
    ASSERT_TRUE(actual->GetNode()->ActiveSelf());
    ASSERT_NE(view->ManaSpeedTween(), nullptr);
    ASSERT_NE(view->ManaSpeedTween1(), nullptr);
    // Held 1 s, crossed over 1.5 s, held 1 s, then back the same way.
    struct Step {
        double seconds;
        float baseAlpha, actualAlpha;
    };
    // The seconds add up to 0.9, 2.7, 3.7 and 6.4. The first fade runs from 1 to 2.5. The hold at
    // the far end lasts until 4.5, because the closing second of one pass meets the opening second
    // of the way back. The second fade ends at 6, so each check falls in a hold.
    const Step steps[] = {{0.9, 0, 1}, {1.8, 1, 0}, {1.0, 1, 0}, {2.7, 0, 1}};
    for (const Step& s : steps) {
        h.StepSeconds(s.seconds);
        EXPECT_NEAR(base->color.a, s.baseAlpha, 0.02) << s.seconds;
        EXPECT_NEAR(actual->color.a, s.actualAlpha, 0.02) << s.seconds;
    }

    // Full mana back at the record's: the base speed alone, opaque, and the loops are gone.
    unit->SetMaxMana(100);
    ShowAgain(view, unit);
    EXPECT_EQ(view->ModelView().ActualManaSpeed, GdsEnumManaObtainSpeed::Fast);
    EXPECT_FALSE(actual->GetNode()->ActiveSelf());
    // The loop could have stopped at some point of a fade, so the base text has to be put back to
    // full alpha.
    EXPECT_FLOAT_EQ(base->color.a, 1);
    EXPECT_EQ(view->ManaSpeedTween(), nullptr);
    EXPECT_EQ(view->ManaSpeedTween1(), nullptr);
}

TEST_F(BattleUnitFloatViewTest, BuffRowsTellTurnsLeftUndispellableAndTheStageEffectOnlyWithHelpfulBuffs) {
    const std::shared_ptr<BattleUnit> target = Hero(battletest::kBlueHero);
    auto unit = std::make_shared<BattleUnitModelViewObject>(*target);
    // The poison is harmful and shown; the second buff is helpful but hidden. It gets no row of
    // its own, yet it is enough to let the stage effect be listed.
    unit->BuffList = {BuffMirror("buff_poison", 2, target), BuffMirror("buff_hidden", 1, target)};
    unit->StageBuffs = {BuffMirror("stage_rally", 1, target)};
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Shown(view->StatusEffects));
    // The hidden helpful buff counts, so the stage effect is listed; the hidden buff's own row is not shown.
    EXPECT_EQ(RowTexts(view),
              (std::vector<std::string>{"buff_poison (2 turns left) Undispellable <color=#9ce3ff></color>",
                                        "stage_rally [0 active]"}));

    // A record lasting 10000 turns shows no turns left; a harmful buff alone leaves the stage effect out.
    auto other = std::make_shared<BattleUnitModelViewObject>(*target);
    other->BuffList = {BuffMirror("buff_shield", 10000, target), BuffMirror("buff_poison", 3, target)};
    other->StageBuffs = {BuffMirror("stage_rally", 1, target)};
    ShowAgain(view, other);
    // Three rows: the shield, the poison and the stage effect, which is let in by the helpful
    // shield. The shield's text has nothing appended, since it can be dispelled and its 10000
    // turns are not counted down.
    const auto rows = RowTexts(view);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Shield");

    auto harmed = std::make_shared<BattleUnitModelViewObject>(*target);
    harmed->BuffList = {BuffMirror("buff_poison", 3, target)};
    harmed->StageBuffs = {BuffMirror("stage_rally", 1, target)};
    ShowAgain(view, harmed);
    // The poison's row alone remains, as no helpful buff is there to bring in the stage effect.
    // The two rows more that the last unit needed must be switched off.
    EXPECT_EQ(RowTexts(view).size(), 1u);

    ShowAgain(view, std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0)));
    EXPECT_FALSE(Shown(view->StatusEffects));
}

// The refresh fills the texts at alpha 0 and the next frame makes the panel visible, so it is not
// seen before its rows are arranged. After that it stays until a pointer is released.
TEST_F(BattleUnitFloatViewTest, ThePanelTurnsVisibleAFrameAfterItsRefreshAndAnyReleaseHidesIt) {
    auto unit = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    BattleUnitFloatView* view = Open(unit);
    ASSERT_NE(view, nullptr);
    auto* group = view->GetNode()->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0) << "drawn, not yet laid out";
    h.Step();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Several idle frames show that the float does not close by itself.
    h.StepFrames(5);
    EXPECT_TRUE(view->GetNode()->ActiveSelf());

    // A tap anywhere: its release closes the float.
    h.TapAt({5, 5});
    h.Step();
    EXPECT_FALSE(view->GetNode()->ActiveSelf());

    // Shown again, it starts transparent once more.
    view->GetNode()->SetActive(true);
    // Read without stepping a frame, so the alpha has to be put to 0 by the activation itself and
    // not by a later update.
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// Each character of the talent text stands for one level: 0 takes the left point, 1 the right one
// and 2 leaves the level unset. The box shows as soon as a point of the line is learned, and the
// description comes from the deepest learned point with the line's icon.
TEST_F(BattleUnitFloatViewTest, TheTalentBoxShowsTheSignatureLineAndItsDeepestLearnedPoint) {
    struct Case {
        std::string talent;
        bool shown;
        std::string description;
    };
    // The middle level's point has another icon: learning it never makes it the signature point. A text
    // shorter than the tree leaves the deeper levels unset.
    const Case cases[] = {
        {"222", false, ""}, {"022", true, ""}, {"002", true, ""}, {"010", true, "Deep line"}, {"0", true, ""},
    };
    BattleUnitFloatView* view = nullptr;
    for (const Case& c : cases) {
        auto unit = std::make_shared<BattleUnitModelViewObject>(*Hero(battletest::kRedHero));
        unit->Talent = c.talent;
        if (!view) {
            view = Open(unit);
            ASSERT_NE(view, nullptr);
        } else {
            // Both texts are emptied before the next unit, so an expected empty description is
            // checked against the new refresh and not against the text of an earlier case.
            view->BattleUnitTalentInfoView->TalentDescriptionText->text.clear();
            view->BattleUnitTalentInfoView->TalentNameText->text.clear();
            ShowAgain(view, unit);
        }
        BattleUnitTalentInfoView* box = view->BattleUnitTalentInfoView.Get();
        EXPECT_EQ(box->GetNode()->ActiveSelf(), c.shown) << c.talent;
        EXPECT_EQ(box->TalentDescriptionText->text, c.description) << c.talent;
        // The name stays that of the first point even for "010", where the description already
        // comes from t_deep.
        EXPECT_EQ(box->TalentNameText->text, c.shown ? "~t_first_name" : "") << c.talent;
        if (c.shown) {
            // The icon's address is read after two frames, which gives the sprite time to load.
            h.StepFrames(2);
            EXPECT_EQ(box->IconImage->sprite.address, "Talent/Sprites/Icons/Line") << c.talent;
        }
    }
}

}  // namespace

}  // namespace battle_unit_float_view_test
