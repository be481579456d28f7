#pragma once
// One hero the player owns, as the server stores it (instance id, design id, growth, marks). The values the
// client derives from the design tables come with the hero's own stat code.

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class HeroData : public BaseModelObject {
public:
    std::string BaseId;                                // "base_id": the GdsHero id
    int32_t AscensionLevel = 0;                        // "ascension_level"
    int32_t Level = 0;                                 // "level"
    int32_t Exp = 0;                                   // "exp": experience inside the level
    int32_t SkillLevel = 0;                            // "skill_level"
    int32_t Flag = 0;                                  // "flag": -1 while new and unseen
    bool IsLock = false;                               // "is_lock"
    bool IsPre = false;                                // "is_pre"
    int32_t GrowStar = 0;                              // "grow_star": stars x 10 plus the step inside the star
    OptDict<bool> _gveUsed;                            // "gve_used": co-op activity type -> used this period
    OptMap<GdsEnumHeroUsedType, int64_t> _activeUsed;  // "active_used": use type -> time of use
    std::string _talent;                               // "talent": one digit per talent layer
    std::string Switch;                                // "switch_id": the other form of a switchable hero
    bool IsShow = false;                               // "is_show"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("base_id", r.BaseId);
        field("ascension_level", r.AscensionLevel);
        field("level", r.Level);
        field("exp", r.Exp);
        field("skill_level", r.SkillLevel);
        field("flag", r.Flag);
        field("is_lock", r.IsLock);
        field("is_pre", r.IsPre);
        field("grow_star", r.GrowStar);
        field("gve_used", r._gveUsed);
        field("active_used", r._activeUsed);
        field("talent", r._talent);
        field("switch_id", r.Switch);
        field("is_show", r.IsShow);
    }
};
