/*
 * Drives the reactions that design data attaches to player events: opening and popping up one-time
 * packages, reporting tracking events and unlocking achievements. The fixture loads small design
 * tables, builds a player and connects to a loopback game server. A test registers listeners
 * through NewMessengerManager, broadcasts trigger items through NewMessenger, steps frames, and
 * then inspects the server's requests, the player state and the recorded platform calls. The
 * listeners are built from the design data and player state present when the set-up method is
 * called, so rows and holdings must be in place before it.
 */
#include "startup/boot/TriggerReactions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "features/shop/ShopCommands.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsAchievement.h"
#include "gamedata/records/events/GdsPrizeSchedule.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/SaveAchievementCommand.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/native/AndroidHelper.h"
#include "platform/native/DeviceServices.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TableFetchers.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::GameServer;
using testsupport::PlayerDesignData;
using Helper = platform::AndroidHelper;

// A fight of the campaign in normal mode, won or lost.
PveFightTriggerEventItem Fight(const std::string& stage, bool won) {
    return PveFightTriggerEventItem(GdsEnumStageMode::Normal, won, stage);
}

// With appoint_stage 1 the stage id has to match as well as the result, so Fight("3", true) fires
// this trigger while Fight("2", true) and Fight("3", false) do not.
const char* const WinStage3 = R"([["pve_fight", {"difficulty": "normal", "result": 1, "stage_id": "3",
    "appoint_stage": 1}]])";
// With appoint_stage 0 the stage plays no part: the tests fire this with wins on stages 1 and 2,
// while a lost fight still does not count.
const char* const AnyWin = R"([["pve_fight", {"difficulty": "normal", "result": 1, "stage_id": "",
    "appoint_stage": 0}]])";
// Scene 0 is matched by SceneEnum::City; a change to SceneEnum::Map leaves the trigger alone.
const char* const EnterCity = R"([["scene", {"scene": 0}]])";

// Gives one empty inner list per level, so Lists(21) stands for 21 levels without any craft items.
std::vector<std::vector<std::string>> Lists(size_t levels) { return std::vector<std::vector<std::string>>(levels); }

// A tracking record as the design table stores it.
std::vector<uint8_t> TrackRecord(const std::string& id, const std::string& eventName, const char* trigger,
                                 std::vector<TrackTypeEnum> params, const char* cost = nullptr) {
    // The cost is an extra condition on the player and is left null unless given; the trigger
    // alone then decides. A cost such as [["b", ["p-level", 10, -1]]] holds the event back at
    // level 5 and lets it pass at level 12.
    auto record = std::make_shared<GdsTrackEvent>();
    record->Id = id;
    record->Name = id;
    record->EventName = eventName;
    if (cost) record->Cost = std::make_shared<Cost>(Json::parse(cost));
    record->TriggerEvent = std::make_shared<PlayerTriggerEvent>(Json::parse(trigger));
    record->TrackParam = std::move(params);
    return TableWriter().Write(record).Take();
}

// The keys map a store suffix to the unlock key for that store, so a record may have no key for
// the running build. The cost is written only if given; an empty one, "[]", counts as met and lets
// the achievement unlock during registration.
std::vector<uint8_t> AchievementRecord(const std::string& id, const Json& keys, const char* trigger,
                                       const char* cost = nullptr) {
    Json row = {{"id", id}, {"name", id}, {"achievement_keys", keys}, {"trigger_items", Json::parse(trigger)}};
    if (cost) row["achieve_cost"] = Json::parse(cost);
    return TableWriter().Write(std::make_shared<GdsAchievement>(row)).Take();
}

// The reactions as start-up installs them, on a player state at the clock 1000, with a connection to the
// loopback game server through the command pipeline and the native bridge of a device whose package ends in
// "gp".
class TriggerReactionsTest : public ::testing::Test {
protected:
    // The server is built from the harness, so h has to be declared before it: members are
    // constructed in order of declaration, whatever the order written here.
    TriggerReactionsTest() : server(GameServer::WakingHarness(h)) {}

