#include "features/events/seasonevent/SeasonEventAutoCommands.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// An event "se" whose fight window is [1000, 2000) with one item limited per hour, known to a player at 1200.
class SeasonEventAutoCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEventCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
                successes.push_back(command.Name().value_or("") + (info.HasValue() ? " with information" : ""));
            });
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>&,
                                                AbstractCommand::ResponseCallback) { ++requests; };
        Json row = testsupport::SeasonEventRow("se", {500, 1000, 2000, 2500});
        row["extra_limit"] = Json::array({testsupport::ItemLimitRow("i1", 5, 3600)});
        data.Add("SeasonEvent", row);
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1200})");
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    SeasonEvent Opened() const {
        return *user->CheckAndGetSeasonEvent(*GdsManager::IdSeasonEventDictionary->Item("se"));
    }
    void ChangeStatus(EventStatus status, EventTimeSchedule schedule) {
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, EventStatus, EventTimeSchedule>(
            "season_event_status_change", 1300, user, "se", status, schedule)
            ->Execute();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> successes;
    int requests = 0;
};

}  // namespace

TEST_F(SeasonEventAutoCommandsTest, AddingAnEventCreatesItsServerRecordLocally) {
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, SeasonEvent>("add_season_event", 1200, user, Opened())
        ->Execute();
    ASSERT_TRUE(user->SeasonEvents.contains("se"));
    const ItemLimitAndRefreshTime& limit = user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1");
    EXPECT_EQ(std::make_tuple(limit.Time, limit.Num, limit.CD), std::make_tuple(int64_t{4600}, 0, 3600));
    EXPECT_EQ(successes, (std::vector<std::string>{"add_season_event"}));
    EXPECT_EQ(requests, 0);
}

TEST_F(SeasonEventAutoCommandsTest, AStatusChangeStoresThePhaseAndTheEndRemovesBothRecords) {
    user->AddSeasonEvent(Opened());
    EventTimeSchedule window;
    window.ViewTimeStart = 3000;
    window.FightTimeStart = 3100;
    ChangeStatus(EventStatus::InPreEnd, window);
    EXPECT_EQ(user->SeasonEvents.at("se").Status, EventStatus::InPreEnd);
    EXPECT_EQ(user->SeasonEvents.at("se").Schedule.FightTimeStart, 3100);
    EXPECT_TRUE(user->ServerSeasonEvents->contains("se"));

    ChangeStatus(EventStatus::End, EventTimeSchedule{});
    EXPECT_FALSE(user->SeasonEvents.contains("se"));
    EXPECT_FALSE(user->ServerSeasonEvents->contains("se"));
    ChangeStatus(EventStatus::InProgressing, window);
    EXPECT_FALSE(user->SeasonEvents.contains("se")) << "an event no longer known stays unknown";
    EXPECT_EQ(successes.size(), 3u);
    EXPECT_EQ(requests, 0);
}

TEST_F(SeasonEventAutoCommandsTest, AnItemLimitRefreshStartsTheNextPeriodFromTheOldOne) {
    user->AddSeasonEvent(Opened());
    ItemLimitAndRefreshTime& limit = user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1");
    limit.Num = 4;
    const ServerSeasonEvent& server = user->ServerSeasonEvents->at("se");
    // At the player's own clock, so the player state's producer does not refresh the limit first.
    user->NormalUpdate(5000);
    for (const char* item : {"i1", "i1", "unknown"})
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, ServerSeasonEvent, std::string>(
            "season_event_item_limit_refres", 5000, user, server, item)
            ->Execute();
    EXPECT_EQ(std::make_pair(limit.Time, limit.Num), std::make_pair(int64_t{4600 + 2 * 3600}, 0));
    EXPECT_EQ(user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->size(), 1u);
    EXPECT_EQ(successes, (std::vector<std::string>(3, "season_event_item_limit_refres")));
    EXPECT_EQ(requests, 0);
}
