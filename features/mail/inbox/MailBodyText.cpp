/*
 * Prepares a mail's body text and its expiry notice for display. Format makes one pass over the
 * text and returns a new string, while ShowExpiry looks up its limits in the game settings on each
 * call and writes straight to the widgets; neither keeps state between calls.
 */
#include "features/mail/inbox/MailBodyText.h"

#include <cmath>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"

namespace MailBodyText {

std::string Format(const std::string& content, int fontSize) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto size = static_cast<int64_t>(std::nearbyint(static_cast<double>(fontSize) * 2.0 / 7.0));
    // Font size 24 gives 48 / 7 = 6.86, so the wide space is drawn at size 7.
    const std::string space = "<size=" + std::to_string(size) + ">\u3000</size>";
    std::string out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        // The bounds test comes first, so a backslash that ends the text is copied as it is.
        if (c == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (c == ' ') {
            out += space;
        } else {
            out += c;
        }
    }
    return out;
}

void ShowExpiry(const engine::NodeRef& panel, const engine::Ref<engine::Text>& text, int32_t remainTime,
                const engine::Color& normal, const engine::Color& critical) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const ::Mail* mail = setting ? setting->Mail.get() : nullptr;
    // Without settings both limits are 0, which keeps the panel hidden for a positive remaining
    // time.
    const int32_t tipTime = mail ? mail->RemindTipTime : 0;
    const int32_t redTime = mail ? mail->RemindRedTextTime : 0;
    const bool show = remainTime != 0 && remainTime <= tipTime;
    PlinthUtils::Utility::SetNodeShow(panel, show);
    if (!show) return;
    PlinthUtils::Utility::SetTextContent(
        text, I18N::GetString("ui_mail_expire_days", {Foundation::Utility::SecondsFormat(remainTime, 3)}));
    if (engine::Text* label = text.Get()) label->color = remainTime <= redTime ? critical : normal;
}

}  // namespace MailBodyText
