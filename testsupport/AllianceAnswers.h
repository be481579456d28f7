#pragma once
// The game server's answers to the alliance commands, shared by the tests and the development server: one
// sample alliance "Loopback Guild" (id "a1", open to join) that the searches find and the shows describe with the
// asking player as its leader, a created alliance that takes the name the request gives, and the reply of
// leaving. Appointing, editing and the invitation card take the plain accepted reply.

#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AllianceAnswers {
    static constexpr const char* SampleAllianceId = "a1";
    static constexpr const char* SampleAllianceName = "Loopback Guild";

    // The alliance object of the sample alliance (or of a created one named name), led by playerId.
    static nlohmann::ordered_json AllianceObject(const std::string& id, const std::string& name,
                                                 const std::string& playerId);
    // The members of a show or join reply: the alliance, the player as its only member in position "0".
    static nlohmann::ordered_json SnapshotMembers(const std::string& id, const std::string& name,
                                                  const std::string& playerId);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
