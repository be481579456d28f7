/*
 * Feeds hand-written design rows through GameDataLoader and exposes the settings through static
 * pointers of GdsManager. Add gathers rows by table and id; Load turns each table into one JSON
 * text, runs a new loader and then points the manager at this object's Setting and Sound. The
 * methods ending in Basics put connected rows and sections in place, while those ending in Row
 * only return a row that the caller may change first. One-time packages, products and cycle
 * packages skip the tables and go straight into the manager's dictionaries. Since the manager's
 * state is shared, this object must outlive the reads that depend on it.
 */
#include "testsupport/PlayerDesignData.h"

#include <stdexcept>
#include <utility>

#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

PlayerDesignData::PlayerDesignData() {
    // The player section exists from construction because PlayerSection hands out a reference to
    // it; the hero and troop sections wait for their first use.
    Setting.Player = std::make_shared<::Player>();
    // The load derives the plan lists of the forge and the training camp, so their records must be there.
    Add("Building", BuildingRowWithCraftItems("8", std::vector<std::vector<std::string>>(21)));
    Add("Building", BuildingRowWithCraftItems("9", std::vector<std::vector<std::string>>(28)));
}

// Each pointer is cleared only while it still refers to this object, so destroying an older
// instance leaves the records of a newer, loaded one in place. Without the clearing the manager
// would keep pointing at destroyed settings.
PlayerDesignData::~PlayerDesignData() {
    loader_.reset();
    if (GdsManager::_gdsSetting == &Setting) GdsManager::_gdsSetting = nullptr;
    if (GdsManager::_gdsSoundSetting == &Sound) GdsManager::_gdsSoundSetting = nullptr;
}

// The first row turns the table's null entry into an object keyed by id, so a second row with the
// same id replaces the first. A row whose id is absent or not text makes nlohmann throw.
void PlayerDesignData::Add(const std::string& table, const Json& row) {
    tables_[table][row.at("id").get<std::string>()] = row;
}

// Can run again after more rows are added, since tables_ keeps what it was given and each run
// hands over the full set. Both failures throw before the pointers are set, so a failed run does
// not install the records.
void PlayerDesignData::Load() {
    // The old loader goes first; the assignment below alone would construct the new one while the
    // old one still lived.
    loader_.reset();
    for (const auto& [name, rows] : tables_) fetchers_.SetJson(name, rows.dump());
    loader_ = std::make_unique<GameDataLoader>(fetchers_);
    loader_->Load(GameDataMode::Json);
    if (!loader_->Completed()) throw std::runtime_error("the player tables did not finish loading");
    if (const std::string error = GdsManager::LoadErrorText(); !error.empty()) throw std::runtime_error(error);
    GdsManager::_gdsSetting = &Setting;
    GdsManager::_gdsSoundSetting = &Sound;
}

// Fills the section once and returns the same object afterwards, so changes made through the
// reference persist and a later call does not reset them.
Gds::Hero& PlayerDesignData::HeroSection() {
    if (!Setting.Hero) {
        auto hero = std::make_shared<Gds::Hero>();
        hero->MaxAscension.emplace();
        for (int32_t star = 1; star <= 6; ++star) {
            // MaxAscension and _maxLevel are keyed by the star as text, Power by the star as a
            // number, hence two forms of one key.
            const std::string key = std::to_string(star);
            hero->MaxAscension->insert_or_assign(key, 2);
            (*hero->_maxLevel)[key] = Gds::StringIntMap{{"1", 10}, {"2", 20}};
            // With attack 11, defence 1 and health 100, the values of "attr_hero" at level 1, the
            // formula gives 112.
            hero->Power->insert_or_assign(star,
                                          std::make_shared<PowerItem>("1*attack+1*defence+1*health+0*skill_level+0"));
        }
        Setting.Hero = hero;
    }
    return *Setting.Hero;
}

