/*
 * Plays the visual effects of one attack result and hands its action results to the views when the
 * effects ask for it. The constructor groups the results by effect and builds each effect's
 * phases; Start then plays phase 0 of effect 0 or, with no templates at all, checks everything out
 * at once. After that the loaded copies drive the progress: the events they post reach React,
 * which starts phases and effects, checks results out and ends effects. End closes the playback
 * once each effect's playing phase equals its phase total.
 */
#include "battle/presentation/SkillPlayProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnSkillName.h"
#include "battle/board/PawnView.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroSkillBattleViewEvent.h"
#include "battle/presentation/MonsterView.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillTemplate.h"
#include "gamedata/skills/GdsSkillVisualEffect.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/facade/ViewHelper.h"

namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

bool IsEnemy(const BattleUnit* unit) { return unit && dynamic_cast<const Enemy*>(unit) != nullptr; }

// Point (column, row) of the screen grid: (W / 18 * column, H / 32 * row).
engine::Vector3 ScreenGridPoint(size_t column, size_t row) {
    // The prepared table wins where it covers the cell. Otherwise the point is computed from the
    // screen size: on a 1080 by 1920 screen, column 9 and row 16 give (540, 960), the middle of
    // the screen.
    if (column < ViewHelper::PosArray.size() && row < ViewHelper::PosArray[column].size())
        return ViewHelper::PosArray[column][row];
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    const auto w = static_cast<float>(engine->GetApplication().ScreenWidth());
    const auto h = static_cast<float>(engine->GetApplication().ScreenHeight());
    return {w / 18.0f * static_cast<float>(column), h / 32.0f * static_cast<float>(row), 0};
}

// A screen point made a world point by the scene camera, at depth 0.
engine::Vector3 ScreenToScene(engine::Vector3 screen) {
    engine::Camera* camera = ViewHelper::SceneCamera();
    if (!camera) return {};
    engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}

