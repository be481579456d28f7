#pragma once
// An enemy standing above the pawn board: its body (an animated skeleton or a single image), the coloured stand
// spot under it, its bar laid over it on the interface, the selection marker, the item-target circle, a titan's
// weak point and stun text, its minions, its normal-attack effect and its talent display. The view follows the
// battle through the presentation events and its mirror's attribute event; a tap selects the monster as the
// heroes' target (or uses the selected item on it), a long press asks for the unit information float.
//
// Monster views are pooled: one is prepared for every enemy of every wave before the first wave comes in,
// bound to its enemy by guid, and switched on with its wave. The static registries find a view by unit guid,
// list the views on the field and give the tutorial the n-th monster (MonsterRootHandler).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "battle/presentation/MonsterModelView.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/ViewBase.h"

class ActionResult;
class BattleTalentEffect;
class BattleUnit;
class BattleUnitModelViewObject;
class Clickable;
class ColorSpriteImageSkeleton;
class EventsPoster;
class GdsColorChange;
class ManaHpProgress;
class MinionViewManager;
class MonsterManaHpInfosView;
class NewAttackResult;
class PlayNormalAttackEffect;
enum class AttackResultEnum : int32_t;
enum class EventEnum : int32_t;
enum class GdsEnumMonsterType : int32_t;
enum class GdsEnumSkillStretchType : int32_t;
enum class GdsEnumSkillTemplateAlignment : int32_t;
enum class SceneEnum : int32_t;
namespace engine {
class Animator;
class Node;
class SkeletonPlayer;
class SpriteRenderer;
}  // namespace engine

class MonsterView : public ViewBaseComponent {
public:
    using ViewRef = engine::Ref<MonsterView>;
    using MirrorPtr = std::shared_ptr<BattleUnitModelViewObject>;

    static constexpr float MonsterFadeInInterval = 0.3f;
    // The unit of colour-flash and death durations.
    static constexpr double ChangeColorInterval = 1.0 / 60.0;
    static constexpr float BottomScale = 1.1f;
    static constexpr float DropDelay = 0.5f;
    static constexpr const char* NormalMonsterDieEffectPath = "BattleEffect/Prefabs/UiNormalDeath";
    static constexpr const char* BossDieEffectPath = "BattleEffect/Prefabs/UiBossDeath";
    static constexpr const char* TitanDieEffectPath = "BattleEffect/Prefabs/TitanDeath";
    static constexpr const char* PawnYellowHitEffectPath = "BattleEffect/Prefabs/PawnYellowHit";
    static constexpr const char* PawnPurpleHitEffectPath = "BattleEffect/Prefabs/PawnPurpleHit";
    static constexpr const char* PawnRedHitEffectPath = "BattleEffect/Prefabs/PawnRedHit";
    static constexpr const char* PawnBlueHitEffectPath = "BattleEffect/Prefabs/PawnBlueHit";
    static constexpr const char* PawnGreenHitEffectPath = "BattleEffect/Prefabs/PawnGreenHit";
    static constexpr const char* CircleYellow = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotYellow";
    static constexpr const char* CirclePurple = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotPurple";
    static constexpr const char* CircleRed = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotRed";
    static constexpr const char* CircleBlue = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotBlue";
    static constexpr const char* CircleGreen = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotGreen";
    static constexpr const char* CircleDead = "BattleCommon/Prefabs/StandPot/BattleOnlyEnemyStandSpotDie";

    // ---- Statics.
    // The views on the field now: the active wave and revived monsters.
    static std::vector<ViewRef> MonsterViews;
    // Every view bound to an enemy, by the enemy's guid; binding again replaces the entry.
    static StringMap<ViewRef> MonsterViewDictionary;
    // The prepared views by wave and enemy index; null where a wave's slot is empty.
    static std::vector<std::vector<ViewRef>> PreSpawnMonsterViews;
    // A dying monster's death effect should play: its type, the world position and the local scale of its
    // death anchor. The gate view plays it.
    static inline Event<GdsEnumMonsterType, engine::Vector3, engine::Vector3> PlayDeathEffectEvent;
    // A dead monster's loot should fly to the interface: food and iron, other treasure chests.
    static inline Event<int32_t, int32_t> MonsterDropItemsEvent;
    // A monster's view has finished dying: the enemy's index in its wave.
    static inline Event<int32_t> EnemyDeadEvent;

