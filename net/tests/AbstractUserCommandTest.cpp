/*
 * Checks the static cost, payment and reward checks of the user command against players built from
 * JSON, then follows a settings command through its request, its stashed form and its two routes.
 * An empty server address makes Execute answer itself from a local reply, while a set address
 * hands the command to the request method. The events, the address and the command catalogue are
 * static, so the tests share them and the fixture resets them after each one. Tests that go
 * through the catalogue must register the commands first, and design data must be loaded before a
 * player reads from it.
 */
#include "net/AbstractUserCommand.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/units/OutputData.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetResets.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

Cost CostOf(const char* json) { return Cost(Json::parse(json)); }

std::shared_ptr<UserData> PlayerOf(const char* json) { return UserData::GetUserDataFromJson(json); }

class AbstractUserCommandTest : public ::testing::Test {
protected:
    // Handlers added by the tests capture local variables by reference. Left in the static events,
    // they would be called by a later test after those variables are gone.
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
};

}  // namespace

TEST_F(AbstractUserCommandTest, AnAgeConditionIsTestedInclusivelyAndTheCostKeepsIt) {
    auto user = PlayerOf(R"({"channel_gem": {"free": 10}})");
    // The 10 free gems cover the price of 5, so in the loop only the age condition can change the
    // code.
    const Cost cost = CostOf(R"([["b", ["p-age", 3, 7]], ["c", ["p-gem", 5]]])");
    struct Case {
        int32_t age;
        int32_t code;
    };
    // Ages 3 and 8 come round a second time after passes and failures. A check that dropped or
    // altered the age item in the shared cost would give another code on the later rounds.
    for (const Case& c : {Case{2, 100}, Case{3, 0}, Case{7, 0}, Case{8, 100}, Case{3, 0}, Case{8, 100}}) {
        user->Age = c.age;
        EXPECT_EQ(AbstractUserCommand::GetCostResponseEnum(user.get(), cost, GdsEnumTaskType::Craft, false, 0), c.code)
            << "age " << c.age;
        ASSERT_EQ(cost.Items.size(), 2u) << "the cost keeps its age condition";
        EXPECT_EQ(cost.Items[0]->Id, "b-p-age");
    }
    // The age passes; the rest of the cost still decides.
    user->Age = 5;
    // 4 gems against a price of 5 give 103, so a passed age condition does not end the check
    // early.
    user->ChannelGem->Free = 4;
    EXPECT_EQ(AbstractUserCommand::GetCostResponseEnum(user.get(), cost, GdsEnumTaskType::Craft, false, 0), 103);
}

TEST_F(AbstractUserCommandTest, MissingResourcesAreReportedOnlyWhenAsked) {
    auto user = PlayerOf(R"({"food": 10, "channel_gem": {"free": 15}})");
    // Food passes with 10 against 5. Gems fall short by 40 - 15 = 25 and end the check, so the
    // iron, which the player also lacks, is not reported.
    const Cost cost = CostOf(R"([["c", ["p-food", 5]], ["c", ["p-gem", 40]], ["c", ["p-iron", 99]]])");
    std::vector<std::tuple<PlayerResourceEnum, int32_t, GdsEnumTaskType>> raised;
    AbstractUserCommand::NotEnoughResourceAction.Add(
        [&](PlayerResourceEnum resource, int32_t missing, GdsEnumTaskType task) {
            raised.emplace_back(resource, missing, task);
        });

    // The fourth argument only decides whether the shortfall is raised as an event; the returned
    // code is 103 either way.
    EXPECT_EQ(AbstractUserCommand::GetCostResponseEnum(user.get(), cost, GdsEnumTaskType::Craft, false, 0), 103);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(AbstractUserCommand::GetCostResponseEnum(user.get(), cost, GdsEnumTaskType::Craft, true, 0), 103);
    ASSERT_EQ(raised.size(), 1u) << "the check stops at the first failing item";
    EXPECT_EQ(raised[0], std::make_tuple(PlayerResourceEnum::Gem, 25, GdsEnumTaskType::Craft));

    // A shortfall that is no resource is reported by its code alone.
    raised.clear();
    // A level condition has no resource to name, so even with reporting on the caller learns of it
    // only from the returned 107.
    EXPECT_EQ(AbstractUserCommand::GetCostResponseEnum(user.get(), CostOf(R"([["b", ["p-level", 5, -1]]])"),
                                                       GdsEnumTaskType::Craft, true, 0),
              107);
    EXPECT_TRUE(raised.empty());
}

