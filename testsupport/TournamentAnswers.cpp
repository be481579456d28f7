#include "testsupport/TournamentAnswers.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace tournament_answers {

using Json = nlohmann::ordered_json;

// The tournament's "already signed up" result code.
constexpr int32_t AlreadyAppliedStatus = 1404;

class SignUps {
public:
    // False when the player had signed up already.
    bool Add(const std::string& player) {
        std::lock_guard lock(mutex_);
        return players_.insert(player).second;
    }

private:
    std::mutex mutex_;
    std::set<std::string> players_;
};

}  // namespace tournament_answers

void TournamentAnswers::Serve(GameServer& server) {
    using namespace tournament_answers;
    auto signUps = std::make_shared<SignUps>();
    // Before the fights nobody has a rank, a score or a defence grade.
    server.Reply("get_tournament_data",
                 Json{{"rank", -1}, {"score", -1}, {"rank_number", 0}, {"defense_score", 0}, {"grade", ""}});
    server.Reply("get_tournament_rank_list", Json{{"my_rank", -1}, {"my_score", -1}, {"rank_list", Json::array()}});
    server.Reply("tournament_apply", [signUps](const GameServer::Request& request) {
        return signUps->Add(RequestText(request, "player_id")) ? Json::object()
                                                               : Json{{"status", AlreadyAppliedStatus}};
    });
}

}  // namespace testsupport
