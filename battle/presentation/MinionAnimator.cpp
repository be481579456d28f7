/*
 * Plays a minion's attack, hurt and death states and passes its Colorize value on to the icon's
 * material. Init loads the shader asynchronously and gives the icon its material; from then on
 * OnLateUpdate forwards changes of Colorize. Until the shader has arrived, such changes have no
 * visible effect.
 */
#include "battle/presentation/MinionAnimator.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"
#include "startup/assets/AssetBundleManager.h"

void MinionAnimator::Init() {
    engine::Image* icon = MinionIcon.Get();
    if (!icon) return;
    engine::Ref<MinionAnimator> self(this);
    AssetBundleManager::LoadAsync<engine::Shader>(
        ShaderPath,
        AssetBundleManager::LoadComplete<engine::Shader>(
            [self](const std::string&, std::shared_ptr<engine::Shader> shader) {
                // The component or its icon may be gone by the time the load completes, so both
                // are fetched again through the Ref.
                MinionAnimator* animator = self.Get();
                engine::Image* image = animator ? animator->MinionIcon.Get() : nullptr;
                if (!shader || !image) return;
                // Each icon gets a material of its own, so tinting one minion leaves the others
                // unchanged.
                image->material = std::make_shared<engine::Material>(*shader);
                // Field, last sent value and shader property start equal at 0; a Colorize set
                // during loading is discarded.
                animator->Colorize = 0;
                animator->_lastColorize = 0;
                image->material->SetFloat(ColorizeProperty, 0);
            }),
        icon);
}

void MinionAnimator::Play(const char* state) {
    if (engine::Animator* animator = Animator.Get()) animator->Play(state);
}

void MinionAnimator::PlayHeroNormalAttack() { Play(HeroAttackState); }
void MinionAnimator::PlayEnemyNormalAttack() { Play(EnemyAttackState); }
void MinionAnimator::PlayHurt() { Play(HurtState); }
void MinionAnimator::PlayDead() { Play(DeadState); }

void MinionAnimator::OnLateUpdate() {
    // The threshold is the smallest positive float, so practically any change counts and only an
    // unchanged value skips the material write.
    if (std::fabs(Colorize - _lastColorize) <= std::numeric_limits<float>::denorm_min()) return;
    engine::Image* icon = MinionIcon.Get();
    if (icon && icon->material) icon->material->SetFloat(ColorizeProperty, Colorize);
    _lastColorize = Colorize;
}

void MinionAnimator::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MinionAnimator>("MinionAnimator",
                                                                               engine::PhaseLateUpdate);
    engine::AddField(type, "MinionIcon", &MinionAnimator::MinionIcon);
    engine::AddField(type, "Animator", &MinionAnimator::Animator);
    engine::AddField(type, "Colorize", &MinionAnimator::Colorize);
}
