// The ad tower pop-up on the engine harness against the loopback game server, with the advertisement manager on
// the plug-in's native stand-in: the countdown to the refill or to the next view and the watch button at its
// end, the watch with its token, playback and pushed prize, the waiting tip, the chest's claim or tip, the
// remind-me choice drawn before the reply, a playback error, the window logs; and the shuffling icon.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/analytics/DataLogUtility.h"
#include "features/analytics/tests/DataLogFixture.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/ads/AdsScreens.h"
#include "features/shop/ads/AdsShufflingPanel.h"
#include "features/shop/ads/AdsTowerPopupView.h"
#include "features/shop/ads/plugin/AdPlugin.h"
#include "features/shop/ads/plugin/AdPluginStandInClasses.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/native/AdPluginStandIn.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace ads_tower_popup_test {
namespace {

using respond_test::Json;
using Names = std::vector<std::string>;
using Native = platform::AdPluginStandIn;
using namespace shop_templates;
using namespace std::chrono_literals;

// Server time in seconds at the start of each pop-up test; records are written as offsets from it.
// A last watch of 0 therefore lies 10000 s back, far beyond the 300 s interval.
constexpr int64_t kNow = 10'000;

// Puts a node at the origin unless told otherwise, which suits the nodes that no test taps.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0}) {
    return At(name, std::move(components), std::move(children), at);
}

