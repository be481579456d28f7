#pragma once
// The page-curl book: an ordered list of papers, each with a front and a back face under the book, shown as a
// spread. Paper i carries page i on its front; with current paper c the right page is the front of c and the
// left page the back of c - 1. Only papers in the flippable range are shown; the others are hidden.
//
// The flipper turns pages of its book one after the other over the scaled clock: each turn takes `pageFlipTime`
// and moves the current paper by one when it completes. A turn that would leave the flippable range ends the
// run without moving (the book never turns beyond its first or last flippable paper).

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace engine {

struct PageCurlPaper {
    NodeRef Front;
    NodeRef Back;
};

// The rectangle of a page: what a new face copies.
struct PageCurlPageRect {
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    static PageCurlPageRect Of(const Node& node);
    void ApplyTo(Node& node) const;
};

class PageCurlBook : public Component {
public:
    static constexpr const char* TypeName = "engine::PageCurlBook";

    std::vector<PageCurlPaper> papers;
    // The nodes whose rectangles are the left and the right page.
    NodeRef LeftPageTransform;
    NodeRef RightPageTransform;
    int32_t StartFlippingPaper = 0;
    int32_t EndFlippingPaper = 0;

    int32_t CurrentPaper() const { return currentPaper_; }
    // Shows that paper's spread at once, kept inside the flippable range.
    void SetCurrentPaper(int32_t paper);
    // Shows and hides the faces for the current paper after the list or the range changed.
    void UpdatePages();
    PageCurlPageRect LeftPageRect() const;
    PageCurlPageRect RightPageRect() const;
    // Whether a turn by `step` (+1 or -1) from the current paper stays inside the flippable range.
    bool CanTurn(int32_t step) const;

private:
    int32_t Clamp(int32_t paper) const;
    int32_t currentPaper_ = 0;
};

class PageCurlFlipper : public Component {
public:
    static constexpr const char* TypeName = "engine::PageCurlFlipper";
    // Forward turns right to left (to later pages), Back left to right.
    enum class FlipMode : int32_t { Forward = 0, Back = 1 };

    Ref<PageCurlBook> ControledBook;
    FlipMode Mode = FlipMode::Forward;
    float PageFlipTime = 0.3f;

    // Queues `pages` turns in the current direction; they run one after the other.
    void StartFlipping(int32_t pages);
    int32_t PendingPages() const { return pending_; }
    bool IsFlipping() const { return pending_ > 0; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    int32_t pending_ = 0;
    double elapsed_ = 0;
};

// Registers "engine::PageCurlBook" and "engine::PageCurlFlipper".
void RegisterPageCurlTypes();

}  // namespace engine
