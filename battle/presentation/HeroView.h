#pragma once
// The portrait card of one of the player's heroes on the battle HUD: avatar on an element frame, the hero's bar
// block, buff icons, the taunt and item-target circles, the special-rule multiplier and the mana-full loop. The
// card follows the battle through the presentation events and its mirror's attribute event, and is the hero's
// input: a tap casts the skill at full mana, a long press asks for the unit information float, the use-item
// button applies the selected battle item to the hero.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "battle/presentation/HeroModelView.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/ViewBase.h"

class ActionResult;
class BattleBuffItemRenderer;
class BattleTalentEffect;
class BattleUnitModelViewObject;
class BuffChangeData;
class ColorSpriteImageSkeleton;
class EventsPoster;
class ManaHpProgress;
class MinionViewManager;
class RepeatButton;
enum class AttackResultEnum : int32_t;
enum class EventEnum : int32_t;
namespace engine {
class Animator;
class Template;
class Canvas;
class GraphicRaycaster;
class Node;
}  // namespace engine

class HeroView : public ViewBase<HeroModelView> {
public:
    using MirrorPtr = std::shared_ptr<BattleUnitModelViewObject>;
    using ViewRef = engine::Ref<HeroView>;

    // Seconds of the hit shake.
    static constexpr float AttackedInterval = 1.0f;
    // Templates the battle scene preloads (GateView::HeroManaFullEffect, GateView::HeroBeAttackedByNormalAttack).
    static constexpr const char* ManaCastEffectPath = "BattleEffect/Prefabs/UiManaFullCast";
    static constexpr const char* BeAttackedByNormalAttackPath = "BattleEffect/Prefabs/EnemyBattleHit";

    // ---- Parts of the card, set in its template.
    // Anchors of effects and hit texts aimed at the hero; BodyPoint also parents the normal-hit effect.
    engine::NodeRef HeadPoint;
    engine::NodeRef BodyPoint;
    engine::NodeRef LeftBottomPoint;
    engine::NodeRef FootPoint;
    engine::Ref<engine::Image> HeadImage;
    engine::Ref<engine::Image> FrameImage;
    engine::Ref<engine::Image> BgImage;
    engine::Ref<::ManaHpProgress> ManaHpProgress;
    // The hero's minion cards, on the card's node; bound when the card is given its hero.
    engine::Ref<::MinionViewManager> MinionViewManager;
    engine::Ref<::RepeatButton> RepeatButton;
    // The plain click of the card, heard only while a tutorial guides.
    engine::Ref<engine::Button> HeroButton;
    // The card's content: hidden for an empty slot, shaken on hits.
    engine::NodeRef Root;
    engine::NodeRef BuffContent;
    // Markers with the animator states "Select" and "Normal"; TauntEffect's node also has an image.
    engine::Ref<engine::Animator> ItemSelectCircle;
    engine::Ref<engine::Animator> TauntEffect;
    engine::Ref<engine::Button> UseItemBtn;
    engine::Ref<engine::Image> UseItemBtnImg;
    // The part of the card that jumps when the hero acts.
    engine::NodeRef CardPart;
    engine::Ref<engine::Text> SpecialRuleBoostText;
    engine::NodeRef ManaFullLoopEffect;
    engine::Ref<ColorSpriteImageSkeleton> ColorChangeComponent;
    engine::Ref<::BattleTalentEffect> BattleTalentEffect;
    // The hero's minions come with the minion views; the card works without them.

    // ---- Statics.
    // The hero died without a revive charge.
    static inline Event<const MirrorPtr&> HeroDieAction;
    // The hero's skill command was accepted.
    static inline Event<const MirrorPtr&> HeroCastSkillAction;
    // The views by unit guid; binding a slot replaces an older entry.
    static inline StringMap<ViewRef> HeroViewDictionary;

