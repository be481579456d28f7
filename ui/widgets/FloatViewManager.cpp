/*
 * Answers questions about tip texts from two constant tables, one with a row per resource and one
 * with a row per stat. A public call finds its row through one of the two Row overloads, then
 * hands the key in it to the language lookup or returns a plain column. The resource table is
 * searched by value, the stat table is indexed by number, and both overloads throw for a value
 * without a row. The cap lookup does its own search because it has to answer for such values too.
 */
#include "ui/widgets/FloatViewManager.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Exceptions.h"
#include "foundation/I18N.h"

namespace {

// Cap and ShowsMax are independent. WorldEnergy names a separate cap but shows no capacity line,
// while Exp names itself as its cap and does show one.
struct ResourceRow {
    PlayerResourceEnum Resource;
    std::string_view NameKey;
    std::string_view DescKey;
    PlayerResourceEnum Cap;
    bool ShowsMax;
};

using R = PlayerResourceEnum;
// Rows are found by their first column, so their order is free, but the size must follow the
// number of rows. A size larger than the list still compiles and leaves trailing rows with empty
// keys.
constexpr std::array<ResourceRow, 21> ResourceRows{{
    {R::Food, "attr_food", "attr_food_desc", R::MaxFood, true},
    {R::Iron, "attr_iron", "attr_iron_desc", R::MaxIron, true},
    {R::Gem, "attr_gem", "attr_gem_desc", R::Gem, false},
    {R::Recruits, "attr_recruits", "attr_recruits_desc", R::MaxRecruits, true},
    {R::WorldEnergy, "attr_world_energy", "attr_world_energy_desc", R::MaxWorldEnergy, false},
    {R::Jade, "attr_jade", "attr_jade_desc", R::Jade, false},
    {R::TitanEnergy, "attr_titan_energy", "attr_titan_energy_desc", R::TitanEnergy, false},
    {R::ArenaEnergy, "attr_arena_energy", "attr_arena_energy_desc", R::ArenaEnergy, false},
    {R::Exp, "attr_exp", "attr_exp_desc", R::Exp, true},
    {R::ToadCoin, "attr_toad_coin", "attr_toad_coin_desc", R::ToadCoin, true},
    {R::ChallengeBattleEnergy, "attr_challenge_battle_energy", "attr_challenge_battle_energy_desc",
     R::MaxChallengeBattleEnergy, false},
    {R::ExtraMaxHeroNum, "attr_extra_max_hero_num", "attr_extra_max_hero_num_desc", R::ExtraMaxHeroNum, false},
    {R::ExtraNormalTeam, "attr_extra_normal_team", "attr_extra_normal_team_desc", R::ExtraNormalTeam, false},
    {R::ExtraEquipmentNum, "attr_extra_max_equipment_num", "attr_extra_max_equipment_desc", R::ExtraEquipmentNum,
     false},
    {R::TrainTowerTicket, "attr_train_tower_ticket", "attr_train_tower_ticket_desc", R::MaxTrainTowerTicket, true},
    {R::WorldBossEnergy, "attr_world_boss_energy", "attr_world_boss_energy_desc", R::WorldBossEnergy, false},
    {R::GveEnergy, "attr_normal_gve_energy", "attr_normal_gve_energy_desc", R::GveEnergy, false},
    {R::GveActiveTimes, "attr_gve_hero_active_times", "attr_gve_hero_active_times_desc", R::GveActiveTimes, false},
    {R::GvgEnergy, "attr_gvg_energy", "attr_gvg_energy_desc", R::GvgEnergy, false},
    {R::TournamentFightTimes, "attr_tournament_fight_times", "attr_tournament_fight_times_desc",
     R::MaxTournamentFightTimes, false},
    {R::RankArenaFightTimes, "attr_rank_arena_fight_times", "attr_rank_arena_fight_times_desc", R::RankArenaFightTimes,
     false},
}};

// A row carries no enum value, so its position is its identity: Critical is 10 and reads the
// eleventh row, "ui_critical". A new stat needs its row at the matching place.
struct AttrRow {
    std::string_view TitleKey;
    std::string_view DescKey;
};

// Indexed by GameAttrEnum.
constexpr std::array<AttrRow, 17> AttrRows{{
    {"ui_team_cost", "ui_team_cost_desc"},
    {"ui_team_power", "ui_team_power_desc"},
    {"ui_level", "ui_level_desc"},
    {"ui_ascension", "ui_ascension_desc"},
    {"ui_attack", "ui_attack_desc"},
    {"ui_defense", "ui_defense_desc"},
    {"ui_health", "ui_health_desc"},
    {"ui_rarity", "ui_rarity_desc"},
    {"ui_class", "ui_class_desc"},
    {"ui_recommend_team_power", "ui_recommend_team_power_desc"},
    {"ui_critical", "ui_critical_desc"},
    {"ui_mana_bonus", "ui_mana_bonus_desc"},
    {"ui_health_bonus", "ui_health_bonus_desc"},
    {"exp_hero_desc_title", "exp_hero_desc_content"},
    {"arena_prestige_estimate_title", "arena_prestige_estimate_info"},
    {"month_hero_summon_title", "month_hero_summon_info"},
    {"ui_hero_break_through", "ui_hero_break_through_desc"},
}};

// Being noreturn lets the resource lookup end in this call without a return statement.
[[noreturn]] void OutOfRange(const char* parameter) {
    throw ArgumentOutOfRangeException(
        std::string("Specified argument was out of the range of valid values. (Parameter '") + parameter + "')",
        parameter);
}

// The reference points into the constant table, so it stays valid after the call.
const ResourceRow& Row(PlayerResourceEnum resourceEnum) {
    for (const ResourceRow& row : ResourceRows)
        if (row.Resource == resourceEnum) return row;
    OutOfRange("resourceEnum");
}

// The range is tested on the signed number, before the cast to size_t, so a negative value is
// rejected as well as 17 and above.
const AttrRow& Row(GameAttrEnum attrEnum) {
    const auto index = static_cast<int32_t>(attrEnum);
    if (index < 0 || index >= static_cast<int32_t>(AttrRows.size())) OutOfRange("attrEnum");
    return AttrRows[static_cast<size_t>(index)];
}

}  // namespace

