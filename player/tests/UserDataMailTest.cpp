/*
 * Checks the player's inbox at second 100: which mails are shown, can be claimed or can be
 * removed, and what claiming, reading and deleting do to them. The fixture tests start from the
 * same six held mails, whose creation time, end time, collected flag and minimum version put them
 * on different sides of those rules. The command test registers the mail commands and listens to a
 * static success event, so teardown resets that shared state. A separate test without the fixture
 * covers how one mail parses and keeps its rewards and jump target.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/mail/MailCommands.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/Mails.h"

namespace {

using Json = nlohmann::ordered_json;
using Ids = std::vector<std::string>;

ProtocolMail Mail(const std::string& id, int32_t created, int64_t endTime, bool collected = false,
                  const std::string& minVersion = "") {
    ProtocolMail mail = testsupport::HeldMail(id, endTime);
    mail.CreateTime = created;
    mail.IsCollected = collected;
    mail.ReceiveRewardVersionMin = minVersion;
    return mail;
}

class UserDataMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        // Insertion order matters: the claimable and removable lists are expected in it, and it
        // breaks the tie between "new" and "versioned", both created at 40.
        for (const ProtocolMail& mail :
             {Mail("old", 10, 500), Mail("ends_now", 30, 100), Mail("new", 40, 500), Mail("collected", 20, 500, true),
              Mail("versioned", 40, 500, false, "1.9"), Mail("expired_collected", 5, 50, true)})
            user->MailDictionary.insert_or_assign(mail.MailId, mail);
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(UserDataMailTest, TheInboxSetsOfShownClaimableAndRemovableMails) {
    EXPECT_FALSE(UserData::IsTheMailEnableShow(100, user->MailDictionary.at("ends_now")));
    EXPECT_TRUE(UserData::IsTheMailEnableShow(99, user->MailDictionary.at("ends_now")));
    EXPECT_EQ(user->GetEnableShowMail(100), (Ids{"new", "versioned", "collected", "old"}))
        << "newest first, equal times in inbox order";
    // "versioned" differs from "new" only in its id and its minimum version of 1.9, and that
    // version keeps it out of the claimable list although it is shown.
    EXPECT_EQ(user->GetEnableGainMailIds(100), (Ids{"old", "new"}));
    // Expiry or collection is enough by itself: "ends_now" was not collected, and "collected" runs
    // until 500.
    EXPECT_EQ(user->GetEnableRemoveMailIds(100), (Ids{"ends_now", "collected", "expired_collected"}));
}

TEST_F(UserDataMailTest, AClaimMarksTheHeldMailsReadAndCollected) {
    // An id that is not held is skipped and adds no entry, so the size stays at 6.
    user->UpdateMailGainState({"old", "missing"});
    const ProtocolMail& old = user->MailDictionary.at("old");
    EXPECT_TRUE(old.IsRead && old.IsCollected);
    EXPECT_FALSE(user->MailDictionary.at("new").IsCollected);
    EXPECT_EQ(user->MailDictionary.size(), 6u);
}

TEST_F(UserDataMailTest, TheInboxOperationsRunTheDeleteAndReadCommands) {
    RegisterMailCommands();
    std::vector<Json> sent;
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) sent.push_back(command.RequestData());
        });
    user->ExecuteReadCommand(100, {"old"});
    user->ExecuteDeleteCommand(100, user->GetEnableRemoveMailIds(100));
    user->ExecuteGainCommand(100, {"new"}, "1.0");
    ASSERT_EQ(sent.size(), 2u) << "the claim operation executes nothing";
    EXPECT_EQ(sent[0][0], "read_mail");
    EXPECT_EQ(sent[1][1]["mail_ids"], Json(Ids{"ends_now", "collected", "expired_collected"}));
    EXPECT_TRUE(user->MailDictionary.at("old").IsRead);
    // The three removed ids leave "old", "new" and "versioned".
    EXPECT_EQ(user->MailDictionary.size(), 3u);
}

TEST(ProtocolMailTest, RewardsAndTheGoNowTargetAreReadOnceAndKept) {
    ProtocolMail mail;
    mail.MailId = "m";
    EXPECT_EQ(mail.YieldResult(), nullptr) << "no rewards";
    EXPECT_EQ(mail.ViewJump().JumpType, JumpType::Null);

    ProtocolMail rich;
    rich._rewards = Json::parse(R"([[0, 0, ["u", ["p-food", 5]]]])");
    rich._goNow = R"(["Stage", {"stage": "s7"}])";
    const auto rewards = rich.YieldResult();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->Items.size(), 1u);
    // The source is emptied after the first read, so getting the same pointer back shows that the
    // parsed result is kept.
    rich._rewards = Json::array();
    EXPECT_EQ(rich.YieldResult(), rewards) << "read once";
    EXPECT_EQ(rich.ViewJump().JumpType, JumpType::Stage);
    EXPECT_EQ(rich.ViewJump().JumpValue, "s7");
    rich._goNow.clear();
    EXPECT_EQ(rich.ViewJump().JumpType, JumpType::Stage) << "read once";

    testsupport::LogCapture log;
    // The first text does not parse; the second parses but has a number where the object with the
    // stage belongs. Both end as the Null jump instead of throwing.
    for (const char* goNow : {"[not json", R"(["Stage", 5])"}) {
        ProtocolMail broken;
        broken.MailId = "b";
        broken._goNow = goNow;
        broken._rewards = "not a list";
        EXPECT_EQ(broken.ViewJump().JumpType, JumpType::Null) << goNow;
        EXPECT_EQ(broken.YieldResult(), nullptr) << goNow;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The rewards of mail \"b\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The go-now target of mail \"b\" is not JSON."));
}
