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
#include "platform/engine/Object.h"

class BattleUnit;
class GdsSkillTemplate;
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

    bool AnyEffectHasTemplates() const;
    int32_t EffectCount() const { return static_cast<int32_t>(_skillVisualEffectOrderList.size()); }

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
    // The effect templates' posted events, while the playback listens to them.
    decltype(EventsPoster::Event)::Subscription _posterSubscription;
};
