// The hero decomposition list on a template built in code, with real hero cards in its grid, the real
// confirmation dialogue, the loopback game server and the response routing: the listed heroes and the colour
// filter, the yield preview, the confirmation by rarity and growth, the decomposition and its reply, sorting,
// and the unlock level.

#include "features/hero_growth/decompose/HeroBreakDownListView.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "testsupport/HeroCardTemplate.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

namespace growth_tests {
namespace hero_break_down_list_view_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;
using F = GrowthScreenFixture;
// Both the lookup in Page() and the button press in PressDecompose() start from this path, so it
// must match the layer the page opens in and the page's name.
constexpr const char* PagePath = "UiCanvas/Normal/HeroBreakDownPage";

// One hero record as the player's data holds it. The three numbers are level, ascension and grow
// star, in that order; the skill level is fixed at 1, so none of the cases differ by skill.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t ascension, int32_t growStar,
          bool locked = false) {
    return Json{{"id", id},         {"base_id", baseId}, {"ascension_level", ascension},
                {"level", level},   {"skill_level", 1},  {"grow_star", growStar},
                {"is_lock", locked}};
}

// A full-screen recycling grid whose cell is a hero card with its tap button.
Json Grid() {
    // The cell takes its name from the view's own constant, and the same string goes into each
    // reference below. A "#" in a reference picks a component on the node; without it the
    // reference means the node itself.
    const std::string cellName = HeroBreakDownListView::HeroItemTemplate;
    Json cell =
        F::Node(cellName,
                Json::array({Json{{"type", "HeroCardView"},
                                  {"fields",
                                   {{"Button", F::RefTo("Grid/" + cellName + "/Tap#engine::Button")},
                                    {"SelectEffect", F::RefTo("Grid/" + cellName + "/Select")}}}}}),
                Json::array({F::Node("Tap", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, 0),
                             F::Node("Select")}),
                0, 0);
    cell["rect"]["sizeDelta"] = {300, 370};
    // The cell is only a pattern for the grid to copy, so it starts inactive and does not show up
    // as a card of its own.
    cell["active"] = false;
    Json content = F::Node("Content", Json::array(), Json::array(), 0, 0);
    content["rect"]["sizeDelta"] = {1080, 1920};
    return Json{{"name", "Grid"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components",
                 Json::array({Json{{"type", "engine::Image"}},
                              Json{{"type", "engine::ScrollRect"},
                                   {"fields", {{"content", F::RefTo("Grid/Content")}, {"horizontal", false}}}},
                              Json{{"type", "engine::LoopGridView"},
                                   {"fields", {{"itemTemplates", Json::array({F::RefTo("Grid/" + cellName)})}}}}})},
                {"children", Json::array({content, cell})}};
}

// Each field's reference must name a child built below, since the page reaches its parts only
// through these references. NotChoose and NoHeroCanChoose are bare nodes because the tests read
// nothing but whether they are active.
std::string PageTemplate() {
    Json fields = {{"HeroLoopGrid", F::RefTo("Grid#engine::LoopGridView")},
                   {"BreakDownButton", F::RefTo("BreakDownButton#engine::Button")},
                   {"NotChoose", F::RefTo("NotChoose")},
                   {"NoHeroCanChoose", F::RefTo("NoHeroCanChoose")},
                   {"ChangeSortPanel", F::RefTo("SortPanel#HeroOrTroopSortPanel")},
                   {"HeroFilter", F::RefTo("Filter#HeroListPageFilter")},
                   {"UiYield", F::RefTo("Rewards#UiYield")}};
    // "Cells/Attr" must be the same key under which SetUp stores the reward cell, or the preview
    // has no cell to show.
    Json rewards = F::Node(
        "Rewards",
        Json::array({Json{{"type", "UiYield"},
                          {"fields", {{"Content", F::RefTo("Rewards/Content")}, {"AttrTemplatePath", "Cells/Attr"}}}}}),
        Json::array({F::Node("Content")}));
    Json children = Json::array(
        {Grid(),
         F::Node("BreakDownButton", F::Components({"engine::Image", "engine::Button"}), Json::array(), -450, 900),
         F::Node("NotChoose"), F::Node("NoHeroCanChoose"),
         F::Node("SortPanel", F::Components({"HeroOrTroopSortPanel"})),
         F::Node("Filter", F::Components({"HeroListPageFilter"})), rewards});
    return F::TemplateOf(F::ScreenRoot(HeroBreakDownListView::Name, fields, children));
}

