/*
 * Builds the JSON templates for the alliance screens and runs them against a loopback game server
 * under a controlled clock. SetUp makes the UI, the server, the connection and the design data;
 * Start then installs the player with an alliance and a chat, and Fetch fills the alliance through
 * a real show_alliance exchange. Tests act by tapping nodes below UiCanvas, wait with SettleAll
 * and read the new requests with TakeRequests. Much of the state is static and shared by the whole
 * process, so ResetStatics runs both before and after each test.
 */
#include "features/alliance/screens/tests/AllianceScreensFixture.h"

#include "features/alliance/chat/ChatCommands.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/commands/AllianceServerCommands.h"
#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/alliance/screens/AllianceScreens.h"
#include "features/alliance/screens/AllianceSettingFlagPopupView.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarScreens.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "testsupport/TestData.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace alliance_screens_test {

// Each node gets the size 80 by 40 whatever it holds, so the positions decide whether two nodes
// overlap. Components and children are plain arrays and may be empty.
Json Node(const std::string& name, float x, float y, Json components, Json children) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {80, 40}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// Raycasts are off so that a label lying on a button does not catch the tap meant for the button.
// ImageNode does the same.
Json TextNode(const std::string& name, float x, float y) {
    return Node(name, x, y, Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}}));
}

Json ImageNode(const std::string& name, float x, float y) {
    return Node(name, x, y, Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}}));
}

Json ButtonNode(const std::string& name, float x, float y, Json children, Json extraComponents) {
    // The image keeps its default raycast setting, unlike those of ImageNode, since it is the
    // surface that a tap on the button hits. Extra components follow after these two.
    Json components = Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}});
    for (auto& c : extraComponents) components.push_back(std::move(c));
    return Node(name, x, y, std::move(components), std::move(children));
}

// The text and the timer sit on the same node, so a test reads the remaining time with TextAt at
// the timer's own path.
Json TimerNode(const std::string& name, float x, float y) {
    return Node(name, x, y,
                Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}},
                             {{"type", "ShowTimeText"}, {"fields", {{"TimeShowAccuracyX", 1}}}}}));
}

// Without a type the reference means the node itself, with one the component on it: "Close" and
// "engine::Button" give "Close#engine::Button". An empty path with a type gives "#engine::Button",
// a component on the template's root.
Json Ref(const std::string& path, const std::string& type) {
    return Json{{"ref", type.empty() ? path : path + "#" + type}};
}

Json Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}; }

// The panel is embedded in larger templates, so its references are written from the outer root.
// The name "Members" with an empty prefix gives "Members/Join/Label#engine::Text" for the join
// label; a prefix that is not empty must end in a slash.
Json MembersPanelNode(const std::string& name, const std::string& prefix) {
    const std::string p = prefix + name + "/";
    Json fields = {{"TitanStarsText", Ref(p + "TitanStars", "engine::Text")},
                   {"NameText", Ref(p + "Name", "engine::Text")},
                   {"OathText", Ref(p + "Oath", "engine::Text")},
                   {"KingdomText", Ref(p + "Kingdom", "engine::Text")},
                   {"NumberIdText", Ref(p + "NumberId", "engine::Text")},
                   {"LeaderText", Ref(p + "Leader", "engine::Text")},
                   {"MembersText", Ref(p + "MemberCount", "engine::Text")},
                   {"TrophiesText", Ref(p + "Trophies", "engine::Text")},
                   {"ScoreText", Ref(p + "Score", "engine::Text")},
                   {"JoinTypeText", Ref(p + "JoinType", "engine::Text")},
                   {"LanguageText", Ref(p + "Language", "engine::Text")},
                   {"FlagImage", Ref(p + "Flag", "engine::Image")},
                   {"IconImage", Ref(p + "Icon", "engine::Image")},
                   {"RowParent", Ref(p + "Rows")},
                   {"JoinButton", Ref(p + "Join", "engine::Button")},
                   {"JoinText", Ref(p + "Join/Label", "engine::Text")},
                   {"JoinWaitPanel", Ref(p + "Join/Wait")},
                   {"JoinWaitText", Ref(p + "Join/WaitText")},
                   {"ApplicationCountDown", Ref(p + "Join/CountDown", "ShowTimeText")},
                   {"LeaveButton", Ref(p + "Leave", "engine::Button")},
                   {"SettingButton", Ref(p + "Setting", "engine::Button")},
                   {"CopyButton", Ref(p + "Copy", "engine::Button")},
                   {"ProtectionPanel", Ref(p + "Protection")},
                   {"ProtectionCountDown", Ref(p + "Protection/CountDown", "ShowTimeText")}};
    // The texts and images all lie at the same spot, which does no harm because they take no taps.
    // The buttons below get places 100 apart, more than their height of 40.
    Json children = Json::array({TextNode("TitanStars"), TextNode("Name"), TextNode("Oath"), TextNode("Kingdom"),
                                 TextNode("NumberId"), TextNode("Leader"), TextNode("MemberCount"),
                                 TextNode("Trophies"), TextNode("Score"), TextNode("JoinType"), TextNode("Language"),
                                 ImageNode("Flag"), ImageNode("Icon"), Node("Rows", -300, 0)});
    // The waiting parts and the countdown are children of the join button, so they are hidden
    // together with it.
    children.push_back(ButtonNode(
        "Join", 300, 300, Json::array({TextNode("Label"), Node("Wait"), Node("WaitText"), TimerNode("CountDown")})));
    children.push_back(ButtonNode("Leave", 300, 200));
    children.push_back(ButtonNode("Setting", 300, 100));
    children.push_back(ButtonNode("Copy", 300, 0));
    children.push_back(Node("Protection", 0, 0, Json::array(), Json::array({TimerNode("CountDown")})));
    return Node(name, 0, 0, Json::array({{{"type", "AllianceMembersView"}, {"fields", fields}}}), children);
}

