#include "app/ExploreRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/LockstepFile.h"
#include "app/RoadLines.h"
#include "app/SessionRun.h"
#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Utility.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/settings/BattleSetting.h"
#include "net/AbstractCommand.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Http.h"
#include "platform/engine/Input.h"
#include "platform/engine/LogListener.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Web.h"
#include "platform/engine/WebSocket.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/TapPoint.h"
#include "platform/native/AndroidHelper.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/framework/IView.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/framework/UnreachedScreens.h"

// The sanitizers' death callback (their runtime defines it; a build without one leaves it null).
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace app {

namespace {

// The stuck line a sanitizer's report ends the run with, kept ready after every tap: the dying process only
// writes it out.
char sanitizerLine[1024] = "stuck: a sanitizer report before the first tap\nexplore stuck\n";

void OnSanitizerDeath() {
    const size_t length = std::strlen(sanitizerLine);
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, sanitizerLine, length);
}

constexpr SkippedTap kSkipped[] = {
    {"SwitchServerButton", "the server switch leaves this game server for another"},
    {"SwitchAccountButton", "the account switch logs out and leaves the game"},
    {"LogoutButton", "opens the account deletion"},
    {"CyclePackageCard/BuyButton*", "buys a cycle package in the store, with real money"},
    {"CyclePackageCard/Discount/Use", "buys a cycle package in the store, with real money"},
    {"Sku/Buy", "buys a one-time package in the store, with real money"},
    {"MallChargeItemCard*/Buy", "buys gems in the store, with real money"},
    {"BattleUiPage/Ai", "hands the battle to the client's own fighting, which the exploration's moves would cross"},
};

// Controls that end the place they are on (its other controls gone with it), each tapped only once every
// other control there has been tapped: the last names of its path, as in kSkipped.
constexpr SkippedTap kEnding[] = {
    {"Leave", "leaves the alliance, whose hall's pages then close"},
    {"Kick", "removes the member whose card shows it"},
    {"Delete*", "deletes the mail (or every mail) the place shows"},
    {"Reset", "resets what the place shows to its start"},
    {"Cancel", "undoes the choice the place shows (an exchange's picked piece)"},
    {"Quit", "quits the fight or the tower the place belongs to"},
    {"ReplayQuit", "ends the replay"},
    {"GiveUp", "gives up the fight"},
    {"Logout", "logs the member out of the war"},
    {"Next", "goes on to the next step, which closes the place"},
    {"Back", "goes back out of the place"},
    {"SkipShowProcess", "skips the whole show, the reveal of what it brought among it"},
};

// Controls whose request does what the tap that opened their place asked for: each is tapped again on its place
// opened for another (ActingTaps), as the fight a team page begins is.
constexpr SkippedTap kPerOpening[] = {
    {"Confirm", "confirms what the dialogue was opened for (a research or a craft, the skip of a research or a build)"},
    {"Join", "joins the alliance the pop-up was opened for (one joins at once, another takes an application)"},
};

// Controls tapped before the others of their place, which would change what they show.
constexpr SkippedTap kLeading[] = {
    {"Share", "shares what the page shows, which its other controls change (and then ask to save first)"},
};

// Controls that skip what the place plays by itself: tapped only once the place has been given kSettleFrames to
// go on without them (the first time their place shows them).
constexpr SkippedTap kWaitedOn[] = {
    {"SkipShowProcess", "skips the summon's show, which goes on to the reveal of what it brought by itself"},
};

// Frames (60 a second) the client must stay unchanged and idle before the next tap.
constexpr int kQuietFrames = 20;
// Frames the wait for idleness lasts at most, and the time a screen may stay behind a mask or take no tap
// before it counts as stuck: 10 s.
constexpr int kSettleFrames = 60 * 10;
// Times a control is tapped again because the place it opened was left with controls untapped.
constexpr int kRetaps = 2;
// Times GoBack waits for a screen's own routine without a tap between.
constexpr int kRoutineWaits = 2;
// Screens over one another that leaving a scene closes at most.
constexpr int kMaxDepth = 10;
// Frames a battle may last: 5 minutes of them.
constexpr int kBattleFrames = 60 * 60 * 5;
// Frames a board move is given before the next is chosen (the board is busy until the round settles).
constexpr int kMoveFrames = 10;

// Where the client's clock starts: 2030-01-01T12:00:00Z.
constexpr int64_t kClockStart = 1'893'499'200'000;

constexpr const char* kInputThrow = "Exception in an input handler on ";
constexpr const char* kBattleScene = "Battle";
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kCanvasRoot = "Game/Canvas/";
constexpr const char* kBaseLayer = "Game/Canvas/Base/";
// The native store's purchase call.
constexpr const char* kStorePurchase = "androidPurchase";

// A reply that carries nothing but a status of 0 (and its sequence id): the development server had no answer.
bool OnlyStatus(std::string_view text) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!reply.is_array() || reply.size() < 2 || !reply[1].is_object()) return false;
    for (const auto& [key, value] : reply[1].items())
        if (key != AbstractCommand::StatusString && key != "sequence_id") return false;
    const auto status = reply[1].find(AbstractCommand::StatusString);
    return status != reply[1].end() && AbstractCommand::ReadReplyStatus(*status) == 0;
}

// The transport's send operation with the replies watched: each reply of nothing but a status is counted under
// the command's wire name.
struct ReplyWatch {
    AbstractCommand::ClientRequestMethod inner;
    std::shared_ptr<std::map<std::string, int>> unanswered;

    void operator()(const std::shared_ptr<AbstractCommand>& command, AbstractCommand::ResponseCallback callback) const {
        std::string name;
        try {
            name = command->Name().value_or("automatic command");
        } catch (const std::exception&) {
            name = "unnamed command";
        }
        inner(command, [name, unanswered = unanswered, callback = std::move(callback)](std::string_view reply) {
            if (OnlyStatus(reply)) ++(*unanswered)[name];
            if (callback) callback(reply);
        });
    }
};

// What the client's log said that the report counts: every error line, once a step (the start-up, a tap, the
// back key, a battle's move) however often the step logged it (how often can hang on when a reply arrives),
// and the taps that threw.
struct LogTally {
    std::mutex mutex;
    std::map<std::string, int> errors;  // the steps that logged each line
    std::set<std::string> step;         // the lines of the step under way
    std::vector<std::string> throws;    // since last taken

    void NewStep() {
        std::lock_guard lock(mutex);
        step.clear();
    }
};

// Where the exploration stands: the top screen (its name and node), or the scene when no screen is open.
struct Place {
    std::string key;     // "screen <name>" or "scene <name>"
    std::string screen;  // empty for a scene
    engine::Node* root = nullptr;
    // A full screen, over the scene: where the scene's cameras stay on (a scene's own HUD), its objects are
    // within reach of a touch too.
    bool overScene = false;
};

}  // namespace

bool PressOnly(const engine::Node& node) {
    if (!node.GetComponents<engine::Selectable>().empty() || !node.GetComponents<engine::IDragHandler>().empty())
        return false;
    for (engine::Component* component : node.GetComponents<engine::Component>())
        if (component->IsActiveAndEnabled() && !dynamic_cast<RepeatButton*>(component) &&
            (dynamic_cast<engine::IPointerDownHandler*>(component) ||
             dynamic_cast<engine::IPointerUpHandler*>(component)))
            return true;
    return false;
}

namespace {

// A control a tap works: under a canvas a usable button or toggle, or a control that takes the press; in a scene
// an object whose component takes the click or the touch's release (through its collider).
bool IsClickable(engine::Node& node) {
    if (!engine::IsUnderCanvas(node)) {
        for (engine::Component* component : node.GetComponents<engine::Component>())
            if (component->IsActiveAndEnabled() && (dynamic_cast<engine::IPointerClickHandler*>(component) ||
                                                    dynamic_cast<engine::IPointerUpHandler*>(component)))
                return true;
        return false;
    }
    for (engine::IPointerClickHandler* handler : node.GetComponents<engine::IPointerClickHandler>()) {
        auto* selectable = dynamic_cast<engine::Selectable*>(handler);
        if (selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable() &&
            !dynamic_cast<engine::InputField*>(selectable))
            return true;
    }
    return PressOnly(node);
}

void CollectClickable(engine::Node& node, std::vector<engine::Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (IsClickable(node)) out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectClickable(*node.Child(i), out);
}

// The buttons and toggles shown but not usable (the chosen tab of a row), by their control names.
void CollectLocked(const engine::Engine& engine, engine::Node& node, std::set<std::string>& out) {
    if (!node.ActiveInHierarchy()) return;
    const std::vector<engine::Selectable*> selectables = node.GetComponents<engine::Selectable>();
    if (std::any_of(selectables.begin(), selectables.end(), [](const engine::Selectable* selectable) {
            return selectable->IsActiveAndEnabled() && !selectable->IsInteractable() &&
                   !dynamic_cast<const engine::InputField*>(selectable);
        }))
        out.insert(ControlName(engine, node));
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectLocked(engine, *node.Child(i), out);
}

void CollectHeld(engine::Node& node, std::vector<engine::Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (HoldSeconds(node)) out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectHeld(*node.Child(i), out);
}

// A scene's own objects that take a tap or a hold, the canvases in it left out.
void CollectSceneObjects(engine::Node& node, std::vector<engine::Node*>& clickable, std::vector<engine::Node*>& held) {
    if (!node.ActiveInHierarchy() || node.GetComponent<engine::Canvas>()) return;
    if (IsClickable(node)) clickable.push_back(&node);
    if (HoldSeconds(node)) held.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectSceneObjects(*node.Child(i), clickable, held);
}

// A held control is listed by its path with this suffix.
constexpr std::string_view kHeldSuffix = " (held)";

// Whether the node's path ends in the pattern's names ("a/b"; a name ending in "*" is a prefix).
bool PathEndsIn(const engine::Node& node, std::string_view pattern) {
    const engine::Node* at = &node;
    while (!pattern.empty()) {
        if (!at) return false;
        const size_t slash = pattern.rfind('/');
        std::string_view name = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
        pattern = slash == std::string_view::npos ? std::string_view() : pattern.substr(0, slash);
        if (name.ends_with('*')) {
            if (!at->Name().starts_with(name.substr(0, name.size() - 1))) return false;
        } else if (at->Name() != name) {
            return false;
        }
        at = at->Parent();
    }
    return true;
}

// Whether the path ("a/b/c") ends in the pattern's names, as PathEndsIn.
bool PathTextEndsIn(std::string_view path, std::string_view pattern) {
    while (!pattern.empty()) {
        if (path.empty()) return false;
        const size_t slash = pattern.rfind('/'), at = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
        const std::string_view part = at == std::string_view::npos ? path : path.substr(at + 1);
        if (name.ends_with('*') ? !part.starts_with(name.substr(0, name.size() - 1)) : part != name) return false;
        pattern = slash == std::string_view::npos ? std::string_view() : pattern.substr(0, slash);
        path = at == std::string_view::npos ? std::string_view() : path.substr(0, at);
    }
    return true;
}

const SkippedTap* Skipped(const engine::Node& node) {
    for (const SkippedTap& skip : kSkipped)
        if (PathEndsIn(node, skip.name)) return &skip;
    return nullptr;
}

// Controls of one name but for its number, side by side, that are told apart (a few tabs, a dialogue's
// answers); more of them are the rows of one list.
constexpr size_t kFewAlike = 6;

// The name with each run of digits as "#".
std::string NumbersAsHash(std::string_view name) {
    std::string shape;
    for (const char c : name) {
        if (c < '0' || c > '9')
            shape += c;
        else if (shape.empty() || shape.back() != '#')
            shape += '#';
    }
    return shape;
}

// Whether the node stands beside at most kFewAlike shown nodes of its name but for the number (itself counted):
// a menu that shows a few of its buttons keeps them apart.
bool FewAlike(const engine::Node& node) {
    const engine::Node* parent = node.Parent();
    if (!parent) return true;
    const std::string shape = NumbersAsHash(node.Name());
    size_t alike = 0;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const engine::Node* sibling = parent->Child(i);
        alike += sibling == &node || (sibling->ActiveSelf() && NumbersAsHash(sibling->Name()) == shape);
    }
    return alike <= kFewAlike;
}

