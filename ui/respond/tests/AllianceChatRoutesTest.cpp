// The alliance and chat responses on the real command pipeline and the loopback game server: the alliance
// mirror replaced or cleared, the chat moved and read again through the follow-up commands the server
// receives, the channel filters, the task reward granted once, and the chat ban dialogue on the UI manager.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/commands/AlliancePushCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "net/ChatInfo.h"
#include "net/records/GetMessageInfo.h"
#include "player/PlayerEnums.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using L = ViewRespondListener;
using Trace = std::vector<std::string>;
namespace Names = AllianceChatRoutes;

// The enum's number as text, the form used in the trace: Global is 0, Kingdom 1 and Alliance 2.
std::string Channel(GdsEnumChatChannel channel) { return std::to_string(static_cast<int>(channel)); }

// The channel is passed as text, so a test can also build a message whose channel is no number,
// such as "x".
std::shared_ptr<ChatInfo> Message(const std::string& channelText) {
    return ChatInfo::FromJson(Json{{"id", "m1"}, {"channel_type", channelText}, {"content", "hi"}});
}

class AllianceChatRoutesTest : public respond_test::RespondServerFixture {
protected:
    // ResetStatics has to come before the registrations, because it empties the route table and
    // the command catalogue that they fill.
    void SetUp() override {
        RespondServerFixture::SetUp();
        ResetStatics();
        RegisterAllianceChatRoutes();
        RegisterAllianceCommands();
        RegisterStandIns();
        ui.AddScreenTemplate("CommonDialogue");
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The callback captures the fixture, so its token is kept for TearDown to remove it.
        tipToken = CommonNoticeTip::ShowNoticeTipAction.Add(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        triggerToken = NewMessenger::AddListener(
            std::string(TriggerEventType::JoinAlliance), [this](const BaseTriggerEventItem& item) {
                trace.push_back("trigger join_alliance level " + item.ExtraInfo.at("level").dump());
            });
        // The same pointer stays in the fixture, so a test can tell a mirror changed in place from
        // one that was replaced.
        alliance = std::make_shared<AllianceData>("a7", 900, "p1");
        // Starts as true so that a later false proves that the mirror was cleared or replaced.
        alliance->GetData = true;
        UserDataUpdateManager::AllianceInstance = alliance;
        user->AllianceId = "a7";
        user->ChatChannelType = GdsEnumChatChannel::Alliance;
        h.Step();
    }
    // The callbacks that point at this fixture go first, while it still exists; the base class is
    // torn down last.
    void TearDown() override {
        CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        NewMessenger::RemoveListener(std::string(TriggerEventType::JoinAlliance), triggerToken);
        ResetStatics();
        UserDataUpdateManager::AllianceInstance = nullptr;
        RespondServerFixture::TearDown();
    }
    // Used at both ends of a test, so that neither the state of an earlier test nor hooks
    // capturing a finished fixture carry over. Hear and the tests add listeners to the static
    // events of L without keeping tokens, so they rely on this reset.
    static void ResetStatics() {
        RespondRoutes::Clear();
        CommandCatalogue::Clear();
        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        L::ResetStaticFields();
        RespondFeatureHooks::NewAllianceData = nullptr;
        RespondFeatureHooks::LeaveAlliance = nullptr;
        RespondFeatureHooks::TakeChangeStatement = nullptr;
        RespondFeatureHooks::ClearChatMessages = nullptr;
        RespondFeatureHooks::InitChat = nullptr;
        // With an empty dictionary a text key shows up as itself with a leading "~", for example
        // "~error_9", which the expectations below use.
        I18N::Dictionary().clear();
    }

    // The chat's commands as the feature registers them: the sent ones reach the server, "change_channel"
    // hands over its channel, "change_channel_auto" sets the player's channel; the chat mirror's services note
    // their calls.
    void RegisterStandIns() {
        using Chat = std::shared_ptr<ChatData>;
        using Player = std::shared_ptr<Data>;
        // A local that ends with this function, so the lambdas below take it by copy.
        auto at = [](int64_t time) { return " at " + std::to_string(time); };
        // The merge of an entered alliance is the alliance feature's own command.
        joinAuto = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [=, this](AbstractCommand& c, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
                // The event fires for other commands too, so the cast picks out the merge. The
                // mirror is read through the fixture when the event arrives, which is why SetUp
                // may create it after this subscription.
                if (dynamic_cast<JoinAllianceAutoCommand*>(&c))
                    trace.push_back("join_alliance_auto" + at(c.Time) + (c.Data == alliance ? " into the mirror" : ""));
            });
        // The trace line is written when the command is built, not when it is executed, so it can
        // stand before effects that the command's own success sets off later.
        CommandCatalogue::AddTyped<int64_t, Chat, GdsEnumChatChannel>(
            std::string(Names::ChangeChannelName), [=, this](int64_t t, Chat, GdsEnumChatChannel channel) {
                trace.push_back("change_channel " + Channel(channel) + at(t));
                auto command = Wire(std::string(Names::ChangeChannelName));
                // The channel travels as the local check's change information, from which the
                // change_channel row learns what to set for the player.
                command->localInfo = CommandChangeInfo(std::make_shared<GdsEnumChatChannel>(channel));
                return std::shared_ptr<AbstractCommand>(command);
            });
        CommandCatalogue::AddTyped<int64_t, Player, GdsEnumChatChannel>(
            std::string(Names::ChangeChannelAutoName), [=, this](int64_t t, Player, GdsEnumChatChannel channel) {
                trace.push_back("change_channel_auto " + Channel(channel) + at(t));
                // The player's channel changes while the command is being built, so a read_chat
                // built afterwards already sees the new one.
                user->ChatChannelType = channel;
                return std::shared_ptr<AbstractCommand>(Wire(std::string(Names::ChangeChannelAutoName), true));
            });
        CommandCatalogue::AddTyped<int64_t, Player, std::string, GdsEnumTopicType>(
            std::string(Names::ChangeChatRoomAutoName),
            [=, this](int64_t t, Player, std::string language, GdsEnumTopicType topic) {
                // Writes the language text, then the topic's number: a room with Support and "7"
                // gives "change_chat_room_auto 7 1 at 1000".
                trace.push_back("change_chat_room_auto " + language + " " + std::to_string(static_cast<int>(topic)) +
                                at(t));
                return std::shared_ptr<AbstractCommand>(Wire(std::string(Names::ChangeChatRoomAutoName), true));
            });
        CommandCatalogue::AddTyped<int64_t, Chat, GdsEnumChatChannel, int32_t, std::string>(
            std::string(Names::ReadChatName),
            [=, this](int64_t t, Chat, GdsEnumChatChannel channel, int32_t count, std::string chatId) {
                // Writes channel, count, chat id and time: "read_chat 1 0 init at 1000" is channel
                // 1, count 0 and the id "init".
                trace.push_back("read_chat " + Channel(channel) + " " + std::to_string(count) + " " + chatId + at(t));
                return std::shared_ptr<AbstractCommand>(Wire(std::string(Names::ReadChatName)));
            });
        RespondFeatureHooks::ClearChatMessages = [this](const std::shared_ptr<ChatData>&, GdsEnumChatChannel channel) {
            trace.push_back("clear messages " + Channel(channel));
        };
        // Notes the alliance id it is handed, so a test sees which id the chat was set up with.
        RespondFeatureHooks::InitChat = [this, at](const std::shared_ptr<ChatData>&, int64_t t,
                                                   const std::string& player, const std::string& allianceId,
                                                   GdsEnumChatChannel channel) {
            trace.push_back("init chat " + player + " " + allianceId + " " + Channel(channel) + at(t));
        };
    }

