// The chat screen on a template built in code, driven by taps, typed text and drags on the manual clock, with
// the chat mirror fed by the real chat commands against the loopback game server: the opening behind the
// waiting overlay, the channel buttons, sending with its checks, pushes, removals and blocks, paging by
// pulling the list's top, the alliance notice banner, and the message rows with their texts and sizes.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "features/alliance/chat/tests/ChatViewFixture.h"

#include "features/alliance/chat/AllianceNoticeInfo.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "features/alliance/chat/ChatRulesView.h"
#include "features/alliance/chat/ChatScreens.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/alliance/chat/LoadingMessageItem.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChatInfo.h"
#include "net/records/GetMessageInfo.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "testsupport/ChatAnswers.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/EditNameViewParam.h"

namespace alliance_screens_test {
namespace {


// Covers the wait between opening the screen and the arrival of its first page. The overlay has to
// survive both the request going out and several frames without an answer; the handled reply is
// what takes it away.
TEST_F(ChatViewTest, OpenedBeforeAnyPageTheScreenWaitsForTheFirstPageOfItsChannel) {
    Begin(Json::object(), false);
    OpenChat();
    EXPECT_TRUE(Active(std::string(kScreen) + "Wait"));
    EXPECT_TRUE(Requests().empty()) << "the screen itself asks for nothing";

    const int64_t now = Now();
    // The canned answer and the hold are both set before the command runs. The hold parks the one
    // read_chat reply at the server, so the moment between request and answer can be inspected for
    // as long as the test needs.
    server->Reply("read_chat", Json{{"chat_messages",
                                     Json::array({Row("1", "p2", "one", now - 5), Row("2", "p3", "two", now - 4)})}});
    server->AddFault({FaultKind::Hold, 1, "read_chat"});
    std::make_shared<GetMessagesCommand>(now, chat, GdsEnumChatChannel::Kingdom, 0, "init")->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    // These frames give the screen a chance to drop the overlay too early. With the reply still
    // parked, nothing that happens in them may count as the page having arrived.
    h.StepFrames(3);
    EXPECT_TRUE(Active(std::string(kScreen) + "Wait")) << "until the reply";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(Active(std::string(kScreen) + "Wait"));
    EXPECT_EQ(Listed(), (Trace{"one", "two"})) << "a page's list has no rules row";
    EXPECT_EQ(RowText("2", "Bubble/Text"), "two");
    EXPECT_EQ(RowText("2", "Name"), "n-p3");
}

// Walks through three kinds of tap: the channel already shown, Alliance for a player without one,
// and a real change to Global. Only the last may reach the server.
TEST_F(ChatViewTest, ChannelButtonsChangeTheChannelOnlyWhenItDiffersAndAllianceNeedsAnAlliance) {
    Begin();
    const int64_t now = Now();
    Hold(Row("k1", "p2", "kingdom", now - 3));
    OpenChat();
    EXPECT_FALSE(Screen()->KingdomChannelButton->interactable) << "the current channel is marked";

    // The current channel sends nothing; Alliance without an alliance asks to join one.
    Screen()->KingdomChannelButton->interactable = true;
    // The button was made interactable by hand just before, so the tap gets through to the
    // handler. This checks the handler's own comparison with the current channel, which a disabled
    // button would otherwise hide.
    Tap(std::string(kScreen) + "Kingdom");
    h.StepFrames(2);
    Tap(std::string(kScreen) + "Alliance");
    h.StepFrames(2);
    // Requests() only looks at the recorded traffic while TakeRequests() also empties it, so this
    // one check covers both taps above.
    EXPECT_TRUE(Requests().empty());
    ASSERT_NE(Dialogue(), nullptr);
    // Texts come out here as their key behind a "~", so the expectations name the key and do not
    // depend on any translation.
    EXPECT_EQ(Dialogue()->Contents, "~chat_join_alliance_first_info");
    EXPECT_EQ(Dialogue()->Title, "~common_dialogue_title");
    EXPECT_TRUE(Dialogue()->ShowCloseBtn);
    ui->Manager().CloseUi("CommonDialogue");
    h.StepFrames(2);

    // Global: "change_channel", then the list empties behind the overlay and fills with the next page.
    server->Reply("read_chat", Json{{"chat_messages", Json::array({Row("g1", "p4", "global", now - 2, "0")})}});
    server->AddFault({FaultKind::Hold, 1, "read_chat"});
    Tap(std::string(kScreen) + "Global");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    // The order matters: the change of channel is sent first, then the read for the new channel.
    // The id "init" stands in the place where paging later puts the oldest held message id.
    EXPECT_EQ(TakeRequests(),
              (Trace{R"(change_channel {"player_id":"p1","channel_type":"0"})",
                     R"(read_chat {"player_id":"p1","channel_type":"0","chat_id":"init","chat_count":20})"}));
    // The read_chat reply is still parked at this point, so the user's channel, the emptied list
    // and the button marking all change without waiting for the page.
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Global);
    EXPECT_TRUE(Active(std::string(kScreen) + "Wait"));
    EXPECT_TRUE(Qiv()->DataSource().empty());
    EXPECT_FALSE(Screen()->GlobalChannelButton->interactable);
    EXPECT_TRUE(Screen()->KingdomChannelButton->interactable);
    EXPECT_FALSE(Active(std::string(kScreen) + "Room")) << "no language table: no room button";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(Active(std::string(kScreen) + "Wait"));
    // The Kingdom message held at the start must not carry over; the list contains only what the
    // Global page brought.
    EXPECT_EQ(Listed(), (Trace{"global"}));
}

// Table of cases for two buttons that depend on different data: the Global button on the player's
// kingdom, the room button on the channel and on how many languages the table lists.
TEST_F(ChatViewTest, TheGlobalButtonAndTheRoomButtonFollowTheKingdomAndTheLanguages) {
    data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("9", 3600, 1));
    // Replaces the shared language table as a whole, so a case never sees the languages of the one
    // before it. It is called before OpenChat because the screen draws the room button from this
    // table while opening.
    const auto languages = [](Json list) {
        GdsManager::GdsLanguage =
            std::make_shared<GdsLanguage>(Json{{"default_language", "en"}, {"language_list", std::move(list)}});
    };
    // The language field is compared only when roomShown is true; the other cases leave it empty.
    struct Case {
        const char* name;
        Json player;
        Json languageList;
        bool globalShown;
        bool roomShown;
        std::string language;
    };
    // The room button needs a choice to offer: on the Global channel one language leaves it hidden
    // and two show it. In the last case the player's type "fr" is looked up in the list and its
    // nick_name, "Français", becomes the label.
    const std::vector<Case> cases = {
        {"protected kingdom",
         {{"kingdom_id", "9"}, {"kingdom_create_time", alliance_screens_test::Start - 10}},
         Json::object(),
         false,
         false,
         ""},
        {"one language", {{"chat_channel_type", 0}}, {{"en", {{"nick_name", "English"}}}}, true, false, ""},
        {"two languages",
         {{"chat_channel_type", 0}, {"chat_language_type", "fr"}},
         {{"en", {{"nick_name", "English"}}}, {"fr", {{"nick_name", "Français"}}}},
         true,
         true,
         "Français"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.player);
        languages(c.languageList);
        OpenChat();
        EXPECT_EQ(Active(std::string(kScreen) + "Global"), c.globalShown);
        EXPECT_EQ(Active(std::string(kScreen) + "Room"), c.roomShown);
        if (c.roomShown) {
            EXPECT_EQ(TextAt(std::string(kScreen) + "Room/Language"), c.language);
        }
        // The screen is closed at the end of each round so that the next OpenChat draws it again
        // from the new player and language table.
        ui->Manager().CloseUi("ChatView");
        h.StepFrames(2);
    }
}

