// The hero level-up page on a template built in code, with real hero cards in its grid, the real result screen
// and food pop-up, over the loopback game server and the response routing: its idle texts, the pick rules, the
// food cost, the rarity questions and the redraw after the reply. Then the skill information pop-up.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/growth/HeroSkillLevelUpInfoPopView.h"
#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "features/hero_growth/quick/QuickSelectHeroCardView.h"
#include "features/hero_growth/quick/QuickSelectHeroPopupView.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "testsupport/HeroCardTemplate.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace level_up_page_view_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
// There is no slash at the end: Find takes the path as it stands, and Press adds the slash before
// a button's name.
constexpr const char* PagePath = "UiCanvas/Normal/LevelUpPage";

// The skill level comes before the experience. Hero("t", "red", 3, 1, 50) has skill 1 and 50
// experience, while Hero("maxs", "red", 3, 5) has skill 5 and none.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t skill = 1, int32_t exp = 0) {
    return Json{{"id", id},       {"base_id", baseId},    {"ascension_level", 1},
                {"level", level}, {"skill_level", skill}, {"exp", exp}};
}

// A full-screen recycling grid whose cell (300 x 370, three to a row) is a hero card with its tap button.
Json Grid() {
    // The card's Button field refers to its tap node by the full path from the screen, "Grid/",
    // the template's name, then "/Tap". Renaming the grid or moving the cell out of it breaks that
    // reference.
    Json cell = GrowthScreenFixture::Node(
        LevelUpPageView::HeroItemTemplate,
        Json::array({Json{{"type", "HeroCardView"},
                          {"fields", {{"Button", GrowthScreenFixture::RefTo(std::string("Grid/") +
                                                                            LevelUpPageView::HeroItemTemplate +
                                                                            "/Tap#engine::Button")}}}}}),
        Json::array({GrowthScreenFixture::Node("Tap", GrowthScreenFixture::Components({"engine::Image", "engine::Button"}),
                                               Json::array(), 0, 0)}),
        0, 0);
    cell["rect"]["sizeDelta"] = {300, 370};
    // The cell serves the grid only as a template for its items, so it stays hidden itself.
    cell["active"] = false;
    // Anchors from 0 to 1 with no extra size stretch the grid over its whole parent.
    const Json full = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    Json content = GrowthScreenFixture::Node("Content", Json::array(), Json::array(), 0, 0);
    // The content has the size of the screen set in SetUp, so the first rows of cards lie where a
    // tap can reach them.
    content["rect"]["sizeDelta"] = {1080, 1920};
    return Json{
        {"name", "Grid"},
        {"rect", full},
        {"components",
         Json::array({Json{{"type", "engine::Image"}},
                      Json{{"type", "engine::ScrollRect"},
                           {"fields", {{"content", GrowthScreenFixture::RefTo("Grid/Content")}, {"horizontal", false}}}},
                      Json{{"type", "engine::LoopGridView"},
                           {"fields",
                            {{"itemTemplates", Json::array({GrowthScreenFixture::RefTo(
                                                   std::string("Grid/") + LevelUpPageView::HeroItemTemplate)})}}}}})},
        {"children", Json::array({content, cell})}};
}

std::string PageTemplate() {
    // fields and children grow side by side: every name below is both the field of the page and
    // the node it points to. A name added to one of them alone would leave a field unset or a node
    // unused.
    Json fields = {{"HeroLoopGrid", GrowthScreenFixture::RefTo("Grid#engine::LoopGridView")}};
    Json children = Json::array({Grid()});
    const Json text = GrowthScreenFixture::Components({"engine::Text"});
    for (const char* name : {"HeroLevel", "LevelChangeNumber", "Xp", "XpChangeNumber", "Attack", "Defence", "Health",
                             "AttackChange", "DefenceChange", "HealthChange", "SkillLevel", "SkillLevelUpChance",
                             "SelectNumber", "SkillNameText", "QuickSelectText", "LevelUpTips",
                             "BreakLevelNextLevelText"}) {
        children.push_back(GrowthScreenFixture::Node(name, text));
        fields[name] = GrowthScreenFixture::RefTo(std::string(name) + "#engine::Text");
    }
    for (const char* name : {"MainExpBar", "PreviewExpBar"}) {
        children.push_back(GrowthScreenFixture::Node(name, GrowthScreenFixture::Components({"engine::Slider"})));
        fields[name] = GrowthScreenFixture::RefTo(std::string(name) + "#engine::Slider");
    }
    // These are bare nodes whose active flag is what the page switches, so the references name no
    // component after the path.
    for (const char* name : {"SkillRatePanel", "BreakLevelArrowRoot", "BreakLevelNextLevelRoot", "BreakLevelTipsRoot"}) {
        children.push_back(GrowthScreenFixture::Node(name));
        fields[name] = GrowthScreenFixture::RefTo(name);
    }
    // The buttons in a row along the top, above the grid.
    const Json button = GrowthScreenFixture::Components({"engine::Image", "engine::Button"});
    // The buttons stand 200 apart, at -450, -250, -50, 150 and 350, so a tap in the middle of one
    // does not hit its neighbour.
    float x = -450;
    for (const char* name : {"LevelUpButton", "QuickSelectButton", "ReturnCloseButton", "LevelUpInfoBtn", "Close"}) {
        Json node = GrowthScreenFixture::Node(name, button, Json::array(), x, 900);
        children.push_back(node);
        fields[name] = GrowthScreenFixture::RefTo(std::string(name) + "#engine::Button");
        x += 200;
    }
    // The page has no field called Close. The loop above adds one like the others, so it is taken
    // out, and the same button goes into the list CloseButtons.
    fields.erase("Close");
    fields["CloseButtons"] = Json::array({GrowthScreenFixture::RefTo("Close#engine::Button")});
    // The food cost is one label with two texts: the page writes the cost into Value and the
    // player's own food, such as "/100", into Name.
    children.push_back(GrowthScreenFixture::Node(
        "Food",
        Json::array({Json{{"type", "NameValueLabel"},
                          {"fields",
                           {{"NameLabel", GrowthScreenFixture::RefTo("Food/Name#engine::Text")},
                            {"ValueLabel", GrowthScreenFixture::RefTo("Food/Value#engine::Text")}}}}}),
        Json::array({GrowthScreenFixture::Node("Name", text), GrowthScreenFixture::Node("Value", text)})));
    fields["FoodCostPropLabel"] = GrowthScreenFixture::RefTo("Food#NameValueLabel");
    return GrowthScreenFixture::TemplateOf(GrowthScreenFixture::ScreenRoot("LevelUpPage", fields, children));
}

