#pragma once
// The maintenance watcher of the game scenes. Each activation starts a watch: once the player state exists and
// the game has been entered it tests the announced window every second of real time (the first test 2 s after
// entering) and acts once: before the window it raises the countdown notice, inside it it only marks itself,
// since a connection lost there is turned into a soft reload that ends at the maintenance dialogue.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class DetectServerMaintenance : public engine::Component {
public:
    // Real seconds before the first wait of the watch, and between its tests.
    static constexpr double FirstWaitSeconds = 1.0;
    static constexpr double TestIntervalSeconds = 1.0;

    // The network manager lost the socket inside the window: reload softly and hand the window, with the time
    // it was lost at, to the next connection step.
    static void PushToReloadView();

    bool AlreadyShowed() const { return _alReadyShowed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Watch();

    engine::RoutineHandle _cor;
    bool _alReadyShowed = false;
    Event<>::Subscription _reloadSubscription;
};
