/*
 * Checks what collecting a building does to the player, to the building and to the server's
 * request log. Each test lays out a city with NewCity, runs commands built mostly by Collect, and
 * then reads the user, the building through At and the change information through LastCollect.
 * Resources, crafted units and research change the player as soon as Execute returns, while
 * trained heroes wait for the server's reply, so those tests run the loop until it has come.
 * Collect hands over the fixture's current user, so the city has to be laid out first. The last
 * test sends building requests through the command factory and back.
 */
#include "features/buildings/commands/BuildingCollectCommand.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingCancelCraftOrTrainCommand.h"
#include "features/buildings/commands/BuildingWorkSkipCommand.h"
#include "features/buildings/commands/ExchangeBuildingCommand.h"
#include "features/buildings/commands/tests/BuildingCityFixture.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/records/BuildingCollectData.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "testsupport/LogCapture.h"

namespace building_tests {
namespace {

using Pair = std::pair<std::string, int32_t>;

// The payload in CollectData changes its type with the kind of collection: a decimal string for
// resources, a pair of id and count for crafted units and research, and a list of hero ids for
// trained heroes. A check that asks for the wrong type does not see the value.
class BuildingCollectCommandTest : public BuildingCityFixture {
protected:
    // Only builds the command; nothing happens until Execute. A time other than Now lets a test
    // collect later in the same city, and automatic marks the collection as one the player did not
    // ask for.
    std::shared_ptr<BuildingCollectCommand> Collect(const std::string& id, int64_t time = Now, bool automatic = false) {
        return std::make_shared<BuildingCollectCommand>(time, user, id, automatic);
    }
    // The local change information of the last collection.
    std::shared_ptr<BuildingCollectData> LastCollect(Kind kind = Kind::LocalCheckSuccess) {
        // Walks from the newest entry back, because one test may collect several times. The kind
        // matters too: a training collection raises a local success without information first and
        // its Response later. No match gives null, so callers assert the result before they read
        // it.
        for (auto it = successes.rbegin(); it != successes.rend(); ++it)
            if (it->name == "collect_building" && it->kind == kind) return it->info.As<BuildingCollectData>();
        return nullptr;
    }
    // Carries no grow star and no attack, so values found there after a collection were worked out
    // by the client from the design of the base id.
    static Json Hero(const std::string& id) {
        return Json{{"id", id}, {"base_id", "hero_a"}, {"level", 1}, {"ascension_level", 1}};
    }
};

// The codes tell the reasons apart: 600 for a missing building, 611 while a farm upgrades, 609 for
// a full storage, 622 for a tower collected too soon and 614 when there is nothing to take.
TEST_F(BuildingCollectCommandTest, RefusedCollectionsChangeNothingAndSendNothing) {
    struct Case {
        const char* what;
        std::vector<Json> city;
        std::string id;
        // Food and iron are what the player holds before the attempt; 1000 fills either storage.
        int32_t food, iron, code;
    };
    // An hour of production leaves plenty to collect, so a case that uses it is refused for its
    // own reason and not for want of something made.
    const int64_t hourAgo = Now - 3600;
    // The half unit comes from 5 s at 0.1 a second, which is 0.5. Production below one whole unit
    // counts as nothing, hence 614. The forge case is the same idea for crafting: 30 s of a 60 s
    // unit are done.
    const Case cases[] = {
        {"no building", {}, "9", 500, 200, 600},
        {"a house makes nothing", {}, "4", 500, 200, 614},
        {"a plain makes nothing", {}, "7", 500, 200, 614},
        {"an upgrading farm",
         {With(Building("2", B::Farm, 1, S::Upgrading, Now - 10, Now + 590), {{"resource_collect_time", hourAgo}})},
         "2",
         500,
         200,
         611},
        {"the food storage is full",
         {With(Building("2", B::Farm, 1), {{"resource_collect_time", hourAgo}})},
         "2",
         1000,
         200,
         609},
        {"half a first unit, nothing kept",
         {With(Building("2", B::Farm, 1), {{"resource_collect_time", Now - 5}})},
         "2",
         500,
         200,
         614},
        {"the iron storage is full",
         {With(Building("3", B::Mine, 1), {{"resource_collect_time", hourAgo}})},
         "3",
         500,
         1000,
         609},
        {"a mine with nothing made", {}, "3", 500, 200, 614},
        {"the tower with both storages full",
         {With(Building("1", B::WatchTower, 1), {{"resource_collect_time", hourAgo}})},
         "1",
         1000,
         1000,
         609},
        {"the tower one second before its interval",
         {With(Building("1", B::WatchTower, 1),
               {{"resource_collect_time", hourAgo}, {"last_collect_watch_tower_time", Now - 3599}})},
         "1",
         500,
         200,
         622},
        {"an idle camp", {}, "5", 500, 200, 614},
        {"a forge whose first unit is not done",
         {Building("6", B::Forge, 1, S::Crafting, Now - 30, Now + 30, "piece", 1)},
         "6",
         500,
         200,
         614},
    };
    for (const Case& c : cases) {
        NewCity(c.city);
        // The amounts are set after the city is laid out, so that they are the ones the storage
        // check meets.
        user->Food = c.food;
        user->Iron = c.iron;
        ExpectRefused(Collect(c.id), c.code, c.what);
    }
    // The tower's interval passes at exactly one hour.
    NewCity({With(Building("1", B::WatchTower, 1),
                  {{"resource_collect_time", hourAgo}, {"last_collect_watch_tower_time", hourAgo}})});
    // The same tower was refused at 3599 s since its last collection; 3600 s is the first second
    // that passes, so the limit itself is allowed.
    Collect("1")->Execute();
    ASSERT_TRUE(LastCollect());
    // The twelve refused attempts ran before this one, so a single request shows that none of them
    // was sent.
    EXPECT_EQ(Received(1).size(), 1u) << "only the passing collection reached the server";
}

// What the pop-up and the collect bubble ask: a resource below its storage and something made or kept.
TEST_F(BuildingCollectCommandTest, CanCollectNeedsRoomInTheStorageAndSomethingMadeOrKept) {
    struct Case {
        const char* what;
        Json building;
        int32_t food, iron;
        bool can;
    };
    // Ten seconds at 0.1 a second make exactly one unit, the smallest production that can be
    // collected.
    const Json farm = With(Building("2", B::Farm, 1), {{"resource_collect_time", Now - 10}});
    // Two seconds make 2 food and 1 iron in the tower.
    const Json tower = With(Building("1", B::WatchTower, 1), {{"resource_collect_time", Now - 2}});
    // Each building looks only at what it makes: iron kept in a farm does not count, and a mine
    // ignores the full food storage. The tower makes both, so room for one of the two is enough,
    // and it is refused only when both are full.
    const Case cases[] = {
        {"a farm with one unit made", farm, 500, 200, true},
        {"a farm whose storage is full", farm, 1000, 200, false},
        {"a farm with nine tenths of a unit", With(farm, {{"resource_collect_time", Now - 9}}), 500, 200, false},
        {"a farm keeping food", With(farm, {{"resource_collect_time", Now}, {"accumulate_food", 1}}), 500, 200, true},
        {"a farm keeping only iron", With(farm, {{"resource_collect_time", Now}, {"accumulate_iron", 5}}), 500, 200,
         false},
        {"a mine: iron counts", With(Building("3", B::Mine, 1), {{"resource_collect_time", Now - 10}}), 1000, 200,
         true},
        {"the tower with its food storage full", tower, 1000, 200, true},
        {"the tower with both full", tower, 1000, 1000, false},
        {"a camp is never a resource collection",
         Building("5", B::TrainingCamp, 1, S::Crafting, Now - 500, Now, "plan", 1), 500, 200, false},
    };
    for (const Case& c : cases) {
        NewCity({c.building});
        user->Food = c.food;
        user->Iron = c.iron;
        // The check is static and takes the time as an argument, so it can be asked without
        // building or running a command.
        EXPECT_EQ(BuildingCollectCommand::CheckBuildingCanCollect(*user, Now, At(c.building["id"])), c.can) << c.what;
    }
}

// A collection takes the smaller of two numbers: kept plus made, limited by the building's
// capacity, and the room left in the storage. With 30 kept and 360 made in an hour, 390 is cut to
// 100, and 500 becomes 600. With 25 kept and room for 10, 10 are taken and 15 stay.
TEST_F(BuildingCollectCommandTest, FarmAndMineTakeWholeUnitsUpToTheirCapacityAndTheStorage) {
    struct Case {
        const char* what;
        B kind;
        // Elapsed is the seconds of production before Now; kept is what the building already holds
        // from earlier periods.
        int64_t elapsed, kept;
        int32_t held;
        int32_t amount, left;  // the player's new amount, what stays in the building
        // What was really taken, written as the payload writes it. At 12 s that is 2, because 1.2
        // is rounded up once a whole unit is reached, while the 0.5 of the 5 s case adds nothing.
        const char* count;
    };
    // 360 an hour is 0.1 a second; the building keeps 100 at level 1; the storage holds 1000.
    const Case cases[] = {
        {"x = 1.2 counts two begun units", B::Farm, 12, 0, 500, 502, 0, "2"},
        {"half a unit adds nothing to what is kept", B::Farm, 5, 3, 500, 503, 0, "3"},
        {"the building's capacity caps kept plus made", B::Farm, 3600, 30, 500, 600, 0, "100"},
        {"what the storage cannot take stays", B::Farm, 0, 25, 990, 1000, 15, "10"},
        {"iron from a mine", B::Mine, 100, 0, 200, 210, 0, "10"},
    };
    // Sums the farm cases, 2 + 3 + 100 + 10 = 115, so the check after the loop fails if the table
    // no longer has a farm case that collects something.
    int64_t foodCount = 0;
    for (const Case& c : cases) {
        const bool farm = c.kind == B::Farm;
        const std::string id = farm ? "2" : "3";
        NewCity({With(Building(id, c.kind, 1), {{"resource_collect_time", Now - c.elapsed},
                                                {farm ? "accumulate_food" : "accumulate_iron", c.kept}})});
        (farm ? user->Food : user->Iron) = c.held;
        // Read before Execute, so that the comparison afterwards would show a collection that
        // touched the wrong resource.
        const int32_t other = farm ? user->Iron : user->Food;
        // Without this, LastCollect could return the previous case's information when the current
        // collection raised none.
        successes.clear();
        Collect(id)->Execute();
        const BuildingData& building = At(id);
        EXPECT_EQ(farm ? user->Food : user->Iron, c.amount) << c.what;
        EXPECT_EQ(farm ? user->Iron : user->Food, other) << c.what << ": the other resource is untouched";
        EXPECT_EQ(farm ? building.AccumulateFood : building.AccumulateIron, c.left) << c.what;
        // The period restarts at Now even if part of the production was lost: the half unit of the
        // 5 s case is not carried over, nor is what went beyond the capacity.
        EXPECT_EQ(building.ResourceCollectTime, Now) << c.what << ": a new production period";
        // The player's running count grows by the amount taken, not by the amount made. In the
        // storage case it is 10 of the 25.
        EXPECT_EQ(farm ? user->AccumulateCollectFoodCount : user->AccumulateCollectIronCount, std::stoll(c.count))
            << c.what;
        auto info = LastCollect();
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->CollectType, farm ? CollectType::CollectFood : CollectType::CollectIron) << c.what;
        EXPECT_EQ(info->BuildingId, id) << c.what;
        ASSERT_TRUE(info->CollectData.As<std::string>()) << c.what;
        EXPECT_EQ(*info->CollectData.As<std::string>(), c.count) << c.what;
        if (farm) foodCount += std::stoll(c.count);
    }
    EXPECT_GT(foodCount, 0);
    const auto requests = Received(std::size(cases));
    // One request per case, in the order of the table: the first comes from a farm and the last
    // from the mine.
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0].name, "collect_building");
    EXPECT_EQ(requests[0].parameters, Params({{"building_id", "2"}}));
    EXPECT_EQ(requests.back().parameters, Params({{"building_id", "3"}}));
}

