/*
 * Draws the enemies of a battle as pooled views, each bound by SetData to a model view holding the
 * mirror of one unit. SetData marks the body stale, Refresh builds body, layout and bar from the
 * mirror, and battle events then change mirror and picture until CheckIfDead starts the death. The
 * views share static containers: the shown list, a guid lookup and the table that PreSpawnMonsters
 * fills and SpawnMonsterView reads, so pre-spawning has to precede RefreshMonsters. Unit events
 * carry a guid, which Own compares with the mirror. OnDisable returns borrowed nodes and drops the
 * mirror.
 */
#include "battle/presentation/MonsterView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "battle/board/FoodIronChestFlyAnimation.h"
#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleTalentEffect.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MinionViewManager.h"
#include "battle/presentation/MonsterManaHpInfosView.h"
#include "battle/presentation/PlayNormalAttackEffect.h"
#include "battle/presentation/PremierBuffIcon.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/EventsPoster.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/board/GdsColor.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsMonster.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"

// Views now on the field, appended by RefreshMonsters in wave order and by Revive at the end.
// Enemies that are dead at the refresh take no slot, so a position here is not the enemy's index
// in its wave: with enemy 0 dead, slot 0 holds enemy 1.
std::vector<MonsterView::ViewRef> MonsterView::MonsterViews;
// Guid to view, written by SetData and emptied by ClearAllMonsters and ResetStaticFields.
// Despawning leaves the entries, so a lookup can return a view that is inactive or back in the
// pool.
StringMap<MonsterView::ViewRef> MonsterView::MonsterViewDictionary;
// The first index is the wave, the second the enemy's index in it. An enemy without a view still
// gets an empty reference, which keeps both indices equal to those of the live model's waves.
std::vector<std::vector<MonsterView::ViewRef>> MonsterView::PreSpawnMonsterViews;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTauntColor{1, 0, 0, 0.5f};

const BattleSetting* Setting() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->BattleSetting.get() : nullptr;
}

const BattlePaceSetting* Pace() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->BattlePaceSetting.get() : nullptr;
}

// Null until the handle exists and its load has finished, so callers treat a template still on its
// way like one that is absent.
const engine::Template* Loaded(const GateView::TemplateHandle& handle) {
    return handle && handle->Loaded ? handle->Resource : nullptr;
}

// The enemy of the guid in any wave of the live model.
const BattleUnit* LiveEnemy(const std::string& guid) {
    // Goes through all waves, so enemies outside the current one are found too. The pointer is
    // borrowed from the wave lists and does not keep the unit alive, so it is for immediate use.
    for (const auto& wave : AbstractBattleCommand::FightData().Enemies)
        for (const auto& enemy : wave)
            if (enemy && enemy->Guid == guid) return enemy.get();
    return nullptr;
}

bool IsWorldBossFight() { return AbstractBattleCommand::FightData().FightType == FightType::WorldBoss; }

void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

// Accepts null, so a reference that may have died can be passed straight from Get. Without a
// current engine nothing is returned.
void ReturnToPool(engine::Node* node) {
    if (!node) return;
    if (engine::Engine* engine = engine::Engine::Current()) engine->Pool().Return(node);
}

// Takes the stored pointer by reference and empties it, so the field does not keep a dead tween
// and a second Kill does nothing.
void Kill(engine::TweenPtr& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

// The stand-spot template of an element; None is the dead circle.
const GateView::TemplateHandle& CircleOf(ElementEnum element) {
    switch (element) {
        case ElementEnum::Yellow: return GateView::MonsterCircleYellow;
        case ElementEnum::Purple: return GateView::MonsterCirclePurple;
        case ElementEnum::Red: return GateView::MonsterCircleRed;
        case ElementEnum::Blue: return GateView::MonsterCircleBlue;
        case ElementEnum::Green: return GateView::MonsterCircleGreen;
        case ElementEnum::None: return GateView::MonsterCircleDead;
    }
    // Reached by a value outside the listed elements, since each case above returns.
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "elementEnum");
}

// The pawn-hit effect of an element; none for None.
const GateView::TemplateHandle* HitEffectOf(ElementEnum element) {
    // A pointer is returned so that None can mean no effect. The handle behind it may still be
    // loading, which BeAttackedBySoldier sorts out through Loaded.
    switch (element) {
        case ElementEnum::Yellow: return &GateView::PawnYellowHitEffect;
        case ElementEnum::Purple: return &GateView::PawnPurpleHitEffect;
        case ElementEnum::Red: return &GateView::PawnRedHitEffect;
        case ElementEnum::Blue: return &GateView::PawnBlueHitEffect;
        case ElementEnum::Green: return &GateView::PawnGreenHitEffect;
        case ElementEnum::None: return nullptr;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "elementEnum");
}

}  // namespace

// ---- Statics.

MonsterView* MonsterView::GetMonsterView(std::string_view guid) {
    // An unknown guid gives null, and so does a known one whose view has been destroyed, because
    // the reference then resolves to nothing.
    auto found = MonsterViewDictionary.find(guid);
    return found == MonsterViewDictionary.end() ? nullptr : found->second.Get();
}

// Prefers the centre anchor and falls back to the view's own node when neither the body nor the
// template has one. An unknown guid yields an empty optional rather than a zero vector, which
// could be a real place on the field.
std::optional<engine::Vector3> MonsterView::GetPosition(std::string_view guid) {
    const MonsterView* view = GetMonsterView(guid);
    if (!view) return std::nullopt;
    const engine::Node* anchor = view->GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment::TargetCenter);
    if (!anchor) anchor = view->GetNode();
    return anchor->Rect().Position();
}

// Counts list entries, so a monster playing its death is still included until the delayed call in
// CheckIfDead removes it.
int32_t MonsterView::GetMonsterViewCount() { return static_cast<int32_t>(MonsterViews.size()); }

// Drops the event subscribers and the shared lists; no node goes back to the pool here, which is
// DespawnMonster's part.
void MonsterView::ResetStaticFields() {
    PlayDeathEffectEvent.Clear();
    MonsterDropItemsEvent.Clear();
    EnemyDeadEvent.Clear();
    MonsterViews.clear();
    MonsterViewDictionary.clear();
    PreSpawnMonsterViews.clear();
}

// Prepares one hidden view per enemy, spread over frames. Each view is bound with a reset, stays
// active until Refresh has built its body and cleared NeedRefreshSkeletonOrImg, and is then
// deactivated. Without a gate or a loaded template the table stays empty, and SpawnMonsterView
// finds nothing to show.
engine::Routine MonsterView::PreSpawnMonsters() {
    PreSpawnMonsterViews.clear();
    engine::Engine* engine = engine::Engine::Current();
    GateView* gate = GateView::Instance();
    const MonsterView* source = gate ? gate->MonsterViewResource() : nullptr;
    if (!engine || !source) {
        engine::Log::Error("MonsterView: the monster view template is not loaded");
        co_return;
    }
    // A copy, since the routine sleeps between frames and a reference into the live waves could be
    // invalidated by a change to them in the meantime.
    const auto waves = AbstractBattleCommand::FightData().Enemies;
    for (const auto& wave : waves) {
        PreSpawnMonsterViews.emplace_back();
        for (const auto& enemy : wave) {
            if (!enemy) {
                PreSpawnMonsterViews.back().emplace_back();
                continue;
            }
            MonsterView* view = engine->Pool().Take(*source, ViewHelper::MonsterRootTransform());
            if (!view) {
                PreSpawnMonsterViews.back().emplace_back();
                continue;
            }
            // The view is held by reference across the waits: it may be destroyed while the
            // routine sleeps, which ends the loop below and leaves an entry that resolves to null.
            ViewRef ref(view);
            view->SetData(enemy, true, false);
            while (ref.Get() && ref.Get()->NeedRefreshSkeletonOrImg) co_await engine::NextFrame{};
            PreSpawnMonsterViews.back().push_back(ref);
            if (MonsterView* made = ref.Get()) made->GetNode()->SetActive(false);
        }
    }
}

