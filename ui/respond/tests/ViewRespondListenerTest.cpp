// The response listener against the real command pipeline and the loopback game server: routing by wire name
// and result kind, the main-thread posting of reactions, the common error processing with its error window on
// the manual clock, and the dialogues it opens on the UI manager's test screens.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "net/AbstractUserCommand.h"
#include "net/Data.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PushCommands.h"
#include "net/PushMaintenanceCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace view_respond_listener_test {

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;
using testsupport::GameServer;

// The user data in SetUp carries the same update_time, and UserDataUpdateManager::Time is set to
// it, so commands, user and clock agree.
constexpr int64_t Clock = 1000;

// A command of any wire name: automatic or sent, with a local result code and local change information; a
// reply's member "value" becomes its change information.
class ScriptedCommand : public AbstractUserCommand {
public:
    // The user data is read from the static instance at construction, so a command has to be built
    // after SetUp has put the user there. A non-zero local code makes the local check fail, and
    // the command is then not sent.
    ScriptedCommand(std::optional<std::string> name, bool automatic, int32_t localCode = 0,
                    CommandChangeInfo local = {})
        : AbstractUserCommand(Clock, UserDataUpdateManager::UserDataInstance),
          name_(std::move(name)),
          automatic_(automatic),
          localCode_(localCode),
          local_(std::move(local)) {}

    // An absent name and an empty one are different cases: the empty name can have a row, the
    // absent one reaches none.
    std::optional<std::string> Name() const override { return name_; }
    bool Auto() const override { return automatic_; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return localCode_; }
    int32_t LocalCode() const { return localCode_; }
    // An absent name is written as an empty text, because the request's first element has to be a
    // string.
    Json RequestData() const override { return Json::array({name_.value_or(""), GetCommonRequestParam()}); }
    // What is copied here is what the success handlers receive with the local check; a default
    // value arrives as information without data.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo = local_; }
    using AbstractUserCommand::ResponseProcess;
    // Raises the success event itself, with the kind Response. A null reply, or one without
    // "value", leaves the information empty, which Record below writes as "none".
    void ResponseProcess(const Json* reply) override {
        CommandChangeInfo info;
        if (reply && reply->contains("value")) info.Set(std::make_shared<Json>(reply->at("value")));
        ExecuteSuccessEvent.Invoke(*this, Kind::Response, info);
    }

private:
    std::optional<std::string> name_;
    bool automatic_;
    int32_t localCode_;
    CommandChangeInfo local_;
};

// Runs a hook in its update, so a test can act during a frame's updates.
class UpdateProbe : public engine::Component {
public:
    // May stay empty, in which case the update does nothing. A hook that captures a test's locals
    // by reference must not be run after the test body has ended.
    std::function<void()> OnUpdateHook;

protected:
    void OnUpdate() override {
        if (OnUpdateHook) OnUpdateHook();
    }
};

CommandChangeInfo JsonInfo(Json value) { return CommandChangeInfo(std::make_shared<Json>(std::move(value))); }