    // The order counts: old statics go first, then commands and hooks are installed, then the
    // tables are loaded, then the player is set, and the connection comes last. A failed assertion
    // in here keeps the test body from running.
    void SetUp() override {
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterNetCommands();
        RegisterShopCommands();
        InstallAchievementHooks();
        InstallTriggerReactionHooks();
        // The hook reads the member at each call, so a test starts or ends a guide by just setting
        // guiding. It captures the fixture, which is why TearDown has to clear it.
        TutorialGuideHook::IsGuiding = [this] { return guiding; };
        Helper::SetRunningOnDevice(true);
        // The "gp" ending picks the achievement keys for this build: a record with a "gp" key can
        // be unlocked, one with only an "ios" key cannot.
        Helper::SetAnswer("getPackageName", "com.pawnline.client.gp");

        fetchers.SetRecords("Building", {{"8", testsupport::BuildingWithCraftItems("8", Lists(21))},
                                         {"9", testsupport::BuildingWithCraftItems("9", Lists(28))}});
        // Each record serves one case: "buy" has no cost, "level" waits for level 10, "twice"
        // lists the same parameter kind two times, and "unknown" carries a kind outside those the
        // code handles. The last two lead to exceptions when their parameters are collected.
        fetchers.SetRecords(
            "TrackEvent",
            {{"buy", TrackRecord("buy", "af_purchase", R"([["purchase", {"sku": "sku1"}]])",
                                 {TrackTypeEnum::AfSku, TrackTypeEnum::AfRevenue})},
             {"level", TrackRecord("level", "af_level_up", R"([["player_level", {"level": -1}]])",
                                   {TrackTypeEnum::AfLevel}, R"([["b", ["p-level", 10, -1]]])")},
             {"twice",
              TrackRecord("twice", "af_twice", R"([["evaluate"]])", {TrackTypeEnum::AfSku, TrackTypeEnum::AfSku})},
             {"unknown", TrackRecord("unknown", "af_unknown", R"([["evaluate"]])", {static_cast<TrackTypeEnum>(9)})}});
        // The five records differ in one respect each: a level 6 condition, a key for another
        // store, already held by the player, a condition met from the start, and a level 10
        // condition.
        fetchers.SetRecords("Achievement",
                            {{"first_win", AchievementRecord("first_win", {{"gp", "KEY_WIN"}}, AnyWin,
                                                             R"([["b", ["p-level", 6, -1]]])")},
                             {"other_store", AchievementRecord("other_store", {{"ios", "KEY_IOS"}}, AnyWin)},
                             {"held", AchievementRecord("held", {{"gp", "KEY_HELD"}}, AnyWin)},
                             {"at_once", AchievementRecord("at_once", {{"gp", "KEY_NOW"}}, EnterCity, "[]")},
                             {"level_ten", AchievementRecord("level_ten", {{"gp", "KEY_TEN"}}, AnyWin,
                                                             R"([["b", ["p-level", 10, -1]]])")}});
        // Loading comes after the records are set, as the loader takes its tables from the
        // fetchers.
        loader.Load(testsupport::GameDataMode::Binary);
        ASSERT_TRUE(loader.Completed());

        // Level 5 lies below both level conditions, 6 and 10, so a test decides when they are met
        // by raising it. The "held" achievement is there from the start.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "level": 5,
            "achievements": {"held": "1"}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;

        // Notes the names of commands as they succeed, leaving out those of kind Server. This is
        // how a test sees a command that is applied locally and sends no request. The name is
        // checked first because a command may have none.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            if (c.Name() && kind != Kind::Server) executed.push_back(*c.Name());
        });
        // Built here instead of with the other members, because the statics it depends on must
        // first be reset and the player and tables prepared.
        network.emplace(h, true);
        network->Root->AddComponent<PlatformAsync>();
        ASSERT_TRUE(network->Connect(server));
    }

    void TearDown() override {
        ResetStatics();
        // The login's bus set-up goes with the test, so later tests' logins do not run it.
        LoginManager::Hooks::LoginStarting = nullptr;
        LoginManager::Hooks::LoginFinished = nullptr;
        TutorialGuideHook::IsGuiding = nullptr;
        ConnectionSettings::ResetStaticFields();
    }

    // Runs at both ends of a test: before, in case an earlier test left listeners or callbacks
    // behind, and after, so that none of this test's remain on the static bus.
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        NewMessenger::ResetStaticFields();
        NewMessengerManager::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::ResetStaticFields();
        Helper::Reset();
    }

    // The wire names the server has received, in order.
    std::vector<std::string> Received() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilReceived(size_t n) {
        // Here n is the total since the connection was made, not the number of new requests. Two
        // waits are needed, since a request reaches the server before its reply has changed the
        // player. A failed assertion leaves this helper but not the calling test.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= n; }, 10s)) << n;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // A listener's Info holds the id of the package, tracking event or achievement it was
    // registered for. The ids come in the bus's own order, which the tests compare too.
    std::vector<std::string> ListenerIds(std::string_view type) const {
        std::vector<std::string> ids;
        for (const ListenerInfo& listener : NewMessenger::Listeners(type)) ids.push_back(listener.Info);
        return ids;
    }

    // The harness comes first because the server and the network are built on it; being destroyed
    // in reverse order, they also go before it does.
    testsupport::EngineHarness h;
    GameServer server;
    testsupport::TableFetchers fetchers;
    testsupport::GameDataLoader loader{fetchers};
    std::shared_ptr<UserData> user;
    std::optional<testsupport::LoopbackNetwork> network;
    bool guiding = false;
    std::vector<std::string> executed;
};

