// The received-heroes screen opened by name with trained heroes and with summon results: which units are
// revealed and in which order (the reveals chained by the reveal's own close and skip callbacks), the card
// row afterwards with its alignment, what a hero card shows, and the tutorial steps.

#include "features/heroes/reveal/ReceiveHeroListView.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroCard.h"
#include "features/heroes/reveal/tests/RevealFixture.h"
#include "foundation/Messenger.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"

namespace {

using dialoguetest::Ref;
using revealtest::Texts;
using nlohmann::json;

// Builds the template for either list screen, since the trained-hero screen inherits its fields
// from the other. ScrollView is left out and stays unset.
std::string ScreenTemplate(const char* name) {
    json claim = dialoguetest::Button("Claim", {0, -700});
    // The LabelButton sits on the same node as the plain button and refers to that button and to
    // its label child by path.
    claim["components"].push_back(
        {{"type", "LabelButton"}, {"fields", {{"Btn", Ref("Claim#engine::Button")}, {"Label", Ref("Claim/Label#engine::Text")}}}});
    json children = json::array({dialoguetest::Text("Title"), claim, dialoguetest::Node("Content", json::array(),
                                                                                        json::array({dialoguetest::Node("Cards")})),
                                 dialoguetest::Button("SkipDrop", {300, 700}), dialoguetest::Button("Close", {-300, 700})});
    json fields = {{"Title", Ref("Title#engine::Text")},
                   {"ClaimBtn", Ref("Claim#LabelButton")},
                   {"CardContent", Ref("Content/Cards")},
                   {"Content", Ref("Content")},
                   {"SkipDropCardButton", Ref("SkipDrop#engine::Button")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(name, name, fields, children);
}

// Builds a hero card holding only the parts the tests read: texts, month tip, stars and quality
// effects.
std::string HeroCardTemplate() {
    json children = json::array({dialoguetest::Text("Name"), dialoguetest::Text("Level"), dialoguetest::Text("Power"),
                                 dialoguetest::Node("Month")});
    json stars = json::array(), qualities = json::array();
    json starNode = dialoguetest::Node("Stars"), qualityNode = dialoguetest::Node("Quality");
    // Nodes and references are added in the same pass, so entry i of the card's Stars and
    // QualityEffect lists is the node numbered i. The quality check by index relies on this.
    for (int i = 0; i < 5; ++i) {
        starNode["children"].push_back(dialoguetest::Node("S" + std::to_string(i)));
        stars.push_back(Ref("Stars/S" + std::to_string(i)));
        qualityNode["children"].push_back(dialoguetest::Node("Q" + std::to_string(i)));
        qualities.push_back(Ref("Quality/Q" + std::to_string(i)));
    }
    children.push_back(starNode);
    children.push_back(qualityNode);
    json root = {{"name", "ReceiveHeroCard"},
                 {"children", children},
                 {"components",
                  json::array({{{"type", "ReceiveHeroCard"},
                                {"fields",
                                 {{"HeroName", Ref("Name#engine::Text")},
                                  {"LevelText", Ref("Level#engine::Text")},
                                  {"PowerNumText", Ref("Power#engine::Text")},
                                  {"MonthHeroTip", Ref("Month")},
                                  {"Stars", stars},
                                  {"QualityEffect", qualities}}}}})}};
    return json{{"format", "template/1"}, {"root", root}}.dump();
}

// The troop card has its component but no fields, because the tests look only at the number of
// cards and their ids.
std::string TroopCardTemplate() {
    json root = {{"name", "ReceiveTroopCard"},
                 {"components", json::array({{{"type", "ReceiveTroopCard"}}})}};
    return json{{"format", "template/1"}, {"root", root}}.dump();
}

// Adds the list screens, their cards and a record of the tutorial steps to the reveal fixture. The
// RevealFixture base is built first, so the screens are already registered when the constructor
// looks up their template paths and dereferences the result.
struct ReceiveHeroListViewTest : ::testing::Test, revealtest::RevealFixture {
    Texts revealed;
    std::vector<int32_t> tutorial;

    ReceiveHeroListViewTest() {
        for (const char* screen : {ReceiveHeroListView::Name, ReceiveTrainHeroListView::Name})
            h.Content().Put(std::string(ScreenRegistry::Find(screen)->path), ScreenTemplate(screen));
        h.Content().Put(ReceiveHeroCard::TemplatePath, HeroCardTemplate());
        h.Content().Put(ReceiveTroopCard::TemplatePath, TroopCardTemplate());
        // The cards' avatar and the element art of the unset art prefixes.
        for (const char* sprite : {"a.png", "Red", "Blue", "Green"}) h.Content().Put(sprite, "sprite");
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, [this](TutorialStepEventEnum step) { tutorial.push_back(static_cast<int32_t>(step)); });
    }
    // Runs before the RevealFixture destructor. The tutorial listener captures this fixture, so
    // the messenger is reset here, while the fixture's members still exist.
    ~ReceiveHeroListViewTest() override {
        ReceiveHeroListView::ResetStaticFields();
        ReceiveHeroCard::ResetStaticFields();
        ReceiveTroopCard::ResetStaticFields();
        Messenger::ResetStaticFields();
    }

    // Returns null until the screen's node exists. Looking up the base class also finds the
    // trained-hero screen, which derives from it. CardNames and Pivot use the result unchecked, so
    // they may be called only once the screen is open.
    ReceiveHeroListView* Screen(const char* name) {
        engine::Node* node = UiLayer::GetUiNode(name);
        return node ? node->GetComponent<ReceiveHeroListView>() : nullptr;
    }
    // Steps until the screen has shown its cards, letting each reveal close by itself; records the name of
    // every reveal on the way.
    void RunReveals(const char* name, int maxReveals = 8) {
        // Each pass does one of three things: it records and skips an open reveal, stops when the
        // content is active with at least one card, or steps a frame. The bound of 600 passes
        // makes a screen that never shows its cards end in failed expectations rather than an
        // endless loop.
        for (int i = 0; i < 600; ++i) {
            if (RevealOpen()) {
                revealed.push_back(RevealPart("Name")->GetComponent<engine::Text>()->text);
                // With the default of 8, the ninth recorded name ends the run. The extra name
                // stays in the list, so a comparison with the expected reveals fails.
                if (static_cast<int>(revealed.size()) > maxReveals) return;
                // A skipped reveal chains the next as a closed one does.
                h.Tap(std::string("UiCanvas/Popup/") + CollectHeroTroopShowView::Name + "/Skip");
                // The skip needs time to close this reveal and let the next one open; checking
                // again too early would record the same name twice.
                h.StepFrames(2);
                continue;
            }
            ReceiveHeroListView* screen = Screen(name);
            if (screen && screen->Content->ActiveSelf() && (!screen->HeroCards().empty() || !screen->TroopCards().empty()))
                break;
            h.Step();
        }
        h.StepFrames(3);
    }
    // Lists the names of the active cards in list order. Inactive cards are left out, so a card
    // object that is kept but hidden does not count as shown.
    Texts CardNames(const char* name) {
        Texts names;
        for (const auto& card : Screen(name)->HeroCards())
            if (card->GetNode()->ActiveSelf()) names.push_back(card->HeroName->text);
        return names;
    }
    // The pivot of the card row tells its alignment: x is 0 for left aligned and 0.5 for centred.
    engine::Vector2 Pivot(const char* name) { return Screen(name)->CardContent->Rect().pivot; }
};

// h2 and h2b both have two stars, so no reveal opens. Three heroes still give three cards,
// including both copies of Scout, and the row is centred.
TEST_F(ReceiveHeroListViewTest, TrainedHeroesBelowThreeStarsAreNotRevealedAndTheirCardsShowAtOnceCentred) {
    SignIn({{"a", "h2"}, {"b", "h2b"}, {"c", "h2"}});
    ui->Manager().ShowUi(ReceiveTrainHeroListView::Name, std::vector<std::string>{"a", "b", "c"});
    RunReveals(ReceiveTrainHeroListView::Name);
    EXPECT_TRUE(revealed.empty());
    EXPECT_EQ(Screen(ReceiveTrainHeroListView::Name)->Use(), WhereUse::TrainHero);
    EXPECT_EQ(CardNames(ReceiveTrainHeroListView::Name), (Texts{"Scout", "Guard", "Scout"}));
    EXPECT_EQ(Pivot(ReceiveTrainHeroListView::Name), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(tutorial, (std::vector<int32_t>{static_cast<int32_t>(TutorialStepEventEnum::RewardOpen)}));
}

// Of the five heroes, a (h3) is revealed as Archer, b has only two stars, c repeats h3, d (h4) is
// revealed as Sage and e repeats h4. That leaves two reveals, but each of the five heroes keeps
// its card. Five cards are left aligned, where the four of the summon test are centred.
TEST_F(ReceiveHeroListViewTest, TrainedHeroesRevealTheFirstCopyOfEachDesignOfThreeStarsThenFiveCardsLeftAligned) {
    SignIn({{"a", "h3"}, {"b", "h2"}, {"c", "h3"}, {"d", "h4"}, {"e", "h4"}});
    ui->Manager().ShowUi(ReceiveTrainHeroListView::Name, std::vector<std::string>{"a", "b", "c", "d", "e"});
    RunReveals(ReceiveTrainHeroListView::Name);
    EXPECT_EQ(revealed, (Texts{"Archer", "Sage"}));
    EXPECT_EQ(CardNames(ReceiveTrainHeroListView::Name), (Texts{"Archer", "Scout", "Archer", "Sage", "Sage"}));
    EXPECT_EQ(Pivot(ReceiveTrainHeroListView::Name), (engine::Vector2{0.0f, 0.5f}));
}

TEST_F(ReceiveHeroListViewTest, ASummonRevealsItsHeroesInKeyOrderThenItsTroopsUnlessEveryRevealIsSkipped) {
    // The same instance ids go into the player's data and into the summon result, so each summoned
    // unit has a record in the signed-in player.
    SignIn({{"n1", "h4"}, {"n2", "h3"}, {"n3", "h3b"}}, {{"t9", "t1"}});
    auto result = std::make_shared<SummonDataReturn>();
    result->HeroDic = Dict<std::string>{{"n1", "h4"}, {"n2", "h3"}, {"n3", "h3b"}};
    result->TroopDic = Dict<std::string>{{"t9", "t1"}};

    ui->Manager().ShowUi(ReceiveHeroListView::Name, std::make_shared<SummonPara>(result, false, "pool"));
    RunReveals(ReceiveHeroListView::Name);
    // The heroes follow their keys n1, n2, n3, and the troop comes last. t1 shows two stars and is
    // revealed all the same, so the three-star limit seen with trained heroes does not hold it
    // back.
    EXPECT_EQ(revealed, (Texts{"Sage", "Archer", "Lancer", "Pikes"}));
    ReceiveHeroListView* screen = Screen(ReceiveHeroListView::Name);
    EXPECT_EQ(CardNames(ReceiveHeroListView::Name), (Texts{"Sage", "Archer", "Lancer"}));
    ASSERT_EQ(screen->TroopCards().size(), 1u);
    // The card carries the instance id t9, not the design id t1.
    EXPECT_EQ(screen->TroopCards()[0]->CardId(), "t9");
    // Three heroes and one troop make four cards, which are still centred.
    EXPECT_EQ(Pivot(ReceiveHeroListView::Name), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(ReceiveHeroListView::CanNotScroll);

    // Closing forgets the cards; the skip-all summon shows its cards without a reveal.
    screen->CloseMethod();
    h.StepFrames(2);
    EXPECT_FALSE(ReceiveHeroListView::CanNotScroll);
    // Emptied so that the check below speaks only of the second showing.
    revealed.clear();
    // The same result is passed again and only the flag differs, so the missing reveals follow
    // from the flag and not from other contents. The exact list of three names also shows that the
    // cards of the first showing are not added to the new ones.
    ui->Manager().ShowUi(ReceiveHeroListView::Name, std::make_shared<SummonPara>(result, true, "pool"));
    RunReveals(ReceiveHeroListView::Name);
    EXPECT_TRUE(revealed.empty());
    EXPECT_EQ(CardNames(ReceiveHeroListView::Name), (Texts{"Sage", "Archer", "Lancer"}));
}

// A new hero's card shows level-one values even when the player's record is further along. Only
// the grow star, 41 here, is taken over into the expected power.
TEST_F(ReceiveHeroListViewTest, AHeroCardShowsLevelOneAndThePowerOfLevelOneAtItsGrowStar) {
    // The new record is at level 12, ascension 2 and grow star 41.
    SignIn({{"a", "h4"}}, {}, 12, 41);
    ui->Manager().ShowUi(ReceiveTrainHeroListView::Name, std::vector<std::string>{"a"});
    RunReveals(ReceiveTrainHeroListView::Name);
    ASSERT_EQ(Screen(ReceiveTrainHeroListView::Name)->HeroCards().size(), 1u);
    const ReceiveHeroCard& card = *Screen(ReceiveTrainHeroListView::Name)->HeroCards()[0].Get();
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, "h4");
    EXPECT_EQ(card.LevelText->text, "Lv 1");
    EXPECT_EQ(card.PowerNumText->text, std::to_string(design.GetPower(1, 1, 1, 41)));
    // Guards the check above: if the record's own ascension 2, level 12 and skill level 3 gave the
    // same power, the test could not tell which values the card had used.
    EXPECT_NE(design.GetPower(1, 1, 1, 41), design.GetPower(2, 12, 3, 41));
    // 4 stars: quality effect 1 of the 3-star base, four stars.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(card.QualityEffect[static_cast<size_t>(i)]->ActiveSelf(), i == 1) << i;
    EXPECT_FALSE(card.MonthHeroTip->ActiveSelf());
}

TEST_F(ReceiveHeroListViewTest, TheClaimButtonTellsTheSummonScreensAndTheTutorial) {
    SignIn({{"a", "h2"}});
    std::vector<bool> scrolls;
    // The hook writes to a local vector, so it may run only while this test body is active.
    ReceiveHeroListView::ControlSummonScroll = [&](bool on) { scrolls.push_back(on); };
    ui->Manager().ShowUi(ReceiveTrainHeroListView::Name, std::vector<std::string>{"a"});
    // The claim button is tapped only after the cards are up, as the player would meet it.
    RunReveals(ReceiveTrainHeroListView::Name);
    // Drops the RewardOpen step raised when the cards appeared, so that only steps caused by the
    // claim remain.
    tutorial.clear();
    h.Tap(std::string("UiCanvas/Popup/") + ReceiveTrainHeroListView::Name + "/Claim");
    h.StepFrames(1);
    // The hook runs exactly once, with false.
    EXPECT_EQ(scrolls, (std::vector<bool>{false}));
    EXPECT_EQ(tutorial, (std::vector<int32_t>{static_cast<int32_t>(TutorialStepEventEnum::HeroConfirm)}));
}

}  // namespace
