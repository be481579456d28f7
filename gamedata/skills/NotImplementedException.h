#pragma once
// Raised for a design value this client has no implementation for; what() is the message exactly.

#include <stdexcept>

struct NotImplementedException : std::logic_error {
    using std::logic_error::logic_error;
};
