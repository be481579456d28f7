#pragma once
// A pawn placed in a cell: what generators and eliminations report to the presentation.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/model/BattlePool.h"
#include "battle/model/board/PawnElement.h"

struct PawnElementInfo {
    int32_t X = 0;
    int32_t Y = 0;
    std::shared_ptr<::PawnElement> PawnElement;
};

// New pawns as a record carries them: the list's block comes from the battle's pool, so a refill reuses the
// blocks of the refills before it, and it lives as long as the record that holds it.
using PawnElementInfoList = std::vector<PawnElementInfo, BattlePool::Allocator<PawnElementInfo>>;
