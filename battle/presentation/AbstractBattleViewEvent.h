#pragma once
// Base of the presentation events that the battle queue plays one at a time, and the catalogue of static view
// events through which they tell the unit, pawn and HUD views what to show. Each event plays the battle
// model's results (ActionResult, NewAttackResult, PawnEliminateInfo) onto those events, in the order and with
// the delays shown here; every event ends with the common ending of FinishProcess.
//
// The view events are the contract with the views: a view subscribes while it is enabled and compares the
// unit guid of each call with its own mirror's. An event with no handlers is skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Routine.h"

namespace engine {
class Component;
}

class BattleUnit;
class BattleUnitModelViewObject;
class BuffChangeData;
class GateView;
class Minion;
class PawnElement;
class StageSkill;
struct FallInfo;
struct TrailInfo;

enum class EventProcessStatus : int32_t {
    Waiting = 0,
    Processing = 1,
    Finished = 2,
};

class AbstractBattleViewEvent {
public:
    AbstractBattleViewEvent() = default;
    virtual ~AbstractBattleViewEvent() = default;
    AbstractBattleViewEvent(const AbstractBattleViewEvent&) = delete;
    AbstractBattleViewEvent& operator=(const AbstractBattleViewEvent&) = delete;

    // Waiting when made, Processing once the queue starts it, Finished when its ending has run.
    EventProcessStatus Status = EventProcessStatus::Waiting;

    // Starts the event's work. The queue calls it once, after setting Processing.
    virtual void BeginProcess() = 0;
    // The routine that ends the event. A kind that overrides it waits for its own work first and then awaits
    // the base routine, which is the common ending (the pawns at rest, no result screen, Finished). The queue
    // may let go of the event once it is Finished, so nothing may touch the event after the base routine.
    virtual engine::Routine FinishProcess();

    // ---- Shared state.
    // Skill playbacks started by ProcessSkillRoutine and not yet finished.
    static inline int32_t PlayingSkillEffectCount = 0;
    // Battle time left in seconds; -1 in fight types without a limit. Counted down in real time.
    static inline float LeftTime = 0;
    // The running countdown; not running when there is none.
    static inline engine::RoutineHandle CountDownTimeCor;
    // The wave on screen, from 0.
    static inline int32_t CurrentWave = 0;
    // Soldier hits per unit in the current move; made and filled by the pawn views, emptied at every swap and
    // special-pawn trigger. Keyed on the mirrors' unit guids: a revive replaces a unit's mirror, and a freed
    // mirror's address could come back as another unit's.
    using BeAttackedDictionary = StringMap<int32_t>;
    static inline std::optional<BeAttackedDictionary> BeAttackedBattleUnitDictionary;

    // What the events need of the presentation queue, installed by the queue when it is made (the queue's
    // header includes this one). Defaults: no component, nothing to clear, an empty queue.
    struct QueueAccess {
        // The queue's component, on which every event starts its timed routines.
        std::function<engine::Component*()> Component;
        // Clears the queue's current event (the ending of a finished event).
        std::function<void()> ClearCurrentProcessingEvent;
        // No event is waiting to start.
        std::function<bool()> IsQueueEmpty;
    };
    static inline QueueAccess Queue;

    // The queue's component, or null.
    static engine::Component* Instance();
    // The battle scene's gate view, or null outside the battle scene.
    static GateView* GateViewInstance();