// Channel 7 matches none of the three buttons. As a button is disabled only when its channel is
// the current one, all three stay interactable, and the screen still opens.
TEST_F(ChatViewTest, AnUnknownChannelIsDrawnAsNoChannelWithOneLoggedError) {
    Begin({{"chat_channel_type", 7}});
    OpenChat();
    EXPECT_TRUE(Screen()->GlobalChannelButton->interactable);
    EXPECT_TRUE(Screen()->KingdomChannelButton->interactable);
    EXPECT_TRUE(Screen()->AllianceChannelButton->interactable);
    EXPECT_FALSE(Active(std::string(kScreen) + "Room"));
    EXPECT_TRUE(log.Contains("ChatView: unknown chat channel 7"));
}

// Takes one typed text through the checks in the order they apply: something other than blanks,
// then a player name, then the message frequency. Each refusal leaves the text in the input, which
// is why the final send needs no retyping.
TEST_F(ChatViewTest, SendingChecksTheNameTheFrequencyAndBlanksAndClampsSizeTags) {
    Begin({{"rename_times", 0}});
    const int64_t now = Now();
    OpenChat();
    EXPECT_FALSE(SendClickable());
    Type("   ");
    EXPECT_FALSE(SendClickable()) << "blanks only";
    // Type adds to what is already in the input, so the three blanks from before stay in front.
    // The size tag is cut from 99 to 30 while typing, not at the moment of sending.
    Type("<size=99>hi");
    EXPECT_TRUE(SendClickable());
    EXPECT_EQ(Screen()->MessageInputField->GetText(), "   <size=30>hi") << "the input shows the clamped tag";

    // Never named: the rename pop-up for the chat, nothing sent.
    Tap(std::string(kScreen) + "Send");
    h.StepFrames(3);
    ASSERT_TRUE(Open("EditNameView"));
    const auto rename = UiViewParam::ParamAs<EditNameViewParam>(ui->Screen("EditNameView")->LastParam);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->ReFreshView, ReFreshWhichView::ChatView);
    ui->Manager().CloseUi("EditNameView");
    h.StepFrames(2);
    user->RenameTimes = 1;

    // Two own messages in the last 60 s (one exactly 60 s ago): too frequent.
    Hold(Row("o1", "p1", "mine", now - 60));
    // Together with "o1" this makes two messages by p1 inside the window, whose 60 s edge still
    // counts. The row "x1" is newer than both but belongs to p2 and must not be counted.
    Hold(Row("o2", "p1", "mine too", now - 10));
    Hold(Row("x1", "p2", "theirs", now - 5));
    Tap(std::string(kScreen) + "Send");
    h.StepFrames(3);
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->Contents, "~chat_too_frequent_info");
    // Covers the refused tap before the rename as well, since nothing has emptied the recorded
    // requests since the test began.
    EXPECT_TRUE(Requests().empty());
    ui->Manager().CloseUi("CommonDialogue");
    h.StepFrames(2);

    // One of them a second older: the send goes out clamped, the input is cleared and nothing is added locally.
    chat->ChatMessageDictionary[GdsEnumChatChannel::Kingdom].front()->PostTime = now - 61;
    // Moving the oldest row from 60 to 61 seconds takes it out of the window and leaves one own
    // message, which is allowed. The row count is taken now to compare with the count after the
    // send.
    const size_t listed = Qiv()->DataSource().size();
    Tap(std::string(kScreen) + "Send");
    h.StepFrames(2);
    SettleAll();
    EXPECT_EQ(Requests(), (Trace{R"(send_chat {"player_id":"p1","content":"   <size=30>hi","channel_type":"1"})"}));
    EXPECT_EQ(Screen()->MessageInputField->GetText(), "");
    EXPECT_FALSE(SendClickable());
    // The sender's own message is not drawn at send time. It reaches the list only through the
    // server's push, as the served chat test shows, so adding it locally as well would put it
    // there twice.
    EXPECT_EQ(Qiv()->DataSource().size(), listed);
}

