#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine once per frame.
//
//   engine::Routine Blink(Light* light) {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5);
//           light->Toggle();
//       }
//   }
//   component->StartRoutine(Blink(light));
//
// StartRoutine runs the routine at once up to its first suspension. A routine can await the next frame,
// scaled or real seconds, a predicate, the end of the frame, another routine (started at once on the same
// owner; its exception is rethrown at the co_await), a handle, or any operation with IsDone().

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Engine;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting parent of a nested routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a routine runs it nested: the parent resumes in the same resumption in which the child ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, EndOfFrame };
    Kind kind = Kind::None;
    int64_t frame = 0;      // the frame of the await; a wait never ends in that frame's routine phase
    double deadline = 0.0;  // scaled or real seconds
    std::function<bool()> predicate;
};

struct RoutineState {
    Engine* engine = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // the innermost running routine, the one to resume
    RoutineWait wait;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// A routine's handle: stop it, ask whether it runs, or await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop();

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Sets the wait of the routine that owns the coroutine, from the engine's current time.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double seconds, std::function<bool()> predicate);
}  // namespace detail

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::NextFrame, 0, {}); }
};

// Waits scaled seconds, from the scaled time at the await; 0 or less waits one frame.
struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::ScaledTime, seconds, {}); }
};

// Waits real seconds; the time scale does not touch it.
struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::RealTime, seconds, {}); }
};

// Resumes in the first routine phase (from the next frame on) in which the predicate answers true.
struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::Until, 0, predicate); }
};

// Resumes after this frame's end-of-frame handlers.
struct WaitForEndOfFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::Kind::EndOfFrame, 0, {}); }
};

// Waits for an operation (anything with IsDone()) that outlives the wait.
template <typename Op>
struct WaitForOperation : WaitAwaiterBase {
    explicit WaitForOperation(Op op) : operation(std::move(op)) {}
    Op operation;
    bool await_ready() const { return operation.IsDone(); }
    void await_suspend(Routine::Handle h) const {
        Op op = operation;
        detail::SetWait(h, RoutineWait::Kind::Until, 0, [op] { return op.IsDone(); });
    }
};

// Any operation with IsDone() can be awaited directly: `co_await catalogue.Load(...)`.
template <typename Op>
concept PollableOperation = requires(const Op& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

template <PollableOperation Op>
WaitForOperation<Op> operator co_await(const Op& op) {
    return WaitForOperation<Op>(op);
}

}  // namespace engine