// The background is the image on the row's root, hence the empty path. Its raycasts are off, which
// leaves the Info button as the part of a row that takes taps.
Json MemberRowTemplate() {
    Json fields = {{"PositionText", Ref("Position", "engine::Text")},
                   {"NameText", Ref("Name", "engine::Text")},
                   {"LaurelText", Ref("Laurel", "engine::Text")},
                   {"RankMedal", Ref("Medal", "engine::Image")},
                   {"RankText", Ref("Rank", "engine::Text")},
                   {"Background", Ref("", "engine::Image")},
                   {"TimePanel", Ref("Time")},
                   {"OnlineMark", Ref("Time/Online")},
                   {"TimeText", Ref("Time/Text", "engine::Text")},
                   {"InfoButton", Ref("Info", "engine::Button")}};
    return Template(Node(
        "Row", 0, 0,
        Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}},
                     {{"type", "AllianceMembersItem"}, {"fields", fields}}}),
        Json::array({TextNode("Position"), TextNode("Name"), TextNode("Laurel"), ImageNode("Medal"), TextNode("Rank"),
                     Node("Time", 0, 0, Json::array(), Json::array({Node("Online"), TextNode("Text")})),
                     ButtonNode("Info", 0, 0)})));
}

Json InfoPopupTemplate() {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"LoadingCover", Ref("Cover")},
                   {"MembersPanel", Ref("Members", "AllianceMembersView")},
                   {"WarEnergyNode", Ref("WarEnergy")},
                   {"WarEnergyText", Ref("WarEnergy/Text", "engine::Text")}};
    // The members panel is a direct child of the root, so it gets an empty prefix, matching the
    // reference "Members" in the fields.
    return Template(Node("AllianceInfoPopupView", 0, 0,
                         Json::array({{{"type", "AllianceInfoView"}, {"fields", fields}}}),
                         Json::array({ButtonNode("Close", 450, 850), Node("Cover"), MembersPanelNode("Members", ""),
                                      Node("WarEnergy", 0, 0, Json::array(), Json::array({TextNode("Text")}))})));
}

// The alliance is always "a7", the id that ShowReply uses, and the nickname is made from the id:
// "p1" becomes "n-p1".
Json Member(const std::string& id, int64_t login, int64_t logout) {
    return Json{{"id", id},           {"alliance_id", "a7"},      {"nickname", "n-" + id},     {"level", 3},
                {"arena_laurel", 10}, {"last_login_time", login}, {"last_logout_time", logout}};
}