    // ---- The view events (guid is the unit's BattleUnit::Guid).
    // Gate-init, once per cell: x from 0 to 6, for each x y from 0 to 4.
    static inline Event<int32_t, int32_t, const std::shared_ptr<PawnElement>&> PawnGenerateEvent;
    // The keys of the fight's item table.
    static inline Event<const std::vector<int32_t>&> RefreshItemEvent;
    // The occupied hero slots.
    static inline Event<const std::vector<int32_t>&> InitHeroEvent;
    static inline Event<> PawnsEnterEvent;
    // x1, y1, x2, y2.
    static inline Event<int32_t, int32_t, int32_t, int32_t> PawnsExchangeEvent;
    // guid, change, the result or null.
    static inline Event<const std::string&, int32_t, const std::shared_ptr<ActionResult>&> WarriorHpChangeEvent;
    // Board index.
    static inline Event<int32_t> RefreshPawnEvent;
    // guid, new maximum minus old (the views add it).
    static inline Event<const std::string&, int32_t> WarriorMaxHpChangeEvent;
    // guid, number, element, kind, buff icon address or none.
    static inline Event<const std::string&, int32_t, ElementEnum, AttackResultEnum, const std::optional<std::string>&>
        ShowHarmEffectEvent;
    // guid, turns.
    static inline Event<const std::string&, int32_t> BattleUnitTurnChangeEvent;
    static inline Event<const std::shared_ptr<BattleUnit>&> AdjustBattleUnitHPManaEvent;
    // guid, colour code ("11" a gain, "10" a loss).
    static inline Event<const std::string&, const std::string&> PlayColorChangeEvent;
    static inline Event<const std::string&, const std::shared_ptr<BuffChangeData>&> BuffedEvent;
    static inline Event<const std::shared_ptr<NewAttackResult>&> AttackEvent;
    // guid, the attack has a skill, element.
    static inline Event<const std::string&, bool, ElementEnum> AttackedEvent;
    // The pawn, its own delay, the longest delay, the number of eliminated pawns, the combo.
    static inline Event<const std::shared_ptr<PawnEliminateInfo>&, float, float, int32_t, int32_t> PawnEliminateEvent;
    // The trail, the number of eliminated pawns, the combo.
    static inline Event<const TrailInfo&, int32_t, int32_t> PawnsTrailEvent;
    static inline Event<const FallInfo&> PawnFallEvent;
    // From x, from y, to x, to y.
    static inline Event<int32_t, int32_t, int32_t, int32_t> PawnRearrangeEvent;
    // guid: a full mana bar went below full.
    static inline Event<const std::string&> RefreshManaFullLoopEffectAction;
    static inline Event<const std::string&, bool> PlayTargetMoveEvent;
    static inline Event<const std::string&, int32_t> RefreshWeakPointEvent;
    // guid, stunned.
    static inline Event<const std::string&, bool> RefreshStunnedStateEvent;
    static inline Event<const std::shared_ptr<Minion>&> AddMinionEvent;
    static inline Event<const std::shared_ptr<Minion>&> RemoveMinionEvent;
    static inline Event<> RefreshBattleUiEvent;
    static inline Event<> GenerateArenaEnemyDeadCircleEvent;
    static inline Event<const std::vector<int32_t>&> RefreshLordSkillEvent;
    // The stage skill, turns before the round's end, turns after it, total turns.
    static inline Event<const std::shared_ptr<StageSkill>&, int32_t, int32_t, int32_t> RefreshStageSkillEvent;
    // guid, the talent's text key.
    static inline Event<const std::string&, const std::string&> TriggerTalentSkillEvent;

    // ---- Result playback.
    // Plays a list in the order the model made its results (by Index); none plays nothing.
    static void ProcessActionResults(const std::optional<ActionResultList>& actionResults);
    // Plays one result, then its ExtraAction chain; null plays nothing. A revived enemy's view is switched on;
    // its fade-in comes with the monster views' bodies and bars.
    static void ProcessActionResult(const std::shared_ptr<ActionResult>& actionResult);
    // The effects' results, then the buff results, then the talent results of a talent-triggered attack.
    static void ProcessAllActionResultsInTalentTriggerAttackResult(const std::shared_ptr<NewAttackResult>& result);
    // One attack of a battle unit (a troop's attack plays nothing): the attack, the side results at once and
    // the hits after the gate view's hit delay.
    static void ProcessAttackResult(const std::shared_ptr<NewAttackResult>& attackResult, bool resetInProcessing);
    // Announces eliminated pawns, then one trail per column that has some.
    static void ProcessPawnEliminateEvent(const PawnEliminateInfoList& infos, int32_t comboNumber);
    // Seconds before a pawn's elimination shows: the blasts of the special pawns that set it off.
    static float GetDelayTime(const PawnEliminateInfo& info);
    // Plays a skill's effects; ends when the playback has finished, then calls the callback.
    static engine::Routine ProcessSkillRoutine(std::shared_ptr<NewAttackResult> attackResult,
                                               std::function<void()> callback);

    // ---- The battle countdown (real time).
    static void StartCountDown();
    static void StopCountDown();
    // The fight type has a time limit and no time is left.
    static bool LeftTimeCountDownEnd();

    static void ResetStaticFields();

private:
    static engine::Routine CountDownRoutine();
};
