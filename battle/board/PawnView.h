#pragma once
// The view of one board cell's pawn. So far only its static mana event, which the presentation of mana
// results raises and the unit bars listen to; the pawn views themselves come with the board presenter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/model/units/ActionResult.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class NewAttackResult;
namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class PawnView {
public:
    // guid, mana change.
    static inline Event<const std::string&, int32_t> WarriorManaChangeEvent;

    // ---- Soldiers: the figure an eliminated pawn sends up to its target, which delivers the pawn's results
    // on arrival. A soldier keeps everything it needs from its launch on: its pawn view goes back to the pool
    // and may show another pawn before the soldier arrives.

    // The colour of a figure's sprites before it comes into view.
    static constexpr engine::Color _transparentWhite{1, 1, 1, 0};
    // The running soldier animations (appear sequences and flights).
    static inline std::vector<engine::TweenPtr> SoldierTweenList;
    // The soldier figures in flight, returned to the pool when they arrive.
    static inline std::vector<engine::NodeRef> SoldierTransformList;
    // A soldier that hits nothing arrived at this world position.
    static inline Event<engine::Vector3> PlayPawnHitEmptyEffectEvent;

    // What one soldier carries from its launch to its arrival.
    struct Soldier {
        engine::NodeRef Figure;
        // The pawn's column and row, and its colour.
        int32_t X = 0;
        int32_t Y = 0;
        ElementEnum Colour = ElementEnum::None;
        std::shared_ptr<NewAttackResult> AttackResult;
        int32_t EliminateCount = 0;
        int32_t ComboCount = 0;
        // World height at the launch, target height, start speed, acceleration, top speed and flight time.
        float StartY = 0;
        float TargetY = 0;
        float U = 0;
        float A = 0;
        float V = 0;
        float T = 0;
    };

    // The top speed of a combo step: SpeedMax + TroopComboAcc * combo.
    static float GetSpeedMax(int32_t combo);
    // Height of row y in the board frame: D (2 - y), D the pawn distance.
    static float GetLocalPositionY(int32_t y);
    // Time to cover distance s starting at speed u, accelerating by a up to the top speed v, then keeping v.
    // An acceleration of 0 or less keeps the start speed (no distance is covered when that is 0 or less too).
    static float GetMoveTime(float u, float s, float a, float v);
    // Distance covered after time t under the same motion.
    static float GetMoveDistance(float u, float a, float v, float t);

    // Launches the soldier of a pawn at the given world position: takes its figure of the pawn's colour, works
    // out its target height and motion, and starts its appear sequence and flight; on arrival the soldier
    // delivers the attack result and goes back to the pool. An enemy target of a monster type outside 1 to 7
    // raises an argument-out-of-range error.
    static void LaunchSoldier(Soldier soldier, const engine::Vector3& worldPosition);
    // Plays one result of an arriving soldier; colour is the pawn's for hits and mana, None for the rest.
    static void ProcessSoldierActionResult(const std::shared_ptr<ActionResult>& result, ElementEnum colour,
                                           const Soldier& soldier);

    static void ResetStaticFields() {
        WarriorManaChangeEvent.Clear();
        PlayPawnHitEmptyEffectEvent.Clear();
    }

private:
    // The delivery on arrival, in its fixed order of lists.
    static void DeliverSoldierResults(const Soldier& soldier);
    static void StartSoldierFlight(const std::shared_ptr<Soldier>& soldier);
};
