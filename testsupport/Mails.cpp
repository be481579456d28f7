/*
 * Builds mail records for tests and puts pop-up mail rows into the global game data table.
 */
#include "testsupport/Mails.h"

#include <memory>

#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"

namespace testsupport {

ProtocolMail HeldMail(const std::string& id, int64_t endTime, bool read) {
    ProtocolMail mail;
    mail.MailId = id;
    mail.EndTime = endTime;
    mail.IsRead = read;
    return mail;
}

void AddPopupMail(const std::string& id, const nlohmann::ordered_json& requirements) {
    const nlohmann::ordered_json row = {{"id", id},
                                        {"name", id},
                                        {"requirements", requirements},
                                        {"rewards", nlohmann::ordered_json::array()},
                                        {"title", nlohmann::ordered_json::array()},
                                        {"content", nlohmann::ordered_json::array()},
                                        {"package_name", nlohmann::ordered_json::array()}};
    // A row with the same id is replaced. The table is global, so the row stays there after the
    // caller is done until something removes or replaces it.
    GdsManager::IdPopupMail.insert_or_assign(id, std::make_shared<GdsPopupMail>(row));
}

}  // namespace testsupport
