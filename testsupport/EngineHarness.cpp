#include "testsupport/EngineHarness.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Web.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/TapPoint.h"
#include "testsupport/LoopbackTraffic.h"

namespace testsupport {
namespace {
// Whether the node (active or not) sits below a canvas component.
bool UnderCanvas(const engine::Node* node) { return engine::IsUnderCanvas(*node); }
}  // namespace

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

EngineHarness::EngineHarness(Options options)
    : clock_(std::make_shared<engine::ManualClock>()),
      content_(std::make_shared<engine::MemoryContentStore>()),
      resources_(std::make_shared<engine::MemoryContentStore>()) {
    engine::EngineOptions o;
    o.clock = clock_;
    o.content = content_;
    o.resources = resources_;
    o.randomSeed = options.randomSeed;
    o.guidSeed = options.guidSeed;
    o.dataFolder = dataFolder_.Path();
    o.contentFolder = dataFolder_.Path() / "content";
    if (options.networkHttp) {
        o.httpBackend = engine::CreateNetworkHttpBackend();
    } else {
        auto http = std::make_unique<engine::HttpScriptedBackend>();
        http_ = http.get();
        o.httpBackend = std::move(http);
    }
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    // Results that arrive on other threads, and work pushed to the main thread from them, wake
    // RunUntilExternal.
    engine_->GetWeb().SetArrivalNotifier([this] { NotifyExternal(); });
    previousWaker_ = engine::SetMainThreadWaker([this] { NotifyExternal(); });
}

EngineHarness::~EngineHarness() {
    engine::SetMainThreadWaker(std::move(previousWaker_));
    engine_.reset();
}

engine::HttpScriptedBackend& EngineHarness::Http() {
    if (!http_) throw InvalidOperationException("The harness sends its web requests over the network.");
    return *http_;
}

void EngineHarness::Step(double dt) {
    clock_->Advance(dt);
    engine_->Step(dt);
}

void EngineHarness::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void EngineHarness::StepSeconds(double total, double dt) {
    // A small tolerance keeps 0.1 + 0.1 + ... from needing an extra frame.
    for (double t = 0; t + 1e-9 < total; t += dt) Step(dt);
}

bool EngineHarness::RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    if (predicate()) return true;
    // The frames are spent. While a loopback server runs, what the predicate waits for may still be on its way
    // (a busy machine can hold the server's or the socket's thread past any number of frames): frames go on,
    // each after the next arrival or a short slice, until it holds or a bound that only a hang reaches.
    if (RunningLoopbackServers() == 0) return false;
    return RunUntilExternal(predicate, kLoopbackHangBound);
}

engine::Node* EngineHarness::Target(std::string_view path) {
    engine::Node* node = engine_->Find(path);
    if (!node) throw KeyNotFoundException("No active node at " + std::string(path));
    return node;
}

engine::Node* EngineHarness::AnyAt(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (engine::Scene* s : engine_->LoadedScenes())
        for (engine::Node* root : s->RootNodes())
            if (root->Name() == first)
                if (engine::Node* n = root->Find(rest)) return n;
    throw KeyNotFoundException("No node at " + std::string(path));
}

engine::Vector2 EngineHarness::ScreenCentre(std::string_view path) {
    engine::Node* node = AnyAt(path);
    if (std::optional<engine::Vector2> point = ColliderScreenPoint(node)) return *point;
    return engine::RectTransformUtility::ScreenCentre(*node);
}

std::optional<engine::Vector2> EngineHarness::ColliderScreenPoint(engine::Node* node) {
    return engine::ColliderScreenPoint(*engine_, *node);
}

void EngineHarness::ExpectHit(engine::Node* node, engine::Vector2 screen) {
    engine::Node* hit = engine_->GetInput().Raycast(screen).node;
    if (hit && (hit == node || node->IsAncestorOf(hit))) return;
    throw InvalidOperationException("Tap on " + node->Path() + " at (" + std::to_string(screen.x) + ", " +
                                    std::to_string(screen.y) + ") hits " + (hit ? hit->Path() : "nothing"));
}

