/*
 * Runs level-up, ascension and team commands against a loopback game server and compares the
 * player's mirror, the events and the sent requests with fixed expectations. The fixture loads a
 * small design table and one player, and each test builds commands on that shared player, asks for
 * their result code or executes them, and steps frames until the reply is handled. The two growth
 * commands divide the work differently: a level-up pays and removes heroes at once but leaves the
 * target until the reply, while an ascension is complete in the mirror before the reply. The last
 * test rebuilds executed commands through the factory.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "features/hero_growth/commands/HeroAscendCommand.h"
#include "features/hero_growth/commands/HeroLevelUpCommand.h"
#include "features/hero_growth/commands/SetDefaultTeamCommand.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"
#include "player/HeroData.h"
#include "testsupport/LogCapture.h"

namespace growth_tests {
namespace hero_growth_commands_test {

namespace {

using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;

constexpr int64_t Now = 1000;

// Unlike ascension, level and skill, experience and grow star have defaults: 0 and 30. The 30 is
// what the level-up record later reports as its GrowStar.
Json Hero(const std::string& id, const std::string& baseId, int32_t ascension, int32_t level, int32_t skill,
          int32_t exp = 0, int32_t growStar = 30) {
    return Json{
        {"id", id},   {"base_id", baseId},    {"ascension_level", ascension}, {"level", level}, {"skill_level", skill},
        {"exp", exp}, {"grow_star", growStar}};
}

// Star-3 heroes "red" (the ascension from 1 costs 30 food) and "plain" (no ascension cost), the star-4 "blue4"
// and the food hero "exp". At star 3 a level-up consumes at most 3 heroes, each costing 5 food at every level;
// levels 3 and 4 hold 100 and 120 exp, every other level 100. Ascension raises the skill up to level 3 at star 3
// and 9 at star 4; the skill's own highest level is 5. Ascension 1 ends at level 10, ascension 2 (the highest) at
// 20.
class HeroGrowthCommandsTest : public GrowthServerFixture {
protected:
    void SetUp() override {
        GrowthServerFixture::SetUp();
        data.AddHeroBasics();
        // A reference into the design data, so the changes below take effect only because they are
        // made before data.Load().
        Gds::Hero& section = data.HeroSection();
        section.LevelupCostMaxHero = 3;
        section.BreakSkillLevel = Gds::StringIntMap{{"3", 3}, {"4", 9}};
        // TeamCost holds no map until emplace() creates one; the insertion below goes through it
        // and needs it to exist.
        section.TeamCost.emplace();
        section.TeamCost->insert_or_assign("30", std::vector<int32_t>{2, 3});
        // Ascension and level serve directly as indexes. Three entries give 1 and 2 a place and
        // leave 0 unused, and 21 levels make level 20 the last valid index.
        Gds::LevelupTable table(3);
        for (size_t ascension : {1, 2}) {
            Array2Of<int32_t> levels(21);
            for (size_t level = 0; level < levels.size(); ++level)
                levels[level] = std::vector<int32_t>{level == 4 ? 120 : 100, 5, 10};
            table[ascension] = levels;
        }
        section._levelupData->insert_or_assign("3", table);
        Json red = PlayerDesignData::HeroRow("red", 3, "0");
        // The position in the outer list is the ascension being left: entry 0 is empty and entry 1
        // holds the 30 food for going from 1 to 2.
        red["ascension_levelup_cost"] = Json::parse(R"([[], [["c", ["p-food", 30]]]])");
        data.Add("Hero", red);
        data.Add("Hero", PlayerDesignData::HeroRow("plain", 3, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("blue4", 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("exp", 3, "1"));
        data.Load();

        Json heroes = Json::object();
        // "t" is the usual target, at level 3 with 50 experience. "top7" and "top8" differ only in
        // skill, which places them on the two sides of one level-up rule. The last five stand at
        // the highest level of their ascension and serve the ascension tests.
        for (const Json& hero :
             {Hero("t", "red", 1, 3, 1, 50), Hero("top7", "red", 1, 10, 7), Hero("top8", "red", 1, 10, 8),
              Hero("c1", "exp", 1, 1, 1), Hero("c2", "exp", 1, 1, 1), Hero("c3", "exp", 1, 1, 1),
              Hero("c4", "exp", 1, 1, 1), Hero("member", "exp", 1, 1, 1), Hero("ready", "red", 1, 10, 3, 40),
              Hero("ready2", "red", 1, 10, 1, 40), Hero("capped", "blue4", 1, 10, 5, 0, 40),
              Hero("costless", "plain", 1, 10, 1), Hero("highest", "red", 2, 20, 1)})
            heroes[hero["id"].get<std::string>()] = hero;
        heroes["locked"] = Hero("locked", "exp", 1, 1, 1);
        heroes["locked"]["is_lock"] = true;
        heroes["pre"] = Hero("pre", "exp", 1, 1, 1);
        heroes["pre"]["is_pre"] = true;
        // hero_max_level and hero_max_ascension start at 3 and 1, below what the commands reach,
        // so their rise to 5 and 2 can be observed.
        UsePlayer(Json{{"id", "p1"},
                       {"update_time", Now},
                       {"food", 100},
                       {"hero_max_level", 3},
                       {"hero_max_ascension", 1},
                       {"heroes", heroes},
                       {"teams", Json::parse(R"({"0": {"id": "0", "heroes": {"0": "member"}}})")}});
        user->MaxTeamCost = 10;
        // Gives every hero refreshed stats before a test copies them as the expected start values.
        for (const auto& [id, hero] : *user->HeroDictionary) user->RefreshHeroPowerWithEquipment(id);
    }

    std::shared_ptr<HeroLevelUpCommand> LevelUp(const std::string& target, Ids consumed) {
        return std::make_shared<HeroLevelUpCommand>(Now, user, target, std::move(consumed));
    }
    std::shared_ptr<HeroAscendCommand> Ascend(const std::string& hero) {
        return std::make_shared<HeroAscendCommand>(Now, user, hero);
    }
    // The reference points into the record held at the time of the call. A level-up reply puts a
    // new record in its place, so call this again after such a reply; an ascension keeps the
    // record.
    HeroData& HeroOf(const std::string& id) { return *user->GetHeroDataByGuid(id); }
};

TEST_F(HeroGrowthCommandsTest, TheConditionCheckerTestsOwnershipThePreMarkAndTheAscensionCaps) {
    EXPECT_TRUE(HeroCommonConditionChecker::HeroAvailable(*user, Ids{}));
    // A lock does not make a hero unavailable; only an id that is not held or a pre mark does.
    EXPECT_TRUE(HeroCommonConditionChecker::HeroAvailable(*user, Ids{"t", "locked"}));
    EXPECT_FALSE(HeroCommonConditionChecker::HeroAvailable(*user, Ids{"t", "pre"}));
    // The missing id comes first here and the marked one came second above, so one bad entry at
    // either place fails the list.
    EXPECT_FALSE(HeroCommonConditionChecker::HeroAvailable(*user, Ids{"gone", "t"}));
    EXPECT_TRUE(HeroCommonConditionChecker::TroopAvailable(*user, Ids{}));
    EXPECT_FALSE(HeroCommonConditionChecker::TroopAvailable(*user, Ids{"gone"}));
    // The highest level depends on the ascension: "ready" at level 10 has reached the end of
    // ascension 1 but can still ascend, while "highest" at level 20 of ascension 2 has reached
    // both ends.
    for (const auto& [id, maxAscension, maxLevel] : std::initializer_list<std::tuple<const char*, bool, bool>>{
             {"t", false, false}, {"ready", false, true}, {"highest", true, true}}) {
        EXPECT_EQ(HeroCommonConditionChecker::HeroIsMaxAscension(*user, id), maxAscension) << id;
        EXPECT_EQ(HeroCommonConditionChecker::HeroIsMaxLevelInCurrentAscensionLevel(*user, id), maxLevel) << id;
    }
}

TEST_F(HeroGrowthCommandsTest, LevelUpRulesAnswerInTheirOrderAndNeverChangeTheMirror) {
    struct Case {
        const char* what;
        const char* target;
        Ids consumed;
        int32_t code;
        int32_t food = 100;
    };
    // Several rows break two rules to fix which answer wins. Four heroes give 204 even with a
    // target that is not held, or with "top8", which would otherwise give 201. Three heroes at 5
    // food each cost 15, so 15 passes and 14 gives 101. A team member beside the target itself
    // gives 202, not 203. A locked hero may be consumed here, although decomposition refuses one,
    // and an empty list passes with no food at all.
    const Case cases[] = {
        {"exactly the most heroes", "t", {"c1", "c2", "c3"}, 0},
        {"one more, before every other test", "gone", {"c1", "c2", "c3", "gone"}, 204},
        {"target not held", "gone", {}, 200},
        {"target marked pre", "pre", {}, 200},
        {"a consumed hero not held", "t", {"c1", "gone"}, 200},
        {"a consumed hero marked pre", "t", {"pre"}, 200},
        {"a consumed hero listed twice", "t", {"c1", "c1"}, 200},
        {"highest level, skill 7", "top7", {"c1"}, 0},
        {"highest level, skill 8", "top8", {"c1"}, 201},
        {"highest level, skill 8, too many", "top8", {"c1", "c2", "c3", "c4"}, 204},
        {"food just enough", "t", {"c1", "c2", "c3"}, 0, 15},
        {"food short by one", "t", {"c1", "c2", "c3"}, 101, 14},
        {"the target consumed", "t", {"t"}, 203},
        {"a team member first, the target second", "t", {"member", "t"}, 202},
        {"a team member second", "t", {"c1", "member"}, 202},
        {"a locked hero", "t", {"locked"}, 0},
        {"nothing consumed", "t", {}, 0, 0},
    };
    for (const Case& c : cases) {
        // All rows share one player, so the food left by the row before has to be overwritten.
        user->Food = c.food;
        ExpectCode(LevelUp(c.target, c.consumed), c.code, c.what);
    }
}

TEST_F(HeroGrowthCommandsTest, ALevelUpPaysAtOnceAndTakesTheRepliedHeroAsANewRecord) {
    // The reply holds the complete hero, and level, experience and skill all differ from the held
    // ones, so each value can be seen to come from the server.
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 1, 5, 2, 20)}});
    // Holding a shared pointer keeps the old record alive after the mirror drops it. The checks on
    // its level and experience, and the later comparison of the two records, need it.
    const std::shared_ptr<HeroData> old = user->HeroDictionary->at("t");
    const int32_t oldAttack = old->Attack, oldDefence = old->Defence, oldHealth = old->Health;
    auto command = LevelUp("t", {"c1", "locked"});
    // Runs the check once more than Execute would alone. The cost list is tested below to hold two
    // entries, so a repeated check must not add the consumed heroes again.
    ASSERT_EQ(command->GetResultCode(), 0) << "a screen may check before it executes";
    command->Execute();

    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].kind, Kind::LocalCheckSuccess);
    EXPECT_FALSE(successes[0].info.HasValue()) << "the local change carries no information";
    // Two consumed heroes at 5 food each: 100 - 10.
    EXPECT_EQ(user->Food, 90);
    EXPECT_EQ(user->GetHeroDataByGuid("c1"), nullptr);
    EXPECT_EQ(user->GetHeroDataByGuid("locked"), nullptr);
    // Food and consumed heroes are gone by now, but the target still has its old level and
    // experience.
    EXPECT_EQ(old->Level, 3) << "the level waits for the reply";
    EXPECT_EQ(old->Exp, 50);
    // The list holds base ids, not the ids of the consumed heroes: "c1" and "locked" are both of
    // the design "exp".
    EXPECT_EQ(command->Param->CostHeroIdList, (Ids{"exp", "exp"})) << "each consumed hero once";

    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "hero_level_up");
    EXPECT_EQ(
        requests[0].parameters,
        Json::parse(R"({"time": 1000, "player_id": "p1", "target_id": "t", "consume_hero_ids": ["c1", "locked"]})"));

    ASSERT_TRUE(Until([&] { return successes.size() >= 2; }));
    // A few more frames give a second event for the same reply time to appear; without them the
    // count of one below would prove less.
    h.StepFrames(3);
    const std::shared_ptr<HeroData> replaced = user->HeroDictionary->at("t");
    EXPECT_NE(replaced, old) << "a new record replaces the old one";
    EXPECT_EQ(replaced->Level, 5);
    EXPECT_EQ(replaced->SkillLevel, 2);
    // Rises from 3 because the replied level 5 is higher.
    EXPECT_EQ(user->HeroMaxLevel, 5);
    const auto responses = SuccessesOf(Kind::Response);
    ASSERT_EQ(responses.size(), 1u) << "one success event of the reply, carrying the record";
    auto param = responses[0]->info.As<HeroLevelUpOrAscendParam>();
    // The event hands over the command's own record: its start values were taken before the hero
    // changed, and its end values come from the reply.
    ASSERT_EQ(param, command->Param);
    EXPECT_EQ(
        std::tie(param->HeroId, param->StartLevel, param->StartExp, param->StartAscensionLevel, param->StartSkillLevel),
        std::make_tuple("t", 3, 50, 1, 1));
    EXPECT_EQ(std::tie(param->EndLevel, param->EndExp, param->EndAscensionLevel, param->EndSkillLevel, param->GrowStar),
              std::make_tuple(5, 20, 1, 2, 30));
    EXPECT_EQ(param->ChangeExp, 190) << "(100 - 50) + 120 + 20";
    EXPECT_EQ(std::tie(param->StartAttack, param->StartDefence, param->StartHealth),
              std::tie(oldAttack, oldDefence, oldHealth));
    EXPECT_EQ(std::tie(param->EndAttack, param->EndDefence, param->EndHealth),
              std::tie(replaced->Attack, replaced->Defence, replaced->Health));
    // Makes sure the stats really moved. If start and end were equal, the comparisons above could
    // pass with the two sides mixed up.
    EXPECT_NE(param->EndHealth, param->StartHealth);
    EXPECT_TRUE(failures.empty());
}

TEST_F(HeroGrowthCommandsTest, AnEmptyLevelUpSendsAnEmptyListAndAReplyWithoutAHeroChangesNothing) {
    // Captures from the start: the reply may be handled in the frames that wait for the request.
    testsupport::LogCapture log;
    const std::shared_ptr<HeroData> old = user->HeroDictionary->at("t");
    const size_t heroes = user->HeroDictionary->size();
    auto command = LevelUp("t", {});
    command->Execute();
    // The price goes by the number of consumed heroes, so a level-up with none is free and still
    // sends its request.
    EXPECT_EQ(user->Food, 100);
    EXPECT_EQ(user->HeroDictionary->size(), heroes);
    const auto requests = Received(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters.at("consume_hero_ids"), Json::array());

    // The default reply holds no hero: an unreadable reply, the record stays.
    ASSERT_TRUE(Until([&] { return !failures.empty(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"hero_level_up\": hero: a hero record is expected"));
    EXPECT_EQ(failures, (std::vector<Failure>{{"hero_level_up", Kind::Server, -1}}));
    // The same pointer as before, so the record was neither replaced nor copied.
    EXPECT_EQ(user->HeroDictionary->at("t"), old);
    EXPECT_TRUE(SuccessesOf(Kind::Response).empty());

    // A refusal of the server keeps what was paid and removed; the target waits.
    server->Reply("hero_level_up", Json{{"status", 7}});
    // Uses another hero and another 5 food on the same player, to follow a reply that is readable
    // but refuses.
    LevelUp("t", {"c2"})->Execute();
    ASSERT_TRUE(Until([&] { return failures.size() >= 2; }));
    // The status of the reply becomes the code of the failure, 7 here, whereas the unreadable
    // reply above was reported as -1.
    EXPECT_EQ(failures.back(), (Failure{"hero_level_up", Kind::Server, 7}));
    // Nothing is rolled back after a refusal: the food stays at 95 and "c2" stays gone, while "t"
    // never got its new level.
    EXPECT_EQ(user->Food, 95);
    EXPECT_EQ(user->GetHeroDataByGuid("c2"), nullptr);
    EXPECT_EQ(HeroOf("t").Level, 3);
}

TEST_F(HeroGrowthCommandsTest, TheChangeInExperienceSumsTheLevelsPassedAtTheOldAscension) {
    // Starts at level 3 with 50 of 100 experience. Staying on the level gives the plain
    // difference, 80 - 50 = 30. Beyond it come the rest of level 3, each full level between and
    // the new experience: 50 + 0 for level 4, 50 + 120 + 20 = 190 for level 5 and 50 + 120 + 100 +
    // 10 = 280 for level 6. The last two arguments, star 3 and ascension 1, choose the table.
    for (const auto& [level, exp, code] : std::initializer_list<std::tuple<int32_t, int32_t, int32_t>>{
             {3, 80, 30}, {4, 0, 50}, {5, 20, 190}, {6, 10, 280}})
        EXPECT_EQ(HeroLevelUpCommand::GetChangeExp(3, 50, level, exp, 3, 1), code) << level;
}

TEST_F(HeroGrowthCommandsTest, AscensionRulesAndTheCostShortfallNotice) {
    std::vector<std::tuple<PlayerResourceEnum, int32_t, GdsEnumTaskType>> notices;
    // The shortfall is announced through an action of the command class and not through the
    // success and failure events, so the test has to listen to it separately.
    AbstractUserCommand::NotEnoughResourceAction.Add(
        [&](PlayerResourceEnum resource, int32_t missing, GdsEnumTaskType task) {
            notices.emplace_back(resource, missing, task);
        });
    ExpectRefused(Ascend("gone"), 200, "not held");
    ExpectRefused(Ascend("pre"), 200, "marked pre");
    ExpectRefused(Ascend("highest"), 205, "at the highest ascension");
    // "t" is at level 3, and ascension 1 ends at level 10.
    ExpectRefused(Ascend("t"), 221, "below the highest level");
    // None of the four refusals above is about cost, and none raises a notice.
    EXPECT_TRUE(notices.empty());
    user->Food = 20;
    ExpectRefused(Ascend("ready"), 101, "10 food short");
    // The notice gives the missing amount and not the price: 30 - 20 = 10. It comes once, with the
    // task the player was trying to do.
    EXPECT_EQ(notices, (std::vector<std::tuple<PlayerResourceEnum, int32_t, GdsEnumTaskType>>{
                           {PlayerResourceEnum::Food, 10, GdsEnumTaskType::HeroAscensionLevelUp}}));
}

TEST_F(HeroGrowthCommandsTest, AnAscensionIsMadeInTheMirrorAndItsRecordIsTheLocalInformation) {
    // The food is what remains after the case, not what the case costs, so the expected values
    // depend on the order of the cases.
    struct Case {
        const char* hero;
        int32_t endSkill;
        int32_t food;
    };
    // The star's limit, a skill below it, the skill's own highest level, a design without a cost entry.
    for (const Case& c :
         {Case{"ready", 3, 70}, Case{"ready2", 2, 40}, Case{"capped", 5, 40}, Case{"costless", 2, 40}}) {
        // Empties the events of the case before; the count of one below would otherwise include
        // them.
        Clear();
        // An ascension changes the held record in place, so this reference shows the new values
        // after Execute. That is why the start values are copied first.
        HeroData& hero = HeroOf(c.hero);
        const int32_t startSkill = hero.SkillLevel, startExp = hero.Exp;
        const int32_t startAttack = hero.Attack, startHealth = hero.Health;
        Ascend(c.hero)->Execute();
        ASSERT_EQ(successes.size(), 1u) << c.hero;
        auto param = successes[0].info.As<HeroLevelUpOrAscendParam>();
        ASSERT_TRUE(param) << c.hero;
        // The record reports an end experience of 0 although the hero keeps what it had, 40 for
        // "ready". Only the record is zeroed.
        EXPECT_EQ(std::tie(param->StartLevel, param->EndLevel, param->StartExp, param->EndExp, param->ChangeExp),
                  std::make_tuple(10, 1, startExp, 0, 0))
            << c.hero;
        // The skill rises by one unless a limit holds it. "ready" stays at 3, the limit for 3
        // stars; "ready2" goes from 1 to 2; "capped" stays at 5, the skill's own end, although 4
        // stars would allow 9.
        EXPECT_EQ(std::tie(param->StartAscensionLevel, param->EndAscensionLevel, param->StartSkillLevel,
                           param->EndSkillLevel),
                  std::make_tuple(1, 2, startSkill, c.endSkill))
            << c.hero;
        EXPECT_EQ(std::tie(param->StartAttack, param->StartHealth), std::tie(startAttack, startHealth)) << c.hero;
        EXPECT_EQ(std::tie(param->EndAttack, param->EndHealth), std::tie(hero.Attack, hero.Health)) << c.hero;
        EXPECT_EQ(std::tie(hero.AscensionLevel, hero.Level, hero.SkillLevel, hero.Exp),
                  std::make_tuple(2, 1, c.endSkill, startExp))
            << c.hero << ": the experience stays";
        // The player is not reset between cases: 100 - 30 = 70, then 70 - 30 = 40, and the last
        // two heroes have no cost and leave 40.
        EXPECT_EQ(user->Food, c.food) << c.hero << ": the cost is paid once";
        EXPECT_EQ(user->HeroMaxAscension, 2);
    }

    const auto requests = Received(4);
    // One request for each case, in the order executed, so the first one belongs to "ready".
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].name, "hero_ascension_level_up");
    EXPECT_EQ(requests[0].parameters, Json::parse(R"({"time": 1000, "player_id": "p1", "target_id": "ready"})"));
    ASSERT_TRUE(Until([&] { return SuccessesOf(Kind::Response).size() >= 1; }));
    EXPECT_FALSE(SuccessesOf(Kind::Response)[0]->info.HasValue()) << "the reply corrects nothing";
    // Still 2 once a reply has been handled; the default reply does not undo the local change.
    EXPECT_EQ(HeroOf("costless").AscensionLevel, 2);
}

TEST_F(HeroGrowthCommandsTest, TheFactoryRebuildsEachSentRequestAsItWasSent) {
    // Only the level-up needs a prepared reply, because it must find a hero record in it; the
    // ascension test above gets by with the default one.
    server->Reply("hero_level_up", Json{{"hero", Hero("t", "red", 1, 4, 1)}});
    // The order counts: requests are matched to commands by index, and the check of the special
    // team type below reads index 4, the last command.
    const std::vector<std::shared_ptr<AbstractCommand>> commands = {
        LevelUp("t", {"c1", "c2"}),
        Ascend("ready"),
        std::make_shared<EditTeamCommand>(Now, user,
                                          Json::parse(R"({"1": {"id": "1", "name": "ui_team_2", "heroes": {"0": "t"},
                                              "items": {}, "item_num": {}, "troops": {}, "formation": "f"}})")
                                              .get<Dict<TeamData>>()),
        std::make_shared<SetDefaultTeamCommand>(Now, user, "0"),
        std::make_shared<SetSpecialTeamCommand>(
            Now, user, GdsEnumSpecialTeamType::ToL,
            Json::parse(R"({"0": {"id": "0", "heroes": {"0": "t"}}})").get<Dict<TeamData>>(), "ce", 2, true,
            std::nullopt, std::nullopt),
    };
    for (const auto& command : commands) command->Execute();
    // Checked before waiting for the server, so a failure here would be that of a local check and
    // not of a reply.
    ASSERT_TRUE(failures.empty());
    const auto requests = Received(commands.size());
    ASSERT_EQ(requests.size(), commands.size());
    // The team type ToL travels as the text "5", not as a number or a name.
    EXPECT_EQ(requests[4].parameters.at("special_team_type"), "5");
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string name = *commands[i]->Name();
        EXPECT_EQ(requests[i].name, name);
        auto rebuilt = Replayed(*commands[i]);
        ASSERT_TRUE(rebuilt) << name;
        const AbstractCommand &original = *commands[i], &copy = *rebuilt;
        EXPECT_EQ(typeid(copy), typeid(original)) << name;
        // The mirror's update time is still 1000 here, the same as the time sent. The comparison
        // therefore also holds for a command that takes its time from the mirror when rebuilt.
        EXPECT_EQ(rebuilt->RequestData(), commands[i]->RequestData()) << name;
        // Entry 1 of the request data is the parameter object. Comparing it with the received
        // request links the rebuilt command to what really went out, not just to the original
        // object.
        EXPECT_EQ(rebuilt->RequestData().at(1), requests[i].parameters) << name << ": what the server received";
    }
    EXPECT_EQ(user->DefaultShowTeamId, "0");
}

}  // namespace

}  // namespace hero_growth_commands_test

}  // namespace growth_tests