// The turn is multiplied onto the present rotation, so successive calls add up: 180 degrees
// followed by 30 leaves the node at 210.
void TurnAboutDepth(engine::Node& node, float degrees) {
    engine::RectTransform& rect = node.Rect();
    rect.SetLocalRotation(rect.LocalRotation() * engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
}

float SquaredLength(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

void DestroyNode(engine::Node* node) {
    if (!node) return;
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(node);
}

}  // namespace

// The attack result must not be null, since it is read at once. An effect's index is its place
// among the effects that are kept; skipped and triggered ones take no index. PlayNextPhase, the
// result groups and the counters are all keyed by that index.
SkillPlayProgress::SkillPlayProgress(std::shared_ptr<NewAttackResult> attackResult,
                                     std::shared_ptr<PawnEliminateInfo> info)
    : _attackResult(std::move(attackResult)), _eliminateInfo(std::move(info)) {
    Id = BattleUnit::NewGuid();
    _attacker = std::dynamic_pointer_cast<BattleUnit>(_attackResult->Attacker);

    if (_attackResult->TargetEffectResult) {
        for (const std::shared_ptr<TargetEffectResult>& effect : *_attackResult->TargetEffectResult) {
            if (!effect || !effect->ActionResults || effect->ActionResults->empty()) continue;
            if (!effect->Targets || effect->Targets->AllTargets.empty()) continue;
            if (effect->IsTriggered) {
                // A triggered effect has no visuals of its own, so its results join the effect
                // before it. With A, triggered B and C, A and B share index 0 and C gets index 1.
                // A triggered effect that comes first also goes to index 0.
                TryAddValueToDictionary(EffectCount() > 0 ? EffectCount() - 1 : 0, *effect);
                continue;
            }
            const GdsSkillEffectItem& record = RequiredRecord(GdsManager::SkillEffects, effect->TargetEffectItemId);
            _skillVisualEffectOrderList.push_back(record.Id);
            const int32_t index = EffectCount() - 1;
            // The playing phase runs from 0 to total - 1 while the effect plays and is set to the
            // total when it has ended. End compares the two numbers.
            _visualEffectPlayingPhaseDic[index] = 0;
            _effectCheckOutCountDic[index] = 0;
            _playedPhaseFirstTemplateNameDic[index] = {};
            _effectTargets[index] = effect->Targets;
            _needEndAfterCheckOutDic[index] = false;
            TryAddValueToDictionary(index, *effect);
            // A revived enemy gets its view already here, before Start makes the first effect
            // copy.
            ReviveMonster(*effect);
            const GdsSkillVisualEffect* visual = record.VisualEffect();
            if (!visual) {
                // A total of 0 equals the initial playing phase 0, so End sees this effect as done
                // from the start. It also gets no entry in _skillTemplateDic, which is how
                // PlayNextPhase knows to check it out without waiting for events.
                _visualEffectTotalPhaseDic[index] = 0;
                continue;
            }
            Phases phases;
            for (const auto& phaseIds : visual->Templates) {
                auto& phase = phases.emplace_back();
                for (const std::string& id : phaseIds)
                    phase.push_back(&RequiredRecord(GdsManager::IdSkillTemplateDictionary, id));
            }
            _visualEffectTotalPhaseDic[index] = static_cast<int32_t>(phases.size());
            _skillTemplateDic[index] = std::move(phases);
        }
    }
    // The presentation event's common ending lowers the mask again.
    if (_isBoardRefresh) GateView::SetActivePawnBoardMask(true);
}

SkillPlayProgress::~SkillPlayProgress() = default;

// Sorts the results into one group per kind of view change, keyed by effect, so that
// CheckoutEffect can hand them on in its own order of kinds instead of the order in which they
// arrived. Within a group the arrival order stays.
void SkillPlayProgress::TryAddValueToDictionary(int32_t effectIndex, const TargetEffectResult& targetEffectResult) {
    if (!targetEffectResult.ActionResults) return;
    for (const std::shared_ptr<ActionResult>& result : *targetEffectResult.ActionResults) {
        if (!result) continue;
        ResultGroups* group = nullptr;
        switch (result->ActionResultType) {
            case ActionResultType::Mana:
                group = &_defenderManaActionResultsDic;
                break;
            case ActionResultType::Health:
            case ActionResultType::Revive:
            case ActionResultType::Taunt:
            case ActionResultType::ProtectedByTaunt:
            case ActionResultType::ChangeMaxHpLimit:
            case ActionResultType::Ghost:
            case ActionResultType::Resist:
            case ActionResultType::BuffChangeHealth:
                group = &_defenderHpActionResultsDic;
                break;
            case ActionResultType::Buff:
                group = &_defenderBuffActionResultsDic;
                break;
            case ActionResultType::Turns:
                group = &_defenderTurnChangeActionResultDic;
                break;
            case ActionResultType::BoardRefresh:
                // A board refresh is not stored as a result; it only sets the flag that makes the
                // constructor raise the pawn board mask.
                _isBoardRefresh = true;
                break;
            case ActionResultType::AddMinion:
            case ActionResultType::RemoveMinion:
            case ActionResultType::RefreshMinionHp:
                group = &_defenderMinionActionResultDic;
                break;
            case ActionResultType::RefreshPawnState:
                group = &_pawnActionResultsDic;
                break;
            case ActionResultType::WeakPointRefresh:
            case ActionResultType::StunnedRefresh:
            case ActionResultType::LordSkillRefresh:
            case ActionResultType::None:
            case ActionResultType::TriggerTalent:
                // These kinds get no group, so CheckoutEffect does not show them from the effect's
                // own results.
                break;
        }
        if (group) (*group)[effectIndex].push_back(result);
    }
}

bool SkillPlayProgress::AnyEffectHasTemplates() const {
    for (const auto& [index, count] : _visualEffectTotalPhaseDic)
        if (count > 0) return true;
    return false;
}

// The playback must already be owned by a shared_ptr, because shared_from_this is used at once.
// With no templates in any effect the whole playback runs inside this call and IsFinish is true on
// return; otherwise it returns after starting phase 0 and the copies' events carry it on.
void SkillPlayProgress::Start(bool costMana) {
    // End() drops the registry's reference, which may be the last one; keep this playback alive until return.
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    BattleViewEventListener::SkillPlayProgresses().insert_or_assign(Id, self);

    // The caster's bar drops from full to empty and its full-mana loop stops. A minion casts for its owner
    // and spends nothing of its own.
    if (costMana && _attacker && !dynamic_cast<const Minion*>(_attacker.get())) {
        const auto full = static_cast<int32_t>(_attacker->MaxMana());
        auto spend =
            std::make_shared<ActionResult>(_attacker, ManaChange(full, 0, false), ActionResultType::Mana, true);
        AbstractBattleViewEvent::ProcessActionResult(spend);
    }

    if (AnyEffectHasTemplates()) {
        if (_eliminateInfo) loadPawnSkillName();
        std::weak_ptr<SkillPlayProgress> weak = weak_from_this();
        // Subscribed before the first phase is played, so no event of a copy is missed. The
        // handler holds the playback weakly, so the subscription does not keep it alive.
        _posterSubscription =
            EventsPoster::Event.Subscribe([weak](EventsPoster* poster, EventEnum eventEnum, const std::string& data) {
                if (std::shared_ptr<SkillPlayProgress> playback = weak.lock())
                    playback->EffectPostEvent(poster, eventEnum, data);
            });
        _currentPlayingEffect = 0;
        PlayNextPhase(0, 0);
        return;
    }
    // Nothing will post events here, so the effects are checked out in order. All totals are 0, so
    // End passes its test, also when there are no effects.
    for (int32_t index = 0; index < EffectCount(); ++index) CheckoutEffect(index);
    End();
    IsFinish = true;
}

// Hands the effect's stored results to the views in a fixed order: health, pawns, mana, turns,
// buffs, minions. It is reached from counted events, from effects without templates and from
// abandoned ones, and may finish the whole playback, so callers test IsFinish afterwards.
void SkillPlayProgress::CheckoutEffect(int32_t effectIndex) {
    // End() may drop the last reference to this playback; the flag is written after it.
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    // Set before the results are handed on. CountAsPosted and AbandonEffect read it so that they
    // do not check the effect out a second time.
    _checkedOut[effectIndex] = true;
    for (const ResultGroups* groups :
         {&_defenderHpActionResultsDic, &_pawnActionResultsDic, &_defenderManaActionResultsDic,
          &_defenderTurnChangeActionResultDic, &_defenderBuffActionResultsDic, &_defenderMinionActionResultDic}) {
        auto found = groups->find(effectIndex);
        if (found != groups->end()) AbstractBattleViewEvent::ProcessActionResults(found->second);
    }
    AbstractBattleViewEvent::ProcessActionResults(_attackResult->TriggerTalentResult);
    auto waiting = _needEndAfterCheckOutDic.find(effectIndex);
    // The End event came before the last check-out and OnEndEvent left the ending to this place.
    // The playing phase is then total - 1, so adding 1 completes the effect: with 2 phases it goes
    // from 1 to 2.
    if (waiting != _needEndAfterCheckOutDic.end() && waiting->second) {
        _visualEffectPlayingPhaseDic[effectIndex] += 1;
        End();
        _needEndAfterCheckOutDic[effectIndex] = false;
    }
}

// Called whenever one effect may have been the last, and does nothing while any other is still
// under way. With totals 2 and 0, playing phases 1 and 0 return here, while 2 and 0 go on to the
// closing results.
void SkillPlayProgress::End() {
    for (const auto& [index, playing] : _visualEffectPlayingPhaseDic) {
        auto total = _visualEffectTotalPhaseDic.find(index);
        if (playing != (total == _visualEffectTotalPhaseDic.end() ? 0 : total->second)) return;
    }
    AbstractBattleViewEvent::ProcessActionResults(_attackResult->ManaActionResults);
    AbstractBattleViewEvent::ProcessActionResults(_attackResult->BuffResults);
    AbstractBattleViewEvent::ProcessActionResults(_attackResult->MinionResults);
    if (_attackResult->NormalAttackResults) {
        // A handler may add to the list; walk a copy.
        const ActionResultList normal = *_attackResult->NormalAttackResults;
        for (const std::shared_ptr<ActionResult>& result : normal)
            if (result && result->ActionResultType != ActionResultType::Health)
                AbstractBattleViewEvent::ProcessActionResult(result);
    }
    // The registry may hold the last reference to this playback; keep it until the function returns.
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    // The closing results are handed on before IsFinish is set, and the registry entry goes last.
    // Code that waits for IsFinish therefore finds these results already processed.
    ForceEnd();
    BattleViewEventListener::SkillPlayProgresses().erase(Id);
}

// Stops the playback without handing on any outstanding results. The registry entry stays, so a
// caller other than End has to remove it itself.
void SkillPlayProgress::ForceEnd() {
    IsFinish = true;
    // The map is moved out before the nodes are destroyed, so nothing that happens during the
    // destruction can change the map being walked.
    auto copies = std::move(_effectDictionary);
    _effectDictionary.clear();
    for (const auto& [ref, copy] : copies) DestroyNode(ref.Get());
    auto sequences = std::move(_sequences);
    _sequences.clear();
    for (const engine::SequencePtr& sequence : sequences)
        if (sequence) sequence->Kill();
    // Loads still in flight complete into nothing: their predicate sees IsFinish.
    _pendingLoads.clear();
    _pendingByPath.clear();
    _posterSubscription.Reset();
    _loadFailedSubscription.Reset();
}

int32_t SkillPlayProgress::PhaseCount(int32_t effectIndex) const {
    auto found = _visualEffectTotalPhaseDic.find(effectIndex);
    return found == _visualEffectTotalPhaseDic.end() ? 0 : found->second;
}

// The number of check-out events the effect waits for. A board effect needs one per pawn cell that
// got a copy, any other effect one per shown target: show flags true, false, true give 2.
int32_t SkillPlayProgress::CheckoutNeed(int32_t effectIndex) const {
    auto targets = _effectTargets.find(effectIndex);
    if (targets == _effectTargets.end() || !targets->second) return 0;
    if (targets->second->IsUseToBoard) {
        auto total = PawnCheckEffectTotalDic.find(effectIndex);
        return total == PawnCheckEffectTotalDic.end() ? 0 : total->second;
    }
    return static_cast<int32_t>(
        std::count(targets->second->IsShowEffect.begin(), targets->second->IsShowEffect.end(), true));
}

// ---- Phases.

void SkillPlayProgress::PlayNextPhase(int32_t effectIndex, int32_t phaseIndex) {
    // An index outside the list is ignored, and so is a call after the end, which can come from a
    // failed load or a late event.
    if (IsFinish || effectIndex < 0 || effectIndex >= EffectCount()) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    _visualEffectPlayingPhaseDic[effectIndex] = phaseIndex;
    auto found = _skillTemplateDic.find(effectIndex);
    if (found == _skillTemplateDic.end()) {
        // An effect without templates has no copy that could post events, so its results are shown
        // now and the next effect starts in the same call. A run of such effects is worked off by
        // recursion until one with templates or the last effect is reached.
        CheckoutEffect(effectIndex);
        if (IsFinish) return;
        if (effectIndex < EffectCount() - 1) {
            // Marks that this effect has already started its successor. A PlayNextEffect event for
            // it is then ignored instead of moving _currentPlayingEffect on twice.
            _playedEffectFirstTemplateNameList[effectIndex] = true;
            _currentPlayingEffect += 1;
            PlayNextPhase(_currentPlayingEffect, 0);
        } else {
            End();
        }
        return;
    }
    // The reference stays valid through the loop even if a template ends the playback, because
    // ForceEnd leaves _skillTemplateDic alone and self keeps the object alive.
    const Phases& phases = found->second;
    if (phaseIndex < 0 || phaseIndex >= static_cast<int32_t>(phases.size())) return;
    for (const GdsSkillTemplate* skillTemplate : phases[static_cast<size_t>(phaseIndex)]) {
        try {
            // The first template reserved for the other side ends the phase's list.
            if (!JudgeCanPlayByReservation(skillTemplate->Reservation)) break;
            PlayTemplate(effectIndex, phaseIndex, *skillTemplate);
        } catch (const ArgumentOutOfRangeException& error) {
            // An unknown enum value gives up this effect only; AbandonEffect shows its results and
            // lets the following effects play.
            AbandonEffect(effectIndex, error);
            return;
        }
        if (IsFinish) return;
    }
}

// Without an attacker only templates reserved for All may play. An unknown value throws, and
// PlayNextPhase turns that into an abandoned effect.
bool SkillPlayProgress::JudgeCanPlayByReservation(GdsEnumSkillReservation reservation) const {
    switch (reservation) {
        case GdsEnumSkillReservation::All:
            return true;
        case GdsEnumSkillReservation::Enemy:
            return IsEnemy(_attacker.get());
        case GdsEnumSkillReservation::Hero:
            return _attacker && dynamic_cast<const Fight::Hero*>(_attacker.get()) != nullptr;
    }
    throw ArgumentOutOfRangeException(kOutOfRange, "reservation");
}

// Makes the copies of one template according to its clone type: one without a target, one per
// shown target at once or staggered, or one per pawn cell. Without targets the two per-target
// types make nothing.
void SkillPlayProgress::PlayTemplate(int32_t effectIndex, int32_t phaseIndex, const GdsSkillTemplate& skillTemplate) {
    const std::shared_ptr<SkillTargets> targets = _effectTargets[effectIndex];
    // Both lists are checked for length, so a target that has no show flag counts as hidden.
    auto shownTarget = [&](size_t k) {
        return targets && k < targets->AllTargets.size() && k < targets->IsShowEffect.size() &&
               targets->IsShowEffect[k];
    };
    switch (skillTemplate.CloneType) {
        case GdsEnumSkillCloneType::None:
            InstantiateEffectAndSetPositionAsync(effectIndex, skillTemplate, phaseIndex, nullptr, 1);
            return;
        case GdsEnumSkillCloneType::Multiply:
            if (!targets) return;
            for (size_t k = 0; k < targets->AllTargets.size(); ++k)
                if (shownTarget(k))
                    InstantiateEffectAndSetPositionAsync(effectIndex, skillTemplate, phaseIndex, targets->AllTargets[k],
                                                         skillTemplate.MultiplyTargetScale);
            return;
        case GdsEnumSkillCloneType::SequenceMultiply: {
            if (!targets) return;
            // Target k's copy comes k delays after the start, hidden targets keeping their place (game time).
            engine::SequencePtr sequence = engine::Tweens::NewSequence();
            std::weak_ptr<SkillPlayProgress> weak = weak_from_this();
            const GdsSkillTemplate* record = &skillTemplate;
            for (size_t k = 0; k < targets->AllTargets.size(); ++k) {
                if (!shownTarget(k)) continue;
                std::shared_ptr<BattleUnit> target = targets->AllTargets[k];
                // With a delay of 0.2 and the second of three targets hidden, the copies come at 0
                // and 0.4. The callback holds the target strongly but the playback weakly, and
                // makes nothing once the playback has finished.
                sequence->InsertCallback(static_cast<double>(k) * skillTemplate.SequenceDelay,
                                         [weak, effectIndex, record, phaseIndex, target] {
                                             std::shared_ptr<SkillPlayProgress> playback = weak.lock();
                                             if (!playback || playback->IsFinish) return;
                                             playback->InstantiateEffectAndSetPositionAsync(
                                                 effectIndex, *record, phaseIndex, target, record->MultiplyTargetScale);
                                         });
            }
            // Kept so that ForceEnd can kill the sequence while some of its copies are still due.
            _sequences.push_back(std::move(sequence));
            return;
        }
        case GdsEnumSkillCloneType::PawnMultiply: {
            auto pawns = _pawnActionResultsDic.find(effectIndex);
            if (pawns == _pawnActionResultsDic.end()) return;
            // The total must exist before the first copy is requested, because CheckoutNeed reads
            // it when check-out events arrive.
            PawnCheckEffectTotalDic.try_emplace(effectIndex, 0);
            int32_t made = 0;
            // Copy the list: a failed load may check the effect out (and so walk these results) at once.
            const ActionResultList results = pawns->second;
            for (const std::shared_ptr<ActionResult>& result : results) {
                const auto* cells = result ? std::get_if<std::vector<int32_t>>(&result->Result) : nullptr;
                if (!cells) continue;
                for (int32_t cell : *cells) {
                    ++made;
                    // Raised before the copy is requested: a load that fails at once is counted as
                    // a check-out inside the call, and OnCheckOutEvent compares the count with
                    // this total.
                    PawnCheckEffectTotalDic[effectIndex] = made;
                    InstantiatePawnEffectAndSetPositionAsync(effectIndex, skillTemplate, phaseIndex, cell);
                    // That same failed load may have ended the playback, in which case the
                    // remaining cells get no copies.
                    if (IsFinish) return;
                }
            }
            PawnCheckEffectTotalDic[effectIndex] = made;
            return;
        }
    }
    throw ArgumentOutOfRangeException(kOutOfRange, "cloneType");
}

// ---- Loading and making copies.

void SkillPlayProgress::InstantiateEffectAndSetPositionAsync(int32_t effectIndex, const GdsSkillTemplate& skillTemplate,
                                                             int32_t phase, std::shared_ptr<BattleUnit> target,
                                                             float scale) {
    CopyRequest request;
    request.Copy = EffectCopy{&skillTemplate, std::move(target), effectIndex, phase};
    request.Scale = scale;
    LoadCopy(std::move(request));
}

void SkillPlayProgress::InstantiatePawnEffectAndSetPositionAsync(int32_t effectIndex,
                                                                 const GdsSkillTemplate& skillTemplate, int32_t phase,
                                                                 int32_t boardIndex) {
    CopyRequest request;
    request.Copy = EffectCopy{&skillTemplate, nullptr, effectIndex, phase};
    // OnCopyLoaded recognises a board-cell request by an index of 0 or more, so a negative cell is
    // placed on cell 0 instead of being taken for a request with a target.
    request.BoardIndex = boardIndex < 0 ? 0 : boardIndex;
    LoadCopy(std::move(request));
}

// Requests one copy under a new ticket. Exactly one path may settle a ticket: the load completing,
// the failure event or an exception from the loader. Each removes it from _pendingLoads first, so
// a late second report finds nothing and the copy is not counted twice.
void SkillPlayProgress::LoadCopy(CopyRequest request) {
    if (IsFinish) return;
    const uint64_t ticket = _nextTicket++;
    const std::string path = request.Copy.Template->Template;
    // Taken before the request is moved into the map; the exception path below still needs it
    // after the ticket has been erased.
    const EffectCopy copy = request.Copy;
    _pendingLoads.emplace(ticket, std::move(request));
    _pendingByPath[path].push_back(ticket);
    std::weak_ptr<SkillPlayProgress> weak = weak_from_this();
    // One subscription serves all loads of the playback. It is made before the load starts, so a
    // failure reported during the call is heard too.
    if (!_loadFailedSubscription.Active())
        _loadFailedSubscription = AssetBundleManager::LoadFailedEvent.Subscribe([weak](const std::string& name) {
            if (std::shared_ptr<SkillPlayProgress> playback = weak.lock()) playback->OnLoadFailed(name);
        });
    try {
        AssetBundleManager::LoadAsync<engine::Template>(
            path,
            AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
                [weak, ticket](const std::string&, const engine::Template* asset,
                               const AssetBundleManager::AddDelegatorAction& hook) {
                    if (std::shared_ptr<SkillPlayProgress> playback = weak.lock())
                        playback->OnCopyLoaded(ticket, asset, hook);
                }),
            // A copy whose load completes after the playback has ended is never made.
            [weak] {
                std::shared_ptr<SkillPlayProgress> playback = weak.lock();
                return playback && !playback->IsFinish;
            });
    } catch (const std::exception& error) {
        engine::Log::Error("SkillPlayProgress: the effect template " + path + " cannot be loaded: " + error.what());
        // The failure event may have settled this ticket before the exception arrived. Then the
        // copy has been counted already.
        if (_pendingLoads.erase(ticket) == 0) return;
        auto& tickets = _pendingByPath[path];
        tickets.erase(std::remove(tickets.begin(), tickets.end(), ticket), tickets.end());
        CountAsPosted(copy);
    }
}

