// The small card widgets: the star row, the brief hero card of a battle-log row, the detail button and the
// troop attribute row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/game/AwardItem.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/BriefHeroCardView.h"
#include "ui/cards/CommonStar.h"
#include "ui/cards/HeroAndTroopShowButton.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace card_widgets_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Creates a new child of the parent on each call, so asking twice for the same name makes a second
// node rather than finding the first.
template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

// Shared base of the widget tests. The scene is created from the harness in its own initialiser,
// so h has to stay declared above it. Fixtures that override SetUp or TearDown call the base
// versions: SetUp first, before they add their own content, and TearDown last, after they have
// dropped their own static state.
struct CardWidgetsTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Cards");

    // The asset manager keeps static state that outlives the harness of a single test, so it is
    // reset on both sides of each test. The sprite atlas asset is put as an empty JSON object,
    // which means no test here starts with an atlas entry.
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    }
    void TearDown() override {
        AssetBundleManager::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
};

// Five star nodes are handed to the row as references, and the tests read back their active flags.
// The number asked for is clamped by the stars there are: below zero shows none, above five shows
// all five.
TEST_F(CardWidgetsTest, AStarRowShowsTheFirstNumberOfStars) {
    CommonStar* row = scene->CreateRoot("Stars")->AddComponent<CommonStar>();
    for (int i = 0; i < 5; ++i) row->Stars.emplace_back(row->GetNode()->CreateChild("Star" + std::to_string(i)));
    struct Case {
        int32_t number;
        std::vector<bool> shown;
    };
    // One row serves all the cases, so their order matters: each call has to undo the one before.
    // After 9 has lit all five stars, -2 must switch every one off, and 1 must then light the
    // first alone. A version that only switched stars on would fail at -2.
    const Case cases[] = {
        {0, {false, false, false, false, false}}, {3, {true, true, true, false, false}},
        {9, {true, true, true, true, true}},      {-2, {false, false, false, false, false}},
        {1, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        row->ShowStars(c.number);
        std::vector<bool> shown;
        for (const engine::NodeRef& star : row->Stars) shown.push_back(star->ActiveSelf());
        EXPECT_EQ(shown, c.shown) << c.number;
    }
}

// Adds the design data and sprites a brief card needs: a Red hero "red" and a Green monster
// "ogre". Their elements differ so that a test can tell from the background and border which of
// the two the card was drawn from.
struct BriefHeroCardTest : CardWidgetsTest {
    PlayerDesignData data;

    void SetUp() override {
        CardWidgetsTest::SetUp();
        // The config component holds the path prefixes, and the card completes them with the
        // element's name: "HeroAvatarBg/" and Red give "HeroAvatarBg/Red". The addresses put below
        // have to follow the same pattern.
        auto* config = scene->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        config->HeroCardAvatarBgPath = "HeroAvatarBg/";
        config->ArenaHeroCardFramePath = "ArenaFrame/";
        for (const char* address : {"HeroAvatarBg/Red", "ArenaFrame/Red", "HeroAvatarBg/Green", "ArenaFrame/Green",
                                    "Avatars/hero", "Avatars/monster", BriefHeroCardView::DefaultAvatar})
            h.Content().Put(address, "sprite");
        data.AddHeroBasics();
        // The rows are added before data.Load(), which comes last. The avatar is set on the row by
        // hand so that it matches one of the sprite addresses put above.
        Json hero = PlayerDesignData::HeroRow("red", 4, "0", static_cast<int32_t>(ElementEnum::Red));
        hero["avatar"] = "Avatars/hero";
        data.Add("Hero", hero);
        data.Add("HeroAttributes", Json{{"id", "attr_monster"},
                                        {"name", "attr_monster"},
                                        {"attr_formulas", Json::array({Json::array({"1", "1", "1"})})}});
        Json monster = testsupport::MonsterRow("ogre", ElementEnum::Green, 1);
        monster["avatar"] = "Avatars/monster";
        data.Add("Monster", monster);
        data.Load();
    }

    // Builds a card wired by hand, without a template. Empty and Info are siblings under the
    // card's root, and the three images sit under Info, so hiding Info hides them as well. Every
    // card's root has the same name, "Brief".
    BriefHeroCardView* Card() {
        engine::Node* root = scene->CreateRoot("Brief");
        auto* card = root->AddComponent<BriefHeroCardView>();
        card->EmptyContent = root->CreateChild("Empty");
        engine::Node* info = root->CreateChild("Info");
        card->InfoContent = info;
        card->Avatar = Part<engine::Image>(info, "Avatar");
        card->BgImg = Part<engine::Image>(info, "Bg");
        card->BorderImg = Part<engine::Image>(info, "Border");
        return card;
    }

    // Sets just the base id. The rest has to come from the design table, so an id with no row
    // there, such as "gone", gives a hero that exists but cannot be looked up.
    static std::shared_ptr<HeroInfo> Hero(const std::string& baseId) {
        auto hero = std::make_shared<HeroInfo>();
        hero->BaseId = baseId;
        return hero;
    }
    static std::shared_ptr<MonsterInfo> Monster(const std::string& id) {
        return std::make_shared<MonsterInfo>(id, 1, 1, std::nullopt, "");
    }
    // Takes the hero first and the monster second, while the EnemyInfo constructor wants the
    // monster before the hero. Either may be null.
    static std::shared_ptr<EnemyInfo> Enemy(std::shared_ptr<HeroInfo> hero, std::shared_ptr<MonsterInfo> monster) {
        return std::make_shared<EnemyInfo>(0, 0, "", std::move(monster), std::move(hero), nullptr);
    }
};

// Separates two kinds of absence. A null record empties the slot; a record whose id is not in the
// table still counts as filled, shows the default avatar and gets no background or border. An
// enemy is drawn from its hero if it has one and from its monster otherwise.
TEST_F(BriefHeroCardTest, EachFormShowsItsAvatarOnTheArtOfItsElementOrTheDefaultAvatar) {
    struct Case {
        const char* what;
        std::function<void(BriefHeroCardView*)> set;
        bool filled;
        std::string avatar, bg, border;
    };
    const std::string none;
    const std::string fallback = BriefHeroCardView::DefaultAvatar;
    // The enemy hero case passes both "red" and "ogre" and expects the Red art, which proves that
    // the hero takes precedence. The enemy monster case passes the same "ogre" without a hero and
    // gets the Green art.
    const Case cases[] = {
        {"a hero", [](BriefHeroCardView* c) { c->SetHeroData(Hero("red")); }, true, "Avatars/hero", "HeroAvatarBg/Red",
         "ArenaFrame/Red"},
        {"a hero missing from the table", [](BriefHeroCardView* c) { c->SetHeroData(Hero("gone")); }, true, fallback,
         none, none},
        {"no hero", [](BriefHeroCardView* c) { c->SetHeroData(nullptr); }, false, none, none, none},
        {"an enemy hero", [](BriefHeroCardView* c) { c->SetEnemyData(Enemy(Hero("red"), Monster("ogre"))); }, true,
         "Avatars/hero", "HeroAvatarBg/Red", "ArenaFrame/Red"},
        {"an enemy monster", [](BriefHeroCardView* c) { c->SetEnemyData(Enemy(nullptr, Monster("ogre"))); }, true,
         "Avatars/monster", "HeroAvatarBg/Green", "ArenaFrame/Green"},
        {"an enemy monster missing from the table",
         [](BriefHeroCardView* c) { c->SetEnemyData(Enemy(nullptr, Monster("gone"))); }, true, fallback, none, none},
        {"no enemy", [](BriefHeroCardView* c) { c->SetEnemyData(nullptr); }, false, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh card for each case keeps a sprite set by an earlier case from passing for this
        // one's, above all where no background or border is expected.
        BriefHeroCardView* card = Card();
        c.set(card);
        // Sprites arrive some frames after the set call, so the addresses are read after stepping.
        h.StepFrames(3);
        EXPECT_EQ(card->EmptyContent->ActiveSelf(), !c.filled);
        EXPECT_EQ(card->InfoContent->ActiveSelf(), c.filled);
        EXPECT_EQ(card->Avatar->sprite.address, c.avatar);
        EXPECT_EQ(card->BgImg->sprite.address, c.bg);
        EXPECT_EQ(card->BorderImg->sprite.address, c.border);
        // The old root goes before the next card is made; the step lets the destruction take
        // effect.
        h.Engine().Destroy(card->GetNode());
        h.Step();
    }
}

// SetMonsterData on its own fills in the art but does not switch between the Empty and Info
// contents. The null hero first puts the slot in its empty state, so a switch by the monster call
// would be visible. The avatar still changes, although its parent is hidden.
TEST_F(BriefHeroCardTest, AMonsterAloneLeavesTheSlotContentsAsTheyAre) {
    BriefHeroCardView* card = Card();
    card->SetHeroData(nullptr);
    card->SetMonsterData(Monster("ogre"));
    h.StepFrames(3);
    EXPECT_TRUE(card->EmptyContent->ActiveSelf());
    EXPECT_FALSE(card->InfoContent->ActiveSelf());
    EXPECT_EQ(card->Avatar->sprite.address, "Avatars/monster");
}

TEST_F(BriefHeroCardTest, TheArtIsReleasedWithItsImages) {
    BriefHeroCardView* card = Card();
    card->SetHeroData(Hero("red"));
    h.StepFrames(3);
    // Proves that the sprite is really held before the card goes; without this a count of 0 at the
    // end could also mean that it was never loaded.
    ASSERT_EQ(h.Assets().RefCount("ArenaFrame/Red", engine::AssetKind::Sprite), 1);
    h.Engine().Destroy(card->GetNode());
    h.Step();
    // Comes after the destroy and its step, because by then the images no longer hold their
    // sprites and the unused bundles can be let go.
    AssetBundleManager::UnloadNotUsedBundles();
    for (const char* address : {"Avatars/hero", "HeroAvatarBg/Red", "ArenaFrame/Red"})
        EXPECT_EQ(h.Assets().RefCount(address, engine::AssetKind::Sprite), 0) << address;
}

// Stubs both detail screens, so a test can see which one a tap opened and read the parameter it
// was given.
struct DetailButtonTest : CardWidgetsTest {
    testsupport::UiFixture ui{h};
    PlayerDesignData data;

    void SetUp() override {
        CardWidgetsTest::SetUp();
        ui.AddScreenTemplate("HeroDetailPage");
        ui.AddScreenTemplate("TroopDetailPageViewNew");
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.Load();
        h.Step();
    }

    // The node is kept inactive until the flag, the id and the engine button are all assigned. The
    // component attaches its click listener on activation, so activating earlier would find no
    // button to attach to. The node's name is the one TapAndSettle taps.
    HeroAndTroopShowButton* Button(bool isHero, const std::string& baseId) {
        engine::Node* node = scene->CreateRoot("Detail");
        node->SetActive(false);
        auto* button = node->AddComponent<HeroAndTroopShowButton>();
        button->IsHero = isHero;
        button->BaseId = baseId;
        button->Button = node->AddComponent<engine::Button>();
        node->SetActive(true);
        return button;
    }
    // The screen does not open within the tap itself; the frames give it time to load and receive
    // its parameter.
    void TapAndSettle() {
        h.Tap("Detail");
        h.StepFrames(3);
    }
    // Gives null when the screen was never opened, so callers assert on the result before reading
    // fields from it.
    template <class P>
    std::shared_ptr<P> Param(const std::string& screen) {
        testsupport::TestScreen* view = ui.Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
};

// With IsHero set, BaseId travels as the design's id. HeroId stays empty because no owned hero is
// involved, and ShowType asks for the display at maximum.
TEST_F(DetailButtonTest, AHeroButtonOpensTheDesignsDetailPage) {
    Button(true, "h5");
    TapAndSettle();
    auto param = Param<HeroDetailPageViewIps>("HeroDetailPage");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ShowType, HeroDetailShowType::DisplayMaxMode);
    EXPECT_EQ(param->BaseId, "h5");
    EXPECT_EQ(param->HeroId, "");
    EXPECT_EQ(param->HeroList, std::nullopt);
    EXPECT_EQ(param->LastPopupName, "");
    EXPECT_FALSE(param->IsPictorialBook);
}

// With IsHero unset, the same BaseId becomes the TroopId. Nothing else is filled in: the page gets
// no troop data and each of its option flags stays false.
TEST_F(DetailButtonTest, ATroopButtonOpensTheTroopDetailPageWithoutItsOptions) {
    Button(false, "t9");
    TapAndSettle();
    auto param = Param<TroopDetailPageViewParam>("TroopDetailPageViewNew");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->TroopId, "t9");
    EXPECT_EQ(param->TroopData, nullptr);
    EXPECT_FALSE(param->IsFromBag);
    EXPECT_FALSE(param->NotClick);
    EXPECT_FALSE(param->ShowLevelButton);
    EXPECT_FALSE(param->ShowMaxAttr);
}

// Follows the listener count through one cycle: 2 with the button's own and the added one, 0 after
// deactivation, 1 after activation. Deactivating clears the whole click event, so anything else
// that listens on this widget has to add itself again.
TEST_F(DetailButtonTest, TheButtonIsWiredOnlyWhileActiveAndOncePerActivation) {
    HeroAndTroopShowButton* button = Button(false, "t9");
    engine::Button* widget = button->Button.Get();
    // A listener another script added goes with the button's own when it is deactivated.
    widget->onClick.AddListener([] {});
    EXPECT_EQ(widget->onClick.ListenerCount(), 2u);
    button->GetNode()->SetActive(false);
    EXPECT_EQ(widget->onClick.ListenerCount(), 0u);
    button->GetNode()->SetActive(true);
    // Exactly one: the button's own listener is back, the added one is not. A count that grew with
    // each activation would make a single tap open the page several times.
    EXPECT_EQ(widget->onClick.ListenerCount(), 1u);
    TapAndSettle();
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("TroopDetailPageViewNew"));
}

