#pragma once
// The base of weighted values: one element of a list from which one is picked by weight.

#include <cstdint>

class WeightRandomObject {
public:
    virtual ~WeightRandomObject() = default;
    int32_t Weight = 0;  // key 0
};
