// The item use pop-up as the bag's use button shows it: the largest amount by held count and free storage,
// the add and reduce buttons tapped and held, the reward-room and overflow checks before "use_item" is sent,
// and the waiting mask around a confirmed overflow.

#include <gtest/gtest.h>

#include "features/equipment/bag/tests/BagFixture.h"
#include "foundation/ui/RepeatButton.h"
#include "net/AbstractUserCommand.h"
#include "ui/dialogues/CommonDialogueViewParam.h"

namespace {

using namespace bag_test;

class UseItemPopupTest : public BagFixture {
protected:
    UseItemConfirmationPopupView* OpenUse(const std::string& itemId) {
        ViewHelper::ShowUseItemConfirmationPopupView(itemId);
        h.RunUntil([&] { return UsePopup() != nullptr; }, 30);
        h.StepFrames(2);
        return UsePopup();
    }
    void Storage(int32_t food, int32_t maxFood, int32_t iron = 0, int32_t maxIron = 100000) {
        user->Food = food;
        user->MaxFood = maxFood;
        user->Iron = iron;
        user->MaxIron = maxIron;
    }
    void Tap(const std::string& control) { TapPopup(UseItemConfirmationPopupView::Name, control); }
    std::string Path(const std::string& control) const {
        return "UiCanvas/Popup/" + std::string(UseItemConfirmationPopupView::Name) + "/" + control;
    }
    // 3 food items of 1000 where 2500 are free (a fresh player unless told otherwise): the overflow dialogue.
    bool AskToUseThreeFood(bool freshPlayer = true) {
        if (freshPlayer) {
            Hold({{"food", 5, 1}});
            Storage(500, 3000);
        }
        if (!OpenUse("food")) return false;
        Tap("Add");
        Tap("Add");
        Tap("Use");
        return Dialogue() != nullptr;
    }
    // Presses the control, keeps it down for the seconds, then lifts it.
    void HoldButton(const std::string& control, double seconds) {
        h.Press(Path(control));
        h.StepSeconds(seconds);
        h.Release(Path(control));
        h.StepFrames(2);
    }
    std::shared_ptr<CommonDialogueViewParam> Dialogue() { return ParamOf<CommonDialogueViewParam>("ConfirmDialogT2"); }
};

TEST_F(UseItemPopupTest, TheLargestAmountRespectsTheHeldCountAndTheFreeStorageRoundedUp) {
    struct Case {
        const char* what;
        const char* item;
        int32_t held;
        int32_t food, maxFood, iron, maxIron;
        int64_t max;
    };
    const Case cases[] = {
        {"2500 free of 1000 a use: 2 remainder 500, rounded up", "food", 5, 500, 3000, 0, 100000, 3},
        {"3000 free of 1000 a use", "food", 5, 0, 3000, 0, 100000, 3},
        {"no food or iron in the reward: the held count", "gems", 5, 3000, 3000, 0, 0, 5},
        {"food storage at its maximum", "food", 5, 3000, 3000, 0, 100000, 0},
        {"food storage over-full", "food", 5, 3500, 3000, 0, 100000, 0},
        {"food fits 10 uses, iron 120 free of 50 a use", "mixed", 8, 0, 1000, 0, 120, 3},
    };
    engine::Node* node = nullptr;
    for (const Case& c : cases) {
        Hold({{c.item, c.held, 1}});
        Storage(c.food, c.maxFood, c.iron, c.maxIron);
        UseItemConfirmationPopupView* popup = OpenUse(c.item);
        ASSERT_TRUE(popup) << c.what;
        if (!node) node = popup->GetNode();
        EXPECT_EQ(popup->GetNode(), node) << "one node, kept for the next opening";
        EXPECT_EQ(popup->MaxUseNum(), c.max) << c.what;
        EXPECT_EQ(popup->UseNumText->text, "1") << c.what;
        EXPECT_EQ(popup->OwnNumText->text, std::to_string(c.held)) << c.what;
        EXPECT_EQ(popup->AddRepeatButton->Interactive, c.max > 1) << c.what;
        EXPECT_FALSE(popup->ReduceRepeatButton->Interactive) << c.what;
        EXPECT_TRUE(popup->UseButton->interactable) << c.what;
        // Past the maximum the amount stays; at most it reaches the maximum.
        for (int i = 0; i < 12; ++i) popup->AddButtonClick();
        EXPECT_EQ(popup->ItemUseNum(), std::max<int64_t>(1, c.max)) << c.what;
        Tap("Close");
        EXPECT_FALSE(UsePopup()) << c.what;
    }
}

TEST_F(UseItemPopupTest, ATapStepsTheAmountOnceAndAHoldStepsItEveryIntervalUpToTheMaximum) {
    Hold({{"gems", 9, 1}});
    UseItemConfirmationPopupView* popup = OpenUse("gems");
    ASSERT_TRUE(popup);
    sounds.clear();
    Tap("Add");
    EXPECT_EQ(popup->ItemUseNum(), 2) << "a plain tap adds exactly one";
    EXPECT_TRUE(popup->ReduceRepeatButton->Interactive);
    EXPECT_EQ(sounds, Texts{"CostButtonClick"});

    // Held for 0.4 s: a press event every 0.1 s after the first, three in all, nothing more on release.
    HoldButton("Add", 0.4);
    EXPECT_EQ(popup->ItemUseNum(), 5);
    EXPECT_EQ(popup->UseNumText->text, "5");
    // Held long: it stops at the maximum and the button turns off.
    HoldButton("Add", 2);
    EXPECT_EQ(popup->ItemUseNum(), 9);
    EXPECT_FALSE(popup->AddRepeatButton->Interactive);
    // That hold ended on a button turned off, without a release: the next plain tap still counts.
    popup->ReduceButtonClick();
    Tap("Add");
    EXPECT_EQ(popup->ItemUseNum(), 9);
    popup->ReduceButtonClick();
    popup->ReduceButtonClick();
    Tap("Add");
    EXPECT_EQ(popup->ItemUseNum(), 8);

    sounds.clear();
    Tap("Reduce");
    EXPECT_EQ(popup->ItemUseNum(), 7);
    EXPECT_EQ(sounds, Texts{"NormalButtonClick"});
    HoldButton("Reduce", 3);
    EXPECT_EQ(popup->ItemUseNum(), 1);
    EXPECT_FALSE(popup->ReduceRepeatButton->Interactive);

    // Every opening starts again at one.
    Tap("Add");
    Tap("Close");
    popup = OpenUse("gems");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ItemUseNum(), 1);
}

