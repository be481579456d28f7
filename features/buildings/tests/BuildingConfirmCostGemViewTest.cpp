// The gem confirmation pop-up in its revive use, reached as a person would from the give-up page of a lost
// challenge-event fight: the revive button, the confirmation with its price, and its confirm, which pays the
// revive and brings the heroes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/tests/GiveUpPageFixture.h"
#include "features/buildings/BuildingConfirmCostGemView.h"

namespace {

using giveuptest::Control;
using giveuptest::Json;
using giveuptest::RefTo;

// Supplies a hand-written template for the confirmation, so the flow runs through the view's own
// code with texts and node paths the test controls. The popup layer is then read back by node
// path.
class ReviveConfirmationTest : public giveuptest::GiveUpPageFixture {
protected:
    bool RealConfirmation() const override { return true; }
    void SetUp() override {
        GiveUpPageFixture::SetUp();
        BuildingConfirmCostGemView::RegisterType();
        // The two strings the test later expects in Title and Content; they are put in before the
        // view opens.
        I18N::Dictionary()["stage_defeated_buy_chance_title"] = "One more chance";
        I18N::Dictionary()["stage_defeated_buy_chance_info"] = "Revive every hero?";
        Json text = {{"type", "engine::Text"}};
        // The references name a node, then a component on it after "#"; a nested node is given by
        // its path, as in "Confirm/Label#engine::Text". Renaming a child here means changing the
        // matching reference and the paths used in the test.
        Json root = {
            {"name", BuildingConfirmCostGemView::Name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", Json::array({{{"type", "BuildingConfirmCostGemView"},
                                         {"fields",
                                          {{"GemsText", RefTo("Gems#engine::Text")},
                                           {"ConfirmButton", RefTo("Confirm#LabelButton")},
                                           {"TitleText", RefTo("Title#engine::Text")},
                                           {"ContentText", RefTo("Content#engine::Text")}}}}})},
            {"children",
             Json::array({Control("Gems", Json::array({text}), Json::array(), 200),
                          Control("Title", Json::array({text}), Json::array(), 500),
                          Control("Content", Json::array({text}), Json::array(), 400),
                          Control("Confirm",
                                  Json::array({{{"type", "engine::Image"}},
                                               {{"type", "engine::Button"}},
                                               {{"type", "LabelButton"},
                                                {"fields",
                                                 {{"Btn", RefTo("Confirm#engine::Button")},
                                                  {"Label", RefTo("Confirm/Label#engine::Text")}}}}}),
                                  Json::array({Control("Label", Json::array({text}), Json::array(), 0)}), -500)})}};
        // The result of Find is dereferenced directly, so the view must already be in the screen
        // registry. The template has to sit under the registered path before the revive button is
        // tapped.
        h.Content().Put(std::string(ScreenRegistry::Find(BuildingConfirmCostGemView::Name)->path),
                          Json{{"format", "template/1"}, {"root", root}}.dump());
        h.Step();
    }
    // Reads a text below the confirmation on the popup layer. A missing node or a node without a
    // text gives "(none)", so a wrong path shows up as a failed comparison and not as a crash.
    std::string TextAt(const std::string& path) {
        engine::Node* node =
            ui.Layer(UiLayerEnum::Popup)->Find(std::string(BuildingConfirmCostGemView::Name) + "/" + path);
        return node && node->GetComponent<engine::Text>() ? node->GetComponent<engine::Text>()->text : "(none)";
    }
};

TEST_F(ReviveConfirmationTest, ConfirmingTheRevivePaysItsPriceAtTheBattlesReviveCountAndBringsTheHeroesBack) {
    BattleData& battle = AbstractBattleCommand::BattleData();
    // Empty hero slots are skipped; the others start with no health.
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
        if (hero) hero->SetHealth(0);
    // One revive already counted, so the price asked is that of the second one, 150.
    battle.ReviveNumber = 1;
    ASSERT_NE(Open(), nullptr);

    h.Tap(Path("Revive"));
    // An assertion and not an expectation, since everything after it reads or taps the open
    // confirmation.
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(BuildingConfirmCostGemView::Name); }, 30));
    h.StepFrames(2);
    EXPECT_EQ(TextAt("Title"), "One more chance");
    EXPECT_EQ(TextAt("Content"), "Revive every hero?");
    // The gems owned before paying: 500 - 150 leaves the 350 checked after the confirm.
    EXPECT_EQ(TextAt("Gems"), "500");
    EXPECT_EQ(TextAt("Confirm/Label"), "150");
    // The give-up page stays open under the question and closes only once the revive is confirmed.
    EXPECT_TRUE(IsOpen(ChallengeEventGiveUpView::Name));

    h.Tap(std::string("UiCanvas/Popup/") + BuildingConfirmCostGemView::Name + "/Confirm");
    h.StepFrames(3);
    // The command holds the count from before this revive, 1, while the battle's own count has
    // moved on to 2.
    EXPECT_EQ(PveReviveConsumeGemCommand::ReviveCount, 1);
    EXPECT_EQ(player->GetGem(), 350) << "the price of the second revive";
    EXPECT_EQ(Applied(), std::vector<std::string>{"R"});
    EXPECT_EQ(battle.ReviveNumber, 2);
    EXPECT_FALSE(IsOpen(BuildingConfirmCostGemView::Name));
    EXPECT_FALSE(IsOpen(ChallengeEventGiveUpView::Name));
    // Comparing the whole list also fails when the callback runs twice.
    EXPECT_EQ(calls, std::vector<std::string>{"continue"});
}

}  // namespace