// Runs the real pop-up, advertisement manager and push listener against a loopback server. A test
// calls Player first, which installs the record and starts the manager, then Open, and then taps
// nodes and reads what is shown. Replies come over a real connection, so Answered waits for them,
// while time moves only through frame steps and Pass.
class AdsTowerPopupViewTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The harness owns the clock, so the shared pointer has a deleter that does nothing.
        // TearDown must take it out of the utility before the harness goes.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        DataLogManagerTestAccess::Reset();
        DataLogUtilityTestAccess::Fresh();
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterShopCommands();
        RegisterAdsScreens();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        h.Engine().ActiveScene()->CreateRoot("Game")->AddComponent<DataLogUtility>();
        // The prize comes as a push: the push listener on the test's connection.
        engine::Node* pushes = h.Engine().ActiveScene()->CreateRoot("Pushes");
        // The node is off while the listener is added and given its connection, so that the
        // connection is in place when the listener is switched on.
        pushes->SetActive(false);
        pushes->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        pushes->SetActive(true);
        LoadingItemBase::AllCompleteEvent.Invoke();
        ui->AddScreenTemplate("CommonReceivePopupView");
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { heard.push_back(text); });
        // These keys translate to themselves, so a test can compare a shown text with its key. The
        // three texts below carry placeholders, which makes the numbers filled in visible.
        for (const char* key :
             {"ads_waiting_tip", "ad_show_failed", "adstower_popup_chest_tip_title", "adstower_popup_title"})
            I18N::Dictionary()[key] = key;
        I18N::Dictionary()["adstower_popup_chest_tip_desc"] = "chest {0}";
        I18N::Dictionary()["adstower_tip_desc"] = "{0} a day, refill in {1}";
        I18N::Dictionary()["adstower_popup_info1"] = "{0} to fill";
        // The numbers the tests count with: 5 views a day, 300 s between views and 3 views to fill
        // the chest.
        data.Add(
            "AdViewSetting",
            Json{{"id", "tower"},
                 {"ad_type", 0},
                 {"times", 5},
                 {"intervals", 300},
                 {"box_times", 3},
                 {"display_reward", Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-gem", 7})})})})},
                 {"cycle_type", 0}});
        data.Load();
        // The pop-up's fields are bound by path: "Path#Type" names a component and a bare path
        // names the node itself. Renaming a child means changing its reference here and the paths
        // used in the tests.
        const Json screen = At(
            AdsTowerPopupView::Name,
            Json::array(
                {Type(AdsTowerPopupView::Name, {{"ConfirmButton", Ref("Watch#engine::Button")},
                                                {"RewardedBoxProgress", Ref("Bar#engine::Slider")},
                                                {"RewardedBoxProgressText", Ref("Bar/Text#engine::Text")},
                                                {"RemindMeCheckBox", Ref("Remind#engine::Button")},
                                                {"RemindMeSelectedFlag", Ref("Remind/Tick")},
                                                {"RewardBoxButton", Ref("Chest#engine::Button")},
                                                {"RewardBoxCanOpenState", Ref("Chest/Open")},
                                                {"BoxInfoText", Ref("Info#engine::Text")},
                                                {"AdInfoButton", Ref("InfoButton#engine::Button")},
                                                {"DisableImage", Ref("Watch/Cover")},
                                                {"WaitingObject", Ref("Waiting")},
                                                {"CountdownText", Ref("Countdown/Time#ShowTimeText")},
                                                {"CloseButtons", Json::array({Ref("Close#engine::Button")})}})}),
            Json::array({Button("Watch", {0, -400}),
                         Node("Bar", Json::array({Type("engine::Slider")}), Json::array({Label("Text")})),
                         Button("Remind", {-300, -200}), Button("Chest", {300, 0}), Label("Info"),
                         Button("InfoButton", {300, 400}), Node("Waiting"),
                         Node("Countdown", Json::array(), Json::array({Timer("Time")})), Button("Close", {400, 500})}),
            {0, 0}, {1000, 1200});
        // A copy that can be changed, because the buttons were made without children. Watch/Cover,
        // Remind/Tick and Chest/Open, bound above, exist only after this loop.
        Json root = screen;
        // The cover inside the watch button, the tick inside the check box, the can-open look inside the chest.
        for (auto& child : root["children"]) {
            if (child["name"] == "Watch") child["children"].push_back(Node("Cover"));
            if (child["name"] == "Remind") child["children"].push_back(Node("Tick"));
            if (child["name"] == "Chest") child["children"].push_back(Node("Open"));
        }
        h.Content().Put(std::string(ScreenRegistry::Find(AdsTowerPopupView::Name)->path), TemplateOf(root));
        // The plug-in's state is cleared and reported as initialized before any manager exists, so
        // the manager that Player creates can ask for its first load within the two frames stepped
        // there.
        Native::Reset();
        Native::ReportInitialized();
        Halvorn::Ads::Android::InstallAdPluginStandIn();
    }
    // Order matters here: the tip subscription captures this fixture and goes first, then the
    // manager is switched off and the windows are destroyed, and a frame runs before the static
    // state they use is cleared. The base fixture is torn down last.
    void TearDown() override {
        tips.Reset();
        // Null when a test ended before Player created the manager.
        if (manager) manager->GetNode()->SetActive(false);
        ui.reset();
        h.StepFrames(1);
        AdsManager::ResetStaticFields();
        Halvorn::Ads::HVAdPlugin::Reset();
        Halvorn::Ads::AdClassRegistry::Clear();
        Native::Reset();
        StaticResetRegistry::Clear();
        CommandCatalogue::Clear();
        UserDataUpdateManager::UserDataInstance.reset();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        DataLogUtilityTestAccess::Fresh();
        DataLogManagerTestAccess::Reset();
        Foundation::Utility::SetClock(nullptr);
        RespondServerFixture::TearDown();
    }

    // The player's ad tower record; the manager started, with an advertisement loaded when `loaded`.
    void Player(int32_t remain, int64_t lastWatch, int32_t chest, bool loaded = true) {
        // The record's key "0" matches ad_type 0 of the settings row. The refill is placed 3600 s
        // after kNow, which is the countdown expected when no views are left.
        user = UserData::GetUserDataFromJson(Json{
            {"id", "p1"},
            {"level", 5},
            {"update_time", kNow},
            {"ad_views",
             {{"0",
               {{"remain_times", remain},
                {"last_watch_time", lastWatch},
                {"current_box_times", chest},
                {"next_refresh_time", kNow + 3600},
                {"show_flag", false}}}}}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
        // Server time counts in seconds and the harness clock in milliseconds; both are set to the
        // same moment, and Pass keeps them together.
        UserDataUpdateManager::Time = kNow;
        h.Clock().SetUnixMillis(kNow * 1000);
        manager = h.Engine().ActiveScene()->CreateRoot("AdsManager")->AddComponent<AdsManager>();
        h.StepFrames(2);
        if (loaded) {
            // The slot id given here, slot7, is the one the window logs are expected to carry.
            ASSERT_TRUE(Native::AnswerLoad(Native::Description{"netA", "slot7", "0.25"}));
            ASSERT_TRUE(AdsManager::IsAdReady);
        }
    }
    // An ASSERT in a helper ends the helper and not the test, so a pop-up that failed to open is
    // reported here first and the test then carries on.
    void Open() {
        ui->Manager().ShowUi(AdsTowerPopupView::Name);
        h.StepFrames(3);
        ASSERT_NE(View(), nullptr);
    }
    // Gives null when the window was never made or is hidden. Shown, Text and Tap use the result
    // unchecked, so they need the pop-up to be open.
    AdsTowerPopupView* View() {
        engine::Node* node = UiLayer::GetUiNode(AdsTowerPopupView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<AdsTowerPopupView>() : nullptr;
    }
    // Looks at the whole chain of parents, so a child that is itself active still counts as hidden
    // under a hidden parent.
    bool Shown(const std::string& child) { return View()->GetNode()->Find(child)->ActiveInHierarchy(); }
    std::string Text(const std::string& child) {
        return View()->GetNode()->Find(child)->GetComponent<engine::Text>()->text;
    }
    void Tap(const std::string& child) {
        // Goes through the harness's input by node path instead of calling the handler, then gives
        // the window two frames to react.
        h.Tap(View()->GetNode()->Find(child)->Path());
        h.StepFrames(2);
    }
    // Server time and the clock move on by whole seconds.
    void Pass(int64_t seconds) {
        // One second at a time, so that server time, the clock and the engine's own time advance
        // together and a running countdown meets each second. A single jump would leave them
        // apart.
        for (int64_t i = 0; i < seconds; ++i) {
            UserDataUpdateManager::Time += 1;
            h.Clock().SetUnixMillis(UserDataUpdateManager::Time * 1000);
            h.StepSeconds(1);
        }
    }
    // Steps until the server holds `count` requests and every reply is handled.
    void Answered(size_t count) {
        // count is the total since the test began, not the number of new requests. Arrival at the
        // server is not enough, so the second wait lasts until the client has no request pending,
        // and the frames after it let the window redraw.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= count; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // The pop-up's window logs recorded since the last call: kind, slot id, views left.
    Names TakeWindowLogs() {
        Names kinds;
        auto items = DataLogManagerTestAccess::CurrentBlockItems();
        // Starts behind the items that earlier calls have already looked at, so each call reports
        // only what was added since.
        for (size_t i = seen; i < items.size(); ++i) {
            if (items[i].at("tp") != "22") continue;
            const std::string kind = items[i].at("c").at("ad_log_type").get<std::string>();
            if (kind == "show_ad_window" || kind == "click_start_button" || kind == "close_ad_window")
                kinds.push_back(items[i].at("c").at("ad_log_type").get<std::string>() + " " +
                                items[i].at("c").at("ad_slot_id").get<std::string>() + " " +
                                items[i].at("c").at("ad_remind_times").get<std::string>());
        }
        // Moves past skipped items too; a second call with nothing new returns an empty list.
        seen = items.size();
        return kinds;
    }
    // The tip panel's (name, description) when it shows.
    static std::optional<std::pair<std::string, std::string>> Tip() {
        // Gives nothing both when the tip was never created and when it exists but is hidden, so a
        // comparison with an expected pair fails in either case.
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }

    testsupport::PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    AdsManager* manager = nullptr;
    Names heard;
    // Its callback writes to heard, which is why TearDown resets it before anything else.
    Event<const std::string&, bool>::Subscription tips;
    size_t seen = 0;
};

}  // namespace

TEST_F(AdsTowerPopupViewTest, TheCountdownRunsToTheRefillOrToTheNextViewWhoseEndShowsTheWatchButton) {
    // No views left: the refill an hour away, no watch button.
    Player(0, kNow - 10, 1);
    Open();
    EXPECT_FALSE(Shown("Watch"));
    EXPECT_TRUE(Shown("Countdown"));
    // The expected text comes from the same formatter as the window's, so this checks the number
    // of seconds and not the format.
    EXPECT_EQ(Text("Countdown/Time"), Foundation::Utility::SecondsFormat(3600, 2));
    EXPECT_EQ(Text("Bar/Text"), "1/3");
    EXPECT_EQ(Text("Info"), "3 to fill");
    EXPECT_FALSE(Shown("Chest/Open"));
    View()->CloseMethod();
    h.StepFrames(2);

    // Views left, watched 200 s ago: 100 s to wait, then the button; the cover while nothing is loaded.
    AdsManager::IsAdReady = false;
    // The record is changed while the pop-up is closed; opening it again picks up the new values.
    user->AdViewDic->get("0")->AdRemainTimes = 2;
    user->AdViewDic->get("0")->LastWatchTime = kNow - 200;
    Open();
    EXPECT_FALSE(Shown("Watch"));
    // Last watch 9800 + 300 - 10000 leaves 100 s.
    EXPECT_EQ(Text("Countdown/Time"), Foundation::Utility::SecondsFormat(100, 2));
    // One second more than the 100 s shown, so the end is surely passed on the player's clock too.
    Pass(101);
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Watch"));
    EXPECT_FALSE(Shown("Countdown"));
    EXPECT_TRUE(Shown("Watch/Cover"));
    // The cover does not block the press: the button still answers, with a tip instead of a show.
    Tap("Watch");
    EXPECT_EQ(heard, Names{"ads_waiting_tip"});
    EXPECT_FALSE(Shown("Waiting"));
    EXPECT_EQ(server.Requests().size(), 0u) << "nothing is sent while nothing is loaded";
}

TEST_F(AdsTowerPopupViewTest, AWatchAsksTheTokenPlaysAndThePushedPrizeRedrawsThePopup) {
    Player(2, 0, 1);
    // The token must come back unchanged as the show's extra parameter, checked below.
    server.Reply("before_watch_ad", Json{{"token", "tok-1"}});
    Open();
    EXPECT_EQ(TakeWindowLogs(), Names{"show_ad_window slot7 2"});
    EXPECT_TRUE(Shown("Watch"));
    EXPECT_FALSE(Shown("Watch/Cover"));
    Tap("Watch");
    EXPECT_TRUE(Shown("Waiting"));
    // A second press while the show is pending only tells the player to wait.
    Tap("Watch");
    // One tip after two presses: the first started the show silently and the second was turned
    // away. The single native show below confirms it.
    EXPECT_EQ(heard, Names{"ads_waiting_tip"});
    Answered(1);
    ASSERT_EQ(Native::Shows.size(), 1u);
    EXPECT_EQ(Native::Shows[0].ExtraParams, "tok-1");
    EXPECT_EQ(server.Requests().at(0).parameters.value("ad_type", ""), "0");
    // The plug-in's callbacks are raised by hand, in the order of a normal playback; closing it is
    // what hides the waiting object.
    ASSERT_TRUE(Native::RaiseStarted());
    ASSERT_TRUE(Native::RaiseClosed());
    h.StepFrames(2);
    EXPECT_FALSE(Shown("Waiting"));
    ASSERT_TRUE(Native::AnswerLoad(Native::Description{"netA", "slot7", "0.25"})) << "the next one loads at once";
    // The prize: one view used, one more towards the chest, the wait for the next view.
    server.Push("push_ad_prize",
                Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}, {"building_id", ""}, {"ad_view_type", "0"}});
    // The push carries the prize and the kind but no counts, so the drop from 2 views to 1 is made
    // on the client. It arrives over the connection at no fixed frame, hence the wait on the
    // record.
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->AdViewDic->get("0")->AdRemainTimes == 1; }, 10s));
    h.StepFrames(3);
    // One view is still left, but the prize has restarted the 300 s interval, so the countdown
    // takes the button's place.
    EXPECT_FALSE(Shown("Watch"));
    EXPECT_TRUE(Shown("Countdown"));
    EXPECT_EQ(Text("Bar/Text"), "2/3");
    // Both presses are logged, the refused one included, each with 2 views left because the prize
    // had not arrived yet.
    EXPECT_EQ(TakeWindowLogs(), (Names{"click_start_button slot7 2", "click_start_button slot7 2"}));
    View()->CloseMethod();
    // Read without stepping a frame, so the closing log must be written within CloseMethod itself.
    // It carries the count after the prize.
    EXPECT_EQ(TakeWindowLogs(), Names{"close_ad_window slot7 1"});
}

