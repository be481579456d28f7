/*
 * Fills one rule line: both SetData overloads request a sprite asynchronously and write the
 * multiplier text at once, so the number can stand there before its icon does.
 */
#include "battle/presentation/BattleRuleLineItem.h"

#include <string>

#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/HeroResourceConfig.h"

void BattleSpecialRuleItem::SetData(ElementEnum element, int32_t value) {
    // The callback holds a copy of the reference and resolves it when the sprite arrives, so an
    // image that has gone by then is skipped.
    engine::Ref<engine::Image> image = RuleImg;
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
        element,
        [image](const engine::AssetRef& sprite, engine::Object* owner) {
            if (engine::Image* live = image.Get(); owner && live) live->sprite = sprite;
        },
        this);
    SetValueText(value);
}

void BattleSpecialRuleItem::SetData(RealmEnum realm, int32_t value) {
    engine::Ref<engine::Image> image = RuleImg;
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        realm,
        [image](const engine::AssetRef& sprite) {
            // No owner is handed to this callback, so the image reference alone decides whether
            // the sprite is assigned.
            if (engine::Image* live = image.Get()) live->sprite = sprite;
        },
        this);
    SetValueText(value);
}

void BattleSpecialRuleItem::SetValueText(int32_t value) {
    // The number is written unchecked, so 0 gives "0x".
    if (engine::Text* text = BuffedValue.Get()) text->text = std::to_string(value) + "x";
}

void BattleSpecialRuleItem::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<BattleSpecialRuleItem>("BattleSpecialRuleItem",
                                                                                       engine::PhaseNone);
    engine::AddField(type, "RuleImg", &BattleSpecialRuleItem::RuleImg);
    engine::AddField(type, "BuffedValue", &BattleSpecialRuleItem::BuffedValue);
}
