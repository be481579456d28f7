/*
 * Runs the account commands against a transport that the test answers by hand. The fixture sets a
 * server address so that Execute hands each command to the request method, which keeps the request
 * and its callback until Reply passes JSON text to that callback. Successes and failures are
 * logged in one list, so a test can check their order across several commands. The cases cover the
 * request text, the local check for an already bound provider, what a reply changes in the
 * account, and commands rebuilt from stashed parameters.
 */
#include "net/AccountCommands.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "player/AccountData.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// Holds one unanswered request at a time: a second send before Reply replaces the stored callback.
// The static handlers capture the fixture itself, so they must be removed before it is destroyed.
class AccountCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without an address the commands would answer themselves and nothing would reach the
        // request method below.
        AbstractUserCommand::ServerIp = "game";
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData());
            pending = std::move(callback);
        };
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            // Every success kind other than Response is logged as local, so a command that is sent
            // and accepted leaves "local" and then "response".
            events.push_back(kind == Kind::Response ? "response" : "local");
            lastInfo = info;
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind kind, int32_t code) {
            // The prefix tells a rejection by the server from a failed local check, as in "server
            // 5" against "local 1".
            events.push_back((kind == Kind::Server ? "server " : "local ") + std::to_string(code));
        });
    }
    // Runs before the fixture's members are destroyed, while the handlers' captured pointer is
    // still valid.
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    // Answers the last sent request.
    void Reply(const std::string& text) {
        // The callback is taken out before it runs, so a request sent from inside it can store its
        // own callback without having it cleared afterwards. Clearing the slot also makes a second
        // Reply to the same request fail.
        auto callback = std::move(pending);
        pending = nullptr;
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(callback);
        callback(text);
    }

    std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
    std::shared_ptr<AccountData> account = std::make_shared<AccountData>("acc");
    std::vector<Json> sent;
    std::vector<std::string> events;
    // Overwritten by every success, local ones included, so it holds the reply's result only once
    // Reply has run.
    CommandChangeInfo lastInfo;
    AbstractCommand::ResponseCallback pending;
};

}  // namespace

TEST_F(AccountCommandsTest, RequestsCarryTheCommonParametersAndTheirOwnKeys) {
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        const char* request;
        bool stashed;
    };
    // The texts fix the key order too. The Facebook request carries only the token, not the id or
    // the name. An empty check flag is left out of its request, while an empty record id is still
    // sent. The revoke request puts the token before the Apple id, although the constructor takes
    // them the other way round.
    const Case cases[] = {
        {std::make_shared<AfCheckCommand>(100, user), R"(["check_af",{"time":100,"player_id":"p1"}])", false},
        {std::make_shared<BindAppleIdCommand>(100, user, account, "ap", "at"),
         R"(["bind_apple_id",{"time":100,"player_id":"p1","apple_id":"ap","apple_id_token":"at"}])", false},
        {std::make_shared<BindFBCommand>(100, user, account, "fb", "Ann", "tk"),
         R"(["bind_fb_id",{"time":100,"player_id":"p1","token":"tk"}])", false},
        {std::make_shared<BindGPCommand>(100, user, account, "a@b", "auth", "flag"),
         R"(["bind_gpgs_email",{"time":100,"player_id":"p1","gpgs_email":"a@b","server_auth_code":"auth","check_flag":"flag"}])",
         false},
        {std::make_shared<BindGPCommand>(100, user, account, "a@b", "auth", ""),
         R"(["bind_gpgs_email",{"time":100,"player_id":"p1","gpgs_email":"a@b","server_auth_code":"auth"}])", false},
        {std::make_shared<PlayerAgreeTosCommand>(100, user, account), R"(["set_tos",{"time":100,"player_id":"p1"}])",
         false},
        {std::make_shared<RecentActivityCommand>("", 100, user),
         R"(["get_recent_records",{"time":100,"player_id":"p1","record_id":""}])", false},
        {std::make_shared<RevokeAccountCommand>(100, user, "ap", "tk", "ac"),
         R"(["revoke_account",{"time":100,"player_id":"p1","apple_id_token":"tk","apple_id":"ap","auth_code":"ac"}])",
         true},
        {std::make_shared<SetPushNotificationCommand>(100, user, "tok", "dev"),
         R"(["set_push_notification_token",{"time":100,"player_id":"p1","token":"tok","device_id":"dev"}])", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command->RequestData().dump(), c.request);
        EXPECT_EQ(c.command->NeedStash(), c.stashed) << c.request;
    }
    // Kept out of the table because building its request throws; only its construction works.
    RequestPhoneVerifyCode phone(100, user, "123");
    EXPECT_THROW(phone.RequestData(), NotImplementedException);
}

