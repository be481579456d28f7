// Every wire name the client sends against the development server's answers (the production registration list,
// the sample content, the development server's players): each is answered, or listed with the reason it cannot
// be answered here. The answers to the player's small choices and checks, as the client's commands read them.
// Every push the client handles is sent by the development server or listed with its reason.

#include <gtest/gtest.h>

#include <array>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "features/battlelog/BattleLogCommands.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "features/challengeevent/ClearModeTeamsCommand.h"
#include "features/profile/UserChangeNameCommand.h"
#include "features/tasks/MissionCollectCommand.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "net/SaveAchievementCommand.h"
#include "net/CommandCatalogue.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/Startup.h"
#include "testsupport/AllianceKeptAnswers.h"
#include "testsupport/BattleLogAnswers.h"
#include "testsupport/BattleSideAnswers.h"
#include "testsupport/ChallengeBattleAnswers.h"
#include "testsupport/ChatAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/KeptChoiceAnswers.h"
#include "testsupport/MailAnswers.h"
#include "testsupport/SampleContent.h"
#include "testsupport/ScheduledTaskAnswers.h"
#include "testsupport/ServerPushes.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/SignAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/WorldBossAnswers.h"
#include "testsupport/TitanAnswers.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::GameServer;
using testsupport::KeptChoiceAnswers;
using Kept = testsupport::AllianceKeptAnswers;
using Coop = testsupport::GveMapAnswers;

// The names the client sends without a row in the command catalogue: the configuration, the registration and
// the login, the fight begins of the modes, the account's bindings and the start-up's queries.
const char* const kSentOutsideCatalogue[] = {
    "get_config", "register", "login", "check_af", "get_mail", "get_otp_table", "activate_hero",
    "alliance_war_fight_begin", "arena_fight_begin", "challenge_battle_begin", "gve_fight_begin",
    "rank_arena_fight_begin", "tournament_fight_begin", "raid", "claim_handbook_mission", "get_recent_records",
    "bind_apple_id", "bind_fb_id", "bind_gpgs_email", "set_tos",
};

// Both lists below use this one shape, so the first test can merge them into a single map keyed by
// name. The checks compare names alone. The reason is there for whoever reads the list and is not
// printed by the failure messages about missing or stale names.
struct WireListed {
    const char* name;
    const char* reason;
};

// Names only a real store or platform answers.
const WireListed kCannotAnswerHere[] = {
    {"bind_apple_id", "the sign-in platform's token is checked with the platform"},
    {"charge_before", "the store's transaction is opened with the store"},
    {"revoke_account", "the sign-in platform's token and authorisation code are revoked with the platform"},
    {"set_push_notification_token", "the token is the device push service's"},
};

// Names whose answer is still to be written, by the area that owns it; each is taken off when answered.
const std::array<WireListed, 0> kAnswerStillToWrite{};

// In seconds. Every request made through Ask carries it as its time unless the case gives another,
// so times the server stores can be compared for equality, as in /letter/time or
// /passes/pass_month/renew_pop_time.
constexpr int64_t kWireServerTime = 1'700'000'000;

// The production registration list's catalogue, the sample content and the development server with its players.
class WireNamesTest : public ::testing::Test {
protected:
    // The order matters: content and answers must be in place before the register request, because
    // that request creates the player all the tests work on. Googletest builds a new fixture for
    // each test, so each one starts with its own server, store and newly registered player.
    void SetUp() override {
        // The registrations run once a process, as the client's start-up runs them; later runs keep them.
        InstallModuleRegistrations();
        Startup::Initialize();
        // A failed load ends SetUp here. Googletest then skips the test body but still calls
        // TearDown, so no request is made against content that did not load.
        ASSERT_EQ(app::LoadContent(testsupport::CompiledSampleContent(), data.Path()).error, "");
        // This call takes the time multiplied by 1000, here 1'700'000'000'000, which needs the
        // constant's 64 bits. The session answers on the next line and the requests take it in
        // plain seconds, so the two must not be swapped.
        testsupport::StartupAnswers::ServeDevelopmentServer(server, "127.0.0.1:1", kWireServerTime * 1000);
        // The server gets the same store object the fixture holds. That is what lets a test write
        // a prepared record with store->Save, have the next request act on it, and read the
        // outcome back through Stored.
        testsupport::SessionAnswers::Serve(server, store, kWireServerTime);
        // Sent directly and not through Ask, because Ask adds a player_id and there is none until
        // this reply arrives. It uses up request number 1. The reply's object is the second
        // element of what Answer returns, which is why [1] is taken here and in Ask.
        const Json login = server.Answer({1, "register", Json{{"loading_id", "wire"}}, 1})[1];
        player = login["player"]["id"].get<std::string>();
    }
    // The content is loaded anew in each SetUp, so it is dropped after each test, while the module
    // registrations stay for the whole process. Pointers to design records, such as those the
    // exchange test looks up, must not be used after this point.
    void TearDown() override { app::UnloadContent(); }

    // The reply's object to a request of the player with these members besides the common ones.
    Json Ask(const std::string& name, const Json& members = Json::object()) {
        // The common members go in first so that the loop below can replace them.
        Json parameters = {{"time", kWireServerTime}, {"player_id", player}};
        // Assigning by key lets a case override a common member as well as add its own. A case
        // that passes "time" moves the clock for that one request, as the co-op cases do to ask
        // before the window or at its end; the next request is back at kWireServerTime.
        for (const auto& [key, value] : members.items()) parameters[key] = value;
        // The number is raised before use, so the first Ask sends 2, following the 1 that register
        // used, and no two requests of a test share a number.
        return server.Answer({1, name, parameters, ++sequence})[1];
    }
    // Loads the record again on each call and returns a copy, so it shows what the latest request
    // left behind. Editing the copy has no effect on the server until it is passed to store->Save.
    // The player must already be registered, since the loaded result is dereferenced without a
    // check.
    Json Stored() const { return *store->Load(player); }

    // Members are destroyed in reverse order, so the directory the content was loaded with
    // outlives the server and the store declared after it.
    testsupport::TempDir data;
    GameServer server;
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>(
        std::filesystem::path(), testsupport::PlayerStore::NewPlayers::Newcomers);
    // Empty until SetUp has read it from the register reply; Ask and Stored both depend on it.
    std::string player;
    // The last number used. It starts at 1 because SetUp's register request has taken that one.
    // The login built by hand at the end of the choices test raises the same counter.
    int64_t sequence = 1;
};