void SkillPlayProgress::OnLoadFailed(const std::string& path) {
    auto byPath = _pendingByPath.find(path);
    // The failure event reports every path, including those of other playbacks, so paths without a
    // pending ticket are ignored.
    if (IsFinish || byPath == _pendingByPath.end() || byPath->second.empty()) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    // Loads of one path share their outcome: the oldest one is the one that failed.
    const uint64_t ticket = byPath->second.front();
    byPath->second.erase(byPath->second.begin());
    auto pending = _pendingLoads.find(ticket);
    if (pending == _pendingLoads.end()) return;
    // The copy is saved and both entries are removed before CountAsPosted, which may start the
    // next phase and request the same path again.
    const EffectCopy copy = pending->second.Copy;
    _pendingLoads.erase(pending);
    engine::Log::Error("SkillPlayProgress: the effect template " + path + " did not load; its copy counts as posted");
    CountAsPosted(copy);
}

void SkillPlayProgress::OnCopyLoaded(uint64_t ticket, const engine::Template* asset,
                                     const AssetBundleManager::AddDelegatorAction& hook) {
    auto pending = _pendingLoads.find(ticket);
    // No entry means that the ticket was settled earlier or that ForceEnd cleared the pending
    // loads.
    if (pending == _pendingLoads.end()) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    CopyRequest request = std::move(pending->second);
    _pendingLoads.erase(pending);
    auto& tickets = _pendingByPath[request.Copy.Template->Template];
    tickets.erase(std::remove(tickets.begin(), tickets.end(), ticket), tickets.end());
    if (IsFinish) return;
    engine::Engine* engine = engine::Engine::Current();
    if (!asset || !asset->Root() || !engine) {
        CountAsPosted(request.Copy);
        return;
    }
    if (request.BoardIndex >= 0) {
        // A board-cell copy: on the cell, at a third of its size, with no target.
        engine::Node* node = engine->Instantiate(*asset);
        if (!node) {
            CountAsPosted(request.Copy);
            return;
        }
        if (hook) hook(node);
        // The board is counted in rows of 7 cells: cell 23 lies in column 2 of row 3. The gate's
        // position is added because the cell position is relative to the board.
        engine::Vector3 position = PawnView::GetLocalPosition(request.BoardIndex % 7, request.BoardIndex / 7);
        if (GateView* gate = GateView::Instance()) position = position + gate->GetNode()->Rect().Position();
        node->Rect().SetLocalPosition(position);
        node->Rect().localScale = {0.3f, 0.3f, 1};
        Register(node, request.Copy);
        return;
    }
    try {
        InstantiateEffectAndSetPosition(*asset, *request.Copy.Template, request.Copy.Target, request.Copy.EffectIndex,
                                        request.Copy.PhaseIndex, hook, request.Scale);
    } catch (const ArgumentOutOfRangeException& error) {
        // The half-placed node has been destroyed by then; the effect it belonged to is checked
        // out and ended.
        AbandonEffect(request.Copy.EffectIndex, error);
    }
}