// Drops the mirrors of the registered views and forgets their guids; the nodes and the shown list
// stay as they are.
void MonsterView::ClearAllMonsters() {
    for (auto& [guid, ref] : MonsterViewDictionary)
        if (MonsterView* view = ref.Get()) view->ClearData();
    MonsterViewDictionary.clear();
}

// Binds the prepared view of one enemy again and shows it. The indices are checked against the
// prepared table and once more against the live waves, because the two are separate containers. A
// miss gives null, and RefreshMonsters skips that enemy.
MonsterView* MonsterView::SpawnMonsterView(int32_t waveIndex, int32_t index) {
    if (waveIndex < 0 || index < 0 || static_cast<size_t>(waveIndex) >= PreSpawnMonsterViews.size()) return nullptr;
    const auto& wave = PreSpawnMonsterViews[static_cast<size_t>(waveIndex)];
    if (static_cast<size_t>(index) >= wave.size()) return nullptr;
    MonsterView* view = wave[static_cast<size_t>(index)].Get();
    const auto& enemies = AbstractBattleCommand::FightData().Enemies;
    std::shared_ptr<BattleUnit> enemy;
    if (static_cast<size_t>(waveIndex) < enemies.size() &&
        static_cast<size_t>(index) < enemies[static_cast<size_t>(waveIndex)].size())
        enemy = enemies[static_cast<size_t>(waveIndex)][static_cast<size_t>(index)];
    if (!view || !enemy) return nullptr;
    // Bound before activation, so the view has its mirror by the time it is enabled. No reset is
    // requested, and Refresh therefore leaves out its extra pass.
    view->SetData(enemy, false, false);
    view->GetNode()->SetActive(true);
    return view;
}

// Replaces the shown monsters by the living ones of the current wave. The old views go back to the
// pool first, even when the wave number is out of range; the field then stays empty.
void MonsterView::RefreshMonsters() {
    DespawnMonster();
    const int32_t wave = AbstractBattleViewEvent::CurrentWave;
    const auto& enemies = AbstractBattleCommand::FightData().Enemies;
    if (wave < 0 || static_cast<size_t>(wave) >= enemies.size()) return;
    const auto& list = enemies[static_cast<size_t>(wave)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || list[i]->Health() <= 0) continue;
        MonsterView* view = SpawnMonsterView(wave, static_cast<int32_t>(i));
        if (!view) continue;
        MonsterViews.emplace_back(view);
        view->FadeIn();
    }
}

void MonsterView::DespawnMonster() {
    if (MonsterViews.empty()) return;
    // The list is moved out before the nodes are returned, so code that reacts to a returned node
    // already finds it empty. The clear() settles the state of the moved-from vector.
    const std::vector<ViewRef> shown = std::move(MonsterViews);
    MonsterViews.clear();
    for (const ViewRef& view : shown)
        if (MonsterView* live = view.Get()) ReturnToPool(live->GetNode());
}

void MonsterView::BeforeSceneChangeEvent(SceneEnum scene) {
    if (scene != SceneEnum::Battle) DespawnMonster();
}

// ---- Binding and anchors.

MonsterModelView& MonsterView::ModelView() { return *ModelViewPtr(); }

// Creates the model view on first use, so it can be asked for before SetData. GetBattleUnitMVO
// reads the field directly and therefore creates nothing.
const std::shared_ptr<MonsterModelView>& MonsterView::ModelViewPtr() {
    if (!_modelView) _modelView = std::make_shared<MonsterModelView>();
    return _modelView;
}

BattleUnitModelViewObject* MonsterView::GetBattleUnitMVO() const {
    return _modelView ? _modelView->BattleUnitMVO.get() : nullptr;
}

void MonsterView::ClearData() { ModelView().ClearData(); }

// The filter of the unit events: they go out to each subscribed view, and a pointer comes back
// only where the mirror has the guid. Null also covers a view without a mirror, so one check
// serves both cases.
BattleUnitModelViewObject* MonsterView::Own(const std::string& guid) const {
    BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    return mirror && mirror->Guid == guid ? mirror : nullptr;
}

bool MonsterView::IsTitan() const {
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    const GdsAbstractFighter* record = mirror ? mirror->GdsAbstractFighter : nullptr;
    return record && (record->Type == GdsEnumMonsterType::Titan || record->Type == GdsEnumMonsterType::RareTitan);
}

engine::Node* MonsterView::Bar() const {
    const ManaHpProgress* bar = _manaHpProgress.Get();
    return bar ? bar->GetNode() : nullptr;
}

engine::SkeletonPlayer* MonsterView::SkeletonAnimation() const { return _skeletonAnimation.Get(); }

ColorSpriteImageSkeleton* MonsterView::Tint() const { return _colorSpriteImageSkeleton.Get(); }

// Binds the view to an enemy and marks its body for rebuilding; the building itself waits for
// Refresh. With isReset a held mirror is dropped first, because the model view keeps the mirror it
// has and would go on showing the old unit. A null enemy changes nothing.
void MonsterView::SetData(const std::shared_ptr<BattleUnit>& enemy, bool isReset, bool fromRevive) {
    if (!enemy) return;
    NeedRefreshSkeletonOrImg = true;
    _isReset = isReset;
    if (isReset) ModelView().ClearData();
    MonsterViewDictionary.insert_or_assign(enemy->Guid, ViewRef(this));
    // The skeleton player may sit on the pooled body itself or one level below it. The pool must
    // get back the node that was taken from it, so the parent is returned when the player's node
    // is not directly under BodyRoot.
    if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.Get())
        ReturnToPool(skeleton->GetNode()->Parent() == BodyRoot.Get() ? skeleton->GetNode()
                                                                       : skeleton->GetNode()->Parent());
    // These references belong to the body just returned. Once cleared, they let the anchor lookups
    // fall back to the normal anchors until Refresh finds new ones.
    _skeletonAnimation = nullptr;
    _specialMonsterTop = nullptr;
    _specialMonsterCenter = nullptr;
    _specialMonsterBottom = nullptr;
    if (!_spriteRenderer.Get())
        if (engine::Node* body = BodyRoot.Get()) _spriteRenderer = body->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->color = kWhite;
    // Comes last because it announces the data change, and listeners should meet a view that is
    // already detached from its old body.
    ModelView().SetData(enemy, fromRevive);
}

// An anchor of the skeleton body wins over the template's normal one, decided anchor by anchor: a
// body with a Center but no Top still uses NormalMonsterTop. Caster and target alignments lead to
// the same anchors. The result can be null, which GetPosition handles; an unlisted alignment
// throws.
engine::Node* MonsterView::GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment alignment) const {
    auto pick = [](const engine::NodeRef& special, const engine::NodeRef& normal) {
        engine::Node* node = special.Get();
        return node ? node : normal.Get();
    };
    switch (alignment) {
        case GdsEnumSkillTemplateAlignment::CasterCenter:
        case GdsEnumSkillTemplateAlignment::TargetCenter:
            return pick(_specialMonsterCenter, NormalMonsterCenter);
        case GdsEnumSkillTemplateAlignment::CasterTop:
        case GdsEnumSkillTemplateAlignment::TargetTop:
            return pick(_specialMonsterTop, NormalMonsterTop);
        case GdsEnumSkillTemplateAlignment::CasterBottom:
        case GdsEnumSkillTemplateAlignment::TargetBottom:
            return pick(_specialMonsterBottom, NormalMonsterBottom);
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "alignment");
    }
}

engine::Node* MonsterView::GetSkillEffectEndPoint(GdsEnumSkillStretchType stretchType) const {
    auto pick = [](const engine::NodeRef& special, const engine::NodeRef& normal) {
        engine::Node* node = special.Get();
        return node ? node : normal.Get();
    };
    switch (stretchType) {
        // These three end at the monster's own node; the ToTarget types use the anchors, with the
        // same preference as the start points.
        case GdsEnumSkillStretchType::None:
        case GdsEnumSkillStretchType::ToT:
        case GdsEnumSkillStretchType::ToC:
            return const_cast<MonsterView*>(this)->GetNode();
        case GdsEnumSkillStretchType::ToTargetTop:
            return pick(_specialMonsterTop, NormalMonsterTop);
        case GdsEnumSkillStretchType::ToTargetCenter:
            return pick(_specialMonsterCenter, NormalMonsterCenter);
        case GdsEnumSkillStretchType::ToTargetBottom:
            return pick(_specialMonsterBottom, NormalMonsterBottom);
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                              "stretchType");
    }
}

