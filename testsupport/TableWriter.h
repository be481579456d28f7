#pragma once
// Tests name the table writer by its older home.

#include "gamedata/readers/TableWriter.h"

namespace testsupport {
using ::TableWriter;
}  // namespace testsupport
