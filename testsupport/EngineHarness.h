#pragma once
// A fresh engine per test: a manual clock, a temporary data folder, an in-memory content store and built-in
// resources, seeded random and GUIDs. Frames are stepped by hand; real time moves only with the frames (or
// AdvanceRealTime), so nothing sleeps.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HttpScriptedBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThreadWake.h"
#include "testsupport/TempDir.h"

namespace testsupport {

class EngineHarness {
public:
    struct Options {
        uint32_t randomSeed = 12345u;
        uint64_t guidSeed = 424242u;
        // Web requests go over the network (to a loopback server) instead of the scripted backend.
        bool networkHttp = false;
    };
    EngineHarness();
    explicit EngineHarness(Options options);
    ~EngineHarness();

    engine::Engine& Engine() { return *engine_; }
    engine::ManualClock& Clock() { return *clock_; }
    engine::MemoryContentStore& Content() { return *content_; }
    engine::MemoryContentStore& Resources() { return *resources_; }
    engine::AssetCatalogue& Assets() { return engine_->Assets(); }
    const std::filesystem::path& DataFolder() const { return dataFolder_.Path(); }
    // The scripted HTTP backend that serves the engine's web requests (they complete in the WebRequests slot);
    // an InvalidOperationException under networkHttp.
    engine::HttpScriptedBackend& Http();

    // One frame of `dt` seconds: the manual clock moves by dt first, so real time keeps pace with frames.
    void Step(double dt = kFrame);
    void StepFrames(int frames, double dt = kFrame);
    // Frames of `dt` until `total` seconds have passed.
    void StepSeconds(double total, double dt = kFrame);
    // Steps until the predicate holds (checked before each frame); false after maxFrames frames without. While a
    // loopback server runs, spent frames do not end the wait: it goes on as RunUntilExternal does, until the
    // predicate holds or kLoopbackHangBound (testsupport/LoopbackTraffic.h) passes.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600, double dt = kFrame);
    void AdvanceRealTime(double seconds) { clock_->Advance(seconds); }
    void SetTimeScale(double scale) { engine_->SetTimeScale(scale); }

    // Input for the next frame, aimed at the node at an "a/b" path across the loaded scenes; each throws when
    // no node has that path. A node under a canvas is touched as a person would: Tap touches the centre of its
    // rectangle on the screen through the raycaster, and throws (naming the path of what is hit, or
    // "nothing") unless the hit is the node or inside it; Drag presses at `from`, moves in steps and releases
    // at `to` (screen points; `from` must hit the node likewise). A node under no canvas (it must be active)
    // gets the events directly, as do Press and Release; except a scene object with a 2D collider seen by a
    // collider camera, which is touched through the raycaster like a canvas node, and Press and Release with
    // it: a touch goes down and up at its collider's centre.
    void Tap(std::string_view path);
    void TapAt(engine::Vector2 screen, engine::PointerButton button = engine::PointerButton::Left);
    void Press(std::string_view path);
    void Release(std::string_view path);
    void Drag(std::string_view path, engine::Vector2 from, engine::Vector2 to, int steps = 4);
    void Submit(std::string_view path);
    // Typing into and ending the edit of the input field at the path.
    void TypeText(std::string_view path, std::string text);
    void EndEdit(std::string_view path);
    // The centre of a node's rectangle on the screen (through its canvas's event camera); for a scene object
    // with a 2D collider, its collider's centre through the first collider camera.
    engine::Vector2 ScreenCentre(std::string_view path);
    void BackKey();
    void Focus(bool focused);

    // Catalogue controls by address prefix.
    void SetLatency(std::string prefix, int frames) { Assets().SetLatency(std::move(prefix), frames); }
    void Hold(std::string prefix) { Assets().Hold(std::move(prefix)); }
    void Unhold(std::string_view prefix) { Assets().Unhold(prefix); }
    void Fail(std::string prefix, std::string error = {}) { Assets().FailPrefix(std::move(prefix), std::move(error)); }

    // For loopback tests: steps frames, blocking between them on a condition that other threads signal with
    // NotifyExternal (a signal wakes it at once; without one it steps again after a few milliseconds), until
    // the predicate holds or the real timeout passes (false then). A timeout of a second or more is raised to
    // kLoopbackHangBound, which only a hang reaches; a shorter one checks that nothing comes. The predicate runs
    // on this thread after each frame.
    bool RunUntilExternal(const std::function<bool()>& predicate, std::chrono::milliseconds realTimeout);
    // Thread-safe: wakes RunUntilExternal (call it after pushing work for the main thread).
    void NotifyExternal();

    static constexpr double kFrame = 1.0 / 60.0;

private:
    engine::Node* Target(std::string_view path);
    // The node at the path, active or not; throws when there is none.
    engine::Node* AnyAt(std::string_view path);
    // A scene object under no canvas with a 2D collider (its own or a descendant's): its collider's centre
    // through the first active collider camera; none without either.
    std::optional<engine::Vector2> ColliderScreenPoint(engine::Node* node);
    // Throws unless a touch at `screen` hits `node` or a node inside it.
    void ExpectHit(engine::Node* node, engine::Vector2 screen);

    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::MemoryContentStore> content_;
    std::shared_ptr<engine::MemoryContentStore> resources_;
    TempDir dataFolder_;
    engine::HttpScriptedBackend* http_ = nullptr;  // owned by the engine's web layer
    std::unique_ptr<engine::Engine> engine_;

    std::mutex externalMutex_;
    std::condition_variable externalSignal_;
    uint64_t externalSignals_ = 0;
    engine::MainThreadWaker previousWaker_;
};

}  // namespace testsupport
