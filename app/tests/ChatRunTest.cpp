// The chat in the running client: the HUD's chat opens the chat screen, a first message asks the new player for
// a name, and the message sent then comes back from the development server as the player's own row; a press on
// another player's message opens the player menu, which blocks the sender, and the settings float's blocked
// list then shows the blocked player. The development server's sample player in the Global channel is reported,
// looked up (a newer client) and the rules row opens the rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/chat/ChatMessageItems.h"
#include "features/alliance/chat/ChatPlayerMenu.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/chat/ChatRulesView.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/hud/ChatHudView.h"
#include "features/mail/inbox/InboxPopUpViews.h"
#include "features/profile/EditNameView.h"
#include "foundation/ui/FloatTarget.h"
#include "net/ChatInfo.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/TapPoint.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

using Trace = std::vector<std::string>;

using startuptest::PathOf;
using startuptest::Shown;

// Gives the screen's component only while its node is shown, and null otherwise. The tests wrap it
// in small lambdas and call it afresh at each use instead of keeping the pointer, since screens
// open and close between steps.
template <class Screen>
Screen* Open(const char* name) {
    engine::Node* node = UiLayer::GetUiNode(name);
    return Shown(node) ? node->GetComponent<Screen>() : nullptr;
}

// The shown row of the chat list for the message with the id; null when it is not listed.
engine::Node* ListedRow(ChatView* chat, const std::string& id) {
    // Callers hand in the result of a fresh lookup, so a chat that is closed arrives here as null
    // and simply has no row.
    if (!chat) return nullptr;
    const auto& source = chat->ChatViewQiv->DataSource();
    // The list view's item indexes run one ahead of the data source: the message at source[0] is
    // asked for as item 1, the one at source[1] as item 2. A message can be in the source while
    // its row is not on show, and then the answer is null as well.
    for (size_t i = 0; i < source.size(); ++i)
        if (source[i]->Id == id) return chat->ChatViewQiv->ListView->ShownItemByIndex(static_cast<int>(i) + 1);
    return nullptr;
}

// The open player menu, or null while it is hidden. It stands outside the tests because two of
// them use it, one to block a sender and one to report and open the card.
ChatPlayerInfoFloatView* PlayerMenu() {
    engine::Node* node = UiLayer::GetUiNode("ChatPlayerInfoFloatView");
    return Shown(node) ? node->GetComponent<ChatPlayerInfoFloatView>() : nullptr;
}

// The path of the HUD's chat button, or an empty string while there is no HUD or no chat view in
// it. The tests pass the function itself to Tap, not its result, so the path is worked out during
// the tap and not when the road is set up.
std::string HudChatButton() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    auto* view = hud ? hud->GetComponentInChildren<ChatHudView>() : nullptr;
    return view ? PathOf(view->ChatViewButton.Get()) : std::string();
}

// The options, the output streams and the development server that the tests use come from the
// base; this class only gives the chat tests their own group name.
class ChatRunTest : public startuptest::SessionServerRun {};

