#pragma once
// A free label on a node that game code matches nodes by, such as the drop targets of a drag. A node without
// the component carries no tag.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace engine {

class Node;

class NodeTag : public Component {
public:
    std::string tag;
};

// The node's tag; empty without one.
const std::string& TagOf(const Node& node);
bool CompareTag(const Node& node, std::string_view tag);
// Adds the component when the node has none.
void SetTag(Node& node, std::string tag);

void RegisterNodeTagType();

}  // namespace engine
