// The watchers of the game scenes over a start scene built in the test: the maintenance watcher and the
// new-content watcher on the manual clock, their reloads heard through the reset list, and the offer-table
// refetch against the loopback game server.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "player/VersionInfo.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/OtpTablesLoadingItem.h"
#include "startup/reload/DetectServerMaintenance.h"
#include "startup/reload/RegularCheckNewBundles.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

namespace watchers_test {

namespace {

using namespace std::chrono_literals;
using Window = std::tuple<int64_t, int64_t, int64_t>;

// The start scene: the controller, the reload manager naming this scene and both watchers (checks every 30 s).
constexpr const char* kStartScene = R"({"format": "template/1", "roots": [
  {"name": "Game",
   "components": [
     {"type": "GameController", "fields": {"GameTransform": {"ref": "Content"}, "LoadingViewPath": "Test/LoadingView"}},
     {"type": "ReloadManager", "fields": {"LoadSceneName": "Loading"}},
     {"type": "DetectServerMaintenance"},
     {"type": "RegularCheckNewBundles", "fields": {"CheckInterval": 30}}],
   "children": [{"name": "Content"}]}]})";
constexpr const char* kLoadingView = R"({"format": "template/1", "root": {"name": "LoadingView"}})";

// Used on both sides of a test. Several of these hooks capture the fixture, so they must be gone
// before it is destroyed, and the dictionary is emptied so that texts from another test cannot
// appear in a dialogue.
void ResetWatcherStatics() {
    StaticResetRegistry::Clear();
    GameController::ResetStaticFields();
    LoadingItemBase::ResetStaticFields();
    ConnectLoadingItem::ResetStaticFields();
    RegularCheckNewBundles::ResetStaticFields();
    SceneController::ResetStaticFields();
    AbstractUserCommand::TheLatestMd5.clear();
    AbstractUserCommand::NeedReloadServerTables = false;
    UserDataUpdateManager::UserDataInstance = nullptr;
    UserDataUpdateManager::VersionInfoInstance = nullptr;
    NetworkManager::Hooks::GameEntered = nullptr;
    TutorialGuideHook::IsGuiding = nullptr;
    StartupHooks::Clear();
    I18N::Dictionary().clear();
}

// The fixture stands in for the game around the watchers: its plain members are what the installed
// hooks answer with, so a test changes the game's state by assigning to them, and its vectors
// record what the watchers show.
struct WatcherTest : ::testing::Test {
    testsupport::EngineHarness h;
    int reloads = 0;
    bool entered = false;
    bool guiding = false;
    int32_t normalScreens = 0;
    // Each entry is start, end and now of a notice, in the seconds of the server clock.
    std::vector<Window> notices;
    std::function<void()> noticeDone;
    // Tells the listener which kind of notice to expect: the watcher's tip comes without an end
    // action, the connection step's notice with one. A test has to switch it before the notice
    // arrives.
    bool connectStepRuns = false;
    struct Dialogue {
        std::string title, contents, button;
        bool oneButton, closeButton, faq;
        std::function<void()> action;
    };
    std::vector<Dialogue> dialogues;

