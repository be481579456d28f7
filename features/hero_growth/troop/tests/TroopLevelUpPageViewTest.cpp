// The troop level-up page on a template built in code, with real troop cards in its grid, the real result
// screen and food pop-up, over the loopback game server and the response routing: the troop at its highest
// level, the pick rules with the barrack's reachable level, the preview animation, the food cost and the
// redraw after the reply.

#include "features/hero_growth/troop/TroopLevelUpPageView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "features/hero_growth/troop/TroopLevelUpResultView.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/TroopData.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/TroopCardTemplate.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
using F = GrowthScreenFixture;
// The layer and the screen's name form the node path; Page looks the screen up by it and Press
// puts the button's name behind it.
constexpr const char* PagePath = "UiCanvas/Normal/TroopLevelUpPageView";

// Builds one troop in the shape of the player's data. The scripted reply uses it too, so the login
// data and the server's answer have the same form.
Json Troop(const std::string& id, const std::string& baseId, int32_t level, int32_t exp = 0, bool locked = false) {
    return Json{{"id", id}, {"base_id", baseId}, {"level", level}, {"exp", exp}, {"is_lock", locked}};
}

// A troop card with its tap area, selection mark and mask, the parts the page's picks go through.
Json Card(const std::string& path, const std::string& name) {
    // References are written as full paths from the template's root, so the caller must pass the
    // path of the parent the card is placed under: "Grid/" for the grid cell, "UpgradeCard/" for
    // the target's card. With another prefix the card's fields would point at nodes that are not
    // there.
    const std::string at = path + name + "/";
    Json card = F::Node(
        name,
        Json::array({Json{{"type", "TroopCardView"},
                          {"fields",
                           {{"ClickButton", F::RefTo(at + "Tap#engine::Button")},
                            {"SelectEffect", F::RefTo(at + "Select")},
                            {"MaskObj", F::RefTo(at + "Mask")},
                            {"MaskText", F::RefTo(at + "Mask/Text#engine::Text")}}}}}),
        Json::array({F::Node("Tap", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, 0),
                     F::Node("Select"),
                     F::Node("Mask", Json::array(), Json::array({F::Node("Text", F::Components({"engine::Text"}))}))}),
        0, 0);
    // At 300 wide, three cards take 900 of the 1080 screen width and a fourth would need 1200,
    // which gives the three columns.
    card["rect"]["sizeDelta"] = {300, 370};
    return card;
}

// A full-screen recycling grid of troop cards, three to a row.
Json Grid() {
    // The cell is named after the constant the page uses to ask for its item template, and the
    // grid's itemTemplates entry points at the same name.
    Json cell = Card("Grid/", TroopLevelUpPageView::TroopItemTemplate);
    // The cell is a pattern for the grid's items, so it stays inactive and does not show up as a
    // card of its own.
    cell["active"] = false;
    Json content = F::Node("Content", Json::array(), Json::array(), 0, 0);
    content["rect"]["sizeDelta"] = {1080, 1920};
    return Json{
        {"name", "Grid"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components",
         Json::array({Json{{"type", "engine::Image"}},
                      Json{{"type", "engine::ScrollRect"},
                           {"fields", {{"content", F::RefTo("Grid/Content")}, {"horizontal", false}}}},
                      Json{{"type", "engine::LoopGridView"},
                           {"fields",
                            {{"itemTemplates", Json::array({F::RefTo(std::string("Grid/") +
                                                                     TroopLevelUpPageView::TroopItemTemplate)})}}}}})},
        {"children", Json::array({content, cell})}};
}

