/*
 * Clears both targets, requests a sprite asynchronously and fills one target when the callback
 * arrives. Between request and arrival both nodes stay hidden and the shown path is none. Starting
 * the component can trigger the same load from its template data, and destroying it runs the same
 * clearing step.
 */
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"

#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/Node.h"

void AsynchronousLoadSpriteComponent::LoadSpriteByPath(const std::string& path) {
    UnloadResource();
    engine::Ref<AsynchronousLoadSpriteComponent> self(this);
    GetSpriteUtil::GetSpriteAsync(
        path,
        [self, path](const engine::AssetRef& sprite, engine::Object*) {
            // The callback can run after the component is gone, so it looks it up through the
            // reference instead of capturing a raw pointer.
            AsynchronousLoadSpriteComponent* component = self.Get();
            // A sprite that failed to load leaves the display cleared rather than showing an empty image.
            if (!component || sprite.address.empty()) return;
            // With both targets set only the image is filled; the renderer stays hidden.
            if (engine::Image* image = component->Image.Get()) {
                image->GetNode()->SetActive(true);
                image->sprite = sprite;
            } else if (engine::SpriteRenderer* renderer = component->SpriteRenderer.Get()) {
                renderer->GetNode()->SetActive(true);
                renderer->sprite = sprite;
            }
            component->_path = path;
        },
        this);
}

void AsynchronousLoadSpriteComponent::UnloadResource() {
    if (engine::Image* image = Image.Get()) {
        image->sprite = {};
        image->GetNode()->SetActive(false);
    }
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        renderer->sprite = {};
        renderer->GetNode()->SetActive(false);
    }
    _path.reset();
}

void AsynchronousLoadSpriteComponent::OnStart() {
    if (UsedInspectorPath && !Path.empty()) LoadSpriteByPath(Path);
}

void AsynchronousLoadSpriteComponent::OnDestroy() { UnloadResource(); }
