#pragma once
// Whether references to engine objects still point to live objects.

#include <vector>

#include "platform/engine/Object.h"

class DummyObjectUtil {
public:
    // A non-null reference whose object was destroyed.
    template <class T>
    static bool IsDestroyed(const engine::Ref<T>& target) {
        return target.Id() != 0 && target.Get() == nullptr;
    }
    // Null, or an object that was destroyed.
    template <class T>
    static bool IsPlinthNull(const engine::Ref<T>& obj) {
        return obj.Get() == nullptr;
    }
    template <class T>
    static T* AsPlinthNull(const engine::Ref<T>& obj) {
        return obj.Get();
    }
    // The live elements, in order.
    template <class T>
    static std::vector<T*> NotPlinthNull(const std::vector<engine::Ref<T>>& enumerable) {
        std::vector<T*> live;
        for (const auto& ref : enumerable) {
            if (T* object = ref.Get()) live.push_back(object);
        }
        return live;
    }
    // Equal references that are both alive, or both null or destroyed.
    template <class T>
    static bool TrulyEqual(const engine::Ref<T>& a, const engine::Ref<T>& b) {
        const bool aliveA = a.Get() != nullptr;
        const bool aliveB = b.Get() != nullptr;
        if (!aliveA && !aliveB) return true;
        return aliveA && aliveB && a == b;
    }
};