// Each text and slider is a node with the same name as the page field that refers to it, so one
// entry in a name list supplies both the node and the reference.
std::string PageTemplate() {
    Json fields = {{"TroopLoopGrid", F::RefTo("Grid#engine::LoopGridView")}};
    Json children = Json::array({Grid()});
    const Json text = F::Components({"engine::Text"});
    for (const char* name : {"TroopLevel", "LevelChangeNumber", "Xp", "XpChangeNumber", "SelectNumber",
                             "CurrentCanReachLevelDesc", "TroopNameText"}) {
        children.push_back(F::Node(name, text));
        fields[name] = F::RefTo(std::string(name) + "#engine::Text");
    }
    for (const char* name : {"MainExpBar", "PreviewExpBar"}) {
        children.push_back(F::Node(name, F::Components({"engine::Slider"})));
        fields[name] = F::RefTo(std::string(name) + "#engine::Slider");
    }
    // The offsets stay inside the 1080 x 1920 screen, whose half sizes are 540 and 960, so Press
    // can tap the button.
    children.push_back(
        F::Node("LevelUpButton", F::Components({"engine::Image", "engine::Button"}), Json::array(), -450, 900));
    fields["LevelUpButton"] = F::RefTo("LevelUpButton#engine::Button");
    // The target's card sits one level below the UpgradeCard node, which is why its references
    // carry that prefix.
    Json upgrade = F::Node("UpgradeCard", Json::array(), Json::array({Card("UpgradeCard/", "Card")}), 300, 700);
    children.push_back(upgrade);
    fields["UpgradeCard"] = F::RefTo("UpgradeCard");
    // A 200 x 200 panel at the centre of the screen.
    Json panel = F::Node("SortPanel", Json::array(), Json::array(), 0, 0);
    panel["rect"]["sizeDelta"] = {200, 200};
    children.push_back(panel);
    fields["ChangeSortPanel"] = F::RefTo("SortPanel");
    // The order of these names fixes the row indices the tests use: 0 is attack, 1 is defence and
    // 2 is health.
    Json rows = Json::array();
    for (const char* name : {"Attack", "Defence", "Health"}) {
        const std::string row = std::string("Attr") + name;
        children.push_back(F::Node(row, Json::array(), Json::array({F::Node("Before", text), F::Node("After", text)})));
        rows.push_back({{"AttrNode", F::RefTo(row)},
                        {"AttrBeforeNumber", F::RefTo(row + "/Before#engine::Text")},
                        {"AttrAfterNumber", F::RefTo(row + "/After#engine::Text")}});
    }
    fields["AttrChanges"] = rows;
    // The label takes two texts: the tests read the cost from ValueLabel and the food in stock,
    // with a leading slash, from NameLabel.
    children.push_back(F::Node("Food",
                               Json::array({Json{{"type", "NameValueLabel"},
                                                 {"fields",
                                                  {{"NameLabel", F::RefTo("Food/Name#engine::Text")},
                                                   {"ValueLabel", F::RefTo("Food/Value#engine::Text")}}}}}),
                               Json::array({F::Node("Name", text), F::Node("Value", text)})));
    fields["FoodCostPropLabel"] = F::RefTo("Food#NameValueLabel");
    return F::TemplateOf(F::ScreenRoot(TroopLevelUpPageView::Name, fields, children));
}

