/*
 * Steps a generator-style iterator and turns each element it yields into an engine wait, while
 * reporting ends and exceptions to a callback. StartThrowingRoutine checks its arguments and
 * starts RunThrowingIterator on a component; that loop alternates MoveNext with TakeCurrent and
 * recurses for nested iterators.
 */
#include "foundation/RoutineUtils.h"

#include "base/Exceptions.h"

// Destroying the frame also destroys the body's locals, wherever it is suspended.
IteratorRoutine::~IteratorRoutine() {
    if (handle_) handle_.destroy();
}

bool IteratorRoutine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    // The promise stores what the body throws, so it is rethrown here, once; the body is then
    // finished and later calls return false.
    if (handle_.promise().error) {
        std::exception_ptr error = std::exchange(handle_.promise().error, nullptr);
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

routine_detail::Element IteratorRoutine::TakeCurrent() {
    routine_detail::Element out;
    if (handle_) out = std::move(handle_.promise().current);
    return out;
}

engine::Routine RoutineUtils::RunThrowingIterator(IteratorRoutine enumerator, Done done) {
    while (true) {
        bool more = false;
        try {
            more = enumerator.MoveNext();
        } catch (...) {
            // Only the step is inside the try, so an exception thrown by done itself is not
            // reported back to done.
            done(std::current_exception());
            co_return;
        }
        if (!more) {
            done(nullptr);
            co_return;
        }
        routine_detail::Element element = enumerator.TakeCurrent();
        // The case numbers follow the order of Element's variant alternatives and must change with
        // it.
        switch (element.value.index()) {
            case 0:
                co_await engine::NextFrame{};
                break;
            case 1:
                co_await std::get<engine::NextFrame>(element.value);
                break;
            case 2:
                co_await std::get<engine::WaitForSeconds>(element.value);
                break;
            case 3:
                co_await std::get<engine::WaitForSecondsRealtime>(element.value);
                break;
            case 4:
                co_await std::get<engine::WaitUntil>(element.value);
                break;
            case 5:
                co_await std::get<engine::WaitForEndOfFrame>(element.value);
                break;
            case 6:
                co_await std::get<engine::RoutineHandle>(element.value);
                break;
            default:
                co_await RunThrowingIterator(std::get<IteratorRoutine>(std::move(element.value)), done);
                break;
        }
    }
}

engine::RoutineHandle RoutineUtils::StartThrowingRoutine(engine::Component* component, IteratorRoutine enumerator,
                                                         Done done) {
    // Checked before the coroutine is created, so a bad argument throws to the caller.
    if (!done) throw ArgumentException("Value cannot be null.", "done");
    if (!component) throw ArgumentException("Value cannot be null.", "component");
    return component->StartRoutine(RunThrowingIterator(std::move(enumerator), std::move(done)));
}