TEST_F(AdsTowerPopupViewTest, APlaybackErrorHidesTheWaitAndTellsThePlayer) {
    Player(2, 0, 0);
    server.Reply("before_watch_ad", Json{{"token", "tok-1"}});
    Open();
    Tap("Watch");
    // The show starts only once the token reply is in, so the error can be raised only after this
    // wait.
    Answered(1);
    ASSERT_TRUE(Native::RaisePlaybackError());
    h.StepFrames(2);
    EXPECT_FALSE(Shown("Waiting"));
    EXPECT_EQ(heard, Names{"ad_show_failed"});
    EXPECT_TRUE(AdsManager::IsAdReady) << "the loaded advertisement stays";
}

TEST_F(AdsTowerPopupViewTest, AFullChestIsClaimedOnAPressAndOneShortShowsItsTip) {
    Player(0, 0, 2);
    server.Reply("claim_ad_box", Json{{"yield_result", R"([["u", ["p-gem", 7]]])"}, {"num", 0}});
    Open();
    EXPECT_FALSE(Shown("Chest/Open"));
    Tap("Chest");
    // The 2 is the count in the record, not the 3 needed or the 1 still missing.
    EXPECT_EQ(Tip(), (std::pair<std::string, std::string>{"adstower_popup_chest_tip_title", "chest 2"}));
    EXPECT_EQ(server.Requests().size(), 0u);
    // Removes the tip so that it is not still up when the pop-up is opened again.
    FloatView::DeleteSelf.Invoke();

    // Set directly in the record, which announces nothing to the open window; closing and opening
    // it makes it read the full chest.
    user->AdViewDic->get("0")->CurrentBoxTimes = 3;
    View()->CloseMethod();
    h.StepFrames(2);
    Open();
    EXPECT_TRUE(Shown("Chest/Open"));
    Tap("Chest");
    Answered(1);
    EXPECT_EQ(server.Requests().at(0).name, "claim_ad_box");
    EXPECT_EQ(server.Requests().at(0).parameters.value("ad_type", ""), "0");
    ASSERT_TRUE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView"));
    // The pointer form of any_cast gives null for another type instead of throwing, so the
    // assertion below covers both a wrong parameter and an empty reward.
    const auto* reward = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(reward && *reward);
    ASSERT_EQ((*reward)->Items.size(), 1u);
    EXPECT_EQ((*reward)->Items[0]->Value, 7);
    EXPECT_EQ(user->AdViewDic->get("0")->CurrentBoxTimes, 0);
}

