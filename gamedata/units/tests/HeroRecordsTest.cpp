/*
 * Checks hero, monster, attribute and growth records against small hand-made tables. HeroRow and
 * MonsterRow extend a shared fighter row, SetUp registers the tables together with an encoder for
 * their binary form, and a fixture test calls Load before it looks records up through GdsManager.
 * The parameterised tests run once on JSON and once on binary data, so one set of expectations
 * covers both readers. The tests outside the fixture work on bytes directly: they encode a record,
 * decode it and encode it again, or write small forms by hand to reach edge cases.
 */
#include <gtest/gtest.h>

#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/tests/UnitTablesFixture.h"
#include "platform/formula/FormulaException.h"
#include "testsupport/FighterRows.h"

namespace {

using namespace unit_tables;

using testsupport::FighterRow;

// The star is passed as text because its sign carries meaning: "-4" is read as Star 4 with
// RealStar -4. The row holds two ascension costs, matching the two formula arrays of attr_hero.
Json HeroRow(const std::string& id, const std::string& star) {
    Json row = FighterRow(id, "attr_hero");
    row.update(Json::parse(R"({"ui_skeleton": "ui/hero", "star": "", "hero_type": "0", "break_through": true,
        "break_self_cost": [], "break_consume_cost": [["c", ["i-shard", 20]]], "break_after": "h2",
        "ascent_attr_prefer": 2, "ascension_levelup_cost": [[["c", ["p-food", 100]]], [["c", ["p-food", 300]]]],
        "op_area": ["eu", 7], "passive_skill": ["ps1", "ps2"], "is_after_sp": 1, "sp_trainhero_item": "sp1"})"));
    // Replaces the empty star of the literal above.
    row["star"] = star;
    return row;
}

// The attributes argument picks the formula record, so monsters can differ in how many formulas
// they have.
Json MonsterRow(const std::string& id, const std::string& attributes) {
    Json row = FighterRow(id, attributes);
    row["battle_img"] = "img/" + id;
    return row;
}

// The hand-written table form of a formula record: a count, the id, name and group, then the arrays.
// A record in its table form, hand-written or keyed.
template <class T>
std::vector<uint8_t> Encoded(const T& record) {
    // The writer gets a shared pointer to a copy, so the caller's record may live on the stack or
    // inside a loaded table.
    return TableWriter().Write(std::make_shared<T>(record)).Take();
}

// Bonuses are found by star, then preferred stat, then step: under ascent_attr_4, "2" and "41"
// give 5 attack, 6 defence and 7 health. Steps 40 and 53 and the whole ascent_attr_5 table are
// left out, and tests below depend on those gaps.
const Json kGrowStarRow = Json::parse(R"({"id": "0", "name": "grow",
    "decomposition_rules": {"3": {"41": [[0, 0, ["u", ["p-gem", 5]]], [0, 0, ["u", ["i-soul", 2]]]]}},
    "ascent_ceiling": {"4": "42", "5": "53"},
    "ascent_rules": {"3": {"41": [["c", ["p-food", 10]]]}},
    "ascent_attr_3": {"2": {"31": [1, 1, 1]}},
    "ascent_attr_4": {"2": {"41": [5, 6, 7], "42": [8, 9, 10]}},
    "unlock_cost": [["c", ["p-level", 20]]],
    "block_star_rules": [1, 2], "grow_star_mark": [41, 53]})");

