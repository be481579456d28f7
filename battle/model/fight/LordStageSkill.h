#pragma once
// A lord skill of the stage: it charges from its first turns down to 0 over the settled rounds and waits
// there until the player fires it.

#include <memory>

#include "battle/model/fight/StageSkill.h"

class LordStageSkill final : public StageSkill {
public:
    explicit LordStageSkill(const GdsStageSkill* data);
    LordStageSkill(const LordStageSkill&) = default;

    bool IsReady() const { return Turns == 0; }
    // One turn less until ready; never fires by itself, so always null.
    std::shared_ptr<StageSkillChangeResult> OnRoundOver() override;

    std::shared_ptr<StageSkill> CloneObject() const override { return std::make_shared<LordStageSkill>(*this); }
};