// The shown nodes at the path ("a/b/c"), in the order of the hierarchy: more than one where nodes of one name
// stand side by side on it.
void CollectTwins(engine::Node& node, std::string_view rest, std::vector<engine::Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (rest.empty()) {
        out.push_back(&node);
        return;
    }
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i)->Name() == name) CollectTwins(*node.Child(i), below, out);
}

std::vector<engine::Node*> Twins(const engine::Engine& engine, std::string_view path) {
    std::vector<engine::Node*> out;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (engine::Scene* scene : engine.LoadedScenes())
        for (engine::Node* root : scene->RootNodes())
            if (root->Name() == first) CollectTwins(*root, rest, out);
    return out;
}

// A control's name split into its path and its place among the nodes of that path (0 when it has none).
std::pair<std::string_view, size_t> SplitTwin(std::string_view control) {
    if (!control.ends_with(']')) return {control, 0};
    const size_t open = control.rfind(" [");
    if (open == std::string_view::npos || open + 3 > control.size() - 1) return {control, 0};
    size_t index = 0;
    for (const char c : control.substr(open + 2, control.size() - open - 3)) {
        if (c < '0' || c > '9') return {control, 0};
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return {control.substr(0, open), index};
}

// The shown nodes of the node's name beside it or beside the nearest node above it that has any (the cards of a
// grid, when the control is a card's button): itself counted.
size_t TwinCount(const engine::Node& node) {
    for (const engine::Node* at = &node; at && at->Parent(); at = at->Parent()) {
        size_t alike = 0;
        for (size_t i = 0; i < at->Parent()->ChildCount(); ++i) {
            const engine::Node* sibling = at->Parent()->Child(i);
            alike += sibling == at || (sibling->ActiveSelf() && sibling->Name() == at->Name());
        }
        if (alike > 1) return alike;
    }
    return 1;
}

// What reaches the client from outside (a websocket's events, a web request's result) is held here as it comes
// and handed on only between frames, in the order it came: a frame then never sees an answer that happened to
// come quickly, and the next one sees every answer the last one asked for. The counts tell the lockstep what
// is still under way.
class InboundGate {
public:
    struct Counts {
        uint64_t written = 0;   // websocket messages the client sent
        uint64_t received = 0;  // websocket messages that came from the server
        int connecting = 0;     // connects whose outcome has not come
        int web = 0;            // web requests whose result has not come
    };

    // Any thread. A message counts as received, an outcome or a result as settling its connect or request.
    void Hold(std::function<void()> delivery, bool message, bool connect, bool web) {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(delivery));
        counts_.received += message ? 1 : 0;
        counts_.connecting -= connect ? 1 : 0;
        counts_.web -= web ? 1 : 0;
    }
    void Written() {
        Change([](Counts& c) { ++c.written; });
    }
    void Connecting(int change) {
        Change([change](Counts& c) { c.connecting += change; });
    }
    void Requested(int change) {
        Change([change](Counts& c) { c.web += change; });
    }

    // Main thread, between frames: hands on what is held once `ready` accepts the counts (checked with them,
    // so nothing counted is left behind); false when it does not.
    bool Release(const std::function<bool(const Counts&)>& ready) {
        std::vector<std::function<void()>> deliveries;
        {
            std::lock_guard lock(mutex_);
            if (!ready(counts_)) return false;
            deliveries.swap(held_);
        }
        for (const std::function<void()>& delivery : deliveries) delivery();
        return true;
    }
    // Hands on what is held whatever is under way (once the lockstep has given up waiting).
    void ReleaseAll() {
        Release([](const Counts&) { return true; });
    }

private:
    void Change(const std::function<void(Counts&)>& change) {
        std::lock_guard lock(mutex_);
        change(counts_);
    }

    std::mutex mutex_;
    Counts counts_;
    std::vector<std::function<void()>> held_;
};

// The network's websocket with its events held at the gate.
class GatedWebSocket final : public engine::IWebSocket {
public:
    explicit GatedWebSocket(std::shared_ptr<InboundGate> gate)
        : gate_(std::move(gate)), inner_(engine::CreateNetworkWebSocket()) {
        // The first outcome of a connect settles it, once.
        auto settled = [connecting = connecting_] { return connecting->exchange(false); };
        auto handlers = handlers_;
        Handlers routed;
        routed.onOpen = [gate = gate_, handlers, settled] {
            Hold(
                *gate, handlers,
                [](const Handlers& h) {
                    if (h.onOpen) h.onOpen();
                },
                false, settled());
        };
        routed.onMessage = [gate = gate_, handlers](const engine::WebSocketMessage& message) {
            Hold(
                *gate, handlers,
                [message](const Handlers& h) {
                    if (h.onMessage) h.onMessage(message);
                },
                true, false);
        };
        routed.onClose = [gate = gate_, handlers, settled](uint16_t code, const std::string& reason) {
            Hold(
                *gate, handlers,
                [code, reason](const Handlers& h) {
                    if (h.onClose) h.onClose(code, reason);
                },
                false, settled());
        };
        routed.onError = [gate = gate_, handlers, settled](const std::string& text) {
            Hold(
                *gate, handlers,
                [text](const Handlers& h) {
                    if (h.onError) h.onError(text);
                },
                false, settled());
        };
        inner_->SetHandlers(std::move(routed));
    }
    ~GatedWebSocket() override {
        ClearHandlers();
        inner_.reset();
        if (connecting_->exchange(false)) gate_->Connecting(-1);
    }

    void SetHandlers(Handlers handlers) override {
        std::lock_guard lock(handlers_->mutex);
        handlers_->handlers = std::move(handlers);
    }
    void ClearHandlers() override { SetHandlers({}); }
    void ConnectAsync(const std::string& host, uint16_t port, const std::string& path) override {
        Connecting();
        inner_->ConnectAsync(host, port, path);
    }
    void ConnectSecureAsync(const std::string& host, uint16_t port, const std::string& path) override {
        Connecting();
        inner_->ConnectSecureAsync(host, port, path);
    }
    bool Send(std::vector<uint8_t> bytes) override { return Written(inner_->Send(std::move(bytes))); }
    bool SendText(std::string text) override { return Written(inner_->SendText(std::move(text))); }
    void CloseAsync(uint16_t code, const std::string& reason) override { inner_->CloseAsync(code, reason); }
    void CloseNow(uint16_t code, const std::string& reason) override { inner_->CloseNow(code, reason); }
    engine::WebSocketState State() const override { return inner_->State(); }

private:
    struct Box {
        std::mutex mutex;
        Handlers handlers;
    };

    // The event goes to the handlers set when it is handed on (none once they are cleared).
    static void Hold(InboundGate& gate, const std::shared_ptr<Box>& box, std::function<void(const Handlers&)> call,
                     bool message, bool connect) {
        gate.Hold(
            [box, call = std::move(call)] {
                Handlers handlers;
                {
                    std::lock_guard lock(box->mutex);
                    handlers = box->handlers;
                }
                call(handlers);
            },
            message, connect, false);
    }
    void Connecting() {
        if (!connecting_->exchange(true)) gate_->Connecting(1);
    }
    bool Written(bool sent) {
        if (sent) gate_->Written();
        return sent;
    }

    std::shared_ptr<InboundGate> gate_;
    std::shared_ptr<Box> handlers_ = std::make_shared<Box>();
    std::shared_ptr<std::atomic<bool>> connecting_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<engine::IWebSocket> inner_;
};

// The network's web backend with its results held at the gate.
class GatedHttpBackend final : public engine::IHttpBackend {
public:
    explicit GatedHttpBackend(std::shared_ptr<InboundGate> gate)
        : gate_(std::move(gate)), inner_(engine::CreateNetworkHttpBackend()) {}

    void Send(const engine::HttpRequest& request, Completion done) override {
        gate_->Requested(1);
        try {
            inner_->Send(request, [gate = gate_, done = std::move(done)](engine::HttpResult result) {
                gate->Hold([done, result = std::move(result)] { done(result); }, false, false, true);
            });
        } catch (...) {
            gate_->Requested(-1);
            throw;
        }
    }

private:
    std::shared_ptr<InboundGate> gate_;
    std::unique_ptr<engine::IHttpBackend> inner_;
};

// The exploration's side of the lockstep: after each frame it waits (in real time, up to LockstepHangSeconds)
// until the server has handled every message the client wrote, every message the server sent has come, every
// connect has its outcome and every web request its result; it hands them on to the client and writes the
// client's clock for the server. Each frame thus sees exactly what the frames before it asked for.
class Lockstep {
public:
    explicit Lockstep(std::shared_ptr<LockstepFile> file) : file_(std::move(file)) {}