// Decomposition opens at player level 10 and leaves out 1- and 2-star heroes. Red 3-star "red3", yellow 3-star
// "yel3", blue 4-star "blue4", the 2-star "low2" and the experience hero "exp3". A red hero at grow star 30
// yields 5 gems; a blue one at 40 yields 2 iron.
class HeroBreakDownListViewTest : public GrowthScreenFixture {
protected:
    // The order matters: types are registered before templates that name them are loaded, design
    // rows are added before data.Load(), and the player is created only once the design data can
    // be read.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        // The sort and the colour filter are kept in static fields that outlive a page. One test
        // ends with the filter on green, which would leave the next test with an empty list if the
        // fields were not reset.
        HeroCompareUtils::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterHeroes();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // The decomposition rules are keyed first by star, then by grow star: "3" and "30" give 5
        // p-gem, "4" and "40" give 2 p-iron. A hero with no matching entry, such as the yellow one
        // at grow star 0, adds nothing to the preview.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow",
            "decomposition_rules": {"3": {"30": [[0, 0, ["u", ["p-gem", 5]]]]}, "4": {"40": [[0, 0, ["u", ["p-iron", 2]]]]}},
            "ascent_ceiling": {}, "ascent_rules": {}, "ascent_attr_3": {"0": {"30": [1, 1, 1]}},
            "ascent_attr_4": {"0": {"40": [1, 1, 1]}}, "ascent_attr_5": {},
            "unlock_cost": [["b", ["p-level", 10, -1]]], "block_star_rules": [1, 2], "grow_star_mark": []})"));
        // After the id come the star, the hero type and the colour. Type "0" is an ordinary hero
        // and "1" an experience hero; colour 1 is yellow, 3 red and 4 blue.
        data.Add("Hero", PlayerDesignData::HeroRow("red3", 3, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("yel3", 3, "0", 1));
        data.Add("Hero", PlayerDesignData::HeroRow("blue4", 4, "0", 4));
        data.Add("Hero", PlayerDesignData::HeroRow("low2", 2, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("exp3", 3, "1", 3));
        data.Load();
        Json heroes = Json::object();
        // Each hero stands for one case: a and b are equal and not raised, y has no yield, r3 is
        // raised by level 2, h4 is rare, hr4 is rare and raised by ascension 2, l2 has a blocked
        // star, x1 is an experience hero and lk is locked.
        for (const Json& hero :
             {Hero("a", "red3", 1, 1, 30), Hero("b", "red3", 1, 1, 30), Hero("y", "yel3", 1, 1, 0),
              Hero("r3", "red3", 2, 1, 30), Hero("h4", "blue4", 1, 1, 40), Hero("hr4", "blue4", 1, 2, 40),
              Hero("l2", "low2", 1, 1, 20), Hero("x1", "exp3", 1, 1, 30), Hero("lk", "red3", 1, 1, 30, true)})
            heroes[hero["id"].get<std::string>()] = hero;
        // Player level 10 is exactly the unlock level, so the button works until a test lowers it.
        UsePlayer(Json{{"id", "p1"}, {"level", 10}, {"update_time", 1000}, {"heroes", heroes}});
        user->InitEquipments();
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
        AnyDataChangeListener::EnterGameBefore = true;
        // The three questions get short texts that differ, so the dialogue's text alone tells
        // which one the page chose.
        testsupport::LoadLanguage(
            {"confirm_decompose_hero_high_raised=High and raised\n"
             "decompose_hero_confirm=High\nconfirm_decompose_hero_not_clean=Raised\n"});

        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        testsupport::AddHeroCardArt(h);
        h.Content().Put("a.png", "sprite");  // the heroes' avatar
        // Templates are stored under the path the registry holds for each screen. The result of
        // Find is used at once, so both screens must be registered by now.
        h.Content().Put(std::string(ScreenRegistry::Find(HeroBreakDownListView::Name)->path), PageTemplate());
        h.Content().Put(std::string(ScreenRegistry::Find("ConfirmDialogT2")->path),
                        dialoguetest::DialogueTemplate("ConfirmDialogT2", "ConfirmDialogT2"));
        ui.AddScreenTemplate("CommonReceivePopupView");
        h.Content().Put("Cells/Attr", TemplateOf(Node("Cell", Components({"UiYieldItem"}))));
        // The mask hangs beside the layers, under their common parent. It starts inactive, so a
        // test that finds it active knows the page has put it up.
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        mask->SetActive(false);
    }
    void TearDown() override {
        HeroCompareUtils::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }

    // Opens the page and waits until the card of hero a is on screen, not just until the page
    // exists, because the grid fills its cells later. The wait asks for the card with required set
    // to false; otherwise each early poll would record a failure.
    HeroBreakDownListView& Open() {
        ui.Manager().ShowUi(HeroBreakDownListView::Name);
        EXPECT_TRUE(h.RunUntil([&] { return Page() && Card("a", false); }, 30));
        h.StepFrames(3);
        return *Page();
    }
    // Looks the page up anew on each call, and gives null while it is not open.
    HeroBreakDownListView* Page() {
        engine::Node* node = Find(PagePath);
        return node ? node->GetComponent<HeroBreakDownListView>() : nullptr;
    }
    // Searches the cells the grid shows at the moment and compares ids, because a hero's index
    // changes with sort and filter and a recycled cell can hold another hero. An index without a
    // shown cell is passed over.
    HeroCardView* Card(const std::string& id, bool required = true) {
        engine::LoopGridView* grid = Page() ? Page()->HeroLoopGrid.Get() : nullptr;
        for (int i = 0; grid && i < grid->ItemTotalCount(); ++i) {
            engine::Node* item = grid->ShownItemByIndex(i);
            HeroCardView* card = item ? item->GetComponent<HeroCardView>() : nullptr;
            if (card && card->Id() == id) return card;
        }
        if (required) ADD_FAILURE() << "no card for " << id;
        return nullptr;
    }
    // Taps the middle of the card's button on the screen, so masks and hit testing take part as
    // they do for a player. A second tap on the same hero takes the pick back. Card() has already
    // reported a missing card, so this just returns.
    void Pick(const std::string& id) {
        HeroCardView* card = Card(id);
        if (!card) return;
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->Button->GetNode()));
        h.Step();
    }
    void PressDecompose() {
        h.Tap(std::string(PagePath) + "/BreakDownButton");
        h.StepFrames(3);
    }
    bool Opened(const char* name) { return ui.Manager().CheckUiExistInStack(name); }
    // Gives an empty string when the dialogue is not open, so a comparison fails with a readable
    // message.
    std::string DialogueText() {
        engine::Node* node = Find("UiCanvas/Popup/ConfirmDialogT2/Contents");
        return node ? node->GetComponent<engine::Text>()->text : std::string();
    }
    // Counts only cells that are active, since the list may hold cells that are hidden.
    static size_t Cells(HeroBreakDownListView& page) {
        size_t shown = 0;
        for (const auto& ref : page.UiYield->YieldItems())
            if (UiYieldItem* cell = ref.Get()) shown += cell->GetNode()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // For checks on which heroes are listed, where their order under the current sort does not
    // matter. The argument is a copy, so the page's own list stays as it is.
    Ids Sorted(Ids ids) {
        std::ranges::sort(ids);
        return ids;
    }

    // The waiting mask, found in SetUp; it is up from sending the request until the reply has been
    // handled.
    engine::Node* mask = nullptr;
};