// Red 3-star "fire" troops: every bar is 100 experience, a consumed level-1 troop gives 100, the target pays 4
// food per consumed troop, the highest level is 10; the barrack at level 1 lets 3-star troops reach level 5.
// Attack grows 10 per level. The 2-star "ember" gives no experience. At most 3 picks.
class TroopLevelUpPageViewTest : public GrowthScreenFixture {
protected:
    // The order matters: component types are registered before templates name them, the design
    // data is loaded before the player that refers to it, and all screen templates are in place
    // before a test opens the page.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterHeroes();
        Gds::Troop& section = data.TroopSection();
        section.LevelupCostMaxTroop = 3;
        // Star 3 gives 100 experience per consumed troop and star 2 gives 0. The other numbers are
        // the same for both stars, so a test that picks the 2-star troop differs in the gain
        // alone.
        for (auto [star, xp] : {std::pair{3, 100}, {2, 0}}) {
            // Eleven entries make the indices 0 to 10 valid, so a level can be used as an index up
            // to the highest level, 10.
            Array2Of<int32_t> levels(11);
            for (auto& level : levels) level = std::vector<int32_t>{100, 4, xp};
            section._levelupData.insert_or_assign(std::to_string(star), levels);
            section.MaxLevel.insert_or_assign(star, 10);
            section._power.insert_or_assign(star, 10);
        }
        // Attack is ten times the level, 10 at level 1 and 40 at level 4, while defence stays 5.
        // Health is left out on purpose of the row checks: one kind grows, one stays flat and one
        // is absent.
        Json attack = Json::array(), defence = Json::array();
        for (int level = 0; level <= 10; ++level) {
            attack.push_back(level * 10);
            defence.push_back(5);
        }
        data.Add("TroopAttributes", Json{{"id", "attr_t"},
                                         {"name", ""},
                                         {"attr", {{"attack", attack}, {"defence", defence}}},
                                         {"attr_show", Json::object()}});
        // All troops share one attribute table and one avatar; star, element and the bag flag are
        // what set them apart. The flag is 1 unless given, and "hidden" passes 0.
        auto troop = [&](const char* id, int32_t star, ElementEnum element, int32_t inBag = 1) {
            Json row = PlayerDesignData::TroopRow(id, star, static_cast<int32_t>(element), inBag);
            row["attributes"] = "attr_t";
            row["avatar"] = "Avatars/troop";
            data.Add("Troop", row);
        };
        troop("fire", 3, ElementEnum::Red);
        troop("fire2", 3, ElementEnum::Red);
        troop("ember", 2, ElementEnum::Red);
        troop("ice", 3, ElementEnum::Blue);
        troop("hidden", 3, ElementEnum::Red, 0);
        Json barrack = PlayerDesignData::BuildingRow("10", 3);
        // The list starts at building level 0, so the level-1 barrack reads the second entry,
        // which caps 3-star troops at level 5.
        barrack["extra_attr"][1] = Json{{"troop_max_lvl", Json::parse(R"([{"3": 2}, {"3": 5}, {"3": 10}])")}};
        data.Add("Building", barrack);
        data.Load();
        Json troops = Json::object();
        // Each troop serves a rule: "t", "low" and "top" are the targets, "c1" to "c4" are plain
        // picks, "e0" is worth nothing, "lk" is locked, "tm" is in a team, "i1" has another
        // element and "h1" is kept out of the bag.
        for (const Json& t : {Troop("t", "fire", 3, 40), Troop("low", "fire", 1), Troop("top", "fire", 10),
                              Troop("c1", "fire2", 1), Troop("c2", "fire2", 1), Troop("c3", "fire2", 1),
                              Troop("c4", "fire2", 2), Troop("e0", "ember", 1), Troop("lk", "fire2", 1, 0, true),
                              Troop("tm", "fire2", 1), Troop("i1", "ice", 1), Troop("h1", "hidden", 1)})
            troops[t["id"].get<std::string>()] = t;
        // The team entry puts "tm" in a slot, and the 100 food covers the cost in the tests until
        // one of them lowers it.
        UsePlayer(Json{{"id", "p1"},
                       {"update_time", 1000},
                       {"food", 100},
                       {"troops", troops},
                       {"teams", {{"1", {{"id", "1"}, {"heroes", Json::object()}, {"troops", {{"0", "tm"}}}}}}},
                       {"buildings", {{"5", testsupport::BuildingJson("5", BuildingEnum::Barrack, 1)}}}});
        // As the login does.
        for (const auto& [id, troop] : *user->TroopDictionary) troop->RefreshPower();
        testsupport::LoadLanguage(
            {"ui_max_level=TOP\ncfg_barrack_desc=Barrack {0}: level {1}\n"
             "barrack_troop_max_level_info=Level cap\n"
             "barrack_troop_lvl_max_number_info=Picks full\n"});

