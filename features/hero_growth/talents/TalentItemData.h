#pragma once
// What the talent screens show of one point of a hero's talent tree, and the enumerations of its state, of its
// join to the layer above and of where the tree scrolls after a rebuild.

#include <cstdint>
#include <memory>

class Cost;
class GdsTalentPoint;

// Unknown 0 also marks a layer whose digit is not 0, 1 or 2.
enum class TalentStatusEnum : int32_t { Unknown = 0, Inactive = 1, Pending = 2, Selected = 3 };

// How a point is joined to the layer above: to every point, to the first or to the last.
enum class TalentItemSelectEnum : int32_t { Unknown = 0, All = 1, Left = 2, Right = 3 };

// None keeps the scroll position; StayAtPendingLayer scrolls to the learnable layer; DelayStayAtPendingLayer
// hides the tree for one frame first.
enum class TalentStayEnum : int32_t { None = 0, StayAtPendingLayer = 1, DelayStayAtPendingLayer = 2 };

struct TalentItemData {
    ::TalentStatusEnum TalentStatusEnum = ::TalentStatusEnum::Unknown;
    // Null when the point's record is missing.
    const ::GdsTalentPoint* GdsTalentPoint = nullptr;
    // The layer's unlock cost, the same for every point of the layer.
    std::shared_ptr<::Cost> Cost;
    // 0 the left (or only) point, 1 the right one.
    int32_t Index = 0;
    int32_t Layer = 0;
};

// The status names the sprite names are built from.
const char* TalentStatusName(TalentStatusEnum status);
