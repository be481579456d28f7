// The development server's building answers on the sample city and the sample building records: each request
// changes the stored player once and only when the rules allow it, and each refusal answers the rule's code
// and leaves the player as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/settings/SettingSections.h"
#include "testsupport/BuildingAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"

namespace building_answers_test {

using Json = nlohmann::ordered_json;
using testsupport::BuildingAnswers;

// Each request carries a time counted from this one, so the finish times below are exact sums.
constexpr int64_t kNow = 1'700'000'000;

class BuildingAnswersTest : public ::testing::Test {
public:
    void SetUp() override {
        // The costs, durations and levels expected in the tests come from these sample content
        // files, so a change to a row there can change the numbers here.
        for (const char* table : {"Building", "Item", "TrainHero"}) {
            const Json rows = Json::parse(testsupport::ReadTestFile(std::string("content/sample/") + table + ".json"));
            for (const auto& [id, row] : rows.items()) data.Add(table, row);
        }
        // The leading :: is needed because the fixture's own Building method hides the settings
        // type of that name inside the class.
        data.Setting.Building = std::make_shared<::Building>();
        // One area with the tiles 0 to 8. A building moved to tile 9 is outside it, which the
        // refusal with code 620 uses.
        data.Setting.Building->AreaToTiles = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
        data.Load();
        player = testsupport::LoginPlayerJson("p1", kNow);
        // 50 food, 3 free gems and 2 google gems are the base of the sums below: a 20 food upgrade
        // leaves 30 food, a one gem skip leaves 3 and 1.
        player["food"] = 50;
        player["channel_gem"] = Json{{"free", 3}, {"google", 2}};
        BuildingAnswers::AddCity(player, kNow);
        // The stored player, changed only by an answer that is no refusal.
        BuildingAnswers::Serve(server, [this](const std::string&, const testsupport::PlayerChange& change) {
            // The change works on a copy, which replaces the player only at status 0, so a refusal
            // that had already edited something leaves no trace. The grants only serve as the
            // argument; no test here reads them.
            Json changed = player, grants = Json::array();
            Json answer = change(changed, grants);
            if (answer.value("status", 0) == 0) player = std::move(changed);
            return answer;
        });
    }

    // The answer's status (0 for an answer that is no refusal) to a request at kNow + at seconds.
    int32_t Ask(const std::string& name, Json parameters, int64_t at = 0) {
        return Reply(name, std::move(parameters), at).value("status", 0);
    }
    // The answer is a frame whose second part holds the members. Writing the time into the
    // parameters is how a test moves forward: at = 60 is one minute after kNow, without waiting.
    Json Reply(const std::string& name, Json parameters, int64_t at = 0) {
        parameters["time"] = kNow + at;
        parameters["player_id"] = "p1";
        testsupport::GameServer::Request request;
        request.name = name;
        request.parameters = std::move(parameters);
        return server.Answer(request)[1];
    }
    // The task type goes out as text, so 1 becomes "1". An upgrade selects nothing, and the empty
    // string is sent as null for it.
    int32_t Begin(const std::string& building, const std::string& select, int task, int64_t at = 0) {
        Json parameters = {{"building_id", building}, {"select_id", select}, {"task_type", std::to_string(task)}};
        if (select.empty()) parameters["select_id"] = nullptr;
        return Ask("begin_task", std::move(parameters), at);
    }
    int32_t On(const std::string& name, const std::string& building, int64_t at = 0) {
        return Ask(name, {{"building_id", building}}, at);
    }
    // The reference points into player, which a successful request replaces as a whole, so fetch
    // it anew after each request. An id the city lacks would be added as null by the [] operator
    // and so alter the player.
    Json& Building(const char* id) { return player["buildings"][id]; }