// The city starts with 500 food and 200 iron. 360 made and 200 kept are 560 food, cut to 500,
// which brings the player to exactly 1000; 180 iron makes 380.
TEST_F(BuildingCollectCommandTest, TheWatchTowerCollectsBothWhileUpgradingAndAnnouncesAFullStorageOnlyWhenAutomatic) {
    std::vector<PlayerResourceEnum> full;
    // The event is static and the handler refers to a local vector, so the reset at the end of the
    // test has to drop the handler before that vector is gone.
    BuildingCollectCommand::ResourceFullAction.Add([&](PlayerResourceEnum r) { full.push_back(r); });
    // Six minutes at 3600 and 1800 an hour: 360 food and 180 iron; 200 food kept, capped at 500.
    const Json tower = With(Building("1", B::WatchTower, 1, S::Upgrading, Now - 100, Now + 500),
                            {{"resource_collect_time", Now - 360}, {"accumulate_food", 200}});
    NewCity({tower});
    Collect("1")->Execute();
    const BuildingData& collected = At("1");
    EXPECT_EQ(std::make_pair(user->Food, user->Iron), std::make_pair(1000, 380));
    // Both stores are emptied, and the tower gets two new times: one starts the next production
    // period, the other starts the interval before the player may collect again.
    EXPECT_EQ(std::make_tuple(collected.AccumulateFood, collected.AccumulateIron, collected.ResourceCollectTime,
                              collected.LastCollectWatchTowerTime),
              std::make_tuple(int64_t{0}, int64_t{0}, Now, Now));
    EXPECT_EQ(collected.BuildingState(), S::Upgrading) << "the work goes on";
    EXPECT_EQ(user->AccumulateCollectFoodCount + user->AccumulateCollectIronCount, 0) << "the tower counts nothing";
    ASSERT_TRUE(LastCollect());
    EXPECT_EQ(LastCollect()->CollectType, CollectType::CollectFoodAndIron);
    // The payload is one number for both resources: 500 food + 180 iron.
    EXPECT_EQ(*LastCollect()->CollectData.As<std::string>(), "680");
    EXPECT_TRUE(full.empty()) << "a collection the player asked for fills the storage silently";

    // The automatic one ignores the interval, is never sent, and reports the filled storage.
    NewCity({With(tower, {{"last_collect_watch_tower_time", Now - 10}})});
    // Clears the record of the player's own collection, so that an entry found below could only
    // come from the automatic one.
    sent.clear();
    // Only 10 s have passed since the last collection, which would refuse a collection by the
    // player with 622.
    Collect("1", Now, true)->Execute();
    EXPECT_EQ(user->Food, 1000);
    EXPECT_TRUE(sent.empty());
    // Iron ends at 380 of 1000, so food alone is reported.
    EXPECT_EQ(full, std::vector<PlayerResourceEnum>{PlayerResourceEnum::Food});
    EXPECT_EQ(Received(1).size(), 1u);

    BuildingCollectCommand::ResetStaticFields();
    EXPECT_EQ(BuildingCollectCommand::_collectCount, 0);
    EXPECT_EQ(BuildingCollectCommand::ResourceFullAction.Count(), 0u);
}

