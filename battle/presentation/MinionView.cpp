/*
 * Shows one minion and keeps its own count of health. Init binds minion and manager and starts the
 * loads; after that the manager feeds losses through ChangeHealth, while attack events reach the
 * card through the subscriptions made in OnEnable. A card at 0 health leaves the manager's list at
 * once but stays on screen until the death animation calls OnDeadAniFinish. The manager is held by
 * reference and checked at each use, as it may go before the card.
 */
#include "battle/presentation/MinionView.h"

#include <algorithm>

#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/MinionAnimator.h"
#include "battle/presentation/MinionViewManager.h"
#include "battle/presentation/PlayNormalAttackEffect.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/skills/GdsMinion.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "ui/facade/ViewHelper.h"

namespace {

// The reference rather than the pointer goes into the callback, since the image may be destroyed
// before the sprite arrives. An empty path keeps the present sprite.
void SetSprite(const engine::Ref<engine::Image>& ref, const std::string& path) {
    engine::Image* image = ref.Get();
    if (!image || path.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [ref](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* target = ref.Get()) target->sprite = sprite;
        },
        image);
}

// The battle scene's view among the active scene's root objects.
BattleSceneView* SceneView() {
    engine::Engine* engine = engine::Engine::Current();
    engine::Scene* scene = engine ? engine->ActiveScene() : nullptr;
    if (!scene) return nullptr;
    for (engine::Node* root : scene->RootNodes())
        if (auto* view = root->GetComponent<BattleSceneView>()) return view;
    return nullptr;
}

}  // namespace

// The health count starts at the maximum, not at the minion's current health, and the bar is full
// to match. What follows the fill colour only places the slash effect and is skipped if layer,
// effect or minion is absent.
void MinionView::Init(const std::shared_ptr<::Minion>& minion, ::MinionViewManager& manager) {
    Minion = minion;
    MinionViewManager = &manager;
    if (minion && minion->Gds) SetSprite(Icon, minion->Gds->Icon);
    CurrentHp = minion ? static_cast<int32_t>(minion->MaxHealth()) : 0;
    if (engine::Slider* slider = HpSlider.Get()) slider->SetValue(1);
    if (MinionAnimator* animator = Animator.Get()) animator->Init();
    if (OwnerIsEnemy()) SetSprite(HpBar, EnemyHpFillPath);
    // The slash starts below the card: the card's interface position taken to the scene, in the layer's x.
    BattleSceneView* scene = SceneView();
    engine::Node* layer = scene ? scene->AttackEffectLayer.Get() : nullptr;
    PlayNormalAttackEffect* effect = NormalAttackEffect.Get();
    if (!layer || !effect || !minion) return;
    engine::Vector3 world = GetNode()->Rect().Position();
    engine::Camera* uiCamera = ViewHelper::UiCamera();
    engine::Camera* sceneCamera = ViewHelper::SceneCamera();
    if (uiCamera && sceneCamera) {
        // The card lives in the interface and the slash in the scene, so the point goes through
        // the screen to change cameras. z is then set to 0 to drop the interface camera's depth,
        // which means nothing to the scene camera.
        engine::Vector3 screen = uiCamera->WorldToScreenPoint(world);
        screen.z = 0;
        world = sceneCamera->ScreenToWorldPoint(screen);
    }
    const float x = layer->Rect().InverseTransformPoint(world).x;
    effect->Init(minion->Element(), layer, {x, 0, 0});
}

bool MinionView::OwnerIsEnemy() const { return Minion && Minion->Owner && Minion->Owner->IsEnemy(); }

// With 20 health a delta of -5 leaves 15 and returns 0; a delta of -50 leaves 0 and returns -30
// for the next card or the owner.
int32_t MinionView::ChangeHealth(int32_t delta) {
    if (delta >= 0 || CurrentHp <= 0) return delta;
    CurrentHp += delta;
    const int32_t remainder = std::min(CurrentHp, 0);
    CurrentHp = std::max(0, CurrentHp);
    // A maximum of 0 would mean a division by zero, so the bar is simply empty then.
    const int64_t maxHealth = Minion ? Minion->MaxHealth() : 0;
    if (engine::Slider* slider = HpSlider.Get())
        slider->SetValue(maxHealth > 0 ? static_cast<float>(CurrentHp) / static_cast<float>(maxHealth) : 0.0f);
    MinionAnimator* animator = Animator.Get();
    if (CurrentHp < 1) {
        // Taken from the list before the animation starts, so a dying card absorbs no further
        // losses and gets no new place in the order.
        if (::MinionViewManager* manager = MinionViewManager.Get()) manager->Forget(this);
        if (animator) animator->PlayDead();
    } else if (animator) {
        animator->PlayHurt();
    }
    return remainder;
}

void MinionView::PlayAttack() {
    MinionAnimator* animator = Animator.Get();
    if (!animator) return;
    if (OwnerIsEnemy())
        animator->PlayEnemyNormalAttack();
    else
        animator->PlayHeroNormalAttack();
}

// Attack events go out to each enabled card; the one whose minion has the attacker's guid answers,
// and skill attacks are left out.
void MinionView::AttackEvent(const std::shared_ptr<NewAttackResult>& attackResult) {
    if (!attackResult || !Minion || attackResult->Skill) return;
    const auto* attacker = dynamic_cast<const BattleUnit*>(attackResult->Attacker.get());
    if (!attacker || attacker->Guid != Minion->Guid) return;
    PlayAttack();
    if (PlayNormalAttackEffect* effect = NormalAttackEffect.Get()) effect->Play(attackResult);
}

void MinionView::PlayTargetMove(const std::string& guid, bool /*moveForward*/) {
    if (Minion && guid == Minion->Guid) PlayAttack();
}

void MinionView::RemoveMinion() {
    if (::MinionViewManager* manager = MinionViewManager.Get()) manager->Forget(this);
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(GetNode());
}

void MinionView::OnDeadAniFinish() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(GetNode());
}

void MinionView::OnEnable() {
    // shared_ptr<void> keeps subscriptions of different types in one list and still destroys each
    // with its own type.
    auto keep = [this](auto subscription) {
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    keep(AbstractBattleViewEvent::AttackEvent.Subscribe(
        [this](const std::shared_ptr<NewAttackResult>& r) { AttackEvent(r); }));
    keep(AbstractBattleViewEvent::PlayTargetMoveEvent.Subscribe(
        [this](const std::string& g, bool f) { PlayTargetMove(g, f); }));
}

void MinionView::OnDisable() {
    // Released first, so no event reaches the card while it is being removed.
    _subscriptions.clear();
    // A disabled card does not come back: it leaves its manager and goes.
    if (::MinionViewManager* manager = MinionViewManager.Get()) manager->Forget(this);
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(GetNode());
}

void MinionView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MinionView>(ViewHelper::MinionViewType,
                                                                           engine::PhaseNone);
    engine::AddField(type, "HpSlider", &MinionView::HpSlider);
    engine::AddField(type, "HpBar", &MinionView::HpBar);
    engine::AddField(type, "Icon", &MinionView::Icon);
    engine::AddField(type, "NormalAttackEffect", &MinionView::NormalAttackEffect);
    engine::AddField(type, "Animator", &MinionView::Animator);
    // The card's death animation ends with this call, which removes the card.
    engine::AddMethod(type, "OnDeadAniFinish", &MinionView::OnDeadAniFinish);
}
