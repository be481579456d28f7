/*
 * Shows a horizontal row of equally wide items, keeping nodes only for positions near the view.
 * `offset_` is the scroll position the methods share: a jump sets it at once, a snap eases it
 * towards `target_` in OnLateUpdate, and Update turns it into the content's position and the items
 * to recycle or create.
 */
#include "platform/engine/ui/LoopEndlessListView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Critically damped approach of `current` to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

float LoopEndlessListView::ViewWidth() const {
    ScrollRect* s = Scroll();
    return s ? s->ViewNode()->Rect().GetRect().width : GetNode()->Rect().GetRect().width;
}

void LoopEndlessListView::InitListView(int position, ItemFactory factory,
                                       const LoopEndlessListViewInitParam* initParam) {
    factory_ = std::move(factory);
    if (initParam) param_ = *initParam;
    if (param_.itemDefaultWithPaddingSize <= 0) param_.itemDefaultWithPaddingSize = 1;
    Begin(0);
    MovePanelToItemIndex(position);
}

void LoopEndlessListView::MovePanelToItemIndex(int position) {
    offset_ = static_cast<float>(position) * ItemSize();
    velocity_ = 0;
    target_ = position;
    snapping_ = false;
    if (inited_) Update(false);
}

void LoopEndlessListView::SetSnapTargetItemIndex(int position, bool immediate) {
    if (immediate) {
        MovePanelToItemIndex(position);
        return;
    }
    // The velocity is kept, so a new target during a running snap bends the movement without a
    // jolt.
    target_ = position;
    snapping_ = true;
}

int LoopEndlessListView::CurSnapNearestItemIndex() const { return static_cast<int>(std::lround(offset_ / ItemSize())); }

void LoopEndlessListView::OnLateUpdate() {
    if (!inited_) return;
    if (snapping_) {
        const float goal = static_cast<float>(target_) * ItemSize();
        const Engine* engine = GetEngine();
        const float dt = engine ? static_cast<float>(engine->UnscaledDeltaTime()) : 0.0f;
        offset_ = SmoothDamp(offset_, goal, velocity_, param_.smoothDumpRate, dt);
        // Both tests are needed: a fast item can pass close to the goal, and a slow one can still
        // be far away.
        if (std::fabs(offset_ - goal) < param_.snapFinishThreshold * ItemSize() &&
            std::fabs(velocity_) < param_.snapVecThreshold) {
            offset_ = goal;
            velocity_ = 0;
            snapping_ = false;
        }
    }
    Update(false);
}

void LoopEndlessListView::Update(bool refill) {
    Node* content = Content();
    if (!content) return;
    const float size = ItemSize();
    const float width = ViewWidth();
    content->Rect().anchoredPosition = {-offset_, content->Rect().anchoredPosition.y};
    // Recycle what lies beyond the recycle distances.
    std::vector<int> gone;
    // Positions are collected first, so that recycling cannot disturb the map while it is being
    // walked. Recycle distances should not be smaller than the creation distances, or items at the
    // edge would be made and dropped in turn.
    for (auto& [position, ref] : shown_) {
        const float left = static_cast<float>(position) * size - offset_;
        if (!ref.Get() || left + size < -param_.distanceForRecycle0 || left > width + param_.distanceForRecycle1)
            gone.push_back(position);
    }
    for (int position : gone) Recycle(position);
    // Make (or, with refill, fill again) every position within the creation distances.
    const int first = static_cast<int>(std::floor((offset_ - param_.distanceForNew0) / size));
    const int last = static_cast<int>(std::ceil((offset_ + width + param_.distanceForNew1) / size)) - 1;
    for (int position = first; position <= last; ++position) {
        const bool has = shown_.contains(position);
        if (has && !refill) continue;
        if (has) Recycle(position);
        Node* item = factory_ ? factory_(*this, position) : nullptr;
        // A position the factory declines stays empty and is asked for again on the next update.
        if (!item) continue;
        RectTransform& r = item->Rect();
        r.anchorMin = r.anchorMax = {0.0f, 0.5f};
        r.pivot = {0.0f, 0.5f};
        r.anchoredPosition = {static_cast<float>(position) * size, 0.0f};
        shown_[position] = NodeRef(item);
    }
}

}  // namespace engine
