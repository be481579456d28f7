/*
 * Turns the results of the battle model into events that the views listen to. Lists of results are
 * sorted by index, chains are followed link by link, and each link ends in the switch of PlayOne,
 * which checks unit and payload before it raises an event. An attack shows its hits after a delay
 * and its other results at once, while eliminated pawns get a delay each and one trail per column.
 * FinishProcess moves the board state on, releases the queue and stores a better combo. The
 * events, the skill count and the countdown are shared, and last until ResetStaticFields clears
 * them.
 */
#include "battle/presentation/AbstractBattleViewEvent.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/board/TrailInfo.h"
#include "battle/flow/MaxComboNumCommand.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Skipped results are logged and not thrown, so the rest of a list still plays. The type appears
// as its number, and the caller's text completes the sentence.
void LogSkipped(const ActionResult& result, std::string_view why) {
    engine::Log::Error("AbstractBattleViewEvent: a result of type " +
                       std::to_string(static_cast<int32_t>(result.ActionResultType)) + " " + std::string(why));
}

// The payload of the kind's type, or null (logged) when the result carries another.
template <typename T>
const T* Payload(const ActionResult& result) {
    // The pointer leads into the result's own variant, so it is valid only while the result lives
    // and keeps its payload.
    const T* payload = std::get_if<T>(&result.Result);
    if (!payload) LogSkipped(result, "carries another payload and shows nothing");
    return payload;
}

// The kinds listed here are played without touching a unit. Others fall to the default, so a new
// kind is refused without a unit until it is added to the list; PlayOne relies on this when it
// dereferences the unit for mana, revival and buff damage.
bool NeedsUnit(ActionResultType type) {
    switch (type) {
        case ActionResultType::BoardRefresh:
        case ActionResultType::RefreshMinionHp:
        case ActionResultType::AddMinion:
        case ActionResultType::RemoveMinion:
        case ActionResultType::LordSkillRefresh:
        case ActionResultType::None:
        case ActionResultType::RefreshPawnState:
            return false;
        default:
            return true;
    }
}

// The kinds of an attack's normal results that show as hits after the hit delay.
bool IsHit(ActionResultType type) {
    return type == ActionResultType::Health || type == ActionResultType::Taunt ||
           type == ActionResultType::ProtectedByTaunt;
}

// The health change of a Health or Revive result, shown on the unit's bar and, when asked, as a number.
void PlayHealth(const std::shared_ptr<ActionResult>& result, const std::string& guid, bool showNumber) {
    const HealthChange* health = Payload<HealthChange>(*result);
    if (!health) return;
    // The names bind by position, so they must follow the order of the HealthChange tuple. The
    // views get the change itself; before and after are not passed on.
    const auto& [kind, before, after, change, element] = *health;
    AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(guid, change, result);
    // The empty last argument is the buff icon, which only BuffChangeHealth fills in.
    if (showNumber) AbstractBattleViewEvent::ShowHarmEffectEvent.Invoke(guid, change, element, kind, std::nullopt);
}

