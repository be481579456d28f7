// The toad package: its status at load, its commands and their rules, the checks that send them, the level
// changes of their replies and of a purchase, and the levels the toad screen shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/welfare/toad/ToadCommands.h"
#include "features/welfare/toad/ToadRegistration.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/ChargeItemRouting.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace toad_package_test {

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

constexpr int32_t Countdown = 600;

// Five levels needing 10, 20, ... 50 coins, each showing `viewNext` levels beyond it; the feature needs player
// level 3.
Json ToadRow(int32_t viewNext) {
    Json packs = Json::array();
    for (int32_t level = 1; level <= 5; ++level)
        packs.push_back({{"id", "lv" + std::to_string(level)},
                         {"sku", "toad_" + std::to_string(level)},
                         {"toad_coin", 10 * level},
                         {"countdown", Countdown},
                         {"view_next_amount", viewNext}});
    return Json{{"id", "1"},
                {"name", "toad"},
                {"requirement", Json::parse(R"([["b", ["p-level", 3, -1]]])")},
                {"toad_view_all_group", "all"},
                {"toad_packs", packs}};
}

class ToadPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Load(1);
        RegisterToadCommands();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            if (kind == Kind::LocalCheckSuccess) sent.push_back(*command.Name());
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& command, Kind, int32_t code) {
            failed.push_back({*command.Name(), code});
        });
    }
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void Load(int32_t viewNext) {
        data = std::make_unique<PlayerDesignData>();
        data->Add("ToadSetting", ToadRow(viewNext));
        data->Load();
    }
    static std::shared_ptr<UserData> Player(const std::string& members) {
        return UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "level": 3)" + members + "}");
    }

    std::unique_ptr<PlayerDesignData> data;
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, int32_t>> failed;
};

}  // namespace

TEST_F(ToadPackageTest, TheLoadDerivesTheStatusFromThePackage) {
    struct Case {
        const char* members;
        ToadStatus status;
    };
    for (const Case& c : {
             Case{"", ToadStatus::Null},
             Case{R"(, "toad_coin": 30, "toad_package_level": 2, "toad_package": {"end_time": 0})",
                  ToadStatus::OpeningNotFull},
             Case{R"(, "toad_coin": 19, "toad_package_level": 2, "toad_package": {"end_time": 900})",
                  ToadStatus::OpeningNotFull},
             Case{R"(, "toad_coin": 20, "toad_package_level": 2, "toad_package": {"end_time": 900})",
                  ToadStatus::OpeningFull},
             Case{R"(, "toad_coin": 10, "toad_package_level": 0, "toad_package": {"end_time": 900})",
                  ToadStatus::OpeningFull},
         }) {
        auto user = Player(c.members);
        user->InitToad();
        EXPECT_EQ(user->ToadStatus, c.status) << c.members;
    }
}

TEST_F(ToadPackageTest, ThePackageLivesThroughItsCommandsAndTheirReplies) {
    auto newcomer = Player(R"(, "level": 2)");
    newcomer->CheckToad(110);
    EXPECT_TRUE(sent.empty()) << "the feature's requirement is not met";

    auto user = Player("");
    user->InitToad();
    user->CheckToad(110);
    ASSERT_EQ(sent, std::vector<std::string>{"create_toad_package"});
    EXPECT_EQ(user->ToadPackLevel, 1);
    EXPECT_EQ(user->ToadPackage->EndTime, 0);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningNotFull);

    user->CheckToad(120);
    EXPECT_EQ(sent.size(), 1u) << "too few coins";
    user->ToadCoin = 10;
    user->CheckToad(130);
    ASSERT_EQ(sent.back(), "refresh_toad_package");
    EXPECT_EQ(user->ToadPackage->EndTime, 130 + Countdown);
    EXPECT_TRUE(user->ToadPackage->IsHint);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningFull);
    user->CheckToad(140);
    EXPECT_EQ(sent.size(), 2u) << "nothing to do while the countdown runs";

    user->CheckToadExpire(130 + Countdown);
    EXPECT_EQ(sent.size(), 2u) << "the end itself is not past";
    user->CheckToadExpire(131 + Countdown);
    ASSERT_EQ(sent.back(), "clear_toad_package");
    EXPECT_EQ(user->ToadPackLevel, 1) << "never below level 1";
    EXPECT_EQ(user->ToadCoin, 0);
    EXPECT_EQ(user->ToadPackage->EndTime, 0);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningNotFull);
    user->CheckToadExpire(200 + Countdown);
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_TRUE(failed.empty());
}

