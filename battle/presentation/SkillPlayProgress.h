#pragma once
// The playback of one skill cast. The battle model computes a skill at once and hands the presentation one
// NewAttackResult; a playback shows it effect by effect and applies each effect's results (health, pawns,
// mana, turns, buffs, minions) when the effect checks out. Its pace comes from the effect templates' event
// posters, not from a clock of its own; a skill whose effects have no visual effect is shown whole as soon as
// it starts.
//
// Effect index: the target effects of the result that have results and targets and were not triggered by
// another effect get the indices 0, 1, 2 ... in list order; every per-effect table is keyed by that index. A
// triggered effect's results join the latest effect before it (effect 0 when none).
//
// Phases are paced by the event posters of the effect copies: each copy of a template carries an EventsPoster,
// and the playback reacts to the events posted by its own copies only, so several playbacks can run at once.
// A copy whose asset cannot be loaded counts as a copy that posted at once every event its effect waits for,
// and an out-of-range design value is logged and ends its effect with its results applied, so a broken
// template never holds the presentation queue.
//
// A started playback is kept in the presentation queue's registry under its Id until it ends, so that the
// queue's reset can stop every playback at once (ForceEnd).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/EventsPoster.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Tween.h"
#include "startup/assets/AssetBundleManager.h"

class BattleUnit;
class GdsSkillTemplate;
enum class GdsEnumSkillReservation : int32_t;
namespace engine {
class Node;
class Template;
}  // namespace engine
class PawnEliminateInfo;
class SkillTargets;

class SkillPlayProgress : public std::enable_shared_from_this<SkillPlayProgress> {
public:
    // An effect's template records, phase by phase.
    using Phases = std::vector<std::vector<const GdsSkillTemplate*>>;

    // Builds the per-effect tables from the result, which must carry its Skill; info is the eliminated special
    // pawn whose skill this is, or null. The skill effect and template records must be in their tables (the
    // store's not-found error otherwise). A board refresh among the results raises the board mask at once.
    SkillPlayProgress(std::shared_ptr<NewAttackResult> attackResult, std::shared_ptr<PawnEliminateInfo> info);
    SkillPlayProgress(const SkillPlayProgress&) = delete;
    SkillPlayProgress& operator=(const SkillPlayProgress&) = delete;
    ~SkillPlayProgress();

    // A new identifier text, the key in the queue's registry.
    std::string Id;
    // The playback has ended or was stopped.
    bool IsFinish = false;
    // The camera shake listener ("Shake1", "Shake2"); the battle scene subscribes while it is enabled.
    static inline Event<const std::string&> ShakeCameraAction;

    // Registers the playback and begins it. With costMana, a caster that is not a minion shows its mana spent
    // at once (full to empty). When no effect has templates every effect checks out in order and the playback
    // ends before Start returns.
    void Start(bool costMana);
    // Ends the playback once every effect has played its last phase: the result's remaining mana, buff and
    // minion results and its non-health normal results are played, the copies go, and the playback leaves the
    // registry. Does nothing while an effect is still playing.
    void End();
    // Stops at once without applying anything: the live copies are destroyed and IsFinish is set. The playback
    // stays in the registry; the queue's reset empties it.
    void ForceEnd();
    // Applies the results of one effect, kind by kind (health, pawn, mana, turns, buff, minion), then the
    // result's talent results; then finishes an effect that was only waiting for its checkout.
    void CheckoutEffect(int32_t effectIndex);
    // Sorts the results of a target effect into the groups of effectIndex.
    void TryAddValueToDictionary(int32_t effectIndex, const TargetEffectResult& targetEffectResult);
    // Plays phase phaseIndex of an effect: its templates' copies are loaded and made; an effect without
    // templates checks out at once and hands over to the next effect (or ends the playback).
    void PlayNextPhase(int32_t effectIndex, int32_t phaseIndex);
    // The reaction to an event posted by a copy of this playback; other posters are ignored.
    void EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string& data);
    // Whether a template reserved for a side plays for this caster. Throws ArgumentOutOfRangeException
    // ("reservation") for a value outside the enumeration.
    bool JudgeCanPlayByReservation(GdsEnumSkillReservation reservation) const;
    // Loads a template's asset and makes its copy on a unit (or none) or on a board cell once loaded.
    void InstantiateEffectAndSetPositionAsync(int32_t effectIndex, const GdsSkillTemplate& skillTemplate, int32_t phase,
                                              std::shared_ptr<BattleUnit> target, float scale);
    void InstantiatePawnEffectAndSetPositionAsync(int32_t effectIndex, const GdsSkillTemplate& skillTemplate,
                                                  int32_t phase, int32_t boardIndex);
    // Makes, places, turns and stretches the copy of a loaded template and registers it. The hook (may be
    // empty) ties the asset's lifetime to the copy. Throws ArgumentOutOfRangeException for an alignment or a
    // stretch type outside the enumeration (the copy is destroyed first).
    engine::Node* InstantiateEffectAndSetPosition(const engine::Template& asset, const GdsSkillTemplate& skillTemplate,
                                                  const std::shared_ptr<BattleUnit>& target, int32_t effectIndex,
                                                  int32_t phase, const AssetBundleManager::AddDelegatorAction& hook,
                                                  float scale);
    // Degrees between straight down and the direction from start to end (z ignored); negative when the turn
    // is against the transform's forward axis. 0 for a zero direction.
    static float GetSkillRotateAngle(engine::Vector3 start, engine::Vector3 end, const engine::Node& transform);
    // Puts a pooled monster view back on the field for every revived enemy of the target effect.
    void ReviveMonster(const TargetEffectResult& targetEffectResult);
    // Shows the special pawn's skill name over its board cell.
    void loadPawnSkillName();

    // Board-cell copies made for each board effect: the CheckOutEffect count that applies its results.
    std::map<int32_t, int32_t> PawnCheckEffectTotalDic;
    // Template paths instantiated so far, each once.
    const std::vector<std::string>& PlayedEffectPathList() const { return _playedEffectPathList; }
    // The live copies of this playback.
    size_t LiveCopyCount() const { return _effectDictionary.size(); }

    static void ResetStaticFields();

