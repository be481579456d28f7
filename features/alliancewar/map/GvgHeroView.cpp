/*
 * Draws one hero card and plays its kill effect. Refresh reads the model and sets the grey state,
 * bar length and bar colour at once, while both sprites arrive later through callbacks. Limits and
 * timings come from GvgSceneManager, or are all zero without one. ShowKillEffectRoutine works on
 * the same grey state and bar as Refresh, so whichever writes last decides the look.
 */
#include "features/alliancewar/map/GvgHeroView.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "features/alliancewar/map/GvgMapSettings.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/HeroData.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

// Returns the manager's own record, or a static zero record so that the reference stays valid
// without a manager.
const AllianceWarHeroCardSetting& CardSetting() {
    static const AllianceWarHeroCardSetting none;
    GvgSceneManager* manager = GvgSceneManager::Instance();
    return manager ? manager->AllianceWarHeroCardSetting : none;
}

// Looks the renderer up only when the sprite arrives; if it is gone by then, the sprite is
// dropped.
void LoadInto(const engine::Ref<engine::SpriteRenderer>& target, const engine::AssetRef& sprite) {
    if (engine::SpriteRenderer* renderer = target.Get()) renderer->sprite = sprite;
}

}  // namespace

void GvgHeroModelView::SetData(std::shared_ptr<GvgHeroInfo> info) {
    _info = std::move(info);
    // Raised even for the object already held, so values changed inside it are announced too.
    InvokeDataChangeEvent();
}

std::optional<std::string> GvgHeroModelView::BaseId() const {
    if (!_info || !_info->HeroData) return std::nullopt;
    return _info->HeroData->BaseId;
}

std::optional<std::string> GvgHeroModelView::Id() const {
    if (!_info || !_info->HeroData) return std::nullopt;
    return _info->HeroData->Id;
}

// A card without a hero also gets Blue, as the table is not searched without a base id.
ElementEnum GvgHeroModelView::Element() const {
    const std::optional<std::string> baseId = BaseId();
    const GdsHero* hero = baseId ? OptionalRecord(GdsManager::IdHeroDictionary, *baseId) : nullptr;
    return hero ? hero->Element : ElementEnum::Blue;
}

// With ShowMinHp 0.1, 500 of 1000 HP gives 0.5 and 30 of 1000 gives 0.1 instead of 0.03. The HP
// test comes first, so a hero without HP gets 0 even if the full HP is 0 as well.
float GvgHeroView::HpScale(int32_t hp, int32_t maxHp, const AllianceWarHeroCardSetting& setting) {
    if (hp <= 0) return 0.0f;
    if (maxHp <= 0) return 1.0f;
    return std::max(setting.ShowMinHp, static_cast<float>(hp) / static_cast<float>(maxHp));
}

void GvgHeroView::SetGray(bool gray) {
    UiEffectHelper::SetSpriteGray(gray, Icon.Get());
    UiEffectHelper::SetSpriteGray(gray, Background.Get());
}

void GvgHeroView::Refresh() {
    GvgHeroModelView& model = ModelView();
    const std::optional<std::string> baseId = model.BaseId();
    // Without a hero the card keeps its last look.
    if (!baseId) return;
    // Set in both directions, so a hero that has HP again loses the grey.
    SetGray(model.Hp() == 0);
    engine::Ref<engine::SpriteRenderer> icon = Icon;
    GetSpriteUtil::GetHeroAvatarAsync(
        *baseId, [icon](const engine::AssetRef& sprite, engine::Object*) { LoadInto(icon, sprite); }, this);
    std::string background = BackgroundPath;
    // Replaces the three characters of the placeholder, so BackgroundPath must contain it:
    // otherwise find returns npos and replace throws.
    background.replace(background.find("{0}"), 3, std::string(base::EnumName(model.Element())));
    engine::Ref<engine::SpriteRenderer> back = Background;
    GetSpriteUtil::GetSpriteAsync(
        background, [back](const engine::AssetRef& sprite, engine::Object*) { LoadInto(back, sprite); }, this);
    const AllianceWarHeroCardSetting& setting = CardSetting();
    const float scale = HpScale(model.Hp(), model.MaxHp(), setting);
    if (engine::Node* bar = Hp.Get()) bar->Rect().localScale.x = scale;
    // Judges the drawn length, after ShowMinHp was applied. The limit itself counts as dying: with
    // DyingHp 0.25, 250 of 1000 HP takes DyingColor.
    if (engine::SpriteRenderer* fill = FillHp.Get()) fill->color = scale > setting.DyingHp ? HealthyColor : DyingColor;
}

engine::Routine GvgHeroView::ShowKillEffectRoutine() {
    // Copied, because the manager may be gone before the waits below are over.
    const AllianceWarKillAnimationSetting setting = GvgSceneManager::Instance()
                                                        ? GvgSceneManager::Instance()->AllianceWarKillAnimationSetting
                                                        : AllianceWarKillAnimationSetting{};
    PlinthUtils::Utility::SetActive(KillEffect, true);
    co_await engine::WaitForSeconds(setting.HeroKillGrayDelay);
    SetGray(true);
    if (engine::Node* bar = Hp.Get()) {
        // The tween outlives this block, so its callbacks hold a checked reference and do nothing
        // once the bar is gone.
        engine::Ref<engine::Node> target(bar);
        engine::Tweens::To<float>([target] { return target ? target->Rect().localScale.x : 0.0f; },
                                  [target](const float& x) {
                                      if (engine::Node* node = target.Get()) node->Rect().localScale.x = x;
                                  },
                                  0.0f, KillShrinkDuration)
            ->SetTarget(bar);
    }
    // Only the rest is waited: with KillAnimationTime 2 and HeroKillGrayDelay 0.5 this is 1.5, so
    // the effect ends 2 seconds after it began.
    co_await engine::WaitForSeconds(setting.KillAnimationTime - setting.HeroKillGrayDelay);
    PlinthUtils::Utility::SetActive(KillEffect, false);
}

void GvgHeroView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgHeroView")) return;
    using C = GvgHeroView;
    auto& type = registry.Register<C>("GvgHeroView");
// The registered name is the member's own name, so renaming a member renames the field too.
#define PL_FIELD(name) engine::AddField(type, #name, &C::name)
    PL_FIELD(HealthyColor);
    PL_FIELD(DyingColor);
    PL_FIELD(Icon);
    PL_FIELD(FillHp);
    PL_FIELD(Background);
    PL_FIELD(Hp);
    PL_FIELD(KillEffect);
#undef PL_FIELD
}