TEST_F(AccountCommandsTest, ABoundProviderFailsLocallyAndAServerRejectionKeepsTheAccount) {
    // Each call makes a new command, so any state carried from one attempt to the next lives in
    // the shared account.
    auto bind = [&] { std::make_shared<BindFBCommand>(100, user, account, "fb", "Ann", "tk")->Execute(); };
    bind();
    ASSERT_EQ(sent.size(), 1u);
    // A status other than 0 counts as a rejection, and its number becomes the failure code.
    Reply(R"(["bind_fb_id",{"status":5}])");
    EXPECT_EQ(account->FbId, "");
    bind();
    ASSERT_EQ(sent.size(), 2u) << "checked again after the rejection";
    Reply(R"(["bind_fb_id",{"status":0}])");
    EXPECT_EQ(account->FbId, "fb");
    EXPECT_EQ(account->FbName, "Ann");
    // The account now has an id, so the local check fails with code 1 and the request method is
    // not called.
    bind();
    EXPECT_EQ(sent.size(), 2u) << "nothing is sent for a bound account";
    // The first attempt gives "local" and "server 5", the second "local" and "response", and the
    // third stops at "local 1".
    EXPECT_EQ(events, (std::vector<std::string>{"local", "server 5", "local", "response", "local 1"}));

    struct Case {
        std::shared_ptr<AbstractCommand> command;
        // Fills in the provider's id after the command has been built, which shows that the check
        // reads the account when asked and not in the constructor.
        std::function<void()> bindAccount;
        int32_t code;
    };
    // The same situation has a different code per provider: 1 for the Google account and 1202 for
    // the Apple one.
    const Case cases[] = {
        {std::make_shared<BindGPCommand>(100, user, account, "a@b", "auth", ""), [&] { account->GEmail = "x"; }, 1},
        {std::make_shared<BindAppleIdCommand>(100, user, account, "ap", "at"), [&] { account->AppleId = "x"; }, 1202},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command->GetResultCode(), 0);
        c.bindAccount();
        EXPECT_EQ(c.command->GetResultCode(), c.code);
    }
}

