#pragma once
// A pawn placed in a cell: what generators and eliminations report to the presentation.

#include <cstdint>
#include <memory>

#include "battle/model/board/PawnElement.h"

struct PawnElementInfo {
    int32_t X = 0;
    int32_t Y = 0;
    std::shared_ptr<::PawnElement> PawnElement;
};