// Members are built in the order of declaration: ui and server both take the harness h, so h has
// to stay first. Being destroyed in reverse order, they are gone before h is.
struct ViewRespondListenerTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    GameServer server{GameServer::WakingHarness(h)};
    // Optional so that SetUp can create it after the statics were reset, and TearDown can drop it
    // before they are reset again.
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::LogCapture log;
    ViewRespondListener* listener = nullptr;
    engine::Node* mask = nullptr;
    Names calls;
    Names tips;
    // Filled by the HUD hook, one entry for each scene change the listener announces.
    std::vector<SceneEnum> hudScenes;
    // Counts calls of the reload hook. The hook does nothing else, so a "reload" in these tests
    // leaves the listener's state as it was.
    int reloads = 0;
    EventToken tipToken = 0;
    // The screens Opened asks about. Its answer follows this order of registration and not the
    // order in which screens were opened, so expected lists must be written the same way.
    Names screens;

    void SetUp() override {
        // The statics are cleared before the set-up as well as after the test, so leftovers of
        // another suite in the process cannot leak in.
        testsupport::LoopbackNetwork::ResetStatics();
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        for (const char* name : {"CommonDialogue", "BattleUiPage", "ArenaView"}) {
            ui.AddScreenTemplate(name);
            screens.push_back(name);
        }
        ui.AddBuiltinScreenTemplate("PreloadErrorDialogue");
        screens.push_back("PreloadErrorDialogue");
        // The mask is the node the tests look at to see whether a re-login's reply or an error has
        // hidden it again.
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();

        auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Clock;
        UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>();
        // This text comes back as "login_token" in the re-login requests that the burst test
        // inspects.
        NetworkManager::Hooks::LoginToken = [] { return std::string("token-1"); };
        StartupHooks::ReloadManagerReload = [this] { ++reloads; };
        RespondFeatureHooks::HudChangeSceneEvent = [this](SceneEnum scene) { hudScenes.push_back(scene); };
        // The handler captures the fixture, so its token is kept and TearDown removes it; the
        // action is static and would otherwise call into a destroyed object.
        tipToken =
            CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });

        network.emplace(h, true);
        network->ServeScene(server);
        ASSERT_TRUE(network->Connect(server));
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Respond");
        // The listener's event subscriptions come with this component; tests switch its node off
        // and on to drop and renew them.
        listener = node->AddComponent<ViewRespondListener>();
        // While this is false, failures are not processed at all, so the usual state for these
        // tests is a game already entered.
        AnyDataChangeListener::EnterGameBefore = true;
        // Starting outside the City makes the return to it visible: a processed error has to
        // change this value.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        h.Step();
    }
    // The tip handler goes first and the network next, so that nothing of the connection runs
    // against statics already cleared.
    void TearDown() override {
        CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ResetStatics();
        ConnectionSettings::ResetStaticFields();
        // ResetStatics does not touch the server address, so it is emptied here for the next
        // suite.
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
    }
    // Used on both sides of a test. Several of these slots hold lambdas that capture the fixture
    // or a test's locals, so they have to be emptied before those objects are gone.
    static void ResetStatics() {
        RespondRoutes::Clear();
        ChargeMaskView::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        SceneController::ResetStaticFields();
        StartupHooks::Clear();
        NetworkManager::Hooks::LoginToken = nullptr;
        RespondFeatureHooks::HudChangeSceneEvent = nullptr;
        RespondFeatureHooks::StartCheckExtraDifficultyUnlock = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        ConnectLoadingItem::SetServerMaintenanceStartTime(0);
        ConnectLoadingItem::SetServerMaintenanceEndTime(0);
        I18N::Dictionary().clear();
    }

    // A reaction that records "<tag>:<what it was handed>".
    RespondReaction Record(const std::string& tag) {
        // The argument is a std::any, so the type decides the text: change information gives its
        // text or "none", a result code "code 9", a name with information "fight_end/settled", and
        // anything else "nothing".
        return [this, tag](const std::any& argument) {
            std::string what = "nothing";
            if (const CommandChangeInfo* info = RespondArgs::ChangeInfo(argument))
                what = info->HasValue() ? RespondArgs::Text(*info) : "none";
            else if (auto code = RespondArgs::Code(argument))
                what = "code " + std::to_string(*code);
            else if (const auto* named = std::any_cast<RespondNamedChangeInfo>(&argument))
                what = named->first + "/" + RespondArgs::Text(named->second);
            calls.push_back(tag + ":" + what);
        };
    }

    // Executes the command and, for a sent one, waits for its answer and two more frames.
    // Executes a pushed command, automatic and never sent, and runs two frames.
    void RunPush(const std::shared_ptr<AbstractCommand>& command) {
        // There is no wait for the server, since an automatic command gets no answer; the frames
        // let the posted reaction run.
        command->Execute();
        h.StepFrames(2);
    }
    // Works for sent and automatic commands alike and returns with the command's posted reactions
    // done, so a test can compare its records straight away.
    void Run(const std::shared_ptr<ScriptedCommand>& command) {
        // Taken before Execute, so the request is recognised even if it arrives before the waiting
        // starts.
        const size_t before = server.RequestCount();
        command->Execute();
        // A command that is automatic or fails its local check sends nothing; waiting for it would
        // run into the ten-second limit and fail the test.
        if (!command->Auto() && command->LocalCode() == 0) {
            ASSERT_TRUE(h.RunUntilExternal([&] { return server.RequestCount() > before; }, std::chrono::seconds(10)));
            // The arrival of the request is not enough: the reply must also have been handled,
            // which shows in the count of pending requests falling to zero.
            ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; },
                                           std::chrono::seconds(10)));
        }
        h.StepFrames(2);
    }
    // With a non-zero code this is the short way to a failure: the local check refuses the command
    // and no round trip takes place.
    void Sent(const std::string& name, int32_t localCode = 0, CommandChangeInfo local = {}) {
        Run(std::make_shared<ScriptedCommand>(name, false, localCode, std::move(local)));
    }
    void Automatic(const std::string& name, CommandChangeInfo local = {}) {
        Run(std::make_shared<ScriptedCommand>(name, true, 0, std::move(local)));
    }
    // A server failure of the name with the code, answered by the loopback server.
    void ServerFails(const std::string& name, int32_t code) {
        // The reply has to be set before the command goes out. Its status is the code that the
        // failure arrives with, of the kind Server.
        server.Reply(name, Json{{"status", code}});
        Sent(name);
    }
    // Returns copies in order of arrival, so a test may keep them while further requests come in.
    std::vector<GameServer::Request> Requests(const std::string& name) const {
        std::vector<GameServer::Request> found;
        for (const auto& request : server.Requests())
            if (request.name == name) found.push_back(request);
        return found;
    }
    // Waits until the loopback server has received n re-logins.
    void UntilLogins(size_t n) {
        // The number is counted from the start of the test, not from the last call. The second
        // condition makes sure that the replies have been taken in too, since they change the
        // mask.
        ASSERT_TRUE(h.RunUntilExternal(
            [&] { return Requests("login").size() >= n && network->Connection->PendingReplyCount() == 0; },
            std::chrono::seconds(10)))
            << n;
        h.StepFrames(2);
    }
    // Runs two frames before looking, so screens that open or close with a delay have settled. A
    // test that depends on the error window should note that this moves time on.
    Names Opened() {
        h.StepFrames(2);
        Names open;
        for (const std::string& name : screens)
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Gives null for a screen that was never made or whose parameter is of another type, so
    // callers check the result before using it.
    std::shared_ptr<CommonDialogueViewParam> Dialogue(const std::string& name) {
        testsupport::TestScreen* screen = ui.Screen(name);
        return screen ? UiViewParam::ParamAs<CommonDialogueViewParam>(screen->LastParam) : nullptr;
    }
    // What a dialogue shows.
    struct Shown {
        std::string title, contents, button0;
        // No value stands for a dialogue with a single button, which differs from a second button
        // with an empty text.
        std::optional<std::string> button1;
        bool closeButton = false, faqButton = false;
    };
    // Expects the dialogue to be the only screen open, showing this; returns its record for its buttons.
    std::shared_ptr<CommonDialogueViewParam> ExpectDialogue(const std::string& name, const Shown& shown) {
        EXPECT_EQ(Opened(), Names{name});
        auto dialogue = Dialogue(name);
        // ADD_FAILURE does not leave the function, hence the return of null; callers assert on the
        // result before pressing a button.
        if (!dialogue) {
            ADD_FAILURE() << name << " has no record";
            return nullptr;
        }
        EXPECT_EQ(dialogue->Title, shown.title);
        EXPECT_EQ(dialogue->Contents, shown.contents);
        EXPECT_EQ(dialogue->Button0Contents, shown.button0);
        EXPECT_EQ(dialogue->Button1Contents, shown.button1);
        EXPECT_EQ(dialogue->ShowCloseBtn, shown.closeButton);
        EXPECT_EQ(dialogue->ShowFAQBtn, shown.faqButton);
        return dialogue;
    }
    // Counts entries of exactly the Error level that contain the fragment, so a test can tell
    // "logged once" from "logged again".
    size_t ErrorLines(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error && entry.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

// ---- Dispatch.

TEST_F(ViewRespondListenerTest, SuccessesAndFailuresAreRoutedByWireNameAndResultKind) {
    // After the name come the reaction to the local check and the one to the reply; empty braces
    // mean that the row ignores that kind.
    RespondRoutes::AddSuccess({"reply_only", {}, SuccessReaction::Post(Record("reply_only"))});
    // The second argument limits the reaction to change information that holds data, which the two
    // with_data cases below tell apart.
    RespondRoutes::AddSuccess({"with_data", SuccessReaction::Post(Record("with_data"), true), {}});
    RespondRoutes::AddSuccess({"both", SuccessReaction::Post(Record("local")), SuccessReaction::Post(Record("reply"))});
    RespondRoutes::AddSuccess({"", SuccessReaction::Post(Record("empty")), {}});
    RespondRoutes::AddFailure({"server_only", FailureKinds::ServerOnly, Record("server_only")});
    // A row without a reaction still claims the failure, so the common processing with its tip and
    // re-login is skipped.
    RespondRoutes::AddFailure({"silent", FailureKinds::Any, nullptr});
    RespondRoutes::AddFailure({"own", FailureKinds::Any, Record("own")});
    RespondRoutes::AddFailure({"local_only", FailureKinds::LocalCheckOnly, Record("local_only")});
    // There to be missed: the command without a name must not fall into this row, although its
    // name is logged as empty.
    RespondRoutes::AddFailure({"", FailureKinds::Any, Record("empty failed")});
    // Gives the reply a text of its own, so the two entries of the "both" case show which
    // information each reaction was handed.
    server.Reply("both", Json{{"value", "from the reply"}});

    struct Case {
        const char* what;
        std::function<void(ViewRespondListenerTest&)> run;
        Names calls;
        Names errorLines;  // the failure log lines
        Names tips;
    };
    // The cases run against one listener and one set of rows. A failure is logged as name, kind
    // and code before its row is looked at, so even silent rows and rows of the wrong kind leave a
    // line.
    const Case cases[] = {
        {"a success without a row causes nothing, not even a log line",
         [](auto& t) { t.Sent("unrouted"); },
         {},
         {},
         {}},
        {"a reply-only row does nothing for an automatic command",
         [](auto& t) { t.Automatic("reply_only"); },
         {},
         {},
         {}},
        {"the same row reacts to a sent command's reply",
         [](auto& t) { t.Sent("reply_only"); },
         {"reply_only:none"},
         {},
         {}},
        {"a with-data row does nothing without change info", [](auto& t) { t.Automatic("with_data"); }, {}, {}, {}},
        {"a with-data row reacts to change info",
         [](auto& t) { t.Automatic("with_data", JsonInfo(42)); },
         {"with_data:42"},
         {},
         {}},
        {"a row for both kinds runs on the local check and on the reply",
         [](auto& t) { t.Sent("both"); },
         {"local:none", "reply:from the reply"},
         {},
         {}},
        {"the empty wire name reaches its row",
         [](auto& t) { t.Automatic("", JsonInfo("lucky")); },
         {"empty:lucky"},
         {},
         {}},
        {"a server-only row hit by a failed local check only logs",
         [](auto& t) { t.Sent("server_only", 7); },
         {},
         {"ClientErrorCode server_only LocalCheckSuccess 7"},
         {}},
        {"the server-only row takes a server failure",
         [](auto& t) { t.ServerFails("server_only", 2001); },
         {"server_only:code 2001"},
         {"ClientErrorCode server_only Server 2001"},
         {}},
        {"a silent row only logs",
         [](auto& t) { t.ServerFails("silent", 2002); },
         {},
         {"ClientErrorCode silent Server 2002"},
         {}},
        {"a local-check row ignores a server failure",
         [](auto& t) { t.ServerFails("local_only", 2003); },
         {},
         {"ClientErrorCode local_only Server 2003"},
         {}},
        {"an own reaction is posted with the boxed code",
         [](auto& t) { t.Sent("own", 9); },
         {"own:code 9"},
         {"ClientErrorCode own LocalCheckSuccess 9"},
         {}},
        {"a command without a wire name reaches no row, not even the empty name's",
         [](auto& t) {
             // Two commands in one case: the success vanishes despite its data, and the failure
             // goes to the common processing. Its log line has two blanks in a row where the name
             // would be, and the tip is the unfilled text key with "~" in front.
             t.Run(std::make_shared<ScriptedCommand>(std::nullopt, true, 0, JsonInfo("x")));
             t.Run(std::make_shared<ScriptedCommand>(std::nullopt, false, 6));
         },
         {},
         {"ClientErrorCode  LocalCheckSuccess 6"},
         {"~error_6"}},
        {"a failure without a row goes to the common processing",
         [](auto& t) { t.Sent("unrouted", 8); },
         {},
         {"ClientErrorCode unrouted LocalCheckSuccess 8"},
         {"~error_8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        tips.clear();
        log.Clear();
        // Counted errors add up across cases, and the fifth would open a dialogue in place of the
        // expected tip, so each case starts from zero.
        ViewRespondListener::_errorReloadTime = 0;
        c.run(*this);
        EXPECT_EQ(calls, c.calls);
        // Lines from Warning upwards are kept and trailing blanks cut. For a line of blanks alone
        // find_last_not_of gives npos, npos + 1 wraps to 0, and the text becomes empty.
        Names errorLines;
        // An earlier case's re-login may be answered only now on a loaded machine: its reply's line is not
        // this case's.
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Warning && entry.text.rfind("NetworkManager: the login reply", 0) != 0)
                errorLines.push_back(entry.text.substr(0, entry.text.find_last_not_of(' ') + 1));
        EXPECT_EQ(errorLines, c.errorLines);
        EXPECT_EQ(tips, c.tips);
        // The common processing's re-login is answered before the next case, so its reply is logged here.
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Connection->PendingReplyCount() == 0; },
                                       std::chrono::seconds(10)));
        h.StepFrames(2);
    }
}

