/*
 * Plays the end of a round step by step from the posted command data. BeginProcess starts a
 * routine that dims the board, lets running skill effects finish and then walks through attacks,
 * buffs, talents and stage skills in a fixed order. ProcessSettlementType next opens the following
 * wave or the battle's end, and FinishProcess waits for the gate view's flags before it plays the
 * leftovers and closes the event. The steps share InRoundSettlementProcessing, CurrentWave and
 * _nextWaveData, so their order matters.
 */
#include "battle/presentation/RoundSettlementBattleViewEvent.h"

#include <exception>
#include <utility>

#include "base/NumberFormat.h"
#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/fight/StageSkill.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Hero.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

// The four lists into which the other attack result's results are sorted, each in the model's order.
struct SortedResults {
    // Check-out results are played one at a time with a short wait before each; the two
    // buff-change lists below are each played in one go.
    ActionResultList heroCheckOut;
    ActionResultList enemyCheckOut;
    ActionResultList heroBuffChange;
    ActionResultList enemyBuffChange;
};

// A missing unit counts as not being an enemy, which puts its result on the hero side.
bool IsEnemyUnit(const std::shared_ptr<BattleUnit>& unit) { return unit && unit->IsEnemy(); }

// Without a result all four lists are empty, and the steps that play them pass without waiting.
SortedResults Sort(const std::shared_ptr<NewAttackResult>& other) {
    SortedResults lists;
    if (!other) return lists;
    if (other->TargetEffectResult)
        for (const auto& effect : *other->TargetEffectResult) {
            if (!effect || !effect->ActionResults) continue;
            // The first target decides the side for the whole effect; an effect without targets
            // goes to the heroes.
            const bool enemy = effect->Targets && !effect->Targets->AllTargets.empty() &&
                               IsEnemyUnit(effect->Targets->AllTargets.front());
            ActionResultList& list = enemy ? lists.enemyCheckOut : lists.heroCheckOut;
            list.insert(list.end(), effect->ActionResults->begin(), effect->ActionResults->end());
        }
    if (other->BuffResults)
        for (const auto& result : *other->BuffResults)
            (result && IsEnemyUnit(result->ActionBattleUnit) ? lists.enemyBuffChange : lists.heroBuffChange)
                .push_back(result);
    // The split differs from the buff results above: what is not a hero's, including a null
    // result, joins the enemy buff changes and not the enemy check-out, so it plays late and
    // without waits.
    if (other->NormalAttackResults)
        for (const auto& result : *other->NormalAttackResults)
            (result && std::dynamic_pointer_cast<Fight::Hero>(result->ActionBattleUnit) ? lists.heroCheckOut
                                                                                        : lists.enemyBuffChange)
                .push_back(result);
    return lists;
}

const char* Flag(bool value) { return value ? "True" : "False"; }

std::string InProcessing() { return Flag(GateView::InRoundSettlementProcessing); }

// Without a pace setting the delay is zero, so the attacks still play, just without a pause.
float EnemyAttackDelay() {
    const BattlePaceSetting* pace = GateView::Pace();
    return pace ? pace->EnemyAttackDelay : 0;
}

float EnemyAttackInterval() {
    const BattlePaceSetting* pace = GateView::Pace();
    return pace ? pace->EnemyAttackInterval : 0;
}

std::string SkillId(const NewAttackResult& attack) {
    return attack.Skill && attack.Skill->SkillData ? attack.Skill->SkillData->Id : std::string();
}

}  // namespace

// Minions strike five times as fast as enemies: an interval of 0.5 gives 0.1. The rounding to four
// places turns 0.3333 / 5 = 0.06666 into 0.0667.
float RoundSettlementBattleViewEvent::MinionInterval(float enemyAttackInterval) {
    return static_cast<float>(base::RoundHalfEven(static_cast<double>(enemyAttackInterval / 5), 4));
}

