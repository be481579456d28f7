#include "net/PlatformAsync.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/AbstractUserCommand.h"
#include "net/ChannelAccountManager.h"
#include "net/DevicePushNotification.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Helper = platform::AndroidHelper;
using Json = nlohmann::ordered_json;

class PlatformAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Helper::Reset();
        bridge = h.Engine().CreateScene("Main")->CreateRoot("Platform")->AddComponent<PlatformAsync>();
    }
    void TearDown() override {
        Helper::Reset();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance.reset();
    }

    testsupport::EngineHarness h;
    PlatformAsync* bridge = nullptr;
};

}  // namespace

TEST_F(PlatformAsyncTest, TheFirstRegistrationUnderANameHoldsUntilUnregistered) {
    std::vector<std::string> heard;
    PlatformAsync::RegisterNativeCallback("channelLoginDone", [&](const std::string& d) { heard.push_back("a:" + d); });
    PlatformAsync::RegisterNativeCallback("channelLoginDone", [&](const std::string& d) { heard.push_back("b:" + d); });
    bridge->CallCSharp(R"({"method": "channelLoginDone", "data": "1"})");
    PlatformAsync::UnregisterNativeCallback("channelLoginDone");
    bridge->CallCSharp(R"({"method": "channelLoginDone", "data": "2"})");
    PlatformAsync::RegisterNativeCallback("channelLoginDone", [&](const std::string& d) { heard.push_back("b:" + d); });
    bridge->CallCSharp(R"({"method": "channelLoginDone", "data": "3"})");
    // A message without a handler, and ones that do not decode, are dropped.
    bridge->CallCSharp(R"({"method": "nobody", "data": "4"})");
    bridge->CallCSharp("not json");
    bridge->CallCSharp(R"(["channelLoginDone", "5"])");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:3"}));
}

