/*
 * Fills one skill badge per call: it starts the icon load, writes the level and then tints the
 * border in the element's colour. The icon arrives through a callback, so the level and the border
 * do not wait for it.
 */
#include "ui/cards/SmallSkillRect.h"

#include <string>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsSharedEnums.h"

namespace {

// The border colour text of an element; null for None.
const char* BorderColor(ElementEnum element) {
    switch (element) {
        case ElementEnum::None:
            return nullptr;
        case ElementEnum::Yellow:
            return ColorUtil::SkillYellow;
        case ElementEnum::Purple:
            return ColorUtil::SkillPurple;
        case ElementEnum::Red:
            return ColorUtil::SkillRed;
        case ElementEnum::Blue:
            return ColorUtil::SkillBlue;
        case ElementEnum::Green:
            return ColorUtil::SkillGreen;
    }
    // Reached by a value cast from outside the enumerators, since each named one returns above.
    throw ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'elementEnum')", "elementEnum");
}

}  // namespace

void SmallSkillRect::SetData(const GdsSkill& gdsSkill, ElementEnum elementEnum, int32_t skillLevel) {
    GetSpriteUtil::GetSpriteAsync(
        gdsSkill.Icon,
        [image = SkillImg](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        SkillImg.Get());
    PlinthUtils::Utility::SetTextContent(SkillLevel, std::to_string(skillLevel));
    const char* color = BorderColor(elementEnum);
    // None leaves the tint alone, so a badge reused from a Red skill stays red.
    if (!color) return;
    if (engine::Image* border = SkillBorderImg.Get()) border->color = ColorUtil::ParseHexToColor(color);
}
