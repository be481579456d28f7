#pragma once
// Loads a template once (kept in the caller's static field until the soft reload) and hands its root's component C
// to the callback; a template without one is logged and the callback is not called.

#include <functional>
#include <string>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"

template <class C>
void ComponentTemplateAsync(const engine::Template*& field, const char* path, std::function<void(C*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        field, path, [&field, path, callback = std::move(callback)](const engine::Template* loaded) {
            field = loaded;
            engine::Node* root = loaded ? loaded->Root() : nullptr;
            C* component = root ? root->GetComponent<C>() : nullptr;
            if (!component) {
                engine::Log::Error(std::string("the template ") + path + " has not the expected component");
                return;
            }
            if (callback) callback(component);
        });
}
