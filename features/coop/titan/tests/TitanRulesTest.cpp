// The titan on show: its level (the old one while the finished titan waits for the next) and its stars from the
// titan setting's star lists, with none when there is no titan or no setting.

#include <memory>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

std::shared_ptr<Titan> MakeTitan(int32_t level, int32_t oldLevel, TitanState state) {
    auto titan = std::make_shared<Titan>();
    titan->Level = level;
    titan->OldLevel = oldLevel;
    titan->State = state;
    return titan;
}

TEST(TitanRulesTest, TheLevelOnShowIsTheOldOneOnlyWhileTheNextTitanIsAwaited) {
    AllianceData alliance{"a1", 0, "p1"};
    EXPECT_EQ(alliance.GetTitanLevel(), 0) << "no titan";
    for (TitanState state : {TitanState::None, TitanState::Available, TitanState::Processing}) {
        alliance.Titan = MakeTitan(8, 3, state);
        EXPECT_EQ(alliance.GetTitanLevel(), 8) << static_cast<int>(state);
    }
    alliance.Titan = MakeTitan(8, 3, TitanState::WaitingNext);
    EXPECT_EQ(alliance.GetTitanLevel(), 3);
}

TEST(TitanRulesTest, WithoutATitanSettingNoLevelHasStars) {
    testsupport::PlayerDesignData data;
    data.Load();
    AllianceData alliance{"a1", 0, "p1"};
    alliance.Titan = MakeTitan(1, 0, TitanState::Available);
    EXPECT_EQ(alliance.GetTitanStars(), 0);

    data.Add("TitanSetting", {{"id", "1"}, {"titan_star_level", {{"4", {1}}}}});
    data.Load();
    EXPECT_EQ(alliance.GetTitanStars(), 4);
    alliance.Titan = nullptr;
    EXPECT_EQ(alliance.GetTitanStars(), 0) << "no titan";
}

}  // namespace