// Built on the first call and kept, as in HeroSection. A troop of 3 stars gets the highest level
// 30 and the power base 300.
Gds::Troop& PlayerDesignData::TroopSection() {
    if (!Setting.Troop) {
        auto troop = std::make_shared<Gds::Troop>();
        for (int32_t star = 1; star <= 6; ++star) {
            troop->MaxLevel.insert_or_assign(star, 30);
            troop->_power.insert_or_assign(star, star * 100);
        }
        Setting.Troop = troop;
    }
    return *Setting.Troop;
}

// Names the attributes and the skill by id only, so AddHeroBasics or equal rows must supply them.
// Star and element are written as text, unlike max_mana and waiting_turn.
Json PlayerDesignData::HeroRow(const std::string& id, int32_t star, const std::string& heroType, int32_t element,
                               const std::string& talentTree) {
    Json row{{"id", id},
             {"name", id},
             {"display_name", "name_" + id},
             {"avatar", "a.png"},
             {"element", std::to_string(element)},
             {"mana_obtain_speed", "4"},
             {"active_skill", "skill_max5"},
             {"waiting_turn", 2},
             {"attributes", "attr_hero"},
             {"max_mana", 100},
             {"mana_setting", "m1"},
             {"realm", "2"},
             {"ui_skeleton", "ui/hero"},
             {"star", std::to_string(star)},
             {"hero_type", heroType},
             {"break_through", false},
             {"break_self_cost", Json::array()},
             {"break_consume_cost", Json::array()},
             {"break_after", ""},
             {"ascent_attr_prefer", 0},
             {"ascension_levelup_cost", Json::array()},
             {"op_area", Json::array()},
             {"passive_skill", Json::array()},
             {"is_after_sp", 0},
             {"sp_trainhero_item", ""}};
    // The key is left out when no tree is named, not stored as an empty text.
    if (!talentTree.empty()) row["talent_tree"] = talentTree;
    return row;
}

// The section changes take effect in Setting directly, but the grow-star row waits in the tables
// for the next Load. Calling this again starts the four section fields afresh and drops changes
// made to them.
void PlayerDesignData::AddHeroDisplayBasics() {
    Gds::Hero& section = HeroSection();
    section.TeamCost.emplace();
    section.ExpHeroAdd = Gds::StringIntMap{};
    section.AddExpRate = std::vector<int32_t>{0, 5000};
    section._levelupData.emplace();
    section.TeamCost->insert_or_assign("0", std::vector<int32_t>{1, 2});
    for (int32_t star = 1; star <= 6; ++star) {
        // Keys are star times 10 plus step, so star 4 gives "40" to "43". Together with "0" that
        // makes 25 entries, which include the ceilings 31, 42 and 60 of the row below.
        for (int32_t step = 0; step <= 3; ++step)
            section.TeamCost->insert_or_assign(std::to_string(star * 10 + step), std::vector<int32_t>{1, 2});
        (*section.ExpHeroAdd)[std::to_string(star)] = 100;
        // Three slots let the ascension, 1 or 2, serve as the index; slot 0 is not filled.
        Gds::LevelupTable table(3);
        for (int32_t ascend = 1; ascend <= 2; ++ascend) {
            table[ascend].emplace();
            // The level is the index too, so rows start at 0: level 5 sits at index 5 as {105, 5,
            // 0}, and 21 rows reach level 20.
            for (int32_t level = 0; level <= 20; ++level)
                table[ascend]->push_back(std::vector<int32_t>{100 + level, level, 0});
        }
        section._levelupData->insert_or_assign(std::to_string(star), table);
    }
    Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
        "ascent_ceiling": {"3": "31", "4": "42", "5": "60"}, "ascent_rules": {},
        "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1]}},
        "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [], "block_star_rules": [],
        "grow_star_mark": []})"));
}

void PlayerDesignData::AddHeroBasics() {
    // The outer list goes by ascension, the inner one holds attack, defence and health. At level
    // 10 the first ascension gives 20, 10 and 1000, the second 120, 10 and 1000.
    Add("HeroAttributes", Json{{"id", "attr_hero"},
                               {"name", "hero"},
                               {"attr_formulas", Json::array({Json::array({"10 + level", "level", "100 * level"}),
                                                              Json::array({"110 + level", "level", "100 * level"})})}});
    Add("Skill", Json{{"id", "skill_max5"},
                      {"name", "skill_max5"},
                      {"display_name", "skill_max5"},
                      {"icon_path", "Icons/s"},
                      {"description", "d"},
                      {"variable_count", 0},
                      {"variable_formula", Json::array()},
                      {"max_level", 5},
                      {"skill_effects", Json::array()}});
    // Both calls are made for their effect alone: they create the sections, so Setting holds them
    // even if a test never asks for either.
    HeroSection();
    TroopSection();
}