// Builds three sets of names, sent, answered and listed, and requires each sent name to be in
// exactly one of the other two. A new catalogue row therefore fails here until the server answers
// it or a reason is written down, and a name that gains an answer fails until it leaves its list.
TEST_F(WireNamesTest, EveryNameTheClientSendsIsAnsweredOrListedWithItsReason) {
    // A set, so a name that stands both in this list and in the catalogue counts once and does no
    // harm.
    std::set<std::string> sent(std::begin(kSentOutsideCatalogue), std::end(kSentOutsideCatalogue));
    // Automatic rows are left out, because requiring an answer for a command that never goes to
    // the server would fail without cause.
    for (const CommandRow& row : CommandCatalogue::Rows())
        if (!row.Automatic) sent.insert(row.Name);
    // Taken from the server as SetUp equipped it, so only answers installed there count. An answer
    // that some other test installs for itself does not cover a name here.
    const std::vector<std::string> replied = server.RepliedNames();
    const std::set<std::string> answered(replied.begin(), replied.end());
    std::map<std::string, std::string> listed;
    // emplace reports false when the key is already there, so a name written twice fails with its
    // name in the message. The first reason stays in the map.
    for (const WireListed& l : kCannotAnswerHere) EXPECT_TRUE(listed.emplace(l.name, l.reason).second) << l.name;
    // The list holds no entries now, and the loop then does nothing. It is a std::array because a
    // plain array may not have zero elements. To add an entry, raise the size in its type as well.
    // Going into the same map, a name that stands in both lists fails here.
    for (const WireListed& l : kAnswerStillToWrite) EXPECT_TRUE(listed.emplace(l.name, std::string("still to write: ") + l.reason).second) << l.name;
    for (const std::string& name : sent) {
        // Take bind_apple_id: it is sent and listed, so the first check holds, and the second
        // holds only as long as the server has no answer for it. Once it has one, both flags are
        // true and the message asks for the entry to be removed.
        const bool isAnswered = answered.contains(name), isListed = listed.contains(name);
        EXPECT_TRUE(isAnswered || isListed) << "\"" << name << "\" is neither answered nor listed";
        EXPECT_FALSE(isAnswered && isListed) << "\"" << name << "\" is answered: take it off its list";
    }
    // The opposite direction: an entry whose name the client no longer sends, or which is
    // misspelt, fails here, so the lists cannot outgrow the client.
    for (const auto& [name, reason] : listed) EXPECT_TRUE(sent.contains(name)) << "\"" << name << "\" is not sent";
    // The automatic commands run on the client alone: none reaches the wire.
    for (const CommandRow& row : CommandCatalogue::Rows())
        if (row.Automatic && !row.Pushable) EXPECT_FALSE(sent.contains(row.Name)) << row.Name;
}

// Shows that two sets are equal: the names the client has a handler for, and the names that are
// either sent as pushes or listed as unsent. The loops over the pushes prove that nothing is
// covered without a handler, and the last loop proves that no handler is left uncovered.
TEST_F(WireNamesTest, EveryPushTheClientHandlesIsSentByTheServerOrListedWithItsReason) {
    // Pushable alone decides here. A row may also be automatic and still count as handled.
    std::set<std::string> handled;
    for (const CommandRow& row : CommandCatalogue::Rows())
        if (row.Pushable) handled.insert(row.Name);
    const std::vector<std::string> replied = server.RepliedNames();
    const std::set<std::string> answered(replied.begin(), replied.end());
    // Shared by the two loops below. Because both insert into it, a push cannot be sent and listed
    // as unsent at once, and neither source may name a push twice.
    std::set<std::string> covered;
    for (const testsupport::ServerPush& push : testsupport::DevelopmentServerPushes()) {
        EXPECT_TRUE(covered.insert(push.name).second) << push.name;
        // A push without a pushable row in the catalogue would reach a client that has no command
        // for it.
        EXPECT_TRUE(handled.contains(push.name)) << "\"" << push.name << "\" is sent but has no handler";
        // Each push is tied to the request whose reply it follows. If the server had no answer for
        // that request, the push would hang on a reply that never comes, so the name it follows
        // must be among the answered ones.
        EXPECT_TRUE(answered.contains(push.after)) << "\"" << push.name << "\" follows \"" << push.after
                                                   << "\", which the server does not answer";
    }
    for (const testsupport::UnsentPush& push : testsupport::UnsentPushes()) {
        // The insertion fails for two reasons, a repeat within this list or a name already covered
        // by the loop above, and the message names both.
        EXPECT_TRUE(covered.insert(push.name).second) << "\"" << push.name << "\" is listed twice or also sent";
        EXPECT_TRUE(handled.contains(push.name)) << "\"" << push.name << "\" has no handler";
    }
    // Reached with everything covered known to have a handler, this closes the circle: a pushable
    // row added to the catalogue fails here until its push is sent or given a reason.
    for (const std::string& name : handled) EXPECT_TRUE(covered.contains(name)) << "\"" << name << "\" is not covered";
}

