// Building the player state from login and resynchronisation replies, its initialisation and the inbox start.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/mail/MailCommands.h"
#include "features/shop/ShopCommands.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

using testsupport::HeldMail;

// Works for any list whose entries have a Name, which lets the init, login and resynchronisation
// steps share one comparison.
template <class Steps>
std::vector<std::string> Names(const Steps& steps) {
    std::vector<std::string> names;
    for (const auto& step : steps) names.emplace_back(step.Name);
    return names;
}

// Keeps what a load does to the outside: hook calls and sent commands go into one trace, so that
// their order relative to each other can be checked, and request bodies are kept separately.
// Commands, mail tables and hooks are static, so they are reset on both sides of a test.
class UserDataLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset has to come before the registrations, because it clears the command catalogue they
        // fill.
        Reset();
        RegisterMailCommands();
        RegisterShopCommands();
        // The handler captures this fixture, so it must not stay registered once the test has
        // ended.
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) {
            trace.push_back(*c.Name());
            requests.push_back(c.RequestData());
        });
    }
    void TearDown() override {
        Reset();
        UserDataLoading::Hooks::Clear();
        // One test installs a manual clock; passing null takes it out again, so that later tests
        // do not run on its time.
        Foundation::Utility::SetClock(nullptr);
    }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        GdsManager::IdYieldMailDictionary.clear();
        GdsManager::IdPopupMail.clear();
        // The ids of pop-up mails already asked for outlive a single player state. Left in place,
        // they would keep the next test's load from sending its command.
        CommonData::HaveCreatePopupMailId.clear();
    }

    // Every slot records its call; the current player and the clock are kept here.
    void RecordHooks() {
        using H = UserDataLoading::Hooks;
        H::SetCurrentPlayer = [this](const std::shared_ptr<UserData>& u) {
            current = u;
            trace.push_back("current");
        };
        // Stores the time as well as tracing it, so that Now, read by later steps of the same
        // load, returns what the load has just set.
        H::SetClock = [this](int64_t t) {
            clock = t;
            trace.push_back("clock " + std::to_string(t));
        };
        H::Now = [this] { return clock; };
        H::ReadHolderLists = [this](const Json&) { trace.push_back("holder lists"); };
        H::ChatInit = [this](UserData&) { trace.push_back("chat"); };
        H::AllianceInit = [this](int64_t) { trace.push_back("alliance"); };
        H::WorldBossInit = [this] { trace.push_back("world boss start"); };
    }

    // A duration of 0 means the mail has no end. Requirements default to none, so such a mail is
    // due from its start for any player.
    static std::shared_ptr<GdsYieldMail> YieldMail(const std::string& id, int64_t start, int32_t duration,
                                                   bool isProtected = false, Json requirements = Json::array()) {
        return std::make_shared<GdsYieldMail>(Json{{"id", id},
                                                   {"name", id},
                                                   {"start_time", start},
                                                   {"duration", duration},
                                                   {"requirements", std::move(requirements)},
                                                   {"protected", isProtected ? 1 : 0}});
    }
    // Puts the record straight into the static table, bypassing the design loader. Mails later go
    // out in the order they were added here.
    void AddYieldMail(const std::shared_ptr<GdsYieldMail>& mail) {
        GdsManager::IdYieldMailDictionary.insert_or_assign(mail->Id, mail);
    }
    // The base ids of every "send_yield_mail" sent so far, one list per command.
    std::vector<std::vector<std::string>> YieldRequests() const {
        // A request is an array with the command name first and its data second. One inner list
        // per command lets a test tell one command with two mails from two commands with one each.
        std::vector<std::vector<std::string>> lists;
        for (const Json& r : requests)
            if (r[0] == "send_yield_mail") lists.push_back(r[1]["base_ids"].get<std::vector<std::string>>());
        return lists;
    }

    PlayerDesignData data;
    // The player handed to the SetCurrentPlayer hook, kept to compare it with the one the load
    // returns.
    std::shared_ptr<UserData> current;
    // In seconds, like the server times in the replies.
    int64_t clock = 0;
    // Hook calls and command names in the order they happened.
    std::vector<std::string> trace;
    std::vector<Json> requests;
};

}  // namespace

