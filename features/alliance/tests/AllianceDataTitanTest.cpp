// The alliance titan's monster as the screens show it: the first boss of the current stage's layout, or of the
// old stage while the titan just finished waits for the next one.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "gamedata/units/GdsMonster.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace {

using Json = nlohmann::ordered_json;

class AllianceDataTitanTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"now", "old"}) {
            const std::string stage = std::string(name) + "_stage";
            const std::string view = std::string(name) + "_view";
            const std::string boss = std::string(name) + "_boss";
            data.Add("Stage", testsupport::StageRow(stage, view));
            Json row = testsupport::BattleViewRow(view, 1, Json::array(), Json::array(),
                                                  {{"formation", "f"}, {"enemy_id", {boss}}, {"weight", 1}});
            row["boss_id"] = Json::array({boss});
            data.Add("BattleView", row);
            data.Add("Monster", testsupport::MonsterRow(boss, ElementEnum::Purple, 3));
        }
        data.Load();
        alliance.Titan = std::make_shared<Titan>();
        alliance.Titan->StageId = "now_stage";
        alliance.Titan->OldStageId = "old_stage";
    }

    std::string MonsterId() const {
        const GdsMonster* monster = alliance.GetTitanMonster();
        return monster ? monster->Id : "(none)";
    }

    testsupport::PlayerDesignData data;
    AllianceData alliance{"a1", 0, "p1"};
};

}  // namespace

TEST_F(AllianceDataTitanTest, OnlyAWaitingTitanShowsItsOldStagesBoss) {
    struct Case {
        TitanState state;
        const char* monster;
    };
    for (const Case& c : {Case{TitanState::None, "now_boss"}, Case{TitanState::Available, "now_boss"},
                          Case{TitanState::Processing, "now_boss"}, Case{TitanState::WaitingNext, "old_boss"}}) {
        alliance.Titan->State = c.state;
        EXPECT_EQ(MonsterId(), c.monster) << static_cast<int>(c.state);
        EXPECT_EQ(alliance.NeedUseOldTitanData(), c.state == TitanState::WaitingNext);
    }
    // A waiting titan whose old stage is unknown has no monster, whatever the current stage holds.
    alliance.Titan->OldStageId = "gone";
    EXPECT_EQ(MonsterId(), "(none)");
    alliance.Titan.reset();
    EXPECT_EQ(MonsterId(), "(none)");
    EXPECT_FALSE(alliance.NeedUseOldTitanData());
}
