#include "features/ranking/RankingScreens.h"

void RegisterRankingScreens() {}
