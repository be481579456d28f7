#pragma once
// Mails of the player's inbox for tests.

#include <cstdint>
#include <string>

#include "player/records/MailRecords.h"

namespace testsupport {

// A mail with its id, expiry and read mark; every other field as a fresh record has it.
ProtocolMail HeldMail(const std::string& id, int64_t endTime = 0, bool read = false);

}  // namespace testsupport
