/*
 * Switches both badge widgets on or off together, writes the level and fetches the background at
 * most until one is set.
 */
#include "ui/cards/HeroTalentLevelView.h"

#include <string>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/Node.h"

void HeroTalentLevelView::SetData(int32_t talentLevel) {
    const bool show = talentLevel > 0;
    engine::Image* back = TalentBack.Get();
    engine::Text* text = TalentLevelText.Get();
    if (back) back->GetNode()->SetActive(show);
    if (text) text->GetNode()->SetActive(show);
    if (!show) return;
    PlinthUtils::Utility::SetTextContent(TalentLevelText, std::to_string(talentLevel));
    // Also keeps a missing image from being dereferenced below. A view reused for another hero
    // keeps its background and only changes the number.
    if (!back || !back->sprite.address.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        TalentBackAddress,
        [image = TalentBack](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        back);
}