void EngineHarness::Tap(std::string_view path) {
    engine::Node* node = AnyAt(path);
    if (!UnderCanvas(node) && !ColliderScreenPoint(node)) return engine_->GetInput().InjectClick(Target(path));
    engine::Vector2 centre = ScreenCentre(path);
    ExpectHit(node, centre);
    TapAt(centre);
}

void EngineHarness::TapAt(engine::Vector2 screen, engine::PointerButton button) {
    engine_->GetInput().InjectTouchDown(screen, 0, button);
    engine_->GetInput().InjectTouchUp(screen, 0);
}

void EngineHarness::Submit(std::string_view path) { engine_->GetInput().InjectSubmit(Target(path)); }
void EngineHarness::TypeText(std::string_view path, std::string text) {
    engine_->GetInput().InjectText(Target(path), std::move(text));
}
void EngineHarness::EndEdit(std::string_view path) { engine_->GetInput().InjectEndEdit(Target(path)); }
void EngineHarness::Press(std::string_view path) {
    engine::Node* node = AnyAt(path);
    std::optional<engine::Vector2> point = ColliderScreenPoint(node);
    if (!point) return engine_->GetInput().InjectPress(Target(path));
    ExpectHit(node, *point);
    engine_->GetInput().InjectTouchDown(*point, 0);
}
void EngineHarness::Release(std::string_view path) {
    engine::Node* node = AnyAt(path);
    std::optional<engine::Vector2> point = ColliderScreenPoint(node);
    if (!point) return engine_->GetInput().InjectRelease(Target(path));
    engine_->GetInput().InjectTouchUp(*point, 0);
}
void EngineHarness::Drag(std::string_view path, engine::Vector2 from, engine::Vector2 to, int steps) {
    engine::Node* node = AnyAt(path);
    if (!UnderCanvas(node) && !ColliderScreenPoint(node))
        return engine_->GetInput().InjectDrag(Target(path), from, to, steps);
    ExpectHit(node, from);
    auto& in = engine_->GetInput();
    in.InjectTouchDown(from, 0);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        in.InjectTouchMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, 0);
    }
    in.InjectTouchUp(to, 0);
}
void EngineHarness::BackKey() { engine_->GetInput().InjectKeyDown(engine::KeyCode::Back); }
void EngineHarness::Focus(bool focused) { engine_->SetFocus(focused); }

bool EngineHarness::RunUntilExternal(const std::function<bool()>& predicate, std::chrono::milliseconds realTimeout) {
    // Frames keep running while we wait (work queued by a push may need a few frames), but a push wakes the
    // wait at once: between pushes the thread blocks on the condition, at most one slice per frame.
    constexpr auto kSlice = std::chrono::milliseconds(5);
    // A wait of a second or more waits for something that comes, which a busy machine can hold back longer
    // than the caller guessed: it lasts until a bound that only a hang reaches. A shorter one is a check that
    // nothing comes, and keeps its time.
    if (realTimeout >= std::chrono::seconds(1))
        realTimeout = std::max<std::chrono::milliseconds>(realTimeout, kLoopbackHangBound);
    const auto deadline = std::chrono::steady_clock::now() + realTimeout;
    while (true) {
        uint64_t seen;
        {
            std::lock_guard lock(externalMutex_);
            seen = externalSignals_;
        }
        Step();
        if (predicate()) return true;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::unique_lock lock(externalMutex_);
        externalSignal_.wait_until(lock, std::min(deadline, now + kSlice), [&] { return externalSignals_ != seen; });
    }
}

void EngineHarness::NotifyExternal() {
    {
        std::lock_guard lock(externalMutex_);
        ++externalSignals_;
    }
    externalSignal_.notify_all();
}

}  // namespace testsupport
