// The chat's card rows, fed by pushed messages of each kind, and the player menu, the blocked list, the report
// and message choice pop-ups, the room settings and the recruitment post, on templates built in code, driven
// by taps and toggles on the manual clock against the loopback game server.

#include "features/alliance/chat/tests/ChatViewFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/commands/CommandsRecorder.h"
#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/chat/ChatData.h"
#include "features/alliance/chat/ChatPlayerMenu.h"
#include "features/alliance/chat/ChatRoomSettings.h"
#include "features/alliance/chat/ChatShareCards.h"
#include "features/alliance/chat/ChatView.h"
#include "features/alliance/chat/ChatViewQiv.h"
#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/screens/PlayerInfoPopupView.h"
#include "features/mail/inbox/InboxView.h"
#include "foundation/I18N.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/FloatTips.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/ArenaParams.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/InputCharactersShow.h"
#include "ui/widgets/UiYield.h"

namespace alliance_screens_test {
namespace {

// Prefix for paths inside the player menu. It ends in a slash so that a test can append a child
// name such as "Info"; checks on the menu node itself spell the path out without the slash.
constexpr const char* kMenu = "Popup/ChatPlayerInfoFloatView/";
constexpr const char* kSettings = "Popup/ChatLanguageRoomSettingFloatView/";

// Each Ref names a child by its path from the template root, so the button names in the child
// array must match the fields. The buttons stand 40 apart on the y axis, which gives each its own
// centre to tap.
Json PlayerMenuTemplate() {
    Json fields = {{"PlayerInfoButton", Ref("Info", "engine::Button")},
                   {"BlockedButton", Ref("Block", "engine::Button")},
                   {"ReportButton", Ref("Report", "engine::Button")},
                   {"CopyButton", Ref("Copy", "engine::Button")}};
    return Template(Node("ChatPlayerInfoFloatView", 0, 0,
                         Json::array({Typed("engine::Image"), Typed("FloatView", {{"CanClickThisView", true}}),
                                      Typed("ChatPlayerInfoFloatView", fields)}),
                         Json::array({ButtonNode("Info", 0, 60), ButtonNode("Block", 0, 20),
                                      ButtonNode("Report", 0, -20), ButtonNode("Copy", 0, -60)})));
}

// The names "Room" and "Blocked" are what the room tests look up behind kSettings, so renaming a
// node here means changing those paths too.
Json SettingsFloatTemplate() {
    Json fields = {{"RoomButton", Ref("Room", "engine::Button")}, {"BlockedButton", Ref("Blocked", "engine::Button")}};
    return Template(Node("ChatLanguageRoomSettingFloatView", 0, 0,
                         Json::array({Typed("engine::Image"), Typed("FloatView", {{"CanClickThisView", true}}),
                                      Typed("ChatLanguageRoomSettingFloatView", fields)}),
                         Json::array({ButtonNode("Room", 0, 20), ButtonNode("Blocked", 0, -20)})));
}

// The order of the reason nodes matters: the report type sent is the position of the toggled one.
// Toggling "Harrassment", the second node, is expected to send type 1. That spelling is repeated
// in the path the report test looks up.
Json ReportTemplate() {
    Json reasons = Json::array();
    for (const char* reason : {"Spam", "Harrassment", "Inappropriate"})
        reasons.push_back(Node(reason, 0, 0, Json::array({Typed("engine::Image"), Typed("FixedNativeBugToggle")})));
    // These paths start at the root of the whole template, not at the Message node that carries
    // the component, hence "Message/Name" and not "Name".
    Json message = {{"PlayerNameText", Ref("Message/Name", "engine::Text")},
                    {"Content", Ref("Message/Text", "engine::Text")}};
    Json fields = {{"ChooseButton", Ref("Choose", "engine::Button")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")},
                   {"ToggleGroup", Ref("Reasons")},
                   {"ChatMessageItem", Ref("Message", "ChatMessageItem")},
                   {"CloseButtons", Json::array({Ref("Close", "engine::Button")})}};
    return Template(Node("ReportPopupView", 0, 0, Json::array({Typed("ReportPopupView", fields)}),
                         Json::array({ButtonNode("Choose", 0, 300), ButtonNode("Confirm", 0, -300),
                                      ButtonNode("Close", 400, 400), Node("Reasons", 0, 0, Json::array(), reasons),
                                      Node("Message", 0, 200, Json::array({Typed("ChatMessageItem", message)}),
                                           Json::array({TextNode("Name"), Text20("Text")}))})));
}

// Row is the inactive pattern for the list entries and stands beside the Rows container, not in
// it. Its own Time, Text and Toggle are bound with full paths, and the dialog gets the pattern
// through MessageChooseItemTemplate.
Json ChooseTemplate() {
    Json row = {{"SendTimeText", Ref("Row/Time", "engine::Text")},
                {"Content", Ref("Row/Text", "engine::Text")},
                {"Toggle", Ref("Row/Toggle", "FixedNativeBugToggle")}};
    Json fields = {{"MessageChooseItemTemplate", Ref("Row", "MessageChooseItem")},
                   {"Content", Ref("Rows")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")}};
    return Template(
        Node("ChatMessageChoosePopupView", 0, 0, Json::array({Typed("ChatMessageChoosePopupView", fields)}),
             Json::array({ButtonNode("Confirm", 0, -300), Node("Rows", 0, 0),
                          Inactive(Node("Row", 0, 0, Json::array({Typed("MessageChooseItem", row)}),
                                        Json::array({TextNode("Time"), Text20("Text"),
                                                     Node("Toggle", 200, 0,
                                                          Json::array({Typed("engine::Image"),
                                                                       Typed("FixedNativeBugToggle")}))})))})));
}

// Rows carries a vertical layout group so that the entries made from the one Row pattern do not
// share a position. TapNode insists on hitting the very node it was given, so an Unlock button
// lying under another row's would fail the tap.
Json BlockedTemplate() {
    Json row = {{"NameText", Ref("Row/Name", "engine::Text")}, {"UnLockButton", Ref("Row/Unlock", "engine::Button")}};
    Json fields = {{"content", Ref("Rows")},
                   {"itemTemplate", Ref("Row", "ChatBlockedItemView")},
                   {"WaitForLoad", Ref("Wait")},
                   {"CloseButtons", Json::array({Ref("Close", "engine::Button")})}};
    return Template(
        Node("ChatBlockedView", 0, 0, Json::array({Typed("ChatBlockedView", fields)}),
             Json::array({ButtonNode("Close", 400, 400),
                          Node("Rows", 0, 0, Json::array({Typed("engine::VerticalLayoutGroup")})), Node("Wait"),
                          Inactive(Node("Row", 0, 0, Json::array({Typed("ChatBlockedItemView", row)}),
                                        Json::array({TextNode("Name"), ButtonNode("Unlock", 200, 0)})))})));
}

// One Card pattern serves both lists, languages and topics. The card node is the button itself as
// well as the holder of CommonButtonItemCard, so its Button field refers to its own node.
Json RoomTemplate() {
    Json card = {{"NameText", Ref("Card/Label", "engine::Text")}, {"Button", Ref("Card", "engine::Button")}};
    Json fields = {{"LanguageContent", Ref("Languages")},
                   {"RoomTypeContent", Ref("Topics")},
                   {"ItemCardTemplates", Ref("Card", "CommonButtonItemCard")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")}};
    return Template(Node("ChatLanguageRoomSettingPopupView", 0, 0,
                         Json::array({Typed("ChatLanguageRoomSettingPopupView", fields)}),
                         Json::array({ButtonNode("Confirm", 0, -300), Node("Languages", 0, 200), Node("Topics", 0, 0),
                                      Inactive(ButtonNode("Card", 0, 0, Json::array({TextNode("Label")}),
                                                          Json::array({Typed("CommonButtonItemCard", card)})))})));
}

// The Send button holds both a Label and a Wait node, and Wait starts inactive. The release test
// checks that the two swap while a request is under way, so both have to be children of Send.
Json PostTemplate() {
    Json fields = {{"ContentInput", Ref("Input", "engine::InputField")},
                   {"InputCharactersShow", Ref("Left", "InputCharactersShow")},
                   {"TipText", Ref("Tip", "engine::Text")},
                   {"SendButton", Ref("Send", "engine::Button")},
                   {"SendButtonText", Ref("Send/Label")},
                   {"WaitTip", Ref("Send/Wait")},
                   {"CloseButtons", Json::array({Ref("Close", "engine::Button")})}};
    Json left = Node("Left", 0, 100,
                     Json::array({Typed("InputCharactersShow", {{"KeyText", Ref("Left/Key", "engine::Text")},
                                                                {"ShowText", Ref("Left/Count", "engine::Text")}})}),
                     Json::array({TextNode("Key"), TextNode("Count")}));
    Json input =
        Node("Input", 0, 0,
             Json::array({Typed("engine::Image"),
                          Typed("engine::InputField", {{"textComponent", Ref("Input/Text", "engine::Text")}})}),
             Json::array({TextNode("Text")}));
    return Template(
        Node("PublishingInformationEditingPopupView", 0, 0,
             Json::array({Typed("PublishingInformationEditingPopupView", fields)}),
             Json::array({input, left, TextNode("Tip", 0, 300), ButtonNode("Close", 400, 400),
                          ButtonNode("Send", 0, -300, Json::array({TextNode("Label"), Inactive(Node("Wait"))}))})));
}

// Adds to the chat fixture the templates and limits of the cards and pop-ups, and helpers that
// reach a control through its message id. The usual order in a test is Begin, then the user,
// alliance or server data, then OpenChat, then pushes and taps. The derived fixtures further down
// keep that order, some of them inside their own SetUp.
class ChatCardsTest : public ChatViewTest {
protected:
    // Content is stocked first, then ViewHelper is added, and the loading event is fired after
    // both, so whatever the event starts finds the sprites and the atlas in place. The screen
    // templates follow, since no screen is opened before a test calls for one.
    void SetUp() override {
        ChatViewTest::SetUp();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        h.Content().Put("Common/Templates/ChatPlayerInfoFloatView", PlayerMenuTemplate().dump());
        h.Content().Put("Common/Templates/ChatLanguageRoomSettingFloatView", SettingsFloatTemplate().dump());
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        LoadingItemBase::AllCompleteEvent.Invoke();
        // The smallest cell a reward list can be built from: one root node with a UiYieldItem and
        // nothing else. The offer card test counts cells and does not look inside them.
        h.Content().Put("Cells/Attr",
                        Json{{"format", "template/1"},
                             {"root", {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}}}}
                            .dump());
        // Stores a template under the path its screen is registered with, so tests name screens
        // and not addresses. The result of Find is dereferenced unchecked, so the name must be in
        // the registry.
        const auto put = [&](const char* name, const Json& templ) {
            h.Content().Put(std::string(ScreenRegistry::Find(name)->path), templ.dump());
        };
        put("ReportPopupView", ReportTemplate());
        put("ChatMessageChoosePopupView", ChooseTemplate());
        put("ChatBlockedView", BlockedTemplate());
        put("ChatLanguageRoomSettingPopupView", RoomTemplate());
        put("PublishingInformationEditingPopupView", PostTemplate());
        // These screens are opened by the chat but not examined themselves. The tests check that
        // one is open and, through ParamOf, which parameter it was given.
        for (const char* name : {"PlayerInfoPopupView", "TeamShareView", "InboxView", "AllianceInfoPopupView"})
            ui->AddScreenTemplate(name);
        // The limits are small so that a few records reach them. Two Block calls fill the list, a
        // report carries one neighbour on either side, and the nine characters of "Join us!!"
        // leave exactly one of the ten.
        data.Setting.Chat->BlockCapacity = 2;
        data.Setting.Chat->ReportContextCount = 1;
        data.Setting.Alliance->ReleaseCharNumberLimit = 10;
        // Entries added here show up in the expectations as real text, such as "Tower guard 5".
        // Where an expectation starts with "~", the text is the bare key, so adding an entry for
        // such a key would change what the test sees.
        I18N::Dictionary()["ui_event_tower_defender"] = "Tower guard {0}";
        I18N::Dictionary()["ui_train_tower_defender"] = "Trial guard {0}";
        I18N::Dictionary()["ui_chat_message_13"] = "{0} joined, let in by {1}";
        I18N::Dictionary()["error_{0}"] = "Error {0}";
    }
    // The battle state is dropped before the chat fixture goes, and here and not just in the
    // battle test, so that a test which stops half way through a fight leaves nothing behind for
    // the next one.
    void TearDown() override {
        testsupport::BattleFixture::Reset();
        ChatViewTest::TearDown();
    }

    // Runs until n requests (heartbeats left out) arrived since the last TakeRequests, then settles.
    void UntilSent(size_t n) {
        // An ASSERT in a helper leaves just the helper. After a timeout the settling is skipped
        // and the calling test goes on, so the expectations that follow may fail as well.
        ASSERT_TRUE(h.RunUntilExternal([&] { return Requests().size() >= n; }, 10s));
        SettleAll();
    }
    // A message of the kind pushed into the open chat.
    void PushRow(const Json& row) { PushAndSettle("push_chat", Json{{"chat_info", row}}); }
    // Finds the row by message id and the child by its name or path below the row, then taps it.
    // The two steps afterwards let the tap take effect before the test reads the result.
    void TapIn(const std::string& id, const std::string& child) {
        engine::Node* row = RowOf(id);
        ASSERT_NE(row, nullptr) << id;
        engine::Node* node = row->Find(child);
        ASSERT_NE(node, nullptr) << id << "/" << child;
        TapNode(node);
        h.Step();
        h.Step();
    }
    // Taps the node itself, not the first node of its path: rows made from one template share their paths.
    void TapNode(engine::Node* node) {
        // The tap is sent to a screen position, so what receives it depends on what is drawn
        // there. The raycast first proves that the topmost hit is the node or something inside it;
        // without this check a pop-up left open would swallow the tap and the test would fail much
        // later.
        const engine::Vector2 centre = engine::RectTransformUtility::ScreenCentre(*node);
        engine::Node* hit = h.Engine().GetInput().Raycast(centre).node;
        ASSERT_TRUE(hit && (hit == node || node->IsAncestorOf(hit))) << node->Path() << " is covered";
        h.TapAt(centre);
    }
    // Gives false for a row that is not shown, for a child that does not exist and for an inactive
    // one alike. An EXPECT_FALSE on it therefore proves little unless another check shows that the
    // row is there.
    bool RowActive(const std::string& id, const std::string& child) {
        engine::Node* row = RowOf(id);
        engine::Node* node = row ? row->Find(child) : nullptr;
        return node && node->ActiveInHierarchy();
    }
    // Returns null unless the screen is open now. LastParam can outlive the screen that received
    // it, so without the Open check a parameter from an earlier opening could satisfy a later
    // expectation. Callers assert that the result is not null before reading it.
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* s = ui->Screen(screen);
        return s && Open(screen) ? UiViewParam::ParamAs<P>(s->LastParam) : nullptr;
    }
    // Answers the open dialogue through its first button. The parameter is taken before the close,
    // because Dialogue() reports the dialogue that is open, and the callback runs after it, so a
    // callback that opens another dialogue does not have it closed again.
    void ConfirmDialogue() {
        ASSERT_NE(Dialogue(), nullptr);
        const auto param = Dialogue();
        ui->Manager().CloseUi("CommonDialogue");
        if (param->Button0CallBack) param->Button0CallBack();
        h.StepFrames(2);
    }
    // Writes straight into the user's record and sends nothing, so it sets a starting state
    // without leaving a request in the trace. The map is optional and is created on first use; a
    // second call with the same id replaces the nickname.
    void Block(const std::string& id, const std::string& name) {
        if (!user->BlockPlayers) user->BlockPlayers.emplace();
        user->BlockPlayers->insert_or_assign(id, name);
    }
};

// ---- Card rows ------------------------------------------------------------------------------------------------

TEST_F(ChatCardsTest, ATeamCardHidesTheFrameOfAMissingSlotOrHeroAndOpensTheTeamAndTheSender) {
    Begin();
    OpenChat();
    const Json hero = {{"id", "h1"}, {"base_id", "H1"}, {"level", 3}};
    // The card maps slots to hero ids. Slot 0 names h1, which the card holds; slot 1 has no key;
    // slot 2 names "gone", which is absent from the heroes. So one frame shows, and the two others
    // are hidden for different reasons.
    PushRow(Row("t1", "p2", "", Now() - 2, "1",
                {{"chat_type", "8"},
                 {"team_info",
                  {{"heroes", {{"h1", hero}}},
                   {"troops", Json::object()},
                   {"teams", {{"heroes", {{"0", "h1"}, {"2", "gone"}}}, {"troops", Json::object()}}}}}}));
    EXPECT_TRUE(RowActive("t1", "Slot0"));
    EXPECT_FALSE(RowActive("t1", "Slot1")) << "no key 1 in the slot map";
    EXPECT_FALSE(RowActive("t1", "Slot2")) << "slot 2 names a hero the card does not hold";
    EXPECT_EQ(RowText("t1", "Name"), "n-p2");

    TapIn("t1", "Team");
    const auto team = ParamOf<TeamShareData>("TeamShareView");
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->IsReceived());
    EXPECT_EQ(team->PlayerNickName, "n-p2");
    // Two entries, not one: the slot map is handed on as it came, including slot 2 with its
    // missing hero. Just the frame on the card is hidden, so the receiver of this data has to cope
    // with an id that HeroDataDic lacks.
    EXPECT_EQ(team->HeroSortInfoDic.size(), 2u);
    ASSERT_NE(team->HeroDataDic.get("h1"), nullptr);
    EXPECT_EQ((*team->HeroDataDic.get("h1"))->BaseId, "H1");
    ui->Manager().CloseUi("TeamShareView");
    h.StepFrames(2);

    TapIn("t1", "Avatar");
    const auto card = ParamOf<PlayerInfoPopupView::ViewParam>("PlayerInfoPopupView");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PlayerId, "p2");
    EXPECT_EQ(card->PlayerName, "n-p2");
    EXPECT_TRUE(card->ArenaId.empty());
}

// Three cards differ in one thing at a time: o1 and o2 carry the same rewards but different
// senders, o1 and o3 have the same sender but o3's rewards cannot be read. Sender p1 is the player
// himself.
TEST_F(ChatCardsTest, AnOfferCardMergesItsRewardsAndOnlyAnotherPlayersCardLeadsToTheMail) {
    Begin();
    OpenChat();
    // The same good appears twice, so a card that did not merge its rewards would show two cells
    // where one is expected.
    const std::string food = R"([["u",["p-food",7]],["u",["p-food",3]]])";
    PushRow(Row("o1", "p2", "", Now() - 3, "1", {{"chat_type", "7"}, {"yield_result", food}}));
    PushRow(Row("o2", "p1", "", Now() - 2, "1", {{"chat_type", "7"}, {"yield_result", food}}));
    PushRow(Row("o3", "p2", "", Now() - 1, "1", {{"chat_type", "7"}, {"yield_result", "not rewards"}}));
    h.StepFrames(3);
    // Returns 99 when the row or its list is missing. A plain zero there would let the check on
    // o3, which expects an empty list, pass without any list at all.
    const auto cells = [&](const std::string& id) {
        engine::Node* row = RowOf(id);
        UiYield* list = row ? row->GetComponentInChildren<UiYield>(true) : nullptr;
        return list ? list->YieldItems().size() : 99u;
    };
    EXPECT_EQ(cells("o1"), 1u) << "like rewards are merged";
    EXPECT_EQ(cells("o3"), 0u);
    // Each fill of o3's row logs its one error (the list fills rows again as messages arrive); nothing else
    // is logged as an error.
    size_t errors = 0, cardErrors = 0;
    for (const auto& e : log.Entries()) {
        if (e.level != engine::LogLevel::Error) continue;
        ++errors;
        cardErrors += e.text.find("OtpShareCard: the rewards of message \"o3\" are unreadable") != std::string::npos;
    }
    EXPECT_GE(cardErrors, 1u) << "the unreadable rewards are logged";
    // Comparing the two counts, and not asking for exactly one error, allows o3's row to be filled
    // several times while still failing on an error from anywhere else.
    EXPECT_EQ(errors, cardErrors) << "only o3's rewards are unreadable";
    EXPECT_TRUE(RowActive("o1", "Award"));
    EXPECT_FALSE(RowActive("o2", "Award")) << "the player's own card";

    TapIn("o1", "Award");
    const auto inbox = ParamOf<InboxView::ViewParam>("InboxView");
    ASSERT_NE(inbox, nullptr);
    // The offer card opens the mail on tab 1 and does not mark the chat as its origin. The battle
    // log card uses the same parameter type with tab 3, the origin flag and a chosen log.
    EXPECT_EQ(inbox->OpenTabType, 1);
    EXPECT_EQ(inbox->LogTypeEnum, BattleLogTypeEnum::All);
    EXPECT_FALSE(inbox->ComeFromChat);
}

TEST_F(ChatCardsTest, ABattleLogCardNamesItsOpponentsAndReplaysOnlyAReplayableLog) {
    Begin();
    // A small fight played in the test gives a log that replays.
    testsupport::BattleFixture battle;
    battle.Load();
    // The fight has to be played before its text can be taken, and both strings are copied out
    // before Reset clears the battle state. The copies are then used for every card below, so the
    // four logs share one replayable fight.
    testsupport::BattleFixture::Install(testsupport::BattleFixture::Param(4242));
    testsupport::BattleFixture::PlayLineSwaps(2);
    const std::string played = testsupport::BattleFixture::Battle().CommandsRecorder->ToString();
    const std::string waves = testsupport::BattleFixture::Fight().StageEnemyInfo->OriginalEnemyInfo;
    testsupport::BattleFixture::Reset();
    // Set once more after the battle, so that the guard names expected for b2 and b3 do not depend
    // on what the battle fixture did to the dictionary in between.
    I18N::Dictionary()["ui_event_tower_defender"] = "Tower guard {0}";
    I18N::Dictionary()["ui_train_tower_defender"] = "Trial guard {0}";
    OpenChat();

    // Here isWin is what the log records for the attacker, while won is what the card should show
    // for its owner, p2. The two agree when p2 attacked and are opposite when e1 did.
    struct Case {
        const char* id;
        int32_t fightType;
        bool enemy;
        std::string attacker;
        bool isWin;
        std::string pve;
        bool won;
    };
    // In b3 the attacker e1 lost, so the owner won; in b4 e1 won, so the owner lost. Both tower
    // levels are set to 4 below, yet b2 expects "Tower guard 5" and b3 "Trial guard 4": the event
    // tower is shown one higher than stored, the training tower as stored.
    const std::vector<Case> cases = {{"b1", 1, true, "p2", true, "", true},
                                     {"b2", 15, false, "p2", false, "Tower guard 5", false},
                                     {"b3", 7, false, "e1", false, "Trial guard 4", true},
                                     {"b4", 4, false, "e1", true, "", false}};
    for (const Case& c : cases) {
        // This local hides the fixture's log of the same name inside the loop. The check on the
        // logged text after the loop refers to the fixture's log again.
        auto log = std::make_shared<BattleLog>();
        log->Log = played;
        log->StageId = testsupport::kStage;
        log->GenerateEnemies = waves;
        for (int32_t slot = 0; slot < 5; ++slot) log->HeroLeftHp.push_back({"", 90, 100});
        log->EnemyLeftHp = {{HpInfo{"", 50, 60}, HpInfo{"", 40, 60}, HpInfo{"", 0, 60}}};
        log->FightType = c.fightType;
        log->EventTowerLevel = 4;
        log->TrainTowerLevel = 4;
        log->AttackerId = c.attacker;
        log->IsWin = c.isWin;
        log->PlayerInfoDic.insert_or_assign("p2", PlayerBaseInfo{"p2", "Sam", "", "", 7});
        // All four replays name e1 as the enemy id, b2 and b3 included. What decides between the
        // enemy's name and the guard's name is whether the log holds a player record for that id.
        if (c.enemy) log->PlayerInfoDic.insert_or_assign("e1", PlayerBaseInfo{"e1", "Eve", "", "", 5});
        BattleReplayLog replay;
        replay.Id = std::string("L") + c.id;
        replay.BattleLog = log;
        replay.OwnerPlayerId = "p2";
        replay.EnemyPlayerId = "e1";
        // The rows are pushed in the order of the cases, which leaves b4 as the last message in
        // the data source. The refused replays further down rely on that when they change the last
        // element.
        PushRow(Row(c.id, "p2", "", Now() - 1, "1", {{"chat_type", "9"}, {"battle_replay_log", Json(replay)}}));
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RowText(c.id, "Owner"), "Sam");
        EXPECT_EQ(RowActive(c.id, "Enemy"), c.enemy);
        EXPECT_EQ(RowActive(c.id, "Pve"), !c.enemy);
        EXPECT_EQ(RowText(c.id, c.enemy ? "Enemy" : "Pve"), c.enemy ? "Eve" : c.pve);
        EXPECT_EQ(RowActive(c.id, "Win"), c.won);
        EXPECT_EQ(RowActive(c.id, "Lose"), !c.won);
    }

    TapIn("b2", "Watch");
    const auto inbox = ParamOf<InboxView::ViewParam>("InboxView");
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->OpenTabType, 3);
    EXPECT_TRUE(inbox->ComeFromChat);
    // An optional that holds an empty string, which is not equal to an unset one. The check fails
    // if the field is left out.
    EXPECT_EQ(inbox->LastLogId, std::optional<std::string>(""));
    ASSERT_NE(inbox->SelectLog, nullptr);
    EXPECT_EQ(inbox->SelectLog->Id, "Lb2");
    ui->Manager().CloseUi("InboxView");
    h.StepFrames(2);
    EXPECT_TRUE(tips.empty());

