#pragma once
// The game server's answers to the mail commands, shared by the tests and the development server: each player
// starts with one welcome mail carrying 100 food, which read_mail marks read, claim_mail collects (granting its
// rewards once: a mail already collected is refused with 1803, one past its end with 1805) and delete_mail
// removes; a pop-up mail claim grants nothing. The inboxes live in the answers' memory, or, for the played
// session, with each stored player.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct MailAnswers {
    static constexpr const char* WelcomeMailId = "welcome";
    // A deletion naming a mail the inbox does not hold: nothing is deleted.
    static constexpr int32_t NotHeldStatus = 1800;
    static constexpr int32_t AlreadyCollectedStatus = 1803;
    static constexpr int32_t EndedStatus = 1805;

    // The welcome mail as it is sent at serverTime (seconds).
    static nlohmann::ordered_json WelcomeMail(int64_t serverTime);

    // Runs a change on a player's inbox (mail id -> mail) and returns its answer; the change also lists the
    // reward entries it grants (["u", [attribute, amount]]) for the player's own state.
    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& inbox, nlohmann::ordered_json& grants)>;
    using InboxAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;

    // Inboxes in the answers' memory, made with the welcome mail on a player's first request.
    static void Serve(GameServer& server, int64_t serverTime);
    // Inboxes kept where the access keeps them.
    static void Serve(GameServer& server, int64_t serverTime, InboxAccess access);
};

}  // namespace testsupport
