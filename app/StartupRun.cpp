#include "app/StartupRun.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "features/shop/ads/plugin/AdPluginStandInClasses.h"
#include "features/shop/billing/StoreStandIn.h"
#include "foundation/StaticResetRegistry.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/connection/RequestStates.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Http.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/TapPoint.h"
#include "platform/native/AdPluginStandIn.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/GameController.h"
#include "startup/boot/Startup.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace app {

namespace {

constexpr double kFrame = RunFrameSeconds;
constexpr const char* kStartScene = "Loading";
// How long the end of the run waits for the server to answer the client's close.
constexpr std::chrono::milliseconds kCloseLimit{2000};

std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Advances a manual clock with the frames; a steady clock moves by itself.
void AdvanceClock(engine::IClock& clock, double dt) {
    if (auto* manual = dynamic_cast<engine::ManualClock*>(&clock)) manual->Advance(dt);
}

struct PendingTap {
    std::string path;
    bool done = false;
};

}  // namespace

std::optional<engine::Vector2> ReachablePoint(engine::Engine& engine, engine::Node& node) {
    if (!node.ActiveInHierarchy()) return std::nullopt;
    // A button must be usable; a scene object is touched through the camera that raycasts it.
    auto* button = node.GetComponent<engine::Selectable>();
    if (engine::IsUnderCanvas(node) && (!button || !button->IsInteractable())) return std::nullopt;
    return UncoveredPoint(engine, node);
}

std::optional<engine::Vector2> UncoveredPoint(engine::Engine& engine, engine::Node& node) {
    if (!node.ActiveInHierarchy()) return std::nullopt;
    const std::optional<engine::Vector2> centre = engine::TapPoint(engine, node);
    if (!centre) return std::nullopt;
    // The centre first; where something lies over it (a HUD widget over a map's plot), the first of a few points
    // around it that a touch there still reaches, as a person's finger finds the uncovered part.
    static constexpr float kRings[] = {0, 12, 24, 48};
    static constexpr float kDirections[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const float ring : kRings)
        for (const auto& [dx, dy] : kDirections) {
            const engine::Vector2 point{centre->x + dx * ring, centre->y + dy * ring};
            const engine::Node* hit = engine.GetInput().Raycast(point).node;
            if (hit && (hit == &node || node.IsAncestorOf(hit))) return point;
            if (ring == 0) break;
        }
    return std::nullopt;
}

bool ClientOnline() {
    const NetworkManager* manager = NetworkManager::Instance();
    return manager && manager->Online();
}

bool ClientGaveUp() {
    const NetworkManager* manager = NetworkManager::Instance();
    return !manager || manager->Suspended();
}

bool TryTap(engine::Engine& engine, const std::string& path) {
    engine::Node* node = engine.Find(path);
    const std::optional<engine::Vector2> at = node ? ReachablePoint(engine, *node) : std::nullopt;
    if (!at) return false;
    engine.GetInput().InjectTouchDown(*at);
    engine.GetInput().InjectTouchUp(*at);
    return true;
}

