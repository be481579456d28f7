#pragma once
// The city driven as a person would, one frame a step: waits for a state, taps controls by path and closes
// the forced pop-ups as they come. What could not be reached is written to `failed`.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/hud/HudView.h"
#include "features/welfare/toad/ToadViews.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"
#include "testsupport/LoopbackTraffic.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace startuptest {

inline bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

// The path of a button a person could tap now; empty while it is hidden or inactive.
inline std::string PathOf(const engine::Button* button) {
    return button && Shown(button->GetNode()) && button->IsInteractable() ? button->GetNode()->Path() : std::string();
}

// The city HUD while it is shown; none otherwise.
inline HudView* Hud() {
    engine::Node* node = UiLayer::GetUiNode("Hud");
    return Shown(node) ? node->GetComponent<HudView>() : nullptr;
}

// A text's content; empty when there is no text.
inline std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : std::string(); }

// A text's content while it is shown; empty otherwise.
inline std::string ShownTextOf(const engine::Ref<engine::Text>& text) {
    return text.Get() && Shown(text->GetNode()) ? text->text : std::string();
}

// The path of a node a person could tap now; empty while it is hidden.
inline std::string PathOf(const engine::Node* node) { return Shown(node) ? node->Path() : std::string(); }

// The path of a node under a screen while both are shown; empty otherwise.
inline std::string PathUnder(const char* screen, const std::string& path) {
    engine::Node* view = UiLayer::GetUiNode(screen);
    return Shown(view) ? PathOf(view->Find(path)) : std::string();
}

// The path of the toad's welfare entry once the HUD's side list shows it; empty before. It opens the welfare hub.
inline std::string WelfareEntry() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    std::vector<ToadHudButton*> entries;
    if (hud) hud->GetComponentsInChildren<ToadHudButton>(entries);
    for (ToadHudButton* button : entries)
        if (button->Button.Get() && Shown(button->Button.Get()->GetNode()))
            return button->Button.Get()->GetNode()->Path();
    return {};
}

// The frames the HUD's event carousel takes to bring every entry round once: it shows one entry at a time and
// turns every interval. A wait without the carousel gets the driver's usual budget.
inline int CarouselRound() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    const EventEntryHudView* carousel = hud ? hud->GetComponentInChildren<EventEntryHudView>() : nullptr;
    return carousel ? static_cast<int>((carousel->CarouselList().size() + 1) * carousel->CarouselInterval /
                                       app::RunFrameSeconds)
                    : 60 * 30;
}

// A screen's node while it is shown; none otherwise.
inline engine::Node* ShownScreen(const char* name) {
    engine::Node* view = UiLayer::GetUiNode(name);
    return Shown(view) ? view : nullptr;
}

// The tap path of a shown screen's close control; empty while the screen is hidden or has none.
inline std::string ClosePath(const std::string& screen) {
    const engine::Node* view = ShownScreen(screen.c_str());
    const engine::Node* close = view ? app::CloseControl(*view) : nullptr;
    return close ? close->Path() : std::string();
}

// The close control of the pop-up layer's active screen; none while there is none or it has no close.
inline const engine::Node* PopupClose() {
    const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
    const engine::Node* screen = popup ? UiLayer::GetUiNode(*popup) : nullptr;
    return screen ? app::CloseControl(*screen) : nullptr;
}

// The first component of the type under a screen while the screen is shown.
template <class T>
T* ShownIn(const char* screen) {
    engine::Node* node = UiLayer::GetUiNode(screen);
    return Shown(node) ? node->GetComponentInChildren<T>() : nullptr;
}

// Records the requests the client sends for which `watched` holds, by wire name in order, for as long as the token
// lives.
inline auto RecordSentIf(std::vector<std::string>& sent, std::function<bool(const std::string&)> watched) {
    return ConnectWebSocket::RequestSentEvent.Subscribe([&sent, watched = std::move(watched)](const std::string& name) {
        if (watched(name)) sent.push_back(name);
    });
}

// Records the requests the client sends whose wire name holds `part`, in order, for as long as the token lives.
inline auto RecordSentHolding(std::vector<std::string>& sent, std::string part) {
    return RecordSentIf(
        sent, [part = std::move(part)](const std::string& name) { return name.find(part) != std::string::npos; });
}

