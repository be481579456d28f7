#pragma once
// The game server's answers to the choice package commands, shared by the tests and the development server:
// every package may open and pop up, every unit may be bought, and a claim of the sample package's bought unit
// grants that reward of the unit (content/sample/ChoicePackageUnit.json); any other claim grants nothing. A new
// player holds two of the sample's choose-one items, whose use BagAnswers answers.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct ChoicePackageAnswers {
    // The sample's choose-one item (content/sample/Item.json) and how many a new player holds.
    static constexpr const char* ChoiceItem = "item_choice_chest";
    static constexpr int32_t ChoiceItemCount = 2;
    static void AddChoiceItems(nlohmann::ordered_json& player);

    static void Serve(GameServer& server);
};

}  // namespace testsupport
