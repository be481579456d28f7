/*
 * Fills a list entry from its record, the description at once and the icon when its sprite has
 * loaded.
 */
#include "battle/board/PawnRulesItem.h"

#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

void SpecialPawnItem::SetData(const std::string& pawnParameterId) {
    const GdsPawnParameter& record = RequiredRecord(GdsManager::IdPawnParameterDictionary, pawnParameterId);
    // The callback tests this reference, because the image may be gone by the time the sprite
    // arrives.
    engine::Ref<engine::Image> icon = PawnIcon;
    GetSpriteUtil::GetSpriteAsync(
        record.Icon,
        [icon](const engine::AssetRef& sprite, engine::Object* owner) {
            if (engine::Image* live = icon.Get(); owner && live) live->sprite = sprite;
        },
        this);
    if (engine::Text* desc = PawnDesc.Get()) desc->text = I18N::GetString(record.Description);
}