// One link of a result chain.
void PlayOne(const std::shared_ptr<ActionResult>& result) {
    using E = AbstractBattleViewEvent;
    const ActionResult& r = *result;
    const std::shared_ptr<BattleUnit>& unit = r.ActionBattleUnit;
    // This check comes before the switch so that its cases can use the unit without testing it
    // again.
    if (!unit && NeedsUnit(r.ActionResultType)) {
        LogSkipped(r, "has no unit and shows nothing");
        return;
    }
    // The conditional makes a temporary string, and binding it to a const reference keeps it alive
    // to the end of the function. The harm lambda captures that reference, so it must not be
    // stored for later.
    const std::string& guid = unit ? unit->Guid : std::string();
    // For kinds that show a word or mark and no amount: the change is 0 and the element None.
    auto harm = [&guid](AttackResultEnum kind) {
        E::ShowHarmEffectEvent.Invoke(guid, 0, ElementEnum::None, kind, std::nullopt);
    };
    switch (r.ActionResultType) {
        case ActionResultType::Mana:
            if (const ManaChange* mana = Payload<ManaChange>(r)) {
                const auto& [before, after, doubled] = *mana;
                // This event belongs to PawnView, so ResetStaticFields here does not clear it.
                PawnView::WarriorManaChangeEvent.Invoke(guid, after - before);
                // Raised only when a unit leaves full mana. With a maximum of 100, a change from
                // 100 to 0 raises it, while 60 to 100 or 40 to 20 does not.
                if (before == unit->MaxMana() && after < unit->MaxMana())
                    E::RefreshManaFullLoopEffectAction.Invoke(guid);
            }
            break;
        case ActionResultType::Health:
            PlayHealth(result, guid, r.IsShowHpNumber);
            break;
        case ActionResultType::Buff:
            if (const auto* buffs = Payload<std::shared_ptr<BuffChangeData>>(r)) E::BuffedEvent.Invoke(guid, *buffs);
            break;
        case ActionResultType::Turns:
            if (const int32_t* turns = Payload<int32_t>(r)) E::BattleUnitTurnChangeEvent.Invoke(guid, *turns);
            break;
        // Known kinds with nothing to show here; they are listed to keep them out of the default,
        // which would log them as errors.
        case ActionResultType::BoardRefresh:
        case ActionResultType::RefreshMinionHp:
            break;
        case ActionResultType::WeakPointRefresh:
            if (const int32_t* index = Payload<int32_t>(r)) E::RefreshWeakPointEvent.Invoke(guid, *index);
            break;
        case ActionResultType::StunnedRefresh:
            if (const bool* stunned = Payload<bool>(r)) E::RefreshStunnedStateEvent.Invoke(guid, *stunned);
            break;
        case ActionResultType::AddMinion:
            if (const auto* minion = Payload<std::shared_ptr<Minion>>(r)) E::AddMinionEvent.Invoke(*minion);
            break;
        case ActionResultType::RemoveMinion:
            if (const auto* minion = Payload<std::shared_ptr<Minion>>(r)) E::RemoveMinionEvent.Invoke(*minion);
            break;
        case ActionResultType::LordSkillRefresh:
            if (const auto* turns = Payload<std::vector<int32_t>>(r)) E::RefreshLordSkillEvent.Invoke(*turns);
            break;
        case ActionResultType::Revive:
            // A revived enemy's view waits on the field at alpha 0 with its bar hidden; it is switched on and
            // faded in before its health shows.
            if (unit->IsEnemy())
                if (MonsterView* view = MonsterView::GetMonsterView(guid)) {
                    view->GetNode()->SetActive(true);
                    view->FadeIn();
                }
            // Unlike a plain health result, a revival shows its number whatever IsShowHpNumber
            // says.
            PlayHealth(result, guid, true);
            break;
        case ActionResultType::Taunt:
            harm(AttackResultEnum::Taunt);
            break;
        case ActionResultType::ProtectedByTaunt:
            harm(AttackResultEnum::ProtectedByTaunt);
            break;
        case ActionResultType::ChangeMaxHpLimit:
            if (const int64_t* change = Payload<int64_t>(r)) {
                // The model counts in 64 bits and the event in 32, so the range is checked before
                // the cast. A change of 3,000,000,000 is above 2,147,483,647 and is logged instead
                // of showing a wrapped number.
                if (*change < std::numeric_limits<int32_t>::min() || *change > std::numeric_limits<int32_t>::max()) {
                    LogSkipped(r, "changes the maximum health beyond 32 bits and shows nothing");
                    break;
                }
                auto n = static_cast<int32_t>(*change);
                E::WarriorMaxHpChangeEvent.Invoke(guid, n);
                if (r.IsShowHpNumber)
                    E::ShowHarmEffectEvent.Invoke(guid, n, ElementEnum::None, AttackResultEnum::ChangeMaxHpLimit,
                                                  std::nullopt);
            }
            break;
        case ActionResultType::Ghost:
            harm(AttackResultEnum::Ghost);
            break;
        case ActionResultType::Resist:
            // Here the payload is itself the kind to show, so one result type covers several
            // outcomes.
            if (const AttackResultEnum* kind = Payload<AttackResultEnum>(r)) harm(*kind);
            break;
        case ActionResultType::None:
            // Effects on a unit whose health did not change; the skill playback shows its own.
            break;
        case ActionResultType::RefreshPawnState:
            if (const auto* indices = Payload<std::vector<int32_t>>(r))
                for (int32_t index : *indices) E::RefreshPawnEvent.Invoke(index);
            break;
        case ActionResultType::BuffChangeHealth:
            if (const auto* param = Payload<std::shared_ptr<ActionResultParam>>(r)) {
                // Two checks are needed: Payload proves that the variant holds a pointer of this
                // type, and this one that the pointer is not null.
                if (!*param) {
                    LogSkipped(r, "has no health change and shows nothing");
                    break;
                }
                const ActionResultParam& p = **param;
                E::WarriorHpChangeEvent.Invoke(guid, p.ChangeValue, result);
                // The sign alone picks the value, so a change of 0 goes with the losses.
                E::PlayColorChangeEvent.Invoke(guid, p.ChangeValue > 0 ? "11" : "10");
                std::optional<std::string> icon;
                // The icon stays empty when no buff is attached, and the number is then shown
                // without one.
                if (p.GdsBattleBuff) icon = p.GdsBattleBuff->Icon;
                E::ShowHarmEffectEvent.Invoke(guid, p.ChangeValue, p.ElementEnum, p.AttackResultEnum, icon);
                if (unit->IsEnemy()) E::PlayTargetMoveEvent.Invoke(guid, false);
            }
            break;
        case ActionResultType::TriggerTalent:
            if (const GdsTalentSkillType* type = Payload<GdsTalentSkillType>(r)) {
                const GdsTalentSetting* talents = GdsManager::GdsTalentSetting();
                // Absent settings and an unlisted skill type both give a null text and end in the
                // same log entry.
                const std::string* text = talents ? talents->SkillToTalent.get(*type) : nullptr;
                if (!text) {
                    LogSkipped(r, "names a talent skill type the talent settings do not list");
                    break;
                }
                E::TriggerTalentSkillEvent.Invoke(guid, *text);
            }
            break;
        default:
            LogSkipped(r, "is not a known type and shows nothing");
            break;
    }
}