// One player goes through the whole table, and each case starts from the record the cases before
// it left. A success is checked in the reply and in the store, a refusal by its code and by the
// record staying as it was. Adding, moving or removing a case can therefore change the outcome of
// later ones.
TEST_F(WireNamesTest, TheSmallChoicesAreKeptOnceAndRepliedOrRefusedWithTheirCodes) {
    // A case is an aggregate filled in order, so the optional members come last. Refusals stop
    // after the status, and a success gives only the paths worth checking.
    struct Case {
        // Printed with each failure. It is the only thing that tells apart the many cases that
        // send the same name.
        const char* what;
        const char* name;
        // Sent besides the common time and player_id, and able to replace them.
        Json members;
        // 0 means success, and decides which of the two kinds of check the case gets.
        int32_t status;
        // On success: the reply's member and the stored player's value at a path, each a JSON pointer.
        const char* replied = nullptr;
        // With the path set, a null here would mean that the reply has no such member, since a
        // path that leads nowhere reads as null.
        Json repliedValue = nullptr;
        const char* storedAt = nullptr;
        // Left null together with a path, it demands absence: the dropped log's case gives
        // /collected_battle_log_ids/log_1 and nullptr, and so passes only when that entry is gone.
        Json storedValue = nullptr;
    };
    // The code for a malformed or unknown choice. Where the server tells causes apart, such as too
    // many teams or a letter not held, the cases name the specific code instead.
    const int32_t refused = KeptChoiceAnswers::RefusedStatus;
    // The offer costs 5 gems a unit, taken from the store-bought ones first, as the client spends them.
    const int64_t freeGems = 100, boughtGems = 4;
    // A pass inside its period, neither reminder answered yet, and the unlocks of the first season.
    Json held = Stored();
    // Replaces all the gems, so the later amounts can be worked out. Two units cost 10: 4 come
    // from the bought gems and 6 from the free ones, leaving 94. The first revive takes 20 and
    // leaves 74, the second takes 40 and leaves 34, and the third is refused. A new case that
    // spends or grants gems before these would shift each of the amounts.
    held["channel_gem"] = {{"free", freeGems}, {"google", boughtGems}};
    held["passes"]["pass_month"] = {{"id", "pass_month"},
                                        {"begin_time", kWireServerTime - 100},
                                        {"end_time", kWireServerTime + 100}};
    // Gives the season cases their three outcomes: Hard is true and can be chosen, Titan is false
    // and is locked, and season 2 has no entry at all, which is refused with the same locked code.
    held["extra_difficulty"]["1"] = {{"Hard", true}, {"Titan", false}};
    // Two of the first province's Easy stars, which reach its first star chest only.
    held["stages"]["stage_meadow"] = {{"id", "stage_meadow"}, {"stars", {{"easy", 3}}}};
    // A special kind's team holding a hero, and a kind whose teams are empty.
    held["special_teams"]["7"]["0"] = {{"id", "0"}, {"name", "trial"}, {"heroes", {{"0", "h1"}}},
                                       {"troops", {{"0", "t1"}}}, {"formation", 2}};
    // Kind 8 exists but holds no hero, so clearing it reports nothing to clear. Kind 9 is left out
    // of the record on purpose of its case, which expects the other code, for teams that do not
    // exist.
    held["special_teams"]["8"]["0"] = {{"id", "0"}, {"heroes", Json::object()}};
    // One co-op hero activation left.
    held["normal_gve_hero_active_times"] = 1;
    // The alliance settings the settings screen sends, the sample co-op window's end, and a time before its
    // fight started.
    const auto settings = [](const char* alliance, const char* name) {
        // Only the alliance and the name vary between the cases: a1 with a name is accepted once
        // the player has joined, a2 is refused as not his alliance, and an empty name is refused.
        // The 10 trophies are what the accepted case looks for in the stored alliance.
        return Json{{"alliance_id", alliance}, {"alliance_name", name}, {"description", "d"}, {"statement", ""},
                    {"flag", "1"},           {"icon", "2"},          {"join_type", "0"},  {"war_type", false},
                    {"required_trophies", 10}, {"language", "10"}};
    };
    // These come to 1'700'687'600 and 1'699'992'800. The cases pass them as the request's time: a
    // season can be booked at the earlier one but not at kWireServerTime, when the fight has
    // started, and the window's end is refused at kWireServerTime but accepted at the later one.
    const int64_t coopEnd = kWireServerTime - 3600 + 8 * 86400, beforeCoop = kWireServerTime - 7200;
    // One request body serves both holding the stage and letting it go, so only the order of the
    // cases tells the outcomes apart: letting go is refused, holding gives status 1, letting go
    // gives 0, and letting go again is refused.
    const Json coopStage = {{"alliance_id", "a1"}, {"active_type", "0"}, {"stage_id", "gve_a1"}};
    // The sample's Fixed event held with points, and the last battle potion in the first team's first slot.
    held["schedule_tasks"]["schedule_harvest"] = {
        {"id", "schedule_harvest"}, {"task_point", 50}, {"multi_yields", Json::object()}};
    // Exactly one, so a single use brings the count to 0. The case after that use can then show
    // that the item is refused once the bag holds none.
    held["items"]["item_potion"] = {{"id", "item_potion"}, {"num", 1}};
    // The slot in the stored team matters as well as the bag: using the last potion must also take
    // it out of the team, which the case checks by finding /teams/0/items empty.
    held["teams"]["0"]["items"] = {{"0", "item_potion"}};
    held["teams"]["0"]["item_num"] = {{"0", 1}};
    // The team as the fight sends it, matching the stored slot. The refusal cases vary it, once
    // with no slot at all and once with a slot whose count is 0, to reach the two separate codes.
    const Json potionTeam = {{"items", {{"0", "item_potion"}}}, {"item_num", {{"0", 1}}}};
    // Two kept battle logs and a collection one short of full.
    for (const char* id : {"log_2", "log_1"})
        held["battle_logs"].push_back({{"id", id},
                                       {"log", {{"IsWin", true}}},
                                       {"owner_player_id", player},
                                       {"enemy_player_id", "bot"},
                                       {"happen_time", kWireServerTime - 60},
                                       {"flag", -1}});
    // Starting at 1 makes MaxCollected - 1 entries, old_1 onwards, which leaves one place free.
    // Collecting log_1 fills it, so log_2 is then refused as over the limit. Starting at 0 would
    // fill the collection and make the first case fail.
    for (int i = 1; i < testsupport::BattleLogAnswers::MaxCollected; ++i)
        held["collected_battle_log_ids"]["old_" + std::to_string(i)] = "old_" + std::to_string(i);
    // The prepared record takes effect here. Later changes to held would not reach the server, and
    // everything the cases rely on must be set before this line.
    store->Save(player, held);
    // Kept from the starting record to compare with the card that sharing team 0 puts in the chat.
    // The set_team cases leave that team out, so its heroes should be the same when the share
    // comes.
    const Json sharedHeroes = held["teams"]["0"]["heroes"];
    // With no heroes in the team, the share case would have nothing to show.
    ASSERT_FALSE(sharedHeroes.empty());
    // The moment the current season's view ends. The case asks an hour later and still expects the
    // next season's fight to begin at exactly this time, so the start must follow from the season
    // before and not from the time of the request.
    const int64_t nextSeason = kWireServerTime + testsupport::ChallengeBattleAnswers::SeasonViewSeconds;
    using testsupport::BattleSideAnswers;
    // Neighbouring cases often form a story and must stay in order. A combo of 7 comes before the
    // 4 that must not lower it. The letter is refused a reply, then unlocked, then replied to.
    // Alliance requests fail until the join, and the member is promoted before he is removed,
    // after which his appointment and profile are refused. The campaign fight has to be opened
    // between the revive that is refused and the ones that are paid for.
    const std::vector<Case> cases = {
        {"a setting", "change_setting", {{"setting", {{"music", false}}}}, 0, "/setting/music", false,
         "/setting/music", false},
        {"a setting that is no boolean", "change_setting", {{"setting", {{"music", 1}}}}, refused},
        {"no setting", "change_setting", {{"setting", Json::object()}}, refused},
        {"the banner closed", "set_broadcast_switch", {{"close", true}}, 0, "/broadcast_is_close", true,
         "/broadcast_is_close", true},
        {"the banner without a choice", "set_broadcast_switch", Json::object(), refused},
        {"a language", "change_game_language", {{"new_game_language", 3}, {"old_game_language", 1}}, 0,
         "/new_game_language", 3, "/game_language", 3},
        {"a language that is no number", "change_game_language", {{"new_game_language", "3"}}, refused},
        {"a highest combo", "record_highest_combo", {{"highest_num", 7}}, 0, "/combo_highest", 7, "/combo_highest", 7},
        {"a lower combo keeps the higher", "record_highest_combo", {{"highest_num", 4}}, 0, "/combo_highest", 7,
         "/combo_highest", 7},
        {"a negative combo", "record_highest_combo", {{"highest_num", -1}}, refused},
        {"the kingdom channel", "change_channel", {{"channel_type", "1"}}, 0, "/channel_type", "1",
         "/chat_channel_type", 1},
        {"a channel the chat lacks", "change_channel", {{"channel_type", "7"}}, refused},
        {"the statement read", "read_alliance_statement", Json::object(), 0, "/read_alliance_statement", true,
         "/read_alliance_statement", true},
        {"a deal held", "set_gem_deal_hold", {{"gem_deal_ids", {{"set1", "deal1"}}}}, 0, "/gem_deal_ids/set1",
         "deal1", "/gem_deal_holds/set1", "deal1"},
        {"a set's hint seen", "set_gem_deal_set_hint", {{"gem_deal_ids", {{"set1", "deal2"}}}}, 0,
         "/gem_deal_ids/set1", "deal2", "/gem_deal_hints/set1", "deal2"},
        {"deals that are no texts", "set_gem_deal_hold", {{"gem_deal_ids", {{"set1", 2}}}}, refused},
        {"a package's pop-up before it opened", "check_choice_package_popup", {{"package_id", "cp_starter_choice"}},
         refused},
        {"a package opened", "check_show_choice_package", {{"package_id", "cp_starter_choice"}}, 0, "/package_id",
         "cp_starter_choice", "/choice_packages/cp_starter_choice/start_time", kWireServerTime},
        {"a package the design lacks", "check_show_choice_package", {{"package_id", "cp_none"}}, refused},
        {"an opened package's pop-up", "check_choice_package_popup", {{"package_id", "cp_starter_choice"}}, 0,
         "/popup_times", 1, "/choice_packages/cp_starter_choice/popup_times", 1},
        {"an opened package's purchase", "check_choice_package_status",
         {{"package_id", "cp_starter_choice"}, {"sku_id", "sku"}, {"enterance", "0"}}, 0, "/sku_id", "sku"},
        {"a purchase of a package not opened", "check_choice_package_status",
         {{"package_id", "cp_none"}, {"sku_id", "sku"}}, refused},
        {"a fund of the design", "check_fund_status", {{"id", "1"}}, 0, "/id", "1"},
        {"a fund the design lacks", "check_fund_status", {{"id", "fund_none"}}, refused},
        {"the store's offer", "buy_shop_item", {{"shop_item_id", "xg_potion_pack"}, {"num", 2}}, 0, "/num", 2,
         "/channel_gem/free", freeGems - (10 - boughtGems)},
        {"an offer the table lacks", "buy_shop_item", {{"shop_item_id", "none"}, {"num", 1}},
         KeptChoiceAnswers::UnknownShopItemStatus},
        {"more than the gems pay for", "buy_shop_item", {{"shop_item_id", "xg_potion_pack"}, {"num", 1000}},
         KeptChoiceAnswers::NotEnoughGemsStatus},
        {"a mail the inbox lacks", "delete_mail", {{"mail_ids", {"none"}}}, testsupport::MailAnswers::NotHeldStatus},
        {"the battle pass's new day", "refresh_bp_task_new_day", Json::object(), 0, "/refresh_time", kWireServerTime},
        {"the world boss screen closed", "kingdom_boss_client_close", Json::object(), 0, "/close_time",
         kWireServerTime},
        {"the cumulative-recharge rewards", "show_accrue_reward", Json::object(), 0, "/accrue_rewards",
         Json::object()},
        {"a second team", "set_team", Json{{"teams", {{"1", {{"heroes", Json::array()}}}}}}, 0, "/teams/1/heroes",
         Json::array(), "/teams/1/heroes", Json::array()},
        {"more teams than five", "set_team",
         Json{{"teams", {{"2", Json::object()}, {"3", Json::object()}, {"4", Json::object()}, {"5", Json::object()}}}},
         KeptChoiceAnswers::TooManyTeamsStatus},
        {"the second team as the default", "set_default_team_id", {{"team_id", "1"}}, 0, "/team_id", "1",
         "/default_team_id", "1"},
        {"a default team not set", "set_default_team_id", {{"team_id", "9"}}, KeptChoiceAnswers::NoSuchTeamStatus},
        {"a reply to a letter not unlocked", "reply_history_letter", {{"letter_id", "letter1"}},
         KeptChoiceAnswers::LetterNotHeldStatus},
        {"a letter unlocked", "unlock_history_letter", {{"letter_id", "letter1"}}, 0, "/letter/time", kWireServerTime,
         "/history_letters/letter1/is_reply", false},
        {"the letter replied to", "reply_history_letter", {{"letter_id", "letter1"}}, 0, "/letter/is_reply", true,
         "/history_letters/letter1/is_reply", true},
        {"a forced pop-up not held", "delete_force_pop", {{"id", "7"}}, 0, "/deleted", false},
        {"a hero seen", "change_flag", {{"ids", {"h1", "h_none"}}, {"flag", 0}, {"type", "2"}}, 0, "/ids",
         Json::array({"h1"}), "/heroes/h1/flag", 0},
        {"the first rename, free", "change_nickname", {{"nickname", "Ann"}}, 0, "/rename_times", 1, "/nickname",
         "Ann"},
        {"a name too short", "change_nickname", {{"nickname", "An"}}, UserChangeNameCommand::NameLengthCode},
        {"the terms accepted", "set_tos", Json::object(), 0, "/tos", true, "/tos", true},
        {"the chat strip hidden", "change_chat_status", {{"show", false}}, 0, "/show", false, "/show_chat", false},
        {"a chat strip choice that is no boolean", "change_chat_status", {{"show", "no"}}, refused},
        {"a sign-in's first pop-up", "daily_bonus_pop_up", {{"daily_bonus_id", "db1"}}, 0, "/should_pop_up", 1,
         "/daily_bonus_pop_ups/db1", kWireServerTime},
        {"the same sign-in asked again", "daily_bonus_pop_up", {{"daily_bonus_id", "db1"}}, 0, "/should_pop_up", 0,
         "/daily_bonus_pop_ups/db1", kWireServerTime},
        {"a pop-up naming no sign-in", "daily_bonus_pop_up", Json::object(), refused},
        {"a pass's renew reminder", "check_pass_hint",
         {{"is_renew", true}, {"is_expired", false}, {"pass_id", "pass_month"}}, 0, "/is_renew", true,
         "/passes/pass_month/renew_pop_time", kWireServerTime},
        {"the renew reminder answered twice", "check_pass_hint",
         {{"is_renew", true}, {"is_expired", false}, {"pass_id", "pass_month"}},
         KeptChoiceAnswers::PassHintNotDueStatus},
        {"a pass's expired reminder", "check_pass_hint",
         {{"is_renew", false}, {"is_expired", true}, {"pass_id", "pass_month"}}, 0, "/pass_id", "pass_month",
         "/passes/pass_month/expired_hint", true},
        {"the expired reminder answered twice", "check_pass_hint",
         {{"is_renew", false}, {"is_expired", true}, {"pass_id", "pass_month"}},
         KeptChoiceAnswers::PassHintNotDueStatus},
        {"a reminder of a pass not held", "check_pass_hint",
         {{"is_renew", true}, {"is_expired", false}, {"pass_id", "pass_none"}},
         KeptChoiceAnswers::PassHintNotDueStatus},
        {"a season's Easy", "save_season_difficulty", {{"season_id", "1"}, {"stage_mode", "easy"}}, 0,
         "/stage_mode", "Easy", "/selected_season_difficulty/1", "Easy"},
        {"an unlocked Hard", "save_season_difficulty", {{"season_id", "1"}, {"stage_mode", "hard"}}, 0,
         "/stage_mode", "Hard", "/selected_season_difficulty/1", "Hard"},
        {"Hard chosen again", "save_season_difficulty", {{"season_id", "1"}, {"stage_mode", "hard"}},
         SaveSeasonDifficultyCommand::DifficultyAlreadyChosen},
        {"a Titan not unlocked", "save_season_difficulty", {{"season_id", "1"}, {"stage_mode", "titan"}},
         SaveSeasonDifficultyCommand::DifficultyLocked},
        {"a season without unlocks", "save_season_difficulty", {{"season_id", "2"}, {"stage_mode", "normal"}},
         SaveSeasonDifficultyCommand::DifficultyLocked},
        {"a mode the stages lack", "save_season_difficulty", {{"season_id", "1"}, {"stage_mode", "Hard"}}, refused},
        {"a province's reached star chest", "collect_province_star_reward",
         {{"province_id", "p1"}, {"stage_mode", "easy"}, {"star", 2}}, 0, "/yield_result/0/1/0", "p-food",
         "/stage_provinces/p1/gained_stars/Easy", 1},
        {"the star chest claimed again", "collect_province_star_reward",
         {{"province_id", "p1"}, {"stage_mode", "easy"}, {"star", 2}}, refused},
        {"a star chest the stars do not reach", "collect_province_star_reward",
         {{"province_id", "p1"}, {"stage_mode", "easy"}, {"star", 4}}, refused},
        {"a star count no chest needs", "collect_province_star_reward",
         {{"province_id", "p1"}, {"stage_mode", "easy"}, {"star", 3}}, refused},
        {"a mode without star chests", "collect_province_star_reward",
         {{"province_id", "p1"}, {"stage_mode", "normal"}, {"star", 2}}, refused},
        {"a province without star chests", "collect_province_star_reward",
         {{"province_id", "hp_ember_1"}, {"stage_mode", "easy"}, {"star", 2}}, refused},
        {"an achievement recorded", "save_achievement", {{"achievement_id", "ach_first_win"}}, 0, "/achievement_id",
         "ach_first_win", "/achievements/ach_first_win", "1"},
        {"the achievement recorded again", "save_achievement", {{"achievement_id", "ach_first_win"}},
         SaveAchievementCommand::AlreadyRecorded},
        {"an achievement without its id", "save_achievement", Json::object(), refused},
        {"an achievement package asked for", "create_achievement_package", {{"acp_ids", {{"acp1", 1}}}},
         CreateAchievementPackageCommand::Refused},
        {"a special kind's teams emptied", "clear_special_teams", {{"team_type", "7"}}, 0, "/team_type", "7",
         "/special_teams/7/0", Json{{"id", "0"}, {"name", "trial"}, {"heroes", Json::object()},
                                    {"troops", Json::object()}, {"formation", 2}, {"items", Json::object()},
                                    {"item_num", Json::object()}}},
        {"the emptied teams cleared again", "clear_special_teams", {{"team_type", "7"}},
         ClearSpecialTeamCommand::NothingToClear},
        {"teams without a hero", "clear_special_teams", {{"team_type", "8"}}, ClearSpecialTeamCommand::NothingToClear},
        {"a kind the player has no teams of", "clear_special_teams", {{"team_type", "9"}},
         ClearSpecialTeamCommand::NoSuchTeams},
        {"a hint switched on", "change_hint", {{"type", "0"}, {"hint", true}}, KeptChoiceAnswers::HintNotAllowedStatus},
        {"settings without an alliance", "set_alliance", settings("a1", "Rooks"), Kept::NoAllianceStatus},
        {"the war switch without an alliance", "alliance_war_leader_apply", {{"join", true}},
         Kept::NoPermissionStatus},
        {"an appointment without an alliance", "appoint_member", {{"member_id", "p2"}, {"position", "1"}},
         Kept::NoAllianceStatus},
        {"the sample alliance joined", "join_alliance", {{"alliance_id", "a1"}}, 0, "/alliance/id", "a1",
         "/alliance_id", "a1"},
        {"the alliance's settings", "set_alliance", settings("a1", "Rooks"), 0, "/alliance/alliance_name", "Rooks",
         "/kept_alliances/a1/required_trophies", 10},
        {"settings of another alliance", "set_alliance", settings("a2", "Rooks"), Kept::NoAllianceStatus},
        {"settings without a name", "set_alliance", settings("a1", ""), Kept::RefusedStatus},
        {"the war switch off", "alliance_war_leader_apply", {{"join", false}}, 0, "/alliance_war_type", false,
         "/kept_alliances/a1/alliance_war_type", false},
        {"the alliance shown as set", "show_alliance", {{"alliance_id", "a1"}}, 0, "/alliance/alliance_war_type",
         false},
        {"the shown alliance's name", "show_alliance", {{"alliance_id", "a1"}}, 0, "/alliance/alliance_name",
         "Rooks"},
        {"a sign-up while signed up", "alliance_war_player_apply", {{"join", true}}, Kept::AlreadySignedUpStatus},
        {"the war sign-up withdrawn", "alliance_war_player_apply", {{"join", false}}, 0, "/join", false,
         "/kept_alliances/a1/war_signed_up", false},
        {"the war info after the withdrawal", "get_alliance_war_info", Json::object(), 0, "/sign_up_player_ids",
         Json::array()},
        {"a withdrawal while not signed up", "alliance_war_player_apply", {{"join", false}},
         Kept::NotSignedUpStatus},
        {"an appointment of no member", "appoint_member", {{"member_id", "p2"}, {"position", "1"}},
         Kept::RefusedStatus},
        {"the member made an elder", "appoint_member", {{"member_id", "p_wren"}, {"position", "6"}}, 0, nullptr,
         nullptr, "/kept_alliances/a1/member_positions/p_wren", "6"},
        {"the elder as the alliance shows him", "show_alliance", {{"alliance_id", "a1"}}, 0, "/positions/p_wren",
         "6"},
        {"a war rival released", "alliance_war_unlock_player", {{"target_id", "war_enemy_1"}}, 0,
         "/target_player/status", 0},
        {"a war rival's profile from the war's ranks", "show_player", {{"show_player_id", "war_enemy_2"}}, 0,
         "/player_info/nickname", "Rival 2"},
        {"the elder's own profile", "show_player", {{"show_player_id", "p_wren"}}, 0, "/position", "6"},
        {"a position the alliance lacks", "appoint_member", {{"member_id", "p_wren"}, {"position", "8"}},
         Kept::RefusedStatus},
        {"the member removed", "appoint_member", {{"member_id", "p_wren"}, {"position", "-1"}}, 0, nullptr, nullptr,
         "/kept_alliances/a1/member_positions/p_wren", "-1"},
        {"the alliance without him", "show_alliance", {{"alliance_id", "a1"}}, 0, "/alliance/cur_members_num", 1},
        {"the removed member appointed", "appoint_member", {{"member_id", "p_wren"}, {"position", "6"}},
         Kept::RefusedStatus},
        {"the removed member's profile", "show_player", {{"show_player_id", "p_wren"}},
         testsupport::ChatAnswers::RefusedStatus},
        {"the co-op start cut-scene seen", "save_gve_cutscene_state", {{"active_type", "0"}, {"is_start", true}}, 0,
         "/gve_start_cutscene", true, "/gve_player_datas/gve_normal/gve_start_cutscene", true},
        {"the co-op start pop-up seen", "save_gve_force_pop_state", {{"active_type", "0"}}, 0, "/force_pop_state",
         true, "/gve_player_datas/gve_normal/force_pop_state", true},
        {"a resurrection of a hero not held", "resurrect_gve_hero", {{"active_type", "0"}, {"hero_ids", {"h_none"}}},
         Coop::RefusedStatus},
        {"a co-op hero resurrected", "resurrect_gve_hero", {{"active_type", "0"}, {"hero_ids", {"h1"}}}, 0,
         "/normal_gve_hero_active_times", 0, "/heroes/h1/gve_used/0", false},
        {"a resurrection without an activation left", "resurrect_gve_hero",
         {{"active_type", "0"}, {"hero_ids", {"h1"}}}, Coop::NoActivationsStatus},
        {"the co-op window's end before it closed", "refresh_gve_end", Json::object(), Coop::RefusedStatus},
        {"the co-op window's end", "refresh_gve_end", {{"time", coopEnd}}, 0,
         "/gve_player_datas/gve_normal/gve_energy_time", coopEnd, "/gve_player_datas/gve_normal",
         Json{{"gve_start_cutscene", false}, {"gve_energy_time", coopEnd}}},
        {"a season booked after the fight started", "set_gve_map",
         {{"alliance_id", "a1"}, {"map_id", "gve_s1"}, {"active_type", "0"}}, Coop::BookingClosedStatus},
        {"a season the map lacks", "set_gve_map",
         {{"alliance_id", "a1"}, {"map_id", "gve_s9"}, {"active_type", "0"}, {"time", beforeCoop}},
         Coop::RefusedStatus},
        {"a season booked before the window", "set_gve_map",
         {{"alliance_id", "a1"}, {"map_id", "gve_s1"}, {"active_type", "0"}, {"time", beforeCoop}}, 0, "/map_id",
         "gve_s1"},
        {"the booked season shown", "show_alliance", {{"alliance_id", "a1"}}, 0,
         "/gve_datas/gve_normal/manual_choice", true},
        {"a stage not held let go", "unlock_gve_stage", coopStage, Coop::RefusedStatus},
        {"a co-op stage held", "gve_stage_lock", coopStage, 0, "/stage/status", 1},
        {"the held stage let go, free again", "unlock_gve_stage", coopStage, 0, "/stage/status", 0},
        {"the stage let go twice", "unlock_gve_stage", coopStage, Coop::RefusedStatus},
        {"a player blocked", "change_block_player",
         {{"blocked_player_id", "p-wren"}, {"block", true}, {"blocked_player_nickname", "Wren"}}, 0,
         "/block_players/p-wren", "Wren", "/block_players", Json{{"p-wren", "Wren"}}},
        {"the player unblocked", "change_block_player",
         {{"blocked_player_id", "p-wren"}, {"block", false}, {"blocked_player_nickname", "Wren"}}, 0,
         "/block_players", Json::object(), "/block_players", Json::object()},
        {"a block of no player", "change_block_player", {{"blocked_player_id", ""}, {"block", true}},
         testsupport::ChatAnswers::RefusedStatus},
        {"a kept log collected", "collect_battle_log", {{"log_id", "log_1"}, {"collect", true}}, 0,
         "/collected_battle_log_ids/log_1", "log_1", "/collected_battle_log_ids/log_1", "log_1"},
        {"the log collected again", "collect_battle_log", {{"log_id", "log_1"}, {"collect", true}},
         CollectBattleLogCommand::AlreadyCollected},
        {"a log collected into a full collection", "collect_battle_log", {{"log_id", "log_2"}, {"collect", true}},
         CollectBattleLogCommand::CollectionFull},
        {"a log not kept collected", "collect_battle_log", {{"log_id", "log_none"}, {"collect", true}},
         testsupport::BattleLogAnswers::RefusedStatus},
        {"the collected log dropped", "collect_battle_log", {{"log_id", "log_1"}, {"collect", false}}, 0,
         "/collected_battle_log_ids/old_1", "old_1", "/collected_battle_log_ids/log_1", nullptr},
        {"the dropped log dropped again", "collect_battle_log", {{"log_id", "log_1"}, {"collect", false}},
         CollectBattleLogCommand::NotCollected},
        {"a kept log shared to the alliance", "share_battle_log", {{"battle_log_id", "log_2"}, {"channel_type", 2}},
         0, "/chat_info/battle_replay_log/id", "log_2"},
        {"the shared log's card", "read_chat", {{"channel_type", "2"}, {"chat_id", "init"}}, 0,
         "/chat_messages/0/battle_replay_log/id", "log_2"},
        {"a log not kept shared", "share_battle_log", {{"battle_log_id", "log_none"}, {"channel_type", 2}},
         testsupport::ChatAnswers::RefusedStatus},
        {"a log shared to a channel the chat lacks", "share_battle_log",
         {{"battle_log_id", "log_2"}, {"channel_type", 7}}, testsupport::ChatAnswers::RefusedStatus},
        {"a held message of the Global channel reported", "report_player",
         {{"reported_chat_id", "1"}, {"report_type", "0"}}, 0, "/reported_chat_id", "1"},
        {"a report of no held message", "report_player", {{"reported_chat_id", "x9"}, {"report_type", "0"}},
         testsupport::ChatAnswers::RefusedStatus},
        {"the Global room's topic changed", "change_chat_room", {{"language_type", "10"}, {"room_type", "1"}}, 0,
         "/room_type", "1"},
        {"a room of no topic", "change_chat_room", {{"language_type", "10"}, {"room_type", "9"}},
         testsupport::ChatAnswers::RefusedStatus},
        {"boss missions out of order", "kingdom_boss_task_reward", {{"task_index", 1}, {"num", 1}},
         testsupport::WorldBossAnswers::MissionRefusedStatus},
        {"the boss missions reached", "kingdom_boss_task_reward", {{"task_index", 0}, {"num", 2}}, 0, "/task_index",
         2},
        {"a boss mission not reached", "kingdom_boss_task_reward", {{"task_index", 2}, {"num", 1}},
         testsupport::WorldBossAnswers::MissionRefusedStatus},
        {"a revive with no fight open", "revive", Json::object(), BattleSideAnswers::RefusedStatus},
        {"a campaign fight opened", "generate_stage_resource", {{"stage_id", "stage_meadow"}, {"stage_mode", "easy"}},
         0, nullptr, nullptr, "/fight/stage_id", "stage_meadow"},
        {"the fight's first revive", "revive", Json::object(), 0, "/revives", 1, "/channel_gem/free",
         freeGems - (10 - boughtGems) - 20},
        {"its second, at the next price", "revive", Json::object(), 0, "/revives", 2, "/channel_gem/free",
         freeGems - (10 - boughtGems) - 60},
        {"a third the gems left do not pay", "revive", Json::object(), BattleSideAnswers::NotEnoughGemsStatus},
        {"an item the player lacks", "stage_consume_item",
         {{"item_id", "item_lucky_ticket"}, {"in_battle_team", potionTeam}}, BattleSideAnswers::NoItemStatus},
        {"an item no slot holds", "stage_consume_item",
         {{"item_id", "item_potion"}, {"in_battle_team", Json::object()}}, BattleSideAnswers::NoSlotStatus},
        {"a slot without uses", "stage_consume_item",
         {{"item_id", "item_potion"},
          {"in_battle_team", {{"items", {{"0", "item_potion"}}}, {"item_num", {{"0", 0}}}}}},
         BattleSideAnswers::NoUsesStatus},
        {"the last potion used leaves the teams", "stage_consume_item",
         {{"item_id", "item_potion"}, {"in_battle_team", potionTeam}}, 0, "/num", 0, "/teams/0/items", Json::object()},
        {"a potion no more held", "stage_consume_item", {{"item_id", "item_potion"}, {"in_battle_team", potionTeam}},
         BattleSideAnswers::NoItemStatus},
        {"a kept campaign begin confirmed", "confirm_fight_begin",
         {{"fight_type", 1}, {"response_data", Json::object()}}, 0, "/fight_type", 1},
        {"the held titan's begin", "confirm_fight_begin",
         {{"fight_type", 2},
          {"response_data",
           {{"stage_id", testsupport::TitanAnswers::StageId}, {"modes_data_id", testsupport::TitanAnswers::ModesDataId}}}},
         0, "/fight_type", 2},
        {"a titan begin of another stage", "confirm_fight_begin",
         {{"fight_type", 2}, {"response_data", {{"stage_id", "stage_meadow"}, {"modes_data_id", "mode_meadow"}}}},
         BattleSideAnswers::UnknownTitanBeginStatus},
        {"a begin of no fight type", "confirm_fight_begin", {{"fight_type", 0}, {"response_data", Json::object()}},
         BattleSideAnswers::RefusedStatus},
        {"the team shared into the kingdom's chat", "share_team_info",
         {{"channel_type", "1"}, {"team_id", "0"}, {"arena_team_id", ""}, {"special_team_type", ""}}, 0,
         "/chat_info/team_info/teams/heroes", sharedHeroes},
        {"a team the player lacks", "share_team_info",
         {{"channel_type", "1"}, {"team_id", "9"}, {"arena_team_id", ""}, {"special_team_type", ""}},
         testsupport::ChatAnswers::NoSuchTeamStatus},
        {"a share into the world channel", "share_team_info",
         {{"channel_type", "0"}, {"team_id", "0"}, {"arena_team_id", ""}, {"special_team_type", ""}},
         testsupport::ChatAnswers::NoSuchTeamStatus},
        {"the challenge battle's season before its view end", "refresh_challenge_battle", Json::object(), 0,
         "/challenge_battle/id", "dev"},
        {"the season after it", "refresh_challenge_battle", {{"time", nextSeason + 3600}}, 0,
         "/challenge_battle/fight_begin_time", nextSeason},
        {"a due reward mail the server holds none of", "send_yield_mail", {{"base_ids", {"ym1"}}}, 0, "/mails",
         Json::object()},
        {"a main task the design lacks", "mission_collect", {{"mission_id", "task_none"}},
         MissionCollectCommand::MissingTaskCode},
        {"a difficulty the season does not list", "get_stage_mode_unlock_yield",
         {{"season_id", "1"}, {"stage_mode", "hard"}}, refused},
        {"a step of an event not held", "claim_schedule_active_reward", {{"id", "schedule_none"}, {"active_score", 0}},
         testsupport::ScheduledTaskAnswers::UnknownEventStatus},
        {"a step a Fixed event lacks", "claim_schedule_active_reward",
         {{"id", "schedule_harvest"}, {"active_score", 0}}, testsupport::ScheduledTaskAnswers::NotClaimableStatus},
        {"a login reward day collected", "get_login_reward", {{"index", 0}}, 0, "/yield_result",
         testsupport::SignAnswers::LoginRewardEntries(), "/login_rewards/0", 1},
        {"the day collected again", "get_login_reward", {{"index", 0}}, LoginRewardCommand::AlreadyCollected},
        {"a recharge goal not held", "claim_accrue_reward", {{"id", "accrue_none"}, {"index", 0}, {"is_all", true}},
         testsupport::ScheduledTaskAnswers::UnknownEventStatus},
    };
    // Checks inside the loop do not stop it, so one run reports all the failing cases. As the
    // state carries over, the first failure is the one to look at; later ones may only follow from
    // it.
    for (const Case& c : cases) {
        // Taken anew for each case, because the record moves on with every success.
        const Json before = Stored();
        const Json reply = Ask(c.name, c.members);
        // A reply without a status counts as 0, a success. The whole reply is printed on a
        // mismatch, since the code alone seldom tells why.
        EXPECT_EQ(reply.value("status", 0), c.status) << c.what << ": " << reply.dump();
        if (c.status != 0) {
            // Compares the entire record and not just the field the request was about, so a
            // refusal that had already taken gems, counted a use or added an empty entry before
            // turning the request down is caught.
            EXPECT_EQ(Stored(), before) << c.what << ": a refusal changes nothing";
            continue;
        }
        // A path that does not resolve gives the null default, so a missing member shows up as an
        // ordinary mismatch and the run goes on. Cases that pass nullptr as the path, such as the
        // appointments, are judged by the store alone.
        if (c.replied) EXPECT_EQ(reply.value(Json::json_pointer(c.replied), Json()), c.repliedValue) << c.what;
        // Reads the store again after the request, so it proves that the choice was kept and not
        // merely echoed in the reply.
        if (c.storedAt) EXPECT_EQ(Stored().value(Json::json_pointer(c.storedAt), Json()), c.storedValue) << c.what;
    }
    // What only the server keeps stays out of the login.
    const Json login = server.Answer({1, "login", Json{{"player_id", player}}, ++sequence})[1];
    // Cases above have stored a value under each of these four keys, so their absence from the
    // login means they were held back and not that they were never set.
    for (const char* kept : {"game_language", "gem_deal_holds", "gem_deal_hints", "daily_bonus_pop_ups"})
        EXPECT_FALSE(login["player"].contains(kept)) << kept;
    // The counterpart to the loop above: a kept value the login does hand over, still 7 after the
    // lower combo of 4 and the refused negative one.
    EXPECT_EQ(login["player"]["combo_highest"], 7);
}