TEST_F(AbstractUserCommandTest, PaymentMultipliesACopyOfTheCost) {
    auto user = PlayerOf(R"({"food": 100, "channel_gem": {"free": 10, "google": 10}})");
    const Cost cost = CostOf(R"([["c", ["p-food", 5]], ["c", ["p-gem", 4]]])");
    // Three times the cost is 15 food and 12 gems. The 10 paid gems go first and the remaining 2
    // come from the free ones, which leaves 8.
    AbstractUserCommand::ResAndItemCost(user.get(), cost, 3);
    EXPECT_EQ(user->Food, 85);
    EXPECT_EQ(user->ChannelGem->Android, 0) << "paid gems first";
    EXPECT_EQ(user->ChannelGem->Free, 8);
    // The fractional count charges 5 * 1.5 = 7.5 food as 7, taking 85 down to 78.
    AbstractUserCommand::ResAndItemCostF(user.get(), cost, 1.5);
    EXPECT_EQ(user->Food, 78);
    // Both payments above start from the same cost. Had the first written its product back, the
    // second would have charged from 15 food instead of 5.
    EXPECT_EQ(cost.Items[0]->RequireValue, 5) << "the cost itself is not changed";
}

TEST_F(AbstractUserCommandTest, RequestParametersStashAndLocalMode) {
    auto user = PlayerOf(R"({"id": "p1", "update_time": 5})");
    ChangeSettingCommand command(5, user, "music", false);
    const Json common = command.GetCommonRequestParam();
    // The ordered JSON type keeps insertion order, so comparing the dumped text pins the order of
    // the keys as well as their values.
    EXPECT_EQ(common.dump(), R"({"time":5,"player_id":"p1"})");
    EXPECT_TRUE(common.at("time").is_number_integer());
    EXPECT_EQ(command.RequestData().dump(),
              R"(["change_setting",{"time":5,"player_id":"p1","setting":{"music":false}}])");
    EXPECT_TRUE(command.NeedStash());
    EXPECT_EQ(command.UserData(), user);
    // The command accepts any data root, and the typed accessor gives null when the root is not a
    // player, so callers have to allow for null.
    EXPECT_EQ(ChangeSettingCommand(5, std::make_shared<Data>(), "music", true).UserData(), nullptr)
        << "a data root that is not the player";

    // Emptied first so that ResetAll below runs just the resets that RegisterNetResets adds.
    StaticResetRegistry::Clear();
    RegisterNetResets();
    EXPECT_TRUE(AbstractUserCommand::IsLocal());
    AbstractUserCommand::ServerIp = "10.0.0.1";
    AbstractUserCommand::ServerPort = 9;
    AbstractUserCommand::TheLatestMd5 = "abc";
    AbstractUserCommand::NeedReloadServerTables = true;
    AbstractUserCommand::NotEnoughResourceAction.Add([](PlayerResourceEnum, int32_t, GdsEnumTaskType) {});
    EXPECT_FALSE(AbstractUserCommand::IsLocal());
    StaticResetRegistry::ResetAll();
    // The registry is static too and TearDown does not touch it, so the test empties it itself.
    StaticResetRegistry::Clear();
    EXPECT_TRUE(AbstractUserCommand::IsLocal()) << "the soft reload clears the address";
    EXPECT_EQ(AbstractUserCommand::ServerPort, 0);
    EXPECT_EQ(AbstractUserCommand::TheLatestMd5, "");
    EXPECT_FALSE(AbstractUserCommand::NeedReloadServerTables);
    EXPECT_EQ(AbstractUserCommand::NotEnoughResourceAction.Count(), 0u);
}

TEST_F(AbstractUserCommandTest, WithAServerAddressTheCommandGoesToTheTransport) {
    auto user = PlayerOf(R"({"id": "p1", "update_time": 5})");
    std::vector<std::string> sent;
    // Records the request and drops the callback, so no reply ever arrives in this test.
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& command,
                                         AbstractCommand::ResponseCallback) {
        sent.push_back(command->RequestData().dump());
    };
    std::vector<Kind> successes;
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand&, Kind kind, const CommandChangeInfo&) { successes.push_back(kind); });

    std::make_shared<ChangeSettingCommand>(5, user, "sound", true)->Execute();
    EXPECT_TRUE(sent.empty()) << "local mode: answered by the local reply";
    // In local mode Execute raises both successes before it returns, the local check first and
    // then the response.
    EXPECT_EQ(successes, (std::vector<Kind>{Kind::LocalCheckSuccess, Kind::Response}));

    // The address alone switches the route; the port stays unset here.
    AbstractUserCommand::ServerIp = "10.0.0.1";
    std::make_shared<ChangeSettingCommand>(5, user, "sound", false)->Execute();
    ASSERT_EQ(sent.size(), 1u);
    // The first command stored true. The value is false now although the callback was never
    // called, so the change was made before any reply.
    EXPECT_FALSE(*user->Setting->get("sound")) << "applied locally before the reply";
}

