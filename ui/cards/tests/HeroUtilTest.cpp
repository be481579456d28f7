// Skill and buff descriptions (each placeholder takes one formula through the shared evaluator; whole
// results read without decimals, others with one) and the team lookups of the team editor.

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/TeamData.h"
#include "platform/formula/FormulaException.h"
#include "player/TroopData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/BuffDescParams.h"
#include "ui/cards/HeroUtil.h"

namespace {

struct HeroUtilTest : ::testing::Test {
    void SetUp() override {
        // The description of a skill or buff is a key into these lines. skill_one has one
        // placeholder and skill_two has two, which lets a test choose how many values the text
        // expects.
        testsupport::LoadLanguage({"skill_one=Hits for {0}\nskill_two=Hits for {0} and heals {1}"});
    }
    // The language and the shared formula parser are static, and one test sets variables of its
    // own on that parser, so both are reset after each test.
    void TearDown() override {
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    // The id is derived from the description key, so skill_two gives s_skill_two, the name looked
    // for in the error log. The count is passed separately from the formulas so that a test can
    // make the two disagree.
    static GdsSkill Skill(const std::string& description, std::vector<std::string> formulas, int32_t count) {
        GdsSkill skill;
        skill.Id = "s_" + description;
        skill.Description = description;
        skill.VariableFormula = std::move(formulas);
        skill.VariableCount = count;
        return skill;
    }
    static GdsBattleBuff Buff(const std::string& description, std::vector<std::string> formulas, int32_t count) {
        GdsBattleBuff buff;
        buff.Description = description;
        buff.VariableFormula = std::move(formulas);
        buff.VariableCount = count;
        return buff;
    }
};

TEST_F(HeroUtilTest, FormulasFillThePlaceholdersWholeNumbersPlainAndOthersWithOneDecimal) {
    struct Case {
        const char* formula;
        int32_t level, attack, health;
        const char* text;
    };
    // Whether a value is whole is decided before it is rounded: 1000 * 0.15 reads 150, while 9.96
    // rounds to one decimal and reads 10.0, not 10. In the same way 0.04 reads 0.0. The level,
    // attack and health columns feed SkillLevel, CasterBaseAtk and CasterMaxHP, so 10 * 0.25 - 2
    // gives 0.5.
    const Case cases[] = {
        {"SkillLevel * 10", 3, 0, 0, "Hits for 30"},
        // 1003 x 0.15 is 150.4499... in binary; the text rounds the decimal 150.45.
        {"CasterBaseAtk * 0.15", 1, 1003, 0, "Hits for 150.5"},
        {"CasterBaseAtk * 0.15", 1, 1000, 0, "Hits for 150"},
        {"0 - CasterBaseAtk * 0.15", 1, 1003, 0, "Hits for -150.5"},
        {"CasterMaxHP / 3", 1, 0, 100, "Hits for 33.3"},
        {"CasterMaxHP * 0.25 - SkillLevel", 2, 0, 10, "Hits for 0.5"},
        {"SkillLevel * 9.96", 1, 0, 0, "Hits for 10.0"},
        {"SkillLevel * 99.95", 1, 0, 0, "Hits for 100.0"},
        {"SkillLevel * 0.04", 1, 0, 0, "Hits for 0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_one", {c.formula}, 1), c.level, c.attack, c.health),
                  c.text);
    }
    // Each placeholder takes the formula at its own position: the level 4 goes to {0} and 7 * 2 =
    // 14 to {1}.
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel", "CasterMaxHP * 2"}, 2), 4, 0, 7),
              "Hits for 4 and heals 14");
}