TEST_F(ToadPackageTest, ACommandOutShowsInTheStatusAndAnUnansweredClearIsAskedAgain) {
    AbstractUserCommand::ServerIp = "203.0.113.1";  // sent, answered by hand below
    auto user = Player("");
    user->InitToad();
    auto create = std::make_shared<CreateToadCommand>(110, user);
    create->Execute();
    EXPECT_EQ(user->ToadStatus, ToadStatus::Creating);
    user->CheckToad(111);
    EXPECT_EQ(sent.size(), 1u) << "no second create while one is out";
    create->ResponseProcess(std::string_view(R"(["create_toad_package",{"status":0}])"));
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningNotFull);

    user->ToadCoin = 10;
    user->CheckToad(120);
    EXPECT_EQ(user->ToadStatus, ToadStatus::Opening);
    user->RefreshToadPackage(120);
    user->CheckToadExpire(121 + Countdown);
    EXPECT_EQ(user->ToadStatus, ToadStatus::Expiring);
    user->CheckToadExpire(122 + Countdown);
    EXPECT_EQ(sent, (std::vector<std::string>{"create_toad_package", "refresh_toad_package", "clear_toad_package",
                                              "clear_toad_package"}));
}

TEST_F(ToadPackageTest, RuleChecksReturnTheirCodesAndChangeNothing) {
    struct Case {
        const char* members;
        std::string command;
        int64_t time;
        int32_t code;
    };
    const char* filled = R"(, "toad_coin": 20, "toad_package_level": 2, "toad_package": {"end_time": 700})";
    const char* gathering = R"(, "toad_coin": 20, "toad_package_level": 2, "toad_package": {"end_time": 0})";
    for (
        const Case& c : {
            Case{R"(, "level": 2)", "create_toad_package", 200, 107},
            Case{filled, "create_toad_package", 200, 125},
            Case{R"(, "level": 2, "toad_package_level": 2, "toad_package": {})", "refresh_toad_package", 200, 107},
            Case{R"(, "toad_coin": 19, "toad_package_level": 2, "toad_package": {})", "refresh_toad_package", 200, 122},
            Case{gathering, "refresh_toad_package", 200, 0},
            Case{R"(, "toad_coin": 5, "toad_package_level": 2, "toad_package": {"end_time": 700})",
                 "clear_toad_package", 800, 122},
            Case{gathering, "clear_toad_package", 800, 123},
            Case{filled, "clear_toad_package", 700, 123},
            Case{filled, "clear_toad_package", 701, 0},
            Case{R"(, "level": 2, "toad_coin": 20, "toad_package_level": 2, "toad_package": {"end_time": 700})",
                 "claim_toad_rewards", 600, 107},
            Case{R"(, "toad_coin": 19, "toad_package_level": 2, "toad_package": {"end_time": 700})",
                 "claim_toad_rewards", 600, 122},
            Case{filled, "claim_toad_rewards", 701, 123},
            Case{filled, "claim_toad_rewards", 700, 0},
            Case{gathering, "claim_toad_rewards", 800, 0},
            Case{
                R"(, "toad_coin": 20, "toad_package_level": 2, "toad_package": {"end_time": 900, "get_reward_state": true})",
                "claim_toad_rewards", 600, 124},
        }) {
        auto user = Player(c.members);
        user->InitToad();
        const std::string before = user->ToString();
        const ToadStatus status = user->ToadStatus;
        std::shared_ptr<AbstractCommand> command;
        if (c.command == "create_toad_package") command = std::make_shared<CreateToadCommand>(c.time, user);
        if (c.command == "refresh_toad_package") command = std::make_shared<RefreshToadPackageCommand>(c.time, user, 7);
        if (c.command == "clear_toad_package") command = std::make_shared<ClearToadPackageCommand>(c.time, user);
        if (c.command == "claim_toad_rewards") command = std::make_shared<ClaimToadRewardsCommand>(c.time, user, 9);
        EXPECT_EQ(command->GetResultCode(), c.code) << c.command << c.members << " at " << c.time;
        EXPECT_EQ(user->ToString(), before);
        EXPECT_EQ(user->ToadStatus, status);
    }
    EXPECT_EQ(RefreshToadPackageCommand(7, Player(""), 2).RequestData().dump(),
              R"(["refresh_toad_package",{"time":7,"player_id":"p1","level":2}])");
    EXPECT_EQ(ClearToadPackageCommand(7, Player("")).RequestData().dump(),
              R"(["clear_toad_package",{"time":7,"player_id":"p1"}])");
    EXPECT_EQ(ClaimToadRewardsCommand(7, Player(""), 3).RequestData().dump(),
              R"(["claim_toad_rewards",{"time":7,"player_id":"p1","level":3}])");
    for (const char* name :
         {"create_toad_package", "refresh_toad_package", "clear_toad_package", "claim_toad_rewards"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->Stashed || row->Automatic || row->Pushable) << name;
    }
}

