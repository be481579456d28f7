#include "features/hero_growth/HeroCommonConditionChecker.h"

#include "player/UserData.h"

bool HeroCommonConditionChecker::HeroAvailable(const UserData& userData, std::string_view heroId) {
    const HeroData* hero = userData.GetHeroDataByGuid(heroId);
    return hero && !hero->IsPre;
}

bool HeroCommonConditionChecker::TroopAvailable(const UserData& userData, std::string_view troopId) {
    const TroopData* troop = userData.GetTroopDataById(troopId);
    return troop && !troop->IsPre;
}