// Shows the two moments of a reaction, inside the event or from the main-thread queue, by where
// its record falls relative to a subscriber that stands behind the listener.
TEST_F(ViewRespondListenerTest, ReactionsRunAtOnceOrPostedWithTheArgumentTheirRowNames) {
    // The reply side is written out field by field: no at-once part, a posted part, the argument
    // it gets, and no demand for data. The name travels with the information, giving
    // "fight_end/settled".
    RespondRoutes::AddSuccess({"fight_end",
                               SuccessReaction::Post(Record("local")),
                               {nullptr, Record("reply"), RespondArgument::NameAndChangeInfo, false}});
    RespondRoutes::AddSuccess({"no_argument", SuccessReaction::PostNothing(Record("posted")), {}});
    RespondRoutes::AddSuccess(
        {"mask_then_reward", {Record("at once"), Record("posted"), RespondArgument::ChangeInfo, false}, {}});
    // The last value makes the failure reaction run within the dispatch; the failure rows above
    // leave it out and are posted.
    RespondRoutes::AddFailure({"failed_at_once", FailureKinds::Any, Record("failed"), true});
    server.Reply("fight_end", Json{{"value", "settled"}});

    // Inside the dispatch: the at-once part runs before the event's later subscribers; the posted one after.
    auto event = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand&, Kind, const CommandChangeInfo&) { calls.push_back("later subscriber"); });
    auto failures = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand&, Kind, int32_t) { calls.push_back("later subscriber"); });
    Automatic("mask_then_reward", JsonInfo("chest"));
    Automatic("no_argument", JsonInfo("dropped"));
    Sent("failed_at_once", 5);
    Sent("fight_end");
    // The first three entries are mask_then_reward, with its two parts around the subscriber.
    // no_argument loses its "dropped" data. failed_at_once comes before the subscriber, and
    // fight_end posts twice, once for the local check and once for the reply.
    EXPECT_EQ(calls, (Names{"at once:chest", "later subscriber", "posted:chest", "later subscriber", "posted:nothing",
                            "failed:code 5", "later subscriber", "later subscriber", "local:none", "later subscriber",
                            "reply:fight_end/settled"}));
}

