// The quick-selection pop-up's hero card on a template built in code: the star frames and filled stars by
// star and hero type, the grow step and its element colour, the ascension marks, and the press that announces
// the hero and toggles the card's own selection mark.

#include "features/hero_growth/quick/QuickSelectHeroCardView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace growth_tests {
namespace {

using testsupport::PlayerDesignData;

// Builds the card's nodes and, beside them, the field table that ties each view field to a node by
// its path. A path with a "#" suffix names a component on that node; one without it names the node
// itself. Renaming a node therefore means changing its path as well.
Json CardNode() {
    using F = GrowthScreenFixture;
    Json fields = Json::object();
    Json children = Json::array();
    Json stars = Json::array();
    Json starRefs = Json::array();
    // Six slots exceed the four that the largest case shows, so the star counts also prove that
    // spare slots are hidden.
    for (int i = 0; i < 6; ++i) {
        const std::string slot = "S" + std::to_string(i);
        stars.push_back(F::Node(slot, Json::array(), Json::array({F::Node("Filled")})));
        starRefs.push_back({{"Star", F::RefTo("Stars/" + slot)}, {"StarImage", F::RefTo("Stars/" + slot + "/Filled")}});
    }
    children.push_back(F::Node("Stars", Json::array(), stars));
    fields["StarLists"] = starRefs;
    Json marks = Json::array();
    Json markRefs = Json::array();
    for (int i = 0; i < 3; ++i) {
        marks.push_back(F::Node("A" + std::to_string(i)));
        markRefs.push_back(F::RefTo("Ascensions/A" + std::to_string(i)));
    }
    children.push_back(F::Node("Ascensions", Json::array(), marks));
    fields["Ascensions"] = markRefs;
    for (const char* name : {"LevelText", "GrowStarTimes"}) {
        children.push_back(F::Node(name, F::Components({"engine::Text"})));
        fields[name] = F::RefTo(std::string(name) + "#engine::Text");
    }
    for (const char* name : {"PortraitImg", "BgImg", "BorderImg"}) {
        children.push_back(F::Node(name, F::Components({"engine::Image"})));
        fields[name] = F::RefTo(std::string(name) + "#engine::Image");
    }
    children.push_back(F::Node("GrowStarBg", F::Components({"engine::Image"})));
    fields["GrowStarBg"] = F::RefTo("GrowStarBg");
    children.push_back(F::Node("SelectTipMask"));
    fields["SelectTipMask"] = F::RefTo("SelectTipMask");
    children.push_back(F::Node("Select", F::Components({"engine::Image", "engine::Button"}), Json::array(), 0, 0));
    fields["SelectButton"] = F::RefTo("Select#engine::Button");
    Json colours = Json::array();
    // Only red varies, from 0.1 to 0.5, so the red value alone tells which entry the card picked:
    // element 2 reads index 1, which is 0.2.
    for (int i = 1; i <= 5; ++i) colours.push_back({{"r", i / 10.0}, {"g", 0}, {"b", 0}, {"a", 1}});
    fields["ShowGrowStarTimesColors"] = colours;
    Json card =
        F::Node("HeroCard", Json::array({{{"type", "QuickSelectHeroCardView"}, {"fields", fields}}}), children, 0, 0);
    card["rect"]["sizeDelta"] = {300, 370};
    return card;
}

// Grow-star ceilings (from the display basics): 31 for 3 stars, 42 for 4.
class QuickSelectHeroCardViewTest : public GrowthScreenFixture {
protected:
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // The number after the name is the design star, and the string after it is the hero type:
        // "0" for ordinary heroes, "1" and "2" for the two consumed kinds. The last 2 on "four" is
        // the element that the colour check relies on.
        data.Add("Hero", PlayerDesignData::HeroRow("two", 2, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("four", 4, "0", 2));
        data.Add("Hero", PlayerDesignData::HeroRow("card", 3, "2"));
        data.Add("Hero", PlayerDesignData::HeroRow("trainer", 3, "1"));
        data.Load();
        Json heroes = Json::object();
        // Level 4 and skill level 1 are the same for all heroes, so the cases differ only in base
        // hero, grow star and ascension.
        auto hero = [&](const std::string& id, const std::string& base, int32_t growStar, int32_t ascension) {
            heroes[id] = Json{{"id", id},   {"base_id", base},  {"ascension_level", ascension},
                              {"level", 4}, {"skill_level", 1}, {"grow_star", growStar}};
        };
        // A grow star reads as ten times the star plus the step: 20 is two stars and "+0", 41 is
        // four stars and "+1", 31 is three stars and "+1".
        hero("o2", "two", 20, 1);
        hero("g", "four", 41, 2);
        hero("c", "card", 31, 1);
        hero("e", "trainer", 31, 1);
        UsePlayer(Json{{"id", "p1"}, {"update_time", 1000}, {"heroes", heroes}});
        user->InitEquipments();
        h.Content().Put("Tests/QuickCard", TemplateOf(CardNode()));
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    }
    void TearDown() override {
        // The click event is static and outlives the cards, so its listeners are cleared here to
        // keep them out of the next test.
        QuickSelectHeroCardView::ResetStaticFields();
        GrowthScreenFixture::TearDown();
    }
    QuickSelectHeroCardView* MakeCard() {
        // Filled by the load callback. Loading is asynchronous, so frames are run until the
        // pointer is set; if it stays null the method returns null and the caller's ASSERT_TRUE
        // ends the test.
        const engine::Template* loaded = nullptr;
        AssetBundleManager::LoadAsync<engine::Template>(
            "Tests/QuickCard",
            AssetBundleManager::LoadComplete<engine::Template>(
                [&](const std::string&, const engine::Template* asset) { loaded = asset; }),
            nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        EXPECT_TRUE(h.RunUntil([&] { return loaded != nullptr; }, 10));
        if (!loaded) return nullptr;
        engine::Node* node = ViewHelper::InstantiateTemplate(*loaded, ui.Layer(UiLayerEnum::Popup));
        return node->GetComponent<QuickSelectHeroCardView>();
    }
    // Returns "frames/filled", so one string comparison covers both. The two are counted
    // separately: a slot with a hidden frame but a lit star shows up as a mismatch.
    static std::string Stars(const QuickSelectHeroCardView& card) {
        int frames = 0, filled = 0;
        for (const QuickStars& slot : card.StarLists) {
            frames += slot.Star->ActiveSelf();
            filled += slot.StarImage->ActiveSelf();
        }
        return std::to_string(frames) + "/" + std::to_string(filled);
    }
};

TEST_F(QuickSelectHeroCardViewTest, StarsStepAndMarksFollowTheHeroTypeAndStar) {
    struct Case {
        const char* hero;
        const char* stars;  // frames/filled
        bool stepBadge;
        const char* step;
        int ascensions;  // and level 4; none for the heroes that are consumed, whose display model has its own
    };
    // A 4-star ordinary hero shows the ceiling 42 as four frames and its grow star 41 as four stars; the
    // others show their design stars. A skill card never shows the grow step.
    const Case cases[] = {{"o2", "2/2", false, "+0", 1},
                          {"g", "4/4", true, "+1", 2},
                          {"c", "3/3", false, "+1", -1},
                          {"e", "3/3", true, "+1", -1}};
    // One card serves all the cases, so anything left over from the previous hero makes the next
    // one fail: going from "g" to "c", the four frames must drop to three.
    QuickSelectHeroCardView* card = MakeCard();
    ASSERT_TRUE(card);
    for (const Case& c : cases) {
        // Adds the hero id to failure messages, since the cases share the same assertion lines.
        SCOPED_TRACE(c.hero);
        // With no picks passed, the selection mark must stay hidden for each hero.
        card->SetData(c.hero, {});
        // The frames let the announced change reach the widgets before they are read.
        h.StepFrames(2);
        EXPECT_EQ(Stars(*card), c.stars);
        EXPECT_EQ(card->GrowStarBg->ActiveSelf(), c.stepBadge);
        EXPECT_EQ(card->GrowStarTimes->text, c.step);
        // A value of -1 skips both the level and the marks, not just the marks.
        if (c.ascensions >= 0) {
            EXPECT_EQ(card->LevelText->text, "4");
            int marks = 0;
            for (const engine::NodeRef& mark : card->Ascensions) marks += mark->ActiveSelf();
            EXPECT_EQ(marks, c.ascensions);
        }
        EXPECT_FALSE(card->SelectTipMask->ActiveSelf());
    }
    // The loop ended on "e", so binding "g" changes the id again and the card redraws with the
    // colour of that hero's element.
    card->SetData("g", {});
    h.StepFrames(2);
    // Element 2 takes the second colour.
    EXPECT_FLOAT_EQ(card->GrowStarBg->GetComponent<engine::Image>()->color.r, 0.2f);
}

TEST_F(QuickSelectHeroCardViewTest, APressAnnouncesTheHeroAndTogglesTheCardsOwnMark) {
    std::vector<std::string> clicked;
    auto listen =
        QuickSelectHeroCardView::HeroCardClick.Subscribe([&](const std::string& id) { clicked.push_back(id); });
    QuickSelectHeroCardView* card = MakeCard();
    ASSERT_TRUE(card);
    // "g" is among the picks, so the card starts marked.
    card->SetData("g", {"o2", "g"});
    h.StepFrames(2);
    EXPECT_TRUE(card->SelectTipMask->ActiveSelf());
    // The first press takes the mark off and the second puts it back. Both announce the hero,
    // which is why clicked ends with "g" twice. The handler is called directly, so the button's
    // own listener plays no part here.
    card->SelectButtonClick();
    h.StepFrames(2);
    EXPECT_FALSE(card->SelectTipMask->ActiveSelf());
    card->SelectButtonClick();
    h.StepFrames(2);
    EXPECT_TRUE(card->SelectTipMask->ActiveSelf());
    EXPECT_EQ(clicked, (std::vector<std::string>{"g", "g"}));

    // Bound again to the same hero with a list that no longer holds it: the mark follows the new list.
    card->SetData("g", {"o2"});
    // The id is unchanged, so setting it announces nothing by itself. The check passes only if
    // SetData also redraws for a new list.
    h.StepFrames(2);
    EXPECT_FALSE(card->SelectTipMask->ActiveSelf());
    QuickSelectHeroCardView::ResetStaticFields();
    // The two earlier presses are still in clicked, so a third entry would mean that a listener
    // survived the reset.
    card->SelectButtonClick();
    EXPECT_EQ(clicked.size(), 2u) << "the soft reload drops the listeners";
}

}  // namespace
}  // namespace growth_tests
