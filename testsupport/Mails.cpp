#include "testsupport/Mails.h"

namespace testsupport {

ProtocolMail HeldMail(const std::string& id, int64_t endTime, bool read) {
    ProtocolMail mail;
    mail.MailId = id;
    mail.EndTime = endTime;
    mail.IsRead = read;
    return mail;
}

}  // namespace testsupport