// Uses a server that keeps messages and answers from them instead of canned replies, so sending,
// the push back and the paging are checked against the same stored message.
TEST_F(ChatViewTest, TheServedChatPushesASentMessageBackAndPagesWhatItHolds) {
    testsupport::ChatAnswers::Serve(*server);
    Begin();
    const int64_t now = Now();
    OpenChat();

    // Sent: the server's push adds the message as the player's own row.
    Type("hello");
    Tap(std::string(kScreen) + "Send");
    h.StepFrames(2);
    // The push arrives over the loopback connection at its own time, so the test waits until the
    // message is in the mirror. Stepping a fixed number of frames would not guarantee that.
    ASSERT_TRUE(h.RunUntilExternal([&] { return chat->GetChatById("1", GdsEnumChatChannel::Kingdom) != nullptr; }, 10s));
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(send_chat {"player_id":"p1","content":"hello","channel_type":"1"})"}));
    // The rules row was placed when the chat opened with no messages, and a pushed message goes
    // behind it.
    EXPECT_EQ(Listed(), (Trace{"rules", "hello"}));
    ASSERT_NE(RowOf("1"), nullptr);
    EXPECT_EQ(RowOf("1")->Name(), "OwnMessageItem");
    EXPECT_EQ(chat->GetChatById("1", GdsEnumChatChannel::Kingdom)->PostTime, now);

    // Pages: the first page holds it; nothing is older; another channel and an unknown id are empty.
    struct Page {
        GdsEnumChatChannel channel;
        std::string before;
        size_t count;
    };
    // Four reads against a store holding the single message "1": the start of its channel gives 1,
    // and before "1", in another channel, or from the unknown id "x" gives 0.
    for (const Page& page : {Page{GdsEnumChatChannel::Kingdom, "init", 1}, Page{GdsEnumChatChannel::Kingdom, "1", 0},
                             Page{GdsEnumChatChannel::Global, "init", 0}, Page{GdsEnumChatChannel::Kingdom, "x", 0}}) {
        SCOPED_TRACE(page.before);
        // Both fallback numbers differ from every expected count: 99 remains if the success event
        // never fires for this command, and 98 means it fired without a GetMessageInfo. An
        // expected 0 can therefore not be met by a reply that went missing.
        size_t read = 99;
        auto command = std::make_shared<GetMessagesCommand>(now, chat, page.channel, 0, page.before);
        const auto token = AbstractCommand::ExecuteSuccessEvent.Add(
            [&](AbstractCommand& done, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& change) {
                // The event is shared by all commands, so the handler picks out its own by address
                // and ignores the rest.
                if (&done != command.get()) return;
                const auto info = change.As<GetMessageInfo>();
                read = info ? info->ChatInfos.size() : 98;
            });
        command->Execute();
        SettleAll();
        // The handler refers to command and read, which live for one round of the loop. It has to
        // be removed before they go out of scope, or a later command would call it with dangling
        // references.
        AbstractCommand::ExecuteSuccessEvent.Remove(token);
        EXPECT_EQ(read, page.count);
    }
    TakeRequests();

    // A message for no known channel is refused: nothing is pushed or kept.
    std::make_shared<SendMessageCommand>(now, chat, GdsEnumChatChannel::Null, "lost", std::nullopt)->Execute();
    SettleAll();
    EXPECT_EQ(chat->ChatMessageDictionary[GdsEnumChatChannel::Kingdom].size(), 1u) << "only the sent message";
    EXPECT_EQ(chat->GetChatById("2", GdsEnumChatChannel::Kingdom), nullptr);
}

