/*
 * Replaces the three id lists together and drops the received data on deactivation, so DataReady
 * turns false.
 */
#include "features/heroes/reveal/ReceiveHeroListModelView.h"

#include "net/UserDataUpdateManager.h"

// New vectors leave anyone still holding an old list with its contents.
void ReceiveHeroListModelView::NewLists() {
    HeroList = std::make_shared<std::vector<std::string>>();
    HeroListAll = std::make_shared<std::vector<std::string>>();
    TroopList = std::make_shared<std::vector<std::string>>();
}

void ReceiveHeroListModelView::Deactivate() {
    DataList = nullptr;
    ModelViewBase::Deactivate();
}

std::shared_ptr<UserData> ReceiveHeroListModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }
