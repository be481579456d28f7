#pragma once
// Templates and scenes share one JSON format:
//   {"format": "template/1", "root": {"name": "Dialog", "active": true, "rect": {...},
//     "components": [{"type": "SomeView", "enabled": true, "fields": {"Title": {"ref": "Panel/Title#engine::Text"}}}],
//     "children": [{"name": "Panel", "id": "panel", "children": [...]}]}}
// A scene may list several roots under "roots". A reference is a node path relative to the template root
// (or "$id" of a node's "id"), then "#Type" for a component of that type. Loading builds an inert prototype
// tree (no lifecycle, in no scene) and validates every reference.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class ReferenceMap;

class Template {
public:
    static constexpr const char* Format = "template/1";

    // Throws FormatException naming the template (and the path or field) on malformed input.
    static std::unique_ptr<Template> Parse(std::string_view json, std::string name);

    const std::string& Name() const { return name_; }
    Node* Root() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

// An inert copy of a tree: components built from the registry, serialised fields copied with references
// inside the copy remapped and outside references kept; run-time state and listeners at their defaults.
std::unique_ptr<Node> CloneTree(const Node& source, std::string name);

}  // namespace engine