// The ban is met later than the rename and frequency checks: here the input is emptied first and
// the dialogue follows, so the typed text is gone although no request was sent.
TEST_F(ChatViewTest, AChatBanShowsTheBanDialogueWithTheInputAlreadyCleared) {
    Begin({{"player_ban_type", {{"3", 0}}}});
    OpenChat();
    Type("hello");
    Tap(std::string(kScreen) + "Send");
    h.StepFrames(4);
    EXPECT_EQ(Screen()->MessageInputField->GetText(), "");
    EXPECT_TRUE(Requests().empty());
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->Contents, "~ban_chat_info_0");
}

// An emoji is stored in the input as a tag such as "<sprite=1>", and its ten characters count
// towards the capacity in full.
TEST_F(ChatViewTest, AnEmojiPassingTheCapacityIsNotAdded) {
    Begin();
    OpenChat();
    EXPECT_EQ(TextAt(std::string(kScreen) + "EmojiToggle/Label"), "<sprite=0>");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Emoji/E2/Label"), "<sprite=2>");
    EXPECT_FALSE(Active(std::string(kScreen) + "Emoji"));
    Tap(std::string(kScreen) + "EmojiToggle");
    h.StepFrames(2);
    ASSERT_TRUE(Active(std::string(kScreen) + "Emoji"));
    Type("héllo wörld ");  // 12 code points of 24
    Tap(std::string(kScreen) + "Emoji/E1");
    h.StepFrames(2);
    EXPECT_EQ(Screen()->MessageInputField->GetText(), "héllo wörld <sprite=1>") << "12 + 10 fits";
    // 22 + 10 = 32 exceeds 24, and the tag is refused as a whole. Filling the two free places with
    // its first characters would leave a broken tag in the message.
    Tap(std::string(kScreen) + "Emoji/E2");
    h.StepFrames(2);
    EXPECT_EQ(Screen()->MessageInputField->GetText(), "héllo wörld <sprite=1>") << "22 + 10 does not";
    Tap(std::string(kScreen) + "EmojiBackground");
    h.StepFrames(2);
    EXPECT_FALSE(Active(std::string(kScreen) + "Emoji"));
}