TEST_F(ViewRespondListenerTest, PostedReactionsRunAfterTheFrameUpdatesAndInQueueOrderWithinAPass) {
    // Adds the frame number to each record, so the comparison covers both the order and the frame.
    auto stamp = [&](const std::string& what) {
        calls.push_back(what + "@" + std::to_string(h.Engine().FrameCount()));
    };
    RespondRoutes::AddSuccess({"button", SuccessReaction::Post([&](const std::any&) { stamp("reaction"); }), {}});
    RespondRoutes::AddSuccess({"sent", {}, SuccessReaction::Post([&](const std::any&) { stamp("reply reaction"); })});
    auto* first = h.Engine().ActiveScene()->CreateRoot("First")->AddComponent<UpdateProbe>();
    auto* second = h.Engine().ActiveScene()->CreateRoot("Second")->AddComponent<UpdateProbe>();
    h.Step();
    // The number the next Step will have; the hooks compare with it and stay quiet in the frames
    // after it.
    const int64_t frame = h.Engine().FrameCount() + 1;
    const std::string at = "@" + std::to_string(frame);
    first->OnUpdateHook = [&] {
        if (h.Engine().FrameCount() != frame) return;
        stamp("update");
        // The command is a temporary and gone before its posted reaction runs, so a posted
        // reaction has to live on what was handed to it during the dispatch.
        ScriptedCommand("button", true).Execute();
    };
    second->OnUpdateHook = [&] {
        if (h.Engine().FrameCount() == frame) stamp("later update");
    };
    h.Step();
    // The second probe's update comes between the command and its reaction: the reaction waits for
    // the updates of the frame but does not slip into the next one.
    EXPECT_EQ(calls, (Names{"update" + at, "later update" + at, "reaction" + at}));

    // A reply is handled in a queue pass: what an earlier subscriber queued runs before the reaction, and both
    // in the pass that handled the reply.
    calls.clear();
    auto before =
        AbstractCommand::ExecuteSuccessEvent.Subscribe([&](AbstractCommand&, Kind kind, const CommandChangeInfo&) {
            // A sent command also raises the event for its local check, which would add a second
            // set of records.
            if (kind != Kind::Response) return;
            stamp("reply");
            MainThreadDelegateAction::PushLateUpdateAction([&] { stamp("queued before"); });
        });
    listener->GetNode()->SetActive(false);  // back in behind the subscriber above
    listener->GetNode()->SetActive(true);
    Sent("sent");
    // Asserted because the next line reads the first entry.
    ASSERT_EQ(calls.size(), 3u);
    // The frame in which the reply arrives cannot be known beforehand, so it is taken from the
    // first record: "reply@57" gives "@57", and the other two must match it.
    const std::string replyAt = calls[0].substr(calls[0].find('@'));
    EXPECT_EQ(calls, (Names{"reply" + replyAt, "queued before" + replyAt, "reply reaction" + replyAt}));
}

