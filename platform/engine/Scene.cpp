/*
 * Keeps the root nodes in order and owns them, handing out raw pointers that stay valid only while
 * the node lives.
 */
#include "platform/engine/Scene.h"

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"

namespace engine {

Scene::~Scene() = default;

std::vector<Node*> Scene::RootNodes() const {
    std::vector<Node*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Node* Scene::AddRoot(std::unique_ptr<Node> node, int index) {
    if (!node) throw ArgumentException("Value cannot be null.", "node");
    Node* raw = node.get();
    raw->parent_ = nullptr;
    // A negative or too large index appends.
    if (index < 0 || static_cast<size_t>(index) > roots_.size())
        roots_.push_back(std::move(node));
    else
        roots_.insert(roots_.begin() + index, std::move(node));
    // The node is listed and assigned to the scene before RefreshActive, so code run by activation
    // finds it in place.
    raw->AssignScene(this);
    if (engine_) engine_->RefreshActive(*raw);
    return raw;
}

Node* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }

}  // namespace engine
