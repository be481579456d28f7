#pragma once
// The small widget templates of the building screens: loaded once into a static field (kept until the soft
// reload), and handed out as the prototype component of their root.

#include <functional>
#include <string>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"

// Hands field's (or, when empty, the freshly loaded and cached) template root's T to callback; a template
// without a T is logged and calls nothing.
template <class T>
void WidgetTemplateAsync(const engine::Template*& field, const char* path, std::function<void(T*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        field, path, [&field, path, callback = std::move(callback)](const engine::Template* loaded) {
            field = loaded;
            engine::Node* root = loaded ? loaded->Root() : nullptr;
            T* prototype = root ? root->GetComponent<T>() : nullptr;
            if (!prototype) {
                engine::Log::Error(std::string("The widget template ") + path + " has no " + T::ComponentName);
                return;
            }
            if (callback) callback(prototype);
        });
}
