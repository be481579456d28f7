#pragma once
// The animations of a minion card and the tint of its icon: the animations drive Colorize, and the value is
// written to the icon's material after every frame's updates in which it moved.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Image;
class Material;
}  // namespace engine

class MinionAnimator : public engine::Component {
public:
    static constexpr const char* ShaderPath = "Common/Shaders/MinionColorize";
    static constexpr const char* ColorizeProperty = "_Colorize";
    static constexpr const char* HeroAttackState = "HeroMinionAttack";
    static constexpr const char* EnemyAttackState = "EnemyMinionAttack";
    static constexpr const char* HurtState = "MinionHurt";
    static constexpr const char* DeadState = "MinionDead";

    engine::Ref<engine::Image> MinionIcon;
    engine::Ref<engine::Animator> Animator;
    // Tint amount, driven by the animations.
    float Colorize = 0;

    // Loads the tint shader; on arrival the icon gets a material of it with the tint at 0.
    void Init();
    void PlayHeroNormalAttack();
    void PlayEnemyNormalAttack();
    void PlayHurt();
    void PlayDead();

    static void RegisterType();

protected:
    void OnLateUpdate() override;

private:
    void Play(const char* state);

    float _lastColorize = 0;
};
