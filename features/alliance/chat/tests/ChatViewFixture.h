/*
 * Builds the chat screen as JSON and hosts it in a test fixture. RowTemplates makes the prototype
 * rows, ChatTemplate places them under the scrolling list beside the screen's controls, and SetUp
 * stores the result under the path that the screen registry gives for the chat screen. References
 * in the JSON are node paths from the screen's root, so node names and paths have to change
 * together. A test calls Begin first, fills the mirror with Hold and shows the screen with
 * OpenChat; Listed, RowText and Tip then read the open screen.
 */
#pragma once
// The chat screen on a template built in code, over the alliance screens' fixture: the row templates of every
// message kind, the screen's controls, and the helpers that open it, list its messages and read its rows.

#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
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
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GetMessageInfo.h"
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

using FaultKind = testsupport::GameServer::FaultKind;

// Both end in a slash, ready to be joined. A list path counts from the chat screen's root, and
// from the canvas the two together give "UiCanvas/Normal/ChatView/ViewContent/List/Viewport", the
// path Pull uses.
inline constexpr const char* kScreen = "Normal/ChatView/";
inline constexpr const char* kList = "ViewContent/List/";

inline Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}
// The type is the component's name as text: engine widgets carry the "engine::" prefix, the game's
// own components do not.
inline Json Typed(const std::string& type, Json fields = Json::object()) {
    return Json{{"type", type}, {"fields", fields}};
}
inline Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
// All four arguments are floats, so a swapped pair still compiles. Sizes(200, 10, 20, 30) sets
// ContentMaxWidth 200, ContentBaseHeight 10, ContentBaseWidth 20 and ItemBaseHeight 30.
inline Json Sizes(float maxWidth, float baseHeight, float baseWidth, float itemHeight) {
    return Json{{"ContentMaxWidth", maxWidth},
                {"ContentBaseHeight", baseHeight},
                {"ContentBaseWidth", baseWidth},
                {"ItemBaseHeight", itemHeight}};
}
// Writes into the node's first component, so it relies on TextNode putting its text there. The 20
// equals StandardFontSize in ChatTemplate, so these texts start at the screen's standard size.
inline Json Text20(const std::string& name) {
    Json node = TextNode(name);
    node["components"][0]["fields"]["fontSize"] = 20;
    return node;
}

