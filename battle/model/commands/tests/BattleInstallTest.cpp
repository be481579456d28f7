#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"

namespace {

// Every way of installing a battle leaves the commands' view of the running battle on the installed object,
// including the empty stand-in for an absent one.
TEST(BattleInstall, CommandsReachTheBattleLastInstalled) {
    const std::shared_ptr<BattleData> kept = AbstractBattleCommand::SharedBattleData();
    const auto first = std::make_shared<BattleData>();
    const auto second = std::make_shared<BattleData>();
    for (const std::shared_ptr<BattleData>& installed : {first, second, first}) {
        AbstractBattleCommand::SetBattleData(installed);
        EXPECT_EQ(&AbstractBattleCommand::BattleData(), installed.get());
        EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), installed);
        EXPECT_EQ(&AbstractBattleCommand::FightData(), &installed->FightData);
        EXPECT_EQ(&AbstractBattleCommand::PawnsData(), &installed->PawnsData);
    }
    AbstractBattleCommand::SetBattleData(nullptr);
    BattleData& standIn = AbstractBattleCommand::BattleData();
    EXPECT_NE(&standIn, first.get());
    EXPECT_NE(&standIn, second.get());
    EXPECT_EQ(AbstractBattleCommand::SharedBattleData().get(), &standIn);
    AbstractBattleCommand::SetBattleData(kept);
    EXPECT_EQ(&AbstractBattleCommand::BattleData(), kept.get());
}

// A command's post reaches the listeners with its payload as posted, and a listener added later hears the
// posts from then on.
TEST(BattleInstall, PostsReachListenersWithTheirPayload) {
    AbstractBattleCommand::ResetStaticFields();
    AbstractBattleCommand::PostEvent("Unheard", std::make_shared<int>(1));
    std::vector<std::string> heard;
    AbstractBattleCommand::BattleEvent().Add([&](const std::string& name, const std::any& payload) {
        const auto* value = std::any_cast<std::shared_ptr<int>>(&payload);
        heard.push_back(name + "=" + (value && *value ? std::to_string(**value) : "?"));
    });
    const auto payload = std::make_shared<int>(7);
    AbstractBattleCommand::PostEvent("Heard", payload);
    AbstractBattleCommand::PostEvent(std::string("ByText"), std::any(std::make_shared<int>(9)));
    EXPECT_EQ(heard, (std::vector<std::string>{"Heard=7", "ByText=9"}));
    EXPECT_EQ(payload.use_count(), 1) << "the post keeps no reference once delivered";
    AbstractBattleCommand::ResetStaticFields();
}

}  // namespace
