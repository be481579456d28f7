/*
 * Loads the battle settings from one JSON row and validates them before the object can be used.
 * The constructor reads key by key through a RecordRow, with helpers that turn objects with
 * numeric keys into typed maps and k1, k2, ... objects into coefficient lists. Some callbacks
 * ignore the value they are given and use the whole row, because the helper they call looks up the
 * key itself. Validate runs last, and its failure is rethrown with the row's id, so a bad record
 * never yields a finished object.
 */
#include "gamedata/settings/BattleSetting.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRowKinds.h"

namespace {
using Row = nlohmann::ordered_json;

// Turns an object with integer keys into a map in the order the entries are delivered. The cast to
// K is unchecked, so a number without a matching enumerator still becomes a key.
template <class K, class V>
OrderedMap<K, V> IntKeyMap(const Row& row, std::string_view key) {
    OrderedMap<K, V> map;
    for (auto& [number, value] : GdsAbstractBase::GetIntKeyDataFromObject<V>(row, key)) {
        map.emplace(static_cast<K>(number), std::move(value));
    }
    return map;
}

}  // namespace

BattleSetting::BattleSetting(const nlohmann::ordered_json& row, std::string_view id) {
    json_rows::RecordRow reader("BattleSetting", id, row);
    // The table holds pointers to the members, so the loop fills them in place. Each list must
    // already have its final length here, since SetKNumbers reads as many coefficients as the list
    // has slots.
    const std::pair<const char*, std::vector<double>*> kArrays[] = {{"battle_normal_attack", &BattleNormalAttack},
                                                                    {"battle_pawn", &BattlePawn},
                                                                    {"battle_skill", &BattleSkill},
                                                                    {"monster_skill", &MonsterSkill},
                                                                    {"defender_skill", &DefenderSkill}};
    for (const auto& [key, list] : kArrays) {
        reader.Read(key, [&](const Row&) { SetKNumbers(row, key, *list); });
    }
    HeroAccuracyMinimum = reader.Get<int32_t>("hero_accuracy_minimum");
    reader.Read("color_counter", [&](const Row& counter) {
        // Keys and both sides of the pair are element numbers written as text. For "3": {"1": "2",
        // "2": "4"}, element 3 gets the pair (2, 4).
        for (const auto& [element, pair] : json_rows::ObjectOf(counter, "color_counter").items()) {
            auto entry = std::make_shared<StrongWeakPair>(GetElementColorEnum(GdsAbstractBase::GetText(pair, "1")),
                                                          GetElementColorEnum(GdsAbstractBase::GetText(pair, "2")));
            // Duplicates are judged on the parsed element, not on the key text; the second one is
            // refused instead of silently dropped.
            if (!ColorCounter.emplace(GetElementColorEnum(element), std::move(entry)).second) {
                throw ArgumentException("An item with the same key has already been added. Key: " + element);
            }
        }
    });
    ComboMax = reader.Read(
        "combo_max", [](const Row& value) { return json_rows::ObjectOf(value, "combo_max").at("N").get<int32_t>(); });
    EnemyWidths = reader.Read("enemy_widths",
                              [&](const Row&) { return IntKeyMap<GdsEnumMonsterType, int32_t>(row, "enemy_widths"); });
    PveReviveGemCosts = reader.Read("pve_revive_gem_costs",
                                    [](const Row& value) { return GdsAbstractBase::GetListFromData<int32_t>(value); });
    RandomLimit = reader.Read("random_limit", [](const Row& value) {
        return std::make_shared<MinMaxIntsPair>(json_rows::ObjectOf(value, "random_limit").at("R1").get<int32_t>(),
                                                value.at("R2").get<int32_t>());
    });
    SpeedUpConfig =
        reader.Read("speed_up_config", [&](const Row&) { return IntKeyMap<int32_t, bool>(row, "speed_up_config"); });
    SpeedUpRate = reader.Get<int32_t>("speed_up_rate");
    HitByPawn = reader.Get<std::string>("hit_by_pawn");
    HitByNormalAttack = reader.Get<std::string>("hit_by_normal_attack");
    HeroManaFull = reader.Get<std::string>("hero_mana_full");
    NoneBossDying = reader.Get<std::string>("none_boss_dying");
    BossDying = reader.Get<std::string>("boss_dying");
    PowerRatio = reader.Read("power_ratio", [&](const Row&) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const auto& [key, value] : IntKeyMap<int32_t, int32_t>(row, "power_ratio")) pairs.emplace_back(key, value);
        // Sorting by key makes the order independent of the file: keys written as 20, 10 end up as
        // 10, 20.
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return pairs;
    });
    BuffCoverTypeOrders = reader.Read("battlebuff_order", [&](const Row&) {
        return GdsAbstractBase::GetDataFromObject<int32_t>(row, "battlebuff_order");
    });
    ManaSpeedMaximum = reader.Get<int32_t>("mana_speed_maximum");
    HealthExtraMaximum = reader.Get<int32_t>("health_extra_maximum");
    HealthMinimum = reader.Get<int32_t>("health_minimum");
    HeroMaxMana = reader.Read(
        "hero_max_mana", [&](const Row&) { return IntKeyMap<GdsEnumManaObtainSpeed, int32_t>(row, "hero_max_mana"); });
    NormalAttackMax = reader.Get<int32_t>("normal_attack_max");
    PawnAttackMax = reader.Get<int32_t>("pawn_attack_max");
    // This key and the two below are optional; when one is absent, its member keeps its default.
    if (reader.Has("board_strategy_config")) {
        BoardStrategyConfig = reader.Read("board_strategy_config", [&](const Row&) {
            return IntKeyMap<int32_t, bool>(row, "board_strategy_config");
        });
    }
    if (reader.Has("board_strategy")) {
        BoardStrategy = reader.Read("board_strategy", [](const Row& value) {
            return std::make_shared<GdsBoardStrategy>(json_rows::ObjectOf(value, "board_strategy"));
        });
    }
    if (reader.Has("power_ratio_config")) {
        PowerRatioConfig = reader.Read("power_ratio_config", [](const Row& value) {
            OrderedMap<int32_t, std::vector<int32_t>> config;
            for (const auto& entry : json_rows::ArrayOf(value, "power_ratio_config")) {
                // The order in the list is fixed: suppressed at index 0, suppressing at index 1. A
                // later entry for the same fight type replaces the earlier one, unlike
                // color_counter, where a repeat throws.
                config.insert_or_assign(entry.at("fight_type").get<int32_t>(),
                                        std::vector<int32_t>{entry.at("suppressed").get<int32_t>(),
                                                             entry.at("suppressing").get<int32_t>()});
            }
            return config;
        });
    }
    // Runs after every key is read because the checks look at finished members. The wrapper adds
    // the setting's id to the message; the field is left blank since a check may concern any
    // member.
    try {
        Validate();
    } catch (const std::exception& error) {
        throw GdsRowException("BattleSetting", id, "", error.what());
    }
}

