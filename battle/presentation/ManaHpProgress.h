#pragma once
// The bar block of one battle unit: health bar and number, mana bar, turn counter ("S" at full mana), the name
// banner of the skill being cast and, on enemies about to attack, a fire effect. The owning unit view binds it
// with SetWarrior and forwards its unit's health changes to OnWarriorHpChange; mana, turns, attacks and the
// model's resynchronisation reach it through the static view events it joins while enabled. It shows the
// unit mirror and writes health, mana and turns back into it as the events arrive.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class BattleUnit;
class BattleUnitModelViewObject;
class GdsAbstractFighter;
class NewAttackResult;
class PremierBuffIcon;
class ShowChangingProgress;
class ShowChangingUiBase;
namespace engine {
class Animator;
class Material;
struct ComponentType;
}  // namespace engine

class ManaHpProgress : public engine::Component {
public:
    using UnitPtr = std::shared_ptr<BattleUnitModelViewObject>;

    // The mana bar of the unit (guid) has finished filling; the hero view plays its full-mana effect.
    static inline Event<const std::string&> PlayManaFullEffectAction;
    // Every enabled burning bar restarts its fire animation at the shared phase.
    static inline Event<> _showFireAction;
    static constexpr const char* ManaFullString = "S";
    static constexpr const char* FireState = "ani_MonsterHpFire";
    // Where a slider of the bar template keeps its fill image.
    static constexpr const char* SliderFillPath = "Fill Area/Fill";

    // The mana bar is animating.
    bool ManaIsChanging = false;
    UnitPtr BattleUnitMVO;

    // Template data; every widget but the two bars is optional.
    engine::Ref<ShowChangingProgress> HpProgress;
    engine::Ref<ShowChangingProgress> ManaProgress;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> AttackInfoText;
    engine::NodeRef SkillNameContent;
    engine::Ref<engine::Image> SkillNameContentBg;
    engine::Ref<engine::Text> SkillNameText;
    engine::Ref<engine::Animator> AttackFireAnimator;
    // Parent of the unit's minion views.
    engine::NodeRef MinionPanel;
    // The premier buff icons, filled by the monster view.
    std::vector<engine::Ref<PremierBuffIcon>> PremierBuffIcons;
    // Segment for health above base health, and for a maximum cut below it; both scaled in x.
    engine::NodeRef ExtraHpBar;
    engine::NodeRef MaxHpLimitBar;

    // The current maximum health (the mirror's MaxHealth).
    int32_t MaxHp = 0;

    // Binds the unit and shows its health, mana (mana warriors only) and turns.
    virtual void SetWarrior(UnitPtr unit);
    // Shows a health value: the bar with its extra and limit segments, and the number by unit kind.
    virtual void SetHp(int32_t hp);
    // Shows a mana value (mana warriors only), and "S" on the turn counter at full mana.
    virtual void SetMana(int32_t mana);
    // Sets (null: clears) the material of the mana bar's fill images; a set material means the unit gains
    // no mana.
    virtual void SetManaImageMaterial(std::shared_ptr<engine::Material> material);
    // For its own unit: health moves by damage (negative for a loss), clamped to 0 and the mirror's MaxHealth.
    virtual void OnWarriorHpChange(const std::string& guid, int32_t damage);

    int32_t Hp() const { return _hp; }
    int32_t Mana() const { return _mana; }
    bool IsStopManaGeneration() const { return isStopManaGeneration; }

    // For its own unit: the mirror's mana and the bar move by delta.
    void OnWarriorManaChangeEvent(const std::string& guid, int32_t delta);
    // "S" at full mana, else turn + 1; an enemy's fire effect follows.
    void UpdateTurnText(int32_t turn);

    static void ResetStaticFields();
    // "ManaHpProgress" with its fields.
    static void RegisterType();

protected:
    // Registers the fields of this class on a bar's type; a derived bar also answers to "ManaHpProgress".
    static void AddFields(engine::ComponentType& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The mirror's unit is an enemy whose fire burns now: no turns left, or full mana.
    bool ShouldBurn() const;
    void RefreshFireEffect();
    void PlayFireFromSharedPhase();

    bool IsOwnUnit(const std::string& guid) const;

    int32_t _baseHp = 0;
    bool _isManaWarrior = false;
    const GdsAbstractFighter* _gdsAbstractFighter = nullptr;
    int32_t _mana = 0;
    int32_t _hp = 0;
    std::optional<int32_t> _lastTurn;
    engine::NodeRef _attackFireEffect;
    bool isStopManaGeneration = false;

private:
    void OnAttack(const std::shared_ptr<NewAttackResult>& result);
    void OnProgressChangeFinish(ShowChangingUiBase* widget);
    void OnTurnChange(const std::string& guid, int32_t turn);
    void OnRoundSettled();
    void OnAdjust(const std::shared_ptr<BattleUnit>& unit);
    void ShowSkillName(const std::string& name);
    void Unsubscribe();

    std::vector<std::shared_ptr<void>> _subscriptions;
    engine::TweenPtr _skillNameSequence;
};
