// The lucky draw's forced pop-up with its body from the object pool, its close and enter buttons, the
// once-per-device mark, and the prize record screen's page buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "features/events/hub/EventView.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/events/luckydraw/tests/EventDrawPageFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/pool/ObjectPool.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace luckydraw_page_test {
namespace {

using Pair = std::pair<std::string, EventActivityType>;

// Screens are looked up afresh by name, so a test can tell that the pop-up has closed without
// holding a pointer to a screen that may be gone.
class EventDrawPopViewsTest : public EventDrawPageFixture {
protected:
    // Waits for Loaded because the body arrives some frames after the screen. The outcome of the
    // wait is not checked here, so callers must test the returned pointer and the body for null.
    ContentAEventDrawPopView* OpenPopup(const std::string& id) {
        // As the forced pop-up opens it: the pair boxed.
        ui->Manager().ShowUi(ContentAEventDrawPopView::Name, std::make_shared<Pair>(id, EventActivityType::EventDraw));
        h.RunUntil([&] { return Popup() && Popup()->Loaded(); }, 20);
        h.StepFrames(2);
        return Popup();
    }
    // Gives null for a missing node and for an inactive one alike, which is why a null result
    // serves as the check for "closed".
    ContentAEventDrawPopView* Popup() {
        engine::Node* node = UiLayer::GetUiNode(ContentAEventDrawPopView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<ContentAEventDrawPopView>() : nullptr;
    }
};

TEST_F(EventDrawPopViewsTest, TheBodyMarksItselfShownOnceGoesBackToThePoolOnCloseAndIsLoadedAfreshOnTheNextOpening) {
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 0, 0);
    ContentAEventDrawPopView* popup = OpenPopup("lucky");
    ASSERT_NE(popup, nullptr);
    engine::Node* body = popup->Body(EventActivityType::EventDraw);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Parent(), popup->Content.Get());
    EXPECT_EQ(body->GetComponent<EventDrawPopView>()->DrawId(), "lucky");
    // The mark is read under the body's template path, not under the draw's id.
    EXPECT_EQ(ForcePopupMarks::GetInt(kPopBody), 1) << "offered once per device under its pop-up template";

    // A second SetData on the loaded pop-up loads no other body.
    popup->SetData(Pair{"lucky", EventActivityType::EventDraw});
    // The frames give a second body, were one requested, the time to arrive before the checks
    // below.
    h.StepFrames(3);
    // Both checks are needed: the same pointer shows the body was kept, and the child count shows
    // no extra one was added beside it.
    EXPECT_EQ(popup->Body(EventActivityType::EventDraw), body);
    EXPECT_EQ(popup->Content.Get()->ChildCount(), 1u);

    // The close returns the body to the pool and closes the screen.
    h.Tap(body->Path() + "/Close");
    h.StepFrames(2);
    // The body can still be read after the close because the pool keeps the node, inactive, under
    // its own container.
    EXPECT_EQ(body->Parent(), h.Engine().Pool().Container());
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(Popup(), nullptr);

    // The old pointer belonged to the closed screen, so it is fetched again. Whether the pool
    // hands out the same node is left open: only its place and its being active are checked.
    popup = OpenPopup("lucky");
    ASSERT_NE(popup, nullptr);
    engine::Node* again = popup->Body(EventActivityType::EventDraw);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Parent(), popup->Content.Get());
    EXPECT_TRUE(again->ActiveInHierarchy());
}

TEST_F(EventDrawPopViewsTest, TheEnterButtonClosesThePopupAndOpensTheHubOnTheDraw) {
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 0, 0);
    // Scripted before the tap, since the hub opening on the draw sends this request.
    server.Reply("show_event_draw", Json{{"event_draw", DrawState("lucky")}, {"records", Json::array()}});
    ContentAEventDrawPopView* popup = OpenPopup("lucky");
    ASSERT_NE(popup, nullptr);
    engine::Node* body = popup->Body(EventActivityType::EventDraw);
    ASSERT_NE(body, nullptr);
    h.Tap(body->Path() + "/Enter");
    ASSERT_TRUE(h.RunUntil([&] { return Hub() && Hub()->GetNode()->ActiveInHierarchy(); }, 20));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(body->Parent(), h.Engine().Pool().Container());
    const auto& param = Hub()->ModelView().ViewData();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->EventType, EventType::EventDraw);
    EXPECT_EQ(param->Id, "lucky");
}

TEST_F(EventDrawPopViewsTest, TheRecordScreenDisablesTheButtonOfItsPageAndSwitchesPagesWithTheClickSound) {
    HoldPlayer(0, 0, 0);
    // Finds the screen at each call and does not check for null, so it may be used only while the
    // record screen is open.
    const auto button = [&](const char* name) {
        engine::Node* node = UiLayer::GetUiNode(DetailRecordView::Name)->Find(name);
        return node->GetComponent<engine::Button>()->interactable;
    };
    ui->Manager().ShowUi(DetailRecordView::Name, DetailRecordModelView::PageType::None);
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(DetailRecordView::Name); }, 20));
    h.StepFrames(2);
    EXPECT_TRUE(button("Self")) << "no page: nothing drawn";
    EXPECT_TRUE(button("All"));
    // Closed before the second opening, or the next wait would be met at once by the screen
    // already in the stack.
    ui->Manager().CloseUi(DetailRecordView::Name);
    h.StepFrames(2);

    ui->Manager().ShowUi(DetailRecordView::Name, DetailRecordModelView::PageType::Self);
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(DetailRecordView::Name); }, 20));
    h.StepFrames(2);
    EXPECT_FALSE(button("Self"));
    EXPECT_TRUE(button("All"));
    // Cleared so that the comparison below sees only what the tap itself caused.
    calls.clear();
    h.Tap(UiLayer::GetUiNode(DetailRecordView::Name)->Path() + "/All");
    h.StepFrames(2);
    EXPECT_EQ(calls, (Names{"click"}));
    EXPECT_TRUE(button("Self"));
    EXPECT_FALSE(button("All"));
}

}  // namespace
}  // namespace luckydraw_page_test
