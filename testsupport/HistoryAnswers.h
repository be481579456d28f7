#pragma once
// The history book of the development server's players: a new player holds the two sample romances, the first
// chosen, with its first chapter finished in Easy (the book shows two pages, the second the chapter to play
// next), and the server keeps the romance a player chooses with the stored player. A romance's stage is fought
// like a campaign stage: the first of its province is open, any other once the one before it has stars among
// the player's history stages, where a win is recorded.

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
    // The second romance, told on the same season, so the book offers a choice of heroes.
    static constexpr const char* SecondRomance = "romance_tide";
    // The stages of the sample romance's first chapter (content/sample/Province.json), cleared for a new player.
    static constexpr const char* FirstChapterStages[2] = {"hist_ember_1", "hist_ember_2"};

    static void AddRomance(nlohmann::ordered_json& player);
    // The login reply lists the player's romances beside the player ("visible_romance_list").
    static void AddLoginMembers(nlohmann::ordered_json& reply);
    // Whether the fight request is a romance's (it names one).
    static bool IsRomanceFight(const nlohmann::ordered_json& parameters);
    // 0 when the player may fight the request's stage of the request's romance: he holds the romance, the stage
    // is one of its season's and open; else the campaign's locked-stage status.
    static int32_t BeginRefusal(const nlohmann::ordered_json& player, const nlohmann::ordered_json& parameters);
    // Records a won romance stage in the mode with the stars' mask among the history stages.
    static void RecordWin(nlohmann::ordered_json& player, const std::string& stageId, const std::string& mode,
                          int32_t stars);
    // Answers "upload_select_romance" from the store.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store);
};

}  // namespace testsupport
