/*
 * Shows and hides the faces of a book's papers to match one current paper, and advances that paper
 * on a timer. Both SetCurrentPaper and a direct call end in UpdatePages, which clamps the current
 * paper before it touches any face. The flipper keeps a count of waiting turns and the time spent
 * so far; OnUpdate asks CanTurn before it moves the book through SetCurrentPaper. Code that edits
 * the papers or the range has to call UpdatePages itself.
 */
#include "platform/engine/ui/PageCurlBook.h"

#include <algorithm>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

void SetShown(const NodeRef& face, bool shown) {
    if (Node* node = face.Get()) node->SetActive(shown);
}

}  // namespace

PageCurlPageRect PageCurlPageRect::Of(const Node& node) {
    const RectTransform& rect = node.Rect();
    return {rect.sizeDelta, rect.pivot, rect.anchoredPosition, rect.localScale};
}

void PageCurlPageRect::ApplyTo(Node& node) const {
    RectTransform& rect = node.Rect();
    rect.sizeDelta = sizeDelta;
    rect.pivot = pivot;
    rect.anchoredPosition = anchoredPosition;
    rect.localScale = localScale;
}

int32_t PageCurlBook::Clamp(int32_t paper) const {
    // Taking the larger bound keeps std::clamp defined when the end lies below the start: 3 and 1
    // give 3 for every input, and UpdatePages then finds no paper in range and hides them all.
    const int32_t last = std::max(StartFlippingPaper, EndFlippingPaper);
    return std::clamp(paper, StartFlippingPaper, last);
}

void PageCurlBook::SetCurrentPaper(int32_t paper) {
    currentPaper_ = Clamp(paper);
    UpdatePages();
}

bool PageCurlBook::CanTurn(int32_t step) const {
    const int32_t target = currentPaper_ + step;
    return target >= StartFlippingPaper && target <= EndFlippingPaper;
}

void PageCurlBook::UpdatePages() {
    currentPaper_ = Clamp(currentPaper_);
    for (size_t i = 0; i < papers.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        const bool inRange = index >= StartFlippingPaper && index <= EndFlippingPaper;
        SetShown(papers[i].Front, inRange && index == currentPaper_);
        // With range 2 to 5 and current paper 2, the back of paper 1 is out of range, so the left
        // page stays empty.
        SetShown(papers[i].Back, inRange && index == currentPaper_ - 1);
    }
}

PageCurlPageRect PageCurlBook::LeftPageRect() const {
    const Node* node = LeftPageTransform.Get();
    return node ? PageCurlPageRect::Of(*node) : PageCurlPageRect{};
}

PageCurlPageRect PageCurlBook::RightPageRect() const {
    const Node* node = RightPageTransform.Get();
    return node ? PageCurlPageRect::Of(*node) : PageCurlPageRect{};
}

void PageCurlFlipper::StartFlipping(int32_t pages) {
    if (pages <= 0) return;
    // Only an idle flipper restarts the clock; pages added during a run leave the turn in progress
    // untouched.
    if (pending_ == 0) elapsed_ = 0;
    pending_ += pages;
}

void PageCurlFlipper::OnUpdate() {
    if (pending_ == 0) return;
    PageCurlBook* book = ControledBook.Get();
    if (!book) {
        pending_ = 0;
        return;
    }
    elapsed_ += GetEngine()->DeltaTime();
    const double turn = std::max(PageFlipTime, 0.0f);
    // One long frame can finish several turns: at 0.3 per turn, 0.7 elapsed completes two and
    // carries 0.1 over. A turn time of 0 empties the queue in one frame.
    while (pending_ > 0 && elapsed_ >= turn) {
        elapsed_ -= turn;
        const int32_t step = Mode == FlipMode::Back ? -1 : 1;
        if (!book->CanTurn(step)) {
            // The book's end: the rest of the run is dropped.
            pending_ = 0;
            break;
        }
        --pending_;
        book->SetCurrentPaper(book->CurrentPaper() + step);
    }
    if (pending_ == 0) elapsed_ = 0;
}

// Enabling again does not resume the run; the book stays at the last completed turn.
void PageCurlFlipper::OnDisable() {
    pending_ = 0;
    elapsed_ = 0;
}

void RegisterPageCurlTypes() {
    auto& registry = ComponentRegistry::Instance();
    if (registry.Find(PageCurlBook::TypeName)) return;
    auto& book = registry.Register<PageCurlBook>(PageCurlBook::TypeName, PhaseNone);
    AddField(book, "LeftPageTransform", &PageCurlBook::LeftPageTransform);
    AddField(book, "RightPageTransform", &PageCurlBook::RightPageTransform);
    AddField(book, "StartFlippingPaper", &PageCurlBook::StartFlippingPaper);
    AddField(book, "EndFlippingPaper", &PageCurlBook::EndFlippingPaper);
    auto& flipper = registry.Register<PageCurlFlipper>(PageCurlFlipper::TypeName, PhaseUpdate);
    AddField(flipper, "ControledBook", &PageCurlFlipper::ControledBook);
    AddField(flipper, "PageFlipTime", &PageCurlFlipper::PageFlipTime);
}

}  // namespace engine
