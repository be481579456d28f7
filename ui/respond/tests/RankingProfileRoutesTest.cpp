// The leaderboard, arena-lookup, profile, account and server-push rows, dispatched by the response listener on
// the real command pipeline against the loopback server; the pushes arrive from the server through the push
// listener and the push commands of the catalogue.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "net/AccountCommands.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/ServerPushMessageListener.h"
#include "net/SwitchServerCommands.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/ArenaLookupRecords.h"
#include "net/records/PushBroadcastData.h"
#include "net/records/RankingInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/native/CredentialStore.h"
#include "player/AccountData.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/AbstractPopInfo.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace ranking_profile_routes_test {

namespace {

using namespace std::chrono_literals;
using respond_test::Json;
using respond_test::Kind;
using L = ViewRespondListener;
using Names = std::vector<std::string>;

// A bare popup for the feedback test to hand to the queue. DoPop calls its callback at once with
// null and opens no screen, so a popup of this kind ends as soon as it is popped.
struct QueuedPop : AbstractPopInfo {
    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::Feedback; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
};

class RankingProfileRoutesTest : public respond_test::RespondServerFixture {
protected:
    // The base set-up comes first because the lines after it build on the fixture. The routes are
    // registered before the listener component is created in the active scene, and that listener
    // is what dispatches replies to them in every test here.
    void SetUp() override {
        RespondServerFixture::SetUp();
        ui.AddScreenTemplate("CommonReceivePopupView");
        // Common notice tips go into the same trace as the events, with the prefix "tip ". An
        // exact comparison of the trace therefore also shows that no unexpected tip appeared. The
        // subscription is held in a member so that it outlasts SetUp.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        RegisterRankingProfileRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<L>();
    }
    // The statics touched here outlive the test object, so handlers, routes, popup kinds or texts
    // left in them would carry over into the next test. The base tear-down runs last, mirroring
    // the order of SetUp. A test that sets another static should reset it here.
    void TearDown() override {
        NewMessenger::ResetStaticFields();
        RespondRoutes::Clear();
        L::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        UserDataUpdateManager::AccountDataInstance = nullptr;
        NetworkConnectWebSocketSingleton::PersistentPath.reset();
        I18N::Dictionary().clear();
        RespondServerFixture::TearDown();
    }

    // The scripted reply has to be in place before the command is sent, since the server answers
    // from it. The reply carries a status and no payload. Three frames are then stepped so that
    // its effects are there when the caller checks.
    void Refused(const std::string& name, int32_t status) {
        server.Reply(name, Json{{"status", status}});
        Send(Wire(name));
        h.StepFrames(3);
    }
    // The pushes: the push listener on the test's connection, the push commands in the catalogue.
    void ListenToPushes() {
        RegisterNetCommands();
        engine::Node* holder = network->Root->CreateChild("Pushes");
        // The node stays inactive while the component is added and given its connection, so the
        // listener already has a connection when the node becomes active.
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }
    // Pushes, then a marker the test hears itself, so the push before it has been handled.
    void PushAndSettle(const std::string& name, Json members) {
        // Gives a test a fixed point after which it may check the effects of a push. This relies
        // on messages of one connection being handled in the order they were sent.
        server.Push(name, std::move(members));
        bool marked = false;
        // The handler is in place before the marker is pushed, so the marker cannot arrive
        // unheard.
        const EventToken token = network->Connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        network->Connection->Off("marker", token);
        // Handling a push may leave work for later frames, such as opening a screen, so a few more
        // are stepped after the marker.
        h.StepFrames(3);
    }

    testsupport::UiFixture ui{h};
    Event<const std::string&, bool>::Subscription tips;
    // One ordered log for events and tips. Comparing the whole list checks order, count and
    // absence together.
    Names trace;
};

}  // namespace

TEST_F(RankingProfileRoutesTest, AnOpponentLookupRefusedWith10702RaisesItsEventAndAnyOtherRefusalTheCommonTip) {
    // Texts are looked up as "error_" plus the status, so status 77 gives "refused" and the trace
    // entry "tip refused". The text for 10702 is defined too, so a tip wrongly raised for it would
    // show up as "tip not found".
    I18N::Dictionary()["error_10702"] = "not found";
    I18N::Dictionary()["error_77"] = "refused";
    AnyDataChangeListener::EnterGameBefore = true;
    auto heard = L::GetArenaTargetInfoErrorEvent.Subscribe([this] { trace.push_back("lookup failed"); });
    Refused("get_arena_target_info", 10702);
    EXPECT_EQ(trace, Names{"lookup failed"}) << "and no tip";
    trace.clear();
    Refused("get_arena_target_info", 77);
    EXPECT_EQ(trace, Names{"tip refused"}) << "the common processing, and no event";
}

