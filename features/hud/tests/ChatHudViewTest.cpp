// The HUD's chat strip on the engine harness: its lines from the chat mirror, refilled by a pushed message, the
// switch that folds it over the loopback game server, the lock, and the button that opens the chat screen.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/model/AllianceData.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/ChatHudView.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/SmallChatItemCard.h"
#include "foundation/I18N.h"
#include "gamedata/rules/Cost.h"
#include "net/AbstractChatCommand.h"
#include "net/ChatInfo.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace campaign_test;
using namespace std::chrono_literals;

// A message row whose player id is derived from the sender, which is how the block list in SetUp
// finds its target. Extra keys are written last and so replace the defaults.
std::shared_ptr<ChatInfo> Message(const std::string& id, const std::string& sender, const std::string& text,
                                  Json extra = Json::object()) {
    Json row = {{"id", id},        {"player_id", "id_" + sender}, {"nickname", sender},
                {"content", text}, {"channel_type", "1"},         {"chat_type", "1"}};
    for (const auto& [key, value] : extra.items()) row[key] = value;
    return ChatInfo::FromJson(row);
}

// Runs the strip against the campaign fixture's server, with one player, one chat mirror and a
// hand-built node tree. SetUp leaves the player at the unlock level, the messages loaded and the
// strip already drawn; the tests change some of this and look at the result.
class ChatHudViewTest : public CampaignServerFixture {
protected:
    void SetUp() override {
        CampaignServerFixture::SetUp();
        RegisterChatCommands();
        RegisterUiWidgetTypes();
        RegisterHudInfoTypes();
        AbstractChatCommand::ServerIp = "127.0.0.1";
        // Built after the base SetUp, whose harness it takes, and reset before the base TearDown.
        ui.emplace(h);
        ui->AddScreenTemplate("ChatView");
        data.Setting.Chat = std::make_shared<::Chat>();
        // The chat unlocks at player level 10. The player below starts at exactly that level; a
        // later test drops to 5 to lock it.
        data.Setting.Chat->UnlockCost = std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", 10, -1]]])"));
        data.Load();
        testsupport::LoadLanguage({"ui_chat_locked_info=Reach level 10\n"});
        Player(R"("level": 10, "show_chat": true)");
        user->ChatChannelType = GdsEnumChatChannel::Kingdom;
        user->BlockPlayers = Dict<std::string>{};
        user->BlockPlayers->insert_or_assign("id_Bad", "Bad");

        chat = std::make_shared<ChatData>();
        chat->UserId = "p1";
        chat->UpdateTime = 1000;
        // The channel lists must exist before messages are added, as a message for a channel
        // without one is dropped.
        chat->ResetChannels();
        chat->GetMessage = true;
        // Of the five, 2 is from a blocked player, 3 is withdrawn and 5 needs an alliance position
        // the player lacks, which leaves 1 and 4.
        for (const auto& m : {Message("1", "Ann", "one"), Message("2", "Bad", "blocked"),
                              Message("3", "Bo", "withdrawn", Json{{"is_hide", true}}), Message("4", "Cy", "four"),
                              Message("5", "Di", "officers only", Json{{"minimum_position", "1"}})})
            chat->AddMessage(m);
        UserDataUpdateManager::ChatDataInstance = chat;

        // The pushes reach the chat mirror through the holder's listener.
        engine::Node* listenerNode = network->Root->CreateChild("Pushes");
        // Kept inactive until its fields are set, so that the listener has its command name and
        // connection when it is enabled.
        listenerNode->SetActive(false);
        auto* listener = listenerNode->AddComponent<ServerPushMessageListener>();
        listener->ListenChatCommandNames = {"push_chat"};
        listener->ConnectWebSocketField = network->Connection;
        listenerNode->SetActive(true);
        BuildStrip();
    }
    void TearDown() override {
        // This hook and the fields reset below are static and outlive the fixture; left as they
        // are, they would leak into the next test.
        ServerPushMessageListener::Hooks::ChatFactory = nullptr;
        AbstractChatCommand::ResetStaticFields();
        ChatData::ResetStaticFields();
        I18N::ResetStaticFields();
        ui.reset();
        CampaignServerFixture::TearDown();
    }

    // The image gives taps an area to hit. The strip's two buttons go to -300 and 300, far enough
    // apart for widths of 100 not to overlap.
    engine::Node* Button(engine::Node* parent, const char* name, float x) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {100.0f, 100.0f};
        node->Rect().anchoredPosition = {x, 0.0f};
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>();
        return node;
    }
    void BuildStrip() {
        // The names Chat, Switch and Open are part of the paths the tests tap.
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Chat");
        node->SetActive(false);
        strip = node->AddComponent<ChatHudView>();
        strip->ChatPanel = node->CreateChild("Panel");
        strip->ChatPanelContent = strip->ChatPanel->CreateChild("Content");
        strip->WaitPanel = node->CreateChild("Wait");
        engine::Node* line = node->CreateChild("Line");
        line->SetActive(false);
        auto* card = line->AddComponent<SmallChatItemCard>();
        card->MessageText = line->AddComponent<engine::Text>();
        strip->ChatItemTemplate = card;
        strip->ChatSwitchButton = Button(node, "Switch", -300.0f)->GetComponent<engine::Button>();
        strip->ChatViewButton = Button(node, "Open", 300.0f)->GetComponent<engine::Button>();
        strip->ChatImage = node->CreateChild("Icon")->AddComponent<engine::Image>();
        // The icon must not catch taps meant for the buttons.
        strip->ChatImage->raycastTarget = false;
        node->SetActive(true);
        h.Step();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // The strip may keep lines that are not in use, so inactive ones are passed over.
        for (const auto& line : strip->Lines())
            if (line && line->GetNode()->ActiveSelf()) texts.push_back(line->MessageText->text);
        return texts;
    }
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == name;
        return n;
    }

    std::optional<testsupport::UiFixture> ui;
    std::shared_ptr<ChatData> chat;
    ChatHudView* strip = nullptr;
};

