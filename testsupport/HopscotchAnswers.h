#pragma once
// The game server's answers to the dice board commands, shared by the tests and the development server, for
// the sample event (content/sample/Hopscotch.json): one record per event, created on the first request. A
// normal dice throws 3, 5, 2, 6, 1, 4 in turn, a lucky one the chosen point; each star tile reached pays
// StarPerTile points, the tile the piece stops on rises one level (up to its last), and every throw pays 20
// food. Star prizes become ready at their thresholds and are collected one by one; bought dice are granted
// (a new player holds none).

#include <cstdint>

namespace testsupport {

class GameServer;

struct HopscotchAnswers {
    static constexpr const char* EventId = "hopscotch_sample";
    static constexpr const char* NormalDice = "item_hopscotch_dice";
    static constexpr const char* LuckyDice = "item_hopscotch_lucky_dice";
    static constexpr int32_t Tiles = 10;
    static constexpr int32_t StarPerTile = 2;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
