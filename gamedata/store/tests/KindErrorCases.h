#pragma once
// A table of reads that must each fail with one design-row kind error of an exact text.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace kind_error_cases {

struct Case {
    const char* name;
    std::function<void()> read;
    const char* message;
};

inline void ExpectEach(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace kind_error_cases