TEST_F(AdsTowerPopupViewTest, RemindMeTogglesTheChoiceAndRedrawsBeforeTheReplyAndInfoShowsTheRefill) {
    Player(0, 0, 0);
    server.Reply("change_ad_view_flag", Json::object());
    // Holding the reply separates the local change from the server's answer: whatever is drawn
    // before ReleaseHeld cannot have come from the reply.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "change_ad_view_flag"});
    Open();
    EXPECT_FALSE(Shown("Remind/Tick"));
    Tap("Remind");
    // Waits until the server really has the request in hand; without it the checks below could run
    // before anything was sent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_TRUE(user->AdViewDic->get("0")->AdShowFlag);
    EXPECT_TRUE(Shown("Remind/Tick")) << "drawn with the local change, the reply held";
    EXPECT_EQ(server.Requests().at(0).parameters.value("is_show", false), true);
    server.ReleaseHeld();
    // The one request was already counted while it was held, so here it is the wait for no pending
    // requests that does the work.
    Answered(1);
    Tap("Remind");
    // Read right after the tap's two frames, without waiting for a reply, so turning the choice
    // off is local as well.
    EXPECT_FALSE(user->AdViewDic->get("0")->AdShowFlag);
    EXPECT_FALSE(Shown("Remind/Tick"));

    Tap("InfoButton");
    // Taken from the model and the server time at this point, so the expected text follows the
    // clock. It comes to 3600 while server time still stands at kNow.
    const int64_t left = View()->ModelView().AdResetTime - UserDataUpdateManager::Time;
    EXPECT_EQ(Tip(), (std::pair<std::string, std::string>{
                         "adstower_popup_title", "5 a day, refill in " + Foundation::Utility::SecondsFormat(left, 2)}));
}