TEST_F(HeroBreakDownListViewTest, OrdinaryHeroesOfUnblockedStarsAreListedAndAnEmptyFilterShowsTheNotice) {
    HeroBreakDownListView& page = Open();
    // Seven of the nine heroes remain: l2 falls out by its 2 stars and x1 by its type. The locked
    // lk stays listed and is only kept from being picked.
    EXPECT_EQ(Sorted(page.List()), (Ids{"a", "b", "h4", "hr4", "lk", "r3", "y"}));
    EXPECT_TRUE(page.NotChoose->ActiveSelf());
    EXPECT_FALSE(page.NoHeroCanChoose->ActiveSelf());
    EXPECT_FALSE(page.BreakDownButton->interactable);

    Pick("lk");
    EXPECT_TRUE(page.Picks().empty()) << "a locked hero's card is masked";

    // A card's detail button browses the whole list from its hero.
    ui.AddScreenTemplate("HeroDetailPage");
    // The event is static and carries just the hero id, so the test can raise it without finding
    // the detail button on a card.
    HeroCardView::ClickInLevelOrBreakDownEvent.Invoke("h4");
    ASSERT_TRUE(h.RunUntil([&] { return ui.Screen("HeroDetailPage") != nullptr; }, 10));
    auto detail = UiViewParam::ParamAs<HeroDetailPageViewIps>(ui.Screen("HeroDetailPage")->LastParam);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->HeroId, "h4");
    EXPECT_EQ(detail->HeroList, std::optional<Ids>(page.List()));
    ui.Manager().PopUi("HeroDetailPage", UiLayerEnum::Normal, false);
    h.StepFrames(2);

    // Only y is yellow and no hero is green, so the two filters give a list of one and an empty
    // list, which brings up the notice.
    page.HeroFilter->UpdateColorType(HeroFilterColorType::Yellow);
    h.StepFrames(2);
    EXPECT_EQ(page.List(), Ids{"y"});
    page.HeroFilter->UpdateColorType(HeroFilterColorType::Green);
    h.StepFrames(2);
    EXPECT_TRUE(page.List().empty());
    EXPECT_TRUE(page.NoHeroCanChoose->ActiveSelf());
    EXPECT_EQ(HeroCompareUtils::HeroBreakDownViewColor, HeroFilterColorType::Green) << "kept for the next opening";
}