// The play happens inside options.inCity, which RunStartup calls with the running engine. Screens
// are read there and copied into the locals declared ahead of it, because they are closed again
// before the callback ends. The callback answers 0 when the whole road was walked and 1 otherwise,
// and the expectations compare the copies after the run.
TEST_F(ChatRunTest, AMessageSentFromTheHudsChatComesBackAsTheOwnRow) {
    std::vector<std::string> sent, listed;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Only the two requests this test is about are kept. The client sends others on its own,
        // and they would upset the exact comparison of the list at the end.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "send_chat" || name == "change_nickname") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        // Types into a field and reads the text back. The step after the injection gives the
        // engine a turn to hand the text to the field before it is compared.
        const auto type = [&](engine::InputField* field, const std::string& text) {
            if (field) {
                engine.GetInput().InjectText(field->GetNode(), text);
                step();
            }
            // A missing field skips the typing and ends in the failure below, just like a field
            // that holds some other text. The note added to road.failed is printed with the
            // startup expectation, so the log names the text that did not go in.
            if (field && field->GetText() == text) return true;
            road.failed += " (could not type \"" + text + "\")";
            return false;
        };
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto send = [&] { return chat() ? PathOf(chat()->SendMessageButton.Get()) : std::string(); };
        road.ClosePopups();
        // Each stage is joined to the last with &&, so after the first failure nothing further is
        // tapped or typed. Later stages rely on this: they use chat() without a null check,
        // because they run only once the wait here has seen the chat open.
        bool done = road.Tap(HudChatButton, "the HUD's chat") && road.Until([&] { return chat(); });
        // Never named: the first send asks for a name and sends nothing.
        done = done && type(chat()->MessageInputField.Get(), "hello") && road.Tap(send, "send") &&
               road.Until([] { return Open<EditNameView>("EditNameView"); });
        // The name view can be used directly here, as the wait before it has just seen it open.
        // The confirm looks it up again, and the wait for it to close keeps the second send from
        // being tapped while the name is still being asked for.
        done = done && type(Open<EditNameView>("EditNameView")->EditNameInputField.Get(), "Rowan") &&
               road.Tap(
                   [] {
                       auto* rename = Open<EditNameView>("EditNameView");
                       return rename ? PathOf(rename->EditNameCheckButton.Get()) : std::string();
                   },
                   "the name's confirm") &&
               road.Until([] { return !Open<EditNameView>("EditNameView"); });
        // Named: the kept draft goes out and the server's push lists it.
        const auto kept = [&] {
            // The draft is checked before the second send and is not typed again. If the naming
            // had cleared the field, the tap would send nothing useful and the wait for the row
            // would fail without saying why.
            if (chat()->MessageInputField->GetText() == "hello") return true;
            road.failed += " (the draft was not kept: \"" + chat()->MessageInputField->GetText() + "\")";
            return false;
        };
        // The message is looked for by its content, since the test does not know the id it will be
        // listed under.
        done = done && kept() && road.Tap(send, "send again") && road.Until([&] {
            for (const auto& message : chat()->ChatViewQiv->DataSource())
                if (message->Content == "hello") return true;
            return false;
        });
        // The source can hold rows that are not messages, such as the channel's rules row, so only
        // chat messages are collected. Comparing the whole list with a single hello also shows
        // that the message was not listed twice.
        if (done)
            for (const auto& message : chat()->ChatViewQiv->DataSource())
                if (message->ChatType() == GdsEnumMessageType::ChatMessage) listed.push_back(message->Content);
        if (done) UiManager::Instance()->CloseUi("ChatView");
        done = done && road.Until([&] { return !chat(); });
        // The driver lives only as long as this callback, so its failure notes are copied out for
        // the expectation that prints them.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The order carries the proof that the first press on send sent nothing: had it gone out, the
    // list would read send_chat, change_nickname, send_chat.
    EXPECT_EQ(sent, (std::vector<std::string>{"change_nickname", "send_chat"}));
    EXPECT_EQ(listed, std::vector<std::string>{"hello"});
}