// The exchange's selection lists the player's three- and four-star pieces: each one in the bag trades for a piece
// of the next star on its part, and a two-star piece is refused.
TEST_F(WireNamesTest, EveryPieceTheExchangeListsTradesForAPieceOfTheNextStarOnItsPart) {
    // Opens the exchange with base_id 0, the same id the trades below name. If it cannot be opened
    // there is nothing to trade on, so the test ends here.
    ASSERT_EQ(Ask("create_exchange_equipment_up", {{"base_id", "0"}}).value("status", 0), 0);
    // Read only after the exchange was created, so that the copy contains its entry and saving it
    // back does not wipe it out.
    Json held = Stored();
    // The loop sends all its trades to this one event, so the record gives it 20 to draw on before
    // the first of them.
    held["equipment_up_events"]["0"]["remain_times"] = 20;
    held["channel_gem"] = {{"free", 1000}};
    // Without this the server would go on with the record as it stood before the two changes.
    store->Save(player, held);
    // Finds a piece's design by its base id and gives null for an id the table lacks, which the
    // callers check for. The pointer leads into the loaded content and holds until TearDown.
    const auto design = [](const std::string& id) -> const GdsEquipment* {
        return OptionalRecord(GdsManager::IdEquipmentDictionary, id);
    };
    int traded = 0;
    // Walks the copy read at the start, not the live record. Trades can remove pieces from the
    // store without disturbing the loop, and the pieces they yield are not visited: a four-star
    // piece got for a three-star one is not traded on.
    for (const auto& [id, piece] : held["equipments"].items()) {
        const GdsEquipment* from = design(piece.value("base_id", std::string()));
        ASSERT_NE(from, nullptr) << id;
        // A piece with a hero_id is worn by a hero and not in the bag, so it is neither traded nor
        // expected to be refused.
        if (!piece.value("hero_id", std::string()).empty()) continue;
        const Json reply = Ask("exchange_equipment_up", {{"equip_id", id}, {"base_id", "0"}});
        // Stars 3 and 4 can be traded; 2 and below or 5 and above must bring a status other than
        // 0. The request is sent before this check, so the refusal is really tried and not
        // assumed.
        if (from->Star < 3 || from->Star > 4) {
            EXPECT_NE(reply.value("status", 0), 0) << id << " of " << from->Star << " stars is traded";
            continue;
        }
        ASSERT_EQ(reply.value("status", 0), 0) << id << ": " << reply.dump();
        // One piece in, one piece out. The line below takes the first entry, which exists only if
        // this holds.
        ASSERT_EQ(reply["equipments"].size(), 1u) << reply.dump();
        // The entry's value, not its key, is the base id that leads to the design.
        const GdsEquipment* to = design(reply["equipments"].begin().value().get<std::string>());
        ASSERT_NE(to, nullptr) << reply.dump();
        // A three-star piece must come back as four stars and a four-star one as five.
        EXPECT_EQ(to->Star, from->Star + 1) << id;
        EXPECT_EQ(to->EquipmentPartType, from->EquipmentPartType) << id;
        // The piece given up must be gone from the stored record, or the trade would have handed
        // out the new one for nothing.
        EXPECT_FALSE(Stored()["equipments"].contains(id)) << id;
        // Counts completed trades only; worn and refused pieces have left the loop by now.
        ++traded;
    }
    // Guards against an empty success: with no suitable pieces in the bag the loop would pass
    // without having traded anything.
    EXPECT_GE(traded, 6) << "the sample's bag pieces of three and four stars";
}