std::string FloatViewManager::GetResourceNameByResourceEnum(PlayerResourceEnum resourceEnum) {
    return I18N::GetString(Row(resourceEnum).NameKey);
}

// The row is found first, so an unknown resource throws whether or not there are arguments. An
// empty args goes to the plain lookup instead of the one that takes arguments.
std::string FloatViewManager::GetResourceDescByResourceEnum(PlayerResourceEnum resourceEnum,
                                                            std::span<const base::FormatArg> args) {
    const ResourceRow& row = Row(resourceEnum);
    return args.empty() ? I18N::GetString(row.DescKey) : I18N::GetString(row.DescKey, args);
}

// Does not throw for a resource without a row: Food gives MaxFood, and MaxFood, which has no row,
// gives itself.
PlayerResourceEnum FloatViewManager::GetMaxResourceEnumByResourceEnum(PlayerResourceEnum resourceEnum) {
    for (const ResourceRow& row : ResourceRows)
        if (row.Resource == resourceEnum) return row.Cap;
    return resourceEnum;
}

bool FloatViewManager::ShowsMaxCount(PlayerResourceEnum resourceEnum) { return Row(resourceEnum).ShowsMax; }

std::string FloatViewManager::GetAttrNameByEnum(GameAttrEnum attrEnum) {
    return I18N::GetString(Row(attrEnum).TitleKey);
}

std::string FloatViewManager::GetAttrDescByEnum(GameAttrEnum attrEnum) {
    return I18N::GetString(Row(attrEnum).DescKey);
}
