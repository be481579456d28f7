// The monster and drop cards as the stage preview and the win page use them: a card on the Base layer is bound to
// a design record, draws on a later frame, and a tap on it (through the raycaster) shows a float tip or opens the
// record's detail screen.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/campaign/cards/CampaignCardTypes.h"
#include "features/campaign/cards/DropCardViews.h"
#include "features/campaign/cards/MonsterCardView.h"
#include "foundation/I18N.h"
#include "foundation/game/AwardItem.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Opened probes the names in this order, so an expected list with several screens has to follow
// it.
const char* const DetailScreens[] = {"HeroDetailPage", "TroopDetailPageViewNew", "EquipmentDetailPopupView"};

// Builds a small design database, a UI with detail screens and a language table for each test,
// then offers builders that wire a card by hand and probes that read what a tap brought up. The
// cards get their references from the builders because no card prefab is loaded here.
struct CampaignCardsTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Held by pointer because it is built in SetUp only after the static resets and type
    // registrations, and dropped in TearDown while the engine harness it was built on still
    // exists.
    std::unique_ptr<testsupport::UiFixture> ui;
    PlayerDesignData data;

    void SetUp() override {
        // Static asset state outlives a single test, so it is reset both before and after each
        // one.
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        RegisterCampaignCardTypes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        // Screens registered under the real names let a card's tap go through the UI manager,
        // which leaves a stack entry for Opened and a parameter for ParamOf.
        for (const char* screen : DetailScreens) ui->AddScreenTemplate(screen);
        // Includes the addresses the monster test expects on its images: the blue border, the blue
        // element icon and one head for each monster, "a/" followed by its id.
        for (const char* sprite :
             {"StageDetailPage/Sprites/CommonBoxBlue", "Common/Sprites/CommonElementIconBlue", "a/golem", "a/ogre",
              "a/knight", "a/sage", "a.png", "icon", "Common/Sprites/CommonYieldItem/CommonYieldItemBgRed"})
            h.Content().Put(sprite, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();

        Json quake = testsupport::SkillRow("quake", {});
        quake["display_name"] = "skill_quake";
        quake["description"] = "skill_quake_desc";
        quake["variable_count"] = 1;
        // The skill's only variable fills {0} in the description, so the tip's text reveals the
        // attack the card handed over: an attack of 180 reads "Deals 180 damage".
        quake["variable_formula"] = Json::array({"CasterBaseAtk"});
        data.Add("Skill", quake);
        // The first formula is the attack: level 20 gives 80 + 100 = 180 and level 40 gives 280.
        // It would give 80 at level 0, so an expected attack of 0 shows that the card skipped the
        // formula altogether.
        data.Add("HeroAttributes",
                 Json{{"id", "attr_monster"},
                      {"name", "attr_monster"},
                      {"attr_formulas", Json::array({Json::array({"80 + level * 5", "40 + level", "800"})})}});
        // The number is the monster type. Type 1 is handled as an ordinary enemy and type 4 as a
        // boss, so the two ids take different ranges, skill levels and card sizes from the same
        // mode.
        for (auto [id, type] : {std::pair{"golem", 1}, {"ogre", 4}}) {
            Json monster = testsupport::MonsterRow(id, ElementEnum::Blue, type);
            monster["display_name"] = std::string("mon_") + id;
            monster["active_skill"] = "quake";
            data.Add("Monster", monster);
        }
        Json modes = testsupport::StageModeRow("mode_hard", {});
        modes["enemy_lv_range"] = Json::array({10, 20});
        // Written as a string holding a list, whereas the enemy range above is a real array. The
        // ogre case needs level 40 from it, so both forms must load as a list of numbers.
        modes["boss_lv_range"] = "[30, 40]";
        data.Add("StageModesData", modes);
        Json empty = testsupport::StageModeRow("mode_empty", {});
        // Only the enemy range is emptied, so this mode exercises the missing level through an
        // ordinary enemy such as the golem; a boss would read the other range.
        empty["enemy_lv_range"] = Json::array();
        data.Add("StageModesData", empty);

        // The star counts hit each branch of GlowIndex: 2 gives 0, 3 gives 1 and 5 gives 2.
        for (auto [id, star] : {std::pair{"axe", 2}, {"box", 3}, {"gem", 5}}) {
            Json row = testsupport::ItemRow(id);
            row["icon_path"] = std::string("Icons/") + id;
            row["star"] = star;
            row["display_name"] = std::string("item_") + id;
            data.Add("Item", row);
            h.Content().Put(std::string("Icons/") + id, "sprite");
        }
        data.AddHeroBasics();
        // The two heroes differ in star count as well as in SP state, so lighting the wrong hero's
        // stars cannot pass unnoticed.
        data.Add("Hero", PlayerDesignData::HeroRow("knight", 4, "0"));
        Json sage = PlayerDesignData::HeroRow("sage", 3, "0");
        // This flag is the one thing set to make sage an SP hero; knight's row is left as the
        // helper builds it.
        sage["is_after_sp"] = 1;
        data.Add("Hero", sage);
        data.Add("Troop", PlayerDesignData::TroopRow("archer", 3, 3));
        data.AddEquipmentBasics();
        data.Load();
        // The display names in the rows above are keys into this text, for example "item_gem"
        // reads as "Gem", which is what the tips are compared with.
        testsupport::LoadLanguage(
            {"mon_golem=Golem\nmon_ogre=Ogre\nskill_quake=Quake\n"
             "skill_quake_desc=Deals {0} damage\nitem_axe=Axe\nitem_box=Box\nitem_gem=Gem"});
        // Raised by hand, after the tables and the language are in place, so that whatever listens
        // for the end of loading finds them filled.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    void TearDown() override {
        // These hooks are static and would otherwise still be set when the next test starts.
        FloatTarget::ShowSimpleFloatTip = nullptr;
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        I18N::ResetStaticFields();
        // The UI goes before the asset manager is reset, so its views are not torn down against
        // cleared asset state.
        ui.reset();
        AssetBundleManager::ResetStaticFields();
    }

    // A 100 x 100 card node on the Base layer with a tap source; a card of that name made earlier goes first.
    engine::Node* CardNode(const std::string& name) {
        // Taps address a card by its path, so two cards of one name on the layer would make the
        // target ambiguous. The frame stepped after the destruction lets the old node go before
        // its successor is created.
        if (engine::Node* old = ui->Layer(UiLayerEnum::Base)->Find(name)) {
            old->GetEngine()->Destroy(old);
            h.Step();
        }
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild(name);
        node->Rect().sizeDelta = {100, 100};
        node->AddComponent<engine::Image>();
        node->AddComponent<FloatTarget>();
        return node;
    }
    engine::Node* Child(engine::Node* parent, const std::string& name) {
        engine::Node* child = parent->CreateChild(name);
        child->Rect().sizeDelta = {10, 10};
        return child;
    }
    engine::Image* ImageChild(engine::Node* parent, const std::string& name) {
        auto* image = Child(parent, name)->AddComponent<engine::Image>();
        // The picture lies over the card, so it must not catch the raycast; the tap has to land on
        // the card node, which carries the FloatTarget.
        image->raycastTarget = false;
        return image;
    }
    // Creates the holder under the row's name as well as the stars, so a caller can find the row
    // itself afterwards. The default of five covers the highest star count used in these tests.
    std::vector<engine::NodeRef> Stars(engine::Node* parent, const std::string& row, int count = 5) {
        engine::Node* holder = Child(parent, row);
        std::vector<engine::NodeRef> stars;
        for (int i = 0; i < count; ++i) stars.push_back(Child(holder, "Star" + std::to_string(i)));
        return stars;
    }
    static int Lit(const std::vector<engine::NodeRef>& nodes) {
        int lit = 0;
        // ActiveSelf looks at the node's own flag, so a star switched on inside a hidden row still
        // counts as lit.
        for (const engine::NodeRef& node : nodes) lit += node->ActiveSelf() ? 1 : 0;
        return lit;
    }

    MonsterCardView* MonsterCard() {
        engine::Node* node = CardNode("Monster");
        auto* card = node->AddComponent<MonsterCardView>();
        card->BorderImage = ImageChild(node, "Border");
        card->ElementImage = ImageChild(node, "Element");
        card->HeadImage = ImageChild(node, "Head");
        // Sits on the card node itself, since the preferred size it carries is that of the whole
        // card.
        card->LayoutElement = node->AddComponent<engine::LayoutElement>();
        return card;
    }
    DropItemCardView* ItemCard() {
        engine::Node* node = CardNode("Item");
        auto* card = node->AddComponent<DropItemCardView>();
        card->StarNodes = Stars(node, "Stars");
        card->IconSpriteRenderer = Child(node, "Icon")->AddComponent<engine::SpriteRenderer>();
        card->WhiteIconSpriteRenderer = Child(node, "White")->AddComponent<engine::SpriteRenderer>();
        auto* number = Child(node, "Number")->AddComponent<engine::Text>();
        number->raycastTarget = false;
        card->NumberText = number;
        auto* name = Child(node, "Name")->AddComponent<engine::Text>();
        name->raycastTarget = false;
        card->NameText = name;
        // One node for each value GlowIndex can return, node 0 included, so that the test can
        // check it stays hidden.
        for (int i = 0; i < 3; ++i) card->GlowNodes.push_back(Child(node, "Glow" + std::to_string(i)));
        return card;
    }
    DropHeroCardView* HeroCard() {
        engine::Node* node = CardNode("Hero");
        auto* card = node->AddComponent<DropHeroCardView>();
        card->StarNodes = Stars(node, "Stars");
        card->SpStarNodes = Stars(node, "SpStars");
        // The rows exist only once Stars has created them, so these lookups must come after the
        // two calls above.
        card->StarNodesContent = node->Find("Stars");
        card->SpStarNodesContent = node->Find("SpStars");
        card->IconImage = ImageChild(node, "Icon");
        card->BackGroundImage = ImageChild(node, "Bg");
        return card;
    }

    void Tap(const std::string& card) {
        h.Tap("UiCanvas/Base/" + card);
        // The tip or the screen does not have to be up in the frame of the tap, so two frames pass
        // before anyone looks.
        h.StepFrames(2);
    }
    // The (name, description) of the tip panel when it shows.
    static std::optional<std::pair<std::string, std::string>> Tip(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        // A tip that was never created and one that is hidden, even through a parent, both count
        // as not showing.
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }
    std::vector<std::string> Opened() {
        h.StepFrames(2);
        std::vector<std::string> open;
        for (const char* name : DetailScreens)
            if (ui->Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        // Gives null when the screen does not exist, so tests assert on the result before reading
        // its fields.
        testsupport::TestScreen* view = ui->Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
};

TEST_F(CampaignCardsTest, AMonsterCardSizesBossesLargeAndItsTipDescribesTheSkillAtTheModesHighestLevel) {
    struct Case {
        const char* monster;
        const char* modes;
        float size;
        int32_t attack;
        const char* desc;
    };
    // Normal enemies take the last entry of the enemy range, a big boss the last of the boss range; an empty
    // range gives level 0 and an attack of 0.
    const Case cases[] = {{"golem", "mode_hard", 100, 80 + 20 * 5, "Quake\nDeals 180 damage"},
                          {"ogre", "mode_hard", 128, 80 + 40 * 5, "Quake\nDeals 280 damage"},
                          {"golem", "mode_empty", 100, 0, "Quake\nDeals 0 damage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.monster) + " " + c.modes);
        MonsterCardView* card = MonsterCard();
        card->SetData(c.monster, c.modes);
        h.StepFrames(2);
        EXPECT_EQ(card->LayoutElement->preferredWidth, c.size);
        EXPECT_EQ(card->LayoutElement->preferredHeight, c.size);
        EXPECT_EQ(card->ModelView().CasterBaseAtk, c.attack);
        EXPECT_EQ(card->BorderImage->sprite.address, "StageDetailPage/Sprites/CommonBoxBlue");
        EXPECT_EQ(card->ElementImage->sprite.address, "Common/Sprites/CommonElementIconBlue");
        EXPECT_EQ(card->HeadImage->sprite.address, std::string("a/") + c.monster);
        // The skill level follows the monster's kind, 2 for the boss and 1 for the enemy. The
        // golem under "mode_empty" expects 1 as well: an empty level range zeroes the attack but
        // not the skill level.
        EXPECT_EQ(card->ModelView().SkillLevel, std::string(c.monster) == "ogre" ? 2 : 1);
        Tap("Monster");
        const auto tip = Tip("MonsterFloatView");
        ASSERT_TRUE(tip.has_value());
        EXPECT_EQ(tip->first, std::string(c.monster) == "ogre" ? "Ogre" : "Golem");
        EXPECT_EQ(tip->second, c.desc);
    }
    // A disabled card forgets its monster.
    MonsterCardView* card = MonsterCard();
    card->SetData("golem", "mode_hard");
    h.StepFrames(2);
    card->GetNode()->SetActive(false);
    // No frame is stepped after SetActive, so the id must be cleared during the deactivation
    // itself.
    EXPECT_EQ(card->ModelView().Id, "");
}

TEST_F(CampaignCardsTest, AnItemCardGlowsByItsStarsAndCountsItsNumber) {
    struct Case {
        const char* item;
        int32_t stars;
        int glow;  // -1: none
    };
    // The axe has glow index 0, whose node never shows, so its -1 matches none of the three nodes
    // in the loop below and all of them must be off.
    const Case cases[] = {{"axe", 2, -1}, {"box", 3, 1}, {"gem", 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        DropItemCardView* card = ItemCard();
        card->SetData(c.item, 12);
        h.StepFrames(3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(card->GlowNodes[i]->ActiveSelf(), i == c.glow) << i;
        EXPECT_EQ(Lit(card->StarNodes), c.stars);
        EXPECT_EQ(card->NumberText->text, "x12");
        EXPECT_EQ(card->IconSpriteRenderer->sprite.address, std::string("Icons/") + c.item);
        EXPECT_EQ(card->WhiteIconSpriteRenderer->sprite.address, std::string("Icons/") + c.item);
    }
}

TEST_F(CampaignCardsTest, AnSpHeroShowsItsStarsInTheSpRowOnly) {
    for (auto [id, sp] : {std::pair{"knight", false}, {"sage", true}}) {
        SCOPED_TRACE(id);
        DropHeroCardView* card = HeroCard();
        card->SetData(id);
        h.StepFrames(2);
        EXPECT_EQ(card->StarNodesContent->ActiveSelf(), !sp);
        EXPECT_EQ(card->SpStarNodesContent->ActiveSelf(), sp);
        // The other row's star nodes are left unchecked, because the row that holds them is
        // already required to be hidden.
        EXPECT_EQ(Lit(sp ? card->SpStarNodes : card->StarNodes), sp ? 3 : 4);
    }
}

TEST_F(CampaignCardsTest, AReboundCardOpensOnlyItsLatestRecordsDetails) {
    DropHeroCardView* hero = HeroCard();
    hero->SetData("knight");
    // Rebinding before any frame has passed means knight is never drawn; both bindings have still
    // set a tap handler, and only the second may act.
    hero->SetData("sage");
    h.StepFrames(2);
    Tap("Hero");
    EXPECT_EQ(Opened(), std::vector<std::string>{"HeroDetailPage"});
    auto heroParam = ParamOf<HeroDetailPageViewIps>("HeroDetailPage");
    ASSERT_NE(heroParam, nullptr);
    EXPECT_EQ(heroParam->BaseId, "sage");
    // The card names a design record, so the page gets its id in BaseId and HeroId stays empty.
    EXPECT_EQ(heroParam->HeroId, "");
    // Both layers are emptied, so that no earlier screen stays in the stack for the next Opened
    // call or lies over the next card.
    ui->Manager().ClearUi(UiLayerEnum::Normal);
    ui->Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);

    engine::Node* node = CardNode("Troop");
    auto* troop = node->AddComponent<DropTroopCardView>();
    // The icon and background references stay null here, so the card must also draw its stars
    // without them.
    troop->StarNodes = Stars(node, "Stars");
    troop->SetData("archer");
    h.StepFrames(2);
    EXPECT_EQ(Lit(troop->StarNodes), 3);
    Tap("Troop");
    EXPECT_EQ(Opened(), std::vector<std::string>{"TroopDetailPageViewNew"});
    ui->Manager().ClearUi(UiLayerEnum::Normal);
    ui->Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);

    node = CardNode("Equipment");
    auto* piece = node->AddComponent<DropEquipmentCardView>();
    piece->StarNodes = Stars(node, "Stars");
    piece->SetData("w5");
    h.StepFrames(2);
    EXPECT_EQ(Lit(piece->StarNodes), 5);
    Tap("Equipment");
    EXPECT_EQ(Opened(), std::vector<std::string>{"EquipmentDetailPopupView"});
    auto pieceParam = ParamOf<EquipmentDetailPopupViewIps>("EquipmentDetailPopupView");
    ASSERT_NE(pieceParam, nullptr);
    // The pop-up serves several modes, so the mode is checked along with the record id.
    EXPECT_EQ(pieceParam->ShowType, EquipmentDetailPopupViewShowType::DisplayMode);
    EXPECT_EQ(pieceParam->BaseId, "w5");
    ui->Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);

    // The item card's tip is the item's, with its stars; a second binding replaces the first.
    DropItemCardView* item = ItemCard();
    item->SetData("axe", 1);
    item->SetData("gem", 1);
    h.StepFrames(2);
    Tap("Item");
    const auto tip = Tip("ItemFloatView");
    ASSERT_TRUE(tip.has_value());
    // The axe was bound first, so "Gem" proves that the tap uses the later binding.
    EXPECT_EQ(tip->first, "Gem");
}

TEST_F(CampaignCardsTest, AnIdItsTableLacksIsLoggedOnceAndTheCardShowsNothing) {
    // Capture starts before any binding, and its count runs through the whole test: one error
    // after the item, three at the end.
    testsupport::LogCapture log;
    DropItemCardView* item = ItemCard();
    // A valid item is drawn first, so the blank stars, number and icon checked later prove that
    // the card was cleared and not merely never filled.
    item->SetData("axe", 3);
    h.StepFrames(2);
    item->SetData("lost_item", 3);
    h.StepFrames(2);
    // A later refresh of the same binding reports nothing more.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("not found data with Id:lost_item"));
    EXPECT_EQ(Lit(item->StarNodes), 0);
    EXPECT_EQ(item->NumberText->text, "");
    EXPECT_EQ(item->IconSpriteRenderer->sprite.address, "");
    Tap("Item");
    EXPECT_FALSE(Tip("ItemFloatView").has_value());

    DropHeroCardView* hero = HeroCard();
    hero->SetData("nobody");
    MonsterCardView* monster = MonsterCard();
    // The mode does exist, so the monster id is the single miss this card can report.
    monster->SetData("nothing", "mode_hard");
    h.StepFrames(2);
    // The item's one error plus one each for the hero and the monster.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("not found data with Id:nobody"));
    EXPECT_TRUE(log.Contains("not found data with Id:nothing"));
    Tap("Monster");
    EXPECT_FALSE(Tip("MonsterFloatView").has_value());
}

}  // namespace