// Deletion is all or nothing, and the steps are ordered to show it: a mixed request is refused and
// the mail survives, the same mail then goes on its own, and a second attempt finds it no longer
// held.
TEST_F(WireNamesTest, AMailIsDeletedOnceAndADeletionNamingOneNotHeldDeletesNone) {
    const Json inbox = Ask("get_mail")["mails"];
    // The next line reads the first entry's key, which an empty inbox does not have.
    ASSERT_FALSE(inbox.empty());
    // The inbox is an object keyed by mail id, so the key is what a deletion has to name.
    const std::string held = inbox.begin().key();
    // The held mail comes first in the request. A server that deleted as it went along would have
    // removed it before meeting the unknown id.
    EXPECT_EQ(Ask("delete_mail", {{"mail_ids", {held, "none"}}}).value("status", 0),
              testsupport::MailAnswers::NotHeldStatus);
    // Asks the server for the inbox again, since the status alone would not reveal a partial
    // deletion.
    EXPECT_TRUE(Ask("get_mail")["mails"].contains(held));
    // A success names the deleted ids, here just the one, so the client can tell which mails to
    // drop.
    EXPECT_EQ(Ask("delete_mail", {{"mail_ids", {held}}})["mail_ids"], Json::array({held}));
    EXPECT_FALSE(Ask("get_mail")["mails"].contains(held));
    // The very request that worked two lines earlier is now refused, with the same code as an id
    // that was never held.
    EXPECT_EQ(Ask("delete_mail", {{"mail_ids", {held}}}).value("status", 0), testsupport::MailAnswers::NotHeldStatus);
}

}  // namespace