// The height a column's soldiers climb to: that of the first enemy they hit, relative to the board, while its
// view is on screen.
float TargetHeight(const ActionResultList& normals, float maxY) {
    // The first enemy in the list decides. If its view has no position the search stops with maxY
    // and does not try the next enemy.
    for (const auto& result : normals) {
        if (!result || !result->ActionBattleUnit || !result->ActionBattleUnit->IsEnemy()) continue;
        std::optional<engine::Vector3> position = MonsterView::GetPosition(result->ActionBattleUnit->Guid);
        if (!position) return maxY;
        GateView* gate = GateView::Instance();
        // Subtracting the board's height gives a value relative to the board: a view at 7.5 with
        // the board at 2 gives 5.5. Without a gate nothing is subtracted.
        return position->y - (gate ? gate->GetNode()->Rect().LocalPosition().y : 0);
    }
    return maxY;
}

}  // namespace

// The hooks of Queue may be unset, so they are tested before each call; callers must expect null
// here.
engine::Component* AbstractBattleViewEvent::Instance() { return Queue.Component ? Queue.Component() : nullptr; }

GateView* AbstractBattleViewEvent::GateViewInstance() { return GateView::Instance(); }

void AbstractBattleViewEvent::ProcessActionResults(const std::optional<ActionResultList>& actionResults) {
    if (!actionResults) return;
    // A list of one or none has no order to settle, so it is played without a copy.
    if (actionResults->size() <= 1) {
        for (const auto& result : *actionResults) ProcessActionResult(result);
        return;
    }
    // The model's own list stays as it is; a null entry sorts first and plays nothing.
    ActionResultList sorted = *actionResults;
    // The sort is stable, so results with the same index keep the model's order. Indices 2, null,
    // 0, 2 play as null, 0, 2, 2, with the two 2s in their first order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return (a ? a->Index() : -1) < (b ? b->Index() : -1); });
    for (const auto& result : sorted) ProcessActionResult(result);
}

// Follows ExtraAction until it is null, so a chain must end. The links play in chain order
// whatever their own index, because only the head of a chain takes part in the sort.
void AbstractBattleViewEvent::ProcessActionResult(const std::shared_ptr<ActionResult>& actionResult) {
    for (std::shared_ptr<ActionResult> link = actionResult; link; link = link->ExtraAction) PlayOne(link);
}

