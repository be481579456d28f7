#pragma once
// The unit information float: opened by the battle page on a long press on a hero or monster, it shows the
// unit's name and colour, health, accuracy and dodge with their changes, attack and defence for battle-hero
// monsters, the skill with its mana speeds, buffs and stage effects, minions, premier buffs and talent. Any
// release of the primary pointer hides it. The panel turns visible one frame after its refresh, once its
// layout has its final size.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattleUnitFloatModelView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"

class BattleUnitModelViewObject;
class BattleUnitTalentInfoView;
class EnemyPremierBuffItem;
class MinionInfo;
class SmallSkillRect;
class StatusEffectItem;
namespace engine {
class CanvasGroup;
class VerticalLayoutGroup;
}  // namespace engine

class BattleUnitFloatView : public AbstractUiViewBase<BattleUnitFloatModelView> {
public:
    static constexpr const char* Name = "BattleUnitFloatView";
    static constexpr const char* MinionIconTemplatePath = "BattleCommon/Prefabs/MinionInfoItem";
    static constexpr const char* StatusEffectTemplatePath = "BattleCommon/Prefabs/StatusEffectsItem";

    // Colours of the stat texts.
    static constexpr const char* LowerColor = "#FF7D55";
    static constexpr const char* HigherColor = "#3FFF68";
    static constexpr const char* FullColor = "#F8DD30";
    static constexpr const char* TotalColor = "#FFFFFF";

    engine::NodeRef HeroActiveSkillPanel;
    engine::NodeRef HeropassiveSkillPanel;
    engine::NodeRef EnemySkillPanel;
    engine::NodeRef StatusEffects;
    engine::NodeRef LastTurns;
    engine::NodeRef Health;
    engine::NodeRef Attack;
    engine::NodeRef Defence;
    engine::NodeRef MinionListPanel;
    engine::Ref<engine::Text> LastTurnText;
    engine::Ref<engine::Text> TargetName;
    engine::Ref<engine::Text> CurrentAttackText;
    engine::Ref<engine::Text> ExtraAttackText;
    engine::Ref<engine::Text> CurrentDefenceText;
    engine::Ref<engine::Text> ExtraDefenceText;
    engine::Ref<engine::Text> CurrentHealthText;
    engine::Ref<engine::Text> TotalHealthText;
    engine::Ref<engine::Text> BaseAccuracyText;
    engine::Ref<engine::Text> ExtraAccuracyText;
    engine::Ref<engine::Text> BaseDodgeText;
    engine::Ref<engine::Text> ExtraDodgeText;
    engine::Ref<engine::Text> SkillName;
    engine::Ref<engine::Text> SkillDesc;
    engine::Ref<engine::Text> MonsterSkillName;
    engine::Ref<engine::Text> MonsterSkillDesc;
    engine::Ref<engine::Text> BaseManaSpeedText;
    engine::Ref<engine::Text> ActualManaSpeedText;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<::SmallSkillRect> SkillRect;
    engine::Ref<engine::Image> ElementImg;
    engine::NodeRef BuffStatusContent;
    engine::NodeRef PremierBuffContent;
    // The premier buff row template.
    engine::Ref<EnemyPremierBuffItem> PremierBuffItem;
    engine::Ref<::BattleUnitTalentInfoView> BattleUnitTalentInfoView;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // Sets the unit shown and fills the talent box; the battle page calls it before it shows the float.
    void SetData(const std::shared_ptr<BattleUnitModelViewObject>& unit);
    // The same for a unit mirror handed through the UI manager; anything else is ignored.
    void SetData(const std::any& param) override;

    // The colour of an element's skill name; an element outside the enumeration is an
    // ArgumentOutOfRangeException.
    static std::string SkillNameColor(ElementEnum element);
    // "<color=#FF7D55>-5%</color>", "" or "<color=#3FFF68>+5%</color>" for a change below, at or above 0.
    static std::string ChangeText(int32_t change, bool percent);

    // The two alternating mana-speed fades; null while none runs.
    const engine::TweenPtr& ManaSpeedTween() const { return manaSpeedTween; }
    const engine::TweenPtr& ManaSpeedTween1() const { return manaSpeedTween1; }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void PreparePreLoadResources() override;
    void Refresh() override;

private:
    void RefreshInfoPanel();
    void RefreshHeroActiveSkillPanel();
    void RefreshHeroPassiveSkillPanel();
    void RefreshMonsterSkillPanel();
    void RefreshBuffStatus();
    void RefreshMinions();
    void RefreshTalent();
    engine::Routine DelayShowRoutine();
    void KillManaSpeedTweens();
    const engine::Template* LoadedTemplate(const std::shared_ptr<TemplateUnit>& unit) const;

    engine::Ref<engine::VerticalLayoutGroup> _verticalLayoutGroup;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<StatusEffectItem>> _statusEffectItems;
    std::vector<engine::Ref<MinionInfo>> _minionNodes;
    std::vector<engine::Ref<EnemyPremierBuffItem>> _enemyPremierBuffItems;
    std::shared_ptr<TemplateUnit> _minionIconTemplateResource;
    std::shared_ptr<TemplateUnit> _statusEffectResource;
    engine::TweenPtr manaSpeedTween;
    engine::TweenPtr manaSpeedTween1;
    engine::RoutineHandle _delayShowRoutine;
};