// Follows one package through its life: it opens on the winning fight, is held, listens for its
// pop-up from the next login on, and is then marked or left unmarked by the guide, scene,
// cool-down and count rules.
TEST_F(TriggerReactionsTest, APackageForStageThreeOpensWhenThatStageIsWonAndLaterPopsUpByItsRule) {
    Json row = PlayerDesignData::OneTimePackageRow("otp3", 0, 86400);
    row["open_trigger_event"] = Json::parse(WinStage3);
    row["popup_trigger_event"] = Json::parse(EnterCity);
    // Taken with the clock at 1000, this cool-down decides the later check: a pop-up at 900 lies
    // 100 back, less than 600, so no mark is set.
    row["popup_cd"] = 600;
    row["popup_times"] = 2;
    PlayerDesignData::AddOneTimePackage(row);
    NewMessengerManager::InitAfterLogin();
    EXPECT_EQ(ListenerIds("pve_fight"), std::vector<std::string>{"otp3"});
    EXPECT_TRUE(ListenerIds("scene").empty()) << "no pop-up listener before the player holds it";

    // Three near misses, each wrong in a single respect: the stage, the result, or a guide
    // running. The last one is the right fight, so only the guide can hold it back.
    NewMessenger::Broadcast("pve_fight", Fight("2", true));
    NewMessenger::Broadcast("pve_fight", Fight("3", false));
    guiding = true;
    NewMessenger::Broadcast("pve_fight", Fight("3", true));
    guiding = false;
    // Frames are stepped before checking that nothing was sent, to give a mistaken request time to
    // reach the server.
    h.StepFrames(3);
    EXPECT_TRUE(server.Requests().empty()) << "another stage, a lost fight, or a guide running";

    NewMessenger::Broadcast("pve_fight", Fight("3", true));
    UntilReceived(1);
    ASSERT_EQ(Received(), std::vector<std::string>{"check_show_otp"});
    EXPECT_EQ(server.Requests()[0].parameters["otp_id"], "otp3");
    ASSERT_TRUE(user->OneTimePackages && user->OneTimePackages->contains("otp3")) << "opened with the reply";
    // The package runs from the player's clock: 1000 plus the row's 86400 gives an end time of
    // 87400.
    EXPECT_EQ(user->OneTimePackages->at("otp3").EndTime, 1000 + 86400);
    NewMessenger::Broadcast("pve_fight", Fight("3", true));
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), 1u) << "held now: it does not open again";

    // At the next login the held package listens for its pop-up.
    NewMessengerManager::InitAfterLogin();
    EXPECT_EQ(ListenerIds("scene"), std::vector<std::string>{"otp3"});
    // A reference, so the changes made below act on the player's own entry and not on a copy.
    OneTimePackage& held = user->OneTimePackages->at("otp3");
    guiding = true;
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::City));
    guiding = false;
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::Map));
    EXPECT_FALSE(held.IsPopupRre) << "a guide running, or another scene";
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::City));
    EXPECT_TRUE(held.IsPopupRre);
    // A repeat of the event that has just set the mark. The count of executed commands stays at
    // one, which the flag alone could not show.
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::City));
    EXPECT_EQ(std::count(executed.begin(), executed.end(), "otp_popup_mark"), 1) << "marked already";

    // Within the cool-down after a pop-up, or once the pop-ups are used up, no mark.
    held.IsPopupRre = false;
    held.PopupTime = 900;
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::City));
    // Setting the time to 0 puts the last pop-up 1000 back, beyond the cool-down of 600. With the
    // count at its limit of 2, it is now the count alone that prevents the mark.
    held.PopupTime = 0;
    held.PopupTimes = 2;
    NewMessenger::Broadcast("scene", SceneChangeTriggerEventItem(SceneEnum::City));
    EXPECT_FALSE(held.IsPopupRre);
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), 1u) << "the mark is applied locally, never sent";
}

