#pragma once
// What the inbox row and the mail pop-up draw alike: the body text laid out for the label's font size, and the
// expiry warning with its two colours.

#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace MailBodyText {

// "\" "n" becomes a line break; then every space becomes an ideographic space sized to the font
// (font size x 2 / 7, rounded half to even).
std::string Format(const std::string& content, int fontSize);

// The expiry panel shows while remainTime is above 0 and at most the "delete_reminder" setting, its text in the
// critical colour at or below "delete_reminder_red"; otherwise it is hidden.
void ShowExpiry(const engine::NodeRef& panel, const engine::Ref<engine::Text>& text, int32_t remainTime,
                const engine::Color& normal, const engine::Color& critical);

}  // namespace MailBodyText
