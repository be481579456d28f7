/*
 * Tests the life of a command: the time check, the automatic commands due before it, its local
 * change, the sending and the reply. Mirror supplies the clock and the queue, StepCommand is a
 * command whose result code, address and kind can be set, and EventRecorder turns the static
 * events into text lines, so that a test can compare their order as one list. Later test commands
 * override a single step to make it throw. Events and RequestMethod are static and shared by all
 * commands, so the fixture resets them after each test.
 */
#include "net/AbstractCommand.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "net/Data.h"
#include "testsupport/LogCapture.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

// A data root with a counter that commands change and a queue of automatic commands in due order.
class Mirror : public Data {
public:
    int32_t counter = 0;
    std::deque<std::shared_ptr<AbstractCommand>> due;

    // Hands out one command per call and null when none is due. Only the front is examined, so
    // tests must queue in ascending time: with 100, 101 and 102 queued and time 101, two calls
    // return a command and the third returns null.
    std::shared_ptr<AbstractCommand> GetNextAutoCommand(int64_t time) override {
        if (due.empty() || due.front()->Time > time) return nullptr;
        auto next = due.front();
        due.pop_front();
        return next;
    }
};

// Adds `step` to the mirror's counter; sent through Request with `address` unless automatic.
class StepCommand : public AbstractCommand {
public:
    // The base class is initialised first and gets a copy of the pointer; only then is it moved
    // into mirror_. A code other than 0 makes the check reject a player's command.
    StepCommand(int64_t time, std::shared_ptr<Mirror> mirror, int32_t code = 0, bool automatic = false)
        : AbstractCommand(time, mirror), mirror_(std::move(mirror)), code_(code), automatic_(automatic) {}

    // Left empty, the command is answered by its local reply; any other text sends it through
    // RequestMethod.
    std::string address;
    int32_t step = 1;
    // Starts at -1, meaning the reply handling has not run. A null reply sets -2, and a reply
    // object without a counter sets 0.
    int32_t replyCounter = -1;  // the counter seen by the reply handling

    std::optional<std::string> Name() const override {
        if (automatic_) return std::nullopt;
        return std::string("step");
    }
    nlohmann::ordered_json RequestData() const override {
        return nlohmann::ordered_json::array({"step", {{"time", Time}}});
    }
    bool Auto() const override { return automatic_; }
    int32_t GetResultCode() override { return code_; }
    // The returned function captures this, so it must not be called after the command is gone.
    ClientRequestMethod ClientRequest() override {
        return [this](const std::shared_ptr<AbstractCommand>& command, ResponseCallback callback) {
            Request(command, callback, address);
        };
    }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override { mirror_->counter += step; }
    // The counter is noted before the base step raises its event, so it is recorded whatever that
    // step does.
    void ResponseProcess(const nlohmann::ordered_json* reply) override {
        replyCounter = reply ? reply->value("counter", 0) : -2;
        AbstractCommand::ResponseProcess(reply);
    }
    using AbstractCommand::ResponseProcess;

private:
    std::shared_ptr<Mirror> mirror_;
    int32_t code_;
    bool automatic_;
};

// Records every command event as one line, in order.
class EventRecorder {
public:
    // The handlers capture this, so a recorder must stay where it was built. In the recorded
    // lines, kind 0 belongs to the local run, 1 to an accepted reply, and 2 to a refused reply or
    // a step that threw.
    EventRecorder() {
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
                lines.push_back("success " + Label(c) + " " + std::to_string(static_cast<int>(kind)));
            });
        fail_ = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            lines.push_back("fail " + Label(c) + " " + std::to_string(static_cast<int>(kind)) + " " +
                            std::to_string(code));
        });
        sent_ = AbstractCommand::RequestSendOutEvent.Subscribe(
            [this](AbstractCommand& c) { lines.push_back("sent " + Label(c)); });
    }
    std::vector<std::string> lines;

private:
    // Automatic commands are labelled with their time because several can run in one test; a
    // player's command is simply "step".
    static std::string Label(AbstractCommand& c) { return c.Auto() ? "auto@" + std::to_string(c.Time) : "step"; }
    // Declared after lines, the subscriptions are destroyed before the list that their handlers
    // write to.
    Event<AbstractCommand&, Kind, const CommandChangeInfo&>::Subscription success_;
    Event<AbstractCommand&, Kind, int32_t>::Subscription fail_;
    Event<AbstractCommand&>::Subscription sent_;
};