// ---- The shuffling icon ----------------------------------------------------------------------------------

class AdsShufflingPanelTest : public ::testing::Test {
protected:
    // The icon needs no server or window manager: a bare scene, the registered component types and
    // two sprite assets, named as in the lists the tests pass to Make.
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterAdsScreens();
        h.Engine().CreateScene("UI");
        h.Engine().SetActiveScene("UI");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {"a.png", "b.png"}) h.Content().Put(sprite, "sprite");
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        AssetBundleManager::ResetStaticFields();
    }
    void Rows(const std::vector<Json>& rows) {
        // Builds a fresh set of settings in place of the last one, so that rows of an earlier case
        // cannot decide a later one.
        data.emplace();
        for (const Json& row : rows) data->Add("AdViewSetting", row);
        data->Load();
    }
    void Groups(const Json& groups) {
        // The keys of groups are the names that a row's ab_group is compared with. An empty object
        // is a player in no group.
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(Json{{"id", "p1"}, {"player_group", groups}}.dump());
    }
    // Builds the icon under a new root and leaves it in node, which Shown reads. The panel makes
    // its choice as it starts, so Rows and Groups must be called first.
    AdsShufflingPanel* Make(std::vector<std::string> sprites, float interval = 2, float fade = 0.25f) {
        const Json panel = At(
            "Icon",
            Json::array(
                {Type(AdsShufflingPanel::TypeName, {{"ShufflingList", sprites},
                                                    {"NormalIconObject", Ref("Still")},
                                                    {"ShufflingIcon", Ref("Shuffle#AsynchronousLoadSpriteComponent")},
                                                    {"Interval", interval},
                                                    {"FadeInterval", fade}})}),
            Json::array({At("Still", Json::array()),
                         At("Shuffle",
                            Json::array({Type("engine::Image"), Type("AsynchronousLoadSpriteComponent",
                                                                     {{"Image", Ref("Shuffle#engine::Image")}})}))}));
        const auto parsed = engine::Template::Parse(TemplateOf(panel), "Icon");
        node = h.Engine().Instantiate(*parsed, h.Engine().ActiveScene()->CreateRoot("Root"), "Icon");
        h.StepFrames(2);
        return node->GetComponent<AdsShufflingPanel>();
    }
    // "still" means the fixed picture is on, whatever the other one holds. Otherwise it gives the
    // path of the loaded sprite, or "-" when none is loaded.
    std::string Shown() {
        auto* icon = node->Find("Shuffle")->GetComponent<AsynchronousLoadSpriteComponent>();
        return node->Find("Still")->ActiveSelf() ? "still" : icon->ShownPath().value_or("-");
    }

    testsupport::EngineHarness h;
    std::optional<testsupport::PlayerDesignData> data;
    engine::Node* node = nullptr;
};