// Plays the results at once, without AttackEvent or the hit delay: first those of the target
// effects, then buffs, then further talents.
void AbstractBattleViewEvent::ProcessAllActionResultsInTalentTriggerAttackResult(
    const std::shared_ptr<NewAttackResult>& result) {
    if (!result) return;
    if (result->TargetEffectResult)
        for (const auto& effect : *result->TargetEffectResult)
            if (effect) ProcessActionResults(effect->ActionResults);
    ProcessActionResults(result->BuffResults);
    ProcessActionResults(result->TriggerTalentResult);
}

void AbstractBattleViewEvent::ProcessAttackResult(const std::shared_ptr<NewAttackResult>& attackResult,
                                                  bool resetInProcessing) {
    // An attacker that is not a BattleUnit shows nothing at all, not even the mana or buff
    // results.
    if (!attackResult || !std::dynamic_pointer_cast<BattleUnit>(attackResult->Attacker)) return;
    AttackEvent.Invoke(attackResult);

    auto hits = engine::Tweens::NewSequence();
    hits->AppendInterval(GateView::BeAttackedEffectShowDelay());
    // The callback runs after this method has returned, so it captures the shared pointer by value
    // to keep the result alive.
    hits->AppendCallback([attackResult, resetInProcessing] {
        if (!attackResult->NormalAttackResults) return;
        bool bySkill = attackResult->Skill != nullptr;
        for (const auto& entry : *attackResult->NormalAttackResults) {
            if (!entry || !IsHit(entry->ActionResultType)) continue;
            const auto* health = std::get_if<HealthChange>(&entry->Result);
            // Element 4 of the tuple is the element of the damage. A taunt carries no HealthChange
            // and goes out as None.
            ElementEnum element = health ? std::get<4>(*health) : ElementEnum::None;
            // The attacked event goes out for each hit in this callback, before any of the health
            // changes queued below.
            if (entry->ActionBattleUnit) AttackedEvent.Invoke(entry->ActionBattleUnit->Guid, bySkill, element);
            // Each hit plays on the next tween update.
            engine::Tweens::NewSequence()->AppendCallback([entry, resetInProcessing] {
                // Cleared before the hit is played, so handlers of its events already see the flag
                // as false.
                if (resetInProcessing) GateView::InRoundSettlementProcessing = false;
                ProcessActionResult(entry);
            });
        }
    });

    // These run straight away, while the hits above are still waiting. Each list is sorted by
    // itself, so indices are not compared across lists.
    ProcessActionResults(attackResult->ManaActionResults);
    ProcessActionResults(attackResult->BuffResults);
    ProcessActionResults(attackResult->MinionResults);
    ProcessActionResults(attackResult->TriggerTalentResult);
    // The opposite test to the one in the delayed callback: every non-null normal result plays
    // exactly once, either there or here. These keep the list's order and are not sorted.
    if (attackResult->NormalAttackResults)
        for (const auto& entry : *attackResult->NormalAttackResults)
            if (entry && !IsHit(entry->ActionResultType)) ProcessActionResult(entry);
}

// Adds up the waits of the triggers. With a bomb reaction of 0.5, a trigger interval of 0.2 and a
// skill duration of 1, a bomb with a skill followed by a plain pawn gives 0.5 + 1 + 0.2 = 1.7.
// Without pace settings, bombs and skills add 0.
float AbstractBattleViewEvent::GetDelayTime(const PawnEliminateInfo& info) {
    if (!info.TriggerList) return 0;
    const BattlePaceSetting* pace = GateView::Pace();
    float bombReact = pace ? pace->BombReact : 0;
    float skillDuration = pace ? pace->PawnSkillDuration : 0;
    float delay = 0;
    for (const auto& [type, withSkill] : *info.TriggerList) {
        delay += type == GdsEnumPawnType::Bomb ? bombReact : GateView::GemTriggerInterval();
        if (withSkill) delay += skillDuration;
    }
    return delay;
}

