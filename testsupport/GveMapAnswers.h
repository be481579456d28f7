#pragma once
// The game server's answers to the co-op map's commands, shared by the tests and the development server: the
// sample season's stage list, the province rewards of the sample provinces, the victory reward and the cut-scene
// mark; and those of the stage detail: the lock (the asking player's, one wave at full health), the release (by
// the holder only, pushed to the alliance as "push_gve_stage" with the freed stage), the
// stage records (none yet), the energy purchase and the fight begin; and those of the HUD and the fight's end: the
// score milestone claim and the fight end.
//
// The sample alliance's map is kept while the server runs (`Map`): every stage starts free at full health, held
// by its monster. A won fight's end kills its stage, adds WinScore to the fighter's score, leaves a battle note
// and pushes the change to the alliance ("push_gve_stage": the stage, the fighter's new score, the note, and the
// province rewards, score milestones and final reward the fight made available); a lost one frees the stage at
// full health and earns nothing. "get_gve_stages" answers the stages as the fights left them, and the lock of a
// killed stage answers it killed. The map keeps the season a member booked for its next window ("set_gve_map").
//
// With the stored players (ServeKept): the resurrection of used heroes, each taking one of the player's hero
// activations of the map's type; and the end of the window for the player ("refresh_gve_end"), which resets his
// record of the sample map, his activations and his heroes' used marks once the window has closed.

#include <cstdint>
#include <memory>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct GveMapAnswers {
    // The sample co-op map (content/sample/GVE.json), whose pushes name it under its active type.
    static constexpr const char* SampleMapId = "gve_normal";
    static constexpr int32_t WinScore = 120;
    static constexpr const char* WinYield = R"([["u", ["p-gem", 15]]])";
    // The sample map's one season (content/sample/GVESeason.json).
    static constexpr const char* SampleSeasonId = "gve_s1";
    // A request whose parameters are not of the kind the command sends, or naming what the map lacks; a booking
    // after the window's fight has started; a resurrection of more heroes than the activations left.
    static constexpr int32_t RefusedStatus = 1;
    static constexpr int32_t BookingClosedStatus = 2;
    static constexpr int32_t NoActivationsStatus = 100;

    class Map {
    public:
        // The map with the members' scores and the battle notes it starts with (objects by player and note id).
        explicit Map(nlohmann::ordered_json memberScore = nlohmann::ordered_json::object(),
                     nlohmann::ordered_json notes = nlohmann::ordered_json::object());
        // Stage id to stage record, as "get_gve_stages" answers it.
        nlohmann::ordered_json Stages() const;
        nlohmann::ordered_json MemberScore() const;
        nlohmann::ordered_json Notes() const;
        // The stage as the lock and the fight begin answer it: held by the asking player unless killed. The
        // holder is kept until the fight ends or he lets the stage go.
        nlohmann::ordered_json Locked(const std::string& stageId, const std::string& playerId);
        // The stage let go by its holder: free again, as the list answers it; none when the map lacks the stage
        // or the player does not hold it.
        std::optional<nlohmann::ordered_json> Unlock(const std::string& stageId, const std::string& playerId);
        // A fight's end applied: the reply to the fighter and the push to the alliance.
        struct Fought {
            nlohmann::ordered_json reply;
            nlohmann::ordered_json push;
        };
        Fought FightEnd(const std::string& playerId, const std::string& stageId, bool isWin, int64_t time);
        // The season booked by hand for the next window; empty while none is.
        void Book(const std::string& seasonId);
        std::string Booked() const;

    private:
        mutable std::mutex mutex_;
        nlohmann::ordered_json stages_;
        nlohmann::ordered_json memberScore_;
        nlohmann::ordered_json notes_;
        std::string booked_;
        std::map<std::string, std::string> holders_;  // stage id -> the player who holds it
    };

    // Answers on the kept map (a map of its own when none is given).
    static void Serve(GameServer& server, std::shared_ptr<Map> map = nullptr);
    // A new player's normal co-op team ("special_teams" kind "4", team "0"): the heroes and troops of the
    // player's team "0", so that a co-op stage can be fought without editing a team first.
    static void AddCoopTeam(nlohmann::ordered_json& player);
    // The mark a cut-scene request sets in the player's record of the map: the end's or the start's.
    static const char* CutsceneMark(const nlohmann::ordered_json& parameters);
    // The resurrection and the window's end on the stored players; the sample window closes at windowEnd.
    static void ServeKept(GameServer& server, PlayerAccess players, int64_t windowEnd);
};

}  // namespace testsupport
