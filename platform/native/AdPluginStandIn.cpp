/*
 * Keeps advertisement objects by number and plays back the callbacks a plug-in would send. Create
 * files a listener under a new id; Load then answers at once or queues the id, and AnswerLoad or
 * FailLoad takes the oldest live entry from that queue. Show remembers the id that the Raise
 * functions address afterwards. All of them share one State without a lock, so they have to run on
 * one thread.
 */
#include "platform/native/AdPluginStandIn.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

struct State {
    // Ids start at 1 so that 0 can mean no advertisement, both in lastShown and as the result of
    // TakePending.
    int nextId = 1;
    std::map<int, AdPluginStandIn::Listener> ads;
    // One entry per unanswered load, oldest first; loading the same id twice queues it twice.
    std::vector<int> pending;
    int lastShown = 0;
};

State& S() {
    static State state;
    return state;
}

// The listener of ad, copied so that a callback may release its own object.
std::optional<AdPluginStandIn::Listener> ListenerOf(int ad) {
    auto it = S().ads.find(ad);
    if (it == S().ads.end()) return std::nullopt;
    return it->second;
}

// The argument selects one of the Listener's members, so one lookup serves all four events. An
// event without a handler still returns true; false means that lastShown names no existing object.
bool Raise(std::function<void()> AdPluginStandIn::Listener::*callback) {
    const std::optional<AdPluginStandIn::Listener> listener = ListenerOf(S().lastShown);
    if (!listener) return false;
    if ((*listener).*callback) ((*listener).*callback)();
    return true;
}

// The oldest pending load whose object still exists; 0 when none.
int TakePending() {
    while (!S().pending.empty()) {
        const int ad = S().pending.front();
        S().pending.erase(S().pending.begin());
        // Load queues an id without checking it, so one that names no object is dropped here and
        // the search goes on.
        if (S().ads.contains(ad)) return ad;
    }
    return 0;
}

void Succeed(int ad, const std::optional<AdPluginStandIn::Description>& description) {
    const std::optional<AdPluginStandIn::Listener> listener = ListenerOf(ad);
    if (!listener) return;
    // Both calls use the copy, so the second still runs when the first releases the advertisement.
    if (listener->LoadSuccess) listener->LoadSuccess();
    if (description && listener->LoadSuccessWithDescription) listener->LoadSuccessWithDescription(*description);
}

}  // namespace

int AdPluginStandIn::Create(Listener listener) {
    const int id = S().nextId++;
    S().ads.emplace(id, std::move(listener));
    return id;
}

void AdPluginStandIn::Release(int ad) {
    S().ads.erase(ad);
    std::erase(S().pending, ad);
}

void AdPluginStandIn::Load(int ad, std::string policyId) {
    LoadedPolicies.push_back(std::move(policyId));
    if (AutoAnswer)
        Succeed(ad, AutoDescription);
    else
        S().pending.push_back(ad);
}

void AdPluginStandIn::Show(int ad, std::string policyId, std::string extraParams) {
    Shows.push_back({std::move(policyId), std::move(extraParams)});
    S().lastShown = ad;
    if (AutoAnswer) {
        // Each call looks the listener up again, so RaiseClosed finds nothing if the Started
        // handler released the object.
        RaiseStarted();
        RaiseClosed();
    }
}

bool AdPluginStandIn::AnswerLoad(std::optional<Description> description) {
    const int ad = TakePending();
    if (ad == 0) return false;
    Succeed(ad, description);
    return true;
}

bool AdPluginStandIn::FailLoad(std::string message, int code) {
    const int ad = TakePending();
    if (ad == 0) return false;
    if (const std::optional<Listener> listener = ListenerOf(ad); listener && listener->LoadFailure)
        listener->LoadFailure(std::move(message), code);
    return true;
}

bool AdPluginStandIn::RaiseStarted() { return Raise(&Listener::Started); }
bool AdPluginStandIn::RaisePlaybackError() { return Raise(&Listener::PlaybackError); }
bool AdPluginStandIn::RaiseClick() { return Raise(&Listener::Clicked); }
bool AdPluginStandIn::RaiseClosed() { return Raise(&Listener::Closed); }

int AdPluginStandIn::PendingLoads() {
    return static_cast<int>(std::ranges::count_if(S().pending, [](int ad) { return S().ads.contains(ad); }));
}

void AdPluginStandIn::Reset() {
    // Numbering restarts at 1, so an id kept from before may name a different object afterwards.
    S() = State{};
    Initialized = false;
    InitializeCalls = 0;
    AutoAnswer = false;
    AutoDescription = {"standin", "slot-1", "0.5"};
    PlayerIds.clear();
    LoadedPolicies.clear();
    Shows.clear();
}

}  // namespace platform
