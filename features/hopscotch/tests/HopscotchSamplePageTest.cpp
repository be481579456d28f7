// The dice board's sample page, dice, HUD entry and pop-up content, as the running client loads them: the parts
// each binds, a throw walked on the sample ring, and the entry and content leading into the hub.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "features/events/hub/EventEntryHudView.h"
#include "features/hopscotch/HopscotchEntryViews.h"
#include "features/hopscotch/tests/HopscotchPageFixture.h"
#include "platform/engine/Template.h"
#include "testsupport/HopscotchAnswers.h"
#include "testsupport/TestData.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/ShowTimeText.h"

namespace hopscotch_page_test {
namespace {

// Runs the page fixture's board, strip and pop-up helpers on the sample templates read from disk.
class HopscotchSamplePageTest : public HopscotchPageFixture {
protected:
    void SetUp() override {
        HopscotchPageFixture::SetUp();
        // Has to come before the registry lookup of the pop-up's path below, which uses the result
        // of Find without a null check.
        ContentAEventDrawPopView::RegisterType();
        // Stored after the base has set up, so for these addresses the sample files are what the
        // content holds.
        for (const std::string& address :
             {std::string(kPage), std::string(HopscotchView::DiceTemplate), std::string(kEntry), std::string(kPop),
              std::string("Hud/Prefabs/HudYieldCell")})
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        const std::string container(ScreenRegistry::Find(ContentAEventDrawPopView::Name)->path);
        h.Content().Put(container, testsupport::ReadTestFile("content/sample/catalogue/" + container + ".json"));
        for (const char* sprite : {"Common/Sprites/CommonIconAttr/AttrFood", "Common/Sprites/CommonIconAttr/AttrGem"})
            h.Content().Put(sprite, "sprite");
        // The mark is stored outside the fixture, so it is cleared both before and after a test.
        // Otherwise the check that showing the pop-up sets it to 1 could pass on an old value.
        ForcePopupMarks::Delete(kPop);
    }
    void TearDown() override {
        ForcePopupMarks::Delete(kPop);
        HopscotchPageFixture::TearDown();
    }
};

TEST_F(HopscotchSamplePageTest, TheSamplePageBindsItsPartsAndWalksThePieceRoundItsRing) {
    HopscotchView* page = OpenBoard(3, 0);
    ASSERT_NE(page, nullptr);
    // A part the template does not name as the view expects leaves its reference empty, which is
    // what these checks catch.
    for (const auto& button : {page->NormalDiceButton, page->TenDiceButton, page->GetMoreDiceButton,
                               page->LuckyDiceButton, page->RuleButton})
        EXPECT_NE(button.Get(), nullptr);
    EXPECT_NE(page->SkipToggle.Get(), nullptr);
    EXPECT_NE(page->EventCountdown.Get(), nullptr);
    EXPECT_NE(page->RefreshCountdown.Get(), nullptr);
    ASSERT_EQ(page->Slots.size(), static_cast<size_t>(kSlots));
    ASSERT_EQ(page->Tiles().size(), static_cast<size_t>(kSlots));
    // Tile i must hang under slot i: the walk is checked against slot positions, so a tile in
    // another slot would show its level in the wrong place.
    for (int i = 0; i < kSlots; ++i) {
        ASSERT_NE(page->Tiles()[static_cast<size_t>(i)].Get(), nullptr) << i;
        EXPECT_EQ(page->Tiles()[static_cast<size_t>(i)]->GetNode()->Parent(),
                  page->Slots[static_cast<size_t>(i)].Get());
        EXPECT_TRUE(page->Tiles()[static_cast<size_t>(i)]->GetNode()->ActiveInHierarchy()) << i;
    }
    EXPECT_EQ(page->Tiles()[0]->LevelText->text, "Lv.1");
    EXPECT_EQ(page->Tiles()[0]->NumberText->text, "2");
    ASSERT_EQ(page->TopPanel->Prizes().size(), 3u);
    EXPECT_EQ(page->TopPanel->Prizes()[0]->NeedText->text, "10");
    EXPECT_EQ(page->TopPanel->StarText->text, "5");
    ASSERT_NE(page->Dice(), nullptr);
    EXPECT_EQ(page->Dice()->GetNode()->Parent(), page->DiceContainer.Get());
    // Starting near the end of the ring makes the throw below cross it: 8 plus 3 is 11, and the
    // piece is expected on tile 1, as on a ring of ten.
    EXPECT_EQ(page->PieceTile(), 8);

    // The reply raises tile 1 to level 1, counted from zero and so shown as "Lv.2", and gives the
    // star total as 12.
    throwReply = Json{{"step", 3},
                      {"card_levels", {{"1", 1}}},
                      {"star_point", 12},
                      {"multi_rewards", {{"0", 2}}},
                      {"yield_result", Json::parse(R"([["u", ["p-food", 5]]])")}};
    // Counted before the tap, so the wait ends with the answer to this throw and not with an
    // earlier request.
    const size_t before = server.Requests().size();
    h.Tap(page->NormalDiceButton->GetNode()->Path());
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    // The answer only starts the walk; the piece, stars and tile level are checked once the
    // animation has had time to finish.
    h.StepSeconds(5);
    EXPECT_EQ(page->PieceTile(), 1);
    EXPECT_EQ(page->Piece->Rect().Position().x, page->Slots[1]->Rect().Position().x);
    // The panel goes from 5 to 12, not to 17: star_point is the new total and is not added to the
    // old one.
    EXPECT_EQ(page->TopPanel->StarText->text, "12");
    EXPECT_EQ(page->Tiles()[1]->LevelText->text, "Lv.2");
    // The food in yield_result is presented in the common receive pop-up after the walk.
    EXPECT_NE(OpenScreen("CommonReceivePopupView"), nullptr);
}

TEST_F(HopscotchSamplePageTest, TheSampleEntryAndPopupContentLeadIntoTheHub) {
    Hold();
    EventEntryHudView* panel = Strip();
    // The cast gives null when the strip built another kind of entry for this id, so the assert
    // checks the kind as well as the presence.
    auto* entry = dynamic_cast<HopscotchEntryView*>(panel->Entry(EventView::GetId(EventType::Hopscotch, "p10")));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->EnterButton.Get(), nullptr);
    ASSERT_NE(entry->ShowTimeText.Get(), nullptr);
    EXPECT_EQ(entry->ShowTimeText->Seconds(), 1000);
    ASSERT_NE(entry->RedDot.Get(), nullptr);
    EXPECT_FALSE(entry->RedDot->ActiveSelf()) << "no dice, no prize";