    // A push or local check: executed and its posted reaction run.
    void Push(const std::string& name, CommandChangeInfo info = {}) {
        // The flag true makes a command that succeeds locally and is not sent. The two frames
        // afterwards give the posted reaction time to run.
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        h.StepFrames(2);
    }
    // A sent command answered with the reply's change information.
    void Reply(const std::string& name, CommandChangeInfo info = {}) {
        // The information is set before sending, since the reply's reaction reads it from there.
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
    }
    // A refused local check with the code.
    void Refuse(const std::string& name, int32_t code) {
        // A code other than 0 makes the local check fail, so it is the failure reaction that runs
        // in the frames after it.
        auto command = Wire(name);
        command->resultCode = code;
        command->Execute();
        h.StepFrames(2);
    }
    // Runs frames until the server has received that many requests and answered each.
    void UntilAnswered(size_t requests) {
        using namespace std::chrono_literals;
        // The count covers the whole test, not the time since the last call: a test that waited
        // for 1 and expects one more request waits for 2. Receipt alone is not enough, so the
        // second wait lasts until no request is pending, and the frames after it run the
        // reactions.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= requests; }, 10s)) << requests;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    template <class... Args>
    void Hear(Event<Args...>& event, const std::string& name) {
        // Drops the event's arguments and notes its name alone; tests that care about the
        // arguments add their own listener.
        event.Add([this, name](Args...) { trace.push_back("event " + name); });
    }
    // Returns the parameters of the open dialogue, or null when there is none. The stack is asked
    // as well, because a screen that was opened before can still exist after it is closed.
    std::shared_ptr<CommonDialogueViewParam> Dialogue() {
        testsupport::TestScreen* screen = ui.Screen("CommonDialogue");
        return screen && ui.Manager().CheckUiExistInStack("CommonDialogue")
                   ? UiViewParam::ParamAs<CommonDialogueViewParam>(screen->LastParam)
                   : nullptr;
    }

    // Built from h, which belongs to the base class and is therefore ready before the members
    // here.
    testsupport::UiFixture ui{h};
    testsupport::LogCapture log;
    std::shared_ptr<AllianceData> alliance;
    Trace trace;
    EventToken tipToken = 0;
    EventToken triggerToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription joinAuto;
};

// ---- Alliance membership.

TEST_F(AllianceChatRoutesTest, EnteringAnAllianceBroadcastsTheLevelThenMergesTheReplyObjectIntoTheMirror) {
    // Holds only the events in which the two commands differ; the trigger and the merge before
    // them are common to both.
    struct Case {
        std::string name;
        Trace events;
    };
    const Case cases[] = {
        {"create_alliance", {"event AllianceCreateSuccessEvent", "event TitanRefreshEvent"}},
        {"join_alliance", {"event AllianceJoinLoadingEvent", "event TitanRefreshEvent"}},
    };
    Hear(L::AllianceCreateSuccessEvent, "AllianceCreateSuccessEvent");
    Hear(L::AllianceJoinLoadingEvent, "AllianceJoinLoadingEvent");
    Hear(L::TitanRefreshEvent, "TitanRefreshEvent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // Json built from a text is a JSON string and is not parsed. The object inside it
        // therefore has to be parsed before the merge command can take it.
        Reply(c.name, CommandChangeInfo(std::make_shared<Json>(R"({"alliance": {"id": "a7"}})")));
        // The trigger comes before the merge, and the screens' events come last, when the mirror
        // has already taken the reply.
        Trace expected = {"trigger join_alliance level 5",
                          "join_alliance_auto at 1000 into the mirror"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(alliance->Id, "a7");
    }
}

TEST_F(AllianceChatRoutesTest, AnAllianceReplyThatIsNotAJsonObjectChangesNoMirrorAndIsLogged) {
    Hear(L::AllianceJoinLoadingEvent, "AllianceJoinLoadingEvent");
    // The first text does not parse at all; the other two are valid JSON, but an array and a
    // string. All three have to be refused in the same way.
    for (const char* text : {"not json", "[1, 2]", "\"a7\""}) {
        SCOPED_TRACE(text);
        trace.clear();
        // Emptied for each text, so that an error logged for an earlier one cannot satisfy the
        // check.
        log.Clear();
        Reply("join_alliance", CommandChangeInfo(std::make_shared<Json>(text)));
        // The trigger and the loading event still come; only the line of join_alliance_auto is
        // absent, as no merge was started.
        EXPECT_EQ(trace, (Trace{"trigger join_alliance level 5", "event AllianceJoinLoadingEvent"}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a JSON object"));
    }
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance, alliance);
    EXPECT_TRUE(alliance->GetData);
}

TEST_F(AllianceChatRoutesTest, TakenIntoAnAllianceInstallsAFreshMirrorAndTellsTheScreenOrQueuesTheNotice) {
    // Differs from the "a7" of the old mirror, so the id found in the fresh one must have come
    // from the player.
    user->AllianceId = "a9";
    // The factory notes the name it is given and returns null, so the trace shows that the notice
    // was asked for without a real pop-up being built.
    ForcePopupKinds::Add<std::string>("AlliancePopupInfo", [this](std::string name) -> ForcePopUpManager::PopInfoPtr {
        trace.push_back("notice pop-up " + name);
        return nullptr;
    });
    h.Engine().ActiveScene()->CreateRoot("Pop")->AddComponent<ForcePopUpManager>();
    h.Step();

    // Nobody listens: the notice pop-up.
    Push("push_join_alliance", CommandChangeInfo(std::make_shared<std::string>("Wolves")));
    // The notice is handled before the trigger, and the name from the push reaches the factory
    // unchanged.
    EXPECT_EQ(trace, (Trace{"notice pop-up Wolves", "trigger join_alliance level 5"}));
    const std::shared_ptr<AllianceData> fresh = UserDataUpdateManager::AllianceInstance;
    ASSERT_NE(fresh, alliance);
    EXPECT_EQ(fresh->Id, "a9");
    // The time carried by the commands, 1000, and not the 900 given to the old mirror.
    EXPECT_EQ(fresh->UpdateTime, 1000);
    EXPECT_EQ(fresh->UserDataId, "p1");
    // The old mirror had true here; the fresh one starts without its data.
    EXPECT_FALSE(fresh->GetData);

    // The create screen listens: the event instead.
    trace.clear();
    // A listener on this event is what turns the choice: the name now goes to the event, and the
    // pop-up factory must stay silent.
    L::PushJoinAllianceEvent.Add(
        [this](const std::string& name) { trace.push_back("event PushJoinAlliance " + name); });
    Push("push_join_alliance", CommandChangeInfo(std::make_shared<std::string>("Bears")));
    EXPECT_EQ(trace, (Trace{"event PushJoinAlliance Bears", "trigger join_alliance level 5"}));
    EXPECT_NE(UserDataUpdateManager::AllianceInstance, fresh) << "each push installs its own mirror";
}

TEST_F(AllianceChatRoutesTest, LeavingEmptiesTheMirrorAndTheAllianceChannelAndReadsKingdomAgain) {
    Hear(L::ChangeChatChannelEvent, "ChangeChatChannelEvent");
    Reply("leave_alliance");
    // Three requests: the leave itself, then the channel change and the read that follow from it.
    UntilAnswered(3);
    // Compares pointers: whoever holds the mirror sees it emptied, since no other object takes its
    // place.
    EXPECT_EQ(UserDataUpdateManager::AllianceInstance, alliance) << "cleared in place";
    EXPECT_EQ(alliance->Id, "");
    EXPECT_FALSE(alliance->GetData);
    // Channel 2, the alliance's, is cleared and the chat is set up for channel 1, the kingdom's,
    // still with the id "a7". Only then does the local check of change_channel run its reaction,
    // which sets the player's channel and reads the first page.
    EXPECT_EQ(trace,
              (Trace{"clear messages 2", "change_channel 1 at 1000", "init chat p1 a7 1 at 1000",
                     // The channel change's local check.
                     "change_channel_auto 1 at 1000", "read_chat 1 0 init at 1000", "event ChangeChatChannelEvent"}));
    // change_channel_auto is in the trace but not here, because it never leaves the client.
    EXPECT_EQ(Received(), (std::vector<std::string>{"leave_alliance", "change_channel", "read_chat"}));
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Kingdom);
}

TEST_F(AllianceChatRoutesTest, AnAlliancePushWithoutDataRemovesThePlayerOnlyFromAnAllianceHeHas) {
    std::vector<bool> left;
    // The event's flag is true when the player was removed from the alliance and false when only
    // the alliance changed.
    L::PushAllianceEvent.Add([&](bool l) { left.push_back(l); });

    user->AllianceId.clear();
    Push("push_alliance");
    EXPECT_EQ(left, std::vector<bool>{}) << "no alliance: nothing raised";
    EXPECT_EQ(alliance->Id, "a7") << "and the mirror untouched";
    EXPECT_TRUE(alliance->GetData);

    // Gives the player an alliance again, so the same push, still without data, now takes the
    // other path.
    user->AllianceId = "a7";
    Push("push_alliance");
    EXPECT_EQ(left, std::vector<bool>{true});
    EXPECT_EQ(user->AllianceId, "");
    EXPECT_EQ(alliance->Id, "");
    EXPECT_FALSE(alliance->GetData);
}

TEST_F(AllianceChatRoutesTest, AnAlliancePushWithTheMirrorClearsAChangedStatementAndItsReadFlag) {
    // A changed statement has to be read again, so {true, false} expects the read flag to fall;
    // {false, true} expects it to stay when nothing changed.
    struct Case {
        bool changed;
        bool readAfter;
    };
    std::vector<bool> left;
    L::PushAllianceEvent.Add([&](bool l) { left.push_back(l); });
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.changed);
        left.clear();
        alliance->ChangeStatement = c.changed;
        // Set again in each round, because the first case leaves it false.
        user->ReadAllianceStatement = true;
        // Hands over the mirror object itself, so the cleared ChangeStatement can be checked on
        // the same pointer.
        Push("push_alliance", CommandChangeInfo(alliance));
        EXPECT_FALSE(alliance->ChangeStatement);
        EXPECT_EQ(user->ReadAllianceStatement, c.readAfter);
        EXPECT_EQ(left, std::vector<bool>{false});
        EXPECT_EQ(user->AllianceId, "a7");
    }
}

