#pragma once
// Player data for tests: a large "player" object for load tests and benchmarks (heroes, troops, equipment,
// items, buildings, teams, stages and counters, repeated until the compact text reaches the requested size),
// and a mail of the inbox.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "player/records/MailRecords.h"

namespace testsupport {

nlohmann::ordered_json LargePlayerJson(size_t targetBytes);

// A mail with its id, expiry and read mark; every other field as a fresh record has it.
ProtocolMail HeldMail(const std::string& id, int64_t endTime = 0, bool read = false);

}  // namespace testsupport
