#pragma once
// The game server's answers to the choice package commands, shared by the tests and the development server:
// every package may open and pop up, every unit may be bought, and a claim of the sample package's bought unit
// grants that reward of the unit (content/sample/ChoicePackageUnit.json); any other claim grants nothing. A new
// player holds two of the sample's choose-one items, and a use of them pays the picked rewards.

#include <cstdint>
#include <functional>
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

    // "use_item" on a player: a use of the choose-one item takes the items and pays each picked reward of the
    // item's use list ("yield_indexes": index to count) as many times as picked; one of more items than held, or
    // whose picks do not add up to the number used, is refused with UseRefusedStatus. Other items' uses answer
    // the plain success as before.
    static constexpr int32_t UseRefusedStatus = 2100;
    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& player, nlohmann::ordered_json& grants)>;
    using PlayerAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;
    static void ServeUse(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
