// A team item holding a hero card copied from the roster's card template, over the editor's copy of a signed-in
// player's teams: the filled and empty positions, the clicks of its own card only, and the observe mode whose
// clicks open the detail page instead until the item is bound again.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/heroes/tests/HeroCardFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/params/HeroParams.h"

namespace {

// Adds one team item to the hero card fixture, which supplies the engine, the card template, the
// player and the screens. The item is built by hand with its parts as children, and its static
// click event is recorded as text that tells this item from another.
class TeamItemViewTest : public HeroCardFixture {
protected:
    void SetUp() override {
        // The base goes first because the helpers called next and the engine used below come from
        // it.
        HeroCardFixture::SetUp();
        LoadData();
        // Hero "a" stands at position 1 of team "0", which leaves position 3 free for the empty
        // case. Hero "r" is in no team, so it can reach the item just through the observe mode.
        SignIn(Json{{"a", Json{{"id", "a"}, {"base_id", "h5"}, {"level", 3}, {"ascension_level", 1}}},
                    {"r", Json{{"id", "r"}, {"base_id", "red5"}, {"level", 3}, {"ascension_level", 1}}}},
               Json{{"teams", {{"0", {{"id", "0"}, {"heroes", {{"1", "a"}}}, {"troops", Json::object()}}}}}});
        engine::Node* canvas = h.Engine().CreateScene("Editor")->CreateRoot("EditorCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* root = canvas->CreateChild("TeamItem");
        // Kept inactive until the fields are filled, so the item does not start running with parts
        // missing.
        root->SetActive(false);
        item = root->AddComponent<TeamItemView>();
        engine::Node* empty = root->CreateChild("Empty");
        empty->AddComponent<engine::Image>();
        item->EmptyPart = empty;
        item->EmptyBtn = empty->AddComponent<engine::Button>();
        engine::Node* content = root->CreateChild("Content");
        item->ContentPart = content;
        // The card goes under the content part, which lets the item hide it together with that
        // part. Switching it on has no visible effect until the root is activated at the end.
        engine::Node* card = h.Engine().Instantiate(*cardTemplate, content, "HeroCard");
        card->SetActive(true);
        item->HeroCardNode = card;
        item->EquipmentLock = root->CreateChild("Lock");
        engine::Node* unlock = root->CreateChild("Unlock");
        item->EquipmentUnlock = unlock;
        item->EquipmentPowerText = unlock->CreateChild("Power")->AddComponent<engine::Text>();
        root->SetActive(true);
        clickSubscription = TeamItemView::ClickEvent.Subscribe([this](TeamItemView* clicked, bool hero) {
            clicks.push_back(std::string(clicked == item ? "item" : "other") + (hero ? " hero" : " troop"));
        });
    }
    // The item's statics are reset before the base takes down what it set up.
    void TearDown() override {
        TeamItemView::ResetStaticFields();
        HeroCardFixture::TearDown();
    }

    // Binds the item to a position of team "0" and lets three frames pass, so that work spread
    // over later frames is done before a test looks.
    void Show(const std::string& position) {
        item->SetData("0", position);
        h.StepFrames(3);
    }

    // A plain pointer, as the component belongs to its node in the scene.
    TeamItemView* item = nullptr;
    std::vector<std::string> clicks;
    Event<TeamItemView*, bool>::Subscription clickSubscription;
};

// Binds the same item twice, first to a filled position and then to an empty one, so the second
// half also checks that nothing of hero "a" is left behind.
TEST_F(TeamItemViewTest, AFilledPositionShowsItsHeroAndAnEmptyOneTheEmptyPart) {
    Show("1");
    EXPECT_FALSE(item->EmptyPart->ActiveSelf());
    EXPECT_TRUE(item->ContentPart->ActiveSelf());
    EXPECT_EQ(item->HeroCard()->Id(), "a");
    EXPECT_EQ(item->HeroCard()->CardType, HeroCardType::InTeamItemView);
    EXPECT_TRUE(item->HeroCard()->SmallDetailButton->GetNode()->ActiveSelf());
    // The empty part is renamed on each binding, even while it is hidden, so its name always
    // follows the position.
    EXPECT_EQ(item->EmptyPart->Name(), "Empty1");
    // No equipment settings: the system counts as unlocked and the hero wears nothing.
    EXPECT_FALSE(item->EquipmentLock->ActiveSelf());
    EXPECT_TRUE(item->EquipmentUnlock->ActiveSelf());
    EXPECT_EQ(item->EquipmentPowerText->text, "0");

    Show("3");
    EXPECT_TRUE(item->EmptyPart->ActiveSelf());
    EXPECT_FALSE(item->ContentPart->ActiveSelf());
    // The card is emptied as well as hidden; otherwise it would still carry hero "a" behind the
    // empty part.
    EXPECT_EQ(item->HeroCard()->HeroMVO(), nullptr);
    EXPECT_EQ(item->EmptyPart->Name(), "Empty3");
}

// The card's click event is static, so the item hears clicks of cards that are not its own and has
// to filter them. The test goes through three states: bound to the team, observing a shared hero,
// and bound again.
TEST_F(TeamItemViewTest, OnlyItsOwnCardsClicksAreRaisedAndTheObserveModeOpensTheDetailPageInstead) {
    Show("1");
    // Another card of the screen, bound to the same hero.
    engine::Node* other = h.Engine().Instantiate(*cardTemplate, item->GetNode()->Parent(), "Other");
    other->SetActive(true);
    // Same hero and same card type as the item's card, so the item can tell them apart just by
    // which card was clicked, not by the hero's id.
    other->GetComponent<HeroCardView>()->SetData("a", HeroCardType::InTeamItemView);
    // The foreign click is sent first. A single entry afterwards shows that it was ignored and
    // that the item's own click was raised.
    HeroCardView::ClickEvent.Invoke(other->GetComponent<HeroCardView>());
    HeroCardView::ClickEvent.Invoke(item->HeroCard());
    EXPECT_EQ(clicks, (std::vector<std::string>{"item hero"}));
    clicks.clear();

    // The popup name and the hero passed here are expected to come back in the detail page's
    // parameter, checked below.
    item->ShowView("TeamShareView", user->GetSharedHeroDataByGuid("r"), nullptr, {}, false);
    h.StepFrames(3);
    EXPECT_TRUE(item->ContentPart->ActiveSelf());
    HeroCardView::ClickEvent.Invoke(item->HeroCard());
    // The page opens some frames after the click. ASSERT stops the test if it never appears, since
    // the next lines read through the screen pointer.
    ASSERT_TRUE(h.RunUntil([&] { return ui.Screen("HeroDetailPage") != nullptr; }, 10));
    // std::any_cast needs the exact stored type, so the value is taken out as the base pointer
    // first and then cast down. A parameter of another kind gives null, which the following check
    // catches.
    auto param = std::dynamic_pointer_cast<HeroDetailPageViewIps>(
        std::any_cast<std::shared_ptr<UiViewParam>>(ui.Screen("HeroDetailPage")->LastParam));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->ShowType, HeroDetailShowType::ObserveMode);
    EXPECT_EQ(param->LastPopupName, "TeamShareView");
    EXPECT_EQ(param->ObserveHeroData, user->GetSharedHeroDataByGuid("r"));
    EXPECT_TRUE(clicks.empty()) << "the observe mode raises no team item click";

    // Bound again, the item is the editor's once more.
    Show("1");
    // Binding through SetData ends the observe mode: the same click raises the team item event
    // again.
    HeroCardView::ClickEvent.Invoke(item->HeroCard());
    EXPECT_EQ(clicks, (std::vector<std::string>{"item hero"}));
}

}  // namespace