TEST_F(HeroBreakDownListViewTest, ThePreviewMergesTheYieldsOfGrownPicksOnly) {
    HeroBreakDownListView& page = Open();
    for (const char* id : {"a", "y", "b", "h4"}) Pick(id);
    // Picks are compared unsorted: they keep the order of the taps.
    EXPECT_EQ(page.Picks(), (Ids{"a", "y", "b", "h4"}));
    EXPECT_FALSE(page.NotChoose->ActiveSelf());
    EXPECT_TRUE(page.BreakDownButton->interactable);
    const std::shared_ptr<Yield>& yield = page.ModelView().Yield;
    ASSERT_TRUE(yield);
    ASSERT_EQ(yield->Items.size(), 2u) << "the two red heroes merge, the unset grow star adds nothing";
    // Heroes a and b give 5 each, merged into one item of 10; h4 gives the second item of 2.
    EXPECT_EQ(yield->Items[0]->Value, 10);
    EXPECT_EQ(yield->Items[1]->Value, 2);
    h.StepFrames(3);
    EXPECT_EQ(Cells(page), 2u) << "the reward list shows the merged preview";
    // Tapping a again removes it and leaves the others in order. Hero y now comes first but yields
    // nothing, so the first item is the 5 from b.
    Pick("a");
    EXPECT_EQ(page.Picks(), (Ids{"y", "b", "h4"}));
    EXPECT_EQ(page.ModelView().Yield->Items[0]->Value, 5);

    // A colour change rebuilds the list without picks or preview.
    page.HeroFilter->UpdateColorType(HeroFilterColorType::Red);
    h.StepFrames(3);
    EXPECT_TRUE(page.Picks().empty());
    EXPECT_EQ(Cells(page), 0u);
    EXPECT_TRUE(page.NotChoose->ActiveSelf());
}

