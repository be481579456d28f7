#include <gtest/gtest.h>

#include <map>

#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/units/tests/UnitTablesFixture.h"

namespace {

using namespace unit_tables;

const Json kSettingRow = Json::parse(R"({"id": "0", "name": "equipment",
    "power": "Level * 10 + Evolve + Star * 100",
    "hero_power_calculation": "SumEquipmentPower * 1.5 + SumSuitStar * 10",
    "max_level": "Star * 10",
    "disintegration_yield": "SumCost / 2 + Star",
    "success_rate": "10000 - Level * 500 + 0.5",
    "refresh_equipment_effect_cost": {"5_2": [["c", ["p-gem", 50]]]},
    "equipment_take_off_consume": {"5": [["c", ["p-gem", 10]]]},
    "lv_up_cost": "Level * 1.5 + Star",
    "lv_up_cost_item": "stone",
    "lv_up_rate_display": [{"rate_min": 0, "rate_max": 40.5, "key": "ui_low"}],
    "rare_equipment": 4,
    "success_gold_cost": "SuccessRate / 100 + Cost"})");

// Steps due at enhance levels 0, 20, 40 and 60; the first break-through consumes stone and ore.
const Json kEquipmentRow = Json::parse(R"({"id": "e1", "name": "", "display_name": "ui_sword",
    "equip_attr": [{"attributes": "b-attack", "value": [0, 10, 20]}], "star": 5, "icon": "icon", "part": "1",
    "break_through": [
        {"break_through_level": 0, "equipment_effect_counts": 0,
         "equipment_effect_cost": {"EquipmentNum": 0, "EquipmentStar": 0}},
        {"break_through_level": 20, "break_through_cost": [["c", ["i-stone", 5]], ["c", ["i-ore", 2]]],
         "equipment_effect_counts": 1, "equipment_effect_cost": {"EquipmentNum": 1, "EquipmentStar": 5}},
        {"break_through_level": 40, "break_through_cost": [["c", ["i-ore", 3]]], "equipment_effect_counts": 2,
         "equipment_effect_cost": {"EquipmentNum": 1, "EquipmentStar": 5}},
        {"break_through_level": 60, "equipment_effect_counts": 3,
         "equipment_effect_cost": {"EquipmentNum": 2, "EquipmentStar": 5}}]})");

const Json kBuffRows = Json::parse(R"({
    "b1": {"id": "b1", "name": "", "description": "ui_b1", "related_skill_effects": "", "is_percentage": 1,
           "variable_formula": "percentage * 100", "equipment_buff_type": "b-attack_bonus",
           "power": [{"percent_low": 0, "percent_high": 3500, "power": 10},
                     {"percent_low": 3500, "percent_high": 7000, "power": 20}]},
    "b2": {"id": "b2", "name": "", "description": "", "related_skill_effects": "sk1", "is_percentage": 0,
           "variable_formula": "percentage", "equipment_buff_type": "b-attack_bonus", "power": []}})");

struct Enchant {
    std::string TypeId;
    int32_t Percentage = 0;
};

class EquipmentRecords : public UnitTables {
protected:
    void SetUp() override {
        Add("EquipmentSetting", Json{{"0", kSettingRow}}, Keyed<GdsEquipmentSetting>);
        Add("Equipment", Json{{"e1", kEquipmentRow}}, Keyed<GdsEquipment>);
        Add("EquipmentBuff", kBuffRows, Keyed<GdsEquipmentBuff>);
        Add("EquipmentSuit", Json::parse(R"({"s1": {"id": "s1", "name": "", "display_name": "ui_suit",
                "suit_star": 5, "suit_part": ["e1"], "parts_effect": {"2": ["b1"], "4": ["b1", "b2"]}}})"),
            Keyed<GdsEquipmentSuit>);
    }

    static const GdsEquipmentSetting& Setting() { return *GdsManager::GdsEquipmentSetting(); }
    static const GdsEquipment& Sword() { return *GdsManager::IdEquipmentDictionary->Item("e1"); }
    static std::vector<std::pair<std::string, int32_t>> Rewards(const Yield& yield) { return yield.GetYieldItems(); }
};