// x counts half pawn distances with 7 as the middle: at a pawn distance of 2, x 7 gives 0 and x 9
// gives 2. y moves the monster in height and in depth at once, each by its own unit.
engine::Vector3 MonsterView::GetLocalPosition(int32_t x, int32_t y) {
    const float widthUnit = GateView::PawnDistance() / 2;
    return {widthUnit * static_cast<float>(x - 7), ViewHelper::MonsterHeightUnit() * static_cast<float>(y),
            ViewHelper::MonsterDepthUnit() * static_cast<float>(y)};
}

// ---- Refresh.

void MonsterView::Refresh() {
    MonsterModelView& model = ModelView();
    // The shared pointer is held for the whole refresh, so the mirror outlives a ClearData caused
    // by something called on the way.
    const MirrorPtr mirror = model.BattleUnitMVO;
    if (!mirror) return;
    const GdsAbstractFighter* record = mirror->GdsAbstractFighter;
    engine::Engine* engine = GetEngine();
    // The costly part runs once per SetData; later refreshes go straight to the layout. Clearing
    // the flag further down is also what lets PreSpawnMonsters go on to the next enemy.
    if (NeedRefreshSkeletonOrImg) {
        if (PlayNormalAttackEffect* effect = NormalAttackEffect.Get())
            effect->Init(record ? record->Element : ElementEnum::None, GetNode(), {0, 0, 0});
        // Null when the record is not a GdsMonster: a skeleton body then sits at height 0 and an
        // image at DefaultOffsetY.
        const auto* monster = dynamic_cast<const GdsMonster*>(record);
        engine::Node* body = nullptr;
        if (model.IsSkeletonMonster && record && engine) {
            const auto& table = mirror->IsHero ? GateView::HeroSkeletonResourceDic : GateView::MonsterSkeletonResourceDic;
            const engine::Template* source = nullptr;
            if (table)
                if (auto found = table->find(record->Id); found != table->end()) source = Loaded(found->second);
            // Only a loaded template yields a body. Otherwise body stays null and the image branch
            // below takes over, even for a monster marked as a skeleton one.
            if (source) body = engine->Pool().Take(*source, BodyRoot.Get());
            if (body) {
                body->Rect().SetLocalPosition({0, monster ? monster->OffsetY : 0.0f, 0});
                body->Rect().localScale = {1, 1, 1};
                _skeletonAnimation = body->GetComponentInChildren<engine::SkeletonPlayer>(true);
                // The image is emptied, or a sprite from an earlier binding would be drawn
                // together with the skeleton.
                if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->sprite = {};
                _skeletonOrSpriteTransform = body;
                // The anchors are found by name and may be missing. A body without Bottom gets no
                // circle to stand on, since _bottomTransform has no fallback here.
                _specialMonsterTop = body->Find("Top");
                _specialMonsterCenter = body->Find("Center");
                _specialMonsterBottom = body->Find("Bottom");
                _bottomTransform = _specialMonsterBottom;
                _hitEffectTransform = _specialMonsterCenter;
                _deathEffectTransform = _specialMonsterCenter;
                // The tint component sits on the first child, or on the body if it has no
                // children. It is looked up before being added, because a body taken from the pool
                // may carry it from an earlier use.
                engine::Node* first = body->ChildCount() > 0 ? body->Child(0) : body;
                ColorSpriteImageSkeleton* tint = first->GetComponent<ColorSpriteImageSkeleton>();
                if (!tint) tint = first->AddComponent<ColorSpriteImageSkeleton>();
                _colorSpriteImageSkeleton = tint;
            }
        }
        if (!body) {
            engine::SpriteRenderer* sprite = _spriteRenderer.Get();
            if (sprite && record && GateView::MonsterSpriteResourceDic) {
                const auto& table = *GateView::MonsterSpriteResourceDic;
                if (auto found = table.find(record->Id); found != table.end() && found->second)
                    sprite->sprite = {found->second->ResourcePath};
            }
            // Without a sprite renderer the body root stands in, so the offset and the later moves
            // still have a node to work on.
            engine::Node* spriteNode = sprite ? sprite->GetNode() : BodyRoot.Get();
            if (spriteNode)
                spriteNode->Rect().SetLocalPosition({0, monster ? monster->OffsetY : GdsMonster::DefaultOffsetY, 0});
            _colorSpriteImageSkeleton = spriteNode ? spriteNode->GetComponent<ColorSpriteImageSkeleton>() : nullptr;
            _skeletonOrSpriteTransform = spriteNode;
            _bottomTransform = NormalMonsterBottom;
            _hitEffectTransform = NormalMonsterCenter;
            _deathEffectTransform = NormalMonsterCenter;
        }
        // The rest scale of the stand spot. MoveY multiplies this stored value and later restores
        // it; working from the current scale instead would let the factor pile up over interrupted
        // moves.
        if (engine::Node* bottom = _bottomTransform.Get()) _bottomScale = bottom->Rect().localScale;
        NeedRefreshSkeletonOrImg = false;
        if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) {
            tint->Normal = true;
            tint->SetColor(kWhite);
        }
        // Read after the offset has been applied: MoveY and AttackEvent compute from this height,
        // so their moves end where the body stands now.
        if (engine::Node* node = _skeletonOrSpriteTransform.Get())
            _skeletonOrSpriteOriginalY = node->Rect().LocalPosition().y;
        // A view that died before counts as alive again from here.
        _deadHasBeenProcessing = false;
        // One extra pass follows a reset binding. The flag is cleared before the call, so the pass
        // is requested once and not again by a nested refresh.
        if (_isReset) {
            _isReset = false;
            RefreshPass();
        }
    }
    // Layout.
    const float unit = GateView::PawnDistance() / 2 * static_cast<float>(model.Width);
    // The node scales with the enemy's width: at a pawn distance of 2 and a width of 4 the scale
    // is 4. The slash effect gets the inverse, 0.25, so that the two factors cancel out; a scale
    // of 0 has no inverse and is left out.
    GetNode()->Rect().localScale = {unit, unit, unit};
    if (PlayNormalAttackEffect* effect = NormalAttackEffect.Get(); effect && unit != 0)
        effect->SetScale({1 / unit, 1 / unit, 1 / unit});
    GetNode()->Rect().SetLocalPosition(GetLocalPosition(model.X, model.Y));
    // The bar is taken once and kept until ReturnBar empties the reference. Its template depends
    // on the enemy type, and the buff row is a component of the same node, so both come and go
    // together.
    if (!_manaHpProgress.Get() && record && engine) {
        if (engine::Component* prototype = ViewHelper::GetManaHpProgress(record->Type)) {
            engine::Node* made = engine->Pool().Take(*prototype->GetNode(), ViewHelper::BottomWorldNodeUiRoot());
            _manaHpProgress = made ? made->GetComponent<ManaHpProgress>() : nullptr;
            _monsterManaHpInfosView = made ? made->GetComponent<MonsterManaHpInfosView>() : nullptr;
        }
    }
    Refresh2();
}

