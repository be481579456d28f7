// The troop card's model view: the teams that hold the troop, the derived flags and what disabling forgets.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/TroopCardModelView.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class TroopCardModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gds::Troop& troops = data.TroopSection();
        troops.MaxLevel.insert_or_assign(1, 3);
        Array2Of<int32_t> levels;
        for (int32_t level = 0; level <= 3; ++level) levels.push_back(std::vector<int32_t>{10, 1, 1});
        troops._levelupData.insert_or_assign("1", levels);
        Json row = PlayerDesignData::TroopRow("pikes", 1, 3);
        row["attributes"] = "attrs";
        data.Add("Troop", row);
        data.Add("TroopAttributes",
                 Json{{"id", "attrs"}, {"name", ""}, {"attr", Json::object()}, {"attr_show", Json::object()}});
        data.Load();
        user = UserData::GetUserDataFromJson(R"({
            "troops": {"1": {"id": "1", "base_id": "pikes", "level": 2},
                       "2": {"id": "2", "base_id": "pikes", "level": 3},
                       "3": {"id": "3", "base_id": "pikes", "level": 1}},
            "teams": {"2": {"id": "2", "troops": {"0": "1"}},
                      "0": {"id": "0", "troops": {"1": "1", "2": "3"}},
                      "1": {"id": "1", "troops": {"0": "3"}},
                      "x": {"id": "x", "troops": {"0": "1"}}},
            "arena_teams": {"0": {"id": "0", "troops": {"0": "2"}}}})");
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsAbstractFighter::ResetStaticFields();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(TroopCardModelViewTest, TheModelListsTheNormalTeamsThatHoldTheTroopAndItsFlags) {
    struct Case {
        std::string id;
        std::vector<int32_t> teams;
        bool normal, arena, inTeam, canNotLevelUp;
    };
    const Case cases[] = {
        // Keys ascending whatever the stored order; a key that is not a number is skipped.
        {"1", {0, 2}, true, false, true, false},
        {"2", {}, false, true, true, true},
        {"3", {0, 1}, true, false, true, false},
    };
    TroopCardModelView model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    for (const Case& c : cases) {
        model.SetId(c.id);
        model.UpdateInternalData();
        EXPECT_EQ(model.Teams, c.teams) << c.id;
        EXPECT_EQ(model.IsInNormalTeam, c.normal) << c.id;
        EXPECT_EQ(model.IsInArenaTeam, c.arena) << c.id;
        EXPECT_EQ(model.IsInTeam(), c.inTeam) << c.id;
        EXPECT_EQ(model.CanNotLevelUp(), c.canNotLevelUp) << c.id;
        EXPECT_FALSE(model.IsLimitedByConstraint) << c.id;
    }
    EXPECT_EQ(changes, 3);
    model.SetId("3");
    EXPECT_EQ(changes, 4) << "the same id still announces a change";
}

TEST_F(TroopCardModelViewTest, DisablingForgetsTheTroopAndTheSelection) {
    TroopCardModelView model;
    EXPECT_FALSE(model.DataReady());
    model.SetId("1");
    model.IsSelect = true;
    EXPECT_TRUE(model.DataReady());
    model.Deactivate();
    EXPECT_EQ(model.Id(), "");
    EXPECT_FALSE(model.IsSelect);
    EXPECT_FALSE(model.DataReady());

    // An id the player lacks keeps the last fill's display values.
    model.SetId("1");
    model.UpdateInternalData();
    model.SetId("99");
    model.UpdateInternalData();
    EXPECT_EQ(model.TroopMVO->CurrentLevel, 2);
    EXPECT_TRUE(model.Teams.empty());
    EXPECT_FALSE(model.IsInTeam());
}

}  // namespace
