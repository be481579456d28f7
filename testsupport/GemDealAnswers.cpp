/*
 * Answers the gem deal commands without keeping anything between requests: both flag commands get
 * the plain accepted reply, and a purchase is decided by comparing its deal id with the sample
 * deal's.
 */
#include "testsupport/GemDealAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample deal and what it holds (content/sample/GemDeal.json).
constexpr const char* kSampleDeal = "gd_potion_trove";
constexpr const char* kSampleYield = R"([["u", ["i-item_potion", 5]]])";

}  // namespace

void GemDealAnswers::Serve(GameServer& server) {
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    server.Reply("buy_gem_deal", [](const GameServer::Request& r) {
        const auto deal = r.parameters.find("gem_deal_id");
        // A missing or non-text id counts as another deal, so it is accepted with status 0 and no
        // yield.
        const bool sample = deal != r.parameters.end() && deal->is_string() && deal->get<std::string>() == kSampleDeal;
        return sample ? Json{{"yield_result", kSampleYield}} : Json::object();
    });
}

}  // namespace testsupport
