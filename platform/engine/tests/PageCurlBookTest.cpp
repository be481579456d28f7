#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::PageCurlBook;
using engine::PageCurlFlipper;

struct PageCurlFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* root = nullptr;
    PageCurlBook* book = nullptr;
    PageCurlFlipper* flipper = nullptr;

    // Four papers, faces "F<i>" and "B<i>", flippable 0 .. 2; each turn takes 0.5 s.
    void SetUp() override {
        root = h.Engine().CreateScene("Main")->CreateRoot("Book");
        book = root->AddComponent<PageCurlBook>();
        for (int i = 0; i < 4; ++i)
            book->papers.push_back(
                {root->CreateChild("F" + std::to_string(i)), root->CreateChild("B" + std::to_string(i))});
        book->EndFlippingPaper = 2;
        flipper = root->AddComponent<PageCurlFlipper>();
        flipper->ControledBook = book;
        flipper->PageFlipTime = 0.5f;
    }
    // The faces shown, in paper order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& paper : book->papers)
            for (const engine::NodeRef& face : {paper.Front, paper.Back})
                if (face.Get()->ActiveSelf()) shown.push_back(face.Get()->Name());
        return shown;
    }
};

TEST_F(PageCurlFixture, TheSpreadShowsTheCurrentFrontAndThePreviousBackInsideTheRange) {
    struct Case {
        int32_t set;
        int32_t current;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {0, 0, {"F0"}}, {1, 1, {"B0", "F1"}}, {2, 2, {"B1", "F2"}}, {3, 2, {"B1", "F2"}}, {-1, 0, {"F0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        book->SetCurrentPaper(c.set);
        EXPECT_EQ(book->CurrentPaper(), c.current);
        EXPECT_EQ(Shown(), c.shown);
    }
    book->SetCurrentPaper(2);
    book->EndFlippingPaper = 1;
    book->UpdatePages();
    EXPECT_EQ(book->CurrentPaper(), 1) << "a narrower range pulls the current paper in";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B0", "F1"}));
}

TEST_F(PageCurlFixture, TheFlipperTurnsOnePageAtATimeAndNeverBeyondTheRange) {
    flipper->StartFlipping(2);
    h.StepSeconds(0.45, 0.05);
    EXPECT_EQ(book->CurrentPaper(), 0) << "a turn completes after its time";
    h.StepSeconds(0.1, 0.05);
    EXPECT_EQ(book->CurrentPaper(), 1);
    EXPECT_EQ(flipper->PendingPages(), 1);
    h.StepSeconds(0.5, 0.05);
    EXPECT_EQ(book->CurrentPaper(), 2);
    EXPECT_FALSE(flipper->IsFlipping());

    flipper->StartFlipping(1);
    EXPECT_EQ(flipper->PendingPages(), 1) << "the request is taken";
    h.StepSeconds(0.6, 0.05);
    EXPECT_EQ(book->CurrentPaper(), 2) << "the last flippable paper stays";
    EXPECT_FALSE(flipper->IsFlipping());

    flipper->Mode = PageCurlFlipper::FlipMode::Back;
    flipper->StartFlipping(5);
    h.StepSeconds(3, 0.05);
    EXPECT_EQ(book->CurrentPaper(), 0) << "back to the first paper, the rest dropped";
    EXPECT_FALSE(flipper->IsFlipping());
    EXPECT_EQ(Shown(), std::vector<std::string>{"F0"});
}

TEST_F(PageCurlFixture, PageRectanglesCopyOntoNewFaces) {
    engine::Node* right = root->CreateChild("Right");
    right->Rect().sizeDelta = {300, 400};
    right->Rect().pivot = {0, 0.5f};
    right->Rect().anchoredPosition = {150, -10};
    right->Rect().localScale = {2, 2, 1};
    book->RightPageTransform = right;
    engine::Node* face = root->CreateChild("Face");
    book->RightPageRect().ApplyTo(*face);
    EXPECT_EQ(face->Rect().sizeDelta.x, 300);
    EXPECT_EQ(face->Rect().sizeDelta.y, 400);
    EXPECT_EQ(face->Rect().pivot.x, 0);
    EXPECT_EQ(face->Rect().anchoredPosition.x, 150);
    EXPECT_EQ(face->Rect().localScale.x, 2);
    EXPECT_EQ(book->LeftPageRect().sizeDelta.x, 100) << "no left page: the default rectangle";
}

}  // namespace
