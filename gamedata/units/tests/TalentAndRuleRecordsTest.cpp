/*
 * Checks talent, training, special rule, leaderboard, shop output, derivation and loot records.
 * The usual path is to parse a JSON row, compare members, then encode, decode and encode again;
 * some tests write bytes by hand to reach nil and shortened rows. Tests that follow ids into other
 * tables use LoadedTables, which loads a small talent and skill data set into GdsManager. That
 * state is static and shared by the whole process, so the test that fills it without a loader
 * resets it before and after.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/readers/MessagePackErrors.h"
#include "gamedata/readers/UnitRecordLayouts.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/DerivationTable.h"
#include "gamedata/units/GdsStageSkill.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// Compares encoded bytes, so a record needs no equality operator, but a member left out of the
// encoding goes unnoticed. A failed ASSERT leaves this helper only; the calling test continues.
template <class T>
void ExpectBinaryRoundTrip(const T& record) {
    auto bytes = record_codec::Encode(std::make_shared<T>(record));
    auto decoded = record_codec::Decode<std::shared_ptr<T>>(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(record_codec::Encode(decoded), bytes);
}

// Only id and power vary, which lets a test recognise a chosen point by its power alone.
Json TalentPointRow(const std::string& id, int32_t power) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "talent_" + id},
                {"description", "talent_desc"},
                {"icon", "Icons/" + id},
                {"extra_attr", Json::parse(R"([{"attr": "b-attack", "num": 30}])")},
                {"extra_skill", ""},
                {"extra_power", power},
                {"variable_tag", Json::array({"tag_a", "tag_b"})}};
}

// The position in TalentPoints is the talent digit: left is 0, right is 1.
Json TreeLevel(const std::string& left, const std::string& right) {
    return Json{{"TalentPoints", Json::array({left, right})},
                {"LevelType", 1},
                {"UnlockCost", Json::parse(R"([["c", ["p-gem", 10]]])")}};
}

Json TalentTables() {
    Json points = Json::object();
    // Each level uses its own decimal place, so a sum shows which points were counted: 212 can
    // only be r0, l1 and r2.
    for (auto [id, power] : {std::pair{"l0", 1}, {"r0", 2}, {"l1", 10}, {"r1", 20}, {"l2", 100}, {"r2", 200}})
        points[id] = TalentPointRow(id, power);
    Json tree = Json::object();
    tree["tree1"] = Json{{"id", "tree1"},
                         {"name", "tree"},
                         {"tree", Json::array({TreeLevel("l0", "r0"), TreeLevel("l1", "r1"), TreeLevel("l2", "r2")})}};
    Json skills = Json::object();
    skills["sk1"] = Json{{"id", "sk1"},
                         {"name", "stage skill"},
                         {"display_name", "sk"},
                         {"icon_path", "icon"},
                         {"description", "d"},
                         {"variable_count", 0},
                         {"variable_formula", Json::array()},
                         {"max_level", 1},
                         {"skill_effects", Json::array()}};
    // These keys are the table names under which the fixture hands the rows to the fetchers.
    return Json{{"TalentPoint", points}, {"TalentTree", tree}, {"Skill", skills}};
}

// Loads the tables above for each test. loader_ is declared after fetchers_, so it is destroyed
// before the fetchers it was built with.
class LoadedTables : public ::testing::Test {
protected:
    void SetUp() override {
        const Json tables = TalentTables();
        for (const auto& [name, rows] : tables.items()) fetchers_.SetJson(name, rows.dump());
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(testsupport::GameDataMode::Json);
        // Tables that are not supplied may be reported as failed; only a failure in one of the
        // three supplied tables stops the test.
        for (const auto& failure : GdsManager::LoadFailures())
            ASSERT_TRUE(!tables.contains(failure.TableName)) << failure.TableName << ": " << failure.Message;
    }
    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

}  // namespace

TEST(GdsTalentTest, PointTreeAndSettingReadJsonAndBinary) {
    GdsTalentPoint point(TalentPointRow("p1", 75));
    ASSERT_EQ(point.ExtraAttr.size(), 1u);
    EXPECT_EQ(point.ExtraAttr[0]->Num, 30);
    EXPECT_EQ(point.VariableTag.front(), "tag_a");
    ExpectBinaryRoundTrip(point);

    GdsTalentTree tree(TalentTables()["TalentTree"]["tree1"]);
    ASSERT_EQ(tree.Tree.size(), 3u);
    EXPECT_EQ(tree.Tree[1]->TalentPoints, (std::vector<std::string>{"l1", "r1"}));
    // The row stores the level type as the number 1.
    EXPECT_EQ(tree.Tree[1]->LevelType, GdsTalentTreeLevelType::Select);
    ExpectBinaryRoundTrip(tree);

    Json settingRow = Json::parse(R"({"id": "0", "name": "talent", "reset_item": "reset_stone",
        "reset_rate": 5000, "skill_to_talent": {"Jinx": "talent_jinx", "manasheild": "talent_shield"},
        "reset_cost_gem_rate": 10})");
    GdsTalentSetting setting(settingRow);
    EXPECT_EQ(*setting.SkillToTalent.get(GdsTalentSkillType::ManaSheild), "talent_shield") << "names ignore case";
    EXPECT_EQ(setting.SkillToTalent.begin()->first, GdsTalentSkillType::Jinx) << "file order is kept";
    // A rate of 5000 returns half: 25 gives 12.5, which becomes 13, while 20 gives exactly 10.
    EXPECT_EQ(setting.GetGemResetReturnNum(25), 13);
    EXPECT_EQ(setting.GetGemResetReturnNum(20), 10);
    // The price divides by the gem rate of 10: 25 gives 2.5, which becomes 3, and 30 gives 3 with
    // nothing to round.
    EXPECT_EQ(setting.GetResetGemCost(25), 3);
    EXPECT_EQ(setting.GetResetGemCost(30), 3);
    ExpectBinaryRoundTrip(setting);

    settingRow["reset_cost_gem_rate"] = 0;
    EXPECT_EQ(GdsTalentSetting(settingRow).GetResetGemCost(25), 0) << "a zero rate gives no price, not a trap";
    // Names ignore case, so "Jinx" and "jinx" collide, and the row is refused instead of one entry
    // replacing the other.
    settingRow["skill_to_talent"] = Json::parse(R"({"Jinx": "a", "jinx": "b"})");
    EXPECT_ANY_THROW(GdsTalentSetting{settingRow}) << "two names of one kind";
    // An unaccepted name fails the whole setting; the entry is not skipped.
    settingRow["skill_to_talent"] = Json::parse(R"({"Curse": "a"})");
    EXPECT_THROW(GdsTalentSetting{settingRow}, ArgumentOutOfRangeException);
    Json noPower = TalentPointRow("p2", 1);
    noPower.erase("extra_power");
    EXPECT_ANY_THROW(GdsTalentPoint{noPower});
}

TEST_F(LoadedTables, TalentPowerSumsTheChosenPointsUpToTheTalentLevel) {
    const GdsTalentTree* tree = GdsManager::IdTalentTreeDictionary->Item("tree1");
    struct Case {
        const char* talent;
        int32_t level;
        int32_t power;
    };
    // "012" picks l0 and r1, 1 + 20 = 21, and level 3 adds nothing because the third layer is
    // unset. "101" picks r0, l1 and r2, 2 + 10 + 200. "111" at level 1 counts r0 alone, and "0" at
    // level 3 ends with its text after l0.
    for (const auto& c : {Case{"", 0, 0}, Case{"012", 2, 21}, Case{"012", 3, 21}, Case{"101", 3, 212},
                          Case{"111", 1, 2}, Case{"0", 3, 1}}) {
        EXPECT_EQ(tree->GetTalentPower(c.talent, c.level), c.power) << c.talent << " " << c.level;
    }
    // The second layer is within the level asked for, so its 'x' is read and refused with the same
    // exception type that talent_text::Digit uses.
    EXPECT_THROW(tree->GetTalentPower("0x", 2), FormatException);
    // The text has four set layers, so only the tree, with its three levels, is too short here.
    EXPECT_THROW(tree->GetTalentPower("0000", 4), IndexOutOfRangeException) << "a level beyond the tree";
}

TEST_F(LoadedTables, StageSkillFindsItsSkillOrNothing) {
    GdsStageSkill known(Json::parse(R"({"stage_skill": "sk1", "turns": 2})"));
    ASSERT_NE(known.SkillEffect(), nullptr);
    EXPECT_EQ(known.SkillEffect()->Id, "sk1");
    // An unknown id and an absent stage_skill member both give null, so callers have to test the
    // result.
    EXPECT_EQ(GdsStageSkill(Json::parse(R"({"stage_skill": "missing"})")).SkillEffect(), nullptr);
    EXPECT_EQ(GdsStageSkill(Json::object()).SkillEffect(), nullptr);
    // Dropping the loader takes the skill table away. The same object found its skill a moment
    // ago, so it looks the skill up on each call and does not keep it.
    loader_.reset();
    EXPECT_EQ(known.SkillEffect(), nullptr) << "no skill table, no skill";
}

TEST(GdsSpTrainHeroTest, ReadsItsIdTwiceAndRequiresItsCosts) {
    Json row = Json::parse(R"({"id": "sp1", "name": "sp", "banner_path": "banner", "icon_path": "icon",
        "display_name": "ui_sp", "description": "ui_desc", "train_condition": [["b", ["p-level", 20, -1]]],
        "train_cost": [["c", ["i-sp_token", 5]]], "normal_hero": "H1", "sp_hero": "H1_SP",
        "unlock_cost": [], "icon_path_black": "icon_black"})");
    GdsSpTrainHero training(row);
    EXPECT_EQ(training.Id, "sp1");
    // The single "id" member of the row fills both id fields.
    EXPECT_EQ(training.GdsSpTrainHeroId, "sp1");
    EXPECT_EQ(training.SpHero, "H1_SP");
    EXPECT_EQ(training.TrainCost->Items.size(), 1u);
    // An empty cost array gives a yield with no items, not a null pointer.
    EXPECT_TRUE(training.UnlockCost->Items.empty());
    ExpectBinaryRoundTrip(training);
    row.erase("train_condition");
    EXPECT_ANY_THROW(GdsSpTrainHero{row}) << "the training condition is required";
}

TEST(GdsSpecialRuleTest, TeamConstraintsAndBinaryForm) {
    Json row = Json::parse(R"({"id": "r1", "name": "rule", "display_name": "ui_rule", "desc": "ui_rule_desc",
        "stage_buff": "stage_9", "constraint_hero": [["hs", {"star": 4}]], "constrain_troop": []})");
    GdsSpecialRule rule(row);
    EXPECT_EQ(rule.Stage, "stage_9");
    // Items can be empty as a pointer or optional, so it is tested before its size is read.
    ASSERT_TRUE(rule.Constraint->Items);
    EXPECT_EQ(rule.Constraint->Items->size(), 1u);
    // An empty array leaves the list present with no entries, which differs from the missing
    // member below.
    EXPECT_TRUE(rule.TroopConstraint->Items->empty());
    ExpectBinaryRoundTrip(rule);
    // Leaving the member out is an error; a rule without troop conditions must say so with an
    // empty array.
    row.erase("constrain_troop");
    EXPECT_ANY_THROW(GdsSpecialRule{row});
}

TEST(KingdomRewardsTest, RowsByIndexFromJsonAndBinary) {
    // Row "1" stands before row "0", so a dictionary sorted by key would fail the order check
    // below.
    KingdomRewards rewards(Json::parse(R"({
        "1": {"rewards": [[0, 0, ["u", ["p-gem", 500]]]], "description": "rank_1", "max_show_players": 1,
              "order": 1},
        "0": {"description": "rank_rest", "max_show_players": 50, "order": 2}})"));
    ASSERT_EQ(rewards.KingdomRewardDic.size(), 2u);
    EXPECT_EQ(rewards.KingdomRewardDic.begin()->first, "1") << "file order is kept";
    const KingdomReward* rest = rewards.KingdomRewardDic.get("0");
    EXPECT_TRUE(rest->RewardItems->Items.empty()) << "absent rewards are empty";
    EXPECT_EQ(rest->MaxShowPlayer, 50);
    ExpectBinaryRoundTrip(rewards);

    // A reward row is a value record: nil fails the read; a short row leaves the rest zero or null.
    auto nilRow = TableWriter().ArrayHeader(1).MapHeader(1).Str("0").Nil().Take();
    // A try block is used because the text of the exception is compared, not just its type. If
    // nothing is thrown, ADD_FAILURE marks the test as failed.
    try {
        record_codec::Decode<std::shared_ptr<KingdomRewards>>(nilRow);
        ADD_FAILURE() << "nil reward row accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), MessagePackErrorTexts::StructIsNil);
    }
    // Two elements fill the description and the player count; the reward list and the order are
    // cut off.
    auto shortRow = TableWriter().ArrayHeader(1).MapHeader(1).Str("0").ArrayHeader(2).Str("d").Int(7).Take();
    auto decoded = record_codec::Decode<std::shared_ptr<KingdomRewards>>(shortRow);
    const KingdomReward* partial = decoded->KingdomRewardDic.get("0");
    EXPECT_EQ(partial->MaxShowPlayer, 7);
    // Null here, although a JSON row without "rewards" gives an empty yield: code that reads
    // decoded rows must allow for both.
    EXPECT_EQ(partial->RewardItems, nullptr);
    EXPECT_EQ(partial->Order, 0);
    // Even the dictionary element may be missing from the record.
    auto empty = TableWriter().ArrayHeader(0).Take();
    EXPECT_TRUE(record_codec::Decode<std::shared_ptr<KingdomRewards>>(empty)->KingdomRewardDic.empty());
}

TEST(OutputDataTest, ClassifiesRewardsByKindInJsonAndAfterDecoding) {
    OutputData output(Json::parse(R"([
        [0, 0, ["u", ["i-potion", 3]]], [0, 0, ["u", ["p-gem", 50]]], [0, 0, ["u", ["p-level", 2]]],
        [0, 0, ["ap", ["food", "max_food", 5000]]], [0, 0, ["h", ["H1", 1]]], [0, 0, ["u", ["i-scroll", 1]]]])"));
    // Run on the parsed object and again on the decoded one, so both must be classified alike.
    // Entries of one kind keep their order, as "potion" and "scroll" show with other kinds between
    // them.
    auto check = [](const OutputData& o) {
        ASSERT_EQ(o.CommonItemList.size(), 2u);
        EXPECT_EQ(o.CommonItemList[0]->ItemId, "potion");
        EXPECT_EQ(o.CommonItemList[0]->ItemNumber, 3);
        EXPECT_EQ(o.CommonItemList[1]->ItemId, "scroll");
        ASSERT_EQ(o.FixedResourceList.size(), 1u);
        EXPECT_EQ(o.FixedResourceList[0]->ResourceType, PlayerResourceEnum::Gem);
        EXPECT_EQ(o.FixedResourceList[0]->ResourceNum, 50);
        ASSERT_EQ(o.AttributeItemList.size(), 1u) << "a player attribute that is no resource";
        EXPECT_EQ(o.AttributeItemList[0]->ItemId, "level");
        EXPECT_EQ(o.AttributeItemList[0]->ItemNumber, 2);
        EXPECT_EQ(o.ProportionResourceList.size(), 1u);
        // Two items, one resource, one attribute and one share make five; the sixth entry is the
        // hero.
        EXPECT_EQ(o.MYield->Items.size(), 6u) << "the hero reward stays in the yield only";
    };
    check(output);
    // The four lists are not part of the encoding, so the decoded object has them only because
    // Init runs again after the read.
    auto bytes = record_codec::Encode(std::make_shared<OutputData>(output));
    auto decoded = record_codec::Decode<std::shared_ptr<OutputData>>(bytes);
    check(*decoded);

    OutputData items(Json::parse(R"([[0, 0, ["u", ["i-a", 1]]]])"));
    EXPECT_EQ(items.CommonItemList.size(), 1u);
    EXPECT_TRUE(items.FixedResourceList.empty() && items.AttributeItemList.empty() &&
                items.ProportionResourceList.empty());

    // A nil reward list, a record without that element, and a list with no entries: all three must
    // decode and leave the lists empty.
    for (auto row : {TableWriter().ArrayHeader(1).Nil().Take(), TableWriter().ArrayHeader(0).Take(),
                     TableWriter().ArrayHeader(1).ArrayHeader(0).Take()}) {
        auto none = record_codec::Decode<std::shared_ptr<OutputData>>(row);
        EXPECT_TRUE(none->CommonItemList.empty() && none->FixedResourceList.empty() &&
                    none->AttributeItemList.empty() && none->ProportionResourceList.empty());
    }

    // The item rows are rebuilt through their two-argument constructors.
    auto itemRow = TableWriter().ArrayHeader(2).Str("gem_box").Int(4).Take();
    auto item = record_codec::Decode<std::shared_ptr<CommonItemOutputData>>(itemRow);
    EXPECT_EQ(item->ItemId, "gem_box");
    EXPECT_EQ(item->ItemNumber, 4);
    // The row ends after the name, so the number keeps 0.
    auto attrRow = TableWriter().ArrayHeader(1).Str("vip_exp").Take();
    EXPECT_EQ(record_codec::Decode<std::shared_ptr<AttributeItemOutputData>>(attrRow)->ItemNumber, 0);
}

TEST(DerivationTableTest, ReadsBothLookupsInOrderAndRequiresThem) {
    // "sku_b" is written before "sku_a" so that a sorted map would fail the order check. Item1 is
    // the charge type as a number, where 4 is Fund and -1 is UnKnow, and Item2 is its list of
    // texts.
    auto table = DerivationTable::Parse(R"({"charge_info": {"sku_b": {"Item1": 4, "Item2": ["f1", "f2"]},
        "sku_a": {"Item1": -1, "Item2": []}}, "equipment_buff_type": {"p-attack": "3"}})");
    ASSERT_EQ(table.ChargeInfo.size(), 2u);
    EXPECT_EQ(table.ChargeInfo.begin()->first, "sku_b");
    EXPECT_EQ(table.ChargeInfo.get("sku_b")->first, ChargeItemType::Fund);
    EXPECT_EQ(table.ChargeInfo.get("sku_b")->second, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(table.ChargeInfo.get("sku_a")->first, ChargeItemType::UnKnow);
    EXPECT_EQ(*table.EquipmentBuffType.get("p-attack"), "3");
    // Both lookups are required; an empty charge_info does not make up for the missing buff types.
    EXPECT_ANY_THROW(DerivationTable::Parse(R"({"charge_info": {}})"));

    // Starts from empty statics, so the emptiness check below cannot be affected by an earlier
    // load.
    GdsManager::ResetStaticFields();
    // The buff types come first and are well formed, but entry "s" has no Item2. Storing the first
    // lookup before the second is parsed would leave "p-attack" behind.
    EXPECT_ANY_THROW(GdsManager::LoadDerivationTable(
        R"({"equipment_buff_type": {"p-attack": "3"}, "charge_info": {"s": {"Item1": 1}}})"));
    EXPECT_TRUE(GdsEquipmentBuff::GdsEquipmentBuffType.empty()) << "a broken document changes nothing";
    GdsManager::ResetStaticFields();
}

TEST(MonthHeroLootTest, LargestAmountGivesACopyOfTheFirstSuchReward) {
    // Amounts are 5, 9, 9 and 2. The heaviest entry has the smallest amount, so choosing by weight
    // would give a different result.
    AreaMonthHeroStruct::SummonExtraLoot tier(Json::parse(R"({"summon_times": 10, "loot": [
        [["u", ["i-shard", 5]], 10], [["u", ["i-shard", 9]], 20],
        [["u", ["p-gem", 9]], 30], [["u", ["i-shard", 2]], 40]]})"));
    ASSERT_EQ(tier.Loot.size(), 4u);
    EXPECT_EQ(tier.Loot[2]->Weight, 30);
    int32_t min = 0, max = 0;
    auto best = tier.GetYieldItemAndMinMaxNum(min, max);
    ASSERT_TRUE(best);
    EXPECT_EQ(max, 9);
    EXPECT_EQ(min, 2);
    // The two nines have different ids, so the id tells which one was taken: a later equal amount
    // does not replace the first.
    EXPECT_EQ(best->Id, tier.Loot[1]->Item->Id) << "the first of the two nines";
    EXPECT_NE(best.get(), tier.Loot[1]->Item.get()) << "a copy, not the record's own entry";
    // Changing the returned reward must not reach the record, which still holds 9.
    best->Value = 100;
    EXPECT_EQ(tier.Loot[1]->Item->Value, 9);

    AreaMonthHeroStruct::SummonExtraLoot empty(Json::parse(R"({"summon_times": 5, "loot": []})"));
    EXPECT_EQ(empty.GetYieldItemAndMinMaxNum(min, max), nullptr);
    // The call overwrites the 2 and 9 left from before. With no entries the bounds keep their
    // starting values, so min is above max, and a caller should test for null before using them.
    EXPECT_EQ(min, INT32_MAX);
    EXPECT_EQ(max, INT32_MIN);
    // An empty loot list is valid, a missing one is not.
    EXPECT_ANY_THROW(AreaMonthHeroStruct::SummonExtraLoot(Json::parse(R"({"summon_times": 5})")));

    auto bytes = record_codec::Encode(std::make_shared<AreaMonthHeroStruct::SummonExtraLoot>(tier));
    auto decoded = record_codec::Decode<std::shared_ptr<AreaMonthHeroStruct::SummonExtraLoot>>(bytes);
    ASSERT_EQ(decoded->Loot.size(), 4u);
    EXPECT_EQ(decoded->Loot[3]->Weight, 40);
    // Only ids are compared, because the value of best was changed to 100 above.
    EXPECT_EQ(decoded->GetYieldItemAndMinMaxNum(min, max)->Id, best->Id);
}