int RunStartup(const StartupRunOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    for (const auto& dir : {options.builtinDir, options.catalogueDir}) {
        if (!std::filesystem::is_directory(dir, ec)) {
            err << "pawnline: content folder " << dir.string() << " does not exist\n";
            return 1;
        }
    }
    if (!options.serverKey.empty()) {
        try {
            ConnectionSettings settings = ConnectionSettings::Current();
            settings.Key = options.serverKey;
            ConnectionSettings::Set(std::move(settings));
        } catch (const std::exception& e) {
            err << "pawnline: the server key cannot be used: " << e.what() << "\n";
            return 1;
        }
    }
    if (!options.server.empty()) {
        GameConfig::SocketServerList = {options.server};
        ConnectLoadingItem::OpsServerList = {"http://" + options.server + ConnectLoadingItem::ConfigPath};
    }
    engine::EngineOptions engineOptions;
    engineOptions.clock = options.clock ? options.clock : std::make_shared<engine::SteadyClock>();
    engineOptions.resources = std::make_shared<engine::FolderContentStore>(options.builtinDir);
    engineOptions.content = std::make_shared<engine::FolderContentStore>(options.catalogueDir);
    engineOptions.dataFolder = options.dataDir;
    engineOptions.contentFolder = options.catalogueDir;
    if (options.httpBackend) engineOptions.httpBackend = options.httpBackend();
    std::optional<int> code;
    {
        engine::Engine engine(std::move(engineOptions));
        if (options.engineMade) options.engineMade(engine);
        InstallModuleRegistrations();
        Startup::Attach(engine);
        // This machine has no advertisement plug-in: the native stand-in takes its class names once the
        // registrations have put the platform's classes there, reports itself initialised and answers every
        // load and show at once (the show starts and closes), so the ad tower works in the played session.
        engine.BeforeFirstSceneLoad.Add([] {
            platform::AdPluginStandIn::Reset();
            platform::AdPluginStandIn::AutoAnswer = true;
            platform::AdPluginStandIn::ReportInitialized();
            Halvorn::Ads::Android::InstallAdPluginStandIn();
            // Nor has it a store: the stand-in reports the product table's products and pays each purchase at
            // once, so a product bought goes to the game server and is granted.
            StoreStandIn::Install();
        });
        // The steps' notices are static events; the engine's first scene load runs the hook, which would not
        // clear them, so they are subscribed now.
        std::map<std::string, std::string> printedProgress;
        std::vector<std::string> running;  // begun and not complete
        bool allComplete = false;
        auto subscriptions = std::make_tuple(
            LoadingItemBase::BeginEvent.Subscribe([&](LoadingItemBase* step) {
                out << "step " << step->ItemName() << ": begin\n";
                running.push_back(step->ItemName());
            }),
            LoadingItemBase::ProgressChangeEvent.Subscribe([&](LoadingItemBase* step) {
                std::string text = TwoDecimals(step->Progress());
                std::string& last = printedProgress[step->ItemName()];
                if (text == last) return;
                last = text;
                out << "step " << step->ItemName() << ": progress " << text << "\n";
            }),
            LoadingItemBase::CompleteEvent.Subscribe([&](LoadingItemBase* step) {
                out << "step " << step->ItemName() << ": complete\n";
                std::erase(running, step->ItemName());
            }),
            LoadingItemBase::AllCompleteEvent.Subscribe([&] {
                out << "all complete\n";
                allComplete = true;
            }),
            LoadingItemBase::LoadingItemErrorAction.Subscribe([&](const std::string& name, const std::string& error) {
                out << "step " << name << " failed: " << error << "\n";
                code = 1;
            }),
            // A refused login or a connection given up holds its step on a dialogue: headless, the run ends.
            LoginManager::LoginAccountErrorEvent.Subscribe([&](const std::string& status, int64_t) {
                for (const std::string& step : running)
                    out << "step " << step << " failed: login status " << status << "\n";
                code = 1;
            }));

        // What went on the wire ("sent") and what was made without an open connection ("held"), in order.
        std::vector<std::string> traffic;
        auto sentSubscription = ConnectWebSocket::RequestSentEvent.Subscribe(
            [&](const std::string& name) { traffic.push_back("sent " + name); });
        auto heldSubscription = ConnectWebSocket::RequestHeldEvent.Subscribe(
            [&](const std::string& name) { traffic.push_back("held " + name); });
        std::vector<PendingTap> taps;
        if (options.guest) taps.push_back({GuestButtonPath});
        if (options.agree) taps.push_back({AgreeButtonPath});

        engine::SceneOperation scene = engine.LoadScene(kStartScene);
        bool reportedScene = false;
        engine::NodeRef loadingScreen;
        int frame = 0;
        // After the last step the run goes on until the loading screen has gone.
        auto ended = [&] { return code || (allComplete && !loadingScreen); };
        // One frame: the clock, the engine's step, then the test's wait or the pacing.
        auto step = [&] {
            const auto frameStart = std::chrono::steady_clock::now();
            AdvanceClock(engine.Clock(), kFrame);
            engine.Step(kFrame);
            if (options.everyFrame) options.everyFrame(engine);
            if (options.betweenFrames)
                options.betweenFrames(engine);
            else if (options.paced)
                std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
        };
        for (; !ended() && frame < options.maxFrames; ++frame) {
            step();
            if (!reportedScene && scene.IsDone()) {
                reportedScene = true;
                if (scene.Failed()) {
                    err << "pawnline: the start scene " << kStartScene << " cannot be loaded: " << scene.Error()
                        << "\n";
                    code = 1;
                    break;
                }
                out << "scene: " << kStartScene << "\n";
                GameController* controller = GameController::Instance();
                engine::Node* content = controller ? controller->_content.Get() : nullptr;
                if (!content || content->ChildCount() == 0) {
                    err << "pawnline: the start scene opened no loading template\n";
                    code = 1;
                    break;
                }
                loadingScreen = content->Child(0);
            }
            for (PendingTap& tap : taps)
                if (!tap.done && TryTap(engine, tap.path)) {
                    tap.done = true;
                    out << "tap " << tap.path << "\n";
                }
        }
        if (!code && !allComplete) {
            for (const std::string& step : running)
                out << "step " << step << " failed: did not end within " << options.maxFrames << " frames\n";
            err << "pawnline: the loading steps did not end within " << options.maxFrames << " frames\n";
            code = 1;
        } else if (!code && loadingScreen) {
            err << "pawnline: the loading screen was still there " << options.maxFrames << " frames after the start\n";
            code = 1;
        }
        // A connection lost on the way is reopened by the client itself once the game has been entered: the run
        // waits for that as a person would, until the client is online again or has given up (the suspension).
        if (!code && allComplete && !loadingScreen) {
            for (int wait = 0; wait < OnlineWaitFrames && !ClientOnline() && !ClientGaveUp(); ++wait) step();
        }
        if (reportedScene && !scene.Failed()) {
            for (const std::string& line : traffic) out << line << "\n";
            const std::string sceneName = engine.ActiveSceneName();
            std::optional<std::string> screen;
            if (UiManager* ui = UiManager::Instance()) screen = ui->GetActiveViewName(UiLayerEnum::Base);
            const ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
            const bool online = connection && connection->RequestStatus() == RequestStates::Finished;
            out << "ended in scene " << sceneName << ", screen " << screen.value_or("none")
                << (online ? "" : ", offline") << "\n";
            if (!code && (sceneName != EndScene || screen != EndScreen)) {
                err << "pawnline: the start-up ended in scene " << sceneName << " instead of " << EndScene
                    << " with the " << EndScreen << " open\n";
                code = 1;
            } else if (!code && !online) {
                // The city without a connection is no playable end: nothing the player does reaches the server.
                err << "pawnline: the start-up ended in the " << EndScene << " with no open connection\n";
                code = 1;
            }
        }
        sentSubscription.Reset();
        heldSubscription.Reset();
        if (!code && options.inCity) code = options.inCity(engine, step);
        if (!code) code = 0;
        // The process may start again (tests): the statics go back to their start, and what the native side
        // still had to deliver (a purchase a last tap started) goes with this run rather than into the next.
        StaticResetRegistry::ResetAll();
        platform::AndroidHelper::TakeMessages();
    }
    // The engine's end destroyed the connection component, which started the close with 1000 "Bye!": the
    // server hears it before the process goes.
    ConnectWebSocket::FinishClosing(kCloseLimit);
    return *code;
}

}  // namespace app
