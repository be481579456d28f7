/*
 * Drives the challenge-battle refresh and the event tower creation without a server. The fixture
 * replaces the transport, so a request is recorded with its callback, and Reply plays an answer
 * into the latest callback. Success and failure events are turned into short texts that the tests
 * compare as whole lists, which also shows that no extra event was raised. The registrations in
 * SetUp must come before a command is built by its catalogue name.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/eventtower/CreateEventTowerCommand.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/challengebattle/RefreshChallengeBattleCommand.h"
#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/towers/TowerCommands.h"
#include "features/traintower/TrainTowerCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// The requests handed to the transport with their reply callbacks, and the events the commands raise.
class ChallengeRefreshAndTowerCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTowerCommands();
        RegisterChallengeEventCommands();
        RegisterChallengeBattleCommands();
        RegisterEventTowerCommands();
        RegisterTrainTowerCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // This lambda and the two event handlers below capture the fixture, so TearDown must reset
        // the static fields before the fixture is destroyed.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData());
            callbacks.push_back(std::move(callback));
        };
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            if (kind != Kind::Response) return;
            auto id = info.As<std::string>();
            // A text becomes itself, another type of information "?", and no information "-".
            responses.push_back(id ? *id : info.HasValue() ? "?" : "-");
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind kind, int32_t code) {
            fails.push_back(std::to_string(static_cast<int32_t>(kind)) + " " + std::to_string(code));
        });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Needs a recorded request, since back() on an empty list is undefined. The callback stays in
    // the list, so one request can be answered several times.
    void Reply(const Json& members) {
        Json body = members;
        body["status"] = 0;
        callbacks.back()(Json::array({"reply", body}).dump());
    }

    std::vector<Json> sent;
    std::vector<AbstractCommand::ResponseCallback> callbacks;
    std::vector<std::string> responses;
    std::vector<std::string> fails;
};

}  // namespace

TEST_F(ChallengeRefreshAndTowerCreationTest, TheRefreshAsksOncePerRecordAndItsReplyReplacesTheRecord) {
    auto none = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100})");
    std::make_shared<RefreshChallengeBattleCommand>(100, none)->Execute();
    // Without a record the command fails before the transport is reached: kind 0, code 1750.
    EXPECT_EQ(fails, std::vector<std::string>{"0 1750"});
    EXPECT_TRUE(sent.empty());

    auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "challenge_battle_level": 2,
        "challenge_battle": {"id": "old", "view_end_time": 100}})");
    // Set by hand so that the false found after the sound reply proves the flag was replaced.
    user->ChallengeBattle->TeamCleared = true;
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("refresh_challenge_battle", 100, user)->Execute();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Json::parse(R"(["refresh_challenge_battle", {"time": 100, "player_id": "p"}])"));
    EXPECT_TRUE(user->ChallengeBattle->RefreshCommandSent);
    EXPECT_FALSE(CommandCatalogue::Find("refresh_challenge_battle")->Stashed);

    // A malformed record changes nothing; a sound one replaces the record and its two local flags.
    Reply(Json{{"challenge_battle", "broken"}, {"challenge_battle_level", 3}});
    EXPECT_EQ(user->ChallengeBattle->Id, "old");
    // The level 3 that came with the malformed record is not applied either.
    EXPECT_EQ(user->ChallengeBattleLevel, 2);
    Reply(Json::parse(R"({"challenge_battle_level": 3, "challenge_battle": {"id": "new", "fight_begin_time": 200,
        "stages": {"a": {"stage_level": 2}, "b": {"stage_level": 1, "defaulted": true}}}})"));
    EXPECT_EQ(user->ChallengeBattle->Id, "new");
    EXPECT_FALSE(user->ChallengeBattle->RefreshCommandSent);
    EXPECT_FALSE(user->ChallengeBattle->TeamCleared);
    // The reply carries no status for "a", so InProgress must have been worked out on arrival.
    EXPECT_EQ(user->ChallengeBattle->Stages->at("a").Status, PvePlotOpenEnum::InProgress) << "statuses derived";
    EXPECT_EQ(user->ChallengeBattleLevel, 3);
    // The first entry is left from the player without a record; the malformed reply added "2 -1"
    // and raised no success.
    EXPECT_EQ(fails, (std::vector<std::string>{"0 1750", "2 -1"}));
    EXPECT_EQ(responses, std::vector<std::string>{"-"});

    // A null record ends the season.
    Reply(Json{{"challenge_battle", nullptr}, {"challenge_battle_level", 4}});
    EXPECT_EQ(user->ChallengeBattle, nullptr);
    EXPECT_EQ(user->ChallengeBattleLevel, 4);
}

TEST_F(ChallengeRefreshAndTowerCreationTest, ATowerCreationIsStashedAndItsReplyStoresTheTower) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100})");
    // Marked as pending first, so that the empty set after the reply shows the id was taken out.
    user->EventTowerCreateIds.insert("t1");
    // The argument types are spelled out, which lets the UserData pointer convert to the Data
    // pointer the builder takes.
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("create_event_tower", 100,
                                                                                         user, std::string("t1"));
    EXPECT_TRUE(command->NeedStash());
    command->Execute();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][1]["base_id"], "t1");

    // The stashed request rebuilds from its parameters; one without a text id builds nothing.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "create_event_tower", sent[0][1]);
    ASSERT_NE(rebuilt, nullptr);
    // Comparing whole requests shows that neither the name nor a parameter is lost in the round
    // trip.
    EXPECT_EQ(rebuilt->RequestData(), sent[0]);
    EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "create_event_tower", Json{{"time", 1}}), nullptr);

    // This answers the first command; the rebuilt one was not executed and recorded no callback.
    Reply(Json::parse(R"({"event_tower": {"base_id": "t1", "win_level": 2, "box_claim_progress": {"0": 1}}})"));
    EXPECT_TRUE(user->EventTowerCreateIds.empty());
    EXPECT_EQ(user->EventTowerDataDict->at("t1").WinLevel, 2);
    EXPECT_EQ(responses, std::vector<std::string>{"t1"});
}
