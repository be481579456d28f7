/*
 * Fills one star condition row from its data: the sprite arrives through an asynchronous load
 * while text and colour are set at once, so a row can show its words before its star.
 */
#include "features/campaign/result/StageStarConditionItem.h"

#include <string>

#include "features/campaign/map/StageResourceConfig.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/StageValueRecords.h"

void StageStarConditionItem::SetData(const StageStarConditionItemData& data) {
    const StageResourceConfig* config = StageResourceConfig::Instance();
    const std::string path =
        config ? (data.Active ? config->StageFullStarPath : config->StageEmptyStarPath) : std::string();
    // Without a config the path is empty and the star keeps the sprite it had; the text is still
    // set.
    if (!path.empty())
        GetSpriteUtil::GetSpriteAsync(
            path,
            [image = Star](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            this);
    if (engine::Text* desc = Desc.Get()) {
        // A missing condition record clears the text, so a reused row does not keep old words.
        desc->text = data.StarsConfig ? I18N::GetString(data.StarsConfig->StarDesc) : std::string();
        desc->color = data.Active ? ActiveColor : DeactiveColor;
    }
}