// 150 s hold two whole units of 60 s, so the count falls from 3 to 1 and the begin moves 120 s on,
// from Now - 150 to Now - 30. Moving it to Now instead would lose the 30 s already worked on the
// third unit.
TEST_F(BuildingCollectCommandTest, TheForgeTakesTheUnitsDoneAndTheUnitInProgressKeepsItsTime) {
    // Three units of 60 s begun 150 s ago: two are done, the third has 30 s of work.
    NewCity({Building("6", B::Forge, 1, S::Crafting, Now - 150, Now + 30, "piece", 3)});
    Collect("6")->Execute();
    BuildingData& forge = At("6");
    EXPECT_EQ(std::make_tuple(forge.SelectCount, forge.BeginTime, forge.BuildingState()),
              std::make_tuple(1, Now - 30, S::Crafting));
    EXPECT_EQ(user->GetItemCountByItemId("piece"), 2);
    EXPECT_EQ(user->AccumulateCollectPropCount, 2);
    ASSERT_TRUE(LastCollect());
    EXPECT_EQ(LastCollect()->CollectType, CollectType::CollectCraftItem);
    EXPECT_EQ(*LastCollect()->CollectData.As<Pair>(), Pair("piece", 2));

    // At its end the last unit is taken and the forge is free.
    Collect("6", Now + 30)->Execute();
    EXPECT_EQ(user->GetItemCountByItemId("piece"), 3);
    // A free building keeps no trace of its queue: count, both times and the selected id are
    // cleared together with the state.
    EXPECT_EQ(std::make_tuple(forge.SelectCount, forge.BeginTime, forge.EndTime, forge.SelectId, forge.BuildingState()),
              std::make_tuple(0, int64_t{0}, int64_t{0}, std::string(), S::Idle));

    // Units of no duration whose queue still shows a later end are all taken, never divided by zero.
    NewCity({Building("6", B::Forge, 1, S::Crafting, Now - 10, Now + 100, "instant", 3)});
    Collect("6")->Execute();
    EXPECT_EQ(user->GetItemCountByItemId("instant"), 3);
    EXPECT_EQ(At("6").BuildingState(), S::Idle);
    EXPECT_EQ(*LastCollect()->CollectData.As<Pair>(), Pair("instant", 3));
}