// The other player exists only as a message pushed by the server under the id other-1. That id
// then serves to find the row to press and to check that the message is gone after the block.
TEST_F(ChatRunTest, APressOnAnotherPlayersMessageBlocksTheSenderAndTheBlockedListShowsThem) {
    std::vector<std::string> sent;
    Trace listedAfter;
    std::string blockedRow, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Reports are watched too, although none is expected: a press that landed on the menu's
        // report button would add a third name and fail the comparison.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "change_block_player" || name == "show_player" || name == "report_player") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto listed = [&](const std::string& id) { return ListedRow(chat(), id); };
        const auto menu = PlayerMenu;
        road.ClosePopups();
        bool done = road.Tap(HudChatButton, "the HUD's chat") && road.Until([&] { return chat(); });
        // Another player writes in the player's channel.
        const auto channel = std::to_string(static_cast<int>(UserDataUpdateManager::UserDataInstance->ChatChannelType));
        server.Push("push_chat", nlohmann::ordered_json{{"chat_info",
                                                         {{"id", "other-1"},
                                                          {"player_id", "p-other"},
                                                          {"nickname", "Morgan"},
                                                          {"content", "hi there"},
                                                          {"channel_type", channel},
                                                          {"chat_type", "1"},
                                                          {"posted_time", kServerTime}}}});
        const auto touch = [&](const std::function<engine::Node*()>& target, const std::string& what) {
            return road.Touch(target, what);
        };
        done = done &&
               touch(
                   [&] {
                       // The bubble inside the row is what gets pressed, not the row itself. While
                       // the row is not on show the target is null, so there is nothing to touch
                       // yet.
                       engine::Node* row = listed("other-1");
                       return row ? row->Find("Bubble") : nullptr;
                   },
                   "the other player's message") &&
               road.Tap([&] { return menu() ? PathOf(menu()->BlockedButton.Get()) : std::string(); }, "block") &&
               road.Tap(
                   [] {
                       auto* dialogue = Open<CommonDialogue>("CommonDialogue");
                       return dialogue ? PathOf(dialogue->Button0.Get()) : std::string();
                   },
                   "the block's confirm") &&
               road.Until([&] { return listed("other-1") == nullptr && !sent.empty(); });
        // The ids are taken from the data source and not from the shown rows, so a blocked message
        // that is only out of view would still be found by the count at the end.
        if (done)
            for (const auto& message : chat()->ChatViewQiv->DataSource()) listedAfter.push_back(message->Id);
        // The settings float leads to the blocked list.
        const auto settings = [] {
            engine::Node* node = UiLayer::GetUiNode("ChatLanguageRoomSettingFloatView");
            return Shown(node) ? node->GetComponent<ChatLanguageRoomSettingFloatView>() : nullptr;
        };
        const auto blocked = [] { return Open<ChatBlockedView>("ChatBlockedView"); };
        done = done &&
               touch([&] { return chat() && chat()->FloatTarget ? chat()->FloatTarget->GetNode() : nullptr; },
                     "the chat's settings") &&
               road.Tap([&] { return settings() ? PathOf(settings()->BlockedButton.Get()) : std::string(); },
                        "the blocked list") &&
               road.Until([&] {
                   if (!blocked()) return false;
                   for (const auto& row : blocked()->Rows())
                       if (row && Shown(row->GetNode())) {
                           blockedRow = row->NameText->text;
                           return true;
                       }
                   return false;
               });
        if (done) blocked()->CloseMethod();
        if (done) UiManager::Instance()->CloseUi("ChatView");
        // Both screens must be gone before the callback returns, so the run does not end with a
        // close still under way.
        done = done && road.Until([&] { return !chat() && !blocked(); });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The development server never heard from the other player but holds it on the player's block list: the
    // profile it answers carries the nickname blocked.
    EXPECT_EQ(sent, (std::vector<std::string>{"change_block_player", "show_player"}));
    EXPECT_EQ(blockedRow, "Morgan");
    EXPECT_EQ(std::count(listedAfter.begin(), listedAfter.end(), "other-1"), 0);
}

