// The analytics entry points and the component's hooks: every kind's members in their order, the error and
// error-code hooks, the screen records through the UI manager, the loading timing and the notification
// callback, each read back from the store's current block file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/analytics/AnalyticsRegistration.h"
#include "features/analytics/tests/DataLogFixture.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/records/TeamData.h"
#include "platform/engine/LogListener.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/UiFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Calls the analytics entry points directly and through the hooks that other parts of the game
// invoke, then checks the exact text of each record. No upload address is set, so the records stay
// in the store's current block file, where Items reads them and TakeItems returns those added
// since its last call. The tests therefore run as a sequence of actions, each followed by a
// TakeItems that must account for everything recorded so far. The hooks and the call stack
// provider are process-wide, so TearDown removes them before the base fixture is taken down.
class DataLogUtilityTest : public DataLogFixture {
protected:
    void SetUp() override {
        DataLogFixture::SetUp();
        InstallAnalyticsHooks();
    }
    void TearDown() override {
        ClearAnalyticsHooks();
        engine::CallStack::SetProvider(nullptr);
        DataLogFixture::TearDown();
    }
    // "tp" and the record of every item of the current block, in order.
    std::vector<std::string> Items() {
        // An item becomes its kind, a space and its compact JSON, for example 7 {"o":1}. The JSON
        // keeps the order in which members were written, so comparing the text also checks key
        // order.
        std::vector<std::string> items;
        for (const auto& item : DataLogManagerTestAccess::CurrentBlockItems())
            items.push_back(item.at("tp").get<std::string>() + " " + item.at("c").dump());
        return items;
    }
    // The items recorded since the last call.
    std::vector<std::string> TakeItems() {
        auto items = Items();
        // With 3 items seen and 5 now in the block, the last 2 are returned. The minimum keeps the
        // start inside the list if a new block has begun and holds fewer items than were seen.
        std::vector<std::string> fresh(items.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, items.size())),
                                       items.end());
        seen_ = items.size();
        return fresh;
    }
    // Counts items of the current block file already handed out. gtest makes a new fixture object
    // for each test, so it starts from 0 each time.
    size_t seen_ = 0;
};

// Adds nothing to its base. It gives the loading test a component to attach to a node and pass to
// the loading events.
struct LoadingStep : LoadingItemBase {};