    testsupport::PlayerDesignData data;
    testsupport::GameServer server;
    Json player;
};

TEST_F(BuildingAnswersTest, RefusalsAnswerTheirRuleCodeAndChangeNothing) {
    // The setup edits the fresh player and is empty where the sample city already breaks the rule.
    // The request makes the one call under test and returns its status.
    struct Case {
        const char* what;
        std::function<void(Json&)> setup;
        std::function<int32_t(BuildingAnswersTest&)> request;
        int32_t status;
    };
    const auto upgrade = [](const char* id) { return [id](BuildingAnswersTest& t) { return t.Begin(id, "", 1); }; };
    const Case cases[] = {
        {"no such building", nullptr, upgrade("99"), 600},
        {"at its kind's highest level", [](Json& p) { p["buildings"]["4"]["level"] = 2; }, upgrade("4"), 601},
        {"every build slot busy",
         [](Json& p) {
             // The other job must look like a real one: a working state, an end time still 60 s
             // ahead so that the request does not finish it first, and the count of running
             // upgrades, which fills the single slot.
             p["buildings"]["6"]["state"] = "1";
             p["buildings"]["6"]["begin_time"] = kNow;
             p["buildings"]["6"]["end_time"] = kNow + 60;
             p["upgrading_building_count"] = 1;
         },
         upgrade("4"), 602},
        {"a plain cannot become a forge", nullptr, [](BuildingAnswersTest& t) { return t.Begin("5", "9", 1); }, 603},
        {"the stronghold allows one iron storage", nullptr, [](BuildingAnswersTest& t) { return t.Begin("5", "6", 1); },
         604},
        {"a skip without work", nullptr, [](BuildingAnswersTest& t) { return t.On("skip_task", "4"); }, 605},
        {"a full storage for the tower",
         [](Json& p) {
             // Both stocks stand at the storage limit of 1000, because the tower gives food as
             // well as iron.
             p["food"] = 1000;
             p["iron"] = 1000;
         },
         [](BuildingAnswersTest& t) { return t.On("collect_building", "2"); }, 609},
        {"an upgrade of a building at work", [](Json& p) { p["buildings"]["4"]["state"] = "1"; }, upgrade("4"), 611},
        {"a plan researched already", [](Json& p) { p["can_craft_items"]["item_bandage"] = 1; },
         [](BuildingAnswersTest& t) { return t.Begin("3", "item_bandage", 5); }, 612},
        {"a craft short of its bandages", [](Json& p) { p["items"]["item_bandage"]["num"] = 1; },
         [](BuildingAnswersTest& t) { return t.Begin("3", "item_splint", 3); }, 120},
        {"a craft of a plan not researched", [](Json& p) { p["can_craft_items"].erase("item_splint"); },
         [](BuildingAnswersTest& t) { return t.Begin("3", "item_splint", 3); }, 613},
        {"a plan the forge does not offer", nullptr,
         [](BuildingAnswersTest& t) { return t.Begin("3", "item_potion", 5); }, 613},
        {"a forge with nothing finished", nullptr, [](BuildingAnswersTest& t) { return t.On("collect_building", "3"); },
         614},
        {"a research at a storage", nullptr, [](BuildingAnswersTest& t) { return t.Begin("4", "item_bandage", 5); },
         615},
        {"a cancel at a storage", nullptr, [](BuildingAnswersTest& t) { return t.On("cancel_task", "4"); }, 615},
        {"a cancel at an idle forge", nullptr, [](BuildingAnswersTest& t) { return t.On("cancel_task", "3"); }, 616},
        {"a research without a plan", nullptr, [](BuildingAnswersTest& t) { return t.Begin("3", "", 5); }, 619},
        {"a tile outside the unlocked area",
         [](Json& p) {
             // The storage is copied before its old entry goes, then kept under 9 with a matching
             // id and pos, so that its place is the only thing wrong with it.
             Json storage = p["buildings"]["6"];
             storage["id"] = storage["pos"] = "9";
             p["buildings"].erase("6");
             p["buildings"]["9"] = storage;
         },
         upgrade("9"), 620},
        {"the stronghold stays in its place", nullptr,
         [](BuildingAnswersTest& t) {
             return t.Ask("exchange_building", {{"building_id1", "0"}, {"building_id2", "4"}});
         },
         621},
        {"the tower emptied within the hour",
         [](Json& p) { p["buildings"]["2"]["last_collect_watch_tower_time"] = kNow - 60; },
         [](BuildingAnswersTest& t) { return t.On("collect_building", "2"); }, 622},
        {"too little food", [](Json& p) { p["food"] = 19; }, upgrade("4"), 101},
        {"too few gems for the skip",
         [](Json& p) {
             // All 60 s are left, so the skip costs its full 2 gems and the single gem falls
             // short. With 30 s left it would cost 1.
             p["buildings"]["4"]["state"] = "1";
             p["buildings"]["4"]["begin_time"] = kNow;
             p["buildings"]["4"]["end_time"] = kNow + 60;
             p["channel_gem"] = Json{{"free", 1}, {"google", 0}};
         },
         [](BuildingAnswersTest& t) { return t.On("skip_task", "4"); }, 103},
    };
    // Each case starts from this copy, so no setup carries over into the next case.
    const Json fresh = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = fresh;
        if (c.setup) c.setup(player);
        // Taken after the setup, so the comparison covers the request alone.
        const Json before = player;
        EXPECT_EQ(c.request(*this), c.status);
        EXPECT_EQ(player, before) << "a refusal changes nothing";
    }
}

