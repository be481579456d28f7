// The command factory over the catalogue that the production registration list fills: every wire name the
// server and the stash carry back is rebuilt from a stashed request of its own command.

#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/HeartBeatCommand.h"
#include "player/UserData.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kStashTime = 700;
constexpr int64_t kClock = 500;

// The membership rows build only for a caller that hands a (text, integer) pair; the store's transaction id
// request takes the product id as the caller's text.
const std::any kPair = std::pair<std::string, int32_t>("alliance", 1);
const std::any kProduct = std::string("sku");

struct Entry {
    const char* name;
    // The row builds at the player's clock rather than at the request's "time".
    bool clock;
    // The members of the first command's parameters besides "time" and "player_id".
    const char* parameters;
    const std::any* callerData = nullptr;
};

// The wire names the server and the stash may carry back to the client, every one of them.
const std::vector<Entry> kFactoryNames = {
    {"arena_fight_end", false, R"({"log": {"StageId": "s1"}, "arena_type": "1"})"},
    {"begin_task", false, R"({"building_id": "b1", "select_id": "r1", "task_type": "1"})"},
    {"buy_gem_deal", false, R"({"gem_deal_set_id": "set", "gem_deal_id": "deal"})"},
    {"buy_resource", false, R"({"resource": "food", "num": 2, "task_type": 0})"},
    {"buy_shop_item", false, R"({"shop_item_id": "s", "num": 2})"},
    {"buy_train_tower_ticket", false, R"({})"},
    {"cancel_task", false, R"({"building_id": "b1"})"},
    {"challenge_battle_end", false, R"({"log": {"StageId": "s1"}})"},
    {"change_flag", false, R"({"ids": ["h1"], "flag": "1", "type": "0"})"},
    {"change_hero_lock", false, R"({"hero_id": "h1"})"},
    {"change_nickname", false, R"({"nickname": "Ann", "name_existing": true})"},
    {"change_troop_lock", false, R"({"troop_id": "t1"})"},
    {"charge_before", true, R"({})", &kProduct},
    {"check_fund_status", false, R"({"id": "f1"})"},
    {"claim_activity_mission_reward", false, R"({"id": "t1", "mission_id": "m1"})"},
    {"collect_building", false, R"({"building_id": "b1"})"},
    {"collect_kingdom_fund_reward", false, R"({"id": "f1", "fund_index": 2})"},
    {"collect_pass_reward", false, R"({"pass_id": "p1"})"},
    {"collect_ranking_reward", false, R"({"rank_type": 1, "leader_board_id": "l1", "reward_index": "0"})"},
    {"collect_wanted", false, R"({"wanted_id": 2})"},
    {"confirm_fight_begin", false, R"({"fight_type": 1, "response_data": {"seed": 9}})"},
    {"create_active_task", false, R"({"id": "t1"})"},
    {"create_alliance", false,
     R"({"alliance_name": "North", "description": "d", "flag": "1", "icon": "2", "join_type": "0",
         "required_trophies": 40, "language": "en", "statement": "s"})",
     &kPair},
    {"create_battle_pass", false, R"({"battle_pass_id": "bp1"})"},
    {"equipment_lock", false, R"({"equipment_id": "e1", "lock": true})"},
    {"event_tower_fight_end", false, R"({"log": {"StageId": "s1"}})"},
    {"evolve_sp_hero", false, R"({"hero_id": "h1"})"},
    {"exchange_building", false, R"({"building_id1": "1", "building_id2": "2"})"},
    {"exchange_item", false, R"({"shop_id": "s1", "item_id": "i1", "index": 1, "num": 2})"},
    {"fight_failed", false, R"({"log": {"StageId": "s1"}})"},
    {"generate_stage_resource", false, R"({"stage_id": "s1", "team_id": "1", "stage_mode": "normal"})"},
    {"get_login_reward", false, R"({"index": 1})"},
    {"heart_beat", true, R"({})"},
    {"hero_ascension_level_up", false, R"({"target_id": "h1"})"},
    {"hero_break_through", true, R"({"hero_id": "h1"})"},
    {"hero_equip", false, R"({"equipment_ids": ["e1"], "hero_id": "h1"})"},
    {"hero_grow_star", false, R"({"hero_id": "h1", "next_star": 2})"},
    {"hero_level_up", false, R"({"target_id": "h1", "consume_hero_ids": ["h2"]})"},
    {"join_alliance", false, R"({"alliance_id": "a1", "apply_content": "hello"})", &kPair},
    {"leave_alliance", false, R"({})", &kPair},
    {"mission_collect", false, R"({"mission_id": "m1"})"},
    {"open_conditional_loot", false, R"({"item_id": "i1", "item_num": 1})"},
    {"open_summon_loot", false, R"({"summon_id": "box"})"},
    {"push_activity_progress", true, R"({})"},
    {"push_ad_prize", true, R"({})"},
    {"push_alliance_task_progress", true, R"({})"},
    {"push_arena_defence_record", true, R"({})"},
    {"push_arms_race_state", true, R"({})"},
    {"push_battle_pass_task_progress", true, R"({})"},
    {"push_broadcast", true, R"({})"},
    {"push_challenge_battle", true, R"({})"},
    {"push_diff", true, R"({})"},
    {"push_event_draw_record", true, R"({})"},
    {"push_feedback", true, R"({})"},
    {"push_force_pop", true, R"({})"},
    {"push_fund_reward", true, R"({})"},
    {"push_guide_task_progress", true, R"({})"},
    {"push_join_alliance", true, R"({"alliance_id": "a1", "alliance_name": "North"})"},
    {"push_kick", true, R"({})"},
    {"push_kingdom_boss_unlock", true, R"({})"},
    {"push_leave_alliance", true, R"({})"},
    {"push_mail", true, R"({})"},
    {"push_new_battle_log", true, R"({})"},
    {"push_one_time_package", true, R"({})"},
    {"push_rank_hint", true, R"({})"},
    {"push_schedule_progress", true, R"({"schedule_id": "s1", "tasks": {}})"},
    {"push_wanted", true, R"({})"},
    {"rank_arena_fight_end", false, R"({"log": {"StageId": "s1"}})"},
    {"record_highest_combo", false, R"({"highest_num": 5})"},
    {"refresh_is_pre", false, R"({})"},
    {"revive", false, R"({})"},
    {"revoke_account", false, R"({})"},
    {"save_tutorial", false, R"({"tutorial_id": "t1", "tutorial_state": 1})"},
    {"send_yield_mail", false, R"({"base_ids": ["m1"]})"},
    {"set_avatar", false, R"({"avatar": "a1"})"},
    {"set_default_team_id", false, R"({"team_id": "1"})"},
    {"set_gem_deal_hold", false, R"({"gem_deal_ids": {"set": "deal"}})"},
    {"set_push_notification_token", false, R"({"token": "tk", "device_id": "dev"})"},
    {"set_special_teams", false,
     R"({"teams": {}, "special_team_type": 0, "challenge_event_id": "c1", "challenge_mode_index": 0,
         "manual_edit": false})"},
    {"set_team", false, R"({"teams": {}})"},
    {"show_player", false, R"({"show_player_id": "q1"})", &kPair},
    {"skip_task", false, R"({"building_id": "b1"})"},
    {"stage_consume_item", false, R"({"item_id": "i1", "in_battle_team": {}})"},
    {"stage_fight", false,
     R"({"log": {"FightType": 1, "StageId": "s1"}, "yield_result": "", "province_yield": "", "heroes": {},
         "troops": {}, "equipments": {}, "stage_id": "s1", "modes_index": 0})"},
    {"summon", false, R"({"summon_id": "s1", "times_index": 1, "cost_index": 0})"},
    {"switch_sp_hero", false, R"({"hero_id": "h1"})"},
    {"titan_fight_begin", false, R"({"stage_id": "s1", "modes_data_id": "m1", "team_id": "1"})"},
    {"titan_fight_end", false, R"({"log": {"StageId": "s1"}})"},
    {"tournament_apply", false, R"({})"},
    {"tournament_revive", false, R"({})"},
    {"unlock_history_letter", true, R"({"letter_id": "l1"})"},
    {"use_item", false, R"({"item_id": "i1", "item_num": 1, "yield_indexes": {}})"},
};

