#pragma once
// The exception family that callers tell apart: format, overflow, argument,
// argument-out-of-range, index, key-not-found, invalid-operation and not-implemented errors. what() is the message exactly.

#include <stdexcept>
#include <string>

struct FormatException : std::runtime_error {
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : std::runtime_error(message) {}
};

struct OverflowException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An argument error that names the parameter; what() is the message alone.
struct ArgumentException : std::invalid_argument {
    ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), ParamName(std::move(paramName)) {}
    std::string ParamName;
};

struct ArgumentOutOfRangeException : ArgumentException {
    using ArgumentException::ArgumentException;
};

struct IndexOutOfRangeException : std::out_of_range {
    explicit IndexOutOfRangeException(const std::string& message = "Index was outside the bounds of the array.")
        : std::out_of_range(message) {}
};

struct KeyNotFoundException : std::out_of_range {
    using std::out_of_range::out_of_range;
};

struct InvalidOperationException : std::logic_error {
    using std::logic_error::logic_error;
};

// A design value this client has no implementation for.
struct NotImplementedException : std::logic_error {
    using std::logic_error::logic_error;
};
