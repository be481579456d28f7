#pragma once
// A loaded scene: a name and its root nodes. The engine owns its scenes; a scene owns its roots.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Scene {
public:
    Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    Engine* GetEngine() const { return engine_; }
    bool IsLoaded() const { return loaded_; }

    std::vector<Node*> RootNodes() const;
    size_t RootCount() const { return roots_.size(); }
    // Adds a root; when the scene is loaded and the node active, it activates before this returns.
    Node* AddRoot(std::unique_ptr<Node> node, int index = -1);
    Node* CreateRoot(std::string name);

private:
    friend class Engine;
    friend class Node;

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool loaded_ = false;
};

}  // namespace engine
