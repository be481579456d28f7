#pragma once
// Summon pools, boxes and a month hero for the summon tests, with a player of the north at kNow. Pools:
// "p3" (single pull: free, one scroll or 300 gems; ten pulls: ten scrolls or 2800 gems; box "box1"; the
// guarantee "hero5" in force), "guide" (a server-guide pool that gives the month hero: one scroll or 300 gems,
// ten scrolls or 2800 gems), "2" (two alternatives: one ticket or 300 gems; a guarantee no longer in force),
// "p30" (three pull sizes: gems, gems, thirty scrolls or 8000 gems), "old" (closed). The box "box1" fills with 10
// pulls, 5 a cycle. The month hero "mh" of the north is guaranteed after 80 pulls. The command tests connect to the
// loopback game server; the server clock stands at kNow.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/summon/SummonCommands.h"
#include "features/summon/UserSummonCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/MonthHero.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace summon_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;

constexpr int64_t kNow = 1800000000;
constexpr int64_t kFar = 4102444800;
constexpr int32_t kFreeSummonDur = 3600;

inline Json Costs(const char* text) { return Json::parse(text); }

inline Json PoolRow(const std::string& id, Json costs, int64_t start = kNow - 1000, int64_t end = kNow + 100000) {
    return Json{{"id", id},
                {"name", "name_" + id},
                {"display_name", "title_" + id},
                {"in_summon_list", 1},
                {"op_area", Json::array()},
                {"costs", std::move(costs)},
                {"scheduled_desc", Json::array()},
                {"schedule_rate_display", Json::array()},
                {"scheduled_summon_display_setting", Json::array()},
                {"popup_name", Json::array()},
                {"schedule_get_month_hero", Json::array()},
                {"schedule_pool_guarantee", Json::array()},
                {"pool_display", Json::array()},
                {"time_limits", Json::array({Json::array({Json::array({"be", {start, end}})})})}};
}

inline const char* kThreeAlternatives =
    R"([{"cost_order": [[["c", ["p-free_summon_times", 1]]], [["c", ["i-scroll", 1]]], [["c", ["p-gem", 300]]]]},
        {"cost_order": [[["c", ["i-scroll", 10]]], [["c", ["p-gem", 2800]]]]}])";
inline const char* kItemThenGems =
    R"([{"cost_order": [[["c", ["i-scroll", 1]]], [["c", ["p-gem", 300]]]]},
        {"cost_order": [[["c", ["i-scroll", 10]]], [["c", ["p-gem", 2800]]]]}])";

// Adds a tier of extra loot completed at `times` pulls, one equally weighted entry per reward ([tag, args]).
inline void AddTier(AreaMonthHeroStruct::AreaMonthHeroesStruct& hero, int32_t times, std::vector<Json> rewards) {
    auto loot = std::make_shared<AreaMonthHeroStruct::SummonExtraLoot>();
    loot->SummonTimes = times;
    for (Json& reward : rewards) {
        auto entry = std::make_shared<YieldWithWeight>();
        entry->Item = YieldItem::Create(Json::array({0, 0, std::move(reward)}));
        entry->Weight = 1;
        loot->Loot.push_back(entry);
    }
    hero.ExtraLoot.push_back(loot);
}

inline Json ScrollReward(int n) { return Json::array({"u", Json::array({"i-scroll", n})}); }

