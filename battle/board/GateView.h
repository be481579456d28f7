#pragma once
// The presenter of the battle board: one scene component of the Battle scene. It keeps the presentation state
// that gates player input (the board state, the board mask), the set of pawn views still moving, the colour
// in which the pawns are drawn and the pacing values of the board animations. The statics are read by the
// pawn views, the HUD and the presentation events without a reference to the instance.
//
// So far: the instance, the pacing values the presentation events read, the board statics and the pawn
// colour; the pawn view registry, resources, items, waves and the battle result come with the board presenter.

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PawnView;

enum class PawnBoardStateEnum : int32_t {
    Generate = 0,
    Idle = 1,
    Rearrange = 2,
    Exchange = 3,
    Fill = 4,
    EliminateOrTrigger = 5,
    Null = 6,
};

class GateView : public engine::Component {
public:
    // ---- Scene settings (seconds, or scene units for the heights), with the defaults where a scene sets none.
    static constexpr float DefaultGemTriggerInterval = 1;
    static constexpr float DefaultSoldierMoveUpMaxY = 7;
    static constexpr float DefaultBeAttackedEffectShowDelay = 0.165f;
    // Delay between chained gem and bomb triggers.
    float GemTriggerIntervalField = DefaultGemTriggerInterval;
    // Highest y a soldier climbs to on its way to a target.
    float SoldierMoveUpMaxYField = DefaultSoldierMoveUpMaxY;
    // Delay before the hit effect shows on an attacked unit.
    float BeAttackedEffectShowDelayField = DefaultBeAttackedEffectShowDelay;

    // The scene's gate view from its creation on; null outside the battle scene.
    static GateView* Instance() { return _instance.Get(); }

    // The pacing values of the scene's instance, read at the moment of use; the defaults without one.
    static float GemTriggerInterval();
    static float SoldierMoveUpMaxY();
    static float BeAttackedEffectShowDelay();

    // ---- Board state.
    // What the board is doing; player input is accepted only in Idle.
    static inline ::PawnBoardStateEnum PawnBoardStateEnum = ::PawnBoardStateEnum::Null;
    // The battle has been decided.
    static inline bool IsWinOrLose = false;
    // A round settlement is being shown.
    static inline bool InRoundSettlementProcessing = false;
    // A wave change is running.
    static inline bool GotoNextWave = false;
    // Pawn views whose animation is still running (the views add and remove themselves).
    static inline std::unordered_set<const PawnView*> BusyPawnViews;

    // The board mask is raised: the player can do nothing on the board or with heroes, items or lord skills.
    static bool ActivePawnBoardMask() { return _activePawnBoardMask; }
    static void SetActivePawnBoardMask(bool value) { _activePawnBoardMask = value; }

    // ---- Pawn colour.
    // The colour in which every pawn is drawn.
    static engine::Color PawnColor() { return _pawnColor; }
    // Darkened pawns: grey of 1 - BoardDarkenPercent, opaque; computed on first use and kept for the process.
    static engine::Color PawnDarkColor();
    // Tweens the pawn colour to endColor over the battle pace's BoardDarkenDuration, raising
    // PawnChangeColorEvent after every step. A second call starts a second tween on the same colour.
    static void TweenPawnsColor(engine::Color endColor);
    // The pawn colour after each step of TweenPawnsColor.
    static inline Event<const engine::Color&> PawnChangeColorEvent;

    static void ResetStaticFields();

protected:
    void OnCreate() override { _instance = this; }

private:
    static inline engine::Ref<GateView> _instance;
    static inline engine::Color _pawnColor{1, 1, 1, 1};
    static inline std::optional<engine::Color> _pawnDarkColor;
    static inline bool _activePawnBoardMask = false;
};
