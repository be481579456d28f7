// The troop display model: the fill from the player's record, unknown ids, and the experience preview.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/units/GdsTroop.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/cards/TroopMVOBase.h"

namespace troop_mvo_base_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Star 1 fills level L with 10 + L experience, costs L food and gives 100 + L as material.
int32_t Xp(int32_t level) { return 10 + level; }
int32_t Worth(int32_t level) { return 100 + level; }

// The fixture holds one-star troops whose level rows are easy to compute by hand. Model fills a
// display model from the current player, so the tests compare it with Xp, Worth and the level.
class TroopMVOBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gds::Troop& troops = data.TroopSection();
        troops.MaxLevel.insert_or_assign(1, 6);
        troops._power.insert_or_assign(1, 120);
        Array2Of<int32_t> levels;
        // The columns are experience to fill the level, food cost and worth as material; the row
        // for level 3 is 13, 3, 103. Seven rows cover levels 0 to the maximum of 6.
        for (int32_t level = 0; level <= 6; ++level)
            levels.push_back(std::vector<int32_t>{Xp(level), level, Worth(level)});
        troops._levelupData.insert_or_assign("1", levels);

        Json pikes = PlayerDesignData::TroopRow("pikes", 1, 3);
        pikes["attributes"] = "attrs";
        pikes["display_name"] = "name_pikes";
        data.Add("Troop", pikes);
        // The last argument, 0, sets this row apart from the pikes; its model is expected not to
        // be Visible.
        Json hidden = PlayerDesignData::TroopRow("hidden", 1, 2, 0);
        hidden["attributes"] = "attrs";
        data.Add("Troop", hidden);
        // The attribute entry "missing" is never added. Load accepts that, and the error appears
        // only when a model is filled from this troop.
        Json broken = PlayerDesignData::TroopRow("broken", 1, 2);
        broken["attributes"] = "missing";
        data.Add("Troop", broken);
        data.Add("TroopAttributes",
                 Json{{"id", "attrs"},
                      {"name", ""},
                      {"attr", Json{{"attack", Json::array({0, 10, 20})}, {"health", Json::array({0, 7, 8})}}},
                      {"attr_show", Json::object()}});
        data.Load();
        testsupport::LoadLanguage({"name_pikes=Pikes"});
        // Troop 1 starts partway through level 3 with 4 of 13 experience, troop 2 has a recorded
        // level of 0, and troop 3 is already at the maximum.
        user = UserData::GetUserDataFromJson(R"({"troops": {
            "1": {"id": "1", "base_id": "pikes", "level": 3, "exp": 4, "flag": -1, "is_lock": true},
            "2": {"id": "2", "base_id": "hidden", "level": 0, "exp": 0},
            "3": {"id": "3", "base_id": "pikes", "level": 6, "exp": 0},
            "4": {"id": "4", "base_id": "broken", "level": 1}}})");
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
    }
    // An exception from the fill passes through to the caller, which the test of the missing
    // attribute entry relies on.
    static TroopMVOBase Model(const std::string& id) {
        TroopMVOBase model;
        model.UpdateFrom(id);
        return model;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// At level 3 the row gives 13, 103 and 3, and the power is 120 + 3 = 123. The name comes from the
// language entry for "name_pikes", not from the design row itself.
TEST_F(TroopMVOBaseTest, AnOwnedTroopShowsAPrivateCopyOfItsRecordAndItsDesign) {
    TroopMVOBase model = Model("1");
    EXPECT_EQ(model.Id(), "1");
    EXPECT_EQ(model.TroopData.Id, "1");
    EXPECT_EQ(model.TroopData.BaseId, "pikes");
    EXPECT_TRUE(model.TroopData.IsLock);
    EXPECT_EQ(model.TroopData.Flag, -1);
    EXPECT_EQ(model.TroopId, "pikes");
    EXPECT_EQ(model.TroopName, "Pikes");
    EXPECT_EQ(model.TroopNature, ElementEnum::Red);
    EXPECT_EQ(model.Stars, 1);
    ASSERT_EQ(model.Abilities.size(), 2u);
    EXPECT_EQ(model.Abilities[1]->GdsEnumTroopAttr, GdsEnumTroopAttr::Health);
    EXPECT_TRUE(model.Visible);
    EXPECT_EQ(model.CurrentLevel, 3);
    EXPECT_EQ(model.CurrentExp, 4);
    EXPECT_EQ(model.MaxLevel, 6);
    EXPECT_EQ(model.MaxExp, Xp(3));
    EXPECT_EQ(model.ExpAttribute, Worth(3));
    EXPECT_EQ(model.FoodCost, 3);
    EXPECT_EQ(model.Power, 123) << "the star's power number plus the level";

    // The preview never reaches the player's record.
    model.RefreshWithExp(100);
    // A direct write to TroopData is tried as well as the preview, because a shared record would
    // let either one change what the player owns.
    model.TroopData.Level = 9;
    EXPECT_EQ(user->GetTroopDataById("1")->Level, 3);
    EXPECT_EQ(user->GetTroopDataById("1")->Exp, 4);
}

// Level 0 is not raised to 1: the model reads row 0, which needs 10 experience, and the power
// stays at the bare 120.
TEST_F(TroopMVOBaseTest, ARecordedLevelZeroAndANonBagTroopAreShownAsRecorded) {
    const TroopMVOBase model = Model("2");
    EXPECT_EQ(model.CurrentLevel, 0);
    EXPECT_EQ(model.MaxExp, Xp(0));
    EXPECT_EQ(model.Power, 120);
    EXPECT_FALSE(model.Visible);
}

TEST_F(TroopMVOBaseTest, AnUnknownIdEmptiesOnlyTheRecordAndMissingDesignDataIsTheTablesError) {
    TroopMVOBase model = Model("1");
    model.UpdateFrom("99");
    EXPECT_EQ(model.Id(), "99");
    EXPECT_TRUE(model.TroopData.Id.empty());
    EXPECT_EQ(model.TroopId, "pikes") << "the rest keeps the last fill";
    EXPECT_EQ(model.CurrentLevel, 3);
    EXPECT_EQ(model.Power, 123);

    // With no earlier fill to keep, an unknown id leaves the defaults: no design, power 0 and not
    // visible.
    TroopMVOBase fresh = Model("99");
    EXPECT_EQ(fresh.GdsTroop, nullptr);
    EXPECT_EQ(fresh.Power, 0);
    EXPECT_FALSE(fresh.Visible);

    EXPECT_THROW(Model("4"), KeyNotFoundException) << "the design names a missing attribute entry";
    // This comes last because it removes the player that the checks above need.
    UserDataUpdateManager::UserDataInstance = nullptr;
    EXPECT_TRUE(Model("1").TroopData.Id.empty()) << "no player, no troop";
}

TEST_F(TroopMVOBaseTest, ThePreviewMovesThroughLevelsAndNeverBelowTheStart) {
    struct Case {
        const char* name;
        std::string id;
        // The gains are applied in order to one model, so a negative one can take back what an
        // earlier one added.
        std::vector<int32_t> gains;
        int32_t level, exp, maxExp, worth, power;
    };
    // Troop 1 needs 9 more experience to leave level 3. A gain of 9 + 14 + 2 = 25 therefore ends
    // at level 5 with 2. After a gain of 14 the model is at level 4 with 5; taking 7 away falls 2
    // below zero, so it ends at level 3 with 13 - 2 = 11. The lower bound is the recorded 4
    // experience at level 3, not zero.
    const Case cases[] = {
        {"within the level", "1", {5}, 3, 9, Xp(3), Worth(3), 123},
        {"exactly the rest reaches the next level", "1", {Xp(3) - 4}, 4, 0, Xp(4), Worth(4), 124},
        {"two levels with a remainder", "1", {Xp(3) - 4 + Xp(4) + 2}, 5, 2, Xp(5), Worth(5), 125},
        {"the surplus at the cap is dropped", "1", {1000}, 6, 0, Xp(6), Worth(6), 126},
        {"at the cap nothing is added", "3", {50}, 6, 0, Xp(6), Worth(6), 126},
        {"a reduction within a gained level", "1", {Xp(3) - 4 + 5, -3}, 4, 2, Xp(4), Worth(4), 124},
        {"a reduction back across a level", "1", {Xp(3) - 4 + 5, -7}, 3, Xp(3) - 2, Xp(3), Worth(3), 123},
        {"a reduction stops at the start", "1", {Xp(3) - 4 + 5, -500}, 3, 4, Xp(3), Worth(3), 123},
        {"a reduction without a gain stays", "1", {-1}, 3, 4, Xp(3), Worth(3), 123},
        {"zero adds nothing", "1", {0}, 3, 4, Xp(3), Worth(3), 123},
    };
    for (const Case& c : cases) {
        TroopMVOBase model = Model(c.id);
        for (int32_t gain : c.gains) model.RefreshWithExp(gain);
        EXPECT_EQ(model.CurrentLevel, c.level) << c.name;
        EXPECT_EQ(model.CurrentExp, c.exp) << c.name;
        EXPECT_EQ(model.MaxExp, c.maxExp) << c.name;
        EXPECT_EQ(model.ExpAttribute, c.worth) << c.name;
        EXPECT_EQ(model.Power, c.power) << c.name;
        // FoodCost stays at the cost of the recorded level, 3 for troop 1 and 6 for troop 3, even
        // when the preview has moved to another level.
        EXPECT_EQ(model.FoodCost, c.id == "1" ? 3 : 6) << c.name << ": the food cost is not recomputed";
    }
}

// UpdateFrom has to supply a design before the level values can be recomputed; without one the
// call throws instead of leaving zeros.
TEST_F(TroopMVOBaseTest, AnUnfilledModelRefusesToRecomputeItsLevel) {
    TroopMVOBase model;
    EXPECT_THROW(model.RefreshExpAndLevelRelateProperty(), InvalidOperationException);
}

}  // namespace

}  // namespace troop_mvo_base_test