        // The screen size matches the grid's 1080 x 1920 content, and the tap positions in the
        // tests are worked out for it.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        testsupport::AddTroopCardArt(h);
        h.Content().Put(std::string(ScreenRegistry::Find(TroopLevelUpPageView::Name)->path), PageTemplate());
        h.Content().Put(
            std::string(ScreenRegistry::Find(NotEnoughResourcesForFoodOrIronView::Name)->path),
            TemplateOf(ScreenRoot(NotEnoughResourcesForFoodOrIronView::Name, Json::object(), Json::array())));
        // The result screen gets no fields or child nodes, so its references stay empty and its
        // drawing has nothing to fill in. The tests use it to see that it opens and closes.
        h.Content().Put(std::string(ScreenRegistry::Find(TroopLevelUpResultView::Name)->path),
                        TemplateOf(ScreenRoot(TroopLevelUpResultView::Name, Json::object(), Json::array())));
        // The result screen preloads these three effect templates, so content has to exist under
        // each path.
        h.Content().Put(TroopLevelUpResultView::CardFlashPath, TemplateOf(Node("Flash")));
        h.Content().Put(TroopLevelUpResultView::TroopEffectPath, TemplateOf(Node("TroopEffect")));
        h.Content().Put(TroopLevelUpResultView::ResultEffectPath, TemplateOf(Node("ResultEffect")));
        // Every notice is recorded in order, which lets a test compare the whole list and so
        // notice an extra one as well.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tipped.push_back(text); });
    }
    void TearDown() override {
        // The subscription's handler captures this fixture, so it is dropped first, before
        // anything it could reach is taken down.
        tips.Reset();
        TroopCardView::ResetStaticFields();
        // The engine goes without disabling the cards still shown: their lock subscriptions go here.
        TroopDetailPageView::ResetStaticFields();
        NotEnoughResourcesForFoodOrIronView::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }

    // Waits until the page has its data and the card "c1" is on screen, since the grid fills over
    // several frames. "c1" is a candidate for all three targets used. The few frames after that
    // let the layout settle before a tap.
    TroopLevelUpPageView& Open(const std::string& troop) {
        ui.Manager().ShowUi(TroopLevelUpPageView::Name, troop);
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Page()->ModelView().Init && Card("c1", false); }, 30));
        h.StepFrames(3);
        return *Page();
    }
    // The page is looked up afresh on each call and may be null, as while it is still loading or
    // not shown.
    TroopLevelUpPageView* Page() {
        engine::Node* node = Find(PagePath);
        return node ? node->GetComponent<TroopLevelUpPageView>() : nullptr;
    }
    // Searches the cells the grid currently shows, so a candidate scrolled out of view is not
    // found. Polling passes false for required, because an absent card is then normal and must not
    // count as a failure.
    TroopCardView* Card(const std::string& id, bool required = true) {
        engine::LoopGridView* grid = Page() ? Page()->TroopLoopGrid.Get() : nullptr;
        for (int i = 0; grid && i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            TroopCardView* card = item ? item->GetComponent<TroopCardView>() : nullptr;
            if (card && card->Id() == id) return card;
        }
        if (required) ADD_FAILURE() << "no card for " << id;
        return nullptr;
    }
    // Taps the screen at the centre of the card's button, so the pick goes through real input
    // handling. The same call adds a troop that is not selected and removes one that is.
    void Pick(const std::string& id) {
        TroopCardView* card = Card(id);
        if (!card) return;
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->ClickButton->GetNode()));
        h.Step();
    }
    void Press(const std::string& button) {
        h.Tap(std::string(PagePath) + "/" + button);
        h.StepFrames(3);
    }
    bool Opened(const char* name) { return ui.Manager().CheckUiExistInStack(name); }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text->text; }
    std::string FoodValue() { return Text(Page()->FoodCostPropLabel->ValueLabel); }
    // Returns the ids in the page's own order, which the sorting checks depend on.
    Ids CandidateIds() {
        Ids ids;
        for (const auto& troop : Page()->Candidates()) ids.push_back(troop->Id);
        return ids;
    }

    std::vector<std::string> tipped;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(TroopLevelUpPageViewTest, AtTheHighestLevelOfItsStarTheBarsAreFullAndEveryPickIsRefused) {
    TroopLevelUpPageView& page = Open("top");
    EXPECT_EQ(Text(page.Xp), "TOP");
    EXPECT_FLOAT_EQ(page.MainExpBar->Value(), 1.0f);
    EXPECT_FLOAT_EQ(page.PreviewExpBar->Value(), 1.0f);
    EXPECT_EQ(Text(page.CurrentCanReachLevelDesc), "Barrack 1: level 5");
    EXPECT_FALSE(page.LevelUpButton->interactable);
    EXPECT_EQ(Text(page.SelectNumber), "(0/3)");
    // Nothing is picked, so the cost is 0 and the colour is the one used when the food is enough.
    EXPECT_EQ(FoodValue(), "<color=#0EFF1A>0</color>");
    EXPECT_EQ(Text(page.FoodCostPropLabel->NameLabel), "/100");
    // Opening the page announces one tutorial step; comparing the full list also rules out a
    // second announcement.
    EXPECT_EQ(steps, std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::LevelUpOpen});

    // Bag troops of the element other than the target; the teamed one first (team code 51), then the stronger
    // (higher) levels.
    const Ids candidates = CandidateIds();
    // Twelve troops less the target "top", the blue "i1" and "h1", which is not in the bag, leaves
    // nine. The locked and teamed troops stay in the list.
    ASSERT_EQ(candidates.size(), 9u);
    EXPECT_EQ(candidates[0], "tm");
    // After the teamed troop comes level 3 and then level 2; the level-1 troops, which tie, are
    // not checked for order.
    EXPECT_EQ(candidates[1], "t");
    EXPECT_EQ(candidates[2], "c4");
    for (const char* absent : {"top", "i1", "h1"}) EXPECT_EQ(std::ranges::count(candidates, absent), 0) << absent;

    // The target is at level 10, above the barrack's cap of 5, so even the first pick is refused.
    Pick("c1");
    EXPECT_EQ(tipped, Ids{"Level cap"});
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_FALSE(Card("c1")->SelectEffect->ActiveSelf());

    // The sort panel hides on a press outside it and stays for one inside.
    page.ChangeSortPanel->SetActive(true);
    // The 200 x 200 panel spans 440 to 640 across and 860 to 1060 down, so its centre is inside
    // and the point 100, 100 used next is outside.
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*page.ChangeSortPanel.Get()));
    h.Step();
    EXPECT_TRUE(page.ChangeSortPanel->ActiveSelf());
    h.TapAt({100, 100});
    h.Step();
    EXPECT_FALSE(page.ChangeSortPanel->ActiveSelf());
}