TEST_F(TriggerReactionsTest, WhichPackagesListenForOpeningAndWhichForTheirPopUp) {
    // All five share both triggers and differ in standing. Only "free" may listen for opening:
    // "judged" is left to the server, "held" is owned already, and the other two are in the
    // removed dictionary.
    for (const char* id : {"free", "judged", "held", "held_removed", "removed"}) {
        Json row = PlayerDesignData::OneTimePackageRow(id, 0, 86400);
        row["open_trigger_event"] = Json::parse(WinStage3);
        row["popup_trigger_event"] = Json::parse(EnterCity);
        row["server_judge"] = std::string(id) == "judged" ? 1 : 0;
        PlayerDesignData::AddOneTimePackage(row);
    }
    // Separates the two uses of server_judge: it keeps a package from listening for its opening,
    // but has no say over the pop-up once the player holds it.
    Json judgedHeld = PlayerDesignData::OneTimePackageRow("judged_held", 0, 86400);
    judgedHeld["server_judge"] = 1;
    judgedHeld["popup_trigger_event"] = Json::parse(EnterCity);
    PlayerDesignData::AddOneTimePackage(judgedHeld);
    user->OpenOneTimePackage("held", 1000);
    user->OpenOneTimePackage("held_removed", 1000);
    user->OpenOneTimePackage("judged_held", 1000);
    // An entry with value 0 is enough to count as removed, and it outweighs holding:
    // "held_removed" is open but gets no pop-up listener.
    user->RemoveOtpDictionary.insert_or_assign("held_removed", 0);
    user->RemoveOtpDictionary.insert_or_assign("removed", 0);

    NewMessengerManager::InitAfterLogin();
    EXPECT_EQ(ListenerIds("pve_fight"), std::vector<std::string>{"free"});
    EXPECT_EQ(ListenerIds("scene"), (std::vector<std::string>{"held", "judged_held"}))
        << "a package the server judges still pops up once held";
    NewMessengerManager::InitAfterLogin();
    EXPECT_EQ(ListenerIds("pve_fight").size(), 1u) << "a second set-up replaces its listeners";
    // Opened since the first set-up: the second drops its opening listener instead of keeping it beside.
    user->OpenOneTimePackage("free", 1000);
    NewMessengerManager::InitAfterLogin();
    EXPECT_TRUE(ListenerIds("pve_fight").empty());
    EXPECT_EQ(ListenerIds("scene"), (std::vector<std::string>{"held", "judged_held", "free"}));
    // Taking "free" away and setting up again gives it an opening listener once more, so that the
    // removal below has something to remove.
    user->OneTimePackages->erase("free");
    NewMessengerManager::InitAfterLogin();

    // Unregistering goes by the kept listener; a second time finds nothing.
    NewMessengerManager::RemoveCreateOneTimePackageHandler("free");
    NewMessengerManager::RemoveCreateOneTimePackageHandler("free");
    NewMessengerManager::RemovePopupOtpHandler("held");
    // Removing an id that has no listener does nothing, whereas adding a handler for an id absent
    // from the design data, as below, throws.
    NewMessengerManager::RemovePopupOtpHandler("never");
    EXPECT_TRUE(ListenerIds("pve_fight").empty());
    EXPECT_EQ(ListenerIds("scene"), std::vector<std::string>{"judged_held"});
    EXPECT_THROW(NewMessengerManager::AddOtpOpenHandler("missing"), KeyNotFoundException);
}

