// The HUD model against the loopback game server: the gates it opens, the scene switch, the four automatic
// requests with their row tests, order and repeat rules, the refusals, the refreshing events and the titan icon.

#include "features/hud/HudModelView.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/welfare/battlepass/BattlePassCommands.h"
#include "features/welfare/battlepass/CreateBattlePassCommand.h"
#include "features/events/EventCommands.h"
#include "features/luckybag/LuckyBagRegistration.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/LuckyData.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;

// All windows below are written as offsets from this moment, which is also the time of the
// player's data and of the requests.
constexpr int64_t Now = 100000;
// The start of the two sign-ins whose windows are tested: no end (final time 100000 s later), and one day.
constexpr int64_t LaterSignStart = Now + 1000;

Json Window(int64_t viewStart, int64_t fightStart, int64_t fightEnd, int64_t viewEnd) {
    return Json{{"view_time_start", viewStart},
                {"fight_time_start", fightStart},
                {"fight_time_end", fightEnd},
                {"view_time_end", viewEnd}};
}

// The season is open at Now, so the list of packages alone decides between the passes: an empty
// list admits any edition, while a list of other names excludes the running one.
Json BattlePassRow(const std::string& id, Json packages) {
    return Json{{"id", id},
                {"name", id},
                {"unlock_cost", Json::array()},
                {"season_time", Window(Now - 200, Now - 100, Now + 100, Now + 200)},
                {"bp_reward", Json::array()},
                {"bp_mission", Json::array()},
                {"pay_low_reward", id + "_low"},
                {"pay_high_reward", id + "_high"},
                {"package_name", std::move(packages)}};
}

// A duration of 0 sets no end of its own, and the sign-in then runs until its final time. With a
// duration, the earlier of the two ends it.
Json SignRow(const std::string& id, int64_t start, int64_t duration, int64_t finalTime, bool newbie = false) {
    return Json{{"id", id},
                {"name", id},
                {"start_time", start},
                {"duration", duration},
                {"final_time", finalTime},
                {"is_newbie_sign", newbie},
                {"player_requirements", Json::array()},
                {"daily_rewards", Json::array()},
                {"import_rewards_index", Json::array()},
                {"accumulate_rewards", Json::object()}};
}

// A command of any wire name, for the events whose commands the HUD only hears of.
class NamedCommand : public AbstractUserCommand {
public:
    // The command is not executed in these tests. It is only handed to the success event, where
    // its name is what the HUD goes by.
    NamedCommand(std::shared_ptr<::Data> data, std::string name) : AbstractUserCommand(Now, std::move(data)), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    void ServerClientCommonUpdateData(CommandChangeInfo& info) override { info.Reset(); }

private:
    std::string name_;
};