// The Global channel's sample player on a newer client: a report of the player's newer message, changed in the
// choice pop-up to the older one, sends the older one's id; the player card shows the version dialogue instead;
// and the chat opened again lists the rules row, which opens the rules.
TEST_F(ChatRunTest, TheSamplePlayersMessagesAreReportedTheirCardAsksForAnUpdateAndTheRulesRowOpensTheRules) {
    // The version check on, as a game server turns it on for its players.
    for (const char* login : {"register", "login"})
        server.Follow(login, [](const testsupport::GameServer::Request&, nlohmann::ordered_json reply) {
            testsupport::OpenVersionCheck(reply);
            return reply;
        });
    std::vector<std::string> sent, choices;
    std::string reportedFirst, versionText, failed;
    // Starts as true so that a run which never gets as far as the card fails the expectation that
    // it is not shown.
    bool cardShown = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "report_player" || name == "show_player") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto report = [] { return Open<ReportPopupView>(ReportPopupView::Name); };
        const auto choose = [] { return Open<ChatMessageChooseDialog>(ChatMessageChooseDialog::Name); };
        // The sample player's newer message has the id 2 and the older one the id 1. The lambda is
        // used twice, first for the report and later for the card, and finds the row anew each
        // time.
        const auto newer = [&] {
            engine::Node* row = ListedRow(chat(), "2");
            return row ? row->Find("Bubble") : nullptr;
        };
        road.ClosePopups();
        // Both sample messages have to be on show before the report starts, because the choice
        // pop-up is later expected to offer exactly these two.
        bool done = road.Tap(HudChatButton, "the HUD's chat") && road.Until([&] { return chat(); }) &&
                    road.Tap([&] { return chat() ? PathOf(chat()->GlobalChannelButton.Get()) : std::string(); },
                             "the Global channel") &&
                    road.Until([&] { return ListedRow(chat(), "1") && ListedRow(chat(), "2"); });
        // Report: the newer message, then the older one chosen in its place.
        done = done && road.Touch(newer, "the sample player's newer message") &&
               road.Tap([&] { return PlayerMenu() ? PathOf(PlayerMenu()->ReportButton.Get()) : std::string(); },
                        "report") &&
               road.Until([&] { return report() && report()->Reported(); });
        // Noted before the choice is made, since confirming it replaces the reported message in
        // the same pop-up: Reported() goes from id 2 to id 1.
        if (done) reportedFirst = report()->Reported()->Id;
        done = done &&
               road.Tap([&] { return report() ? PathOf(report()->ChooseButton.Get()) : std::string(); },
                        "choose another message") &&
               road.Until([&] { return choose() && !choose()->Rows().empty(); });
        // A row counts as a choice only if it is shown and has a message attached; rows without
        // one are skipped. Ids are collected in row order, so the expectation of 1 then 2 also
        // fixes the older message first.
        if (done)
            for (const auto& row : choose()->Rows())
                if (row && Shown(row->GetNode()) && row->Info()) choices.push_back(row->Info()->Id);
        // The toggle is found by the id of its message and not by its place in the list, so the
        // touch cannot pick the wrong message if the order changes.
        const auto older = [&]() -> engine::Node* {
            if (!choose()) return nullptr;
            for (const auto& row : choose()->Rows())
                if (row && row->Info() && row->Info()->Id == "1" && row->Toggle) return row->Toggle->GetNode();
            return nullptr;
        };
        done = done && road.Touch(older, "the older message's toggle") &&
               road.Tap([&] { return choose() ? PathOf(choose()->ConfirmButton.Get()) : std::string(); },
                        "the choice's confirm") &&
               road.Until([&] { return !choose() && report() && report()->Reported()->Id == "1"; }) &&
               road.Tap([&] { return report() ? PathOf(report()->ConfirmButton.Get()) : std::string(); },
                        "the report's confirm") &&
               road.Until([&] { return !report() && !sent.empty(); }) && road.UntilAnswered();
        // The card: the sample player plays a newer client.
        const auto dialog = [] { return Open<ClientNotMatchDialog>(ClientNotMatchDialog::Name); };
        done = done && road.Touch(newer, "the sample player's message again") &&
               road.Tap([&] { return PlayerMenu() ? PathOf(PlayerMenu()->PlayerInfoButton.Get()) : std::string(); },
                        "the player card") &&
               road.Until([&] { return dialog(); });
        if (done) {
            versionText = dialog()->ContentText->text;
            // Read while the version dialogue is still open, and before it is closed below. The
            // card counts as not shown both when its node does not exist and when it exists but is
            // hidden.
            cardShown = UiLayer::GetUiNode("PlayerInfoPopupView") && Shown(UiLayer::GetUiNode("PlayerInfoPopupView"));
            dialog()->CloseMethod();
        }
        // Opened again, the chat lists the rules row of the channel.
        if (done) UiManager::Instance()->CloseUi("ChatView");
        // Finds the rules row by its type, as its id is not known here. The same shift by one
        // applies as for messages: a rules entry at source[2] is item 3 of the list. An entry
        // whose row is not on show is skipped, which leaves the target null.
        const auto rules = [&]() -> engine::Node* {
            if (!chat()) return nullptr;
            const auto& source = chat()->ChatViewQiv->DataSource();
            for (size_t i = 0; i < source.size(); ++i)
                if (source[i]->ChatType() == GdsEnumMessageType::ChatRules)
                    if (engine::Node* row = chat()->ChatViewQiv->ListView->ShownItemByIndex(static_cast<int>(i) + 1))
                        if (auto* item = row->GetComponent<ChatRulesItem>(); item && item->Button)
                            return item->Button->GetNode();
            return nullptr;
        };
        // The old chat and the dialogue must be gone first. Otherwise the rules row could be
        // looked for in the chat that is closing and not in the one opened again.
        done = done && road.Until([&] { return !chat() && !dialog(); }) && road.Tap(HudChatButton, "the HUD's chat") &&
               road.Touch(rules, "the rules row") &&
               road.Until([] { return Open<ChatRulesView>(ChatRulesView::Name); });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(reportedFirst, "2");
    EXPECT_EQ(choices, (std::vector<std::string>{"1", "2"}));
    std::vector<std::string> reported;
    // The events give only the names of requests, so the reported id is read from what the server
    // received. A report without the parameter would add an empty string and fail the comparison
    // with 1.
    for (const auto& request : server.Requests())
        if (request.name == "report_player") reported.push_back(request.parameters.value("reported_chat_id", ""));
    EXPECT_EQ(reported, std::vector<std::string>{"1"});
    // The profile is still asked for when the card is pressed, which is why show_player is listed
    // although the version dialogue appears in the card's place.
    EXPECT_EQ(sent, (std::vector<std::string>{"report_player", "show_player"}));
    // The text is compared as the label holds it, with the size tag and the wide space U+3000
    // between the two sentences.
    EXPECT_EQ(versionText, "This player plays version 9.0.0.<size=6>\u3000</size>Update the game to see them.");
    EXPECT_FALSE(cardShown);
}

