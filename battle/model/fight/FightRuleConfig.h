#pragma once
// The special rule a fight is set up with; the set-up reads it from its text and the fighters apply it.

#include <cstdint>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"

// The special rule of a fight: its id and the favoured element and realm (by their numbers) with their values.
struct SpecialRuleConfig {
    std::string SpecialRule;
    ElementEnum SpecialElement = ElementEnum::None;
    int32_t SpecialElementValue = 0;
    RealmEnum SpecialRealm = RealmEnum::RealmNone;
    int32_t SpecialRealmValue = 0;

    bool operator==(const SpecialRuleConfig&) const = default;
};