// Running out of time is the way a titan or world boss fight counts as lost, so these two types
// end as TimeOut.
BattleEndType RoundSettlementBattleViewEvent::EndTypeOf(bool win, FightType fightType) {
    if (win) return BattleEndType::Win;
    return fightType == FightType::Titan || fightType == FightType::WorldBoss ? BattleEndType::TimeOut
                                                                              : BattleEndType::Lose;
}

std::string RoundSettlementBattleViewEvent::GetLog() {
    std::string log;
    for (const std::string& entry : LogPerformPlan) log += entry + "\n";
    return log;
}

void RoundSettlementBattleViewEvent::ResetStaticFields() { LogPerformPlan.clear(); }

// Returns as soon as the routine is started. Without an owner no routine runs, and so
// FinishProcess is not reached from here either.
void RoundSettlementBattleViewEvent::BeginProcess() {
    engine::Component* owner = Instance();
    if (!owner) {
        engine::Log::Error("RoundSettlementBattleViewEvent: no presentation queue to play on");
        return;
    }
    owner->StartRoutine(StartProcess());
}

engine::Routine RoundSettlementBattleViewEvent::StartProcess() {
    // The board is masked and darkened before the wait, so it already looks closed while the last
    // skill effects play out.
    GateView::SetActivePawnBoardMask(true);
    GateView::TweenPawnsColor(GateView::PawnDarkColor());
    while (PlayingSkillEffectCount > 0) co_await engine::NextFrame();
    // The combo number stays up until the running skill effects have ended.
    ComboAttackNumberEffect::Hide();
    co_await ProcessRoundSettlement();
}

// Awaited steps hold back everything after them, while plain calls hand over their results within
// the same frame. Moving a step therefore changes both what the player sees first and how long the
// round takes.
engine::Routine RoundSettlementBattleViewEvent::ProcessRoundSettlement() {
    // Cleared at the start, so GetLog gives nothing from before this settlement.
    LogPerformPlan.clear();
    // The payload is held by the routine: the event may be let go of once its ending has run.
    const std::shared_ptr<RoundSettlementCommandPostData> post =
        _postData ? _postData : std::make_shared<RoundSettlementCommandPostData>();
    const SortedResults lists = Sort(post->OtherAttackResult);
    const float minionInterval = MinionInterval(EnemyAttackInterval());

    Trace("ProcessNormalAttackResult() start");
    // The pointer leads into the payload that post keeps alive for the whole routine; a missing
    // list is passed as null and skipped.
    co_await ProcessNormalAttackResult(post->HeroMinionResults ? &*post->HeroMinionResults : nullptr,
                                       EnemyAttackDelay(), minionInterval);
    Trace("ProcessNormalAttackResult() end");

    Trace("heroBuffCheckOutResult() start");
    for (const auto& result : lists.heroCheckOut) {
        // The wait comes before each result, so five results take half a second and an empty list
        // costs no time.
        co_await engine::WaitForSeconds(0.1);
        ProcessActionResult(result);
    }
    Trace("heroBuffCheckOutResult() end");

    ProcessAllActionResultsInTalentTriggerAttackResult(post->HeroAfterMoveTriggerTalentAttackResult);
    Trace("heroAfterMoveTriggerTalentResult end");
    ProcessAllActionResultsInTalentTriggerAttackResult(post->EnemyBeforeMoveTriggerTalentAttackResult);
    Trace("enemyBeforeMoveTriggerTalentResult end");

    // Enemies use the full interval, unlike the two minion passes around them.
    co_await ProcessNormalAttackResult(&post->EnemyAttackResults, EnemyAttackDelay(), EnemyAttackInterval());
    Trace("process enemy normal attack end");

    ProcessActionResults(lists.heroBuffChange);
    Trace("process heroBuffChangeResult end");

    co_await ProcessNormalAttackResult(post->EnemyMinionResults ? &*post->EnemyMinionResults : nullptr,
                                       EnemyAttackDelay(), minionInterval);
    Trace("process enemy minion attack end");

    for (const auto& result : lists.enemyCheckOut) {
        co_await engine::WaitForSeconds(0.1);
        ProcessActionResult(result);
    }
    Trace("process enemyBuffCheckOutResult end");

    ProcessActionResults(lists.enemyBuffChange);
    Trace("process enemyBuffChangeResult end");
    ProcessAllActionResultsInTalentTriggerAttackResult(post->EnemyAfterMoveTriggerTalentAttackResult);
    Trace("process enemyAfterMoveTriggerTalentResult end");
    const std::shared_ptr<NewAttackResult>& other = post->OtherAttackResult;
    // Without the other attack result a null is passed on, whereas the mana and turn changes below
    // are skipped altogether.
    ProcessActionResult(other ? other->RefreshLordSkillResult : nullptr);
    Trace("process RefreshLordSkillResult end");
    if (other) ProcessActionResults(other->ManaActionResults);
    Trace("process ManaActionResults end");
    if (other) ProcessActionResults(other->EnemyTurnChangeResults);
    Trace("process EnemyTurnChangeResults end");

    co_await ProcessStageSkillResults(post->StageSkillResults);
    Trace("process stageSkillResultList end");

    ProcessAllActionResultsInTalentTriggerAttackResult(post->HeroBeforeMoveTriggerTalentAttackResult);
    Trace("process heroBeforeMoveTriggerTalentResult end");

    // The one-second pause is spent just when there are revival results to show.
    if (post->WillReviveResult && post->WillReviveResult->NormalAttackResults) {
        co_await engine::WaitForSeconds(1);
        ProcessActionResults(post->WillReviveResult->NormalAttackResults);
    }

    // Has to run before FinishProcess starts, which plays the _nextWaveData filled here and looks
    // at the gate view's GotoNextWave flag.
    ProcessSettlementType();

    Trace("ProcessRoundSettlement end");
    // Started on the owner as a separate routine and not awaited, so this one ends here.
    if (engine::Component* owner = Instance()) owner->StartRoutine(FinishProcess());
}

