/*
 * Requests the sprite for the current language on enable and on each language change, and assigns
 * it when the load calls back.
 */
#include "ui/widgets/I18NImageOrSpriteRenderer.h"

#include "foundation/game/GetSpriteUtil.h"
#include "startup/loading/I18NLoadingItem.h"

void I18NImageOrSpriteRenderer::OnEnable() {
    _languageChanged = I18NLoadingItem::LanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// Replacing the subscription with an empty one ends it.
void I18NImageOrSpriteRenderer::OnDisable() { _languageChanged = {}; }

void I18NImageOrSpriteRenderer::Refresh() {
    GetSpriteUtil::GetSpriteAsync(
        BasePath + I18NLoadingItem::GetLanguage(),
        [](const engine::AssetRef& sprite, engine::Object* owner) {
            auto* self = dynamic_cast<I18NImageOrSpriteRenderer*>(owner);
            // A failed cast or an empty address leaves the sprites already displayed in place.
            if (!self || sprite.address.empty()) return;
            if (engine::SpriteRenderer* renderer = self->SpriteRenderer.Get()) renderer->sprite = sprite;
            if (engine::Image* image = self->Image.Get()) image->sprite = sprite;
        },
        this);
}