TEST_F(AbstractUserCommandTest, AnUnsetSettingStoresItsDefaultOnceThroughTheSettingsCommand) {
    // The defaults have to be filled in before Load, which makes them available to the player's
    // reads.
    testsupport::PlayerDesignData data;
    data.Sound.SfxInitOpen = true;
    data.Sound.BgmInitOpen = false;
    data.Setting.DefaultOptions.insert_or_assign("popup", true);
    data.Load();
    RegisterNetCommands();
    std::vector<std::string> requests;
    // Element 0 of a request is the command name and element 1 its parameters, of which just the
    // setting pair is kept.
    AbstractCommand::RequestSendOutEvent.Add(
        [&](AbstractCommand& command) { requests.push_back(command.RequestData().at(1).at("setting").dump()); });

    auto user = PlayerOf(R"({"id": "p1", "update_time": 50})");
    EXPECT_TRUE(user->GetPlayerSetting("battle_shake")) << "on without a default option";
    EXPECT_EQ(requests, (std::vector<std::string>{R"({"battle_shake":true})"}));
    EXPECT_TRUE(user->GetPlayerSetting("battle_shake"));
    EXPECT_EQ(requests.size(), 1u) << "a second read finds the stored value";

    struct Case {
        const char* key;
        bool value;
    };
    // Sound takes its default from the effects switch, music from the background music switch and
    // popup from the option table. The last three have no default set here and read false, unlike
    // battle_shake above.
    for (const Case& c : {Case{"sound", true}, Case{"music", false}, Case{"popup", true}, Case{"click_effect", false},
                          Case{"notification", false}, Case{"anything", false}})
        EXPECT_EQ(user->GetPlayerSetting(c.key), c.value) << c.key;
    // One request for battle_shake and one for each of the six keys, since a default of false is
    // stored and sent just like true.
    EXPECT_EQ(requests.size(), 7u);
    EXPECT_EQ(user->Setting->size(), 7u);

    // A stored value wins over the default and sends nothing.
    (*user->Setting)["sound"] = false;
    // The value was written straight into the map, without a command, so the request count has to
    // stay at 7.
    EXPECT_FALSE(user->GetPlayerSetting("sound"));
    EXPECT_EQ(requests.size(), 7u);
}

TEST_F(AbstractUserCommandTest, TheStashedSettingsRequestRebuildsItsCommand) {
    RegisterNetCommands();
    const CommandRow* row = CommandCatalogue::Find("change_setting");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic);
    auto user = PlayerOf(R"({"id": "p1"})");
    // The time is passed beside the parameters, so the setting pair is all that the builder needs
    // from the JSON.
    auto rebuilt = CommandCatalogue::Build("change_setting", 9, user, Json::parse(R"({"setting": {"popup": false}})"));
    auto* command = dynamic_cast<ChangeSettingCommand*>(rebuilt.get());
    ASSERT_TRUE(command);
    EXPECT_EQ(command->SettingName(), "popup");
    EXPECT_FALSE(command->On());
    // A missing pair, an empty object, a value that is not a boolean and an array in place of the
    // object each give null instead of an exception.
    for (const char* bad : {R"({})", R"({"setting": {}})", R"({"setting": {"a": 1}})", R"({"setting": [true]})"})
        EXPECT_FALSE(CommandCatalogue::Build("change_setting", 9, user, Json::parse(bad))) << bad;
}

TEST_F(AbstractUserCommandTest, TheRewardRoomCheckMultipliesTheRewardsByTheCount) {
    testsupport::PlayerDesignData data;
    data.Add("Item", testsupport::ItemRow("plain"));  // at most 9 held
    data.Load();
    auto user = PlayerOf(R"({"id": "p1"})");
    // One reward entry of 3 plain items, which the count multiplies.
    const Json rewards = Json::parse(R"([[0, 0, ["u", ["i-plain", 3]]]])");
    const OutputData output(rewards);
    // A count of 2 asks room for 6 items and passes; a count of 3 asks for 9 and is reported as a
    // full stack.
    EXPECT_EQ(AbstractUserCommand::GetAddResponseEnum(user.get(), output, 2), 0);
    EXPECT_EQ(AbstractUserCommand::GetAddResponseEnum(user.get(), output, 3), YieldCheckCode::ItemStackFull);
    EXPECT_EQ(AbstractUserCommand::GetAddResponseEnum(user.get(), *output.MYield), 0) << "the list itself, once";
    // The multiplied checks above leave the output's own list with its single entry.
    EXPECT_EQ(output.MYield->Items.size(), 1u);
}