    // The live view bound to the guid, or null (none bound, or the view was destroyed).
    static MonsterView* GetMonsterView(std::string_view guid);
    // World position of the centre anchor of the guid's view (of the view itself while that anchor is unset);
    // none without a live view.
    static std::optional<engine::Vector3> GetPosition(std::string_view guid);
    static int32_t GetMonsterViewCount();
    // Prepares one inactive view per enemy of every wave of the fight (null for an empty slot), each built to
    // its body before the next is made. Runs on `host`.
    static engine::Routine PreSpawnMonsters();
    // Clears the model view of every registered view that still exists, then empties the registry.
    static void ClearAllMonsters();
    // Brings in the wave AbstractBattleViewEvent::CurrentWave: the views on the field go back to the pool, then
    // the prepared view of each enemy of the wave whose live health is above 0 is rebound, switched on, listed
    // and faded in, in index order.
    static void RefreshMonsters();
    // The prepared view of the wave and index, bound again to its enemy and activated; null beyond the lists.
    static MonsterView* SpawnMonsterView(int32_t waveIndex, int32_t index);
    // Returns every view on the field to the pool.
    static void DespawnMonster();
    // Leaving the battle scene returns every view on the field to the pool.
    static void BeforeSceneChangeEvent(SceneEnum scene);
    static void ResetStaticFields();
    // The component type with its template fields.
    static void RegisterType();

    // ---- Colour flashes, shared by the hero and monster views.
    // The colour a unit about to explode pulses to.
    static constexpr const char* SelfExplosionColor = "#c95af9";
    // Kills the sequence in the slot and plays the record on the tint component in a new one: its steps one
    // after another in game time, each blending colour A to colour B (records of table "Color") and the fill
    // phase between their intensities over Duration frames of 1/60 s.
    static void ChangeColor(engine::TweenPtr& sequence, const GdsColorChange& gdsColorChange,
                            ColorSpriteImageSkeleton& component);
    // One step of a flash: untinted exactly when the fill phase is 0.
    static void SetFillColor(const engine::Color& color, float fillPhase, ColorSpriteImageSkeleton& component);

    // ---- Parts of the view, set in its template.
    // Parent of a skeleton body; holds the image body's sprite renderer.
    engine::NodeRef BodyRoot;
    // Animated markers with the triggers "Select" and "Normal"; the selection marker's sprite is tinted.
    engine::Ref<engine::Animator> SelectEffect;
    engine::Ref<engine::Animator> ItemCircle;
    engine::Ref<::Clickable> Clickable;
    // Where the bar is laid over the monster.
    engine::NodeRef HpInfoPoint;
    // Effect anchors of an image body.
    engine::NodeRef NormalMonsterTop;
    engine::NodeRef NormalMonsterCenter;
    engine::NodeRef NormalMonsterBottom;
    // A titan's weak-point marker, above the board column of its weak point; the soldiers aim at it.
    engine::NodeRef WeakPoint;
    engine::Ref<engine::Animator> WeakPointAnimator;
    engine::NodeRef StunnedTextContent;
    // Extra scale of a titan's stand spot.
    float TitanBottomCircleScale = 1.0f;
    engine::Ref<::MinionViewManager> MinionViewManager;
    engine::Ref<PlayNormalAttackEffect> NormalAttackEffect;
    engine::Ref<::BattleTalentEffect> BattleTalentEffect;

    // The body must be rebuilt at the next refresh.
    bool NeedRefreshSkeletonOrImg = false;
    // The colour loop of a self-exploding monster.
    engine::TweenPtr SelfExplosionTween;

    // ---- The model view; shared, since the selected monster is held by the statics.
    MonsterModelView& ModelView();
    const std::shared_ptr<MonsterModelView>& ModelViewPtr();
    ModelViewBase& BaseModelView() override { return ModelView(); }

    // Binds the view to the enemy; isReset drops the held mirror so that a new one is built.
    void SetData(const std::shared_ptr<BattleUnit>& enemy, bool isReset, bool fromRevive);
    BattleUnitModelViewObject* GetBattleUnitMVO() const;
    void ClearData();
    void ResetView() { ClearData(); }