    const std::shared_ptr<InboundGate>& Gate() const { return gate_; }

    void AfterFrame(engine::Engine& engine) {
        if (hung_.empty())
            Wait();
        else
            gate_->ReleaseAll();
        file_->SetClientMilliseconds(std::llround(engine.Clock().RealtimeSeconds() * 1000.0));
    }
    // What the server did not answer within the limit; empty while it keeps up.
    const std::string& Hung() const { return hung_; }

private:
    static std::string Awaited(const InboundGate::Counts& counts, const LockstepFile::Traffic& traffic) {
        if (counts.written > traffic.fromClient || traffic.busy > 0)
            return "the server to handle " +
                   std::to_string(counts.written - std::min(counts.written, traffic.fromClient)) + " messages";
        if (traffic.toClient > counts.received)
            return "the client to receive " + std::to_string(traffic.toClient - counts.received) + " messages";
        if (counts.connecting > 0) return "a connection to open";
        if (counts.web > 0) return std::to_string(counts.web) + " web requests to be answered";
        return {};
    }

    void Wait() {
        const auto start = std::chrono::steady_clock::now();
        std::string awaited;
        while (!gate_->Release([&](const InboundGate::Counts& counts) {
            awaited = Awaited(counts, file_->ServerTraffic());
            return awaited.empty();
        })) {
            if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(LockstepHangSeconds)) {
                hung_ = "waited " + std::to_string(LockstepHangSeconds) + " s of real time for " + awaited;
                gate_->ReleaseAll();
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    std::shared_ptr<LockstepFile> file_;
    std::shared_ptr<InboundGate> gate_ = std::make_shared<InboundGate>();
    std::string hung_;
};

using ScreenNames = std::set<std::string, std::less<>>;

// The registered screens open and shown now, added to `reached`.
void NoteShownScreens(ScreenNames& reached) {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    for (const ScreenEntry& entry : ScreenRegistry::Entries()) {
        if (reached.contains(entry.name)) continue;
        const IView* view = ui->GetInStackUi(entry.name);
        if (view && view->ViewObject() && view->ViewObject()->ActiveInHierarchy())
            reached.insert(std::string(entry.name));
    }
    // A registered screen a page shows in a layer by itself, outside the stacks (a battle's unit float).
    for (const UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup}) {
        const engine::Node* root = UiLayer::GetUiLayerRectTransformByLayer(layer);
        if (!root || !root->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            const engine::Node* child = root->Child(i);
            if (!child->ActiveInHierarchy()) continue;
            for (const IView* view : child->GetComponents<IView>())
                if (std::string name = view->ViewName(); !reached.contains(name) && ScreenRegistry::Find(name))
                    reached.insert(std::move(name));
        }
    }
}

class Explorer {
public:
    Explorer(engine::Engine& engine, const std::function<void()>& step, std::ostream& out,
             const ExploreOptions& options, LogTally& log, std::shared_ptr<std::map<std::string, int>> unanswered,
             const Lockstep* lockstep, ScreenNames startupScreens)
        : engine_(engine),
          step_(step),
          out_(out),
          options_(options),
          log_(log),
          unanswered_(std::move(unanswered)),
          lockstep_(lockstep),
          lines_(engine, out),
          reached_(std::move(startupScreens)) {
        Note();
    }

    int Run() {
        if (!NoteHang()) Explore();
        Report();
        return stuck_.empty() ? 0 : 1;
    }

private:
    // One frame, and what it changed. False once the run cannot go on.
    bool Frame() {
        if (fatal_) return false;
        try {
            step_();
        } catch (const std::exception& error) {
            Stuck("a frame threw on " + Top().key + ": " + error.what());
            return false;
        }
        lines_.Observe();
        Note();
        out_.flush();
        if (NoteHang()) return false;
        if (engine_.GetApplication().QuitRequested()) {
            Stuck("the client quit after " + LastTap());
            return false;
        }
        return !fatal_;
    }

    // After each frame: the transport watched, the scenes and screens reached, the taps that threw.
    void Note() {
        if (AbstractCommand::RequestMethod && !AbstractCommand::RequestMethod.target<ReplyWatch>())
            AbstractCommand::RequestMethod = ReplyWatch{std::move(AbstractCommand::RequestMethod), unanswered_};
        const std::string scene = engine_.ActiveSceneName();
        if (!scene.empty() && scenesSeen_.insert(scene).second) scenes_.push_back(scene);
        NoteShownScreens(reached_);
        if (const std::optional<std::string> error = lines_.ShownErrorScreen())
            if (ScreenRegistry::Find(*error)) reached_.insert(*error);
        std::vector<std::string> throws;
        {
            std::lock_guard lock(log_.mutex);
            throws.swap(log_.throws);
        }
        for (const std::string& text : throws) Stuck(LastTap() + " threw: " + text);
        NotePurchases();
    }

    // A server that stopped answering ends the run stuck.
    bool NoteHang() {
        if (!lockstep_ || lockstep_->Hung().empty()) return false;
        Stuck("the lockstep " + lockstep_->Hung() + " after " + LastTap());
        return true;
    }

    std::string LastTap() const { return lastTap_.empty() ? "no tap" : "the tap of " + lastTap_ + " on " + lastPlace_; }

    void Stuck(const std::string& what) {
        out_ << "stuck: " << what << "\n";
        stuck_.push_back(what);
        fatal_ = true;
    }

    Place Top() const {
        if (const std::optional<std::string> error = lines_.ShownErrorScreen())
            return {"screen " + *error, *error, engine_.Find("Game/Canvas/Error/" + *error)};
        if (UiManager* ui = UiManager::Instance())
            for (UiLayerEnum layer : {UiLayerEnum::Popup, UiLayerEnum::Normal})
                if (const std::optional<std::string> name = ui->GetActiveViewName(layer)) {
                    const IView* view = ui->GetInStackUi(*name);
                    return {"screen " + *name, *name, view ? view->ViewObject() : nullptr,
                            layer == UiLayerEnum::Normal};
                }
        return {"scene " + engine_.ActiveSceneName(), "", nullptr};
    }

    static uint64_t ShownCount(const std::string& screen) {
        const UiManager* ui = UiManager::Instance();
        return ui ? ui->ShownCount(screen) : 0;
    }

    bool MaskShown() const {
        UiManager* ui = UiManager::Instance();
        if (!ui) return false;
        const CommonMask* mask = ui->CommonMask();
        if (mask && mask->GetNode() && mask->GetNode()->ActiveInHierarchy()) return true;
        const engine::Node* waiting = ui->AsynchronousWaitingMask.Get();
        return waiting && waiting->ActiveInHierarchy();
    }

    // Something the client is still doing: a scene or screen loading, a reply awaited, a tween running, a mask.
    bool Busy() const {
        if (engine_.ActiveSceneName() == kLoadingScene) return true;
        if (UiManager* ui = UiManager::Instance(); ui && ui->InLoadingViewCount() > 0) return true;
        if (const ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
            connection && connection->PendingReplyCount() > 0)
            return true;
        if (const engine::TweenRunner* tweens = engine::TweenRunner::Find(engine_); tweens && tweens->ActiveCount() > 0)
            return true;
        return MaskShown() || CloseHeld();
    }

    // The top screen's close button is shown but locked (a screen locks it while an action of its own plays
    // out, its routine waiting on time): the screen is not ready for the next tap, nor to be left, until it
    // is unlocked.
    bool CloseHeld() const {
        const Place place = Top();
        return place.root && !CloseControl(*place.root) && LockedClose(*place.root);
    }
    static bool LockedClose(const engine::Node& node) {
        if (!node.ActiveInHierarchy()) return false;
        if (node.Name() == "CloseButton" || node.Name() == "Close")
            if (const auto* button = node.GetComponent<engine::Selectable>(); button && !button->IsInteractable())
                return true;
        for (size_t i = 0; i < node.ChildCount(); ++i)
            if (LockedClose(*node.Child(i))) return true;
        return false;
    }

    // What a change of the client shows in: the scene, the top screens, the routines alive.
    std::string Signature() const {
        std::string signature =
            engine_.ActiveSceneName() + "|" + Top().key + "|" + std::to_string(engine_.RoutineCount());
        if (UiManager* ui = UiManager::Instance())
            signature +=
                "|" + std::to_string(ui->NormalLayerViewCount()) + "|" + std::to_string(ui->PopupLayerViewCount());
        return signature;
    }

    // Steps frames until the client is idle and unchanged for kQuietFrames frames; false when kSettleFrames
    // pass first (or the run cannot go on).
    bool Settle() {
        std::string last;
        for (int i = 0, quiet = 0; i < kSettleFrames; ++i) {
            const std::string signature = Signature();
            quiet = !Busy() && signature == last ? quiet + 1 : 0;
            if (quiet >= kQuietFrames) return true;
            last = signature;
            if (!Frame()) return false;
        }
        return false;
    }

    // The controls a touch reaches now, by path: those of the top screen, or anywhere when there is none (or
    // none of the screen's is reached, something else being over it).
    // Held controls come as their path with kHeldSuffix, beside their taps.
    std::vector<std::string> Controls(const Place& place) {
        std::vector<engine::Node*> nodes, held;
        auto collect = [&](bool everywhere, bool sceneOnly) {
            nodes.clear();
            held.clear();
            if (sceneOnly) {
                for (engine::Scene* scene : engine_.LoadedScenes())
                    for (engine::Node* root : scene->RootNodes()) CollectSceneObjects(*root, nodes, held);
            } else if (!everywhere && place.root) {
                CollectClickable(*place.root, nodes);
                CollectHeld(*place.root, held);
            } else {
                for (engine::Scene* scene : engine_.LoadedScenes())
                    for (engine::Node* root : scene->RootNodes()) {
                        CollectClickable(*root, nodes);
                        CollectHeld(*root, held);
                    }
            }
            std::vector<std::string> paths;
            auto add = [&](engine::Node* node, std::string_view suffix) {
                if (Skipped(*node)) return;
                const bool usable = suffix.empty() && !(engine::IsUnderCanvas(*node) && PressOnly(*node));
                if (!(usable ? ReachablePoint(engine_, *node) : UncoveredPoint(engine_, *node))) return;
                paths.push_back(ControlName(engine_, *node) + std::string(suffix));
            };
            for (engine::Node* node : nodes) add(node, {});
            for (engine::Node* node : held) add(node, kHeldSuffix);
            std::sort(paths.begin(), paths.end());
            paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
            // In a scene its own objects come before the HUD's buttons over it, which may lead to another scene.
            if (!place.root)
                std::stable_partition(paths.begin(), paths.end(),
                                      [](const std::string& path) { return !path.starts_with(kCanvasRoot); });
            return paths;
        };
        std::vector<std::string> paths = collect(false, false);
        // A float shown over the place (a message's player menu, a tip) takes the touches it covers: its controls
        // first.
        std::vector<std::string> floats = FloatControls(place);
        shownFloats_ = floats;
        if (!floats.empty()) {
            std::erase_if(paths, [&floats](const std::string& path) {
                return std::find(floats.begin(), floats.end(), path) != floats.end();
            });
            paths.insert(paths.begin(), floats.begin(), floats.end());
        }
        if (paths.empty() && place.root) return collect(true, false);
        // Over a scene that a touch still reaches (its HUD), the scene's own objects first, as in the scene.
        if (place.overScene) {
            std::vector<std::string> scene = collect(true, true);
            paths.insert(paths.begin(), scene.begin(), scene.end());
        }
        return paths;
    }