// Fills the catalogue as the client does: the production registration list, every module's rows.
class CommandFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        for (const Startup::Registration& r : ModuleRegistrations()) r.run();
        // A gem deal is bought, and a stage fought, only while its record exists.
        design.Add("GemDeal", testsupport::PlayerDesignData::GemDealRow("deal", 100, 3));
        design.Add("Stage", testsupport::ModeStageRow("s1", "m1"));
        design.Add("StageModesData", testsupport::StageModeRow("m1", {}));
        design.Load();
    }
    void TearDown() override { Clear(); }
    static void Clear() {
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();  // a command registered twice is refused
        ForcePopupKinds::Clear();   // and so is a kind
        RespondRoutes::Clear();     // and a second routing row for a name
        StartupHooks::Clear();
    }

    static Json Stashed(const Entry& e) {
        Json parameters = {{"time", kStashTime}, {"player_id", "p"}};
        const Json members = Json::parse(e.parameters);
        for (const auto& [key, value] : members.items()) parameters[key] = value;
        return parameters;
    }

    testsupport::PlayerDesignData design;
    std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 500})");
};

}  // namespace

TEST_F(CommandFactoryTest, EveryWireNameIsRebuiltFromAStashedRequestOfItsOwnCommand) {
    ASSERT_EQ(kFactoryNames.size(), 92u);
    std::set<std::string> names;
    for (const Entry& e : kFactoryNames) names.insert(e.name);
    EXPECT_EQ(names.size(), kFactoryNames.size()) << "no name twice";

    const auto rebuilds = [&](const Entry& e) {
        SCOPED_TRACE(e.name);
        const CommandRow* row = CommandCatalogue::Find(e.name);
        ASSERT_TRUE(row && row->Build) << "no builder";
        EXPECT_EQ(row->Clock, e.clock);
        const int64_t time = e.clock ? kClock : kStashTime;

        std::shared_ptr<AbstractCommand> first =
            AbstractUserCommand::GetCommandFromStringFunc(user, e.name, Stashed(e), e.callerData);
        ASSERT_TRUE(first) << "builds no command from " << Stashed(e).dump();
        EXPECT_EQ(first->Name(), std::optional<std::string>(e.name));
        EXPECT_EQ(first->Time, time);
        if (row->Pushable) {
            EXPECT_TRUE(first->Auto()) << "a pushed command is applied, never sent";
            return;
        }

        // The command's own request, as the stash keeps it, builds the command again.
        const Json request = first->RequestData();
        ASSERT_TRUE(request.is_array() && request.size() == 2 && request[1].is_object()) << request.dump();
        EXPECT_EQ(request[0], e.name);
        EXPECT_EQ(request[1].value("time", int64_t{-1}), first->Time);
        std::shared_ptr<AbstractCommand> again =
            AbstractUserCommand::GetCommandFromStringFunc(user, e.name, request[1], e.callerData);
        ASSERT_TRUE(again) << "the stashed request " << request.dump() << " builds no command";
        EXPECT_EQ(again->Time, first->Time);
        EXPECT_EQ(again->RequestData(), request) << "the rebuilt command sends another request";
    };
    for (const Entry& e : kFactoryNames) rebuilds(e);
}

