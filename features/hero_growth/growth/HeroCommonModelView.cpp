/*
 * Rebuilds the shared state in a fixed order: base update, player data, a fresh HeroMVO for Id,
 * then the derived hook, which reads both.
 */
#include "features/hero_growth/growth/HeroCommonModelView.h"

#include "net/UserDataUpdateManager.h"
#include "ui/cards/HeroMVOBase.h"

void HeroCommonModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    UserData = UserDataUpdateManager::UserDataInstance;
    HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(Id, true);
    UpdateInternalDataAfterHeroMVO();
}
