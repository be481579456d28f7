// Skill descriptions: each placeholder takes one formula, evaluated with the skill level and the caster's
// attack and health; whole results read without decimals, others with one.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/I18N.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/formula/FormulaException.h"
#include "testsupport/LanguageLoader.h"
#include "ui/cards/HeroUtil.h"

namespace {

struct HeroUtilTest : ::testing::Test {
    void SetUp() override {
        testsupport::LoadLanguage({"skill_one=Hits for {0}\nskill_two=Hits for {0} and heals {1}"});
    }
    void TearDown() override {
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    static GdsSkill Skill(const std::string& description, std::vector<std::string> formulas, int32_t count) {
        GdsSkill skill;
        skill.Description = description;
        skill.VariableFormula = std::move(formulas);
        skill.VariableCount = count;
        return skill;
    }
};

TEST_F(HeroUtilTest, FormulasFillThePlaceholdersWholeNumbersPlainAndOthersWithOneDecimal) {
    struct Case {
        const char* formula;
        int32_t level, attack, health;
        const char* text;
    };
    const Case cases[] = {
        {"SkillLevel * 10", 3, 0, 0, "Hits for 30"},
        {"CasterBaseAtk * 0.15", 1, 1003, 0, "Hits for 150.4"},
        {"CasterBaseAtk * 0.15", 1, 1000, 0, "Hits for 150"},
        {"CasterMaxHP / 3", 1, 0, 100, "Hits for 33.3"},
        {"CasterMaxHP * 0.25 - SkillLevel", 2, 0, 10, "Hits for 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_one", {c.formula}, 1), c.level, c.attack, c.health),
                  c.text);
    }
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel", "CasterMaxHP * 2"}, 2), 4, 0, 7),
              "Hits for 4 and heals 14");
}

TEST_F(HeroUtilTest, FewerValuesThanPlaceholdersLeaveTheTextUnfilledAndBadRecordsRaise) {
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel"}, 1), 4, 0, 0),
              "Hits for {0} and heals {1}");
    EXPECT_EQ(HeroUtil::GetSkillDescription(Skill("skill_none", {}, 0), 1, 0, 0), "~skill_none");
    EXPECT_THROW(HeroUtil::GetSkillDescription(Skill("skill_one", {"SkillLevel *"}, 1), 1, 0, 0),
                 platform::FormulaException);
    // More placeholders counted than formulas listed is a design-data error.
    EXPECT_ANY_THROW(HeroUtil::GetSkillDescription(Skill("skill_two", {"SkillLevel"}, 2), 1, 0, 0));
}

}  // namespace
