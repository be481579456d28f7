/*
 * Checks the request that the "refresh_is_pre" command builds, and how its replies take heroes and
 * troops out of the user's data.
 */
#include "features/heroes/RefreshPreHeroAndTroopCommand.h"

#include <gtest/gtest.h>

#include "features/heroes/HeroCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(RefreshPreHeroAndTroopCommandTest, TheReplyRemovesExactlyTheNamedHeroesAndTroops) {
    CommandCatalogue::Clear();
    RegisterHeroCommands();
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 10,
        "heroes": {"h1": {"id": "h1"}, "h2": {"id": "h2"}, "h3": {"id": "h3"}},
        "troops": {"t1": {"id": "t1"}, "t2": {"id": "t2"}}})");
    auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "refresh_is_pre", Json{{"time", 10}});
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->NeedStash());
    EXPECT_EQ(command->RequestData().dump(), R"(["refresh_is_pre",{"time":10,"player_id":"p1"}])");

    struct Case {
        const char* reply;
        std::vector<std::string> heroes, troops;
    };
    // The cases share one user, so each starts from what the last one left. The first removes h1
    // and h2; the second removes t2 and passes over the number 7; the third gives a string where a
    // list belongs and removes nothing, so h3 stays.
    for (const Case& c : {Case{R"({"delete_hero_ids": ["h1", "h2"], "delete_troop_ids": []})", {"h3"}, {"t1", "t2"}},
                          Case{R"({"delete_troop_ids": ["t2", 7]})", {"h3"}, {"t1"}},
                          Case{R"({"delete_hero_ids": "h3"})", {"h3"}, {"t1"}}}) {
        const Json reply = Json::parse(c.reply);
        command->ResponseProcess(&reply);
        std::vector<std::string> heroes, troops;
        for (const auto& [id, hero] : *user->HeroDictionary) heroes.push_back(id);
        for (const auto& [id, troop] : *user->TroopDictionary) troops.push_back(id);
        EXPECT_EQ(heroes, c.heroes) << c.reply;
        EXPECT_EQ(troops, c.troops) << c.reply;
    }
    // The catalogue is static, so the commands registered here would otherwise stay for the next
    // test.
    CommandCatalogue::Clear();
}

}  // namespace
