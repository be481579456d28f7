#include "battle/presentation/SkillPlayProgress.h"

#include <tuple>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillTemplate.h"
#include "gamedata/skills/GdsSkillVisualEffect.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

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
                TryAddValueToDictionary(EffectCount() > 0 ? EffectCount() - 1 : 0, *effect);
                continue;
            }
            const GdsSkillEffectItem& record = RequiredRecord(GdsManager::SkillEffects, effect->TargetEffectItemId);
            _skillVisualEffectOrderList.push_back(record.Id);
            const int32_t index = EffectCount() - 1;
            _visualEffectPlayingPhaseDic[index] = 0;
            _effectCheckOutCountDic[index] = 0;
            _playedPhaseFirstTemplateNameDic[index] = {};
            _effectTargets[index] = effect->Targets;
            _needEndAfterCheckOutDic[index] = false;
            TryAddValueToDictionary(index, *effect);
            const GdsSkillVisualEffect* visual = record.VisualEffect();
            if (!visual) {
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

void SkillPlayProgress::Start(bool costMana) {
    BattleViewEventListener::SkillPlayProgresses().insert_or_assign(Id, shared_from_this());

    // The caster's bar drops from full to empty and its full-mana loop stops. A minion casts for its owner
    // and spends nothing of its own.
    if (costMana && _attacker && !dynamic_cast<const Minion*>(_attacker.get())) {
        const auto full = static_cast<int32_t>(_attacker->MaxMana());
        auto spend =
            std::make_shared<ActionResult>(_attacker, ManaChange(full, 0, false), ActionResultType::Mana, true);
        AbstractBattleViewEvent::ProcessActionResult(spend);
    }

    if (AnyEffectHasTemplates()) {
        // The templates' phases are played by their copies' posted events; until those are shown the playback
        // waits here and ends only through ForceEnd.
        return;
    }
    for (int32_t index = 0; index < EffectCount(); ++index) CheckoutEffect(index);
    End();
    IsFinish = true;
}

void SkillPlayProgress::CheckoutEffect(int32_t effectIndex) {
    for (const ResultGroups* groups :
         {&_defenderHpActionResultsDic, &_pawnActionResultsDic, &_defenderManaActionResultsDic,
          &_defenderTurnChangeActionResultDic, &_defenderBuffActionResultsDic, &_defenderMinionActionResultDic}) {
        auto found = groups->find(effectIndex);
        if (found != groups->end()) AbstractBattleViewEvent::ProcessActionResults(found->second);
    }
    AbstractBattleViewEvent::ProcessActionResults(_attackResult->TriggerTalentResult);
    auto waiting = _needEndAfterCheckOutDic.find(effectIndex);
    if (waiting != _needEndAfterCheckOutDic.end() && waiting->second) {
        _visualEffectPlayingPhaseDic[effectIndex] += 1;
        End();
        _needEndAfterCheckOutDic[effectIndex] = false;
    }
}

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
    ForceEnd();
    BattleViewEventListener::SkillPlayProgresses().erase(Id);
}

void SkillPlayProgress::ForceEnd() {
    auto copies = std::move(_effectDictionary);
    _effectDictionary.clear();
    for (const auto& [ref, copy] : copies) {
        engine::Node* node = ref.Get();
        if (!node) continue;
        if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(node);
    }
    _posterSubscription.Reset();
    IsFinish = true;
}

void SkillPlayProgress::ResetStaticFields() { ShakeCameraAction.Clear(); }