TEST_F(ChatHudViewTest, TheStripShowsTheLastTwoVisibleLinesAndAPushedMessageAtOnce) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[Ann]one", "[Cy]four"}))
        << "blocked, withdrawn and officers' messages left out";
    EXPECT_EQ(strip->Lines().front()->GetNode()->Parent(), strip->ChatPanelContent.Get());

    // With position 1 the player meets message 5's minimum of 1. The strip shows two lines, so
    // Ann's drops off the top.
    auto alliance = std::make_shared<AllianceData>("a1", 1000, "p1");
    alliance->AllianceMemberPos["p1"] = "1";
    UserDataUpdateManager::AllianceInstance = alliance;
    strip->RefreshChatNoticePanel();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"[Cy]four", "[Di]officers only"}))
        << "an officer sees the officers' message";

    // Counted with the hidden messages, as the mirror stores those too; the push has to add
    // exactly one.
    const size_t held = chat->ChatMessageDictionary[GdsEnumChatChannel::Kingdom].size();
    server.Push("push_chat", Json{{"chat_info",
                                   {{"id", "6"},
                                    {"player_id", "id_Ed"},
                                    {"nickname", "Ed"},
                                    {"content", "six"},
                                    {"channel_type", "1"},
                                    {"chat_type", "1"}}}});
    // The push crosses a real connection, so the harness runs until it shows or 10 seconds pass.
    // The size is tested first because back() on an empty vector is undefined.
    ASSERT_TRUE(h.RunUntilExternal([&] { return Shown().size() == 2 && Shown().back() == "[Ed]six"; }, 10s));
    EXPECT_EQ(Shown().front(), "[Di]officers only");
    EXPECT_EQ(chat->ChatMessageDictionary[GdsEnumChatChannel::Kingdom].size(), held + 1);
}

