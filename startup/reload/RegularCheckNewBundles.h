#pragma once
// The new-content watch of the game scenes, started when the game is entered. The bundle watch compares the
// content checksum the heartbeat reports with the one configured for this client version and, when they
// differ, asks the player to reload (outside battles and with no Normal-layer screen open; never while a
// tutorial guides). The server-table watch refetches the offer tables when the heartbeat asks for it, after a
// random wait, at most four times per start-up.

#include <cstdint>

#include "base/Event.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Component.h"

class RegularCheckNewBundles : public engine::Component {
public:
    // The offer-table refetches allowed per start-up; a request beyond them ends the server-table watch.
    static constexpr int32_t MaxServerTableCounts = 4;
    // Whole real seconds waited before a refetch, drawn evenly from this range so clients spread their requests.
    static constexpr int32_t RefetchWaitMin = 5;
    static constexpr int32_t RefetchWaitMax = 29;

    // Scene data: seconds between checks (game time for the bundle watch, real time for the table watch).
    float CheckInterval = 0.0f;

    static int32_t GetServerTableCounts() { return _getServerTableCounts; }
    bool Confirm() const { return _confirm; }

    static void ResetStaticFields() { _getServerTableCounts = 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartWatches();
    IteratorRoutine BundleWatch();
    IteratorRoutine ServerTableWatch();

    bool _confirm = false;
    Event<>::Subscription _enterGameSubscription;
    static inline int32_t _getServerTableCounts = 0;
};
