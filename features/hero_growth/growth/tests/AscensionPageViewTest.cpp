// The ascension page on a template built in code, with the real food pop-up and growth result screen: the
// Ascend button's state from the level and the item rows, the tap with a short resource, the hand-over to the
// result screen, the return to the hero detail page, and a hero without a further ascension.

#include "features/hero_growth/growth/AscensionPageView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/ColorUtil.h"
#include "platform/engine/Widgets.h"
#include "testsupport/FloatTips.h"
#include "testsupport/GameDataLoader.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Scene.h"
#include "ui/facade/ViewHelper.h"
#include "startup/loading/LoadingItemBase.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "net/CommandChangeInfo.h"
#include "player/UserData.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/UserDataChangeTypeEnum.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace ascension_page_view_test {

namespace {

// The food and iron pop-up with only its gem button.
std::string ShortagePopupTemplate() {
    using F = GrowthScreenFixture;
    // Reference paths run from the template's root, not from the node that holds the component:
    // CostButton sits on Gem and still names its button Gem/Buy.
    const Json buy = F::Node("Buy", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, 0);
    // The place 0, -300 takes the button away from the spot where Node puts things by default. Buy
    // lies at 0, 0 within Gem and so goes where Gem goes.
    const Json gem = F::Node("Gem", Json::array({{{"type", "CostButton"}, {"fields", {{"BuyBtn", F::RefTo("Gem/Buy#engine::Button")}}}}}),
                             Json::array({buy}), 0, -300);
    return F::TemplateOf(F::ScreenRoot(NotEnoughResourcesForFoodOrIronView::Name, {{"UseGemButton", F::RefTo("Gem#CostButton")}},
                                       Json::array({gem})));
}

// The page is looked up as AscensionPage in the Normal layer, although PageTemplate names its root
// AscensionPageView. Page, Text, Marks and PressAscend build on this path, so a new screen name or
// layer has to be followed here.
constexpr const char* kPagePath = "UiCanvas/Normal/AscensionPage";

// Gives texts, mark rows and the cost row parent the same name as the page field that refers to
// them, which lets Text and Marks find a widget by its field name. The two buttons differ: Ascend
// fills AscendBtn and Return fills ReturnButton.
std::string PageTemplate() {
    using F = GrowthScreenFixture;
    Json fields = Json::object();
    Json children = Json::array();
    const Json text = F::Components({"engine::Text"});
    for (const char* name : {"PlayerFoodNumber", "AscendBtnTips", "BeforeHeroName", "BeforeHeroLevel", "BeforeHeroAttack",
                             "BeforeHeroDefence", "BeforeHeroHealth", "BeforeHeroTeamCost", "AfterHeroName",
                             "AfterHeroLevel", "AfterHeroAttack", "AfterHeroDefence", "AfterHeroHealth",
                             "AfterHeroTeamCost", "AttackChange", "DefenceChange", "HealthChange"}) {
        children.push_back(F::Node(name, text));
        fields[name] = F::RefTo(std::string(name) + "#engine::Text");
    }
    // Three marks per row.
    for (const char* row : {"BeforeHeroStar", "BeforeHeroRealAscensions", "BeforeHeroMaxAscensions", "AfterHeroStar",
                            "AfterHeroRealAscensions", "AfterHeroMaxAscensions"}) {
        // The marks are bare nodes, since the tests read nothing but their active flag. With three
        // of them a row limited to two ascensions has one left over that must be hidden.
        Json marks = Json::array();
        Json refs = Json::array();
        for (const char* mark : {"M0", "M1", "M2"}) {
            marks.push_back(F::Node(mark));
            refs.push_back(F::RefTo(std::string(row) + "/" + mark));
        }
        children.push_back(F::Node(row, Json::array(), marks));
        fields[row] = refs;
    }
    // Left empty here; the tests read the cost rows from this node's children once the page is
    // open.
    children.push_back(F::Node("NeedMaterialContent"));
    fields["NeedMaterialContent"] = F::RefTo("NeedMaterialContent");
    const Json button = F::Components({"engine::Image", "engine::Button"});
    // LabelButton sits on the parent and points at two children. Btn lies at 0, 0 within Ascend,
    // so the button that PressAscend taps is at Ascend's own place, clear of the texts at the
    // default spot.
    children.push_back(F::Node(
        "Ascend",
        Json::array({{{"type", "LabelButton"},
                      {"fields", {{"Btn", F::RefTo("Ascend/Btn#engine::Button")}, {"Label", F::RefTo("Ascend/Label#engine::Text")}}}}}),
        Json::array({F::Node("Btn", button, Json::array(), 0, 0), F::Node("Label", text)}), 0, -600));
    fields["AscendBtn"] = F::RefTo("Ascend#LabelButton");
    children.push_back(F::Node("Return", button, Json::array(), -400, 800));
    fields["ReturnButton"] = F::RefTo("Return#engine::Button");
    return F::TemplateOf(F::ScreenRoot("AscensionPageView", fields, children));
}

// Builds one cost row, used for resources and items alike. The FloatTarget reference has nothing
// before its type sign and so means the row's root, where that component sits beside the image and
// the row itself.
std::string RowTemplate() {
    using F = GrowthScreenFixture;
    return F::TemplateOf(
        Json{{"name", "HeroAscendNeedItem"},
             {"rect", {{"sizeDelta", {100, 40}}}},
             {"components", Json::array({{{"type", "engine::Image"}},
                                         {{"type", "FloatTarget"}},
                                         {{"type", "HeroAscendNeedItem"},
                                          {"fields", {{"NeedNumber", F::RefTo("Number#engine::Text")},
                                                      {"ItemIcon", F::RefTo("Icon#engine::Image")},
                                                      {"FloatTarget", F::RefTo("#FloatTarget")}}}}})},
             {"children", Json::array({F::Node("Number", F::Components({"engine::Text"})),
                                       F::Node("Icon", F::Components({"engine::Image"}))})}});
}

// Makes a hero record as the player data holds it. The level counts within the ascension, so level
// 10 at ascension 1 is a hero at the top of that ascension; the skill level starts at 1 and a test
// may overwrite it.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t ascension = 1) {
    return Json{{"id", id}, {"base_id", baseId}, {"ascension_level", ascension}, {"level", level}, {"skill_level", 1}};
}