// The level is used directly as an index into AttrValues. With {0, 15, 30}, level 1 gives "+15%"
// and level 2 gives "+30%"; level 3 is one past the last index, so the row falls back to "+0%" and
// logs an error.
TEST_F(CardWidgetsTest, AnAttributeRowShowsItsIconAndTheBonusAtTheLevel) {
    h.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + "Critical", "sprite");
    auto* row = scene->CreateRoot("Row")->AddComponent<AttributeItemView>();
    row->AttributeImage = Part<engine::Image>(row->GetNode(), "Icon");
    row->AttributeText = Part<engine::Text>(row->GetNode(), "Bonus");
    row->attrNameText = Part<engine::Text>(row->GetNode(), "Name");
    AttributeItem critical;
    critical.GdsEnumTroopAttr = GdsEnumTroopAttr::Critical;
    critical.AttrValues = std::vector<int32_t>{0, 15, 30};
    // Has a type but no values. That counts as a zero bonus, not as a mistake: the row shows "+0%"
    // and the error for a level out of range is not expected.
    AttributeItem empty;
    empty.GdsEnumTroopAttr = GdsEnumTroopAttr::Critical;

    testsupport::LogCapture log;
    struct Case {
        const AttributeItem* item;
        int32_t level;
        std::string bonus;
        bool error;
    };
    const Case cases[] = {
        {&critical, 1, "+15%", false},
        {&critical, 2, "+30%", false},
        {&empty, 1, "+0%", false},
        // A level past the design's values: the row shows no bonus and says why.
        {&critical, 3, "+0%", true},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that an error logged by one is not counted for the next.
        log.Clear();
        row->SetData(*c.item, c.level);
        h.StepFrames(2);
        EXPECT_EQ(row->AttributeText->text, c.bonus) << c.level;
        EXPECT_EQ(row->AttributeImage->sprite.address,
                  std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + "Critical");
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Critical has no value at level 3"), c.error) << c.level;
    }
    EXPECT_EQ(row->attrNameText->text, "") << "no name";
}