// Sends one list through every kind of change in turn; each expectation builds on the list left by
// the step before, so the steps cannot be reordered.
TEST_F(ChatViewTest, PushesAddReplaceAndRemoveRowsAndBlocksDropEverySender) {
    Begin({{"block_players", Json::object()}});
    const int64_t now = Now();
    Hold(Row("1", "p2", "one", now - 9));
    Hold(Row("2", "p3", "two", now - 8));
    Hold(Row("3", "p2", "three", now - 7));
    OpenChat();
    // On opening, the held messages come in order of post time and the rules row follows them.
    // Messages pushed later go behind the rules row.
    ASSERT_EQ(Listed(), (Trace{"one", "two", "three", "rules"}));

    PushAndSettle("push_chat", Json{{"chat_info", Row("4", "p1", "mine", now - 1)}});
    EXPECT_EQ(Listed(), (Trace{"one", "two", "three", "rules", "mine"}));
    EXPECT_NE(RowOf("4"), nullptr) << "the list went to the bottom";
    EXPECT_EQ(RowOf("4")->Name(), "OwnMessageItem");

    // The id decides between adding and replacing: "2" is already listed, so its text changes and
    // its place stays the same.
    PushAndSettle("push_chat", Json{{"chat_info", Row("2", "p3", "two, edited", now - 8)}});
    EXPECT_EQ(Listed(), (Trace{"one", "two, edited", "three", "rules", "mine"})) << "replaced in place";
    EXPECT_EQ(RowText("2", "Bubble/Text"), "two, edited");

    // A known id pushed again with is_hide set takes the row out instead of replacing it.
    PushAndSettle("push_chat", Json{{"chat_info", Row("3", "p2", "three", now - 7, "1", {{"is_hide", true}})}});
    EXPECT_EQ(Listed(), (Trace{"one", "two, edited", "rules", "mine"}));

    PushAndSettle("push_chat", Json{{"chat_info", Row("9", "p5", "elsewhere", now, "0")}});
    EXPECT_EQ(Listed(), (Trace{"one", "two, edited", "rules", "mine"})) << "another channel";

    // Gives p2 a second row at the far end of the list, as "three" was already hidden. "one" and
    // "again" now have other senders' rows between them, so removing only the first match or a
    // neighbouring run would fail.
    Hold(Row("5", "p2", "again", now));
    server->Reply("change_block_player", Json::object());
    // Hold only fills the mirror, so the row is handed to the list by hand before the block is
    // tested on it.
    Qiv()->SetMessageItem(chat->GetChatById("5", GdsEnumChatChannel::Kingdom), false);
    std::make_shared<ChatBlockCommand>(now, chat, "p2", "n-p2", true)->Execute();
    std::make_shared<ChatBlockAutoCommand>(now, user, "p2", "n-p2", true)->Execute();
    SettleAll();
    EXPECT_EQ(Listed(), (Trace{"two, edited", "rules", "mine"})) << "every row of the blocked sender";
}

// Goes through the life of the tip above the list: too short a pull, a pull that loads a page, an
// empty page that ends the history, and a pull after that end.
TEST_F(ChatViewTest, PullingTheTopLoadsOlderPagesUntilTheHistoryIsExhausted) {
    Begin();
    const int64_t now = Now();
    // Twelve rows one second apart, from now - 20 to now - 9, with "m0" as the oldest. That is the
    // id the first older page must be asked for.
    for (int i = 0; i < 12; ++i) Hold(Row("m" + std::to_string(i), "p2", "m" + std::to_string(i), now - 20 + i));
    OpenChat();
    // The chat opens at its newest message, so the list is first brought to the top, where a
    // further drag becomes a pull for older pages.
    Qiv()->ListView->MovePanelToItemIndex(0, 0);
    h.StepFrames(2);
    EXPECT_EQ(Tip(), "hidden");

    // Not past the threshold: nothing.
    EXPECT_EQ(Pull(60), "hidden");
    EXPECT_TRUE(Requests().empty());

    // Past it: the oldest held id with count 0; the page goes in front.
    server->Reply("read_chat", Json{{"chat_messages", Json::array({Row("a", "p3", "older a", now - 40),
                                                                   Row("b", "p3", "older b", now - 39)})}});
    server->AddFault({FaultKind::Hold, 1, "read_chat"});
    EXPECT_EQ(Pull(400), "~ui_chat_loading");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    // During the drag the tip was text alone; with the request under way it also shows the loading
    // icon.
    EXPECT_EQ(Tip(), "~ui_chat_loading +icon");
    // The count of 0 given to the command goes out as chat_count 20, the same number as in a first
    // read.
    EXPECT_EQ(TakeRequests(),
              (Trace{R"(read_chat {"player_id":"p1","channel_type":"1","chat_id":"m0","chat_count":20})"}));
    server->ReleaseHeld();
    SettleAll();
    // Stops the test here if rows are missing, because the next line reads the first three by
    // index.
    ASSERT_GE(Listed().size(), 3u);
    EXPECT_EQ((Trace{Listed()[0], Listed()[1], Listed()[2]}), (Trace{"older a", "older b", "m0"}));
    h.StepSeconds(1);
    EXPECT_EQ(Tip(), "hidden");

    // An empty older page, then a further pull: "ui_chat_read_all" for 0.75 s without a request.
    server->Reply("read_chat", Json{{"chat_messages", Json::array()}});
    Qiv()->ListView->MovePanelToItemIndex(0, 0);
    h.StepFrames(2);
    Pull(400);
    SettleAll();
    // This pull still costs one request: the end of the history is learned from the empty reply.
    // The later pull finds it already known and sends none.
    EXPECT_EQ(TakeRequests().size(), 1u);
    EXPECT_EQ(Tip(), "~ui_chat_read_all");
    h.StepSeconds(1);
    Qiv()->ListView->MovePanelToItemIndex(0, 0);
    h.StepFrames(2);
    Pull(400);
    EXPECT_EQ(Tip(), "~ui_chat_read_all");
    // 0.5 s is inside the 0.75 s of the tip; the next 0.4 s bring the total to 0.9 s, past its
    // end.
    h.StepSeconds(0.5);
    EXPECT_EQ(Tip(), "~ui_chat_read_all");
    h.StepSeconds(0.4);
    EXPECT_EQ(Tip(), "hidden");
    SettleAll();
    EXPECT_TRUE(Requests().empty());
}