void RoundSettlementBattleViewEvent::ProcessSettlementType() {
    const RoundSettlementCommandPostData* post = _postData.get();
    if (!post) return;
    GateView* gate = GateViewInstance();
    switch (post->SettlementType) {
        case RoundSettlementType::Normal:
            break;
        case RoundSettlementType::WaveClear: {
            // The views go as if killed; a copy of the list, which their health handlers may change.
            const std::vector<MonsterView::ViewRef> views = MonsterView::MonsterViews;
            for (const MonsterView::ViewRef& ref : views) {
                MonsterView* view = ref.Get();
                if (!view) continue;
                const std::shared_ptr<BattleUnitModelViewObject>& mirror = view->ModelView().BattleUnitMVO;
                if (!mirror) continue;
                // The health is zeroed before the view is told, so handlers that read the mirror
                // already see a dead unit.
                mirror->Health = 0;
                view->WarriorHpChange(mirror->Guid, -1, nullptr);
            }
            // Counted up before the comparison: with three waves, going from 1 to 2 prepares enemy
            // data, while going from 2 to 3 does not.
            ++CurrentWave;
            const FightData& fight = AbstractBattleCommand::FightData();
            if (CurrentWave < fight.WaveCount) {
                // One buff result per enemy of the wave is set aside here and played by
                // FinishProcess, once the wait on the gate view's flags is over.
                _nextWaveData = std::make_shared<NewAttackResult>();
                ActionResultList& buffs = NewAttackResult::Ensure(_nextWaveData->BuffResults);
                for (const auto& enemy : fight.WaveEnemies())
                    if (enemy)
                        buffs.push_back(std::make_shared<ActionResult>(enemy, std::make_shared<BuffChangeData>(enemy),
                                                                       ActionResultType::Buff, false));
            }
            if (gate)
                gate->RollRoadAndRefreshMonsters(false);
            else
                engine::Log::Error("RoundSettlementBattleViewEvent: no gate view to roll to the next wave");
            break;
        }
        case RoundSettlementType::BattleEnd: {
            StopCountDown();
            engine::Engine* engine = engine::Engine::Current();
            // The model is told that the battle is over before the end display starts; the command
            // carries the real time since start-up, or 0 without an engine.
            BattleOverCommand over(engine ? static_cast<float>(engine->RealtimeSinceStartup()) : 0.0f);
            BattleState::UpdateState(&over);
            if (UiManager* manager = UiManager::Instance()) manager->ClearUi(UiLayerEnum::Popup);
            // ReviveBattleViewEvent lowers this flag again if the heroes are revived.
            GateView::IsWinOrLose = true;
            BattleUiView::HideBattleUnitInfoAction.Invoke();
            const BattleEndType endType = EndTypeOf(post->Win, AbstractBattleCommand::FightData().FightType);
            // The routine belongs to the gate view, so it does not depend on this event's own
            // routines and is not awaited here.
            if (gate)
                gate->StartRoutine(gate->ProcessBattleResult(endType));
            else
                engine::Log::Error("RoundSettlementBattleViewEvent: no gate view to show the battle's end");
            break;
        }
        default:
            engine::Log::Error("RoundSettlementBattleViewEvent: unknown settlement type " +
                               std::to_string(static_cast<int32_t>(post->SettlementType)) + "; played as normal");
            break;
    }
}

