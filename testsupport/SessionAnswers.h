#pragma once
// The game server's answers for the played session, shared by the session tests and the development server:
// players kept in a store (one JSON file per player in a data folder, written atomically, or in memory), the
// registration and the login answered with the stored player, and the campaign's fight begin and end. A new
// player holds the sample's heroes with their troops in team "0". The fight begin refuses a stage the player
// has not opened (300); the fight end refuses a log that does not replay with the client's own battle engine
// (a failure status), and applies a win once: the stage's stars, its fight count and the promised rewards.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "testsupport/ServerClock.h"

class BattleLog;

namespace testsupport {

class GameServer;

class PlayerStore {
public:
    // Who the players the store makes are: seasoned ones (the tests' fixture players) have finished the forced
    // tutorials and seen the first prompts; newcomers (the development server's, the played session's) start
    // with them.
    enum class NewPlayers { Seasoned, Newcomers };
    // Without a folder the players live as long as the store.
    explicit PlayerStore(std::filesystem::path folder = {}, NewPlayers newPlayers = NewPlayers::Seasoned);
    NewPlayers MadePlayers() const { return newPlayers_; }
    // A change to every player the store makes from now on (a test's own new player); runs under the lock.
    void ChangeNewPlayers(std::function<void(nlohmann::ordered_json&)> change) { changeNew_ = std::move(change); }
    void ChangeNewPlayer(nlohmann::ordered_json& player) const {
        if (changeNew_) changeNew_(player);
    }

    // The stored player, or none; a file that does not read is reported and counts as none.
    std::optional<nlohmann::ordered_json> Load(const std::string& id) const;
    // Replaces the player's file: written beside it, then renamed over it.
    void Save(const std::string& id, const nlohmann::ordered_json& player);
    // The id of the registration with this run id, made now (the next free id) when there is none.
    std::string Register(const std::string& loadingId);

    // The lock the answers hold while they read and change a player.
    std::mutex& Mutex() const { return mutex_; }

private:
    std::filesystem::path PathOf(const std::string& id) const;

    std::filesystem::path folder_;
    NewPlayers newPlayers_;
    std::function<void(nlohmann::ordered_json&)> changeNew_;
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::ordered_json> memory_;
    std::map<std::string, std::string> byLoadingId_;
};

struct SessionAnswers {
    // The seed of the first fight a player opens; each further fight adds one.
    static constexpr int32_t FirstSeed = 1;
    // The rewards of a won stage, in the order they are applied: the food is capped at the level it is won at.
    static constexpr const char* StageYield =
        R"([["u", ["p-gem", 10]], ["u", ["p-food", 200]], ["u", ["p-exp", 100]]])";
    // The status of a fight end whose log does not replay.
    static constexpr int32_t LogRefusedStatus = 1;
    static constexpr int32_t StageLockedStatus = 300;
    // The status of a mail command for a player the store does not hold.
    static constexpr int32_t MailRefusedStatus = 1;

    // The new player of that id: the start-up's player with the sample's heroes and troops in team "0", a colour
    // troop of each element out of the bag, the summon answers' starter items, two choose-one items, the ad tower's
    // views and the welcome mail.
    static nlohmann::ordered_json NewPlayer(const std::string& id, int64_t serverTime);
    // The log of a fight end's parameters when it is of the battle this server opened with `seed` and replays,
    // on the enemies the server drew (the waves' JSON text), to the outcome it claims; none otherwise, the
    // reason told on the error stream under the command's name. Runs on the battle engine's shared state.
    static std::shared_ptr<BattleLog> ReplayedLog(const char* command, const nlohmann::ordered_json& parameters,
                                                  int32_t seed, const std::function<std::string()>& enemies);
    // The same for a fight whose opponent the log carries: `setUp` puts the opponent this server knows into the
    // log before the replay.
    static std::shared_ptr<BattleLog> ReplayedLog(const char* command, const nlohmann::ordered_json& parameters,
                                                  int32_t seed, const std::function<void(BattleLog&)>& setUp);
    // The answer to a fight end with these parameters (the log replayed, a win applied once): a challenge
    // stage's scores and rewards, or else the stage's campaign record as the server keeps it (null before its
    // first win).
    static nlohmann::ordered_json AnswerStageFight(PlayerStore& store, const nlohmann::ordered_json& parameters);
    // Runs an answer that uses the battle engine's shared state (the enemy draw, the log's replay). The
    // development server runs it where it is; a test whose client battles in the same process runs it on the
    // client's thread between frames, on a battle of its own.
    using BattleRunner = std::function<nlohmann::ordered_json(const std::function<nlohmann::ordered_json()>&)>;

    // Answers "register", "login", "generate_stage_resource", "stage_fight", "summon" and the mail commands from
    // the store, on the players' clock serverTime (seconds).
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime,
                      BattleRunner battles = {});
    // The same on a server clock: the login hands out its time now, the other answers keep its start.
    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, const ServerClock& clock,
                      BattleRunner battles = {});
};

// Runs the battle answers of a server in the client's process on the client's thread between frames, each on
// a battle of its own with the client's battle put back after it, as a server process of its own would: the
// battle engine's state is the process's. The server's thread waits for its answer.
class ClientThreadBattles {
public:
    SessionAnswers::BattleRunner Runner();
    // On the client's thread: runs the answers waiting.
    void RunWaiting();
    // After the run: later answers run where they are asked, and those waiting run now.
    void Close();

private:
    std::mutex mutex_;
    std::deque<std::packaged_task<nlohmann::ordered_json()>> tasks_;
    bool closed_ = false;
};

}  // namespace testsupport
