#include "testsupport/ChoicePackageAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample package and the rewards of its units by index (content/sample/ChoicePackage*.json). The server
// does not know which unit the player bought, so both units grant the same rewards here.
constexpr const char* kSamplePackage = "cp_starter_choice";
constexpr const char* kSampleRewards[] = {R"([["u", ["p-gem", 100]]])", R"([["u", ["p-gem", 200]]])"};

}  // namespace

void ChoicePackageAnswers::AddChoiceItems(Json& player) {
    player["items"][ChoiceItem] = Json{{"id", ChoiceItem}, {"num", ChoiceItemCount}};
}

void ChoicePackageAnswers::Serve(GameServer& server) {
    server.Reply("check_show_choice_package", Json::object());
    server.Reply("check_choice_package_popup", Json::object());
    server.Reply("check_choice_package_status", Json::object());
    server.Reply("claim_choice_package_rewards", [](const GameServer::Request& r) {
        const std::string index = RequestText(r, "index");
        if (RequestText(r, "package_id") != kSamplePackage) return Json::object();
        for (size_t k = 0; k < std::size(kSampleRewards); ++k)
            if (index == std::to_string(k)) return Json{{"yield_result", kSampleRewards[k]}};
        return Json::object();
    });
}

}  // namespace testsupport