// Research in the forge unlocks an item plan and research in the camp a hero plan; apart from the
// map and the reported type, both take the same path.
TEST_F(BuildingCollectCommandTest, AFinishedResearchUnlocksThePlanAndFreesTheBuilding) {
    struct Case {
        B kind;
        std::string id, plan;
        CollectType type;
    };
    for (const Case& c : {Case{B::Forge, "6", "plan_item", CollectType::CollectResearchItem},
                          Case{B::TrainingCamp, "5", "plan", CollectType::CollectResearchHero}}) {
        // The work ends exactly at Now, which already counts as finished.
        NewCity({Building(c.id, c.kind, 1, S::Researching, Now - 600, Now, c.plan, 1)});
        // Neither plan map exists yet: the collection makes it.
        user->ItemProductionPlans.reset();
        user->HeroProductionPlans.reset();
        Collect(c.id)->Execute();
        const auto& plans = c.kind == B::Forge ? user->ItemProductionPlans : user->HeroProductionPlans;
        ASSERT_TRUE(plans) << c.plan;
        EXPECT_EQ(plans->at(c.plan), 1) << c.plan;
        const BuildingData& building = At(c.id);
        EXPECT_EQ(std::make_tuple(building.BuildingState(), building.SelectCount, building.BeginTime, building.EndTime,
                                  building.SelectId),
                  std::make_tuple(S::Idle, 0, int64_t{0}, int64_t{0}, std::string()))
            << c.plan;
        ASSERT_TRUE(LastCollect()) << c.plan;
        EXPECT_EQ(LastCollect()->CollectType, c.type) << c.plan;
        EXPECT_EQ(*LastCollect()->CollectData.As<Pair>(), Pair(c.plan, 1)) << c.plan;
    }
}

