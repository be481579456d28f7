#pragma once
// What a grid view offers the tutorial's guide: the node of the cell it shows at a row and column, for the
// overlay to point at. The key names the list for views that hold several; views with one grid ignore it.

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class IGuideHandlerTableView {
public:
    virtual ~IGuideHandlerTableView() = default;
    // The cell's node, or null when no cell is shown there.
    virtual engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey) = 0;
};
