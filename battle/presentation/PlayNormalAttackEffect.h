#pragma once
// The slash of a monster's or a minion's normal attack: one pooled effect node per attacker in the attacker's
// colour, turned toward the unit it hits, played once and hidden again.

#include <cstdint>
#include <memory>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class NewAttackResult;
namespace engine {
class Node;
}

class PlayNormalAttackEffect : public engine::Component {
public:
    // Takes a new effect node of the colour under the parent (inactive, half scale, at the local position);
    // None or an unknown colour leaves the attacker without a node.
    void Init(ElementEnum element, engine::Node* parent, engine::Vector3 localPosition);
    void SetScale(engine::Vector3 scale);
    // Turns the node from the attacker (a minion's owner for a minion) toward the unit of the last Health
    // entry of the attack and plays it; without a node the error is logged and nothing shows.
    void Play(const std::shared_ptr<NewAttackResult>& attackResult);
    // Returns the node to the pool.
    void Dispose();
    // Hides the node and restores its rotation once the animation of its first child has played through.
    engine::Routine NormalAttackAnimFinish(engine::NodeRef node, engine::Quaternion rotation);

    engine::Node* AttackEffect() const { return _attackEffect.Get(); }

    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    engine::NodeRef _attackEffect;
    ElementEnum _attackerElement = ElementEnum::None;
};