    // A log whose commands are refused on replay opens nothing.
    Qiv()->DataSource()[Qiv()->DataSource().size() - 1]->BattleReplayLog->BattleLog->Log += "#S@0@-1";
    // The change was made on the message the row already shows, and no new push follows. The tap
    // therefore has to work from the current log and not from something prepared when the row was
    // filled.
    TapIn("b4", "Watch");
    EXPECT_FALSE(Open("InboxView"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_battle_log_cannot_replay"}));

    // A log whose set-up cannot be read (a titan fight on a stage without its titan data) opens nothing either.
    tips.clear();
    // The tips were cleared first because the same text is expected again, and a leftover one
    // would make two. The bad command from the previous step is still in the log; now the fight
    // type is wrong as well.
    Qiv()->DataSource()[Qiv()->DataSource().size() - 1]->BattleReplayLog->BattleLog->FightType = 2;
    TapIn("b4", "Watch");
    EXPECT_FALSE(Open("InboxView"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_battle_log_cannot_replay"}));
    EXPECT_TRUE(log.Contains("ChatBattleLogItem: the log \"Lb4\" cannot be replayed"));
}

TEST_F(ChatCardsTest, AnInvitationCardShowsItsAllianceAndCopesWithoutOneOrWithAnIndexOutsideTheLists) {
    // Stocked before the chat opens so that the cards can load them. Flag1 is the one i1 should
    // end up with.
    for (const char* sprite : {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1", "Alliance/Sprites/Icon0"})
        h.Content().Put(sprite, "sprite");
    Begin();
    OpenChat();
    // Flag index 1 is within its list and icon index 5 is not, so one card covers both cases. The
    // position "1" becomes the bracketed prefix of the sender's name. The next message has no
    // chat_alliance at all and is expected to keep the brackets but leave them empty.
    PushRow(Row("i1", "p2", "Join the Rooks", Now() - 3, "1",
                {{"chat_type", "6"},
                 {"alliance_id", "a9"},
                 {"chat_alliance", {{"position", "1"}, {"flag", 1}, {"icon", 5}, {"alliance_name", "Rooks"}}}}));
    PushRow(Row("i2", "p3", "No alliance", Now() - 2, "1", {{"chat_type", "6"}}));
    h.StepFrames(3);
    EXPECT_EQ(RowText("i1", "Alliance"), "Rooks");
    EXPECT_EQ(RowText("i1", "Sender"), "[~pos_1]n-p2");
    EXPECT_EQ(RowText("i1", "Text"), "Join the Rooks");
    // Reads the address of the sprite the image holds at this moment, which is an empty string
    // while none is set. The row, the child and its image must exist, since nothing here checks
    // for null.
    const auto sprite = [&](const std::string& id, const char* child) {
        engine::Node* node = RowOf(id)->Find(child);
        return node->GetComponent<engine::Image>()->sprite.address;
    };
    // The sprite arrives some time after the row is filled, so the test waits for it. The icon is
    // read after this wait, when its empty address no longer just means that loading has not got
    // round to it.
    EXPECT_TRUE(h.RunUntil([&] { return sprite("i1", "Flag") == "Alliance/Sprites/Flag1"; }));
    EXPECT_EQ(sprite("i1", "Icon"), "") << "icon 5 is outside the list";
    EXPECT_EQ(RowText("i2", "Alliance"), "");
    EXPECT_EQ(RowText("i2", "Sender"), "[]n-p3");
    EXPECT_EQ(sprite("i2", "Flag"), "");
    // The bubble is 52 taller than the background.
    const float bg = RowOf("i1")->Find("Bg")->Rect().GetRect().height;
    EXPECT_EQ(RowOf("i1")->Find("Bubble")->Rect().GetRect().height, bg + 52);

    TapIn("i1", "Detail");
    EXPECT_TRUE(Open("AllianceInfoPopupView"));
}

// ---- Applications ---------------------------------------------------------------------------------------------

class ApplicationTest : public ChatCardsTest {
protected:
    // Type "12" is an open application with its two buttons, and "13" a decided one. The type is
    // also part of the text key: for "13" it is ui_chat_message_13, whose {0} and {1} are filled
    // from content_params, giving "Ann joined, let in by Bo".
    Json Application(const std::string& id, const std::string& type) {
        return Row(
            id, "p5", "let me in", Now() - 2, "2",
            {{"chat_type", "3"}, {"system_message_type", type}, {"content_params", {{"0", "Ann"}, {"1", "Bo"}}}});
    }
    // The member count is set before the chat opens, so that rows are filled with it from the
    // start. The tests use 30 for a full alliance and 3 for one with room. The channel is 2, the
    // one the application rows are addressed to.
    void OpenAlliance(int32_t members) {
        Begin({{"chat_channel_type", 2}, {"alliance_id", "a7"}});
        alliance->CurrentMemberNum = members;
        OpenChat();
    }
    // Reads whether the button can be pressed, not its colour. The row and the button must be
    // there, so a test calls it for rows it knows to be shown.
    bool Grey(const std::string& id, const char* button) {
        engine::Node* node = RowOf(id)->Find(button);
        return !node->GetComponent<engine::Button>()->interactable;
    }
};

// A full alliance blocks accepting but not refusing, so an officer can still clear the application
// away. The decided kind hides both buttons and puts the outcome in the tip.
TEST_F(ApplicationTest, AFullAllianceLabelsAcceptFullAndTheDecidedKindsShowTheirOutcome) {
    OpenAlliance(30);
    PushRow(Application("a1", "12"));
    PushRow(Application("a2", "13"));
    EXPECT_EQ(RowText("a1", "Accept/Label"), "~ui_full");
    EXPECT_TRUE(Grey("a1", "Accept"));
    EXPECT_FALSE(Grey("a1", "Refuse"));
    EXPECT_EQ(RowText("a1", "Tip"), "~chat_alliance_application_info");
    EXPECT_FALSE(RowActive("a2", "Accept"));
    EXPECT_FALSE(RowActive("a2", "Refuse"));
    EXPECT_EQ(RowText("a2", "Tip"), "Ann joined, let in by Bo");
}

TEST_F(ApplicationTest, AcceptingGreysBothAndARefusalIsAnsweredByItsCode) {
    // The expected end state after the server turns an acceptance down. Here held says whether the
    // message stays in the chat's own store and rowShown whether its row is still visible. The two
    // grey flags are compared just for a row that stays.
    struct Case {
        const char* id;
        int32_t code;
        bool acceptGrey, refuseGrey, rowShown, held;
        std::string dialogue;
    };
    OpenAlliance(3);
    int32_t nth = 0;  // the case's request among the "manage_application" ones
    // Three outcomes: 30013 removes the application altogether; 30010 means the alliance is full,
    // so Accept stays grey with a new label while Refuse works again; 30011 keeps the row with
    // both buttons grey. For the first case the grey flags are not read.
    for (const Case& c : {Case{"a1", 30013, true, true, false, false, "~error_30013"},
                          Case{"a2", 30010, true, false, true, true, "~ui_alliance_already_full"},
                          Case{"a3", 30011, true, true, true, true, "~error_30011"}}) {
        SCOPED_TRACE(c.code);
        PushRow(Application(c.id, "12"));
        EXPECT_EQ(RowText(c.id, "Accept/Label"), "~ui_accept");
        // The answer has to be set before the tap, since the tap is what sends the request. The
        // next iteration replaces it with its own code.
        server->Reply("manage_application", Json{{"status", c.code}});
        // The refusal is held, so both buttons are read before it can arrive.
        server->AddFault({testsupport::GameServer::FaultKind::Hold, ++nth, "manage_application"});
        TapIn(c.id, "Accept");
        // Both buttons are expected to be grey as soon as the request is sent, which keeps a
        // second tap from sending another decision while the first is unanswered.
        EXPECT_TRUE(Grey(c.id, "Accept"));
        EXPECT_TRUE(Grey(c.id, "Refuse"));
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
        server->ReleaseHeld();
        SettleAll();
        EXPECT_EQ(TakeRequests(), (Trace{std::string(R"(manage_application {"player_id":"p1","chat_id":")") + c.id +
                                         R"(","accept":true})"}));
        // Read after settling, once the refusal has been handled. The store is checked as well as
        // the row, because a message gone from the screen but still held would come back when the
        // list is filled again.
        const auto& held = chat->ChatMessageDictionary[GdsEnumChatChannel::Alliance];
        EXPECT_EQ(std::any_of(held.begin(), held.end(), [&](const auto& m) { return m->Id == c.id; }), c.held);
        // A removed message may leave no row or an inactive one, and both count as not shown.
        engine::Node* row = RowOf(c.id);
        EXPECT_EQ(row && row->ActiveSelf(), c.rowShown);
        if (c.rowShown) {
            EXPECT_EQ(Grey(c.id, "Accept"), c.acceptGrey);
            EXPECT_EQ(Grey(c.id, "Refuse"), c.refuseGrey);
            // Until the row is filled again from the mirror (the list re-fills rows as messages arrive).
            EXPECT_EQ(RowText(c.id, "Accept/Label"), c.code == 30010 ? "~ui_full" : "~ui_accept");
        }
        ASSERT_NE(Dialogue(), nullptr);
        EXPECT_EQ(Dialogue()->Title, "~error_popup_title");
        EXPECT_EQ(Dialogue()->Contents, c.dialogue);
        EXPECT_FALSE(Dialogue()->ShowCloseBtn);
        // The dialogue is closed at the end of every round. Left open, it could cover the next
        // row's button, and the next check for a dialogue would be met by the old one.
        ui->Manager().CloseUi("CommonDialogue");
        h.StepFrames(2);
    }
}

// The application a9 is the control: it shares type and sender with a1 and differs by id, so it
// shows that the match is made on the id.
TEST_F(ApplicationTest, APushOfTheSameApplicationGreysItsButtons) {
    OpenAlliance(3);
    PushRow(Application("a1", "12"));
    PushRow(Application("a9", "12"));
    EXPECT_FALSE(Grey("a1", "Accept"));
    // Another officer decided: the server pushes the application again under its id.
    PushRow(Application("a1", "12"));
    EXPECT_TRUE(Grey("a1", "Accept"));
    EXPECT_TRUE(Grey("a1", "Refuse"));
    EXPECT_FALSE(Grey("a9", "Accept")) << "another application";
}

// ---- Player menu and blocking --------------------------------------------------------------------------------

TEST_F(ChatCardsTest, TheMenuOfTheOwnMessageOffersOnlyTheCardAndCopy) {
    // Both messages are held before the chat opens, one from the player and one from p2, so the
    // same menu is opened for each kind of sender.
    Begin();
    Hold(Row("1", "p1", " mine ", Now() - 5));
    Hold(Row("2", "p2", "theirs", Now() - 4));
    OpenChat();
    TapIn("1", "Bubble");
    ASSERT_TRUE(Active(std::string(kMenu) + "Info"));
    EXPECT_TRUE(Active(std::string(kMenu) + "Copy"));
    EXPECT_FALSE(Active(std::string(kMenu) + "Block"));
    EXPECT_FALSE(Active(std::string(kMenu) + "Report"));
    Tap(std::string(kMenu) + "Copy");
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_copy_message_success"}));
    // The message was " mine " with blanks around it. With the leading blank kept, the log would
    // read "value: mine" and this search would miss, so the check proves that the text is trimmed
    // at the front before copying.
    EXPECT_TRUE(log.Contains("copyTextToClipboard value:mine"));
    EXPECT_FALSE(Active("Popup/ChatPlayerInfoFloatView"));

    TapIn("2", "Bubble");
    EXPECT_TRUE(Active(std::string(kMenu) + "Block"));
    EXPECT_TRUE(Active(std::string(kMenu) + "Report"));
    Tap(std::string(kMenu) + "Info");
    const auto card = ParamOf<PlayerInfoPopupView::ViewParam>("PlayerInfoPopupView");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PlayerId, "p2");
    EXPECT_FALSE(Active("Popup/ChatPlayerInfoFloatView"));
    // Neither copying nor opening the player card sends a request to the server.
    EXPECT_TRUE(Requests().empty());
}

// The two players blocked at the start fill the capacity of two. The test first meets the refusal,
// then frees one place and goes through the same menu again, so the free place is the one thing
// that differs.
TEST_F(ChatCardsTest, BlockingAsksFirstRefusesAFullListAndDropsTheSendersRows) {
    Begin();
    Hold(Row("1", "p2", "one", Now() - 5));
    Hold(Row("2", "p3", "two", Now() - 4));
    Hold(Row("3", "p2", "three", Now() - 3));
    Block("x1", "X1");
    Block("x2", "X2");
    OpenChat();
    TapIn("1", "Bubble");
    Tap(std::string(kMenu) + "Block");
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->Title, "~ui_unblock_player");
    EXPECT_EQ(Dialogue()->Contents, "~ui_blocked_players_full_info");
    // The refusal has no second button and no close button, whereas the question asked later does
    // have a close button. This tells the two dialogues apart beyond their text.
    EXPECT_FALSE(Dialogue()->Button1Contents.has_value());
    EXPECT_FALSE(Dialogue()->ShowCloseBtn);
    ui->Manager().CloseUi("CommonDialogue");
    h.StepFrames(2);
    EXPECT_TRUE(Requests().empty()) << "a full list sends nothing";

    user->BlockPlayers->erase("x2");
    TapIn("1", "Bubble");
    Tap(std::string(kMenu) + "Block");
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->Contents, "~ui_block_player_info");
    EXPECT_TRUE(Dialogue()->ShowCloseBtn);
    ConfirmDialogue();
    SettleAll();
    // Nothing was sent until the question was confirmed. The nickname travels with the request and
    // is stored under the blocked id afterwards, which the two checks below read back.
    EXPECT_EQ(
        TakeRequests(),
        (Trace{
            R"(change_block_player {"player_id":"p1","blocked_player_id":"p2","block":true,"blocked_player_nickname":"n-p2"})"}));
    ASSERT_NE(user->BlockPlayers->get("p2"), nullptr);
    EXPECT_EQ(*user->BlockPlayers->get("p2"), "n-p2");
    // Both of p2's messages, "one" and "three", leave the list, and p3's "two" stays. The entry
    // "rules" is not one of the messages this test put in.
    EXPECT_EQ(Listed(), (Trace{"two", "rules"}));
}

// Opens the blocked list directly, without going through the chat, so the requests in the trace
// come from the list alone.
class BlockedListTest : public ChatCardsTest {
protected:
    static constexpr const char* kList = "Popup/ChatBlockedView/";
    // Reads the shown names from top to bottom and skips inactive children. A pop-up that is not
    // open gives an empty result too, so a test expecting no names has to check separately that
    // Rows is active.
    Trace Names() {
        Trace names;
        engine::Node* rows = Find(std::string(kList) + "Rows");
        for (size_t i = 0; rows && i < rows->ChildCount(); ++i)
            if (rows->Child(i)->ActiveSelf())
                names.push_back(rows->Child(i)->Find("Name")->GetComponent<engine::Text>()->text);
        return names;
    }
    void OpenList() {
        ui->Manager().ShowUi("ChatBlockedView");
        h.StepFrames(3);
    }
};

TEST_F(BlockedListTest, AnEmptyListShowsNoRowsAndDoesNotWait) {
    Begin();
    OpenList();
    EXPECT_TRUE(Active(std::string(kList) + "Rows"));
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Active(std::string(kList) + "Wait"));
    EXPECT_TRUE(Requests().empty());
}

// Holding the first profile makes the order visible: while p2's answer is outstanding there must
// be no request for p3. The wait sign stays on until the last profile has arrived.
TEST_F(BlockedListTest, TheProfilesComeOneAtATimeAndUnblockingRemovesTheRow) {
    Begin();
    Block("p2", "Sam");
    Block("p3", "Tim");
    // The nickname is built from the requested id and differs from the stored one, "name-p2"
    // against "Sam". The names read from the rows therefore show where they came from.
    server->Reply("show_player", [](const testsupport::GameServer::Request& r) {
        const std::string id = r.parameters.value("show_player_id", std::string());
        return Json{{"player_info", {{"id", id}, {"nickname", "name-" + id}, {"level", 4}}}};
    });
    server->AddFault({FaultKind::Hold, 1, "show_player"});
    OpenList();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(TakeRequests(), (Trace{R"(show_player {"player_id":"p1","show_player_id":"p2"})"}));
    EXPECT_TRUE(Active(std::string(kList) + "Wait"));
    server->ReleaseHeld();
    // The count starts again at zero after TakeRequests, so one here means the request for p3,
    // which goes out once p2's answer is released.
    UntilSent(1);
    EXPECT_EQ(TakeRequests(), (Trace{R"(show_player {"player_id":"p1","show_player_id":"p3"})"}));
    EXPECT_EQ(Names(), (Trace{"name-p2", "name-p3"}));
    EXPECT_FALSE(Active(std::string(kList) + "Wait"));

    engine::Node* rows = Find(std::string(kList) + "Rows");
    engine::Node* first = nullptr;
    // The first active child is p2's row. The search skips inactive children, which could
    // otherwise be taken for the first entry.
    for (size_t i = 0; i < rows->ChildCount(); ++i)
        if (rows->Child(i)->ActiveSelf() && !first) first = rows->Child(i);
    TapNode(first->Find("Unlock"));
    h.StepFrames(2);
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(Dialogue()->Contents, "~ui_unblock_player_info");
    ConfirmDialogue();
    SettleAll();
    // The request carries the nickname from the fetched profile, "name-p2", and not the "Sam"
    // stored when the player was blocked.
    EXPECT_EQ(
        TakeRequests(),
        (Trace{
            R"(change_block_player {"player_id":"p1","blocked_player_id":"p2","block":false,"blocked_player_nickname":"name-p2"})"}));
    EXPECT_EQ(user->BlockPlayers->get("p2"), nullptr);
    EXPECT_EQ(Names(), (Trace{"name-p3"}));

    // Closing destroys the list: the next opening asks again.
    Tap(std::string(kList) + "Close");
    h.StepFrames(2);
    EXPECT_EQ(Find("Popup/ChatBlockedView"), nullptr);
}

// A refused profile must not stop the queue: p3 is still asked for after p2's refusal, and the
// wait sign goes away at the end. The refused row falls back to the name stored with the block.
TEST_F(BlockedListTest, ARefusedProfileShowsTheStoredNicknameInsteadOfWaitingForEver) {
    Begin();
    Block("p2", "Sam");
    Block("p3", "Tim");
    server->Reply("show_player", [](const testsupport::GameServer::Request& r) {
        const std::string id = r.parameters.value("show_player_id", std::string());
        // A code the common error handling only shows as a tip: the list stays open.
        if (id == "p2") return Json{{"status", 30030}};
        return Json{{"player_info", {{"id", id}, {"nickname", "name-" + id}}}};
    });
    OpenList();
    UntilSent(2);
    EXPECT_EQ(Names(), (Trace{"Sam", "name-p3"}));
    EXPECT_FALSE(Active(std::string(kList) + "Wait"));
}

// ---- Report ---------------------------------------------------------------------------------------------------

class ReportTest : public ChatCardsTest {
protected:
    static constexpr const char* kReport = "Popup/ReportPopupView/";
    // Starts with five messages one second apart, p2 and p3 in turn, so any neighbour of a message
    // comes from the other player. The oldest is 100 seconds old and the newest 96, which the
    // choice list shows as one minute for each.
    void SetUp() override {
        ChatCardsTest::SetUp();
        Begin();
        const std::vector<std::pair<const char*, const char*>> messages = {
            {"m1", "p2"}, {"m2", "p3"}, {"m3", "p2"}, {"m4", "p3"}, {"m5", "p2"}};
        firstAt = Now() - 100;
        int64_t at = firstAt;
        for (const auto& [id, sender] : messages) Hold(Row(id, sender, std::string("text-") + id, at++));
        OpenChat();
    }
    // Goes through the player menu, so it works for other players' messages; the menu of one's own
    // message has no report button.
    void Report(const std::string& id) {
        TapIn(id, "Bubble");
        Tap(std::string(kMenu) + "Report");
        h.StepFrames(2);
    }
    int64_t firstAt = 0;
    // The last "report_player" request's reported id, type and context ids.
    std::string LastReport() {
        // Searches from the newest request back, because a test may send two reports. With none
        // sent it returns "(none)", which shows up plainly in a failed comparison. The context ids
        // are listed in the order the request holds them.
        const std::vector<testsupport::GameServer::Request> all = server->Requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->name != "report_player") continue;
            std::string line =
                it->parameters.value("reported_chat_id", "") + " " + it->parameters.value("report_type", "?") + " [";
            for (const auto& [id, entry] : it->parameters.at("all_chats").items())
                line += id + ":" + entry.value("talker_id", "") + ",";
            return line + "]";
        }
        return "(none)";
    }
};

TEST_F(ReportTest, TheContextHoldsTheMessagesAroundTheReportedOneAndTheTypeIsTheFirstToggledReason) {
    Report("m3");
    EXPECT_EQ(TextAt(std::string(kReport) + "Message/Text"), "text-m3");
    // No reason was toggled by the test, and the report goes out as type 0.
    Tap(std::string(kReport) + "Confirm");
    EXPECT_FALSE(Active("Popup/ReportPopupView"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~report_success"})) << "the tip does not wait for the reply";
    SettleAll();
    // With a context of one, m3 takes along m2 before it and m4 after it, both written by p3. The
    // context goes by place in the chat and not by sender.
    EXPECT_EQ(LastReport(), "m3 0 [m2:p3,m3:p2,m4:p3,]");
    // Kept in a local vector because the iterator and the reference taken below point into it.
    const std::vector<testsupport::GameServer::Request> all = server->Requests();
    const auto found = std::find_if(all.rbegin(), all.rend(), [](const auto& r) { return r.name == "report_player"; });
    ASSERT_NE(found, all.rend());
    const auto& request = *found;
    std::vector<std::string> keys;
    // The comparison depends on the order of the keys, not just on their presence. The Json type
    // has to keep the order of insertion for this, and adding a parameter in another place would
    // fail here.
    for (const auto& [key, value] : request.parameters.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "player_id", "reported_chat_id", "report_type", "all_chats"}));
    EXPECT_EQ(
        request.parameters.at("all_chats").at("m2"),
        (Json{
            {"content", "text-m2"}, {"id", "m2"}, {"posted_time", std::to_string(firstAt + 1)}, {"talker_id", "p3"}}));

    // The first message sends itself and the one after it; the second reason toggled reports type 1.
    Report("m1");
    Find(std::string(kReport) + "Reasons/Harrassment")->GetComponent<FixedNativeBugToggle>()->set_isOn(true);
    Tap(std::string(kReport) + "Confirm");
    SettleAll();
    EXPECT_EQ(LastReport(), "m1 1 [m1:p2,m2:p3,]");
}

// The report starts from m1 and ends up about m3. Text, reported id and context all have to follow
// the new choice, so the context sent is the one around m3 and not m1's.
TEST_F(ReportTest, AnotherMessageChosenInTheChoicePopUpIsReportedInstead) {
    Report("m1");
    Tap(std::string(kReport) + "Choose");
    h.StepFrames(2);
    auto* dialog = ScreensFixture::Screen<ChatMessageChooseDialog>(UiLayerEnum::Popup, "ChatMessageChoosePopupView");
    ASSERT_NE(dialog, nullptr);
    Trace listed;
    for (const auto& row : dialog->Rows())
        if (row->GetNode()->ActiveSelf()) listed.push_back(row->Info()->Id + " " + row->SendTimeText->text);
    EXPECT_EQ(listed, (Trace{"m1 1~unit_min~ui_ago", "m3 1~unit_min~ui_ago", "m5 1~unit_min~ui_ago"}))
        << "the sender's messages only";
    // The third row is switched on first and the second after it. The second must switch the third
    // off, and the confirmed message is then m3, the second of the three listed.
    dialog->Rows()[2]->Toggle->set_isOn(true);
    dialog->Rows()[1]->Toggle->set_isOn(true);
    EXPECT_FALSE(dialog->Rows()[2]->Toggle->isOn()) << "one toggle on at a time";
    Tap("Popup/ChatMessageChoosePopupView/Confirm");
    EXPECT_FALSE(Active("Popup/ChatMessageChoosePopupView"));
    EXPECT_EQ(TextAt(std::string(kReport) + "Message/Text"), "text-m3");
    Tap(std::string(kReport) + "Confirm");
    SettleAll();
    EXPECT_EQ(LastReport(), "m3 0 [m2:p3,m3:p2,m4:p3,]");
}

// ---- Room settings --------------------------------------------------------------------------------------------

class RoomTest : public ChatCardsTest {
protected:
    static constexpr const char* kRoom = "Popup/ChatLanguageRoomSettingPopupView/";
    // French lacks the recruitment topic that the user has set in English, which is what makes the
    // fallback happen. Experienced exists in French alone and becomes type 3 in the request.
    void SetUp() override {
        ChatCardsTest::SetUp();
        using T = GdsEnumTopicType;
        ::Chat& section = *data.Setting.Chat;
        section.ChannelRoom.emplace();
        section.ChannelRoom->insert_or_assign(GdsEnumChatChannel::Global, std::vector<std::string>{"en", "fr"});
        section.RoomTopic.emplace();
        section.RoomTopic->insert_or_assign("en", std::vector<T>{T::General, T::Support, T::Recruitment});
        section.RoomTopic->insert_or_assign("fr", std::vector<T>{T::General, T::Experienced});
        section.RoomTopicName.emplace();
        for (const auto& [topic, key] : std::vector<std::pair<T, std::string>>{{T::General, "topic_0"},
                                                                               {T::Support, "topic_1"},
                                                                               {T::Recruitment, "topic_2"},
                                                                               {T::Experienced, "topic_3"}})
            section.RoomTopicName->insert_or_assign(topic, key);
    }
    // The language record is a static member and would otherwise stay set for tests that run later
    // in the same process.
    void TearDown() override {
        GdsManager::GdsLanguage = nullptr;
        ChatCardsTest::TearDown();
    }
    // Starts the user in the English recruitment room, topic 2, on the given channel. The record
    // put in place afterwards supplies the names the language buttons show.
    void BeginIn(int channel) {
        Begin({{"chat_channel_type", channel}, {"chat_language_type", "en"}, {"chat_room_type", 2}});
        GdsManager::GdsLanguage = std::make_shared<GdsLanguage>(
            Json{{"default_language", "en"},
                 {"language_list", {{"en", {{"nick_name", "English"}}}, {"fr", {{"nick_name", "Français"}}}}}});
    }
    void OpenSettings() {
        h.Press("UiCanvas/" + std::string(kScreen) + "Settings");
        h.Release("UiCanvas/" + std::string(kScreen) + "Settings");
        h.StepFrames(2);
    }
    // The buttons under a list: "label" for a clickable one, "[label]" for the chosen one.
    Trace Buttons(const char* list) {
        Trace shown;
        engine::Node* parent = Find(std::string(kRoom) + list);
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            engine::Node* child = parent->Child(i);
            if (!child->ActiveSelf()) continue;
            const std::string label = child->Find("Label")->GetComponent<engine::Text>()->text;
            shown.push_back(child->GetComponent<engine::Button>()->interactable ? label : "[" + label + "]");
        }
        return shown;
    }
    // The index counts active children from zero, so inactive ones do not shift it. The card's
    // click method is called directly: the lists in RoomTemplate have no layout, so their cards
    // lie on one another and a tap on the screen would reach just the topmost.
    void Press(const char* list, size_t index) {
        engine::Node* parent = Find(std::string(kRoom) + list);
        size_t seen = 0;
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveSelf() && seen++ == index) {
                parent->Child(i)->GetComponent<CommonButtonItemCard>()->ButtonClick();
                return;
            }
        ADD_FAILURE() << "no button " << index << " under " << list;
    }
};