// The 3-star design "red": its ascension from 1 (the top level of ascension 1 is 10) costs 30 food and two of
// the item "A"; "iron" costs 30 food and 5 iron. Two ascensions at most.
class AscensionPageViewTest : public GrowthScreenFixture {
protected:
    // Design rows go in before data.Load and the component types are registered before a template
    // naming them is used, so new rows or widgets belong above those points. Each screen a test
    // can reach needs its template here too, including the result screen and the detail page that
    // the page hands over to.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        data.Setting.FoodIronExchangeToGemRate = 10000;
        Json red = testsupport::PlayerDesignData::HeroRow("red", 3, "0");
        // The cost list is indexed by the current ascension. Entry 0 is empty, entry 1 is the
        // price of going from 1 to 2, and there is no entry for a hero already at 2.
        red["ascension_levelup_cost"] = Json::parse(R"([[], [["c", ["p-food", 30]], ["c", ["i-A", 2]]]])");
        data.Add("Hero", red);
        Json iron = testsupport::PlayerDesignData::HeroRow("iron", 3, "0");
        // The same shape without an item cost, so the Ascend button depends on the level alone and
        // the iron can be the only thing short.
        iron["ascension_levelup_cost"] = Json::parse(R"([[], [["c", ["p-food", 30]], ["c", ["p-iron", 5]]]])");
        data.Add("Hero", iron);
        data.Add("Item", testsupport::ItemRow("A"));
        data.Load();
        testsupport::LoadLanguage({"ui_level=Lv.\nname_red=Red\n"});
        // The templates are stored under the path the registry gives for the screen, so opening
        // the screen by name finds them.
        h.Content().Put(std::string(ScreenRegistry::Find(AscensionPageView::Name)->path), PageTemplate());
        h.Content().Put(AscensionPageView::HeroAscendNeedItemTemplatePath, RowTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(NotEnoughResourcesForFoodOrIronView::Name)->path),
                        ShortagePopupTemplate());
        AddResultScreenTemplates();
        ui.AddScreenTemplate("HeroDetailPage");
        testsupport::PutFloatTipTemplates(h);
        // The view helper that loads the tip panels.
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // Raised with the helper already in the scene; the frames after it pass before a test
        // starts, and the cost row tip test then looks the panels up by name.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(3);
    }
    // Static fields outlive the fixture object, so the two screens are reset after each test,
    // ahead of the base fixture's own teardown.
    void TearDown() override {
        AscensionPageView::ResetStaticFields();
        NotEnoughResourcesForFoodOrIronView::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }
    // Installs a player with one hero, 100 free gems and an entry for item A, even when its count
    // is 0. Mind the order of the numbers: food, items, then iron, so 100, 0, 2 means 100 food, no
    // A and 2 iron.
    void Player(const Json& hero, int64_t food, int32_t items, int64_t iron = 0) {
        UsePlayer(Json{{"id", "p1"},
                       {"update_time", 1000},
                       {"food", food},
                       {"iron", iron},
                       {"channel_gem", {{"free", 100}}},
                       {"heroes", {{hero["id"].get<std::string>(), hero}}},
                       {"items", {{"A", {{"id", "A"}, {"num", items}}}}}});
        // Equipment is set up before the loop below, which works out hero power with equipment.
        // The limits of 10000 lie far above the amounts used in these tests, so a purchase of food
        // has room.
        user->InitEquipments();
        user->MaxFood = 10000;
        user->MaxIron = 10000;
        for (const auto& [id, entry] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }
    // Shows the page and waits until its node is active, then runs three more frames before
    // handing it out. The parameter is a std::any, which keeps the exact type put in: a hero id
    // must be a std::string, as a bare literal would be stored as a char pointer.
    AscensionPageView& Open(const std::any& param) {
        ui.Manager().ShowUi(AscensionPageView::Name, param);
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->GetNode()->ActiveInHierarchy(); }, 30));
        h.StepFrames(3);
        return *Page();
    }
    // Looks the page up anew on each call and gives null while the node or its component is
    // absent, so Open can poll it.
    AscensionPageView* Page() {
        engine::Node* node = Find(kPagePath);
        return node ? node->GetComponent<AscensionPageView>() : nullptr;
    }
    // A missing node gives a marker string, so a comparison with an expected text fails and shows
    // it. A node that exists must carry a Text.
    std::string Text(const std::string& name) {
        engine::Node* node = Find(std::string(kPagePath) + "/" + name);
        return node ? node->GetComponent<engine::Text>()->text : std::string("<none>");
    }
    // Counts the children whose own active flag is set, adding each bool as 0 or 1. The flag of
    // the parent plays no part.
    int Marks(const std::string& row) {
        int shown = 0;
        for (engine::Node* mark : Find(std::string(kPagePath) + "/" + row)->Children()) shown += mark->ActiveSelf();
        return shown;
    }
    bool AscendInteractable() { return Page()->AscendBtn->Btn->interactable; }
    engine::Color TipColor() { return Page()->AscendBtnTips->color; }
    // The parse result is dereferenced at once, so the argument must be a colour string that can
    // be parsed.
    static engine::Color Colour(const char* html) { return *ColorUtil::TryParseHtmlString(html); }
    // Taps the inner button by its path instead of calling a handler, so the button's interactable
    // state has its effect on the outcome.
    void PressAscend() {
        h.Tap(std::string(kPagePath) + "/Ascend/Btn");
        h.StepFrames(3);
    }
    bool Opened(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    // Finds the pop-up for iron as well as for food, since both use the same screen, and gives
    // null when it is not in the scene.
    NotEnoughResourcesForFoodOrIronView* FoodPopup() {
        engine::Node* node = Find(std::string("UiCanvas/Popup/") + NotEnoughResourcesForFoodOrIronView::Name);
        return node ? node->GetComponent<NotEnoughResourcesForFoodOrIronView>() : nullptr;
    }
};