// Records the watched requests the client sends, by wire name in order, for as long as the token lives.
template <size_t N>
auto RecordSent(std::vector<std::string>& sent, const char* const (&watched)[N]) {
    return ConnectWebSocket::RequestSentEvent.Subscribe([&sent, &watched](const std::string& name) {
        for (const char* one : watched)
            if (name == one) sent.push_back(name);
    });
}

// How long a wait for something the loopback server brings goes on: `frames` frames, and on past them until
// kLoopbackHangBound of real time has passed, since a busy machine can hold the server's thread back past any
// number of frames.
class WaitBudget {
public:
    explicit WaitBudget(int frames) : frames_(frames) {}
    bool More(int frame) const { return frame < frames_ || std::chrono::steady_clock::now() < deadline_; }

private:
    int frames_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + testsupport::kLoopbackHangBound;
};

class CityDriver {
public:
    static constexpr int kFrames = 60 * 30;
    static constexpr const char* kMapButton = "Game/Canvas/Base/Hud/MapButton";

    CityDriver(engine::Engine& engine, const std::function<void()>& step) : engine(engine), step(step) {}

    engine::Engine& engine;
    const std::function<void()>& step;
    std::string failed;  // the screens of each layer when a wait ran out, and the taps that found no control

    // A finder for Tap of the node at `path` from the scene roots: its path while it is shown, empty otherwise.
    std::function<std::string()> At(std::string path) const {
        return [&engine = engine, path = std::move(path)] { return PathOf(engine.Find(path)); };
    }