// The food pop-up with its gem button.
std::string FoodPopupTemplate() {
    // The buy button sits in the middle of "Gem", and its path "Gem/Buy" is what the purchase test
    // taps. The references run in two steps, from the pop-up to the CostButton on "Gem" and from
    // that to the button itself.
    const Json text = GrowthScreenFixture::Components({"engine::Text"});
    Json children = Json::array({GrowthScreenFixture::Node("NeedText", text), GrowthScreenFixture::Node("OwnText", text),
                                 GrowthScreenFixture::Node(
                                     "Gem",
                                     Json::array({Json{{"type", "CostButton"},
                                                       {"fields", {{"BuyBtn", GrowthScreenFixture::RefTo(
                                                                                  "Gem/Buy#engine::Button")}}}}}),
                                     Json::array({GrowthScreenFixture::Node(
                                         "Buy", GrowthScreenFixture::Components({"engine::Image", "engine::Button"}),
                                         Json::array(), 0, 0)}),
                                     0, -300)});
    Json fields = {{"NeedText", GrowthScreenFixture::RefTo("NeedText#engine::Text")},
                   {"OwnText", GrowthScreenFixture::RefTo("OwnText#engine::Text")},
                   {"UseGemButton", GrowthScreenFixture::RefTo("Gem#CostButton")}};
    return GrowthScreenFixture::TemplateOf(
        GrowthScreenFixture::ScreenRoot(NotEnoughResourcesForFoodOrIronView::Name, fields, children));
}

