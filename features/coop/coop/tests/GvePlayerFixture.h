#pragma once
// The player's side of the co-op maps against the loopback game server: the co-op design of CoopMapRows with
// energy and reward rules added, the player "p1" holding a record of both maps, three heroes used on both map
// types and 25 gems, the real command catalogue and routing, the push listener and the data-change listener.
// Map "g1" (normal) and "g2" (activity): 3 purchases allowed, priced 10 and 20 gems (so the third is free),
// 5 energy when the fight opens, one energy every 600 s, two province claims (the repeat costs 30 gems) and the
// exchange shop "shop_<id>". Map "g3" is of a third type, "2". Season s1 has milestones at 300 and 1200 (its MaxScore);
// s2 has one at 0.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/alliance/chat/tests/AllianceChatServerFixture.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveData.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "foundation/Utility.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"

namespace gve_player_test {

using namespace alliance_chat_test;
using MV = ModelViewRespondListener;

inline Json Gems(int gems) { return Json::array({Json::array({"c", Json::array({"p-gem", gems})})}); }

inline Json PricedMode(const std::string& id, const std::string& activeType, Json chapters) {
    Json mode = coop_rows::Mode(id, activeType, std::move(chapters));
    mode["daily_fights_price"] = Json::array({Gems(10), Gems(20)});
    mode["get_max"] = 3;
    mode["challenge_times"] = 5;
    mode["get_duration"] = 600;
    mode["rewards_times"] = 1;
    mode["rewards_cost"] = Gems(30);
    mode["exchange_shop"] = "shop_" + id;
    return mode;
}

inline Json Milestone(int rank) {
    return Json{{"rank", rank}, {"rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 1]]]])")}};
}

class GvePlayerFixture : public ServerFixture {
protected:
    void SetUp() override {
        using coop_rows::Chapter;
        data.Add("GVE", PricedMode("g1", "0", Json::array({Chapter("c1", {"s1", "s2"}), Chapter("c2", {"s3"})})));
        data.Add("GVE", PricedMode("g2", "1", Json::array({Chapter("c3", {}), Chapter("c4", {"t1", "t2"})})));
        data.Add("GVE", PricedMode("g3", "2", Json::array()));
        Json s1 = coop_rows::Season("s1", "", {"p1", "p2", "p3"});
        s1["rewards"] = Json::array({Milestone(300), Milestone(1200)});
        data.Add("GVESeason", s1);
        Json s2 = coop_rows::Season("s2", "s1", {});
        s2["rewards"] = Json::array({Milestone(0)});
        data.Add("GVESeason", s2);
        data.Add("GVESeason", coop_rows::Season("s3", "s2", {}));
        for (const char* id : {"t1", "t2"}) data.Add("GVESeason", coop_rows::Season(id, "never", {}));
        data.Add("GVEProvince", coop_rows::Province("p1", {"a1", "a2"}, Json::array()));
        data.Add("Monster", testsupport::MonsterRow("boss", ElementEnum::Green, 3));
        AddDesign();
        Start(R"({"id": "p1", "level": 5, "update_time": 900, "alliance_id": "a7", "channel_gem": {"free": 25},
            "normal_gve_energy": 1, "active_gve_energy": 4,
            "normal_gve_hero_active_times": 2, "active_gve_hero_active_times": 1,
            "heroes": {"h1": {"id": "h1", "gve_used": {"0": true, "1": true}},
                       "h2": {"id": "h2", "gve_used": {"0": true, "1": true}},
                       "h3": {"id": "h3", "gve_used": {"0": true, "1": true}}},
            "gve_player_datas": {"g1": {"gve_buy_times": 0}, "g2": {"gve_buy_times": 0}, "g3": {}}})");
        user->NormalGveId = "g1";
        user->ActivityGveId = "g2";
        RegisterAllianceCommands();
        RegisterCoopCommands();
        RegisterWarCoopBossRoutes();
        Listen({}, {});
        alliance->Id = "a7";
        alliance->MaxTitanStar = 3;
        for (const char* id : {"g1", "g2"}) alliance->GveData[id].NextTime = 5000;
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("DataChange");
        node->AddComponent<AnyDataChangeListener>();
        AnyDataChangeListener::EnterGameBefore = true;
        h.Step();
    }
    void TearDown() override {
        MV::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        UserData::GveFightTimesChangeEvent.Clear();
        Foundation::Utility::SetClock(nullptr);
        Foundation::Utility::SetLocalServerDeltaTime(0);
        ServerFixture::TearDown();
    }
    // Further design rows of a test's fixture, added before the data are loaded.
    virtual void AddDesign() {}

    GvePlayerData& Record(const std::string& id) { return *user->GetGvePlayerData(id); }
    bool Used(const std::string& hero, const std::string& type) {
        return user->GetHeroDataByGuid(hero)->GetGveUsed(type);
    }
    // The alliance's map on the manual server clock: view 1000 to 1300, fight 1100 to 1200, the next at 2000.
    GveData& Window(const std::string& id) {
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        GveData& map = alliance->GveData[id];
        map.ViewStartTime = 1000;
        map.FightStartTime = 1100;
        map.FightEndTime = 1200;
        map.ViewEndTime = 1300;
        map.NextTime = 2000;
        return map;
    }
    // One tick of the player state at a second of the manual clock, then the routing's frames.
    void TickAt(int64_t second) {
        h.Clock().SetUnixMillis(second * 1000);
        UserDataUpdateManager::Tick();
        h.StepFrames(3);
    }
};

}  // namespace gve_player_test
