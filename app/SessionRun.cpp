#include "app/SessionRun.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace app {

namespace {

// Frames a step may wait for what it needs (60 a second).
constexpr int kStepFrames = 60 * 30;

// Steps frames and reports what changes: the active scene, the top screen of each layer, and the requests
// written to the connection (the heartbeat, whose count follows the clock, left out).
class Road {
public:
    Road(engine::Engine& engine, const std::function<void()>& step, std::ostream& out)
        : engine_(engine), step_(step), out_(out) {
        sent_ = ConnectWebSocket::RequestSentEvent.Subscribe([this](const std::string& name) {
            if (name != "heart_beat") out_ << "sent " << name << "\n";
        });
        // A command refused by its own check or by the server, and the tips the player reads.
        refused_ = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum,
                                                                        int32_t code) {
            out_ << "refused " << command.Name().value_or("automatic command") << " with code " << code << "\n";
        });
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { out_ << "tip " << text << "\n"; });
        lastScene_ = engine_.ActiveSceneName();
        Observe();
    }

    void Frame() {
        step_();
        Observe();
    }

    // The step ends once the predicate holds; false (with the step's line) when the frames run out.
    bool Until(const std::string& step, const std::string& what, const std::function<bool()>& done,
               int frames = kStepFrames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        out_ << "step " << step << ": waited " << frames << " frames for " << what << "\n";
        return false;
    }

    // Taps the control at the path once a person could (on screen, usable, nothing over it).
    bool Tap(const std::string& step, const std::string& path, int frames = kStepFrames) {
        for (int i = 0; i < frames; ++i) {
            if (TryTap(engine_, path)) {
                out_ << "tap " << path << "\n";
                Frame();
                return true;
            }
            Frame();
        }
        out_ << "step " << step << ": waited " << frames << " frames for " << path << ": " << WhyNot(path) << "\n";
        return false;
    }

    bool Scene(const std::string& step, const std::string& name) {
        return Until(step, "scene " + name, [&] { return engine_.ActiveSceneName() == name; });
    }

    bool Screen(const std::string& step, const std::string& name, UiLayerEnum layer) {
        return Until(step, "screen " + name, [&] {
            UiManager* ui = UiManager::Instance();
            return ui && ui->GetActiveViewName(layer) == name;
        });
    }

    engine::Engine& Engine() { return engine_; }

private:
    void Observe() {
        const std::string scene = engine_.ActiveSceneName();
        if (scene != lastScene_) {
            lastScene_ = scene;
            out_ << "scene " << scene << "\n";
        }
        UiManager* ui = UiManager::Instance();
        for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup}) {
            std::optional<std::string> name = ui ? ui->GetActiveViewName(layer) : std::nullopt;
            std::optional<std::string>& last = screens_[layer];
            if (name != last) {
                last = name;
                if (name) out_ << "screen " << *name << "\n";
            }
        }
    }

    // Why a tap at the path cannot land now.
    std::string WhyNot(const std::string& path) {
        engine::Node* node = engine_.Find(path);
        if (!node) {
            // The deepest node of the path that exists, and what it holds.
            std::string at = path;
            engine::Node* parent = nullptr;
            while (!parent && at.find('/') != std::string::npos) {
                at.erase(at.rfind('/'));
                parent = engine_.Find(at);
            }
            if (!parent) return "no such node";
            if (const engine::Node* hidden = parent->Find(path.substr(at.size() + 1))) {
                (void)hidden;
                return "not shown";
            }
            std::string children;
            for (size_t i = 0; i < parent->ChildCount(); ++i)
                children += (children.empty() ? "" : ", ") + parent->Child(i)->Name();
            return "no such node; " + at + " holds " + (children.empty() ? "nothing" : children);
        }
        if (!node->ActiveInHierarchy()) return "not shown";
        const auto* button = node->GetComponent<engine::Selectable>();
        if (engine::IsUnderCanvas(*node) && !button) return "not a control";
        if (button && !button->IsInteractable()) return "not usable";
        const std::optional<engine::Vector2> point = engine::TapPoint(engine_, *node);
        if (!point) return "no camera can touch it";
        const engine::Node* hit = engine_.GetInput().Raycast(*point).node;
        return hit ? "covered by " + hit->Path() : "a touch there reaches nothing";
    }

    engine::Engine& engine_;
    const std::function<void()>& step_;
    std::ostream& out_;
    Event<const std::string&>::Subscription sent_;
    AbstractCommand::CommandExecuteFailEvent::Subscription refused_;
    Event<const std::string&, bool>::Subscription tips_;
    std::string lastScene_;
    std::map<UiLayerEnum, std::optional<std::string>> screens_;
};

constexpr const char* kHud = "Game/Canvas/Base/Hud/";
constexpr const char* kNormal = "Game/Canvas/Normal/";
constexpr const char* kBase = "Game/Canvas/Base/";

// The campaign: the map from the HUD, the first province, its first open stage's preview, the team editor,
// the fight; the battle on the auto-fight to the win page, and back through the map to the city.
bool PlayStage(Road& road) {
    const std::string step = "campaign";
    const std::string normal = kNormal, base = kBase;
    return road.Tap(step, std::string(kHud) + "MapButton") && road.Scene(step, "Map") &&
           road.Tap(step, "Map/Provinces/Province1/Button") &&
           road.Tap(step, "Map/Provinces/Province1/Plots/Plot1") &&
           road.Screen(step, "StageDetailPage", UiLayerEnum::Normal) &&
           road.Tap(step, normal + "StageDetailPage/Next") && road.Screen(step, "EditTeamPage", UiLayerEnum::Normal) &&
           road.Tap(step, normal + "EditTeamPage/Battle/Fight") && road.Scene(step, "Battle") &&
           road.Screen(step, "BattleUiPage", UiLayerEnum::Base) && road.Tap(step, base + "BattleUiPage/Ai") &&
           road.Screen(step, "StageWinPage", UiLayerEnum::Normal) &&
           road.Tap(step, normal + "StageWinPage/Next") && road.Scene(step, "Map") &&
           road.Tap(step, std::string(kHud) + "CityButton") && road.Scene(step, "City");
}

int Play(engine::Engine& engine, const std::function<void()>& step, std::ostream& out) {
    Road road(engine, step, out);
    if (!PlayStage(road)) return 1;
    out << "session complete\n";
    return 0;
}

}  // namespace

int RunSession(StartupRunOptions options, std::ostream& out, std::ostream& err) {
    options.guest = options.agree = true;
    options.inCity = [&out](engine::Engine& engine, const std::function<void()>& step) {
        return Play(engine, step, out);
    };
    return RunStartup(options, out, err);
}

}  // namespace app