// Opens the page once per case with a new player. Food is left out of the button's condition
// because a tap with too little food has its own outcome, the shortage pop-up.
TEST_F(AscensionPageViewTest, TheButtonFollowsTheLevelAndTheItemRowsButNotTheFood) {
    struct Case {
        int32_t level;
        int64_t food;
        int32_t items;
        bool interactable;
        const char* tipColour;
    };
    // Level 5 is below the top level 10, so the tip is red and the button off although the costs
    // are held. At level 10 the tip turns green, but one A of two keeps the button off. With two A
    // it is on, even with 10 food of 30.
    for (const Case& c : {Case{5, 100, 2, false, "#F14845"}, Case{10, 100, 1, false, "#50DF64"},
                          Case{10, 10, 2, true, "#50DF64"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", food " << c.food << ", items " << c.items);
        Player(Hero("h", "red", c.level), c.food, c.items);
        AscensionPageView& page = Open(std::string("h"));
        // The tip names the level required, not the hero's own, so it reads 10 for level 5 too;
        // only its colour tells the cases apart.
        EXPECT_EQ(Text("AscendBtnTips"), "10");
        EXPECT_EQ(TipColor(), Colour(c.tipColour));
        EXPECT_EQ(AscendInteractable(), c.interactable);
        ASSERT_EQ(page.ResourceRows().size(), 1u);
        ASSERT_EQ(page.ItemRows().size(), 1u);
        // The held count is coloured and the needed count is not: one A of two is red, two of two
        // green. The space after the equals sign in the second tag is part of the compared text,
        // so it must match the page character for character.
        EXPECT_EQ(page.ItemRows()[0]->NeedNumber->text,
                  std::string("<color=") + (c.items < 2 ? "#F14845" : "#50DF64") + ">" + std::to_string(c.items) +
                      "</color>/<color= #FFFAF0>2</color>");
        // Resource rows first under the parent, then the item rows.
        std::vector<bool> resource;
        // Inactive children are skipped, so the order is checked only for the rows on show.
        for (engine::Node* row : page.NeedMaterialContent->Children())
            if (row->ActiveSelf()) resource.push_back(row->GetComponent<HeroAscendNeedItem>()->IsResource);
        EXPECT_EQ(resource, (std::vector<bool>{true, false}));
        EXPECT_EQ(Text("BeforeHeroLevel"), "Lv. " + std::to_string(c.level));
        // An ascension starts the level again at 1, whatever level the hero has now.
        EXPECT_EQ(Text("AfterHeroLevel"), "Lv. 1");
        // The page is closed and given three frames, so the next case opens it afresh with its own
        // player instead of finding this one.
        page.Close();
        h.StepFrames(3);
    }
}

// The left column is the hero as it stands, level 10 at ascension 1; the right one is the same
// hero at ascension 2 and level 1. A value can therefore fall as well as rise.
TEST_F(AscensionPageViewTest, BeforeAndAfterShowTheStatsMarksAndTeamCostOfTheNextAscension) {
    Player(Hero("h", "red", 10), 100, 2);
    Open(std::string("h"));
    EXPECT_EQ(Text("BeforeHeroName"), "Red");
    EXPECT_EQ(Text("AfterHeroName"), "Red");
    // Attack is 10 + level, and 100 more at the second ascension.
    EXPECT_EQ(Text("BeforeHeroAttack"), "20");
    // At ascension 2 and level 1 this is 10 + 1 + 100 = 111, and the change is 111 - 20 = 91.
    EXPECT_EQ(Text("AfterHeroAttack"), "111");
    EXPECT_EQ(Text("AttackChange"), "(+91)");
    EXPECT_EQ(Text("BeforeHeroHealth"), "1000");
    // Health goes down, from 1000 at level 10 to 100 at level 1, because the level starts over.
    EXPECT_EQ(Text("AfterHeroHealth"), "100");
    EXPECT_EQ(Text("BeforeHeroTeamCost"), "1");
    EXPECT_EQ(Text("AfterHeroTeamCost"), "2");
    EXPECT_EQ(Text("PlayerFoodNumber"), "100");
    EXPECT_EQ(Marks("BeforeHeroStar"), 3);
    EXPECT_EQ(Marks("AfterHeroStar"), 3);
    // Only the reached ascensions move, from one mark to two. The limit stays at two, so the third
    // mark of that row is hidden on both sides.
    EXPECT_EQ(Marks("BeforeHeroRealAscensions"), 1);
    EXPECT_EQ(Marks("AfterHeroRealAscensions"), 2);
    EXPECT_EQ(Marks("BeforeHeroMaxAscensions"), 2);
    EXPECT_EQ(Marks("AfterHeroMaxAscensions"), 2);
}

// Follows the whole chain: tap, shortage pop-up, purchase, result screen, ascension on the server.
TEST_F(AscensionPageViewTest, ShortFoodOpensTheShortageAndBuyingThereHandsTheAscensionToTheResultScreen) {
    Player(Hero("h", "red", 10), 10, 2);
    Open(std::string("h"));
    PressAscend();
    NotEnoughResourcesForFoodOrIronView* popup = FoodPopup();
    ASSERT_TRUE(popup && Opened(NotEnoughResourcesForFoodOrIronView::Name));
    EXPECT_EQ(popup->ModelView().ResourceEnum, PlayerResourceEnum::Food);
    // The pop-up gets the shortfall, not the price: 30 needed less 10 held is 20.
    EXPECT_EQ(popup->ModelView().NeedValue, 20);
    // An ascension is passed on with the task type of a level-up.
    EXPECT_EQ(popup->ModelView().TaskType, GdsEnumTaskType::HeroLevelUp);
    EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));

    h.Tap(std::string("UiCanvas/Popup/") + NotEnoughResourcesForFoodOrIronView::Name + "/Gem/Buy");
    // The result screen opens after the purchase has been answered, some frames after the tap,
    // hence the wait.
    ASSERT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 30));
    // The result screen sends the ascension with the food bought: 20 food for gems, then 30 spent.
    const auto requests = Received(2);
    // The purchase comes first and the ascension second; the other order would ask for 30 food
    // while the player has 10.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].name, "hero_ascension_level_up");
    EXPECT_EQ(requests[1].parameters.at("target_id"), "h");
    // 10 held plus 20 bought less 30 spent leaves 0.
    EXPECT_EQ(user->Food, 0);
    EXPECT_EQ(user->HeroDictionary->at("h")->AscensionLevel, 2);
    auto* result = Find(std::string("UiCanvas/Normal/") + LevelUpOrAscendResultView::Name)
                       ->GetComponent<LevelUpOrAscendResultView>();
    EXPECT_EQ(result->ModelView().ViewType, ViewType::HeroAscend);
    EXPECT_FALSE(Opened(AscensionPageView::Name));
    EXPECT_FALSE(Opened("HeroDetailPage")) << "the result screen, not the page, returns to the detail page";
}