void PlayerDesignData::AddEquipmentBasics() {
    // The calculations are formula texts over named values: level 3, evolve 1 and star 5 give a
    // power of 30 + 1 + 500 = 531.
    Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
        "power": "Level * 10 + Evolve + Star * 100",
        "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
        "max_level": "Star", "disintegration_yield": "SumCost / 2 + Star", "success_rate": "10000",
        "refresh_equipment_effect_cost": {"5_2": [["c", ["p-gem", 50]]]},
        "equipment_take_off_consume": {"5": [["c", ["p-gem", 10]]], "4": [["c", ["p-gem", 3]]]},
        "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [],
        "rare_equipment": 4, "success_gold_cost": "Cost"})"));
    Add("EquipmentBuff", Json::parse(R"({"id": "b_def", "name": "", "description": "",
        "related_skill_effects": "", "is_percentage": 0, "variable_formula": "7",
        "equipment_buff_type": "ha-eq_defence_bonus", "power": []})"));
    Add("EquipmentBuff", Json::parse(R"({"id": "b_hp", "name": "", "description": "",
        "related_skill_effects": "", "is_percentage": 0, "variable_formula": "100",
        "equipment_buff_type": "ha-eq_health_bonus", "power": []})"));
    // The ids must match the rows around this one: the buffs above and the four pieces below,
    // whose part numbers 1 to 4 follow the order of suit_part.
    Add("EquipmentSuit", Json::parse(R"({"id": "s1", "name": "", "display_name": "suit", "suit_star": 5,
        "suit_part": ["w5", "h5a", "a5", "s5"], "parts_effect": {"2": ["b_def"], "4": ["b_hp"]}})"));
    Add("Equipment", EquipmentRow("w5", 1, 5));
    Add("Equipment", EquipmentRow("h5a", 2, 5));
    Add("Equipment", EquipmentRow("a5", 3, 5));
    Add("Equipment", EquipmentRow("s5", 4, 5));
}

// The bonus list is indexed by level, so level 3 gives 30. Its six values end at level 5, the
// highest a 5-star piece reaches under the "Star" formula of AddEquipmentBasics; a test with
// higher levels has to extend the list.
Json PlayerDesignData::EquipmentRow(const std::string& id, int32_t part, int32_t star) {
    Json step{{"break_through_level", 0},
              {"equipment_effect_counts", 0},
              {"equipment_effect_cost", {{"EquipmentNum", 0}, {"EquipmentStar", 0}}}};
    return Json{
        {"id", id},
        {"name", ""},
        {"display_name", id},
        {"equip_attr",
         Json::array({Json{{"attributes", "eq-eq_attack_bonus"}, {"value", Json::array({0, 10, 20, 30, 40, 50})}}})},
        {"star", star},
        {"icon", "icon"},
        {"part", std::to_string(part)},
        {"break_through", Json::array({step})}};
}

Json PlayerDesignData::EquipmentBuffRow(const std::string& id, bool percentage, const std::string& formula,
                                        const std::string& type) {
    return Json{{"id", id},
                {"name", ""},
                {"description", "buff_" + id},
                {"related_skill_effects", ""},
                {"is_percentage", percentage ? 1 : 0},
                {"variable_formula", formula},
                {"equipment_buff_type", type},
                {"power", Json::array()}};
}