    ASSERT_NE(OpenPopup("p10"), nullptr);
    engine::Node* body = Popup()->Body(EventActivityType::Hopscotch);
    ASSERT_NE(body, nullptr);
    auto* content = body->GetComponent<HopscotchPopView>();
    ASSERT_NE(content, nullptr);
    // Showing the pop-up has set its mark, which SetUp had cleared.
    EXPECT_EQ(ForcePopupMarks::GetInt(kPop), 1);
    ASSERT_NE(content->EnterButton.Get(), nullptr);
    // The content's button must do two things within these frames: close the pop-up and open the
    // hub with this very event selected.
    h.Tap(content->EnterButton->GetNode()->Path());
    h.StepFrames(4);
    EXPECT_EQ(Popup(), nullptr);
    EventView* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->GetIsCurrentSelectView("p10", EventType::Hopscotch));
}

TEST_F(HopscotchSamplePageTest, TheDevelopmentServersBoardStartsBeforeTileZeroAndWalksItsThrows) {
    // Installed before the board opens, so that the throws are answered by these handlers and not
    // by a reply fixed in the test.
    testsupport::HopscotchAnswers::Serve(server);
    HopscotchView* page = OpenBoard(2, 0);
    ASSERT_NE(page, nullptr);
    // Tile indices start at 0, so -1 stands for the start node, which lies outside the ring.
    EXPECT_EQ(page->PieceTile(), -1) << "a new board starts on the start node";
    EXPECT_EQ(page->Piece->Rect().Position().x, page->StartNode->Rect().Position().x);
    // Each throw starts where the last one ended, so the 3 reaches tile 7 only if the first throw
    // left the piece on the flop tile.
    for (int32_t expected : {testsupport::HopscotchAnswers::FlopTile, 7}) {  // the card-flop tile, then a 3
        const size_t before = server.Requests().size();
        h.Tap(page->NormalDiceButton->GetNode()->Path());
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
        h.StepSeconds(6);
        EXPECT_EQ(page->PieceTile(), expected);
    }
    // The star tiles the piece reached paid 2 points each.
    EXPECT_EQ(page->TopPanel->StarText->text, "4");
    // The board opened with two dice and each pass of the loop spent one.
    EXPECT_EQ(page->NormalDiceText->text, "0");
}

}  // namespace
}  // namespace hopscotch_page_test