class AbstractCommandTest : public ::testing::Test {
protected:
    // The mirror owns its queue and every queued command owns the mirror. Without emptying the
    // queue this ring of shared pointers would never be freed.
    void TearDown() override {
        mirror->due.clear();  // queued commands hold the mirror
        AbstractCommand::ResetStaticFields();
        Data::ResetStaticFields();
    }
    std::shared_ptr<Mirror> mirror = std::make_shared<Mirror>();
    EventRecorder events;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(AbstractCommandTest, AStaleCommandFailsWithCodeOneAndChangesNothing) {
    mirror->UpdateTime = 100;
    mirror->due.push_back(std::make_shared<StepCommand>(100, mirror, 0, true));
    // Time 99 lies behind the clock at 100, so the command is refused with code 1 before anything
    // else happens. Even the automatic command already due at 100 stays in the queue.
    auto command = std::make_shared<StepCommand>(99, mirror);
    command->Execute();
    EXPECT_EQ(events.lines, (Lines{"fail step 0 1"}));
    EXPECT_EQ(mirror->counter, 0);
    EXPECT_EQ(mirror->UpdateTime, 100);
    EXPECT_EQ(mirror->due.size(), 1u);
}

TEST_F(AbstractCommandTest, ANewerCommandFirstRunsTheAutomaticCommandsDueUpToItsTime) {
    mirror->UpdateTime = 100;
    for (int64_t t : {100, 101, 102}) {
        auto automatic = std::make_shared<StepCommand>(t, mirror, 7, true);
        automatic->step = 10;
        mirror->due.push_back(automatic);
    }
    int backwards = 0;
    // The commands run at 100, 101 and 101, never behind the clock, so this count must stay 0.
    Data::NormalUpdateErrorEvent.Add([&] { ++backwards; });
    std::make_shared<StepCommand>(101, mirror)->Execute();
    // The automatic commands run at their own times, are applied although their check would give 7, raise one
    // success each and are never sent; the one due at 102 waits.
    EXPECT_EQ(events.lines,
              (Lines{"success auto@100 0", "success auto@101 0", "success step 0", "success step 1", "sent step"}));
    // Two automatic commands add 10 each and the player's command adds 1.
    EXPECT_EQ(mirror->counter, 21);
    EXPECT_EQ(mirror->UpdateTime, 101);
    EXPECT_EQ(mirror->due.size(), 1u);
    EXPECT_EQ(backwards, 0);
}

TEST_F(AbstractCommandTest, AnEqualTimeRunsNoAutomaticCommandAndARejectionKeepsTheClockAdvance) {
    mirror->UpdateTime = 100;
    mirror->due.push_back(std::make_shared<StepCommand>(100, mirror, 0, true));
    // Due work is run only when the clock moves forward. At 100 against 100 it does not, so the
    // queued command waits and the counter gets just this command's 1.
    std::make_shared<StepCommand>(100, mirror)->Execute();
    EXPECT_EQ(mirror->due.size(), 1u);
    EXPECT_EQ(mirror->counter, 1);

    events.lines.clear();
    // Time 105 is ahead of the clock, so the waiting command runs first and brings the counter to
    // 2. Only then does the check reject this one with code 4, and neither the clock nor the
    // automatic change is taken back.
    auto rejected = std::make_shared<StepCommand>(105, mirror, 4);
    rejected->Execute();
    EXPECT_EQ(events.lines, (Lines{"success auto@100 0", "fail step 0 4"}));
    EXPECT_EQ(mirror->UpdateTime, 105);
    EXPECT_EQ(mirror->counter, 2);
}

TEST_F(AbstractCommandTest, WithoutAnAddressTheLocalReplyIsHandledBeforeTheSendOutEvent) {
    int methodCalls = 0;
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback) {
        ++methodCalls;
    };
    auto command = std::make_shared<StepCommand>(0, mirror);
    // With an empty address the whole exchange happens inside this call, so the reply's success
    // comes before the send-out line.
    command->Execute();
    EXPECT_EQ(events.lines, (Lines{"success step 0", "success step 1", "sent step"}));
    EXPECT_EQ(command->replyCounter, 0);  // the local reply's object reached the reply handling
    EXPECT_EQ(methodCalls, 0);
    // The local reply carries its status as text, while the reply in the next test has a number;
    // both forms must be read as success.
    EXPECT_EQ(command->GetLocalResponseData(), R"(["step",{"status":"0"}])");
}

