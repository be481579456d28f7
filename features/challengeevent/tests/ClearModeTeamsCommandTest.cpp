/*
 * Checks the command that empties a player's special teams of one kind: when it refuses, what it
 * changes and how it is rebuilt from its request. The fixture fills the shared command catalogue
 * and collects the code of every failed execution, while each test builds its own player from
 * JSON. The refusal and clearing tests compare player state around an execution; the last one goes
 * through the catalogue, so registration must come before its lookups.
 */
#include "features/challengeevent/ClearModeTeamsCommand.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/challengeevent/ChallengeEventCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using K = GdsEnumSpecialTeamType;

class ClearSpecialTeamCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterChallengeEventCommands();
        // The handler captures this fixture, so it must not stay on the static event after the
        // test ends.
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, auto, int32_t code) { fails.push_back(code); });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The argument is spliced in as raw JSON: "null" gives a null value, an object is keyed by
    // kind number and then team id. Two events, e1 and e2, are present so that a test can tell
    // marking one from marking both.
    static std::shared_ptr<UserData> User(const std::string& specialTeams) {
        auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "challenge_battle": {"id": "cb"}, "challenge_events": {"e1": {}, "e2": {}}, "special_teams": )" +
                                                  specialTeams + "}");
        return user;
    }
    void Clear(const std::shared_ptr<UserData>& user, K kind) {
        std::make_shared<ClearSpecialTeamCommand>(100, user, kind)->Execute();
    }

    std::vector<int32_t> fails;
};

}  // namespace

TEST_F(ClearSpecialTeamCommandTest, NothingToClearIsRefusedAndChangesNothing) {
    struct Case {
        const char* specialTeams;
        int32_t code;
    };
    // The challenge battle reads key "3". Null, or teams under "0" alone, leave that key absent
    // and give 211. With "3" present but no real hero the code is 229, even where troops remain
    // beside an empty hero id.
    for (const Case& c :
         {Case{"null", 211}, Case{R"({"0": {"0": {"heroes": {"0": "h"}}}})", 211}, Case{R"({"3": {}})", 229},
          Case{R"({"3": {"0": {"heroes": {"0": ""}, "troops": {"0": "t"}}}})", 229}}) {
        auto user = User(c.specialTeams);
        EXPECT_EQ(ClearSpecialTeamCommand::GetResultCode(*user, K::ChallengeBattle), c.code) << c.specialTeams;
        const std::string before = user->ToString();
        // The codes pile up across loop passes, so they are dropped before each run.
        fails.clear();
        Clear(user, K::ChallengeBattle);
        EXPECT_EQ(fails, (std::vector<int32_t>{c.code})) << c.specialTeams;
        EXPECT_EQ(user->ToString(), before);
        EXPECT_FALSE(user->ChallengeBattle->TeamCleared);
    }
}

TEST_F(ClearSpecialTeamCommandTest, OneHeroEmptiesEveryTeamOfTheKindAndMarksItsRecords) {
    // Only team "1" holds a hero, yet team "0" must lose its troops too: one hero anywhere in the
    // kind is enough to clear the whole kind.
    auto user =
        User(R"({"3": {"0": {"id": "0", "name": "n", "formation": "f", "heroes": {"0": ""}, "troops": {"0": "t"}},
        "1": {"id": "1", "heroes": {"2": "h"}, "items": {"0": "potion"}, "item_num": {"0": 2}}},
        "0": {"0": {"heroes": {"0": "h"}}}})");
    Clear(user, K::ChallengeBattle);
    EXPECT_TRUE(fails.empty());
    for (const auto& [id, team] : user->ChallengeBattleTeams())
        EXPECT_TRUE(team.Heroes.empty() && team.Troops.empty() && team.Items.empty() && team.ItemNum.empty()) << id;
    const TeamData& kept = user->ChallengeBattleTeams().at("0");
    EXPECT_EQ(kept.Id + kept.TeamName + kept.Formation, "0nf");
    EXPECT_TRUE(user->ChallengeBattle->TeamCleared);
    EXPECT_FALSE(user->ChallengeEvents->at("e1").TeamCleared) << "only the challenge battle is marked";
    EXPECT_FALSE(user->ChallengeEventTeams().at("0").Heroes.empty()) << "other kinds stay";

    Clear(user, K::ChallengeEvent);
    EXPECT_TRUE(user->ChallengeEventTeams().at("0").Heroes.empty());
    for (const char* id : {"e1", "e2"}) EXPECT_TRUE(user->ChallengeEvents->at(id).TeamCleared) << id;
}

TEST_F(ClearSpecialTeamCommandTest, TheRequestIsNotStashedAndRebuildsFromItsKind) {
    auto user = User(R"({"5": {"0": {"heroes": {"0": "h"}}}})");
    ClearSpecialTeamCommand command(100, user, K::ToL);
    EXPECT_FALSE(command.NeedStash());
    const Json request = command.RequestData();
    EXPECT_EQ(request.at(0), "clear_special_teams");
    EXPECT_EQ(request.at(1).at("team_type"), "5");
    ASSERT_NE(CommandCatalogue::Find("clear_special_teams"), nullptr);
    EXPECT_FALSE(CommandCatalogue::Find("clear_special_teams")->Stashed);
    // The kind is accepted as text or as a number.
    for (const char* parameters : {R"({"team_type": "5"})", R"({"team_type": 5})"}) {
        auto rebuilt = CommandCatalogue::Build("clear_special_teams", 100, user, Json::parse(parameters));
        ASSERT_NE(rebuilt, nullptr) << parameters;
        EXPECT_EQ(std::static_pointer_cast<ClearSpecialTeamCommand>(rebuilt)->SpecialTeamType, K::ToL);
    }
    for (const char* parameters : {"{}", R"({"team_type": "five"})", "[]"})
        EXPECT_EQ(CommandCatalogue::Build("clear_special_teams", 100, user, Json::parse(parameters)), nullptr)
            << parameters;
    // The types are spelled out so that the player is passed as a Data pointer.
    auto typed = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType>("clear_special_teams",
                                                                                                  100, user, K::ToL);
    ASSERT_NE(typed, nullptr);
    typed->Execute();
    EXPECT_TRUE(user->ToLTeams().at("0").Heroes.empty());
}
