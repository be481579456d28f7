#pragma once
// Base of a manager the client creates itself: CreateInstance() puts a T on a new node named after the type,
// which survives scene changes, and calls OnCreated once. Destroying any T forgets the instance, so the next
// CreateInstance makes a fresh one (after a soft reload, for example).

#include <string>

#include "base/Exceptions.h"
#include "foundation/TypeNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

template <typename T>
class GameSingleton : public engine::Component {
public:
    // The stored instance, or null; never creates one.
    static T* Instance() { return instance.Get(); }

    static T* CreateInstance() {
        if (T* existing = instance.Get()) return existing;
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) throw InvalidOperationException("No engine to create " + TypeNameOf<T>() + " in.");
        engine::Scene* scene = engine->ActiveScene();
        if (!scene) scene = &engine->PersistentScene();
        engine::Node* node = scene->CreateRoot(TypeNameOf<T>());
        T* created = node->AddComponent<T>();
        instance = created;
        // Through the base, so a derived class may keep its OnCreated protected.
        static_cast<GameSingleton*>(created)->OnCreated();
        engine->MakePersistent(node);
        return created;
    }

protected:
    // Runs once right after creation; derived classes initialise here.
    virtual void OnCreated() {}

    // The destruction step; derived classes hook OnSingletonDestroy instead.
    void OnDestroy() final {
        instance = nullptr;
        OnSingletonDestroy();
    }
    virtual void OnSingletonDestroy() {}

private:
    static inline engine::Ref<T> instance;
};
