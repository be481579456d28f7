#pragma once
// One troop the player owns, as the server stores it; the instance id is the decimal text of a number.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/BaseModelObject.h"

class UserData;

class TroopData : public BaseModelObject {
public:
    std::string BaseId;   // "base_id": the troop design id
    int32_t Level = 0;    // "level"
    int32_t Exp = 0;      // "exp"
    int32_t Flag = 0;     // "flag": -1 while new and unseen
    bool IsLock = false;  // "is_lock"
    bool IsPre = false;   // "is_pre"
    int32_t Power = 0;    // not serialised: the troop power at its level

    TroopData() = default;
    // An empty troop holding the player's next free troop id; no id without a player state.
    explicit TroopData(UserData* userData);
    // A new troop of a design at level 1, unseen.
    TroopData(std::string_view baseId, UserData* userData);
    // A copy of another troop; null leaves an empty record.
    explicit TroopData(const TroopData* other);

    // "level", "exp", "flag" and "update_time"; others read 0 and are not stored.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;
    bool Equals(const TroopData* other) const { return Id == (other ? other->Id : std::string()); }
    void RefreshPower();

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