// The row templates of the list, under List/Templates.
inline Json RowTemplates() {
    // The paths below start here and have to spell the names of the nodes built next to them; the
    // compiler checks neither. Each row is inactive, and so is the Templates node that holds them,
    // so a prototype does not show up as a row itself.
    const std::string t = std::string(kList) + "Templates/";
    Json rows = Json::array();
    // The tip row's prototype has height 0, so it takes up no room of its own. Text and icon hang
    // under Root, so switching Root off hides both while the row stays; Tip() reports that state
    // as "hidden".
    rows.push_back(Inactive(Sized(
        Node("LoadingMessageItem", 0, 0,
             Json::array(
                 {Typed("LoadingMessageItem", {{"MRoot", Ref(t + "LoadingMessageItem/Root")},
                                               {"TipText", Ref(t + "LoadingMessageItem/Root/Tip", "engine::Text")},
                                               {"WaitingIcon", Ref(t + "LoadingMessageItem/Root/Icon")}})}),
             Json::array({Node("Root", 0, 0, Json::array(), Json::array({TextNode("Tip"), Node("Icon")}))})),
        600, 0)));
    rows.push_back(Inactive(Sized(Node("EmptyMessageItem"), 600, 20)));
    // A player's own row and another player's row share one layout, so RowText can read both with
    // the same path, such as "Bubble/Text". The bubble serves both as the button and as the node
    // given for ContentAdaption.
    for (const char* name : {"PlayerMessageItem", "OwnMessageItem"}) {
        const std::string p = t + name + "/";
        Json fields = Sizes(200, 10, 20, 30);
        fields["PlayerNameText"] = Ref(p + "Name", "engine::Text");
        fields["Content"] = Ref(p + "Bubble/Text", "engine::Text");
        fields["Button"] = Ref(p + "Bubble", "engine::Button");
        fields["ContentAdaption"] = Ref(p + "Bubble");
        fields["FloatTargetTransform"] = Ref(p + "Anchor");
        rows.push_back(Inactive(
            Sized(Node(name, 0, 0, Json::array({Typed("ChatMessageItem", fields)}),
                       Json::array({TextNode("Name"),
                                    Node("Bubble", 0, 0, Json::array({Typed("engine::Image"), Typed("engine::Button")}),
                                         Json::array({Text20("Text")})),
                                    Node("Anchor")})),
                  600, 60)));
    }
    {
        // Content is the text component here, as in the player rows. In the ranking and award rows
        // below, the field of the same name refers to a plain node instead.
        Json fields = Sizes(300, 0, 0, 10);
        fields["Content"] = Ref(t + "SystemMessageItem/Text", "engine::Text");
        rows.push_back(Inactive(Sized(Node("SystemMessageItem", 0, 0, Json::array({Typed("SystemMessageItem", fields)}),
                                           Json::array({Text20("Text")})),
                                      600, 40)));
    }
    {
        const std::string p = t + "TitanRankingMessageItem/";
        // Lines, the node given as Content, starts empty. Line is the inactive prototype of one
        // ranking line and stands beside Lines, not inside it, so whatever a test finds under
        // Lines was put there at run time.
        Json fields = Sizes(500, 40, 0, 20);
        fields["Tip"] = Ref(p + "Tip");
        fields["BgRect"] = Ref(p + "Bg");
        fields["Content"] = Ref(p + "Lines");
        fields["Templates"] = Ref(p + "Line", "TitanRankingItemCard");
        Json line = Inactive(Sized(
            Node("Line", 0, 0,
                 Json::array({Typed("TitanRankingItemCard", {{"RankText", Ref(p + "Line/Rank", "engine::Text")},
                                                             {"PlayerNameText", Ref(p + "Line/Name", "engine::Text")},
                                                             {"DamageText", Ref(p + "Line/Damage", "engine::Text")}})}),
                 Json::array({TextNode("Rank"), TextNode("Name"), TextNode("Damage")})),
            500, 30));
        rows.push_back(Inactive(
            Sized(Node("TitanRankingMessageItem", 0, 0, Json::array({Typed("TitanRankingMessageItem", fields)}),
                       Json::array({Node("Tip"), Node("Bg"), Node("Lines"), line})),
                  600, 60)));
    }
    rows.push_back(
        Inactive(Sized(Node("TimeStampMessageItem", 0, 0,
                            Json::array({Typed("ChatTimeStampItem",
                                               {{"TimeText", Ref(t + "TimeStampMessageItem/Time", "engine::Text")}})}),
                            Json::array({TextNode("Time")})),
                       600, 30)));
    // The button is made as large as the row, 600 by 40, so that it covers the row and not just a
    // spot in it.
    rows.push_back(Inactive(Sized(
        Node("TipMessageItem", 0, 0,
             Json::array({Typed("ChatRulesItem", {{"Button", Ref(t + "TipMessageItem/Rules", "engine::Button")}})}),
             Json::array({Sized(ButtonNode("Rules", 0, 0), 600, 40)})),
        600, 40)));
    // The card rows.
    for (const char* name : {"MyShareTeamMessageItem", "OtherPlayerShareTeamMessageItem"}) {
        const std::string p = t + name + "/";
        Json fields = Sizes(400, 20, 0, 30);
        fields["PlayerNameText"] = Ref(p + "Name", "engine::Text");
        fields["TeamPower"] = Ref(p + "Power", "engine::Text");
        fields["PlayerAvatarButton"] = Ref(p + "Avatar", "engine::Button");
        fields["TeamButton"] = Ref(p + "Team", "engine::Button");
        // Portraits and frames are filled in the same pass, so entry i of HeroCardList and entry i
        // of HeroCardBgList belong to the same slot, the portrait being the child of its frame.
        // The slots lie at x = -200, -100 and 0.
        Json slots = Json::array(), portraits = Json::array(), frames = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string slot = "Slot" + std::to_string(i);
            slots.push_back(Node(slot, -200.0f + 100.0f * static_cast<float>(i), 0,
                                 Json::array({Typed("engine::Image")}), Json::array({ImageNode("Portrait")})));
            frames.push_back(Ref(p + slot, "engine::Image"));
            portraits.push_back(Ref(p + slot + "/Portrait", "engine::Image"));
        }
        fields["HeroCardList"] = portraits;
        fields["HeroCardBgList"] = frames;
        Json children = Json::array(
            {TextNode("Name"), TextNode("Power"), ButtonNode("Avatar", -280, 0), ButtonNode("Team", 250, 0)});
        for (auto& slot : slots) children.push_back(slot);
        rows.push_back(
            Inactive(Sized(Node(name, 0, 0, Json::array({Typed("TeamShareCard", fields)}), children), 600, 120)));
    }
    for (const char* name : {"MyShareAwardMessageItem", "OtherPlayerShareAwardMessageItem"}) {
        const std::string p = t + name + "/";
        Json fields = Sizes(400, 20, 0, 30);
        fields["PlayerNameText"] = Ref(p + "Name", "engine::Text");
        fields["Content"] = Ref(p + "Rewards");
        fields["PlayerAvatarButton"] = Ref(p + "Avatar", "engine::Button");
        fields["GetAwardButton"] = Ref(p + "Award", "engine::Button");
        fields["BgContent"] = Ref(p + "Bg");
        fields["ContentAdaption"] = Ref(p + "Bubble");
        fields["UiYield"] = Ref(p + "Rewards", "UiYield");
        // Rewards plays two parts: the row's Content refers to the node, and the row's UiYield to
        // the component on it. That component has a Content of its own, the Cells node, which
        // starts without children.
        Json rewards = Sized(Node("Rewards", 0, 0,
                                  Json::array({Typed("UiYield", {{"Content", Ref(p + "Rewards/Cells")},
                                                                 {"AttrTemplatePath", "Cells/Attr"}})}),
                                  Json::array({Node("Cells")})),
                             400, 80);
        rows.push_back(
            Inactive(Sized(Node(name, 0, 0, Json::array({Typed("OtpShareCard", fields)}),
                                Json::array({TextNode("Name"), ButtonNode("Avatar", -280, 0),
                                             ButtonNode("Award", 250, 0), Node("Bg"), Node("Bubble"), rewards})),
                           600, 120)));
    }
    for (const char* name : {"MyShareBattleLogMessageItem", "OtherShareBattleLogMessageItem"}) {
        const std::string p = t + name + "/";
        // The two marks and the two enemy names are separate nodes, so a test can tell by path
        // which of them a battle row used.
        Json fields = Sizes(400, 0, 0, 0);
        fields["SenderName"] = Ref(p + "Sender", "engine::Text");
        fields["OwnerName"] = Ref(p + "Owner", "engine::Text");
        fields["WinMark"] = Ref(p + "Win");
        fields["LoseMark"] = Ref(p + "Lose");
        fields["EnemyName"] = Ref(p + "Enemy", "engine::Text");
        fields["PveEnemyName"] = Ref(p + "Pve", "engine::Text");
        fields["WatchLogBtn"] = Ref(p + "Watch", "engine::Button");
        rows.push_back(
            Inactive(Sized(Node(name, 0, 0, Json::array({Typed("ChatBattleLogItem", fields)}),
                                Json::array({TextNode("Sender"), TextNode("Owner"), Node("Win"), Node("Lose"),
                                             TextNode("Enemy"), TextNode("Pve"), ButtonNode("Watch", 250, 0)})),
                           600, 120)));
    }
    {
        const std::string p = t + "AllianceInvitationMessageItem/";
        Json fields = Sizes(300, 20, 0, 40);
        fields["FlagImage"] = Ref(p + "Flag", "engine::Image");
        fields["IconImage"] = Ref(p + "Icon", "engine::Image");
        fields["AllianceNameText"] = Ref(p + "Alliance", "engine::Text");
        fields["SenderInfoText"] = Ref(p + "Sender", "engine::Text");
        fields["ContentText"] = Ref(p + "Text", "engine::Text");
        fields["BgRect"] = Ref(p + "Bg");
        fields["BubbleRect"] = Ref(p + "Bubble");
        fields["DetailButton"] = Ref(p + "Detail", "engine::Button");
        rows.push_back(Inactive(
            Sized(Node("AllianceInvitationMessageItem", 0, 0, Json::array({Typed("AllianceInvitationCard", fields)}),
                       Json::array({ImageNode("Flag"), ImageNode("Icon"), TextNode("Alliance"), TextNode("Sender"),
                                    Text20("Text"), Node("Bg"), Node("Bubble"), ButtonNode("Detail", 250, 0)})),
                  600, 120)));
    }
    {
        const std::string p = t + "AllianceApplicationMessageItem/";
        // Unlike the other card rows, this one is given none of the four layout fields from Sizes.
        // The accept button's label is a child of the button, hence the path "Accept/Label".
        Json fields = {{"PlayerNameText", Ref(p + "Name", "engine::Text")},
                       {"Content", Ref(p + "Text", "engine::Text")},
                       {"TipText", Ref(p + "Tip", "engine::Text")},
                       {"AcceptButton", Ref(p + "Accept", "engine::Button")},
                       {"RefuseButton", Ref(p + "Refuse", "engine::Button")},
                       {"PlayerDetailsButton", Ref(p + "Applicant", "engine::Button")},
                       {"AcceptButtonText", Ref(p + "Accept/Label", "engine::Text")}};
        rows.push_back(Inactive(
            Sized(Node("AllianceApplicationMessageItem", 0, 0, Json::array({Typed("AllianceApplicationItem", fields)}),
                       Json::array({TextNode("Name"), Text20("Text"), TextNode("Tip"),
                                    ButtonNode("Accept", 150, 0, Json::array({TextNode("Label")})),
                                    ButtonNode("Refuse", 250, 0), ButtonNode("Applicant", -250, 0)})),
                  600, 120)));
    }
    return rows;
}

