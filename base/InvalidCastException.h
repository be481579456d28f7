#pragma once
// The error for a value read as a type it does not have; what() is the message exactly.

#include <stdexcept>
#include <string>

struct InvalidCastException : std::runtime_error {
    explicit InvalidCastException(const std::string& message = "Specified cast is not valid.")
        : std::runtime_error(message) {}
};
