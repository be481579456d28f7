/*
 * Answers yes-or-no questions about a player's heroes and troops. The availability tests look up
 * the id and take a missing unit as a plain false. The ascension tests go through HeldHero, which
 * throws for a missing hero, and they don't look at the pre mark, so a caller in doubt asks
 * HeroAvailable first.
 */
#include "features/hero_growth/HeroCommonConditionChecker.h"

#include <algorithm>

#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/UserData.h"

namespace {

// The held hero and its design; an id the player does not hold is a programming error of the caller.
std::pair<const HeroData&, const GdsHero&> HeldHero(const UserData& userData, std::string_view heroId) {
    const HeroData* hero = userData.GetHeroDataByGuid(heroId);
    if (!hero)
        throw KeyNotFoundException("The given key '" + std::string(heroId) + "' was not present in the dictionary.");
    // The pair holds references, not copies, so the callers use it only within their own call.
    return {*hero, RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId)};
}

}  // namespace

bool HeroCommonConditionChecker::HeroAvailable(const UserData& userData, std::string_view heroId) {
    const HeroData* hero = userData.GetHeroDataByGuid(heroId);
    return hero && !hero->IsPre;
}

bool HeroCommonConditionChecker::HeroAvailable(const UserData& userData, const std::vector<std::string>& heroIds) {
    return std::ranges::all_of(heroIds, [&](const std::string& id) { return HeroAvailable(userData, id); });
}

bool HeroCommonConditionChecker::TroopAvailable(const UserData& userData, std::string_view troopId) {
    const TroopData* troop = userData.GetTroopDataById(troopId);
    return troop && !troop->IsPre;
}

bool HeroCommonConditionChecker::TroopAvailable(const UserData& userData, const std::vector<std::string>& troopIds) {
    // As with heroes, an empty list passes.
    return std::ranges::all_of(troopIds, [&](const std::string& id) { return TroopAvailable(userData, id); });
}

bool HeroCommonConditionChecker::HeroIsMaxAscension(const UserData& userData, std::string_view heroId) {
    const auto [hero, design] = HeldHero(userData, heroId);
    // An exact match, not a lower bound as in the level test below.
    return hero.AscensionLevel == design.GetMaxAscend();
}

bool HeroCommonConditionChecker::HeroIsMaxLevelInCurrentAscensionLevel(const UserData& userData,
                                                                       std::string_view heroId) {
    const auto [hero, design] = HeldHero(userData, heroId);
    // The cap depends on star and ascension together, so the same level can be at the cap before
    // an ascension and below it afterwards. A level above the cap counts as reached.
    return hero.Level >= GdsHero::Hero().GetMaxLevel(design.Star, hero.AscensionLevel);
}