// The part of the refresh that needs no new body: circle, bar, icons, markers and minion cards are
// brought in line with the mirror.
void MonsterView::Refresh2() {
    const MirrorPtr mirror = ModelView().BattleUnitMVO;
    if (!mirror) return;
    const GdsAbstractFighter* record = mirror->GdsAbstractFighter;
    const ElementEnum element = record ? record->Element : ElementEnum::None;
    // The circle is replaced when the element differs from the last one shown and the unit lives.
    // OnDisable sets the remembered element back to None, so a reused view with an element fetches
    // its circle again.
    if (element != _lastElementEnum && mirror->Health > 0) {
        RefreshBottomLight();
        _lastElementEnum = element;
    }
    ManaHpProgress* bar = _manaHpProgress.Get();
    // In a world boss fight the bar is bound while TotalDamage is 0; at another value it is left
    // as it stands.
    if (bar && !(IsWorldBossFight() && AbstractBattleCommand::FightData().TotalDamage != 0)) bar->SetWarrior(mirror);
    if (MonsterManaHpInfosView* infos = _monsterManaHpInfosView.Get()) infos->SetData(mirror);
    // Sent to the view's own handler as if the attributes had just changed, because a newly taken
    // bar or body has missed the earlier events.
    OnAttrValueChange("PremierBuff", mirror->Guid);
    OnAttrValueChange("IsSelfExplosion", mirror->Guid);
    if (bar)
        if (engine::Node* point = HpInfoPoint.Get())
            if (engine::Node* root = ViewHelper::BottomWorldNodeUiRoot())
                ViewHelper::SetUiToWorldPositionAndInitialize(*bar->GetNode(), *point, *root);
    RefreshSelectItemState();
    RefreshItemCircle();
    // During a guided tutorial the stand spot is hidden for tutorial id 0 and shown otherwise.
    // Outside a tutorial its state is not touched.
    if (TutorialGuideHook::Guiding())
        if (engine::Node* bottom = _bottomTransform.Get())
            bottom->SetActive(!(TutorialGuideHook::CurrentTutorialId && TutorialGuideHook::CurrentTutorialId() == "0"));
    RefreshWeakPoint(mirror->Guid, mirror->WeakPointIndex);
    ::MinionViewManager* minions = GetNode()->GetComponent<::MinionViewManager>();
    // The manager is added once and bound again at each refresh, since the bar may have been
    // replaced or may be null.
    if (!minions) minions = GetNode()->AddComponent<::MinionViewManager>();
    minions->Init(*this, ModelView(), bar);
    MinionViewManager = minions;
}

// Gives back the old circle before taking the new one, so the view holds at most one. If the
// template is not loaded, the monster stands without a circle.
void MonsterView::RefreshBottomLight() {
    ReturnBottomLight();
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    const GdsAbstractFighter* record = mirror ? mirror->GdsAbstractFighter : nullptr;
    const engine::Template* source = Loaded(CircleOf(record ? record->Element : ElementEnum::None));
    engine::Engine* engine = GetEngine();
    engine::Node* bottom = _bottomTransform.Get();
    if (!source || !engine || !bottom) return;
    engine::Node* spot = engine->Pool().Take(*source, bottom);
    if (!spot) return;
    spot->Rect().SetLocalPosition({0, 0, 0});
    const float scale = IsTitan() ? TitanBottomCircleScale : 1.0f;
    spot->Rect().localScale = {scale, scale, scale};
    _bottomLight = spot;
}

void MonsterView::ReturnBottomLight() {
    ReturnToPool(_bottomLight.Get());
    _bottomLight = nullptr;
}

// The marker shows for the selected monster, unless a battle item is being chosen or a taunt
// protects the monster, and for a taunting monster in any case. A taunting one that is not
// selected is tinted half-transparent red; otherwise the marker is white.
void MonsterView::RefreshSelectItemState() {
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    if (!mirror) return;
    const bool selected = ModelView().Selected;
    const bool show =
        selected && GateView::SelectItemIndex() == -1 && !mirror->IsInProtectedByTaunt() ? true : mirror->IsTaunt();
    if (engine::Animator* marker = SelectEffect.Get())
        if (auto* sprite = marker->GetNode()->GetComponentInChildren<engine::SpriteRenderer>())
            sprite->color = mirror->IsTaunt() && !selected ? kTauntColor : kWhite;
    Trigger(SelectEffect, show ? "Select" : "Normal");
}

void MonsterView::RefreshItemCircle() {
    Trigger(ItemCircle, GateView::SelectItemIndex() != -1 && ModelView().CanUseItem ? "Select" : "Normal");
}

// Only titans have a weak point, so the marker is hidden for other types before the guid is even
// compared. For the titan with the guid the index is stored in the mirror, from which Refresh2
// places the marker again.
void MonsterView::RefreshWeakPoint(const std::string& guid, int32_t weakPointIndex) {
    engine::Node* marker = WeakPoint.Get();
    if (!IsTitan()) {
        if (marker) marker->SetActive(false);
        return;
    }
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    mirror->WeakPointIndex = weakPointIndex;
    if (!marker) return;
    marker->SetActive(true);
    if (engine::Animator* animator = WeakPointAnimator.Get()) animator->SetTrigger("Select");
    engine::Vector3 position = marker->Rect().Position();
    // The column is the index modulo 7, counted from the middle one: index 3 gives 0, index 0
    // gives -3 pawn distances and index 10 is column 3 again. The marker keeps its height and
    // depth.
    position.x = GateView::PawnDistance() * static_cast<float>(weakPointIndex % 7 - 3);
    marker->Rect().SetPosition(position);
}

// The mirror keeps the flag for each type of monster, but only a titan shows it: time scale 0
// freezes its skeleton, and the release sets 2.
void MonsterView::RefreshStunnedState(const std::string& guid, bool isStunned) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    mirror->Stunned = isStunned;
    if (!IsTitan()) return;
    if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.Get()) skeleton->timeScale = isStunned ? 0.0f : 2.0f;
    if (engine::Node* text = StunnedTextContent.Get()) text->SetActive(isStunned);
}

// ---- Fading, alpha and revive.

void MonsterView::Reset() {
    // Back to the look of an untouched monster: rest scale for the stand spot, no fill, fully
    // opaque. FadeIn calls this before its own SetAlpha(0), since the last step here sets the
    // alpha to 1.
    if (engine::Node* bottom = _bottomTransform.Get()) bottom->Rect().localScale = _bottomScale;
    if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) SetFillColor(kWhite, 0, *tint);
    SetAlpha(1);
}

// The skeleton takes the alpha when there is one; otherwise the tint component does. With neither,
// the call has no effect.
void MonsterView::SetAlpha(float alpha) {
    if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.Get()) {
        skeleton->SetAlpha(alpha);
    } else if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) {
        tint->SetAlpha(alpha);
    }
}

void MonsterView::HideHpBar() {
    if (engine::Node* bar = Bar()) bar->SetActive(false);
}

// Starts from a reset monster at alpha 0 and raises it to 1 over MonsterFadeInInterval. A fade
// still running is killed first, or two tweens would write different values in turn.
void MonsterView::FadeIn() {
    Reset();
    SetAlpha(0);
    if (engine::Node* bar = Bar()) bar->SetActive(true);
    Kill(_fadeTween);
    engine::Ref<MonsterView> self(this);
    // The value lives in a shared float, so the getter works even after the view is gone; the
    // setter then just skips the view.
    auto alpha = std::make_shared<float>(0.0f);
    _fadeTween = engine::Tweens::To<float>(
        [alpha] { return *alpha; },
        [alpha, self](const float& value) {
            *alpha = value;
            if (MonsterView* view = self.Get()) view->SetAlpha(value);
        },
        1.0f, MonsterFadeInInterval);
}

// Binds the same view to the revived unit with a mirror at health 0, puts it at the end of the
// shown list and leaves it transparent with its bar hidden.
void MonsterView::Revive(const std::shared_ptr<BattleUnit>& enemy) {
    ModelView().ClearData();
    if (engine::Node* root = ViewHelper::MonsterRootTransform()) GetNode()->SetParent(root);
    SetData(enemy, true, true);
    MonsterViews.emplace_back(this);
    GetNode()->SetActive(true);
    // Called directly because Refresh2 renews the circle only for a mirror with health above 0,
    // and this one starts at 0.
    RefreshBottomLight();
    SetAlpha(0);
    HideHpBar();
}

// ---- Input.

