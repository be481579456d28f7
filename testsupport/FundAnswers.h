#pragma once
// The game server's answers to the fund commands, shared by the tests and the development server: the consent to
// buy any fund, a fixed gem reward for a fund quest and for a kingdom tier, and a fixed kingdom-wide purchase
// count.

namespace testsupport {

class GameServer;

struct FundAnswers {
    static constexpr int QuestGems = 50;
    static constexpr int TierGems = 30;
    static constexpr int PurchaseCount = 12;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