TEST_F(UseItemPopupTest, AFullStorageShowsTheCapacityNoticeAndSendsNothing) {
    Hold({{"food", 5, 1}});
    Storage(3000, 3000);
    ASSERT_TRUE(OpenUse("food"));
    sounds.clear();
    Tap("Use");
    EXPECT_EQ(shownTips, Texts{"Storage full"});
    EXPECT_EQ(sounds, Texts{"ErrorButtonClick"});
    EXPECT_FALSE(IsOpen("ConfirmDialogT2")) << "the reward check fails before the overflow is considered";
    EXPECT_TRUE(UsePopup()) << "the pop-up stays open";
    h.StepFrames(5);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UseItemPopupTest, AnOverflowingAmountAsksFirstForFoodThenForIronAndAConfirmedUseWaitsUnderTheMask) {
    struct Case {
        const char* what;
        const char* item;
        int32_t taps;
        int32_t food, maxFood, iron, maxIron;
        const char* text;  // the dialogue's text; none sends at once
    };
    const Case cases[] = {
        {"3 where 2 fit", "food", 2, 500, 3000, 0, 100000, "3000 food, room for 2500"},
        {"food first when both overflow", "mixed", 2, 0, 250, 0, 120, "300 food, room for 250"},
        {"iron once food fits", "mixed", 2, 0, 1000, 0, 120, "150 iron, room for 120"},
        {"everything fits", "mixed", 1, 0, 1000, 0, 120, nullptr},
        // Only a reward that brings food can overflow the food storage.
        {"no food in the reward, food over-full", "gems", 0, 3500, 3000, 0, 100000, nullptr},
        // 2 x 2000000000 food needs 64 bits; wrapped it would look like a fit.
        {"a large amount", "huge", 1, 0, 2100000000, 0, 100000, "4000000000 food, room for 2100000000"},
    };
    for (const Case& c : cases) {
        Hold({{c.item, 5, 1}});
        Storage(c.food, c.maxFood, c.iron, c.maxIron);
        ASSERT_TRUE(OpenUse(c.item)) << c.what;
        for (int i = 0; i < c.taps; ++i) Tap("Add");
        const size_t mark = Mark();
        const size_t before = Requests().size();
        sounds.clear();
        Tap("Use");
        EXPECT_EQ(IsOpen("ConfirmDialogT2"), c.text != nullptr) << c.what;
        if (!c.text) {
            EXPECT_EQ(sounds, Texts{"CostButtonClick"}) << c.what;
            EXPECT_FALSE(MaskShown()) << c.what;
            EXPECT_FALSE(UsePopup()) << c.what;
            Answered(mark);
            ASSERT_EQ(Requests().size(), before + 1) << c.what;
            EXPECT_EQ(Requests().back().parameters["item_num"], c.taps + 1) << c.what;
            continue;
        }
        std::shared_ptr<CommonDialogueViewParam> dialogue = Dialogue();
        ASSERT_TRUE(dialogue) << c.what;
        EXPECT_EQ(dialogue->Title, "Careful");
        EXPECT_EQ(dialogue->Contents, c.text) << c.what;
        EXPECT_EQ(dialogue->Button0Contents, "OK");
        EXPECT_EQ(dialogue->Button1Contents, "Cancel");
        EXPECT_FALSE(dialogue->ShowCloseBtn);
        EXPECT_TRUE(UsePopup()) << c.what << ": the pop-up waits for the answer";
        EXPECT_EQ(Requests().size(), before) << c.what;
        ui.Manager().CloseUi("ConfirmDialogT2");
        h.StepFrames(2);
        // Cancelled: hidden, nothing sent.
        dialogue->Button1CallBack();
        h.StepFrames(2);
        EXPECT_FALSE(UsePopup()) << c.what;
        EXPECT_EQ(Requests().size(), before) << c.what;
    }

    // Confirmed: the waiting mask, then "use_item" with the amount chosen.
    ASSERT_TRUE(AskToUseThreeFood());
    const size_t mark = Mark();
    const size_t before = Requests().size();
    sounds.clear();
    Dialogue()->Button0CallBack();
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(sounds, Texts{"CostButtonClick"});
    h.StepFrames(2);
    EXPECT_FALSE(UsePopup());
    Answered(mark);
    ASSERT_EQ(Requests().size(), before + 1);
    EXPECT_EQ(Requests().back().name, "use_item");
    EXPECT_EQ(Requests().back().parameters["item_id"], "food");
    EXPECT_EQ(Requests().back().parameters["item_num"], 3);
    EXPECT_EQ(Requests().back().parameters["yield_indexes"], Json::object());
    EXPECT_EQ(user->GetItemCountByItemId("food"), 2);
}