void AbstractBattleViewEvent::ProcessPawnEliminateEvent(const PawnEliminateInfoList& infos, int32_t comboNumber) {
    float longest = 0;
    std::vector<float> delays;
    delays.reserve(infos.size());
    for (const auto& info : infos) {
        // A null entry still gets a delay of 0, so that delays and infos share the same indices.
        delays.push_back(info ? GetDelayTime(*info) : 0);
        longest = std::max(longest, delays.back());
    }
    auto count = static_cast<int32_t>(infos.size());
    // A second loop, because each event carries the longest delay, which is known only after the
    // first. The count includes null entries.
    for (size_t i = 0; i < infos.size(); ++i)
        if (infos[i]) PawnEliminateEvent.Invoke(infos[i], delays[i], longest, count, comboNumber);

    // Per column, from the smallest x: the pawn of the top row (the smallest y) and the bottom row.
    struct Column {
        const PawnEliminateInfo* top = nullptr;
        int32_t endY = 0;
    };
    std::map<int32_t, Column> columns;
    for (const auto& info : infos) {
        if (!info) continue;
        // The first pawn met in a column sets both ends. For pawns at y 4, 1 and 3, top moves from
        // 4 to 1 and endY stays 4, so the trail runs from 1 to 4.
        auto [it, fresh] = columns.try_emplace(info->X, Column{info.get(), info->Y});
        if (fresh) continue;
        if (info->Y < it->second.top->Y) it->second.top = info.get();
        it->second.endY = std::max(it->second.endY, info->Y);
    }
    for (const auto& [x, column] : columns) {
        const PawnEliminateInfo& top = *column.top;
        TrailInfo trail;
        trail.ElementEnum = top.PawnElement ? top.PawnElement->ElementEnum : ElementEnum::None;
        trail.X = x;
        trail.StartY = top.Y;
        trail.EndY = column.endY;
        // All trails get the longest delay, so the columns start together and none before the
        // slowest pawn.
        trail.Delay = longest;
        trail.MaxY = GateView::SoldierMoveUpMaxY();
        // Only the top pawn's attack result is consulted for the column. The pointer leads into
        // that result, which infos keeps alive during the loop.
        const ActionResultList* normals = top.AttackResult && top.AttackResult->NormalAttackResults
                                              ? &*top.AttackResult->NormalAttackResults
                                              : nullptr;
        trail.AttackMonster = normals && !normals->empty();
        if (trail.AttackMonster) trail.MaxY = TargetHeight(*normals, trail.MaxY);
        PawnsTrailEvent.Invoke(trail, count, comboNumber);
    }
}

// The parameters are taken by value because the routine outlives the call; references could dangle
// after the first wait. A null result ends it without the callback.
engine::Routine AbstractBattleViewEvent::ProcessSkillRoutine(std::shared_ptr<NewAttackResult> attackResult,
                                                             std::function<void()> callback) {
    if (!attackResult) co_return;
    // Made before the count goes up: a result the playback refuses must not leave the count raised for good.
    auto playback = std::make_shared<SkillPlayProgress>(attackResult, nullptr);
    ++PlayingSkillEffectCount;
    playback->Start(true);
    while (!playback->IsFinish) co_await engine::NextFrame();
    // Lowered before the callback, so that code run from it no longer counts this skill as
    // playing.
    --PlayingSkillEffectCount;
    if (callback) callback();
}

engine::Routine AbstractBattleViewEvent::FinishProcess() {
    while (!GateView::BusyPawnViews.empty()) co_await engine::NextFrame();
    // Done only once no pawn view is busy. An elimination is followed by filling the board; any
    // other state goes to Idle.
    GateView::PawnBoardStateEnum = GateView::PawnBoardStateEnum == PawnBoardStateEnum::EliminateOrTrigger
                                       ? PawnBoardStateEnum::Fill
                                       : PawnBoardStateEnum::Idle;
    // The defeat page holds the battle until the player gives up or revives; the win page does not.
    while (ViewHelper::IsBattleResultUiShow(false)) co_await engine::NextFrame();
    Status = EventProcessStatus::Finished;
    // The queue may let go of this event here: nothing below reads it.
    if (Queue.ClearCurrentProcessingEvent) Queue.ClearCurrentProcessingEvent();
    GateView::TweenPawnsColor(engine::Color{1, 1, 1, 1});
    GateView::SetActivePawnBoardMask(false);
    // Asked after the current event was released. The combo number stays up while more events
    // wait, and an unset hook counts as an empty queue.
    if (!Queue.IsQueueEmpty || Queue.IsQueueEmpty()) ComboAttackNumberEffect::Hide();

    std::shared_ptr<UserData> player = UserDataUpdateManager::UserDataInstance;
    int32_t combo = AbstractBattleCommand::BattleData().ComboCount;
    if (player && combo > player->Combo) {
        // The stored combo is raised before the command runs, so an equal combo later does not
        // send it again. With 12 stored, a combo of 15 stores 15 and runs the command; another 15
        // does nothing.
        player->Combo = combo;
        std::make_shared<MaxComboNumCommand>(UserDataUpdateManager::Time, player, combo)->Execute();
    }
}

