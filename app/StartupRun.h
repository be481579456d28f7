#pragma once
// The start-up mode of the client: the engine with the built-in resources and the asset catalogue of a content
// folder, the start-up hook, the start scene "Loading" and its loading steps, reported line by line until every
// step is complete and the loading screen has gone, or a step fails. Taps on the account and terms pop-ups go
// through the engine's input as a person's would.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Engine;
class IHttpBackend;
class Node;
}  // namespace engine

namespace app {

// One frame of the run modes: the client's clock moves by it each frame.
inline constexpr double RunFrameSeconds = 1.0 / 60.0;

struct StartupRunOptions {
    std::filesystem::path builtinDir = "content/sample/builtin";      // resources loaded synchronously by path
    std::filesystem::path catalogueDir = "content/sample/catalogue";  // what the asset catalogue serves
    std::filesystem::path dataDir = ".";                              // the application's data folder
    std::shared_ptr<engine::IClock> clock;                            // a steady clock when empty
    // The game server ("host:port"), which also serves the configuration at "/get_config/"; empty: the built-in
    // server list and configuration address.
    std::string server;
    // The connection's scrambling key; empty: the one configured already.
    std::string serverKey;
    // Tap the account pop-up's guest button, and the terms pop-up's agree button, once each is on screen.
    bool guest = false;
    bool agree = false;
    bool paced = true;         // frames at 60 per second of real time; else as fast as they go
    int maxFrames = 60 * 120;  // the run fails when the steps have not ended by then
    // Called after each frame in place of the pacing when set (a test on the manual clock waits there for the
    // loopback server's traffic).
    std::function<void(engine::Engine&)> betweenFrames;
    // Called after each frame besides the pacing (a run that watches what the start-up shows).
    std::function<void(engine::Engine&)> everyFrame;
    // The engine's web backend; the network when empty.
    std::function<std::unique_ptr<engine::IHttpBackend>()> httpBackend;
    // Called once the engine is made, before its first scene (a run that replaces its websockets).
    std::function<void(engine::Engine&)> engineMade;
    // The played session: called once the start-up has ended in the City with a connection open, with the run's
    // frame step; what it returns is the run's exit code.
    std::function<int(engine::Engine&, const std::function<void()>& step)> inCity;
};

// The buttons the run taps, by path from the start scene's root.
inline constexpr const char* GuestButtonPath = "Game/Canvas/Popup/LoginAccountPopupInView/FastGameButton";
inline constexpr const char* AgreeButtonPath = "Game/Canvas/Popup/NewTosPopupView/AgreeButton";
// Where the road ends.
inline constexpr const char* EndScene = "City";
inline constexpr const char* EndScreen = "Hud";

// Frames the run gives the client to come back online after a drop: the client itself gives up (suspends)
// after 90 s of silence, and the margin covers a reconnection and its re-login started just before.
inline constexpr int OnlineWaitFrames = 60 * 120;
// The client's connection is open with no reconnection or re-login running; it has given up once suspended.
bool ClientOnline();
bool ClientGaveUp();

// Prints "scene: Loading", each step's "step <name>: begin", "progress <p>" (when its two-decimal text
// changes) and "complete", each tap ("tap <path>"), "all complete"; once the loading screen has gone (or the
// frames run out) the wire names of the requests made, in order ("sent <name>" for one written to an open
// connection, "held <name>" for one made without), and "ended in scene <scene>, screen <Base-layer screen or
// none>", followed by ", offline" when no connection is open once the client has been given OnlineWaitFrames
// to reconnect (or has given up before). Returns 0 when every step completed and the run
// ends in the City with the "Hud" open and a connection open; 1 when a step fails ("step <name> failed:
// <error>"; a step still running when the frames run out fails with that), the start scene or the loading
// template cannot be opened, it ends elsewhere, or it ends offline. Before it returns, the connection's close
// (1000 "Bye!") is given up to 2 s to reach the server.
int RunStartup(const StartupRunOptions& options, std::ostream& out, std::ostream& err);

// Where a person's touch reaches the node: the centre of a shown node (for a control under a canvas, a usable
// one) when a touch there hits it or a node below it, else the first of a few points around the centre that
// does (the part of it nothing covers); none otherwise.
std::optional<engine::Vector2> ReachablePoint(engine::Engine& engine, engine::Node& node);
// The same point for any shown node, usable or not (a control held rather than clicked says itself whether it
// takes the touch).
std::optional<engine::Vector2> UncoveredPoint(engine::Engine& engine, engine::Node& node);

// Taps the button at `path` as a person would: only once it is on screen, usable, and a touch at its centre
// reaches it (no mask, loading screen or pop-up over it); false otherwise. The touch is handled in the next
// frame's input.
bool TryTap(engine::Engine& engine, const std::string& path);

}  // namespace app
