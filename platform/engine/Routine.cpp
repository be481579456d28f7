/*
 * Runs coroutines for components from their start to the destruction of their frames. StartRoutine
 * puts a shared state in the engine's list and runs to the first suspension; an awaiter then
 * records the wait in that state, and RunRoutines resumes the routine once it is due. Nested
 * routines share the state of their root, whose current handle names the frame to resume. A
 * coroutine must not be destroyed while it executes, so a stop from inside only sets a flag and
 * ResumeRoutine cleans up afterwards.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// The continuation is stored without its promise type; NestedAwaiter sets it from a Routine
// handle, which makes the conversion back valid.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its parent resumes now, in the same resumption.
        p.state->current = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // The root's frame stays suspended at its end, so FinishRoutine can still read the error
    // before destroying it. The no-op handle returns control to ResumeRoutine.
    p.state->finished = true;
    return std::noop_coroutine();
}

// With the state shared, a wait made in the child suspends the whole chain, and the next resume
// goes straight to the child.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    state->current = child;
    return child;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) s->engine->StopRoutine(*s);
}

// The predicate holds a weak pointer rather than this handle, which may be gone by then. An
// expired state counts as ended, and so does a stopped one.
void RoutineHandle::await_suspend(Routine::Handle h) const {
    std::weak_ptr<RoutineState> weak = state_;
    detail::SetWait(h, RoutineWait::Kind::Until, 0, [weak] {
        auto s = weak.lock();
        return !s || s->finished || s->stopped;
    });
}

namespace detail {

// Turns seconds into an absolute deadline: 0.5 seconds awaited at time 10 gives 10.5. The frame is
// recorded for every kind, since WaitIsDue compares it first.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double seconds, std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    Engine* e = state->engine;
    RoutineWait& w = state->wait;
    w.kind = kind;
    w.frame = e->FrameCount();
    w.predicate = std::move(predicate);
    if (kind == RoutineWait::Kind::ScaledTime) w.deadline = e->Time() + seconds;
    if (kind == RoutineWait::Kind::RealTime) w.deadline = e->RealtimeSinceStartup() + seconds;
}

}  // namespace detail

// ---- the engine's side ----

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->engine = this;
    state->owner = &owner;
    state->root = routine.Release();
    // An empty Routine yields an empty handle and is neither counted nor listed.
    if (!state->root) return {};
    state->root.promise().state = state.get();
    state->current = state->root;
    ++owner.routines_;
    // Listed before the first resume, so StopRoutines finds the routine even when its own first
    // stretch calls it.
    routines_.push_back(state);
    RoutineHandle handle(state);
    ResumeRoutine(state);
    return handle;
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
    // Cleared before the resume, because the next awaiter fills it in during the resume.
    state->wait = {};
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->finished || state->stopped) FinishRoutine(*state);
}

void Engine::FinishRoutine(RoutineState& state) {
    // Makes a second call harmless: the frame is destroyed and the owner's count lowered once.
    if (!state.root) return;
    // A child's exception is rethrown in its parent, so one that nobody catches ends up in the
    // root's promise.
    if (state.finished && state.root.promise().error) {
        try {
            std::rethrow_exception(state.root.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("Routine failed on " + state.owner->GetNode()->Path() + ": " + ex.what());
        } catch (...) {
            Log::Error("Routine failed on " + state.owner->GetNode()->Path());
        }
    }
    state.root.destroy();  // destroys nested routines with it
    state.root = {};
    state.current = {};
    state.finished = true;
    --state.owner->routines_;
}

void Engine::StopRoutine(RoutineState& state) {
    if (state.finished || state.stopped) return;
    state.stopped = true;
    if (!state.running) FinishRoutine(state);  // a running one is finished once it suspends
}

void Engine::StopRoutines(Component& owner) {
    if (owner.routines_ == 0) return;
    // Indexes rather than iterators, since destroying a frame runs destructors that could add
    // routines to the list.
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == &owner) StopRoutine(*routines_[i]);
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

bool Engine::WaitIsDue(RoutineState& s) {
    using K = RoutineWait::Kind;
    const RoutineWait& w = s.wait;
    if (w.kind == K::EndOfFrame) return false;
    // A wait set in frame 7 is due in frame 8 at the earliest, even for zero seconds or a
    // predicate that is already true.
    if (frameCount_ <= w.frame) return false;
    switch (w.kind) {
        case K::ScaledTime:
            return time_ >= w.deadline;
        case K::RealTime:
            return RealtimeSinceStartup() >= w.deadline;
        case K::Until:
            return w.predicate();
        default:
            return true;
    }
}

void Engine::RunRoutines(bool endOfFrame) {
    // The count is fixed here, so routines started during this pass are not visited in it.
    const size_t end = routines_.size();
    for (size_t i = 0; i < end; ++i) {
        // Holds its own reference, because a resumed routine may start others and make the vector
        // reallocate.
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->finished || s->stopped || s->running) continue;
        bool due;
        if (endOfFrame) {
            due = s->wait.kind == RoutineWait::Kind::EndOfFrame;
        } else {
            try {
                due = WaitIsDue(*s);
            } catch (const std::exception& ex) {
                Log::Error("Routine failed on " + s->owner->GetNode()->Path() + ": " + ex.what());
                // A throwing predicate ends its own routine and the others still get their turn.
                StopRoutine(*s);
                continue;
            }
        }
        if (due) ResumeRoutine(s);
    }
    // Removal waits until the loop is over, so the indexes stay valid.
    std::erase_if(routines_, [](auto& r) { return r->finished || (r->stopped && !r->root); });
}

// Due calls are moved to a local list first, so an action can add delayed calls without disturbing
// the loop.
void Engine::RunDelayedCalls() {
    std::vector<DelayedCall> due;
    for (DelayedCall& d : delayedCalls_) {
        if (!d.owner)
            d.action = nullptr;  // the owner is gone
        else if (frameCount_ > d.frame && time_ >= d.deadline)
            due.push_back(std::exchange(d, DelayedCall{}));
    }
    std::erase_if(delayedCalls_, [](auto& d) { return !d.action; });
    for (auto& d : due) {
        if (!d.owner) continue;  // destroyed by an earlier call of this frame
        try {
            d.action();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a delayed call: ") + ex.what());
        }
    }
}

}  // namespace engine
