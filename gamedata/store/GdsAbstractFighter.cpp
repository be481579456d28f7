/*
 * Fills a fighter from its design row, with some keys optional because hero and monster rows
 * differ, and gathers template paths through the fighter's active skill. All fighters share one
 * formula evaluator, built on first use and dropped by ResetStaticFields.
 */
#include "gamedata/store/GdsAbstractFighter.h"

#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

std::unique_ptr<platform::FormulaEvaluator> GdsAbstractFighter::mathParser_;

GdsAbstractFighter::GdsAbstractFighter(const GdsJsonRow& row) : GdsAbstractBase(row) {
    DisplayName = GetText(row, "display_name");
    Avatar = GetText(row, "avatar");
    Element = GetElementEnum(row);
    GdsEnumManaObtainSpeed = static_cast<::GdsEnumManaObtainSpeed>(ParseTextInt32(row, "mana_obtain_speed"));
    ActiveSkill = GetText(row, "active_skill");
    WaitingTurn = Require(row, "waiting_turn").get<int32_t>();
    Attributes = GetText(row, "attributes");
    MaxMana = Require(row, "max_mana").get<int32_t>();
    ManaSetting = GetText(row, "mana_setting");
    // Hero rows name the battle animation "battle_spine"; monster rows read their own key.
    if (row.contains("battle_spine")) BattleSkeleton = GetText(row, "battle_spine");
    if (row.contains("type")) Type = static_cast<GdsEnumMonsterType>(ParseTextInt32(row, "type"));
    // Rows without an arena setting use the normal one, so ManaSetting has to be read before this
    // line.
    ArenaManaSetting = row.contains("arena_mana_setting") ? GetText(row, "arena_mana_setting") : ManaSetting;
    Realm = static_cast<RealmEnum>(ParseTextInt32(row, "realm"));
}

// A returned reference is valid until ResetStaticFields; the next call after that builds a new
// evaluator.
platform::FormulaEvaluator& GdsAbstractFighter::MathParser() {
    if (!mathParser_) mathParser_ = std::make_unique<platform::FormulaEvaluator>();
    return *mathParser_;
}

void GdsAbstractFighter::ResetStaticFields() { mathParser_.reset(); }

StringSet GdsAbstractFighter::GetSkillTemplatePaths(StringSet& added) const {
    if (ActiveSkill.empty()) return {};
    return RequiredRecord(GdsManager::IdSkillDictionary, ActiveSkill).GetSkillTemplatePaths(added);
}