void MonsterView::MonsterClick(::Clickable* clickable) {
    // Clicks are announced to each enabled view, so the clicked object is compared with this
    // view's own. Clicks over the interface and clicks during a replay are ignored.
    if (!Clickable::NotPointerOverUi() || clickable != Clickable.Get() || BattleSceneView::InBattleReplay) return;
    MonsterModelView& model = ModelView();
    const int32_t item = GateView::SelectItemIndex();
    // With an item chosen the click means use, not select. Usability is computed afresh for this
    // monster, and the choice is dropped afterwards whether the item could be used or not.
    if (item != -1) {
        model.RefreshUseItemState(item);
        if (model.CanUseItem) GateView::CheckAndUseItem(item, model.Index());
        GateView::SetSelectItemIndex(-1);
        return;
    }
    StartupHooks::PlayBaseSound("SelectEnemyTarget");
    const MirrorPtr mirror = model.BattleUnitMVO;
    // A dead or dying monster cannot become the target; the sound has already played by then.
    if (!mirror || mirror->Health == 0 || _deadHasBeenProcessing) return;
    // Both records of the choice are set together: the model view, which tells the other views,
    // and the index in the battle state. CheckIfDead clears the same pair.
    MonsterModelView::SetSelectMonsterModelView(ModelViewPtr());
    BattleState::SelectEnemyIndex = model.Index();
    // A protected monster is selected all the same, but the player sees why it is shielded: it
    // shows the protection mark, and each living taunting enemy of the wave shows the taunt mark.
    if (!mirror->IsInProtectedByTaunt()) return;
    AbstractBattleViewEvent::ShowHarmEffectEvent.Invoke(mirror->Guid, 0, ElementEnum::None,
                                                        AttackResultEnum::ProtectedByTaunt, std::nullopt);
    const int32_t wave = AbstractBattleViewEvent::CurrentWave;
    const auto& enemies = AbstractBattleCommand::FightData().Enemies;
    if (wave < 0 || static_cast<size_t>(wave) >= enemies.size()) return;
    for (const auto& enemy : enemies[static_cast<size_t>(wave)])
        if (enemy && enemy->Health() > 0 && enemy->IsTaunt)
            AbstractBattleViewEvent::ShowHarmEffectEvent.Invoke(enemy->Guid, 0, ElementEnum::None,
                                                                AttackResultEnum::Taunt, std::nullopt);
}

// Unlike the click, the long press has no replay check, so unit information stays available while
// a replay runs.
void MonsterView::MonsterLongPress(::Clickable* clickable) {
    if (!Clickable::NotPointerOverUi() || clickable != Clickable.Get()) return;
    BattleUiView::ShowBattleUnitInfoAction.Invoke(ModelView().BattleUnitMVO);
}

// Usability comes first, because RefreshItemCircle reads the CanUseItem computed here.
void MonsterView::SelectItemChange() {
    ModelView().RefreshUseItemState(GateView::SelectItemIndex());
    RefreshSelectItemState();
    RefreshItemCircle();
}

// ---- Hits, moves and attacks.

void MonsterView::BeAttackedBySoldier(const std::string& guid, bool isSkillAttack, ElementEnum element) {
    // Soldier and skill hits share the colour flash and the upward push; the hit effect belongs to
    // soldier hits, so a skill attack ends the method before it. A dying monster no longer reacts.
    if (!Own(guid) || _deadHasBeenProcessing) return;
    if (const BattleSetting* setting = Setting()) PlayColorChange(guid, setting->HitByPawn);
    MoveY(true, true);
    if (isSkillAttack) return;
    const GateView::TemplateHandle* handle = HitEffectOf(element);
    const engine::Template* source = handle ? Loaded(*handle) : nullptr;
    engine::Engine* engine = GetEngine();
    if (!source || !engine) return;
    engine::Node* effect = engine->Pool().Take(*source, _hitEffectTransform.Get());
    if (!effect) return;
    effect->Rect().SetLocalPosition({0, 0, 0});
    effect->Rect().localScale = {1, 1, 1};
    // A random turn about the z axis keeps repeated hits from looking alike.
    const auto degrees = static_cast<float>(engine->GetRandom().Range(0, 360));
    effect->Rect().localEulerAngles = {0, 0, degrees};
    // Remembered until the effect posts DeleteSelf or the view is disabled, whichever comes first;
    // both give the node back to the pool.
    _effectHashSet.emplace_back(effect);
}

// These events reach each enabled view, so only a node found in this view's list is handled. It is
// erased before it is returned, otherwise OnDisable would return it a second time, perhaps after
// another user has taken it.
void MonsterView::EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string&) {
    if (eventEnum != EventEnum::DeleteSelf || !poster) return;
    engine::Node* node = poster->GetNode();
    auto found = std::find_if(_effectHashSet.begin(), _effectHashSet.end(),
                              [node](const engine::NodeRef& effect) { return effect.Get() == node; });
    if (found == _effectHashSet.end()) return;
    _effectHashSet.erase(found);
    ReturnToPool(node);
}

// Pushes the body by d from its original height and then back. The targets are absolute, so a push
// that interrupts another does not add to it: with original height 1 and d 0.5 the body goes to
// 1.5, or to 0.5 when isUp is false, and then to 1.
void MonsterView::MoveY(bool isUp, bool doScale) {
    Kill(_moveTween);
    engine::Node* body = _skeletonOrSpriteTransform.Get();
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    const BattlePaceSetting* pace = Pace();
    if (!body || !mirror || !pace) return;
    // Distance and time come in two sets, one for the Normal type and one shared by the other
    // types.
    const bool normal = mirror->GdsAbstractFighter && mirror->GdsAbstractFighter->Type == GdsEnumMonsterType::Normal;
    const float d = GateView::PawnDistance() * (normal ? pace->EnemyBackwardsDistance : pace->BossBackwardsDistance);
    const double t = normal ? pace->EnemyBackwardsTime : pace->BossBackwardsTime;
    engine::Node* bottom = _bottomTransform.Get();
    // The stand spot is scaled at once and holds that scale until the outward move ends; the
    // completion callback restores it and starts the way back.
    if (doScale && bottom) bottom->Rect().localScale = _bottomScale * BottomScale;
    engine::Vector3 moved = body->Rect().LocalPosition();
    moved.y = _skeletonOrSpriteOriginalY + (isUp ? d : -d);
    engine::Vector3 rest = moved;
    rest.y = _skeletonOrSpriteOriginalY;
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenLocalMove(*body, moved, t));
    engine::Ref<MonsterView> self(this);
    engine::NodeRef bodyRef(body);
    // The body is captured through its own reference, because the view may be bound to another
    // body by the time this runs.
    sequence->OnComplete([self, bodyRef, rest, t] {
        MonsterView* view = self.Get();
        if (!view) return;
        if (engine::Node* b = view->_bottomTransform.Get()) b->Rect().localScale = view->_bottomScale;
        if (engine::Node* node = bodyRef.Get()) engine::TweenLocalMove(*node, rest, t);
        view->_moveTween = nullptr;
    });
    _moveTween = sequence;
}

// A forward move goes down and leaves the stand spot alone; a backward one goes up and scales it,
// like a hit.
void MonsterView::PlayTargetMove(const std::string& guid, bool moveForward) {
    if (!Own(guid)) return;
    MoveY(!moveForward, !moveForward);
}

// Answers attacks made by this monster, so it is the attacker's guid that is compared. An attacker
// that is no BattleUnit leaves the cast empty and ends the method.
void MonsterView::AttackEvent(const std::shared_ptr<NewAttackResult>& attackResult) {
    if (!attackResult) return;
    auto attacker = std::dynamic_pointer_cast<BattleUnit>(attackResult->Attacker);
    const BattleUnitModelViewObject* mirror = attacker ? Own(attacker->Guid) : nullptr;
    if (!mirror) return;
    engine::Node* body = _skeletonOrSpriteTransform.Get();
    const BattlePaceSetting* pace = Pace();
    if (body && pace) {
        // One dip takes EnemyAttackInterval: half of it down to 1 below the original height, half
        // back up.
        const double half = pace->EnemyAttackInterval / 2;
        engine::Vector3 low = body->Rect().LocalPosition();
        low.y = _skeletonOrSpriteOriginalY - 1;
        engine::Vector3 rest = low;
        rest.y = _skeletonOrSpriteOriginalY;
        Kill(_attackTween);
        auto sequence = engine::Tweens::NewSequence();
        sequence->Append(engine::TweenLocalMove(*body, low, half));
        sequence->Append(engine::TweenLocalMove(*body, rest, half));
        _attackTween = sequence;
    }
    // The slash belongs to the normal attack; a result with a skill plays the dip alone.
    if (!attackResult->Skill && mirror->IsEnemy)
        if (PlayNormalAttackEffect* effect = NormalAttackEffect.Get()) effect->Play(attackResult);
}

