// The summon pools the player may use: the guide pools while the tutorial guides, otherwise the area's pools
// filtered and ordered, with one elemental pool in rotation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/settings/MonthHero.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

constexpr int64_t kDay = 86400;
constexpr int64_t kRegistered = 1000;

struct Pool {
    std::string id;
    std::vector<std::string> areas;
    int32_t order = 0;
    int64_t start = 0, end = 5000;  // the open window, both ends excluded
    int32_t listed = 1;
    int32_t openLevel = 0;
    int32_t isProtected = 0;
};

Json PoolRow(const Pool& p) {
    return Json{{"id", p.id},
                {"name", p.id},
                {"op_area", p.areas},
                {"order", p.order},
                {"in_summon_list", p.listed},
                {"open_level", p.openLevel},
                {"protected", p.isProtected},
                {"costs", Json::array()},
                {"scheduled_desc", Json::array()},
                {"schedule_rate_display", Json::array()},
                {"scheduled_summon_display_setting", Json::array()},
                {"popup_name", Json::array()},
                {"schedule_get_month_hero", Json::array()},
                {"schedule_pool_guarantee", Json::array()},
                {"pool_display", Json::array()},
                {"time_limits", Json::array({Json::array({Json::array({"be", {p.start, p.end}})})})}};
}

Json Kingdom(const std::string& id, const std::string& area, int32_t protectedSeconds) {
    Json row = PlayerDesignData::KingdomRow(id, protectedSeconds, 1);
    row["op_area"] = area;
    return row;
}

class SummonPoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Pool& p : std::vector<Pool>{
                 {"g1", {}, 9, 0, 1, 0, 99},            // a guide pool closed to everyone else
                 {"g2", {"north"}, 9, 0, 1, 0},         // the same, of one area
                 {"gsouth", {"south"}, 0, 0, 5000, 0},  // a guide pool of another area
                 {"all", {}, 2},                        // every area
                 {"ends", {"north"}, 0, 0, 1000},       // closes at 1000
                 {"n1", {"north"}, 1},                  //
                 {"unlisted", {}, 0, 0, 5000, 0},       // not in the pool list
                 {"high", {}, 5, 0, 5000, 1, 10},       // from level 10
                 {"fresh", {}, 6, 0, 5000, 1, 0, 1},    // hidden while the kingdom is protected
                 {"same", {}, 2},                       // the order of "all": after it, as in the table
                 {"eA", {}, 3},                         // the elemental pools of the north, in rotation
                 {"eB", {}, 3},
                 {"eC", {}, 3},
             })
            data.Add("Summon", PoolRow(p));
        data.Add("Kingdom", Kingdom("kN", "north", 0));
        data.Add("Kingdom", Kingdom("kS", "south", 0));
        data.Add("Kingdom", Kingdom("kP", "north", 1000000));
        data.Setting.GuideSummon = {"g2", "g1", "missing", "gsouth"};
        data.Setting.ElementalDuration = kDay;
        data.Setting.AreaElementalPools = std::make_shared<AreaElementalSummonArray>(Json::parse(
            R"([{"op_area": ["west"], "elemental_summons": ["eC"]},
                {"op_area": ["north"], "elemental_summons": ["eA", "eB", "eC"]}])"));
        data.Setting.ElementSummonTimeLimits =
            std::make_shared<ElementSummonTimeLimits>(std::vector<std::pair<int64_t, int64_t>>{{0, 2000}});
        data.Load();
    }

    // A player registered at kRegistered whose clock stands elapsed seconds later.
    static std::shared_ptr<UserData> Player(const std::string& kingdom, int32_t level, int64_t elapsed) {
        return UserData::GetUserDataFromJson(Json{
            {"id", "p1"},
            {"kingdom_id", kingdom},
            {"kingdom_create_time", 0},
            {"level", level},
            {"register_time", kRegistered},
            {"update_time",
             kRegistered + elapsed}}.dump());
    }
    static std::vector<std::string> Pools(const UserData& user, int64_t time, bool guiding) {
        std::vector<std::string> pools{"left over"};
        UserData::GetSummonPoolData(pools, user, time, user.KingdomId, guiding);
        return pools;
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(SummonPoolsTest, TheListFollowsGuidingAreaLevelListingProtectionAndTime) {
    const int64_t fourAndAHalfDays = 4 * kDay + kDay / 2;  // rotation index 4 mod 3: eB
    struct Case {
        const char* kingdom;
        int32_t level;
        int64_t time;
        bool guiding;
        std::vector<std::string> pools;
    };
    const Case cases[] = {
        // Guiding: the guide pools of the area in their settings order, whatever the level and the time.
        {"kN", 1, 999, true, {"g2", "g1"}},
        {"kN", 1, 9000, true, {"g2", "g1"}},
        {"kS", 1, 999, true, {"g1", "gsouth"}},
        // By Order, equal orders in table order; the window's end excluded; one elemental pool in its window.
        {"kN", 1, 999, false, {"ends", "n1", "all", "same", "eB", "fresh"}},
        {"kN", 1, 1000, false, {"n1", "all", "same", "eB", "fresh"}},
        {"kN", 10, 1000, false, {"n1", "all", "same", "eB", "high", "fresh"}},
        // Outside the elemental windows no elemental pool, unless the kingdom is protected, which hides "fresh".
        {"kN", 1, 3000, false, {"n1", "all", "same", "fresh"}},
        {"kP", 1, 3000, false, {"n1", "all", "same", "eB"}},
        // Another area: its own pools and those of every area; it has no elemental pools.
        {"kS", 1, 999, false, {"all", "same", "eA", "eB", "eC", "fresh"}},
        // A kingdom without a record: only the pools of every area.
        {"gone", 1, 999, true, {"g1"}},
        {"kN", 1, 0, false, {}},
    };
    for (const Case& c : cases) {
        const auto user = Player(c.kingdom, c.level, fourAndAHalfDays);
        EXPECT_EQ(Pools(*user, c.time, c.guiding), c.pools)
            << c.kingdom << " level " << c.level << " at " << c.time << (c.guiding ? " guiding" : "");
    }
}

TEST_F(SummonPoolsTest, TheElementalPoolRotatesOnePoolPerPeriodSinceRegistration) {
    struct Case {
        int64_t elapsed;
        int64_t duration;
        std::string pool;
    };
    for (const Case& c : {Case{0, kDay, "eA"}, Case{kDay - 1, kDay, "eA"}, Case{kDay, kDay, "eB"},
                          Case{4 * kDay + kDay / 2, kDay, "eB"}, Case{5 * kDay, kDay, "eC"}, Case{6 * kDay, kDay, "eA"},
                          Case{9 * kDay, 0, "eA"},
                          // A clock before the registration steps back through the list.
                          Case{-kDay - kDay / 2, kDay, "eC"}}) {
        data.Setting.ElementalDuration = c.duration;
        const auto user = Player("kN", 1, c.elapsed);
        std::vector<std::string> elemental;
        for (const std::string& id : Pools(*user, 999, false))
            if (id[0] == 'e' && id != "ends") elemental.push_back(id);
        EXPECT_EQ(elemental, std::vector<std::string>{c.pool}) << c.elapsed << " / " << c.duration;
    }
}
