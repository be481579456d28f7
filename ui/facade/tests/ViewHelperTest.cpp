#include "ui/facade/ViewHelper.h"

#include <gtest/gtest.h>

#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(ViewHelperTest, AnEnabledViewHelperMakesPagedListsSnapByTweeningTheContent) {
    SpecialScrollRect::MoveAction = nullptr;
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    auto* helper = scene->CreateRoot("ViewHelper");
    helper->SetActive(false);
    helper->AddComponent<ViewHelper>();
    helper->SetActive(true);
    ASSERT_TRUE(SpecialScrollRect::MoveAction);

    // Three pages 300 wide with 20 spacing.
    auto* pages = scene->CreateRoot("Pages");
    pages->SetActive(false);
    auto* view = pages->AddComponent<SpecialScrollRect>();
    view->vertical = false;
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
    view->inertia = false;
    auto* content = pages->CreateChild("Content");
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {300, 400};
    grid->spacing = {20, 0};
    for (int i = 0; i < 3; ++i) content->CreateChild("Page" + std::to_string(i));
    view->content = content;
    pages->SetActive(true);
    h.Step();

    // A drag to the left snaps to the next page over half a second.
    h.Drag("Pages", {600, 500}, {450, 500});
    h.Step();
    EXPECT_EQ(view->CurrentIndex(), 1);
    const float start = content->Rect().LocalPosition().x;
    h.StepSeconds(0.25);
    const float halfway = content->Rect().LocalPosition().x;
    EXPECT_LT(halfway, start);
    EXPECT_GT(halfway, -320);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(content->Rect().LocalPosition().x, -320);

    // Deactivation leaves the hook in place; a zero duration moves at once.
    helper->SetActive(false);
    ViewHelper::SpecialScrollRectHorizontalMoveMethod(content, -640, 0);
    h.Step();
    EXPECT_FLOAT_EQ(content->Rect().LocalPosition().x, -640);
    EXPECT_TRUE(SpecialScrollRect::MoveAction);
    ViewHelper::SpecialScrollRectHorizontalMoveMethod(nullptr, 0, 1);  // no node: nothing
    SpecialScrollRect::ResetStaticFields();
    SpecialScrollRect::MoveAction = nullptr;
}

}  // namespace