// Covers the row's other entry points in turn on a single row: the name lookup, the tip mapping,
// the placeholder form and the list adapter. Later checks build on the text left by earlier ones.
TEST_F(CardWidgetsTest, AnAttributeRowNamesItsAttributeAndShowsAPlaceholderOrTheDataLevel) {
    testsupport::LoadLanguage(
        {"ui_attack=Attack\nui_defense=Defence\nui_health=Health\nui_critical=Crit\n"
         "troop_health_title=Heal\ntroop_mana_title=Mana"});
    auto* row = scene->CreateRoot("Row")->AddComponent<AttributeItemView>();
    row->AttributeImage = Part<engine::Image>(row->GetNode(), "Icon");
    row->AttributeText = Part<engine::Text>(row->GetNode(), "Bonus");
    row->attrNameText = Part<engine::Text>(row->GetNode(), "Name");

    struct Case {
        GdsEnumTroopAttr type;
        const char* name;
        GameAttrEnum tip;
    };
    // Each type is checked against two separate mappings, the localised name and the attribute
    // whose tip is shown. The language keys do not all follow the enum names: HealBonus takes its
    // name from troop_health_title, while Health uses ui_health.
    const Case cases[] = {
        {GdsEnumTroopAttr::Attack, "Attack", GameAttrEnum::Attack},
        {GdsEnumTroopAttr::Defence, "Defence", GameAttrEnum::Denfense},
        {GdsEnumTroopAttr::Health, "Health", GameAttrEnum::Health},
        {GdsEnumTroopAttr::Critical, "Crit", GameAttrEnum::Critical},
        {GdsEnumTroopAttr::HealBonus, "Heal", GameAttrEnum::HealthBonus},
        {GdsEnumTroopAttr::Manabonus, "Mana", GameAttrEnum::ManaBonus},
    };
    for (const Case& c : cases) {
        row->GetAttrName(c.type);
        EXPECT_EQ(row->attrNameText->text, c.name);
        EXPECT_EQ(AttributeItemView::TipAttribute(c.type), c.tip) << c.name;
    }
    // Values outside the six above are refused with an exception in both mappings, not given a
    // blank name or a default tip. One check uses a value that is too high, the other a negative
    // one.
    EXPECT_THROW(row->GetAttrName(static_cast<GdsEnumTroopAttr>(6)), ArgumentOutOfRangeException);
    EXPECT_THROW(AttributeItemView::TipAttribute(static_cast<GdsEnumTroopAttr>(-1)), ArgumentOutOfRangeException);

    // The placeholder form: the icon and "+0%", the name untouched.
    h.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + "Health", "sprite");
    // A known old text shows that "+0%" is written by the call and was not there already.
    row->AttributeText->text = "old";
    row->SetData(GdsEnumTroopAttr::Health);
    h.StepFrames(2);
    EXPECT_EQ(row->AttributeText->text, "+0%");
    EXPECT_EQ(row->AttributeImage->sprite.address, std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + "Health");
    EXPECT_EQ(row->gdsEnumTroopAttr, GdsEnumTroopAttr::Health);

    // The data form, through the list adapter: bonus at the data's level and the name.
    auto defence = std::make_shared<AttributeItem>();
    defence->GdsEnumTroopAttr = GdsEnumTroopAttr::Defence;
    defence->AttrValues = std::vector<int32_t>{0, 4, 9};
    // The adapter sets bonus, name and type in one go. Level 2 of {0, 4, 9} is the third value,
    // hence "+9%".
    AttributeItemView::ProcessTroopCard(row, AttributeData{defence, 2});
    EXPECT_EQ(row->AttributeText->text, "+9%");
    EXPECT_EQ(row->attrNameText->text, "Defence");
    EXPECT_EQ(row->gdsEnumTroopAttr, GdsEnumTroopAttr::Defence);
    AttributeItemView::ProcessTroopCard(row, AttributeData{nullptr, 1});
    EXPECT_EQ(row->AttributeText->text, "+9%") << "a row without an attribute is left as it was";
    // The base TearDown does not reset the language, so the test does it here; otherwise the texts
    // loaded above would carry over into later tests.
    I18N::ResetStaticFields();
}

