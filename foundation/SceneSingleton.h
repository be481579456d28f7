#pragma once
// Base of a scene service that a scene already contains: Instance() finds the first active T in the loaded
// scenes and caches it. Destroying any T clears the cache (also a second copy), so the service is found
// again after its scene is reloaded; a cached T whose node is gone counts as none.

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

template <typename T>
class SceneSingleton : public engine::Component {
public:
    // The cached instance, or the first active T of the loaded scenes; null when no scene holds one.
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        engine::Engine* engine = engine::Engine::Current();
        T* found = engine ? engine->FindComponent<T>() : nullptr;
        _instance = found;
        return found;
    }

protected:
    // The destruction step; derived classes hook OnSingletonDestroy instead.
    void OnDestroy() final {
        _instance = nullptr;
        OnSingletonDestroy();
    }
    virtual void OnSingletonDestroy() {}

private:
    static inline engine::Ref<T> _instance;
};