TEST_F(AccountCommandsTest, RepliesUpdateTheAccountAfterTheSuccessEvent) {
    std::vector<std::string> seen;
    // Notes the account as a handler of the response event sees it, before the command has written
    // the reply's effect.
    AbstractCommand::ExecuteSuccessEvent.Add([&](AbstractCommand&, Kind kind, const CommandChangeInfo&) {
        if (kind == Kind::Response) seen.push_back(account->GEmail + "|" + (account->Tos ? "tos" : "-"));
    });
    std::make_shared<BindGPCommand>(100, user, account, "a@b", "auth", "")->Execute();
    Reply(R"(["bind_gpgs_email",{"status":0}])");
    std::make_shared<PlayerAgreeTosCommand>(100, user, account)->Execute();
    Reply(R"(["set_tos",{"status":0}])");
    std::make_shared<BindAppleIdCommand>(100, user, account, "ap", "at")->Execute();
    Reply(R"(["bind_apple_id",{"status":0}])");
    // Each entry lacks the change of its own command and shows those of the earlier ones: the
    // email appears at the second response and the terms flag at the third.
    EXPECT_EQ(seen, (std::vector<std::string>{"|-", "a@b|-", "a@b|tos"}));
    EXPECT_TRUE(account->Tos);
    EXPECT_EQ(account->AppleId, "ap");

    std::make_shared<AfCheckCommand>(100, user)->Execute();
    Reply(R"(["check_af",{"status":0,"should_send":true,"login_days_after_register":3}])");
    // The reply's values travel in the change info as a typed result, which has to be asked for by
    // its exact type.
    auto af = lastInfo.As<AfCheckCommand::Result>();
    ASSERT_TRUE(af);
    EXPECT_TRUE(af->ShouldSend);
    EXPECT_EQ(af->LoginDaysAfterRegister, 3);

    // The reply mixes two records with a bare 7. The first record has arrays for its sides, and
    // the second has full objects with some unusable entries among them.
    std::make_shared<RecentActivityCommand>("r0", 100, user)->Execute();
    Reply(
        R"(["get_recent_records",{"status":0,"records":[{"id":"r1","action":"buy","time":5,"gain":[1],"consume":[]},7,)"
        R"({"id":"r2","action":"forge","time":6,"gain":{"I18n":"g","yield_result":[["u",["p-food",3]]],)"
        R"("heroes":[{"id":"h1","level":4,"ascension_level":2,"skill_level":3},5],"troops":[{"id":"t1","level":2}],)"
        R"("equipments":["e1",{"id":"e2"}]},"consume":{"I18n":"c","yield_result":"oops"}}]}])");
    auto records = lastInfo.As<RecentActivityCommand::Records>();
    ASSERT_TRUE(records);
    // The 7 between the records is skipped without failing the rest of the list.
    ASSERT_EQ(records->size(), 2u);
    const RecentActivityItemData& bare = (*records)[0];
    EXPECT_EQ(bare.Id, "r1");
    EXPECT_EQ(bare.Action, "buy");
    EXPECT_EQ(bare.Showtime, 5);
    // Sides that are not objects read as empty sides.
    for (const RecentActivityItems* side : {static_cast<const RecentActivityItems*>(&bare.RecentActivityGain),
                                            static_cast<const RecentActivityItems*>(&bare.Consume)}) {
        // The default is an empty array and not null, so code that walks the rewards needs no
        // separate case.
        EXPECT_EQ(side->YieldData, Json::array());
        EXPECT_TRUE(side->GainHero.empty() && side->GainTroop.empty() && side->GainEquipment.empty());
    }
    EXPECT_EQ(bare.RecentActivityGain.GainName, "");
    const RecentActivityItemData& full = (*records)[1];
    EXPECT_EQ(full.RecentActivityGain.GainName, "g");
    EXPECT_EQ(full.RecentActivityGain.YieldData.dump(), R"([["u",["p-food",3]]])");
    ASSERT_EQ(full.RecentActivityGain.GainHero.size(), 1u) << "an entry that is not an object is left out";
    const HeroRecentActivityData& hero = full.RecentActivityGain.GainHero[0];
    EXPECT_EQ(std::tie(hero.HeroId, hero.HeroLevel, hero.AscensionLevel, hero.SkillLevel),
              std::make_tuple(std::string("h1"), 4, 2, 3));
    ASSERT_EQ(full.RecentActivityGain.GainTroop.size(), 1u);
    EXPECT_EQ(full.RecentActivityGain.GainTroop[0].TroopId, "t1");
    EXPECT_EQ(full.RecentActivityGain.GainTroop[0].TroopLevel, 2);
    // An equipment entry may be the id itself or an object holding it; both forms end up as plain
    // ids, in the reply's order.
    EXPECT_EQ(full.RecentActivityGain.GainEquipment, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(full.Consume.ConsumeDataName, "c");
    EXPECT_EQ(full.Consume.YieldData, Json::array()) << "a reward list that is not an array";
}

TEST_F(AccountCommandsTest, TheStashedCommandsAreRebuiltFromTheirStashedRequests) {
    RegisterNetCommands();
    // The time argument is 1 but the stashed parameters say 7, and the rebuilt request carries 7.
    // The three missing credentials are sent as null and do not stop the build.
    auto revoke = CommandCatalogue::Build("revoke_account", 1, user, Json::parse(R"({"time": 7, "player_id": "p1"})"));
    ASSERT_TRUE(revoke);
    EXPECT_EQ(
        revoke->RequestData().dump(),
        R"(["revoke_account",{"time":7,"player_id":"p1","apple_id_token":null,"apple_id":null,"auth_code":null}])");
    auto token = CommandCatalogue::Build("set_push_notification_token", 9, user,
                                         Json::parse(R"({"time": 9, "token": "tok", "device_id": "dev"})"));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->RequestData().dump(),
              R"(["set_push_notification_token",{"time":9,"player_id":"p1","token":"tok","device_id":"dev"}])");
    // Here the token and the device id are required: without them the builder returns null, unlike
    // the revoke command above.
    EXPECT_FALSE(CommandCatalogue::Build("set_push_notification_token", 9, user, Json::parse(R"({"time": 9})")));
}
