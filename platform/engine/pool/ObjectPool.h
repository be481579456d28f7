#pragma once
// The object pool: instances of templates and prototypes (nodes, or the node of a component) are taken and
// returned instead of being made and destroyed one by one.
//
// - Take: reuses an inactive instance of the same source when the pool holds one (the one returned last),
//   else instantiates the source; either way the instance is moved under `parent` (or to the roots of the
//   active scene), keeps the source's name and is activated before the call returns.
// - Return: deactivates the instance and moves it under the pool's container at once (in the same frame).
//   Returning an instance the pool already holds, a destroyed one or one it never made changes nothing
//   (an unknown node is left alone).
// - WarmUp(source, n): makes instances until the pool holds n of that source.
// - A pooled instance destroyed by anyone is forgotten.
// The container is a root node "ObjectPool" of the persistent scene, made on first use (and made again,
// with the pool emptied, when a soft reload has destroyed it).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

class Engine;
class Template;

class ObjectPool {
public:
    // The engine owns its pool (Engine::Pool).
    explicit ObjectPool(Engine& engine) : engine_(engine) {}

    Node* Take(const Template& source, Node* parent = nullptr);
    Node* Take(const Node& prototype, Node* parent = nullptr);
    template <typename T>
    T* Take(const T& prototype, Node* parent = nullptr) {
        Node* made = Take(*prototype.GetNode(), parent);
        return made ? made->template GetComponent<T>() : nullptr;
    }
    void Return(Node* instance);
    void Return(Component* instance) {
        if (instance) Return(instance->GetNode());
    }
    void WarmUp(const Template& source, int count);
    void WarmUp(const Node& prototype, int count);

    // Inactive instances of a source the pool holds (tests).
    size_t PooledCount(const Node& prototype);
    size_t PooledCount(const Template& source);
    Node* Container();

private:
    struct Entry {
        NodeRef source;
        std::vector<NodeRef> free;
    };
    Node* Take(const Node& prototype, uint64_t key, Node* parent);
    Node* Make(const Node& prototype, uint64_t key);
    std::vector<NodeRef>& Free(uint64_t key);

    Engine& engine_;
    NodeRef container_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<uint64_t, uint64_t> sourceOf_;  // instance id -> source key
};

}  // namespace engine