TEST_F(AbstractCommandTest, WithAnAddressTheRequestMethodGetsTheCommandAndItsCallback) {
    // The command and its callback are kept so that the test can answer later, as a transport
    // would.
    std::shared_ptr<AbstractCommand> handed;
    AbstractCommand::ResponseCallback reply;
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>& c,
                                         AbstractCommand::ResponseCallback callback) {
        handed = c;
        reply = std::move(callback);
    };
    auto command = std::make_shared<StepCommand>(0, mirror);
    // The address only has to be non-empty. The replaced RequestMethod connects to nothing.
    command->address = "10.0.0.1";
    command->Execute();
    EXPECT_EQ(handed, command);
    // No kind 1 line may appear yet: the command counts as sent, but its reply is still open.
    EXPECT_EQ(events.lines, (Lines{"success step 0", "sent step"}));
    reply(R"(["step",{"status":0,"counter":5}])");
    EXPECT_EQ(command->replyCounter, 5);
    EXPECT_EQ(events.lines.back(), "success step 1");
}

TEST_F(AbstractCommandTest, AnAutomaticCommandIsNeverHandedToARequestMethod) {
    int methodCalls = 0;
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback) {
        ++methodCalls;
    };
    // Both the rejecting code 7 and the address are set on purpose, to show that an automatic
    // command heeds neither.
    auto automatic = std::make_shared<StepCommand>(0, mirror, 7, true);
    automatic->address = "10.0.0.1";
    automatic->Execute();
    EXPECT_EQ(events.lines, (Lines{"success auto@0 0"}));
    EXPECT_EQ(methodCalls, 0);
    EXPECT_EQ(mirror->counter, 1);
}

TEST_F(AbstractCommandTest, RepliesAreReadByTheirStatus) {
    struct Case {
        const char* reply;
        Lines lines;
        int32_t replyCounter;
        bool errorLine;
    };
    // Status 0 is success and any other whole number becomes the fail code, whether written as
    // number or text. An unreadable reply gives -1 and one error line. A second element that is no
    // object, as in ["x",5], counts as success with a null reply, hence -2. The status 4294967296
    // is 2 to the power of 32: cut to 32 bits it would become 0 and pass for success.
    const Case cases[] = {
        {R"(["x",{"status":103}])", {"fail step 2 103"}, -1, false},
        {R"(["x",{"status":"0","counter":3}])", {"success step 1"}, 3, false},
        {R"(["x",{"status":"12"}])", {"fail step 2 12"}, -1, false},
        {R"(["x",5])", {"success step 1"}, -2, false},
        {"not json", {"fail step 2 -1"}, -1, true},
        {R"({"status":0})", {"fail step 2 -1"}, -1, true},
        {R"(["x"])", {"fail step 2 -1"}, -1, true},
        {R"(["x",{}])", {"fail step 2 -1"}, -1, true},
        {R"(["x",{"status":"ok"}])", {"fail step 2 -1"}, -1, true},
        {R"(["x",{"status":4294967296}])", {"fail step 2 -1"}, -1, true},
        {R"(["x",{"status":true}])", {"fail step 2 -1"}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        testsupport::LogCapture log;
        // Execute is not called here, so the counter must keep this value through the reply
        // handling.
        mirror->counter = 1;
        auto command = std::make_shared<StepCommand>(0, mirror);
        events.lines.clear();
        EXPECT_NO_THROW(command->ResponseProcess(std::string_view(c.reply)));
        EXPECT_EQ(events.lines, c.lines);
        EXPECT_EQ(command->replyCounter, c.replyCounter);
        EXPECT_EQ(mirror->counter, 1);  // a server rejection undoes nothing
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorLine ? 1u : 0u);
        if (c.errorLine) {
            // The error line must carry the command's own name, although the array replies call it
            // "x".
            EXPECT_TRUE(log.Contains("\"step\""));
        }
    }
}

