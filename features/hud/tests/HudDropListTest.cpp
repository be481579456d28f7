// The HUD's side column on the engine harness: entries sorted by order with at most MaxItemNumber shown, the
// column hidden without entries, folding and unfolding by taps on the fold button with the entries animated one
// after the other, the red-point sum, the rankings entry's level rule and nodes that are not the list's.

#include "features/hud/HudDropList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"

namespace {

using Names = std::vector<std::string>;

// Each test starts with an empty column: room for four entries, an animation interval of 0.4 s,
// and a real fold button under a canvas so that taps can hit it. The player stands at level 5, the
// highest level at which the rankings entry is still held back, so a single level up changes what
// shows.
class HudDropListTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "level": 5})");
        UserDataUpdateManager::UserDataInstance = user;
        canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* root = canvas->CreateChild("DropList");
        // The node stays inactive while its fields are filled in, so the list wakes at
        // SetActive(true) with Content, FoldButton and the limits already set.
        root->SetActive(false);
        list = root->AddComponent<HudDropList>();
        list->MaxItemNumber = 4;
        list->Interval = 0.4f;
        list->Content = root->CreateChild("Content");
        list->FoldStatusButtonLocalPos = {0, 300, 0};
        list->UnfoldStatusButtonLocalPos = {0, 200, 0};
        engine::Node* fold = root->CreateChild("Fold");
        fold->Rect().anchoredPosition = {400, 0};
        fold->AddComponent<engine::Image>();
        auto* button = fold->AddComponent<RedPointButton>();
        button->Btn = fold->AddComponent<engine::Button>();
        button->Num = fold->CreateChild("Num")->AddComponent<engine::Text>();
        button->RedPoint = fold->CreateChild("Red");
        list->FoldButton = button;
        list->FoldHideImg = root->CreateChild("HideImg")->AddComponent<engine::Image>();
        root->SetActive(true);
        h.Step();
    }
    // The player instance is static and would otherwise carry over into the next test.
    void TearDown() override { UserDataUpdateManager::UserDataInstance = nullptr; }

    // An entry of height 100 whose red point shows the number.
    engine::Node* Entry(const std::string& name, int32_t redPoint = 0) {
        engine::Node* node = canvas->CreateChild(name);
        // The scale of 2 is there to be undone: inserting an entry must bring it back to 1, which
        // a node left at the default scale could not show.
        node->Rect().localScale = {2, 2, 2};
        node->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
        // The child is named Red because a later test finds it by that name to change the number
        // of an entry already in the list.
        node->CreateChild("Red")->AddComponent<RedPointButton>()->Refresh(redPoint, false);
        return node;
    }
    // Reads the list's own account of what shows, while Active() reads the child nodes of Content
    // in their order. Comparing both with the same names proves that the nodes really stand and
    // are switched as the list says.
    Names Shown() const {
        Names names;
        for (engine::Node* node : list->ShownNodes()) names.push_back(node->Name());
        return names;
    }
    Names Active() const {
        Names names;
        for (engine::Node* node : list->Content->Children())
            if (node->ActiveSelf()) names.push_back(node->Name());
        return names;
    }
    static float Height(engine::Node* node) { return node->GetComponent<engine::LayoutElement>()->preferredHeight; }
    // The step after the tap lets the click take effect before a test looks at the status.
    void TapFold() {
        h.Tap("Canvas/DropList/Fold");
        h.Step();
    }

    testsupport::EngineHarness h;
    std::shared_ptr<UserData> user;
    engine::Node* canvas = nullptr;
    HudDropList* list = nullptr;
};