// First pins the step names in order, then runs Init on a player who has something for many of the
// steps. Several checks hold only if an earlier step has already done its work, so moving a step
// shows up in a result as well as in the list.
TEST_F(UserDataLoadingTest, InitRunsItsStepsInTheirFixedOrder) {
    EXPECT_EQ(Names(UserData::InitSteps()),
              (std::vector<std::string>{"PackageName",
                                        "InitBuildings",
                                        "ApplyLevelUpgradeBuffEffect",
                                        "InitPass",
                                        "InitEquipments",
                                        "RefreshHeroPowerWithEquipment",
                                        "RefreshTroopPower",
                                        "InitArenaRecords",
                                        "InitToad",
                                        "InitTaskData",
                                        "InitOneTimePackage",
                                        "InitCyclePackages",
                                        "UpdateEnergyTime",
                                        "InitSeasonEvent",
                                        "InitChoicePackage",
                                        "RefreshChallengeBattleStatus",
                                        "RefreshRankArenaData",
                                        "RefreshTournamentData",
                                        "InitGve",
                                        "InitQuestSetData",
                                        "InitQuestSetDailyData",
                                        "InitGvgData"}));

    // One point of world energy takes 300 seconds to recover; the energy timer checked below is
    // built from it.
    data.PlayerSection().WorldEnergyRecDur = 300;
    // The list is indexed by player level: level 2 takes the entry 20.
    data.PlayerSection().AttrPerLevel.insert_or_assign(
        BuffEffectEnum::MaxWorldEnergy,
        std::make_shared<BuffEffect>(std::vector<int32_t>{0, 10, 20}, UnifiedAttr::Create("p-max_world_energy")));
    data.AddHeroBasics();
    data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
    data.AddEquipmentBasics();
    data.Add("Troop", PlayerDesignData::TroopRow("t3", 3, 1));
    data.Add("Pass", PlayerDesignData::PassRow("pass_energy", "p-max_world_energy", 5));
    data.Add(
        "ToadSetting",
        Json::parse(R"({"id": "1", "name": "toad", "toad_packs": [{"id": "t1", "sku": "toad_1", "toad_coin": 30}]})"));
    data.Add("Mission", Json::parse(R"({"id": "reach_level_2", "name": "n", "begin_cost": [], "reward": [],
        "end_cost": [["b", ["level", 2]]]})"));
    // The loaded player's update_time of 900 serves as the clock. It lies inside the first event's
    // times, which begin at 800, and before the second's, which begin at 1000.
    data.Add("SeasonEvent", testsupport::SeasonEventRow("open", {800, 850, 1000, 1100}));
    data.Add("SeasonEvent", testsupport::SeasonEventRow("later", {1000, 1050, 1100, 1200}));
    data.Load();
    // World energy 5 is below the maximum, so a recovery timer is needed. The records named
    // \"old\" have no design rows. Stage s2 is listed before s1, so its status cannot follow from
    // the order in the JSON.
    Json player = Json::parse(R"({"id": "p1", "update_time": 900, "level": 2, "world_energy": 5,
        "heroes": {"1": {"id": "1", "base_id": "h5", "level": 3, "ascension_level": 1, "grow_star": 50}},
        "troops": {"7": {"id": "7", "base_id": "t3", "level": 2}},
        "equipments": {"e1": {"id": "e1", "base_id": "w5", "hero_id": "1", "level": 2}},
        "one_time_packages": {"old": {"id": "old"}}, "cycle_packages": {"old": {}},
        "choice_packages": {"old": {"id": "old"}}, "toad_coin": 30, "toad_package_level": 1,
        "toad_package": {"end_time": 2000},
        "passes": {"pass_energy": {"id": "pass_energy", "begin_time": 1, "end_time": 4102444800}},
        "arena_records": {"r1": {"id": "r1", "arena_id": "1_ra"}},
        "challenge_battle": {"stages": {"s2": {"stage_level": 2}, "s1": {"stage_level": 1, "defaulted": true}}}})");
    using State = GdsEnumBuildingState;
    // Two buildings of different kinds are upgrading and one farm is idle, so counting a single
    // kind would give 1.
    const Json city = testsupport::CityJson({testsupport::BuildingJson("1", BuildingEnum::Farm, 2, State::Upgrading),
                                             testsupport::BuildingJson("2", BuildingEnum::House, 1, State::Upgrading),
                                             testsupport::BuildingJson("3", BuildingEnum::Farm, 1, State::Idle)},
                                            player);
    auto user = UserData::GetUserDataFromJson(city.dump());
    // A wrong count is planted before Init; adding to it instead of counting afresh would end at
    // 6.
    user->UpgradingBuildingCount = 4;
    user->Init("torvik");

    EXPECT_EQ(user->PackageName, "torvik");
    EXPECT_EQ(user->UpgradingBuildingCount, 2) << "counted anew, whatever the kinds";
    // 20 from the level and 5 from the pass make 25. The pass adds to what the level step built,
    // so it has to come after it.
    EXPECT_EQ(user->MaxWorldEnergy, 25) << "the level buffs of level 2 and the running pass's bonus";
    EXPECT_TRUE(user->Passes->get("pass_energy")->get()->IsActive);
    // The player holds 30 toad coins, the amount in pack t1, and the package ends at 2000, well
    // after the clock's 900.
    EXPECT_EQ(user->ToadStatus, ToadStatus::OpeningFull);
    // With 5 of 25 energy the next point is due one recovery time after 900, at 1200. Without the
    // buffs there would be no maximum to recover towards, which is why the energy step follows the
    // level and pass steps.
    EXPECT_EQ(user->WorldEnergyTime, 900 + 300) << "the timer compares with the maximum the buffs built";
    EXPECT_EQ(user->HeroEquipmentInfoDict.at("1").size(), 1u);
    const HeroData& hero = *user->GetHeroDataByGuid("1");
    EXPECT_GT(hero.Attack, 0);
    // The hero's figures are refreshed after the equipment is assigned to its wearer; in the other
    // order this bonus would be missing.
    EXPECT_EQ(hero.EquipAttackBonus, 20) << "the worn piece of level 2 counts in the hero's stats";
    EXPECT_GT(user->GetTroopDataById("7")->Power, 0);
    EXPECT_EQ(user->GetTaskState("reach_level_2"), static_cast<int32_t>(TaskState::Unclaimed)) << "the tasks are built";
    // Offers whose design records are gone: hidden until the next load, or dropped.
    EXPECT_TRUE(user->RemoveOtpDictionary.contains("old"));
    EXPECT_TRUE(user->CyclePackages->empty());
    EXPECT_TRUE(user->RemoveChoicePackageDictionary.contains("old"));
    // The season events open at the clock, and the trial of legends' team keys.
    EXPECT_TRUE(user->SeasonEvents.contains("open"));
    EXPECT_FALSE(user->SeasonEvents.contains("later"));
    EXPECT_EQ(std::make_pair(user->EasyToLTeamId, user->HardToLTeamId),
              std::make_pair(std::string("0"), std::string("1")));
    // The arena records grouped by arena and the challenge battle's stage statuses.
    EXPECT_EQ(user->ArenaRecords.at("1_ra").at("r1"), user->OriginalArenaRecords->at("r1"));
    // The stage before it, s1, is beaten, which makes s2 the one in progress.
    EXPECT_EQ(user->ChallengeBattle->Stages->at("s2").Status, PvePlotOpenEnum::InProgress);
    EXPECT_FALSE(user->RankArenaId) << "no ranked arena serves a kingdom the tables lack";
}

