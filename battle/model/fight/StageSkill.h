#pragma once
// A skill of the stage itself, cast by no unit: it counts down over the settled rounds and fires when its
// cycle ends, then starts a new cycle whose length may depend on how many enemies still live.

#include <cstdint>
#include <memory>

struct GdsStageSkill;
class StageSkillChangeResult;

class StageSkill : public std::enable_shared_from_this<StageSkill> {
public:
    explicit StageSkill(const GdsStageSkill* data);
    StageSkill(const StageSkill&) = default;
    virtual ~StageSkill() = default;

    // Rounds left until the skill fires (a lord skill: until it is ready).
    int32_t Turns = 0;
    // Length of the current cycle; 0: the skill never counts down.
    int32_t TotalTurns = 0;
    // Shared with the stage record and every copy.
    const GdsStageSkill* GdsData = nullptr;

    // The cycle length for the current fight: by the number of living enemies of the wave when the record maps
    // that number, else the record's turns.
    int32_t GetTurns() const;
    // Called once per settled round; null when the skill does not count down.
    virtual std::shared_ptr<StageSkillChangeResult> OnRoundOver();

    virtual std::shared_ptr<StageSkill> CloneObject() const { return std::make_shared<StageSkill>(*this); }
    void ProcessAfterClone(const StageSkill& source) { GdsData = source.GdsData; }
};