TEST_F(HeroBreakDownListViewTest, RareOrRaisedPicksAskFirstAndUnraisedThreeStarsDecomposeAtOnce) {
    struct Case {
        Ids picks;
        const char* question;
    };
    // Raised means a level or ascension above 1 here, and high means 4 stars. In the last case h4
    // is only high and r3 only raised, which shows that the question is chosen over all picks
    // together, not hero by hero.
    const Case cases[] = {
        {{"r3"}, "Raised"},
        {{"h4"}, "High"},
        {{"hr4"}, "High and raised"},
        {{"h4", "r3"}, "High and raised"},
    };
    HeroBreakDownListView& page = Open();
    for (const Case& c : cases) {
        for (const std::string& id : c.picks) Pick(id);
        PressDecompose();
        ASSERT_TRUE(Opened("ConfirmDialogT2")) << c.question;
        EXPECT_EQ(DialogueText(), c.question);
        // Button1 is the dialogue's cancel button.
        h.Tap("UiCanvas/Popup/ConfirmDialogT2/Button1");
        h.StepFrames(2);
        EXPECT_FALSE(Opened("ConfirmDialogT2"));
        EXPECT_EQ(page.Picks(), c.picks) << "cancel keeps the picks";
        EXPECT_FALSE(mask->ActiveSelf());
        // Cancel has kept the picks, so a second tap on each clears them and the next case starts
        // with none.
        for (const std::string& id : c.picks) Pick(id);
        ASSERT_TRUE(page.Picks().empty());
    }
    EXPECT_EQ(server->RequestCount(), 0u);

    // Grow star exactly ten times the star at level 1 and ascension 1 is not raised: no question.
    server->Reply("hero_decompose", Json{{"yield_result", R"([["u", ["p-gem", 10]]])"}});
    // The reply is held, so the waiting mask is read before the answer takes it down.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "hero_decompose"});
    Pick("a");
    Pick("b");
    PressDecompose();
    EXPECT_FALSE(Opened("ConfirmDialogT2"));
    EXPECT_TRUE(mask->ActiveSelf());
    // The server answers outside the frame loop, so this waits for the request to arrive and be
    // held before letting the reply go.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_decompose");
    // The ids are sent in the order they were picked.
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json::array({"a", "b"}));
    ASSERT_TRUE(Until([&] { return Opened("CommonReceivePopupView"); })) << "the rewards are shown";
    h.StepFrames(3);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(Sorted(page.List()), (Ids{"h4", "hr4", "lk", "r3", "y"}));
    EXPECT_TRUE(page.Picks().empty());
    EXPECT_TRUE(page.NotChoose->ActiveSelf());
}

TEST_F(HeroBreakDownListViewTest, OnlyAnotherSortKeepsThePicksAndAStoredUsageReadsAsPower) {
    // Stored before the page opens, because the page takes its sort from the saved value when it
    // opens.
    HeroCompareUtils::_saveSortType(HeroOrTroopSortMethod::Usage, HeroCompareUtils::SortBreakDownSlot);
    HeroBreakDownListView& page = Open();
    EXPECT_EQ(page.ModelView().SortMethodEnum, HeroOrTroopSortMethod::Power);

    Pick("a");
    HeroOrTroopSortPanel* panel = page.ChangeSortPanel.Get();
    HeroOrTroopSortPanel::ChangeSortMethodEvent.Invoke(HeroOrTroopSortMethod::Power, panel);
    h.StepFrames(2);
    EXPECT_EQ(page.Picks(), Ids{"a"}) << "the sort in use changes nothing";
    // The event is shared by all sort panels, so the page must compare the sender with its own
    // panel. A null sender stands for any other panel.
    HeroOrTroopSortPanel::ChangeSortMethodEvent.Invoke(HeroOrTroopSortMethod::Star, nullptr);
    h.StepFrames(2);
    EXPECT_EQ(page.ModelView().SortMethodEnum, HeroOrTroopSortMethod::Power) << "another screen's panel";
    HeroOrTroopSortPanel::ChangeSortMethodEvent.Invoke(HeroOrTroopSortMethod::Star, panel);
    h.StepFrames(2);
    EXPECT_EQ(page.ModelView().SortMethodEnum, HeroOrTroopSortMethod::Star);
    EXPECT_EQ(HeroCompareUtils::SortBreakDownHeroLoadSortType(), HeroOrTroopSortMethod::Star);
    EXPECT_EQ(page.Picks(), Ids{"a"}) << "another sort keeps the picks";
    // The card is looked up again after the sort, since hero a may now sit in another cell; the
    // pick's mark must have moved with it.
    EXPECT_TRUE(Card("a")->SelectEffect->ActiveSelf());
    EXPECT_TRUE(page.List().front() == "h4" || page.List().front() == "hr4") << "the 4-star heroes lead";

    page.HeroFilter->UpdateRuleType(HeroOrTroopSortMethod::Power);
    h.StepFrames(2);
    EXPECT_TRUE(page.Picks().empty()) << "a rule change in the filter clears the picks";

    // Below the unlock level the button does nothing.
    user->Level = 9;
    Pick("h4");
    PressDecompose();
    EXPECT_FALSE(Opened("ConfirmDialogT2"));
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(server->RequestCount(), 0u);
}

}  // namespace

}  // namespace hero_break_down_list_view_test

}  // namespace growth_tests
