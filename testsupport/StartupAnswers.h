#pragma once
// The game server's answers for the start-up road, shared by the tests and the development server: the offer
// tables (each table renewed with the text "{}" when the client's tag is not the server's, else an empty tag),
// "register" and "login" with the minimal player of LoginAnswers, and the commands the login and the entered
// game send ("check_af", "get_mail", "refresh_is_pre", "read_chat", "heart_beat"). A "register" that repeats
// an earlier one's "loading_id" (the client sends it again when the reply was lost) is the same registration
// and is answered with the player it made.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct StartupAnswers {
    // The tag the server holds for every offer table.
    static constexpr const char* OtpTag = "1";
    // The members of the seven tags, in the order the client sends them.
    static const char* const OtpTagMembers[7];
    static const char* const OtpTextMembers[7];
    // The id the first "register" hands out; each further one counts up.
    static constexpr int64_t FirstPlayerId = 1000001;
    static constexpr const char* LoginToken = "loopback-login-token";

    // The players "register" made, by the run id each registration carried. Safe from any thread.
    class Registrations {
    public:
        // The player of that run id, made now (the next id) when it has none; an empty run id always makes one.
        std::string Register(const std::string& loadingId);
        size_t Count() const;

    private:
        mutable std::mutex mutex_;
        std::map<std::string, std::string> byLoadingId_;
        int64_t count_ = 0;
    };

    // The reply members of "get_otp_table" for a request's parameters. With sampleOffers the tables hold the
    // development server's cycle packages, one-time packages and their products, under a tag of their own
    // (SampleOtpTag, raised whenever these tables change), so a client that cached older tables fetches them again.
    static constexpr const char* SampleOtpTag = "sample-3";
    // With popupMails the pop-up mail table holds the session's pop-up mail (NewcomerAnswers), under a tag of its
    // own (PopupMailTag), so a client that cached the empty table fetches it.
    static constexpr const char* PopupMailTag = "sample-mail-1";
    static nlohmann::ordered_json OtpTableMembers(const nlohmann::ordered_json& parameters, bool sampleOffers = false,
                                                  bool popupMails = false);
    // Scripts every answer of the road on the server; the players' clock is serverTime (seconds). Returns the
    // registrations it keeps. With sampleOffers the players hold the development server's offers (a toad
    // package on sale, the cycle packages).
    static std::shared_ptr<const Registrations> Serve(GameServer& server, int64_t serverTime,
                                                      bool sampleOffers = false);
    // The development server: the configuration naming the server itself (address "127.0.0.1:port") as the
    // socket server and, at ClientLogPath, as the analytics upload address, with this build as the oldest and
    // the latest client, its clock at timeMilliseconds, and every answer of the road.
    static constexpr std::string_view ClientLogPath = "/client_log/";
    static std::shared_ptr<const Registrations> ServeDevelopmentServer(GameServer& server, const std::string& self,
                                                                       int64_t timeMilliseconds);
};

}  // namespace testsupport