TEST_F(TroopLevelUpPageViewTest, PicksStopAtTheLimitAndThePreviewRunsUpAndBackDown) {
    TroopLevelUpPageView& page = Open("low");
    // Attack at level 1 is 1 x 10.
    EXPECT_EQ(Text(page.AttrChanges[0].AttrBeforeNumber), "+10%");
    EXPECT_FALSE(page.AttrChanges[2].AttrNode->ActiveSelf()) << "a kind the troop lacks stays hidden";

    Pick("e0");
    // A troop worth nothing can still be selected; it is the gain text that stays empty.
    EXPECT_EQ(page.Selection(), Ids{"e0"});
    EXPECT_EQ(Text(page.XpChangeNumber), "") << "a pick worth no experience shows no gain";
    Pick("e0");

    // Locked and teamed troops are masked on their cards and ignored by the page.
    for (const char* id : {"lk", "tm"}) {
        EXPECT_TRUE(Card(id)->MaskObj->ActiveSelf()) << id;
        // Calls the page directly instead of tapping, so the page's own rule is tested and not
        // just the card's mask.
        page.SelectExpTroopCard(Card(id));
    }
    EXPECT_TRUE(page.Selection().empty());

    // Three picks give 3 x 100 = 300 experience and cost 3 x 4 = 12 food. From level 1 that leads
    // to level 4, below the cap of 5, so the refusal of the next pick comes from the pick limit
    // and not from the level.
    for (const char* id : {"c1", "c2", "c3"}) Pick(id);
    EXPECT_EQ(page.Selection(), (Ids{"c1", "c2", "c3"}));
    EXPECT_TRUE(Card("c2")->SelectEffect->ActiveSelf());
    EXPECT_EQ(Text(page.SelectNumber), "(3/3)");
    EXPECT_TRUE(page.LevelUpButton->interactable);
    EXPECT_EQ(Text(page.XpChangeNumber), "(+300)");
    EXPECT_EQ(FoodValue(), "<color=#0EFF1A>12</color>");
    Pick("c4");
    EXPECT_EQ(tipped, Ids{"Picks full"});
    EXPECT_EQ(page.Selection().size(), 3u);

    // The preview is animated, so its end values are read after the animation has had time to
    // finish.
    h.StepSeconds(0.6);
    // Level 1 plus 300 experience fills three bars of 100 exactly, which gives level 4 with an
    // empty bar, 0 of 100.
    EXPECT_EQ(Text(page.TroopLevel), "<color=#B2F457>4</color>");
    EXPECT_EQ(Text(page.LevelChangeNumber), "(+3)");
    EXPECT_EQ(Text(page.Xp), "(0/100)");
    EXPECT_FLOAT_EQ(page.MainExpBar->Value(), 0.0f);
    // The second number on this page is the gain and not the new total: 40 at level 4 less 10 at
    // level 1.
    EXPECT_EQ(Text(page.AttrChanges[0].AttrAfterNumber), "+30%");
    EXPECT_TRUE(page.AttrChanges[0].AttrAfterNumber->GetNode()->ActiveSelf());
    EXPECT_FALSE(page.AttrChanges[1].AttrAfterNumber->GetNode()->ActiveSelf()) << "defence does not grow";

    // Removing a pick is always possible; with the last one gone everything returns to the troop's own values.
    for (const char* id : {"c3", "c2", "c1"}) Pick(id);
    EXPECT_TRUE(page.Selection().empty());
    h.StepSeconds(0.6);
    EXPECT_EQ(Text(page.TroopLevel), "1");
    EXPECT_EQ(Text(page.LevelChangeNumber), "");
    EXPECT_EQ(Text(page.XpChangeNumber), "");
    EXPECT_EQ(Text(page.Xp), "(0/100)");
    EXPECT_FALSE(page.LevelUpButton->interactable);
    EXPECT_EQ(Text(page.SelectNumber), "(0/3)");
    EXPECT_FALSE(page.AttrChanges[0].AttrAfterNumber->GetNode()->ActiveSelf()) << "no gain is left on the rows";
}