inline Json ChatTemplate() {
    const std::string l = kList;
    // Has to match the rows built by RowTemplates, sixteen in all. A row missing here would exist
    // under Templates without being one of the list's itemTemplates, and a name without a row
    // would refer to nothing.
    Json templateRefs = Json::array();
    for (const char* name :
         {"LoadingMessageItem", "EmptyMessageItem", "PlayerMessageItem", "OwnMessageItem", "SystemMessageItem",
          "TitanRankingMessageItem", "TimeStampMessageItem", "TipMessageItem", "MyShareTeamMessageItem",
          "OtherPlayerShareTeamMessageItem", "MyShareAwardMessageItem", "OtherPlayerShareAwardMessageItem",
          "MyShareBattleLogMessageItem", "OtherShareBattleLogMessageItem", "AllianceInvitationMessageItem",
          "AllianceApplicationMessageItem"})
        templateRefs.push_back(Ref(l + "Templates/" + name));
    // One node carries the scroll rect, the list view and ChatViewQiv, so references to these
    // components name "ViewContent/List" without kList's trailing slash. With inertia off the list
    // does not coast on after a drag, so its position after Pull does not hang on the speed of the
    // gesture. Content starts with height 0 inside a viewport of 600 by 600.
    Json list = Sized(
        Node("List", 0, 0,
             Json::array({Typed("engine::Image"),
                          Typed("engine::ScrollRect", {{"content", Ref(l + "Viewport/Content")},
                                                       {"viewport", Ref(l + "Viewport")},
                                                       {"horizontal", false},
                                                       {"inertia", false}}),
                          Typed("engine::LoopListView", {{"itemTemplates", templateRefs}}),
                          Typed("ChatViewQiv", {{"Viewport", Ref(l + "Viewport")},
                                                {"ContentRect", Ref(l + "Viewport/Content")},
                                                {"ListView", Ref("ViewContent/List", "engine::LoopListView")},
                                                {"ToBottomButton", Ref(l + "ToBottom", "engine::Button")},
                                                {"NewMessageTipButton", Ref(l + "NewTip", "engine::Button")}})}),
             Json::array(
                 {Sized(Node("Viewport", 0, 0, Json::array(), Json::array({Sized(Node("Content"), 600, 0)})), 600, 600),
                  Inactive(Node("Templates", 0, 0, Json::array(), RowTemplates())), ButtonNode("ToBottom", 350, -250),
                  ButtonNode("NewTip", 350, -150)})),
        600, 600);
    Json emoji = Json::array();
    Json emojiRefs = Json::array();
    // Each button and its reference are added together, so entry i of EmojiButtonList is the
    // button E followed by i.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "E" + std::to_string(i);
        emoji.push_back(
            ButtonNode(name, -200.0f + 100.0f * static_cast<float>(i), 0, Json::array({TextNode("Label")})));
        emojiRefs.push_back(Ref("Emoji/" + name, "engine::Button"));
    }
    // The open button stands outside the panel while close and detail are inside it, so the notice
    // can still be opened when the panel is switched off.
    Json notice = Node(
        "Notice", 0, 450,
        Json::array({Typed("AllianceNoticeInfo", {{"FlagImage", Ref("Notice/Panel/Flag", "engine::Image")},
                                                  {"IconImage", Ref("Notice/Panel/Icon", "engine::Image")},
                                                  {"ContentText", Ref("Notice/Panel/Text", "engine::Text")},
                                                  {"NoticeInfoPanel", Ref("Notice/Panel")},
                                                  {"OpenButton", Ref("Notice/Open", "engine::Button")},
                                                  {"CloseButton", Ref("Notice/Panel/Close", "engine::Button")},
                                                  {"DetailButton", Ref("Notice/Panel/Detail", "engine::Button")}})}),
        Json::array({Node("Panel", 0, 0, Json::array(),
                          Json::array({ImageNode("Flag", -300), ImageNode("Icon", -200), TextNode("Text"),
                                       ButtonNode("Close", 300, 0), ButtonNode("Detail", 200, 0)})),
                     ButtonNode("Open", 400, 0)}));
    // Each path has to find its node among the children put together below; "Room/Language", for
    // one, needs the Language text inside the Room button. The limits 10 and 30 leave room on
    // either side of the standard size 20.
    Json fields = {{"GlobalChannelButton", Ref("Global", "engine::Button")},
                   {"KingdomChannelButton", Ref("Kingdom", "engine::Button")},
                   {"AllianceChannelButton", Ref("Alliance", "engine::Button")},
                   {"MessageInputField", Ref("Input", "engine::InputField")},
                   {"SendMessageButton", Ref("Send", "engine::Button")},
                   {"ChatWaitPanel", Ref("Wait")},
                   {"LanguageRoomStateButton", Ref("Room", "engine::Button")},
                   {"LanguageText", Ref("Room/Language", "engine::Text")},
                   {"FloatTarget", Ref("Settings", "FloatTarget")},
                   {"ChatViewQiv", Ref("ViewContent/List", "ChatViewQiv")},
                   {"ViewContent", Ref("ViewContent")},
                   {"FullScreenRect", Ref("Full")},
                   {"AllianceNoticeInfo", Ref("Notice", "AllianceNoticeInfo")},
                   {"EmojiSelectRoot", Ref("Emoji")},
                   {"EmojiCloseBackgroundButton", Ref("EmojiBackground", "engine::Button")},
                   {"ShowOrHideEmojiSelectRootButton", Ref("EmojiToggle", "engine::Button")},
                   {"EmojiButtonList", emojiRefs},
                   {"StandardFontSize", 20},
                   {"MinFontSize", 10},
                   {"MaxFontSize", 30}};
    Json input =
        Node("Input", -100, -800,
             Json::array({Typed("engine::Image"),
                          Typed("engine::InputField", {{"textComponent", Ref("Input/Text", "engine::Text")}})}),
             Json::array({Sized(Text20("Text"), 300, 40), Sized(Node("Caret"), 2, 40)}));
    // The channel buttons stand at y = 800 and the input and send button at -800, while the list
    // reaches 300 up and down from the centre. A drag that starts at the list's centre, as in
    // Pull, therefore does not begin on one of these controls.
    Json children = Json::array(
        {ButtonNode("Global", -300, 800), ButtonNode("Kingdom", -100, 800), ButtonNode("Alliance", 100, 800),
         ButtonNode("Room", 300, 800, Json::array({TextNode("Language")})),
         Node("Settings", 450, 800, Json::array({Typed("engine::Image"), Typed("FloatTarget")})), input,
         ButtonNode("Send", 300, -800), Node("ViewContent", 0, 0, Json::array(), Json::array({list})), Node("Full"),
         notice, Node("Emoji", 0, -600, Json::array(), emoji), ButtonNode("EmojiBackground", -400, -700),
         ButtonNode("EmojiToggle", 450, -800, Json::array({TextNode("Label")})), Node("Wait", -450, 0)});
    return Template(Node("ChatView", 0, 0, Json::array({Typed("ChatView", fields)}), children));
}