// Makes a copy, aligns it, turns and stretches it toward its end point and only then registers it.
// Throws for an unknown alignment or stretch type. The scale multiplies the template's own scale,
// but a stretch further down replaces both.
engine::Node* SkillPlayProgress::InstantiateEffectAndSetPosition(
    const engine::Template& asset, const GdsSkillTemplate& skillTemplate, const std::shared_ptr<BattleUnit>& target,
    int32_t effectIndex, int32_t phase, const AssetBundleManager::AddDelegatorAction& hook, float scale) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Node* node = engine ? engine->Instantiate(asset) : nullptr;
    if (!node) return nullptr;
    if (hook) hook(node);
    engine::RectTransform& rect = node->Rect();
    rect.localScale = rect.localScale * scale;
    const bool enemyCaster = IsEnemy(_attacker.get());
    using A = GdsEnumSkillTemplateAlignment;
    const A alignment = skillTemplate.Alignment;
    const bool casterAlignment =
        alignment == A::CasterCenter || alignment == A::CasterTop || alignment == A::CasterBottom;
    try {
        switch (alignment) {
            case A::TargetCenter:
            case A::TargetTop:
            case A::TargetBottom:
                if (IsEnemy(target.get()) && !MonsterView::GetMonsterView(target->Guid)) {
                    // The enemy's view is gone: the copy plays unseen and its events still count.
                    rect.localScale = {0, 0, 0};
                    Register(node, EffectCopy{&skillTemplate, target, effectIndex, phase});
                    return node;
                }
                HeroSkillBattleViewEvent::SetEffectStartPositionToTarget(*node, target.get(), alignment);
                break;
            case A::ScreenCenter:
                rect.SetPosition(ScreenToScene(ScreenGridPoint(9, 16)));
                break;
            case A::EnemiesCenter:
                // The two sides are relative to the caster. For a hero the enemies' centre is row
                // 24 and the heroes' centre row 3; for an enemy caster the rows are swapped, so
                // the effect lands on the caster's opponents either way.
                rect.SetPosition(ScreenToScene(ScreenGridPoint(9, enemyCaster ? 3 : 24)));
                break;
            case A::HeroesCenter:
                rect.SetPosition(ScreenToScene(ScreenGridPoint(9, enemyCaster ? 24 : 3)));
                break;
            case A::CasterCenter:
            case A::CasterTop:
            case A::CasterBottom:
                HeroSkillBattleViewEvent::SetEffectStartPositionToTarget(*node, _attacker.get(), alignment);
                break;
            default:
                throw ArgumentOutOfRangeException(kOutOfRange, "alignment");
        }
        // This turn comes before the aiming below, which adds its angle to it.
        if (skillTemplate.Rotate && enemyCaster) TurnAboutDepth(*node, 180);

        using S = GdsEnumSkillStretchType;
        engine::Vector3 end;
        switch (skillTemplate.StretchType) {
            case S::None:
                break;
            case S::ToC:
                end = HeroSkillBattleViewEvent::GetBattleUnitEndPosition(_attacker.get(), skillTemplate.StretchType);
                break;
            case S::ToT:
            case S::ToTargetTop:
            case S::ToTargetCenter:
            case S::ToTargetBottom:
                end = HeroSkillBattleViewEvent::GetBattleUnitEndPosition(target.get(), skillTemplate.StretchType);
                break;
            default:
                throw ArgumentOutOfRangeException(kOutOfRange, "stretchType");
        }
        const engine::Vector3 position = rect.Position();
        // Both limits are squared, so they stand for a length of about 0.32. An end point that
        // close to the origin counts as none, and a copy that close to its end point has no useful
        // direction to turn to.
        if (SquaredLength(position - end) >= 0.1f && SquaredLength(end) >= 0.1f) {
            float angle = GetSkillRotateAngle(position, {end.x, end.y, 0}, *node);
            // GetSkillRotateAngle measures from straight down. For a hero's copy that starts at
            // the caster, a target straight above gives 180, and 180 - 180 leaves the copy
            // unturned.
            if (!enemyCaster && casterAlignment) angle -= 180;
            TurnAboutDepth(*node, angle);
            // A slanted copy must be longer to cover the same height, by 1 / |cos|: at 60 degrees
            // the cosine is 0.5 and the y scale becomes 2. An angle of exactly 0 keeps the scale
            // the copy already has.
            if (std::fabs(angle) > std::numeric_limits<float>::denorm_min())
                rect.localScale = {1, 1 / std::fabs(std::cos(angle * 3.14159265358979f / 180.0f)), 1};
        }
        // This angle runs from the caster's centre to the target's centre, wherever the copy
        // itself stands, and is added to the turns made above.
        if (skillTemplate.RelativelyRotate) {
            float angle = GetSkillRotateAngle(
                HeroSkillBattleViewEvent::GetBattleUnitStartPosition(_attacker.get(), A::TargetCenter),
                HeroSkillBattleViewEvent::GetBattleUnitStartPosition(target.get(), A::TargetCenter), *node);
            if (!enemyCaster) angle -= 180;
            TurnAboutDepth(*node, angle);
        }
    } catch (...) {
        // The copy is not registered yet, so ForceEnd would not find it; it has to be destroyed
        // here before the exception goes on.
        DestroyNode(node);
        throw;
    }
    Register(node, EffectCopy{&skillTemplate, target, effectIndex, phase});
    return node;
}