// ---- Health.

void MonsterView::WarriorHpChange(const std::string& guid, int32_t damage,
                                  const std::shared_ptr<ActionResult>& actionResult) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    // Minions absorb a loss first, unless the result asks to ignore them or there is no result.
    // With a single card at 20 health, a loss of 50 leaves -30 for the monster.
    if (::MinionViewManager* minions = MinionViewManager.Get();
        minions && damage < 0 && actionResult && !actionResult->isIgnoreMinion)
        damage = minions->ChangeHealth(damage);
    if (damage != 0) {
        // Bar and mirror both get the part that the minions left, the bar before the mirror
        // changes.
        if (ManaHpProgress* bar = _manaHpProgress.Get()) bar->OnWarriorHpChange(guid, damage);
        // Health stops at 0 on the way down, and a gain is capped at the maximum below: 90 of 100
        // plus 30 gives 100.
        mirror->Health = std::max<int64_t>(0, mirror->Health + damage);
        if (damage > 0) mirror->Health = std::min(mirror->Health, mirror->MaxHealth);
        // A maximum raised above the base shrinks as health is lost, but not below the base. Base
        // 100, maximum and health 150: a loss of 30 leaves 120 of 120, and a further loss of 40
        // leaves 80 of 100.
        if (damage < 0 && mirror->BaseHealth < mirror->MaxHealth && mirror->Health < mirror->MaxHealth)
            mirror->MaxHealth = std::max(mirror->BaseHealth, mirror->Health);
        // A world boss keeps at least 1 health in its mirror, whatever the loss.
        if (IsWorldBossFight()) mirror->Health = std::max<int64_t>(1, mirror->Health);
    }
    // One check at a time is enough, as it reads the state at the end of its wait and so covers
    // hits that land meanwhile. It starts even when the minions took the whole loss. A result can
    // rule the check out; no result means it is wanted.
    if (!_checkDeadRoutine.IsRunning() && (!actionResult || actionResult->checkIfDead))
        _checkDeadRoutine = StartRoutine(CheckIfDead());
}

// Shifts the maximum by delta and leaves the health as it is; the bar gets its new maximum before
// the health is set on it.
void MonsterView::WarriorMaxHpChange(const std::string& guid, int32_t delta) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    mirror->MaxHealth += delta;
    if (ManaHpProgress* bar = _manaHpProgress.Get()) {
        bar->MaxHp = static_cast<int32_t>(mirror->MaxHealth);
        bar->SetHp(static_cast<int32_t>(mirror->Health));
    }
}

void MonsterView::ShowHarmEffect(const std::string& guid, int32_t damage, ElementEnum element,
                                 AttackResultEnum attackType, const std::optional<std::string>& buffIconPath) {
    if (!Own(guid)) return;
    RestraintHarmEffect::ShowHarm(guid, element, damage, AttackEnum::HeroSkill, attackType, buffIconPath);
}

// An empty or unknown id leaves the tint alone, and so does a dying monster. The death flash in
// CheckIfDead calls ChangeColor directly and is therefore not stopped by that flag.
void MonsterView::PlayColorChange(const std::string& guid, const std::string& colorChange) {
    if (!Own(guid) || _deadHasBeenProcessing || colorChange.empty()) return;
    ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get();
    const GdsColorChange* record = nullptr;
    if (!tint || !GdsManager::IdColorChangeDictionary ||
        !GdsManager::IdColorChangeDictionary->TryGetValue(colorChange, record) || !record)
        return;
    ChangeColor(_changeColorTween, *record, *tint);
}

void MonsterView::TriggerTalentSkill(const std::string& guid, const std::string& talentPointId) {
    if (!Own(guid)) return;
    if (::BattleTalentEffect* effect = BattleTalentEffect.Get()) {
        effect->SetData(talentPointId);
        effect->StartShow();
    }
}

// Repaints what depends on the named attribute and reads the value itself from the mirror. A unit
// below 1 health is skipped except for IsWillRevive, which also matters for a fallen one. An
// unlisted name does nothing.
void MonsterView::OnAttrValueChange(const std::string& attrName, const std::string& guid) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror || (mirror->Health < 1 && attrName != "IsWillRevive")) return;
    ManaHpProgress* bar = _manaHpProgress.Get();
    if (attrName == "IsStopManaGeneration" || attrName == "IsSilence") {
        if (!bar) return;
        // Silence greys the mana image only while the mana is full; a stop of mana generation does
        // so at any level.
        const bool grey =
            mirror->IsStopManaGeneration() || mirror->Health < 1 || (mirror->IsManaFull() && mirror->IsSilence());
        const auto& unit = ViewHelper::UiGrayMaterialResource;
        // The grey material is loaded separately; until it has arrived, null is passed, just as
        // for an image that is not to be grey.
        bar->SetManaImageMaterial(grey && unit && unit->Loaded ? unit->Resource : nullptr);
    } else if (attrName == "IsGhost" || attrName == "IsWillRevive") {
        // Mirror and live unit are both asked, and either is enough to fade the body to half
        // alpha.
        const BattleUnit* live = LiveEnemy(guid);
        const bool faded =
            mirror->IsGhost() || mirror->IsWillRevive() || (live && (live->IsGhost || live->IsWillRevive()));
        if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) tint->SetAlpha(faded ? 0.5f : 1.0f);
    } else if (attrName == "PremierBuff") {
        if (!bar) return;
        // Icon i shows premier buff i; icons beyond the list, or all without one, are hidden.
        const auto* premier = mirror->PremierBuffs();
        const size_t count = premier ? premier->size() : 0;
        for (size_t i = 0; i < bar->PremierBuffIcons.size(); ++i) {
            PremierBuffIcon* icon = bar->PremierBuffIcons[i].Get();
            if (!icon) continue;
            icon->GetNode()->SetActive(i < count);
            if (i < count) icon->SetData((*premier)[i]);
        }
    } else if (attrName == "MaxMana") {
        if (bar) bar->OnWarriorManaChangeEvent(guid, 0);
    } else if (attrName == "IsTaunt" || attrName == "IsInProtectedByTaunt") {
        RefreshSelectItemState();
    } else if (attrName == "IsSelfExplosion") {
        ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get();
        if (!tint) return;
        if (!mirror->IsSelfExplosion()) {
            ResetSelfExplosionColor();
            return;
        }
        // A loop already running is killed first, or two of them would write the colour in turn.
        Kill(SelfExplosionTween);
        const engine::Color purple = ColorUtil::ParseHexToColor(MonsterView::SelfExplosionColor);
        // The tweens hold the tint by reference and tolerate its loss: the getter then reports
        // white and the setter does nothing.
        engine::Ref<ColorSpriteImageSkeleton> target(tint);
        auto toColor = [target](const engine::Color& end) {
            return engine::Tweens::To<engine::Color>(
                [target] { return target.Get() ? target.Get()->Color() : kWhite; },
                [target](const engine::Color& value) {
                    if (ColorSpriteImageSkeleton* t = target.Get()) t->SetColor(value);
                },
                end, 0.4);
        };
        auto loop = engine::Tweens::NewSequence();
        loop->Append(toColor(kWhite));
        // A body drawn by a sprite renderer alone holds the white for 0.2 s.
        if (!tint->SkeletonMaterial && !tint->Image.Get()) loop->AppendInterval(0.2);
        loop->Append(toColor(purple));
        // Yoyo plays the sequence forward and then backward, so the colour swings between white
        // and purple without a jump. The count of -1 repeats it until the tween is killed.
        loop->SetLoops(-1, engine::LoopType::Yoyo);
        SelfExplosionTween = loop;
    }
}

