#pragma once
// What a view offers the tutorial's guide: the node of one of its entries by position, for the overlay to point
// at. The key names the list for views that hold several; views with one list ignore it.

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class IGuideHandler {
public:
    virtual ~IGuideHandler() = default;
    // The entry's node at that position, or null outside the list.
    virtual engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) = 0;
};