// The counterpart of the shortage test: 100 food covers 30 and two A cover two, so no pop-up comes
// between.
TEST_F(AscensionPageViewTest, WithEverythingHeldTheTapGoesStraightToTheResultScreen) {
    Player(Hero("h", "red", 10), 100, 2);
    Open(std::string("h"));
    PressAscend();
    ASSERT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 30));
    EXPECT_FALSE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    EXPECT_FALSE(Opened(AscensionPageView::Name));
}

TEST_F(AscensionPageViewTest, AShortResourceOtherThanFoodOpensTheShortageOfThatResource) {
    // Food is held; the shortfall is the iron row's own.
    Player(Hero("h", "iron", 10), 100, 0, 2);
    // The player holds 100 food, no A and 2 iron.
    Open(std::string("h"));
    EXPECT_TRUE(AscendInteractable()) << "an ascension without items is open at the top level";
    PressAscend();
    NotEnoughResourcesForFoodOrIronView* popup = FoodPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ModelView().ResourceEnum, PlayerResourceEnum::Iron);
    // 5 iron needed less 2 held.
    EXPECT_EQ(popup->ModelView().NeedValue, 3);
}

TEST_F(AscensionPageViewTest, BackReturnsToTheDetailPageWithTheListItWasOpenedWith) {
    Player(Hero("h", "red", 10), 100, 2);
    // Cast to the base pointer first, because std::any hands a value back only as the type it was
    // stored with. The list names x, a hero the player does not have, so the ids must come through
    // as given.
    Open(std::shared_ptr<UiViewParam>(
        std::make_shared<AscensionPageViewParamList>(std::vector<std::string>{"h", "x"}, "h")));
    h.Tap(std::string(kPagePath) + "/Return");
    h.StepFrames(3);
    EXPECT_FALSE(Opened(AscensionPageView::Name));
    ASSERT_TRUE(Opened("HeroDetailPage"));
    // The detail page here keeps the parameter it was last shown with, which is how the hand-over
    // can be read.
    auto record = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui.Screen("HeroDetailPage")->LastParam);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ShowType, HeroDetailShowType::NormalShowMoreMode);
    EXPECT_EQ(record->HeroList, (std::vector<std::string>{"h", "x"}));
    EXPECT_EQ(record->HeroId, "h");
}

