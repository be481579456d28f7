#pragma once
// One minion card: its icon, its own health bar counted by the card itself, its hit, attack and death
// animations and the slash effect of its colour. Made and removed by the owner's MinionViewManager.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Minion;
class MinionAnimator;
class MinionViewManager;
class NewAttackResult;
class PlayNormalAttackEffect;
namespace engine {
class Image;
class Slider;
}  // namespace engine

class MinionView : public engine::Component {
public:
    static constexpr const char* EnemyHpFillPath = "BattleCommon/Sprites/MinionHpFill1";

    // Template data.
    engine::Ref<engine::Slider> HpSlider;
    engine::Ref<engine::Image> HpBar;
    engine::Ref<engine::Image> Icon;
    engine::Ref<::PlayNormalAttackEffect> NormalAttackEffect;
    engine::Ref<MinionAnimator> Animator;

    std::shared_ptr<::Minion> Minion;
    // The card's own health, from the minion's maximum health down.
    int32_t CurrentHp = 0;
    engine::Ref<::MinionViewManager> MinionViewManager;

    void Init(const std::shared_ptr<::Minion>& minion, ::MinionViewManager& manager);
    // Absorbs a loss up to the card's health and returns the rest (0 or negative); a gain, or a card at 0,
    // passes the delta unchanged.
    int32_t ChangeHealth(int32_t delta);
    // The minion's own normal attack (no skill): its side's attack animation and the slash.
    void AttackEvent(const std::shared_ptr<NewAttackResult>& attackResult);
    void PlayTargetMove(const std::string& guid, bool moveForward);
    void RemoveMinion();
    // The end of the death animation: the card goes.
    void OnDeadAniFinish();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayAttack();
    bool OwnerIsEnemy() const;

    std::vector<std::shared_ptr<void>> _subscriptions;
};
