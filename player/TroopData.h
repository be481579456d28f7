#pragma once
// One troop the player owns, as the server stores it; the instance id is the decimal text of a number.

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"

class TroopData : public BaseModelObject {
public:
    std::string BaseId;   // "base_id": the troop design id
    int32_t Level = 0;    // "level"
    int32_t Exp = 0;      // "exp"
    int32_t Flag = 0;     // "flag": -1 while new and unseen
    bool IsLock = false;  // "is_lock"
    bool IsPre = false;   // "is_pre"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("base_id", r.BaseId);
        field("level", r.Level);
        field("exp", r.Exp);
        field("flag", r.Flag);
        field("is_lock", r.IsLock);
        field("is_pre", r.IsPre);
    }
};
