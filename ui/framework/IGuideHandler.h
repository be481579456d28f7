#pragma once
// What a view offers the tutorial's guide: the node of one of its entries by position, for the overlay to point
// at. The key names the list for views that hold several; views with one list ignore it.

#include <cstdint>
#include <functional>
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

// What a screen that a tutorial step waits on offers: the step joins an action, and the screen calls the joined
// actions when the awaited event happens.
class IGuideEventHandler {
public:
    virtual ~IGuideEventHandler() = default;
    virtual void AddGuideEventListener(std::function<void()> action) = 0;
    virtual void RemoveGuideEventListener(const std::function<void()>& action) = 0;
};
