// The hero decomposition command: its rules in list order, the heroes leaving the mirror, the request, and a
// reply whose reward cannot be read.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/hero_growth/commands/HeroDecomposeCommand.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class HeroDecomposeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
            "ascent_ceiling": {"3": "31", "4": "42", "5": "60"}, "ascent_rules": {},
            "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1]}},
            "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [["b", ["p-level", 10, -1]]],
            "block_star_rules": [], "grow_star_mark": []})"));
        data.Add("Hero", PlayerDesignData::HeroRow("s4", 4, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("s2", 2, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("xp4", 4, "1"));
        data.Load();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsAbstractFighter::ResetStaticFields();
    }
    // "free", "locked", "teamed" (4 stars), "two" (2 stars) and "food" (an experience hero).
    void SignIn(int32_t level) {
        auto hero = [](const std::string& id, const std::string& base, bool locked) {
            return Json{{"id", id}, {"base_id", base}, {"level", 1}, {"ascension_level", 1}, {"is_lock", locked}};
        };
        Json player = {{"id", "p1"},
                       {"level", level},
                       {"heroes",
                        {{"free", hero("free", "s4", false)},
                         {"locked", hero("locked", "s4", true)},
                         {"teamed", hero("teamed", "s4", false)},
                         {"two", hero("two", "s2", false)},
                         {"food", hero("food", "xp4", false)}}},
                       {"teams", {{"t1", {{"id", "t1"}, {"heroes", {{"1", "teamed"}}}}}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    int32_t Check(std::vector<std::string> ids) { return HeroDecomposeCommand(0, user, std::move(ids)).GetResultCode(); }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(HeroDecomposeCommandTest, TheRulesRefuseTheFirstFailingHeroInListOrder) {
    SignIn(10);
    struct Case {
        std::vector<std::string> ids;
        int32_t code;
    };
    const Case cases[] = {
        {{"free"}, 0},
        {{}, 0},
        {{"two"}, HeroDecomposeCommand::NotDecomposable},
        {{"food"}, HeroDecomposeCommand::NotDecomposable},
        {{"locked"}, HeroDecomposeCommand::HeroLocked},
        {{"teamed"}, HeroDecomposeCommand::HeroInTeam},
        {{"locked", "teamed"}, HeroDecomposeCommand::HeroLocked},
        {{"free", "teamed"}, HeroDecomposeCommand::HeroInTeam},
        {{"free", "missing"}, HeroDecomposeCommand::HeroNotAvailable},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.ids), c.code) << (c.ids.empty() ? "(empty)" : c.ids.back());

    SignIn(9);
    EXPECT_EQ(Check({"free"}), HeroDecomposeCommand::PlayerLevelTooLow);
    EXPECT_EQ(Check({}), 0) << "the level is tested per listed hero";
}

TEST_F(HeroDecomposeCommandTest, ExecutingRemovesTheHeroesAndSendsTheirIds) {
    SignIn(10);
    std::vector<Json> sent;
    auto subscription = AbstractCommand::RequestSendOutEvent.Subscribe(
        [&](AbstractCommand& c) { sent.push_back(c.RequestData()); });
    auto command = std::make_shared<HeroDecomposeCommand>(user->UpdateTime, user, std::vector<std::string>{"free"});
    command->Execute();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at(0), "hero_decompose");
    EXPECT_EQ(sent[0].at(1).at("consume_hero_ids"), Json::array({"free"}));
    EXPECT_EQ(user->GetHeroDataByGuid("free"), nullptr);

    int responses = 0;
    auto success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response) ++responses;
        });
    const Json broken = {{"yield_result", 5}};
    command->ResponseProcess(&broken);
    EXPECT_EQ(responses, 1) << "an unreadable reward still answers the command";
}

}  // namespace