// The target design "red" (3 stars, element 3) with its copy, the 2-star experience heroes "low", the 3-star
// experience hero "exp3", the listed skill cards "card3" (3 stars) and "card2" (2 stars) and the 3-star hero
// "other", and the 4-star "blue" whose break skill level is 1. At most 3 picks; each costs the food of the
// target's level (3 at level 3). The skill's highest level is 5, the break level of 3 stars is 3.
class LevelUpPageViewTest : public GrowthScreenFixture {
protected:
    // The order matters: the component types, then the design data and its load, then the player
    // whose heroes refer to it, and last the screen templates, all before a test opens the page.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        HeroCompareUtils::ResetStaticFields();
        // The templates name their components by text, such as "HeroCardView", "NameValueLabel" or
        // "CostButton", so the types have to be registered before a screen is built from them.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterHeroes();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        Gds::Hero& section = data.HeroSection();
        section.LevelupCostMaxHero = 3;
        section.BreakSkillLevel = Gds::StringIntMap{{"2", 2}, {"3", 3}};
        // The book lists are optional, so they are created before entries are written into them.
        // The keys are the target's stars: 3 lists both cards, 4 has an empty list, and 2 is left
        // out on purpose for the test of a missing entry.
        section.SkillBooks.emplace();
        section.SkillBooks->insert_or_assign("3", std::vector<std::string>{"card3", "card2"});
        section.SkillBooks->insert_or_assign("4", std::vector<std::string>{});
        section.BreakSkillLevel->insert_or_assign("4", 1);
        // Each table goes from the stars of the consumed hero to a rate in ten-thousandths. The
        // second table holds for a hero of the target's element: a 2-star "low" gives 2000 there,
        // which the page shows as 20%.
        section.SkillLevelUpRate = std::vector<std::optional<Gds::StringIntMap>>{
            Gds::StringIntMap{{"2", 1000}, {"3", 2000}}, Gds::StringIntMap{{"2", 2000}, {"3", 4000}}};
        section.SkillLevelUpRateSameHero = 5000;
        section.SkillCardExpAdd = Gds::StringIntMap{{"2", 10}, {"3", 20}};
        section.SkillLevelUpRateMax = 2;
        data.Setting.FoodIronExchangeToGemRate = 10000;
        data.Add("Hero", PlayerDesignData::HeroRow("red", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("low", 2, "1"));
        data.Add("Hero", PlayerDesignData::HeroRow("exp3", 3, "1"));
        data.Add("Hero", PlayerDesignData::HeroRow("card3", 3, "2"));
        data.Add("Hero", PlayerDesignData::HeroRow("card2", 2, "2"));
        data.Add("Hero", PlayerDesignData::HeroRow("other", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("blue", 4, "0", 4));
        data.Add("Hero", PlayerDesignData::HeroRow("weak", 2, "0"));
        data.Load();
        Json heroes = Json::object();
        // "top" has no level left in its ascension, "maxs" has the highest skill, "b4" stands at
        // its break level with three copies, and "n9" is at level 8. There are four each of "low"
        // and "weak", one more than the limit of 3, so a test can try to go past it.
        for (const Json& hero : {Hero("t", "red", 3, 1, 50), Hero("top", "red", 10), Hero("l1", "low", 1),
                                 Hero("l2", "low", 1), Hero("l3", "low", 1), Hero("l4", "low", 1),
                                 Hero("e1", "exp3", 1), Hero("s3", "card3", 1), Hero("s2", "card2", 1),
                                 Hero("o1", "other", 1), Hero("maxs", "red", 3, 5), Hero("b4", "blue", 3),
                                 Hero("b4a", "blue", 1), Hero("b4b", "blue", 1), Hero("b4c", "blue", 1),
                                 Hero("n9", "red", 8), Hero("w1", "weak", 1), Hero("w2", "weak", 1),
                                 Hero("w3", "weak", 1), Hero("w4", "weak", 1)})
            heroes[hero["id"].get<std::string>()] = hero;
        // With 100 food a full selection for "t" costs only 9, so food stands in the way just
        // where a test lowers it. The gems pay for the food in the purchase test.
        UsePlayer(Json{{"id", "p1"},
                       {"update_time", 1000},
                       {"food", 100},
                       {"channel_gem", {{"free", 100}}},
                       {"heroes", heroes}});
        user->InitEquipments();
        user->MaxFood = 10000;
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
        AnyDataChangeListener::EnterGameBefore = true;
        // The texts are chosen here so that the tests compare with known words. A changed word has
        // to be changed in the checks as well.
        testsupport::LoadLanguage({"ui_level_max=MAX\nselect_heroes_for_skill_level_up=Pick for the skill\n"
                                   "select_heroes_for_level_up=Pick to level up\nui_hero_select_full=Selection full\n"
                                   "tip_eat_skill_book=Consume a skill book?\ntip_eat_rare_trainer=Consume a rare trainer?\n"
                                   "tip_eat_rare_hero=Consume a rare hero?\n"});

        // Taps are worked out from screen positions, so the screen has the same 1080 x 1920 as the
        // grid's content.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        testsupport::AddHeroCardArt(h);
        // The templates are stored under the paths of the screen registry, so the pages are opened
        // by name through the normal route.
        h.Content().Put(std::string(ScreenRegistry::Find(LevelUpPageView::Name)->path), PageTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find(NotEnoughResourcesForFoodOrIronView::Name)->path),
                        FoodPopupTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find("ConfirmDialogT2")->path),
                        dialoguetest::DialogueTemplate("ConfirmDialogT2", "ConfirmDialogT2"));
        AddResultScreenTemplates();
        // The handler captures this fixture, so the subscription is kept in a member and given up
        // first in TearDown, before the fixture goes away.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe([this](const std::string& text, bool) {
            tipped.push_back(text);
        });
    }
    void TearDown() override {
        tips.Reset();
        // The sorting, the page and the food pop-up keep static state, which is cleared so that
        // one test does not start with what another left behind.
        HeroCompareUtils::ResetStaticFields();
        LevelUpPageView::ResetStaticFields();
        NotEnoughResourcesForFoodOrIronView::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }

    // The page is ready once its model reports Init; the three frames after that let the grid lay
    // out its cards, which Card() and Pick() need. The bound is there so that a page that never
    // gets ready ends as a failure and not as an endless wait.
    LevelUpPageView& Open(const std::string& hero) {
        ui.Manager().ShowUi(LevelUpPageView::Name, std::pair<std::string, bool>(hero, false));
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->ModelView().Init; }, 30));
        h.StepFrames(3);
        return *Page();
    }
    LevelUpPageView* Page() {
        engine::Node* node = Find(PagePath);
        return node ? node->GetComponent<LevelUpPageView>() : nullptr;
    }
    // Goes through all item indexes but finds only a card the grid currently shows, since other
    // items give no node. A missing hero is reported as a failure here, and the null result lets
    // Pick() leave without touching anything.
    HeroCardView* Card(const std::string& id) {
        engine::LoopGridView* grid = Page()->HeroLoopGrid.Get();
        for (int i = 0; grid && i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            HeroCardView* card = item ? item->GetComponent<HeroCardView>() : nullptr;
            if (card && card->Id() == id) return card;
        }
        ADD_FAILURE() << "no card for " << id;
        return nullptr;
    }
    // This is a real tap in the middle of the card's button, so it works as a switch: the first
    // pick of a hero selects it, the next one takes it out again.
    void Pick(const std::string& id) {
        HeroCardView* card = Card(id);
        if (!card) return;
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->Button->GetNode()));
        h.Step();
    }
    void Press(const std::string& button) {
        h.Tap(std::string(PagePath) + "/" + button);
        h.StepFrames(3);
    }
    bool Opened(const char* name) { return ui.Manager().CheckUiExistInStack(name); }
    // Without a dialogue the text is empty, so a comparison fails with a readable message instead
    // of a crash.
    std::string DialogueText() {
        engine::Node* node = Find("UiCanvas/Popup/ConfirmDialogT2/Contents");
        return node ? node->GetComponent<engine::Text>()->text : std::string();
    }
    std::string Text(const engine::Ref<engine::Text>& text) { return text->text; }
    std::string FoodValue() { return Text(Page()->FoodCostPropLabel->ValueLabel); }

    std::vector<std::string> tipped;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(LevelUpPageViewTest, AtTheTopOfItsAscensionTheBarsAreFullAndWithoutPicksNothingCosts) {
    // "top" has 0 experience in level 10, so the full bars and "MAX" come from the top-level rule
    // and not from a ratio.
    LevelUpPageView& page = Open("top");
    EXPECT_EQ(Text(page.Xp), "MAX");
    EXPECT_FLOAT_EQ(page.MainExpBar->Value(), 1.0f);
    EXPECT_FLOAT_EQ(page.PreviewExpBar->Value(), 1.0f);
    EXPECT_EQ(Text(page.LevelUpTips), "Pick for the skill") << "only the skill can grow";
    EXPECT_FALSE(page.LevelUpButton->interactable);
    EXPECT_EQ(Text(page.SelectNumber), "(0/3)");
    // The cost is written with its colour: 0 for no picks in the colour for an affordable price,
    // with the 100 food the player owns in the other label.
    EXPECT_EQ(FoodValue(), "<color=#0EFF1A>0</color>");
    EXPECT_EQ(Text(page.FoodCostPropLabel->NameLabel), "/100");
    EXPECT_EQ(std::ranges::count(page.Candidates(), "top"), 0) << "the target is never offered";
    // A fatal check, because front() on an empty list is not allowed. The message gives the number
    // of cells and of candidates, which tells an empty grid apart from a missing tutorial step.
    ASSERT_FALSE(steps.empty()) << page.HeroLoopGrid->ItemTotalCount() << " cells for " << page.Candidates().size();
    EXPECT_EQ(steps.front(), TutorialStepEventEnum::LevelUpOpen);

    Pick("l1");
    EXPECT_EQ(page.Selection(), Ids{"l1"});
    EXPECT_EQ(page.TotalAddExp(), 0) << "no experience animation at the top";
    // The rate of 2000 out of 10000 is 20%, although the same hero adds no experience at all.
    EXPECT_EQ(Text(page.SkillLevelUpChance), "20%") << "a 2-star hero of the target's element gives 2000";
}