    void SetUp() override {
        ResetWatcherStatics();
        RegisterBootTypes();
        // The server clock follows the manual clock.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        h.Content().Put("Scenes/Loading", kStartScene);
        h.Resources().Put("Test/LoadingView", kLoadingView);
        // The ViewHelper entry counts reloads. The other two are the real resets, so a reload here
        // wipes the maintenance window, the notice event and the table count as it would in the
        // game.
        StaticResetRegistry::Add("ViewHelper", [this] { ++reloads; });
        StaticResetRegistry::Add("ConnectLoadingItem", &ConnectLoadingItem::ResetStaticFields);
        StaticResetRegistry::Add("RegularCheckNewBundles", &RegularCheckNewBundles::ResetStaticFields);
        // The hooks read the members when they are called, so a change made in a test takes effect
        // at the watcher's next question.
        NetworkManager::Hooks::GameEntered = [this] { return entered; };
        TutorialGuideHook::IsGuiding = [this] { return guiding; };
        StartupHooks::UiManagerNormalLayerViewCount = [this] { return normalScreens; };
        StartupHooks::ViewHelperShowPreloadErrorDialogue =
            [this](const std::string& title, const std::string& contents, const std::string& button0,
                   const std::optional<std::string>& button1, bool showClose, std::function<void()> action0,
                   std::function<void()>, bool faq) {
                // A missing second button is recorded as oneButton. The second action is left
                // unnamed in the signature because no test uses it.
                dialogues.push_back({title, contents, button0, !button1, showClose, faq, std::move(action0)});
            };
        h.Engine().LoadScene("Loading");
        ASSERT_TRUE(h.RunUntil([] { return GameController::Instance() != nullptr; }, 10));
        Listen();
    }
    // Records the maintenance notices; the reload clears the event with the connection step's statics, so a
    // test listens again after one, as the reloaded view helper does.
    void Listen() {
        // Add appends a listener. Calling Listen() twice without a reload in between would record
        // each notice twice.
        ConnectLoadingItem::ShowMaintenanceInfoEvent.Add(
            [this](int64_t start, int64_t end, int64_t now, std::function<void()> done) {
                EXPECT_EQ(static_cast<bool>(done), connectStepRuns) << "only the connection step's notice quits";
                notices.emplace_back(start, end, now);
                noticeDone = std::move(done);
            });
    }
    void TearDown() override {
        // The shared pointer given to SetClock does not own the clock, which belongs to the
        // harness. It has to be taken back here, before the harness is destroyed.
        Foundation::Utility::SetClock(nullptr);
        ResetWatcherStatics();
    }

    int64_t Now() const { return Foundation::Utility::GetServerTimeStamp(); }
    // Both values are absolute server times in seconds, so tests build them from Now().
    void SetWindow(int64_t start, int64_t end) {
        ConnectLoadingItem::SetServerMaintenanceStartTime(start);
        ConnectLoadingItem::SetServerMaintenanceEndTime(end);
    }
    // The user data and the entered flag are in place before the action is raised, so a listener
    // that asks for them straight away gets the state of an entered game.
    void EnterGame() {
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1"})");
        entered = true;
        GameController::EnterGameAction.Invoke();
    }
    // The checksum is filed under the running application's version, the entry the watcher
    // compares with the last reported one. An empty md5 counts as nothing configured.
    void Configure(const std::string& md5) {
        auto version = std::make_shared<VersionInfo>();
        version->Md5Dict[h.Engine().GetApplication().Version()] = md5;
        UserDataUpdateManager::VersionInfoInstance = version;
    }
};

TEST_F(WatcherTest, AComingMaintenanceIsAnnouncedOnceTwoSecondsAfterTheGameIsEntered) {
    const int64_t t0 = Now();
    // The game is entered 5 s later and tested after 2 s more, at t0 + 7, when the start is still
    // 85 s away.
    SetWindow(t0 + 92, t0 + 3600);
    h.StepSeconds(5.0, 0.25);
    EXPECT_TRUE(notices.empty()) << "the game has not been entered";
    const int64_t entered = Now();
    EnterGame();
    // 1.75 s is one quarter step short of the 2 s wait; the 0.5 s that follow end at 2.25 s, just
    // past it.
    h.StepSeconds(1.75, 0.25);
    EXPECT_TRUE(notices.empty()) << "the first test comes 2 s after entering";
    h.StepSeconds(0.5, 0.25);
    ASSERT_EQ(notices.size(), 1u);
    const auto [start, end, now] = notices.front();
    EXPECT_EQ(start, t0 + 92);
    EXPECT_EQ(end, t0 + 3600);
    EXPECT_EQ(now, entered + 2);
    // Ends about t0 + 37, well before the start at t0 + 92, so the maintenance is still to come
    // and the silence is due to the tip having been given already.
    h.StepSeconds(30.0, 0.25);
    EXPECT_EQ(notices.size(), 1u) << "no second tip";
}