TEST_F(TroopLevelUpPageViewTest, TheReachableLevelStopsPicksAndTheFoodDecidesBetweenThePopupAndTheResult) {
    // The scripted reply matches the rules: 40 + 200 experience from level 3 fills two bars and
    // leaves level 5 with 40.
    server->Reply("troop_level_up", Json{{"troop", Troop("t", "fire", 5, 40)}});
    TroopLevelUpPageView& page = Open("t");
    EXPECT_EQ(Text(page.Xp), "(40/100)");
    // The first pick brings 40 + 100, which is level 4 with 40, still under the cap. The second
    // reaches level 5, so the third is refused.
    Pick("c1");
    Pick("c2");
    EXPECT_EQ(page.Selection(), (Ids{"c1", "c2"})) << "the second pick may carry the preview to the cap";
    Pick("c3");
    EXPECT_EQ(tipped, Ids{"Level cap"}) << "level 5 is reached with the picks so far";
    EXPECT_EQ(page.Selection().size(), 2u);

    // Two picks cost 2 x 4 = 8, so 7 food is one short, and that one is what the pop-up asks for.
    user->Food = 7;
    Press("LevelUpButton");
    ASSERT_TRUE(Opened(NotEnoughResourcesForFoodOrIronView::Name));
    auto* popup = Find(std::string("UiCanvas/Popup/") + NotEnoughResourcesForFoodOrIronView::Name)
                      ->GetComponent<NotEnoughResourcesForFoodOrIronView>();
    EXPECT_EQ(popup->ModelView().NeedValue, 1);
    EXPECT_EQ(popup->ModelView().TaskType, GdsEnumTaskType::TroopLevelUp);
    EXPECT_FALSE(Opened(TroopLevelUpResultView::Name));
    // The food is set directly on the player and the pop-up cleared afterwards, because the label
    // is checked for the value it shows once the pop-up has closed.
    user->Food = 8;
    ui.Manager().ClearUi(UiLayerEnum::Popup);
    h.StepFrames(2);
    EXPECT_EQ(Text(page.FoodCostPropLabel->NameLabel), "/8") << "the food label follows the pop-up's close";
    EXPECT_EQ(FoodValue(), "<color=#0EFF1A>8</color>") << "food equal to the cost is enough";

    Press("LevelUpButton");
    ASSERT_TRUE(h.RunUntil([&] { return Opened(TroopLevelUpResultView::Name); }, 10));
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters.at("target_id"), "t");
    // The request carries the ids of the player's own troops in the order they were picked, not
    // their base ids.
    EXPECT_EQ(requests[0].parameters.at("consume_ids"), Json::array({"c1", "c2"}));
    // The scripted reply says nothing about food, so 8 - 8 = 0 comes from the command's own
    // deduction.
    EXPECT_EQ(user->Food, 0);

    // The reply reaches the page beneath the result screen, which redraws the new troop when it is back.
    ASSERT_TRUE(Until([&] { return user->GetTroopDataById("t")->Level == 5; }));
    h.StepFrames(3);
    // The result screen's template has no close button to tap, so its close method is called
    // directly.
    Find(std::string("UiCanvas/Normal/") + TroopLevelUpResultView::Name)
        ->GetComponent<TroopLevelUpResultView>()
        ->CloseMethod();
    ASSERT_TRUE(h.RunUntil([&] { return Page() && Text(Page()->TroopLevel) == "5"; }, 30));
    // The picks are dropped along with the troops they stood for, so the counter starts again from
    // 0.
    EXPECT_TRUE(Page()->Selection().empty());
    EXPECT_EQ(Text(Page()->Xp), "(40/100)");
    EXPECT_EQ(Text(Page()->SelectNumber), "(0/3)");
    // The reply names just the target, so the removal of "c1" and "c2" also comes from the
    // command.
    const Ids candidates = CandidateIds();
    EXPECT_EQ(std::ranges::count(candidates, "c1") + std::ranges::count(candidates, "c2"), 0)
        << "the consumed troops are gone";
}

// A later test in the same process invokes the lock event; a card left subscribed by this fixture would be
// called after its engine is gone.
TEST(TroopLevelUpPageFixtureTest, CardsStillShownWhenTheTestEndsLeaveNoLockSubscriptionBehind) {
    // The check has to run after TearDown, which a test of the fixture itself cannot do. A local
    // type therefore drives the setup, the opened page and the teardown by hand; the empty
    // TestBody is there because the base class requires one.
    struct Run : TroopLevelUpPageViewTest {
        void TestBody() override {}
        void Once() {
            SetUp();
            Open("top");
            TearDown();
        }
    };
    { Run().Once(); }
    // The fixture object is already destroyed at this point, so any count above 0 would be a
    // subscription that outlived it.
    EXPECT_EQ(TroopDetailPageView::TroopLockChange.Count(), 0u);
}

}  // namespace
}  // namespace growth_tests
