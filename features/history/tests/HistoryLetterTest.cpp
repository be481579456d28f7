// The history letters: the unlock command rebuilt by name, and the login's unlock of the letters of cleared
// history stages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/history/UnlockHistoryLetterCommand.h"
#include "features/mail/MailCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Works without a server: an event listener records what would be sent, and the request method is
// replaced by one that does nothing. No answer arrives, so the checks rest on what Execute changes
// locally.
class HistoryLetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // Reset has just emptied the catalogue, so the lookup of the unlock command by name
        // depends on this registration.
        RegisterMailCommands();
        // The listener captures the fixture and has no subscription object of its own; the reset
        // of the static fields in TearDown is what ends it.
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(c.RequestData()); });
        AbstractUserCommand::ServerIp = "127.0.0.1";
        AbstractCommand::RequestMethod = [](const std::shared_ptr<AbstractCommand>&,
                                            AbstractCommand::ResponseCallback) {};
        // L1 and L2 share stage s1, which lets a test tell "the first letter of a stage" from
        // "every letter of a stage".
        for (const auto& [id, stage] :
             std::vector<std::pair<std::string, std::string>>{{"L1", "s1"}, {"L2", "s1"}, {"L3", "s2"}, {"L4", "s3"}})
            data.Add("HistoryLetter", Json{{"id", id}, {"name", id}, {"appear_condition", stage}});
        data.Load();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
    }

    testsupport::PlayerDesignData data;
    std::vector<Json> sent;
};

TEST_F(HistoryLetterTest, TheUnlockAddsALetterOnceAndRebuildsFromItsRequest) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 70})");
    auto command = AbstractUserCommand::GetCommandFromStringFunc(
        user, "unlock_history_letter", Json{{"time", 80}, {"player_id", "p1"}, {"letter_id", "L1"}});
    ASSERT_TRUE(command);
    command->Execute();
    ASSERT_TRUE(user->HistoryLetters);
    EXPECT_EQ(command->Time, 70) << "rebuilt at the player's clock, not at the request's time";
    EXPECT_EQ(user->HistoryLetters->at("L1").Time, 70);
    EXPECT_FALSE(user->HistoryLetters->at("L1").IsReply);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], command->RequestData());
    // A request is a pair of command name and parameters, hence the index 1.
    EXPECT_EQ(sent[0][1]["letter_id"], "L1");

    // Set by hand so that a replacement would show: a newly unlocked letter starts with IsReply
    // false, and this command would give it the time 90.
    user->HistoryLetters->at("L1").IsReply = true;
    std::make_shared<UnlockHistoryLetterCommand>(90, user, "L1")->Execute();
    EXPECT_TRUE(user->HistoryLetters->at("L1").IsReply) << "a held letter stays as it is";
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "unlock_history_letter",
                                                               Json{{"time", 1}, {"letter_id", 5}}))
        << "a letter id that is no text";
}

TEST_F(HistoryLetterTest, TheLoginUnlocksTheFirstLetterOfEachClearedStageNotHeld) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 70,
        "history_stages": {"s1": {"id": "s1", "defaulted": 1}, "s2": {"id": "s2", "defaulted": 0},
                           "s3": {"id": "s3", "defaulted": 2}},
        "history_letters": {"L4": {"id": "L4", "time": 5, "is_reply": true}}})");
    // Of the three stages, s1 has defaulted 1 and no letter held, s2 has defaulted 0, and s3 has
    // defaulted 2 but its L4 is held. One request is left, for L1; L2 hangs on s1 too and is
    // passed over.
    LoginManager::CheckHistoryLetter(user);
    std::vector<std::string> unlocked;
    // Reads the ids from the recorded requests, so a repeated or additional unlock would show up
    // as an extra entry.
    for (const Json& request : sent) unlocked.push_back(request[1]["letter_id"].get<std::string>());
    EXPECT_EQ(unlocked, std::vector<std::string>{"L1"}) << "s1's first letter; s2 not cleared; s3's letter held";
    EXPECT_TRUE(user->HistoryLetters->contains("L1"));
    EXPECT_FALSE(user->HistoryLetters->contains("L2"));
}

}  // namespace