// SetUp only fills the source tables; a test must call Load before using the lookups. That also
// lets a test change a source row and load again.
class HeroRecords : public UnitTables {
protected:
    void SetUp() override {
        // Formulas stand in the order attack, defence, health, accuracy, dodge, and the outer
        // array has one entry per ascension. The length of an inner array decides which fallbacks
        // are reached: two formulas lack health, three lack accuracy and dodge, five have them
        // all.
        Add("HeroAttributes", Json::parse(R"({
                "attr_hero": {"id": "attr_hero", "name": "hero", "attr_formulas": [
                    ["10 + level * 2.5", "level * level / 10", "100 * level + 0.2"],
                    ["20 + level * 3", "level", "200 * level"]]},
                "attr_three": {"id": "attr_three", "name": "three", "attr_formulas": [["level", "2", "3"]]},
                "attr_two": {"id": "attr_two", "name": "two", "attr_formulas": [["level", "2"]]},
                "attr_five": {"id": "attr_five", "name": "five",
                              "attr_formulas": [["level * 4", "level", "50 * level", "9000 + level", "level / 4"]]}
            })"),
            [](const Json& row) { return Encoded(GdsHeroAttributes(row)); });
        Add("GrowStar", Json{{"0", kGrowStarRow}}, [](const Json& row) { return Encoded(GdsGrowStar(row)); });
        // The stars separate the cases: 4 has a bonus table, a power formula and a highest
        // ascension, 3 has only the bonus table, and 6 has none of them.
        Add("Hero", Json{{"h4", HeroRow("h4", "-4")}, {"h3", HeroRow("h3", "3")}, {"h6", HeroRow("h6", "6")}},
            Keyed<GdsHero>);
        Json monsters = {{"m3", MonsterRow("m3", "attr_three")},
                         {"m2", MonsterRow("m2", "attr_two")},
                         {"m5", MonsterRow("m5", "attr_five")}};
        monsters["m5"]["offset_y"] = 0.5;
        // This id has to stay absent from the buff table, because the monster test expects the
        // lookup to find nothing.
        monsters["m5"]["premier_buff"] = "missing_buff";
        monsters["m5"]["world_boss_img"] = "wb";
        Add("Monster", monsters, Keyed<GdsMonster>);
        // Power formulas by star, the highest ascension by star, and team costs by step. Star 3 is
        // absent from the first two, which makes its lookups throw; key 1 serves the monsters.
        SetProgression(
            {{4, "2*attack+1*defence+0.5*health+10*skill_level+3"}, {1, "1*attack+1*defence+1*health+0*skill_level+0"}},
            {{"4", 2}}, {{"41", std::vector<int32_t>{3, 5}}});
    }

    // For ids known to be loaded: the lookup result is dereferenced without a check.
    static const GdsHero& Hero(const char* id) { return *GdsManager::IdHeroDictionary->Item(id); }
    static const GdsMonster& Monster(const char* id) { return *GdsManager::IdMonsterDictionary->Item(id); }
};

TEST_P(HeroRecords, StatsAtLevelsOneTenAndSixtyMatchTheFormulas) {
    Load(GetParam());
    const GdsHero& hero = Hero("h4");
    // Defence at level 1 is 1 * 1 / 10 = 0.1, raised to 1; an integer division would give 0 and
    // fail the first case.
    struct Case {
        int32_t ascension, level, step, attack, defence, health;
    };
    // By hand: ceiling(formula(level) + bonus); step 41 of a 4-star hero preferring attack adds [5, 6, 7].
    for (const Case& c : std::vector<Case>{{1, 1, 0, 13, 1, 101},         // 12.5, 0.1, 100.2
                                           {1, 10, 0, 35, 10, 1001},      // 35, 10, 1000.2
                                           {1, 60, 0, 160, 360, 6001},    // 160, 360, 6000.2
                                           {1, 10, 40, 35, 10, 1001},     // the first step of its own star
                                           {1, 10, 41, 40, 16, 1008},     // + 5, + 6, + 7
                                           {2, 10, 42, 58, 19, 2010}}) {  // 50 + 8, 10 + 9, 2000 + 10
        SCOPED_TRACE(testing::Message() << "ascension " << c.ascension << " level " << c.level << " step " << c.step);
        EXPECT_EQ(hero.GetAttack(c.ascension, c.level, c.step), c.attack);
        EXPECT_EQ(hero.GetDefence(c.ascension, c.level, c.step), c.defence);
        EXPECT_EQ(hero.GetHealth(c.ascension, c.level, c.step), c.health);
    }
    // The third argument is the stat's position counted from 0, so 3 asks for accuracy, which
    // attr_hero does not define.
    EXPECT_EQ(hero.GetNumber(1, 10, 3, 0), 0) << "a formula array of three has no fourth stat";
    // Ascensions count from 1 and attr_hero has two formula arrays, so 3 and 0 lie just outside
    // the range on either side.
    EXPECT_THROW(hero.GetAttack(3, 10, 0), ArgumentOutOfRangeException) << "no third ascension";
    EXPECT_THROW(hero.GetAttack(0, 10, 0), ArgumentOutOfRangeException);
    // A step above the hero's own star must be in the table. 53 is not under preference 2, and the
    // call throws instead of treating the bonus as zero.
    EXPECT_THROW(hero.GetAttack(1, 10, 53), KeyNotFoundException) << "a step missing from the bonus table";
    // A 3-star hero reads the 3-star table; a 6-star hero never gets a bonus.
    EXPECT_EQ(Hero("h3").GetAttack(1, 10, 31), 36);
    // Step 30 is where a 3-star hero begins. The table has no row for it, yet nothing throws, so
    // the table is not consulted for this step.
    EXPECT_EQ(Hero("h3").GetAttack(1, 10, 30), 35);
    EXPECT_EQ(Hero("h6").GetAttack(1, 10, 41), 35);
}

