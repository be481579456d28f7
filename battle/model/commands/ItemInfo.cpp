#include "battle/model/commands/ItemInfo.h"

#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"

ItemInfo::ItemInfo(std::string id, int32_t count) {
    if (id.empty()) return;
    Id = std::move(id);
    Count = count;
    GdsItem = &RequiredRecord(GdsManager::IdItemDictionary, Id);
    const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, GdsItem->Skill);
    if (!skill.SubSkills || skill.SubSkills->empty()) return;
    const auto& first = skill.SubSkills->front();
    if (!first || !first->GdsSkillEffectItems) return;
    for (const GdsSkillEffectItem* effect : *first->GdsSkillEffectItems) GdsSkillEffects.push_back(effect);
}

void ItemInfo::ProcessAfterClone(const ItemInfo& source) {
    GdsItem = source.GdsItem;
    GdsSkillEffects = source.GdsSkillEffects;
}