    // A tap on a usable control where a touch reaches it, as TryTap makes it, on the control of the name.
    bool Click(const std::string& control) {
        engine::Node* node = FindControl(engine_, control);
        const std::optional<engine::Vector2> at = node ? ReachablePoint(engine_, *node) : std::nullopt;
        if (!at) return false;
        engine_.GetInput().InjectTouchDown(*at);
        engine_.GetInput().InjectTouchUp(*at);
        return true;
    }

    // A tap on a press-only control (PressOnly) where a touch reaches it.
    bool Press(const std::string& path) {
        engine::Node* node = FindControl(engine_, path);
        const std::optional<engine::Vector2> at =
            node && engine::IsUnderCanvas(*node) && PressOnly(*node) ? UncoveredPoint(engine_, *node) : std::nullopt;
        if (!at) return false;
        engine_.GetInput().InjectTouchDown(*at);
        engine_.GetInput().InjectTouchUp(*at);
        return true;
    }

    // The order of a place's controls by kind: the others, press-only controls (their tips), tabs (a tab changes
    // what the place shows: the page it leaves is explored first), a list's row tapped on its own (RowProbes: what
    // it opens may change the place, a member made the alliance's leader), what ends the place.
    int LateRank(const Place& place, const std::string& control) const {
        if (EndsPlace(control)) return 4;
        if (RowOwnTap(place, control)) return 3;
        const engine::Node* node = IsHeld(control) ? nullptr : FindControl(engine_, control);
        if (node && node->GetComponent<QelToggleButton>()) return 2;
        return node && engine::IsUnderCanvas(*node) && PressOnly(*node) ? 1 : 0;
    }

    // A row whose list's tap is made, tapped now for RowProbes' sake.
    bool RowOwnTap(const Place& place, const std::string& control) const {
        const std::string placeKey = PlaceTapKey(place, control);
        return tapped_.contains(acting_.Key(ModalKey(place, placeKey), OpenedFor(place))) &&
               rowProbes_.Worth(placeKey, RowOf(control));
    }

