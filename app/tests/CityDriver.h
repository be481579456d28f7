#pragma once
// The city driven as a person would, one frame a step: waits for a state, taps controls by path and closes
// the forced pop-ups as they come. What could not be reached is written to `failed`.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace startuptest {

class CityDriver {
public:
    static constexpr int kFrames = 60 * 30;

    CityDriver(engine::Engine& engine, const std::function<void()>& step) : engine(engine), step(step) {}

    engine::Engine& engine;
    const std::function<void()>& step;
    std::string failed;  // the screens of each layer when a wait ran out, and the taps that found no control

    // Steps until `done` holds, at most kFrames frames.
    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < kFrames && !done(); ++i) step();
        if (!done()) {
            UiManager* ui = UiManager::Instance();
            for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup})
                failed += " " + ui->GetActiveViewName(layer).value_or("-");
        }
        return done();
    }

    // Taps the control at `path` once it is there (an empty path: not yet); the tap lands in the frame after.
    bool Tap(const std::function<std::string()>& path, const std::string& what = "") {
        for (int i = 0; i < kFrames; ++i) {
            const std::string at = path();
            const bool tapped = !at.empty() && app::TryTap(engine, at);
            step();
            if (tapped) return true;
        }
        failed += " (no tap on " + what + ")";
        return false;
    }

    // Closes each forced pop-up by its close control as it comes, until none has come for a while; returns
    // their names in order.
    std::vector<std::string> ClosePopups(size_t most = 10) {
        const auto close = []() -> std::string {
            const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
            const engine::Node* screen = popup ? UiLayer::GetUiNode(*popup) : nullptr;
            const engine::Node* control = screen ? app::CloseControl(*screen) : nullptr;
            return control ? control->Path() : std::string();
        };
        std::vector<std::string> closed;
        for (int quiet = 0; quiet < 90 && closed.size() < most; ++quiet)
            if (const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup)) {
                if (!Tap(close, "the close of " + *popup)) break;
                closed.push_back(*popup);
                quiet = 0;
            } else {
                step();
            }
        return closed;
    }
};

}  // namespace startuptest
