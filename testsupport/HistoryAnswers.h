#pragma once
// The history book of the development server's players: a new player holds the sample romance, chosen, with its
// first chapter finished in Easy (the book shows two pages, the second the chapter to play next), and the server
// keeps the romance a player chooses with the stored player.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct HistoryAnswers {
    // The status of a choice of a romance the player does not hold.
    static constexpr int32_t UnknownRomanceStatus = 101;
    static constexpr const char* SampleRomance = "romance_ember";
    // The stages of the sample romance's first chapter (content/sample/Province.json), cleared for a new player.
    static constexpr const char* FirstChapterStages[2] = {"hist_ember_1", "hist_ember_2"};

    static void AddRomance(nlohmann::ordered_json& player);
    // The login reply lists the player's romances beside the player ("visible_romance_list").
    static void AddLoginMembers(nlohmann::ordered_json& reply);
    // Answers "upload_select_romance" from the store.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store);
};

}  // namespace testsupport