TEST_F(AllianceChatRoutesTest, ShowingTheOwnAllianceRefreshesItsScreensAndAnotherOneGoesToTheInfoScreen) {
    Hear(L::AllianceViewLoadingEvent, "AllianceViewLoadingEvent");
    Hear(L::TitanRefreshEvent, "TitanRefreshEvent");
    std::shared_ptr<AllianceData> shown;
    L::AllianceInfoViewLoadingEvent.Add([&](const std::shared_ptr<AllianceData>& a) {
        shown = a;
        trace.push_back("event AllianceInfoViewLoadingEvent");
    });
    // Without change information the reply means the player's own alliance.
    Reply("show_alliance");
    EXPECT_EQ(trace, (Trace{"event AllianceViewLoadingEvent", "event TitanRefreshEvent"}));

    trace.clear();
    auto other = std::make_shared<AllianceData>("b2", 1000, "p1");
    // With another alliance as data, neither the own screens nor the titan are refreshed; the
    // event carries the very object of the reply.
    Reply("show_alliance", CommandChangeInfo(other));
    EXPECT_EQ(trace, Trace{"event AllianceInfoViewLoadingEvent"});
    EXPECT_EQ(shown, other);
}

TEST_F(AllianceChatRoutesTest, FailuresGoToTheirScreensEvents) {
    auto note = [this](const std::string& name) {
        // The parameter is generic because some of these events carry a number and others a text;
        // streaming it turns both into trace text.
        return [this, name](auto argument) {
            std::ostringstream text;
            text << argument;
            trace.push_back("event " + name + " " + text.str());
        };
    };
    L::AllianceCreateFailEvent.Add(note("AllianceCreateFailEvent"));
    L::JoinAllianceFailEvent.Add(note("JoinAllianceFailEvent"));
    L::ShowAllianceFailEvent.Add(note("ShowAllianceFailEvent"));
    L::AllianceSetFailEvent.Add(note("AllianceSetFailEvent"));
    L::AllianceApplicationEvent.Add(note("AllianceApplicationEvent"));
    L::PublishingInformationFailEvent.Add(note("PublishingInformationFailEvent"));
    // Where a command appears twice, the local check and the server refuse it with different
    // codes, so the trace shows that the code comes from the right side.
    struct Case {
        std::string name;
        bool server;  // refused by the server; otherwise by the local check
        int32_t code;
        Trace events;
    };
    // show_alliance hands its screen an error text where the others hand over the bare code.
    // send_chat expects no line at all for code 8 from the server, neither an event nor a tip.
    const Case cases[] = {
        {"create_alliance", false, 7, {"event AllianceCreateFailEvent 7"}},
        {"create_alliance", true, 8, {"event AllianceCreateFailEvent 8"}},
        {"join_alliance", false, 7, {"event JoinAllianceFailEvent 7"}},
        {"join_alliance", true, 8, {"event JoinAllianceFailEvent 8"}},
        {"show_alliance", true, 9, {"event ShowAllianceFailEvent ~error_9"}},
        {"set_alliance", false, 7, {"event AllianceSetFailEvent 7"}},
        {"manage_application", true, 8, {"event AllianceApplicationEvent 8"}},
        {"release_invitation_card", false, 7, {"event PublishingInformationFailEvent 7"}},
        {"send_chat", true, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.server ? " on the server" : " locally"));
        trace.clear();
        if (c.server) {
            // Scripted before the command is sent; a status other than 0 is the server's refusal.
            server.Reply(c.name, Json{{"status", c.code}});
            Send(Wire(c.name));
        } else {
            Refuse(c.name, c.code);
        }
        // The fixture writes tips into the same trace, so an exact match also proves that none was
        // shown.
        EXPECT_EQ(trace, c.events) << "no common error tip either";
    }
}