// The mask the confirmed use showed goes again when the use is refused, by its check or by the server.
TEST_F(UseItemPopupTest, ARefusedUseHidesTheWaitingMask) {
    ASSERT_TRUE(AskToUseThreeFood());
    // The storage filled up while the dialogue was open: the command's own check refuses it.
    user->Food = 3000;
    Dialogue()->Button0CallBack();
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Requests().empty());

    server.Reply("use_item", Json{{"status", 3001}});
    user->Food = 500;
    ui.Manager().CloseUi("ConfirmDialogT2");
    h.StepFrames(2);
    ASSERT_TRUE(AskToUseThreeFood(false));
    const size_t mark = Mark();
    Dialogue()->Button0CallBack();
    EXPECT_TRUE(MaskShown());
    Answered(mark);
    EXPECT_FALSE(MaskShown()) << "refused by the server";
}

TEST_F(UseItemPopupTest, AnUnmetUseCostReportsTheShortageOnOpeningAndOnUseAndIsNotSent) {
    Hold({{"key", 3, 1}});
    std::vector<std::pair<PlayerResourceEnum, int32_t>> shortages;
    auto listen = AbstractUserCommand::NotEnoughResourceAction.Subscribe(
        [&](PlayerResourceEnum resource, int32_t shortfall, GdsEnumTaskType) {
            shortages.emplace_back(resource, shortfall);
        });
    ASSERT_TRUE(OpenUse("key"));
    EXPECT_EQ(shortages, (std::vector<std::pair<PlayerResourceEnum, int32_t>>{{PlayerResourceEnum::Gem, 5}}));
    sounds.clear();
    Tap("Use");
    EXPECT_EQ(shortages.size(), 2u) << "checked again on use";
    EXPECT_EQ(sounds, Texts{"ErrorButtonClick"});
    EXPECT_TRUE(shownTips.empty());
    EXPECT_TRUE(UsePopup());
    h.StepFrames(5);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UseItemPopupTest, TheThreeEnergyItemsOpenTheEnergyGoodsScreenInstead) {
    Hold({{"1072", 3, 1}});
    for (const char* id : {"1072", "1075", "1076"}) {
        ViewHelper::ShowUseItemConfirmationPopupView(id);
        h.StepFrames(4);
        EXPECT_TRUE(IsOpen("UseEnergyGoodsView")) << id;
        EXPECT_EQ(std::any_cast<std::string>(Screen("UseEnergyGoodsView")->LastParam), id);
        EXPECT_EQ(UiLayer::GetUiNode(UseItemConfirmationPopupView::Name), nullptr) << id;
        ui.Manager().CloseUi("UseEnergyGoodsView");
        h.StepFrames(2);
    }
}

}  // namespace
