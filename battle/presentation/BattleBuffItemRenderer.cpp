/*
 * Fills one buff icon from a buff mirror and keeps one loaded template shared by all icons. Both
 * the sprite and the template arrive through callbacks, so neither can be relied on when the call
 * returns.
 */
#include "battle/presentation/BattleBuffItemRenderer.h"

#include "battle/presentation/BattleBuffModelViewObject.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/anim/Animator.h"

void BattleBuffItemRenderer::TemplateAsync(std::function<void(const engine::Template*)> action) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        _templateField, Path, [action = std::move(action)](const engine::Template* loaded) {
            // Stored before the action runs, so an action that asks for the template again already
            // finds it cached.
            _templateField = loaded;
            if (action) action(loaded);
        });
}

void BattleBuffItemRenderer::SetData(const std::shared_ptr<BattleBuffModelViewObject>& buff) {
    if (!buff) return;
    // Without a record the icon keeps the sprite it had.
    if (buff->GdsBattleBuff) {
        engine::Ref<engine::Image> icon = BuffIcon;
        // The sprite may arrive after the icon is gone. The lambda therefore captures a Ref
        // instead of this, and writes only while both owner and image are live.
        GetSpriteUtil::GetSpriteAsync(
            buff->GdsBattleBuff->Icon,
            [icon](const engine::AssetRef& sprite, engine::Object* owner) {
                if (engine::Image* live = icon.Get(); owner && live) live->sprite = sprite;
            },
            this);
    }
    // The flag is read but not cleared here, so a second call with the same mirror fires the
    // trigger again while it is set.
    if (buff->NeedShowNewAni)
        if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(Show, "Show");
}

void BattleBuffItemRenderer::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<BattleBuffItemRenderer>("BattleBuffItemRenderer",
                                                                                        engine::PhaseNone);
    engine::AddField(type, "BuffIcon", &BattleBuffItemRenderer::BuffIcon);
    engine::AddField(type, "Animator", &BattleBuffItemRenderer::Animator);
}
