// The development server's accumulation box answer: every filled box the cycle still allows opens at once and
// pays its summon scrolls, and a box the player has no record of, one not yet filled or a cycle used up is
// refused with the client's own codes, the stored player unchanged.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/SummonAnswers.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::SummonAnswers;

TEST(SummonAnswersBoxTest, OpensTheFilledBoxesTheCycleAllowsAndRefusesTheRest) {
    testsupport::PlayerDesignData data;
    // Ten pulls a box, five boxes a cycle.
    data.Add("AmBox", Json{{"id", "box"},
                           {"name", "box"},
                           {"info", ""},
                           {"image", ""},
                           {"max_times_per_cycle", 5},
                           {"times", 10},
                           {"animation_opened", ""},
                           {"animation_opening", ""},
                           {"animation_standby", ""}});
    data.Load();
    auto store = std::make_shared<testsupport::PlayerStore>();
    testsupport::GameServer server;
    SummonAnswers::Serve(server, store, 0);

    struct Case {
        const char* what;
        std::optional<Json> box;  // the player's record of the box; none without one
        int32_t status;
        int64_t pullsLeft, opened, scrolls;  // after the request
    };
    const Case cases[] = {
        {"no record", std::nullopt, SummonAnswers::BoxUnknownStatus, -1, -1, 0},
        {"not filled", Json{{"summon_times", 9}, {"open_box_times", 0}}, SummonAnswers::BoxNotFilledStatus, 9, 0, 0},
        {"cycle used up", Json{{"summon_times", 25}, {"open_box_times", 5}}, SummonAnswers::BoxCycleUsedUpStatus, 25, 5,
         0},
        {"one left in the cycle", Json{{"summon_times", 25}, {"open_box_times", 4}}, 0, 15, 5, SummonAnswers::BoxLoot},
        {"three filled", Json{{"summon_times", 35}, {"open_box_times", 0}}, 0, 5, 3, 3 * SummonAnswers::BoxLoot},
    };
    for (const Case& c : cases) {
        Json player{{"id", "p"}, {"items", Json::object()}};
        if (c.box) player["summon_am_boxes"]["box"] = *c.box;
        store->Save("p", player);
        const Json reply =
            server.Answer({.name = "open_summon_loot", .parameters = Json{{"player_id", "p"}, {"box_id", "box"}}})
                .at(1);
        EXPECT_EQ(reply.value("status", 0), c.status) << c.what;
        Json kept = *store->Load("p");
        if (c.box) {
            EXPECT_EQ(kept["summon_am_boxes"]["box"].value("summon_times", -1), c.pullsLeft) << c.what;
            EXPECT_EQ(kept["summon_am_boxes"]["box"].value("open_box_times", -1), c.opened) << c.what;
        } else {
            EXPECT_FALSE(kept.contains("summon_am_boxes")) << c.what;
        }
        const Json& scrolls = kept["items"][SummonAnswers::StarterItem];
        EXPECT_EQ(scrolls.is_object() ? scrolls.value("num", int64_t{0}) : 0, c.scrolls) << c.what;
        if (c.status == 0)
            EXPECT_EQ(reply["yield_result"], Json::parse("[[\"u\", [\"i-" + std::string(SummonAnswers::StarterItem) +
                                                         "\", " + std::to_string(c.scrolls) + "]]]"))
                << c.what;
    }
}

}  // namespace