// The argument is a count: 3 yields entries for levels 0, 1 and 2, and 0 yields an empty list.
Json PlayerDesignData::BuildingRow(const std::string& id, int32_t levels) {
    Json basic = Json::array();
    for (int32_t level = 0; level < levels; ++level)
        basic.push_back(Json{{"convert_to", Json::array()},
                             {"functions", Json::array({0})},
                             {"upgrade_cost", Json::array()},
                             {"upgrade_skip_cost", Json::array()}});
    return Json{{"id", id},       {"name", "building " + id},     {"basic_attr", basic},
                {"desc", ""},     {"display_name", ""},           {"extra_attr", Json::array({0, Json::object()})},
                {"fixed_pos", 0}, {"upgrade_buff", Json::array()}};
}

Json PlayerDesignData::TroopRow(const std::string& id, int32_t star, int32_t element, int32_t inBag) {
    return Json{{"id", id},
                {"name", id},
                {"attributes", ""},
                {"avatar", "a.png"},
                {"display_name", id},
                {"element", std::to_string(element)},
                {"portrait", "p.png"},
                {"star", std::to_string(star)},
                {"in_bag", inBag},
                {"description", ""}};
}

// Despite its name get_time takes the amount, and get_duration the period: period 600 with value 2
// means 2 energy every 600 seconds.
Json PlayerDesignData::GveRow(const std::string& id, const std::string& activeType, int32_t period, int32_t value) {
    return Json{{"id", id},
                {"name", id},
                {"get_duration", period},
                {"get_time", value},
                {"active_type", activeType},
                {"op_area", Json::array()},
                {"unlock_cost", Json::array()},
                {"daily_fights_price", Json::array()},
                {"chapter", Json::array()}};
}

Json PlayerDesignData::KingdomRow(const std::string& id, int32_t newPeriod, int32_t totalProtection) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"op_area", ""},
                {"arena_union_id", ""},
                {"province_open", Json::array()},
                {"kingdom_fund_prize", Json::object()},
                {"new_period", newPeriod},
                {"total_protection", totalProtection}};
}

namespace {

// The two seasons of the arena rows, the fight phase starting at the given time in the first.
Json ArenaSeasons(int64_t rankedOrTournamentFightStart) {
    // The second season repeats the first 2000 later: a start of 1100 gives fights from 1100 to
    // 1800 and from 3100 to 3800. No season is on view between 2000 and 3000. The start must lie
    // between 1000 and 1800 to keep the phases in order.
    Json seasons = Json::array();
    for (int64_t base : {int64_t{0}, int64_t{2000}})
        seasons.push_back(Json{{"view_time_start", 1000 + base},
                               {"fight_time_start", rankedOrTournamentFightStart + base},
                               {"fight_time_end", 1800 + base},
                               {"view_time_end", 2000 + base},
                               {"special_rule", "rule" + std::to_string(base)}});
    return seasons;
}

}  // namespace

Json PlayerDesignData::RankingArenaRow(const std::string& id, std::vector<std::string> areas) {
    Json row = Json::parse(R"({"name": "ranked", "unlock_cost": [], "processing_time": 0, "season_reward_config": [],
        "match_duration": 12, "daily_free_fights": 5, "daily_fights_price": [], "daily_fights_price_times": 1,
        "highest_rank_limit": 100, "arena_missions": "at1", "kingdom_ids": [], "team_power_notice_ratio": 20,
        "season_special_reward": [], "max_search_again_times": 3})");
    row["id"] = id;
    row["op_area"] = std::move(areas);
    row["schedule"] = ArenaSeasons(1100);
    return row;
}

// Fights open 100 later than in RankingArenaRow, so at 1150 only the ranked arena is in its fight
// phase.
Json PlayerDesignData::TournamentRow(const std::string& id, std::vector<std::string> areas) {
    Json row = Json::parse(R"({"name": "n", "unlock_level": 1, "daily_chance": 6, "fail_times": 3,
        "fail_refill_price": 50, "defence_score_period": 3600, "recover_period": {"3600": 4, "0": 5},
        "ranking_level_reward": {}, "defence_grade_score": {}, "killing_score": {}, "defence_grade_rate": {},
        "ranking_level_reward_display": {}})");
    row["id"] = id;
    row["op_area"] = std::move(areas);
    row["schedule"] = ArenaSeasons(1200);
    return row;
}

Json PlayerDesignData::AvatarRow(const std::string& id, int32_t type, int64_t duration) {
    return Json{{"id", id}, {"name", id}, {"type", type}, {"duration", duration}};
}

