#pragma once
// An endless horizontal recycling list: items stand at every integer position, negative ones included, item p
// at x = p * item size on the content, and the content moves left as the offset grows. Only the items near the
// view exist: an item is made when it comes within the creation distance of either end of the view and
// recycled (per template, as the other loop views do) when it is beyond the recycle distance. A snap moves the
// offset to a position smoothly (critically damped over the damping time) or at once; a smooth snap ends, exactly
// on its position, once it is within the finish threshold (a fraction of the item size) and slower than the
// speed threshold (units a second).

#include <functional>

#include "platform/engine/ui/LoopListView.h"

namespace engine {

struct LoopEndlessListViewInitParam {
    float distanceForRecycle0 = 300;  // left of the view
    float distanceForRecycle1 = 300;  // right of the view
    float distanceForNew0 = 200;
    float distanceForNew1 = 200;
    float smoothDumpRate = 0.3f;       // seconds to settle
    float snapFinishThreshold = 0.1f;  // fraction of the item size
    float snapVecThreshold = 145;      // units a second
    float itemDefaultWithPaddingSize = 20;
};

class LoopEndlessListView : public LoopViewBase {
public:
    using ItemFactory = std::function<Node*(LoopEndlessListView&, int position)>;

    // Starts at `position` with the settings given (defaults otherwise).
    void InitListView(int position, ItemFactory factory, const LoopEndlessListViewInitParam* initParam = nullptr);
    // Puts the position at the view's left edge at once and ends any snap.
    void MovePanelToItemIndex(int position);
    // Snaps to the position: smoothly, or at once with `immediate`.
    void SetSnapTargetItemIndex(int position, bool immediate = false);
    // The position nearest the view's left edge, and whether a snap is still moving.
    int CurSnapNearestItemIndex() const;
    bool IsSnapping() const { return snapping_; }
    int SnapTargetItemIndex() const { return target_; }
    float ContentOffset() const { return offset_; }
    float ItemSize() const { return param_.itemDefaultWithPaddingSize; }
    const LoopEndlessListViewInitParam& InitParam() const { return param_; }

protected:
    void OnLateUpdate() override;
    void Update(bool refill) override;

private:
    float ViewWidth() const;

    ItemFactory factory_;
    LoopEndlessListViewInitParam param_;
    float offset_ = 0;
    float velocity_ = 0;
    int target_ = 0;
    bool snapping_ = false;
};

}  // namespace engine