TEST_F(LevelUpPageViewTest, PicksStopAtTheLimitAndTheFoodDecidesBetweenThePopupAndTheResultScreen) {
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 5, 1, 20)}});
    LevelUpPageView& page = Open("t");
    EXPECT_EQ(Text(page.Xp), "(50/103)");
    // Each pick costs the food of the target's level: 3 picks at level 3 make the 9 shown below,
    // and they fill the selection to its limit.
    for (const char* id : {"l1", "l2", "l3"}) Pick(id);
    EXPECT_EQ(page.Selection(), (Ids{"l1", "l2", "l3"}));
    EXPECT_TRUE(page.LevelUpButton->interactable);
    EXPECT_EQ(Text(page.SelectNumber), "(3/3)");
    EXPECT_EQ(FoodValue(), "<color=#0EFF1A>9</color>");
    Pick("l4");
    EXPECT_EQ(tipped, Ids{"Selection full"});
    EXPECT_EQ(page.Selection().size(), 3u);
    // The first tap frees a place and the second fills it again. "l3" was the last pick, so coming
    // back at the end leaves the order unchanged.
    Pick("l3");
    Pick("l3");
    EXPECT_EQ(page.Selection(), (Ids{"l1", "l2", "l3"})) << "removing a pick is always possible";

    // One short of the 9 needed. The pop-up asks for the missing 1 and not for the whole cost, and
    // the result screen stays closed.
    user->Food = 8;
    Press("LevelUpButton");
    ASSERT_TRUE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    auto* popup = Find(std::string("UiCanvas/Popup/") + NotEnoughResourcesForFoodOrIronView::Name)
                      ->GetComponent<NotEnoughResourcesForFoodOrIronView>();
    EXPECT_EQ(popup->ModelView().NeedValue, 1);
    EXPECT_EQ(popup->ModelView().TaskType, GdsEnumTaskType::HeroLevelUp);
    EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));
    // The pop-up has to go before the next press, so that the tap reaches the button of the page
    // below it.
    ui.Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);

    // The exact amount is enough, and the level-up leaves 0.
    user->Food = 9;
    Press("LevelUpButton");
    ASSERT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 10));
    const auto requests = Received(1);
    // A single request has arrived, so the earlier press with too little food sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json::array({"l1", "l2", "l3"}));
    EXPECT_EQ(user->Food, 0);

    const std::string result = std::string("UiCanvas/Normal/") + LevelUpOrAscendResultView::Name + "/Close";
    ASSERT_TRUE(Until([&] { return Find(result) != nullptr; }));
    h.Tap(result);
    // Page() is asked again on every turn and tested for null before its text is read, because the
    // wait begins while the result screen is closing.
    ASSERT_TRUE(h.RunUntil([&] { return Page() && Text(Page()->HeroLevel) == "5"; }, 30));
    EXPECT_TRUE(Page()->Selection().empty());
    EXPECT_EQ(Text(Page()->Xp), "(20/105)");
    EXPECT_EQ(Text(Page()->SelectNumber), "(0/3)");
    EXPECT_EQ(std::ranges::count(Page()->Candidates(), "l1"), 0) << "the consumed heroes are gone";
}

TEST_F(LevelUpPageViewTest, TheCardOfAHeroGoneMeanwhileIsNoPick) {
    LevelUpPageView& page = Open("t");
    Pick("l1");
    // The card has to be on the grid before its hero is taken away; otherwise the later tap would
    // fail for want of a card and prove nothing.
    ASSERT_TRUE(Card("l2"));
    // Decomposed from its detail page while the list still shows its card.
    user->HeroDictionary->erase("l2");
    // The tap reaches the card, but the player no longer owns the hero, so neither the selection
    // nor its count changes.
    Pick("l2");
    EXPECT_EQ(page.Selection(), Ids{"l1"});
    EXPECT_EQ(Text(page.SelectNumber), "(1/3)");
    Pick("l3");
    EXPECT_EQ(page.Selection(), (Ids{"l1", "l3"})) << "the other cards still pick";
}

