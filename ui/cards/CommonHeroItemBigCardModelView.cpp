#include "ui/cards/CommonHeroItemBigCardModelView.h"

#include <utility>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/HeroData.h"

void CommonHeroItemBigCardModelView::SetData(std::shared_ptr<::HeroData> heroData,
                                             std::vector<std::shared_ptr<EquipmentData>> equipmentDataList) {
    HeroData = std::move(heroData);
    EquipmentDataList = std::move(equipmentDataList);
    InvokeDataChangeEvent();
}

void CommonHeroItemBigCardModelView::UpdateInternalData() {
    if (!HeroData) return;
    // The display model keeps what it had when a design is missing, so such a hero gets a fresh one: a card
    // reused for it must not show the previous hero's design.
    const bool known = OptionalRecord(GdsManager::IdHeroDictionary, HeroData->BaseId) != nullptr;
    if (!HeroMVO || !known) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(HeroData, nullptr);
    GrowStar = HeroData->GrowStar;
    GrowTimes = GrowStar % 10;
    Switch = HeroData->Switch;
    if (const GdsHero* design = HeroMVO->GdsHero) {
        IsXpHero = design->HeroType == "1";
        HeroAvatarPath = design->Avatar;
        Element = design->Element;
        RealmEnum = design->RealmEnum;
        HeroType = design->HeroType;
        GdsStar = design->Star;
        IsSpHero = design->IsSpHero;
    } else {
        // IsSpHero keeps its value.
        IsXpHero = false;
        Element = ElementEnum::Blue;
        RealmEnum = ::RealmEnum::RealmNone;
        HeroAvatarPath = DefaultHeroAvatarPath;
        GdsStar = 1;
        HeroType = "0";
    }
}