TEST_F(WatcherTest, WithoutAWindowTheWatcherKeepsTestingUntilOneIsAnnounced) {
    // The tests wait in real time: they go on with the game paused.
    h.SetTimeScale(0);
    EnterGame();
    h.StepSeconds(20.0, 0.25);
    EXPECT_TRUE(notices.empty());
    // Set long after the first test of the watcher, which found no window. That the tip follows
    // within 1 s shows that it kept asking at short intervals.
    SetWindow(Now() + 600, Now() + 1200);
    h.StepSeconds(1.0, 0.25);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(WatcherTest, ASocketLostInsideTheWindowReloadsAndHandsTheWindowToTheNextConnection) {
    const int64_t t0 = Now();
    // The window opened 60 s ago and stays open for another 600 s, so this is a running
    // maintenance and not a coming one.
    SetWindow(t0 - 60, t0 + 600);
    EnterGame();
    h.StepSeconds(10.0, 0.25);
    EXPECT_TRUE(notices.empty()) << "inside the window the watcher shows nothing";
    EXPECT_EQ(reloads, 0);

    const int64_t lost = Now();
    NetworkManager::NeedReloadBecauseServerMaintenanceEvent.Invoke();
    EXPECT_EQ(reloads, 1);
    // The registered ConnectLoadingItem reset ran during this reload and cleared the window, so
    // these values must have been put back after the resets. Storing them any earlier would lose
    // them.
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceStartTime(), t0 - 60);
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceEndTime(), t0 + 600);
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceNowTime(), lost);
    EXPECT_TRUE(ConnectLoadingItem::NeedShowMaintenance());
    ASSERT_TRUE(h.RunUntil([] { return GameController::Instance() != nullptr; }, 10));
    // The next connection step shows the saved window, the time left counted from the moment of the loss.
    Listen();
    // Switched before the step runs, because the listener compares it with the notice at the
    // moment the notice arrives.
    connectStepRuns = true;
    engine::Node* connect = h.Engine().ActiveScene()->CreateRoot("Connect");
    connect->SetActive(false);
    auto* step = connect->AddComponent<ConnectLoadingItem>();
    connect->SetActive(true);
    step->StartRoutine(step->LoadingRoutine());
    h.StepFrames(3);
    ASSERT_EQ(notices.size(), 1u);
    const auto [start, end, now] = notices.front();
    EXPECT_EQ(start, t0 - 60);
    // The loss came 10 s into the test, so the time left is 600 - 10 = 590 s, measured from the
    // stored moment and not from the time the notice is shown.
    EXPECT_EQ(end - now, t0 + 600 - lost);
    EXPECT_TRUE(noticeDone) << "the connection step's notice carries its end action";
    connectStepRuns = false;
    // The reloaded scene's watcher listens again, once.
    h.StepFrames(2);
    NetworkManager::NeedReloadBecauseServerMaintenanceEvent.Invoke();
    // Exactly 2: a subscription left behind by the destroyed watcher would make a single event
    // reload twice and give 3.
    EXPECT_EQ(reloads, 2);
}

