// The player's small choices and checks sent by their own commands from the city of the running client, over
// the loopback socket to the development server's answers: each reply carries what the server kept and the
// command reads it without an error, or the server refuses with its code; the stored player keeps the change.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/flow/MaxComboNumCommand.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/mail/InboxDeleteCommand.h"
#include "features/shop/ads/ChangeAdViewFlagCommand.h"
#include "features/shop/fund/FundCommands.h"
#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/shop/package/ChoicePackageCommands.h"
#include "features/shop/package/OpenChoicePackageCommand.h"
#include "features/shop/store/UserBuyShopItemCommand.h"
#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"
#include "net/ChangeSettingCommand.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/KeptChoiceAnswers.h"
#include "testsupport/LogCapture.h"

namespace {

using Json = nlohmann::ordered_json;
using User = std::shared_ptr<UserData>;

// One row of the run's table. Rows are matched to outcomes by position, not by name, so the same
// name may appear twice, once for an accepted id and once for a refused one. The name has to equal
// the command's wire name, because a refusal's expected log line is built from it.
struct SentCase {
    const char* name;
    // Called only when the row's turn comes, inside the running city, so the command takes its
    // update time and ids from the logged-in user as earlier commands left it. Returning null ends
    // the run.
    std::function<std::shared_ptr<AbstractCommand>(const User&)> build;
    // 0: the command completes on the server's reply; else the server's refusal code.
    int32_t status = 0;
};

// What one command's run showed.
struct SentOutcome {
    // Set last, after the command has handled the reply. Either this or a failure code ends the
    // wait for a command.
    bool replied = false;
    // Also 0 when the reply has no status or could not be parsed, so it means something only
    // together with the other fields.
    int32_t status = 0;
    // Stays false for a reply of nothing but status and sequence_id.
    bool membersBesidesStatus = false;
    bool responded = false;  // the success event after the reply
    // Empty while no fail event was raised. A value without a reply means the command failed
    // before an answer came.
    std::optional<int32_t> failed;
    std::string errors;
};

// Built once and returned by reference, so the sending loop and the later checks walk the same
// rows in the same order.
const std::vector<SentCase>& SentCases() {
    static const std::vector<SentCase> cases = {
        {"change_setting",
         [](const User& u) { return std::make_shared<ChangeSettingCommand>(u->UpdateTime, u, "music", false); }},
        {"set_broadcast_switch",
         [](const User& u) { return std::make_shared<BroadcastIsCloseCommand>(u->UpdateTime, u, true); }},
        {"change_game_language",
         [](const User& u) { return std::make_shared<ChangeLanguageCommand>(u->UpdateTime, u, 2, 1); }},
        {"record_highest_combo", [](const User& u) { return std::make_shared<MaxComboNumCommand>(u->UpdateTime, u, 9); }},
        {"change_flag",
         [](const User& u) {
             std::vector<std::string> ids;
             // One hero is enough, and exactly one is expected by the stored count at the end.
             // With a null or empty dictionary the command is still built, with no ids.
             if (u->HeroDictionary && !u->HeroDictionary->empty()) ids.push_back(u->HeroDictionary->begin()->first);
             return std::make_shared<ChangeFlagCommand>(u->UpdateTime, u, ids, BagRedPointTypeEnum::Hero, 0, false);
         }},
        {"change_ad_view_flag",
         [](const User& u) {
             return std::make_shared<ChangeAdViewFlagCommand>(u->UpdateTime, u, AdViewTypeEnum::Ad_Tower, true);
         }},
        {"change_channel",
         [](const User&) -> std::shared_ptr<AbstractCommand> {
             // Chat data is held apart from the user and has its own update time. The lambda
             // spells out its return type because a null and a concrete command pointer would not
             // deduce to one type.
             const std::shared_ptr<ChatData> chat = UserDataUpdateManager::ChatDataInstance;
             if (!chat) return nullptr;
             return std::make_shared<ChangeChatChannelCommand>(chat->UpdateTime, chat, GdsEnumChatChannel::Kingdom);
         }},
        {"read_alliance_statement",
         [](const User& u) { return std::make_shared<ReadAllianceStatementCommand>(u->UpdateTime, u); }},
        {"set_gem_deal_hold",
         [](const User& u) {
             Dict<std::string> ids;
             ids.insert_or_assign("set1", "deal1");
             return std::make_shared<SetGemDealHoldCommand>(u->UpdateTime, u, ids);
         }},
        {"set_gem_deal_set_hint",
         [](const User& u) {
             Dict<std::string> ids;
             ids.insert_or_assign("set1", "deal1");
             return std::make_shared<GemDealRedPointCommand>(u->UpdateTime, u, ids);
         }},
        {"check_show_choice_package",
         [](const User& u) { return std::make_shared<OpenChoicePackageCommand>(u->UpdateTime, u, "cp_starter_choice"); }},
        {"check_choice_package_popup",
         [](const User& u) {
             return std::make_shared<ChoicePackagePopupViewCommand>(u->UpdateTime, u, "cp_starter_choice");
         }},
        {"check_choice_package_status",
         [](const User& u) {
             return std::make_shared<CheckChoicePackageCommand>(u->UpdateTime, u, "cp_starter_choice", "sku", "0");
         }},
        {"check_choice_package_status",
         [](const User& u) { return std::make_shared<CheckChoicePackageCommand>(u->UpdateTime, u, "cp_none", "sku", "0"); },
         testsupport::KeptChoiceAnswers::RefusedStatus},
        {"check_fund_status", [](const User& u) { return std::make_shared<CheckChargeFundCommand>(u->UpdateTime, u, "1"); }},
        {"check_fund_status",
         [](const User& u) { return std::make_shared<CheckChargeFundCommand>(u->UpdateTime, u, "fund_none"); },
         testsupport::KeptChoiceAnswers::RefusedStatus},
        {"buy_shop_item",
         [](const User& u) { return std::make_shared<UserBuyShopItemCommand>(u->UpdateTime, u, "xg_potion_pack", 1); }},
        {"refresh_bp_task_new_day",
         [](const User& u) { return std::make_shared<BattlePassRefreshNewDayCommand>(u->UpdateTime, u, 2); }},
        {"show_accrue_reward",
         [](const User& u) { return std::make_shared<ScheduledTaskGetAccrueRewardCommand>(u->UpdateTime, u); }},
        {"kingdom_boss_client_close",
         [](const User& u) { return std::make_shared<WorldBossViewCloseCommand>(u->UpdateTime, u); }},
        {"delete_mail",
         [](const User& u) {
             std::vector<std::string> ids;
             // Takes the first mail of the inbox; an empty inbox still sends the command, with an
             // empty list.
             if (!u->MailDictionary.empty()) ids.push_back(u->MailDictionary.begin()->first);
             return std::make_shared<InboxDeleteCommand>(u->UpdateTime, u, ids);
         }},
    };
    return cases;
}

class WireSessionTest : public startuptest::SessionServerRun {};

TEST_F(WireSessionTest, EachCommandReadsItsAnswerOrItsRefusalOverTheLoopbackSession) {
    // These live outside the hook because it fills them while the client runs and the checks read
    // them after the run has returned.
    std::vector<SentOutcome> outcomes;
    std::string failed, player;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        testsupport::LogCapture log;
        // Each reply of the command being run, taken after the command has read it.
        const AbstractCommand* running = nullptr;
        SentOutcome* outcome = nullptr;
        // Kept so that the wrapper can pass each request on, and so that it can be put back before
        // the locals the wrapper refers to go away.
        const AbstractCommand::ClientRequestMethod inner = AbstractCommand::RequestMethod;
        AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& command,
                                             AbstractCommand::ResponseCallback callback) {
            inner(command, [&, raw = command.get(), callback](std::string_view reply) {
                // The command reads the reply first. Once the reply is marked as seen, whatever it
                // logged or raised while reading is already recorded.
                if (callback) callback(reply);
                // Replies to other requests of the client still reach their own callbacks but are
                // not recorded. The raw pointer serves only to compare identity.
                if (raw != running || !outcome) return;
                const Json parsed = Json::parse(reply, nullptr, false);
                // A reply is expected as a two-element array with its object second. Unparsable
                // text or another shape becomes an empty object, which gives status 0 but no
                // members, so an accepted row still fails its check.
                const Json object = parsed.is_array() && parsed.size() == 2 ? parsed[1] : Json::object();
                outcome->status = object.value("status", 0);
                for (const auto& [key, value] : object.items())
                    if (key != "status" && key != "sequence_id") outcome->membersBesidesStatus = true;
                outcome->replied = true;
            });
        };
        auto succeeded = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // Success events of other kinds or from other commands do not count as the answer.
                if (&command == running && outcome && kind == AbstractCommand::CommandExecuteEnum::Response)
                    outcome->responded = true;
            });
        auto refused = AbstractCommand::ExecuteFailEvent.Subscribe(
            [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
                if (&command == running && outcome) outcome->failed = code;
            });
        // Noted while the user data is at hand, to load the same player from the store after the
        // run.
        player = UserDataUpdateManager::UserDataInstance->Id;
        for (const SentCase& c : SentCases()) {
            outcomes.emplace_back();
            // Taken anew for each row, since growing the vector may move its elements.
            outcome = &outcomes.back();
            const std::shared_ptr<AbstractCommand> command = c.build(UserDataUpdateManager::UserDataInstance);
            // The outcome was added before this break, so a stop at the seventh row leaves seven
            // outcomes. A stop at the last row leaves a full count, and the check for a reply
            // catches that one.
            if (!command) break;
            // Drops earlier lines so that errors collected below belong to this command.
            log.Clear();
            // Set before executing, so that an event raised during the call itself is matched too.
            running = command.get();
            command->Execute();
            if (!city.Until([&] { return outcome->replied || outcome->failed.has_value(); })) break;
            for (const testsupport::LogCapture::Entry& entry : log.Entries())
                if (entry.level == engine::LogLevel::Error) outcome->errors += entry.text + "\n";
        }
        // From here on the handlers record nothing.
        running = nullptr;
        outcome = nullptr;
        AbstractCommand::RequestMethod = inner;
        failed = city.failed;
        return 0;
    };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    ASSERT_EQ(outcomes.size(), SentCases().size()) << failed;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const SentCase& c = SentCases()[i];
        const SentOutcome& o = outcomes[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(o.replied) << "sent and answered; failed locally with " << o.failed.value_or(0);
        EXPECT_EQ(o.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(o.errors, "");
            EXPECT_TRUE(o.membersBesidesStatus) << "the reply carries what the server kept";
            // The dereference is evaluated only when the expectation fails, which is when a code
            // is present.
            EXPECT_FALSE(o.failed.has_value()) << *o.failed;
            // The banner's switch raises no event of its own on its reply.
            if (std::string(c.name) != BroadcastIsCloseCommand::WireName) EXPECT_TRUE(o.responded);
        } else {
            // An empty optional equals no code, so a refusal without a fail event fails here.
            EXPECT_EQ(o.failed, c.status);
            // The one line the client logs for a refusal: the code and the wire name.
            EXPECT_EQ(o.errors, "有错误码:" + std::to_string(c.status) + ",协议名:" + c.name + "\n");
        }
    }
    // The stored player keeps what the commands changed.
    const Json stored = *store->Load(player);
    EXPECT_EQ(stored["setting"]["music"], false);
    EXPECT_EQ(stored["broadcast_is_close"], true);
    EXPECT_EQ(stored["combo_highest"], 9);
    EXPECT_EQ(stored["chat_channel_type"], 1);
    EXPECT_EQ(stored["read_alliance_statement"], true);
    EXPECT_EQ(stored["choice_packages"]["cp_starter_choice"]["popup_times"], 1);
    EXPECT_EQ(stored["ad_views"]["0"]["show_flag"], true);
    int seen = 0;
    // A hero without a flag counts as 1, not seen: flags of 0, 1 and none add up to one.
    for (const auto& [id, hero] : stored["heroes"].items()) seen += hero.value("flag", 1) == 0 ? 1 : 0;
    EXPECT_EQ(seen, 1) << "one hero marked seen";
}

}  // namespace