// A reply step that throws, before or after raising its own result.
class ThrowingReplyCommand : public StepCommand {
public:
    using StepCommand::StepCommand;
    // Must be set before a reply is handled, as calling an empty std::function throws an error of
    // its own.
    std::function<void()> raise;
    bool raiseSuccessFirst = false;
    void ResponseProcess(const nlohmann::ordered_json* reply) override {
        // Calls the base step directly and passes over StepCommand's, so replyCounter is not
        // touched here.
        if (raiseSuccessFirst) AbstractCommand::ResponseProcess(reply);
        raise();
    }
    using AbstractCommand::ResponseProcess;
};

TEST_F(AbstractCommandTest, AReplyStepThatThrowsAnythingIsAnsweredByOneFailEvent) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool successFirst;
        Lines lines;
        const char* logged;
    };
    // The error type decides the wording: a FormatException is logged as an unreadable reply,
    // while a missing record is logged as one that could not be applied. A thrown int has no
    // message, so the log must speak of an unknown type.
    const Case cases[] = {
        {"missing record",
         [] { throw KeyNotFoundException("no hero h9"); },
         false,
         {"fail step 2 -1"},
         "The reply to the command \"step\" could not be applied: no hero h9"},
        {"logic error", [] { throw std::logic_error("broken"); }, false, {"fail step 2 -1"}, "broken"},
        {"not an exception", [] { throw 7; }, false, {"fail step 2 -1"}, "unknown type"},
        {"format error",
         [] { throw FormatException("bad number"); },
         false,
         {"fail step 2 -1"},
         "Unreadable reply to the command \"step\": bad number"},
        // Already answered: the error is logged, no second result is raised.
        {"after the success", [] { throw std::runtime_error("late"); }, true, {"success step 1"}, "late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        auto command = std::make_shared<ThrowingReplyCommand>(0, mirror);
        command->raise = c.raise;
        command->raiseSuccessFirst = c.successFirst;
        events.lines.clear();
        // The reply itself is well formed with status 0, so any failure comes from the raised
        // error alone.
        EXPECT_NO_THROW(command->ResponseProcess(std::string_view(R"(["step",{"status":0}])")));
        EXPECT_EQ(events.lines, c.lines);
        // One error line is expected in every case, even after the success, where no further event
        // follows.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("\"step\"")) << "the error line names the wire name";
        EXPECT_TRUE(log.Contains(c.logged)) << "and the error";
    }
}

// A change step that throws.
class ThrowingChangeCommand : public StepCommand {
public:
    using StepCommand::StepCommand;
    std::function<void()> raise;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override {
        // The change is made before the throw, so the error arrives when the mirror has already
        // been altered.
        StepCommand::ServerClientCommonUpdateData(changeInfo);
        raise();
    }
};