// The alliance statement appears in one of three forms: a pop-up while unread, an open banner once
// read, or just the button to reopen it after the player closed the banner.
TEST_F(ChatViewTest, TheNoticeBannerOpensAnUnreadStatementAndStaysClosedOnceClosed) {
    Begin({{"alliance_id", "a7"}, {"chat_channel_type", 2}, {"read_alliance_statement", false}});
    alliance->AllianceStatement = "Be kind";
    OpenChat();
    ASSERT_TRUE(Open("AllianceAnnouncementPopupView"));
    EXPECT_EQ(*std::any_cast<std::string>(&ui->Screen("AllianceAnnouncementPopupView")->LastParam), "Be kind");
    EXPECT_FALSE(Active(std::string(kScreen) + "Notice/Panel"));
    ui->Manager().CloseUi("AllianceAnnouncementPopupView");
    h.StepFrames(2);
    // Closing the pop-up does not mark the statement as read, so a redraw of the Alliance channel
    // brings it up again.
    Screen()->RefreshView(GdsEnumChatChannel::Alliance);
    h.StepFrames(3);
    EXPECT_TRUE(Open("AllianceAnnouncementPopupView")) << "again, while unread";
    ui->Manager().CloseUi("AllianceAnnouncementPopupView");
    h.StepFrames(2);

    // With the flag set the pop-up gives way to the banner. From here on Panel and Open exclude
    // each other: one is shown exactly when the other is hidden.
    user->ReadAllianceStatement = true;
    Screen()->RefreshView(GdsEnumChatChannel::Alliance);
    h.StepFrames(2);
    EXPECT_TRUE(Active(std::string(kScreen) + "Notice/Panel"));
    EXPECT_FALSE(Active(std::string(kScreen) + "Notice/Open"));
    EXPECT_EQ(TextAt(std::string(kScreen) + "Notice/Panel/Text"), "Be kind");
    Tap(std::string(kScreen) + "Notice/Panel/Close");
    h.StepFrames(2);
    Screen()->RefreshView(GdsEnumChatChannel::Alliance);
    EXPECT_FALSE(Active(std::string(kScreen) + "Notice/Panel"));
    EXPECT_TRUE(Active(std::string(kScreen) + "Notice/Open")) << "closed until the soft reload";
    // The closed state is kept in static fields, not in the screen, and so outlives every
    // RefreshView. Resetting those fields is what lets the banner open again.
    AllianceNoticeInfo::ResetStaticFields();
    Screen()->RefreshView(GdsEnumChatChannel::Alliance);
    EXPECT_TRUE(Active(std::string(kScreen) + "Notice/Panel"));

    Screen()->RefreshView(GdsEnumChatChannel::Kingdom);
    user->ChatChannelType = GdsEnumChatChannel::Kingdom;
    // The checks follow this second call, when the user's own channel agrees with the argument.
    // Outside Alliance neither the banner nor its reopening button may show.
    Screen()->RefreshView(GdsEnumChatChannel::Kingdom);
    EXPECT_FALSE(Active(std::string(kScreen) + "Notice/Panel"));
    EXPECT_FALSE(Active(std::string(kScreen) + "Notice/Open"));
}