TEST_F(TriggerReactionsTest, ATrackingEventReachesTheAttributionServiceEachTimeItsTriggerAndCostPass) {
    NewMessengerManager::InitBeforeLogin();
    // The constructor's product is what the trigger is matched against; ExtraInfo supplies the
    // values to report. They are separate, so a purchase without ExtraInfo still matches "buy" but
    // is reported with null values.
    PurchaseTriggerEventItem bought(std::optional<std::string>("sku1"));
    bought.ExtraInfo.insert_or_assign("sku", "sku1");
    bought.ExtraInfo.insert_or_assign("revenue", 4.99);
    // The "buy" record does not ask for a currency, so this value must not show up in what is
    // reported.
    bought.ExtraInfo.insert_or_assign("currency", "USD");
    NewMessenger::Broadcast("purchase", bought);
    // The same purchase again: a tracking event is reported at each match, unlike an achievement,
    // which stops once it is held.
    NewMessenger::Broadcast("purchase", bought);
    NewMessenger::Broadcast("purchase", PurchaseTriggerEventItem(std::optional<std::string>("sku1")));
    NewMessenger::Broadcast("purchase", PurchaseTriggerEventItem(std::optional<std::string>("sku2")));
    NewMessenger::Broadcast("player_level", PlayerLevelUpTriggerEventItem(5));
    // The level condition looks at the player, not at the event, so both are raised to 12. The
    // earlier event came while the player was at level 5 and was held back.
    user->Level = 12;
    PlayerLevelUpTriggerEventItem level(12);
    level.ExtraInfo.insert_or_assign("level", 12);
    NewMessenger::Broadcast("player_level", level);

    const auto events = platform::AttributionService::Events();
    // Two full purchases, one purchase without values and one level event make four. The "sku2"
    // purchase and the level 5 event add nothing.
    ASSERT_EQ(events.size(), 4u) << "the level event waits for level 10; another product matches nothing";
    for (size_t i : {0, 1}) {
        EXPECT_EQ(events[i].EventType, "af_purchase");
        // The number 4.99 arrives as text, and the parameters keep the order in which the record
        // lists them.
        EXPECT_EQ(events[i].Values.dump(), R"({"af_sku":"sku1","af_revenue":"4.99"})");
    }
    EXPECT_EQ(events[2].Values.dump(), R"({"af_sku":null,"af_revenue":null})") << "missing values are none";
    EXPECT_EQ(events[3].EventType, "af_level_up");
    EXPECT_EQ(events[3].Values.dump(), R"({"af_level":"12"})");

    EXPECT_THROW(NewMessenger::Broadcast("evaluate", EvaluateTriggerEventItem()), ArgumentException)
        << "a parameter kind listed twice";
    EXPECT_THROW(NewMessengerManager::GetTrackEventParam(EvaluateTriggerEventItem(), "unknown"),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(NewMessengerManager::CheckTrackEvent(bought, "absent"), KeyNotFoundException);

    // Off the device nothing reaches the service.
    Helper::SetRunningOnDevice(false);
    // The very purchase that was reported twice before; the count staying at 4 shows that the
    // device check is what stops it.
    NewMessenger::Broadcast("purchase", bought);
    EXPECT_EQ(platform::AttributionService::Events().size(), 4u);
    NewMessengerManager::RemoveTrackEventHandler("buy");
    EXPECT_TRUE(ListenerIds("purchase").empty());
}

TEST_F(TriggerReactionsTest, AnAchievementIsUnlockedOnceAndRecordedWhenThePlatformConfirmsIt) {
    // Capturing has to begin before the set-up call, because the lines checked below are logged
    // while the achievements are registered.
    testsupport::LogCapture log;
    NewMessengerManager::InitAchievementEvents();
    ASSERT_TRUE(PlatformAsync::NativeCallbacks.contains("achievementUnlockHandler"));
    // Held already, no key for this build, or unlocked at once since its condition holds: not registered.
    EXPECT_EQ(ListenerIds("pve_fight"), (std::vector<std::string>{"first_win", "level_ten"}));
    EXPECT_TRUE(ListenerIds("scene").empty());
    EXPECT_TRUE(log.Contains("achievement register event info first_win  eventTypes:pve_fight"));
    EXPECT_TRUE(log.Contains("achievement unlock id at_once  unlock_key:KEY_NOW"));
    // A copy of the calls so far, so it has to be fetched again after later broadcasts.
    auto unlocks = platform::AchievementService::Unlocks();
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].Id, "at_once");
    EXPECT_EQ(unlocks[0].UnlockKey, "KEY_NOW");
    EXPECT_TRUE(server.Requests().empty()) << "recorded only once the platform confirms";

    // The unlock was requested during set-up, but the server hears of it only after frames have
    // run and the platform's confirmation has come in.
    UntilReceived(1);
    EXPECT_EQ(Received(), std::vector<std::string>{"save_achievement"});
    EXPECT_EQ(server.Requests()[0].parameters["achievement_id"], "at_once");
    EXPECT_TRUE(user->Achievemets->contains("at_once"));

    NewMessenger::Broadcast("pve_fight", Fight("1", true));
    h.StepFrames(3);
    EXPECT_EQ(platform::AchievementService::Unlocks().size(), 1u) << "their conditions are not met yet";
    // Level 6 meets the condition exactly, so the lower bound is inclusive. The level 10
    // achievement stays closed until the player is raised further.
    user->Level = 6;
    NewMessenger::Broadcast("pve_fight", Fight("1", false));
    h.StepFrames(3);
    EXPECT_EQ(platform::AchievementService::Unlocks().size(), 1u) << "a lost fight is no win";
    NewMessenger::Broadcast("pve_fight", Fight("1", true));
    UntilReceived(2);
    EXPECT_EQ(server.Requests()[1].parameters["achievement_id"], "first_win");
    NewMessenger::Broadcast("pve_fight", Fight("2", true));
    h.StepFrames(3);
    unlocks = platform::AchievementService::Unlocks();
    ASSERT_EQ(unlocks.size(), 2u) << "held once saved: not unlocked again; the level condition not met";
    EXPECT_EQ(unlocks[1].Id, "first_win");
    EXPECT_EQ(unlocks[1].UnlockKey, "KEY_WIN");

    user->Level = 10;
    // Unconfirmed by the platform, an unlock is not recorded on the server.
    platform::AchievementService::SetConfirmUnlocks(false);
    // The platform is asked a third time, but without its confirmation the server's count stays at
    // 2 and the player's record is unchanged. The listener therefore stays active, and the same
    // fight asks again once confirmations are back on.
    NewMessenger::Broadcast("pve_fight", Fight("2", true));
    h.StepFrames(5);
    ASSERT_EQ(platform::AchievementService::Unlocks().size(), 3u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(user->Achievemets->contains("level_ten"));
    platform::AchievementService::SetConfirmUnlocks(true);
    NewMessenger::Broadcast("pve_fight", Fight("2", true));
    UntilReceived(3);
    unlocks = platform::AchievementService::Unlocks();
    ASSERT_EQ(unlocks.size(), 4u) << "asked again since it was never recorded";
    EXPECT_EQ(unlocks[2].Id, "level_ten");
    EXPECT_EQ(unlocks[3].Id, "level_ten");
    EXPECT_EQ(Received(), (std::vector<std::string>{"save_achievement", "save_achievement", "save_achievement"}));
    for (const auto& unlock : unlocks) EXPECT_NE(unlock.Id, "other_store");
}

