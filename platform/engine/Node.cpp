/*
 * Keeps the ownership tree of nodes consistent while it is built, moved, reordered and searched.
 * An attached node is owned by its parent's children_ or its scene's roots_; a move takes that
 * ownership out with Detach and hands it to AddChild or Scene::AddRoot. Without a scene GetEngine
 * returns null, so adding or switching nodes changes their data and notifies no engine.
 */
#include "platform/engine/Node.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace engine {
Node::Node(std::string name) : name_(std::move(name)), rect_(this) {}

// Cleared by hand because members die in reverse order of declaration: rect_ would otherwise be
// gone before the components are destroyed.
Node::~Node() {
    // Children and components go before the node's own registry slot.
    components_.clear();
    children_.clear();
}

void Node::AssignScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->AssignScene(scene);
}

Engine* Node::GetEngine() const { return scene_ ? scene_->GetEngine() : nullptr; }

std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    if (!child) throw ArgumentException("Value cannot be null.", "child");
    Node* raw = child.get();
    raw->parent_ = this;
    // With 3 children, 0 to 3 insert at that place, while -1 or 4 appends instead of failing.
    if (index < 0 || static_cast<size_t>(index) > children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    // The scene must be set before the refresh, since GetEngine goes through it.
    raw->AssignScene(scene_);
    if (Engine* e = GetEngine()) e->RefreshActive(*raw);
    return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::Detach() {
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        // Moved out before the erase, which would otherwise destroy this node. scene_ stays set,
        // since SetParent with null still needs it to reach the roots.
        self = std::move(*it);
        list.erase(it);
    } else if (scene_) {
        auto& list = scene_->roots_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else {
        throw InvalidOperationException("A free node without an owner cannot be moved: " + name_);
    }
    parent_ = nullptr;
    return self;
}

void Node::MoveToScene(Scene& scene) {
    if (!parent_ && scene_ == &scene) return;
    scene.AddRoot(Detach());
}

void Node::SetParent(Node* parent) {
    if (parent == parent_) return;
    // A cycle would leave the detached subtree owning itself, out of reach of its scene.
    if (parent == this || (parent && IsAncestorOf(parent)))
        throw InvalidOperationException("A node cannot be moved under itself.");
    std::unique_ptr<Node> self = Detach();
    if (parent) {
        parent->AddChild(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!worldPositionStays) return SetParent(parent);
    // The world values are read before the move, while the old parent still applies.
    Vector3 position = rect_.Position();
    Quaternion rotation = rect_.Rotation();
    Vector3 scale = rect_.LossyScale();
    SetParent(parent);
    rect_.SetPosition(position);
    rect_.SetRotation(rotation);
    Vector3 ps = parent ? parent->Rect().LossyScale() : Vector3{1, 1, 1};
    // Local scale is world scale over the parent's: 2 under a parent of 4 gives 0.5. Where the
    // parent's is zero, the world value is stored undivided.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    rect_.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
}

int Node::SiblingIndex() const {
    // A node with neither parent nor scene searches its own children, does not find itself and
    // gets 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int from = SiblingIndex();
    // The index is the final place: in A, B, C, D moving A to 2 gives B, C, A, D, and 9 is clamped
    // to 3.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Engine* e = GetEngine()) e->RefreshActive(*this);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" finds the same as "a/b", and an empty path returns
        // this node.
        if (part.empty()) continue;
        const Node* next = nullptr;
        // Only the first child of that name is followed; there is no return to a later sibling of
        // the same name if the rest of the path fails.
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string out = name_;
    for (const Node* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

// A node is not its own ancestor, so SetParent tests for that case separately.
bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentException("Value cannot be null.", "component");
    Component* raw = component.get();
    raw->node_ = this;
    // typeid gives the object's most derived class, so the lookup uses that one even through a
    // base pointer; a type_ already set is kept.
    if (!raw->type_) raw->type_ = ComponentRegistry::Instance().Find(std::type_index(typeid(*raw)));
    components_.push_back(std::move(component));
    if (Engine* e = GetEngine()) e->OnComponentAdded(*raw);
    return raw;
}

Component* Node::GetComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type_ && c->type_->AnswersTo(typeName)) return c.get();
    return nullptr;
}

}  // namespace engine
