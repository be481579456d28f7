/*
 * Shows and hides a troop's images as one set and fills them all from a single sprite load.
 * ShowTroop turns the images on before the avatar has arrived, and DisplayAll turns them off
 * again.
 */
#include "features/heroes/reveal/TroopShowComponent.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"

void TroopShowComponent::ShowTroop(const std::string& troopBaseId, engine::Component* owner) {
    const GdsTroop& design = RequiredRecord(GdsManager::IdTroopDictionary, troopBaseId);
    for (const engine::Ref<engine::Image>& image : TroopImage)
        if (engine::Image* shown = image.Get()) shown->GetNode()->SetActive(true);
    // The callback carries its own copy of the image references, so it does not reach back into
    // this record when the sprite arrives later.
    GetSpriteUtil::GetSpriteAsync(
        design.Avatar,
        [images = TroopImage](const engine::AssetRef& sprite, engine::Object*) {
            for (const engine::Ref<engine::Image>& image : images) PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        owner);
}

void TroopShowComponent::DisplayAll() {
    for (const engine::Ref<engine::Image>& image : TroopImage)
        if (engine::Image* shown = image.Get()) shown->GetNode()->SetActive(false);
}

void TroopShowComponent::Describe(engine::RecordDescription<TroopShowComponent>& d) {
    d.Field("TroopImage", &TroopShowComponent::TroopImage);
}