TEST_F(HeroUtilTest, TheColouredTextWrapsEachValueInItsTag) {
    // The same number format applies inside the tags: 3 * 10 gives 30 and 1003 * 0.15 gives 150.5.
    // The colour is put into the tag as it is passed, so a hex code and a colour name both work.
    const GdsSkill skill = Skill("skill_two", {"SkillLevel * 10", "CasterBaseAtk * 0.15"}, 2);
    EXPECT_EQ(HeroUtil::GetSkillDescriptionWithColor(skill, 3, 1003, 0, "#ffca63"),
              "Hits for <color=#ffca63>30</color> and heals <color=#ffca63>150.5</color>");
    EXPECT_EQ(HeroUtil::GetSkillDescriptionWithColor(skill, 3, 1003, 0, "red"),
              "Hits for <color=red>30</color> and heals <color=red>150.5</color>");
}

TEST_F(HeroUtilTest, MissingValuesBadFormulasAndTheSharedEvaluator) {
    // With one value counted and two placeholders written, nothing is filled in at all: even {0}
    // stays, although its formula is present.
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel"}, 1), 4, 0, 0),
              "Hits for {0} and heals {1}");
    // A key that the language lacks comes back with a leading tilde instead of raising an error.
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_none", {}, 0), 1, 0, 0), "~skill_none");
    // A formula that cannot be parsed raises an exception to the caller, in the plain and in the
    // coloured form, rather than leaving a gap in the text.
    EXPECT_THROW(HeroUtil::GetSkillDescription(Skill("skill_one", {"SkillLevel *"}, 1), 1, 0, 0),
                 platform::FormulaException);
    EXPECT_THROW(HeroUtil::GetSkillDescriptionWithColor(Skill("skill_one", {"("}, 1), 1, 0, 0, "red"),
                 platform::FormulaException);

    // More placeholders counted than formulas listed: the missing values stay empty and the skill is named,
    // whether the count exceeds the list by one or is a malformed huge number.
    for (const int32_t count : {2, 3, std::numeric_limits<int32_t>::max()}) {
        // The largest int32 count has to end as quickly as 2 does, so the count cannot be used
        // unchecked as a loop bound or an allocation size.
        SCOPED_TRACE(count);
        testsupport::LogCapture log;
        EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel"}, count), 4, 0, 0),
                  "Hits for 4 and heals ");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "s_skill_two"));
    }

    // Other users' variables stay visible; this text's own are set again before each formula.
    GdsAbstractFighter::MathParser().SetVariable("Elsewhere", 5);
    // The 100 stands for a value left behind by another user of the parser. The call sets
    // SkillLevel to its own 2, so the first formula gives 5 + 2 = 7 and the second gives 2.
    GdsAbstractFighter::MathParser().SetVariable("SkillLevel", 100);
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"Elsewhere + SkillLevel", "SkillLevel"}, 2), 2, 0, 0),
              "Hits for 7 and heals 2");
}