// Both choices go through the kingdom's op_area, here \"north\", which the arena and the
// tournament rows also name.
TEST_F(UserDataLoadingTest, InitChoosesTheKingdomsRankedArenaAndTournamentSeason) {
    Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
    kingdom["op_area"] = "north";
    data.Add("Kingdom", kingdom);
    data.Add("RankingArena", PlayerDesignData::RankingArenaRow("ra", {"north"}));
    data.Add("TournamentSetting", PlayerDesignData::TournamentRow("t1", {"north"}));
    data.Load();
    // The tournament depends on server time, so the clock is set by hand and the test does not
    // vary with the day it runs.
    auto serverClock = std::make_shared<engine::ManualClock>();
    Foundation::Utility::SetClock(serverClock);
    struct Case {
        int64_t serverTime;
        bool beginDue;  // a load before the view start leaves the season's begin command to come
    };
    // The season's view start lies between 900 and 1500. Both loads choose the same arena and
    // season with the same fight start times; what differs is whether the begin command is still
    // to come.
    for (const Case& c : {Case{1500, false}, Case{900, true}}) {
        // The engine clock counts milliseconds and the cases are in seconds.
        serverClock->SetUnixMillis(c.serverTime * 1000);
        auto user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"}, {"update_time", c.serverTime}, {"kingdom_id", "k1"}}.dump());
        user->Init("torvik");
        EXPECT_EQ(user->RankArenaId, std::optional<std::string>("ra")) << c.serverTime;
        EXPECT_EQ(user->RankArenaFightStartTime, 1100) << c.serverTime;
        ASSERT_NE(user->GdsTournamentSetting, nullptr) << c.serverTime;
        EXPECT_EQ(user->GdsTournamentSetting->Id, "t1");
        EXPECT_EQ(user->TournamentFightStartTime, 1200) << c.serverTime;
        EXPECT_EQ(user->NeedExecuteTournamentStartAutoCommand, c.beginDue) << c.serverTime;
    }
}