TEST_F(HudDropListTest, EntriesStandByOrderAndOnlyTheFirstMaxItemNumberShow) {
    EXPECT_EQ(list->Status(), FoldStatus::HideFold);
    engine::Node* e700 = Entry("e700");
    list->InsertObject(e700, 700);
    EXPECT_EQ(list->Status(), FoldStatus::Fold) << "the first entry opens the column";
    EXPECT_TRUE(list->Content->ActiveSelf());
    EXPECT_EQ(e700->Parent(), list->Content.Get());
    EXPECT_EQ(e700->Rect().localScale.x, 1.0f);

    engine::Node* e0 = Entry("e0");
    // The orders arrive as 700, 1400, 1300, 0, 1 and sort to 0, 1, 700, 1300, 1400. With room for
    // four, the entry of order 1400 is left out although it came second.
    list->InsertObject(Entry("e1400"), 1400);
    list->InsertObject(Entry("e1300"), 1300);
    list->InsertObject(e0, 0);
    list->InsertObject(Entry("e1"), 1);
    EXPECT_EQ(Shown(), (Names{"e0", "e1", "e700", "e1300"}));
    EXPECT_EQ(Active(), (Names{"e0", "e1", "e700", "e1300"})) << "1400 waits, inactive";

    // With its order changed to 1400, e700 ties with e1400. It was inserted first, so it takes the
    // fourth place and e1400 goes on waiting.
    list->ChangeObject(e700, 1400);
    EXPECT_EQ(Shown(), (Names{"e0", "e1", "e1300", "e700"})) << "below 1300; of equal orders the earlier insert";
    list->RemoveObject(e0);
    EXPECT_EQ(Shown(), (Names{"e1", "e1300", "e700", "e1400"})) << "the hidden entry moves up";

    // This node was never inserted, so removing it must neither destroy it nor move it away from
    // the canvas. The frames that pass below give a delayed destruction time to show.
    engine::Node* stranger = Entry("stranger");
    list->RemoveObject(stranger);
    list->RemoveObject(nullptr);
    list->InsertObject(nullptr, 3);
    h.StepFrames(2);
    EXPECT_FALSE(stranger->IsDestroyed());
    EXPECT_EQ(stranger->Parent(), canvas);
    EXPECT_EQ(Shown(), (Names{"e1", "e1300", "e700", "e1400"}));

    // The column was open when its last entry left, so it ends in HideFold. Emptied while closed
    // it ends in HideUnfold, as the next test shows.
    for (engine::Node* node : list->ShownNodes()) list->RemoveObject(node);
    EXPECT_EQ(list->Status(), FoldStatus::HideFold);
    EXPECT_FALSE(list->Content->ActiveSelf());
    TapFold();
    EXPECT_EQ(list->Status(), FoldStatus::HideFold) << "a hidden column ignores the button";
}

TEST_F(HudDropListTest, ClosingShrinksEachEntryInTurnAndShowsTheRedPointSumOpeningGrowsThemBack) {
    engine::Node* a = Entry("a", 2);
    engine::Node* b = Entry("b", 3);
    // The time per entry comes from MaxItemNumber and not from the number of entries present, so
    // these two need 0.2 s together although the interval is 0.4 s.
    list->InsertObject(a, 0);
    list->InsertObject(b, 1);
    bool guided = false;
    list->AddGuideEventListener([&] { guided = true; });

    // Each entry takes 0.4 / 4 = 0.1 s, top to bottom.
    TapFold();
    EXPECT_EQ(list->Status(), FoldStatus::Unfold);
    EXPECT_FALSE(list->FoldHideImg->Enabled());
    h.StepSeconds(0.02);
    EXPECT_GT(Height(a), 0);
    EXPECT_LT(Height(a), 100) << "the first entry shrinks first";
    EXPECT_EQ(Height(b), 100);
    EXPECT_EQ(list->FoldButton->Number, 0) << "the sum shows at the end";
    // About 0.12 s have passed: the part of the first entry is over, and the second is some way
    // into its own.
    h.StepSeconds(0.1);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_LT(Height(b), 100);
    h.StepSeconds(0.3);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(list->FoldButton->Number, 5);
    // A closed column is marked by its button turned upside down and moved to
    // UnfoldStatusButtonLocalPos, whose y is 200.
    EXPECT_EQ(list->FoldButton->GetNode()->Rect().localScale.y, -1);
    EXPECT_EQ(list->FoldButton->GetNode()->Rect().LocalPosition().y, 200);
    EXPECT_FALSE(guided);

    // A refresh while closed sums the current red points.
    b->Find("Red")->GetComponent<RedPointButton>()->Refresh(4, false);
    // The sum is now 2 from the first entry and the new 4 from the second.
    list->RefreshView();
    EXPECT_EQ(list->FoldButton->Number, 6);

    TapFold();
    EXPECT_EQ(list->Status(), FoldStatus::Fold);
    // Opening clears the number at once, whereas closing sets it only when the last entry has
    // shrunk.
    EXPECT_EQ(list->FoldButton->Number, 0);
    EXPECT_TRUE(list->FoldHideImg->Enabled());
    h.StepSeconds(0.05);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf()) << "activated when its own part starts";
    h.StepSeconds(0.4);
    EXPECT_EQ(Height(a), 100);
    EXPECT_EQ(Height(b), 100);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_TRUE(guided) << "the guide hears the end of the opening";
    EXPECT_EQ(list->FoldButton->GetNode()->Rect().localScale.y, 1);

    // Emptied while closed and filled again: the column comes back closed.
    TapFold();
    // Half a second is well past the 0.2 s the two entries need, so the removals below meet a
    // column at rest and not one in motion.
    h.StepSeconds(0.5);
    list->RemoveObject(a);
    list->RemoveObject(b);
    // HideUnfold remembers that the column was closed. The next insert therefore leads to Unfold,
    // with the entry inactive and its red point in the sum straight away, without any animation.
    EXPECT_EQ(list->Status(), FoldStatus::HideUnfold);
    engine::Node* c = Entry("c", 1);
    list->InsertObject(c, 5);
    EXPECT_EQ(list->Status(), FoldStatus::Unfold);
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(list->FoldButton->Number, 1);
}

