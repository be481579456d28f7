#pragma once
// The row of a vertical recycling list nearest a point of its view: the list's snap point, given as a fraction
// of the view's height from its top.

namespace engine {

class LoopListView;
class ScrollRect;

// The shown row whose centre is nearest the snap point (the lower index of two as near); -1 when none is
// shown. `scroll` is the scroll view the list runs over.
int ItemNearestSnapPoint(const LoopListView& list, const ScrollRect& scroll, float snapPoint = 0);

}  // namespace engine