// Unlike skill values, buff values are rounded up to whole numbers and never show a decimal. One
// params object is reused through the test while its buff pointer is changed.
TEST_F(HeroUtilTest, BuffValuesAreCeilingsOfTheirFormulasOverEveryVariable) {
    BuffDescParams params;
    EXPECT_EQ(params.GdsBattleBuff, nullptr);
    // The buff pointer starts as null, and asking for a description in that state is an argument
    // error.
    EXPECT_THROW(HeroUtil::GetBuffDescription(params), ArgumentException);

    // Nearly all fields get different numbers, so a formula variable wired to the wrong field
    // shows up as a wrong text in the cases below.
    params.BuffLevel = 1;
    params.CasterBaseAtk = 2;
    params.CasterMaxHP = 3;
    params.TargetMaxHP = 4;
    params.Multiply = 5;
    params.HelpfulBuffCount = 20;
    params.YellowPawnNum = 7;
    params.PurplePawnNum = 8;
    params.RedPawnNum = 9;
    params.BluePawnNum = 10;
    params.GreenPawnNum = 11;
    params.LeftTurns = 12;
    params.StackableValue = 13;
    params.BuffTurn = 14;
    struct Case {
        const char* formula;
        const char* text;
    };
    // Two names need care: Multiply reads one more than its field, so 5 gives 6, and the field
    // LeftTurns is called LeftTurn in formulas. The last cases show the ceiling: 12.01 gives 13,
    // -12.5 gives -12, and 3 / 2 = 1.5 gives 2.
    const Case cases[] = {
        {"SkillLevel", "1"},      {"CasterBaseAtk", "2"},     {"CasterMaxHP", "3"},   {"TargetMaxHP", "4"},
        {"Multiply", "6"},        {"HelpfulBuffCount", "20"}, {"YellowPawnNum", "7"}, {"PurplePawnNum", "8"},
        {"RedPawnNum", "9"},      {"BluePawnNum", "10"},      {"GreenPawnNum", "11"}, {"LeftTurn", "12"},
        {"StackableValue", "13"}, {"BuffTurn", "14"},         {"12.01", "13"},        {"0 - 12.5", "-12"},
        {"CasterMaxHP / 2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const GdsBattleBuff buff = Buff("skill_one", {c.formula}, 1);
        // The params keep a plain pointer and do not own the buff, so the pointer is set again for
        // each case and is used only while that case's buff is alive.
        params.GdsBattleBuff = &buff;
        EXPECT_EQ(HeroUtil::GetBuffDescription(params), std::string("Hits for ") + c.text);
    }

    // Fewer formulas than placeholders leave the rest empty; fewer counted than written leave the text as is.
    for (const int32_t count : {2, 3, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(count);
        const GdsBattleBuff shortList = Buff("skill_two", {"BuffTurn"}, count);
        params.GdsBattleBuff = &shortList;
        EXPECT_EQ(HeroUtil::GetBuffDescription(params), "Hits for 14 and heals ");
    }
    // The list holds two formulas but the count says one, and the count decides: with two
    // placeholders in the text, neither is filled.
    const GdsBattleBuff fewCounted = Buff("skill_two", {"BuffTurn", "1"}, 1);
    params.GdsBattleBuff = &fewCounted;
    EXPECT_EQ(HeroUtil::GetBuffDescription(params), "Hits for {0} and heals {1}");
    const GdsBattleBuff broken = Buff("skill_one", {"BuffTurn +"}, 1);
    params.GdsBattleBuff = &broken;
    EXPECT_THROW(HeroUtil::GetBuffDescription(params), platform::FormulaException);
}

// Rows written through the design tables: the description, the count and the formulas are read from their
// columns.
TEST_F(HeroUtilTest, SkillAndBuffRowsFromTheDesignTables) {
    using Json = nlohmann::ordered_json;
    // The rows are added first and loaded together by Load; the lookups by id below depend on that
    // order.
    testsupport::PlayerDesignData data;
    data.Add("Skill", Json{{"id", "volley"},
                           {"name", "volley"},
                           {"display_name", "skill_one"},
                           {"icon_path", "Icons/volley"},
                           {"description", "skill_two"},
                           {"variable_count", 2},
                           {"variable_formula", Json::array({"SkillLevel * 10", "CasterBaseAtk * 0.15"})},
                           {"max_level", 5},
                           {"skill_effects", Json::array()}});
    data.Add("BattleBuff", Json{{"id", "burn"},
                                {"name", "burn"},
                                {"display_name", "skill_one"},
                                {"icon", "Icons/burn"},
                                {"description", "skill_two"},
                                {"variable_count", 2},
                                {"variable_formula", Json::array({"12.01", "Multiply * BuffTurn"})},
                                {"turns", 3},
                                {"dispellable", 1},
                                {"buff_type", 0},
                                {"dispel_type", 1},
                                {"cover_type", ""},
                                {"hidden", false},
                                {"related_skill_effects", nullptr},
                                {"true_undispellable", 0}});
    data.Load();
    testsupport::LoadLanguage({"skill_two=Hits for {0} and heals {1}"});

    // Level 3 gives 3 * 10 = 30, and attack 1003 gives 150.45, which is shown as 150.5.
    EXPECT_EQ(HeroUtil::GetSkillDescription(RequiredRecord(GdsManager::IdSkillDictionary, "volley"), 3, 1003, 0),
              "Hits for 30 and heals 150.5");
    BuffDescParams params;
    params.GdsBattleBuff = &RequiredRecord(GdsManager::IdBattleBuffDictionary, "burn");
    // The formula sees Multiply as 1 + 1 = 2, so Multiply * BuffTurn is 2 * 4 = 8; the first value
    // is the ceiling of 12.01.
    params.Multiply = 1;
    params.BuffTurn = 4;
    EXPECT_EQ(HeroUtil::GetBuffDescription(params), "Hits for 13 and heals 8");
}

// Provides two troop rows that differ in their last argument, the element: 3 is found as Red and 4
// as Blue by the lookups below.
struct TeamLookupTest : ::testing::Test {
    void SetUp() override {
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("red", 3, 3));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("blue", 3, 4));
        data.Load();
    }
    // Id identifies the player's own troop, while BaseId leads to the design row that holds its
    // element. Several troops can therefore share one base, as t1, t3 and t4 do.
    static std::shared_ptr<TroopData> Troop(const std::string& id, const std::string& baseId) {
        auto troop = std::make_shared<TroopData>();
        troop->Id = id;
        troop->BaseId = baseId;
        return troop;
    }
    testsupport::PlayerDesignData data;
};

