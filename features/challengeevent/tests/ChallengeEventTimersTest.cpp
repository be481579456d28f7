// The player state's two challenge-event timers: the finish scan that drops every event whose view window has
// passed in one command, and the team clear once the first event's fight window has closed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/challengeevent/ChallengeEventFinishAutoCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace challenge_event_timers_test {

namespace {

using Texts = std::vector<std::string>;

// Runs the player state's timer checks with hand-picked times and records each successfully
// executed command as its name plus its numeric kind, so a test can compare the exact commands and
// their order.
class ChallengeEventTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterChallengeEventCommands();
        AbstractUserCommand::ServerIp.clear();
        // The handler captures this and sits in a static event, so it must not outlive the
        // fixture; TearDown resets the static fields for that reason.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& command, auto kind, const auto&) {
            events.push_back(command.Name().value_or("") + " " + std::to_string(static_cast<int>(kind)));
        });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    // Copies the keys in the map's own iteration order, so a comparison also checks the order.
    static Texts Keys(const Dict<PlayerChallengeEvent>& events) {
        Texts keys;
        for (const auto& [key, value] : events) keys.push_back(key);
        return keys;
    }
    Texts events;
};

}  // namespace

TEST_F(ChallengeEventTimersTest, TheFinishScanDropsEveryEventWhoseViewEndHasPassedInOneCommand) {
    // With the time at 1000, the ends 900 and 999 have passed and e3 goes although it ended a mere
    // second before, while e2 ends exactly at 1000 and stays.
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "challenge_events": {
        "e1": {"view_end_time": 900}, "e2": {"view_end_time": 1000}, "e3": {"view_end_time": 999}}})");
    UserData::CommandList commands;
    user->ProcessChallengeEventFinishCommands(1000, commands);
    ASSERT_EQ(commands.size(), 1u);
    auto finish = std::dynamic_pointer_cast<ChallengeEventFinishAutoCommand>(commands[0]);
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->Ids, (Texts{"e1", "e3"})) << "in map order; an end equal to the time stays";
    finish->Execute();
    EXPECT_EQ(Keys(*user->ChallengeEvents), Texts{"e2"});
    EXPECT_EQ(events, Texts{"challenge_event_finish 0"}) << "applied at once, never sent";

    // The list is emptied first, so the second scan is judged alone: e2 is the one event left and
    // its end has still not passed at 1000.
    commands.clear();
    user->ProcessChallengeEventFinishCommands(1000, commands);
    EXPECT_TRUE(commands.empty());
}

TEST_F(ChallengeEventTimersTest, TheTeamClearFollowsTheFirstEventOnlyAndMarksEveryEvent) {
    // Only team 0 has a hero; team 1 is empty yet gets its own clear command below.
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "challenge_events": {
        "e1": {"fight_end_time": 2000, "view_end_time": 3000}, "e2": {"fight_end_time": 900, "view_end_time": 3000}},
        "special_teams": {"0": {"0": {"id": "0", "name": "rare", "heroes": {"0": "h1"}}, "1": {"id": "1"}}}})");
    user->CheckChallengeEvent(1999);
    EXPECT_TRUE(events.empty()) << "the second event's closed window does not count";
    EXPECT_EQ(user->ChallengeEventTeams().at("0").Heroes.size(), 1u);

    // The fight end is inclusive here, unlike the view end in the finish scan: at 1999 nothing
    // happens, at 2000 both teams are cleared. The clear empties the heroes and keeps the team
    // name.
    user->CheckChallengeEvent(2000);
    EXPECT_EQ(events, (Texts{"clear_special_teams 0", "clear_special_teams 1"}));
    EXPECT_TRUE(user->ChallengeEventTeams().at("0").Heroes.empty());
    EXPECT_EQ(user->ChallengeEventTeams().at("0").TeamName, "rare");
    for (const char* id : {"e1", "e2"}) EXPECT_TRUE(user->ChallengeEvents->at(id).TeamCleared) << id;

    // Marked cleared, and with empty teams the check would refuse anyway: no second clear.
    user->CheckChallengeEvent(2001);
    // Removing the mark from the first event leaves the empty teams as the one reason for the 2002
    // check to do nothing, so the count stays at the two clears from 2000.
    user->ChallengeEvents->at("e1").TeamCleared = false;
    user->CheckChallengeEvent(2002);
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace challenge_event_timers_test
