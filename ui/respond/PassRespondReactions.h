#pragma once
// The response rows of the battle pass, the city pass, the toad package, the daily sign-in, the seven-day login
// reward and the online treasure, and their reactions. The store purchase reaction raises this area's refresh
// events for the paid lines (PurchaseRespondReactions).

#include <any>

class PassRespondReactions {
public:
    // Every failure of "claim_toad_rewards", with the boxed code: the mask goes and the preload error dialogue
    // shows the error text.
    static void GetToadRewardFail(const std::any& code);
};

// Adds the rows of these commands to the routing tables.
void RegisterPassRespondRoutes();
