/*
 * Puts a battle view's top image and top effect on the map top and removes them on disable.
 * SetData notes what it will show and starts up to two asynchronous loads, whose callbacks go
 * through one shared check before touching the component. OnDisable clears the view pointer, and
 * that alone turns loads still under way into no-ops.
 */
#include "battle/scene/BattleMapTop.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/settings/GdsBattleView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Renderers.h"

void BattleMapTop::SetData(const GdsBattleView* gdsBattleView) {
    _gdsBattleView = gdsBattleView;
    _hasTopImg = gdsBattleView && !gdsBattleView->BattleTopImg.empty();
    _hasTopEffect = gdsBattleView && !gdsBattleView->TopEffect.empty();
    if (!gdsBattleView) return;
    // The callbacks may outlive this component, so they hold a reference that yields null instead
    // of a bare this.
    engine::Ref<BattleMapTop> self = this;
    // A load that arrives after the top has let go of this view (disabled, or shown another) is dropped.
    auto stillShowing = [self, gdsBattleView] {
        BattleMapTop* top = self.Get();
        return top && top->_gdsBattleView == gdsBattleView ? top : nullptr;
    };
    if (_hasTopImg) {
        if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
            GetSpriteUtil::GetSpriteAsync(
                gdsBattleView->BattleTopImg,
                [stillShowing](const engine::AssetRef& sprite, engine::Object*) {
                    BattleMapTop* top = stillShowing();
                    engine::SpriteRenderer* target = top ? top->SpriteRenderer.Get() : nullptr;
                    // A sprite without an address means there is nothing to show, so the renderer
                    // keeps what it has.
                    if (target && !sprite.address.empty()) target->sprite = sprite;
                },
                renderer);
        }
    }
    if (_hasTopEffect) {
        PlinthUtils::Utility::InstantiateTemplateAsyncTest(
            gdsBattleView->TopEffect,
            [stillShowing](engine::Node* effect) {
                if (!effect) return;
                BattleMapTop* top = stillShowing();
                engine::Node* parent = top ? top->BattleEffectTransform.Get() : nullptr;
                if (!parent) {
                    // The effect node already exists when this runs; without a parent to own it,
                    // it would stay behind in the scene.
                    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(effect);
                    return;
                }
                PlinthUtils::Utility::SetParentAndInitialize(*effect, parent, {0, 0, 0});
            },
            true, TopEffectName);
    }
}

void BattleMapTop::OnDisable() {
    if (_hasTopImg)
        if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->sprite = {};
    // The effect is found by the same name SetData passed to the load, so both must keep using
    // TopEffectName.
    if (_hasTopEffect)
        if (engine::Node* parent = BattleEffectTransform.Get())
            if (engine::Node* effect = parent->Find(TopEffectName)) GetEngine()->Destroy(effect);
    _gdsBattleView = nullptr;
    _hasTopImg = false;
    _hasTopEffect = false;
}