TEST_F(CardWidgetsTest, TheAttributeRowTemplateIsLoadedOnceAndForgottenOnReset) {
    // The template refers to its components by type name, so the types are registered before it is
    // loaded.
    RegisterUiWidgetTypes();
    RegisterUiCardTypes();
    // A minimal template: a root with the row component and one child with a text. The reference
    // "Bonus#engine::Text" names the child and then the component on it, and is resolved into the
    // row's AttributeText when the template is built.
    const Json root = {
        {"name", "AttributeItemView"},
        {"children", Json::array({{{"name", "Bonus"}, {"components", Json::array({{{"type", "engine::Text"}}})}}})},
        {"components", Json::array({{{"type", "AttributeItemView"},
                                     {"fields", {{"AttributeText", {{"ref", "Bonus#engine::Text"}}}}}}})}};
    h.Content().Put(AttributeItemView::TemplatePath, Json{{"format", "template/1"}, {"root", root}}.dump());
    // The delay makes the loading state observable: one step is too short for the template to
    // arrive, and the four frames that follow are enough.
    h.SetLatency(AttributeItemView::TemplatePath, 2);
    // Drops a row that an earlier test may have left cached, which would be handed over at once
    // and defeat the check for loading.
    AttributeItemView::ResetStaticFields();

    std::vector<AttributeItemView*> handed;
    AttributeItemView::TemplateAsync([&](AttributeItemView* row) { handed.push_back(row); });
    h.Step();
    EXPECT_TRUE(handed.empty()) << "still loading";
    h.StepFrames(4);
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_NE(handed[0], nullptr);
    // The reference in the template was resolved, not merely the component created.
    EXPECT_NE(handed[0]->AttributeText.Get(), nullptr);

    // Cached: handed over at once, the same row.
    AttributeItemView::TemplateAsync([&](AttributeItemView* row) { handed.push_back(row); });
    // No frame is stepped between the request and this check, so the callback must have run inside
    // the call.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1], handed[0]);

    // After the reset the template is asked for again.
    AttributeItemView::ResetStaticFields();
    AttributeItemView::TemplateAsync([&](AttributeItemView* row) { handed.push_back(row); });
    h.StepFrames(4);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_NE(handed[2], nullptr);
    // The cached row belongs to this test's engine, so it must not stay in the static cache once
    // the test ends.
    AttributeItemView::ResetStaticFields();
}