TEST_F(LevelUpPageViewTest, RarePicksAskFirstAndCancelKeepsThem) {
    // A set of picks, in the order they are tapped, and the one question the level-up button must
    // ask for them.
    struct Case {
        Ids picks;
        const char* question;
    };
    // Only one question is asked, and the kind of pick decides it, not the order. In the first
    // case the 3-star card "s3" wins over the rare hero "o1", which was picked earlier; in the
    // last the rare hero "o1" wins over the trainer "e1". The 2-star "l1" raises no question.
    const Case cases[] = {
        {{"o1", "l1", "s3"}, "Consume a skill book?"},
        {{"e1"}, "Consume a rare trainer?"},
        {{"e1", "o1"}, "Consume a rare hero?"},
    };
    LevelUpPageView& page = Open("t");
    for (const Case& c : cases) {
        for (const std::string& id : c.picks) Pick(id);
        Press("LevelUpButton");
        ASSERT_TRUE(Opened("ConfirmDialogT2")) << c.question;
        EXPECT_EQ(DialogueText(), c.question);
        // Button1 is the cancel button of the dialogue, Button0 further down the confirm button.
        h.Tap("UiCanvas/Popup/ConfirmDialogT2/Button1");
        h.StepFrames(2);
        EXPECT_FALSE(Opened("ConfirmDialogT2"));
        EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));
        EXPECT_EQ(page.Selection(), c.picks) << "cancel keeps the picks";
        // A second tap takes each pick out again, so the next case starts from an empty selection
        // and stays within the limit of 3.
        for (const std::string& id : c.picks) Pick(id);
        ASSERT_TRUE(page.Selection().empty());
    }

    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 3, 2, 60)}});
    Pick("s3");
    Press("LevelUpButton");
    ASSERT_TRUE(Opened("ConfirmDialogT2"));
    h.Tap("UiCanvas/Popup/ConfirmDialogT2/Button0");
    ASSERT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 10));
    auto* result = Find(std::string("UiCanvas/Normal/") + LevelUpOrAscendResultView::Name)
                       ->GetComponent<LevelUpOrAscendResultView>();
    // The result screen receives the base id of the skill card, "card3", and not the id "s3" of
    // the hero that was picked.
    EXPECT_EQ(result->ModelView().ExpCardBaseIdList, Ids{"card3"});
    EXPECT_EQ(result->ModelView().TargetId, "t");
}

TEST_F(LevelUpPageViewTest, ATwoStarSkillCardIsConsumedUnasked) {
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 3, 2, 60)}});
    LevelUpPageView& page = Open("t");
    // "card2" stands in the same book list as "card3", so being listed is not enough for the
    // question; its 2 stars are what let it through.
    Pick("s2");
    EXPECT_EQ(page.Selection(), Ids{"s2"});
    Press("LevelUpButton");
    EXPECT_FALSE(Opened("ConfirmDialogT2"));
    EXPECT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 10));
}

TEST_F(LevelUpPageViewTest, AfterBuyingFoodTheRareHeroQuestionIsStillAsked) {
    LevelUpPageView& page = Open("t");
    Pick("o1");
    // One pick at level 3 costs 3, so 2 food are missing. The food comes first: the pop-up opens
    // before any question about the rare hero.
    user->Food = 1;
    Press("LevelUpButton");
    ASSERT_TRUE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    // The purchase adds just the missing 2, closes the pop-up and goes on with the level-up, which
    // now runs into the question. The pick must survive all of this.
    h.Tap(std::string("UiCanvas/Popup/") + NotEnoughResourcesForFoodOrIronView::Name + "/Gem/Buy");
    h.StepFrames(3);
    EXPECT_EQ(user->Food, 3) << "the missing 2 bought";
    EXPECT_FALSE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    ASSERT_TRUE(Opened("ConfirmDialogT2")) << "the hand-over after a purchase asks as the button does";
    EXPECT_EQ(DialogueText(), "Consume a rare hero?");
    EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));
    EXPECT_EQ(page.Selection(), Ids{"o1"});
}