    // The controls of what the pop-up layer shows over the place outside the screen stacks (a float a screen
    // shows beside a tapped element), in path order.
    std::vector<std::string> FloatControls(const Place& place) {
        std::vector<std::string> paths;
        engine::Node* popup = UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Popup);
        const UiManager* ui = UiManager::Instance();
        if (!popup || !ui || !popup->ActiveInHierarchy()) return paths;
        const bool overPopup = place.root && place.root->Parent() == popup;
        const size_t from = overPopup ? static_cast<size_t>(place.root->SiblingIndex()) + 1 : 0;
        for (size_t i = from; i < popup->ChildCount(); ++i) {
            engine::Node* child = popup->Child(i);
            if (child == place.root || !child->ActiveInHierarchy()) continue;
            const std::vector<IView*> views = child->GetComponents<IView>();
            if (std::any_of(views.begin(), views.end(),
                            [ui](IView* view) { return ui->GetInStackUi(view->ViewName()) == view; }))
                continue;
            std::vector<engine::Node*> nodes;
            CollectClickable(*child, nodes);
            for (engine::Node* node : nodes) {
                if (!Skipped(*node) && ReachablePoint(engine_, *node)) paths.push_back(ControlName(engine_, *node));
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    static bool IsHeld(std::string_view control) { return control.ends_with(kHeldSuffix); }
    static std::string_view ControlPath(std::string_view control) {
        return IsHeld(control) ? control.substr(0, control.size() - kHeldSuffix.size()) : control;
    }

    // Taps the control, or holds it (a held control) until its hold handler has fired: the finger stays down
    // for the time the handler reads, and two frames more.
    bool Tap(const std::string& control, const Place& place) {
        const std::string path(ControlPath(control));
        std::optional<engine::Vector2> heldAt;
        int holdFrames = 0;
        if (IsHeld(control)) {
            engine::Node* node = FindControl(engine_, path);
            const std::optional<double> seconds = node ? HoldSeconds(*node) : std::nullopt;
            if (!seconds || !(heldAt = UncoveredPoint(engine_, *node))) return false;
            holdFrames = static_cast<int>(std::ceil(*seconds * 60.0)) + 2;
            engine_.GetInput().InjectTouchDown(*heldAt);
        } else if (!Click(path) && !Press(path)) {
            return false;
        }
        lastMade_ = std::exchange(nextMade_, {});
        if (!path.starts_with(kCanvasRoot)) lastSceneTap_ = path;
        log_.NewStep();
        out_ << (heldAt ? "hold " : "tap ") << path << "\n";
        ++taps_;
        waitsWithoutTap_ = 0;
        lastTap_ = control;
        lastPlace_ = place.key;
        std::snprintf(sanitizerLine, sizeof sanitizerLine, "stuck: a sanitizer report after %s\nexplore stuck\n",
                      LastTap().c_str());
        for (int i = 0; i < holdFrames; ++i)
            if (!Frame()) return false;
        if (heldAt) engine_.GetInput().InjectTouchUp(*heldAt);
        return Frame();
    }

    // A purchase that reached the store since the last look: the tap before it belongs in the skip list.
    void NotePurchases() {
        const size_t purchases = platform::AndroidHelper::CallCount(kStorePurchase);
        if (purchases > purchases_) purchaseTaps_.push_back(LastTap());
        purchases_ = purchases;
    }

    void BackKey() {
        lastMade_ = {};
        log_.NewStep();
        out_ << "key back\n";
        engine_.GetInput().InjectKeyDown(engine::KeyCode::Back);
        if (!Frame()) return;
        engine_.GetInput().InjectKeyUp(engine::KeyCode::Back);
        Frame();
    }

    // Leaves the place the way a person does: the close button, else the back key, else (a dialogue that only
    // its answers close) its controls in turn. False (stuck) when it stays.
    bool GoBack(const Place& place) {
        if (!place.root) return LeaveScene(place);
        // Left when another place is on top, or when the screen was shown anew (a pop-up that its close fills
        // with the next rewards is the next pop-up, not the one that stayed).
        const uint64_t shown = ShownCount(place.screen);
        const auto left = [&] { return fatal_ || Top().key != place.key || ShownCount(place.screen) != shown; };
        const engine::Node* close = place.root ? CloseControl(*place.root) : nullptr;
        if (close && Tap(ControlName(engine_, *close), place)) {
            Settle();
            if (left()) return !fatal_;
        }
        if (fatal_) return false;
        // A back key may only step back within the screen (out of a hero's full view, a side panel): pressed
        // again while it changes what the screen offers.
        for (int i = 0; i < kMaxDepth; ++i) {
            const std::vector<std::string> before = Controls(place);
            BackKey();
            Settle();
            if (left()) return !fatal_;
            if (Controls(place) == before) break;
        }
        const std::vector<std::string> controls = Controls(place);
        for (const std::string& path : controls) {
            if (!Tap(path, place)) continue;
            Settle();
            if (left()) return !fatal_;
        }
        // A screen whose own routine plays out with its controls hidden or locked (a march on the map before the
        // fight it leads to): waited on as a person waits, until it goes or offers other controls (a few times
        // without a tap between, so a screen whose controls only flicker ends stuck).
        for (int i = 1; i <= kSettleFrames && waitsWithoutTap_ < kRoutineWaits; ++i) {
            if (!Frame()) return false;
            if (left()) return true;
            if (i % kQuietFrames == 0 && Controls(place) != controls) {
                ++waitsWithoutTap_;
                return true;
            }
        }
        Stuck(place.key + " cannot be left: neither " + (close ? "its close button, " : "") +
              "the back key nor any of its controls closes it");
        return false;
    }

    // Leaves a scene the way a person does: the back key, else its controls in turn (the HUD's scene buttons
    // among them), each screen a tap opens over the scene closed again first.
    bool LeaveScene(const Place& place) {
        const std::string scene = engine_.ActiveSceneName();
        auto left = [&] { return fatal_ || engine_.ActiveSceneName() != scene; };
        auto closeOver = [&] {
            for (int i = 0; i < kMaxDepth && !left() && Top().root; ++i)
                if (!GoBack(Top())) return false;
            return !fatal_;
        };
        BackKey();
        Settle();
        if (left()) return !fatal_;
        if (!closeOver()) return false;
        for (const std::string& path : Controls(place)) {
            if (!Tap(path, place)) continue;
            Settle();
            if (left()) return !fatal_;
            if (!closeOver()) return false;
        }
        Stuck(place.key + " cannot be left: neither the back key nor any of its controls leaves it");
        return false;
    }

    // The battle is fought with the client's own search choosing the moves, as the played session fights it.
    // A timed fight that runs out (a boss's) ends without a winner.
    bool Battling() const {
        if (engine_.ActiveSceneName() != kBattleScene || !GateView::Instance()) return false;
        const FightData& fight = AbstractBattleCommand::FightData();
        return !fight.GetUserWin().has_value() && !fight.BattleHasEnd;
    }

    void Fight() {
        const double timeScale = engine_.TimeScale();
        if (const int32_t rate = Attacker::BattleSetting().SpeedUpRate; rate > 0) engine_.SetTimeScale(rate / 10000.0);
        int frames = 0;
        bool over = false;
        while (frames < kBattleFrames && Battling()) {
            // A screen over the board (a level-up the last fight's rewards brought, a rule a tap opened) is the
            // exploration's next place: explored and closed, then the fight goes on.
            if ((over = Top().root != nullptr)) break;
            if (TapBattleControl()) {
                ++frames;
            } else {
                std::string untouchable;
                if (const std::optional<std::string> move = PlayBoardMove(engine_, &untouchable)) {
                    log_.NewStep();
                    out_ << *move << "\n";
                    for (int i = 0; i < kMoveFrames && Frame(); ++i) ++frames;
                } else if (!untouchable.empty()) {
                    Stuck("the battle on " + Top().key + ": " + untouchable);
                } else {
                    Frame();
                    ++frames;
                }
            }
            if (fatal_) break;
        }
        if (!fatal_ && !over && Battling())
            Stuck("the battle did not end within " + std::to_string(kBattleFrames) + " frames");
        engine_.SetTimeScale(timeScale);
    }

    // The battle's own controls over the board (its rules, its skills, the quit), each tapped once in the
    // first battle outside a tutorial that shows it, before the next move: true when one was tapped.
    bool TapBattleControl() {
        if (TutorialManager::ForcedGuiding() || TutorialManager::IsGuiding) return false;
        const Place place = Top();
        std::vector<std::string> controls = Controls(place);
        std::stable_partition(controls.begin(), controls.end(),
                              [](const std::string& path) { return !EndsPlace(path); });
        for (const std::string& path : controls) {
            // Its pawns' and enemies' holds (their information) too.
            if (!(path.starts_with(kCanvasRoot) || IsHeld(path)) || !Untapped(place, path)) continue;
            MarkTapped(place, path);
            if (Tap(path, place)) {
                Settle();
                return true;
            }
        }
        return false;
    }

    // Every button of the screen throws when clicked (the fault report's self-test).
    void PlantThrow(const Place& place) {
        if (options_.plantThrowOn.empty() || place.screen != options_.plantThrowOn || !place.root || planted_) return;
        planted_ = true;
        std::vector<engine::Button*> buttons;
        place.root->GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* button : buttons)
            button->onClick.AddListener([] { throw std::runtime_error("planted fault"); });
        out_ << "planted a throwing click handler on " << buttons.size() << " buttons of " << place.screen << "\n";
    }

    // What a tap is remembered by: its key on the place (PlaceTapKey), and for a tap that acted what the place was
    // opened for (ActingTaps).
    std::string TapKey(const Place& place, const std::string& path) const {
        return acting_.Key(ModalTapKey(place, path), OpenedFor(place));
    }

    // PlaceTapKey, with the place's mode (PlaceMode) for a control known to open another place.
    std::string ModalTapKey(const Place& place, const std::string& path) const {
        return ModalKey(place, PlaceTapKey(place, path));
    }
    // The same from the tap's PlaceTapKey.
    std::string ModalKey(const Place& place, std::string key) const {
        if (!opens_.contains(key)) return key;
        return WithMode(std::move(key), place.root ? PlaceMode(*place.root) : std::string());
    }
    static std::string WithMode(std::string key, const std::string& mode) {
        return mode.empty() ? key : key + " in " + mode;
    }

    // What a tap is remembered by on its place: the place it was made on, the place that opened it (a team page
    // opened for a stage is another than the one opened for an arena fight), and the control's TapShape; the
    // controls of a base-layer screen (the HUD, which stays over every scene) belong to that screen in every
    // scene, and those a scene shows on its canvas outside the layers (a building's menu) belong to the scene
    // object whose tap showed them (by its RowShape: the forge's menu is another than the stronghold's).
    std::string PlaceTapKey(const Place& place, const std::string& path) const {
        std::string owner = Owner(place);
        if (!place.root && path.starts_with(kBaseLayer)) {
            const size_t end = path.find('/', std::string_view(kBaseLayer).size());
            owner =
                "screen " + path.substr(std::string_view(kBaseLayer).size(), end - std::string_view(kBaseLayer).size());
        } else if (!place.root && path.starts_with(kCanvasRoot) && !lastSceneTap_.empty() && !InLayer(path)) {
            owner += " at " + RowShape(lastSceneTap_, false);
        }
        const engine::Node* node = FindControl(engine_, ControlPath(path));
        return owner + "|" + (node ? TapShape(*node, path) : RowShape(path, false));
    }

    // Whether the canvas path is in one of the UI's layers (a screen, the HUD), not on the scene's own canvas.
    static bool InLayer(std::string_view path) {
        for (const char* layer : {"Base/", "Normal/", "Popup/", "Error/", "Dialog/"})
            if (path.substr(std::string_view(kCanvasRoot).size()).starts_with(layer)) return true;
        return false;
    }

    // What the place was opened for: the tap that opened it, else the place it came over.
    std::string OpenedFor(const Place& place) const {
        const auto by = openedBy_.find(place.key);
        return by == openedBy_.end() ? Owner(place) : by->second;
    }

    // The place with the place it was opened from.
    std::string Owner(const Place& place) const {
        const auto opener = openedFrom_.find(place.key);
        return opener == openedFrom_.end() ? place.key : place.key + " over " + opener->second;
    }

    // A screen that came over the last place (still open below it, or the scene) was opened from there; one the
    // last place's close uncovered keeps the place it was opened from.
    void NoteOpener(const Place& place) {
        if (place.key == steppedOn_.key) return;
        UiManager* ui = UiManager::Instance();
        const bool below = !steppedOn_.key.empty() &&
                           (steppedOn_.screen.empty() || (ui && ui->CheckUiExistInStack(steppedOn_.screen)));
        if (place.root && below) {
            openedFrom_[place.key] = steppedOn_.key;
            const bool byTap = !lastMade_.key.empty() && lastPlace_ == steppedOn_.key;
            openedBy_[place.key] = byTap ? lastMade_.key : steppedOn_.key;
            // The tap opens a place: from now on remembered with its place's mode, as it was tapped in.
            if (byTap && opens_.insert(lastMade_.placeKey).second && !lastMade_.mode.empty()) {
                const std::string modal = WithMode(lastMade_.placeKey, lastMade_.mode);
                tapped_.insert(lastMade_.acted ? acting_.Acted(modal, lastMade_.openedFor)
                                               : acting_.Key(modal, lastMade_.openedFor));
            }
            if (byTap) acting_.Opened(place.key, WithMode(lastMade_.placeKey, lastMade_.mode), lastMade_.openedFor);
            if (byTap && !lastMade_.row.empty()) rowOpened_ = {lastMade_.placeKey, place.key, lastMade_.rowTap};
            if (!lastTapKey_.empty() && lastPlace_ == steppedOn_.key) {
                opened_[lastTapKey_] = Owner(place);
                openedPlace_[lastTapKey_] = place.key;
            }
        }
        steppedOn_ = {place.key, place.screen, nullptr};
    }

    // A control not tapped on the place yet, or one whose last tap opened a place that was left while controls
    // there were still untapped (a dialogue's first answer closed it): tapped again, up to kRetaps times, so
    // the place's other controls are reached too.
    // A control whose tap changed nothing on its place (refused, a confirm with nothing picked) is tapped again
    // once, after another control's tap changed the place (a card picked).
    bool Untapped(const Place& place, const std::string& path) const {
        const std::string placeKey = PlaceTapKey(place, path);
        const std::string key = acting_.Key(ModalKey(place, placeKey), OpenedFor(place));
        if (!tapped_.contains(key)) return true;
        if (rowProbes_.Worth(placeKey, RowOf(path))) return true;
        const auto retaps = retaps_.find(key);
        const int made = retaps == retaps_.end() ? 0 : retaps->second;
        if (made == 0 && inert_.WorthAgain(key, placeState_)) return true;
        if (AgainAfterFight(key)) return true;
        if (floatTaps_.WorthAgain(key, made)) return true;
        const auto opened = opened_.find(key);
        if (opened == opened_.end()) return false;
        const auto left = unfinished_.find(opened->second);
        return left != unfinished_.end() && left->second && made < kRetaps;
    }

    // What the place shows: its shown nodes and which of its controls are usable, as one hash.
    static size_t PlaceState(const engine::Node& root) {
        std::string state;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            if (!node.ActiveInHierarchy()) return;
            state += node.Name();
            for (const engine::Selectable* selectable : node.GetComponents<engine::Selectable>())
                state += selectable->IsInteractable() ? "+" : "-";
            state += '(';
            for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
            state += ')';
        };
        walk(root);
        return std::hash<std::string>{}(state);
    }

    // The last tap's outcome on its place, once the exploration is back there: a tap that left the place as it
    // was is noted with the place's state, one that changed it is not.
    void NoteInert(const Place& place) {
        placeState_ = place.root ? PlaceState(*place.root) : 0;
        if (place.root && pendingOwner_ == Owner(place))
            inert_.Returned(placeState_);
        else
            inert_.Elsewhere();
        pendingOwner_.clear();
    }
    // A control that opened a place a fight was started from (the arena's card, whose page shows the score's
    // change only when opened again after a fight): tapped once more after the fight.
    bool AgainAfterFight(const std::string& key) const {
        const auto opened = openedPlace_.find(key);
        return opened != openedPlace_.end() && foughtFrom_.contains(opened->second) &&
               !retappedAfterFight_.contains(key);
    }
    // A fight under way: the screens on the way to it (the last place and those that opened it, in turn, up to
    // the scene, whose own controls need no second tap).
    void NoteFight() {
        const std::set<std::string> way = WayTo(steppedOn_.key, openedFrom_);
        foughtFrom_.insert(way.begin(), way.end());
    }

    // The last tap acted (it began a fight, or it is one of kPerOpening and its request went out): remembered with
    // what its place was opened for; a fight's tap together with the tap that opened its place (ActingTaps::Fought).
    void Acted(bool fight) {
        if (lastMade_.base.empty() || lastMade_.acted) return;
        if (!fight && !PerOpening(lastMade_.path)) return;
        lastMade_.acted = true;
        if (!fight) {
            tapped_.insert(acting_.Acted(lastMade_.base, lastMade_.openedFor));
            return;
        }
        for (std::string& key : acting_.Fought(lastPlace_, lastMade_.base, lastMade_.openedFor))
            tapped_.insert(std::move(key));
    }

    // A float over the place whose control is tapped next: the tap that showed it is worth another while the
    // float's other controls are left (FloatTaps).
    void NoteFloat(const Place& place, const std::vector<std::string>& controls,
                   std::vector<std::string>::const_iterator next) {
        floatTaps_.Shown(shownFloats_, lastPlace_ == place.key ? lastMade_.key : std::string());
        if (next == controls.end() || std::find(shownFloats_.begin(), shownFloats_.end(), *next) == shownFloats_.end())
            return;
        floatTaps_.Tapping(std::count_if(shownFloats_.begin(), shownFloats_.end(), [&](const std::string& path) {
            return path != *next && Untapped(place, path);
        }));
    }

