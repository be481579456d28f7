#include "features/profile/ProfileTypes.h"

#include "features/profile/FeedbackPopupView.h"
#include "features/profile/NewTosPopupView.h"
#include "features/profile/PlayerAchievementItemCard.h"

void RegisterProfileTypes() {
    NewTosPopupView::Register();
    FeedbackPopupView::Register();
    LikeUsPopupView::Register();
    PlayerAchievementItemCard::RegisterType();
}
