#pragma once
// One equipment piece the player owns, as the server stores it (also every pushed or rewarded piece).

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"
#include "net/records/EquipmentInfo.h"
#include "player/records/RecordMaps.h"

class EquipmentData : public BaseModelObject {
public:
    using EquipmentBuffData = ::EquipmentBuffData;

    std::string BaseId;                           // "base_id": the GdsEquipment id
    std::string HeroId;                           // "hero_id": the wearer; empty when in the bag
    int32_t Level = 0;                            // "level"
    int32_t LevelUpFailTimes = 0;                 // "level_up_fail_times"
    int32_t EvolveNum = 0;                        // "evolve_num"
    OptMap<int32_t, EquipmentBuffData> Enchants;  // "enchants": slot -> enchantment
    bool LockStatus = false;                      // "lock"
    bool IsPre = false;                           // "is_pre"
    int32_t Flag = 0;                             // "flag"
    int32_t CountervailRate = 0;                  // "countervail_rate"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("base_id", r.BaseId);
        field("hero_id", r.HeroId);
        field("level", r.Level);
        field("level_up_fail_times", r.LevelUpFailTimes);
        field("evolve_num", r.EvolveNum);
        field("enchants", r.Enchants);
        field("lock", r.LockStatus);
        field("is_pre", r.IsPre);
        field("flag", r.Flag);
        field("countervail_rate", r.CountervailRate);
    }
};