TEST_F(TeamLookupTest, TroopsOfAnElementOutsideTheTeam) {
    const std::vector<std::shared_ptr<TroopData>> troops = {Troop("t1", "red"), Troop("t2", "blue"), Troop("t3", "red"),
                                                            Troop("t4", "red")};
    TeamData team;
    // The team holds one red troop and the one blue troop, so the exclusion leaves a shorter list
    // for Red and an empty one for Blue.
    team.Troops.insert_or_assign("0", "t3");
    team.Troops.insert_or_assign("1", "t2");
    using Ids = std::vector<std::string>;
    // A null team excludes nothing. The ids come back in the order of the troop list, and an
    // element without troops gives an empty list.
    EXPECT_EQ(HeroUtil::GetTroopListByElement(ElementEnum::Red, troops, nullptr), (Ids{"t1", "t3", "t4"}));
    EXPECT_EQ(HeroUtil::GetTroopListByElement(ElementEnum::Red, troops, &team), (Ids{"t1", "t4"}));
    EXPECT_EQ(HeroUtil::GetTroopListByElement(ElementEnum::Blue, troops, &team), Ids{});
    EXPECT_EQ(HeroUtil::GetTroopListByElement(ElementEnum::Green, troops, nullptr), Ids{});
}

TEST_F(TeamLookupTest, TheHeroOfTheTroopsSlot) {
    TeamData team;
    // Slot 2 is inserted before slot 1 and both hold t1. The expected h2 shows that the search
    // follows insertion order and not the order of the slot keys.
    team.Troops.insert_or_assign("2", "t1");
    team.Troops.insert_or_assign("0", "t2");
    team.Troops.insert_or_assign("1", "t1");
    team.Heroes.insert_or_assign("0", "h0");
    team.Heroes.insert_or_assign("1", "h1");
    team.Heroes.insert_or_assign("2", "h2");
    EXPECT_EQ(HeroUtil::GetTroopEquippedHeroId("t1", &team), "h2") << "the first slot in the map's order";
    EXPECT_EQ(HeroUtil::GetTroopEquippedHeroId("t2", &team), "h0");
    EXPECT_EQ(HeroUtil::GetTroopEquippedHeroId("t9", &team), std::nullopt);
    EXPECT_EQ(HeroUtil::GetTroopEquippedHeroId("t1", nullptr), std::nullopt);
    // The search stops at the first slot holding the troop. Slot 2 has now lost its hero, and the
    // answer is empty even though slot 1 also holds t1 and has h1.
    team.Heroes.erase("2");
    EXPECT_EQ(HeroUtil::GetTroopEquippedHeroId("t1", &team), std::nullopt) << "a troop slot without a hero";
}

}  // namespace