// The requests run from 0 to 71 s and lean on the state left by those before: the skip at 30 s
// frees the only build slot, which the build at 40 s then takes.
TEST_F(BuildingAnswersTest, AnUpgradeAndABuildPayTheirCostAndFinishWhenTheirTimeHasComeOrForGems) {
    // The food storage: 20 food and 60 s; one slot, so the iron storage waits.
    EXPECT_EQ(Begin("4", "", 1), 0);
    EXPECT_EQ(player["food"], 30);
    // The state is the type of the running task as text, "1" here and "5" for the forge's
    // research, and "0" means idle.
    EXPECT_EQ(Building("4")["state"], "1");
    EXPECT_EQ(Building("4")["end_time"], kNow + 60);
    EXPECT_EQ(player["upgrading_building_count"], 1);
    EXPECT_EQ(Begin("6", "", 1, 10), 602);
    // Half the time worked: half the full price of 2 gems, store-bought gems first.
    EXPECT_EQ(On("skip_task", "4", 30), 0);
    EXPECT_EQ(Building("4")["level"], 2);
    EXPECT_EQ(Building("4")["state"], "0");
    EXPECT_EQ(player["upgrading_building_count"], 0);
    // Google goes from 2 to 1 and free stays at 3. ordered_json compares objects member by member
    // in order, so the expected members follow the stored order.
    EXPECT_EQ(player["channel_gem"], (Json{{"free", 3}, {"google", 1}}));

    // The house leaves; the plain becomes a house (10 food, 30 s), which finishes at its end time.
    player["buildings"].erase("7");
    // The job starts at 40 s and takes 30 s, so it ends at 70 s. The exchanges at 69 s and 70 s
    // test both sides of that moment, and the end time itself counts as finished.
    EXPECT_EQ(Begin("5", "7", 1, 40), 0);
    EXPECT_EQ(Building("5")["base_id"], "7");
    EXPECT_EQ(Building("5")["level"], 0);
    EXPECT_EQ(player["food"], 20);
    EXPECT_EQ(Ask("exchange_building", {{"building_id1", "4"}, {"building_id2", "6"}}, 69), 0);
    EXPECT_EQ(Building("5")["state"], "1") << "still at work";
    // Places swap back; ids stay. The house is finished first, by this request at its end time.
    EXPECT_EQ(Ask("exchange_building", {{"building_id1", "4"}, {"building_id2", "6"}}, 70), 0);
    EXPECT_EQ(Building("5")["state"], "0");
    EXPECT_EQ(Building("5")["level"], 1);
    EXPECT_EQ(Building("4")["pos"], "4");
    EXPECT_EQ(Building("6")["pos"], "6");
    EXPECT_EQ(Ask("exchange_building", {{"building_id1", "4"}, {"building_id2", "99"}}, 71), 600);
}

