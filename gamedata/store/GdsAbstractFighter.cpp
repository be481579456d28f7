#include "gamedata/store/GdsAbstractFighter.h"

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
    if (row.contains("battle_skeleton")) BattleSkeleton = GetText(row, "battle_skeleton");
    if (row.contains("type")) Type = static_cast<GdsEnumMonsterType>(ParseTextInt32(row, "type"));
    ArenaManaSetting = row.contains("arena_mana_setting") ? GetText(row, "arena_mana_setting") : ManaSetting;
    Realm = static_cast<RealmEnum>(ParseTextInt32(row, "realm"));
}

platform::FormulaEvaluator& GdsAbstractFighter::MathParser() {
    if (!mathParser_) mathParser_ = std::make_unique<platform::FormulaEvaluator>();
    return *mathParser_;
}

void GdsAbstractFighter::ResetStaticFields() { mathParser_.reset(); }