// Pins the order of both loads, then runs each on the same reply and compares what reached the
// hooks and the server. A name with a comma in it is a single step covering several members.
TEST_F(UserDataLoadingTest, TheLoginAndTheResynchronisationRunTheirOrders) {
    // Init stands after every member read from the reply, since it builds on them, and the inbox
    // and pop-up mails come last.
    EXPECT_EQ(Names(UserDataLoading::LoginSteps()), (std::vector<std::string>{"server_time",
                                                                              "player",
                                                                              "function_started",
                                                                              "function_config",
                                                                              "train_tower_max_floor",
                                                                              "function_screen, season_difficulty",
                                                                              "train_tower_function_setting",
                                                                              "romance_function_setting",
                                                                              "season_function_setting",
                                                                              "kingdom_boss_info",
                                                                              "visible_romance_list",
                                                                              "player_label",
                                                                              "collected_battle_log_num",
                                                                              "Init",
                                                                              "InitInbox",
                                                                              "CreatePopupMails"}));
    // Two steps have no counterpart in the login: KeepInbox carries the old mails over, and
    // SetClock moves the clock before Init uses it. The closing step starts chat, alliance and
    // world boss again.
    EXPECT_EQ(
        Names(UserDataLoading::ResyncSteps()),
        (std::vector<std::string>{"server_time", "player", "train_tower_max_floor", "kingdom_boss_info",
                                  "function_started", "function_config", "train_tower_function_setting",
                                  "romance_function_setting", "season_function_setting", "player_label",
                                  "collected_battle_log_num", "KeepInbox", "SetClock", "visible_romance_list", "Init",
                                  "InitInbox", "CreatePopupMails", "ChatInit, AllianceInit, WorldBossInit"}));

    data.Add("Romance", Json::parse(R"({"id": "r1", "name": "r1", "chapter": "9", "order": 5})"));
    // Added second but with the lower order, so a list sorted by order differs from the table's
    // and from the reply's.
    data.Add("Romance", Json::parse(R"({"id": "2", "name": "2", "chapter": "8", "order": 1})"));
    data.Load();
    RecordHooks();
    // Start and duration of 0 make this mail due at whatever time the load runs.
    AddYieldMail(YieldMail("y1", 0, 0));
    testsupport::AddPopupMail("pm1");
    // Sent to a server that does not answer here, so the inbox stays as the load left it.
    AbstractUserCommand::ServerIp = "127.0.0.1";
    // The server time 2000 is later than the player's update_time 1500, so the two can be told
    // apart in the results. The romance list mixes a string, a number and an id without a record.
    Json reply = Json::parse(R"({"status": 0, "server_time": 2000, "kingdom_boss_info": {"kingdom_boss_unlock": true,
        "kingdom_boss_events": [{"view_start_time": 1800, "view_end_time": 1900}]},
        "visible_romance_list": ["r1", 2, "gone"], "player": {"id": "p1", "update_time": 1500}})");

    // The login manager sets the clock before the player state's Init.
    clock = 2000;
    const auto user = UserDataLoading::Login(reply, "torvik");
    EXPECT_EQ(user, current);
    ASSERT_NE(user->WorldBossInfo, nullptr);
    EXPECT_TRUE(user->WorldBossInfo->WorldBossUnlocked);
    ASSERT_NE(user->WorldBossStateData, nullptr);
    EXPECT_EQ(user->WorldBossStateData->ViewEndTime, 1900);
    // The number 2 is read as the id \"2\", and \"gone\" is dropped because no romance has that
    // id.
    EXPECT_EQ(user->VisibleHistoryList, (std::vector<std::string>{"2", "r1"})) << "known romances by their order";
    // The player becomes current before the holder lists are read and before any mail command goes
    // out.
    EXPECT_EQ(trace, (std::vector<std::string>{"current", "holder lists", "get_mail", "send_yield_mail",
                                               "create_popup_mail"}));
    // The last request is the pop-up mail command, and it carries the clock's 2000 and not the
    // record's 1500.
    EXPECT_EQ(requests.back()[1]["time"], 2000);

    trace.clear();
    Dict<ProtocolMail> inbox;
    // This mail is not in the reply, so finding it afterwards shows that it came from the old
    // inbox.
    inbox.insert_or_assign("m1", HeldMail("m1"));
    // Puts the record ahead of the reply's server time of 2000. The clock is then set to the later
    // of the two, 2500, so that it does not run behind the player's own update time.
    reply["player"]["update_time"] = 2500;
    const auto resynced = UserDataLoading::Resync(reply, "torvik", inbox);
    EXPECT_TRUE(resynced->MailDictionary.contains("m1"));
    ASSERT_NE(resynced->WorldBossStateData, nullptr);
    EXPECT_EQ(resynced->WorldBossStateData->ViewStartTime, 1800);
    EXPECT_EQ(resynced->VisibleHistoryList, (std::vector<std::string>{"2", "r1"}));
    // The yield mail is requested again because the new player state comes from the reply, which
    // lists no sent mails. The holder lists are not read in a resynchronisation.
    EXPECT_EQ(trace, (std::vector<std::string>{"current", "clock 2500", "get_mail", "send_yield_mail", "chat",
                                               "alliance", "world boss start"}))
        << "the clock not behind the record; the pop-up mail was asked for in this run already";
    // Forgetting the ids is all it takes to bring the pop-up command back, in its place between
    // the yield mails and the chat start.
    CommonData::HaveCreatePopupMailId.clear();
    trace.clear();
    UserDataLoading::Resync(reply, "torvik", inbox);
    EXPECT_EQ(trace, (std::vector<std::string>{"current", "clock 2500", "get_mail", "send_yield_mail",
                                               "create_popup_mail", "chat", "alliance", "world boss start"}));
}