// A player's command is answered by one fail event and never sent; an automatic command's error goes to its
// runner (the clock's loop or the push listener), which reports it.
TEST_F(AbstractCommandTest, AChangeStepThatThrowsFailsAPlayersCommandOnceAndIsNotSent) {
    // Shared by all cases below and never reset, so a single hand-over in any of them would show
    // in every later check.
    int methodCalls = 0;
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback) {
        ++methodCalls;
    };
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* logged;
    };
    const Case cases[] = {
        {"missing record", [] { throw KeyNotFoundException("no troop t9"); }, "no troop t9"},
        {"format error", [] { throw FormatException("bad number"); }, "bad number"},
        {"not an exception", [] { throw 7; }, "unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        auto command = std::make_shared<ThrowingChangeCommand>(0, mirror);
        // Without an address the request method would not be used anyway, and its count of 0 would
        // prove nothing.
        command->address = "10.0.0.1";
        command->raise = c.raise;
        events.lines.clear();
        EXPECT_NO_THROW(command->Execute());
        EXPECT_EQ(events.lines, (Lines{"fail step 2 -1"})) << "no success, no send-out";
        EXPECT_EQ(methodCalls, 0) << "not handed to the transport";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("The change of the command \"step\" could not be applied: "));
        EXPECT_TRUE(log.Contains(c.logged));
    }

    // A command without player data (built while the session logs in again) fails the same way.
    {
        testsupport::LogCapture log;
        // The command has neither a mirror nor a raise function, so the failure has to come before
        // its change step, which needs both.
        auto command = std::make_shared<ThrowingChangeCommand>(0, nullptr);
        command->address = "10.0.0.1";
        events.lines.clear();
        EXPECT_NO_THROW(command->Execute());
        EXPECT_EQ(events.lines, (Lines{"fail step 2 -1"}));
        EXPECT_EQ(methodCalls, 0);
        EXPECT_TRUE(log.Contains("The change of the command \"step\" could not be applied: no player data is loaded"));
        // The same lack of data in an automatic command is thrown to the caller and not turned
        // into a fail event.
        EXPECT_THROW(std::make_shared<ThrowingChangeCommand>(0, nullptr, 0, true)->Execute(), InvalidOperationException);
    }

    auto automatic = std::make_shared<ThrowingChangeCommand>(0, mirror, 0, true);
    automatic->raise = [] { throw std::runtime_error("due work broke"); };
    // Cleared so that the empty list below proves that the automatic command raised no event at
    // all, neither success nor fail.
    events.lines.clear();
    EXPECT_THROW(automatic->Execute(), std::runtime_error);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(AbstractCommandTest, StashInfoCarriesTheRequestArrayAsOneText) {
    class Save : public StepCommand {
    public:
        using StepCommand::StepCommand;
        nlohmann::ordered_json RequestData() const override {
            return nlohmann::ordered_json::parse(
                R"(["save_achievement",{"time":5,"player_id":"p1","achievement_id":"a"}])");
        }
    };
    auto command = std::make_shared<Save>(5, mirror);
    // The stash line is parsed once to reach Id and Content. Content must remain a string holding
    // the request array, not become a nested array.
    const auto line = nlohmann::ordered_json::parse(command->GetStashInfo());
    ASSERT_TRUE(line.is_object());
    // An ordered_json keeps keys in the order they were written, so this checks that Id comes
    // first in the text.
    EXPECT_EQ(line.begin().key(), "Id");
    EXPECT_EQ(line["Id"], command->Id);
    ASSERT_TRUE(line["Content"].is_string());
    EXPECT_EQ(line["Content"].get<std::string>(),
              R"(["save_achievement",{"time":5,"player_id":"p1","achievement_id":"a"}])");
}

TEST_F(AbstractCommandTest, EveryCommandGetsItsOwnLowerCaseGuid) {
    auto a = std::make_shared<StepCommand>(0, mirror);
    auto b = std::make_shared<StepCommand>(0, mirror);
    // An assertion that ends the test, because the loop below expects 36 characters: 32 hex digits
    // in groups of 8, 4, 4, 4 and 12, with hyphens at indexes 8, 13, 18 and 23.
    ASSERT_EQ(a->Id.size(), 36u);
    for (size_t i = 0; i < a->Id.size(); ++i) {
        const char c = a->Id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(c, '-') << a->Id;
        else
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << a->Id;
    }
    EXPECT_NE(a->Id, b->Id);
}

TEST_F(AbstractCommandTest, ABaseCommandWithoutNameOrCheckIsNotImplemented) {
    // Overrides the change step alone, so every other answer checked below is the base class's
    // default.
    class Bare : public AbstractCommand {
    public:
        using AbstractCommand::AbstractCommand;
        void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    };
    auto bare = std::make_shared<Bare>(0, mirror);
    // The exception must leave Execute, unlike an error in a player's change step, which is caught
    // and reported as a fail event.
    EXPECT_THROW(bare->Execute(), NotImplementedException);
    EXPECT_THROW((void)bare->Name(), NotImplementedException);
    EXPECT_TRUE(bare->RequestData().is_null());
    EXPECT_FALSE(bare->NeedStash());
    EXPECT_EQ(bare->ClientRequest(), nullptr);
}

TEST_F(AbstractCommandTest, ResetClearsTheEventsAndTheRequestMethod) {
    AbstractCommand::RequestMethod = [](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback) {};
    int sends = 0;
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { ++sends; });
    AbstractCommand::ResetStaticFields();
    EXPECT_FALSE(AbstractCommand::RequestMethod);
    // The fixture's recorder has subscribed to both events, so they are empty only if the reset
    // removes existing handlers.
    EXPECT_TRUE(AbstractCommand::ExecuteSuccessEvent.Empty());
    EXPECT_TRUE(AbstractCommand::ExecuteFailEvent.Empty());
    // Runs a complete command with its local reply after the reset. The count stays 0 because the
    // send-out handler is gone too.
    std::make_shared<StepCommand>(0, mirror)->Execute();
    EXPECT_EQ(sends, 0);
}
