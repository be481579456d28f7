/*
 * Builds troop records and keeps Power derived from the design id and level, while the attribute
 * accessors map text names to number fields.
 */
#include "player/TroopData.h"

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "player/UserData.h"

TroopData::TroopData(UserData* userData) {
    // The id is computed, not reserved: until this troop is in the player's map, another new troop
    // gets the same id.
    if (userData) Id = std::to_string(userData->GetMaxSomethingCount(2));
}

TroopData::TroopData(std::string_view baseId, UserData* userData) : TroopData(userData) {
    BaseId = std::string(baseId);
    Flag = -1;
    Level = 1;
    Exp = 0;
    RefreshPower();
}

TroopData::TroopData(const TroopData* other) {
    if (!other) return;
    Id = other->Id;
    BaseId = other->BaseId;
    Level = other->Level;
    Exp = other->Exp;
    Flag = other->Flag;
    IsLock = other->IsLock;
    // Power is recomputed rather than copied, so BaseId and Level must be set before this call.
    RefreshPower();
}

int64_t TroopData::Item(std::string_view attrName) const {
    if (attrName == "level") return Level;
    if (attrName == "exp") return Exp;
    if (attrName == "flag") return Flag;
    if (attrName == "update_time") return UpdateTime;
    return 0;
}

void TroopData::SetItem(std::string_view attrName, int64_t value) {
    // Writing the level leaves Power as it was; call RefreshPower afterwards.
    if (attrName == "level") Level = static_cast<int32_t>(value);
    if (attrName == "exp") Exp = static_cast<int32_t>(value);
    if (attrName == "flag") Flag = static_cast<int32_t>(value);
    if (attrName == "update_time") UpdateTime = value;
}

void TroopData::RefreshPower() {
    Power = RequiredRecord(GdsManager::IdTroopDictionary, BaseId).GetAttackDefenseHealthPower(Level);
}
