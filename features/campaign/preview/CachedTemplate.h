#pragma once
// The widget template kept in a static field: handed to the callback at once when cached, else loaded once,
// stored and then handed on (null when it fails to load).

#include <functional>
#include <string>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Template.h"

namespace campaign_preview {

inline void CachedTemplateAsync(const engine::Template*& cache, const std::string& path,
                                std::function<void(const engine::Template*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        cache, path, [&cache, callback = std::move(callback)](const engine::Template* loaded) {
            if (loaded) cache = loaded;
            if (callback) callback(loaded);
        });
}

}  // namespace campaign_preview
