/*
 * Fills one row with a minion's health text at once and with its icon when the sprite arrives; a
 * null minion leaves the row as it is.
 */
#include "battle/presentation/MinionInfo.h"

#include <string>

#include "battle/model/units/Minion.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsMinion.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void MinionInfo::Init(const std::shared_ptr<::Minion>& minion) {
    if (!minion) return;
    PlinthUtils::Utility::SetTextContent(HpText,
                                         std::to_string(minion->Health()) + "/" + std::to_string(minion->MaxHealth()));
    // Health needs no record, so it is set before this check; without a record the icon stays
    // unchanged.
    if (!minion->Gds) return;
    engine::Ref<engine::Image> icon = Icon;
    GetSpriteUtil::GetSpriteAsync(
        minion->Gds->Icon,
        [icon](const engine::AssetRef& sprite, engine::Object* owner) {
            // The sprite may arrive after the row is gone, so owner and icon are checked before
            // use.
            if (engine::Image* live = icon.Get(); owner && live) live->sprite = sprite;
        },
        this);
}

void MinionInfo::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MinionInfo>("MinionInfo", engine::PhaseNone);
    engine::AddField(type, "Icon", &MinionInfo::Icon);
    engine::AddField(type, "HpText", &MinionInfo::HpText);
}
