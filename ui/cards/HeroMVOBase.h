#pragma once
// The display model of one hero that cards, lists and pages read: names, element, realm, stars, level and
// experience with their caps, ascension, the active skill and its texts, the fighting stats before and after
// boosts, power and the team and food costs. It never changes the player data; the level-up page moves a
// second copy through levels with RefreshWithExp to preview a gain.

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "player/HeroData.h"

class GdsHero;
class GdsSkill;
class UserData;

class HeroMVOBase {
public:
    // The record id of the placeholder that shows a design the player does not own.
    static constexpr const char* FakeHeroId = "FakeHero";

    HeroMVOBase() = default;

    std::string Id;      // the id the model was filled from (instance id, or design id for a placeholder)
    std::string HeroId;  // the design id
    std::shared_ptr<::HeroData> HeroData;
    const ::GdsHero* GdsHero = nullptr;
    const ::GdsSkill* GdsSkill = nullptr;
    ElementEnum HeroNature = ElementEnum::None;
    RealmEnum HeroRealm = RealmEnum::RealmNone;
    std::string HeroDisplayName;
    std::string HeroNickName;
    std::string HeroStatus;
    std::string HeroTale;
    int32_t Star = 0;
    int32_t GrowStar = 0;  // tens: star tier, units: growth step
    int32_t CurrentLevel = 0;
    int32_t CurrentExp = 0;  // within the level
    int32_t MaxExp = 0;      // fills the current level
    int32_t MaxLevel = 0;    // at the current ascension
    int32_t MaxLevelAttainable = 0;
    int32_t Ascend = 0;
    int32_t MaxAscend = 0;
    int32_t SkillLevel = 0;
    int32_t MaxSkillLevel = 0;
    std::string SkillName;
    std::string SkillDetail;
    std::string MaxSkillDetail;
    GdsEnumManaObtainSpeed ManaSpeed = GdsEnumManaObtainSpeed::Null;
    int32_t MaxAttack = 0;
    int32_t MaxDefence = 0;
    int32_t MaxHealth = 0;
    int32_t Power = 0;
    int32_t MaxPower = 0;
    int32_t TeamCost = 0;
    int32_t FoodCost = 0;
    bool CanBreakThrough = false;

    // The stats after boosts and bonuses, and before them.
    int32_t Attack() const { return _attack; }
    int32_t Defence() const { return _defence; }
    int32_t Health() const { return _health; }
    int32_t BaseAttack() const { return _baseAttack; }
    int32_t BaseDefence() const { return _baseDefence; }
    int32_t BaseHealth() const { return _baseHealth; }

    // From the signed-in player's hero of that instance id, or a placeholder of that design id. An id that is
    // neither changes only Id. The skill texts are rebuilt only when asked.
    void UpdateFrom(const std::string& id, bool needRefreshSkillDesc);
    // From a record handed over with the pieces it wears (may be null); the record's stats are recomputed
    // with them first. A design the tables lack stops quietly. A null record is an ArgumentException.
    void UpdateFrom(const std::shared_ptr<::HeroData>& heroData, const WornEquipments* equipmentInfos);

    // Experience preview: a negative amount reduces, any other adds.
    void RefreshWithExp(int32_t exp);
    // Levels up through the current ascension's cap; what is left at the cap is dropped.
    void AddExp(int32_t exp);
    // Never goes below the level and experience of the last UpdateFrom.
    void ReduceExp(int32_t exp);
    // Experience cap, stats and power of the current level, from the design alone.
    void RefreshExpAndLevelRelateProperty();

    // The signed-in player's data; null before the login.
    static std::shared_ptr<::UserData> UserData();

    // A hero taken out of a team slot no longer adds to the team's cost.
    void Reset() { TeamCost = 0; }

private:
    // The steps both fills share once HeroData is set and its design found. The fill from an id rebuilds the
    // skill texts last and only when asked; the fill from a record always, before the food cost.
    void Fill(const ::GdsHero& design, bool fromId, bool refreshSkillDesc);
    void RefreshSkillDesc();

    int32_t _attack = 0, _defence = 0, _health = 0;
    int32_t _baseAttack = 0, _baseDefence = 0, _baseHealth = 0;
    int32_t _originalLevel = 0, _originalExp = 0;
};