TEST_P(HeroRecords, TheStoredStarKeepsItsSignOnlyInRealStar) {
    Load(GetParam());
    const GdsHero& hero = Hero("h4");
    EXPECT_EQ(hero.Star, 4);
    EXPECT_EQ(hero.RealStar, -4);
    EXPECT_EQ(hero.RealmEnum, RealmEnum::Shu);
    EXPECT_EQ(hero.Realm, RealmEnum::Shu);
    EXPECT_TRUE(hero.BreakThrough);
    EXPECT_TRUE(hero.IsSpHero);
    EXPECT_EQ(hero.OpArea, (std::vector<std::string>{"eu", "7"})) << "each area is taken as its text";
    // Four optionals share one expression, so a failure does not tell which of them was set.
    EXPECT_FALSE(hero.Nickname || hero.Status || hero.Tale || hero.TalentTree) << "absent optional texts are null";
    // A hero row without a skeleton leaves this null, whereas a monster row without one gives an
    // empty string, as the monster test shows.
    EXPECT_FALSE(hero.BattleSkeleton);
    // This argument behaves as an index from 0: the row has two costs, 1 is accepted and 2 throws.
    // The ascension given to GetAttack counts from 1 instead.
    EXPECT_EQ(hero.GetAscensionLevelUpCostData(1)->Items.size(), 1u);
    EXPECT_THROW(hero.GetAscensionLevelUpCostData(2), ArgumentOutOfRangeException);
}

TEST_P(HeroRecords, PowerAndTeamCostReadTheHeroSection) {
    Load(GetParam());
    const GdsHero& hero = Hero("h4");
    int32_t attack = 0, defence = 0, health = 0;
    // 2 * 35 + 10 + 0.5 * 1001 + 10 * 2 + 3 = 603.5, raised.
    EXPECT_EQ(hero.GetAttackDefenseHealthPower(1, 10, 2, attack, defence, health, 0), 604);
    // The out parameters receive the raised stats, the same numbers GetAttack, GetDefence and
    // GetHealth give: health is 1001, not 1000.2.
    EXPECT_EQ(std::make_tuple(attack, defence, health), std::make_tuple(35, 10, 1001));
    EXPECT_EQ(hero.GetPower(1, 10, 2, 0), 604);
    EXPECT_EQ(hero.GetMaxAscend(), 2);
    EXPECT_EQ(hero.GetTeamCost(1, "41"), 3) << "below the highest ascension: the first value";
    // Ascension 2 is the highest for star 4, so the second value of {3, 5} applies.
    EXPECT_EQ(hero.GetTeamCost(2, "41"), 5);
    EXPECT_THROW(hero.GetTeamCost(1, "42"), KeyNotFoundException);
    EXPECT_THROW(Hero("h3").GetMaxAscend(), KeyNotFoundException) << "no entry for star 3";
    EXPECT_THROW(Hero("h3").GetPower(1, 10, 1, 0), KeyNotFoundException) << "no power formula for star 3";
}