// Channel 1 runs first and 0 last on purpose: the settings float outlives the chat view that
// opened it, and the tap after the loop needs the Room button that channel 0 shows. Swapping the
// two would leave a float without that button.
TEST_F(RoomTest, TheRoomButtonOfTheSettingsFloatShowsOnlyInGlobal) {
    for (int channel : {1, 0}) {
        SCOPED_TRACE(channel);
        BeginIn(channel);
        OpenChat();
        OpenSettings();
        ASSERT_TRUE(Active(std::string(kSettings) + "Blocked"));
        EXPECT_EQ(Active(std::string(kSettings) + "Room"), channel == 0);
        ui->Manager().CloseUi("ChatView");
        h.StepFrames(2);
    }
    Tap(std::string(kSettings) + "Room");
    EXPECT_TRUE(Active("Popup/ChatLanguageRoomSettingPopupView"));
    EXPECT_FALSE(Active("Popup/ChatLanguageRoomSettingFloatView"));
}

// The first round confirms the room as it stands and must send nothing. The second changes
// language and topic, so one confirmation carries both.
TEST_F(RoomTest, ALanguageWithoutTheTopicFallsBackToItsFirstAndOnlyAChangeIsSent) {
    BeginIn(0);
    OpenChat();
    ui->Manager().ShowUi("ChatLanguageRoomSettingPopupView");
    h.StepFrames(2);
    EXPECT_EQ(Buttons("Languages"), (Trace{"[English]", "Français"}));
    EXPECT_EQ(Buttons("Topics"), (Trace{"~topic_0", "~topic_1", "[~topic_2]"}));
    Tap(std::string(kRoom) + "Confirm");
    EXPECT_FALSE(Active("Popup/ChatLanguageRoomSettingPopupView"));
    SettleAll();
    EXPECT_TRUE(Requests().empty()) << "the room already set";

    ui->Manager().ShowUi("ChatLanguageRoomSettingPopupView");
    h.StepFrames(2);
    // The chosen topic, recruitment, is missing from the French list, so the choice moves to the
    // first French topic. That is a change on the screen alone; nothing is sent before Confirm.
    Press("Languages", 1);
    EXPECT_EQ(Buttons("Languages"), (Trace{"English", "[Français]"}));
    EXPECT_EQ(Buttons("Topics"), (Trace{"[~topic_0]", "~topic_3"})) << "French offers no recruitment room";
    Press("Topics", 1);
    EXPECT_EQ(Buttons("Topics"), (Trace{"~topic_0", "[~topic_3]"}));
    // Put in place before confirming, because the reload follows the change of room without a
    // further tap.
    server->Reply("read_chat", Json{{"chat_messages", Json::array({Row("f1", "p4", "salut", Now() - 1, "0")})}});
    Tap(std::string(kRoom) + "Confirm");
    UntilSent(2);
    // The room changes first and the chat is read after it. The read asks with "init" for a chat
    // id, not with the id of a message from the old room.
    EXPECT_EQ(TakeRequests(),
              (Trace{R"(change_chat_room {"player_id":"p1","room_type":"3","language_type":"fr"})",
                     R"(read_chat {"player_id":"p1","channel_type":"0","chat_id":"init","chat_count":20})"}));
    EXPECT_EQ(user->ChatLanguageId, "fr");
    EXPECT_EQ(user->ChatRoomType, GdsEnumTopicType::Experienced);
    EXPECT_EQ(Listed(), (Trace{"salut"})) << "the open chat reloads its list";
}