TEST_F(ChatViewTest, RowsShowNamesPositionsBubblesRankingsAndTheRulesScreen) {
    Begin({{"alliance_id", "a7"}, {"chat_channel_type", 2}});
    // p3 is left out of the members on purpose, and p4 gets a position that has no name, so the
    // three chat rows below each take a different path to their name text.
    Fetch(ShowReply(Json{{"p1", Member("p1")}, {"p2", Member("p2")}, {"p4", Member("p4")}},
                    Json{{"p1", "0"}, {"p2", "1"}, {"p4", "42"}}));
    const int64_t now = Now();
    const std::string longText(45, 'x');
    Hold(Row("1", "p2", "hello", now - 9, "2"));
    Hold(Row("2", "p3", longText, now - 8, "2"));
    Hold(Row("3", "p4", "hi", now - 7, "2"));
    // The ranking arrives as a flat list of pairs, a name at each even key and its damage at the
    // odd key after it. Ann comes first here with the smaller damage, so the sorting has something
    // to change.
    Hold(Json{{"id", "4"},
              {"channel_type", "2"},
              {"chat_type", "2"},
              {"system_message_type", "11"},
              {"posted_time", now - 6},
              {"content_params", {{"0", "Ann"}, {"1", "300"}, {"2", "Bo"}, {"3", "500"}}}});
    Hold(Json{{"id", "5"},
              {"channel_type", "2"},
              {"chat_type", "2"},
              {"system_message_type", "11"},
              {"posted_time", now - 5},
              {"content_params", {{"0", "Ann"}, {"1", "0"}}}});
    OpenChat();

    // A member shows the coloured position; a non-member the plain name; a position without a name the plain
    // name with one logged error.
    EXPECT_EQ(RowText("1", "Name"), "n-p2 | <color=#ED955A>~pos_1</color>");
    EXPECT_EQ(RowText("2", "Name"), "n-p3");
    EXPECT_EQ(RowText("3", "Name"), "n-p4");
    EXPECT_TRUE(log.Contains("no position name for position \"42\""));

    // Bubble sizes: one line at its width, or wrapped at ContentMaxWidth (200: 20 code points a line).
    struct Size {
        const char* id;
        float textW, textH, bubbleW, bubbleH, rowH;
    };
    // "hello" has 5 characters at 10 each: text 50 by 24, bubble 20 wider and 10 higher at 70 by
    // 34, row 30 higher again at 64. The 45 characters wrap as 20 + 20 + 5, so three lines of 24
    // give 72, a bubble of 82 and a row of 112.
    for (const Size& s : {Size{"1", 50, 24, 70, 34, 64}, Size{"2", 200, 72, 220, 82, 112}}) {
        SCOPED_TRACE(s.id);
        engine::Node* row = RowOf(s.id);
        ASSERT_NE(row, nullptr);
        const engine::Rect text = row->Find("Bubble/Text")->Rect().GetRect();
        const engine::Rect bubble = row->Find("Bubble")->Rect().GetRect();
        EXPECT_FLOAT_EQ(text.width, s.textW);
        EXPECT_FLOAT_EQ(text.height, s.textH);
        EXPECT_FLOAT_EQ(bubble.width, s.bubbleW);
        EXPECT_FLOAT_EQ(bubble.height, s.bubbleH);
        EXPECT_FLOAT_EQ(row->Rect().GetRect().height, s.rowH);
    }

    // The ranking lists its lines by damage with rank = index + 1; an all-zero ranking shows the tip.
    engine::Node* ranking = RowOf("4");
    ASSERT_NE(ranking, nullptr);
    auto* item = ranking->GetComponent<TitanRankingMessageItem>();
    Trace lines;
    for (const auto& line : item->Lines())
        lines.push_back(line->RankText->text + " " + line->PlayerNameText->text + " " + line->DamageText->text);
    EXPECT_EQ(lines, (Trace{"1 Bo 500", "2 Ann 300"}));
    EXPECT_FALSE(ranking->Find("Tip")->ActiveSelf());
    // Two lines of 30 plus a fixed 20 give 80, so the row grows with the number of ranked players.
    EXPECT_FLOAT_EQ(ranking->Rect().GetRect().height, 2 * 30 + 20);
    engine::Node* zero = RowOf("5");
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->Find("Tip")->ActiveSelf());
    EXPECT_FALSE(zero->Find("Lines")->ActiveSelf());

    // A press on a message places the player float; the rules row (Kingdom) opens the rules screen.
    user->ChatChannelType = GdsEnumChatChannel::Kingdom;
    Hold(Row("k", "p2", "kingdom", now - 2));
    // Builds the list anew for the channel just set, which adds the rules row at its end. The
    // mirror alone changing would leave the Alliance rows on show.
    Qiv()->Init(Screen()->MessageMachining(nullptr), nullptr);
    h.StepFrames(2);
    const auto& source = Qiv()->DataSource();
    ASSERT_FALSE(source.empty());
    ASSERT_EQ(source.back()->ChatType(), GdsEnumMessageType::ChatRules);
    // List indexes run one ahead of the data source, whose rows begin at list index 1. With a
    // message and the rules row as the source, the rules row is entry 1 there and item 2 in the
    // list.
    engine::Node* rules = Qiv()->ListView->ShownItemByIndex(static_cast<int>(source.size()));
    ASSERT_NE(rules, nullptr);
    rules->Find("Rules")->GetComponent<engine::Button>()->onClick.Invoke();
    // The rules screen needs some frames to open, so the test steps until it is found on the Popup
    // layer and active; the null check covers the frames before it exists.
    ASSERT_TRUE(h.RunUntil([&] {
        engine::Node* view = ui->Layer(UiLayerEnum::Popup)->Find("ChatRulesView");
        return view && view->ActiveInHierarchy();
    }));
}