TEST_F(RankingProfileRoutesTest, TheArenaLookupsReachTheScreenInsideTheDispatchOfTheirReply) {
    auto target = L::GetArenaPlayerDetailInfoEvent.Subscribe(
        [this](const std::shared_ptr<GetArenaTargetInfoResponseData>& d) { trace.push_back("target " + d->ClientVersion); });
    auto ranked = L::GetRankArenaPlayerDetailInfoEvent.Subscribe(
        [this](const std::shared_ptr<ArenaCommonResponseData>& d) { trace.push_back("found " + d->ClientVersion); });
    // Heard after the listener's dispatch of each reply.
    auto after = AbstractCommand::ExecuteSuccessEvent.Subscribe([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
        // Only the Response kind is logged, which leaves out other successes the same command may
        // report. A command without a name appears as "?".
        if (kind == Kind::Response) trace.push_back(c.Name().value_or("?") + " dispatched");
    });
    auto lookup = std::make_shared<GetArenaTargetInfoResponseData>();
    lookup->ClientVersion = "1.2";
    auto search = std::make_shared<ArenaCommonResponseData>();
    search->ClientVersion = "1.3";
    Replied("get_arena_target_info", lookup);
    Replied("rank_arena_search", search);
    Replied("tournament_search", search);
    // A payload of another type still completes the command but must raise no lookup event, so
    // this reply adds a single "dispatched" line.
    Replied("tournament_search", std::make_shared<std::string>("other"));
    // Each "target" or "found" line stands before the "dispatched" line of its own reply, which
    // shows that the event is raised during the dispatch and not in a later frame. Both search
    // commands feed the same event.
    EXPECT_EQ(trace, (Names{"target 1.2", "get_arena_target_info dispatched", "found 1.3", "rank_arena_search dispatched",
                            "found 1.3", "tournament_search dispatched", "tournament_search dispatched"}));
}

TEST_F(RankingProfileRoutesTest, ALeaderboardReplyWithoutARankingRecordRaisesItsEventWithAnEmptyOne) {
    std::vector<std::shared_ptr<RankingInfo>> heard;
    auto note = [&](const std::shared_ptr<RankingInfo>& info) { heard.push_back(info); };
    auto a = L::GetRankingInfoSuccess.Subscribe(note);
    auto b = L::GetRankRewardListSuccess.Subscribe(note);
    auto c = L::GetShowCompleteSuccess.Subscribe(note);
    auto ranking = std::make_shared<RankingInfo>();
    // Values that differ from the defaults, so a record reused for the later replies would be
    // noticed.
    ranking->Ranking = 4;
    ranking->PlayerRankList.push_back({});
    for (const char* name : {"get_ranking_info", "get_rank_reward_list", "show_complete_rank"}) {
        SCOPED_TRACE(name);
        heard.clear();
        // Three replies per command: a real record, a payload of the wrong type and a null one.
        // Each must raise an event, hence the expected count of 3.
        Replied(name, ranking);
        Replied(name, std::make_shared<std::string>("other"));
        Replied(name, {});
        // An assertion that stops the test, because the lines below index into the list.
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_EQ(heard[0], ranking);
        // Entries 1 and 2 come from the unusable payloads. Listeners must get a non-null record
        // with default fields there, so they can read it without a null check.
        for (size_t i : {1u, 2u}) {
            ASSERT_TRUE(heard[i]);
            EXPECT_NE(heard[i], ranking);
            EXPECT_EQ(heard[i]->Ranking, 0);
            EXPECT_TRUE(heard[i]->PlayerRankList.empty() && heard[i]->Score.empty() && !heard[i]->SelfAlliance &&
                        !heard[i]->IsPlayer);
        }
    }
}

TEST_F(RankingProfileRoutesTest, TheCollectedRankingRewardNamesItsBoardAndIndexAndTheSignUpTips) {
    I18N::Dictionary()["ui_tournament_signed_in_tip"] = "signed in";
    auto collected = L::GetCollectRankingRewardSuccess.Subscribe(
        [this](const std::string& board, const std::string& index) { trace.push_back(board + "/" + index); });
    auto hint = L::GetPushRankHintSuccess.Subscribe([this] { trace.push_back("hint"); });
    auto list = L::GetRankingListSuccessEvent.Subscribe([this] { trace.push_back("list"); });
    // The index arrives as a number and is passed on as text, giving "lb3/2". With the index
    // missing, the board is still reported with an empty index, "lb3/". A null payload raises
    // nothing.
    Replied("collect_ranking_reward", std::make_shared<Json>(Json{{"leader_board_id", "lb3"}, {"reward_index", 2}}));
    Replied("collect_ranking_reward", std::make_shared<Json>(Json{{"leader_board_id", "lb3"}}));
    Replied("collect_ranking_reward", {});
    // The two hints, one with a text payload and one with null, add a single "hint" between them.
    // The rank list and the sign-up below take effect even with a null payload.
    Automatic("push_rank_hint", std::make_shared<std::string>("lb3"));
    Automatic("push_rank_hint", {});
    Replied("get_rank_list", {});
    Automatic("tournament_apply", {});
    EXPECT_EQ(trace, (Names{"lb3/2", "lb3/", "hint", "list", "tip signed in"}));
}