TEST_F(AllianceChatRoutesTest, TextRowsHandTheTextOfTheirDataAndTheTitanPushRefreshesAtOnce) {
    L::JoinAllianceHandleEvent.Add([this](const std::string& text) { trace.push_back("handled " + text); });
    L::PlayerBlockEvent.Add([this](const std::string& text) { trace.push_back("blocked " + text); });
    Hear(L::TitanRefreshEvent, "TitanRefreshEvent");
    // The JSON object reaches the listener as its compact text, {"accepted":true}.
    Reply("manage_application", CommandChangeInfo(std::make_shared<Json>(Json{{"accepted", true}})));
    Push("change_block_player", CommandChangeInfo(std::make_shared<std::string>("p2,p3")));
    // The same push without data; the trace must not gain a third line.
    Push("change_block_player");
    EXPECT_EQ(trace, (Trace{R"(handled {"accepted":true})", "blocked p2,p3"})) << "without data nothing";

    trace.clear();
    // Executed directly and not through Push: with no frame in between, a posted reaction would
    // not be in the trace yet.
    Wire("push_titan", true)->Execute();
    EXPECT_EQ(trace, Trace{"event TitanRefreshEvent"}) << "inside the dispatch";
}

// ---- Alliance missions.

TEST_F(AllianceChatRoutesTest, ATaskClaimGrantsItsYieldOnceAndTheMissionBoxGrantsNothingMore) {
    Hear(L::ClaimAllianceDailyTaskCommandSuccessEvent, "ClaimAllianceDailyTaskCommandSuccessEvent");
    Hear(L::ClaimAllianceMissionBoxSuccessEvent, "ClaimAllianceMissionBoxSuccessEvent");
    // Makes a new result for each reply, so no two claims share one object.
    auto tenGems = [] {
        return std::make_shared<YieldResult>(
            Yield(Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-gem", 10})})})})));
    };
    // The later checks are relative to this amount: +10 after the first claim, +20 after the
    // second, and still +20 after the box.
    const int64_t gems = user->GetGem();
    Reply("claim_alliance_daily_task", CommandChangeInfo(tenGems()));
    EXPECT_EQ(user->GetGem(), gems + 10);
    Reply("claim_alliance_super_task", CommandChangeInfo(tenGems()));
    EXPECT_EQ(user->GetGem(), gems + 20);
    Reply("claim_alliance_mission_box", CommandChangeInfo(tenGems()));
    EXPECT_EQ(user->GetGem(), gems + 20) << "the box command granted its rewards itself";
    // No yield, so no event: the trace below holds two claim events and one box event for four
    // replies.
    Reply("claim_alliance_daily_task");
    EXPECT_EQ(trace,
              (Trace{"event ClaimAllianceDailyTaskCommandSuccessEvent",
                     "event ClaimAllianceDailyTaskCommandSuccessEvent", "event ClaimAllianceMissionBoxSuccessEvent"}))
        << "both claims raise one event; a reply without a yield raises none";
}

// ---- Chat.

TEST_F(AllianceChatRoutesTest, MessagesOfAnotherChannelRaiseNothing) {
    // Replaces the alliance channel from SetUp, so messages of channel 1 are now the current ones
    // and those of channel 2 are foreign.
    user->ChatChannelType = GdsEnumChatChannel::Kingdom;
    Hear(L::PushChatEvent, "PushChatEvent");
    Hear(L::ChangeChatChannelEvent, "ChangeChatChannelEvent");
    std::vector<size_t> pages;
    L::GetMessageEvent.Add([&](const std::vector<std::shared_ptr<ChatInfo>>& list) {
        pages.push_back(list.size());
        trace.push_back("event GetMessageEvent");
    });
    auto page = [](bool init, GdsEnumChatChannel channel) {
        auto read = std::make_shared<GetMessageInfo>();
        read->IsInit = init;
        read->ChatChannel = channel;
        // Both messages say channel 1 even on the Global page. That page must still raise nothing,
        // so it is the page's own ChatChannel that decides, not that of its messages.
        read->ChatInfos = {Message("1"), Message("1")};
        return CommandChangeInfo(read);
    };
    struct Case {
        std::string what;
        std::function<void()> run;
        Trace events;
    };
    // A first page raises the channel event before the messages, so a screen can switch before it
    // fills; a later page raises the messages alone. The text "x" cannot be matched to a channel
    // and is dropped like a foreign message.
    const Case cases[] = {
        {"a push on the current channel",
         [&] { Push("push_chat", CommandChangeInfo(Message("1"))); },
         {"event PushChatEvent"}},
        {"a push on the alliance channel", [&] { Push("push_chat", CommandChangeInfo(Message("2"))); }, {}},
        {"a push without a channel number", [&] { Push("push_chat", CommandChangeInfo(Message("x"))); }, {}},
        {"the first page of the current channel",
         [&] { Reply("read_chat", page(true, GdsEnumChatChannel::Kingdom)); },
         {"event ChangeChatChannelEvent", "event GetMessageEvent"}},
        {"a later page",
         [&] { Reply("read_chat", page(false, GdsEnumChatChannel::Kingdom)); },
         {"event GetMessageEvent"}},
        {"a page of another channel", [&] { Reply("read_chat", page(true, GdsEnumChatChannel::Global)); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        c.run();
        EXPECT_EQ(trace, c.events);
    }
    // Two of the three pages got through, each with both of its messages.
    EXPECT_EQ(pages, (std::vector<size_t>{2, 2}));
}

TEST_F(AllianceChatRoutesTest, AChannelOrRoomChangeSetsThePlayerThenReadsTheFirstPageOfTheChannel) {
    Hear(L::ChangeChatChannelEvent, "ChangeChatChannelEvent");
    // Starts from the alliance channel of SetUp, so the Global found afterwards was set by this
    // change.
    Push("change_channel", CommandChangeInfo(std::make_shared<GdsEnumChatChannel>(GdsEnumChatChannel::Global)));
    UntilAnswered(1);
    // The player's channel is set first, so the read that follows asks for channel 0, the new one.
    EXPECT_EQ(trace,
              (Trace{"change_channel_auto 0 at 1000", "read_chat 0 0 init at 1000", "event ChangeChatChannelEvent"}));
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Global);

    trace.clear();
    // A room change keeps the channel: the read still asks for channel 0, left by the first half.
    Push("change_chat_room", CommandChangeInfo(std::make_shared<Names::ChatRoom>(GdsEnumTopicType::Support, "7")));
    // Two in all, as the first half's read is counted too.
    UntilAnswered(2);
    EXPECT_EQ(trace, (Trace{"change_chat_room_auto 7 1 at 1000", "read_chat 0 0 init at 1000",
                            "event ChangeChatChannelEvent"}));
    EXPECT_EQ(Received(), (std::vector<std::string>{"read_chat", "read_chat"}));
}

TEST_F(AllianceChatRoutesTest, ASentMessageCountsAtOnce) {
    auto command = Wire("send_chat");
    command->Execute();
    // Checked without running a frame, so the count has to rise inside Execute; a posted reaction
    // would leave it at 0 here.
    EXPECT_EQ(user->ChatTimes, 1) << "inside the dispatch, before the frame's updates";
}

TEST_F(AllianceChatRoutesTest, ARefusedMessageShowsTheChatBanOrTheErrorTip) {
    // The dialogue fills {0} with the time left, put together from the unit texts below. error_1
    // has an entry while error_40001 has none, which gives the two kinds of tip text.
    I18N::Dictionary()["ban_chat_info_1"] = "Banned for {0}";
    I18N::Dictionary()["ban_chat_info_0"] = "Banned for good";
    I18N::Dictionary()["unit_day"] = "d";
    I18N::Dictionary()["unit_hour"] = "h";
    I18N::Dictionary()["unit_min"] = "m";
    I18N::Dictionary()["error_1"] = "Try again";
    struct Case {
        std::string what;
        // Unset means no chat ban, whereas 0 is a ban without end; the two must not be confused.
        std::optional<int64_t> banEnd;
        int32_t code;
        std::string dialogue;  // empty: no dialogue
        Trace tips;
    };
    // The clock stands at 1000, so the first ban has 273907 seconds left: 3 days leave 14707, 4
    // hours leave 307, 5 minutes leave 7, and the odd seconds are not shown. The dialogue needs
    // both the code 40001 and a ban; code 1 shows its tip even while a ban runs until 1600, and
    // 40001 without a ban falls back to a tip.
    const Case cases[] = {
        {"a ban ending in 3 days, 4 hours, 5 minutes",
         1000 + 3 * 86400 + 4 * 3600 + 5 * 60 + 7,
         40001,
         "Banned for 3d4h5m",
         {}},
        {"a ban without end", 0, 40001, "Banned for good", {}},
        {"a command older than the mirror", std::nullopt, 1, "", {"tip Try again"}},
        {"a command older than the mirror while banned", 1000 + 600, 1, "", {"tip Try again"}},
        {"the ban code without a chat ban", std::nullopt, 40001, "", {"tip ~error_40001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        // A new dictionary for each case, so the ban of the one before does not linger.
        user->BanDictionary = OrderedMap<BanType, int64_t>{};
        if (c.banEnd) (*user->BanDictionary)[BanType::BanChat] = *c.banEnd;
        Refuse("send_chat", c.code);
        EXPECT_EQ(trace, c.tips);
        std::shared_ptr<CommonDialogueViewParam> dialogue = Dialogue();
        if (c.dialogue.empty()) {
            EXPECT_EQ(dialogue, nullptr);
            // Nothing was opened, so there is nothing to inspect or close.
            continue;
        }
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(dialogue->Title, "~error_popup_title");
        EXPECT_EQ(dialogue->Contents, c.dialogue);
        EXPECT_EQ(dialogue->Button0Contents, "~ui_claim");
        // No second button, close button or FAQ button: the single button is the only control
        // offered.
        EXPECT_EQ(dialogue->Button1Contents, std::nullopt);
        EXPECT_FALSE(dialogue->ShowCloseBtn);
        EXPECT_FALSE(dialogue->ShowFAQBtn);
        // Closed before the next case, whose check for no dialogue would otherwise find this one.
        ui.Manager().CloseUi("CommonDialogue");
        h.StepFrames(2);
    }
    // Checked after all the cases: a refused message never counts as sent.
    EXPECT_EQ(user->ChatTimes, 0);
}

}  // namespace