TEST_F(LevelUpPageViewTest, TheSkillPopupShowsTheNextLevelOnlyWhenSomethingIsAdded) {
    // Only this test opens the skill pop-up, so its template is stored here. The text of the next
    // level lies inside "Next", the node the pop-up hides at the highest level, so both disappear
    // together.
    h.Content().Put(
        std::string(ScreenRegistry::Find(HeroSkillLevelUpInfoPopView::Name)->path),
        TemplateOf(ScreenRoot(HeroSkillLevelUpInfoPopView::Name,
                              {{"CurrSkillLevel", RefTo("Curr#engine::Text")},
                               {"NextSkillLevel", RefTo("Next/Level#engine::Text")},
                               {"MaxNotShowNodes", Json::array({RefTo("Next")})},
                               {"MaxLevelTipsRoot", RefTo("MaxTip")},
                               {"BreakLevelTipsRoot", RefTo("BreakTip")}},
                              Json::array({Node("Curr", Components({"engine::Text"})),
                                           Node("Next", Json::array(),
                                                Json::array({Node("Level", Components({"engine::Text"}))})),
                                           Node("MaxTip"), Node("BreakTip")}))));
    const std::string root = std::string("UiCanvas/Popup/") + HeroSkillLevelUpInfoPopView::Name;
    // Opens the pop-up through the page's own button and returns null if it did not come up, so
    // every use has to check the result first.
    auto popup = [&]() -> HeroSkillLevelUpInfoPopView* {
        Press("LevelUpInfoBtn");
        h.StepFrames(3);
        engine::Node* node = Find(root);
        return node ? node->GetComponent<HeroSkillLevelUpInfoPopView>() : nullptr;
    };

    // The skill at its highest level: the current level and the highest-level notice only.
    Open("maxs");
    HeroSkillLevelUpInfoPopView* pop = popup();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->CurrSkillLevel->text, "5");
    EXPECT_FALSE(pop->MaxNotShowNodes[0]->ActiveSelf());
    EXPECT_TRUE(pop->MaxLevelTipsRoot->ActiveSelf());
    EXPECT_FALSE(pop->BreakLevelTipsRoot->ActiveSelf());
    ui.Manager().ClearUi(UiLayerEnum::Popup);
    // The page goes as well as the pop-up, so that the next Open builds it for another target
    // instead of finding the one for "maxs".
    ui.Manager().ClearUi(UiLayerEnum::Normal);
    h.StepFrames(2);

    // At the break level with three copies picked: the level plus 3 and the break-level notice.
    LevelUpPageView& page = Open("b4");
    EXPECT_FALSE(page.BreakLevelArrowRoot->ActiveSelf()) << "no arrow while no copy is picked";
    // "b4" has skill 1, which is the break level for 4 stars, and each copy adds one level: 1 + 3
    // = 4 on the page and in the pop-up. The arrow and the next level appear only with the picks.
    for (const char* id : {"b4a", "b4b", "b4c"}) Pick(id);
    EXPECT_EQ(Text(page.BreakLevelNextLevelText), "4");
    EXPECT_TRUE(page.BreakLevelArrowRoot->ActiveSelf());
    pop = popup();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->CurrSkillLevel->text, "1");
    EXPECT_TRUE(pop->MaxNotShowNodes[0]->ActiveSelf());
    EXPECT_EQ(pop->NextSkillLevel->text, "4");
    EXPECT_FALSE(pop->MaxLevelTipsRoot->ActiveSelf());
    EXPECT_TRUE(pop->BreakLevelTipsRoot->ActiveSelf());
}

TEST_F(LevelUpPageViewTest, ATargetStarWithoutItsSettingsEntryIsAClearError) {
    // The model is used on its own, without a page. "l1" is a "low" with 2 stars, while the book
    // lists have entries for 3 and 4 only, so the update has to stop with an error that names the
    // setting and the star.
    LevelUpPageModelView model;
    model.SetId("l1");
    try {
        model.UpdateInternalData();
        ADD_FAILURE() << "a 2-star target has no skill-card entry";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The hero settings have no SkillBooks entry for star 2.");
    }
}

// The quick-selection pop-up: its count text, confirm button and a grid whose cell (300 x 370, three to a row)
// is a pop-up hero card with its press button.
std::string QuickPopupTemplate() {
    using F = GrowthScreenFixture;
    // The card's two references are full paths through the grid, one to the button and one to the
    // mask that marks a hero as selected. They depend on the names "Tap" and "Mask" of the
    // children built below.
    Json cell = F::Node(
        QuickSelectHeroPopupView::CardTemplate,
        Json::array({Json{
            {"type", "QuickSelectHeroCardView"},
            {"fields",
             {{"SelectButton",
               F::RefTo(std::string("Grid/") + QuickSelectHeroPopupView::CardTemplate + "/Tap#engine::Button")},
              {"SelectTipMask", F::RefTo(std::string("Grid/") + QuickSelectHeroPopupView::CardTemplate + "/Mask")}}}}}),
        Json::array(
            {F::Node("Tap", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, 0), F::Node("Mask")}),
        0, 0);
    cell["rect"]["sizeDelta"] = {300, 370};
    // As on the page, the cell is only the template for the grid's items and stays hidden.
    cell["active"] = false;
    Json content = F::Node("Content", Json::array(), Json::array(), 0, 0);
    content["rect"]["sizeDelta"] = {1080, 1920};
    Json grid{
        {"name", "Grid"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components",
         Json::array({Json{{"type", "engine::Image"}},
                      Json{{"type", "engine::ScrollRect"},
                           {"fields", {{"content", F::RefTo("Grid/Content")}, {"horizontal", false}}}},
                      Json{{"type", "engine::LoopGridView"},
                           {"fields",
                            {{"itemTemplates", Json::array({F::RefTo(std::string("Grid/") +
                                                                     QuickSelectHeroPopupView::CardTemplate)})}}}}})},
        {"children", Json::array({content, cell})}};
    // The button stands near the lower right corner and is added as the last child, so that it
    // lies over the full-screen grid and receives the tap.
    Json confirm = F::Node("Confirm", F::Components({"engine::Image", "engine::Button"}), Json::array(), 400, -850);
    return F::TemplateOf(
        F::ScreenRoot(QuickSelectHeroPopupView::Name,
                      {{"ConfirmButton", F::RefTo("Confirm#engine::Button")},
                       {"SelectHeroNum", F::RefTo("Count#engine::Text")},
                       {"HeroLoopGrid", F::RefTo("Grid#engine::LoopGridView")}},
                      Json::array({grid, F::Node("Count", F::Components({"engine::Text"})), confirm})));
}

