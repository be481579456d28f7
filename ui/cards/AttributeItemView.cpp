#include "ui/cards/AttributeItemView.h"

#include <exception>
#include <string>

#include "base/EnumNames.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/GetSpriteUtil.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Log.h"

std::string AttributeItemView::BonusText(int32_t bonus) { return "+" + std::to_string(bonus) + "%"; }

void AttributeItemView::SetData(const AttributeItem& attributeItem, int32_t value) {
    gdsEnumTroopAttr = attributeItem.GdsEnumTroopAttr;
    if (engine::Image* image = AttributeImage.Get()) {
        GetSpriteUtil::GetAttributeSpriteAsync(
            gdsEnumTroopAttr,
            [image = AttributeImage](const engine::AssetRef& sprite, engine::Object*) {
                PlinthUtils::Utility::SetImageSprite(image, sprite);
            },
            image);
    }
    int32_t bonus = 0;
    try {
        bonus = attributeItem.GetBonusByInt(value);
    } catch (const std::exception& e) {
        engine::Log::Error("AttributeItemView: the attribute " + base::EnumToString(gdsEnumTroopAttr) +
                           " has no value at level " + std::to_string(value) + ": " + e.what());
    }
    PlinthUtils::Utility::SetTextContent(AttributeText, BonusText(bonus));
}