TEST_F(PlatformAsyncTest, IncomingMessagesAreLoggedWithoutSecrets) {
    testsupport::LogCapture log;
    std::string data;
    PlatformAsync::RegisterNativeCallback("channelLoginDone", [&](const std::string& d) { data = d; });
    const std::string payload = R"({"status":"0","id":"fb1","nick":"Ann","token":"SECRET-T","auth_code":"SECRET-C",)"
                                R"("password":"SECRET-P"})";
    Helper::Send("channelLoginDone", payload);
    // Delivered on the main thread, by the component's frame.
    EXPECT_TRUE(data.empty());
    h.Step();
    EXPECT_EQ(data, payload) << "the handler gets the data unmasked";
    ASSERT_TRUE(log.Contains("CallCSharp "));
    EXPECT_TRUE(log.Contains("fb1"));
    for (const char* secret : {"SECRET-T", "SECRET-C", "SECRET-P"}) EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(PlatformAsyncTest, WrappedCallsPassTheirArgumentsAndReadTheAnswers) {
    Helper::SetAnswer("getSystemInfo", [](const std::optional<std::string>& key) {
        return *key == "Build.VERSION.RELEASE" ? std::string("13") : std::string("33");
    });
    Helper::SetAnswer("getPackageName", "com.example.game");
    Helper::SetAnswer("getHelpshiftNotificationCount", "4");
    EXPECT_EQ(PlatformAsync::GetOsVersion(), "13(33)");
    EXPECT_EQ(PlatformAsync::GetHelpShiftCount(), 4);
    Helper::SetAnswer("getHelpshiftNotificationCount", "");
    EXPECT_EQ(PlatformAsync::GetHelpShiftCount(), 0);
    EXPECT_FALSE(PlatformAsync::GetNotificationSettingState());
    EXPECT_EQ(PlatformAsync::GetInviteId(), std::nullopt);
    Helper::SetAnswer("getLinkData", "INV7");
    EXPECT_EQ(PlatformAsync::GetInviteId(), "INV7");

    EXPECT_EQ(PlatformAsync::GetPackageName(), "com.example.game");
    EXPECT_EQ(PlatformAsync::GetPackageName(), "com.example.game");
    EXPECT_EQ(Helper::CallCount("getPackageName"), 1u) << "fetched once, then kept";

    PlatformAsync::CopyTextToClipboard("  x ");
    PlatformAsync::CopyTextToClipboard("");
    PlatformAsync::CopyTextToClipboard("   ");
    ASSERT_EQ(Helper::CallCount("copyTextToClipboard"), 1u);
    EXPECT_EQ(Helper::Calls().back().argument, "x");

    PlatformAsync::UnlockAchievement("a1", "KEY");
    EXPECT_EQ(Helper::Calls().back().argument, R"({"id":"a1","unlock_key":"KEY"})");
    PlatformAsync::GetDeviceIdentifier();
    EXPECT_EQ(Helper::Calls().back().argument, std::nullopt) << "called without an argument";

    // Device-only calls.
    std::vector<std::string> tracked;
    PlatformAsync::Hooks::AnalyticsTrackEvent = [&](const std::string& type, const std::string& values) {
        tracked.push_back(type + " " + values);
    };
    EXPECT_EQ(PlatformAsync::GetAppVersionCode(), "0");
    PlatformAsync::AppFlyerTrackEvent("level", Json{{"n", 3}});
    EXPECT_EQ(Helper::CallCount("appFlyTrackEvent"), 0u);
    Helper::SetRunningOnDevice(true);
    Helper::SetAnswer("getAppVersionCode", "812");
    EXPECT_EQ(PlatformAsync::GetAppVersionCode(), "812");
    PlatformAsync::AppFlyerTrackEvent("level", Json{{"n", 3}});
    EXPECT_EQ(Helper::Calls().back().argument, R"({"eventType":"level","values":{"n":3}})");
    EXPECT_EQ(tracked, (std::vector<std::string>{R"(level {"n":3})"}));
    PlatformAsync::Hooks::AnalyticsTrackEvent = nullptr;
}

TEST_F(PlatformAsyncTest, AFailingNativeCallAnswersEmptyAndIsLogged) {
    testsupport::LogCapture log;
    Helper::SetFailure("getChannel", "no such method");
    EXPECT_EQ(PlatformAsync::GetChannel(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CallNative error:no such method"));
}

TEST_F(PlatformAsyncTest, AnswersWithoutTheHelper) {
    EXPECT_EQ(PlatformAsync::GetDeviceType(), "android");
    struct Case {
        int32_t system;
        std::string sent;
    };
    for (const Case& c : {Case{6, "40"}, Case{10, "10"}, Case{40, "40"}, Case{0, "0"}}) {
        Helper::SetSystemLanguage(c.system);
        EXPECT_EQ(PlatformAsync::GetLocalLanguage(), c.sent) << c.system;
    }
    EXPECT_TRUE(Helper::Calls().empty());
    EXPECT_EQ(ChannelAccountManager::Instance().GetClientId(), "android_google_play_international_0\t");
    EXPECT_EQ(ChannelAccountManager::Instance().GetCurrentAccount(), std::nullopt);
}

TEST_F(PlatformAsyncTest, TheAttributionStatusComesFromItsCallback) {
    EXPECT_EQ(PlatformAsync::AppFlyStatus, -1);
    PlatformAsync::AppFlyInit();
    bridge->CallCSharp(R"({"method": "setAppsflyerConversionData", "data": "{\"status\":\"abc\"}"})");
    EXPECT_EQ(PlatformAsync::AppFlyStatus, -1) << "a status that is no number is ignored";
    bridge->CallCSharp(R"({"method": "setAppsflyerConversionData", "data": "{\"status\":\"2\"}"})");
    EXPECT_EQ(PlatformAsync::AppFlyStatus, 2);
    PlatformAsync::ResetStaticFields();
    EXPECT_EQ(PlatformAsync::AppFlyStatus, -1);
}

TEST_F(PlatformAsyncTest, TheNotificationTokenIsSentOnlyWhenKnownAndOnADevice) {
    std::vector<Json> sent;
    AbstractUserCommand::ServerIp = "game";
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& command,
                                         AbstractCommand::ResponseCallback) { sent.push_back(command->RequestData()); };
    UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1"})");
    Helper::SetAnswer("getUniquePsuedoID", "dev-9");

    DevicePushNotification::Init();  // no token yet
    Helper::SetAnswer("getNotificationToken", "tok-1");
    DevicePushNotification::Init();  // not on a device
    EXPECT_TRUE(sent.empty());

    Helper::SetRunningOnDevice(true);
    DevicePushNotification::Init();
    bridge->CallCSharp(R"({"method": "refreshNotificationToken", "data": "{\"token\":\"\"}"})");
    bridge->CallCSharp(R"({"method": "refreshNotificationToken", "data": "{\"token\":\"tok-2\"}"})");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], "set_push_notification_token");
    EXPECT_EQ(sent[0][1]["token"], "tok-1");
    EXPECT_EQ(sent[0][1]["device_id"], "dev-9");
    EXPECT_EQ(sent[0][1]["player_id"], "p1");
    EXPECT_EQ(sent[1][1]["token"], "tok-2");
}