TEST_F(ChatHudViewTest, AMinimumPositionHidesTheMessageFromLowerReadersAndReadersWithoutOne) {
    // Clears the fixture's messages, so the size below counts this one alone.
    chat->ResetChannels();
    chat->AddMessage(Message("m", "Ann", "x", Json{{"minimum_position", "2"}}));
    // Lower numbers rank higher: with a minimum of 2, positions 0 to 2 read the message, 3 does
    // not, and neither does a reader with an empty position.
    for (const auto& [position, shown] : {std::pair{"0", true}, std::pair{"1", true}, std::pair{"2", true},
                                          std::pair{"3", false}, std::pair{"", false}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(chat->GetFilterMessages(GdsEnumChatChannel::Kingdom, std::nullopt, 2, position).size(),
                  shown ? 1u : 0u);
    }
    EXPECT_TRUE(chat->GetFilterMessages(GdsEnumChatChannel::Global, std::nullopt, 2, "0").empty());
    // Removes the lists themselves, where ResetChannels leaves empty ones.
    chat->ChatMessageDictionary.clear();
    EXPECT_TRUE(chat->GetFilterMessages(GdsEnumChatChannel::Kingdom, std::nullopt, 2, "0").empty())
        << "a channel without a list";
    chat->AddMessage(Message("n", "Bo", "dropped"));
    EXPECT_TRUE(chat->ChatMessageDictionary.empty()) << "a message for a channel without a list is dropped";
}

TEST_F(ChatHudViewTest, TheSwitchFoldsTheStripOnTheChatServerAndInThePlayerState) {
    h.Tap("UiCanvas/Base/Chat/Switch");
    ASSERT_TRUE(h.RunUntilExternal([&] { return Sent("change_chat_status") == 1; }, 10s));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "change_chat_status");
    // The player starts with the chat shown, so the first tap asks to hide it and the second to
    // show it again.
    EXPECT_EQ(request.parameters["show"], false);
    EXPECT_EQ(request.parameters["player_id"], "p1");
    EXPECT_FALSE(strip->ChatPanel->ActiveSelf());
    EXPECT_FALSE(user->ShowChat) << "the automatic command follows at once";

    h.Tap("UiCanvas/Base/Chat/Switch");
    ASSERT_TRUE(h.RunUntilExternal([&] { return Sent("change_chat_status") == 2; }, 10s));
    EXPECT_EQ(server.Requests().back().parameters["show"], true);
    EXPECT_TRUE(strip->ChatPanel->ActiveSelf());
    EXPECT_TRUE(user->ShowChat);

    std::vector<std::string> tips;
    // The subscription is held in a local so that tips are collected until the test ends.
    auto tip =
        CommonNoticeTip::ShowNoticeTipAction.Subscribe([&](const std::string& text, bool) { tips.push_back(text); });
    user->Level = 5;
    h.Tap("UiCanvas/Base/Chat/Switch");
    // A few frames give a request time to go out, so that the unchanged count of 2 means
    // something.
    h.StepFrames(5);
    EXPECT_EQ(tips, std::vector<std::string>{"Reach level 10"});
    EXPECT_EQ(Sent("change_chat_status"), 2u) << "locked: nothing sent";
    EXPECT_TRUE(strip->ChatPanel->ActiveSelf());
}

TEST_F(ChatHudViewTest, TheOpenButtonWaitsForTheMessagesThenOpensTheChatOnThePlayersChannel) {
    chat->GetMessage = false;
    // Redraws the strip with the flag down: the wait panel replaces the lines.
    strip->RefreshView();
    EXPECT_TRUE(strip->WaitPanel->ActiveSelf());
    EXPECT_FALSE(strip->ChatPanelContent->ActiveSelf());
    h.Tap("UiCanvas/Base/Chat/Open");
    h.StepFrames(3);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("ChatView")) << "no messages yet";

    chat->GetMessage = true;
    strip->RefreshView();
    EXPECT_FALSE(strip->WaitPanel->ActiveSelf());
    EXPECT_TRUE(strip->ChatPanelContent->ActiveSelf());
    h.Tap("UiCanvas/Base/Chat/Open");
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("ChatView"); }, 10));
    // The pointer form of any_cast gives null for a wrong type where the reference form would
    // throw, so the next check can report it.
    const auto* channel = std::any_cast<GdsEnumChatChannel>(&ui->Screen("ChatView")->LastParam);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(*channel, GdsEnumChatChannel::Kingdom);
}

}  // namespace