TEST_P(HeroRecords, MonstersReadTheFirstArrayWithTheirFallbacks) {
    Load(GetParam());
    // Three formulas end at health, so accuracy and dodge fall back to different values: 10000 and
    // 0.
    EXPECT_EQ(Monster("m3").GetAccuracy(7), 10000) << "no accuracy formula is full accuracy";
    EXPECT_EQ(Monster("m3").GetDodge(7), 0);
    EXPECT_EQ(Monster("m3").GetAttack(7), 7);
    EXPECT_EQ(Monster("m2").GetHealth(7), -1) << "the -1 of a short array reaches the caller";
    EXPECT_EQ(Monster("m5").GetAccuracy(10), 9010);
    EXPECT_EQ(Monster("m5").GetDodge(10), 3) << "2.5 raised";
    int32_t attack = 0, defence = 0, health = 0;
    // Every monster weighs its stats with the key-1 coefficients: 40 + 10 + 500.
    EXPECT_EQ(Monster("m5").GetAttackDefenseHealthPower(10, 3, attack, defence, health), 550);
    EXPECT_EQ(Monster("m5").GetPower(10, 3), 550);

    EXPECT_FLOAT_EQ(Monster("m3").OffsetY, 1.25f);
    EXPECT_FLOAT_EQ(Monster("m5").OffsetY, 0.5f);
    EXPECT_EQ(Monster("m3").BattleSkeleton, "") << "a monster row makes an absent skeleton empty";
    EXPECT_EQ(Monster("m5").WorldBossImg, "wb");
    EXPECT_FALSE(Monster("m3").WorldBossImg);
    // Null stands for two cases, a monster without a premier buff and one whose buff id is
    // unknown. Neither throws, and a caller cannot tell them apart.
    EXPECT_EQ(Monster("m3").PremierBattleBuff(), nullptr) << "no premier buff";
    EXPECT_EQ(Monster("m5").PremierBattleBuff(), nullptr) << "a premier buff the buff table lacks";
}

TEST_P(HeroRecords, GrowStarRulesAndTheSharedEvaluator) {
    Load(GetParam());
    const GdsGrowStar& grow = *GdsManager::IdGrowStarDictionary->Item("0");
    EXPECT_EQ(grow.GrowStarId, "0");
    EXPECT_EQ(grow.AscentCeilingDictionary.at(RealStarEnum::RealStar5), StarEnum::Star53);
    // The row lists two separate rewards under element "3" and step "41"; they are merged into one
    // yield with two items.
    const auto& yield = grow.DecompositionRulesDictionary.at(ElementEnum::Red).at(StarEnum::Star41);
    ASSERT_EQ(yield->Items.size(), 2u) << "the rewards of one step form one granted reward";
    EXPECT_EQ(grow.AscentRulesDictionary.at(ElementEnum::Red).at(StarEnum::Star41)->Items.size(), 1u);
    // A bonus table missing from the row reads as empty and does not fail the record.
    EXPECT_TRUE(grow.AscentAttr5Dictionary.empty());
    ASSERT_EQ(grow.UnlockCost.size(), 1u);
    EXPECT_EQ(grow.GrowStarProcess[2], 40);
    EXPECT_EQ(grow.GrowStarMark, (std::vector<int32_t>{41, 53}));

    // The level stays in the shared evaluator until overwritten; the reset drops it.
    Hero("h4").GetAttack(1, 60, 0);
    EXPECT_EQ(GdsAbstractFighter::MathParser().GetVariable("level"), 60.0);
    // The next MathParser call must return an evaluator in which level was never set, so its
    // optional is empty instead of 60.
    GdsAbstractFighter::ResetStaticFields();
    EXPECT_FALSE(GdsAbstractFighter::MathParser().GetVariable("level"));
}

TEST_P(HeroRecords, StatFormulasTokenisedOnceFollowTheirTextTheEvaluatorAndAReload) {
    Load(GetParam());
    // The same tokens for other levels, and after the shared evaluator is made anew.
    EXPECT_EQ(Monster("m3").GetAttack(7), 7);
    EXPECT_EQ(Monster("m3").GetAttack(9), 9);
    // The evaluator used so far is dropped here. Level 5 must still give 5, so nothing remembered
    // about a formula may depend on the old evaluator.
    GdsAbstractFighter::ResetStaticFields();
    EXPECT_EQ(Monster("m3").GetAttack(5), 5);
    // Level 5 gives 5 * 4 = 20 from this record's own formula, not the 5 that m3 gives.
    EXPECT_EQ(Monster("m5").GetAttack(5), 20) << "records share no tokens";

    // A formula changed in the record is tokenised anew.
    auto& record = const_cast<GdsHeroAttributes&>(*GdsManager::IdHeroAttributesDictionary->Item("attr_three"));
    // Writes through the const view into the loaded record, so the text changes after it was
    // already evaluated. Results tied to the old text would still give 5 instead of 5 + 100.
    record.AttrFormulas[0][0] = "level + 100";
    EXPECT_EQ(Monster("m3").GetAttack(5), 105);

    // A table loaded anew is read, and a malformed formula fails on every evaluation.
    tables_["HeroAttributes"].first["attr_three"]["attr_formulas"] = Json::parse(R"([["level * 3", "level +", "3"]])");
    // Only a new Load brings the changed source row into the records. It also discards the "level
    // + 100" written above: level 7 now gives 7 * 3 = 21.
    Load(GetParam());
    EXPECT_EQ(Monster("m3").GetAttack(7), 21);
    EXPECT_THROW(Monster("m3").GetDefence(7), platform::FormulaException);
    // The second call must fail like the first; a failed formula may not be remembered as a usable
    // one.
    EXPECT_THROW(Monster("m3").GetDefence(7), platform::FormulaException);
    // One malformed formula does not spoil its neighbours: health in the same array still
    // evaluates to 3.
    EXPECT_EQ(Monster("m3").GetHealth(7), 3);
}