// Each kind of player event that design data reacts to, posted on the bus, reaches the package waiting for it
// and no other.
TEST_F(TriggerReactionsTest, EachKindOfPlayerEventOpensThePackageWaitingForIt) {
    // The event is kept through a pointer to its base so that its concrete type survives in the
    // vector; the trigger is checked against the fields of that type.
    struct Case {
        const char* trigger;
        std::shared_ptr<BaseTriggerEventItem> posted;
    };
    // One event type per case, eight in all, which also keeps the ids built from the types
    // distinct. The values in a trigger correspond to its event: channel 2, element 1 and realm 0
    // are met by Summon, Yellow and Wei.
    const std::vector<Case> cases = {
        {WinStage3, std::make_shared<PveFightTriggerEventItem>(Fight("3", true))},
        {R"([["player_level", {"level": 6}]])", std::make_shared<PlayerLevelUpTriggerEventItem>(6)},
        {R"([["get_hero", {"channel": [2], "element": 1, "realm": 0, "star": 5}]])",
         std::make_shared<GetHeroTriggerEventItem>(GetHeroChannel::Summon, ElementEnum::Yellow, RealmEnum::Wei, 5)},
        {R"([["purchase", {"sku": "sku9"}]])",
         std::make_shared<PurchaseTriggerEventItem>(std::optional<std::string>("sku9"))},
        {R"([["join_alliance"]])", std::make_shared<JoinAllianceTriggerEventItem>()},
        {EnterCity, std::make_shared<SceneChangeTriggerEventItem>(SceneEnum::City)},
        {R"([["start_guide"]])", std::make_shared<StartGuideTriggerEventItem>()},
        {R"([["login", {"register": true, "not_appoint": false}]])", std::make_shared<LoginTriggerEventItem>(true)},
    };
    std::vector<std::string> ids;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The id comes from the event's type, for example "otp_pve_fight", so a failed comparison
        // names the kind that went wrong.
        ids.push_back("otp_" + *cases[i].posted->Type);
        Json row = PlayerDesignData::OneTimePackageRow(ids.back(), 0, 86400);
        row["open_trigger_event"] = Json::parse(cases[i].trigger);
        PlayerDesignData::AddOneTimePackage(row);
    }
    NewMessengerManager::InitAfterLogin();
    // The bus name is taken from the event itself, so an event cannot be posted under a type other
    // than its own.
    for (const Case& c : cases) NewMessenger::Broadcast(*c.posted->Type, *c.posted);
    UntilReceived(cases.size());
    // The wait above ends once eight requests are in. These extra frames let a ninth, from a
    // package opened by the wrong event, arrive and spoil the comparison.
    h.StepFrames(3);
    std::vector<std::string> opened;
    for (const auto& request : server.Requests()) opened.push_back(request.parameters["otp_id"]);
    // The requests must match the posted events one for one and in the same order.
    EXPECT_EQ(opened, ids);
}

}  // namespace
