#pragma once
// Mails of the player's inbox for tests.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "player/records/MailRecords.h"

namespace testsupport {

// A mail with its id, expiry and read mark; every other field as a fresh record has it.
ProtocolMail HeldMail(const std::string& id, int64_t endTime = 0, bool read = false);

// Appends a row to the server's pop-up mail table: no rewards or texts, the requirements a cost array.
void AddPopupMail(const std::string& id, const nlohmann::ordered_json& requirements = nlohmann::ordered_json::array());

}  // namespace testsupport
