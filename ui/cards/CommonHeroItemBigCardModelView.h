#pragma once
// The model of the big hero card (a team slot's hero shown for another player's team): what the card reads of
// the hero's design and of the player's record, through the hero display model.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/ModelViewBase.h"

class EquipmentData;
class HeroData;

class CommonHeroItemBigCardModelView : public ModelViewBase {
public:
    // Shown for a hero whose design the hero table lacks.
    static constexpr const char* DefaultHeroAvatarPath = "Res/RoleAvatar/BattleHeroAvatarDefault";

    int32_t GrowTimes = 0;  // the grow-star step shown as "+n"
    bool IsXpHero = false;
    int32_t GrowStar = 0;  // stars x 10 plus the step
    std::string HeroAvatarPath;
    int32_t GdsStar = 0;
    std::string HeroType;  // "0" ordinary, "1" experience hero, "2" skill jade
    std::string Switch;    // not empty for a switched hero
    ElementEnum Element = ElementEnum::None;
    ::RealmEnum RealmEnum = ::RealmEnum::RealmNone;
    bool IsSpHero = false;
    std::shared_ptr<HeroMVOBase> HeroMVO;
    std::shared_ptr<::HeroData> HeroData;
    std::vector<std::shared_ptr<EquipmentData>> EquipmentDataList;

    bool DataReady() const override { return HeroData != nullptr; }
    void SetData(std::shared_ptr<::HeroData> heroData, std::vector<std::shared_ptr<EquipmentData>> equipmentDataList);
    void UpdateInternalData() override;
};