// Unlike the other collections, this one reports success twice: once locally, with no information
// and the city unchanged, and once when the reply brings the heroes.
TEST_F(BuildingCollectCommandTest, TrainedHeroesComeWithTheReplyAndMoveTheQueueByWholeUnits) {
    int replies = 0;
    server->Reply("collect_building", [&](const testsupport::GameServer::Request&) {
        ++replies;
        // The three answers are two heroes, an empty hero map and no hero map at all, in the order
        // in which the collections below are sent.
        if (replies == 1) return Json{{"heroes", Json{{"h1", Hero("h1")}, {"h2", Hero("h2")}}}};
        if (replies == 2) return Json{{"heroes", Json::object()}};
        return Json::object();
    });
    // Three units of 120 s begun 250 s ago; the house's upgrade serves the marker below.
    NewCity({Building("5", B::TrainingCamp, 1, S::Crafting, Now - 250, Now + 110, "plan", 3),
             Building("4", B::House, 1, S::Upgrading, Now - 300, Now + 300)});
    Collect("5")->Execute();
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_FALSE(successes[0].info.HasValue()) << "nothing changes before the reply";
    EXPECT_EQ(At("5").SelectCount, 3);
    ASSERT_TRUE(h.RunUntilExternal([&] { return successes.size() >= 2; }, std::chrono::seconds(10)));

    // 250 s hold two whole units of 120 s, so the begin moves on by 240 s to Now - 10. The end
    // stays at Now + 110, which leaves the remaining hero a full 120 s from the new begin.
    const BuildingData& camp = At("5");
    EXPECT_EQ(std::make_tuple(camp.SelectCount, camp.BeginTime, camp.EndTime, camp.BuildingState()),
              std::make_tuple(1, Now - 10, Now + 110, S::Crafting));
    EXPECT_EQ(user->AccumulateTrainHeroCount, 2);
    for (const char* id : {"h1", "h2"}) {
        const HeroData* hero = user->GetHeroDataByGuid(id);
        ASSERT_TRUE(hero) << id;
        EXPECT_EQ(hero->GrowStar, 30) << id << ": the grow star of a 3-star design";
        EXPECT_GT(hero->Attack, 0) << id << ": its power is computed";
    }
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(successes[1].kind, Kind::Response);
    auto collected = successes[1].info.As<BuildingCollectData>();
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->CollectType, CollectType::CollectTrainHero);
    EXPECT_EQ(collected->BuildingId, "5");
    EXPECT_EQ(*collected->CollectData.As<std::vector<std::string>>(), (std::vector<std::string>{"h1", "h2"}));

    // Replies with an empty map or without one raise nothing further. A skip after them marks, with its own
    // reply on the same connection, that both have been handled.
    At("5").EndTime = Now;
    // With the end moved to Now, the last unit is due, so both collections get past the local
    // check and draw the two replies without heroes.
    Collect("5")->Execute();
    Collect("5")->Execute();
    std::make_shared<BuildingWorkSkipCommand>(Now, user, "4")->Execute();
    const auto skipAnswered = [&] {
        for (const Success& s : successes)
            if (s.name == "skip_task" && s.kind == Kind::Response) return true;
        return false;
    };
    ASSERT_TRUE(h.RunUntilExternal(skipAnswered, std::chrono::seconds(10)));
    // Counts by kind, because the later collections also raise local successes. The only Response
    // is the one that brought heroes.
    size_t responses = 0;
    for (const Success& s : successes) responses += s.name == "collect_building" && s.kind == Kind::Response;
    EXPECT_EQ(responses, 1u);
    EXPECT_TRUE(failures.empty());
    // A reply without heroes takes nothing off the queue, so the unit can still be collected.
    EXPECT_EQ(At("5").SelectCount, 1) << "the queue waits for the heroes";
}