// ---- Recruitment post -----------------------------------------------------------------------------------------

class PostTest : public ChatCardsTest {
protected:
    static constexpr const char* kPost = "Popup/PublishingInformationEditingPopupView/";
    // Begin comes before the text is set, since the test writes to the alliance of the running
    // session. The text stands for the previous release, and the pop-up should offer it again.
    void SetUp() override {
        ChatCardsTest::SetUp();
        I18N::Dictionary()["recruit_members_channel"] = "Posted in {0}";
        Begin({{"alliance_id", "a7"}});
        alliance->MessageContent = "Join us!!";
    }
    // Kingdom is the channel sent as 1 in the request, and the empty language is passed through
    // unchanged.
    void OpenPost() {
        ui->Manager().ShowUi("PublishingInformationEditingPopupView",
                             std::shared_ptr<UiViewParam>(
                                 std::make_shared<PublishingInformationEditingIps>(GdsEnumChatChannel::Kingdom, "")));
        h.StepFrames(2);
    }
};

// A release ten seconds ago is still within the cool-down, and the one 600 seconds ago in the next
// test is past it. Sending too early shows a tip and closes the pop-up without asking the server.
TEST_F(PostTest, TheTextStartsWithThePreviousReleaseAndACoolDownClosesWithoutARequest) {
    alliance->ReleaseTime = Now() - 10;
    OpenPost();
    EXPECT_EQ(Find(std::string(kPost) + "Input")->GetComponent<engine::InputField>()->GetText(), "Join us!!");
    EXPECT_EQ(Find(std::string(kPost) + "Input")->GetComponent<engine::InputField>()->characterLimit, 10);
    EXPECT_EQ(TextAt(std::string(kPost) + "Left/Count"), "1") << "one character left, at once";
    EXPECT_EQ(TextAt(std::string(kPost) + "Tip"), "Posted in ~ui_kingdom");
    Tap(std::string(kPost) + "Send");
    SettleAll();
    EXPECT_EQ(tips, (std::vector<std::string>{"Error 100"}));
    EXPECT_FALSE(Active("Popup/PublishingInformationEditingPopupView"));
    EXPECT_TRUE(Requests().empty());
}

