#include "ui/params/HeroParams.h"

#include <utility>

#include "base/Exceptions.h"

HeroDetailPageViewIps::HeroDetailPageViewIps(HeroDetailShowType showType, std::string lastPopupName,
                                             bool isPictorialBook)
    : ShowType(showType), LastPopupName(std::move(lastPopupName)), IsPictorialBook(isPictorialBook) {}

void HeroDetailPageViewIps::Require(HeroDetailShowType type) const {
    if (ShowType != type) throw InvalidOperationException("Mode choose error");
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowOneHeroByNormalMode(std::string heroId) {
    Require(HeroDetailShowType::NormalShowOneMode);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMoreHeroByNormalMode(std::vector<std::string> heroIds,
                                                                       std::string heroId) {
    Require(HeroDetailShowType::NormalShowMoreMode);
    HeroList = std::move(heroIds);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMoreHeroBySpecialMode(std::vector<std::string> heroIds,
                                                                        std::string heroId) {
    Require(HeroDetailShowType::ObserveShowMoreMode);
    HeroList = std::move(heroIds);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowByDisplayMode(std::string baseId) {
    Require(HeroDetailShowType::DisplayMaxMode);
    BaseId = std::move(baseId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMinByDisplayMode(std::string baseId) {
    Require(HeroDetailShowType::DisplayMinMode);
    BaseId = std::move(baseId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowPictorialBookMode(std::vector<std::string> heroIds,
                                                                    std::string baseId) {
    Require(HeroDetailShowType::PictorialBookShowMoreMode);
    HeroList = std::move(heroIds);
    BaseId = std::move(baseId);
    return *this;
}

std::shared_ptr<HeroDetailPageViewIps> HeroDetailPageViewIps::ShowObserveMode(
    std::shared_ptr<HeroData> heroData, std::shared_ptr<Dict<std::shared_ptr<EquipmentData>>> equipmentInfos,
    bool isLock) {
    auto record = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, std::string(), false);
    record->ObserveHeroData = std::move(heroData);
    record->EquipmentInfos = std::move(equipmentInfos);
    record->IsLock = isLock;
    return record;
}
