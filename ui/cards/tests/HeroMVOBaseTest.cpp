// The hero display model: owned heroes, placeholders of unowned designs, heroes shown fully grown, the
// boosted stats and power, records handed over with their equipment, and the experience preview.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/HeroUtil.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Experience that fills a level: 100 + level at the first ascension, 200 + level at the second; food: level.
int32_t Xp(int32_t ascend, int32_t level) { return ascend * 100 + level; }

// The tables are built so that each expected number can be worked out by hand. Cases change live
// records through Owned and then build or update a model, because a model takes over its stored
// values only when it is updated.
class HeroMVOBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The active skill reads the caster's attack and level.
        data.Add("Skill", Json{{"id", "skill_max5"},
                               {"name", "skill_max5"},
                               {"display_name", "skill_name"},
                               {"icon_path", "Icons/s"},
                               {"description", "skill_desc"},
                               {"variable_count", 1},
                               {"variable_formula", Json::array({"CasterBaseAtk + SkillLevel * 1000"})},
                               {"max_level", 5},
                               {"skill_effects", Json::array()}});
        // Kinds are told apart as "0" for ordinary heroes, "1" for experience heroes and "2" for
        // skill books. The last two are shown fully grown whatever their record says.
        data.Add("Hero", PlayerDesignData::HeroRow("red4", 4, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("exp3", 3, "1", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("book3", 3, "2", 4));
        // Breaking through asks for two things: the hero's own level in the range from 10, and one
        // more copy of the same design to consume. b1 and b2 below are that pair.
        Json breaker = PlayerDesignData::HeroRow("breaker", 4, "0", 3);
        breaker["break_through"] = true;
        breaker["break_self_cost"] = Json::parse(R"([["b", ["ha-level", 10, 20]]])");
        breaker["break_consume_cost"] = Json::parse(R"([["c", ["h-breaker", 1]]])");
        data.Add("Hero", breaker);

        Gds::Hero& hero = data.HeroSection();
        // Plain weights keep power easy to sum: h1 has attack 15, defence 5, health 500 and skill
        // level 2, which gives 15 + 5 + 500 + 200 = 720.
        hero.Power->insert_or_assign(4, std::make_shared<PowerItem>("1*attack+1*defence+1*health+100*skill_level+0"));
        // The optional must be given a value before entries can go in. Costs are keyed by grow
        // star, and h1, with grow star 40 at its first ascension, reads 5 from the last list.
        hero.TeamCost.emplace();
        for (const auto& [growStar, costs] :
             {std::pair{"0", std::vector<int32_t>{1, 2}}, std::pair{"30", std::vector<int32_t>{3, 4}},
              std::pair{"40", std::vector<int32_t>{5, 6}}})
            hero.TeamCost->insert_or_assign(growStar, costs);
        // Together these give the food value. A three-star experience hero is worth 100, and the
        // rate of 5000 in ten-thousandths adds half when the elements match, so 150.
        hero.ExpHeroAdd = Gds::StringIntMap{{"3", 100}};
        hero.AddExpRate = std::vector<int32_t>{0, 5000};
        hero._levelupData.emplace();
        for (const char* star : {"3", "4"}) {
            // Three slots let the ascension index the table directly. Slot 0 has no rows, since
            // ascensions count from 1.
            Gds::LevelupTable table(3);
            for (int32_t ascend = 1; ascend <= 2; ++ascend) {
                table[ascend].emplace();
                // Starts at 0 so that the level is also the row's index. Each row holds the
                // experience to fill the level and then the food cost: level 5 of ascension 1
                // gives 105 and 5.
                for (int32_t level = 0; level <= 20; ++level)
                    table[ascend]->push_back(std::vector<int32_t>{Xp(ascend, level), level, 0});
            }
            hero._levelupData->insert_or_assign(star, table);
        }
        data.Load();
        testsupport::LoadLanguage(
            {"name_red4=Red\nname_exp3=Feed\nskill_name=Blast\nskill_desc=Hits for {0}\nname_breaker=Breaker"});
        // h1 is the ordinary hero most cases use. h3 leaves out its level and h4 stores zeros, to
        // show what the model makes of them. b1 meets the break-through level and b2 is its spare
        // copy.
        SignIn(R"({"heroes": {
            "h1": {"id": "h1", "base_id": "red4", "level": 5, "exp": 3, "ascension_level": 1, "skill_level": 2,
                   "grow_star": 40},
            "h2": {"id": "h2", "base_id": "exp3", "level": 2, "exp": 1, "ascension_level": 1, "skill_level": 1},
            "h3": {"id": "h3", "base_id": "book3", "ascension_level": 1},
            "h4": {"id": "h4", "base_id": "red4", "level": 0, "ascension_level": 0, "skill_level": 0},
            "b1": {"id": "b1", "base_id": "breaker", "level": 10, "ascension_level": 1},
            "b2": {"id": "b2", "base_id": "breaker", "level": 1, "ascension_level": 1}}})");
    }
    // The player, the language texts and the design tables are static and would otherwise carry
    // over into the next case.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    // Stats are computed from the design tables, so this works only after data.Load().
    void SignIn(const std::string& json) {
        user = UserData::GetUserDataFromJson(json);
        // The design's stats exist from the first ascension on.
        for (const auto& hero : user->GetAllHeroes())
            if (hero->AscensionLevel >= 1) hero->RefreshPower();
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Gives the live record, not a copy, so a change made through it is seen by the next model
    // update. The id must be one the player owns, since the result is dereferenced unchecked.
    HeroData& Owned(const std::string& id) { return *user->GetHeroDataByGuid(id); }
    // Builds a fresh model each time, with the skill texts included, so nothing from an earlier
    // update can hide a missing assignment. The id may also name a design, which then gives a
    // placeholder.
    static HeroMVOBase Model(const std::string& id) {
        HeroMVOBase model;
        model.UpdateFrom(id, true);
        return model;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(HeroMVOBaseTest, AnOwnedHeroShowsItsRecordAndDesign) {
    const HeroMVOBase model = Model("h1");
    EXPECT_EQ(model.Id, "h1");
    EXPECT_EQ(model.HeroId, "red4");
    // The same object, not an equal one: the model holds on to the player's own record.
    EXPECT_EQ(model.HeroData.get(), &Owned("h1"));
    EXPECT_EQ(model.HeroDisplayName, "Red");
    EXPECT_EQ(model.SkillName, "Blast");
    EXPECT_EQ(model.HeroNature, ElementEnum::Red);
    EXPECT_EQ(model.HeroRealm, RealmEnum::Shu);
    EXPECT_EQ(model.ManaSpeed, GdsEnumManaObtainSpeed::Fast);
    EXPECT_EQ(model.Star, 4);
    EXPECT_EQ(model.GrowStar, 40);
    EXPECT_EQ(model.CurrentLevel, 5);
    EXPECT_EQ(model.CurrentExp, 3);
    // Read from the level-up table for the current ascension and level: 1 * 100 + 5 = 105.
    EXPECT_EQ(model.MaxExp, Xp(1, 5));
    EXPECT_EQ(model.MaxLevel, 10);
    // MaxLevel is the cap of the current ascension, 10, while MaxLevelAttainable is that of the
    // highest ascension, 20.
    EXPECT_EQ(model.MaxLevelAttainable, 20);
    EXPECT_EQ(model.Ascend, 1);
    EXPECT_EQ(model.MaxAscend, 2);
    EXPECT_EQ(model.SkillLevel, 2);
    EXPECT_EQ(model.MaxSkillLevel, 5);
    // Level 5 of the first ascension: attack 10 + 5, defence 5, health 500.
    EXPECT_EQ(model.BaseAttack(), 15);
    // Equal to the base attack because this record has neither boost nor bonus.
    EXPECT_EQ(model.Attack(), 15);
    EXPECT_EQ(model.Health(), 500);
    EXPECT_EQ(model.Power, 15 + 5 + 500 + 2 * 100);
    // The highest ascension and level: attack 110 + 20, defence 20, health 2000, skill level 5.
    EXPECT_EQ(model.MaxAttack, 130);
    EXPECT_EQ(model.MaxPower, 130 + 20 + 2000 + 5 * 100);
    EXPECT_EQ(model.TeamCost, 5);
    EXPECT_EQ(model.FoodCost, 5);
    // The formula is CasterBaseAtk + SkillLevel * 1000, so 15 + 2 * 1000. The maximum text uses
    // the grown hero's values instead, 130 + 5 * 1000.
    EXPECT_EQ(model.SkillDetail, "Hits for 2015");
    EXPECT_EQ(model.MaxSkillDetail, "Hits for 5130");
    EXPECT_FALSE(model.CanBreakThrough);
    EXPECT_TRUE(Model("b1").CanBreakThrough) << "level 10 with a spare copy";
}

TEST_F(HeroMVOBaseTest, AnUnownedDesignIsShownThroughAPlaceholder) {
    // The player does own copies of this design, but under the ids b1 and b2. "breaker" matches no
    // owned id and is therefore taken as a design id.
    const HeroMVOBase model = Model("breaker");
    EXPECT_EQ(model.Id, "breaker");
    ASSERT_NE(model.HeroData, nullptr);
    EXPECT_EQ(model.HeroData->Id, "FakeHero");
    // The placeholder lives only in the model. Were it added to the player, it would count among
    // the owned heroes.
    EXPECT_EQ(user->GetHeroDataByGuid("FakeHero"), nullptr) << "the player data is not changed";
    EXPECT_EQ(model.HeroId, "breaker");
    EXPECT_EQ(model.CurrentLevel, 1);
    EXPECT_EQ(model.Ascend, 1);
    EXPECT_EQ(model.SkillLevel, 1);
    // The first grow-star step of a four-star design.
    EXPECT_EQ(model.GrowStar, 40);
    EXPECT_FALSE(model.CanBreakThrough) << "a placeholder never breaks through";

    // Neither an owned hero nor a design: only the id changes.
    HeroMVOBase kept = Model("h1");
    // The id is taken over before the lookup fails, so the model then carries the new id beside
    // the old hero's values. Callers cannot tell from Id alone that the update succeeded.
    kept.UpdateFrom("nobody", true);
    EXPECT_EQ(kept.Id, "nobody");
    EXPECT_EQ(kept.HeroId, "red4");
    EXPECT_EQ(kept.CurrentLevel, 5);

    // Before the sign-in a design still shows.
    UserDataUpdateManager::UserDataInstance = nullptr;
    // Without a player there is no owned hero to look for, and the lookup goes on to the designs.
    EXPECT_EQ(Model("red4").HeroData->Id, "FakeHero");
}

TEST_F(HeroMVOBaseTest, ExperienceHeroesAndSkillBooksShowFullyGrownAndZerosShowOne) {
    struct Case {
        const char* id;
        int32_t level, maxLevel, exp, maxExp, ascend, skillLevel;
    };
    // h2 stores level 2 and experience 1 but shows level 20 and 220, with the experience equal to
    // its maximum. h4's zeros become level, ascension and skill level 1, while its experience
    // stays 0 out of 101.
    for (const Case& c : {Case{"h2", 20, 20, Xp(2, 20), Xp(2, 20), 2, 5},
                          Case{"h3", 20, 20, Xp(2, 20), Xp(2, 20), 2, 5}, Case{"h4", 1, 10, 0, Xp(1, 1), 1, 1}}) {
        SCOPED_TRACE(c.id);
        const HeroMVOBase model = Model(c.id);
        EXPECT_EQ(model.CurrentLevel, c.level);
        EXPECT_EQ(model.MaxLevel, c.maxLevel);
        EXPECT_EQ(model.CurrentExp, c.exp);
        EXPECT_EQ(model.MaxExp, c.maxExp);
        EXPECT_EQ(model.Ascend, c.ascend);
        EXPECT_EQ(model.SkillLevel, c.skillLevel);
    }
}

TEST_F(HeroMVOBaseTest, BoostedStatsWrapTheProductAndSumInSinglePrecision) {
    struct Case {
        int32_t base, boost, bonus, shown;
    };
    // The shown value is base * (10000 + boost) / 10000 + bonus, rounded up. 1000 * 11500 / 10000
    // + 7 gives 1157. The wrapped product 1705032704 / 10000 is 170503.27 and shows as 170504. In
    // double precision the last row would round up to 16777217.
    const Case cases[] = {
        {1000, 0, 0, 1000},
        {1000, 1500, 7, 1157},
        {3, 3333, 0, 4},                 // 3.9999 rounds up
        {300000, 10000, 0, 170504},      // 6e9 wraps to 1705032704
        {1, -5000, 16777216, 16777216},  // 16777216.5 is not a float: the sum is 16777216
    };
    HeroData& record = Owned("h1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Written straight to the record after SignIn has refreshed it, so the stats under test
        // are these and not the design's.
        record.Health = c.base;
        record.HealthBoost = c.boost;
        record.HealthBonus = c.bonus;
        record.Defence = c.base;
        record.DefenceBoost = c.boost;
        record.DefenceBonus = c.bonus;
        const HeroMVOBase model = Model("h1");
        EXPECT_EQ(model.BaseHealth(), c.base);
        EXPECT_EQ(model.Health(), c.shown);
        EXPECT_EQ(model.Defence(), c.shown);
        // Attack is left alone in the loop and must keep its value, which shows that the stats do
        // not share their boosts.
        EXPECT_EQ(model.Attack(), 15);
    }
}

TEST_F(HeroMVOBaseTest, PowerFollowsBaseStatsSkillLevelEquipmentAndTalentsButNotBoosts) {
    HeroData& record = Owned("h1");
    // The baseline for the steps below. Each one leaves its change on the record, so the expected
    // sums pile up.
    const int32_t power = Model("h1").Power;
    record.AttackBoost = 5000;
    record.AttackBonus = 40;
    EXPECT_EQ(Model("h1").Power, power) << "boosts and bonuses";
    // The formula weighs attack with 1, so three points of attack are three points of power.
    record.Attack += 3;
    EXPECT_EQ(Model("h1").Power, power + 3) << "a base stat";
    // One level more than h1's stored 2, worth 100 in the formula.
    record.SkillLevel = 3;
    EXPECT_EQ(Model("h1").Power, power + 3 + 100) << "the skill level";
    record.TalentPower = 50;
    EXPECT_EQ(Model("h1").Power, power + 3 + 100 + 50) << "talent power";

    // Another player's hero with a piece of level 2 and star 5 (power 2 x 10 + 5 x 100).
    auto other = std::make_shared<HeroData>("red4");
    other->Id = "x1";
    HeroMVOBase bare;
    // A null set of worn pieces means a hero without equipment.
    bare.UpdateFrom(other, nullptr);
    auto piece = std::make_shared<EquipmentData>("e1", "w5");
    // The piece names its wearer, and the map passed below says in which slot it is worn.
    piece->HeroId = "x1";
    piece->Level = 2;
    WornEquipments worn;
    worn.insert_or_assign(EquipmentPartType::Weapon, piece);
    HeroMVOBase equipped;
    equipped.UpdateFrom(other, &worn);
    EXPECT_EQ(equipped.BaseAttack(), bare.BaseAttack());
    // Keeps the next check from passing with a bonus of zero, which would say nothing about the
    // piece.
    ASSERT_GT(other->AttackBonus, 0);
    EXPECT_EQ(equipped.Attack(), equipped.BaseAttack() + other->AttackBonus) << "the piece's attack bonus";
    // 2 * 10 + 5 * 100 = 520. Power is a stored value, so bare still has the amount from before
    // the piece, though both models were filled from the same record.
    EXPECT_EQ(equipped.Power, bare.Power + 520);
}

TEST_F(HeroMVOBaseTest, AHandedOverRecordKeepsItsOwnRulesAndStopsQuietlyWithoutADesign) {
    // A hero handed over never breaks through, leaves GrowStar alone and still counts its grow star's cost.
    auto copy = std::make_shared<HeroData>(&Owned("b1"));
    // Set on the copy only. It lets the case tell the two uses apart: the model's own GrowStar
    // stays 0, while the team cost is looked up with 40.
    copy->GrowStar = 40;
    HeroMVOBase model;
    model.UpdateFrom(copy, nullptr);
    EXPECT_EQ(model.Id, "b1");
    // Through its id the same hero can break through, as the first case shows; handed over as a
    // record it cannot.
    EXPECT_FALSE(model.CanBreakThrough);
    EXPECT_EQ(model.GrowStar, 0);
    EXPECT_EQ(model.TeamCost, 5);
    EXPECT_EQ(model.CurrentLevel, 10);
    // Attack 10 + 10 at level 10 plus 1000 for skill level 1. The model was never asked for texts
    // here, since this overload has no such argument.
    EXPECT_EQ(model.SkillDetail, "Hits for 1020") << "the skill texts are always built";

    auto unknown = std::make_shared<HeroData>();
    unknown->Id = "u1";
    unknown->BaseId = "missing";
    // Reuses the filled model: with no design behind the record only the id moves on, and the
    // values of b1's copy stay.
    model.UpdateFrom(unknown, nullptr);
    EXPECT_EQ(model.Id, "u1");
    EXPECT_EQ(model.HeroId, "breaker");
    EXPECT_EQ(model.CurrentLevel, 10);
    // A null record throws, whereas a record without a design is passed over quietly.
    EXPECT_THROW(model.UpdateFrom(std::shared_ptr<HeroData>(), nullptr), ArgumentException);
}

TEST_F(HeroMVOBaseTest, SkillTextsAreRebuiltOnlyWhenAsked) {
    HeroMVOBase model = Model("h1");
    Owned("h1").SkillLevel = 3;
    // With false the numbers follow the record but the text keeps the old skill level: 2015 is 15
    // + 2 * 1000, although the level is already 3.
    model.UpdateFrom("h1", false);
    EXPECT_EQ(model.SkillLevel, 3);
    EXPECT_EQ(model.SkillDetail, "Hits for 2015");
    model.UpdateFrom("h1", true);
    EXPECT_EQ(model.SkillDetail, "Hits for 3015");
}

TEST_F(HeroMVOBaseTest, TheExperiencePreviewMovesThroughLevelsAndBack) {
    HeroMVOBase model = Model("h1");
    // 105 - 3 = 102, the exact amount that fills level 5. It tests the boundary, where the hero
    // must step up to level 6 with 0 left and not stand at a full level 5.
    const int32_t need = model.MaxExp - model.CurrentExp;
    model.RefreshWithExp(need);
    EXPECT_EQ(model.CurrentLevel, 6);
    EXPECT_EQ(model.CurrentExp, 0);
    EXPECT_EQ(model.MaxExp, Xp(1, 6));
    EXPECT_EQ(model.BaseAttack(), 16);
    EXPECT_EQ(model.Attack(), 16);
    // Power follows the previewed stats of level 6, with the skill level unchanged: 16 + 6 + 600 +
    // 200 = 822.
    EXPECT_EQ(model.Power, 16 + 6 + 600 + 2 * 100);
    EXPECT_EQ(model.FoodCost, 5) << "the food cost is not recomputed";

    // A negative amount takes experience back and steps down through the levels, so the preview
    // returns to where it began.
    model.RefreshWithExp(-need);
    EXPECT_EQ(model.CurrentLevel, 5);
    EXPECT_EQ(model.CurrentExp, 3);
    // 102 fills level 5 and 106 fills level 6, which leaves 10 at level 7.
    model.AddExp(need + Xp(1, 6) + 10);
    EXPECT_EQ(model.CurrentLevel, 7);
    EXPECT_EQ(model.CurrentExp, 10);
    // The amount is passed as a negative number. Far more is taken than was added, and the preview
    // stops at the level 5 and experience 3 the model was filled with.
    model.ReduceExp(-100000);
    EXPECT_EQ(model.CurrentLevel, 5) << "never below the filled level";
    EXPECT_EQ(model.CurrentExp, 3);
    EXPECT_EQ(model.MaxExp, Xp(1, 5));

    // At the cap a gain does nothing, and what a gain leaves past the cap is lost.
    model.AddExp(100000);
    // 102 + 106 + 107 + 108 + 109 = 532 is enough to reach level 10, the cap of the first
    // ascension. The rest is dropped instead of being kept as experience.
    EXPECT_EQ(model.CurrentLevel, 10);
    EXPECT_EQ(model.CurrentExp, 0);
    model.AddExp(5);
    EXPECT_EQ(model.CurrentLevel, 10);
    EXPECT_EQ(model.CurrentExp, 0);
}

TEST_F(HeroMVOBaseTest, ResetClearsOnlyTheTeamCost) {
    HeroMVOBase model = Model("h1");
    // A copy taken before the reset, to compare with the fields that must survive it.
    const HeroMVOBase before = model;
    model.Reset();
    EXPECT_EQ(model.TeamCost, 0);
    EXPECT_EQ(model.Id, before.Id);
    EXPECT_EQ(model.Power, before.Power);
    EXPECT_EQ(model.FoodCost, before.FoodCost);
    EXPECT_EQ(model.CurrentLevel, before.CurrentLevel);
    EXPECT_EQ(model.Attack(), before.Attack());
    EXPECT_EQ(model.SkillDetail, before.SkillDetail);
}

TEST_F(HeroMVOBaseTest, ExperienceSumsOfTheLevelUpPage) {
    HeroMVOBase model = Model("h1");
    // What is left of level 5 plus all later levels up to the cap, the cap level's own 110
    // included: 102 + 106 + 107 + 108 + 109 + 110 = 642.
    EXPECT_EQ(HeroUtil::GetMaxCanGainExp(model),
              (Xp(1, 5) - 3) + Xp(1, 6) + Xp(1, 7) + Xp(1, 8) + Xp(1, 9) + Xp(1, 10));
    Owned("h1").Level = 10;
    Owned("h1").Exp = 4;
    // The model must be updated after the record changes, because the sum is taken from the
    // model's level and experience.
    model.UpdateFrom("h1", false);
    EXPECT_EQ(HeroUtil::GetMaxCanGainExp(model), Xp(1, 10) - 4) << "at the cap";

    // An experience hero of the same element gives 100 raised by half.
    auto food = std::make_shared<HeroMVOBase>(Model("h2"));
    // The same hero listed twice counts twice: 2 * 150.
    EXPECT_EQ(HeroUtil::CalculateTotalExp(model, {food, food}), 300);
    EXPECT_EQ(HeroUtil::CalculateTotalExp(model, {}), 0);
    // A default model has no hero behind it. It is refused both as food and as the hero to be fed,
    // rather than counted as 0.
    EXPECT_THROW(HeroUtil::CalculateTotalExp(model, {std::make_shared<HeroMVOBase>()}), ArgumentException);
    EXPECT_THROW(HeroUtil::CalculateTotalExp(HeroMVOBase(), {food}), ArgumentException);
}

}  // namespace
