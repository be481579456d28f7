// The login's and the resynchronisation's load of the player state, with the session layer's load slots and
// the mail commands registered as start-up registers them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/mail/MailCommands.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataLoadingHooks.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

using testsupport::HeldMail;

// Every hook and every command sent appends to one list, steps, so the tests can check the order
// between commands and hooks as well as which of them ran.
class SyncUserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears static state left by an earlier test, and has to come first because it also
        // resets the Utility and command settings made below.
        Reset();
        Foundation::Utility::SetClock(clock);
        data.Load();
        InstallUserDataLoadingHooks();
        // Assigned after the regular hooks are installed, so these recorders are the ones that
        // run.
        UserDataLoading::Hooks::ChatInit = [this](UserData&) { steps.push_back("chat"); };
        UserDataLoading::Hooks::AllianceInit = [this](int64_t) { steps.push_back("alliance"); };
        UserDataLoading::Hooks::WorldBossInit = [this] { steps.push_back("world boss"); };
        UserDataUpdateManager::Hooks::ForcePostDataChange = [this] { steps.push_back("refresh"); };
        RegisterMailCommands();
        // Sent to a server that never answers here, so the inbox stays as the resynchronisation left it.
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { steps.push_back(*c.Name()); });

        // The starting point for each test: level 3, one held mail, and a clock of 500 that
        // matches the state's update time.
        old = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 500, "level": 3})");
        old->MailDictionary.insert_or_assign("m1", HeldMail("m1", 9000));
        UserDataUpdateManager::UserDataInstance = old;
        UserDataUpdateManager::Time = 500;
    }
    // The hooks capture this, so they must be dropped before the fixture is destroyed.
    void TearDown() override {
        Reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataLoading::Hooks::Clear();
        UserDataUpdateManager::Hooks::ForcePostDataChange = nullptr;
    }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        Foundation::Utility::ResetStaticFields();
        CommonData::ResetStaticFields();
        GdsManager::IdPopupMail.clear();
    }

    // Builds a reply of the form ["login", {payload}]. The extra text is placed after the player
    // object but inside the payload, so it has to start with a comma.
    static std::string Reply(int64_t serverTime, int64_t updateTime, const std::string& more = "") {
        return R"(["login",{"status":0,"server_time":)" + std::to_string(serverTime) +
               R"(,"player":{"id":"p1","level":4,"update_time":)" + std::to_string(updateTime) + "}" + more + "}]";
    }

    testsupport::EngineHarness h;  // the stored settings the account goes to
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    testsupport::PlayerDesignData data;
    // Kept apart from the holder so that a test can tell by pointer whether the state was
    // replaced.
    std::shared_ptr<UserData> old;
    std::vector<std::string> steps;
};

// The clock takes the later of server_time and the player's update_time. With the device time as
// D, the first case has D+20 against D and gives D+20; the second has D against D+30 and gives
// D+30.
TEST_F(SyncUserDataTest, TheNewStateKeepsTheInboxAndTheClockIsNeverSetBehindIt) {
    const int64_t device = Foundation::Utility::GetTimeStamp();
    struct Case {
        int64_t serverTime, updateTime, clock;
        std::vector<std::string> steps;  // the pop-up mail is asked for once in a run
    };
    // Has to be added before the first synchronisation, whose expected steps include
    // create_popup_mail.
    testsupport::AddPopupMail("pm1");
    const std::vector<std::string> first = {"get_mail", "create_popup_mail", "chat",
                                            "alliance", "world boss",        "refresh"};
    const std::vector<std::string> again = {"get_mail", "chat", "alliance", "world boss", "refresh"};
    for (const Case& c :
         {Case{device + 20, device, device + 20, first}, Case{device, device + 30, device + 30, again}}) {
        steps.clear();
        // Puts the old state back so that the second case also starts from the inbox with m1. The
        // clock is not put back: it still holds D+20 from the first case, below the expected D+30.
        UserDataUpdateManager::UserDataInstance = old;
        // Stops the test on failure, since the checks below look into the new state.
        ASSERT_TRUE(NetworkManager::SyncUserData(Reply(c.serverTime, c.updateTime)));
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        ASSERT_NE(user, old);
        EXPECT_EQ(user->Level, 4);
        ASSERT_TRUE(user->MailDictionary.contains("m1")) << "the old state's inbox until get_mail answers";
        EXPECT_EQ(user->MailDictionary.at("m1").EndTime, 9000);
        EXPECT_EQ(UserDataUpdateManager::Time, c.clock) << c.serverTime << " / " << c.updateTime;
        // The manual clock has not moved since the synchronisation, so the derived server time
        // equals the value just set.
        EXPECT_EQ(Foundation::Utility::GetServerTimeStamp(), c.clock);
        EXPECT_EQ(steps, c.steps);
    }
}

// The replies fail at different depths: an error status, text that is no JSON, no payload, a
// setting string that is itself broken JSON, and a level of the wrong type. The last two carry
// status 0 and a player, so everything must be parsed before the holder, clock or inbox is
// touched.
TEST_F(SyncUserDataTest, AReplyThatCannotBeAppliedChangesNothingAndSaysSo) {
    for (const std::string& reply :
         {std::string(R"(["login",{"status":"10300"}])"), std::string("not json"), std::string(R"(["login"])"),
          Reply(600, 600, R"(,"season_function_setting":"{broken")"),
          std::string(R"(["login",{"status":0,"server_time":600,"player":{"level":"x"}}])")}) {
        steps.clear();
        EXPECT_FALSE(NetworkManager::SyncUserData(reply)) << reply;
        // The loop never restores the old state, so each reply also depends on the ones before it
        // having changed nothing.
        EXPECT_EQ(UserDataUpdateManager::UserDataInstance, old) << reply;
        EXPECT_EQ(UserDataUpdateManager::Time, 500) << reply;
        EXPECT_TRUE(steps.empty()) << reply;
    }
}

TEST_F(SyncUserDataTest, TheLoginsPlayerStepsFillTheHolderAndItsLists) {
    const int64_t device = Foundation::Utility::GetTimeStamp();
    // Login takes the payload alone, hence the index 1, whereas SyncUserData is given the whole
    // reply text.
    const Json reply = Json::parse(Reply(device - 5, device - 60, R"(,"function_screen":["BattleView"],
        "season_difficulty":{"s1":{"1":"prov3"}})"))[1];
    // The login manager sets the clock before these steps.
    UserDataUpdateManager::Time = device - 5;
    const auto user = UserDataLoading::Login(reply, "torvik");
    // The returned object is the one placed in the holder, not a copy of it.
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance, user);
    EXPECT_EQ(user->PackageName, "torvik");
    EXPECT_EQ(UserDataUpdateManager::ScreenWithoutBroadcast, std::vector<std::string>{"BattleView"});
    // The text key "1" of the reply is turned into the enum value Normal.
    EXPECT_EQ(UserDataUpdateManager::SeasonOpenedFurthestProvinceDic->at("s1").at(GdsEnumStageMode::Normal), "prov3");
    // Only the mail request goes out here; the chat, alliance, world boss and refresh steps seen
    // after a synchronisation do not run.
    EXPECT_EQ(steps, (std::vector<std::string>{"get_mail"})) << "the clock and the mirrors are the login manager's";
}

}  // namespace
