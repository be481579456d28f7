#pragma once
// One mail of the player's inbox, as the server sends it. The inbox is not part of the player object; the
// mail commands fill it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/rules/ViewJump.h"
#include "gamedata/rules/Yield.h"
#include "player/records/RecordMaps.h"

struct ProtocolMail {
    std::string MailId;                   // "id"
    int32_t CreateTime = 0;               // "time": send time
    int64_t EndTime = 0;                  // "end_time": shown while the time is before it
    bool IsRead = false;                  // "is_read"
    bool IsCollected = false;             // "is_collected": rewards taken
    std::string ReceiveRewardVersionMin;  // "receive_reward_version_min": empty means any client version
    std::string MailIcon;                 // "icon"
    nlohmann::ordered_json _rewards;      // "rewards": reward entries
    OptDict<std::string> MailSender;      // "sender": language number -> text
    OptDict<std::string> MailTitle;       // "title"
    OptDict<std::string> MailContent;     // "content"
    std::string MailSenderI18N;           // "sender_i18n": text keys, used instead of the maps when set
    std::string MailTitleI18N;            // "title_i18n"
    std::string MailContentI18N;          // "content_i18n"
    std::string _goNow;                   // "go_now": the JSON text of the go-now jump
    int32_t CollectCd = 0;                // "collect_cd": seconds the claim button stays locked

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.MailId);
        field("time", r.CreateTime);
        field("end_time", r.EndTime);
        field("is_read", r.IsRead);
        field("is_collected", r.IsCollected);
        field("receive_reward_version_min", r.ReceiveRewardVersionMin);
        field("icon", r.MailIcon);
        field("rewards", r._rewards);
        field("sender", r.MailSender);
        field("title", r.MailTitle);
        field("content", r.MailContent);
        field("sender_i18n", r.MailSenderI18N);
        field("title_i18n", r.MailTitleI18N);
        field("content_i18n", r.MailContentI18N);
        field("go_now", r._goNow);
        field("collect_cd", r.CollectCd);
    }

    // The rewards read from _rewards on first use and kept; null when the mail has none (or they do not read,
    // which is logged once).
    std::shared_ptr<::YieldResult> YieldResult() const;
    // The go-now target read from _goNow on first use and kept; kind Null when there is none or it does not read.
    const ::ViewJump& ViewJump() const;

private:
    mutable std::shared_ptr<::YieldResult> _yieldResult;
    mutable bool _yieldResultRead = false;
    mutable std::optional<::ViewJump> _viewJump;
};
