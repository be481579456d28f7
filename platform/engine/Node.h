#pragma once
// A node of a scene (or of an inert prototype tree): a name, a parent, ordered children, an active flag, a
// rectangle transform and components in add order. Scenes own their root nodes, nodes own their children and
// components. Hold a raw pointer only within a frame and a NodeRef across frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Scene;

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    Engine* GetEngine() const;

    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return children_.at(index).get(); }
    std::vector<Node*> Children() const;
    // Adds a child at the end (or at `index`); the child joins this node's scene and activates with it.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    Node* CreateChild(std::string name);
    // Moves the node under a new parent (null: to the roots of its scene) at the end of its children, keeping
    // the local values.
    void SetParent(Node* parent);
    // The same; with worldPositionStays the world position, rotation and lossy scale are kept instead.
    void SetParent(Node* parent, bool worldPositionStays);
    // Moves the node (keeping its local values) to the end of the roots of another loaded scene.
    void MoveToScene(Scene& scene);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Synchronous: create and enable of the whole subtree have run when this returns.
    void SetActive(bool active);

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    // Soft-reload exemption: the reload's destroy-all leaves this node (and its subtree) alone.
    bool ReloadExempt() const { return reloadExempt_; }
    void SetReloadExempt(bool exempt) { reloadExempt_ = exempt; }

    // A descendant by "a/b/c" path (relative to this node), active or not; null when absent.
    Node* Find(std::string_view path) const;
    // "Root/Child/This".
    std::string Path() const;
    bool IsAncestorOf(const Node* other) const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_.at(index).get(); }

    // The first component of type T (a class or an interface it implements), or null.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first pre-order over this node and its descendants.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // A component by its registered type name or by an interface name the type registered.
    Component* GetComponentByName(std::string_view typeName) const;

    bool DestroyQueued() const { return destroyQueued_; }

private:
    friend class Engine;
    friend class Scene;

    // Takes the node out of its parent's children (or its scene's roots).
    std::unique_ptr<Node> Detach();
    // Sets the owning scene of this node and its whole subtree.
    void AssignScene(Scene* scene);

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool reloadExempt_ = false;
    bool destroyQueued_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