// The quick selection over the level-up page, with the real pop-up and its cards. The auto-consume heroes of
// "t" are the 2-star trainers l1 to l4, the 3-star trainer e1, then the 2-star ordinary heroes w1 to w4.
class QuickSelectionTest : public LevelUpPageViewTest {
protected:
    void SetUp() override {
        // The page, its data and the player come from the base fixture; this one adds the pop-up's
        // template and its texts.
        LevelUpPageViewTest::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(QuickSelectHeroPopupView::Name)->path), QuickPopupTemplate());
        testsupport::LoadLanguage(
            {"ui_quick_select=Quick\nui_cancel_quick_select=Cancel quick\n"
             "ui_quick_levelup_confirm={0}/{1} selected\nui_item_no_target=Nothing to pick\n"});
    }
    void TearDown() override {
        // The static state of the pop-up and its cards is cleared before the base fixture takes
        // down the rest.
        QuickSelectHeroCardView::ResetStaticFields();
        QuickSelectHeroPopupView::ResetStaticFields();
        LevelUpPageViewTest::TearDown();
    }
    // A pop-up that still exists but is hidden counts as closed, so the tests can tell the two
    // apart from the page by a null result alone.
    QuickSelectHeroPopupView* Popup() {
        engine::Node* node = Find(std::string("UiCanvas/Popup/") + QuickSelectHeroPopupView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<QuickSelectHeroPopupView>() : nullptr;
    }
    // Cards are matched by the hero in their model. As on the page, only an item the grid shows
    // can be found, and a missing one is reported as a failure.
    QuickSelectHeroCardView* PopupCard(const std::string& id) {
        engine::LoopGridView* grid = Popup() ? Popup()->HeroLoopGrid.Get() : nullptr;
        for (int i = 0; grid && i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            auto* card = item ? item->GetComponent<QuickSelectHeroCardView>() : nullptr;
            if (card && card->ModelView().HeroId() == id) return card;
        }
        ADD_FAILURE() << "no pop-up card for " << id;
        return nullptr;
    }
    void PressPopupCard(const std::string& id) {
        QuickSelectHeroCardView* card = PopupCard(id);
        if (!card) return;
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->SelectButton->GetNode()));
        h.StepFrames(2);
    }
    // Opens the page and checks that the label offers the quick selection. The button itself is
    // not pressed, so a test can still pick by hand first.
    LevelUpPageView& QuickSelect(const std::string& target) {
        LevelUpPageView& page = Open(target);
        EXPECT_EQ(Text(page.QuickSelectText), "Quick");
        return page;
    }
};

TEST_F(QuickSelectionTest, QuickSelectionAddsAfterTheHandPicksAndCancelTakesEveryPickBack) {
    LevelUpPageView& page = QuickSelect("t");
    // Two picks by hand leave one of the three places free, so the quick selection can add a
    // single hero.
    Pick("o1");
    Pick("s2");
    Press("QuickSelectButton");
    ASSERT_EQ(page.Selection().size(), 3u);
    EXPECT_EQ(page.Selection()[0], "o1");
    EXPECT_EQ(page.Selection()[1], "s2");
    // Only the first letter is checked: any of "l1" to "l4" may come first, but a trainer with 3
    // stars or an ordinary hero may not.
    EXPECT_EQ(page.Selection()[2].front(), 'l') << "a 2-star trainer comes first in the auto-consume order";
    EXPECT_EQ(Text(page.QuickSelectText), "Cancel quick");
    EXPECT_EQ(Text(page.SelectNumber), "(3/3)");
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->Listed(), page.Selection()) << "the pop-up lists every pick, the hand picks included";
    EXPECT_EQ(Popup()->SelectHeroNum->text, "3/3 selected");

    // Closed some other way, the picks and the label stay.
    ui.Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);
    EXPECT_EQ(page.Selection().size(), 3u);
    EXPECT_EQ(Text(page.QuickSelectText), "Cancel quick");
    // While the label offers to cancel, the same button empties the selection, the picks made by
    // hand included, and opens no pop-up.
    Press("QuickSelectButton");
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(Text(page.QuickSelectText), "Quick");
    EXPECT_EQ(Text(page.SelectNumber), "(0/3)");
    EXPECT_FALSE(page.LevelUpButton->interactable);
    EXPECT_FALSE(Popup());
}

TEST_F(QuickSelectionTest, AtThePickLimitNothingIsAddedAndThePopupListsThePicks) {
    LevelUpPageView& page = QuickSelect("t");
    // The three picks fill the limit, so the press adds nothing, yet the pop-up still opens with
    // them.
    for (const char* id : {"o1", "s2", "s3"}) Pick(id);
    Press("QuickSelectButton");
    EXPECT_EQ(page.Selection(), (Ids{"o1", "s2", "s3"}));
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->Listed(), (Ids{"o1", "s2", "s3"}));
}

TEST_F(QuickSelectionTest, WhileTheHeroCanStillAscendAddingStopsOnceThePreviewReachesTheTopLevel) {
    // Level 8 of 10: one trainer leaves the hero short of level 10, the second carries it there.
    LevelUpPageView& page = QuickSelect("n9");
    Press("QuickSelectButton");
    // One of the three places stays free: the adding ends because of the level and not because of
    // the limit.
    EXPECT_EQ(page.Selection().size(), 2u);
    EXPECT_TRUE(page.Capped());
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->Listed().size(), 2u);
}