TEST_P(EquipmentRecords, OneMaterialFormulaGivesATruncatedAndARaisedCount) {
    Load(GetParam());
    // Star 3, level 3: 4.5 + 3 = 7.5.
    EXPECT_EQ(Setting().GetEnhanceNeedNumber(3, 3), 7);
    EXPECT_EQ(Setting().GetCostNeedNumber(3, 3), 8);
    EXPECT_EQ(CostItem::GetRequireValueByItemId(Setting().GetEnhanceCost(3, 3)->Items, "stone"), 7);
    // SumCost = 4 + 6 + 7 = 17 over levels 1 to 3; 17 / 2 + 3 = 11.5 truncated.
    EXPECT_EQ(Rewards(*Setting().GetDecomposeYield(3, 4)),
              (std::vector<std::pair<std::string, int32_t>>{{"stone", 11}}));
    EXPECT_EQ(Rewards(*Setting().GetDecomposeYield(3, 1)), (std::vector<std::pair<std::string, int32_t>>{{"stone", 3}}))
        << "level 1 sums nothing: 0 / 2 + 3";
}

TEST_P(EquipmentRecords, PowerCountsTheBandOfEachRoll) {
    Load(GetParam());
    // 35 per cent is 3500: not below 3500, so the second band.
    std::map<int32_t, Enchant> enchants{{1, {"b1", 35}}};
    EXPECT_EQ(Setting().GetEquipmentPower(2, enchants, 5), 2 * 10 + 20 + 500);
    std::map<int32_t, std::shared_ptr<Enchant>> held{{1, std::make_shared<Enchant>(Enchant{"b1", 34})},
                                                     {2, std::make_shared<Enchant>(Enchant{"b1", 100})},
                                                     {3, std::make_shared<Enchant>(Enchant{"gone", 50})}};
    EXPECT_EQ(Setting().GetEquipmentPower(2, held, 5), 20 + 10 + 500) << "100 and an unknown enchant add nothing";
    EXPECT_EQ(Setting().GetEquipmentPower(2, 2, 5), 20 + 10 + 500) << "the preview counts 5 per enchant";
    EXPECT_EQ(Setting().GetApplyHeroEquipmentPower(101, 3), 182) << "151.5 + 30 raised";

    EXPECT_EQ(GdsEquipmentSetting::GetEquipmentBuffValue("b1", 33), 34)
        << "0.33 in single precision is a little above 0.33, so 33.000001 is raised";
    EXPECT_EQ(GdsEquipmentSetting::GetEquipmentBuffMaxValue("b1"), 100);
    EXPECT_EQ(GdsEquipmentSetting::MathParser().GetVariable("percentage"), 1.0);
    EXPECT_ANY_THROW(GdsEquipmentSetting::GetEquipmentBuffValue("gone", 10)) << "an unknown enchant id";
}

TEST_P(EquipmentRecords, EnhanceSuccessAndPrices) {
    Load(GetParam());
    EXPECT_EQ(Setting().GetEnhanceSuccessNum(0), 10000) << "10000.5 raised, then capped";
    EXPECT_EQ(Setting().GetEnhanceSuccessNum(3), 8501);
    EXPECT_FLOAT_EQ(Setting().GetEnhanceSuccessRateNum(3, 0), 85.01f);
    EXPECT_FLOAT_EQ(Setting().GetEnhanceSuccessRateNum(3, 2000), 100.0f) << "never above 100";
    EXPECT_EQ(Setting().GetSuccessGoldCost(8501, 8), 94);
    struct Case {
        double rate;
        std::string_view colour;
    };
    for (const Case& c : {Case{0, "#D3C4A9"}, Case{39.9, "#D3C4A9"}, Case{40, "#FDAB3D"}, Case{59.99, "#FDAB3D"},
                          Case{60, "#FFE400"}, Case{90, "#3FFF68"}})
        EXPECT_EQ(GdsEquipmentSetting::GetTipColor(c.rate), c.colour) << c.rate;
    EXPECT_TRUE(Setting().GetEquipmentUnWearCost(5));
    EXPECT_FALSE(Setting().GetEquipmentUnWearCost(4)) << "no entry comes off free";
    EXPECT_TRUE(Sword().TakeOffEquipmentNeedCost());
    ASSERT_EQ(Setting().EnhanceRateDisplayInfo.size(), 1u);
    EXPECT_FLOAT_EQ(Setting().EnhanceRateDisplayInfo[0]->RateMax, 40.5f);
    EXPECT_TRUE(Setting().RefreshEnchantTypeCost.contains("5_2"));
}

