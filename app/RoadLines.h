#pragma once
// The lines a road through the running client prints as it goes (the played session and the exploration): the
// active scene and the top screen of each layer when they change, each request written to the connection (the
// heartbeat, whose count follows the clock, left out), each command refused and each tip the player reads; and
// why a tap at a path cannot land. The soft reload clears the events it listens to; it subscribes again on the
// next Observe, before the reloaded client sends anything.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class Engine;
}

namespace app {

class RoadLines {
public:
    // Hears each refusal after its line is printed.
    using RefusalHandler =
        std::function<void(const std::string& name, AbstractCommand::CommandExecuteEnum kind, int32_t code)>;

    RoadLines(engine::Engine& engine, std::ostream& out, RefusalHandler onRefused = {});
    RoadLines(const RoadLines&) = delete;
    RoadLines& operator=(const RoadLines&) = delete;

    // Prints "scene <name>" and "screen <name>" for what changed since the last call; first subscribes again to
    // each event whose handlers were cleared.
    void Observe();
    // The error screen shown: the last one opened on the error layer (the UI manager names the top screens of
    // the other layers only).
    std::optional<std::string> ShownErrorScreen() const;
    // Why a tap at the path cannot land now.
    std::string WhyNot(const std::string& path) const;
    // The tips shown so far, also those of a client the soft reload started again.
    int TipsShown() const { return tipsShown_; }

private:
    // Subscribes to each event whose handler is gone (at first, and after a clear).
    void Subscribe();

    engine::Engine& engine_;
    std::ostream& out_;
    RefusalHandler onRefused_;
    // Each handler holds one of these; a clear destroys the handler and expires the mark.
    std::weak_ptr<const char> sentMark_, refusedMark_, tipsMark_;
    Event<const std::string&>::Subscription sent_;
    AbstractCommand::CommandExecuteFailEvent::Subscription refused_;
    Event<const std::string&, bool>::Subscription tips_;
    int tipsShown_ = 0;
    std::string lastScene_;
    std::map<UiLayerEnum, std::optional<std::string>> screens_;
};

}  // namespace app
