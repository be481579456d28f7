#pragma once
// The view of one board cell's pawn: a pooled scene component bound to a cell and to the pawn the battle
// model holds there. So far its binding and board index (what the gate view's registry needs), the soldier
// lists the gate view's reset stops, and its static events; the looks and touch input come later.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/model/units/ActionResult.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class NewAttackResult;
class PawnElement;

class PawnView : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerClickHandler {
public:
    // ---- Binding and registry.
    // The centre cell's offsets in the board frame.
    static constexpr int32_t HalfWidth = 3;
    static constexpr int32_t HalfHeight = 2;
    // Rows below its cell where a view bound without refreshPosition waits to enter.
    static constexpr int32_t EnterRowsBelow = 5;

    // Binds the view to the cell and the pawn, places it on the cell (refreshPosition) or EnterRowsBelow rows
    // below it, and registers it with the gate view under its index.
    void SetData(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement, bool refreshPosition);
    // Places the view deltaY rows below its cell: (D (x - 3), D (2 - y - deltaY), 0) with D the pawn distance.
    void SetLocalPosition(int32_t deltaY);
    // x + 7y of its cell.
    int32_t Index() const { return _x + 7 * _y; }
    int32_t X() const { return _x; }
    int32_t Y() const { return _y; }
    const std::shared_ptr<::PawnElement>& PawnElement() const { return _pawnElement; }
    bool RefreshPosition() const { return _refreshPosition; }

    // ---- Touch input.
    // The board is idle, not masked and the fight goes on; the auto-fight and the log replay wait for it too.
    static bool CanOperateWhileAutoFight();
    // CanOperateWhileAutoFight, no touch over the interface and no replay playing.
    static bool CanOperate();
    // The selected cell's index, -1 for none. Setting another value raises _selectedIndexChangedEvent.
    static int32_t SelectedIndex() { return _selectedIndex; }
    static void SetSelectedIndex(int32_t value);
    // The drag distance in screen pixels that asks for a swap: the screen width / 14, taken at its first use.
    static int32_t ScreenMoveDelta();
    // Raised after SelectedIndex changes.
    static inline Event<> _selectedIndexChangedEvent;
    // The two cells (x0, y0, x1, y1) of a swap the model refused: the moved pawn's first.
    static inline Event<int32_t, int32_t, int32_t, int32_t> _exchangeFailEvent;

    // Membership in GateView::BusyPawnViews.
    bool IsBusy() const;
    void SetIsBusy(bool value);
    // Moves the view to another cell in the bookkeeping only and registers it there with the gate view.
    void SetXy(int32_t x, int32_t y);
    // Clears the selection and asks the model for a swap with the neighbour at (x + dx, y + dy); nothing is
    // sent for a neighbour off the board. A refused swap plays "MoveError" and raises _exchangeFailEvent.
    void TryExchange(int32_t dx, int32_t dy);

    // Press, drag and tap of a touch on the pawn's collider (screen pixels, y upwards).
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    // The touch statics' part of ResetStaticFields.
    static void ResetTouchStaticFields();

    static inline int32_t _selectedIndex = -1;
    static inline std::optional<int32_t> _screenMoveDelta;
    // Where the current press started, and whether it may still become a swap.
    engine::Vector2 _beginDragPosition{};
    bool _beginDrag = false;

public:
    // ---- Soldiers in flight, stopped and returned by the gate view's reset.
    // The running soldier animations (appear sequences and flights).
    static inline std::vector<engine::TweenPtr> SoldierTweenList;
    // The soldier figures in flight, returned to the pool when they arrive.
    static inline std::vector<engine::NodeRef> SoldierTransformList;

    // ---- Soldiers: the figure an eliminated pawn sends up to its target, which delivers the pawn's results
    // on arrival. A soldier keeps everything it needs from its launch on: its pawn view goes back to the pool
    // and may show another pawn before the soldier arrives.

    // The colour of a figure's sprites before it comes into view.
    static constexpr engine::Color _transparentWhite{1, 1, 1, 0};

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
        // World position at the launch, where a soldier without a figure delivers.
        engine::Vector3 LaunchPosition{};
        // The fade-out of a soldier without a target, stopped when it arrives.
        engine::TweenPtr Fade;
        // World height at the launch, target height, start speed, acceleration, top speed and flight time.
        float StartY = 0;
        float TargetY = 0;
        float U = 0;
        float A = 0;
        float V = 0;
        float T = 0;
    };

    // Height of row y in the board frame: D (2 - y), D the pawn distance.
    static float GetLocalPositionY(int32_t y);
    // The top speed of a combo step: SpeedMax + TroopComboAcc * combo.
    static float GetSpeedMax(int32_t combo);
    // Time to cover distance s starting at speed u, accelerating by a up to the top speed v, then keeping v.
    // An acceleration of 0 or less keeps the start speed (a soldier that cannot move at all arrives at once); a
    // top speed of 0 or less leaves the acceleration uncapped.
    static float GetMoveTime(float u, float s, float a, float v);
    // Distance covered after time t under the same motion.
    static float GetMoveDistance(float u, float a, float v, float t);

    // Launches the soldier of the view's pawn with its attack result, the number of pawns eliminated together
    // and the combo number; the result is also kept as the view's last.
    void MoveUpSoldier(const std::shared_ptr<NewAttackResult>& attackResult, int32_t eliminateCount,
                       int32_t comboCount);
    // Launches a soldier from a world position: takes its figure of the pawn's colour, works out its target
    // height and motion, and starts its appear sequence and flight; on arrival the soldier delivers the attack
    // result and goes back to the pool. An enemy target of a monster type outside 1 to 7 raises an
    // argument-out-of-range error before anything is taken.
    static void LaunchSoldier(Soldier soldier, const engine::Vector3& worldPosition);
    // Plays one result of an arriving soldier; colour is the pawn's for hits and mana, None for the rest.
    static void ProcessSoldierActionResult(const std::shared_ptr<ActionResult>& result, ElementEnum colour,
                                           const Soldier& soldier);

    // ---- Static events.
    // guid, mana change.
    static inline Event<const std::string&, int32_t> WarriorManaChangeEvent;
    // A soldier that hits nothing arrived at this world position.
    static inline Event<engine::Vector3> PlayPawnHitEmptyEffectEvent;

    static void ResetStaticFields();

private:
    // The delivery on arrival, in its fixed order of lists.
    static void DeliverSoldierResults(const Soldier& soldier);
    static void StartSoldierFlight(const std::shared_ptr<Soldier>& soldier);

    // The attack result of the view's last elimination.
    std::shared_ptr<NewAttackResult> _attackResult;
    int32_t _x = 0;
    int32_t _y = 0;
    bool _refreshPosition = false;
    std::shared_ptr<::PawnElement> _pawnElement;
};