// Guards against handlers that pile up or stay behind when the listener's node is switched off and
// on, as happens whenever it is hidden.
TEST_F(ViewRespondListenerTest, DisablingAndEnablingLeavesOneSubscriptionPerHandler) {
    // The shared events are compared with their count at the start, so other subscribers do not
    // matter; the two reward events are expected to have the listener alone.
    const size_t success = AbstractCommand::ExecuteSuccessEvent.Count();
    const size_t fail = AbstractCommand::ExecuteFailEvent.Count();
    const size_t normal = Data::NormalUpdateErrorEvent.Count();
    const size_t login = LoginManager::LoginSuccessEvent.Count();
    EXPECT_EQ(ModelViewRespondListener::GetProvinceRewardSuccess.Count(), 1u);
    EXPECT_EQ(ModelViewRespondListener::GetScoreRewardSuccess.Count(), 1u);
    // Repeated because a single handler left behind would add up: the second round would already
    // be off by one.
    for (int i = 0; i < 3; ++i) {
        listener->GetNode()->SetActive(false);
        EXPECT_EQ(AbstractCommand::ExecuteSuccessEvent.Count(), success - 1);
        EXPECT_EQ(AbstractCommand::ExecuteFailEvent.Count(), fail - 1);
        EXPECT_EQ(Data::NormalUpdateErrorEvent.Count(), normal - 1);
        EXPECT_EQ(LoginManager::LoginSuccessEvent.Count(), login - 1);
        EXPECT_TRUE(ModelViewRespondListener::GetProvinceRewardSuccess.Empty());
        EXPECT_TRUE(ModelViewRespondListener::GetScoreRewardSuccess.Empty());
        listener->GetNode()->SetActive(true);
    }
    EXPECT_EQ(ModelViewRespondListener::GetProvinceRewardSuccess.Count(), 1u);
    EXPECT_EQ(ModelViewRespondListener::GetScoreRewardSuccess.Count(), 1u);
    RespondRoutes::AddSuccess({"once", SuccessReaction::Post(Record("once")), {}});
    Automatic("once");
    // The counts could be right with a handler subscribed twice in place of another; one record
    // for one command shows that the reaction ran once.
    EXPECT_EQ(calls, Names{"once:none"});

    // The login success starts the extra-difficulty check on the listener's component.
    std::vector<engine::Component*> owners;
    // The hook refers to the local list, which stays valid here as the event is raised by hand
    // within this test; TearDown empties the slot.
    RespondFeatureHooks::StartCheckExtraDifficultyUnlock = [&](engine::Component& owner) { owners.push_back(&owner); };
    LoginManager::LoginSuccessEvent.Invoke();
    EXPECT_EQ(owners, std::vector<engine::Component*>{listener});
}

// Runs without the fixture, so it clears the tables itself at both ends.
TEST(RespondRoutesTest, ASecondRowForOneNameIsAProgrammingErrorAndLookupTakesAViewOfTheName) {
    RespondRoutes::Clear();
    RespondRoutes::AddSuccess({"claim", {}, {}});
    // The same name in the other table is no duplicate, as each table keeps its own names.
    RespondRoutes::AddFailure({"claim", FailureKinds::Any, nullptr});
    // Caught by hand and not with EXPECT_THROW, because the text has to name the row at fault.
    try {
        RespondRoutes::AddSuccess({"claim", {}, {}});
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Duplicate success route: claim");
    }
    EXPECT_THROW(RespondRoutes::AddFailure({"claim", FailureKinds::ServerOnly, nullptr}), std::logic_error);
    const std::string text = "claim_reward";
    // The view covers "claim" inside "claim_reward" and has no terminator behind it, so the lookup
    // must go by the view's length.
    EXPECT_TRUE(RespondRoutes::FindSuccess(std::string_view(text).substr(0, 5)));
    // A mere prefix of a registered name finds nothing; the match is on the whole name.
    EXPECT_FALSE(RespondRoutes::FindSuccess("clai"));
    EXPECT_FALSE(RespondRoutes::FindFailure(""));
    // Still one row: the refused second one has neither been added nor replaced the first.
    EXPECT_EQ(RespondRoutes::SuccessCount(), 1u);
    RespondRoutes::Clear();
}