// Every record of the four tables, in its table form, after a load.
std::map<std::string, std::vector<uint8_t>> LoadedForms() {
    // Records are compared as bytes, so they need no equality operator, but a member that is not
    // written is not compared either. The prefixes keep equal ids of different tables apart.
    std::map<std::string, std::vector<uint8_t>> forms;
    for (auto [id, hero] : *GdsManager::IdHeroDictionary) forms["hero " + id] = TableWriter().Write(*hero).Take();
    for (auto [id, monster] : *GdsManager::IdMonsterDictionary)
        forms["monster " + id] = TableWriter().Write(*monster).Take();
    for (auto [id, attributes] : *GdsManager::IdHeroAttributesDictionary)
        forms["attributes " + id] = Encoded(*attributes);
    forms["grow"] = Encoded(*GdsManager::IdGrowStarDictionary->Item("0"));
    return forms;
}

// Gives the comparison below a suite of its own. It loads both modes itself, so it is a plain
// TEST_F without a parameter and cannot share a suite with the TEST_P tests.
class HeroRecordTables : public HeroRecords {};

TEST_F(HeroRecordTables, JsonAndBinaryTablesGiveEqualRecords) {
    Load(GameDataMode::Json);
    // The forms are byte copies, so they outlast the second Load, which replaces the records.
    auto json = LoadedForms();
    Load(GameDataMode::Binary);
    auto binary = LoadedForms();
    // Without this count two equally incomplete loads would compare equal: 1 growth record, 3
    // heroes, 3 monsters and 4 attribute records.
    EXPECT_EQ(json.size(), 1u + 3u + 3u + 4u);
    EXPECT_EQ(json, binary);
}

INSTANTIATE_TEST_SUITE_P(Forms, HeroRecords, testing::Values(GameDataMode::Json, GameDataMode::Binary));

TEST(HeroRecordsForms, JsonAndBinaryRowsAreEqual) {
    // A hero and a monster through the keyed form, and the growth rules through their own form. The third hero's
    // lists are longer than a hero holds inline.
    Json longLists = HeroRow("h7", "5");
    longLists["op_area"] = Json::parse(R"(["eu", "na", "sa", "as", 5, "oc"])");
    longLists["passive_skill"] = Json::parse(R"(["ps1", "ps2", "ps3", "ps4", "a passive skill id past a short text"])");
    // Adds three costs to the two already in the row, five in all.
    for (int ascension = 0; ascension < 3; ++ascension)
        longLists["ascension_levelup_cost"].push_back(Json::parse(R"([["c", ["p-food", 500]]])"));
    for (const Json& row : {HeroRow("h4", "-4"), HeroRow("h5", "5"), longLists}) {
        auto bytes = Keyed<GdsHero>(row);
        MessagePackReader reader(bytes);
        auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<GdsHero>>(reader);
        // Equal bytes show that decoding lost none of the encoded members, without naming them one
        // by one.
        EXPECT_EQ(TableWriter().Write(decoded).Take(), bytes);
    }
    auto growBytes = Encoded(GdsGrowStar(kGrowStarRow));
    MessagePackReader reader(growBytes);
    auto grow = GdsGrowStarFormatter::Deserialize(reader);
    // The whole form must be consumed; a formatter that stopped early could otherwise still return
    // a plausible record.
    EXPECT_TRUE(reader.End());
    EXPECT_EQ(Encoded(*grow), growBytes);

    // A row of only the fighter elements 0 to 15 is a hero whose own members keep their defaults.
    GdsAbstractFighter head(FighterRow("h9", "attr_hero"));
    // Encodes the base record itself, so the array ends where a hero's own members would begin.
    auto headBytes = TableWriter().Write(head).Take();
    MessagePackReader headReader(headBytes);
    auto bare = MessagePackSerializer::Deserialize<std::shared_ptr<GdsHero>>(headReader);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Attributes, "attr_hero");
    EXPECT_EQ(bare->Star, 0);
    EXPECT_EQ(bare->BreakSelfCost, nullptr);
    EXPECT_TRUE(bare->PassiveSkill.empty());

    // Each row below lacks a single required member, so the exception can be traced to it.
    Json missing = HeroRow("h1", "3");
    missing.erase("sp_trainhero_item");
    EXPECT_THROW(GdsHero{missing}, KeyNotFoundException);
    Json monster = MonsterRow("m", "a");
    monster.erase("battle_img");
    EXPECT_THROW(GdsMonster{monster}, KeyNotFoundException);
}