// The loop is stopped before the colour is set; the other way round it could write one of its own
// colours once more.
void MonsterView::ResetSelfExplosionColor() {
    Kill(SelfExplosionTween);
    if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) tint->SetColor(kWhite);
}

// ---- Death.

engine::Routine MonsterView::CheckIfDead() {
    // Death is decided 0.1 s after the health change, from the state at that time.
    co_await engine::WaitForSeconds(0.1);
    // Cleared before the checks, so whichever way the routine ends, a later health change can
    // start a new one.
    _checkDeadRoutine = {};
    const MirrorPtr mirror = ModelView().BattleUnitMVO;
    if (!mirror || _deadHasBeenProcessing || mirror->IsWillRevive()) co_return;
    // The live model decides, not the mirror: the unit must be found, have no revive pending and
    // be below 1 health. The mirror of a world boss, for instance, is held at 1 by a health change
    // and could not show a death.
    const BattleUnit* live = LiveEnemy(mirror->Guid);
    if (!live || live->WillRevive >= 1 || live->Health() >= 1) co_return;
    // From here on the death runs once: the flag blocks a second pass as well as hits, flashes and
    // selection until Refresh builds a body again.
    _deadHasBeenProcessing = true;
    ReturnBottomLight();
    if (const engine::Template* dead = Loaded(GateView::MonsterCircleDead); dead && _bottomTransform.Get())
        if (engine::Engine* engine = GetEngine()) {
            // The dead circle takes the place of the element's circle in _bottomLight, so
            // OnDisable returns it in the same way.
            engine::Node* spot = engine->Pool().Take(*dead, _bottomTransform.Get());
            if (spot) {
                spot->Rect().SetLocalPosition({0, 0, 0});
                spot->Rect().localScale = {1, 1, 1};
            }
            _bottomLight = spot;
        }
    ReturnBar();
    if (PlayNormalAttackEffect* effect = NormalAttackEffect.Get()) effect->Dispose();
    // The normal attack effect is disposed here once its component exists.
    if (MonsterModelView::SelectMonsterModelView() == ModelViewPtr()) {
        // The dying monster was the chosen target. Index and model view are cleared together, and
        // clearing the latter announces the change to the active model views.
        BattleState::SelectEnemyIndex = -1;
        MonsterModelView::SetSelectMonsterModelView(nullptr);
    }
    const GdsAbstractFighter* record = mirror->GdsAbstractFighter;
    const GdsEnumMonsterType type = record ? record->Type : GdsEnumMonsterType::Normal;
    // The effect goes to the body's centre anchor when there is one, otherwise to the view's node.
    engine::Node* anchor = _deathEffectTransform.Get() ? _deathEffectTransform.Get() : GetNode();
    PlayDeathEffectEvent.Invoke(type, anchor->Rect().Position(), anchor->Rect().localScale);
    std::string flash;
    const BattleSetting* setting = Setting();
    // The flash is chosen by type: Boss, Titan and RareTitan use the boss one, while BigBoss
    // shares the ordinary one. Without settings the id stays empty and there is no flash.
    switch (type) {
        case GdsEnumMonsterType::Normal:
        case GdsEnumMonsterType::Rare:
        case GdsEnumMonsterType::BigBoss:
        case GdsEnumMonsterType::BattleHero:
            if (setting) flash = setting->NoneBossDying;
            break;
        case GdsEnumMonsterType::Boss:
        case GdsEnumMonsterType::Titan:
        case GdsEnumMonsterType::RareTitan:
            if (setting) flash = setting->BossDying;
            break;
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                              "gdsEnumMonsterType");
    }
    // Stays 0 when no flash is configured or its record is unknown; the removal below is then
    // scheduled with no delay.
    double total = 0;
    const GdsColorChange* change = nullptr;
    if (!flash.empty() && GdsManager::IdColorChangeDictionary &&
        GdsManager::IdColorChangeDictionary->TryGetValue(flash, change) && change) {
        if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) ChangeColor(_changeColorTween, *change, *tint);
        total = change->TotalDuration;
    }
    // A ghost or a unit that was to revive may have been faded to 0.5; the death is shown fully
    // opaque.
    if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) tint->SetAlpha(1);
    engine::Ref<MonsterView> self(this);
    const int32_t index = mirror->Index;
    _despawnSelfTween = engine::Tweens::DelayedCall(total * ChangeColorInterval, [self, index] {
        // Raised before the view is looked up, with the index copied beforehand, so listeners hear
        // of the death even if the view has been destroyed.
        EnemyDeadEvent.Invoke(index);
        MonsterView* view = self.Get();
        if (!view) return;
        // Emptied first, because returning the node can run OnDisable, which would otherwise kill
        // the very tween that is executing this call.
        view->_despawnSelfTween = nullptr;
        std::erase_if(MonsterViews, [view](const ViewRef& ref) { return ref.Get() == view; });
        ReturnToPool(view->GetNode());
    });
    // The callback holds the mirror itself, so resources and chests can still be read after the
    // model view has let go of it.
    _flyItemTween = engine::Tweens::DelayedCall(DropDelay, [self, mirror] {
        if (MonsterView* view = self.Get()) view->_flyItemTween = nullptr;
        FoodIronChestFlyAnimation::Fly(*mirror);
        MonsterDropItemsEvent.Invoke(mirror->Resource, mirror->OtherTreasureChest);
    });
    StartupHooks::PlayBaseSound(ModelView().IsBoss ? "BossDefeat" : "EnemyDeath");
    // Ends the blinking, which would otherwise go on writing its colours over the death flash.
    ResetSelfExplosionColor();
}

// The mana material is taken off before the bar goes to the pool, or the next monster to receive
// the bar could start with a grey one. Both references are emptied, which makes Refresh take a new
// bar.
void MonsterView::ReturnBar() {
    if (ManaHpProgress* bar = _manaHpProgress.Get()) {
        bar->SetManaImageMaterial(nullptr);
        ReturnToPool(bar->GetNode());
    }
    _manaHpProgress = nullptr;
    _monsterManaHpInfosView = nullptr;
}

// ---- Lifecycle.

void MonsterView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The subscriptions have different types; as shared_ptr<void> they fit one list, and OnDisable
    // lets go of them together.
    auto keep = [this](auto subscription) {
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    using E = AbstractBattleViewEvent;
    // Each enabled view subscribes although the handler is static. DespawnMonster returns at once
    // on an empty list, so repeated calls do no further work; the same holds for
    // DespawnPawnsOrMonsterEvent below.
    keep(SceneController::BeforeSceneChangeEvent.Subscribe([](SceneEnum scene) { BeforeSceneChangeEvent(scene); }));
    keep(E::AttackEvent.Subscribe([this](const std::shared_ptr<NewAttackResult>& r) { AttackEvent(r); }));
    keep(E::WarriorHpChangeEvent.Subscribe(
        [this](const std::string& g, int32_t d, const std::shared_ptr<ActionResult>& r) { WarriorHpChange(g, d, r); }));
    keep(E::WarriorMaxHpChangeEvent.Subscribe([this](const std::string& g, int32_t d) { WarriorMaxHpChange(g, d); }));
    keep(E::ShowHarmEffectEvent.Subscribe([this](const std::string& g, int32_t n, ElementEnum e, AttackResultEnum k,
                                                 const std::optional<std::string>& icon) { ShowHarmEffect(g, n, e, k, icon); }));
    keep(E::PlayColorChangeEvent.Subscribe([this](const std::string& g, const std::string& c) { PlayColorChange(g, c); }));
    keep(E::AttackedEvent.Subscribe([this](const std::string& g, bool s, ElementEnum e) { BeAttackedBySoldier(g, s, e); }));
    keep(E::PlayTargetMoveEvent.Subscribe([this](const std::string& g, bool f) { PlayTargetMove(g, f); }));
    keep(E::RefreshWeakPointEvent.Subscribe([this](const std::string& g, int32_t i) { RefreshWeakPoint(g, i); }));
    keep(E::RefreshStunnedStateEvent.Subscribe([this](const std::string& g, bool s) { RefreshStunnedState(g, s); }));
    keep(E::TriggerTalentSkillEvent.Subscribe(
        [this](const std::string& g, const std::string& t) { TriggerTalentSkill(g, t); }));
    keep(BattleUnitModelViewObject::AttrValueChangeEvent.Subscribe(
        [this](const std::string& a, const std::string& g) { OnAttrValueChange(a, g); }));
    keep(::Clickable::ClickEvent.Subscribe([this](::Clickable* c) { MonsterClick(c); }));
    keep(::Clickable::LongPressEvent.Subscribe([this](::Clickable* c) { MonsterLongPress(c); }));
    keep(GateView::SelectItemChangeAction.Subscribe([this] { SelectItemChange(); }));
    keep(GateView::DespawnPawnsOrMonsterEvent.Subscribe([] { DespawnMonster(); }));
    keep(EventsPoster::Event.Subscribe(
        [this](EventsPoster* p, EventEnum k, const std::string& d) { EffectPostEvent(p, k, d); }));
    // A reused view may have been put away while stunned, so the text is hidden at each start.
    if (engine::Node* text = StunnedTextContent.Get()) text->SetActive(false);
}

