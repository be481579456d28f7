// The chat in the running client: the HUD's chat opens the chat screen, a first message asks the new player for
// a name, and the message sent then comes back from the development server as the player's own row; a press on
// another player's message opens the player menu, which blocks the sender, and the settings float's blocked
// list then shows the blocked player.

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
#include "features/alliance/chat/ChatPlayerMenu.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/hud/ChatHudView.h"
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
#include "ui/dialogues/CommonDialogue.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

using Trace = std::vector<std::string>;

using startuptest::PathOf;
using startuptest::Shown;

template <class Screen>
Screen* Open(const char* name) {
    engine::Node* node = UiLayer::GetUiNode(name);
    return Shown(node) ? node->GetComponent<Screen>() : nullptr;
}

class ChatRunTest : public startuptest::SessionServerRun {};

TEST_F(ChatRunTest, AMessageSentFromTheHudsChatComesBackAsTheOwnRow) {
    std::vector<std::string> sent, listed;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "send_chat" || name == "change_nickname") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto type = [&](engine::InputField* field, const std::string& text) {
            if (field) {
                engine.GetInput().InjectText(field->GetNode(), text);
                step();
            }
            if (field && field->GetText() == text) return true;
            road.failed += " (could not type \"" + text + "\")";
            return false;
        };
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto send = [&] { return chat() ? PathOf(chat()->SendMessageButton.Get()) : std::string(); };
        road.ClosePopups();
        bool done = road.Tap(
                        [] {
                            engine::Node* hud = UiLayer::GetUiNode("Hud");
                            auto* view = hud ? hud->GetComponentInChildren<ChatHudView>() : nullptr;
                            return view ? PathOf(view->ChatViewButton.Get()) : std::string();
                        },
                        "the HUD's chat") &&
                    road.Until([&] { return chat(); });
        // Never named: the first send asks for a name and sends nothing.
        done = done && type(chat()->MessageInputField.Get(), "hello") && road.Tap(send, "send") &&
               road.Until([] { return Open<EditNameView>("EditNameView"); });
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
            if (chat()->MessageInputField->GetText() == "hello") return true;
            road.failed += " (the draft was not kept: \"" + chat()->MessageInputField->GetText() + "\")";
            return false;
        };
        done = done && kept() && road.Tap(send, "send again") && road.Until([&] {
            for (const auto& message : chat()->ChatViewQiv->DataSource())
                if (message->Content == "hello") return true;
            return false;
        });
        if (done)
            for (const auto& message : chat()->ChatViewQiv->DataSource())
                if (message->ChatType() == GdsEnumMessageType::ChatMessage) listed.push_back(message->Content);
        if (done) UiManager::Instance()->CloseUi("ChatView");
        done = done && road.Until([&] { return !chat(); });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"change_nickname", "send_chat"}));
    EXPECT_EQ(listed, std::vector<std::string>{"hello"});
}

TEST_F(ChatRunTest, APressOnAnotherPlayersMessageBlocksTheSenderAndTheBlockedListShowsThem) {
    std::vector<std::string> sent;
    Trace listedAfter;
    std::string blockedRow, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "change_block_player" || name == "show_player" || name == "report_player") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto chat = [] { return Open<ChatView>("ChatView"); };
        const auto listed = [&](const std::string& id) -> engine::Node* {
            if (!chat()) return nullptr;
            const auto& source = chat()->ChatViewQiv->DataSource();
            for (size_t i = 0; i < source.size(); ++i)
                if (source[i]->Id == id)
                    return chat()->ChatViewQiv->ListView->ShownItemByIndex(static_cast<int>(i) + 1);
            return nullptr;
        };
        const auto menu = [] {
            engine::Node* node = UiLayer::GetUiNode("ChatPlayerInfoFloatView");
            return Shown(node) ? node->GetComponent<ChatPlayerInfoFloatView>() : nullptr;
        };
        road.ClosePopups();
        bool done = road.Tap(
                        [] {
                            engine::Node* hud = UiLayer::GetUiNode("Hud");
                            auto* view = hud ? hud->GetComponentInChildren<ChatHudView>() : nullptr;
                            return view ? PathOf(view->ChatViewButton.Get()) : std::string();
                        },
                        "the HUD's chat") &&
                    road.Until([&] { return chat(); });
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
        // Touches the node itself at its point once it is shown and nothing covers it: rows made from one
        // template share their paths, and the settings' float target is no button.
        const auto touch = [&](const std::function<engine::Node*()>& target, const std::string& what) {
            const startuptest::WaitBudget budget(startuptest::CityDriver::kFrames);
            for (int i = 0; budget.More(i); ++i) {
                engine::Node* node = target();
                const std::optional<engine::Vector2> at = Shown(node) ? engine::TapPoint(engine, *node) : std::nullopt;
                const engine::Node* hit = at ? engine.GetInput().Raycast(*at).node : nullptr;
                const bool touched = hit && (hit == node || node->IsAncestorOf(hit));
                if (touched) {
                    engine.GetInput().InjectTouchDown(*at);
                    engine.GetInput().InjectTouchUp(*at);
                }
                step();
                if (touched) return true;
            }
            road.failed += " (no touch on " + what + ")";
            return false;
        };
        done = done &&
               touch(
                   [&] {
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

}  // namespace