// Sets up what a tap on a row needs to bring up a real float tip: the tip's template, the common
// icons, the ViewHelper with its hooks, and the texts for one attribute.
struct AttributeTipTest : CardWidgetsTest {
    testsupport::UiFixture ui{h};

    void SetUp() override {
        CardWidgetsTest::SetUp();
        RegisterUiWidgetTypes();
        InstallViewHelperHooks();
        const Json root = {
            {"name", "NormalFloatView"},
            {"children", Json::array({{{"name", "Name"}, {"components", Json::array({{{"type", "engine::Text"}}})}},
                                      {{"name", "Desc"}, {"components", Json::array({{{"type", "engine::Text"}}})}}})},
            {"components",
             Json::array({{{"type", "engine::Image"}},
                          {{"type", "FloatView"},
                           {"fields",
                            {{"Name", {{"ref", "Name#engine::Text"}}}, {"Desc", {{"ref", "Desc#engine::Text"}}}}}}})}};
        h.Content().Put("Common/Templates/NormalFloatView", Json{{"format", "template/1"}, {"root", root}}.dump());
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        testsupport::LoadLanguage({"ui_critical=Critical hit\nui_critical_desc=Sometimes hits twice"});
        // Raised after the template, icons, ViewHelper and texts are in place, with a few frames
        // afterwards for the work it starts to finish.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(3);
    }
    void TearDown() override {
        // These hooks are static and would outlive the fixture, so they are cleared before the
        // base takes down the rest.
        FloatTarget::ShowSimpleFloatTip = nullptr;
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        I18N::ResetStaticFields();
        CardWidgetsTest::TearDown();
    }
};

