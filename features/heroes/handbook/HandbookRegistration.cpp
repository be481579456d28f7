/*
 * Registers the handbook's cards, reward list and skip views by calling each one's own
 * registration, so one call covers them all.
 */
#include "features/heroes/handbook/HandbookRegistration.h"

#include "features/heroes/handbook/PictorialBookCardView.h"
#include "features/heroes/handbook/PictorialBookRewardView.h"
#include "features/heroes/handbook/PictorialBookSkipView.h"

void RegisterHandbook() {
    RegisterPictorialBookCards();
    PictorialBookRewardItemView::Register();
    PictorialBookRewardView::Register();
    PictorialBookSkipItemView::Register();
    PictorialBookSkipView::Register();
}