    // A tab's tap changed the place's mode: its controls that open another place, untapped in this mode, first
    // (what ends the place stays last).
    void PreferModal(const Place& place, std::vector<std::string>& controls) {
        if (!place.root) return;
        const std::string mode = PlaceMode(*place.root);
        const auto [last, first] = lastMode_.try_emplace(Owner(place), mode);
        const bool changed = !first && last->second != mode;
        last->second = mode;
        if (!changed) return;
        std::stable_partition(controls.begin(), controls.end(), [&](const std::string& path) {
            return !EndsPlace(path) && opens_.contains(PlaceTapKey(place, path)) && Untapped(place, path);
        });
    }

    void MarkTapped(const Place& place, const std::string& path) {
        const std::string placeKey = PlaceTapKey(place, path);
        const std::string key = acting_.Key(ModalKey(place, placeKey), OpenedFor(place));
        if (AgainAfterFight(key)) retappedAfterFight_.insert(key);
        lastRowTap_ = rowProbes_.Tapped(placeKey, RowOf(path));
        if (!tapped_.insert(key).second && !lastRowTap_) ++retaps_[key];
        lastTapKey_ = key;
    }

    // The row of a short list the control stands on (ListRow), empty for none.
    std::string RowOf(const std::string& control) const {
        if (IsHeld(control)) return {};
        const engine::Node* node = FindControl(engine_, control);
        return node ? ListRow(*node) : std::string();
    }

    void Explore() {
        while (!fatal_ && taps_ < options_.taps) {
            const bool idle = Settle();
            if (fatal_) return;
            // A fight that began acted for the tap that began it.
            const bool battling = Battling();
            if (battling && !fighting_) Acted(true);
            fighting_ = battling;
            if (battling && !Top().root) {
                NoteFight();
                Fight();
                continue;
            }
            if (TutorialManager::ForcedGuiding()) {
                if (!TutorialTouch()) return;
                continue;
            }
            const Place place = Top();
            NoteOpener(place);
            NoteInert(place);
            if (!idle && MaskShown()) {
                Stuck(place.key + " stays behind a mask for " + std::to_string(kSettleFrames) + " frames");
                return;
            }
            PlantThrow(place);
            std::vector<std::string> controls = Controls(place);
            const engine::Node* close = place.root ? CloseControl(*place.root) : nullptr;
            if (close) std::erase(controls, ControlName(engine_, *close));
            if (controls.empty() && !close && !Waited(place, controls)) return;
            NoteRowOpened(place, controls);
            PreferNew(place, controls);
            // A press-only control (a float tip's source) shows its tip over its neighbours until the next touch:
            // tapped after the place's other controls, then the tabs, before what ends the place.
            std::map<std::string, int> late;
            for (const std::string& control : controls) late[control] = LateRank(place, control);
            std::stable_sort(controls.begin(), controls.end(),
                             [&late](const std::string& a, const std::string& b) { return late[a] < late[b]; });
            NoteRefusal(place);
            const auto untapped = [&](const std::string& path) { return Untapped(place, path); };
            PreferModal(place, controls);
            auto next = std::find_if(controls.begin(), controls.end(), untapped);
            NoteFloat(place, controls, next);
            if (place.root)
                unfinished_[Owner(place)] = next != controls.end() && std::any_of(next + 1, controls.end(), untapped);
            // A control the client refused with a tip (a fight without a team) once more, after the place's other
            // controls (one of which may have set what it lacked).
            if (next == controls.end())
                next = std::find_if(controls.begin(), controls.end(),
                                    [&](const std::string& path) { return refused_.erase(TapKey(place, path)) > 0; });
            if (next == controls.end()) {
                if (place.root == nullptr && place.key == std::string("scene ") + EndScene) {
                    out_ << "explore: nothing left to tap\n";
                    return;
                }
                if (!GoBack(place)) return;
                continue;
            }
            // A show plays to its end by itself: its skip is tapped only where it does not.
            if (WaitedOn(*next) && waitedFor_.insert(TapKey(place, *next)).second) {
                for (int i = 0; i < kSettleFrames && Top().key == place.key; ++i)
                    if (!Frame()) return;
                continue;
            }
            MarkTapped(place, *next);
            nextMade_ = {lastTapKey_,
                         ModalTapKey(place, *next),
                         OpenedFor(place),
                         PlaceTapKey(place, *next),
                         place.root ? PlaceMode(*place.root) : std::string(),
                         *next,
                         RowOf(*next),
                         lastRowTap_};
            pendingOwner_ = Owner(place);
            inert_.Tapped(lastTapKey_, placeState_);
            lastTapOn_[Owner(place)] = *next;
            tipped_ = {place.key, lastTapKey_, lines_.TipsShown()};
            if (!Tap(*next, place) && !fatal_)
                out_ << "tap " << *next << " missed: " << lines_.WhyNot(std::string(SplitTwin(*next).first)) << "\n";
        }
        if (!fatal_) out_ << "explore: the budget of " << options_.taps << " taps is spent\n";
    }

    // The place a row's tap opened, at its first listing: what it offers, for RowProbes.
    void NoteRowOpened(const Place& place, const std::vector<std::string>& controls) {
        if (rowOpened_.key.empty()) return;
        if (rowOpened_.place == place.key) {
            std::set<std::string> offered;
            for (const std::string& control : controls) offered.insert(NumbersAsHash(control));
            rowProbes_.Opened(rowOpened_.key, rowOpened_.rowTap, offered);
        }
        rowOpened_ = {};
    }

    // The last tap made where the exploration stands now showed a tip and nothing else: the client refused it as
    // things stood. Tried again once (the first time only).
    void NoteRefusal(const Place& place) {
        if (tipped_.tap.empty()) return;
        if (tipped_.place == place.key && lines_.TipsShown() > tipped_.tips && retried_.insert(tipped_.tap).second)
            refused_.insert(tipped_.tap);
        tipped_ = {};
    }

    // The place's controls in the order they are tried (OrderTaps): a person taps what a tap showed before
    // going on, and what ends the place last. Each place opened from each other place is its own (a team page
    // opened for a stage offers other controls than one opened for an arena fight); what came without a tap
    // there since its last listing (the rest of a page that was still loading) is not what a tap showed.
    void PreferNew(const Place& place, std::vector<std::string>& controls) {
        const std::string owner = Owner(place);
        const auto [listed, first] = listed_.try_emplace(owner, controls.begin(), controls.end());
        std::set<std::string>& last = lastListed_[owner];
        const std::set<std::string> now(controls.begin(), controls.end());
        const auto tapped = lastTapOn_.find(owner);
        std::set<std::string> lockedNow;
        if (place.root) CollectLocked(engine_, *place.root, lockedNow);
        std::set<std::string>& locked = lastLocked_[owner];
        if (first || tapped == lastTapOn_.end()) {
            last = now;
            locked = lockedNow;
        }
        OrderTaps(controls, listed->second, last, tapped == lastTapOn_.end() ? std::string() : tapped->second,
                  place.root ? &locked : nullptr, &showed_[owner]);
        last = now;
        locked = std::move(lockedNow);
        if (tapped != lastTapOn_.end()) lastTapOn_.erase(tapped);
    }

    // A forced tutorial takes only the touches it asks for: the next one, made as the played session makes it,
    // once it is asked for; false (stuck) when none is within kSettleFrames.
    bool TutorialTouch() {
        for (int i = 0; i < kSettleFrames && TutorialManager::ForcedGuiding(); ++i) {
            const Place place = Top();
            PlantThrow(place);
            if (const std::optional<std::string> line = tutorial_.Act(engine_)) {
                lastMade_ = {};
                log_.NewStep();
                out_ << *line << "\n";
                ++taps_;
                lastTap_ = line->substr(line->find(' ') + 1);
                lastPlace_ = place.key;
                std::snprintf(sanitizerLine, sizeof sanitizerLine,
                              "stuck: a sanitizer report after %s\nexplore stuck\n", LastTap().c_str());
                return Frame();
            }
            if (!Frame()) return false;
        }
        if (!TutorialManager::ForcedGuiding()) return true;
        Stuck("the tutorial asks for no touch for " + std::to_string(kSettleFrames) + " frames on " + Top().key);
        return false;
    }

    // A place that takes no tap: frames until a control comes within reach, at most kSettleFrames; false
    // (stuck) when none does. A screen still offering none then is left the way a person leaves it (a result page
    // whose back key closes it), and stuck only when that fails too.
    bool Waited(const Place& place, std::vector<std::string>& controls) {
        for (int i = 0; i < kSettleFrames; ++i) {
            if (!Frame()) return false;
            if (!(controls = Controls(place)).empty()) return true;
        }
        if (place.root && !MaskShown()) return true;
        std::string why;
        if (place.root) {
            std::vector<engine::Node*> nodes;
            CollectClickable(*place.root, nodes);
            if (!nodes.empty()) why = ": " + nodes.front()->Path() + " is " + lines_.WhyNot(nodes.front()->Path());
        }
        Stuck(place.key + " takes no tap for " + std::to_string(kSettleFrames) + " frames" + why);
        return false;
    }