TEST_F(WatcherTest, ADeactivatedWatcherNeitherTestsNorReloads) {
    engine::Node* game = h.Engine().Find("Game");
    ASSERT_TRUE(game);
    // Disabled before the game is entered, so it has to ignore the timed test as well as the event
    // of the lost socket.
    game->GetComponent<DetectServerMaintenance>()->SetEnabled(false);
    SetWindow(Now() + 300, Now() + 600);
    EnterGame();
    h.StepSeconds(5.0, 0.25);
    EXPECT_TRUE(notices.empty());
    NetworkManager::NeedReloadBecauseServerMaintenanceEvent.Invoke();
    EXPECT_EQ(reloads, 0);
    // Activated again it watches afresh.
    game->GetComponent<DetectServerMaintenance>()->SetEnabled(true);
    // Just past the 2 s wait before the first test. The enter action is not raised again, so the
    // enabled watcher has to find out for itself that the game was already entered.
    h.StepSeconds(2.25, 0.25);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(WatcherTest, DifferingChecksumsAskForAReloadOnlyOutsideTutorialsBattlesAndNormalScreens) {
    Configure("aaa");
    AbstractUserCommand::TheLatestMd5 = "bbb";
    guiding = true;
    EnterGame();
    // More than three check intervals of 30 s, so several checks had the chance to ask while the
    // tutorial was guiding.
    h.StepSeconds(100.0, 0.5);
    EXPECT_TRUE(dialogues.empty()) << "never while a tutorial guides";

    guiding = false;
    // Battle and Normal screen block together at first and are then lifted one at a time, so the
    // second check shows that the screen is enough to block without the battle.
    SceneController::CurrentSceneState = SceneEnum::Battle;
    normalScreens = 1;
    h.StepSeconds(5.0, 0.5);
    EXPECT_TRUE(dialogues.empty()) << "not during a battle";
    SceneController::CurrentSceneState = SceneEnum::City;
    h.StepSeconds(5.0, 0.5);
    EXPECT_TRUE(dialogues.empty()) << "not while a Normal screen is open";
    normalScreens = 0;
    // One step is enough once the last obstacle is gone: with a difference already found, the
    // watch does not sleep through another interval before asking.
    h.Step();
    ASSERT_EQ(dialogues.size(), 1u);
    const Dialogue& d = dialogues.front();
    // The dictionary is empty in this test, so each text comes back as its key behind a tilde,
    // which shows the key that was asked for.
    EXPECT_EQ(d.title, "~error_popup_title");
    EXPECT_EQ(d.contents, "~content_get_info");
    EXPECT_EQ(d.button, "~ui_continue");
    EXPECT_TRUE(d.oneButton);
    EXPECT_FALSE(d.closeButton);
    EXPECT_FALSE(d.faq);
    h.StepSeconds(60.0, 0.5);
    // The entry d refers into this vector, where a further dialogue could move the elements; the
    // count of 1 also means that the reference still holds.
    EXPECT_EQ(dialogues.size(), 1u) << "waits for the answer";

    // Fetched before the answer is given, as the reload that follows replaces the scene. Confirm()
    // is then read without a step in between, while this watch still exists.
    auto* watch = h.Engine().Find("Game")->GetComponent<RegularCheckNewBundles>();
    ASSERT_TRUE(d.action);
    d.action();
    EXPECT_TRUE(watch->Confirm());
    EXPECT_EQ(reloads, 1);
}

TEST_F(WatcherTest, EqualOrMissingChecksumsNeverAskAndTheCheckRepeatsEveryInterval) {
    // An empty configured or reported text stands for a missing checksum; withVersion false goes
    // further and removes the whole version information.
    struct Case {
        const char* what;
        std::string configured, reported;
        bool withVersion;
    };
    const Case cases[] = {
        {"equal", "aaa", "aaa", true},
        {"none reported", "aaa", "", true},
        {"none configured for this version", "", "bbb", true},
        {"no configuration", "", "bbb", false},
    };
    EnterGame();
    for (const Case& c : cases) {
        if (c.withVersion)
            Configure(c.configured);
        else
            UserDataUpdateManager::VersionInfoInstance = nullptr;
        AbstractUserCommand::TheLatestMd5 = c.reported;
        // 65 s spans two full intervals of 30 s, so a case that was merely late in asking would be
        // caught.
        h.StepSeconds(65.0, 0.5);
        EXPECT_TRUE(dialogues.empty()) << c.what;
    }
    // Equal checksums put the check to sleep for the interval: a change is seen only at the next check.
    Configure("aaa");
    AbstractUserCommand::TheLatestMd5 = "aaa";
    // Gives the watch time to see the equal checksums and fall asleep. From here the sums are 1 +
    // 25 = 26 s, still inside the 30 s interval, and after the pause 26 + 5 = 31 s, just past it.
    h.StepSeconds(1.0, 0.25);
    AbstractUserCommand::TheLatestMd5 = "ccc";
    h.StepSeconds(25.0, 0.25);
    EXPECT_TRUE(dialogues.empty()) << "asleep";
    // The interval is game time: with the game paused the check does not come round.
    h.SetTimeScale(0);
    h.StepSeconds(60.0, 0.25);
    EXPECT_TRUE(dialogues.empty()) << "paused";
    h.SetTimeScale(1);
    h.StepSeconds(5.0, 0.25);
    EXPECT_EQ(dialogues.size(), 1u) << "seen within one interval";
}

// The offer-table watch with the real fetch against the loopback server.
struct TableWatchTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    // Created in SetUp rather than with the other members, because the statics have to be reset
    // and the connection settings made before it exists.
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    RegularCheckNewBundles* watch = nullptr;

    void SetUp() override {
        ResetWatcherStatics();
        testsupport::LoopbackNetwork::ResetStatics();
        OtpTablesLoadingItem::ResetStaticFields();
        RegisterBootTypes();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        network->ServeScene(server);
        ASSERT_TRUE(network->Connect(server));
        // Every table renewed with an empty text.
        nlohmann::ordered_json none = nlohmann::ordered_json::object();
        for (const char* table : {"otp", "otp_ui", "sku", "yield_mail", "cyp", "popup_mail", "acp"}) {
            // Each table has a checksum and a text entry, for example "otp_md5" with "t1" and
            // "otp_str" with "{}", so the fetch finds an answer for all seven.
            none[std::string(table) + "_md5"] = "t1";
            none[std::string(table) + "_str"] = "{}";
        }
        server.Reply("get_otp_table", none);
        engine::Node* node = network->Root->CreateChild("Watch");
        // Inactive while the component is added and configured, so that the watch becomes active
        // with its interval already at 1 and does not start on another value.
        node->SetActive(false);
        watch = node->AddComponent<RegularCheckNewBundles>();
        watch->CheckInterval = 1;
        node->SetActive(true);
        GameController::EnterGameAction.Invoke();
    }
    void TearDown() override {
        // The network was built from the harness and connected to the server, so it goes first,
        // while both are still alive, and before the statics it works with are reset.
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        OtpTablesLoadingItem::ResetStaticFields();
        ConnectionSettings::ResetStaticFields();
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        ResetWatcherStatics();
    }
    // Counted by name, since the server also receives the other requests of the connection.
    size_t TableRequests() const {
        size_t count = 0;
        for (const auto& r : server.Requests())
            if (r.name == "get_otp_table") ++count;
        return count;
    }
};

