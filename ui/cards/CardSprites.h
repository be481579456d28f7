#pragma once
// Shared by the big cards: puts a preloaded sprite on an image.

#include <memory>

#include "foundation/PlinthUtils.h"
#include "ui/framework/ViewBase.h"

namespace card_sprites {

// The unit's sprite when it has loaded; nothing changes otherwise.
inline void Put(const engine::Ref<engine::Image>& image, const std::shared_ptr<ViewBaseComponent::SpriteUnit>& unit) {
    if (unit && unit->Loaded && unit->Resource) PlinthUtils::Utility::SetImageSprite(image, {unit->ResourcePath});
}

}  // namespace card_sprites