TEST_F(BuildingAnswersTest, TheForgeResearchesItsPlanAndTheTowerGivesWhatItMadeUpToItsCapacity) {
    EXPECT_EQ(Begin("3", "item_bandage", 5), 0);
    EXPECT_EQ(player["food"], 40);
    EXPECT_EQ(Building("3")["state"], "5");
    EXPECT_EQ(Begin("3", "item_bandage", 5, 1), 611);
    EXPECT_EQ(On("collect_building", "3", 100), 614) << "300 s of research";
    EXPECT_EQ(On("collect_building", "3", 301), 0);
    // The order counts in this comparison: item_splint was there first and the new plan comes
    // after it.
    EXPECT_EQ(player["can_craft_items"], (Json{{"item_splint", 1}, {"item_bandage", 1}}))
        << "under the key the client reads, beside the plan researched before";
    EXPECT_EQ(Building("3")["state"], "0");
    EXPECT_EQ(Building("3")["select_id"], "");

    // Two hours idle at 360 food and 180 iron an hour: the tower's 200 and 100, then an hour's wait.
    EXPECT_EQ(On("collect_building", "2", 400), 0);
    // The research left 40 food, and the tower adds its capacity of 200 rather than the 720 made
    // in two hours. Iron likewise gains 100, not 360.
    EXPECT_EQ(player["food"], 240);
    EXPECT_EQ(player["iron"], 100);
    EXPECT_EQ(Building("2")["last_collect_watch_tower_time"], kNow + 400);
    // The hour counts from the collect at 400 s, so 401 s is refused and 4000 s, exactly 3600 s
    // later, is allowed.
    EXPECT_EQ(On("collect_building", "2", 401), 622);
    // An hour later: 360 food made, the tower's 200 of it, but the storage has room for 760.
    EXPECT_EQ(On("collect_building", "2", 4000), 0);
    EXPECT_EQ(player["food"], 440);
    EXPECT_EQ(player["iron"], 200);
}

TEST_F(BuildingAnswersTest, TheCampGivesItsFinishedHeroesWithNewIdsAndKeepsTheUnitStillInTraining) {
    // The sample camp's one hero finished before the player was made.
    player["heroes"] = Json{{"0", {{"id", "0"}, {"base_id", "hero_ember"}}}, {"h1", {{"id", "h1"}}}};
    const Json first = Reply("collect_building", {{"building_id", BuildingAnswers::CampId}});
    ASSERT_EQ(first.value("status", 0), 0);
    ASSERT_EQ(first["heroes"].size(), 1u);
    // Hero "0" takes the first number and "h1" is no number, so 1 is the next one free.
    EXPECT_EQ(first["heroes"]["1"]["base_id"], BuildingAnswers::TrainedDesign) << "the smallest number no hero holds";
    EXPECT_EQ(player["heroes"]["1"], first["heroes"]["1"]);
    EXPECT_EQ(Building(BuildingAnswers::CampId)["state"], "0");
    EXPECT_EQ(On("collect_building", BuildingAnswers::CampId), 614) << "nothing left in training";

    // Two trained for 5 food each; after 90 s the first is done and the second keeps its 30 s of work.
    EXPECT_EQ(Begin(BuildingAnswers::CampId, BuildingAnswers::TrainPlan, 2), 0);
    // A camp at work accepts a second unit, where the forge answers 611. The two run one after the
    // other: the first from 0 to 60 s, the second from 60 to 120 s.
    EXPECT_EQ(Begin(BuildingAnswers::CampId, BuildingAnswers::TrainPlan, 2), 0);
    EXPECT_EQ(player["food"], 40);
    const Json second = Reply("collect_building", {{"building_id", BuildingAnswers::CampId}}, 90);
    ASSERT_EQ(second.value("status", 0), 0);
    ASSERT_EQ(second["heroes"].size(), 1u);
    EXPECT_TRUE(second["heroes"].contains("2"));
    EXPECT_EQ(second["building"], Building(BuildingAnswers::CampId)) << "the camp as the server keeps it";
    EXPECT_EQ(Building(BuildingAnswers::CampId)["select_count"], 1);
    // The begin time moves on by one unit's 60 s, not to the collect at 90 s; otherwise the 30 s
    // already worked on the second unit would be lost.
    EXPECT_EQ(Building(BuildingAnswers::CampId)["begin_time"], kNow + 60);
    EXPECT_EQ(player["train_heroes"], 2);
}

}  // namespace building_answers_test
