#pragma once
// The display model of one of the player's troops that the troop card, the troop detail page and the troop
// level-up page read: design facts, level and experience with their caps, power, the experience it gives as
// level-up material and its food cost. It works on a private copy of the troop record and never changes the
// player data; the level-up page moves a second copy through levels with RefreshWithExp to preview a gain.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"
#include "player/TroopData.h"

class AttributeItem;
class GdsTroop;

class TroopMVOBase {
public:
    TroopMVOBase() = default;
    virtual ~TroopMVOBase() = default;

    // The instance id of the last fill; empty after construction.
    const std::string& Id() const { return _id; }

    ::TroopData TroopData;                 // a private copy of the player's record
    const ::GdsTroop* GdsTroop = nullptr;  // not owned
    ElementEnum TroopNature = ElementEnum::None;
    std::string TroopName;
    std::string TroopId;  // the design id
    int32_t Stars = 0;
    std::vector<std::shared_ptr<AttributeItem>> Abilities;
    bool Visible = false;      // listed in the bag
    int32_t CurrentLevel = 0;  // as recorded, never clamped
    int32_t CurrentExp = 0;    // within the level
    int32_t MaxLevel = 0;
    int32_t MaxExp = 0;        // fills the current level
    int32_t ExpAttribute = 0;  // given when consumed as level-up material
    int32_t FoodCost = 0;
    int32_t Power = 0;

    // From the signed-in player's troop of that instance id. An id the player lacks leaves an empty record
    // and every other property as it was; a missing design or attribute entry is the tables' error.
    virtual void UpdateFrom(const std::string& id);

    // Experience preview: a negative amount reduces, any other adds.
    void RefreshWithExp(int32_t exp);
    // Levels up through MaxLevel; what is left at the cap is dropped.
    void AddExp(int32_t exp);
    // Never goes below the level and experience of the last UpdateFrom.
    void ReduceExp(int32_t exp);
    // Experience cap, power and material worth of the current level; the food cost stays.
    void RefreshExpAndLevelRelateProperty();

private:
    std::string _id;
    int32_t _originalLevel = 0, _originalExp = 0;
};
