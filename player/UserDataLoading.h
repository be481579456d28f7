#pragma once
// How a player state is built from a login or resynchronisation reply: the record from its "player" object,
// completed from the reply members beside it, initialised, and followed by the inbox (and, on a
// resynchronisation, the clock and the mirror starts). Both orders are named lists of steps. The steps that
// belong to higher layers (the holder, the clock, the mirrors) and to topics not built here call the slots in
// Hooks; an empty slot is skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/records/MailRecords.h"
#include "player/records/RecordMaps.h"

class UserData;

struct UserDataLoadContext {
    UserDataLoadContext(const nlohmann::ordered_json& reply, std::string packageName)
        : Reply(reply), PackageName(std::move(packageName)) {}

    // The reply's object (element 1 of the reply array).
    const nlohmann::ordered_json& Reply;
    std::string PackageName;
    // "server_time" of the reply.
    int64_t ServerTime = 0;
    // Built by the "player" step.
    std::shared_ptr<UserData> User;
    // The inbox of the record a resynchronisation replaces.
    Dict<ProtocolMail> Inbox;
};

class UserDataLoading {
public:
    struct Step {
        std::string_view Name;
        void (*Run)(UserDataLoadContext& context);
    };

    // The slots; the soft reload keeps them.
    struct Hooks {
        // The record becomes the holder's current player.
        static inline std::function<void(const std::shared_ptr<UserData>&)> SetCurrentPlayer;
        // Resynchronisation: the server clock is set from a server time.
        static inline std::function<void(int64_t serverTime)> SetClock;
        // The holder's current server time; the record's clock while unset.
        static inline std::function<int64_t()> Now;
        // Login: "function_screen" and "season_difficulty" into the holder.
        static inline std::function<void(const nlohmann::ordered_json& reply)> ReadHolderLists;
        // Resynchronisation: the mirror starts, in this order.
        static inline std::function<void(UserData&)> ChatInit;
        static inline std::function<void(int64_t time)> AllianceInit;
        // Resynchronisation only.
        static inline std::function<void()> WorldBossInit;

        // Empties every slot; test fixtures call it.
        static void Clear();
    };

    // The player-state steps of a login; the login manager runs them, by name, between its own (the push
    // settings and account, the clock, the stash replay, the mirror starts).
    static const std::vector<Step>& LoginSteps();
    static const std::vector<Step>& ResyncSteps();

    // Runs an order on the reply's object and returns the record it built. A reply member that is absent is
    // skipped; one that does not read (the player object, a JSON text of the reply, a value of the wrong
    // kind) is a record_json::JsonReadError naming it.
    static std::shared_ptr<UserData> Login(const nlohmann::ordered_json& reply, std::string packageName);
    static std::shared_ptr<UserData> Resync(const nlohmann::ordered_json& reply, std::string packageName,
                                            Dict<ProtocolMail> inbox);
    static std::shared_ptr<UserData> Run(const std::vector<Step>& steps, UserDataLoadContext& context);
};
