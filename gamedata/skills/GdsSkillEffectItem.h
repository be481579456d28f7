#pragma once
// One skill effect (table "SkillEffectItem"): its target kind and filter, its conditions, its effect data,
// a visual effect and the related effects applied after it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/skills/GdsSkillCondition.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSkillVisualEffect;

class GdsSkillEffectItem : public GdsAbstractBase {
public:
    GdsSkillEffectItem() = default;
    explicit GdsSkillEffectItem(const GdsJsonRow& row);

    // key 3: all must pass for the effect to reach a target; a type number without a kind leaves a null entry.
    std::optional<std::vector<std::shared_ptr<GdsSkillCondition>>> Conditions;
    SkillEffectObject TargetCount{};                   // key 4
    ::TargetCondition TargetCondition{};               // key 5
    std::shared_ptr<GdsSkillItemData> EffectItemData;  // key 6; none for an effect kind without data
    bool HasInit = false;
    std::string _visualEffectId;                                // key 7; empty for none
    std::optional<std::vector<std::string>> _relatedEffectIds;  // key 8
    int32_t AccuracyCorrection = 0;                             // key 9
    // The related effects resolved by Init; the records belong to the table.
    std::optional<std::vector<GdsSkillEffectItem*>> RelatedEffects;

    // Null when the id is empty, otherwise the record of table "SkillVisualEffect".
    const GdsSkillVisualEffect* VisualEffect() const;

    // Resolves the related effects once (without initialising them) and sets HasInit. Related effects that
    // lead back to an effect on their own path would make the battle apply them for ever, so such a cycle
    // fails here, naming the ids along it.
    void Init();

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { Init(); }
};