// Loads a reply with almost nothing beside the player, then one with each member present, then
// several with a member that cannot be read.
TEST_F(UserDataLoadingTest, TheMembersBesideThePlayerObject) {
    data.Load();
    // The player object holds its own romance times, which stay in force as long as the reply
    // brings no romance_function_setting.
    const Json bare = Json::parse(R"({"server_time": 10, "player": {"id": "p1",
        "romance_time_setting": {"old": 1}}})");
    auto user = UserDataLoading::Login(bare, "x");
    // A missing config stays unset and is not replaced by an empty one; the open types then fall
    // back to Closed.
    EXPECT_FALSE(user->FunctionConfig.has_value());
    EXPECT_EQ(user->WorldBossOpenType(), GdsEnumOpenType::Closed) << "without function_config every type is closed";
    EXPECT_EQ(user->RankArenaOpenType(), GdsEnumOpenType::Closed);
    EXPECT_EQ(user->PreRomanceDic->at("old"), 1);
    EXPECT_EQ(user->TrainTowerSetting, nullptr);

    // The three function settings are JSON inside a string and have to be parsed a second time,
    // while function_config and player_label are plain objects.
    const Json full = Json::parse(R"({"server_time": 10, "player": {"id": "p1", "romance_time_setting": {"old": 1},
        "update_time": 5},
        "function_started": null,
        "function_config": {"18": 1},
        "train_tower_max_floor": 40,
        "train_tower_function_setting": "{\"current_floor\": 30, \"next_open_floor\": 35, \"next_open_time\": 99}",
        "romance_function_setting": "{\"r2\": 1700000000}",
        "season_function_setting": "{\"s1\": {\"0\": {\"start_time\": 5}}}",
        "player_label": {"vip": 2},
        "collected_battle_log_num": 12})");
    user = UserDataLoading::Login(full, "x");
    // A member that is present but null counts as not given.
    EXPECT_FALSE(user->FunctionStarted.has_value());
    EXPECT_EQ(user->RankArenaOpenType(), static_cast<GdsEnumOpenType>(1));
    EXPECT_EQ(user->TrainTowerMaxFloor, 40);
    ASSERT_NE(user->TrainTowerSetting, nullptr);
    EXPECT_EQ(std::make_tuple(user->TrainTowerSetting->CurrentFloor, user->TrainTowerSetting->NextOpenFloor,
                              user->TrainTowerSetting->NextOpenTime),
              std::make_tuple(30, 35, int64_t{99}));
    // The whole dictionary is compared, so the entry \"old\" must be gone and not merged with the
    // new one.
    EXPECT_EQ(*user->PreRomanceDic, (Dict<int64_t>{{"r2", 1700000000}})) << "replaces romance_time_setting";
    ASSERT_TRUE(user->MainLineTimeSetting.has_value());
    // The stage mode is the text key \"0\" in the JSON and becomes an enum value on reading.
    EXPECT_EQ(user->MainLineTimeSetting->at("s1").at(static_cast<GdsEnumStageMode>(0)).StartTime, 5);
    EXPECT_EQ(user->PlayerLabels->at("vip"), 2);
    EXPECT_EQ(user->BattleReplayLogMaxCollectNum, 12);

    // A member that does not read fails the load and names itself.
    struct Case {
        const char* member;
        const char* value;
    };
    // The values fail at different depths: broken JSON inside the string, a number where a string
    // is due, a string holding an array instead of an object, text for a number, and a wrong type
    // one level inside an object.
    for (const Case& c : {Case{"season_function_setting", R"("{broken")"}, Case{"train_tower_function_setting", "7"},
                          Case{"romance_function_setting", R"("[1]")"}, Case{"train_tower_max_floor", R"("x")"},
                          Case{"kingdom_boss_info", R"({"kingdom_boss_events": 5})"}}) {
        Json reply = Json::parse(R"({"server_time": 10, "player": {"id": "p1"}})");
        reply[c.member] = Json::parse(c.value);
        // A plain throw check could not look at the exception, and the path in it is what tells
        // which member was at fault.
        try {
            UserDataLoading::Login(reply, "x");
            ADD_FAILURE() << c.member << " loaded";
        } catch (const record_json::JsonReadError& e) {
            // Compares just the beginning of the path, since a fault deeper in a member may add to
            // it.
            EXPECT_EQ(e.Path().substr(0, std::string(c.member).size()), c.member) << e.what();
        }
    }
    // The player object is the one thing a reply must have; the members tried above may be absent.
    EXPECT_THROW(UserDataLoading::Login(Json::parse(R"({"server_time": 10})"), "x"), record_json::JsonReadError);
}

