/*
 * Tests the widgets that show a price or a requirement: a buy button, a row of cost cells and a
 * row of constraint icons. A shared fixture sets up the engine, the language texts and the static
 * player, and a derived fixture per widget builds the nodes and supplies the sprites or templates
 * they load. Each test sets the player's holdings where they matter, feeds the widget a cost or
 * constraint, mostly parsed from JSON, and compares the resulting texts, colours, sprite addresses
 * or press events. Sprites and cells may arrive some frames after the request, so tests step the
 * engine before reading them. The player and the asset bundle state are static and are cleared
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/UiConstraintItem.h"
#include "ui/widgets/UiCost.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;

// Tests compare these colours with exact equality, which works because 0, 0.5 and 1 are held
// exactly by a float. The first two must match the button's own defaults; the cost cells are given
// all three through their template.
constexpr engine::Color kAdequate{0, 1, 0, 1};
constexpr engine::Color kInsufficient{1, 0, 0, 1};
constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

// Base of the fixtures below. A derived SetUp calls this one first, because it adds its sprites
// and nodes to the content and scene prepared here.
struct CostFixture : ::testing::Test {
    // Must stay declared before scene: members are initialised in declaration order, and scene's
    // initialiser already calls h.Engine().
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");

    void SetUp() override {
        RegisterUiWidgetTypes();
        // The bundle manager keeps static state, so it is reset before the content is filled as
        // well as in TearDown; a test then starts the same way whatever ran before it in the
        // process.
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Cells() recognises a grey icon by its material being set, and this entry supplies the
        // grey material under the path the effect helper names.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        // The button tests expect both texts: "Free" as the amount of a zero cost, and "Get more"
        // as the label when no caption is given and the player holds too little.
        testsupport::LoadLanguage({"ui_free=Free\nui_insufficient_cost=Get more\n"});
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        AssetBundleManager::ResetStaticFields();
    }

    // The player holding the food, gems and stones.
    void Hold(int64_t food, int64_t gems, int32_t stones = 0) {
        // Each call builds a whole new player, so an amount from an earlier Hold does not carry
        // over: Hold(100, 0, 5) followed by Hold(9999, 0) leaves 0 stones, not 5. Gems sit under
        // channel_gem as the free part, while stones are an ordinary item entry keyed by its id.
        const Json player{{"food", food},
                          {"channel_gem", {{"free", gems}}},
                          {"items", {{"stone", {{"id", "stone"}, {"num", stones}, {"flag", 0}}}}}};
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(player.dump());
    }
};

// ---- The cost button ----

struct CostButtonTest : CostFixture {
    // These pointers do not own anything; the nodes and components belong to the scene.
    CostButton* button = nullptr;
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
    // Receives one entry per CostAction call: the result, the shortfall and the resource. The
    // shortfall is the need minus the holding, so it is negative when the player has more than
    // enough.
    std::vector<std::tuple<CostResult, int32_t, PlayerResourceEnum>> presses;

    void SetUp() override {
        CostFixture::SetUp();
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
        engine::Node* root = scene->CreateRoot("Buy");
        // The node stays inactive until its fields and listener are assigned, so the widget never
        // becomes active with null references.
        root->SetActive(false);
        button = root->AddComponent<CostButton>();
        button->BuyBtn = root->CreateChild("Button")->AddComponent<engine::Button>();
        button->BtnText = label = root->CreateChild("Label")->AddComponent<engine::Text>();
        button->CostResourceIcon = icon = root->CreateChild("Icon")->AddComponent<engine::Image>();
        button->CostResourceNum = amount = root->CreateChild("Amount")->AddComponent<engine::Text>();
        // The lambda captures the fixture and writes to presses, so the button must not raise the
        // action after the fixture is gone.
        button->CostAction.Add([this](CostResult result, int32_t shortfall, PlayerResourceEnum resource) {
            presses.emplace_back(result, shortfall, resource);
        });
        root->SetActive(true);
    }
    // Taps the button by its scene path, steps one frame so the tap is handled, and returns what
    // the listener heard. The list is cleared first, so the count covers this tap alone and
    // catches both a lost press and a doubled one.
    std::tuple<CostResult, int32_t, PlayerResourceEnum> Press() {
        presses.clear();
        h.Tap("Buy/Button");
        h.Step();
        EXPECT_EQ(presses.size(), 1u);
        // EXPECT_EQ does not stop the function, and back() on an empty vector is undefined, so a
        // lost press returns a placeholder. Its resource is None, which matches none of the
        // expected Gem tuples.
        return presses.empty() ? std::tuple{CostResult::Success, 0, PlayerResourceEnum::None} : presses.back();
    }
};

// Runs one button through too little, more than enough, exactly enough and free. With a need of
// 100, holding 40 gives a shortfall of 60 and fails, holding 250 gives -150 and succeeds, and
// holding exactly 100 already counts as enough.
TEST_F(CostButtonTest, TheAmountColourAndThePressFollowWhatThePlayerHolds) {
    struct Case {
        int32_t need;
        int64_t held;
        std::string shown;
        engine::Color colour;
        CostResult result;
        int32_t shortfall;
    };
    const Case cases[] = {
        {100, 40, "100", kInsufficient, CostResult::Failed, 60},
        {100, 250, "100", kAdequate, CostResult::Success, -150},
        {100, 100, "100", kAdequate, CostResult::Success, 0},
        {0, 40, "Free", kAdequate, CostResult::Success, -40},
    };
    EXPECT_EQ(button->EnoughColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(button->NotEnoughColor, (engine::Color{1, 0, 0, 1}));
    for (const Case& c : cases) {
        // Need and holding are packed into one number to identify a failing case: 100 needed with
        // 40 held is traced as 100040.
        SCOPED_TRACE(c.need * 1000 + c.held);
        Hold(0, c.held);
        // The same button serves all cases, so SetData must also undo the previous state. The free
        // case comes last and is the one that hides nodes.
        button->SetData(PlayerResourceEnum::Gem, c.need, "Speed up");
        h.StepFrames(3);
        EXPECT_EQ(amount->text, c.shown);
        EXPECT_EQ(amount->color, c.colour);
        EXPECT_EQ(label->text, "Speed up");
        // A zero cost hides the label and the icon.
        EXPECT_EQ(label->GetNode()->ActiveSelf(), c.need != 0);
        EXPECT_EQ(icon->GetNode()->ActiveSelf(), c.need != 0);
        // The sprite is checked only while the icon is shown, because a free cost has no icon to
        // look at.
        if (c.need != 0) {
            EXPECT_EQ(icon->sprite.address, "Common/Sprites/CommonIconAttr/AttrGem");
        }
        EXPECT_EQ(Press(), std::tuple(c.result, c.shortfall, PlayerResourceEnum::Gem));
    }
}

// Separates the two moments at which the holding is read. The colour is computed by SetData or
// Refresh and then stays, while a press reads the player again, so a gain of gems makes the press
// succeed even though the amount is still drawn in red.
TEST_F(CostButtonTest, APressReadsTheHoldingThenWhileTheColourWaitsForRefresh) {
    Hold(0, 40);
    button->SetData(PlayerResourceEnum::Gem, 100, std::nullopt);
    EXPECT_EQ(label->text, "Get more");
    // An empty caption is treated like a missing one, so both fall back to the text for an
    // insufficient cost.
    button->SetData(PlayerResourceEnum::Gem, 100, "");
    EXPECT_EQ(label->text, "Get more");

    Hold(0, 500);
    EXPECT_EQ(amount->color, button->NotEnoughColor);
    // 100 needed minus the 500 now held gives -400; the 40 held at SetData plays no part.
    EXPECT_EQ(Press(), std::tuple(CostResult::Success, -400, PlayerResourceEnum::Gem));
    button->Refresh();
    EXPECT_EQ(amount->color, button->EnoughColor);

    // A disabled button hears no press; enabled again, it does once.
    button->GetNode()->SetActive(false);
    // Press() expects exactly one event, so a listener left behind by the deactivation and added
    // again here would show up as two.
    button->GetNode()->SetActive(true);
    EXPECT_EQ(Press(), std::tuple(CostResult::Success, -400, PlayerResourceEnum::Gem));
}

// In the cost JSON, "c" marks an entry that is consumed and "p-gem" names the resource, so the
// first item means 70 gems. With 40 held, the press fails with 30 missing.
TEST_F(CostButtonTest, ACostItemSetsTheButtonOnlyWhenItConsumes) {
    Hold(0, 40);
    button->SetData(CostItem::Create(Json::parse(R"(["c", ["p-gem", 70]])")), "Buy");
    EXPECT_EQ(button->Resource(), PlayerResourceEnum::Gem);
    EXPECT_EQ(button->NeedNumber(), 70);
    EXPECT_EQ(amount->text, "70");
    EXPECT_EQ(Press(), std::tuple(CostResult::Failed, 30, PlayerResourceEnum::Gem));

    // A condition or no item leaves the button as it was.
    button->SetData(CostItem::Create(Json::parse(R"(["t", [60]])")), "Wait");
    button->SetData(std::shared_ptr<CostItem>(), "None");
    EXPECT_EQ(button->NeedNumber(), 70);
    EXPECT_EQ(label->text, "Buy");

    // An amount beyond 32 bits is the narrowing's error, and the button keeps its cost.
    EXPECT_THROW(button->SetData(CostItem::Create(Json::parse(R"(["c", ["p-gem", 3000000000]])")), "Buy"),
                 OverflowException);
    // 3000000000 is above the int32_t maximum of 2147483647. The exception must leave SetData
    // before the need is stored, or the button would show one cost and charge by another.
    EXPECT_EQ(button->NeedNumber(), 70);
}

// ---- The cost row ----

struct CostRowTest : CostFixture {
    testsupport::PlayerDesignData data;
    // The row and its content node live in the scene. The cells are created by the row under
    // content, and Cells() reads them from there.
    UiCost* row = nullptr;
    engine::Node* content = nullptr;

    void SetUp() override {
        CostFixture::SetUp();
        // The row shows an item's icon from its design data, so the stone needs a record with an
        // icon path. The record is added before Load, and "Icons/Stone" must also exist as a
        // sprite.
        Json stone = testsupport::ItemRow("stone");
        stone["icon_path"] = "Icons/Stone";
        data.Add("Item", stone);
        data.Load();
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrFood", "sprite");
        h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
        h.Content().Put("Icons/Stone", "sprite");
        // Resources and items use separate templates whose root nodes carry different names; the
        // late arrival test looks for leftover cells by the name "Resource".
        h.Content().Put("Cost/Templates/Resource", CellTemplate("Resource"));
        h.Content().Put("Cost/Templates/Item", CellTemplate("Item"));
        row = scene->CreateRoot("Row")->AddComponent<UiCost>();
        content = row->GetNode()->CreateChild("Content");
        row->Content = content;
        row->ResourceTemplatePath = "Cost/Templates/Resource";
        row->ItemTemplatePath = "Cost/Templates/Item";
    }

    // Builds the JSON text of a cell prefab: a root with a UiCostItem and three children for the
    // icon, the needed amount and the held amount. The "ref" strings join a child's name and its
    // component type, so both must match the children listed at the end, and Cells() finds the
    // children by the same names.
    static std::string CellTemplate(const std::string& name) {
        auto colour = [](engine::Color c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; };
        const Json cell{{"type", "UiCostItem"},
                        {"fields",
                         {{"AdequateColor", colour(kAdequate)},
                          {"InsufficientColor", colour(kInsufficient)},
                          {"GrayColor", colour(kGray)},
                          {"Image", {{"ref", "Icon#engine::Image"}}},
                          {"RequireValueText", {{"ref", "Need#engine::Text"}}},
                          {"HaveValueText", {{"ref", "Have#engine::Text"}}}}}};
        // Json::array is spelled out because nlohmann::json may read a braced list as an object;
        // the components must be a list even when there is just one.
        auto child = [](const char* n, const char* type) {
            return Json{{"name", n}, {"components", Json::array({Json{{"type", type}}})}};
        };
        return Json{{"format", "template/1"},
                    {"root",
                     {{"name", name},
                      {"components", Json::array({cell})},
                      {"children", Json::array({child("Icon", "engine::Image"), child("Need", "engine::Text"),
                                                child("Have", "engine::Text")})}}}}
            .dump();
    }

    // What a cell displays, as one comparable value. The defaulted operator== lets whole vectors
    // be compared, so a wrong number or order of cells fails as well as a wrong text.
    struct Shown {
        std::string need;
        std::string have;
        engine::Color colour;
        std::string icon;
        bool grey;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::vector<Shown> Cells() const {
        std::vector<Shown> cells;
        for (engine::Node* cell : content->Children()) {
            // A cell queued for destruction is still among the children until the engine removes
            // it, so it is skipped here to count only the cells that stay.
            if (cell->DestroyQueued()) continue;
            const auto* need = cell->Find("Need")->GetComponent<engine::Text>();
            const auto* have = cell->Find("Have")->GetComponent<engine::Text>();
            const auto* icon = cell->Find("Icon")->GetComponent<engine::Image>();
            cells.push_back({need->text, have->text, need->color, icon->sprite.address, icon->material != nullptr});
            // Shown keeps a single colour, so this check makes sure the held amount is drawn in
            // the same one as the needed amount.
            EXPECT_EQ(have->color, need->color);
        }
        return cells;
    }
    static std::shared_ptr<Cost> Make(const char* json) { return std::make_shared<Cost>(Json::parse(json)); }
};

// Of four entries only the two consuming ones get a cell; "t" and "b" are passed over. Food needs
// 500 with 100 held and is insufficient, stones need 3 with 5 held and are adequate.
TEST_F(CostRowTest, OneCellPerConsumedResourceOrItemColouredByTheHoldingReadAtTheRequest) {
    Hold(100, 0, 5);
    row->Init(Make(R"([["c", ["p-food", 500]], ["c", ["i-stone", 3]], ["t", [60]], ["b", ["p-food", 1, 5]]])"), false);
    Hold(9999, 0, 0);  // too late: the cells show what was held when they were asked for
    h.StepFrames(4);
    EXPECT_EQ(Cells(),
              (std::vector<Shown>{{"500", "100", kInsufficient, "Common/Sprites/CommonIconAttr/AttrFood", false},
                                  {"3", "5", kAdequate, "Icons/Stone", false}}));

    // Grey draws every cell and icon grey whatever is held; the rebuild replaces the old cells.
    row->Init(Make(R"([["c", ["p-food", 500]], ["c", ["i-stone", 3]]])"), true);
    // The player now holds 9999 food and no stones, so without grey the first cell would be
    // adequate and the second insufficient; grey overrides both.
    h.StepFrames(4);
    EXPECT_EQ(Cells(), (std::vector<Shown>{{"500", "9999", kGray, "Common/Sprites/CommonIconAttr/AttrFood", true},
                                           {"3", "0", kGray, "Icons/Stone", true}}));

    row->ClearAll();
    h.Step();
    EXPECT_TRUE(Cells().empty());
}

// Both Init calls run before any frame is stepped, so the first one's cell is still loading when
// the second replaces it. A result that arrives for an outdated request has to be dropped, or the
// row would show the food cost beside the gem cost.
TEST_F(CostRowTest, OnlyTheLastInitsCellsStayWhenAnEarlierOnesArriveLate) {
    Hold(100, 10);
    row->Init(Make(R"([["c", ["p-food", 500]]])"), false);
    row->Init(Make(R"([["c", ["p-gem", 7]]])"), false);
    h.StepFrames(4);
    EXPECT_EQ(Cells(), (std::vector<Shown>{{"7", "10", kAdequate, "Common/Sprites/CommonIconAttr/AttrGem", false}}));
    // The late cell is destroyed, not left in the scene.
    h.Step();
    size_t cellsInScene = 0;
    // A cell that was instantiated but not placed under the content node would sit at the scene
    // root under its template's name, where Cells() cannot see it.
    for (engine::Node* root : scene->RootNodes()) cellsInScene += root->Name() == "Resource" ? 1 : 0;
    EXPECT_EQ(cellsInScene, 0u);

    // A clear also drops the cells still on their way.
    row->Init(Make(R"([["c", ["p-gem", 7]]])"), false);
    row->ClearAll();
    h.StepFrames(4);
    EXPECT_TRUE(Cells().empty());
}

// Two kinds of unknown name are treated differently: "p-world_energy" is skipped with a warning
// and the gem entry after it still gets its cell, while "i-nothing" makes Init itself throw,
// before any frame is stepped.
TEST_F(CostRowTest, AnAttributeNamingNoResourceIsSkippedWithAWarningAndAnUnknownItemIsAnError) {
    Hold(100, 10);
    // Created before Init so that the warning raised during the call or the following frames is
    // captured.
    testsupport::LogCapture log;
    row->Init(Make(R"([["c", ["p-world_energy", 5]], ["c", ["p-gem", 7]]])"), false);
    h.StepFrames(4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "world_energy"));
    EXPECT_EQ(Cells().size(), 1u);

    EXPECT_THROW(row->Init(Make(R"([["c", ["i-nothing", 1]]])"), false), KeyNotFoundException);
}

// ---- Constraints ----

struct ConstraintTest : CostFixture {
    UiConstraintItem* row = nullptr;
    void SetUp() override {
        CostFixture::SetUp();
        engine::Node* config = scene->CreateRoot("CardArt");
        // Realm icon addresses begin with this prefix, for example "Hero/Realms/" followed by
        // "SmallRealmShu".
        config->AddComponent<HeroResourceConfig>()->HeroRealmPath = "Hero/Realms/";
        engine::Node* root = scene->CreateRoot("Constraint");
        row = root->AddComponent<UiConstraintItem>();
        row->ConstraintIconContent = root->CreateChild("Icons");
        engine::Node* prototype = root->CreateChild("IconTemplate");
        // The template is the pattern for the icons and is not meant to be seen, so it stays
        // inactive.
        prototype->SetActive(false);
        auto* icon = prototype->AddComponent<UiConstraintIcon>();
        icon->Icon = prototype->AddComponent<engine::Image>();
        row->IconTemplate = icon;
        for (const char* sprite : {"ImageCharacter/HeroDetail10/HeroAttrStarQualityFan10",
                                   "ImageCharacter/HeroDetail10/HeroAttrStarQualityLiang10",
                                   "ImageCharacter/HeroDetail10/HeroAttrStarQualityMing10",
                                   "ImageCharacter/HeroDetail10/HeroAttrStarQualityShen10", "Hero/Realms/SmallRealmShu",
                                   "Hero/Realms/SmallRealmQun", "Common/Sprites/CommonElementIconRed",
                                   "Common/Sprites/CommonElementIconYellow"})
            h.Content().Put(sprite, "sprite");
    }
    // Returns the sprite addresses of the active icons in row order, so the tests check the order
    // too.
    std::vector<std::string> Shown() const {
        std::vector<std::string> icons;
        for (const auto& icon : row->Icons())
            if (icon->GetNode()->ActiveSelf()) icons.push_back(icon->Icon->sprite.address);
        return icons;
    }
};

// A star limit of 5 lists qualities 2, 3, 4 and 5, giving four icons, and a limit of 1 ends before
// the first of them. Realms and elements keep the order of the JSON: [3, 1] shows red for 3, then
// yellow for 1. The "ts" constraint has no icons and leaves the row empty.
TEST_F(ConstraintTest, AStarLimitShowsTheQualitiesFromTwoAndRealmsShowTheirSmallIcons) {
    h.Engine().GetSettings().SetInt("SystemLanguage", 10);
    struct Case {
        const char* constraint;
        std::vector<std::string> icons;
    };
    const std::string q = "ImageCharacter/HeroDetail10/HeroAttrStarQuality";
    const Case cases[] = {
        {R"(["hs", {"star": 5}])", {q + "Fan10", q + "Liang10", q + "Ming10", q + "Shen10"}},
        {R"(["hs", {"star": 1}])", {}},
        {R"(["hr", {"realm": [2, 4]}])", {"Hero/Realms/SmallRealmShu", "Hero/Realms/SmallRealmQun"}},
        {R"(["he", {"element": [3, 1]}])",
         {"Common/Sprites/CommonElementIconRed", "Common/Sprites/CommonElementIconYellow"}},
        {R"(["ts", {"star": 3}])", {}},
    };
    for (const Case& c : cases) {
        row->SetData(ConstraintItem::Create(Json::parse(c.constraint)));
        h.StepFrames(3);
        EXPECT_EQ(Shown(), c.icons) << c.constraint;
    }
    // Icons are pooled: the empty row returned every icon made so far, and the next row takes them out again.
    EXPECT_EQ(h.Engine().Pool().Container()->ChildCount(), 4u);
    // The cases needed 4, 0, 2, 2 and 0 icons, so reuse means no more than four were ever made.
    // Taking four out again must empty the pool container.
    row->SetData(ConstraintItem::Create(Json::parse(R"(["hs", {"star": 5}])")));
    EXPECT_EQ(h.Engine().Pool().Container()->ChildCount(), 0u);
    EXPECT_EQ(row->Icons().size(), 4u);
}

// The language picks both the folder and the suffix: 40 and 41 use the 40 set, while 6 and 10 use
// the 10 set. Qualities 1 and 2 appear as Fan, 3 to 5 have names of their own, and 0 and 6 give an
// empty address.
TEST_F(ConstraintTest, TheQualityIconAddressFollowsTheLanguage) {
    struct Case {
        int32_t language;
        int32_t quality;
        std::string address;
    };
    const Case cases[] = {
        {10, 3, "ImageCharacter/HeroDetail10/HeroAttrStarQualityLiang10"},
        {41, 3, "ImageCharacter/HeroDetail40/HeroAttrStarQualityLiang40"},
        {40, 1, "ImageCharacter/HeroDetail40/HeroAttrStarQualityFan40"},
        {6, 2, "ImageCharacter/HeroDetail10/HeroAttrStarQualityFan10"},
        {10, 4, "ImageCharacter/HeroDetail10/HeroAttrStarQualityMing10"},
        {10, 5, "ImageCharacter/HeroDetail10/HeroAttrStarQualityShen10"},
        {10, 6, ""},
        {10, 0, ""},
    };
    for (const Case& c : cases) {
        h.Engine().GetSettings().SetInt("SystemLanguage", c.language);
        EXPECT_EQ(UiConstraintIcon::GetHeroQualityIconPath(c.quality), c.address) << c.language << " " << c.quality;
    }
}

}  // namespace
