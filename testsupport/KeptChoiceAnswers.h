#pragma once
// The game server's answers to the player's small choices and checks, kept on the stored player: the settings,
// the broadcast banner, the game language, the highest combo, the seen-marks of held records, the advertisement
// reminders, the chat channel and the alliance statement read, the gem deals held and their hints, the choice
// packages opened, shown and asked to be bought, the fund and store checks, the store's item purchase, the battle
// pass's new day, the cumulative-recharge rewards, the world boss screen's close, the normal teams and the default
// one, the forced pop-ups seen, the history letters unlocked and replied to, the toad package's hint, the
// nickname, the terms accepted, the chat strip shown, a sign-in's own pop-up, a pass's reminders, a
// season's difficulty and the reward of one it lists as an extra difficulty, a province's star chests, a main
// task's reward, the login reward days collected and the achievements recorded (an achievement package is never
// made). Gems are spent store-bought first, as the client spends them. Each request changes the stored player
// once and the reply names what it kept; a request the server cannot apply is refused with the codes below and
// changes nothing.

#include <cstddef>
#include <cstdint>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct KeptChoiceAnswers {
    // A request whose parameters are not of the kind the command sends, or that names no record the player holds
    // (a chat channel, a choice package, a fund) of the design.
    static constexpr int32_t RefusedStatus = 1;
    // The store's codes: an offer the table lacks, and a price the player cannot pay (gems).
    static constexpr int32_t UnknownShopItemStatus = 700;
    static constexpr int32_t NotEnoughGemsStatus = 103;
    // The teams' codes: more than the normal teams' limit, and a default team the player has not set.
    static constexpr int32_t TooManyTeamsStatus = 206;
    static constexpr size_t MaxNormalTeams = 5;
    static constexpr int32_t NoSuchTeamStatus = 211;
    // A reply to a history letter the player has not unlocked.
    static constexpr int32_t LetterNotHeldStatus = 1501;
    // A hint switch other than a held toad package's hint switched off.
    static constexpr int32_t HintNotAllowedStatus = 3;
    // A pass reminder for a pass the player does not hold, or one already answered this period.
    static constexpr int32_t PassHintNotDueStatus = 1700;

    // The player members the login leaves out.
    static void EraseServerMembers(nlohmann::ordered_json& player);
    // Registered after the battle logs' answers: the seen-mark of heroes, troops, items and equipment follows
    // their answer to the same request.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