// The signed angle in degrees from straight down to the direction from start to end, ignoring
// depth. For an unturned node, down gives 0, right 90, left -90 and up 180. Points that coincide
// give 0.
float SkillPlayProgress::GetSkillRotateAngle(engine::Vector3 start, engine::Vector3 end,
                                             const engine::Node& transform) {
    const engine::Vector3 d{end.x - start.x, end.y - start.y, 0};
    const engine::Vector3 down{0, -1, 0};
    const float lengths = d.Magnitude() * down.Magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp((d.x * down.x + d.y * down.y + d.z * down.z) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180.0f / 3.14159265358979f;
    // down x d = (0, 0, d.x): against the forward axis makes the angle negative.
    const engine::Vector3 cross{down.y * d.z - down.z * d.y, down.z * d.x - down.x * d.z, down.x * d.y - down.y * d.x};
    const engine::Vector3 forward = transform.Rect().TransformDirection({0, 0, 1});
    const float along = cross.x * forward.x + cross.y * forward.y + cross.z * forward.z;
    return along < 0 ? -angle : angle;
}

// From here on the node's events belong to this playback and ForceEnd destroys the node. The path
// list keeps one entry per template path, in the order of first use.
void SkillPlayProgress::Register(engine::Node* node, const EffectCopy& copy) {
    _effectDictionary[engine::NodeRef(node)] = copy;
    const std::string& path = copy.Template->Template;
    if (std::find(_playedEffectPathList.begin(), _playedEffectPathList.end(), path) == _playedEffectPathList.end())
        _playedEffectPathList.push_back(path);
}

// ---- Events of the copies.

void SkillPlayProgress::EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string& /*data*/) {
    if (IsFinish || !poster) return;
    engine::Node* node = poster->GetNode();
    auto found = _effectDictionary.find(engine::NodeRef(node));
    // The event is shared by all posters, so most of the filtering happens here: a node that this
    // playback did not register belongs to someone else.
    if (found == _effectDictionary.end()) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    // A copy of the entry, because DeleteSelf and End erase it from the map while React is still
    // using it.
    const EffectCopy copy = found->second;
    try {
        const auto value = static_cast<int32_t>(eventEnum);
        // Refuses numbers outside the enum before React changes any state; the effect is then
        // abandoned.
        if (value < 0 || value > static_cast<int32_t>(EventEnum::Shake2))
            throw ArgumentOutOfRangeException(kOutOfRange, "eventEnum");
        React(copy, node, eventEnum);
    } catch (const ArgumentOutOfRangeException& error) {
        AbandonEffect(copy.EffectIndex, error);
    }
}

