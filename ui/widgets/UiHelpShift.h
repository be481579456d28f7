#pragma once
// The customer-support button: a click (at most one per second of real time) asks for confirmation in the
// preloaded common dialogue, whose confirm button opens the native support service by Type with a context
// describing the player. While active it shows the service's unread count on its red point and holds the two
// native callbacks (the count and the sent e-mail); a name already held by another button stays with it, and
// deactivating either button removes both. The context carries the device id, the player id and e-mail
// addresses: it goes to the native call only, never to the log.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

enum class HelpShiftType : int32_t { Conversation = 0, Faqs = 1, FaqSection = 2, SingleFaq = 3 };

class UiHelpShift : public engine::Component {
public:
    static constexpr const char* CountCallback = "didReceiveNotificationCount";
    static constexpr const char* EmailCallback = "onEmailSendSucceed";
    // Clicks closer together than this many real seconds are ignored.
    static constexpr double ClickInterval = 1.0;

    engine::Ref<::RedPointButton> RedPointButton;  // may be absent
    std::string ContentText;                       // text key of the message content
    HelpShiftType Type = HelpShiftType::Conversation;
    std::string AqId;  // FAQ or section id

    // The support context, fifteen text members in a fixed order: "id", "email", "name", "qaId",
    // "allianceId", "kingdomId", "deviceId", "goldPoint", "level", "gcId", "fbId", "gpEmail", "text", "tips",
    // "subject". The player's members are empty without a player state, the account's without an account.
    static nlohmann::ordered_json GetContext(const std::string& qaId, const std::string& text = {},
                                             const std::string& tips = {}, const std::string& subject = {});
    // The conversation text, sent as "text" by a Conversation button.
    void SetText(std::string text) { _text = std::move(text); }
    void OnClick();
    // Opens the support service by Type; another value sends nothing.
    void trySendEmail();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRedPoint(int32_t count);
    std::string _text;
    std::optional<double> _lastClickTime;  // real seconds of the last accepted click
    EventToken clickToken_ = 0;
};