// Two limits are handled differently: a hero without a design cannot be built and the whole reply
// fails, while a full roster is only logged, since refusing would lose heroes the server already
// counts.
TEST_F(BuildingCollectCommandTest, HeroesBeyondTheRosterAreKeptAndLoggedAndAnUnreadableReplyChangesNothing) {
    int replies = 0;
    server->Reply("collect_building", [&](const testsupport::GameServer::Request&) {
        ++replies;
        if (replies == 1) return Json{{"heroes", Json{{"h9", With(Hero("h9"), {{"base_id", "no_such_hero"}})}}}};
        return Json{{"heroes", Json{{"h1", Hero("h1")}, {"h2", Hero("h2")}}}};
    });
    NewCity({Building("5", B::TrainingCamp, 1, S::Crafting, Now - 250, Now + 110, "plan", 3)});
    testsupport::LogCapture log;

    // The player's whole text form is compared afterwards, so a change to the queue, the counts or
    // the heroes would show.
    const std::string before = user->ToString();
    Collect("5")->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return !failures.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(failures, (std::vector<Failure>{{"collect_building", Kind::Server, -1}}));
    EXPECT_EQ(user->ToString(), before) << "a hero of no design is refused before anything changes";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_hero"));

    // Room for one: the server has made both heroes, so both stay.
    user->ExtraMaxHeroNum = 1;
    // The failed reply left all three units in the queue, so the same collection can be run again
    // and now meets the second reply.
    Collect("5")->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->GetHeroDataByGuid("h2") != nullptr; }, std::chrono::seconds(10)));
    EXPECT_TRUE(user->GetHeroDataByGuid("h1"));
    EXPECT_EQ(At("5").SelectCount, 1);
    // The log is shared with the failed attempt above, which wrote its error but no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "roster to 2 of 1"));
}