// Ends the pending death check, returns the borrowed nodes and drops the mirror. The body stays
// attached; the next SetData hands a skeleton body back to the pool.
void MonsterView::OnDisable() {
    ViewBaseComponent::OnDisable();
    _checkDeadRoutine.Stop();
    // Events are cut off before the parts are returned, so no handler works on a view that is half
    // taken down.
    _subscriptions.clear();
    ReturnBar();
    // The skeleton's material is put back to white, or a pooled body could bring its last colour
    // to the next monster.
    if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get())
        if (tint->SkeletonMaterial) tint->SkeletonMaterial->SetColor(ColorSpriteImageSkeleton::ColorProperty, kWhite);
    ResetSelfExplosionColor();
    ReturnBottomLight();
    _lastElementEnum = ElementEnum::None;
    for (const engine::NodeRef& effect : _effectHashSet) ReturnToPool(effect.Get());
    _effectHashSet.clear();
    // Left running, the removal would take away whichever enemy the reused view shows next.
    Kill(_despawnSelfTween);
    Kill(_flyItemTween);
    // Without a mirror the next SetData creates a new one even when it is called without a reset,
    // as SpawnMonsterView does.
    ModelView().ClearData();
}

void MonsterView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MonsterView>("MonsterView", engine::PhaseEndOfFrame);
    engine::AddField(type, "BodyRoot", &MonsterView::BodyRoot);
    engine::AddField(type, "SelectEffect", &MonsterView::SelectEffect);
    engine::AddField(type, "ItemCircle", &MonsterView::ItemCircle);
    engine::AddField(type, "Clickable", &MonsterView::Clickable);
    engine::AddField(type, "HpInfoPoint", &MonsterView::HpInfoPoint);
    engine::AddField(type, "NormalMonsterTop", &MonsterView::NormalMonsterTop);
    engine::AddField(type, "NormalMonsterCenter", &MonsterView::NormalMonsterCenter);
    engine::AddField(type, "NormalMonsterBottom", &MonsterView::NormalMonsterBottom);
    engine::AddField(type, "WeakPoint", &MonsterView::WeakPoint);
    engine::AddField(type, "WeakPointAnimator", &MonsterView::WeakPointAnimator);
    engine::AddField(type, "StunnedTextContent", &MonsterView::StunnedTextContent);
    engine::AddField(type, "TitanBottomCircleScale", &MonsterView::TitanBottomCircleScale);
    engine::AddField(type, "BattleTalentEffect", &MonsterView::BattleTalentEffect);
}

// ---- Tutorial lookup.

void MonsterRootHandler::RegisterType() {
    engine::ComponentRegistry::Instance().Register<MonsterRootHandler>("MonsterRootHandler", engine::PhaseNone);
}

// The index counts the shown monsters, so it shifts when one is removed, and a revived monster is
// found at the end. An index out of range or a destroyed view gives null.
engine::Node* MonsterRootHandler::GetNodeByIndex(int32_t index, const std::string&) const {
    if (index < 0 || static_cast<size_t>(index) >= MonsterView::MonsterViews.size()) return nullptr;
    MonsterView* view = MonsterView::MonsterViews[static_cast<size_t>(index)].Get();
    return view ? view->GetNode() : nullptr;
}

// Phase 0 means a body without fill. denorm_min is the smallest positive float, so the comparison
// holds for zero alone; a phase of 0.5 gives Normal false and an Intensity of 0.5.
void MonsterView::SetFillColor(const engine::Color& color, float fillPhase, ColorSpriteImageSkeleton& component) {
    component.Normal = std::fabs(fillPhase) < std::numeric_limits<float>::denorm_min();
    component.SetColor(color);
    component.Intensity = fillPhase;
}

// Replaces the tween in the caller's variable by a sequence that plays the record's steps one
// after another, each blending from ColorA to ColorB. Taking the variable by reference is what
// lets a new flash cut off the previous one.
void MonsterView::ChangeColor(engine::TweenPtr& sequence, const GdsColorChange& gdsColorChange,
                              ColorSpriteImageSkeleton& component) {
    if (sequence) sequence->Kill();
    auto made = engine::Tweens::NewSequence();
    sequence = made;
    engine::Ref<ColorSpriteImageSkeleton> target(&component);
    // Start time of the next step, the sum of the durations before it: steps of 0.1 s and 0.2 s
    // start at 0 and 0.1. A skipped step adds nothing, so the following one moves up.
    double start = 0;
    const auto* colors = GdsManager::IdColorDictionary.get();
    for (const auto& step : gdsColorChange.Colors) {
        if (!step) continue;
        const GdsColor* a = nullptr;
        const GdsColor* b = nullptr;
        // ColorB is looked up only once ColorA has been found, so the message below names the
        // first colour that is missing.
        if (colors) colors->TryGetValue(step->ColorA, a);
        if (colors && a) colors->TryGetValue(step->ColorB, b);
        if (!a || !b) {
            // A colour the table lacks is logged with the table's own error and its step left out, instead of
            // raising that error: the flash plays from the battle events' handlers, where an error would cut off
            // the other units' handlers of the same event and the presentation step that posted it.
            engine::Log::Error("Colour change " + gdsColorChange.Id +
                               " skips a step: " + GdsNotFoundMessage(!a ? step->ColorA : step->ColorB));
            continue;
        }
        const engine::Color colorA = ColorUtil::ParseHexToColor(a->Color);
        const engine::Color colorB = ColorUtil::ParseHexToColor(b->Color);
        // The flag of each colour becomes one end of the fill: from a colour without it to one
        // with it the intensity runs from 0 to 1 and is 0.5 halfway.
        const float startIntensity = a->ChangeIntensity ? 1.0f : 0.0f;
        const float endIntensity = b->ChangeIntensity ? 1.0f : 0.0f;
        const double duration = GdsColorChange::StepSeconds(step->Duration);
        // Progress of this step alone. It is shared by getter and setter, which outlive this pass
        // of the loop.
        auto t = std::make_shared<float>(0.0f);
        auto tween = engine::Tweens::To<float>(
            [t] { return *t; },
            [t, target, colorA, colorB, startIntensity, endIntensity](const float& value) {
                *t = value;
                // The tint may be destroyed while the flash runs; the step then counts on without
                // drawing.
                ColorSpriteImageSkeleton* tint = target.Get();
                if (!tint) return;
                // Clamped so that a value beyond the range cannot push a channel past its end
                // colours. With red going from 1 to 0, a p of 0.25 gives 0.75.
                const float p = std::clamp(value, 0.0f, 1.0f);
                const engine::Color color{colorA.r + (colorB.r - colorA.r) * p, colorA.g + (colorB.g - colorA.g) * p,
                                          colorA.b + (colorB.b - colorA.b) * p, colorA.a + (colorB.a - colorA.a) * p};
                SetFillColor(color, startIntensity + p * (endIntensity - startIntensity), *tint);
            },
            1.0f, duration);
        made->Insert(start, tween);
        start += duration;
    }
}