// Connects a HUD model to a game server inside the process. The design data offers rows that
// qualify next to rows that do not, so a test sees both what is asked and what is left alone.
class HudModelViewTest : public ::testing::Test {
protected:
    // The server is built with the harness, which has to exist first; h is therefore declared
    // before server.
    HudModelViewTest() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // Network, player, lucky bag and alliance are static state. They are reset on both sides
        // of a test, so the order in which tests run does not matter.
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        CommonData::LuckyDataDicUserData.reset();
        UserDataUpdateManager::AllianceInstance.reset();
        // The four automatic requests belong to four features, each of which registers its own
        // commands. TearDown empties the command catalogue again.
        RegisterBattlePassCommands();
        RegisterEventCommands();
        RegisterLuckyBag();
        RegisterArmsRace();
        // The player is level 5, so the quest gate starts closed.
        data.Setting.QuestRequirement = 10;
        data.Add("BattlePass", BattlePassRow("bp_any", Json::array()));
        data.Add("BattlePass", BattlePassRow("bp_other_edition", Json::array({"no.such.edition"})));
        // The first three sign-ins share one window and differ only in the status stored for the
        // player. The fourth has no stored entry but is a newbie sign-in, which the HUD leaves
        // alone. The last two start 1000 s from now and come into play only when a test moves the
        // clock.
        data.Add("Sign", SignRow("s_unopen", Now - 10, 0, Now + 10));
        data.Add("Sign", SignRow("s_collect", Now - 10, 0, Now + 10));
        data.Add("Sign", SignRow("s_collected", Now - 10, 0, Now + 10));
        data.Add("Sign", SignRow("s_newbie", Now - 10, 0, Now + 10, true));
        data.Add("Sign", SignRow("s_forever", LaterSignStart, 0, LaterSignStart + 100000));
        data.Add("Sign", SignRow("s_day", LaterSignStart, 86400, LaterSignStart + 200000));
        data.Add("LuckyBag", Json{{"id", "lb"},
                                  {"name", "lb"},
                                  {"unlock_cost", Json::array()},
                                  {"progress_reward", Json::array()},
                                  {"type_bag", Json::array({1})},
                                  {"time_schedule", Window(Now - 50, Now - 40, Now + 40, Now + 50)}});
        // The view window of this bag ends exactly at Now. The bag is not requested, so the end no
        // longer belongs to the window.
        data.Add("LuckyBag", Json{{"id", "lb_over"},
                                  {"name", "lb_over"},
                                  {"unlock_cost", Json::array()},
                                  {"progress_reward", Json::array()},
                                  {"type_bag", Json::array({1})},
                                  {"time_schedule", Window(Now - 50, Now - 40, Now - 30, Now)}});
        data.Add("ArmsRace", Json{{"id", "ar"},
                                  {"name", "ar"},
                                  {"unlock_cost", Json::array()},
                                  {"point_yield", Json::array()},
                                  {"time_schedule", Json::array({Window(Now - 9, Now - 8, Now + 8, Now + 9)})},
                                  {"rank_rewards_display", Json::array()}});
        // The titan's icon is reached over three rows: the stage names a battle view, the view
        // names its bosses, and the first boss names the icon. The second boss, spare, has no
        // monster row, so reading anything but the first would find no icon.
        data.Add("Stage", testsupport::StageRow("titan_stage", "titan_view"));
        Json view = testsupport::BattleViewRow("titan_view", 1, Json::array(), Json::array(),
                                               {{"formation", "f"}, {"enemy_id", {"titan_monster"}}, {"weight", 1}});
        view["boss_id"] = Json::array({"titan_monster", "spare"});
        data.Add("BattleView", view);
        Json monster = testsupport::MonsterRow("titan_monster", ElementEnum::Purple, 3);
        monster["titan_hud_icon"] = "Hud/Sprites/TitanIcon";
        data.Add("Monster", monster);
        data.Load();

        // A command reports success more than once, locally when it is sent and again with the
        // reply. Only the local report is recorded, which gives each request one entry without
        // waiting for the server.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            if (kind == Kind::LocalCheckSuccess) executed.push_back(c.Name().value_or(""));
        });
        // The connection settings are in place before the network is created and connects. That is
        // also why the network is optional and not built together with the fixture.
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));

        // The three stored sign-ins have the statuses 0, 1 and 2. Only 0 stands for one still to
        // be created, so only s_unopen leads to a request.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": )" + std::to_string(Now) +
                                             R"(, "daily_bonus": {
                "s_unopen": {"daily_bonus_id": "s_unopen", "daily_bonus_status": 0},
                "s_collect": {"daily_bonus_id": "s_collect", "daily_bonus_status": 1},
                "s_collected": {"daily_bonus_id": "s_collected", "daily_bonus_status": 2}}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        model.Activate();
        // The counter is attached after Activate, and tests compare it with a value taken just
        // before the step they look at.
        model.DataChangeEvent.Add([this] { ++changes; });
    }
    void TearDown() override {
        // The model stops listening before the statics it listens to and reads from are reset.
        model.Deactivate();
        testsupport::LoopbackNetwork::ResetStatics();
        UserData::ResetStaticFields();
        CommonData::LuckyDataDicUserData.reset();
        UserDataUpdateManager::AllianceInstance.reset();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The wire names the server has received, in order, with the one parameter that names the row.
    Names Received() const {
        // The four requests name their row under different parameters, so each possible key is
        // tried and the one present gives the id.
        Names names;
        for (const auto& request : server.Requests()) {
            std::string row;
            for (const char* key : {"battle_pass_id", "daily_bonus_id", "id", "base_id"})
                if (request.parameters.contains(key)) row = request.parameters[key].get<std::string>();
            names.push_back(request.name + " " + row);
        }
        return names;
    }
    // The number is the total of answered requests in the test, not of new ones. A failed
    // assertion here leaves only this helper; the calling test goes on.
    void UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    // Members are destroyed in the reverse order of their declaration, so the network goes before
    // the server and the server before the harness.
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    HudModelView model;
    Names executed;
    int changes = 0;
};