    void Report() {
        out_ << "explore report\n";
        out_ << "taps: " << taps_ << " of " << options_.taps << "\n";
        out_ << "scenes entered: " << scenes_.size() << ":";
        for (const std::string& scene : scenes_) out_ << " " << scene;
        out_ << "\n";
        // The screens on the list of those no exploration reaches (a developer tool, a screen nothing opens, one
        // only a run test's state opens) are counted apart from the unreached player screens.
        std::map<std::string, std::vector<std::string>> unreached;
        std::vector<std::string> listed;
        size_t rows = 0, missing = 0;
        for (const ScreenEntry& entry : ScreenRegistry::Entries()) {
            ++rows;
            if (reached_.contains(entry.name)) continue;
            ++missing;
            if (FindUnreachedScreen(entry.name)) {
                listed.emplace_back(entry.name);
                continue;
            }
            const std::string_view path = entry.path;
            unreached[std::string(path.substr(0, path.find('/')))].emplace_back(entry.name);
        }
        out_ << "screens reached: " << rows - missing << " of " << rows << "\n";
        out_ << "not reached: " << missing << ", of them " << listed.size()
             << " on the list of screens the exploration cannot reach\n";
        for (const auto& [folder, names] : unreached) {
            out_ << "  " << folder << ":";
            for (const std::string& name : names) out_ << " " << name;
            out_ << "\n";
        }
        out_ << "  listed:";
        for (const std::string& name : listed) out_ << " " << name;
        out_ << "\n";
        int unanswered = 0;
        for (const auto& [name, count] : *unanswered_) unanswered += count;
        out_ << "unanswered requests: " << unanswered << "\n";
        for (const auto& [name, count] : *unanswered_) out_ << "  " << name << ": " << count << "\n";
        std::map<std::string, int> errors;
        {
            std::lock_guard lock(log_.mutex);
            errors = log_.errors;
        }
        int errorLines = 0;
        for (const auto& [text, count] : errors) errorLines += count;
        out_ << "error lines: " << errorLines << " (once a step), " << errors.size() << " distinct\n";
        for (const auto& [text, count] : errors) out_ << "  " << count << "x " << text << "\n";
        out_ << "store purchases: " << purchaseTaps_.size() << "\n";
        for (const std::string& tap : purchaseTaps_) out_ << "  after " << tap << "\n";
        out_ << "stuck: " << stuck_.size() << "\n";
        for (const std::string& what : stuck_) out_ << "  " << what << "\n";
        out_ << (stuck_.empty() ? "explore complete" : "explore stuck") << "\n";
        out_.flush();
    }

    engine::Engine& engine_;
    const std::function<void()>& step_;
    std::ostream& out_;
    const ExploreOptions& options_;
    LogTally& log_;
    std::shared_ptr<std::map<std::string, int>> unanswered_;
    const Lockstep* lockstep_;
    RoadLines lines_;
    int taps_ = 0;
    struct {
        std::string place, tap;
        int tips = 0;
    } tipped_;                         // the place, tap key and tips of the last tap
    std::set<std::string> waitedFor_;  // tap keys of WaitedOn controls whose place was given time to go on
    std::set<std::string> refused_;    // tap keys refused with a tip, to be tried again
    std::set<std::string> retried_;    // and those tried again already
    int waitsWithoutTap_ = 0;          // GoBack's waits for a screen's own routine since the last tap
    std::string lastTap_, lastPlace_;
    std::set<std::string> tapped_;
    std::map<std::string, std::string> openedFrom_;            // each screen's opener, as last seen
    std::map<std::string, std::set<std::string>> listed_;      // by owner: the controls when first listed
    std::map<std::string, std::set<std::string>> lastListed_;  // and when last listed
    std::map<std::string, std::set<std::string>> lastLocked_;  // and its controls shown but not usable then
    std::map<std::string, TapShowed> showed_;                  // and what a tap that brought a button beside it showed
    std::map<std::string, std::string> lastTapOn_;             // each place's tap since its last listing
    std::map<std::string, bool> unfinished_;                   // by owner: left with controls untapped
    std::map<std::string, std::string> opened_;                // by tap key: the owner of the place it opened
    std::map<std::string, int> retaps_;                        // by tap key: the taps made again
    std::map<std::string, std::string> openedPlace_;           // by tap key: the place it opened
    std::set<std::string> foughtFrom_;                         // places on the way to a fight
    std::set<std::string> retappedAfterFight_;                 // tap keys tapped again after a fight
    InertTaps inert_;
    ActingTaps acting_;
    RowProbes rowProbes_;
    bool lastRowTap_ = false;  // the last MarkTapped was a row's own tap
    struct {
        std::string key, place;  // a row's tap (its PlaceTapKey) and the place it opened
        bool rowTap = false;
    } rowOpened_;
    FloatTaps floatTaps_;
    std::vector<std::string> shownFloats_;         // the float controls of the last listing
    std::map<std::string, std::string> openedBy_;  // each screen's opening tap (its key), as last seen
    std::set<std::string> opens_;                  // PlaceTapKeys of the taps that opened another place
    std::map<std::string, std::string> lastMode_;  // by owner: the place's mode when last listed
    struct TapMade {
        std::string key, base, openedFor;  // its TapKey, ModalTapKey and the place's OpenedFor
        std::string placeKey, mode;        // its PlaceTapKey and the place's PlaceMode
        std::string path;
        std::string row;      // its list's row (ListRow)
        bool rowTap = false;  // made for RowProbes' sake
        bool acted = false;
    };
    TapMade nextMade_;  // the tap Explore makes next
    TapMade lastMade_;  // the last tap, when Explore made it
    bool fighting_ = false;
    std::string lastSceneTap_;  // the path of the last tap on a scene's own object
    Event<const std::string&>::Subscription sentSubscription_ =
        ConnectWebSocket::RequestSentEvent.Subscribe([this](const std::string& name) {
            // A fight's own requests (its moves' records) are no tap's.
            if (name != "heart_beat" && !fighting_) Acted(false);
        });
    size_t placeState_ = 0;     // the place's state at this step (PlaceState)
    std::string pendingOwner_;  // the place of the last tap in Explore
    std::string lastTapKey_;
    Place steppedOn_;  // the place of the last step
    ScreenNames reached_;
    std::vector<std::string> scenes_;
    std::set<std::string> scenesSeen_;
    std::vector<std::string> stuck_;
    size_t purchases_ = platform::AndroidHelper::CallCount(kStorePurchase);
    std::vector<std::string> purchaseTaps_;
    bool fatal_ = false;
    bool planted_ = false;
    TutorialPlayer tutorial_;
};

}  // namespace

std::span<const SkippedTap> SkippedTaps() { return kSkipped; }

std::span<const SkippedTap> EndingTaps() { return kEnding; }

std::span<const SkippedTap> LeadingTaps() { return kLeading; }

std::span<const SkippedTap> WaitedTaps() { return kWaitedOn; }

bool WaitedOn(std::string_view path) {
    return std::any_of(std::begin(kWaitedOn), std::end(kWaitedOn),
                       [path](const SkippedTap& waited) { return PathTextEndsIn(path, waited.name); });
}

std::optional<double> HoldSeconds(const engine::Node& node) {
    const bool clicks = !node.GetComponents<engine::Selectable>().empty();
    for (const RepeatButton* button : node.GetComponents<RepeatButton>())
        if (!clicks && button->IsActiveAndEnabled() && button->Interactive)
            return std::max(button->Interval, button->IsAcceleration ? button->SlowValue : button->Interval);
    for (const ::Clickable* clickable : node.GetComponents<::Clickable>())
        if (clickable->IsActiveAndEnabled() && clickable->EnableLongPress) return clickable->LongPressTime;
    return std::nullopt;
}

namespace {

// The controls of a list's row, by their paths below it with numbers as "#", in order.
void CollectRowControls(const engine::Node& node, const std::string& below, std::set<std::string>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const engine::Node& child = *node.Child(i);
        if (!child.ActiveSelf()) continue;
        const std::string path = below + NumbersAsHash(child.Name());
        if (IsClickable(const_cast<engine::Node&>(child)) || HoldSeconds(child)) out.insert(path);
        CollectRowControls(child, path + "/", out);
    }
}

}  // namespace

std::set<std::string> WayTo(const std::string& place, const std::map<std::string, std::string>& openedFrom) {
    std::set<std::string> way;
    std::string at = place;
    while (at.starts_with("screen ") && way.insert(at).second) {
        const auto opener = openedFrom.find(at);
        at = opener == openedFrom.end() ? std::string() : opener->second;
    }
    return way;
}

void InertTaps::Tapped(std::string key, size_t before) {
    pending_ = std::move(key);
    before_ = before;
}

void InertTaps::Returned(size_t now) {
    if (pending_.empty()) return;
    if (now == before_)
        inert_[pending_] = now;
    else
        inert_.erase(pending_);
    pending_.clear();
}

bool InertTaps::WorthAgain(const std::string& key, size_t now) const {
    const auto inert = inert_.find(key);
    return inert != inert_.end() && inert->second != now;
}

std::string PlaceMode(const engine::Node& root) {
    std::string mode;
    const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        if (!node.ActiveInHierarchy()) return;
        for (const QelToggleButton* tab : node.GetComponents<QelToggleButton>())
            if (tab->IsActiveAndEnabled() && tab->Selected()) {
                mode += mode.empty() ? "" : ",";
                mode += node.Name();
            }
        for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(root);
    return mode;
}

namespace {

// The openings a tap acted on are counted by the place they were made on (the tap keys' place, before the "|").
std::string OpeningsOf(const std::string& tap, const std::string& openedFor) {
    return tap + " from " + openedFor.substr(0, openedFor.find('|'));
}

}  // namespace

std::string ActingTaps::Key(const std::string& tap, const std::string& openedFor) const {
    if (!acting_.contains(tap)) return tap;
    const auto acted = openings_.find(OpeningsOf(tap, openedFor));
    if (acted == openings_.end()) return tap + " for " + openedFor;
    const std::vector<std::string>& openings = acted->second;
    const bool known = std::find(openings.begin(), openings.end(), openedFor) != openings.end();
    return tap + " for " + (known || openings.size() < kOpenings ? openedFor : openings.front());
}

std::string ActingTaps::Acted(const std::string& tap, const std::string& openedFor) {
    acting_.insert(tap);
    std::vector<std::string>& openings = openings_[OpeningsOf(tap, openedFor)];
    if (openings.size() < kOpenings && std::find(openings.begin(), openings.end(), openedFor) == openings.end())
        openings.push_back(openedFor);
    return Key(tap, openedFor);
}

void ActingTaps::Opened(const std::string& place, const std::string& tap, const std::string& openedFor) {
    openedBy_[place] = {tap, openedFor};
}

std::vector<std::string> ActingTaps::Fought(const std::string& place, const std::string& tap,
                                            const std::string& openedFor) {
    std::vector<std::string> keys{Acted(tap, openedFor)};
    const auto opening = openedBy_.find(place);
    if (opening != openedBy_.end()) keys.push_back(Acted(opening->second.tap, opening->second.openedFor));
    return keys;
}

void FloatTaps::Shown(const std::vector<std::string>& controls, const std::string& lastTap) {
    if (controls == shown_) return;
    shown_ = controls;
    opener_ = controls.empty() ? std::string() : lastTap;
}

void FloatTaps::Tapping(size_t untapped) {
    if (opener_.empty()) return;
    left_[opener_] = untapped;
    most_[opener_] = std::max(most_[opener_], shown_.size());
}