ScreensFixture::ScreensFixture() = default;
ScreensFixture::~ScreensFixture() = default;

// Clears the registries as well as the values, so it must run before anything is registered.
// Whatever a new screen or command keeps in statics has to be added here, or one test's state
// leaks into the next.
void ScreensFixture::ResetStatics() {
    testsupport::LoopbackNetwork::ResetStatics();
    CommandCatalogue::Clear();
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
    ForcePopUpManager::ResetStaticFields();
    AbstractAllianceCommand::ResetStaticFields();
    AbstractChatCommand::ResetStaticFields();
    CommonData::ResetStaticFields();
    UserDataUpdateManager::ResetStaticFields();
    // The hooks are function pointers or callables filled in by the features' registration.
    // Nulling them keeps a test from calling into a feature it did not set up.
    ServerPushMessageListener::Hooks::AllianceFactory = nullptr;
    ServerPushMessageListener::Hooks::ChatFactory = nullptr;
    LoginManager::Hooks::ChatInit = nullptr;
    UserDataUpdateManager::Hooks::LastAlliancePostTime = nullptr;
    RespondFeatureHooks::ClearChatMessages = nullptr;
    RespondFeatureHooks::InitChat = nullptr;
    RespondFeatureHooks::LeaveAlliance = nullptr;
    RespondFeatureHooks::TakeChangeStatement = nullptr;
    AllianceMembersItem::ResetStaticFields();
    AllianceFlagItemCard::ResetStaticFields();
    AllianceIconItemCard::ResetStaticFields();
    AllianceGvgView::ResetStaticFields();
    AlliancePositionFloatView::ResetStaticFields();
    PlayerInfoHeroAndTroopItemCard::ResetStaticFields();
    AllianceMissionActivityView::ResetStaticFields();
    AllianceMissionTaskView::ResetStaticFields();
    I18N::ResetStaticFields();
}

void ScreensFixture::SetUp() {
    ResetStatics();
    // Start is qualified because the fixture has a method of the same name that would hide the
    // constant. The constant is in seconds and the clock in milliseconds.
    h.Clock().SetUnixMillis(alliance_screens_test::Start * 1000);
    // The harness owns the clock, so the shared pointer gets a deleter that does nothing. TearDown
    // takes the clock out again before the harness goes.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    ui = std::make_unique<testsupport::UiFixture>(h);
    // The mask lies beside the layers, so it is reached through the popup layer's parent.
    // MaskShown reads this node.
    mask = ui->Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
    network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
    // A failure here ends SetUp at once, and the test body is then skipped while TearDown still
    // runs.
    ASSERT_TRUE(network->Connect(*server));
    // All registrations come after ResetStatics, which empties the command catalogue and the
    // routes.
    RegisterAllianceCommands();
    RegisterChatCommands();
    RegisterAllianceMissionCommands();
    RegisterAllianceChatRoutes();
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterAllianceScreens();
    // The hall's war page and its panels.
    RegisterAllianceWarScreens();
    AbstractChatCommand::ServerIp = "127.0.0.1";
    AbstractAllianceCommand::ServerIp = "127.0.0.1";
    engine::Node* respond = h.Engine().ActiveScene()->CreateRoot("Respond");
    respond->AddComponent<ViewRespondListener>();
    respond->AddComponent<AnyDataChangeListener>();
    // In the game: the data-change notices are raised.
    AnyDataChangeListener::EnterGameBefore = true;
    h.Content().Put(AllianceMembersItem::Path, MemberRowTemplate().dump());
    data.Setting.Alliance = std::make_shared<::Alliance>();
    ::Alliance& section = *data.Setting.Alliance;
    section.MemberCapacity = 30;
    // Fills the positions "0" to "7" with the names pos_0 to pos_7.
    for (int i = 0; i <= 7; ++i) section.PosNameDic.insert_or_assign(std::to_string(i), "pos_" + std::to_string(i));
    section.JoinNameDic.insert_or_assign("0", "join_free");
    section.JoinNameDic.insert_or_assign("1", "join_request");
    section.RequiredTrophies = {0, 100, 200};
    section.FlagArr = {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1"};
    section.IconArr = {"Alliance/Sprites/Icon0"};
    section.ReleaseDuration = 60;
    section.ApplicationsTime = 3600;
    // Positions 0 and 1 share one list object. Assigning a new list to one of them leaves the
    // other alone, but changing the list itself would affect both.
    auto recruiting = std::make_shared<GdsSetting::AlliancePermissionList>();
    recruiting->AlliancePermissions = {GdsSetting::AlliancePermission::Recruitment};
    for (int32_t position : {0, 1}) section.AlliancePermission.insert_or_assign(position, recruiting);
    data.Setting.ShowMaxAfkDays = 3;
    // The callback writes to this fixture's tips, so the subscription is kept in a member and
    // given up first in TearDown.
    tips_ =
        std::make_shared<Event<const std::string&, bool>::Subscription>(CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); }));
}

