/*
 * Stores a node's tag in a NodeTag component, which SetTag adds on first use and the lookups never
 * create.
 */
#include "platform/engine/NodeTag.h"

#include <utility>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

namespace engine {

const std::string& TagOf(const Node& node) {
    // Static, so the reference returned for an untagged node stays valid after the call.
    static const std::string none;
    const NodeTag* tag = node.GetComponent<NodeTag>();
    return tag ? tag->tag : none;
}

// An untagged node therefore matches an empty tag.
bool CompareTag(const Node& node, std::string_view tag) { return TagOf(node) == tag; }

void SetTag(Node& node, std::string tag) {
    NodeTag* component = node.GetComponent<NodeTag>();
    if (!component) component = node.AddComponent<NodeTag>();
    component->tag = std::move(tag);
}

void RegisterNodeTagType() {
    auto& type = ComponentRegistry::Instance().Register<NodeTag>("engine::NodeTag", PhaseNone);
    AddField(type, "tag", &NodeTag::tag);
}

}  // namespace engine
