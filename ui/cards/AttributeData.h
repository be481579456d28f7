#pragma once
// A troop attribute paired with a level, the value that attribute rows and item lists pass around.

#include <cstdint>
#include <memory>

class AttributeItem;

struct AttributeData {
    std::shared_ptr<::AttributeItem> AttributeItem;
    int32_t Value = 0;  // a troop level
};
