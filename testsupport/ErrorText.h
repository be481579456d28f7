#pragma once
// The text of the exception a call throws, for tests that assert exact error messages.

#include <exception>
#include <string>
#include <utility>

namespace testsupport {

// what() of the E (by default any exception) that run throws, or "no error" when it returns; an exception of
// another type passes through.
template <class E = std::exception, class Run>
std::string ErrorOf(Run&& run) {
    try {
        std::forward<Run>(run)();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace testsupport
