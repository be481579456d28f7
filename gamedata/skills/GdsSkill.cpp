/*
 * Builds a skill and its weighted sub-skills from JSON, resolves their effect ids into table
 * records, and collects the template paths those effects use. Construction stores ids alone; Init
 * then looks them up and passes the call on to each effect. Path collection starts from the ids,
 * but it follows related effects through their resolved pointers.
 */
#include "gamedata/skills/GdsSkill.h"

#include "base/Wrapping.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillTemplate.h"
#include "gamedata/skills/GdsSkillVisualEffect.h"
#include "gamedata/skills/SkillTables.h"
#include "gamedata/store/JsonRows.h"

GdsSubSkill::GdsSubSkill(const GdsJsonRow& row) : Weight(GdsAbstractBase::Require(row, "weight").get<int32_t>()) {
    if (json_rows::HasItems(row, "skill_effect"))
        _skillEffectItemIds = row["skill_effect"].get<std::vector<std::string>>();
}

void GdsSubSkill::Init() {
    if (!_skillEffectItemIds) return;
    GdsSkillEffectItems.emplace();
    GdsSkillEffectItems->reserve(_skillEffectItemIds->size());
    for (const auto& id : *_skillEffectItemIds) {
        GdsSkillEffectItem* effect = SkillTables::Effect(id);
        // A null lookup result is stored too, so positions keep matching the ids and users of the
        // list must test for null.
        GdsSkillEffectItems->push_back(effect);
        if (effect) effect->Init();
    }
}

GdsSkill::GdsSkill(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      DisplayName(GetText(row, "display_name")),
      Icon(GetText(row, "icon_path")),
      Description(GetText(row, "description")),
      VariableCount(Require(row, "variable_count").get<int32_t>()),
      VariableFormula(GetDataFromArray<std::string>(row, "variable_formula")),
      MaxLevel(Require(row, "max_level").get<int32_t>()) {
    SubSkillMaxWeight = 0;
    if (!json_rows::HasItems(row, "skill_effects")) return;
    SubSkills.emplace();
    for (const auto& element : row["skill_effects"]) {
        auto subSkill = std::make_shared<GdsSubSkill>(element);
        // Weights 30, 50 and 20 add up to 100. The weight is read before the next line moves the
        // pointer away.
        SubSkillMaxWeight = base::WrapAdd(SubSkillMaxWeight, subSkill->Weight);
        SubSkills->push_back(std::move(subSkill));
    }
}

void GdsSkill::Init() {
    if (!SubSkills) return;
    for (const auto& subSkill : *SubSkills)
        if (subSkill) subSkill->Init();
}

// Effects already in the shared set add nothing here, so a caller wanting the paths of several
// skills must merge the results.
StringSet GdsSkill::GetSkillTemplatePaths(StringSet& added) const {
    StringSet paths;
    if (!SubSkills) return paths;
    for (const auto& subSkill : *SubSkills) {
        if (!subSkill || !subSkill->_skillEffectItemIds) continue;
        for (const auto& id : *subSkill->_skillEffectItemIds) GetUsedVisualEffectTemplatePaths(paths, added, id);
    }
    return paths;
}

void GdsSkill::GetUsedVisualEffectTemplatePaths(StringSet& paths, StringSet& added, std::string_view effectId) {
    if (added.contains(effectId)) return;
    const GdsSkillEffectItem* effect = SkillTables::Effect(effectId);
    if (!effect) return;
    if (const GdsSkillVisualEffect* visual = effect->VisualEffect()) {
        for (const auto& phase : visual->Templates) {
            for (const auto& templateId : phase) {
                if (const GdsSkillTemplate* skillTemplate = SkillTables::Template(templateId))
                    paths.insert(skillTemplate->Template);
            }
        }
    }
    // Marked before the recursion: if A relates to B and B back to A, the second visit to A
    // returns at the top. An id without a record is not marked.
    added.emplace(effectId);
    if (!effect->RelatedEffects) return;
    for (const GdsSkillEffectItem* related : *effect->RelatedEffects)
        if (related) GetUsedVisualEffectTemplatePaths(paths, added, related->Id);
}