TEST_F(HudModelViewTest, TheQuestGateOpensOnTheNextDataChangeAndTheSceneSwitchesBetweenCityAndMap) {
    model.UpdateInternalData();
    EXPECT_FALSE(model.QuestsOpen) << "level 5 is below 10";
    EXPECT_FALSE(model.MultiDifficultyOpen);

    user->Level = 10;
    // A single unlocked stage mode is enough to open the choice of difficulties. The level of 10
    // meets the quest requirement exactly.
    user->ExtraDifficulty.emplace()["1"][GdsEnumStageMode::Normal] = true;
    const int before = changes;
    // The change is of a kind that has nothing to do with level or difficulty. It only announces
    // that the HUD should refresh; the gates themselves are worked out by the next
    // UpdateInternalData.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, CommandChangeInfo());
    EXPECT_EQ(changes, before + 1) << "any kind of change refreshes the HUD";
    model.UpdateInternalData();
    EXPECT_TRUE(model.QuestsOpen);
    EXPECT_TRUE(model.MultiDifficultyOpen);

    EXPECT_EQ(model.SceneEnum(), SceneEnum::City);
    model.SwitchCityMapScene();
    EXPECT_EQ(model.SceneEnum(), SceneEnum::Map);
    model.SwitchCityMapScene();
    EXPECT_EQ(model.SceneEnum(), SceneEnum::City);
    // The switch is not a plain toggle between two values. Only City leads to Map, so a battle
    // returns to the city as the map does.
    model.SetSceneEnum(SceneEnum::Battle);
    model.SwitchCityMapScene();
    EXPECT_EQ(model.SceneEnum(), SceneEnum::City) << "anything but City becomes City";
    const int switched = changes;
    model.SetSceneEnum(SceneEnum::City);
    EXPECT_EQ(changes, switched) << "the same scene announces nothing";
}