private:
    // A live copy of an effect template.
    struct EffectCopy {
        const GdsSkillTemplate* Template = nullptr;
        std::shared_ptr<BattleUnit> Target;
        int32_t EffectIndex = 0;
        int32_t PhaseIndex = 0;
    };
    using ResultGroups = std::map<int32_t, ActionResultList>;

    // A copy asked for; Template is never null.
    struct CopyRequest {
        EffectCopy Copy;
        float Scale = 1;
        int32_t BoardIndex = -1;  // a board-cell copy when 0 or more
    };

    bool AnyEffectHasTemplates() const;
    int32_t EffectCount() const { return static_cast<int32_t>(_skillVisualEffectOrderList.size()); }
    int32_t PhaseCount(int32_t effectIndex) const;
    // The CheckOutEffect count at which the effect's results are applied.
    int32_t CheckoutNeed(int32_t effectIndex) const;
    void PlayTemplate(int32_t effectIndex, int32_t phaseIndex, const GdsSkillTemplate& skillTemplate);
    void LoadCopy(CopyRequest request);
    void OnCopyLoaded(uint64_t ticket, const engine::Template* asset,
                      const AssetBundleManager::AddDelegatorAction& hook);
    void OnLoadFailed(const std::string& path);
    void React(const EffectCopy& copy, engine::Node* node, EventEnum eventEnum);
    void OnCheckOutEvent(int32_t effectIndex);
    void OnEndEvent(int32_t effectIndex);
    void StartNextEffect(int32_t effectIndex);
    // A copy that could not be made: the events its effect waits for, as if it had posted them at once.
    void CountAsPosted(const EffectCopy& copy);
    // An out-of-range design value met while playing the effect: logged; the effect is checked out and ended.
    void AbandonEffect(int32_t effectIndex, const std::exception& error);
    void Register(engine::Node* node, const EffectCopy& copy);

    std::shared_ptr<NewAttackResult> _attackResult;
    std::shared_ptr<PawnEliminateInfo> _eliminateInfo;
    // The result's attacker when it is a battle unit; a troop's attack has none.
    std::shared_ptr<BattleUnit> _attacker;
    std::map<int32_t, std::shared_ptr<SkillTargets>> _effectTargets;
    // Only effects with a visual effect have an entry.
    std::map<int32_t, Phases> _skillTemplateDic;
    // The effect records' ids, by effect index.
    std::vector<std::string> _skillVisualEffectOrderList;
    // Phases of an effect whose PlayNextPhase event has been taken.
    std::map<int32_t, std::vector<int32_t>> _playedPhaseFirstTemplateNameDic;
    // The phase an effect is playing; equal to its phase count once the effect is done.
    std::map<int32_t, int32_t> _visualEffectPlayingPhaseDic;
    // Phases of an effect; 0 without a visual effect.
    std::map<int32_t, int32_t> _visualEffectTotalPhaseDic;
    std::unordered_map<engine::NodeRef, EffectCopy, engine::ObjectIdHash> _effectDictionary;
    ResultGroups _defenderHpActionResultsDic;
    ResultGroups _pawnActionResultsDic;
    ResultGroups _defenderManaActionResultsDic;
    ResultGroups _defenderBuffActionResultsDic;
    ResultGroups _defenderTurnChangeActionResultDic;
    ResultGroups _defenderMinionActionResultDic;
    std::map<int32_t, int32_t> _effectCheckOutCountDic;
    bool _isBoardRefresh = false;
    // The effect's last phase ended before its results were applied; it ends at its checkout.
    std::map<int32_t, bool> _needEndAfterCheckOutDic;
    // Effects that have started the next effect.
    std::map<int32_t, bool> _playedEffectFirstTemplateNameList;
    int32_t _currentPlayingEffect = 0;
    std::vector<std::string> _playedEffectPathList;
    // Effects whose results have been applied at least once.
    std::map<int32_t, bool> _checkedOut;
    // Loads in flight by ticket, and their tickets by path in the order asked (a failure takes the oldest).
    std::map<uint64_t, CopyRequest> _pendingLoads;
    std::map<std::string, std::vector<uint64_t>> _pendingByPath;
    uint64_t _nextTicket = 1;
    // Sequences of SequenceMultiply templates still placing copies.
    std::vector<engine::SequencePtr> _sequences;
    // The effect templates' posted events, while the playback listens to them.
    decltype(EventsPoster::Event)::Subscription _posterSubscription;
    decltype(AssetBundleManager::LoadFailedEvent)::Subscription _loadFailedSubscription;
};
