#pragma once
// Base of a manager the client creates itself: CreateInstance() puts a T on a new node named after the type,
// which survives scene changes, and calls OnCreated once; a T placed by a template becomes the instance (and
// gets its OnCreated) when the engine creates it. Destroying any T forgets the instance, so the next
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
        // Adding it to the active node created it already (OnCreate below); otherwise it is made the instance
        // here.
        if (instance.Get() != created) {
            instance = created;
            // Through the base, so a derived class may keep its OnCreated protected.
            static_cast<GameSingleton*>(created)->OnCreated();
        }
        engine->MakePersistent(node);
        return created;
    }

protected:
    // A T that a template places (a scene's own manager node) becomes the instance when it is created, as
    // CreateInstance's does; a second one beside a live instance stays inert.
    void OnCreate() override {
        if (instance.Get()) return;
        instance = static_cast<T*>(this);
        OnCreated();
    }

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