TEST_F(HudModelViewTest, EachRecomputationAsksInTableOrderForWhatThePlayerLacksUntilTheRepliesHoldIt) {
    // The replies differ from what the client sets by itself, for example pass level 2 against 0.
    // The checks can therefore tell a stored reply from the local change.
    server.Reply("create_battle_pass", Json{{"battle_pass", {{"id", "bp_any"}, {"battle_pass_level", 2}}}});
    server.Reply("create_daily_bonus",
                 Json{{"daily_bonus", {{"daily_bonus_id", "s_unopen"}, {"daily_bonus_status", 2}}}});
    server.Reply("refresh_lucky_bag", Json{{"lucky_bag", {{"id", "lb"}, {"point", 7}}}});
    server.Reply("refresh_arms_race", Json{{"arms_race", {{"id", "ar"}, {"score", 3}}}});

    model.UpdateInternalData();
    const Names first = {"create_battle_pass", "create_daily_bonus", "refresh_lucky_bag", "refresh_arms_race"};
    EXPECT_EQ(executed, first) << "one battle pass (the other edition's never), the UnOpen sign-in only";
    // The local changes at once: an empty pass, the sign-in ready to collect.
    ASSERT_TRUE(user->BattlePassDataDic->contains("bp_any"));
    EXPECT_EQ(user->BattlePassDataDic->at("bp_any").BattlePassLevel, 0);
    EXPECT_EQ(user->SignDictionary->at("s_unopen").DailyBonusStatus, SignStatus::CanCollect);

    // Recomputed before any reply: only the lucky bag and the arms race are asked again.
    model.UpdateInternalData();
    UntilAnswered(6);
    EXPECT_EQ(Received(), (Names{"create_battle_pass bp_any", "create_daily_bonus s_unopen", "refresh_lucky_bag lb",
                                 "refresh_arms_race ar", "refresh_lucky_bag lb", "refresh_arms_race ar"}));
    // The requests carry the time of the player's data, and a bag refresh sent by the HUD is
    // marked as not manual.
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.parameters["time"], Now) << request.name;
        if (request.name == "refresh_lucky_bag") {
            EXPECT_EQ(request.parameters["is_manual"], false);
        }
    }

    // The replies are stored where the next walk looks.
    EXPECT_EQ(user->BattlePassDataDic->at("bp_any").BattlePassLevel, 2);
    EXPECT_EQ(user->SignDictionary->at("s_unopen").DailyBonusStatus, SignStatus::UnCollected);
    ASSERT_TRUE(CommonData::LuckyDataDicUserData);
    EXPECT_EQ(CommonData::LuckyDataDicUserData->LuckyDataDic.at("lb")->Point, 7);
    EXPECT_EQ(user->ArmsRaceDataDic->at("ar").Score, 3);
    // With all four replies stored, another recomputation finds nothing missing and sends nothing.
    executed.clear();
    model.UpdateInternalData();
    EXPECT_TRUE(executed.empty());
}

TEST_F(HudModelViewTest, RefusedCreationsKeepTheirLocalEntriesAndRefusedFetchesAreAskedAgain) {
    for (const char* name : {"create_battle_pass", "create_daily_bonus", "refresh_lucky_bag", "refresh_arms_race"})
        server.Reply(name, Json{{"status", 9}});
    model.UpdateInternalData();
    // The refusals must have arrived before the second recomputation; otherwise it would only
    // repeat the case of replies still on their way.
    UntilAnswered(4);
    EXPECT_TRUE(user->BattlePassDataDic->contains("bp_any"));
    EXPECT_EQ(user->SignDictionary->at("s_unopen").DailyBonusStatus, SignStatus::CanCollect);

    // A refusal does not take back the local entries, so the two creations are not sent again. The
    // two fetches left nothing behind and are.
    executed.clear();
    model.UpdateInternalData();
    EXPECT_EQ(executed, (Names{"refresh_lucky_bag", "refresh_arms_race"}));
}

TEST_F(HudModelViewTest, ASignInQualifiesFromJustAfterItsStartUntilItsEndOrItsFinalTime) {
    struct Case {
        int64_t after;  // seconds after the start
        Names asked;
    };
    // Both ends are tested to the second. The start itself does not count, one second later does.
    // The one-day sign-in is open at 86399 and closed at 86400, so its end is excluded. The one
    // without a duration is still open at its final time, 100000 s after the start, and closed one
    // second later.
    const Case cases[] = {
        {0, {}},
        {1, {"s_forever", "s_day"}},
        {86399, {"s_forever", "s_day"}},
        {86400, {"s_forever"}},
        {100000, {"s_forever"}},
        {100001, {}},
    };
    for (const Case& c : cases) {
        // An entry made in the case before would keep the sign-in from being created again, so
        // both are removed first.
        user->SignDictionary->erase("s_forever");
        user->SignDictionary->erase("s_day");
        UserDataUpdateManager::Time = LaterSignStart + c.after;
        // Only the sign-in step is run, so the other three requests stay out of this test.
        model.CreateDailySign();
        Names asked;
        // The local entry appears at once with the status CanCollect, so the loop need not wait
        // for the server. s_forever comes before s_day, which is the order of the rows and not of
        // the alphabet.
        for (const auto& [id, sign] : *user->SignDictionary)
            if ((id == "s_forever" || id == "s_day") && sign.DailyBonusStatus == SignStatus::CanCollect)
                asked.push_back(id);
        EXPECT_EQ(asked, c.asked) << c.after << " s after the start";
    }
}

