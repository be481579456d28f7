/*
 * Recycles node instances: a take comes from a per-source free list or a fresh instantiation, and
 * a return parks the node, inactive, under the container. entries_ maps a source key to its free
 * nodes, while sourceOf_ remembers the key of each instance made, so Return needs nothing but the
 * node. Both maps live only as long as the container: when it has to be made again, they are
 * emptied.
 */
#include "platform/engine/pool/ObjectPool.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"

namespace engine {
namespace {

// Uses the root's id, the same key a take from that root node uses, so both overloads share one
// free list.
uint64_t KeyOf(const Template& t) {
    if (!t.Root()) throw InvalidOperationException("The template " + t.Name() + " has no root.");
    return t.Root()->Id();
}

}  // namespace

Node* ObjectPool::Container() {
    if (Node* c = container_.Get()) return c;
    Node* c = engine_.PersistentScene().CreateRoot("ObjectPool");
    container_ = c;
    entries_.clear();
    sourceOf_.clear();
    return c;
}

// Prunes references to nodes that are gone before handing out the list, so callers can trust its
// size and its back; a new key gets an empty list.
std::vector<NodeRef>& ObjectPool::Free(uint64_t key) {
    auto& list = entries_[key].free;
    std::erase_if(list, [](const NodeRef& r) { return !r.Get(); });
    return list;
}

Node* ObjectPool::Make(const Node& prototype, uint64_t key) {
    Node* made = engine_.Instantiate(prototype, Container(), prototype.Name());
    sourceOf_[made->Id()] = key;
    return made;
}

Node* ObjectPool::Take(const Node& prototype, uint64_t key, Node* parent) {
    // Must precede Free, because remaking the container clears entries_ and would invalidate the
    // list reference.
    Container();
    auto& free = Free(key);
    Node* node = nullptr;
    if (!free.empty()) {
        node = free.back().Get();
        free.pop_back();
    } else {
        node = Make(prototype, key);
    }
    node->SetActive(false);
    if (parent)
        node->SetParent(parent);
    else if (Scene* s = engine_.ActiveScene())
        node->MoveToScene(*s);
    node->SetActive(true);
    return node;
}

Node* ObjectPool::Take(const Template& source, Node* parent) { return Take(*source.Root(), KeyOf(source), parent); }

Node* ObjectPool::Take(const Node& prototype, Node* parent) { return Take(prototype, prototype.Id(), parent); }

void ObjectPool::Return(Node* instance) {
    if (!instance || instance->IsDestroyed()) return;
    auto it = sourceOf_.find(instance->Id());
    if (it == sourceOf_.end()) return;
    auto& free = Free(it->second);
    // A second entry for one node would let two later takes hand out the same instance.
    if (std::any_of(free.begin(), free.end(), [instance](const NodeRef& r) { return r.Get() == instance; })) return;
    instance->SetActive(false);
    instance->SetParent(Container());
    free.emplace_back(instance);
}

void ObjectPool::WarmUp(const Node& prototype, int count) {
    Container();
    uint64_t key = prototype.Id();
    // The count is a target, not an increment: with 2 free and a count of 5, three are made.
    while (static_cast<int>(Free(key).size()) < count) {
        Node* made = Make(prototype, key);
        made->SetActive(false);
        Free(key).emplace_back(made);
    }
}

void ObjectPool::WarmUp(const Template& source, int count) {
    uint64_t key = KeyOf(source);
    Container();
    while (static_cast<int>(Free(key).size()) < count) {
        Node* made = Make(*source.Root(), key);
        made->SetActive(false);
        Free(key).emplace_back(made);
    }
}

size_t ObjectPool::PooledCount(const Node& prototype) { return Free(prototype.Id()).size(); }
size_t ObjectPool::PooledCount(const Template& source) { return Free(KeyOf(source)).size(); }

}  // namespace engine