// The sample content's chat screen binds every control and draws the channel's rows.
TEST_F(ChatViewTest, TheSampleScreenBindsItsControlsAndDrawsTheRows) {
    std::ifstream file(testsupport::SourceDir() / "content/sample/catalogue/Chat/Templates/NewChatView.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // Puts the sample file under the path registered for the chat screen, so the screen opens on
    // it rather than on the template built in code. It must be in place before OpenChat loads that
    // path.
    h.Content().Put(std::string(ScreenRegistry::Find(ChatView::Name)->path), text.str());
    Begin();
    Hold(Row("1", "p2", "hello", Now() - 3));
    OpenChat();
    ChatView* screen = Screen();
    // Reports each warning or error before the screen is checked for null, so a failed opening
    // still shows its logged reasons.
    for (const auto& e : log.Entries())
        if (e.level >= engine::LogLevel::Warning) ADD_FAILURE() << e.text;
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->MessageInputField && screen->SendMessageButton && screen->ChatViewQiv &&
                screen->AllianceNoticeInfo && screen->FloatTarget && screen->EmojiButtonList.size() == 8);
    EXPECT_EQ(Listed(), (Trace{"hello", "rules"}));
    EXPECT_EQ(RowText("1", "Bubble/Text"), "hello");
    EXPECT_FALSE(screen->KingdomChannelButton->interactable);
    EXPECT_FALSE(Active(std::string(kScreen) + "Wait"));
}

// Time stamps read the post time in UTC+8: 266461 is Sunday 1970-01-04 10:01:01 there.
TEST(ChatTimeStampItemTest, TheTextFollowsTheIntervalInUtcPlus8) {
    testsupport::EngineHarness h;
    RegisterChatScreens();
    // The item is put together by hand on a bare node with its text assigned directly, so
    // formatting is tested without any template or chat list.
    engine::Node* node = h.Engine().CreateScene("Chat")->CreateRoot("Stamp");
    auto* item = node->AddComponent<ChatTimeStampItem>();
    item->TimeText = node->AddComponent<engine::Text>();
    struct Case {
        PostTimeInterval interval;
        int64_t time;
        std::string text;
    };
    // 266461 is 3 days and 7261 s, or 02:01:01 UTC, and eight hours more give 10:01:01. Weekday
    // keys count from Monday as 1 to Sunday as 7, so one day later wraps from 7 to 1. The interval
    // picks the form: time alone, weekday with time, or date alone.
    for (const Case& c : {Case{PostTimeInterval::HalfAnHour, 266461, "10 : 01 : 01"},
                          Case{PostTimeInterval::Day, 266461, "~weekday_7  10 : 01 : 01"},
                          Case{PostTimeInterval::Day, 266461 + 86400, "~weekday_1  10 : 01 : 01"},
                          Case{PostTimeInterval::Week, 266461, "1970 - 01 - 04"}}) {
        auto info = std::make_shared<ChatInfo>();
        info->PostTime = c.time;
        info->PostTimeInterval = c.interval;
        item->SetData(info);
        EXPECT_EQ(item->TimeText->text, c.text);
    }
    // An interval outside the enum has no text form, and SetData must throw instead of showing a
    // wrong stamp.
    auto bad = std::make_shared<ChatInfo>();
    bad->PostTimeInterval = static_cast<PostTimeInterval>(5);
    EXPECT_THROW(item->SetData(bad), std::out_of_range);
}

}  // namespace
}  // namespace alliance_screens_test
