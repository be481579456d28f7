// The history commands against the loopback game server: the letter reply's refusals and its mark before the
// answer, the romance choice with its change information, the stashed rows' rebuilds, and the hub's grant of
// the default letter.

#include <chrono>

#include "features/history/HistoryLetterModelViews.h"
#include "features/history/ReplyHistoryLetterCommand.h"
#include "features/history/UnlockHistoryLetterCommand.h"
#include "features/history/UploadSelectRomanceCommand.h"
#include "features/history/tests/HistoryFixture.h"

namespace {

using namespace history_test;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

class HistoryCommandsTest : public HistoryFixture {};

TEST_F(HistoryCommandsTest, AReplyIsRefusedWithoutTheLetterOrOnceAnsweredAndMarksTheLetterBeforeTheAnswer) {
    Design();
    Player(R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})");
    // The server keeps back its answer to the reply, which opens a gap between the request's
    // arrival and the Response success. The checks up to ReleaseHeld run inside that gap.
    server.AddFault(Fault{FaultKind::Hold, 1, "reply_history_letter"});

    // Letter "9" is in the design tables but not among the player's letters, so this refusal
    // depends on what the player holds and not on whether the letter exists. The failure is
    // recorded during Execute, so no waiting is needed before reading it.
    std::make_shared<ReplyHistoryLetterCommand>(Now, user, "9")->Execute();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, ReplyHistoryLetterCommand::LetterNotHeld);

    std::make_shared<ReplyHistoryLetterCommand>(Now, user, "2")->Execute();
    EXPECT_TRUE(user->HistoryLetters->at("2").IsReply) << "marked before the server answers";
    // Once the request is held, it has reached the server while no Response success has been
    // recorded. The mark checked above therefore comes from Execute itself.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(30)));
    EXPECT_EQ(SuccessOf("reply_history_letter", Kind::Response), nullptr);

    // The first reply is still unanswered here. It is the local IsReply mark that refuses the
    // second one, so two quick replies cannot both be sent.
    std::make_shared<ReplyHistoryLetterCommand>(Now, user, "2")->Execute();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].code, ReplyHistoryLetterCommand::AlreadyReplied);

    // The held answer has to be released before the wait, because UntilAnswered(1) counts answered
    // requests and this is the sole request sent.
    server.ReleaseHeld();
    UntilAnswered(1);
    EXPECT_EQ(Sent("reply_history_letter"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","letter_id":"2"})"})
        << "the refused replies are not sent; the choice is not sent either";
    // One executed command reports success twice: as LocalCheckSuccess when it passes its own
    // checks, and as Response when the server answers. For a letter reply the local report carries
    // no change information.
    const Success* local = SuccessOf("reply_history_letter", Kind::LocalCheckSuccess);
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->info.HasValue());
    EXPECT_NE(SuccessOf("reply_history_letter", Kind::Response), nullptr);
}

TEST_F(HistoryCommandsTest, TheRomanceChoiceIsStoredAtOnceWithItsIdAsChangeInformation) {
    Design();
    Player(R"("select_romance_id": "r1")");
    std::make_shared<UploadSelectRomanceCommand>(Now, user, "r3")->Execute();
    // Read before any waiting, so the new value can come from Execute alone and not from the
    // server's reply.
    EXPECT_EQ(user->SelectedRomance, "r3");
    UntilAnswered(1);
    EXPECT_EQ(Sent("upload_select_romance"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","romance_id":"r3"})"});
    const Success* local = SuccessOf("upload_select_romance", Kind::LocalCheckSuccess);
    ASSERT_NE(local, nullptr);
    // As gives a pointer that is null when the information holds another type, hence the check
    // before it is dereferenced below.
    ASSERT_NE(local->info.As<std::string>(), nullptr);
    EXPECT_EQ(*local->info.As<std::string>(), "r3");
    const Success* reply = SuccessOf("upload_select_romance", Kind::Response);
    ASSERT_NE(reply, nullptr);
    EXPECT_FALSE(reply->info.HasValue());
}

TEST_F(HistoryCommandsTest, EachCommandIsStashedAndRebuiltFromItsRequest) {
    Design();
    Player();
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c : {Case{"unlock_history_letter", "letter_id"}, Case{"reply_history_letter", "letter_id"},
                          Case{"upload_select_romance", "romance_id"}}) {
        SCOPED_TRACE(c.name);
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->Stashed);
        EXPECT_FALSE(row->Automatic || row->Pushable);
        // Json is the ordered kind, whose equality also compares member order. The request must
        // therefore list time, player_id and the id in the order in which RequestData writes them.
        const Json request = {{"time", 70}, {"player_id", "p1"}, {c.key, "7"}};
        auto rebuilt = row->Build(70, user, request);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(rebuilt->NeedStash());
        EXPECT_EQ(rebuilt->RequestData(), Json::array({c.name, request}));
        // The same id as the number 7 instead of the text "7" yields no command. Build reports
        // unusable data with a null pointer, as it does below for a request without any id.
        EXPECT_EQ(row->Build(70, user, Json{{"time", 70}, {c.key, 7}}), nullptr) << "an id that is no text";
    }
    EXPECT_EQ(CommandCatalogue::Find("reply_history_letter")->Build(1, user, Json{{"time", 1}}), nullptr);
}

TEST_F(HistoryCommandsTest, AnEmptyDefaultLetterGrantsNothing) {
    Design("");
    Player();
    HistoryModelView hub;
    hub.UpdateInternalData();
    // There is no answer to wait for when nothing should be sent, so a few frames are run to let a
    // stray request reach the server before the list is read.
    h.StepFrames(3);
    EXPECT_TRUE(Sent("unlock_history_letter").empty());
    EXPECT_FALSE(user->HistoryLetters);
}

TEST_F(HistoryCommandsTest, TheHubRequestsTheDefaultLetterOnceAndOnlyWhenItIsNotHeld) {
    Design("1");
    struct Case {
        const char* title;
        std::string members;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"no letters at all", "", 1},
        {"held already", R"("history_letters": {"1": {"id": "1", "time": 5, "is_reply": true}})", 0},
        {"other letters held", R"("history_letters": {"2": {"id": "2", "time": 5, "is_reply": false}})", 1},
    };
    // The server and its request list live through the three cases while the player is replaced,
    // so the wait needs a running total: 1, 1 and 2 after the respective cases.
    size_t answered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Player(c.members);
        // Requests of earlier cases stay in the list, so a case is measured by the difference. The
        // third case starts at 1 and ends at 2.
        const size_t before = Sent("unlock_history_letter").size();
        HistoryModelView hub;
        hub.UpdateInternalData();
        // Again before the server has answered: the letter is held at once.
        hub.UpdateInternalData();
        ASSERT_TRUE(user->HistoryLetters && user->HistoryLetters->contains("1"));
        answered += c.requests;
        UntilAnswered(answered);
        h.StepFrames(3);
        EXPECT_EQ(Sent("unlock_history_letter").size() - before, c.requests);
    }
    EXPECT_EQ(Sent("unlock_history_letter"),
              (std::vector<std::string>(2, R"({"time":1000,"player_id":"p1","letter_id":"1"})")));
}

}  // namespace
