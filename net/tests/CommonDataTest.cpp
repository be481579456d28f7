/*
 * Checks how shared data turns a server push into a command, and which static fields survive a
 * soft reload. The first tests register the net commands, build push_maintenance from a JSON
 * object and run it, following the push object to the success event and the server time to
 * UpdateTime. Refused names and malformed pushes are compared by their exact messages. The last
 * test fills the static fields, runs net's reset list and compares each outcome. Both the command
 * catalogue and the reset registry are static, so they are cleared before they are filled.
 */
#include "net/CommonData.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetResets.h"
#include "net/PushMaintenanceCommand.h"

namespace {

using Json = nlohmann::ordered_json;

class CommonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A command registered twice is refused, so rows left by another suite would break the
        // registration below.
        CommandCatalogue::Clear();
        RegisterNetCommands();
    }
    void TearDown() override {
        CommandCatalogue::Clear();
        // The push test adds handlers to static events that capture its locals by reference; they
        // must not stay registered once the test body has returned.
        AbstractCommand::ResetStaticFields();
    }
};

}  // namespace

TEST_F(CommonDataTest, TheMaintenancePushIsAnAutomaticCommandCarryingThePushObject) {
    auto data = std::make_shared<CommonData>();
    EXPECT_EQ(data->UpdateTime, 0);
    EXPECT_EQ(data->Id, "");

    // The command's time comes from "server_time", here 50; the whole object travels on with the
    // command.
    const Json push = Json::parse(R"({"server_time": 50, "start_time": 60, "end_time": 90})");
    auto command = CommonData::GetCommandFromStringFunc(data, "push_maintenance", push);
    auto* maintenance = dynamic_cast<PushMaintenanceCommand*>(command.get());
    ASSERT_NE(maintenance, nullptr);
    EXPECT_EQ(command->Time, 50);
    EXPECT_EQ(command->Data, data);
    EXPECT_TRUE(command->Auto());
    EXPECT_FALSE(command->NeedStash());

    // Two counters tell the outcomes apart: an automatic command must raise the success event once
    // and the send event not at all.
    int sent = 0;
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { ++sent; });
    std::shared_ptr<Json> carried;
    int successes = 0;
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& done, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // Compares addresses, so the event must hand over the very command that was executed
            // and not a copy.
            EXPECT_EQ(&done, command.get());
            EXPECT_EQ(kind, AbstractCommand::CommandExecuteEnum::LocalCheckSuccess);
            // The push object is carried as a shared Json, so asking for that type gives it back;
            // it is kept here and compared after the call.
            carried = info.As<Json>();
            ++successes;
        });
    // The counters are read directly afterwards with no frame stepped, so the whole run has to
    // happen inside Execute.
    command->Execute();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(sent, 0) << "automatic: never sent";
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(*carried, push);
    // Success moves the data's clock from 0 to the push's 50.
    EXPECT_EQ(data->UpdateTime, 50);
}

