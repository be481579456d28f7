#pragma once
// The conditions of a skill effect: twelve kinds that decide, per target, whether the effect reaches it.
// Each kind is built from its JSON array [type, [parameters]] or filled by the binary reader. The checks
// belong to the battle; these are the records.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"

class GdsSkillCondition {
public:
    virtual ~GdsSkillCondition() = default;

    SkillCheckCondition Type{};  // key 0

    // The kind that element 0 names (decimal text); none for a type number outside 0 to 11.
    static std::shared_ptr<GdsSkillCondition> Create(const GdsJsonRow& array);

protected:
    GdsSkillCondition() = default;
    explicit GdsSkillCondition(const GdsJsonRow& array);
};

// Passes for a target of one of the elements.
class GdsSkillConditionElement : public GdsSkillCondition {
public:
    GdsSkillConditionElement() = default;
    explicit GdsSkillConditionElement(const GdsJsonRow& array);
    std::optional<std::vector<ElementEnum>> Elements;  // key 1; none when the data lists none
};

// Passes when the attacking element is one of the elements.
class GdsSkillConditionCasterElement : public GdsSkillCondition {
public:
    GdsSkillConditionCasterElement() = default;
    explicit GdsSkillConditionCasterElement(const GdsJsonRow& array);
    std::optional<std::vector<ElementEnum>> Elements;  // key 1
};

class GdsSkillConditionExpression : public GdsSkillCondition {
public:
    GdsSkillConditionExpression() = default;
    explicit GdsSkillConditionExpression(const GdsJsonRow& array);
    std::string Expression;  // key 1
};

class GdsSkillConditionRandom : public GdsSkillCondition {
public:
    GdsSkillConditionRandom() = default;
    explicit GdsSkillConditionRandom(const GdsJsonRow& array);
    int32_t RequireValue = 0;  // key 1
};

class GdsSkillConditionAlliesCount : public GdsSkillCondition {
public:
    GdsSkillConditionAlliesCount() = default;
    explicit GdsSkillConditionAlliesCount(const GdsJsonRow& array);
    int32_t MinRequireValue = 0;  // key 1
    int32_t MaxRequireValue = 0;  // key 2
};

class GdsSkillConditionTriggerEvent : public GdsSkillCondition {
public:
    GdsSkillConditionTriggerEvent() = default;
    explicit GdsSkillConditionTriggerEvent(const GdsJsonRow& array);
    TriggerSkillEvent EventType{};  // key 1
};

class GdsSkillConditionSpecificSkill : public GdsSkillCondition {
public:
    GdsSkillConditionSpecificSkill() = default;
    explicit GdsSkillConditionSpecificSkill(const GdsJsonRow& array);
    std::optional<std::vector<std::string>> SkillItemIds;  // key 1
};

class GdsSkillConditionAttackType : public GdsSkillCondition {
public:
    GdsSkillConditionAttackType() = default;
    explicit GdsSkillConditionAttackType(const GdsJsonRow& array);
    ::HitType HitType{};  // key 1
};

class GdsSkillConditionHeroCheck : public GdsSkillCondition {
public:
    GdsSkillConditionHeroCheck() = default;
    explicit GdsSkillConditionHeroCheck(const GdsJsonRow& array);
    std::optional<std::vector<std::string>> HeroIds;  // key 1
};

// The buff filters of the two buff conditions.
class GdsSkillConditionBuffFilter : public GdsSkillCondition {
public:
    std::optional<std::vector<std::string>> CoverTypes;  // key 1
    std::optional<std::vector<int32_t>> DispelTypes;     // key 2
    std::optional<std::vector<std::string>> BuffIds;     // key 3

protected:
    GdsSkillConditionBuffFilter() = default;
    explicit GdsSkillConditionBuffFilter(const GdsJsonRow& array);
};

class GdsSkillConditionCheckTargetBuff : public GdsSkillConditionBuffFilter {
public:
    GdsSkillConditionCheckTargetBuff() = default;
    explicit GdsSkillConditionCheckTargetBuff(const GdsJsonRow& array) : GdsSkillConditionBuffFilter(array) {}
};

class GdsSkillConditionCheckNoTargetBuff : public GdsSkillConditionBuffFilter {
public:
    GdsSkillConditionCheckNoTargetBuff() = default;
    explicit GdsSkillConditionCheckNoTargetBuff(const GdsJsonRow& array) : GdsSkillConditionBuffFilter(array) {}
};

class GdsSkillConditionMultipleTriggerEvent : public GdsSkillCondition {
public:
    GdsSkillConditionMultipleTriggerEvent() = default;
    explicit GdsSkillConditionMultipleTriggerEvent(const GdsJsonRow& array);
    std::vector<TriggerSkillEvent> EventTypeList;  // key 1
};