// Takes things down against the order of their making: first the subscription that captures the
// fixture, then the player, the UI, the connection and last the server. The statics are cleared
// once these objects are gone, so nothing they do while closing is left behind.
void ScreensFixture::TearDown() {
    tips_.reset();
    AnyDataChangeListener::EnterGameBefore = false;
    UserDataUpdateManager::UserDataInstance.reset();
    ui.reset();
    network.reset();
    server.reset();
    ResetStatics();
    ConnectionSettings::ResetStaticFields();
    Foundation::Utility::SetClock(nullptr);
}

// Needs the design data from SetUp, which is loaded first. The id is always set to "p1", even if
// the record brings another, while update_time gets 100 only when it is absent.
void ScreensFixture::Start(Json player) {
    data.Load();
    player["id"] = "p1";
    if (!player.contains("update_time")) player["update_time"] = 100;
    user = UserData::GetUserDataFromJson(player.dump());
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::Time = Now();
    // The alliance object takes its id from the player's record, so a test without an alliance_id
    // still gets an object, and Fetch can fill it later.
    alliance = std::make_shared<AllianceData>(user->AllianceId, 100, "p1");
    UserDataUpdateManager::AllianceInstance = alliance;
    chat = std::make_shared<ChatData>();
    chat->UserId = "p1";
    chat->ResetChannels();
    UserDataUpdateManager::ChatDataInstance = chat;
    h.Step();
}

Json ScreensFixture::ShowReply(const Json& members, const Json& positions, Json allianceFields) {
    Json object = {
        {"id", "a7"},  {"alliance_name", "Rooks"}, {"leader_id", "p1"},      {"join_type", "0"}, {"flag", "1"},
        {"icon", "0"}, {"language", "en"},         {"required_trophies", 1}, {"show_id", "777"}};
    // The count follows the members given, so two members give 2. The caller's fields are merged
    // afterwards and win over every default, this count included.
    object["cur_members_num"] = static_cast<int32_t>(members.size());
    for (auto it = allianceFields.begin(); it != allianceFields.end(); ++it) object[it.key()] = it.value();
    return Json{{"alliance", object}, {"all_members", members}, {"positions", positions}, {"member_team_score", 55}};
}

void ScreensFixture::Fetch(const Json& reply, int64_t age) {
    // The reply has to be set before the command is sent.
    server->Reply("show_alliance", reply);
    std::make_shared<AllianceShowCommand>(Now(), alliance, std::string())->Execute();
    SettleAll();
    // Set after the exchange has settled, so that it replaces any time stored along the way. An
    // age of 60 makes the data look one minute old.
    alliance->GetAllianceDataTime = Now() - age;
    // Drops the fetch from the record, so a test sees only what it caused itself.
    TakeRequests();
}

int64_t ScreensFixture::Now() const { return Foundation::Utility::GetServerTimeStamp(); }

void ScreensFixture::Advance(int64_t seconds) {
    // Moves the clock by whole seconds; the frames after it let timers and countdowns take notice.
    h.Clock().SetUnixMillis(h.Clock().UnixMillis() + seconds * 1000);
    h.StepFrames(2);
}

void ScreensFixture::Settle(size_t n) {
    // The number counts all requests since the server was created, heartbeats included, and not
    // just those a test has yet to take.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->Requests().size() >= n; }, 10s));
    SettleAll();
}

void ScreensFixture::SettleAll() {
    // The first frames let a tap's work get as far as sending, or the wait could end before there
    // is anything to wait for. The last ones let the screens apply the replies. A reply on hold
    // keeps its request pending, so it must be released before this is called.
    h.StepFrames(2);
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
}

