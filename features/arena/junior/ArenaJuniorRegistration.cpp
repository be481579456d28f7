/*
 * Runs the static registration of the arena list, its cards and the junior arena's screens in one
 * call, leaving each class to describe its own type and fields.
 */
#include "features/arena/junior/ArenaJuniorRegistration.h"

#include "features/arena/junior/ArenaCardView.h"
#include "features/arena/junior/ArenaLastSeasonPopView.h"
#include "features/arena/junior/ArenaListView.h"
#include "features/arena/junior/ArenaResultView.h"
#include "features/arena/junior/ArenaRewardsPopView.h"
#include "features/arena/junior/ArenaView.h"

void RegisterArenaJunior() {
    ArenaListView::Register();
    ArenaCardView::RegisterType();
    ArenaView::Register();
    ArenaRewardsPopView::Register();
    ArenaLastSeasonPopView::Register();
    ArenaResultView::Register();
}