TEST_F(DataLogUtilityTest, EveryEntryPointWritesItsKindWithTheKeysInOrder) {
    auto user = std::make_shared<UserData>();
    // The age and register time are not arguments of the tutorial log. They are read from the
    // current user data and appear as "a" and "rt" in its records.
    user->Age = 12;
    user->RegisterTime = 1700000000;
    auto team = std::make_shared<TeamData>();
    team->Id = "t1";
    team->Heroes.insert_or_assign("1", "h1");
    struct Case {
        std::function<void()> record;
        std::string item;
    };
    // Missing and empty values differ by kind. The tutorial log turns an empty second argument
    // into null and missing lists into [], while a custom event keeps an empty string apart from
    // null. Numbers can change type too: the ad log's count 4 is written as "4".
    const std::vector<Case> cases = {
        {[] { DataLogUtility::CdnAddressSelectLog("https://cdn.test/", 0.5f); },
         R"(18 {"ad":"https://cdn.test/","ct":0.5})"},
        {[] { StartupHooks::UploadTutorialLog("101", "", false, std::nullopt, std::nullopt, 0); },
         R"(6 {"i":"101","tk":null,"s":0,"st":[],"ss":[],"t":0.0,"a":12,"rt":1700000000})"},
        {[] {
             DataLogUtility::UploadTutorialLog("102", "t3", true, {{"t1", "t2"}}, {{"s1"}}, 0);
         },
         R"(6 {"i":"102","tk":"t3","s":1,"st":["t1","t2"],"ss":["s1"],"t":0.0,"a":12,"rt":1700000000})"},
        {[] { DataLogUtility::NotificationSettingLog(1); }, R"(7 {"o":1})"},
        {[] { StartupHooks::TosPpLog("confirm", true); }, R"(8 {"n":"confirm","a":1})"},
        {[] { DataLogUtility::ChargeLog("google", "sku1", "0", "request", ""); },
         R"(10 {"sk":"sku1","ch":"google","s":"0","cs":"request","ci":""})"},
        {[] { DataLogUtility::RateLog(3); }, R"(17 {"s":3})"},
        {[] { PlatformAsync::Hooks::AnalyticsTrackEvent("af_login", R"({"a":1})"); },
         R"(16 {"n":"af_login","d":"{\"a\":1}"})"},
        {[] { StartupHooks::CustomEventDataLog("toad_bar_show", std::nullopt); },
         R"(19 {"k":"toad_bar_show","v":null})"},
        {[] { StartupHooks::CustomEventDataLog("empty_value_click", std::string()); },
         R"(19 {"k":"empty_value_click","v":""})"},
        {[] { StartupHooks::CustomEventDataLog("city_pass_pet_click", "p1"); },
         R"(19 {"k":"city_pass_pet_click","v":"p1"})"},
        {[] { StartupHooks::UploadOpenPassAdPopViewLog("s1-3"); }, R"(13 {"i":"s1-3"})"},
        {[] { NetworkManager::Hooks::UploadNetworkDataLog(3); }, R"(12 {"s":3})"},
        {[] {
             StartupHooks::UploadReloadDataLog("Loading", {"Hud", "ArenaView"});
         },
         R"(15 {"i":"Loading","l":["Hud","ArenaView"]})"},
        {[] { DataLogUtility::UploadAdLog(AdDataLog::AdPlayStart, 0, "slot", "0.2", "max", 4); },
         R"(22 {"ad_slot_id":"slot","ad_price":"0.2","ad_channel":"max","ad_type":0,"ad_remind_times":"4","ad_log_type":"ad_play_start"})"},
        {[] {
             DataLogUtility::UpdateJoinActivityLog({"Tournament", "ClickJoinBtn"});
         },
         R"(20 {"an":"Tournament","acn":"ClickJoinBtn"})"},
        {[team] {
             // Each of the three places is written under its own key, and an absent team becomes
             // null instead of being left out.
             StartupHooks::UpdateGvgEmptyTeamLog({team, nullptr, nullptr});
         },
         R"(21 {"ut":{"id":"t1","name":"","troops":{},"heroes":{"1":"h1"},"items":{},"item_num":{},"formation":""},"ibt":null,"bt":null})"},
        {[] { DataLogUtility::UpdateWatchBattleReplayLog(WatchBattleReplayLog(7)); }, R"(23 {"fight_type":7})"},
        {[] { DataLogManager::RecordData(std::make_shared<EquipExchangeLog>()); }, R"(24 {})"},
        {[] {
             // The record is filled by hand here, so a member left unset, "si", shows up as null.
             auto record = std::make_shared<CyclePackageDiscountLog>();
             record->Action = CyclePackageDiscountLog::AcClickPopUp;
             record->ActionClick = CyclePackageDiscountLog::AccGoTo;
             record->Discount = "30";
             DataLogManager::RecordData(record);
         },
         R"(25 {"dc":"30","ac":"click_pop_up_button","acc":"1","si":null})"},
        {[] {
             StartupHooks::RecordBattleLogBlock({"Pve", "log"});
         },
         R"(26 {"st":"Pve","log":"log"})"},
        {[] { LoginManager::Hooks::RecordLogin(LoginManager::LoginType::Google, true); }, R"(3 {"lt":4,"r":1})"},
        {[] { LoginManager::Hooks::RecordTimeCorrect(-3); }, R"(4 {"dt":-3})"},
    };
    // Set after the table is built, which is early enough because the lambdas run only in the loop
    // below.
    UserDataUpdateManager::UserDataInstance = user;
    for (const Case& c : cases) {
        c.record();
        // Taking the items after each case demands exactly one record for each call, so a missing
        // or extra record fails at its own row.
        EXPECT_EQ(TakeItems(), std::vector<std::string>{c.item});
    }
    // The user data is static and would otherwise outlive this test.
    UserDataUpdateManager::UserDataInstance = nullptr;
    EXPECT_EQ(LoginManager::Hooks::LoadingId(), DataLogManager::Guid());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(DataLogUtilityTest, ErrorsAreRecordedOncePerTextWithTheShortenedStackAndWarningsNever) {
    std::vector<std::string> raised;
    auto subscription = DataLogUtility::ErrorOccurEvent.Subscribe([&](const std::string& t) { raised.push_back(t); });
    const std::string longLine(230, 'L');
    // Each line tests one shortening rule. The first is cut at the bracket and keeps the space
    // before it, the second at the asterisk. The empty line and the one-letter line are dropped,
    // and the 230 letters are cut to 200.
    const std::string stack = "Game.Run (System.Int32 x)\n\nBattle.Start*x\nA\n" + longLine + "()\n";
    engine::LogListeners::Exception("boom", stack);
    engine::LogListeners::Exception("boom", stack);
    engine::Log::Warning("only a warning");
    engine::Log::Info("a plain line");
    // Same message, different stack: duplicates are judged by the whole text, so this is recorded
    // while the exact repeat above is not.
    engine::LogListeners::Exception("boom", "Other.Place()\n");
    const std::string first =
        "[exception message]:\nboom\n[stack trace]:\nGame.Run \nBattle.Start\n" + std::string(200, 'L') + "\n";
    const std::string second = "[exception message]:\nboom\n[stack trace]:\nOther.Place\n";
    EXPECT_EQ(TakeItems(),
              (std::vector<std::string>{"1 " + Json{{"st", first}}.dump(), "1 " + Json{{"st", second}}.dump()}));
    // Subscribers receive the same finished text that is recorded, and the repeat does not reach
    // them either.
    EXPECT_EQ(raised, (std::vector<std::string>{first, second}));
    raised.clear();

    // A loading step's error and the scene switch go through the same hook.
    LoadingItemBase::LoadingItemErrorAction.Invoke("LoginLoadingItem", "no answer");
    StartupHooks::ReportError("switch failed", "", LogKind::Exception);
    EXPECT_EQ(TakeItems(),
              (std::vector<std::string>{
                  "1 " + Json{{"st", "[exception message]:\nno answer\n[stack trace]:\nLoginLoadingItem\n"}}.dump(),
                  "1 " + Json{{"st", "[exception message]:\nswitch failed\n[stack trace]:\n"}}.dump()}));

    // A disabled component hears nothing; after a soft reload nothing raises the event.
    utility->GetNode()->SetActive(false);
    engine::Log::Error("unheard");
    EXPECT_TRUE(TakeItems().empty());
    DataLogUtility::ResetStaticFields();
    // Activating the node again makes the component listen again, so recording resumes even though
    // the static fields were reset.
    utility->GetNode()->SetActive(true);
    engine::Log::Error("heard again");
    EXPECT_EQ(TakeItems().size(), 1u);
    // The two are the loading step's error and the scene switch raised after the clear. The last
    // error was recorded but no longer reached this handler.
    EXPECT_EQ(raised.size(), 2u) << "the reload cleared the event's handlers";
}

TEST_F(DataLogUtilityTest, AFailedCommandRecordsItsCodeAndThenTheErrorLine) {
    // A scripted stack makes the text predictable. Of the three frames, the one without a file is
    // left out, and the others show the file name without its folders.
    engine::CallStack::SetProvider([] {
        return std::vector<engine::StackFrame>{
            {"ui/respond/ViewRespondListener.cpp", "FailEvent"}, {"", "Native"}, {"net/AbstractCommand.cpp", "Fail"}};
    });
    // One call gives two records. The code record is written first, then the error line is logged,
    // and the component hears that line and records it as an ordinary error. The empty last
    // argument becomes null.
    StartupHooks::ClientErrorCodeLog("claim_mail", "Server", "1801", "");
    const std::string line = "有错误码:1801,协议名:claim_mail";
    EXPECT_EQ(
        TakeItems(),
        (std::vector<std::string>{
            R"(2 {"n":"claim_mail","ce":"Server","st":"[stack trace]:ViewRespondListener.cpp:FailEvent\n[stack trace]:AbstractCommand.cpp:Fail\n","c":"1801","m":null})",
            "1 " + Json{{"st", "[exception message]:\n" + line + "\n[stack trace]:\n"}}.dump()}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line));

    // The login's refused status, with the stage by its name; the same error line is not recorded twice.
    engine::CallStack::SetProvider(nullptr);
    LoginManager::Hooks::ClientErrorCodeLog("login", AbstractCommand::CommandExecuteEnum::LocalCheckSuccess, "10300");
    // This overload takes the code as a number and still records it as text. The code record is
    // written again, but its error line has the same text as the first one, so no second error
    // record follows.
    DataLogUtility::ClientErrorCodeLog("claim_mail", "Server", 1801, std::nullopt);
    EXPECT_EQ(TakeItems(),
              (std::vector<std::string>{
                  R"(2 {"n":"login","ce":"LocalCheckSuccess","st":"","c":"10300","m":null})",
                  "1 " + Json{{"st", "[exception message]:\n有错误码:10300,协议名:login\n[stack trace]:\n"}}.dump(),
                  R"(2 {"n":"claim_mail","ce":"Server","st":"","c":"1801","m":null})"}));
}

TEST_F(DataLogUtilityTest, ScreensRecordTheirOpeningAndClosingExceptTheHudAndAReopening) {
    testsupport::UiFixture ui{h};
    InstallAnalyticsHooks();  // the fixture empties the slots
    h.Step();
    for (const char* name : {"Hud", "ArenaView"}) ui.AddScreenTemplate(name);
    // std::any is matched by the exact type stored, so the parameter is first converted to a
    // pointer to the base type. Stored as a pointer to the test type, it could not be read back as
    // UiViewParam.
    auto param = [](const std::string& text) {
        return std::any(std::shared_ptr<UiViewParam>(std::make_shared<testsupport::TestScreenParam>(text)));
    };
    ui.Open("Hud");
    ui.Open("ArenaView", param("a1"));
    ui.Manager().ShowUi("ArenaView", param("a2"));
    h.StepFrames(2);
    // Three calls leave one record: the Hud is exempt, and showing ArenaView while it is open does
    // not count as another opening.
    EXPECT_EQ(TakeItems(), (std::vector<std::string>{R"(5 {"n":"ArenaView","o":"1","d":"param a1","a":0,"st":0.0})"}));
    h.StepSeconds(3.0);
    h.Tap(ui.ClosePath("ArenaView"));
    h.Step();
    auto closed = TakeItems();
    ASSERT_EQ(closed.size(), 1u);
    // Skips the kind digit and the space, leaving the JSON. It is parsed because the open time is
    // not an exact value that could be compared as text.
    const Json record = Json::parse(closed[0].substr(2));
    EXPECT_EQ(record["o"], "0");
    // The closing record repeats the parameter of the recorded opening, a1, and not the a2 passed
    // while the screen was open.
    EXPECT_EQ(record["d"], "param a1");
    // The frames stepped around the 3 seconds add a little time, hence the tolerance.
    EXPECT_NEAR(record["st"].get<double>(), 3.0, 0.1);
}

TEST_F(DataLogUtilityTest, LoadingStepsRecordStartsAndRealTimeDurationsAndAllOncePerLoading) {
    // The node's name is what the records show as the step, not the class name LoadingStep.
    engine::Node* node = scene->CreateRoot("LoginLoadingItem");
    node->SetActive(false);
    auto* step = node->AddComponent<LoadingStep>();
    auto loading = [&](double seconds) {
        LoadingItemBase::BeginEvent.Invoke(step);
        // No frame is stepped between start and end, so a duration measured in game time would
        // come out as 0.
        h.AdvanceRealTime(seconds);
        LoadingItemBase::CompleteEvent.Invoke(step);
        LoadingItemBase::AllCompleteEvent.Invoke();
    };
    loading(1.5);
    // The step starts a second time, yet no second "All" start follows: that record is made once
    // until the static fields are reset.
    LoadingItemBase::BeginEvent.Invoke(step);
    EXPECT_EQ(TakeItems(),
              (std::vector<std::string>{R"(0 {"n":"All","s":1,"t":0.0})", R"(0 {"n":"LoginLoadingItem","s":1,"t":0.0})",
                                        R"(0 {"n":"LoginLoadingItem","s":0,"t":1.5})", R"(0 {"n":"All","s":0,"t":1.5})",
                                        R"(0 {"n":"LoginLoadingItem","s":1,"t":0.0})"}));
    // A step that ends without a start has no duration.
    DataLogUtility::LoadingLog("Never", false);
    EXPECT_EQ(TakeItems(), (std::vector<std::string>{R"(0 {"n":"Never","s":0,"t":0.0})"}));

    // After a soft reload the next loading records "All" again; the content address choice is heard too.
    DataLogUtility::ResetStaticFields();
    loading(0.25);
    AssetCatalogueInitLoadingItem::CdnAddressSelectedEvent.Invoke("https://cdn2.test/", 2.0f);
    EXPECT_EQ(TakeItems(), (std::vector<std::string>{
                               R"(0 {"n":"All","s":1,"t":0.0})", R"(0 {"n":"LoginLoadingItem","s":1,"t":0.0})",
                               R"(0 {"n":"LoginLoadingItem","s":0,"t":0.25})", R"(0 {"n":"All","s":0,"t":0.25})",
                               R"(18 {"ad":"https://cdn2.test/","ct":2.0})"}));
}

TEST_F(DataLogUtilityTest, NotificationsFromTheNativeSideAndAtLaunch) {
    auto native = [](const std::string& data) {
        // The lookup is not checked, so this helper may be used only while the component is
        // enabled and its callback registered.
        PlatformAsync::NativeCallbacks.find(std::string(DataLogUtility::NotificationCallbackName))->second(data);
    };
    native(R"({"notification_id": "n7"})");
    native("not json");
    native("");
    native(R"({"notification_id": ""})");
    StartupHooks::UploadLaunchNotificationId("n1");
    LoginManager::Hooks::UploadLaunchNotificationId("");
    // Two of the six calls leave a record: text that is not JSON, empty data and empty ids are
    // skipped without one. "op" is 0 for an id from the native callback and 1 for the launch id.
    EXPECT_EQ(TakeItems(), (std::vector<std::string>{R"(14 {"i":"n7","op":0})", R"(14 {"i":"n1","op":1})"}));

    DataLogUtility::ResetStaticFields();
    StartupHooks::UploadLaunchNotificationId("n2");
    EXPECT_TRUE(TakeItems().empty()) << "no launch id once a soft reload happened";

    utility->GetNode()->SetActive(false);
    // Disabling the component removes its callback, so the native side can no longer reach it.
    EXPECT_EQ(PlatformAsync::NativeCallbacks.count(std::string(DataLogUtility::NotificationCallbackName)), 0u);
}

}  // namespace
