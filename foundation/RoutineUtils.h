#pragma once
// Iterator routines and the trap that runs them. An iterator routine is a generator that the caller steps
// one element at a time: each `co_yield` hands out what to wait for before the next step, nothing (the next
// frame), an engine wait, an operation with IsDone(), or a nested iterator routine.
//
//   IteratorRoutine Work() {
//       co_yield nullptr;                                // one frame
//       co_yield engine::WaitForSecondsRealtime(0.5);
//       co_yield Nested();                               // runs through the same trap
//   }
//   RoutineUtils::StartThrowingRoutine(component, Work(), [](std::exception_ptr e) { ... });
//
// StartThrowingRoutine steps the iterator once per resumption. A nested iterator starts in the resumption
// that yields it (its first step runs at once), and the outer one takes its next step in the resumption in
// which the nested one ends. `done` hears the end of every iterator, nested ones included, with no exception,
// and a step that throws with that exception; the iterator that threw stops, its outer one goes on.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class IteratorRoutine;

namespace routine_detail {
struct Element;
}

class IteratorRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    IteratorRoutine() = default;
    IteratorRoutine(IteratorRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    IteratorRoutine& operator=(IteratorRoutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    IteratorRoutine(const IteratorRoutine&) = delete;
    IteratorRoutine& operator=(const IteratorRoutine&) = delete;
    ~IteratorRoutine();

    // Runs to the next element: false once the body has ended; rethrows what the body throws.
    bool MoveNext();
    // The element of the last successful MoveNext, taken out (a nested routine can be taken once).
    routine_detail::Element TakeCurrent();
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit IteratorRoutine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace routine_detail {

// What a step hands out: the next frame, a wait of the engine's, or a nested iterator.
struct Element {
    std::variant<std::monostate, engine::NextFrame, engine::WaitForSeconds, engine::WaitForSecondsRealtime,
                 engine::WaitUntil, engine::WaitForEndOfFrame, engine::RoutineHandle, IteratorRoutine>
        value;
};

}  // namespace routine_detail

struct IteratorRoutine::promise_type {
    routine_detail::Element current;
    std::exception_ptr error;

    IteratorRoutine get_return_object() { return IteratorRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
        current.value = std::monostate{};
        return {};
    }
    std::suspend_always yield_value(IteratorRoutine nested) {
        current.value = std::move(nested);
        return {};
    }
    template <typename W>
    requires std::is_constructible_v<decltype(routine_detail::Element::value), W> std::suspend_always yield_value(
        W wait) {
        current.value = std::move(wait);
        return {};
    }
    // Any operation with IsDone() (an asset load, a scene load) is waited for until it is done.
    template <engine::PollableOperation Op>
    requires(!std::is_constructible_v<decltype(routine_detail::Element::value), Op>) std::suspend_always
        yield_value(Op op) {
        current.value = engine::WaitUntil([op = std::move(op)] { return op.IsDone(); });
        return {};
    }
};

class RoutineUtils {
public:
    // Hears the end of each iterator (null) or the exception of a step that threw.
    using Done = std::function<void(std::exception_ptr error)>;

    // Starts on the component a routine that runs the iterator through the trap; `done` must be set
    // (ArgumentException "done" otherwise). The handle can be awaited or stopped.
    static engine::RoutineHandle StartThrowingRoutine(engine::Component* component, IteratorRoutine enumerator,
                                                      Done done);
    // The trap itself, for a routine that is already running.
    static engine::Routine RunThrowingIterator(IteratorRoutine enumerator, Done done);
};
