#pragma once
// What one fall and refill of the board did, for the presentation: the pawns that fell within their column
// and the new pawns, in creation order.

#include <cstdint>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/board/PawnElementInfo.h"

// A pawn that fell in column X from row OriginalY to row TargetY.
struct FallInfo {
    int32_t X = 0;
    int32_t OriginalY = 0;
    int32_t TargetY = 0;

    friend bool operator==(const FallInfo&, const FallInfo&) = default;
};

// The falls of one pass, in the pool as the new pawns are.
using FallInfoList = std::vector<FallInfo, BattlePool::Allocator<FallInfo>>;

struct FallFillInfos {
    FallInfoList FallInfos;
    PawnElementInfoList CoordinateElementInfos;
};