class SummonDesign {
public:
    // Adds the rows; the test may add more before Load.
    void AddRows() {
        data.PlayerSection().FreeSummonDur = kFreeSummonDur;
        data.Setting.ServerGuideSummon = {"guide"};
        data.Setting.GuideSummon = {"guide"};
        Json p3 = PoolRow("p3", Costs(kThreeAlternatives));
        p3["am_box"] = "box1";
        p3["daily_draw"] = 1;
        p3["schedule_pool_guarantee"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"pool_guarantee", {{"hero5", 40}}}}});
        data.Add("Summon", p3);
        Json guide = PoolRow("guide", Costs(kItemThenGems));
        guide["schedule_get_month_hero"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"get_month_hero", true}}});
        data.Add("Summon", guide);
        Json two = PoolRow("2", Costs(R"([{"cost_order": [[["c", ["i-ticket", 1]]], [["c", ["p-gem", 300]]]]},
                                         {"cost_order": [[["c", ["p-gem", 2800]]]]}])"));
        two["schedule_pool_guarantee"] =
            Json::array({Json{{"start_time", 0}, {"end_time", 10}, {"pool_guarantee", {{"hero5", 40}}}}});
        data.Add("Summon", two);
        data.Add("Summon", PoolRow("p30", Costs(R"([{"cost_order": [[["c", ["p-gem", 300]]]]},
                                                   {"cost_order": [[["c", ["p-gem", 2800]]]]},
                                                   {"cost_order": [[["c", ["i-scroll", 30]]], [["c", ["p-gem", 8000]]]]}])")));
        data.Add("Summon", PoolRow("old", Costs(kItemThenGems), kNow - 1000, kNow - 10));
        data.Add("AmBox", Json{{"id", "box1"},
                               {"name", "box_name"},
                               {"info", "box_info"},
                               {"image", "box.png"},
                               {"max_times_per_cycle", 5},
                               {"times", 10}});
        Json scroll = testsupport::ItemRow("scroll");
        scroll["icon_path"] = "icon_scroll";
        scroll["max_num"] = 999;
        data.Add("Item", scroll);
        data.Add("Item", testsupport::ItemRow("ticket"));
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("kN", 0, 1);
        kingdom["op_area"] = "north";
        data.Add("Kingdom", kingdom);
        data.AddHeroBasics();
        for (const char* hero : {"h1", "h2", "mh"})
            data.Add("Hero", testsupport::PlayerDesignData::HeroRow(hero, 5, "1", 4));
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("t1", 3, 3));
        MonthHero(false);
    }
    // The month hero "mh" of the north, in force at kNow; a season hero carries extra loot.
    AreaMonthHeroStruct::AreaMonthHeroesStruct& MonthHero(bool season) {
        AreaMonthHeroStruct::AreaMonthHeroesStruct hero;
        hero.HeroId = "mh";
        hero.StartTime = 0;
        hero.EndTime = kFar;
        hero.UpperLimit = 80;
        hero.Rate = 150;
        if (season) hero.ExtraLoot.push_back(std::make_shared<AreaMonthHeroStruct::SummonExtraLoot>());
        auto group = std::make_shared<AreaMonthHeroStruct>();
        group->OpAreaList = {"north"};
        group->MonthHeroData.push_back(std::move(hero));
        data.Setting.AreaMonthHeroes = std::make_shared<AreaMonthHero>();
        data.Setting.AreaMonthHeroes->AreaMonthHeroData.push_back(group);
        return group->MonthHeroData.front();
    }

    testsupport::PlayerDesignData data;
};

// The player of the north at kNow with the JSON members (without braces), made the running player.
inline std::shared_ptr<UserData> NorthPlayer(const std::string& members = "") {
    auto user = UserData::GetUserDataFromJson(
        R"({"id": "p1", "level": 10, "kingdom_id": "kN", "kingdom_create_time": 0, "register_time": 0, "update_time": )" +
        std::to_string(kNow) + (members.empty() ? std::string() : ", " + members) + "}");
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::Time = kNow;
    return user;
}

inline Json Mirror(const UserData& user) { return Json(user); }

// The commands against the loopback game server; every command event is recorded.
class SummonServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        UserSummonCommand::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        clock->SetUnixMillis(kNow * 1000);
        Foundation::Utility::SetClock(clock);
        RegisterSummonCommands();
        design.AddRows();
        AddRows();
        design.data.Load();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        events.Listen();
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        UserDataUpdateManager::UserDataInstance.reset();
        ConnectionSettings::ResetStaticFields();
        UserData::ResetStaticFields();
        UserSummonCommand::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
    }
    virtual void AddRows() {}

    std::shared_ptr<UserData> Player(const std::string& members = "") { return user = NorthPlayer(members); }
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }
    // Runs a pull and waits for its reply.
    void Pull(const std::string& pool, int32_t times, int32_t costIndex) {
        const size_t before = server.RequestCount();
        std::make_shared<UserSummonCommand>(kNow, user, pool, times, costIndex)->Execute();
        UntilAnswered(before + 1);
    }
    Names Received() const {
        Names names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    static Names Keys(const Json& parameters) {
        Names keys;
        for (auto it = parameters.begin(); it != parameters.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    SummonDesign design;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder events;
};

}  // namespace summon_test