void AbstractBattleViewEvent::StartCountDown() {
    // Stopping the old routine first keeps two countdowns from writing LeftTime in turn.
    StopCountDown();
    engine::Component* owner = Instance();
    if (!owner) {
        engine::Log::Warning("AbstractBattleViewEvent: no presentation queue to run the countdown on");
        return;
    }
    CountDownTimeCor = owner->StartRoutine(CountDownRoutine());
}

void AbstractBattleViewEvent::StopCountDown() {
    CountDownTimeCor.Stop();
    CountDownTimeCor = engine::RoutineHandle();
}

engine::Routine AbstractBattleViewEvent::CountDownRoutine() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    const double start = engine->RealtimeSinceStartup();
    // LeftTime must hold the full time before the routine begins. Later ticks compute from this
    // copy, so a value written to LeftTime from elsewhere is overwritten at the next tick.
    const float startLeft = LeftTime;
    do {
        co_await engine::WaitForSecondsRealtime(1);
        // Measured from the start and not lowered by 1 each round, so late wake-ups do not add up.
        // From 30, waking after 1.2 and 2.5 seconds gives 28.8 and 27.5. The last value can fall
        // below 0.
        LeftTime = startLeft - static_cast<float>(engine->RealtimeSinceStartup() - start);
    } while (LeftTime > 0);
}

// The listed fights have no time limit and never report an end, even at 0. A fight type added
// later lands in the default and is timed; since a reset leaves LeftTime at 0, such a fight reads
// as ended until the time is set.
bool AbstractBattleViewEvent::LeftTimeCountDownEnd() {
    switch (AbstractBattleCommand::FightData().FightType) {
        case FightType::None:
        case FightType::Pve:
        case FightType::Quest:
        case FightType::ChallengeEvent:
        case FightType::ChallengeBattle:
        case FightType::Romance:
        case FightType::EventTower:
        case FightType::SpQuest:
        case FightType::DailyQuest:
            return false;
        default:
            return LeftTime <= 0;
    }
}

// Drops the handlers along with the counters. An event added to the class needs a line here, or
// its old handlers stay subscribed after a reset.
void AbstractBattleViewEvent::ResetStaticFields() {
    PawnGenerateEvent.Clear();
    RefreshItemEvent.Clear();
    InitHeroEvent.Clear();
    PawnsEnterEvent.Clear();
    PawnsExchangeEvent.Clear();
    WarriorHpChangeEvent.Clear();
    RefreshPawnEvent.Clear();
    WarriorMaxHpChangeEvent.Clear();
    ShowHarmEffectEvent.Clear();
    BattleUnitTurnChangeEvent.Clear();
    AdjustBattleUnitHPManaEvent.Clear();
    PlayColorChangeEvent.Clear();
    BuffedEvent.Clear();
    AttackEvent.Clear();
    AttackedEvent.Clear();
    PawnEliminateEvent.Clear();
    PawnsTrailEvent.Clear();
    PawnFallEvent.Clear();
    PawnRearrangeEvent.Clear();
    RefreshManaFullLoopEffectAction.Clear();
    PlayTargetMoveEvent.Clear();
    RefreshWeakPointEvent.Clear();
    RefreshStunnedStateEvent.Clear();
    AddMinionEvent.Clear();
    RemoveMinionEvent.Clear();
    RefreshBattleUiEvent.Clear();
    GenerateArenaEnemyDeadCircleEvent.Clear();
    RefreshLordSkillEvent.Clear();
    RefreshStageSkillEvent.Clear();
    TriggerTalentSkillEvent.Clear();
    PlayingSkillEffectCount = 0;
    LeftTime = 0;
    CurrentWave = 0;
    CountDownTimeCor = engine::RoutineHandle();
    BeAttackedBattleUnitDictionary.reset();
}