// Two ascensions are the limit for this design, so at ascension 2 there is nothing to pay for and
// nothing to preview: the right column repeats the left.
TEST_F(AscensionPageViewTest, AHeroAtItsHighestAscensionHasNoCostRowsAndNoAscend) {
    Player(Hero("h", "red", 20, 2), 100, 2);
    AscensionPageView& page = Open(std::string("h"));
    EXPECT_TRUE(page.ResourceRows().empty());
    EXPECT_TRUE(page.ItemRows().empty());
    EXPECT_FALSE(AscendInteractable());
    EXPECT_EQ(Text("AfterHeroAttack"), Text("BeforeHeroAttack"));
    // Stays at two marks and does not run on to a third.
    EXPECT_EQ(Marks("AfterHeroRealAscensions"), 2);
    // The button is off, so the tap must leave the page open and start nothing.
    PressAscend();
    EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));
    EXPECT_TRUE(Opened(AscensionPageView::Name));
}

// The limit is written straight into the hero section, since SetUp has already loaded the design
// data.
TEST_F(AscensionPageViewTest, TheSkillRisesByOneOnlyBelowTheStarsLimitAndItsHighestLevel) {
    // Three stars allow skill level 2 through ascensions; the skill's highest level is 5.
    data.HeroSection().BreakSkillLevel = Gds::StringIntMap{{"3", 2}};
    struct Case {
        int32_t skill;
        int32_t next;
    };
    // Skill 1 is below the limit of 2 and rises to 2. Skill 2 has reached it and stays. Skill 5 is
    // beyond it and at its own highest level, and must not be pulled down to 2.
    for (const Case& c : {Case{1, 2}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE(testing::Message() << "skill level " << c.skill);
        Json hero = Hero("h", "red", 10);
        hero["skill_level"] = c.skill;
        Player(hero, 100, 2);
        AscensionPageView& page = Open(std::string("h"));
        // These two levels are the skill's; the hero's level is 10 in each case.
        EXPECT_EQ(page.ModelView().CurrLevel, c.skill);
        EXPECT_EQ(page.ModelView().NextLevel, c.next);
        page.Close();
        h.StepFrames(3);
    }
}

TEST_F(AscensionPageViewTest, APressOnACostRowShowsTheTipOfItsResourceOrItem) {
    Player(Hero("h", "red", 10), 100, 2);
    AscensionPageView& page = Open(std::string("h"));
    struct Case {
        HeroAscendNeedItem* row;
        const char* panel;
        const char* other;
    };
    // The row pointers belong to the open page, so it stays open through both cases.
    for (const Case& c : {Case{page.ResourceRows()[0].Get(), "ResourceFloatView", "ItemFloatView"},
                          Case{page.ItemRows()[0].Get(), "ItemFloatView", "ResourceFloatView"}}) {
        SCOPED_TRACE(c.panel);
        // The press as the row's float target reports it.
        ASSERT_TRUE(c.row->FloatTarget->ClickDownEvent);
        // The event is called directly, without a tap, so the tip does not depend on where the row
        // is laid out.
        c.row->FloatTarget->ClickDownEvent(FloatViewAlignmentType::TopMiddle, 0, 10);
        h.StepFrames(3);
        engine::Node* tip = UiLayer::GetUiNode(c.panel);
        ASSERT_TRUE(tip && tip->ActiveInHierarchy());
        // A panel that is absent and one that is hidden both count as not shown.
        engine::Node* other = UiLayer::GetUiNode(c.other);
        EXPECT_FALSE(other && other->ActiveInHierarchy());
        // Hidden by hand, because the second case expects the first case's panel to be out of
        // sight.
        tip->SetActive(false);
    }
}

TEST_F(AscensionPageViewTest, AHeroChangeNoticeShowsTheHeroItCarries) {
    Json other = Hero("g", "red", 5);
    Player(Hero("h", "red", 10), 100, 2);
    // A hero object is obtained by parsing a small player record around it and taking the hero
    // out, then added beside h under its own id.
    user->HeroDictionary->emplace("g", UserData::GetUserDataFromJson(
                                           Json{{"id", "p1"}, {"heroes", {{"g", other}}}}.dump())->HeroDictionary->at("g"));
    AscensionPageView& page = Open(std::string("h"));
    auto param = std::make_shared<HeroLevelUpOrAscendParam>();
    param->HeroId = "g";
    // Carries the same parameter as the notice below, so the kind of change is the only thing that
    // can make the difference.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ItemChange, CommandChangeInfo(param));
    h.StepFrames(2);
    EXPECT_EQ(page.ModelView().Id, "h") << "other kinds are ignored";
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, CommandChangeInfo(param));
    h.StepFrames(2);
    EXPECT_EQ(page.ModelView().Id, "g");
    EXPECT_EQ(Text("BeforeHeroLevel"), "Lv. 5");
    // The costs are held, so it is g's level 5, below 10, that turns the button off; the notice
    // redraws the button along with the texts.
    EXPECT_FALSE(AscendInteractable());
}

}  // namespace

}  // namespace ascension_page_view_test

}  // namespace growth_tests
