#pragma once
// The values a pawn is described by, as the design records define them.

#include "gamedata/board/IPawnChangeTarget.h"
#include "gamedata/board/PawnEnums.h"
