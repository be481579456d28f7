#include "features/arena/match/ArenaMatchRegistration.h"

#include "features/arena/match/RankArenaSearchView.h"

void RegisterArenaMatch() { RankArenaSearchView::Register(); }