TEST(RespondArgsTest, TheTextOfTheDataIsATextAsItselfAndANumberInDecimal) {
    struct Case {
        CommandChangeInfo info;
        std::string text;
    };
    // A JSON text loses its quotes while a JSON object is written out compactly. The value
    // 9000000000 does not fit into 32 bits, so it shows that the wide type is kept. Missing
    // information gives an empty text.
    const Case cases[] = {
        {CommandChangeInfo(std::make_shared<std::string>("alliance 7")), "alliance 7"},
        {CommandChangeInfo(std::make_shared<int32_t>(-12)), "-12"},
        {CommandChangeInfo(std::make_shared<int64_t>(9000000000)), "9000000000"},
        {JsonInfo("json text"), "json text"},
        {JsonInfo(17), "17"},
        {JsonInfo(Json{{"id", 3}}), R"({"id":3})"},
        {CommandChangeInfo(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RespondArgs::Text(c.info), c.text);
    // A yield result travels as its family's base.
    auto result = std::make_shared<YieldResult>();
    const std::any argument = CommandChangeInfo(result);
    // The same object comes back through its base type, not a copy, since the pointers are
    // compared.
    EXPECT_EQ(RespondArgs::Record<Yield>(argument), result);
    // An argument that holds no change information gives null and does not throw.
    EXPECT_FALSE(RespondArgs::Record<Yield>(std::any(int32_t{3})));
}

// ---- The error burst.

TEST_F(ViewRespondListenerTest, FourCountedErrorsReturnToTheCityWithAReLoginAndTheFifthOpensTheReloadDialogue) {
    // Each round is one complete error: tip, return to the City, cleared screens and a re-login.
    // The counter runs on from round to round, so these four bring it to the edge of the dialogue.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // The round before has ended in the City and cleared the screens, so both are set up again
        // to make this round's effect visible.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        ui.Open("ArenaView");
        ServerFails("buy_" + std::to_string(i), 3000 + i);
        // The login count accumulates: round 3 waits for the third login.
        UntilLogins(static_cast<size_t>(i));
        EXPECT_EQ(tips.back(), "~error_" + std::to_string(3000 + i));
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_EQ(Opened(), Names{}) << "the Normal layer is cleared";
        EXPECT_FALSE(mask->ActiveSelf()) << "the re-login's reply hides the mask";
    }
    EXPECT_EQ(tips.size(), 4u);
    // One announcement to the HUD for each of the four returns to the City.
    EXPECT_EQ(hudScenes, std::vector<SceneEnum>(4, SceneEnum::City));
    const auto logins = Requests("login");
    ASSERT_EQ(logins.size(), 4u);
    EXPECT_EQ(logins[0].parameters["player_id"], "p1");
    EXPECT_EQ(logins[0].parameters["login_token"], "token-1");
    EXPECT_EQ(logins[0].parameters["if_login_retry"], "error_re_login");
    EXPECT_TRUE(logins[0].parameters.contains("client_version"));

    // The texts are filled in now, for the dialogue; the tips above were compared as keys with "~"
    // in front because the dictionary was empty.
    I18N::Dictionary()["ui_error"] = "Error";
    I18N::Dictionary()["ui_too_much_errors"] = "Too many errors";
    I18N::Dictionary()["ui_reload"] = "Reload";
    ServerFails("buy_5", 3005);
    auto dialogue =
        ExpectDialogue("PreloadErrorDialogue", {"Error", "Too many errors", "Reload", std::nullopt, false, false});
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(tips.size(), 4u) << "no tip for the fifth";
    EXPECT_TRUE(
        h.RunUntilExternal([&] { return server.Loopback().OpenWebSocketCount() == 0; }, std::chrono::seconds(10)))
        << "the connection is closed";
    // The fifth error closes the connection in place of logging in again, so the number stays at
    // four.
    EXPECT_EQ(Requests("login").size(), 4u);

    // Stopped: later failures are not even logged, and the window no longer runs, until the soft reload.
    log.Clear();
    Sent("buy_6", 6);
    // Were the window still running, this stretch of time would restart it and set the counter
    // back; the 5 below shows that it did not.
    h.StepSeconds(30, 0.5);
    EXPECT_EQ(ErrorLines("ClientErrorCode"), 0u);
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 5);
    dialogue->Button0CallBack();
    EXPECT_EQ(reloads, 1);
    // The reload hook of this fixture just counts, so the test does the reset itself that lets the
    // listener take failures again.
    ViewRespondListener::ResetStaticFields();
    Sent("buy_7", 7);
    EXPECT_EQ(ErrorLines("ClientErrorCode buy_7 LocalCheckSuccess 7"), 1u);
}

TEST_F(ViewRespondListenerTest, TheWindowRestartsWhenTheGatheredGameTimePassesItsLength) {
    // Local-check failures reach the common processing without a round trip; the clock is scaled.
    h.SetTimeScale(2);
    for (int i = 0; i < 12; ++i) {
        Sent("spaced", 40 + i);
        h.StepSeconds(1.5, 0.1);  // 3 s of game time: four errors a window, which restarts before a fifth
    }
    EXPECT_EQ(Opened(), Names{});
    // Twelve tips for twelve errors: none of them was treated as a fifth, which would have shown
    // the dialogue and no tip.
    EXPECT_EQ(tips.size(), 12u);
    EXPECT_LE(ViewRespondListener::_errorReloadTime, 4);

    // The same errors close together reach the dialogue.
    tips.clear();
    // Both the counter and the gathered time go back to zero, so the five errors that follow start
    // at the beginning of a window.
    ViewRespondListener::_errorReloadTime = 0;
    listener->_accumulateTime = 0;
    // Each command runs just two frames, in contrast to the 1.5 seconds between the errors above.
    for (int i = 0; i < 5; ++i) Sent("close", 60 + i);
    EXPECT_EQ(Opened(), Names{"PreloadErrorDialogue"});
    // The fifth error opens the dialogue instead of giving a tip.
    EXPECT_EQ(tips.size(), 4u);
}