// Carries out one event for a copy. CountAsPosted calls it with a null node for a copy that was
// not made, so the branches that remove the node have to cope with null.
void SkillPlayProgress::React(const EffectCopy& copy, engine::Node* node, EventEnum eventEnum) {
    const int32_t i = copy.EffectIndex;
    const int32_t p = copy.PhaseIndex;
    const int32_t a = _visualEffectPlayingPhaseDic[i];
    const int32_t n = PhaseCount(i);
    using E = AbstractBattleViewEvent;
    auto forget = [&] {
        if (node) _effectDictionary.erase(engine::NodeRef(node));
    };
    switch (eventEnum) {
        case EventEnum::PlayNextPhase: {
            std::vector<int32_t>& taken = _playedPhaseFirstTemplateNameDic[i];
            // Several copies of one phase may each post this event, and only the first may
            // advance. With three copies in phase 0, the first starts phase 1 and the other two
            // return here.
            if (std::find(taken.begin(), taken.end(), p) != taken.end()) return;
            // Recorded before the next phase starts, because a failed load in that phase can lead
            // back into React at once.
            taken.push_back(p);
            if (a < n - 1) PlayNextPhase(i, a + 1);
            return;
        }
        case EventEnum::PlayTargetClip:
            E::PlayColorChangeEvent.Invoke(copy.Target ? copy.Target->Guid : std::string(),
                                           copy.Template->TargetColorChange);
            return;
        case EventEnum::CheckOutEffect:
            OnCheckOutEvent(i);
            return;
        case EventEnum::DeleteSelf:
            forget();
            DestroyNode(node);
            return;
        case EventEnum::End: {
            // Removed from the map first, so a playback that finishes in OnEndEvent does not
            // destroy this node as well; that is done below.
            forget();
            const engine::NodeRef ref(node);
            // Counts only while the last phase plays. With 2 phases the playing phase is 1 and the
            // first End raises it to 2; a later End sees 2 and only removes its own node.
            if (a == n - 1) OnEndEvent(i);
            DestroyNode(ref.Get());
            return;
        }
        case EventEnum::PlayCasterClip:
            if (_attacker) E::PlayColorChangeEvent.Invoke(_attacker->Guid, copy.Template->CasterColorChange);
            return;
        case EventEnum::PlayNextEffect:
            // Nothing follows the last effect, and each effect may start its successor only once,
            // however many of its copies post this.
            if (_currentPlayingEffect >= EffectCount() - 1 || _playedEffectFirstTemplateNameList[i]) return;
            StartNextEffect(i);
            return;
        case EventEnum::CasterForward:
            if (_attacker) E::PlayTargetMoveEvent.Invoke(_attacker->Guid, true);
            return;
        case EventEnum::TargetBackward:
            if (copy.Target) E::PlayTargetMoveEvent.Invoke(copy.Target->Guid, false);
            return;
        case EventEnum::Shake1:
            ShakeCameraAction.Invoke("Shake1");
            return;
        case EventEnum::Shake2:
            ShakeCameraAction.Invoke("Shake2");
            return;
    }
    throw ArgumentOutOfRangeException(kOutOfRange, "eventEnum");
}