TEST_F(ToadPackageTest, LevelsMoveOneStepWithinTheLadder) {
    struct Case {
        int32_t level;
        bool bought;  // else the countdown ran out
        int32_t after;
    };
    for (const Case& c : {Case{1, false, 1}, Case{3, false, 2}, Case{2, true, 3}, Case{5, true, 5}}) {
        auto user = Player(R"(, "toad_coin": 45, "toad_package": {"end_time": 900, "get_reward_state": true})");
        user->ToadPackLevel = c.level;
        if (c.bought)
            EXPECT_EQ(ChargeItemRouting::Settle(*user, 500, "toad_" + std::to_string(c.level)).Type,
                      ChargeItemType::Toad);
        else
            user->ToadPackageExpire();
        EXPECT_EQ(user->ToadPackLevel, c.after) << c.level << (c.bought ? " bought" : " expired");
        EXPECT_EQ(user->ToadCoin, 0);
        EXPECT_EQ(user->ToadPackage->EndTime, 0);
        EXPECT_FALSE(user->ToadPackage->GetRewardState);
        EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningNotFull);
    }
    auto user = Player(R"(, "toad_package": {"end_time": 900})");
    user->GetToadPackageReward();
    EXPECT_TRUE(user->ToadPackage->GetRewardState);
}

TEST_F(ToadPackageTest, TheScreenShowsTheNextLevelsOpenAndTheRestLocked) {
    struct Case {
        int32_t viewNext;
        int32_t level;
        bool viewAll;
        std::vector<int32_t> open, locked;
    };
    for (const Case& c : {
             Case{1, 2, false, {1, 2}, {3, 4}},
             Case{9, 2, false, {1, 2, 3, 4}, {}},
             Case{0, 1, false, {0}, {1, 2, 3, 4}},
             Case{1, 5, false, {4}, {}},
             Case{1, 2, true, {1, 2, 3, 4}, {}},
             // Server values out of range: a negative look-ahead shows the current level, a level below 1 is 1.
             Case{-3, 2, false, {1}, {2, 3, 4}},
             Case{1, INT32_MIN, false, {0, 1}, {2, 3, 4}},
         }) {
        Load(c.viewNext);
        auto user = Player(c.viewAll ? R"(, "player_group": {"all": "1"})" : "");
        user->ToadPackLevel = c.level;
        EXPECT_EQ(user->CheckToadAbGroup(), c.viewAll);
        EXPECT_EQ(user->GetToadItem(true), c.open) << c.viewNext << " at level " << c.level;
        EXPECT_EQ(user->GetToadItem(false), c.locked) << c.viewNext << " at level " << c.level;
    }
    auto user = Player("");
    for (const auto& [level, passed] :
         {std::pair{1, std::vector<int32_t>{}}, std::pair{3, std::vector<int32_t>{0, 1}},
          std::pair{INT32_MIN, std::vector<int32_t>{}}, std::pair{1000, std::vector<int32_t>{0, 1, 2, 3, 4}}}) {
        user->ToadPackLevel = level;
        EXPECT_EQ(user->GetToadItem(), passed) << level;
    }
}

TEST_F(ToadPackageTest, AClaimChangesNothingBeforeItsReplyWhichGrantsTheRewardOnThePaidChannel) {
    AbstractUserCommand::ServerIp = "203.0.113.1";  // sent, answered by hand below
    auto user = Player(R"(, "channel_gem": {"free": 0, "google": 0}, "food": 30, "toad_coin": 20,
        "toad_package_level": 2, "toad_package": {"end_time": 900, "is_hint": true})");
    user->InitToad();
    std::shared_ptr<Yield> heard;
    AbstractCommand::ExecuteSuccessEvent.Add([&](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
        if (kind == Kind::Response) heard = info.As<Yield>();
    });
    auto claim = std::make_shared<ClaimToadRewardsCommand>(600, user, 2);
    claim->Execute();
    ASSERT_EQ(sent, std::vector<std::string>{"claim_toad_rewards"});
    // Nothing before the reply.
    EXPECT_FALSE(user->ToadPackage->GetRewardState);
    EXPECT_TRUE(user->ToadPackage->IsHint);
    EXPECT_EQ(user->ChannelGem->Android, 0);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningFull);

    // The gem share of the food gap (30) follows the grant's channel; gems won in play (5) always go free.
    claim->ResponseProcess(std::string_view(
        R"(["claim_toad_rewards",{"status":0,"yield_result":"[[\"ap\",[\"gem\",\"food\",10000]],[\"u\",[\"p-gem\",5]]]"}])"));
    EXPECT_TRUE(user->ToadPackage->GetRewardState);
    EXPECT_EQ(user->ChannelGem->Android, 30) << "the paid channel";
    EXPECT_EQ(user->ChannelGem->Free, 5);
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningFull);
    EXPECT_NE(heard, nullptr) << "the success event carries the reward";
    EXPECT_EQ(std::make_shared<ClaimToadRewardsCommand>(601, user, 2)->GetResultCode(), 124);
}

}  // namespace toad_package_test
