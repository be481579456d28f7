#pragma once
// A hero card of a city on the war map: the hero's portrait on its element's background with an HP bar, greyed
// when the hero has no HP, and a kill effect that the city starts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/ViewBase.h"

class HeroData;
struct AllianceWarHeroCardSetting;

struct GvgHeroInfo {
    std::shared_ptr<::HeroData> HeroData;
    int32_t Hp = 0;
    int32_t MaxHp = 0;
};

class GvgHeroModelView : public ModelViewBase {
public:
    // Stores the card's data (null: no hero) and announces the change at once.
    void SetData(std::shared_ptr<GvgHeroInfo> info);
    const std::shared_ptr<GvgHeroInfo>& Info() const { return _info; }

    std::optional<std::string> BaseId() const;
    std::optional<std::string> Id() const;
    // The hero record's element; Blue for a base id the hero table lacks.
    ElementEnum Element() const;
    int32_t Hp() const { return _info ? _info->Hp : 0; }
    int32_t MaxHp() const { return _info ? _info->MaxHp : 0; }

private:
    std::shared_ptr<GvgHeroInfo> _info;
};

class GvgHeroView : public ViewBase<GvgHeroModelView> {
public:
    static constexpr const char* BackgroundPath = "Common/Sprites/CommonYieldItem/CommonYieldItemBg{0}";
    static constexpr float KillShrinkDuration = 0.5f;

    engine::Color HealthyColor;
    engine::Color DyingColor;
    engine::Ref<engine::SpriteRenderer> Icon;
    engine::Ref<engine::SpriteRenderer> FillHp;
    engine::Ref<engine::SpriteRenderer> Background;
    engine::NodeRef Hp;  // the bar, scaled along x
    engine::NodeRef KillEffect;

    void SetData(std::shared_ptr<GvgHeroInfo> info) { ModelView().SetData(std::move(info)); }
    // The hero's instance id; none without a hero (Id itself is the engine object's id).
    std::optional<std::string> HeroId() { return ModelView().Id(); }
    void SetGray(bool gray);
    engine::Routine ShowKillEffectRoutine();

    // The bar's length: 0 without HP, else HP over full HP but at least ShowMinHp; a full HP of 0 or less
    // gives a full bar.
    static float HpScale(int32_t hp, int32_t maxHp, const AllianceWarHeroCardSetting& setting);

    static void RegisterType();

protected:
    void Refresh() override;
};
