/*
 * Checks the inbox commands on their own, without a server: what they send, how they change the
 * player's mails and which events they raise. Commands come from the catalogue's Create, and while
 * no server address is set, Execute is answered by a local reply; a server's answer is played by
 * handing its text to ResponseProcess. The catalogue's Build is the other way in, from a request's
 * parameters, and is checked with good and malformed input. Catalogue and events are static, so
 * the fixture clears them before registering and again after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/mail/GetMailCommand.h"
#include "features/mail/InboxYieldCommand.h"
#include "features/mail/MailCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/Mails.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

using testsupport::HeldMail;

class MailCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        RegisterMailCommands();
        // The handlers capture the fixture, so they must be gone before it is destroyed, which is
        // up to the reset in TearDown.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            if (kind != Kind::Response) return;
            auto mails = info.As<Dict<ProtocolMail>>();
            // 999 marks a response that carried no mail dictionary, which keeps it apart from a
            // reply with an empty one, recorded as 0.
            received.push_back(mails ? mails->size() : size_t{999});
        });
        AbstractCommand::ExecuteFailEvent.Add(
            [this](AbstractCommand&, Kind, int32_t code) { failures.push_back(code); });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        user->MailDictionary.insert_or_assign("local", HeldMail("local"));
        // "m1" is held as read while kTwoMails brings it unread, so a test can tell whether a
        // received mail replaced the held one. "local" appears in no reply and shows whether the
        // inbox was replaced or added to.
        user->MailDictionary.insert_or_assign("m1", HeldMail("m1", 0, true));
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
    }

    // Takes the mails as raw JSON text, so they must not be quoted: Reply("get_mail", "{}") gives
    // ["get_mail",{"status":0,"mails":{}}].
    static std::string Reply(const std::string& name, const std::string& mails) {
        return R"([")" + name + R"(",{"status":0,"mails":)" + mails + "}]";
    }

    std::shared_ptr<UserData> user;
    std::vector<size_t> received;
    std::vector<int32_t> failures;
};

const char* const kTwoMails = R"({"m1": {"id": "m1", "time": 50, "end_time": 9000, "is_read": false,
    "sender": {"1": "GM"}, "title_i18n": "mail_title", "rewards": [[0, 0, ["u", ["p-food", 5]]]],
    "go_now": "[\"Shop\", \"1\"]", "collect_cd": 3}, "m2": {"id": "m2", "receive_reward_version_min": "1.9"}})";

}  // namespace

TEST_F(MailCommandsTest, GetMailReplacesTheWholeInbox) {
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("get_mail", 100, user);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->RequestData(), Json::parse(R"(["get_mail", {"time": 100, "player_id": "p1"}])"));
    EXPECT_FALSE(command->NeedStash());
    // Creating by name and finding a row are separate: get_mail can be created with its arguments,
    // yet has no row to rebuild it from.
    EXPECT_EQ(CommandCatalogue::Find("get_mail"), nullptr) << "never rebuilt from a stash line or a push";
    command->Execute();  // no server address: answered by its local reply, which lists no mails
    EXPECT_TRUE(user->MailDictionary.empty());

    user->MailDictionary.insert_or_assign("local", HeldMail("local"));
    command->ResponseProcess(Reply("get_mail", kTwoMails));
    ASSERT_EQ(user->MailDictionary.size(), 2u) << "the mail held only here is gone";
    const ProtocolMail& m1 = user->MailDictionary.at("m1");
    EXPECT_EQ(std::make_tuple(m1.CreateTime, m1.EndTime, m1.IsRead, m1.CollectCd), std::make_tuple(50, 9000, false, 3));
    EXPECT_EQ(m1.MailSender->at("1"), "GM");
    EXPECT_EQ(m1.MailTitleI18N, "mail_title");
    EXPECT_EQ(m1._goNow, R"(["Shop", "1"])");
    EXPECT_EQ(m1._rewards.size(), 1u);
    EXPECT_EQ(user->MailDictionary.at("m2").ReceiveRewardVersionMin, "1.9");
    EXPECT_EQ(received, (std::vector<size_t>{0, 2}));

    // A mail that does not read is a failed reply; the inbox stays.
    command->ResponseProcess(Reply("get_mail", R"({"m3": {"end_time": "soon"}})"));
    // The unreadable end_time fails the reply as a whole with code -1 and leaves the inbox as it
    // was: m1 and m2 stay, m3 is not added.
    EXPECT_EQ(failures, std::vector<int32_t>{-1});
    EXPECT_EQ(user->MailDictionary.size(), 2u);
}

TEST_F(MailCommandsTest, SendYieldMailMarksItsIdsAtOnceAndAddsTheMailsItReceives) {
    user->SentYieldMails.emplace();
    // The 7 differs from the 1 that a newly sent id gets, so an overwritten entry would show. The
    // request still lists "y0" with the new ids.
    user->SentYieldMails->insert_or_assign("y0", 7);
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(
        "send_yield_mail", 100, user, std::vector<std::string>{"y0", "y1", "y2"});
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->RequestData(),
              Json::parse(R"(["send_yield_mail", {"time": 100, "player_id": "p1", "base_ids": ["y0", "y1", "y2"]}])"));
    EXPECT_FALSE(command->NeedStash());
    command->Execute();
    EXPECT_EQ(*user->SentYieldMails, (Dict<int32_t>{{"y0", 7}, {"y1", 1}, {"y2", 1}})) << "a held id keeps its entry";
    EXPECT_EQ(user->MailDictionary.size(), 2u) << "the local reply lists no mails";

    command->ResponseProcess(Reply("send_yield_mail", kTwoMails));
    EXPECT_EQ(user->MailDictionary.size(), 3u);
    EXPECT_TRUE(user->MailDictionary.contains("local")) << "added to, not replaced";
    EXPECT_FALSE(user->MailDictionary.at("m1").IsRead) << "the received mail replaces the held one";
    EXPECT_EQ(received, (std::vector<size_t>{0, 2}));

    // The catalogue rebuilds it from a request's "base_ids".
    const CommandRow* row = CommandCatalogue::Find("send_yield_mail");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Stashed);
    auto rebuilt = CommandCatalogue::Build("send_yield_mail", 100, user, Json::parse(R"({"base_ids": ["a", "b"]})"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->RequestData()[1]["base_ids"], Json::parse(R"(["a", "b"])"));
    for (const char* bad : {R"({})", R"({"base_ids": "a"})", R"({"base_ids": [1]})"})
        EXPECT_EQ(CommandCatalogue::Build("send_yield_mail", 100, user, Json::parse(bad)), nullptr) << bad;
}

// One bad mail must leave the others in the list unchanged. Deleting local and gone fails with
// 1800 and local stays; reading local and m1 fails with 1801, as m1 is already read, and local
// stays unread. The two differ on ids that are not held: delete refuses them, read skips them.
TEST_F(MailCommandsTest, DeleteAndReadRefuseAWholeListForOneBadMail) {
    user->MailDictionary.insert_or_assign("m2", HeldMail("m2"));
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        int32_t code;
        std::vector<std::string> heldAfter;
        std::vector<std::string> readAfter;
    };
    const Case cases[] = {
        {"delete_mail", {"local", "gone"}, 1800, {"local", "m1", "m2"}, {"m1"}},
        {"delete_mail", {"local", "m1"}, 0, {"m2"}, {}},
        {"read_mail", {"local", "m1"}, 1801, {"local", "m1", "m2"}, {"m1"}},
        {"read_mail", {"gone", "other"}, 0, {"local", "m1", "m2"}, {"m1"}},  // ids not held are skipped
        {"read_mail", {"gone", "local", "m2"}, 0, {"local", "m1", "m2"}, {"local", "m1", "m2"}},
    };
    for (const Case& c : cases) {
        // Each case starts from its own player with a copy of the same mails, so a deletion in one
        // case is not seen by the next.
        auto fresh = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        fresh->MailDictionary = user->MailDictionary;
        std::shared_ptr<std::vector<std::string>> changed;
        // The handler writes to a variable of this loop pass, so it is removed before the pass
        // ends. It listens for the local check because that is where the list is reported; the
        // fixture's own handler ignores that kind.
        const auto token =
            AbstractCommand::ExecuteSuccessEvent.Add([&](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
                if (kind == Kind::LocalCheckSuccess) changed = info.As<std::vector<std::string>>();
            });
        failures.clear();
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(c.name, 100,
                                                                                                          fresh, c.ids);
        ASSERT_NE(command, nullptr) << c.name;
        EXPECT_TRUE(command->NeedStash()) << c.name;
        command->Execute();
        AbstractCommand::ExecuteSuccessEvent.Remove(token);
        EXPECT_EQ(failures, c.code ? std::vector<int32_t>{c.code} : std::vector<int32_t>{}) << c.name;
        std::vector<std::string> held, read;
        for (const auto& [id, mail] : fresh->MailDictionary) {
            held.push_back(id);
            if (mail.IsRead) read.push_back(id);
        }
        EXPECT_EQ(held, c.heldAfter) << c.name << " " << c.ids.size();
        EXPECT_EQ(read, c.readAfter) << c.name << " " << c.ids.size();
        if (c.code == 0) {
            ASSERT_NE(changed, nullptr) << c.name;
            EXPECT_EQ(*changed, c.ids) << "the change information is the list";
        }
    }
}

TEST_F(MailCommandsTest, DeleteAndReadAreStashedAndRebuiltFromTheirMailIds) {
    for (const char* name : {"delete_mail", "read_mail"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(row->Stashed);
        EXPECT_FALSE(row->Automatic);
        auto rebuilt = CommandCatalogue::Build(name, 100, user, Json::parse(R"({"mail_ids": ["local"]})"));
        ASSERT_NE(rebuilt, nullptr) << name;
        EXPECT_EQ(rebuilt->RequestData(),
                  Json::parse(R"([")" + std::string(name) +
                              R"(", {"time": 100, "player_id": "p1", "mail_ids": ["local"]}])"));
        // Rebuilding refuses a missing list, a single string and a list with a non-string entry by
        // returning null, so no command with an empty or partial list comes out of such
        // parameters.
        for (const char* bad : {R"({})", R"({"mail_ids": "local"})", R"({"mail_ids": [3]})"})
            EXPECT_EQ(CommandCatalogue::Build(name, 100, user, Json::parse(bad)), nullptr) << name << bad;
    }
}

TEST_F(MailCommandsTest, CreatePopupMailAsksWithoutLocalChangeAndIsNeverRebuilt) {
    auto command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("create_popup_mail", 100, user, "pm1");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->RequestData(),
              Json::parse(R"(["create_popup_mail", {"time": 100, "player_id": "p1", "mail_id": "pm1"}])"));
    EXPECT_FALSE(command->NeedStash());
    const CommandRow* row = CommandCatalogue::Find("create_popup_mail");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Stashed || row->Pushable || row->Automatic);
    EXPECT_EQ(CommandCatalogue::Build("create_popup_mail", 100, user, Json::parse(R"({"mail_id": "pm1"})")), nullptr);

    // Sent to a server that does not answer here: the local change alone.
    AbstractUserCommand::ServerIp = "127.0.0.1";
    // With a server address set, Execute no longer takes the local reply, and nothing answers in
    // this test. The whole player is compared as text, so a change to any field in that text would
    // show.
    const std::string before = user->ToString();
    command->Execute();
    EXPECT_EQ(user->ToString(), before);
    EXPECT_TRUE(failures.empty());
    // The address is static; left in place it would stop later tests from getting their local
    // replies.
    AbstractUserCommand::ResetStaticFields();
}
