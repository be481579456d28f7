/*
 * Prints what happens in the running client from two sources: event handlers write their lines the
 * moment an event fires, while scene and screen lines come from comparing the current state with
 * what the last Observe saw. Observe also renews lost subscriptions, so it has to be called again
 * and again. WhyNot stands apart: it inspects the node tree and the touch raycast and returns its
 * answer without printing.
 */
#include "app/RoadLines.h"

#include <utility>

#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"

namespace app {

namespace {

// The UI canvas, whose children are the layers.
constexpr const char* kCanvas = "Game/Canvas/";

}  // namespace

RoadLines::RoadLines(engine::Engine& engine, std::ostream& out, RefusalHandler onRefused)
    : engine_(engine), out_(out), onRefused_(std::move(onRefused)) {
    // The scene at the start counts as known and gets no line; screens already open do, as
    // `screens_` is still empty.
    lastScene_ = engine_.ActiveSceneName();
    Observe();
}

void RoadLines::Subscribe() {
    // A fresh mark for a handler, kept alive by the handler alone.
    const auto mark = [](std::weak_ptr<const char>& held) {
        auto token = std::make_shared<const char>();
        held = token;
        return token;
    };
    // An expired mark means never subscribed or cleared since. A handler still alive is left
    // alone, so no event prints its line twice.
    if (sentMark_.expired())
        sent_ = ConnectWebSocket::RequestSentEvent.Subscribe([this, m = mark(sentMark_)](const std::string& name) {
            if (name != "heart_beat") out_ << "sent " << name << "\n";
        });
    // A command refused by its own check or by the server.
    if (refusedMark_.expired())
        refused_ = AbstractCommand::ExecuteFailEvent.Subscribe(
            [this, m = mark(refusedMark_)](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                           int32_t code) {
                // A command without a name is printed, and passed to the handler, under this
                // label.
                const std::string name = command.Name().value_or("automatic command");
                out_ << "refused " << name << " with code " << code << "\n";
                if (onRefused_) onRefused_(name, kind, code);
            });
    if (tipsMark_.expired())
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this, m = mark(tipsMark_)](const std::string& text, bool) {
                ++tipsShown_;
                out_ << "tip " << text << "\n";
            });
}

void RoadLines::Observe() {
    Subscribe();
    const std::string scene = engine_.ActiveSceneName();
    if (scene != lastScene_) {
        lastScene_ = scene;
        out_ << "scene " << scene << "\n";
    }
    // Without a UI manager these layers read as showing nothing; the error layer is looked up in
    // the node tree instead.
    UiManager* ui = UiManager::Instance();
    for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup, UiLayerEnum::Error}) {
        std::optional<std::string> name = layer == UiLayerEnum::Error ? ShownErrorScreen()
                                          : ui                        ? ui->GetActiveViewName(layer)
                                                                      : std::nullopt;
        // A layer seen for the first time starts as empty here, so an empty layer prints nothing.
        // A closed screen is recorded without a line, which is why the same screen prints again
        // when it reopens after an Observe that saw it gone. One that closes and reopens between
        // two calls goes unnoticed.
        std::optional<std::string>& last = screens_[layer];
        if (name != last) {
            last = name;
            if (name) out_ << "screen " << *name << "\n";
        }
    }
}

std::optional<std::string> RoadLines::ShownErrorScreen() const {
    const engine::Node* layer = engine_.Find(std::string(kCanvas) + "Error");
    if (!layer) return std::nullopt;
    // Counts down from the last child; with no children the test fails before the index is used.
    for (size_t i = layer->ChildCount(); i-- > 0;)
        if (const engine::Node* screen = layer->Child(i); screen->ActiveSelf()) return screen->Name();
    return std::nullopt;
}

// The tests run from the node's existence to the touch itself, and the first that fails gives the
// answer; each later test relies on the earlier ones having passed.
std::string RoadLines::WhyNot(const std::string& path) const {
    engine::Node* node = engine_.Find(path);
    if (!node) {
        // The deepest node of the path that exists, and what it holds.
        std::string at = path;
        // For "A/B/C/D" with only "A/B" found, `at` shrinks to "A/B/C" and then "A/B". A path
        // whose first name is not found ends without a parent.
        engine::Node* parent = nullptr;
        while (!parent && at.find('/') != std::string::npos) {
            at.erase(at.rfind('/'));
            parent = engine_.Find(at);
        }
        if (!parent) return "no such node";
        // The rest of the path, "C/D" in that example, is looked up from the parent: found there,
        // the node exists and is merely hidden.
        if (parent->Find(path.substr(at.size() + 1))) return "not shown";
        std::string children;
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            children += (children.empty() ? "" : ", ") + parent->Child(i)->Name();
        return "no such node; " + at + " holds " + (children.empty() ? "nothing" : children);
    }
    if (!node->ActiveInHierarchy()) return "not shown";
    const auto* button = node->GetComponent<engine::Selectable>();
    // Only nodes under a canvas need a Selectable; a scene object without one goes on to the touch
    // tests.
    if (engine::IsUnderCanvas(*node) && !button) return "not a control";
    if (button && !button->IsInteractable()) return "not usable";
    const std::optional<engine::Vector2> point = engine::TapPoint(engine_, *node);
    if (!point) return "no camera can touch it";
    const engine::Node* hit = engine_.GetInput().Raycast(*point).node;
    return hit ? "covered by " + hit->Path() : "a touch there reaches nothing";
}

}  // namespace app
