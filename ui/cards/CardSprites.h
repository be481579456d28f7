#pragma once
// Shared by the cards: puts a preloaded sprite on an image, and the five preloaded images of a troop card.

#include <memory>
#include <string>

#include "foundation/PlinthUtils.h"
#include "gamedata/units/GdsTroop.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/framework/ViewBase.h"

namespace card_sprites {

// The unit's sprite when it has loaded; nothing changes otherwise.
inline void Put(const engine::Ref<engine::Image>& image, const std::shared_ptr<ViewBaseComponent::SpriteUnit>& unit) {
    if (unit && unit->Loaded && unit->Resource) PlinthUtils::Utility::SetImageSprite(image, {unit->ResourcePath});
}

// A troop card's portrait, portrait background, frame, bottom strip and small portrait background, preloaded in
// that order from the design's avatar and its element's art.
struct TroopSprites {
    using Unit = std::shared_ptr<ViewBaseComponent::SpriteUnit>;
    Unit Portrait, PortraitBg, Border, Bottom, SmallPortraitBg;

    // `add` puts an address on the view's preload list and returns its unit; the frame's address is the card's.
    template <class Add>
    void Prepare(Add&& add, const GdsTroop& troop, const std::string& frame) {
        const ElementEnum element = troop.Element;
        Portrait = add(troop.Avatar);
        PortraitBg = add(HeroResourceConfig::GetTroopPortraitBgSpritePath(element));
        Border = add(frame);
        Bottom = add(HeroResourceConfig::GetTroopBottomBgSpritePath(element));
        SmallPortraitBg = add(HeroResourceConfig::GetTroopSmallPortraitSpritePath(element));
    }
    void Clear() { *this = {}; }
    void Put(const engine::Ref<engine::Image>& portrait, const engine::Ref<engine::Image>& portraitBg,
             const engine::Ref<engine::Image>& border, const engine::Ref<engine::Image>& bottom,
             const engine::Ref<engine::Image>& smallPortraitBg) const {
        card_sprites::Put(portrait, Portrait);
        card_sprites::Put(portraitBg, PortraitBg);
        card_sprites::Put(border, Border);
        card_sprites::Put(bottom, Bottom);
        card_sprites::Put(smallPortraitBg, SmallPortraitBg);
    }
};

}  // namespace card_sprites