    // The anchor a skill effect starts from: the centre for CasterCenter and TargetCenter, the top for
    // CasterTop and TargetTop, the bottom for CasterBottom and TargetBottom; an argument-out-of-range error
    // naming "alignment" for any other value. Null while the anchor is not set.
    engine::Node* GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment alignment) const;
    // The node a stretched effect ends at: the view itself for None, ToT and ToC; the top, centre or bottom
    // anchor for ToTargetTop, ToTargetCenter and ToTargetBottom; an argument-out-of-range error naming
    // "stretchType" for any other value.
    engine::Node* GetSkillEffectEndPoint(GdsEnumSkillStretchType stretchType) const;

    // The layout position of cell (x, row y).
    static engine::Vector3 GetLocalPosition(int32_t x, int32_t y);
    // Stand-spot anchor at its resting scale, untinted, alpha 1.
    void Reset();
    void FadeIn();
    void SetAlpha(float alpha);
    void HideHpBar();
    void Revive(const std::shared_ptr<BattleUnit>& enemy);

    // ---- Handlers.
    void MonsterClick(::Clickable* clickable);
    void MonsterLongPress(::Clickable* clickable);
    void SelectItemChange();
    void BeAttackedBySoldier(const std::string& guid, bool isSkillAttack, ElementEnum element);
    void MoveY(bool isUp, bool doScale);
    void PlayTargetMove(const std::string& guid, bool moveForward);
    void AttackEvent(const std::shared_ptr<NewAttackResult>& attackResult);
    void WarriorHpChange(const std::string& guid, int32_t damage, const std::shared_ptr<ActionResult>& actionResult);
    void WarriorMaxHpChange(const std::string& guid, int32_t delta);
    void ShowHarmEffect(const std::string& guid, int32_t damage, ElementEnum element, AttackResultEnum attackType,
                        const std::optional<std::string>& buffIconPath);
    void PlayColorChange(const std::string& guid, const std::string& colorChange);
    void TriggerTalentSkill(const std::string& guid, const std::string& talentPointId);
    void OnAttrValueChange(const std::string& attrName, const std::string& guid);
    void RefreshWeakPoint(const std::string& guid, int32_t weakPointIndex);
    void RefreshStunnedState(const std::string& guid, bool isStunned);
    void EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string& data);

    // ---- State for the tests of the look.
    engine::Node* BottomLight() const { return _bottomLight.Get(); }
    engine::Node* Bar() const;
    engine::SkeletonPlayer* SkeletonAnimation() const;
    engine::Node* BodyNode() const { return _skeletonOrSpriteTransform.Get(); }
    ColorSpriteImageSkeleton* Tint() const;
    bool DeadHasBeenProcessing() const { return _deadHasBeenProcessing; }
    size_t EffectCount() const { return _effectHashSet.size(); }

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

    // Anchors found in a skeleton body ("Top", "Center", "Bottom"); they take the place of the image body's
    // anchors while set.
    engine::NodeRef _specialMonsterTop;
    engine::NodeRef _specialMonsterCenter;
    engine::NodeRef _specialMonsterBottom;

private:
    void Refresh2();
    void RefreshBottomLight();
    void RefreshSelectItemState();
    void RefreshItemCircle();
    void ReturnBar();
    void ReturnBottomLight();
    void ResetSelfExplosionColor();
    engine::Routine CheckIfDead();
    // Mirror of this view for a handler of a unit event: null when the view has none or the guid is another's.
    BattleUnitModelViewObject* Own(const std::string& guid) const;
    bool IsTitan() const;

    std::shared_ptr<MonsterModelView> _modelView;
    engine::Ref<engine::SkeletonPlayer> _skeletonAnimation;
    engine::Ref<ManaHpProgress> _manaHpProgress;
    engine::Ref<MonsterManaHpInfosView> _monsterManaHpInfosView;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<ColorSpriteImageSkeleton> _colorSpriteImageSkeleton;
    engine::NodeRef _skeletonOrSpriteTransform;
    float _skeletonOrSpriteOriginalY = 0;
    engine::NodeRef _bottomTransform;
    engine::Vector3 _bottomScale{1, 1, 1};
    engine::NodeRef _hitEffectTransform;
    engine::NodeRef _deathEffectTransform;
    bool _deadHasBeenProcessing = false;
    engine::TweenPtr _changeColorTween;
    engine::TweenPtr _moveTween;
    engine::TweenPtr _fadeTween;
    engine::TweenPtr _attackTween;
    engine::NodeRef _bottomLight;
    ElementEnum _lastElementEnum = ElementEnum::None;
    std::vector<engine::NodeRef> _effectHashSet;
    engine::TweenPtr _despawnSelfTween;
    engine::TweenPtr _flyItemTween;
    engine::RoutineHandle _checkDeadRoutine;
    bool _isReset = false;
    std::vector<std::shared_ptr<void>> _subscriptions;
};

// The tutorial's lookup of the n-th monster on the field.
class MonsterRootHandler : public engine::Component {
public:
    // The node of the index-th view of MonsterView::MonsterViews; null outside the list. listKey is unused.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) const;
    static void RegisterType();
};
