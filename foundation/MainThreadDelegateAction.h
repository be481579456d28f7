#pragma once
// The two queues through which work reaches the main thread. Their lists are static (one per process); the
// scene's component drains them once per frame, after the frame's updates (in its late update). Work pushed
// while no such component is active in a loaded scene waits.
//
// MainThreadDelegateAction: any thread, any time (the websocket's handlers, response routing, deferred
// refreshes). CanSuspendMainThreadDelegateAction: the same, but draining stops while Suspend is set (a
// socket reconnection runs); the flag is read before each pair, so an action that sets it is the last of its
// drain.

#include <any>
#include <atomic>
#include <functional>

#include "foundation/MainThreadActionQueue.h"
#include "foundation/SceneSingleton.h"

// What both queues share: the static list, the pushes and the scene-singleton component that drains it.
template <typename T>
class MainThreadQueueComponent : public SceneSingleton<T> {
public:
    using Action = MainThreadActionQueue::Action;

    // Any thread.
    static void PushLateUpdateAction(Action action, std::any data = {}) {
        Queue().Push(std::move(action), std::move(data));
    }
    static void PushLateUpdateAction(std::function<void()> action) {
        Action ignoringData;
        if (action) ignoringData = [action = std::move(action)](const std::any&) { action(); };
        Queue().Push(std::move(ignoringData));
    }
    // Pairs waiting (tests, diagnostics).
    static size_t PendingCount() { return Queue().Count(); }

protected:
    // Never destroyed: a network thread may still report a closing socket while the process exits, after the
    // statics' destruction has begun.
    static MainThreadActionQueue& Queue() {
        static MainThreadActionQueue& queue = *new MainThreadActionQueue;
        return queue;
    }
    // The lists are shared: only the scene's instance drains, so a second copy does not drain twice a frame.
    bool IsDrainingInstance() { return SceneSingleton<T>::Instance() == this; }
};

class MainThreadDelegateAction : public MainThreadQueueComponent<MainThreadDelegateAction> {
public:
    static void ResetStaticFields();

protected:
    void OnLateUpdate() override;
};

class CanSuspendMainThreadDelegateAction : public MainThreadQueueComponent<CanSuspendMainThreadDelegateAction> {
public:
    // Set by the network layer while a reconnection runs; main thread only.
    static inline std::atomic<bool> Suspend = false;

    static void ResetStaticFields();

protected:
    void OnLateUpdate() override;
};