    // The live view registered under the guid, or null.
    static HeroView* GetHeroView(std::string_view guid);
    // Clears the model view of every registered view that still exists, then empties the registry.
    static void ClearAllHeroes();
    // True while the bar of any registered view reports its mana as still moving.
    static bool ManaIsChanging();
    static void ResetStaticFields();
    // The battle-scene point that lies under a node of the interface on the screen: through the interface camera
    // to the screen and back through the scene camera (each skipped while its camera is missing).
    static engine::Vector3 ScenePoint(const engine::Node& node);
    // The scene point under the card of the guid's hero at depth 0; none without a live card.
    static std::optional<engine::Vector3> GetScenePosition(std::string_view guid);
    // "HeroView" with the parts of its template.
    static void RegisterType();

    // The colour loop of a self-exploding hero.
    engine::TweenPtr SelfExplosionTween;

    // Binds the view to hero slot `index` of the fight.
    void SetData(int32_t index);
    BattleUnitModelViewObject* GetBattleUnitMVO() { return ModelView().BattleUnitMVO.get(); }
    void ClearData() { ModelView().ClearData(); }

    // Input.
    void HeroClickDown();
    void HeroClickRelease();
    void HeroLongPress();
    void HeroButtonClick();
    void UseItemBtnClick();

    // The event handlers.
    void SelectItemChange();
    void WarriorHpChangeEvent(const std::string& guid, int32_t damage, const std::shared_ptr<ActionResult>& result);
    void WarriorMaxHpChangeEvent(const std::string& guid, int32_t delta);
    void OnAttrValueChange(const std::string& attrName, const std::string& guid);
    void RefreshManaFullLoopEffectEvent(const std::string& guid);
    void PlayManaCastEffect(const std::string& guid);
    void EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string& data);
    void AttackedEvent(const std::string& guid, bool isSkillAttack, ElementEnum element);
    void ShowHarmEffect(const std::string& guid, int32_t damage, ElementEnum element, AttackResultEnum attackType,
                        const std::optional<std::string>& buffIconPath);
    void BuffedEvent(const std::string& guid, const std::shared_ptr<BuffChangeData>& buffChangeData);
    void PlayTargetMove(const std::string& guid, bool moveForward);
    void PlayColorChange(const std::string& guid, const std::string& colorChange);
    void TriggerTalentSkill(const std::string& guid, const std::string& talentPointId);

    // Hit-shake, grey card and the pooled effects, for the tests of the look.
    bool UseGrayMaterial() const { return _useGrayMaterial; }
    bool HasDead() const { return _hasDead; }
    engine::Node* ManaCastEffect() const { return _manaCastEffect.Get(); }
    engine::Node* BeAttackedByNormalAttackEffect() const { return _beAttackedByNormalAttackEffect.Get(); }
    // The raised drawing layer while the card is pressed or acting; null otherwise.
    engine::Canvas* RaisedCanvas() const { return _canvas.Get(); }

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshSelectEffect();
    void RefreshManaHpInfoState();
    void ReduceMaxHealth(int64_t delta);
    void SetMaterial(const engine::MaterialPtr& material);
    void AddCanvas();
    void RemoveCanvas();
    void ClearBuff();
    void RefreshBuffIcons(const engine::Template* source);
    void ReturnPooledEffects();
    engine::Routine CheckIfDead(std::string guid);
    // Mirror of this view for a handler of a unit event: null when the view has none or the guid is another's.
    BattleUnitModelViewObject* Own(const std::string& guid);

    int32_t _index = -1;
    bool _useGrayMaterial = false;
    std::vector<engine::Ref<BattleBuffItemRenderer>> _buffIconList;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::NodeRef _manaCastEffect;
    bool _longPressTriggered = false;
    engine::TweenPtr _changeColorTween;
    engine::NodeRef _beAttackedByNormalAttackEffect;
    bool _hasDead = false;
    engine::Ref<ColorSpriteImageSkeleton> _colorSpriteImageSkeleton;
    bool _manaHpProgressInit = false;
    engine::RoutineHandle _checkDeadRoutine;
    std::vector<std::shared_ptr<void>> _subscriptions;
};
