#pragma once
// The view of one board cell's pawn: a pooled scene component bound to a cell and to the pawn the battle
// model holds there. It plays what the presentation queue announces for its cell (entry, swaps, refused
// swaps, eliminations with their soldiers, falls, rearrangement, colour, blur, selection and hint looks) and
// is busy in the gate view's set while one of its animations runs.

#include <cstdint>
#include <functional>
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
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tween.h"

class BattlePaceSetting;
class NewAttackResult;
class PawnElement;
class PawnEliminateInfo;
struct FallInfo;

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

    // ---- Looks and animations.
    // Alpha of a blurred pawn's sprite.
    static constexpr float BlurAlpha = 0.5f;
    // Rows below its cell where a view starts its entry: its row plus this many.
    static constexpr int32_t EnterExtraRows = 10;
    // Bomb blast: the picture goes this long after the fire starts, and comes back this long after that.
    static constexpr float BombHideDelay = 0.27f;
    static constexpr float BombRestoreDelay = 0.92f;

    // The picture of a normal pawn (on a child node, which the elimination look replaces).
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    // Elimination looks, one per colour (entry = colour - 1).
    std::vector<engine::NodeRef> DeleteEffects;
    engine::NodeRef SelectedFrameNode;
    // Looks of a bomb, a gem, a gem with food status and a bomb with food status.
    engine::NodeRef BombsRoot;
    engine::NodeRef GemsRoot;
    engine::NodeRef CakeRoot;
    engine::NodeRef DumplingRoot;
    // The colour variants under each of those roots (entry = colour - 1).
    std::vector<engine::NodeRef> GemObjects;
    std::vector<engine::NodeRef> BombObjects;
    std::vector<engine::NodeRef> CakeObjects;
    std::vector<engine::NodeRef> DumplingObjects;
    engine::NodeRef BlurEffectRoot;

    // Registers the component type with its template fields.
    static void RegisterType();

    // The battle pace record, or one of zeros while the settings carry none.
    static const BattlePaceSetting& Pace();

    // Local position of cell (x, y) under the board root: (D (x - 3), D (2 - y), 0), D the pawn distance.
    static engine::Vector3 GetLocalPosition(int32_t x, int32_t y);

    // Binds the view to the pawn the battle model holds at the cell; nothing for an empty cell or one off the
    // board.
    void SetData(int32_t x, int32_t y, bool refreshPosition);
    // Normal: the picture shown and every elimination look hidden; else the picture hidden and only the
    // elimination look of the pawn's colour shown.
    void SetNormalState(bool normal);
    // Stops the hint pulse, and stops and forgets the entry and elimination animations still running.
    void ClearTweens();
    // Called by the gate view's reset: the elimination timers of every view started before it (a bomb's fire
    // and looks, a gem's lightning, a special pawn's skill) do nothing when they fire, so that they cannot act
    // on the battle that follows; a bomb's fire already shown still goes back to the pool.
    static void DropEliminationTimers() { ++_eliminationGeneration; }

    float Alpha() const { return _alpha; }
    const engine::TweenPtr& HintSequence() const { return _hintSequence; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The handlers of the static events, subscribed at creation; each acts only under its condition.
    void ExchangeFailEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void ExchangeSuccessEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void PawnsEliminateEvent(const std::shared_ptr<PawnEliminateInfo>& info, float delay, float maxDelay,
                             int32_t eliminateCount, int32_t comboCount);
    void PawnsFallEvent(const FallInfo& fallInfo);
    void PawnsRearrangeEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void PawnsGenerateEvent(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement);
    void PawnsEnterEvent();
    void RefreshPawnEvent(int32_t index);
    void DespawnPawnsEvent();
    void PawnChangeColorEvent(const engine::Color& color);
    void StartHintEvent(int32_t x, int32_t y);
    void StopHintEvent();
    void ResponseSelectedIndexChangedEvent();

    // The swap of the views at both cells, or its refusal: to the other cell, and back after a pause.
    void ExchangeEvent(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool success);
    // The special looks of a bomb or gem, each root with the variant of the pawn's colour.
    void ShowBombOrGem();
    static void ActiveIndexNode(const std::vector<engine::NodeRef>& nodes, int32_t activeIndex);
    // The bomb's fire at the cell, then its picture gone and back.
    void PlayBombBlast(float delay);
    // The skill of an eliminated special pawn after the wait.
    void PlayPawnSkillAfter(const std::shared_ptr<PawnEliminateInfo>& info, float wait);
    bool AtCell(int32_t x, int32_t y) const { return _x == x && _y == y; }
    // Whether (x, y) is a cell of the board.
    static bool OnBoard(int32_t x, int32_t y);
    // The entry of the pawn's colour in the per-colour lists (colour - 1); -1 without a pawn.
    static int32_t ColourIndex(const ::PawnElement* pawnElement);
    bool IsActive() const;
    void SetSpriteColor(const engine::Color& color);
    void ReturnToPool();
    static void KillTween(engine::TweenPtr& tween);
    // The renderer's address of the pawn's loaded picture (its sheet, with the sprite's name in brackets when
    // that is not the sheet's last path segment); empty while it has not loaded.
    static engine::AssetRef PawnPicture(const ::PawnElement& pawnElement);
    // A tween that moves the view's local height to row y.
    engine::TweenPtr MoveToRow(int32_t y, double duration);

    float _alpha = 1;
    engine::TweenPtr _hintSequence;
    engine::TweenPtr _enterTween;
    engine::TweenPtr _waitToEliminateTween;
    engine::TweenPtr _afterEliminateDeleteSelfTween;
    // Counts the bindings, so that a bomb's timers do not touch a pawn bound after it.
    uint64_t _binding = 0;
    // Stepped by DropEliminationTimers; an elimination timer acts only while it is the one it started under.
    static inline uint64_t _eliminationGeneration = 0;
    // A delayed call of the elimination, dropped when DropEliminationTimers runs before it fires.
    void DelayEliminationCall(double seconds, std::function<void()> action);
    // The handlers subscribed at creation; dropping them removes them.
    std::vector<std::shared_ptr<void>> _subscriptions;

public:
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
