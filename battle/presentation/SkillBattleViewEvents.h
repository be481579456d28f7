#pragma once
// The presentation events of a battle item ("I") and of a lord skill ("LordSkill"). An item ends as a hero
// skill does: at once without auto-fight, after the skill effects with it. A lord skill always waits for every
// skill effect and then shows its new turn count.

#include <memory>

#include "battle/model/commands/SkillCommands.h"
#include "battle/presentation/AbstractBattleViewEvent.h"

class UseItemBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit UseItemBattleViewEvent(const std::shared_ptr<NewAttackResult>* attackResult)
        : _attackResult(attackResult ? *attackResult : nullptr) {}

    void BeginProcess() override;
    engine::Routine FinishProcess() override;

    std::shared_ptr<NewAttackResult> _attackResult;

private:
    bool _waitForEffects = false;
};

class LordSkillBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit LordSkillBattleViewEvent(const LordSkillCommandPostData* data)
        : _attackResult(data ? data->SkillAttackResult : nullptr),
          _actionResult(data ? data->LordSkillChangeResult : nullptr) {}

    void BeginProcess() override;
    engine::Routine FinishProcess() override;

    std::shared_ptr<NewAttackResult> _attackResult;
    // The lord skills' new turn counts.
    std::shared_ptr<ActionResult> _actionResult;
};
