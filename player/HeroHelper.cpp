/*
 * Answers questions about held heroes and troops from the player state and the design tables:
 * level caps, team membership, consumption experience and breakthroughs. The hero and troop team
 * tests share the same templates, which differ only in the TeamData member they walk. The
 * breakthrough tests find the held hero first, then its design record, and finally run the
 * design's cost rules against the player. Nothing is written here directly, and a design record
 * that is required but absent ends the call with an exception instead of a false.
 */
#include "player/HeroHelper.h"

#include <algorithm>
#include <array>

#include "base/Exceptions.h"
#include "base/NumberFormat.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "player/UserData.h"

namespace {

using K = GdsEnumSpecialTeamType;
// None is left out, so only real kinds are asked for. The search stops at the first kind whose
// teams hold the unit.
constexpr std::array<K, 8> kSpecialKinds{K::ChallengeEvent, K::ChallengeBattle, K::RankArena, K::Gve, K::ToL,
                                         K::Tournament,     K::AllianceWar,     K::EventTower};

// Units is a pointer to the TeamData member to scan, so one loop serves both heroes and troops.
// The map keys and slots play no part; only the unit id in a slot is compared.
template <auto Units>
bool InTeams(const Dict<TeamData>& teams, std::string_view id) {
    for (const auto& [key, team] : teams)
        for (const auto& [slot, unit] : team.*Units)
            if (unit == id) return true;
    return false;
}

template <auto Units>
bool InSpecialTeams(const UserData& userData, std::string_view id) {
    return std::ranges::any_of(kSpecialKinds,
                               [&](K kind) { return InTeams<Units>(userData.SpecialTeamsOf(kind), id); });
}

// The normal and arena team maps may be absent, and each is tested before it is dereferenced. The
// special kinds come last and are reached only when neither map holds the id.
template <auto Units>
bool InAnyTeam(const UserData& userData, std::string_view id) {
    return (userData.Teams && InTeams<Units>(*userData.Teams, id)) ||
           (userData.ArenaTeams && InTeams<Units>(*userData.ArenaTeams, id)) || InSpecialTeams<Units>(userData, id);
}

int32_t RoundedSum(float sum) { return static_cast<int32_t>(base::RoundHalfEven(static_cast<double>(sum))); }

// The settings map is keyed by the star's decimal text, so star 4 is looked up as "4". A missing
// map raises the same exception as a missing key.
int32_t SettingValue(const std::optional<Gds::StringIntMap>& map, int32_t star) {
    const std::string key = std::to_string(star);
    if (!map || map->find(key) == map->end())
        throw KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return map->find(key)->second;
}

// Gives null for a missing dictionary as well as an unknown id, so callers need a single null
// test.
std::shared_ptr<HeroData> HeldHero(UserData& userData, std::string_view id) {
    if (!userData.HeroDictionary) return nullptr;
    auto it = userData.HeroDictionary->find(id);
    return it == userData.HeroDictionary->end() ? nullptr : it->second;
}

}  // namespace

bool HeroHelper::IsHeroMaxLevel(const HeroData& heroData, const GdsHero& gdsHero) {
    // The cap depends on both the design's star and the hero's ascension level, and only a level
    // equal to it counts.
    return heroData.Level == GdsHero::Hero().GetMaxLevel(gdsHero.Star, heroData.AscensionLevel);
}

bool HeroHelper::IsHeroInSpecificTeam(const Dict<TeamData>& teams, std::string_view id) {
    return InTeams<&TeamData::Heroes>(teams, id);
}

bool HeroHelper::IsHeroInSpecialTeams(const UserData& userData, std::string_view id) {
    return InSpecialTeams<&TeamData::Heroes>(userData, id);
}

bool HeroHelper::IsHeroInTeam(const UserData& userData, std::string_view id) {
    return InAnyTeam<&TeamData::Heroes>(userData, id);
}

int32_t HeroHelper::GetTotalExp(const HeroData& targetHeroData, const std::vector<std::shared_ptr<HeroData>>& list) {
    const Gds::Hero& section = GdsHero::Hero();
    const GdsHero& target = RequiredRecord(GdsManager::IdHeroDictionary, targetHeroData.BaseId);
    // The running total stays in float, so each addition rounds to single precision; a wider type
    // could change the result for large sums.
    float sum = 0;
    for (const auto& hero : list) {
        if (!hero) continue;
        const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        int32_t base = 0;
        // Types "1" and "2" give a fixed amount per RealStar. Every other type is valued by its
        // Star, ascension and level.
        if (design.HeroType == "1")
            base = SettingValue(section.ExpHeroAdd, design.RealStar);
        else if (design.HeroType == "2")
            base = SettingValue(section.SkillCardExpAdd, design.RealStar);
        else
            base = section.GetXpAttribute(design.Star, hero->AscensionLevel, hero->Level);
        // Entry 1 of the rate list applies when the consumed hero shares the target's element,
        // entry 0 otherwise.
        const size_t index = design.Element == target.Element ? 1 : 0;
        if (!section.AddExpRate || section.AddExpRate->size() <= index) throw IndexOutOfRangeException();
        const float rate = static_cast<float>((*section.AddExpRate)[index]);
        // The rate is a bonus in ten-thousandths on top of the base: with rate 2000 and base 150
        // the hero adds 1.2 x 150 = 180.
        sum += (rate / 10000.0f + 1.0f) * static_cast<float>(base);
    }
    return RoundedSum(sum);
}