// Clamps the index to the list, so revives beyond the last entry keep costing the last price. With
// costs {10, 20, 30}, index 1 gives 20, index 5 gives 30 and index -1 gives 10.
int32_t BattleSetting::GetPveReviveGemCost(int32_t index) const {
    if (PveReviveGemCosts.empty()) return 0;  // only a record built empty; loaded records hold one at least
    // Must come before the cast: -1 as size_t is a huge number and would pick the last cost
    // instead of the first.
    if (index < 0) index = 0;
    size_t i = std::min(static_cast<size_t>(index), PveReviveGemCosts.size() - 1);
    return PveReviveGemCosts[i];
}

// Expects the element's number as text, not a colour name. The cast does not check that the number
// is a known element.
ElementEnum BattleSetting::GetElementColorEnum(std::string_view text) {
    return static_cast<ElementEnum>(base::ParseInt32(text));
}

// Overwrites the slots of a list that is already sized; it never grows or shrinks it. Names count
// from 1, so slot 0 comes from "k1" and slot 4 from "k5". Keys beyond the list's length are not
// read.
void BattleSetting::SetKNumbers(const nlohmann::ordered_json& row, std::string_view key, std::vector<double>& list) {
    const Row& object = json_rows::ObjectAt(row, key);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = GdsAbstractBase::Require(object, "k" + std::to_string(i + 1)).get<double>();
    }
}

// Checks the rules that later code relies on, without changing anything. The first broken rule
// throws, so one call reports one problem.
void BattleSetting::Validate() const {
    const std::pair<const char*, const std::vector<double>*> kArrays[] = {{"BattleNormalAttack", &BattleNormalAttack},
                                                                          {"BattlePawn", &BattlePawn},
                                                                          {"BattleSkill", &BattleSkill},
                                                                          {"MonsterSkill", &MonsterSkill},
                                                                          {"DefenderSkill", &DefenderSkill}};
    for (const auto& [name, list] : kArrays) {
        // Loading fills only existing slots, so a list that is too short would pass the reading
        // step unnoticed and is caught here. Longer lists are accepted.
        if (list->size() < static_cast<size_t>(KNumber)) {
            throw ArgumentException(std::string(name) + " holds " + std::to_string(list->size()) +
                                        " coefficients; the damage formula needs " + std::to_string(KNumber),
                                    name);
        }
    }
    // Guarantees that a loaded record has a last cost for GetPveReviveGemCost to clamp to.
    if (PveReviveGemCosts.empty()) {
        throw ArgumentException("PveReviveGemCosts holds no cost; a revive needs one", "PveReviveGemCosts");
    }
    // An absent configuration is valid; a present one needs both thresholds for each fight type.
    if (PowerRatioConfig) {
        for (const auto& [fightType, thresholds] : *PowerRatioConfig) {
            if (thresholds.size() < 2) {
                throw ArgumentException("PowerRatioConfig of fight type " + std::to_string(fightType) +
                                            " needs the two thresholds [suppressed, suppressing]",
                                        "PowerRatioConfig");
            }
        }
    }
}