// Counts one check-out event and shows the results when enough have come. With two shown targets
// the first event only counts, the second checks out, and a third changes nothing.
void SkillPlayProgress::OnCheckOutEvent(int32_t effectIndex) {
    const int32_t count = _effectCheckOutCountDic[effectIndex] + 1;
    _effectCheckOutCountDic[effectIndex] = count;
    auto targets = _effectTargets.find(effectIndex);
    const bool board = targets != _effectTargets.end() && targets->second && targets->second->IsUseToBoard;
    // A board effect checks out again at every event past its total; another effect exactly once.
    if (board ? count >= CheckoutNeed(effectIndex) : count == CheckoutNeed(effectIndex)) CheckoutEffect(effectIndex);
}

// If check-outs are still outstanding, the ending is put off and CheckoutEffect completes it
// later, so the results are shown before the effect ends. A board effect does not wait for its
// check-outs.
void SkillPlayProgress::OnEndEvent(int32_t effectIndex) {
    auto targets = _effectTargets.find(effectIndex);
    const bool board = targets != _effectTargets.end() && targets->second && targets->second->IsUseToBoard;
    if (!board && _effectCheckOutCountDic[effectIndex] < CheckoutNeed(effectIndex)) {
        _needEndAfterCheckOutDic[effectIndex] = true;
        return;
    }
    _visualEffectPlayingPhaseDic[effectIndex] = PhaseCount(effectIndex);
    End();
}