// Holding the answer keeps the release under way while the back key, the close button and a second
// tap on Send are tried in turn. None may close the pop-up, and the trace must hold a single
// request.
TEST_F(PostTest, WhileAReleaseIsUnderWayNothingClosesThePopUpOrSendsAgain) {
    alliance->ReleaseTime = Now() - 600;
    OpenPost();
    server->AddFault({FaultKind::Hold, 1, "release_invitation_card"});
    Tap(std::string(kPost) + "Send");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Active(std::string(kPost) + "Send/Wait"));
    EXPECT_FALSE(Active(std::string(kPost) + "Send/Label"));
    h.BackKey();
    h.StepFrames(2);
    Tap(std::string(kPost) + "Close");
    Tap(std::string(kPost) + "Send");
    h.StepFrames(2);
    EXPECT_TRUE(Active("Popup/PublishingInformationEditingPopupView"));
    EXPECT_EQ(
        TakeRequests(),
        (Trace{
            R"(release_invitation_card {"player_id":"p1","alliance_id":"a7","channel":1,"language":"","content":"Join us!!"})"}));
    // Once the answer arrives the pop-up closes by itself and shows the success tip.
    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(tips, (std::vector<std::string>{"~recruit_members_sent"}));
    EXPECT_FALSE(Active("Popup/PublishingInformationEditingPopupView"));
}

