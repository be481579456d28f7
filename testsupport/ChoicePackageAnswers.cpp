#include "testsupport/ChoicePackageAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample package and the rewards of its units by index (content/sample/ChoicePackage*.json). The server
// does not know which unit the player bought, so both units grant the same rewards here.
constexpr const char* kSamplePackage = "cp_starter_choice";
constexpr const char* kSampleRewards[] = {R"([["u", ["p-gem", 100]]])", R"([["u", ["p-gem", 200]]])"};

std::string Text(const Json& parameters, const char* key) {
    const auto it = parameters.find(key);
    return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ChoicePackageAnswers::Serve(GameServer& server) {
    server.Reply("check_show_choice_package", Json::object());
    server.Reply("check_choice_package_popup", Json::object());
    server.Reply("check_choice_package_status", Json::object());
    server.Reply("claim_choice_package_rewards", [](const GameServer::Request& r) {
        const std::string index = Text(r.parameters, "index");
        if (Text(r.parameters, "package_id") != kSamplePackage) return Json::object();
        for (size_t k = 0; k < std::size(kSampleRewards); ++k)
            if (index == std::to_string(k)) return Json{{"yield_result", kSampleRewards[k]}};
        return Json::object();
    });
}

}  // namespace testsupport
