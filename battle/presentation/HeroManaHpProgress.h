#pragma once
// The bar block of a hero portrait: the unit bar with sprite swaps for a dying hero and a full mana bar, a
// low-health border, and the blink animations (health on animator layer 0, mana on layer 1), which every
// hero bar replays from the shared phase whenever one of them starts blinking so that all blink in step. A
// hero whose mana becomes full, alive and not silenced, tells the tutorial (ManaFull).

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/presentation/ManaHpProgress.h"
#include "platform/engine/SerializedTypes.h"

class HeroManaHpProgress : public ManaHpProgress {
public:
    static constexpr const char* HpBlinkState = "HPBlink";
    static constexpr const char* ManaBlinkState = "ManaBlink";
    static constexpr const char* NormalState = "Normal";

    // Template data.
    engine::Ref<engine::Image> HpImage;
    engine::Ref<engine::Image> HpBackImage;
    engine::AssetRef HpNormalSpriteFg;
    engine::AssetRef HpNormalSpriteBg;
    engine::AssetRef HpDyingSpriteFg;
    engine::AssetRef HpDyingSpriteBg;
    engine::Ref<engine::Image> ManaImage;
    engine::Ref<engine::Image> ManaBackImage;
    engine::AssetRef ManaNormalSpriteFg;
    engine::AssetRef ManaNormalSpriteBg;
    engine::AssetRef ManaFullSpriteFg;
    engine::AssetRef ManaFullSpriteBg;
    // The hero counts as dying while the health bar's value (health over base health) is below this.
    float DyingRate = 0;
    engine::Ref<engine::Image> LowHpBorder;
    engine::Ref<engine::Animator> ManaHpInfoAnimator;

    // Every enabled hero bar re-evaluates its health blink, and its mana blink.
    static inline Event<> _hpBlinkAction;
    static inline Event<> _manaBlinkAction;

    void SetHp(int32_t hp) override;
    void SetMana(int32_t mana) override;
    // Only the mana image's material.
    void SetManaImageMaterial(std::shared_ptr<engine::Material> material) override;
    // The hero of the unit has died (HeroView::HeroDieAction, heard while enabled): the look is re-evaluated.
    void OnHeroDie(const BattleUnitModelViewObject& unit);

    bool IsDead() const { return _dead; }
    bool IsHpLow() const { return _hpLow; }
    bool IsManaFullLook() const { return _manaFull; }

    static void ResetStaticFields();
    // "HeroManaHpProgress" with its fields and those of the unit bar.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Flags, sprites, border and blinks from the bars' target values.
    void RefreshLook();
    void OnHpBlink();
    void OnManaBlink();
    void Play(const char* state, int32_t layer, float normalizedTime);

    bool _dead = false;
    bool _hpLow = false;
    bool _manaFull = false;
    std::vector<std::shared_ptr<void>> _heroSubscriptions;
};
