#pragma once
// The presentation event of a hero's skill ("S"): the board mask goes up, the skill's playback starts and the
// tutorial hears HeroAttackOver once it has finished. Without auto-fight the event lets the next step start
// while the effects still play; with auto-fight it holds the queue until no skill effect plays.
//
// Also here: the rule by which a skill effect, a normal attack effect or an effect anchor finds the world
// position of a battle unit. Hero cards stand on the interface canvas and monster views in the battle scene,
// so a hero's anchor is taken through the interface camera to the screen and back through the scene camera
// into the scene.

#include <memory>

#include "battle/presentation/AbstractBattleViewEvent.h"
#include "platform/engine/Geometry.h"

class BattleUnit;
enum class GdsEnumSkillStretchType : int32_t;
enum class GdsEnumSkillTemplateAlignment : int32_t;
namespace engine {
class Node;
}

class HeroSkillBattleViewEvent : public AbstractBattleViewEvent {
public:
    // The announced skill result; null (nothing to play) when the step carried none.
    explicit HeroSkillBattleViewEvent(const std::shared_ptr<NewAttackResult>* attackResult)
        : _attackResult(attackResult ? *attackResult : nullptr) {}

    void BeginProcess() override;
    // With auto-fight on when the event began: waits until PlayingSkillEffectCount is 0; then the common ending.
    engine::Routine FinishProcess() override;

    // A minion stands for its owner (zero without one); a hero gives its card's body point for the centre
    // alignments, head point for the top ones, foot point for the bottom ones and the card itself otherwise,
    // taken to the scene; an enemy gives its monster view's start point for the alignment; anything else, or a
    // unit without a view, gives the zero vector.
    static engine::Vector3 GetBattleUnitStartPosition(const BattleUnit* unit, GdsEnumSkillTemplateAlignment alignment);
    // As the start position, with the hero's foot, body and head points for ToTargetBottom, ToTargetCenter and
    // ToTargetTop and the card itself for the other stretch types, and the monster view's end point.
    static engine::Vector3 GetBattleUnitEndPosition(const BattleUnit* unit, GdsEnumSkillStretchType stretchType);
    // Moves the node to the unit's start position for the alignment, at depth 0.
    static void SetEffectStartPositionToTarget(engine::Node& transform, const BattleUnit* unit,
                                               GdsEnumSkillTemplateAlignment alignment);
    // A point of the interface taken to the scene: through the interface camera to the screen, back through the
    // scene camera.
    static engine::Vector3 UiToScenePosition(engine::Vector3 uiWorld);

private:
    std::shared_ptr<NewAttackResult> _attackResult;
    bool _waitForEffects = false;
};