bool HeroHelper::HeroCanBreakThrough(UserData& userData, std::string_view id) {
    std::shared_ptr<HeroData> hero = HeldHero(userData, id);
    if (!hero) return false;
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design.BreakThrough) return false;
    const RuleContext self{{"HeroAttr", hero}};
    // Check returns 0 when the cost is met, and an absent cost counts as met. The hero is passed
    // under a different context name for each of the two costs.
    if (design.BreakSelfCost && design.BreakSelfCost->Check(&userData, &self) != 0) return false;
    const RuleContext consume{{"Hero", hero}};
    return !design.BreakConsumeCost || design.BreakConsumeCost->Check(&userData, &consume) == 0;
}

bool HeroHelper::HeroCanNewBreakThrough(UserData& userData, std::string_view id) {
    std::shared_ptr<HeroData> hero = HeldHero(userData, id);
    if (!hero) return false;
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    // Runs before the hero type is looked at, so a star outside the range throws for every type.
    if (design.Star < 3 || design.Star > 5)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "star");
    const GdsGrowStar& growStar = RequiredRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    // A stored 0 means no grow-star step yet, and the start is then derived from the design: star
    // 4 starts at 40. The ceiling is tested only for a stored step.
    int32_t current = hero->GrowStar;
    if (current != 0) {
        auto ceiling = growStar.AscentCeilingDictionary.find(static_cast<RealStarEnum>(design.Star));
        if (ceiling != growStar.AscentCeilingDictionary.end() && current == static_cast<int32_t>(ceiling->second))
            return false;
    } else {
        current = design.Star * 10;
    }
    if (design.HeroType == "1") return false;
    const auto& process = growStar.GrowStarProcess;
    // The process list gives the order of the steps. For a list 40, 41, 42 the step after 41 is
    // 42, while 42 is the last and yields false.
    auto at = std::ranges::find(process, current);
    if (at != process.end() && std::next(at) == process.end()) return false;
    // A current step that is not in the list gives 0, which must then have an entry in the
    // element's rules or the lookup below throws.
    const int32_t next = at == process.end() ? 0 : *std::next(at);
    auto rules = growStar.AscentRulesDictionary.find(design.Element);
    if (rules == growStar.AscentRulesDictionary.end())
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    auto cost = rules->second.find(static_cast<StarEnum>(next));
    if (cost == rules->second.end()) throw KeyNotFoundException("The given key was not present in the dictionary.");
    const RuleContext context{{"HeroAttr", hero}};
    // A rule entry with a null cost asks for nothing, so the step is allowed.
    return !cost->second || cost->second->Check(&userData, &context) == 0;
}

bool TroopHelper::IsTroopMaxLevel(const TroopData& troopData, const GdsTroop& gdsTroop) {
    return troopData.Level == GdsManager::GdsSetting()->Troop->GetMaxLevel(gdsTroop.Star);
}

bool TroopHelper::IsTroopInSpecificTeam(const Dict<TeamData>& teams, std::string_view id) {
    return InTeams<&TeamData::Troops>(teams, id);
}

bool TroopHelper::IsTroopInSpecialTeams(const UserData& userData, std::string_view id) {
    return InSpecialTeams<&TeamData::Troops>(userData, id);
}

bool TroopHelper::IsTroopInTeam(const UserData& userData, std::string_view id) {
    return InAnyTeam<&TeamData::Troops>(userData, id);
}

// Unlike the hero sum there is no element rate: each troop adds its plain value by star and level,
// and null entries are skipped.
int32_t TroopHelper::GetTotalExp(const TroopData*, const std::vector<std::shared_ptr<TroopData>>& list) {
    const Gds::Troop& section = *GdsManager::GdsSetting()->Troop;
    float sum = 0;
    for (const auto& troop : list) {
        if (!troop) continue;
        const GdsTroop& design = RequiredRecord(GdsManager::IdTroopDictionary, troop->BaseId);
        sum += static_cast<float>(section.GetXpAttribute(design.Star, troop->Level));
    }
    return RoundedSum(sum);
}