// The flag and the counter are set before the phase starts, because PlayNextPhase may run on
// through several effects and change both.
void SkillPlayProgress::StartNextEffect(int32_t effectIndex) {
    _playedEffectFirstTemplateNameList[effectIndex] = true;
    _currentPlayingEffect += 1;
    PlayNextPhase(_currentPlayingEffect, 0);
}

// Stands in for a copy that could not be made, whose events would otherwise be waited for in vain.
// With one effect, one phase and one shown target, the check-out count reaches 1 of 1 and shows
// the results; End then raises the playing phase from 0 to 1, which finishes the playback.
void SkillPlayProgress::CountAsPosted(const EffectCopy& copy) {
    if (IsFinish) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    const int32_t i = copy.EffectIndex;
    const int32_t n = PhaseCount(i);
    // Only the events the effect waits for, each behind the guard that keeps it counted once.
    if (copy.PhaseIndex < n - 1) React(copy, nullptr, EventEnum::PlayNextPhase);
    // Each step may finish the playback, so the test is repeated before the next one.
    if (IsFinish) return;
    React(copy, nullptr, EventEnum::PlayNextEffect);
    if (IsFinish) return;
    // Comes before End, so that OnEndEvent finds this check-out already counted. The flag keeps a
    // board effect, which reacts to each event past its total, from showing its results again.
    if (!_checkedOut[i]) React(copy, nullptr, EventEnum::CheckOutEffect);
    if (IsFinish) return;
    if (copy.PhaseIndex == n - 1) React(copy, nullptr, EventEnum::End);
}

// Gives up one effect after an invalid enum value without losing its results: they are shown if
// they have not been yet, the effect is marked as ended, and the next effect starts if this one
// had not started it.
void SkillPlayProgress::AbandonEffect(int32_t effectIndex, const std::exception& error) {
    if (IsFinish) return;
    const std::shared_ptr<SkillPlayProgress> self = shared_from_this();
    const auto* argument = dynamic_cast<const ArgumentException*>(&error);
    engine::Log::Error(std::string("SkillPlayProgress: ") + error.what() +
                       (argument && !argument->ParamName.empty() ? " (" + argument->ParamName + ")" : "") +
                       "; effect " + std::to_string(effectIndex) + " is checked out and ended");
    // Cleared first, so that CheckoutEffect does not carry out a postponed ending itself; the
    // ending is done below.
    _needEndAfterCheckOutDic[effectIndex] = false;
    if (!_checkedOut[effectIndex]) {
        // With the count raised to the need, a late check-out event of an ordinary effect goes
        // past it and no longer matches: a need of 2 is followed by 3.
        _effectCheckOutCountDic[effectIndex] =
            std::max(_effectCheckOutCountDic[effectIndex], CheckoutNeed(effectIndex));
        CheckoutEffect(effectIndex);
        if (IsFinish) return;
    }
    // With the playing phase at the total, later PlayNextPhase and End events of this effect's
    // copies no longer advance or end it.
    _visualEffectPlayingPhaseDic[effectIndex] = PhaseCount(effectIndex);
    if (!_playedEffectFirstTemplateNameList[effectIndex] && _currentPlayingEffect < EffectCount() - 1) {
        StartNextEffect(effectIndex);
        if (IsFinish) return;
    }
    End();
}

// ---- Revivals and the pawn skill name.

void SkillPlayProgress::ReviveMonster(const TargetEffectResult& targetEffectResult) {
    if (!targetEffectResult.ActionResults) return;
    for (const std::shared_ptr<ActionResult>& result : *targetEffectResult.ActionResults) {
        if (!result || result->ActionResultType != ActionResultType::Revive) continue;
        // Only enemies get a view from the pool here; other revived units are skipped.
        if (!IsEnemy(result->ActionBattleUnit.get())) continue;
        GateView* gate = GateView::Instance();
        const MonsterView* source = gate ? gate->MonsterViewResource() : nullptr;
        engine::Engine* engine = engine::Engine::Current();
        if (!source || !engine) {
            engine::Log::Warning("SkillPlayProgress: no monster template to revive " + result->ActionBattleUnit->Guid);
            continue;
        }
        if (MonsterView* view = engine->Pool().Take(*source, ViewHelper::MonsterRootTransform()))
            view->Revive(result->ActionBattleUnit);
    }
}

void SkillPlayProgress::loadPawnSkillName() {
    if (!_eliminateInfo) return;
    const GateView::TemplateHandle& handle = GateView::PawnSkillName;
    // The label is optional. If its template is not loaded, a warning is logged and the playback
    // goes on without it.
    const engine::Template* source = handle && handle->Loaded ? handle->Resource : nullptr;
    engine::Engine* engine = engine::Engine::Current();
    GateView* gate = GateView::Instance();
    if (!source || !source->Root() || !engine || !gate) {
        engine::Log::Warning("SkillPlayProgress: the pawn skill name is not loaded");
        return;
    }
    engine::Node* node = engine->Pool().Take(*source->Root());
    if (!node) return;
    // The cell position is relative to the board, so the gate's position is added, as for the
    // board-cell copies.
    node->Rect().SetLocalPosition(PawnView::GetLocalPosition(_eliminateInfo->X, _eliminateInfo->Y) +
                                  gate->GetNode()->Rect().Position());
    if (::PawnSkillName* label = node->GetComponent<::PawnSkillName>()) label->Init(*_eliminateInfo);
}

// Drops the subscribers of the camera shake, which is shared by all playbacks and outlives each of
// them.
void SkillPlayProgress::ResetStaticFields() { ShakeCameraAction.Clear(); }
