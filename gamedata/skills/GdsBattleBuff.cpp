/*
 * Reads a battle buff from its JSON row and later turns the effect ids it names into pointers to
 * table records. Init looks those ids up in SkillTables, so the effects must be in the table
 * before it runs.
 */
#include "gamedata/skills/GdsBattleBuff.h"

#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/SkillTables.h"
#include "gamedata/store/JsonRows.h"

using namespace json_rows;

GdsBattleBuff::GdsBattleBuff(const GdsJsonRow& row) : GdsAbstractBase(row) {
    DisplayName = GetText(row, "display_name");
    Icon = GetText(row, "icon");
    Description = GetText(row, "description");
    VariableCount = Require(row, "variable_count").get<int32_t>();
    VariableFormula = GetDataFromArray<std::string>(row, "variable_formula");
    Turns = Require(row, "turns").get<int32_t>();
    IsPossibleToDispel = Require(row, "dispellable").get<int64_t>() != 0;
    BuffType = EnumOf<BuffTypeEnum>(Require(row, "buff_type"));
    DispelType = EnumOf<BuffDispelType>(Require(row, "dispel_type"));
    CoverType = GetText(row, "cover_type");
    IsHide = Require(row, "hidden").get<bool>();
    // An array of ids, or a text holding one; JSON null (or the text "null") names none.
    const GdsJsonRow& related = Require(row, "related_skill_effects");
    GdsJsonRow ids = related.is_string() ? GdsJsonRow::parse(related.get<std::string>()) : related;
    // With null the ids stay unset and Init builds no list, whereas an empty array leads to an
    // empty list.
    if (!ids.is_null()) _skillEffectItemIds = ids.get<std::vector<std::string>>();
    IsTrueUnDispellable = Require(row, "true_undispellable").get<int64_t>() != 0;
}

void GdsBattleBuff::Init() {
    if (_skillEffectItems || !_skillEffectItemIds) return;
    // The list exists before any effect is initialised, so a call that came back to this buff
    // would return at once.
    _skillEffectItems.emplace();
    for (const auto& id : *_skillEffectItemIds) {
        // Unknown ids are dropped, so the list can be shorter than the ids.
        if (GdsSkillEffectItem* effect = SkillTables::FindEffect(id)) {
            _skillEffectItems->push_back(effect);
            effect->Init();
        }
    }
}