TEST_F(AdsShufflingPanelTest, OnlyARowOfThePlayersGroupsOrOfEveryoneTurnsShufflingOn) {
    const Json other{{"id", "g"}, {"ab_group", "group_b"}, {"ad_type", 0}, {"is_shuffling", true}};
    const Json still{{"id", "s"}, {"ad_type", 0}, {"is_shuffling", false}};
    const Json everyone{{"id", "e"}, {"ad_type", 0}, {"is_shuffling", true}};
    struct Case {
        const char* name;
        std::vector<Json> rows;
        Json groups;
        std::string shown;
    };
    // The first row that applies decides. With the rows {other, still}, a player of group_a passes
    // over the group_b row and gets the still icon, while a player of group_b stops at that row
    // and shuffles. A row of ad_type 1 is not looked at for this icon.
    for (const Case& c :
         {Case{"another group's row is skipped, the next row is still", {other, still}, {{"group_a", "1"}}, "still"},
          Case{"the group's own row shuffles", {other, still}, {{"group_b", "1"}}, "a.png"},
          Case{"a row without a group applies to everyone", {other, everyone}, {{"group_a", "1"}}, "a.png"},
          Case{"no row of the kind",
               {Json{{"id", "w"}, {"ad_type", 1}, {"is_shuffling", true}}},
               Json::object(),
               "still"}}) {
        Rows(c.rows);
        Groups(c.groups);
        Make({"a.png", "b.png"});
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Destroys the root that Make created and not just the icon, so that the next case starts
        // without leftovers.
        h.Engine().Destroy(node->Parent());
        h.StepFrames(1);
    }
}