Trace ScreensFixture::Requests() const {
    Trace lines;
    const auto all = server->Requests();
    // Starts after the requests already taken, but leaves the mark where it is, so calling this
    // twice gives the same lines.
    for (size_t i = seenRequests; i < all.size(); ++i) {
        // Works on a copy, so the server's record keeps the time. Leaving the time and the
        // heartbeats out makes the lines comparable with fixed texts.
        auto request = all[i];
        if (request.name == "heart_beat") continue;
        request.parameters.erase("time");
        lines.push_back(request.name + " " + request.parameters.dump());
    }
    return lines;
}

Trace ScreensFixture::TakeRequests() {
    // Moves the mark to the end of the record. Call it after SettleAll, when no request is still
    // on its way.
    Trace lines = Requests();
    seenRequests = server->Requests().size();
    return lines;
}

void ScreensFixture::Listen() {
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node is switched off while the component is added, so the connection is already set when
    // the listener wakes up.
    node->SetActive(false);
    auto* listener = node->AddComponent<ServerPushMessageListener>();
    listener->ConnectWebSocketField = network->Connection;
    node->SetActive(true);
}

void ScreensFixture::PushAndSettle(const std::string& name, Json members) {
    // The marker goes out on the same connection after the real message, and messages arrive in
    // order. Once it is seen, the message before it has been delivered too, even if the message
    // has no visible effect.
    server->Push(name, std::move(members));
    bool marked = false;
    const EventToken token = network->Connection->On("marker", [&](const std::string&) { marked = true; });
    server->Push("marker");
    ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
    // The handler captures a local variable, so it must be removed before the method returns.
    network->Connection->Off("marker", token);
    h.StepFrames(3);
}

// Asks by a screen's name, and is false both for a screen never shown and for a hidden one. Active
// asks by a node's path instead.
bool ScreensFixture::Open(const std::string& name) {
    testsupport::TestScreen* screen = ui->Screen(name);
    return screen && screen->GetNode()->ActiveInHierarchy();
}

engine::Node* ScreensFixture::Find(const std::string& path) {
    // The search begins below the canvas, so paths start with a layer such as "Popup/". Without a
    // canvas or a matching node the result is null, which the callers check.
    for (engine::Node* root : h.Engine().ActiveScene()->RootNodes())
        if (root->Name() == "UiCanvas") return root->Find(path);
    return nullptr;
}

bool ScreensFixture::Active(const std::string& path) {
    engine::Node* node = Find(path);
    return node && node->ActiveInHierarchy();
}

std::string ScreensFixture::TextAt(const std::string& path) {
    engine::Node* node = Find(path);
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // Returns a message with the path when there is no text, so a failed comparison names the
    // place instead of crashing.
    return text ? text->text : "(no text at " + path + ")";
}

bool ScreensFixture::Clickable(const std::string& path) {
    engine::Node* node = Find(path);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    // The button must be both enabled and visible: an enabled button on a hidden page does not
    // count.
    return button && button->interactable && node->ActiveInHierarchy();
}

void ScreensFixture::Tap(const std::string& path) {
    h.Tap("UiCanvas/" + path);
    // One frame handles the tap and another lets its effects show, so tests can check the screen
    // right after the call.
    h.Step();
    h.Step();
}

bool ScreensFixture::MaskShown() { return mask->ActiveSelf(); }

engine::Node* ScreensFixture::InstantiateSample(const std::string& address) {
    h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    engine::AssetHandle handle = h.Assets().Load(address, engine::AssetKind::Template);
    // The load runs over several frames. Failing and finishing both end the wait, and the status
    // tells them apart below; a failed load returns null, which the caller has to check.
    h.RunUntil([&] { return handle.Status() != engine::LoadStatus::Pending; });
    EXPECT_EQ(handle.Status(), engine::LoadStatus::Succeeded) << address << ": " << handle.Error();
    if (handle.Status() != engine::LoadStatus::Succeeded) return nullptr;
    return h.Engine().Instantiate(handle.GetTemplate(), ui->Layer(UiLayerEnum::Base));
}

}  // namespace alliance_screens_test
