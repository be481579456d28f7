#pragma once
// Base of every engine object: a 64-bit id that is never reused and a slot in the weak-reference registry.
// A weak reference (Ref<T>) holds the slot's index and generation; the generation moves on when the object is
// destroyed (logically), so every reference to it answers null from then on, even before its memory goes.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t Id() const { return id_; }
    // True once the object has been destroyed (its references answer null), even while its memory lives on.
    bool IsDestroyed() const { return destroyed_; }

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }
    // The live object in a slot of the given generation, or null.
    static Object* Resolve(uint32_t index, uint32_t generation);

protected:
    // Ends the object's logical life: references answer null from now on.
    void MarkDestroyed();

private:
    uint64_t id_;
    uint32_t slot_;
    uint32_t generation_;
    bool destroyed_ = false;
};

// A weak reference to an engine object of type T.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit from a pointer, like a pointer
        if (object && !object->IsDestroyed()) {
            index_ = object->SlotIndex();
            generation_ = object->SlotGeneration();
            id_ = object->Id();
        }
    }
    T* Get() const {
        if (id_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The id the reference was made from (0 for an empty reference); stays after the object is gone.
    uint64_t Id() const { return id_; }
    // Two references are equal when made from the same object (by id, so they can key maps); compared with
    // null, a reference to a destroyed object is null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    uint64_t id_ = 0;
};

class Node;
using NodeRef = Ref<Node>;

// Hash by id, for maps keyed by engine objects.
struct ObjectIdHash {
    size_t operator()(const Object* o) const { return std::hash<uint64_t>{}(o ? o->Id() : 0); }
    template <typename T>
    size_t operator()(const Ref<T>& r) const {
        return std::hash<uint64_t>{}(r.Id());
    }
};

}  // namespace engine