// For "x" and 5 the bonus becomes [[0, ["x", [5]]]], the innermost list having a single level. The
// product "sku_" plus the pass id is only named here, not created.
Json PlayerDesignData::PassRow(const std::string& id, const std::string& bonusAttr, int32_t bonus) {
    return Json{{"id", id},
                {"name", id},
                {"sku", "sku_" + id},
                {"rewards_interval", 86400},
                {"bonus", Json::array({Json::array({0, Json::array({bonusAttr, Json::array({bonus})})})})}};
}

Json PlayerDesignData::GemDealRow(const std::string& id, int32_t countdown, int32_t stock, int32_t order) {
    return Json{{"id", id},
                {"name", id},
                {"countdown", countdown},
                {"order", order},
                {"price", Json::parse(R"([["c", ["p-gem", 10]]])")},
                {"stock", stock},
                {"yield_item_pfb", Json::array()},
                {"draw_times", nullptr}};
}

Json PlayerDesignData::GemDealSetRow(const std::string& id, const std::vector<std::string>& deals, int32_t interval,
                                     bool cycle) {
    return Json{{"id", id}, {"name", id}, {"interval", interval}, {"is_cycle", cycle ? 1 : 0}, {"sets", deals}};
}

Json PlayerDesignData::ChoicePackageRow(const std::string& id, const std::vector<std::string>& units, int64_t startTime,
                                        int32_t duration) {
    return Json{{"id", id},
                {"name", id},
                {"start_time", startTime},
                {"duration", duration},
                {"units", units},
                {"op_area", Json::array()}};
}

Json PlayerDesignData::ChoicePackageUnitRow(const std::string& id, const std::string& sku,
                                            const std::vector<int32_t>& intervals) {
    // Starting from an array makes an empty intervals argument give [] instead of null. Intervals
    // {0, 60} give two rewards in that order, each with an empty output.
    Json rewards = Json::array();
    for (int32_t interval : intervals) rewards.push_back(Json{{"interval", interval}, {"output", Json::array()}});
    return Json{{"id", id}, {"name", id}, {"sku", sku}, {"interval_rewards", rewards}};
}

Json PlayerDesignData::OneTimePackageRow(const std::string& id, int64_t startTime, int32_t duration) {
    return Json{{"id", id},
                {"name", id},
                {"start_time", startTime},
                {"duration", duration},
                {"discount_text", Json::array()},
                {"show_name", Json::array()},
                {"promo_text", Json::array()},
                {"not_in_group", Json::array()},
                {"sku_sets", Json::array()},
                {"gem_deal_sets", Json::array()},
                {"scheduled_sku_sets", Json::array()}};
}

// An entry with the same id is replaced. The row must carry its id as text, as in Add.
void PlayerDesignData::AddOneTimePackage(const Json& row) {
    GdsManager::IdOneTimePackageDictionary.insert_or_assign(row.at("id").get<std::string>(),
                                                            std::make_shared<GdsOneTimePackage>(row));
}

// The argument is the full product id: for a pass "p" made by PassRow it is "sku_p".
void PlayerDesignData::AddSku(const std::string& id, bool freeClaim) {
    GdsManager::IdSkuDictionary.insert_or_assign(
        id, std::make_shared<GdsSku>(
                Json{{"id", id}, {"name", id}, {"output", Json::array()}, {"free_claim", freeClaim ? 1 : 0}}));
}

// Package "a" refers to the products "sku_a" and "off_a" without creating them; AddSku can add
// either one.
void PlayerDesignData::AddCyclePackage(const std::string& id, const std::string& cycleType, int32_t stock,
                                       bool available) {
    const Json row{{"id", id},
                   {"name", id},
                   {"available", available},
                   {"cycle_type", cycleType},
                   {"sku", "sku_" + id},
                   {"discount_sku", "off_" + id},
                   {"stock", stock}};
    GdsManager::IdCyclePackageDictionary.insert_or_assign(id, std::make_shared<GdsCyclePackage>(row));
}

}  // namespace testsupport
