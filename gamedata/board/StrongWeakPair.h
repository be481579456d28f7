#pragma once
// The colours one colour is strong and weak against.

#include <cstdint>

#include "gamedata/store/GdsSharedEnums.h"

class StrongWeakPair {
public:
    StrongWeakPair() = default;
    StrongWeakPair(ElementEnum strong, ElementEnum weak) : StrongElementEnum(strong), WeakElementEnum(weak) {}

    ElementEnum StrongElementEnum = ElementEnum::None;  // key 0
    ElementEnum WeakElementEnum = ElementEnum::None;    // key 1
};