TEST_F(ViewRespondListenerTest, BeforeTheGameIsEnteredOrAfterAKickNothingHappens) {
    AnyDataChangeListener::EnterGameBefore = false;
    // Six errors are one more than it takes to open the dialogue, so a counter running unseen
    // would show.
    for (int i = 0; i < 6; ++i) Sent("early", 50);
    EXPECT_EQ(tips, Names{});
    EXPECT_EQ(Opened(), Names{});
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 0);

    AnyDataChangeListener::EnterGameBefore = true;
    // The push's own command, through the dispatch to its row.
    RespondRoutes::AddSuccess(
        {std::string(PushKickCommand::WireName), SuccessReaction::Post(&ViewRespondListener::PushKick), {}});
    I18N::Dictionary()["disconnected_popup_title"] = "Disconnected";
    I18N::Dictionary()["device_concurrent_login_info"] = "Signed in elsewhere";
    I18N::Dictionary()["error_popup"] = "OK";
    // Goes through the event and the row registered above, so the route to PushKick is tested
    // along with its effect.
    RunPush(std::make_shared<PushKickCommand>(Clock, UserDataUpdateManager::UserDataInstance));
    auto kick = ExpectDialogue("CommonDialogue",
                               {"Disconnected", "Signed in elsewhere", "OK", std::nullopt, false, false});
    ASSERT_TRUE(kick);
    kick->Button0CallBack();
    EXPECT_EQ(reloads, 1) << "the only button reloads";
    // The reload hook has reset nothing, so the kick still holds and these failures must neither
    // count nor give a tip.
    for (int i = 0; i < 6; ++i) Sent("kicked", 51);
    // A refusal from the server takes another path than a failed local check and has to be ignored
    // as well.
    ServerFails("kicked_server", 52);
    EXPECT_EQ(tips, Names{});
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 0);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_EQ(Requests("login").size(), 0u);
}

// ---- Codes.

TEST_F(ViewRespondListenerTest, CodesOutsideTheCountHaveTheirOwnReactions) {
    // One of the two codes that give a tip below has a text and the other has none, so both forms
    // of the tip are seen.
    I18N::Dictionary()["error_31717"] = "Busy";
    engine::Node* charge = h.Engine().ActiveScene()->CreateRoot("ChargeMask");
    engine::Node* waitPanel = charge->CreateChild("Panel");
    charge->AddComponent<ChargeMaskView>()->Mask = waitPanel;
    ChargeMaskView::Instance.Get()->OpenWaitPanel();
    // Makes sure the wait panel was open; otherwise finding it closed below would prove nothing.
    ASSERT_TRUE(waitPanel->ActiveSelf());
    mask->SetActive(true);
    Sent("buy", 103);
    EXPECT_FALSE(waitPanel->ActiveSelf()) << "the purchase wait ends";
    EXPECT_EQ(Opened(), Names{"CommonDialogue"}) << "the gem-shortage dialogue";
    EXPECT_EQ(Dialogue("CommonDialogue")->Title, "~ui_insufficient_gems");
    EXPECT_FALSE(mask->ActiveSelf());
    // Takes the gem dialogue away, so the later check on open screens speaks for the two tip codes
    // alone.
    ui.Manager().ClearAllNormalAndPopUpView();
    Sent("buy", 31717);
    Sent("buy", 30030);
    EXPECT_EQ(tips, (Names{"Busy", "~error_30030"}));
    EXPECT_EQ(Opened(), Names{});
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    // These codes leave the counter, the scene and the connection as they were, however often they
    // come.
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 0);
    EXPECT_EQ(Requests("login").size(), 0u);
}

// What marks a battle here is the open BattleUiPage: the scene state is Battle in the burst test
// too, and there the listener does return to the City.
TEST_F(ViewRespondListenerTest, DuringABattleACountedErrorOnlySendsTheReLogin) {
    ui.Open("BattleUiPage");
    ui.Open("ArenaView");
    Sent("in_battle", 77);
    UntilLogins(1);
    EXPECT_EQ(tips, Names{});
    // Both screens survive, since the clearing of the layer is skipped along with the tip and the
    // scene change.
    EXPECT_EQ(Opened(), (Names{"BattleUiPage", "ArenaView"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_EQ(hudScenes, std::vector<SceneEnum>{});
    // The error still counts toward the dialogue although the player sees nothing of it.
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 1);
}

TEST_F(ViewRespondListenerTest, FightEndFailuresAreCountedForTwoCodesAndOtherwiseOfferTheReload) {
    I18N::Dictionary()["error_4400"] = "The fight is gone";
    I18N::Dictionary()["ui_error"] = "Error";
    I18N::Dictionary()["ui_reload"] = "Reload";
    // These two codes take the common path with tip, count and re-login, which the two logins
    // awaited below confirm.
    for (int32_t code : {10098, 1752}) {
        SCOPED_TRACE(code);
        log.Clear();
        // Called directly, as a row would call it, with the boxed code; no row or command is
        // involved, so nothing but this reaction is tested.
        ViewRespondListener::FightEndError(std::any(code));
        EXPECT_EQ(tips.back(), "~error_" + std::to_string(code));
    }
    UntilLogins(2);
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 2);

    ViewRespondListener::FightEndError(std::any(int32_t{4400}));
    // Unlike the dialogue after too many errors, this one shows the code's own text and the FAQ
    // button.
    auto dialogue = ExpectDialogue("PreloadErrorDialogue",
                                   {"Error", "The fight is gone", "Reload", std::nullopt, false, true});
    ASSERT_TRUE(dialogue);
    dialogue->Button0CallBack();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 2) << "counts nothing";
    EXPECT_EQ(tips.size(), 2u);
}