// Plays a list of attacks in order. A null or empty list returns before the delay, so rounds
// without minions lose no time.
engine::Routine RoundSettlementBattleViewEvent::ProcessNormalAttackResult(const AttackResultList* attackResults,
                                                                          float delay, float interval) {
    Trace("ProcessNormalAttackResult start," + base::FormatFloat(delay) + "," + base::FormatFloat(interval) + "," +
          InProcessing());
    if (!attackResults || attackResults->empty()) {
        Trace("ProcessNormalAttackResult end " + InProcessing());
        co_return;
    }
    // The list is the payload's, which the routine's caller holds until it ends.
    const AttackResultList attacks = *attackResults;
    co_await engine::WaitForSeconds(delay);
    Trace("ProcessNormalAttackResult 1");
    // Raised after the opening delay and lowered after the last attack; FinishProcess holds back
    // while it is set, so each path out of the loop must reach the line that lowers it.
    GateView::InRoundSettlementProcessing = true;
    for (size_t i = 0; i < attacks.size(); ++i) {
        const std::shared_ptr<NewAttackResult>& attack = attacks[i];
        const std::string prefix = "ProcessNormalAttackResult index =" + std::to_string(i);
        if (attack && attack->Skill) {
            const std::string text = prefix + ",skill=" + SkillId(*attack);
            Trace(text);
            // A skill takes as long as its playback does, and the interval is not added after it.
            co_await PlaySkill(attack);
            Trace(text + " end");
        } else {
            Trace(prefix + ",normal attack");
            // A normal attack lands first, and its target effects follow one interval later. Three
            // normal attacks with a delay of 0.5 and an interval of 0.4 take 0.5 + 3 * 0.4 = 1.7
            // seconds.
            ProcessAttackResult(attack, false);
            co_await engine::WaitForSeconds(interval);
            if (attack && attack->TargetEffectResult)
                for (const auto& effect : *attack->TargetEffectResult)
                    if (effect && effect->ActionResults)
                        for (const auto& result : *effect->ActionResults) ProcessActionResult(result);
            Trace(prefix + ",normal attack end");
        }
    }
    GateView::InRoundSettlementProcessing = false;
    Trace("ProcessNormalAttackResult end " + InProcessing());
}

// Each entry first refreshes the display of its stage skill and then plays the cast, if the skill
// was triggered this round.
engine::Routine RoundSettlementBattleViewEvent::ProcessStageSkillResults(
    const std::optional<std::vector<std::shared_ptr<StageSkillChangeResult>>>& results) {
    if (!results) co_return;
    // The parameter is a reference, so the entries are copied to last through the waits below.
    const std::vector<std::shared_ptr<StageSkillChangeResult>> entries = *results;
    for (const auto& entry : entries) {
        if (!entry) continue;
        RefreshStageSkillEvent.Invoke(entry->StageSkill, entry->BeforeRoundOverTurn, entry->AfterRoundOverTurn,
                                      entry->TotalTurn);
        // The short pause is for skills with a non-zero turn count; others go straight on to their
        // cast.
        if (entry->StageSkill && entry->StageSkill->GdsData && entry->StageSkill->GdsData->Turns != 0)
            co_await engine::WaitForSeconds(0.2);
        if (entry->AttackResult && entry->AttackResult->Skill) co_await PlaySkill(entry->AttackResult);
    }
}