TEST_F(HudModelViewTest, TheMaintenanceAndAdvertisementSuccessesRefreshTheHudWhateverTheirKind) {
    // The last name is the counterexample: a success the HUD does not listen for must leave the
    // counter alone.
    for (const char* name : {"push_maintenance", "push_ad_prize", "change_ad_view_flag", "use_item"}) {
        NamedCommand command(user, name);
        for (Kind kind : {Kind::LocalCheckSuccess, Kind::Response}) {
            const int before = changes;
            AbstractCommand::ExecuteSuccessEvent.Invoke(command, kind, CommandChangeInfo());
            EXPECT_EQ(changes - before, std::string(name) == "use_item" ? 0 : 1) << name;
        }
    }
    model.Deactivate();
    const int before = changes;
    NamedCommand maintenance(user, "push_maintenance");
    // Both sources of a refresh are tried on the inactive model, the command event and the data
    // change event.
    AbstractCommand::ExecuteSuccessEvent.Invoke(maintenance, Kind::Response, CommandChangeInfo());
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, CommandChangeInfo());
    EXPECT_EQ(changes, before) << "a disabled model hears nothing";
    // TearDown deactivates the model, so it is made active again to keep the two calls in pairs.
    model.Activate();
}

TEST_F(HudModelViewTest, TheTitanIconComesFromTheTitanStagesFirstBossAndStaysWhenTheTitanGoes) {
    model.UpdateInternalData();
    // The path starts empty and is filled only once a titan with a known stage is found, so both
    // the missing alliance and the missing titan leave it as it was.
    EXPECT_EQ(model.TitanHudIconPath, "") << "no alliance";

    auto alliance = std::make_shared<AllianceData>("a1", Now, "p1");
    UserDataUpdateManager::AllianceInstance = alliance;
    model.UpdateInternalData();
    EXPECT_EQ(model.TitanHudIconPath, "") << "an alliance without a titan";

    alliance->Titan = std::make_shared<Titan>();
    alliance->Titan->StageId = "titan_stage";
    // The stage leads to titan_view, its first boss to titan_monster, and that row to the icon.
    model.UpdateInternalData();
    EXPECT_EQ(model.TitanHudIconPath, "Hud/Sprites/TitanIcon");

    // Without a player the titan is still read; a titan gone, or one whose stage is unknown, keeps the icon.
    UserDataUpdateManager::UserDataInstance.reset();
    // The stage id is changed along with removing the player, so the refresh has to get through
    // both: no player to make requests for, and a titan whose stage has no row.
    alliance->Titan->StageId = "no_such_stage";
    model.UpdateInternalData();
    EXPECT_EQ(model.TitanHudIconPath, "Hud/Sprites/TitanIcon");
    alliance->Titan.reset();
    model.UpdateInternalData();
    EXPECT_EQ(model.TitanHudIconPath, "Hud/Sprites/TitanIcon");
}

TEST_F(HudModelViewTest, AStashedBattlePassCreationIsRebuiltWithItsId) {
    // The command is built but not sent; the test follows only its stored form and the way back
    // from it.
    auto command = std::make_shared<CreateBattlePassCommand>(Now, user, "bp_any");
    ASSERT_TRUE(command->NeedStash());
    const Json line = Json::parse(command->GetStashInfo());
    // The stored line is JSON whose Content is a string holding JSON again, so it is parsed twice.
    // The inner value is an array with the wire name first and the parameters second, just what
    // the factory takes.
    const Json request = Json::parse(line["Content"].get<std::string>());
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request[0].get<std::string>(), request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Time, Now);
    // Comparing the dumped text covers the name, the values and the order of the parameters in one
    // step.
    EXPECT_EQ(rebuilt->RequestData().dump(), command->RequestData().dump());
    EXPECT_EQ(rebuilt->RequestData()[1]["battle_pass_id"], "bp_any");
    EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "create_battle_pass", Json{{"time", 1}}), nullptr)
        << "a request without the id does not build";
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());
}

}  // namespace