    // Steps until `done` holds: `frames` frames (kFrames unless given: a wait on the game's own clock, such as a
    // carousel's turn, may need more), and on past them until kLoopbackHangBound of real time has passed, since a
    // busy machine can hold the loopback server's thread back past any number of frames.
    bool Until(const std::function<bool()>& done, int frames = kFrames) {
        const WaitBudget budget(frames);
        for (int i = 0; !done() && budget.More(i); ++i) step();
        if (!done()) {
            UiManager* ui = UiManager::Instance();
            for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup})
                failed += " " + ui->GetActiveViewName(layer).value_or("-");
        }
        return done();
    }

    // Steps until the scene of that name is the active one.
    bool UntilScene(const char* name) {
        return Until([this, name] { return engine.ActiveSceneName() == name; });
    }

    // Steps until the normal layer's active screen is the one of that name.
    bool UntilActive(const char* screen) {
        return Until(
            [screen] { return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal) == std::string(screen); });
    }

    // Steps until the normal layer has no active screen: the city is in front again.
    bool UntilNoScreen() {
        return Until([] { return !UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal); });
    }

    // Steps until the client awaits no reply but the heartbeat's: what it sent has been answered and handled.
    bool UntilAnswered() {
        return Until([] {
            const NetworkManager* manager = NetworkManager::Instance();
            return manager && !manager->AwaitingReply();
        });
    }

    // Taps the control at `path` once it is there (an empty path: not yet); the tap lands in the frame after.
    bool Tap(const std::function<std::string()>& path, const std::string& what = "") {
        const WaitBudget budget(kFrames);
        for (int i = 0; budget.More(i); ++i) {
            const std::string at = path();
            const bool tapped = !at.empty() && app::TryTap(engine, at);
            step();
            if (tapped) return true;
        }
        failed += " (no tap on " + what + ")";
        return false;
    }

    // Touches the node itself at its point once it is shown and nothing covers it (a down and an up there): rows
    // made from one template share their paths, and a float target is no button.
    bool Touch(const std::function<engine::Node*()>& target, const std::string& what) {
        const WaitBudget budget(kFrames);
        for (int i = 0; budget.More(i); ++i) {
            engine::Node* node = target();
            const std::optional<engine::Vector2> at = Shown(node) ? engine::TapPoint(engine, *node) : std::nullopt;
            const engine::Node* hit = at ? engine.GetInput().Raycast(*at).node : nullptr;
            const bool touched = hit && (hit == node || node->IsAncestorOf(hit));
            if (touched) {
                engine.GetInput().InjectTouchDown(*at);
                engine.GetInput().InjectTouchUp(*at);
            }
            step();
            if (touched) return true;
        }
        failed += " (no touch on " + what + ")";
        return false;
    }

    // Plays the battle by hand, each move the client's own search chooses, until `ended` holds; false when a
    // chosen pawn cannot be touched or the battle does not end within ten minutes of frames.
    bool PlayUntil(const std::function<bool()>& ended) {
        for (int frame = 0; frame < 60 * 60 * 10 && !ended(); ++frame) {
            std::string untouchable;
            if (app::PlayBoardMove(engine, &untouchable)) {
                for (int wait = 0; wait < 10; ++wait) step();
                continue;
            }
            if (!untouchable.empty()) {
                failed += " " + untouchable;
                return false;
            }
            step();
        }
        return Until(ended);
    }

    // Closes each pop-up that comes before `shown` holds, keeping their names; true once it holds. `shown` must hold
    // as soon as the awaited screen is there, or it is closed with the others.
    bool CloseUntil(const std::function<bool()>& shown, std::vector<std::string>& closed) {
        return Until([&] {
            if (shown()) return true;
            if (const engine::Node* close = PopupClose(); close && app::TryTap(engine, close->Path()))
                closed.push_back(*UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup));
            return false;
        });
    }

    // Taps the close control of the shown screen of that name and waits until the screen is hidden.
    bool CloseScreen(const std::string& screen, const std::string& what) {
        return Tap([screen] { return ClosePath(screen); }, what) &&
               Until([screen] { return !ShownScreen(screen.c_str()); });
    }

    // Taps an entry of the HUD's event carousel, which shows one entry at a time: the entry comes round within one
    // turn of it.
    bool TapCarouselEntry(const std::function<std::string()>& entry, const std::string& what) {
        return Until([&] { return !entry().empty(); }, CarouselRound()) && Tap(entry, what);
    }

    // Taps the HUD's quests button, which opens the PVE hub.
    bool TapQuests() {
        return Tap([] { return Hud() ? PathOf(Hud()->QuestsButton.Get()) : std::string(); }, "the HUD's quests button");
    }

    // Taps the rewards pop-up's close once it shows, and waits until it has gone.
    bool CloseRewards() {
        return Until([] { return ShownScreen("CommonReceivePopupView") != nullptr; }) &&
               CloseScreen("CommonReceivePopupView", "the rewards' close");
    }

    // Closes each forced pop-up by its close control as it comes, until none has come for a while; returns
    // their names in order, one per close. A pass opens up to ten entries and one entry's screen may take
    // more than one close (the dice board's and lucky draw's pop-up takes two), so the default bound leaves
    // room above ten.
    std::vector<std::string> ClosePopups(size_t most = 30) {
        const auto close = []() -> std::string {
            const engine::Node* control = PopupClose();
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

    // Taps the HUD's map button and waits until the map is the active scene.
    bool ToMap() { return Tap(At(kMapButton), "the HUD's map button") && UntilScene("Map"); }

    // From the city through the map, the first province and its first stage's preview into the stage's team
    // editor, once it shows.
    bool OpenFirstStageEditor() {
        return ToMap() && Tap(At("Map/Provinces/Province1/Button"), "the province") &&
               Tap(At("Map/Provinces/Province1/Plots/Plot1"), "the first stage") &&
               Tap([] { return PathUnder("StageDetailPage", "Next"); }, "the preview's next") &&
               Until([] { return ShownScreen("EditTeamPage") != nullptr; });
    }

    // To the map and back to the city: the forced pop-up queue's next detection pass opens what the last one
    // left (a pass opens ten entries).
    bool MapAndBack() {
        return ToMap() && Tap(At(kMapButton), "the HUD's map button, back to the city") && UntilScene("City");
    }

    // Closes the forced pop-ups as they come until `shown` holds, which is left open; a pass of the queue that
    // ends first (no pop-up for 90 frames) is followed by the map and back, up to `passes` passes. Returns the
    // closed pop-ups' names in order; `shown` tells whether it was reached. A pop-up whose close cannot be
    // tapped ends the pass at the wait's bound.
    std::vector<std::string> ClosePopupsUntil(const std::function<bool()>& shown, int passes = 3) {
        std::vector<std::string> closed;
        for (int pass = 0; pass < passes && !shown(); ++pass) {
            if (pass > 0 && !MapAndBack()) break;
            const WaitBudget budget(kFrames);
            for (int quiet = 0, frame = 0; quiet < 90 && !shown() && budget.More(frame); ++frame) {
                const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
                const engine::Node* control = PopupClose();
                if (control && app::TryTap(engine, control->Path())) {
                    closed.push_back(*popup);
                    quiet = 0;
                } else if (!popup) {
                    ++quiet;
                }
                step();
            }
        }
        return closed;
    }
};

}  // namespace startuptest