// Takes the shared pointer by value, so the routine itself keeps the attack alive until the
// playback has finished.
engine::Routine RoundSettlementBattleViewEvent::PlaySkill(std::shared_ptr<NewAttackResult> attackResult) {
    std::shared_ptr<SkillPlayProgress> playback;
    try {
        playback = std::make_shared<SkillPlayProgress>(attackResult, nullptr);
        // Creation and start are both guarded: if either throws a standard exception the cast is
        // logged and skipped, and the caller goes on with its next step.
        playback->Start(true);
    } catch (const std::exception& error) {
        // Without this the settlement would wait for a playback that never finishes and hold the queue.
        engine::Log::Error(std::string("RoundSettlementBattleViewEvent: a skill cast is not shown: ") + error.what());
        co_return;
    }
    while (!playback->IsFinish) co_await engine::NextFrame();
}

// Waits for the gate view, plays what depends on the new wave, brings the bars in line with the
// model and hands over to the base class.
engine::Routine RoundSettlementBattleViewEvent::FinishProcess() {
    Trace("ProcessRoundSettlement FinishProcess 1");
    // The gate view's result check needs no wait of its own: ProcessBattleResult runs it within the call that
    // starts it, before any frame passes, so no frame of this wait could see it in progress.
    while (GateView::InRoundSettlementProcessing || GateView::GotoNextWave) {
        // Set again on every waiting frame, so the mask holds even if something else switches it
        // off meanwhile.
        GateView::SetActivePawnBoardMask(true);
        co_await engine::NextFrame();
    }
    Trace("ProcessRoundSettlement FinishProcess 2");
    const std::shared_ptr<RoundSettlementCommandPostData> post = _postData;
    const std::shared_ptr<NewAttackResult> other = post ? post->OtherAttackResult : nullptr;
    // New weak points are shown just while there is time left in the battle.
    if (LeftTime > 0 && other && other->RefreshWeakPointResult) {
        Trace("ProcessRoundSettlement FinishProcess 3");
        ProcessActionResult(other->RefreshWeakPointResult);
    }
    Trace("ProcessRoundSettlement FinishProcess 4");
    if (post && post->NewWaveStageResults) {
        // Copied because each skill is awaited inside the loop. The new wave's stage skills finish
        // before its enemies' buffs are shown below.
        const AttackResultList stageResults = *post->NewWaveStageResults;
        for (const auto& result : stageResults)
            if (result && result->Skill) co_await PlaySkill(result);
    }
    if (_nextWaveData && _nextWaveData->BuffResults && !_nextWaveData->BuffResults->empty()) {
        Trace("ProcessRoundSettlement FinishProcess 5");
        for (const auto& result : *_nextWaveData->BuffResults) ProcessActionResult(result);
        // Dropped once played, so the same buffs are not shown a second time.
        _nextWaveData = nullptr;
    }
    Trace("ProcessRoundSettlement FinishProcess 6");
    // Comes after the waits and the leftover results, since the loop above still relies on the
    // gate view's settlement state.
    GateView::ResetRoundSettlementProcess();
    const FightData& fight = AbstractBattleCommand::FightData();
    // With all results played, each unit is announced once more so that health and mana can be
    // matched to the model, whatever the single steps have shown.
    for (const auto& hero : fight.Heroes)
        if (hero) AdjustBattleUnitHPManaEvent.Invoke(hero);
    for (const auto& enemy : fight.WaveEnemies())
        if (enemy) AdjustBattleUnitHPManaEvent.Invoke(enemy);
    Trace("ProcessRoundSettlement FinishProcess 7");
    // The base ending is awaited last, so nothing of this settlement is still to be played when it
    // runs.
    co_await AbstractBattleViewEvent::FinishProcess();
}