TEST_F(HudDropListTest, TheRankingsEntryShowsOnlyAboveLevelFive) {
    // The list knows this entry by its node name alone, so the test has to use the constant.
    engine::Node* rankings = Entry(HudDropList::RankingsEntryName, 7);
    list->InsertObject(Entry("other", 1), 0);
    list->InsertObject(rankings, 1);
    EXPECT_FALSE(rankings->ActiveSelf()) << "level 5";
    EXPECT_EQ(list->GetRedPoint(), 1) << "nor is its red point counted";
    // Changing the level does nothing by itself; RefreshView tests it again. The sum then grows
    // from 1 to 1 + 7 = 8.
    user->Level = 6;
    list->RefreshView();
    EXPECT_TRUE(rankings->ActiveSelf());
    EXPECT_EQ(list->GetRedPoint(), 8);
}

TEST_F(HudDropListTest, TheTemplatesEntriesJoinAtStartInTheirOrderAndAListWithoutRoomShowsNothing) {
    engine::Node* root = canvas->CreateChild("Placed");
    root->SetActive(false);
    // This second list has neither a fold button nor a hide image and must do without them. Its
    // entries come from ItemList, where the index serves as the order, so with room for two t2
    // stays out.
    auto* placed = root->AddComponent<HudDropList>();
    placed->MaxItemNumber = 2;
    placed->Interval = 0.2f;
    placed->Content = root->CreateChild("Content");
    for (const char* name : {"t0", "t1", "t2"}) placed->ItemList.emplace_back(Entry(name));
    root->SetActive(true);
    h.Step();
    Names shown;
    for (engine::Node* node : placed->ShownNodes()) shown.push_back(node->Name());
    EXPECT_EQ(shown, (Names{"t0", "t1"})) << "by their index in the template";
    EXPECT_EQ(placed->Status(), FoldStatus::Fold);

    // No room: nothing shows, the column stays hidden and the button does nothing.
    list->MaxItemNumber = 0;
    // One entry is inserted and still the status does not leave HideFold: what opens the column is
    // an entry that can show, not one that merely exists.
    list->InsertObject(Entry("x", 3), 0);
    EXPECT_TRUE(list->ShownNodes().empty());
    EXPECT_EQ(list->Status(), FoldStatus::HideFold);
    TapFold();
    h.StepSeconds(0.1);
    EXPECT_EQ(list->Status(), FoldStatus::HideFold);
}

}  // namespace