// Every stashed building command comes back from its stash line as the same command, through the factory.
TEST_F(BuildingCollectCommandTest, TheStashedRequestsRebuildThroughTheCommandFactory) {
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        Json params;
    };
    const Case cases[] = {
        {std::make_shared<BuildingCollectCommand>(Now, user, "2", false), Params({{"building_id", "2"}})},
        {std::make_shared<BuildingWorkSkipCommand>(Now, user, "2"), Params({{"building_id", "2"}})},
        {std::make_shared<BuildingCancelCraftOrTrainCommand>(Now, user, "6"), Params({{"building_id", "6"}})},
        {std::make_shared<ExchangeBuildingCommand>(Now, user, "2", "7"),
         Params({{"building_id1", "2"}, {"building_id2", "7"}})},
    };
    for (const Case& c : cases) {
        const std::string name = *c.command->Name();
        // The request is an array of the name and its parameters. The rebuilt command is compared
        // in the same form, so a parameter lost on the way would be noticed.
        EXPECT_EQ(c.command->RequestData(), Json::array({name, c.params})) << name;
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_TRUE(row) << name;
        EXPECT_TRUE(row->Stashed) << name;
        EXPECT_FALSE(row->Automatic || row->Pushable) << name;
        EXPECT_TRUE(c.command->NeedStash()) << name;
        auto rebuilt = Replayed(*c.command);
        ASSERT_TRUE(rebuilt) << name;
        EXPECT_EQ(rebuilt->RequestData(), c.command->RequestData()) << name;
        EXPECT_EQ(rebuilt->Time, Now) << name;
        EXPECT_FALSE(rebuilt->Auto()) << name;
        // A number in place of the id string, with no time beside it, must give no command at all
        // rather than one with a guessed building.
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, name, Json{{"building_id", 2}})) << name;
    }
    // The automatic collection of an upgrade comes back as the player's.
    auto automatic = std::make_shared<BuildingCollectCommand>(Now, user, "2", true);
    auto rebuilt = std::dynamic_pointer_cast<BuildingCollectCommand>(Replayed(*automatic));
    ASSERT_TRUE(rebuilt);
    // The automatic mark is not among the request's parameters, so it cannot survive the stash.
    EXPECT_FALSE(rebuilt->Auto());
    EXPECT_EQ(rebuilt->BuildingId, "2");
    // An exchange needs both building ids; with only the first one the factory returns nothing.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "exchange_building",
                                                               Json{{"time", Now}, {"building_id1", "2"}}));
}

}  // namespace
}  // namespace building_tests