TEST_F(CommandFactoryTest, EveryStashedAndPushableRowOfEveryFeatureIsSound) {
    EXPECT_EQ(CommandCatalogue::Check(kClock, user), std::vector<std::string>{});
    for (const Entry& e : kFactoryNames) {
        if (!e.callerData) continue;
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, e.name, Stashed(e)))
            << e.name << ": the replay and the pushes hand no caller data, so nothing is built";
    }
}

TEST_F(CommandFactoryTest, RowsBuildAtTheirTimeFromTheParameters) {
    auto wear = AbstractUserCommand::GetCommandFromStringFunc(
        user, "hero_equip", Json::parse(R"({"time": 7, "player_id": "p", "equipment_ids": ["e1"], "hero_id": "h"})"));
    ASSERT_TRUE(wear);
    EXPECT_EQ(wear->Time, 7);
    EXPECT_EQ(*wear->Name(), "hero_equip");
    EXPECT_EQ(wear->RequestData()[1]["equipment_ids"], Json::parse(R"(["e1"])"));
    EXPECT_EQ(wear->RequestData()[1]["hero_id"], "h");

    for (const char* parameters : {R"({"time": 3})", R"({})", R"({"x": [1]})"}) {
        auto beat = AbstractUserCommand::GetCommandFromStringFunc(user, "heart_beat", Json::parse(parameters));
        ASSERT_TRUE(std::dynamic_pointer_cast<HeartBeatCommand>(beat)) << parameters;
        EXPECT_EQ(beat->Time, kClock) << "at the player's clock";
    }

    auto revoke = AbstractUserCommand::GetCommandFromStringFunc(user, "revoke_account", Json::parse(R"({"time": 9})"));
    ASSERT_TRUE(revoke);
    EXPECT_EQ(revoke->Time, 9);
    EXPECT_EQ(revoke->RequestData()[1].dump(),
              R"({"time":9,"player_id":"p","apple_id_token":null,"apple_id":null,"auth_code":null})");

    // The profile's arena id is read from the request's "alliance_id".
    auto show = AbstractUserCommand::GetCommandFromStringFunc(
        user, "show_player", Json::parse(R"({"time": 4, "show_player_id": "q", "alliance_id": "r"})"), &kPair);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->RequestData()[1]["arena_id"], "r");
}

TEST_F(CommandFactoryTest, CallerDataOfAnotherKindAndUnknownNames) {
    const std::any number = 1;
    for (const char* name : {"charge_before", "create_alliance", "join_alliance", "leave_alliance", "show_player"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, name, Json::object(), &number)) << name;
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "create_alliance", Json::object(), &kProduct));

    struct Case {
        const char* name;
        Json parameters;
        const char* message;
    };
    for (const Case& c :
         {Case{"Heart_beat", Json::parse(R"({"time":1})"),
               R"(AbstractUserCommand.GetCommandFromStringFunc,command名称:Heart_beat,{"time":1})"},
          Case{"nothing", Json(), "AbstractUserCommand.GetCommandFromStringFunc,command名称:nothing,"}}) {
        try {
            AbstractUserCommand::GetCommandFromStringFunc(user, c.name, c.parameters);
            ADD_FAILURE() << c.name << " built a command";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