TEST_F(RankingProfileRoutesTest, TheRetentionCheckBroadcastsItsDayOnlyWhenTheFlagIsSet) {
    std::vector<int32_t> days;
    const EventToken token = NewMessenger::AddListener(std::string(TriggerEventType::RetentionDay),
                                                       [&](const BaseTriggerEventItem& item) {
                                                           // The handler receives the base event type, so the
                                                           // cast picks out the retention item before its day
                                                           // is read.
                                                           if (auto* r = dynamic_cast<const RetentionDayCheckTriggerEventItem*>(&item))
                                                               days.push_back(r->Day);
                                                       });
    // A day is given but the flag is off, so the 2 must not be broadcast. The null result that
    // follows must be just as silent.
    Replied("check_af", std::make_shared<AfCheckCommand::Result>(AfCheckCommand::Result{false, 2}));
    Replied("check_af", {});
    EXPECT_TRUE(days.empty());
    Replied("check_af", std::make_shared<AfCheckCommand::Result>(AfCheckCommand::Result{true, 7}));
    EXPECT_EQ(days, std::vector<int32_t>{7});
    // The handler holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    NewMessenger::RemoveListener(std::string(TriggerEventType::RetentionDay), token);
}

TEST_F(RankingProfileRoutesTest, ClearingTheArenaRecordDeletesTheSeasonsScoreOfThePlayerOnly) {
    engine::Settings& settings = h.Engine().GetSettings();
    // The season is part of the key: player p1 in season 3 gives "p1-ArenaSeason3-Score". The
    // other two keys differ from it in one part each, the season or the player, so a deletion that
    // matches too broadly is caught.
    user->RankArenaSeasonIndex = 3;
    for (const char* key : {"p1-ArenaSeason3-Score", "p1-ArenaSeason2-Score", "p2-ArenaSeason3-Score"})
        settings.SetString(key, "120");
    Automatic("clear_arena_record", std::make_shared<std::string>("ignored"));
    EXPECT_FALSE(settings.HasKey("p1-ArenaSeason3-Score"));
    EXPECT_TRUE(settings.HasKey("p1-ArenaSeason2-Score"));
    EXPECT_TRUE(settings.HasKey("p2-ArenaSeason3-Score"));
}

TEST_F(RankingProfileRoutesTest, AServerSwitchStoresTheNewLoginWhereTheLoginReadsItAndNeverInTheLogOrSettings) {
    // The capture starts before any reply, so it covers whatever the switch writes to the log.
    testsupport::LogCapture log;
    // Points the stored login at the test's own data folder. TearDown clears the path again.
    NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
    auto switched = L::SwitchServerSuccessEvent.Subscribe([this] { trace.push_back("switched"); });
    // The right id in a plain string is not enough: without a switch record the event stays
    // silent.
    Replied("switch_register_or_login", std::make_shared<std::string>("p9"));
    EXPECT_EQ(trace, Names{}) << "not a switch record";
    Replied("switch_register_or_login", std::make_shared<SwitchServerStruct>(SwitchServerStruct{"p9", "tok-secret-9"}));
    EXPECT_EQ(trace, Names{"switched"});
    // The token is read back through the login manager itself, which proves that the next login
    // would find it. The user id goes to the settings, while the token's settings key must stay
    // absent.
    EXPECT_EQ(LoginManager::StoredLoginToken(), "tok-secret-9");
    EXPECT_EQ(h.Engine().GetSettings().GetString(LoginManager::UserIdKey), "p9");
    EXPECT_FALSE(h.Engine().GetSettings().HasKey(LoginManager::LoginToken));
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tok-secret-9"), std::string::npos) << entry.text;
}