TEST_F(TableWatchTest, TheTablesAreRefetchedAfterARandomWaitAtMostFourTimesPerStart) {
    // The waits are real time: the watch runs with the game paused.
    h.SetTimeScale(0);
    for (int round = 1; round <= RegularCheckNewBundles::MaxServerTableCounts; ++round) {
        const auto sent = static_cast<size_t>(round);
        // Raising the flag is the whole request for a refetch; the watch notices it at its next
        // check and lowers it when the tables have arrived.
        AbstractUserCommand::NeedReloadServerTables = true;
        // Quarter seconds of real time until the request reaches the server, each giving the loopback a moment.
        int quarters = 0;
        // The limit of 200 quarters is 50 s, above the longest wait accepted below, so a request
        // that never comes ends the loop and fails the assertion instead of hanging.
        while (TableRequests() < sent && quarters < 200) {
            h.Step(0.25);
            ++quarters;
            // The manual clock can run far ahead of the socket, so each step leaves up to a
            // millisecond of actual time for a sent request to reach the server.
            h.RunUntilExternal([&] { return TableRequests() >= sent; }, 1ms);
        }
        ASSERT_EQ(TableRequests(), sent) << "round " << round;
        // At most one check interval, then a whole-second wait of 5 to 29 s.
        EXPECT_GE(quarters, 5 * 4) << "round " << round;
        // 1 s for the check, 29 s for the longest wait and 1 s of margin make 31 s, or 124
        // quarters; the shortest wait of 5 s gives the lower bound of 20.
        EXPECT_LE(quarters, (1 + 29 + 1) * 4) << "round " << round;
        // The reply has to be taken in before the next round raises the flag again, or the late
        // reply would lower it and the new request would be lost.
        ASSERT_TRUE(h.RunUntilExternal([] { return !AbstractUserCommand::NeedReloadServerTables; }, 10s))
            << "round " << round;
        EXPECT_EQ(RegularCheckNewBundles::GetServerTableCounts(), round);
    }
    // The fifth request ends the watch and stays unanswered.
    AbstractUserCommand::NeedReloadServerTables = true;
    // Longer than the 31 s that a round may take, so a fifth fetch would have been sent by now.
    h.StepSeconds(40.0, 0.25);
    // A probe sent afterwards on the same connection arrives after any table request sent before it.
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    ASSERT_TRUE(connection);
    connection->Request(nlohmann::ordered_json::array({"probe", nlohmann::ordered_json::object()}),
                        [](const std::string&) {}, false, true);
    // The list is tested for emptiness before its last element is read, as back() on an empty
    // vector is undefined.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] {
            const auto requests = server.Requests();
            return !requests.empty() && requests.back().name == "probe";
        },
        10s));
    EXPECT_EQ(TableRequests(), 4u);
    // The flag still stands, so the watch did not quietly lower it without fetching.
    EXPECT_TRUE(AbstractUserCommand::NeedReloadServerTables);
    // The count is static and outlives the watch itself. This reset, which a reload runs through
    // the reset list, is what gives the next start its four refetches again.
    RegularCheckNewBundles::ResetStaticFields();
    EXPECT_EQ(RegularCheckNewBundles::GetServerTableCounts(), 0);
}

}  // namespace

}  // namespace watchers_test
