/*
 * Finds the row closest to a snap line in one pass over the shown rows, comparing centres as
 * distances down from the content's top.
 */
#include "platform/engine/ui/LoopListSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {

int ItemNearestSnapPoint(const LoopListView& list, const ScrollRect& scroll, float snapPoint) {
    // Rows hang from the content's top at y = -(their start); the content is moved up by the offset.
    const Node* content = scroll.content.Get();
    // A pull above the start gives a negative y, which counts as 0.
    const float offset = content ? std::max(0.0f, content->Rect().anchoredPosition.y) : 0.0f;
    const float snap = offset + snapPoint * scroll.ViewNode()->Rect().GetRect().height;
    int nearest = -1;
    float best = 0;
    for (const auto& [index, ref] : list.ShownItems()) {
        const Node* row = ref.Get();
        if (!row) continue;
        const float centre = -row->Rect().anchoredPosition.y + row->Rect().GetRect().height / 2;
        const float distance = std::abs(centre - snap);
        // The shown rows come in no fixed order, so equal distances are settled by index to keep
        // the result stable.
        if (nearest < 0 || distance < best || (distance == best && index < nearest)) {
            nearest = index;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace engine