// ---- Sample content -------------------------------------------------------------------------------------------

// The sample content's card rows, player menu and pop-ups bind their controls and work together.
TEST_F(ChatCardsTest, TheSampleTemplatesBindTheirControls) {
    // Replaces the template of the same address that SetUp stored, so it has to run before the
    // screen is first opened.
    const auto sample = [&](const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    };
    for (const char* name : {"ChatView", "ReportPopupView", "ChatMessageChoosePopupView", "ChatBlockedView",
                             "ChatLanguageRoomSettingPopupView", "PublishingInformationEditingPopupView"})
        sample(std::string(ScreenRegistry::Find(name)->path));
    sample("Common/Templates/ChatPlayerInfoFloatView");
    sample("Common/Templates/ChatLanguageRoomSettingFloatView");
    for (const char* sprite : {"Alliance/Sprites/Flag0", "Alliance/Sprites/Icon0"}) h.Content().Put(sprite, "sprite");
    Begin({{"alliance_id", "a7"}});
    Hold(Row("1", "p2", "hello", Now() - 3));
    Hold(Row("2", "p2", "again", Now() - 2, "1",
             {{"chat_type", "6"}, {"chat_alliance", {{"position", "1"}, {"flag", 0}, {"alliance_name", "Rooks"}}}}));
    OpenChat();
    // Message i is looked up as list item i + 1, since the item at index 0 is not a message. The
    // cast on the last line gives both return statements the same type, which the lambda needs to
    // deduce its result.
    const auto rowOf = [&](const std::string& id) {
        const auto& source = Qiv()->DataSource();
        for (size_t i = 0; i < source.size(); ++i)
            if (source[i]->Id == id) return Qiv()->ListView->ShownItemByIndex(static_cast<int>(i) + 1);
        return static_cast<engine::Node*>(nullptr);
    };
    ASSERT_NE(rowOf("2"), nullptr);
    EXPECT_EQ(rowOf("2")->GetComponent<AllianceInvitationCard>()->AllianceNameText->text, "Rooks");
    h.Tap(rowOf("1")->Find("Bubble")->Path());
    h.StepFrames(2);
    auto* menu = UiLayer::GetUiNode("ChatPlayerInfoFloatView")->GetComponent<ChatPlayerInfoFloatView>();
    ASSERT_TRUE(menu && menu->PlayerInfoButton && menu->BlockedButton && menu->ReportButton && menu->CopyButton);
    h.Tap(menu->ReportButton->GetNode()->Path());
    h.StepFrames(2);
    auto* report = ScreensFixture::Screen<ReportPopupView>(UiLayerEnum::Popup, "ReportPopupView");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->ChatMessageItem->Content->text, "hello");
    // The sample content has four reasons, one more than ReportTemplate, so this also shows that
    // the sample was loaded.
    EXPECT_EQ(report->ToggleGroup->ChildCount(), 4u);
    h.Tap(report->ChooseButton->GetNode()->Path());
    h.StepFrames(2);
    auto* choose = ScreensFixture::Screen<ChatMessageChooseDialog>(UiLayerEnum::Popup, "ChatMessageChoosePopupView");
    ASSERT_NE(choose, nullptr);
    // Both held messages come from p2, the sender of the reported one, so both are offered.
    EXPECT_EQ(choose->Rows().size(), 2u);
    for (const char* name : {"ChatBlockedView", "ChatLanguageRoomSettingPopupView"}) ui->Manager().ShowUi(name);
    ui->Manager().ShowUi("PublishingInformationEditingPopupView",
                         std::shared_ptr<UiViewParam>(
                             std::make_shared<PublishingInformationEditingIps>(GdsEnumChatChannel::Kingdom, "")));
    h.StepFrames(3);
    auto* post = ScreensFixture::Screen<PublishingInformationEditingPopupView>(UiLayerEnum::Popup,
                                                                               "PublishingInformationEditingPopupView");
    // A control that did not bind would be null here. Testing the pointers together keeps the
    // check short, but a failure does not say which one was missing.
    ASSERT_TRUE(post && post->ContentInput && post->InputCharactersShow && post->SendButton && post->WaitTip);
    auto* room = ScreensFixture::Screen<ChatLanguageRoomSettingPopupView>(UiLayerEnum::Popup,
                                                                          "ChatLanguageRoomSettingPopupView");
    ASSERT_TRUE(room && room->ItemCardTemplates && room->LanguageContent && room->RoomTypeContent);
    auto* blocked = ScreensFixture::Screen<ChatBlockedView>(UiLayerEnum::Popup, "ChatBlockedView");
    ASSERT_TRUE(blocked && blocked->itemTemplate && blocked->content);
    // A warning is enough to fail, wherever in the test it was logged, and its text becomes the
    // failure message. This catches trouble in the samples that none of the pointer checks above
    // looks at.
    for (const auto& e : log.Entries())
        if (e.level >= engine::LogLevel::Warning) ADD_FAILURE() << e.text;
}

}  // namespace
}  // namespace alliance_screens_test