TEST_F(ViewRespondListenerTest, AClockErrorIsLoggedAndCounted) {
    // The event carries no code or name of its own; the listener supplies "DataNormalUpdate" and
    // the code 1, then treats it like a failed local check.
    Data::NormalUpdateErrorEvent.Invoke();
    EXPECT_EQ(ErrorLines("ClientErrorCode DataNormalUpdate LocalCheckSuccess 1"), 1u);
    EXPECT_EQ(tips, Names{"~error_1"});
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 1);
}

TEST_F(ViewRespondListenerTest, TheMaintenancePushSetsTheWindowOnlyFromIntegerTimes) {
    // Two values that no push below contains, so an untouched window can be told from one that was
    // set.
    ConnectLoadingItem::SetServerMaintenanceStartTime(10);
    ConnectLoadingItem::SetServerMaintenanceEndTime(20);
    RespondRoutes::AddSuccess({std::string(PushMaintenanceCommand::WireName),
                               SuccessReaction::Post(&ViewRespondListener::ReceivePushMaintenance),
                               {}});
    struct Case {
        Json push;
        int64_t start, end;
        bool logged;
    };
    // The valid push stands last because it changes the window the other cases expect unchanged. A
    // text as time or a missing end rejects the push as a whole, so the valid half is not taken
    // over; a push that is no object is passed over without a log line.
    const Case cases[] = {
        {Json{{"start_time", "soon"}, {"end_time", 900}}, 10, 20, true},
        {Json{{"start_time", 800}}, 10, 20, true},
        {Json::array({800, 900}), 10, 20, false},
        {Json{{"start_time", 800}, {"end_time", 900}}, 800, 900, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        // The push's own command, through the dispatch to its row.
        RunPush(std::make_shared<PushMaintenanceCommand>(Clock, UserDataUpdateManager::UserDataInstance, c.push));
        EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceStartTime(), c.start);
        EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceEndTime(), c.end);
        EXPECT_EQ(ErrorLines("push_maintenance") == 1, c.logged);
    }
    // A reaction handed no change information leaves the window alone.
    ViewRespondListener::ReceivePushMaintenance(std::any(CommandChangeInfo()));
    // The values are those of the last case, so the empty information has neither set nor cleared
    // them.
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceStartTime(), 800);
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceEndTime(), 900);
}

TEST(RespondFeatureHooksTest, AnEmptySlotDoesNothingAndSaysSoOnceAFilledOneIsCalled) {
    // Which slots have been reported is remembered statically; without this an earlier test could
    // have used up the one line expected here.
    RespondFeatureHooks::ForgetLogged();
    RespondFeatureHooks::HudChangeSceneEvent = nullptr;
    testsupport::LogCapture log;
    // Three calls for one line: an empty slot may be called often without filling the log.
    for (int i = 0; i < 3; ++i)
        RespondFeatureHooks::Call(RespondFeatureHooks::HudChangeSceneEvent, "HudChangeSceneEvent", SceneEnum::City);
    size_t lines = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("HudChangeSceneEvent") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    std::vector<SceneEnum> heard;
    RespondFeatureHooks::HudChangeSceneEvent = [&](SceneEnum scene) { heard.push_back(scene); };
    RespondFeatureHooks::Call(RespondFeatureHooks::HudChangeSceneEvent, "HudChangeSceneEvent", SceneEnum::Gve);
    EXPECT_EQ(heard, std::vector<SceneEnum>{SceneEnum::Gve});
    // The hook refers to the local list, so the slot has to be emptied before the test ends.
    RespondFeatureHooks::HudChangeSceneEvent = nullptr;
    // Lets a later test see its own first report of an empty slot.
    RespondFeatureHooks::ForgetLogged();
}

TEST(ViewRespondListenerStatics, TheResetClearsTheCounterTheFlagAndEverySubscriber) {
    // Each value checked below is first moved away from its initial state, so the reset cannot
    // pass by finding nothing to do.
    ViewRespondListener::_errorReloadTime = 5;
    ViewRespondListener::InAuto = true;
    ViewRespondListener::BindingSuccessEvent.Add([] {});
    ViewRespondListener::GetQuestionTowerInfoEvent.Add([](const std::shared_ptr<QuestionTowerInfo>&) {});
    ViewRespondListener::TroopLevelUpEvent.Add([](const CommandChangeInfo&) {});
    ViewRespondListener::ResetStaticFields();
    EXPECT_EQ(ViewRespondListener::_errorReloadTime, 0);
    EXPECT_FALSE(ViewRespondListener::InAuto);
    // A subscriber left over here would be called after its owner is gone, since these events are
    // static and outlive any one test.
    EXPECT_TRUE(ViewRespondListener::BindingSuccessEvent.Empty());
    EXPECT_TRUE(ViewRespondListener::GetQuestionTowerInfoEvent.Empty());
    EXPECT_TRUE(ViewRespondListener::TroopLevelUpEvent.Empty());
}

}  // namespace

}  // namespace view_respond_listener_test
