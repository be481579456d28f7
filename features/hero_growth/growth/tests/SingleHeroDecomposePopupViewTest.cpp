// The single decompose pop-up on a template built in code: its texts and preview for a grown hero and for
// equipment, and its confirm.

#include "features/hero_growth/growth/SingleHeroDecomposePopupView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "ui/framework/UiManager.h"

namespace growth_tests {
namespace single_hero_decompose_popup_view_test {

namespace {

using testsupport::PlayerDesignData;

// Builds one entry of the player's heroes. The id is the player's own copy and base_id names the
// design row. Ascension and skill level are fixed at 1, so level and grow star are the only growth
// values in which the heroes of these tests differ.
Json Hero(const std::string& id, const std::string& baseId, int32_t level, int32_t growStar) {
    return Json{{"id", id}, {"base_id", baseId}, {"ascension_level", 1}, {"level", level}, {"skill_level", 1},
                {"grow_star", growStar}};
}

// "blue4" is a 4-star design of element 3, "red3" a 3-star one; decomposing element 3 at grow star 41 yields 5
// gems. The pieces "e5" (5 stars, rare from 4) and "e3" (3 stars).
class SingleHeroDecomposePopupViewTest : public GrowthScreenFixture {
protected:
    // Builds the world in order: design rows first, then Load, then the player whose heroes and
    // pieces refer to those rows, and last the texts and the template that the pop-up is made
    // from.
    void SetUp() override {
        GrowthScreenFixture::SetUp();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The 3-star design behind the piece "e3", which must stay out of the equipment preview.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("w3", 1, 3));
        // Decomposition rules are keyed by element and then by grow star. Under element 3, grow
        // star 41 has a reward, 30 has an empty list and 40 has no entry at all.
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow",
            "decomposition_rules": {"3": {"41": [[0, 0, ["u", ["p-gem", 5]]]], "30": []}},
            "ascent_ceiling": {}, "ascent_rules": {}, "ascent_attr_3": {"0": {"30": [1, 1, 1]}},
            "ascent_attr_4": {"0": {"40": [1, 1, 1], "41": [1, 1, 1]}}, "ascent_attr_5": {},
            "unlock_cost": [], "block_star_rules": [], "grow_star_mark": []})"));
        data.Add("Hero", PlayerDesignData::HeroRow("blue4", 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("red3", 3, "0"));
        data.Load();
        Json heroes = Json::object();
        // The four heroes cover the branches: "raised4" is above its start in both level and grow
        // star, "clean4" in neither, "raised3" stands at 30 and is raised by its level 2 alone,
        // and "young" at 20 is below the limit for a preview.
        for (const Json& hero : {Hero("raised4", "blue4", 5, 41), Hero("clean4", "blue4", 1, 40),
                                 Hero("raised3", "red3", 2, 30), Hero("young", "red3", 1, 20)})
            heroes[hero["id"].get<std::string>()] = hero;
        UsePlayer(Json{{"id", "p1"},
                       {"update_time", 1000},
                       {"heroes", heroes},
                       {"equipments", Json::parse(R"({"e5": {"id": "e5", "base_id": "w5", "level": 1},
                                                      "e3": {"id": "e3", "base_id": "w3", "level": 1}})")}});
        user->InitEquipments();
        // Each key gets a different short text, so a comparison shows which key the pop-up picked.
        testsupport::LoadLanguage({"confirm_decompose_hero_high_raised=High and raised\n"
                                   "decompose_hero_confirm=High\nconfirm_decompose_hero_not_clean=Raised\n"
                                   "ui_equipment_decompose=Equipment\ndecompose_equipment_confirm=Sure?\n"});
        const Json text = Components({"engine::Text"});
        // The template is stored under the path that the screen registry holds for the view's
        // name, so that showing the view by name finds it. Each field reference has the form
        // node#component and points to one of the child nodes built below it.
        h.Content().Put(std::string(ScreenRegistry::Find(SingleHeroDecomposePopupView::Name)->path),
                        TemplateOf(ScreenRoot(SingleHeroDecomposePopupView::Name,
                                              {{"PreviewText", RefTo("Preview#engine::Text")},
                                               {"Title", RefTo("Title#engine::Text")},
                                               {"Tips", RefTo("Tips#engine::Text")},
                                               {"ConfirmButton", RefTo("Confirm#engine::Button")}},
                                              Json::array({Node("Preview", text), Node("Title", text), Node("Tips", text),
                                                           Node("Confirm", Components({"engine::Image", "engine::Button"}),
                                                                Json::array(), 0, -300)}))));
    }

    // Shows the pop-up with a parameter record, as the game would, and waits until its component
    // can be found, since it need not exist as soon as ShowUi returns. Two more frames then pass
    // before the caller reads its texts. The reference is to the live component, so it must not be
    // used once the pop-up layer has been cleared.
    SingleHeroDecomposePopupView& Open(DecomposeType type, std::vector<std::string> ids, std::function<void()> confirm) {
        auto record = std::make_shared<SingleHeroDecomposePopupViewIps>();
        record->DecomposeType = type;
        record->Ids = std::move(ids);
        record->ConfirmEvent = std::move(confirm);
        ui.Manager().ShowUi(SingleHeroDecomposePopupView::Name, std::shared_ptr<UiViewParam>(record));
        EXPECT_TRUE(h.RunUntil([&] { return View() != nullptr; }, 30));
        h.StepFrames(2);
        return *View();
    }
    // Looks the pop-up up afresh on each call and gives null while the node or its component does
    // not exist, which is what the wait in Open relies on.
    SingleHeroDecomposePopupView* View() {
        engine::Node* node = Find(std::string("UiCanvas/Popup/") + SingleHeroDecomposePopupView::Name);
        return node ? node->GetComponent<SingleHeroDecomposePopupView>() : nullptr;
    }
    // A missing yield and an empty one both give an empty list, so callers check the pointer first
    // when the difference matters. An item without an id still counts, as an empty string.
    static std::vector<std::string> Ids(const std::shared_ptr<YieldResult>& yield) {
        std::vector<std::string> ids;
        if (yield)
            for (const auto& item : yield->Items) ids.push_back(item->Id.value_or(""));
        return ids;
    }
};

TEST_F(SingleHeroDecomposePopupViewTest, AGrownHeroShowsTheTextOfItsRarityAndItsYield) {
    struct Case {
        const char* hero;
        const char* text;
        std::vector<std::string> yield;
    };
    // The text follows two questions, whether the hero is of high rarity and whether it was
    // raised: the 4-star at level 5 and grow star 41 is both, the untouched 4-star only high, the
    // 3-star at level 2 only raised.
    const Case cases[] = {
        {"raised4", "High and raised", {"u-p-gem"}},
        {"clean4", "High", {}},
        {"raised3", "Raised", {}},
    };
    for (const Case& c : cases) {
        SingleHeroDecomposePopupView& pop = Open(DecomposeType::Hero, {c.hero}, nullptr);
        EXPECT_EQ(pop.PreviewText->text, c.text) << c.hero;
        // Stops here on null, because Ids would turn a missing preview into an empty list and the
        // two heroes without a yield would pass unnoticed.
        ASSERT_TRUE(pop.Preview()) << c.hero;
        EXPECT_EQ(Ids(pop.Preview()).size(), c.yield.size()) << c.hero;
        // The pop-up must be gone before the next hero is opened, or View would find the old one
        // at the same path and Open would return at once with the texts of the previous hero.
        ui.Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
    // Here the preview itself is null, unlike that of "clean4", which exists but holds no items.
    SingleHeroDecomposePopupView& young = Open(DecomposeType::Hero, {"young"}, nullptr);
    EXPECT_FALSE(young.Preview()) << "below grow star 30 nothing is previewed";
}

TEST_F(SingleHeroDecomposePopupViewTest, EquipmentPreviewsOneRewardPerRarePieceAndConfirmRunsTheAction) {
    int confirmed = 0;
    // The 3-star piece comes first in the list, so the single expected item also shows that the
    // preview skips a piece and goes on to the next.
    SingleHeroDecomposePopupView& pop = Open(DecomposeType::Equipment, {"e3", "e5"}, [&] { ++confirmed; });
    EXPECT_EQ(pop.Title->text, "Equipment");
    EXPECT_EQ(pop.Tips->text, "Sure?");
    ASSERT_TRUE(pop.Preview());
    // An assertion that ends the test, since the next check reads the first item.
    ASSERT_EQ(pop.Preview()->Items.size(), 1u) << "only the piece of at least 4 stars";
    EXPECT_EQ(pop.Preview()->Items[0]->Value, 1);
    // The tap goes through the button's node and not straight to the callback, so it also covers
    // the button's wiring. The counter would reveal an action that runs twice, and the last check
    // that confirming closes the pop-up.
    h.Tap(std::string("UiCanvas/Popup/") + SingleHeroDecomposePopupView::Name + "/Confirm");
    h.StepFrames(2);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(SingleHeroDecomposePopupView::Name));
}

}  // namespace

}  // namespace single_hero_decompose_popup_view_test

}  // namespace growth_tests