TEST_F(RankingProfileRoutesTest, TheProfileRowsRaiseTheirEventsAndTheirFailuresTheirFailEvents) {
    I18N::Dictionary()["error_31"] = "taken";
    auto nameOk = L::ChangeNameSuccessEvent.Subscribe([this] { trace.push_back("renamed"); });
    auto nameFail = L::ChangeNameFailEvent.Subscribe([this](const std::string& t) { trace.push_back("rename " + t); });
    auto bound = L::BindingSuccessEvent.Subscribe([this] { trace.push_back("bound"); });
    // A failed binding reports the numeric code, whereas renaming and gift codes report the
    // translated text. Status 31 therefore shows up as "bind 31" but as "rename taken" and "gift
    // taken".
    auto bindFail = L::BindingFailEvent.Subscribe([this](int32_t code) { trace.push_back("bind " + std::to_string(code)); });
    auto gift = L::GiftCodeSuccessEvent.Subscribe([this] { trace.push_back("gift"); });
    auto giftFail = L::GetGiftCodeFailEvent.Subscribe([this](const std::string& t) { trace.push_back("gift " + t); });
    using Records = RecentActivityCommand::Records;
    std::vector<size_t> recent;
    auto activity = L::GetRecentActivitySuccess.Subscribe([&](const Records& r) { recent.push_back(r.size()); });

    Replied("change_nickname", {});
    Refused("change_nickname", 31);
    Replied("bind_fb_id", {});
    Refused("bind_gpgs_email", 31);
    Replied("claim_gift_code", std::make_shared<Yield>(Yield("1001", 7)));
    // A successful reply without a yield adds no entry, so "gift" appears once for the two
    // successful claims. The full list also shows that none of the three refusals brings up a
    // common tip.
    Replied("claim_gift_code", std::make_shared<std::string>("no yield"));
    Refused("claim_gift_code", 31);
    EXPECT_EQ(trace, (Names{"renamed", "rename taken", "bound", "bind 31", "gift", "gift taken"}));
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("CommonReceivePopupView")) << "the gift's rewards";

    // A refused local check: the renaming reacts to server failures only, the binding to every failure.
    trace.clear();
    for (const char* name : {"change_nickname", "bind_fb_id"}) {
        auto command = Wire(name);
        // The result code is set before Execute, so the command fails with 5 without a refusal
        // from the server. Only the binding reports it.
        command->resultCode = 5;
        command->Execute();
    }
    h.StepFrames(3);
    EXPECT_EQ(trace, Names{"bind 5"});

    // Two default records give a size of 2. The wrong payload type still raises the event, with an
    // empty list, hence the 0.
    Replied("get_recent_records", std::make_shared<Records>(Records(2)));
    Replied("get_recent_records", std::make_shared<std::string>("none"));
    EXPECT_EQ(recent, (std::vector<size_t>{2, 0}));
}

TEST_F(RankingProfileRoutesTest, TheServersPushesReachTheMarqueeTheFeedbackQueueTheKickAndTheMaintenanceWindow) {
    ListenToPushes();
    std::vector<std::string> heard;
    auto marquee = L::GetPushBroadcastSuccess.Subscribe([&](const PushBroadcastData& d) { heard.push_back("broadcast " + d.ContentKey); });
    auto queue = ForcePopUpManager::PushPopInfoAction.Subscribe([&](ForcePopUpManager::PopInfoPtr) { heard.push_back("queued"); });
    // Registers the factory under the name by which the feedback push finds it. It logs its
    // arguments before returning the popup, so "feedback" precedes "queued" in the expected list.
    ForcePopupKinds::Add<std::string, FeedbackParam>(
        "FeedbackPopupInfo", [&](std::string view, FeedbackParam param) -> ForcePopUpManager::PopInfoPtr {
            heard.push_back("feedback " + view + " " + param.FeedbackId + " " + param.Where);
            return std::make_shared<QueuedPop>();
        });
    ui.AddScreenTemplate("CommonDialogue");
    // The kick sets a flag on this shared account record, so one must exist before the push.
    // TearDown sets the pointer back to null.
    UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>();

    PushAndSettle("push_broadcast", Json{{"broadcast", {{"type", "1"}, {"content_key", "news_1"}}}});
    // A broadcast push without its "broadcast" member must raise nothing, so the list holds one
    // broadcast for two pushes.
    PushAndSettle("push_broadcast", Json::object());
    PushAndSettle("push_feedback", Json{{"open_view", "FeedbackView"}, {"feedback_id", "f3"}, {"where", "city"}});
    EXPECT_EQ(heard, (Names{"broadcast news_1", "feedback FeedbackView f3 city", "queued"}));

    // Three distinct times, so that mixing up the server time with the start or the end of the
    // window would fail the checks.
    PushAndSettle("push_maintenance", Json{{"server_time", 1200}, {"start_time", 5000}, {"end_time", 9000}});
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceStartTime(), 5000);
    EXPECT_EQ(ConnectLoadingItem::ServerMaintenanceEndTime(), 9000);

    PushAndSettle("push_kick", Json::object());
    EXPECT_TRUE(UserDataUpdateManager::AccountDataInstance->IsKick);
    // The flag is checked directly, but the dialogue may take more frames to reach the stack, so
    // it is waited for.
    EXPECT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("CommonDialogue"); }, 30))
        << "the logged-in-elsewhere dialogue";
}

}  // namespace ranking_profile_routes_test