// Checks the time window, the requirements, the marks for mails already sent and the protected
// period, with one player per time first and then one player over several calls.
TEST_F(UserDataLoadingTest, DueYieldMailsGoOutInOneCommandInTableOrderAndOnlyOnce) {
    data.Add("Kingdom", PlayerDesignData::KingdomRow("k1", 1000, 1));
    data.Load();
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "kingdom_id": "k1", "kingdom_create_time": 0,
        "sent_yield_mails": {"sent": 1}})");
    // The table order is window, sent, forever, level. The expected lists keep that order and
    // leave out what is not due.
    AddYieldMail(YieldMail("window", 100, 50));
    AddYieldMail(YieldMail("sent", 0, 0));
    AddYieldMail(YieldMail("forever", 100, 0));
    AddYieldMail(YieldMail("level", 0, 0, false, Json::parse(R"([["b", ["p-level", 5, -1]]])")));

    struct Case {
        int64_t time;
        std::vector<std::string> due;  // "level" never: the player is below level 5
    };
    // The window mail runs from 100 to 100 + 50 = 150, with both ends included: it is absent at 99
    // and at 151. The mail without duration is still due at 2000000000.
    for (const Case& c : {Case{99, {}}, Case{100, {"window", "forever"}}, Case{150, {"window", "forever"}},
                          Case{151, {"forever"}}, Case{2000000000, {"forever"}}}) {
        // A new player for each case, because opening the mails marks them as sent and would hide
        // them from the next time.
        auto fresh = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 1, "sent_yield_mails": {"sent": 1}})");
        fresh->UpdateTime = c.time;
        requests.clear();
        fresh->OpenYieldMails(c.time);
        const auto lists = YieldRequests();
        // With nothing due no command is sent at all, not one with an empty list.
        if (c.due.empty()) {
            EXPECT_TRUE(lists.empty()) << c.time;
            continue;
        }
        ASSERT_EQ(lists.size(), 1u) << c.time;
        EXPECT_EQ(lists[0], c.due) << c.time;
        for (const std::string& id : c.due) EXPECT_EQ(fresh->SentYieldMails->at(id), 1) << c.time;
        // The due mails join the one entry the player was loaded with, so the size is their number
        // plus 1.
        EXPECT_EQ(fresh->SentYieldMails->size(), c.due.size() + 1);
    }

    // Twice in one second: the first command has marked its mails.
    requests.clear();
    // This player took no part in the loop and has just \"sent\" marked. At 120 the window is
    // open, and level 9 meets the requirement of 5, so three mails are due.
    user->UpdateTime = 120;
    user->Level = 9;
    user->OpenYieldMails(120);
    user->OpenYieldMails(120);
    // The marks are set when the command goes out and do not wait for a reply; otherwise the
    // second call would ask for the same mails again.
    EXPECT_EQ(YieldRequests(), (std::vector<std::vector<std::string>>{{"window", "forever", "level"}}));
    EXPECT_EQ(user->SentYieldMails->at("sent"), 1);

    // A protected mail waits while the kingdom is in its protected period (1000 s from its creation) and goes
    // out at the first check after it.
    AddYieldMail(YieldMail("guarded", 0, 0, true));
    requests.clear();
    // The kingdom was created at 0, so 200 lies inside its 1000 protected seconds. The other mails
    // are already marked, which leaves nothing to send.
    user->OpenYieldMails(200);
    EXPECT_TRUE(YieldRequests().empty());
    // The period ends before its last number: at exactly 0 + 1000 the kingdom is no longer
    // protected.
    const int64_t afterProtection = 1000;
    user->UpdateTime = afterProtection;
    user->OpenYieldMails(afterProtection);
    // The mail held back was not marked as sent, which is why a later check can still pick it up,
    // and it goes out alone.
    EXPECT_EQ(YieldRequests(), (std::vector<std::vector<std::string>>{{"guarded"}}));
}