// Runs the whole path from the tap to the tip: SetData stores the attribute, the click handler
// maps it to its tip, and the float view shows ui_critical as the name and ui_critical_desc as the
// description.
TEST_F(AttributeTipTest, TappingARowExplainsItsAttributeAndADisabledRowLosesItsHandlers) {
    engine::Node* node = scene->CreateRoot("Row");
    node->Rect().sizeDelta = {100, 40};
    // Kept inactive until the button is assigned, because the row attaches its click handler when
    // it is enabled.
    node->SetActive(false);
    auto* row = node->AddComponent<AttributeItemView>();
    row->Button = node->AddComponent<engine::Button>();
    node->AddComponent<engine::Image>();
    node->SetActive(true);
    row->SetData(GdsEnumTroopAttr::Critical);
    h.Tap("Row");
    h.StepFrames(2);
    engine::Node* tipNode = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_NE(tipNode, nullptr);
    auto* tip = tipNode->GetComponent<FloatView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tipNode->ActiveSelf());
    EXPECT_EQ(tip->Name->text, "Critical hit");
    EXPECT_EQ(tip->Desc->text, "Sometimes hits twice");

    // Disabling must remove the handler, as enabling adds one each time; otherwise the second
    // activation would leave two and a tap would ask for the tip twice.
    node->SetActive(false);
    EXPECT_EQ(row->Button->onClick.ListenerCount(), 0u);
    node->SetActive(true);
    EXPECT_EQ(row->Button->onClick.ListenerCount(), 1u) << "enabled again, one handler";
}

}  // namespace

}  // namespace card_widgets_test
