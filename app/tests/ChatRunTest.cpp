// The chat in the running client: the HUD's chat opens the chat screen, a first message asks the new player for
// a name, and the message sent then comes back from the development server as the player's own row.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/hud/ChatHudView.h"
#include "features/profile/EditNameView.h"
#include "net/ChatInfo.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

template <class Screen>
Screen* Open(const char* name) {
    engine::Node* node = UiLayer::GetUiNode(name);
    return Shown(node) ? node->GetComponent<Screen>() : nullptr;
}

// The path of a shown button; empty while it is not there.
std::string PathOf(const engine::Button* button) {
    return button && Shown(button->GetNode()) && button->interactable ? button->GetNode()->Path() : std::string();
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
               road.Tap([] {
                   auto* rename = Open<EditNameView>("EditNameView");
                   return rename ? PathOf(rename->EditNameCheckButton.Get()) : std::string();
               }, "the name's confirm") &&
               road.Until([] { return !Open<EditNameView>("EditNameView"); });
        // Named: the kept draft goes out and the server's push lists it.
        const auto kept = [&] {
            if (chat()->MessageInputField->GetText() == "hello") return true;
            road.failed += " (the draft was not kept: \"" + chat()->MessageInputField->GetText() + "\")";
            return false;
        };
        done = done && kept() && road.Tap(send, "send again") &&
               road.Until([&] {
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

}  // namespace