TEST_P(EquipmentRecords, BreakThroughStepsAndTheBreakDownYield) {
    Load(GetParam());
    const GdsEquipment& sword = Sword();
    EXPECT_EQ(sword.GetMaxEvolveNumber(), 3) << "maximum level 50 stops before the step due at 60";
    EXPECT_TRUE(sword.CheckEquipmentNeedEvolve(0, 20));
    EXPECT_FALSE(sword.CheckEquipmentNeedEvolve(0, 19));
    EXPECT_FALSE(sword.CheckEquipmentNeedEvolve(3, 99)) << "no step after the last";
    EXPECT_EQ(sword.BreakThroughLevelCondition(0), 20);
    EXPECT_EQ(sword.BreakThroughLevelCondition(3), 50) << "after the last step: the maximum level";
    EXPECT_EQ(CostItem::GetRequireValueByItemId(sword.GetEvolveCost(0)->Items, "ore"), 2);
    EXPECT_THROW(sword.GetEvolveCost(3), ArgumentOutOfRangeException);

    // Level 3 of a 5-star piece: SumCost 6 + 8 = 14, 14 / 2 + 5 = 12 stone; the steps 0 and 1 add their ore
    // but not the stone they consumed, and the ore of step 2 merges in.
    using Rewards = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(EquipmentRecords::Rewards(*sword.GetDecomposeYield(1, 3)), (Rewards{{"stone", 12}, {"ore", 2}}));
    EXPECT_EQ(EquipmentRecords::Rewards(*sword.GetDecomposeYield(2, 3)), (Rewards{{"stone", 12}, {"ore", 5}}));
    EXPECT_THROW(sword.GetDecomposeYield(4, 3), ArgumentOutOfRangeException);
    EXPECT_EQ(EquipmentRecords::Rewards(*Setting().GetDecomposeYield(5, 3)), (Rewards{{"stone", 12}}))
        << "the settings' own yield is left unchanged by the merge";
}

TEST_P(EquipmentRecords, SuitPiecesNameTheirSuit) {
    Load(GetParam());
    const GdsEquipment& sword = Sword();
    EXPECT_EQ(sword.GetSuitId(), "s1") << "set by the walk over the suits after loading";
    EXPECT_EQ(sword.GetDisplayName(), "~ui_suit·~ui_sword") << "no text table: the keys marked missing";
    const GdsEquipmentSuit& suit = *GdsManager::IdEquipmentSuitDictionary->Item("s1");
    EXPECT_EQ(suit.PartsEffectDict.at(4)->PartsEffectList, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(sword.EquipAttr[0]->Attr->UnifiedKey, "b-attack");
    EXPECT_EQ(sword.EquipmentPartType, EquipmentPartType::Weapon);
}

INSTANTIATE_TEST_SUITE_P(Forms, EquipmentRecords, testing::Values(GameDataMode::Json, GameDataMode::Binary));

TEST(EquipmentBuffRows, TheTypeMapKeepsTheLastRowAndBandsAreHalfOpen) {
    GdsEquipmentBuff::ResetStaticFields();
    GdsEquipmentBuff first(kBuffRows["b1"]);
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("b-attack_bonus"), "b1");
    GdsEquipmentBuff second(kBuffRows["b2"]);
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("b-attack_bonus"), "b2") << "a later row replaces";
    EXPECT_EQ(first.PowerOfRoll(34), 10);
    EXPECT_EQ(first.PowerOfRoll(35), 20);
    EXPECT_EQ(first.PowerOfRoll(70), 0) << "7000 is not below the high bound";
    EXPECT_TRUE(first.IsPercentage);
    EXPECT_FALSE(second.IsPercentage);
    GdsEquipmentBuff::ResetStaticFields();
    EXPECT_TRUE(GdsEquipmentBuff::GdsEquipmentBuffType.empty());

    // A band stored with fewer than three numbers matches nothing instead of reading past it.
    GdsEquipmentBuff shortBand;
    shortBand.PowerRanges = {{0, 10000}, {0, 10000, 7}};
    EXPECT_EQ(shortBand.PowerOfRoll(50), 7);

    Json missing = kEquipmentRow;
    missing.erase("equip_attr");
    EXPECT_THROW(GdsEquipment{missing}, KeyNotFoundException);
}

}  // namespace
