/*
 * Checks the equipment records against small tables whose results can be worked out by hand. In
 * the parameterised suite SetUp supplies the tables and each test calls Load with its mode, so the
 * same expectations cover JSON rows and binary records. Load has to come before Setting or Sword,
 * which read from GdsManager. The plain tests at the end build records directly from rows or from
 * MessagePack written by hand, and check limits, defaults and resets. The evaluators and the
 * enchant type map are static, so plain tests that use them also reset them.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/StaticResetRegistry.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/units/UnitResets.h"
#include "gamedata/units/tests/UnitTablesFixture.h"

namespace {

using namespace unit_tables;

// The halves in the formulas make rounding visible: "success_rate" at level 3 is 8500.5, and
// "lv_up_cost" at star 3, level 3 is 7.5. With whole results, truncation and ceiling would agree
// and the tests could not tell them apart.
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
    "equip_attr": [{"attributes": "b-attack_bonus", "value": [0, 10, 20]}], "star": 5, "icon": "icon", "part": "1",
    "break_through": [
        {"break_through_level": 0, "equipment_effect_counts": 0,
         "equipment_effect_cost": {"EquipmentNum": 0, "EquipmentStar": 0}},
        {"break_through_level": 20, "break_through_cost": [["c", ["i-stone", 5]], ["c", ["i-ore", 2]]],
         "equipment_effect_counts": 1, "equipment_effect_cost": {"EquipmentNum": 1, "EquipmentStar": 5}},
        {"break_through_level": 40, "break_through_cost": [["c", ["i-ore", 3]]], "equipment_effect_counts": 2,
         "equipment_effect_cost": {"EquipmentNum": 1, "EquipmentStar": 5}},
        {"break_through_level": 60, "equipment_effect_counts": 3,
         "equipment_effect_cost": {"EquipmentNum": 2, "EquipmentStar": 5}}]})");

// The bands of b1 meet at 3500, so a roll of 35 tests which side owns the limit, and rolls of 70
// or more fall in no band. Both rows raise the same attribute, so they compete for one entry of
// the type map.
const Json kBuffRows = Json::parse(R"({
    "b1": {"id": "b1", "name": "", "description": "ui_b1", "related_skill_effects": "", "is_percentage": 1,
           "variable_formula": "percentage * 100", "equipment_buff_type": "b-attack_bonus",
           "power": [{"percent_low": 0, "percent_high": 3500, "power": 10},
                     {"percent_low": 3500, "percent_high": 7000, "power": 20}]},
    "b2": {"id": "b2", "name": "", "description": "", "related_skill_effects": "sk1", "is_percentage": 0,
           "variable_formula": "percentage", "equipment_buff_type": "b-attack_bonus", "power": []}})");

// Has just the two members that the GetEquipmentPower template reads, which lets the tests pass it
// by value or behind a pointer.
struct Enchant {
    std::string TypeId;
    int32_t Percentage = 0;
};

class EquipmentRecords : public UnitTables {
protected:
    // The suit lists e1 as a piece, which is what later gives the sword its suit id and the suit
    // part of its display name.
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
    // Turns a yield into plain pairs, so one comparison checks ids, counts, order and merging.
    static std::vector<std::pair<std::string, int32_t>> Rewards(const Yield& yield) { return yield.GetYieldItems(); }
};

TEST_P(EquipmentRecords, OneMaterialFormulaGivesATruncatedAndARaisedCount) {
    Load(GetParam());
    // Star 3, level 3: 4.5 + 3 = 7.5.
    EXPECT_EQ(Setting().GetEnhanceNeedNumber(3, 3), 7);
    EXPECT_EQ(Setting().GetCostNeedNumber(3, 3), 8);
    // The cost object carries the truncated 7, not the raised 8.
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
    // The roll adds 20 to "Evolve", so the formula gives 20 + 20 + 500 = 540.
    EXPECT_EQ(Setting().GetEquipmentPower(2, enchants, 5), 2 * 10 + 20 + 500);
    // The same template also takes entries held by pointer. A roll of 34 is 3400, in the first
    // band, and adds 10; 100 is 10000, past the last high bound of 7000; "gone" is not in the
    // table.
    std::map<int32_t, std::shared_ptr<Enchant>> held{{1, std::make_shared<Enchant>(Enchant{"b1", 34})},
                                                     {2, std::make_shared<Enchant>(Enchant{"b1", 100})},
                                                     {3, std::make_shared<Enchant>(Enchant{"gone", 50})}};
    EXPECT_EQ(Setting().GetEquipmentPower(2, held, 5), 20 + 10 + 500) << "100 and an unknown enchant add nothing";
    // An integer is not a range, so this call takes the overload that counts enchants: 2 x 5 = 10.
    EXPECT_EQ(Setting().GetEquipmentPower(2, 2, 5), 20 + 10 + 500) << "the preview counts 5 per enchant";
    EXPECT_EQ(Setting().GetApplyHeroEquipmentPower(101, 3), 182) << "151.5 + 30 raised";

    EXPECT_EQ(GdsEquipmentSetting::GetEquipmentBuffValue("b1", 33), 34)
        << "0.33 in single precision is a little above 0.33, so 33.000001 is raised";
    EXPECT_EQ(GdsEquipmentSetting::GetEquipmentBuffMaxValue("b1"), 100);
    // A full roll is the fraction 1, and the shared evaluator still holds it after the call. This
    // check has to follow the maximum value directly, as another buff value would overwrite the
    // variable.
    EXPECT_EQ(GdsEquipmentSetting::MathParser().GetVariable("percentage"), 1.0);
    EXPECT_ANY_THROW(GdsEquipmentSetting::GetEquipmentBuffValue("gone", 10)) << "an unknown enchant id";
}

TEST_P(EquipmentRecords, EnhanceSuccessAndPrices) {
    Load(GetParam());
    EXPECT_EQ(Setting().GetEnhanceSuccessNum(0), 10000) << "10000.5 raised, then capped";
    // 10000 - 1500 + 0.5 is 8500.5, raised to 8501.
    EXPECT_EQ(Setting().GetEnhanceSuccessNum(3), 8501);
    EXPECT_FLOAT_EQ(Setting().GetEnhanceSuccessRateNum(3, 0), 85.01f);
    // An extra 2000 is 20 per cent, and 85.01 + 20 would be 105.01.
    EXPECT_FLOAT_EQ(Setting().GetEnhanceSuccessRateNum(3, 2000), 100.0f) << "never above 100";
    // 8501 / 100 + 8 is 93.01, raised to 94; an integer division would have given 93.
    EXPECT_EQ(Setting().GetSuccessGoldCost(8501, 8), 94);
    struct Case {
        double rate;
        std::string_view colour;
    };
    // The limits 40, 60 and 90 are tested themselves, since a change from < to <= would show only
    // there.
    for (const Case& c : {Case{0, "#D3C4A9"}, Case{39.9, "#D3C4A9"}, Case{40, "#FDAB3D"}, Case{59.99, "#FDAB3D"},
                          Case{60, "#FFE400"}, Case{90, "#3FFF68"}})
        EXPECT_EQ(GdsEquipmentSetting::GetTipColor(c.rate), c.colour) << c.rate;
    EXPECT_TRUE(Setting().GetEquipmentUnWearCost(5));
    EXPECT_FALSE(Setting().GetEquipmentUnWearCost(4)) << "no entry comes off free";
    // The sword has 5 stars, the one star with a take-off cost in the settings row.
    EXPECT_TRUE(Sword().TakeOffEquipmentNeedCost());
    ASSERT_EQ(Setting().EnhanceRateDisplayInfo.size(), 1u);
    EXPECT_FLOAT_EQ(Setting().EnhanceRateDisplayInfo[0]->RateMax, 40.5f);
    EXPECT_TRUE(Setting().RefreshEnchantTypeCost.contains("5_2"));
}

TEST_P(EquipmentRecords, BreakThroughStepsAndTheBreakDownYield) {
    Load(GetParam());
    const GdsEquipment& sword = Sword();
    EXPECT_EQ(sword.GetMaxEvolveNumber(), 3) << "maximum level 50 stops before the step due at 60";
    // The first argument is the index of the step reached, and the check looks at the step after
    // it. From 0 that is the one due at 20, and level 20 itself is enough; from 3, the last of the
    // four, nothing follows.
    EXPECT_TRUE(sword.CheckEquipmentNeedEvolve(0, 20));
    EXPECT_FALSE(sword.CheckEquipmentNeedEvolve(0, 19));
    EXPECT_FALSE(sword.CheckEquipmentNeedEvolve(3, 99)) << "no step after the last";
    EXPECT_EQ(sword.BreakThroughLevelCondition(0), 20);
    EXPECT_EQ(sword.BreakThroughLevelCondition(3), 50) << "after the last step: the maximum level";
    // From step 0 the price is that of step 1: 5 stone and 2 ore.
    EXPECT_EQ(CostItem::GetRequireValueByItemId(sword.GetEvolveCost(0)->Items, "ore"), 2);
    // Past the last step there is no price to return, so this throws where
    // BreakThroughLevelCondition falls back to the maximum level.
    EXPECT_THROW(sword.GetEvolveCost(3), ArgumentOutOfRangeException);

    // Level 3 of a 5-star piece: SumCost 6 + 8 = 14, 14 / 2 + 5 = 12 stone; the steps 0 and 1 add their ore
    // but not the stone they consumed, and the ore of step 2 merges in.
    using Rewards = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(EquipmentRecords::Rewards(*sword.GetDecomposeYield(1, 3)), (Rewards{{"stone", 12}, {"ore", 2}}));
    // Step 2 adds its 3 ore to the 2 of step 1, giving one entry of 5 rather than two entries.
    EXPECT_EQ(EquipmentRecords::Rewards(*sword.GetDecomposeYield(2, 3)), (Rewards{{"stone", 12}, {"ore", 5}}));
    // The steps have indexes 0 to 3, so 4 is the first one out of range.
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
    EXPECT_EQ(sword.EquipAttr[0]->Attr->UnifiedKey, "b-attack_bonus");
    // The row gives the part as the text "1", which reads as Weapon.
    EXPECT_EQ(sword.EquipmentPartType, EquipmentPartType::Weapon);
}

TEST_P(EquipmentRecords, EnchantTypesComeFromTheRowsOrFromTheDerivationTable) {
    Load(GetParam());
    const auto& types = GdsEquipmentBuff::GdsEquipmentBuffType;
    // The two forms fill the map by different routes. JSON rows run the constructor that records
    // each enchant, and b2 comes after b1; binary records do not, so the map stays empty until the
    // derivation table is loaded.
    if (GetParam() == GameDataMode::Json) {
        EXPECT_EQ(types.at("b-attack_bonus"), "b2") << "each row records itself; the later one stays";
    } else {
        EXPECT_TRUE(types.empty()) << "decoded records register nothing";
        // The table names b1 where the JSON rows leave b2, so the result shows which source filled
        // the map.
        GdsManager::LoadDerivationTable(R"({"charge_info": {}, "equipment_buff_type": {"b-attack_bonus": "b1"}})");
        EXPECT_EQ(types.at("b-attack_bonus"), "b1");
    }
    // Screens find the enchant of an equipment attribute by the attribute's text identity.
    EXPECT_NE(types.find(*Sword().EquipAttr[0]->Attr->UnifiedKey), types.end());
    EXPECT_EQ(GdsManager::IdEquipmentBuffDictionary->Item("b2")->RelatedSkillEffects, "sk1");
}

// The TEST_P bodies run only through this instantiation, once for each mode.
INSTANTIATE_TEST_SUITE_P(Forms, EquipmentRecords, testing::Values(GameDataMode::Json, GameDataMode::Binary));

TEST(EquipmentBuffRows, TheTypeMapKeepsTheLastRowAndBandsAreHalfOpen) {
    // Earlier tests may have left entries in the static map; clearing it ensures that the first
    // check sees only what this row recorded.
    GdsEquipmentBuff::ResetStaticFields();
    GdsEquipmentBuff first(kBuffRows["b1"]);
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("b-attack_bonus"), "b1");
    GdsEquipmentBuff second(kBuffRows["b2"]);
    EXPECT_EQ(GdsEquipmentBuff::GdsEquipmentBuffType.at("b-attack_bonus"), "b2") << "a later row replaces";
    EXPECT_EQ(first.PowerOfRoll(34), 10);
    EXPECT_EQ(first.PowerOfRoll(35), 20);
    EXPECT_EQ(first.PowerOfRoll(70), 0) << "7000 is not below the high bound";
    // The rows hold the numbers 1 and 0, which have to be read as true and false.
    EXPECT_TRUE(first.IsPercentage);
    EXPECT_FALSE(second.IsPercentage);
    GdsEquipmentBuff::ResetStaticFields();
    EXPECT_TRUE(GdsEquipmentBuff::GdsEquipmentBuffType.empty());

    // A band stored with fewer than three numbers matches nothing instead of reading past it.
    GdsEquipmentBuff shortBand;
    // Both bands cover 5000, but the first has no power number, so the search has to go on to the
    // second and return 7.
    shortBand.PowerRanges = {{0, 10000}, {0, 10000, 7}};
    EXPECT_EQ(shortBand.PowerOfRoll(50), 7);

    // Works on a copy, as the other tests share the row. Without "equip_attr" the constructor has
    // to throw rather than build a piece with no attributes.
    Json missing = kEquipmentRow;
    missing.erase("equip_attr");
    EXPECT_THROW(GdsEquipment{missing}, KeyNotFoundException);
}

TEST(EquipmentExchangeRows, WindowsExcludeTheirEndsAndKeyThreeIsSkipped) {
    // The view windows are wider than the fight windows, so times 100 and 200 lie inside a view
    // window and still count as outside. That shows that only the fight times decide.
    GdsEquipmentExchangeEvent event(Json::parse(R"({"id": "0", "name": "", "once_times": 3, "refresh_duration": 86400,
        "schedule": [{"view_time_start": 50, "view_time_end": 250, "fight_time_start": 100, "fight_time_end": 200},
                     {"view_time_start": 250, "view_time_end": 450, "fight_time_start": 300, "fight_time_end": 400}]})"));
    struct Case {
        int64_t time;
        bool inside;
        int32_t index;
    };
    for (const Case& c : {Case{100, false, 0}, Case{150, true, 0}, Case{200, false, 0}, Case{350, true, 1}}) {
        // Starts at -1, which no case expects, so a miss has to write 0 for the check to pass.
        int32_t index = -1;
        EXPECT_EQ(event.InTimeLimits(c.time, index), c.inside) << c.time;
        EXPECT_EQ(index, c.index) << c.time;
    }
    EXPECT_TRUE(event.RequirementCost->Items.empty()) << "an absent requirement is an empty cost";

    // Whatever element 3 holds, the record reads the same.
    auto withJunk = [&](auto&& third) {
        TableWriter writer;
        // The nine elements match field numbers 0 to 8: three base texts, the element under test
        // at 3, then the event's fields 4 to 8 in order. A changed layout needs the same change
        // here.
        writer.ArrayHeader(9).Str("0").Str("").Str("");
        third(writer);
        writer.Write(event.RequirementCost).Int(3).ArrayHeader(1).Str("raw").Int(86400).Write(event.ScheduleTimeList);
        return writer.Take();
    };
    auto a = withJunk([](TableWriter& w) { w.Str("junk"); });
    // A nested value is the harder case: the reader has to step over the map with its key and
    // inner array as one element, or fields 4 to 8 would be read from the wrong place.
    auto b = withJunk([](TableWriter& w) { w.MapHeader(1).Int(1).ArrayHeader(0); });
    MessagePackReader readerA(a), readerB(b);
    auto first = MessagePackSerializer::Deserialize<std::shared_ptr<GdsEquipmentExchangeEvent>>(readerA);
    auto second = MessagePackSerializer::Deserialize<std::shared_ptr<GdsEquipmentExchangeEvent>>(readerB);
    // Comparing the rewritten bytes covers the written fields at once, while the checks below make
    // sure that the two records are not merely equal and empty.
    EXPECT_EQ(TableWriter().Write(first).Take(), TableWriter().Write(second).Take());
    EXPECT_EQ(first->OnceTimes, 3);
    EXPECT_EQ(first->ExchangeEquipmentItems.at(0), "raw") << "untyped values are kept as read";
    ASSERT_EQ(first->ScheduleTimeList.size(), 2u);
    EXPECT_EQ(first->ScheduleTimeList[1]->FightEndTime, 400);

    // None is -1 because 0 is already Three2Four, so a missing type cannot pass for a real one.
    // Missing equipments give an empty optional, which differs from an empty list.
    GdsEquipmentExchangeItem bare(Json::parse(R"({"id": "x", "name": ""})"));
    EXPECT_EQ(bare.ExchangeType, EquipmentExchangeType::None);
    EXPECT_FALSE(bare.InputEquipments);
    EXPECT_TRUE(bare.GuaranteeTimes.empty());
    // The guarantee times are texts in the row and have to come out as integers.
    GdsEquipmentExchangeItem full(Json::parse(R"({"id": "y", "name": "", "cost": [["c", ["i-coin", 2]]],
        "input_equipments": ["e1"], "exchange_type": 2, "guarantee_times": {"0": "5", "1": "2"}})"));
    EXPECT_EQ(full.ExchangeType, EquipmentExchangeType::RareFour2Five);
    EXPECT_EQ(full.GuaranteeTimes.at(0), 5);
    EXPECT_EQ(*full.InputEquipments, std::vector<std::string>{"e1"});
}

TEST(EquipmentRecordResets, TheSoftReloadDropsTheEvaluatorsAndTheTypeMap) {
    // The registry is shared by the whole process. Clearing it first means that ResetAll runs only
    // what is registered here, and clearing it again at the end leaves nothing for later tests.
    StaticResetRegistry::Clear();
    RegisterUnitRecordResets();
    // Each static gets a value before the reset; otherwise the checks for emptiness afterwards
    // would pass without proving anything.
    GdsEquipmentSetting::MathParser().SetVariable("Star", 5);
    GdsAbstractFighter::MathParser().SetVariable("level", 9);
    GdsEquipmentBuff::GdsEquipmentBuffType["b-x"] = "b1";
    GdsPawnParameter bomb;
    bomb.PawnColor = ElementEnum::Red;
    bomb.PawnType = GdsEnumPawnType::Bomb;
    bomb.Idle = "idle";
    GdsPawnParameter::Init({&bomb});
    // Stops the test if Init stored nothing, since the null expected after the reset would then
    // mean nothing.
    ASSERT_NE(
        GdsPawnParameter::GetPawnParameterDataList(ElementEnum::Red, GdsEnumPawnType::Bomb, GdsEnumPawnStatus::Normal),
        nullptr);
    StaticResetRegistry::ResetAll();
    EXPECT_EQ(
        GdsPawnParameter::GetPawnParameterDataList(ElementEnum::Red, GdsEnumPawnType::Bomb, GdsEnumPawnStatus::Normal),
        nullptr);
    // MathParser makes a new evaluator after the reset, so a variable set on the old one is no
    // longer there.
    EXPECT_FALSE(GdsEquipmentSetting::MathParser().GetVariable("Star"));
    EXPECT_FALSE(GdsAbstractFighter::MathParser().GetVariable("level"));
    EXPECT_TRUE(GdsEquipmentBuff::GdsEquipmentBuffType.empty());
    StaticResetRegistry::Clear();
}

}  // namespace