TEST_F(AdsShufflingPanelTest, OneSpriteIsReloadedEveryIntervalAndHidingStopsTheRoutine) {
    Rows({Json{{"id", "e"}, {"ad_type", 0}, {"is_shuffling", true}}});
    Groups(Json::object());
    AdsShufflingPanel* panel = Make({"a.png"}, 2, 0.25f);
    ASSERT_EQ(Shown(), "a.png");
    EXPECT_TRUE(panel->IsShuffling());
    // Each interval fades the picture out, loads the next one (the only one again) at the bottom and fades it
    // back in; the harness's loads complete at once, so the reloads are counted as the fade's turns.
    const engine::Image* image = node->Find("Shuffle")->GetComponent<engine::Image>();
    int reloads = 0;
    float last = image->color.a;
    bool fading = false;
    // 420 frames are 7 s at 60 frames a second. With an interval of 2 s that leaves room for three
    // turns, the fourth being due only at about 8 s.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        h.Step();
        const float alpha = image->color.a;
        if (alpha < last) fading = true;
        // Counts the first rise after a fall. An alpha running 1, 0.5, 0, 0.5, 1 gives one reload,
        // because clearing the flag keeps the later rising frames from counting again.
        if (alpha > last && fading) {
            ++reloads;
            fading = false;
        }
        last = alpha;
        // Checked in each frame, so a reload must not leave a gap with no sprite or fall back to
        // the still icon.
        ASSERT_EQ(Shown(), "a.png") << "frame " << frame;
    }
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(Shown(), "a.png");
    // The node is switched off but not destroyed, so panel is still valid for the check below.
    node->SetActive(false);
    h.StepFrames(1);
    EXPECT_FALSE(panel->IsShuffling());
}

}  // namespace ads_tower_popup_test