bool FloatTaps::WorthAgain(const std::string& key, int made) const {
    const auto left = left_.find(key);
    if (left == left_.end() || left->second == 0) return false;
    return static_cast<size_t>(made) + 1 < most_.at(key);
}

std::string ControlName(const engine::Engine& engine, const engine::Node& node) {
    std::string path = node.Path();
    const std::vector<engine::Node*> twins = Twins(engine, path);
    const auto at = std::find(twins.begin(), twins.end(), &node);
    if (at != twins.end() && at != twins.begin()) path += " [" + std::to_string(at - twins.begin()) + "]";
    return path;
}

engine::Node* FindControl(const engine::Engine& engine, std::string_view control) {
    const auto [path, index] = SplitTwin(control);
    const std::vector<engine::Node*> twins = Twins(engine, path);
    return index < twins.size() ? twins[index] : nullptr;
}

std::string TapShape(const engine::Node& control, std::string_view name) {
    const auto [path, index] = SplitTwin(name);
    const bool keep = FewAlike(control);
    std::string shape = RowShape(path, keep);
    // One of a few nodes that share a path keeps its place among them; of more, one stands for all.
    if (const size_t twins = TwinCount(control); twins > 1 || index > 0)
        shape += twins <= kFewAlike ? " [" + std::to_string(index) + "]" : std::string(" [#]");
    // The row: the nearest of the control and the nodes above it whose number the shape drops.
    const engine::Node* row = keep ? control.Parent() : &control;
    while (row && NumbersAsHash(row->Name()) == row->Name()) row = row->Parent();
    if (!row) return shape;
    std::set<std::string> controls;
    if (IsClickable(const_cast<engine::Node&>(*row)) || HoldSeconds(*row)) controls.insert(".");
    CollectRowControls(*row, "", controls);
    shape += " {";
    for (const std::string& below : controls) shape += below + ";";
    return shape + "}";
}

std::string ListRow(const engine::Node& control) {
    const engine::Node* row = FewAlike(control) ? control.Parent() : &control;
    while (row && NumbersAsHash(row->Name()) == row->Name()) row = row->Parent();
    if (!row || !row->Parent() || !FewAlike(*row)) return {};
    const engine::Node& list = *row->Parent();
    const std::string shape = NumbersAsHash(row->Name());
    size_t alike = 0;
    for (size_t i = 0; i < list.ChildCount(); ++i)
        alike += list.Child(i)->ActiveSelf() && NumbersAsHash(list.Child(i)->Name()) == shape;
    return alike > 1 ? row->Name() : std::string();
}

bool RowProbes::Tapped(const std::string& key, const std::string& row) {
    if (row.empty()) return false;
    const auto [list, fresh] = lists_.try_emplace(key);
    if (fresh) {
        list->second.first = row;
        return false;
    }
    if (!Worth(key, row)) return false;
    list->second.tapped.insert(row);
    list->second.probed = true;
    return true;
}

void RowProbes::Opened(const std::string& key, bool rowTap, const std::set<std::string>& controls) {
    const auto list = lists_.find(key);
    if (list == lists_.end()) return;
    List& rows = list->second;
    if (!rowTap) {
        if (!rows.opens) rows.offered = controls;
        rows.opens = true;
        return;
    }
    // The probe's place decides: rows alike but for what they show, or rows that each open their own.
    if (rows.tapped.size() != 1 || rows.apart) return;
    rows.apart = std::any_of(controls.begin(), controls.end(),
                             [&rows](const std::string& control) { return !rows.offered.contains(control); });
}

bool RowProbes::Worth(const std::string& key, const std::string& row) const {
    const auto list = lists_.find(key);
    if (row.empty() || list == lists_.end()) return false;
    const List& rows = list->second;
    return rows.opens && row != rows.first && !rows.tapped.contains(row) && (!rows.probed || rows.apart);
}

std::string RowShape(std::string_view path, bool keepLastNumber) {
    const size_t slash = path.rfind('/');
    if (!keepLastNumber) return NumbersAsHash(path);
    if (slash == std::string_view::npos) return std::string(path);
    return NumbersAsHash(path.substr(0, slash + 1)) + std::string(path.substr(slash + 1));
}

bool PerOpening(std::string_view path) {
    return std::any_of(std::begin(kPerOpening), std::end(kPerOpening),
                       [path](const SkippedTap& each) { return PathTextEndsIn(path, each.name); });
}

std::span<const SkippedTap> PerOpeningTaps() { return kPerOpening; }

bool EndsPlace(std::string_view path) {
    return std::any_of(std::begin(kEnding), std::end(kEnding),
                       [path](const SkippedTap& ending) { return PathTextEndsIn(path, ending.name); });
}

void OrderTaps(std::vector<std::string>& controls, const std::set<std::string>& first,
               const std::set<std::string>& last, std::string_view lastTap, const std::set<std::string>* locked,
               TapShowed* kept) {
    // The controls beside the last tap's (the other tabs of a row, one of which the tap unlocked) are not what
    // it showed; one it brought into view there (a button only the chosen channel shows) is, after what it showed
    // elsewhere (the channel's messages) and before the row's other tabs, which would leave it.
    const size_t slash = lastTap.rfind('/');
    const std::string_view row = slash == std::string_view::npos ? std::string_view() : lastTap.substr(0, slash + 1);
    auto besideTap = [&](const std::string& path) {
        return !row.empty() && path.starts_with(row) && path.find('/', row.size()) == std::string::npos;
    };
    // What a tap on a scene's own object brought up over the scene (the focused province's panel on the HUD) is
    // about that object, and goes with the scene's next change (a stage the tap also showed leads to a fight,
    // after which the map comes back without that focus): it comes before the scene objects the tap showed.
    const bool sceneTap = !lastTap.empty() && !lastTap.starts_with(kCanvasRoot);
    auto rank = [&](const std::string& path) {
        if (EndsPlace(path)) return 4;
        if (std::any_of(std::begin(kLeading), std::end(kLeading),
                        [&path](const SkippedTap& leading) { return PathTextEndsIn(path, leading.name); }))
            return -2;
        if (!last.contains(path)) {
            if (!besideTap(path)) return sceneTap && path.starts_with(kCanvasRoot) ? -1 : 0;
            if (locked && !locked->contains(path)) return 1;
        }
        return first.contains(path) ? 3 : 2;
    };
    std::map<std::string, int> ranks;
    TapShowed now;
    for (const std::string& path : controls) {
        int& at = ranks[path] = rank(path);
        if (at == 0 || at == -1) now.shown.insert(path);
        if (at == 1) now.beside.insert(path);
    }
    if (kept) {
        // A tap brought a button into view beside it: what it showed and that button keep their places ahead of
        // the row's other tabs over the taps between (each message's float), while the button stays.
        if (!now.beside.empty())
            *kept = std::move(now);
        else if (std::none_of(controls.begin(), controls.end(),
                              [kept](const std::string& path) { return kept->beside.contains(path); }))
            *kept = {};
        for (auto& [path, at] : ranks)
            if (at > 1 && at < 4) at = kept->shown.contains(path) ? 0 : kept->beside.contains(path) ? 1 : at;
    }
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const std::string& a, const std::string& b) { return ranks.at(a) < ranks.at(b); });
}

int RunExplore(StartupRunOptions options, const ExploreOptions& explore, std::ostream& out, std::ostream& err) {
    options.guest = options.agree = true;
    std::shared_ptr<Lockstep> lockstep;
    if (!explore.lockstepFile.empty()) {
        try {
            lockstep = std::make_shared<Lockstep>(std::make_shared<LockstepFile>(explore.lockstepFile, false));
        } catch (const std::exception& error) {
            err << "pawnline: " << error.what() << "\n";
            return 1;
        }
        options.betweenFrames = [lockstep](engine::Engine& engine) { lockstep->AfterFrame(engine); };
        options.httpBackend = [gate = lockstep->Gate()] { return std::make_unique<GatedHttpBackend>(gate); };
        options.engineMade = [gate = lockstep->Gate()](engine::Engine& engine) {
            engine.GetWeb().SetWebSocketFactory([gate] { return std::make_unique<GatedWebSocket>(gate); });
        };
    }
    // The client's clock moves by its frames, 1/60 s each, from a fixed instant: the game's timers and
    // countdowns then follow the taps, not how fast a loaded machine draws the frames (the login hands out the
    // server's time, which the game follows).
    if (!options.clock)
        options.clock = std::make_shared<engine::ManualClock>(kClockStart, engine::SteadyClock().UtcOffsetSeconds());
    // The game's own time stamps (the server's time as the client reckons it) follow the same clock.
    Foundation::Utility::SetClock(options.clock);
    LogTally log;
    const uint64_t listener = engine::LogListeners::Add(
        [&log](engine::LogLevel level, std::string_view text, std::string_view, engine::LogType) {
            if (level != engine::LogLevel::Error) return;
            std::lock_guard lock(log.mutex);
            if (log.step.emplace(text).second) ++log.errors[std::string(text)];
            if (text.starts_with(kInputThrow)) log.throws.emplace_back(text);
        });
    auto unanswered = std::make_shared<std::map<std::string, int>>();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerDeath);
    bool explored = false;
    // The start-up's own screens (its account and terms pop-ups) count as reached too.
    ScreenNames startupScreens;
    options.everyFrame = [&](engine::Engine&) {
        if (!explored) NoteShownScreens(startupScreens);
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        explored = true;
        for (const SkippedTap& skip : kSkipped) out << "skip " << skip.name << ": " << skip.reason << "\n";
        for (const SkippedTap& ending : kEnding) out << "last " << ending.name << ": " << ending.reason << "\n";
        for (const SkippedTap& leading : kLeading) out << "first " << leading.name << ": " << leading.reason << "\n";
        for (const SkippedTap& waited : kWaitedOn) out << "wait " << waited.name << ": " << waited.reason << "\n";
        for (const SkippedTap& each : kPerOpening) out << "each " << each.name << ": " << each.reason << "\n";
        return Explorer(engine, step, out, explore, log, unanswered, lockstep.get(), std::move(startupScreens)).Run();
    };
    const int code = RunStartup(options, out, err);
    Foundation::Utility::SetClock(nullptr);
    engine::LogListeners::Remove(listener);
    if (!explored) err << "pawnline: the exploration did not start: the start-up did not reach the city\n";
    return code;
}

}  // namespace app