TEST_F(QuickSelectionTest, WithOnlyTheSkillToGrowLowOrdinaryHeroesAreAddedUpToTheLimit) {
    // "top" is at its highest level: trainers give nothing, and the chance the picks give does not stop the adding.
    LevelUpPageView& page = QuickSelect("top");
    // The test is about this state, so it is checked before the press.
    ASSERT_TRUE(page.ModelView().IsOnlyUpgradeSkill);
    Press("QuickSelectButton");
    ASSERT_EQ(page.Selection().size(), 3u);
    // The trainers come first in the list for "t", but here each pick has to be one of "w1" to
    // "w4", which can still raise the skill.
    for (const std::string& id : page.Selection()) EXPECT_EQ(id.front(), 'w') << id;
}

// A hero gone since the page listed it (decomposed from its own page, opened from this grid), picked by hand or
// on the list, is passed over: the quick selection picks the next ones.
TEST_F(QuickSelectionTest, AHeroGoneSinceThePageListedItIsPassedOver) {
    LevelUpPageView& page = QuickSelect("t");
    // One hero is taken off the list below, so at least one more has to be there to follow it.
    ASSERT_GE(page.AutoEatList().size(), 2u);
    Pick("o1");
    // The id is copied, because the list it comes from may be rebuilt by the press while the
    // checks still need it.
    const std::string gone = page.AutoEatList().front().Id;
    // Both heroes leave the player's dictionary while the page keeps their ids, one in its list
    // and one in the selection.
    user->HeroDictionary->erase(gone);
    user->HeroDictionary->erase("o1");
    Press("QuickSelectButton");
    // The place of the vanished "o1" is filled too, so all three picks are heroes the player still
    // owns.
    EXPECT_EQ(page.Selection().size(), 3u);
    EXPECT_EQ(std::ranges::find(page.Selection(), gone), page.Selection().end()) << gone;
    EXPECT_EQ(std::ranges::find(page.Selection(), "o1"), page.Selection().end()) << "the hand pick";
    EXPECT_EQ(Text(page.QuickSelectText), "Cancel quick");
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->Listed(), page.Selection());
}

TEST_F(QuickSelectionTest, WithNothingToPickATipShowsAndTheLabelStays) {
    LevelUpPageView& page = QuickSelect("t");
    // These are all the auto-consume heroes of "t"; a locked hero is not offered for consumption,
    // so the list ends up empty.
    for (const char* id : {"l1", "l2", "l3", "l4", "e1", "w1", "w2", "w3", "w4"})
        user->HeroDictionary->at(id)->IsLock = true;
    // The locks were set after the page had built its list, so the list has to be made again
    // before the press.
    page.GetCanAutoEatHeroes();
    Press("QuickSelectButton");
    EXPECT_EQ(tipped, Ids{"Nothing to pick"});
    EXPECT_FALSE(Popup());
    EXPECT_EQ(Text(page.QuickSelectText), "Quick");
}

TEST_F(QuickSelectionTest, ThePopupTakesPicksOutAndBackAndItsConfirmLevelsUp) {
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 5, 1, 20)}});
    LevelUpPageView& page = QuickSelect("t");
    Press("QuickSelectButton");
    // A copy of the picks is kept, because the taps below change the page's own selection.
    const Ids picks = page.Selection();
    ASSERT_EQ(picks.size(), 3u);
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(PopupCard(picks[0])->SelectTipMask->ActiveSelf());

    // Each tap takes one hero out. The cards stay in the pop-up, which is what allows them to be
    // pressed again afterwards.
    for (const std::string& id : picks) PressPopupCard(id);
    EXPECT_TRUE(page.Selection().empty()) << "every hero taken back";
    EXPECT_EQ(Popup()->SelectHeroNum->text, "0/3 selected");
    EXPECT_FALSE(Popup()->ConfirmButton->interactable);
    EXPECT_FALSE(PopupCard(picks[0])->SelectTipMask->ActiveSelf());

    // The heroes come back in another order than they left, so the check below can tell appending
    // from returning to the old place.
    for (const std::string& id : {picks[1], picks[2], picks[0]}) PressPopupCard(id);
    EXPECT_EQ(page.Selection(), (Ids{picks[1], picks[2], picks[0]})) << "a hero pressed again comes back at the end";
    EXPECT_EQ(Popup()->StillSelected().size(), 3u);
    EXPECT_TRUE(Popup()->ConfirmButton->interactable);

    // All three picks are 2-star trainers and their cost of 9 is covered by the 100 food, so the
    // confirm button leads to the result screen without a question or a food pop-up.
    h.Tap(std::string("UiCanvas/Popup/") + QuickSelectHeroPopupView::Name + "/Confirm");
    h.StepFrames(2);
    EXPECT_FALSE(Popup());
    ASSERT_TRUE(h.RunUntil([&] { return Opened(LevelUpOrAscendResultView::Name); }, 10));
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    // The request follows the order of the selection after the changes, not the order in which the
    // quick selection first made it.
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json(Ids{picks[1], picks[2], picks[0]}));
}

TEST_F(QuickSelectionTest, ConfirmWithTooLittleFoodOpensTheFoodPopup) {
    LevelUpPageView& page = QuickSelect("t");
    Press("QuickSelectButton");
    ASSERT_EQ(page.Selection().size(), 3u);
    // Three picks at level 3 cost 9, so 1 food is too little. It is lowered after the selection,
    // which shows that the food is checked when the player confirms.
    user->Food = 1;
    h.Tap(std::string("UiCanvas/Popup/") + QuickSelectHeroPopupView::Name + "/Confirm");
    h.StepFrames(3);
    EXPECT_TRUE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    EXPECT_FALSE(Opened(LevelUpOrAscendResultView::Name));
}

}  // namespace

}  // namespace level_up_page_view_test

}  // namespace growth_tests
