#include "features/profile/ProfileTypes.h"

#include "features/profile/NewTosPopupView.h"

void RegisterProfileTypes() { NewTosPopupView::Register(); }