TEST(HeroRecordReaders, HandWrittenFormsAndTheirEdges) {
    // Only the count 0: no formulas and no id.
    std::vector<uint8_t> empty = TableWriter().Int(0).Take();
    MessagePackReader emptyReader(empty);
    auto none = GdsHeroAttributesFormatter::Deserialize(emptyReader);
    EXPECT_TRUE(none->AttrFormulas.empty());
    EXPECT_TRUE(none->Id.empty());
    EXPECT_TRUE(emptyReader.End());

    // Count 2 reads three strings and exactly two arrays; what follows is left alone.
    auto two = TableWriter()
                   .Int(2)
                   .Str("a")
                   .Str("n")
                   .Nil()
                   .Write(std::vector<std::string>{"1"})
                   .Write(std::vector<std::string>{"2", "3"})
                   .Int(99)
                   .Take();
    MessagePackReader twoReader(two);
    auto record = GdsHeroAttributesFormatter::Deserialize(twoReader);
    EXPECT_EQ(record->Id, "a");
    // The two arrays have one and two formulas, so lengths within a record may differ.
    EXPECT_EQ(record->AttrFormulas.size(), 2u);
    // Getting 99 shows that the reader stopped right behind the second array.
    EXPECT_EQ(twoReader.ReadInt32(), 99);
    // 256 is the first count that no longer fits in a byte.
    auto tooMany = TableWriter().Int(256).Take();
    MessagePackReader tooManyReader(tooMany);
    EXPECT_ANY_THROW(GdsHeroAttributesFormatter::Deserialize(tooManyReader)) << "the count is a byte";

    // Growth rules: a zero count is an empty table and the next list follows at once; a bonus table of one
    // preference with no steps; a negative count asks for 65536 pairs and runs out of data.
    auto grow = [](int64_t bonusCount) {
        // Writes a growth record of 13 elements. bonusCount becomes the count of the first bonus
        // table; a count of 1 is followed by preference 2 with zero steps, and other counts by no
        // pairs. Such pairs stand inline and do not add to the 13.
        TableWriter writer;
        writer.ArrayHeader(13).Str("0").Str("").Str("").Str("0").ArrayHeader(0).ArrayHeader(0).ArrayHeader(0);
        writer.MapHeader(0).Int(0).Int(0);
        writer.Int(bonusCount);
        if (bonusCount == 1) writer.UInt(2).Int(0);
        writer.Int(0).Int(0);
        return writer.Take();
    };
    auto oneBytes = grow(1);
    MessagePackReader oneReader(oneBytes);
    auto one = GdsGrowStarFormatter::Deserialize(oneReader);
    EXPECT_TRUE(oneReader.End());
    EXPECT_TRUE(one->DecompositionRulesDictionary.empty());
    ASSERT_EQ(one->AscentAttr3Dictionary.size(), 1u);
    // The preference itself stays as a key even though it has no steps.
    EXPECT_TRUE(one->AscentAttr3Dictionary.at(AscentAttrPreferEnum::Attack).empty());
    auto negative = grow(-1);
    MessagePackReader negativeReader(negative);
    EXPECT_ANY_THROW(GdsGrowStarFormatter::Deserialize(negativeReader));
    // Nil in place of the record gives a null pointer, whereas the count 0 of the attribute form
    // above gives an empty record.
    auto nilBytes = TableWriter().Nil().Take();
    MessagePackReader nilReader(nilBytes);
    EXPECT_EQ(GdsGrowStarFormatter::Deserialize(nilReader), nullptr);
}

}  // namespace