// The first two cases fail on the name although their push is well formed. The other three have
// the right name and fail on the time: it is missing, it is the text "50", or the push is an array
// and not an object.
TEST_F(CommonDataTest, OtherNamesAndBrokenPushesAreRefused) {
    auto data = std::make_shared<CommonData>();
    struct Case {
        const char* name;
        const char* push;
        const char* message;
    };
    for (const Case& c :
         {Case{"push_x", R"({"server_time": 50})", "CommonData。GetCommandFromStringFunc,command名称:push_x"},
          Case{"change_setting", R"({"server_time": 50})",
               "CommonData。GetCommandFromStringFunc,command名称:change_setting"},
          Case{"push_maintenance", R"({"start_time": 60})", "The push has no integer \"server_time\"."},
          Case{"push_maintenance", R"({"server_time": "50"})", "The push has no integer \"server_time\"."},
          Case{"push_maintenance", "[50]", "The push has no integer \"server_time\"."}}) {
        try {
            CommonData::GetCommandFromStringFunc(data, c.name, Json::parse(c.push));
            ADD_FAILURE() << c.name << " " << c.push << " was built";
        } catch (const ArgumentException& e) {
            // The exact text shows which of the two checks refused the push, since both throw the
            // same exception type.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    const CommandRow* row = CommandCatalogue::Find("push_maintenance");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Family, CommandFamily::Common);
    EXPECT_TRUE(row->Pushable);
    EXPECT_TRUE(CommandCatalogue::Check(0, data).empty());
}

TEST(CommonDataResetTest, TheSoftReloadClearsKeepsOrEmptiesEachFieldAsListed) {
    // Rows of other modules are removed first, so that ResetAll below runs net's list alone.
    StaticResetRegistry::Clear();
    RegisterNetResets();
    // The fields get values that differ from their reset values, otherwise a reset that did
    // nothing would go unseen.
    CommonData::PushSetting = std::make_shared<PushSetting>();
    CommonData::LastChallengeStageId = "s1";
    CommonData::ArenaRank = 4;
    CommonData::TempChallengePlayerInfo = std::make_shared<ArenaPlayerDetailInfo>();
    CommonData::CurrentArenaType = GdsEnumArenaType::Top;
    CommonData::TempArenaSearchInfo.emplace(1);
    CommonData::TempArenaWinLaurelChangeDic.emplace();
    CommonData::InBattleTeam = std::make_shared<TeamData>();
    CommonData::InBattle = true;
    CommonData::EventDrawData.insert_or_assign("d1", std::make_shared<EventDraw>());
    // The address is taken before the reset, to show afterwards that the map was emptied in place.
    const auto* draws = &CommonData::EventDrawData;
    CommonData::EventDrawNextRefreshTime = 900;
    CommonData::EventDrawRemainChargeTimes = 2;
    CommonData::TournamentDefenseGrade = "g";
    CommonData::AllianceTeamScore = "77";
    CommonData::HaveCreatePopupMailId = {"m1"};
    CommonData::InReplayBattleLog = std::make_shared<BattleLog>();
    CommonData::HaveOpenFundIdList = {"f1"};
    // Holding the pointer lets the test tell a kept object from a new one with equal content.
    const auto bags = CommonData::LuckyDataDicUserData;
    bags->LuckyDataDic.insert_or_assign("b1", std::make_shared<LuckyData>());

    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    // The score resets to the text "0" and not to an empty string, unlike the other text fields
    // checked here.
    EXPECT_EQ(CommonData::AllianceTeamScore, "0");
    EXPECT_FALSE(CommonData::InBattle);
    EXPECT_EQ(CommonData::CurrentArenaType, GdsEnumArenaType::Top) << "kept";
    EXPECT_EQ(&CommonData::EventDrawData, draws);
    EXPECT_TRUE(CommonData::EventDrawData.empty()) << "the same map, emptied";
    EXPECT_EQ(CommonData::EventDrawNextRefreshTime, 900) << "kept";
    EXPECT_EQ(CommonData::LuckyDataDicUserData, bags);
    EXPECT_EQ(bags->LuckyDataDic.size(), 1u) << "the lucky bags are kept";
    EXPECT_TRUE(CommonData::HaveCreatePopupMailId.empty());
    EXPECT_TRUE(CommonData::HaveOpenFundIdList.empty());
    EXPECT_FALSE(CommonData::PushSetting);
    EXPECT_EQ(CommonData::LastChallengeStageId, "");
    EXPECT_EQ(CommonData::ArenaRank, 0);
    EXPECT_FALSE(CommonData::TempChallengePlayerInfo);
    EXPECT_FALSE(CommonData::TempArenaSearchInfo);
    EXPECT_FALSE(CommonData::TempArenaWinLaurelChangeDic);
    EXPECT_FALSE(CommonData::InBattleTeam);
    EXPECT_EQ(CommonData::EventDrawRemainChargeTimes, 0);
    EXPECT_EQ(CommonData::TournamentDefenseGrade, "");
    EXPECT_FALSE(CommonData::InReplayBattleLog);
    EXPECT_EQ(CommonData::NewFlag, -1);
    // The reset leaves the arena type and the lucky bags alone, so the test has to change them by
    // hand before later tests in the process run.
    CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
    bags->LuckyDataDic.clear();
}