class ChatViewTest : public ScreensFixture {
protected:
    // The base class goes first because the harness and the ui used here belong to it.
    // RegisterChatScreens has to come before the lookups, since the result of Find is dereferenced
    // at once.
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterChatScreens();
        h.Content().Put(std::string(ScreenRegistry::Find(ChatView::Name)->path), ChatTemplate().dump());
        h.Content().Put(std::string(ScreenRegistry::Find(ChatRulesView::Name)->path),
                        Template(Node("ChatRulesView", 0, 0, Json::array({Typed("ChatRulesView")}))).dump());
        // Screens the chat may open get simple test screens in place of their real templates. Such
        // a screen keeps the parameter it was last shown with, which is how Dialogue() gets at it.
        for (const char* name :
             {"EditNameView", "CommonDialogue", "AllianceAnnouncementPopupView", "ChatLanguageRoomSettingPopupView"})
            ui->AddScreenTemplate(name);
        // A new record replaces the chat settings, so the limits that tests count on are the ones
        // written here and do not depend on other setting data.
        data.Setting.Chat = std::make_shared<::Chat>();
        data.Setting.Chat->ChatCapacity = 30;
        data.Setting.Chat->ContentCapacity = 24;
        data.Setting.Chat->ChatLimit = 2;
    }
    // The notice's static fields and the language table outlive a single test, so they are cleared
    // here, before the base class takes down its own parts.
    void TearDown() override {
        AllianceNoticeInfo::ResetStaticFields();
        GdsManager::GdsLanguage = nullptr;
        ScreensFixture::TearDown();
    }

    // The player in the Kingdom channel (fields override), the chat mirror holding the messages.
    void Begin(Json player = Json::object(), bool arrived = true) {
        // The given fields override single defaults and leave the rest: passing just
        // chat_channel_type keeps rename_times at 1 and the alliance statement read. The flag
        // arrived is copied to the mirror after Start; false is for tests where the messages are
        // still awaited.
        Json base = {{"rename_times", 1}, {"chat_channel_type", 1}, {"read_alliance_statement", true}};
        for (auto it = player.begin(); it != player.end(); ++it) base[it.key()] = it.value();
        Start(base);
        chat->GetMessage = arrived;
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("ChatPushes");
        // The node stays inactive until the listener has its connection and its command names, so
        // that both are in place when it becomes active. From then on a "push_chat" command has a
        // listener.
        node->SetActive(false);
        auto* listener = node->AddComponent<ServerPushMessageListener>();
        listener->ConnectWebSocketField = network->Connection;
        listener->ListenChatCommandNames = {"push_chat"};
        node->SetActive(true);
    }
    // Defaults to a plain player message in channel "1", Kingdom, the channel Begin starts in. The
    // extra fields are written last and so can replace any default, the chat type included.
    static Json Row(const std::string& id, const std::string& sender, const std::string& text, int64_t time,
                    const std::string& channel = "1", Json extra = Json::object()) {
        Json row = {{"id", id},           {"player_id", sender},     {"nickname", "n-" + sender},
                    {"content", text},    {"channel_type", channel}, {"chat_type", "1"},
                    {"posted_time", time}};
        for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
        return row;
    }
    // Goes through AddMessage, so a row whose id is already held in its channel replaces the
    // earlier message instead of adding a second one.
    void Hold(const Json& row) { chat->AddMessage(ChatInfo::FromJson(row)); }

    ChatView* Screen() { return ScreensFixture::Screen<ChatView>(UiLayerEnum::Normal, "ChatView"); }
    // Dereferences the screen without a check, so this helper and those built on it can be used
    // only after the chat has been opened.
    ChatViewQiv* Qiv() { return Screen()->ChatViewQiv.Get(); }
    void OpenChat() {
        ui->Manager().ShowUi("ChatView");
        // ASSERT_TRUE returns from OpenChat only: after a failed wait the calling test goes on,
        // with the steps below skipped. TakeRequests comes last to keep the requests made while
        // opening apart from those a test goes on to count with Sent.
        ASSERT_TRUE(h.RunUntil([&] { return Screen() && Screen()->GetNode()->ActiveInHierarchy(); }));
        h.StepFrames(2);
        TakeRequests();
    }
    // The list's messages in order: a player's or system text, "rules" or "stamp".
    Trace Listed() {
        // Content is the field as it was sent, which for a notice made from a key and parameters
        // is not the text shown; RowText reads that one. A message whose content is "rules" or
        // "stamp" looks the same here as the special rows.
        Trace lines;
        for (const auto& m : Qiv()->DataSource()) {
            if (m->ChatType() == GdsEnumMessageType::ChatRules)
                lines.push_back("rules");
            else if (m->ChatType() == GdsEnumMessageType::TimeStamp)
                lines.push_back("stamp");
            else
                lines.push_back(m->Content);
        }
        return lines;
    }
    // The shown row of the message with the id.
    engine::Node* RowOf(const std::string& id) {
        // The list view has one item ahead of the messages, so message i of the source is item i +
        // 1: the first message is item 1. An id that is not in the source gives null, and of
        // several equal ids the first wins.
        const auto& source = Qiv()->DataSource();
        for (size_t i = 0; i < source.size(); ++i)
            if (source[i]->Id == id) return Qiv()->ListView->ShownItemByIndex(static_cast<int>(i) + 1);
        return nullptr;
    }
    std::string RowText(const std::string& id, const std::string& path) {
        // A missing row, a missing node and a node without a text all give "(no text)", so a test
        // fails on a readable comparison instead of a null pointer.
        engine::Node* row = RowOf(id);
        engine::Node* node = row ? row->Find(path) : nullptr;
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    bool SendClickable() { return Screen()->SendMessageButton->interactable; }
    std::shared_ptr<CommonDialogueViewParam> Dialogue() {
        // Null as long as no such dialogue screen exists, so a test can also check that nothing
        // was asked.
        testsupport::TestScreen* s = ui->Screen("CommonDialogue");
        return s ? UiViewParam::ParamAs<CommonDialogueViewParam>(s->LastParam) : nullptr;
    }
    void Type(const std::string& text) {
        h.TypeText("UiCanvas/" + std::string(kScreen) + "Input", text);
        h.StepFrames(2);
    }
    // Pulls the list's top down by the distance and lets go; the tip as it was while pulled.
    std::string Pull(float distance) {
        // The drag starts at the viewport's centre and goes down in four equal moves, since y
        // grows upwards: a distance of 100 gives offsets of 25, 50, 75 and 100. The tip is read
        // before the finger lifts, because letting go may change it; a call to Tip() after Pull
        // gives the later state.
        const engine::Vector2 centre = h.ScreenCentre("UiCanvas/" + std::string(kScreen) + kList + "Viewport");
        auto& input = h.Engine().GetInput();
        input.InjectTouchDown(centre, 0);
        for (int i = 1; i <= 4; ++i) input.InjectTouchMove({centre.x, centre.y - distance * i / 4.0f}, 0);
        h.StepFrames(2);
        const std::string pulled = Tip();
        input.InjectTouchUp({centre.x, centre.y - distance}, 0);
        h.StepFrames(2);
        return pulled;
    }
    std::string Tip() {
        // Three states are kept apart: no tip row at all, a row whose Root is off, and a visible
        // tip, where " +icon" is added if the waiting icon is on. ActiveSelf reads a node's own
        // switch, whatever its parents' state.
        LoadingMessageItem* tip = Qiv()->GetTipItem();
        if (!tip) return "(no row)";
        if (!tip->MRoot->ActiveSelf()) return "hidden";
        return tip->TipText->text + (tip->WaitingIcon->ActiveSelf() ? " +icon" : "");
    }
    size_t Sent(const std::string& name) {
        size_t n = 0;
        // rfind with position 0 matches only at the start of the line, and the added space keeps
        // longer names out: for the name "a", the line "a 1" counts and "ab 1" does not.
        for (const auto& line : Requests()) n += line.rfind(name + " ", 0) == 0;
        return n;
    }
};

}  // namespace alliance_screens_test
