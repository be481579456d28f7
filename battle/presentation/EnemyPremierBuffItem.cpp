/*
 * Fills the widgets of one buff row from a battle buff. SetData writes the name and description at
 * once, then asks for the icon, whose sprite is put on the image in a later callback. RegisterType
 * exposes the three widget references under their field names.
 */
#include "battle/presentation/EnemyPremierBuffItem.h"

#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/cards/BuffDescParams.h"
#include "ui/cards/HeroUtil.h"

void EnemyPremierBuffItem::SetData(const std::shared_ptr<BattleBuff>& buff) {
    if (!buff || !buff->GdsBattleBuff) return;
    const GdsBattleBuff& record = *buff->GdsBattleBuff;
    PlinthUtils::Utility::SetTextContent(Name, I18N::GetString(record.DisplayName));
    BuffDescParams params;
    params.GdsBattleBuff = &record;
    params.Multiply = 1;
    params.BuffLevel = buff->Level;
    params.CasterBaseAtk = 0;
    const std::shared_ptr<BattleUnit> target = buff->Target();
    // A buff without a target is described with a helpful-buff count of 0.
    params.HelpfulBuffCount = target ? target->HelpfulBuffCount() : 0;
    params.GreenPawnNum = buff->GreenPawnNum;
    PlinthUtils::Utility::SetTextContent(Desc, HeroUtil::GetBuffDescription(params));
    // The texts are already set here; without an icon name no load starts and the image keeps its
    // sprite.
    if (record.Icon.empty()) return;
    // The callback holds its own reference to the image rather than this, and writes only when
    // both the owner and the image still resolve.
    engine::Ref<engine::Image> icon = Icon;
    GetSpriteUtil::GetSpriteAsync(
        record.Icon,
        [icon](const engine::AssetRef& sprite, engine::Object* owner) {
            if (engine::Image* live = icon.Get(); owner && live) live->sprite = sprite;
        },
        this);
}

void EnemyPremierBuffItem::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<EnemyPremierBuffItem>("EnemyPremierBuffItem", engine::PhaseNone);
    engine::AddField(type, "Name", &EnemyPremierBuffItem::Name);
    engine::AddField(type, "Desc", &EnemyPremierBuffItem::Desc);
    engine::AddField(type, "Icon", &EnemyPremierBuffItem::Icon);
}
