/*
 * Plays a list of events against the engine clock: enabling records the start time and sorts the
 * entries, and each update posts those whose time has come. An entry is remembered by its
 * position, so sorting comes before any posting.
 */
#include "foundation/EventsPoster.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace {

float GameTime(const engine::Component& c) {
    const engine::Engine* e = c.GetEngine();
    return e ? static_cast<float>(e->Time()) : 0.0f;
}

}  // namespace

void EventsPoster::AnimationEventTrigger(::EventEnum eventEnum, const std::string& eventParams) {
    Event.Invoke(this, eventEnum, eventParams);
}

void EventsPoster::ResetStaticFields() { Event.Clear(); }

void EventsPoster::OnEnable() {
    _startTime = GameTime(*this);
    _hasPostedHashSet.clear();
    // Stable, so entries with equal times are posted in their listed order.
    std::stable_sort(EventInfos.begin(), EventInfos.end(),
                     [](const EventInfo& a, const EventInfo& b) { return a.Time < b.Time; });
}

void EventsPoster::OnUpdate() {
    const float elapsed = GameTime(*this) - _startTime;
    // By index: a listener may change the list (it then applies from the next entry on).
    for (size_t i = 0; i < EventInfos.size(); ++i) {
        if (_hasPostedHashSet.contains(i) || elapsed < EventInfos[i].Time) continue;
        // Marked before the call, so a listener that throws does not cause a second posting.
        _hasPostedHashSet.insert(i);
        // A copy, since a listener that changes the list could leave a reference dangling.
        const EventInfo info = EventInfos[i];
        Event.Invoke(this, info.EventEnum, info.EventParams);
    }
}