// The Global channel's room: the settings float offers the room choice there (and the channel's room button),
// the choice of another topic goes to the development server, and the room button opens the choice again with
// the new topic taken.
TEST_F(ChatRunTest, TheGlobalChannelsRoomChoiceChangesTheTopicAndOpensAgainWithIt) {
    std::vector<std::string> sent;
    std::string failed;
    // The flags and the room type below start at the values that would fail the expectations, so a
    // stage that was not reached cannot pass for a success.
    bool roomButtonInKingdom = true, roomButtonReached = false, supportTakenAgain = false;
    GdsEnumTopicType roomType = GdsEnumTopicType::General;
    std::vector<std::string> languages, topics;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "change_channel" || name == "change_chat_room") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto settings = [] {
            engine::Node* node = UiLayer::GetUiNode("ChatLanguageRoomSettingFloatView");
            return Shown(node) ? node->GetComponent<ChatLanguageRoomSettingFloatView>() : nullptr;
        };
        const auto rooms = [] {
            return Open<ChatLanguageRoomSettingPopupView>(ChatLanguageRoomSettingPopupView::Name);
        };
        // Each card carries its topic as a std::any. The pointer form of any_cast gives null for a
        // value of another type where the reference form would throw, so such a card is passed
        // over, as is a hidden one.
        const auto topic = [&](GdsEnumTopicType wanted) -> CommonButtonItemCard* {
            if (!rooms()) return nullptr;
            for (const auto& ref : rooms()->TopicButtons())
                if (CommonButtonItemCard* card = ref.Get(); card && Shown(card->GetNode()))
                    if (const auto* value = std::any_cast<GdsEnumTopicType>(&card->Data().Data);
                        value && *value == wanted)
                        return card;
            return nullptr;
        };
        // Returns the button's node even while it is hidden, so callers add Shown where visibility
        // matters. That is how the first reading can tell that the button is off outside the
        // Global channel.
        const auto roomButton = [&]() -> engine::Node* {
            return chat() && chat()->LanguageRoomStateButton ? chat()->LanguageRoomStateButton->GetNode() : nullptr;
        };
        road.ClosePopups();
        bool done =
            road.Tap(HudChatButton, "the HUD's chat") && road.Until([&] { return chat(); }) && road.UntilAnswered();
        if (done) roomButtonInKingdom = Shown(roomButton());
        done = done &&
               road.Tap([&] { return chat() ? PathOf(chat()->GlobalChannelButton.Get()) : std::string(); },
                        "the Global channel") &&
               road.Until([&] { return Shown(roomButton()); }) && road.UntilAnswered();
        // Where a finger on the room button lands: the button itself.
        if (done)
            if (const std::optional<engine::Vector2> at = engine::TapPoint(engine, *roomButton())) {
                const engine::Node* hit = engine.GetInput().Raycast(*at).node;
                roomButtonReached = hit && (hit == roomButton() || roomButton()->IsAncestorOf(hit));
            }
        done = done &&
               road.Touch([&] { return chat() && chat()->FloatTarget ? chat()->FloatTarget->GetNode() : nullptr; },
                          "the chat's settings") &&
               road.Tap([&] { return settings() ? PathOf(settings()->RoomButton.Get()) : std::string(); },
                        "the room choice") &&
               road.Until([&] { return topic(GdsEnumTopicType::Support) != nullptr; });
        if (done) {
            // Only cards on show are read, so both lists hold the names a player can see, in the
            // order of the buttons.
            for (const auto& ref : rooms()->LanguageButtons())
                if (CommonButtonItemCard* card = ref.Get(); card && Shown(card->GetNode()))
                    languages.push_back(card->NameText->text);
            for (const auto& ref : rooms()->TopicButtons())
                if (CommonButtonItemCard* card = ref.Get(); card && Shown(card->GetNode()))
                    topics.push_back(card->NameText->text);
        }
        done = done &&
               road.Touch(
                   [&]() -> engine::Node* {
                       CommonButtonItemCard* card = topic(GdsEnumTopicType::Support);
                       return card && card->Button ? card->Button->GetNode() : nullptr;
                   },
                   "the Support topic") &&
               road.Until([&] { return !topic(GdsEnumTopicType::Support)->Button->IsInteractable(); }) &&
               road.Tap([&] { return rooms() ? PathOf(rooms()->ConfirmButton.Get()) : std::string(); },
                        "the choice's confirm") &&
               road.Until([&] { return !rooms(); }) && road.UntilAnswered();
        // Read only after the pop-up has closed and the requests are answered, so this is the room
        // held after the server's reply.
        if (done) roomType = UserDataUpdateManager::UserDataInstance->ChatRoomType;
        // The room button opens the choice again: the topic taken cannot be chosen twice.
        done =
            done &&
            road.Tap([&] { return Shown(roomButton()) ? PathOf(roomButton()) : std::string(); }, "the room button") &&
            road.Until([&] { return topic(GdsEnumTopicType::Support) != nullptr; });
        if (done) {
            // Two buttons are checked together: Support must be off and General on. Looking at
            // Support alone would also pass if the pop-up had switched off its whole row.
            supportTakenAgain = !topic(GdsEnumTopicType::Support)->Button->IsInteractable() &&
                                topic(GdsEnumTopicType::General)->Button->IsInteractable();
            rooms()->CloseMethod();
            UiManager::Instance()->CloseUi("ChatView");
        }
        done = done && road.Until([&] { return !chat() && !rooms(); });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_FALSE(roomButtonInKingdom) << "the room button belongs to the Global channel";
    EXPECT_TRUE(roomButtonReached) << "nothing covers the room button";
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "Deutsch"})) << "the Global channel's rooms";
    EXPECT_EQ(topics, (std::vector<std::string>{"General", "Support", "Recruitment"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"change_channel", "change_chat_room"}));
    std::vector<std::string> asked;
    // Language and room are joined into one string per request, so one comparison covers both
    // values and the number of requests. A missing parameter shows as a question mark: without the
    // room the entry would read 10 and ?.
    for (const auto& request : server.Requests())
        if (request.name == "change_chat_room")
            asked.push_back(request.parameters.value("language_type", "?") + " " +
                            request.parameters.value("room_type", "?"));
    EXPECT_EQ(asked, std::vector<std::string>{"10 1"});
    EXPECT_EQ(roomType, GdsEnumTopicType::Support);
    EXPECT_TRUE(supportTakenAgain);
}

}  // namespace
