#pragma once
// The game server's answers to the dice board commands, shared by the tests and the development server, for
// the sample event (content/sample/Hopscotch.json): one record per event, created on the first request. A
// normal dice throws 3, 5, 2, 6, 1, 4 in turn, a lucky one the chosen point; the first normal throw of a board
// that can reach the card-flop tile stops there instead, and every stop there is a pick-a-card result (the two
// face-down cards not won come back as the expired prizes). Each star tile reached pays StarPerTile points,
// the tile the piece stops on rises one level (up to its last), and every throw pays 20 food. Star prizes
// become ready at their thresholds and are collected one by one; bought dice are granted. A new player holds
// StartNormalDice normal dice (one throw and then ten at once) and a lucky dice. The board lives with the player
// the answers keep (the record under "hopscotches", as the login hands it back); a throw spends the player's
// dice and is refused without them, as is a prize not ready.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct HopscotchAnswers {
    static constexpr const char* EventId = "hopscotch_sample";
    static constexpr const char* NormalDice = "item_hopscotch_dice";
    static constexpr const char* LuckyDice = "item_hopscotch_lucky_dice";
    static constexpr int32_t Tiles = 10;
    static constexpr int32_t StarPerTile = 2;
    // The sample board's card-flop tile.
    static constexpr int32_t FlopTile = 4;
    static constexpr int32_t StartNormalDice = 11;
    static constexpr int32_t StartLuckyDice = 1;

    static constexpr int32_t RefusedStatus = 1;

    // Gives a new player the starting dice.
    static void AddDice(nlohmann::ordered_json& player);
    // Takes `count` dice of the item from the player; false, and nothing taken, when he holds fewer.
    static bool SpendDice(nlohmann::ordered_json& player, const char* item, int32_t count);
    // Each player's boards in the answers' memory.
    static void Serve(GameServer& server);
    // The boards kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
