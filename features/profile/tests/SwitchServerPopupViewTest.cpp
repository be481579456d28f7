// The server switch on the engine harness against the loopback game server: the list of the account's
// characters and the other servers from "get_own_players", the rows' markers, and the switch with its
// confirmation, the stored login and the soft reload.

#include "features/profile/SwitchServerPopupView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/profile/ProfileTypes.h"
#include "foundation/Utility.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/AccountAnswers.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace switch_server_popup_view_test {

namespace {

using namespace std::chrono_literals;
using dialoguetest::Ref;
using DJson = dialoguetest::Json;
using respond_test::Json;
using Names = std::vector<std::string>;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// 2027-01-15 08:00:00 UTC, in seconds. Protection times are set relative to it.
constexpr int64_t kNow = 1'800'000'000;
constexpr const char* kPopup = "UiCanvas/Popup/SwitchServerPopupView";

// Takes the node by value and returns the changed copy. Used for the row templates and the wait
// mask, which must not show until the view activates them or makes rows from them.
DJson Inactive(DJson node) {
    node["active"] = false;
    return node;
}

DJson Sized(DJson node, float w, float hgt) {
    node["rect"]["sizeDelta"] = {w, hgt};
    return node;
}

// Builds the pop-up's template from the inside out: the two row templates, the list that refers to
// them, then the root with the list and the wait mask. A reference is a path from the root, with
// "#" and a type when a component is meant instead of the node.
std::string PopupTemplate() {
    DJson title =
        dialoguetest::Node("ServerTitleTip",
                           DJson::array({{{"type", "SwitchServerItemNameView"},
                                          {"fields", {{"NameText", Ref("List/ServerTitleTip/Name#engine::Text")}}}}}),
                           DJson::array({dialoguetest::Text("Name")}));
    // Level, name and login time share one parent, so a server without a character can hide all
    // three at once.
    DJson info = dialoguetest::Node(
        "Info", DJson::array(),
        DJson::array({dialoguetest::Text("Level"), dialoguetest::Text("Player"), dialoguetest::Text("Login")}));
    // References run from the template's root.
    const auto in = [](const std::string& path) { return Ref("List/ServerItem/" + path); };
    // The order of TipNode matters: Markers() reports the active ones by index, and the expected
    // rows rely on 0, 1 and 2.
    DJson rowFields = {{"KingdomNameText", in("Kingdom#engine::Text")},
                       {"PlayerInfoContent", in("Info")},
                       {"PlayerLevelText", in("Info/Level#engine::Text")},
                       {"PlayerNameText", in("Info/Player#engine::Text")},
                       {"PlayerLoginTime", in("Info/Login#engine::Text")},
                       {"SelectButton", in("Select#engine::Button")},
                       {"TipNode", DJson::array({in("Tip0"), in("Tip1"), in("Tip2")})}};
    // The select button gets a size of its own because TapSelect() aims at its centre on the
    // screen.
    DJson server = dialoguetest::Node(
        "ServerItem", DJson::array({{{"type", "SwitchServerItemView"}, {"fields", rowFields}}}),
        DJson::array({dialoguetest::Text("Kingdom"), info, Sized(dialoguetest::Button("Select", {0, 0}), 600, 80),
                      dialoguetest::Node("Tip0"), dialoguetest::Node("Tip1"), dialoguetest::Node("Tip2")}));
    const std::string at = "List";
    // The list is 1600 high while the longest one tested takes 500: two titles of 50 and four
    // servers of 100. All rows are therefore shown at once, and Rows() can read them without
    // scrolling.
    DJson list =
        Sized(dialoguetest::Node(
                  "List",
                  DJson::array(
                      {{{"type", "engine::Image"}},
                       {{"type", "engine::ScrollRect"},
                        {"fields", {{"content", Ref(at + "/Content")}, {"horizontal", false}}}},
                       {{"type", "engine::LoopListView"},
                        {"fields",
                         {{"itemTemplates", DJson::array({Ref(at + "/ServerTitleTip"), Ref(at + "/ServerItem")})}}}}}),
                  DJson::array({Sized(dialoguetest::Node("Content"), 600, 1600), Inactive(title), Inactive(server)})),
              600, 1600);
    DJson fields = {{"ListView", Ref("List#engine::LoopListView")}, {"WaitMask", Ref("Wait")}};
    return dialoguetest::TemplateText("SwitchServerPopupView", "SwitchServerPopupView", fields,
                                      DJson::array({list, Inactive(dialoguetest::Node("Wait"))}));
}

// A character as it stands in the "get_own_players" answer. The player id follows from the name,
// so "Bee" becomes "id-Bee"; loginTime is in seconds.
Json Character(const std::string& kingdom, const std::string& name, int32_t level, int64_t loginTime) {
    return Json{{"player_id", "id-" + name}, {"name", name},          {"level", level},
                {"avatar", "1-1-1"},         {"kingdom_id", kingdom}, {"login_time", loginTime}};
}

// Runs the pop-up against scripted answers with three ends replaced by recorders: the notice tips,
// the soft reload and the confirmation dialogue. Most tests choose the answers, call
// OpenAndWait(), and then compare Rows() or go on with Choose() and the parameter it returns.
class SwitchServerTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        RegisterRankingProfileRoutes();
        RegisterNetCommands();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        // Only these four servers have design rows, so a test can use any other id as an unknown
        // server. Load() comes after all rows are added.
        for (const char* id : {"kA", "kB", "kC", "kD"})
            design.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow(id, 0, 0));
        design.Load();
        testsupport::LoadLanguage(
            {"kA=Server A\nkB=Server B\nkC=Server C\nkD=Server D\nhero_level_n=Lv.{0}\n"
             "ui_recent_login_server=Recent\nui_server_list=Servers\nui_switch_server_current=Already here\n"
             "common_dialogue_title=Notice\nui_switch_server_confirm=Move to {0}?\nui_cancel=Cancel\nui_confirm=OK\n"});
        // Two hours east of UTC: the login times read in the device's local time.
        clock->SetUtcOffsetSeconds(7200);
        // The clock takes milliseconds while the server time below is in seconds; both stand for
        // kNow.
        clock->SetUnixMillis(kNow * 1000);
        Foundation::Utility::SetClock(clock);
        UserDataUpdateManager::Time = kNow;
        // The current player differs on purpose from the character served for kA (level 3,
        // "OldMe"), so a row reading "Lv.12 Me" must have come from the user's own data.
        user->KingdomId = "kA";
        user->Level = 12;
        user->Nickname = "Me";
        // The mask is a sibling of the Popup layer. It is kept so that the switch test can see it
        // raised.
        mask = ui.Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        ui.AddScreenTemplate("CommonDialogue");
        // The template goes under the path the registry holds for the screen, so ShowUi() loads it
        // the usual way.
        h.Content().Put(std::string(ScreenRegistry::Find("SwitchServerPopupView")->path), PopupTemplate());
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tipTexts.push_back(text); });
        // Instead of reloading, records the token and user id as stored at that very moment, for
        // example "tok-secret-9 p9". Had the reload come before the login was stored, the entry
        // would show it.
        StartupHooks::ReloadManagerReload = [this] {
            reloads.push_back(LoginManager::StoredLoginToken() + " " +
                              h.Engine().GetSettings().GetString(LoginManager::UserIdKey));
        };
        h.Step();
    }
    void TearDown() override {
        // The subscription and the reload hook both hold this, so they go first; the static
        // registries follow, so that nothing registered here reaches the next test.
        tips.Reset();
        StartupHooks::ReloadManagerReload = nullptr;
        Foundation::Utility::SetClock(nullptr);
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        SwitchServerItemView::ResetStaticFields();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }

    // A: a character last in at 100 (the current server); B: one last in at 200; C and D: none.
    void ServeFourServers() {
        // The times are picked so that each order differs from the order of the keys. By login B
        // (200) precedes A (100); by protection C (kNow + 500) precedes D (kNow). B's protection
        // ended a second ago and gives marker 1, C and D give 2, and A, as the current server,
        // gives 0.
        server.Reply(
            "get_own_players",
            Json{{"player_data", {{"kA", Character("kA", "OldMe", 3, 100)}, {"kB", Character("kB", "Bee", 7, 200)}}},
                 {"kingdom_protect_time", {{"kA", kNow - 50}, {"kD", kNow}, {"kB", kNow - 1}, {"kC", kNow + 500}}}});
    }
    // Looks the pop-up up afresh each time; null while its node is not in the scene.
    SwitchServerPopupView* View() {
        engine::Node* node = h.Engine().Find(kPopup);
        return node ? node->GetComponent<SwitchServerPopupView>() : nullptr;
    }
    // Opens the pop-up with the flag the profile passes and waits until its list is shown.
    SwitchServerPopupView* OpenAndWait() {
        // The flag says whether lists are already stored: false on the first opening, which makes
        // the view ask the server, and true on a later one, which shows what is there.
        ui.Manager().ShowUi("SwitchServerPopupView", std::any(!user->SwitchServerData.empty()));
        return WaitForList();
    }
    SwitchServerPopupView* WaitForList() {
        EXPECT_TRUE(h.RunUntilExternal(
            [&] {
                // The list counts as ready when it has been initialised and the mask is down. The
                // view is fetched on each poll because it may not exist yet when the waiting
                // starts.
                SwitchServerPopupView* view = View();
                return view && view->ListView.Get()->ListViewInited() && !WaitShown();
            },
            10s));
        h.StepFrames(2);
        return View();
    }
    // Also false when there is no pop-up, so a caller that waits for the mask to go must check for
    // the view itself.
    bool WaitShown() {
        SwitchServerPopupView* view = View();
        return view && view->WaitMask.Get()->ActiveSelf();
    }
    // The indexes of the active markers run together: "1" for the second alone, "02" for the first
    // and third, and "-" for none.
    static std::string Markers(SwitchServerItemView* row) {
        std::string shown;
        for (size_t i = 0; i < row->TipNode.size(); ++i)
            if (row->TipNode[i].Get()->ActiveSelf()) shown += std::to_string(i);
        return shown.empty() ? "-" : shown;
    }
    // Each shown row in order: "<height> title <text>" or "<height> <server> [<level> <name> <login>] <markers>".
    Names Rows() {
        Names rows;
        engine::LoopListView* list = View()->ListView.Get();
        for (int i = 0; i < list->ItemTotalCount(); ++i) {
            engine::Node* item = list->ShownItemByIndex(i);
            // A row outside the shown range keeps its place in the result, so a comparison points
            // at the right position.
            if (!item) {
                rows.push_back("not shown");
                continue;
            }
            std::string line = std::to_string(static_cast<int>(item->Rect().sizeDelta.y)) + " ";
            if (auto* title = item->GetComponent<SwitchServerItemNameView>()) {
                rows.push_back(line + "title " + title->NameText.Get()->text);
                continue;
            }
            auto* row = item->GetComponent<SwitchServerItemView>();
            line += row->KingdomNameText.Get()->text;
            // Level, name and login appear only if their parent is active, so a server without a
            // character reads "100 Server C 2".
            if (row->PlayerInfoContent.Get()->ActiveSelf())
                line += " [" + row->PlayerLevelText.Get()->text + " " + row->PlayerNameText.Get()->text + " " +
                        row->PlayerLoginTime.Get()->text + "]";
            rows.push_back(line + " " + Markers(row));
        }
        return rows;
    }
    // Taps the select button of the shown row of the server (rows share their template's name).
    void TapSelect(const std::string& kingdom) {
        for (const auto& [index, node] : View()->ListView.Get()->ShownItems())
            if (auto* row = node.Get() ? node.Get()->GetComponent<SwitchServerItemView>() : nullptr)
                if (row->KingdomId() == kingdom) {
                    // Taps a point on the screen instead of a path, because rows made from the
                    // same template cannot be told apart by path.
                    h.TapAt(engine::RectTransformUtility::ScreenCentre(*row->SelectButton.Get()->GetNode()));
                    return;
                }
        ADD_FAILURE() << "no row of " << kingdom;
    }
    // Taps the server's row; the parameter of the confirmation it opens, or null.
    std::shared_ptr<CommonDialogueViewParam> Choose(const std::string& kingdom) {
        // Null when no confirmation has opened. The frames in between let the tap be handled and
        // the dialogue appear.
        TapSelect(kingdom);
        h.StepFrames(3);
        testsupport::TestScreen* dialogue = ui.Screen("CommonDialogue");
        return dialogue ? UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam) : nullptr;
    }
    // Counts the requests of one name since the server started, so the opening's own request is
    // included.
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == name;
        return n;
    }

    testsupport::PlayerDesignData design;
    testsupport::UiFixture ui{h};
    // Shared because Utility takes a shared pointer to it; the tests keep the adjustable type to
    // set time and offset.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Node* mask = nullptr;
    Names tipTexts;
    Names reloads;
    Event<const std::string&, bool>::Subscription tips;
};

TEST_F(SwitchServerTest, TheListShowsTheCharactersLatestFirstThenTheOtherServersLatestProtectionFirst) {
    ServeFourServers();
    // Holds the reply so that the loading state, with the mask up and the list not yet
    // initialised, can be checked first.
    server.AddFault(Fault(FaultKind::Hold, 1, "get_own_players"));
    ui.Manager().ShowUi("SwitchServerPopupView", std::any(false));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(WaitShown()) << "loading";
    EXPECT_FALSE(View()->ListView.Get()->ListViewInited());
    server.ReleaseHeld();
    ASSERT_NE(WaitForList(), nullptr);

    // The login times are seconds since 1970 shown two hours east of UTC: 200 seconds is 00:03:20
    // UTC and reads 02:03:20, and 100 seconds reads 02:01:40.
    EXPECT_EQ(Rows(), (Names{"50 title Recent", "100 Server B [Lv.7 Bee 1970/01/01 02:03:20] 1",
                             "100 Server A [Lv.12 Me 1970/01/01 02:01:40] 0", "50 title Servers", "100 Server C 2",
                             "100 Server D 2"}))
        << "the current server shows the current character and no protection marker; a protection time equal "
           "to now is not passed";
    // Children per title, without the titles: two characters and two other servers, which with the
    // two titles make the six rows.
    EXPECT_EQ(View()->ModelView().CountList, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(Sent("get_own_players"), 1u);

    // A second opening in the same run shows the stored lists without asking again.
    View()->CloseMethod();
    h.StepFrames(2);
    ASSERT_NE(OpenAndWait(), nullptr);
    EXPECT_EQ(Rows().size(), 6u);
    // Still one request after the second opening, so the rows came from the stored lists.
    EXPECT_EQ(Sent("get_own_players"), 1u);
}

TEST_F(SwitchServerTest, TheServerListTitleStaysWithoutChildrenAndAnUnknownServerShowsItsId) {
    // Both servers already have a character, which leaves nothing for the second group. kX has no
    // design row, so its id stands in for the name.
    server.Reply("get_own_players",
                 Json{{"player_data", {{"kA", Character("kA", "Me", 12, 100)}, {"kX", Character("kX", "Ex", 2, 50)}}},
                      {"kingdom_protect_time", {{"kX", kNow + 1}, {"kA", kNow}}}});
    // Capturing starts before the pop-up opens, because the warning is logged while the rows are
    // drawn.
    testsupport::LogCapture log;
    ASSERT_NE(OpenAndWait(), nullptr);
    EXPECT_EQ(Rows(), (Names{"50 title Recent", "100 Server A [Lv.12 Me 1970/01/01 02:01:40] 0",
                             "100 kX [Lv.2 Ex 1970/01/01 02:00:50] 2", "50 title Servers"}));
    EXPECT_EQ(View()->ModelView().CountList, (std::vector<int32_t>{2, 0}));
    size_t warnings = 0;
    for (const auto& entry : log.Entries()) warnings += entry.text.find("no server kX") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "logged once however often the row is drawn";
}

TEST_F(SwitchServerTest, ConfirmingAnotherServerStoresTheNewLoginBeforeTheReloadAndTheCurrentOneSendsNothing) {
    ServeFourServers();
    server.Reply("switch_register_or_login", Json{{"player_id", "p9"}, {"login_token", "tok-secret-9"}});
    ASSERT_NE(OpenAndWait(), nullptr);
    // Taken after the list has loaded, so the later comparisons count only what the taps and the
    // confirmation send.
    const size_t before = server.Requests().size();

    // Choosing the current server ends in a tip: no dialogue opens and nothing is sent.
    TapSelect("kA");
    h.StepFrames(2);
    EXPECT_EQ(tipTexts, Names{"Already here"});
    EXPECT_EQ(ui.Screen("CommonDialogue"), nullptr);

    std::shared_ptr<CommonDialogueViewParam> param = Choose("kB");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Title, "Notice");
    EXPECT_EQ(param->Contents, "Move to Server B?");
    EXPECT_EQ(param->Button0Contents, "Cancel");
    EXPECT_EQ(param->Button1Contents, std::optional<std::string>("OK"));
    EXPECT_TRUE(param->ShowCloseBtn);
    EXPECT_FALSE(param->Button0CallBack) << "cancelling does nothing";
    EXPECT_EQ(server.Requests().size(), before) << "nothing sent before the confirmation";

    testsupport::LogCapture log;
    // With the reply held, the test can show that sending the request alone neither stores a login
    // nor starts a reload.
    server.AddFault(Fault(FaultKind::Hold, 1, "switch_register_or_login"));
    // The callback stands for pressing OK. The mask is expected at once, before another frame
    // runs.
    param->Button1CallBack();
    EXPECT_TRUE(mask->ActiveSelf());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_EQ(server.Requests().back().name, "switch_register_or_login");
    EXPECT_EQ(server.Requests().back().parameters.at("kingdom_id"), "kB");
    h.StepFrames(2);
    EXPECT_EQ(reloads, Names{}) << "no reload before the reply";
    EXPECT_EQ(LoginManager::StoredLoginToken(), "");

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return !reloads.empty(); }, 10s));
    EXPECT_EQ(reloads, Names{"tok-secret-9 p9"}) << "the new login is stored when the reload starts";
    EXPECT_EQ(server.Requests().size(), before + 1);
    // The token arrives while the log is being captured; none of the captured entries may contain
    // it.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tok-secret-9"), std::string::npos) << entry.text;
}

TEST_F(SwitchServerTest, ARefusedSwitchStoresNothingAndReloadsNothing) {
    ServeFourServers();
    // The answer carries a status and no login, so there is nothing to store.
    server.Reply("switch_register_or_login", Json{{"status", 1101}});
    ASSERT_NE(OpenAndWait(), nullptr);
    std::shared_ptr<CommonDialogueViewParam> param = Choose("kC");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Contents, "Move to Server C?");
    const size_t before = server.Requests().size();
    param->Button1CallBack();
    // Waits for the total number of answered requests, hence the count taken before plus one. No
    // reload will come that could be waited for instead.
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(4);
    EXPECT_EQ(server.Requests().back().parameters.at("kingdom_id"), "kC");
    EXPECT_EQ(reloads, Names{});
    EXPECT_EQ(LoginManager::StoredLoginToken(), "");
    // Asks whether the key exists, which also rules out an empty user id having been written.
    EXPECT_FALSE(h.Engine().GetSettings().HasKey(LoginManager::UserIdKey));
}

}  // namespace

namespace {

TEST_F(SwitchServerTest, TheDevelopmentServersAnswersLeadBackToTheSamePlayerAfterTheReload) {
    testsupport::AccountAnswers::Serve(server, kNow);
    // SetUp put the player on kA, which these answers do not know, so the player is moved to their
    // home server before the list is asked for.
    user->KingdomId = testsupport::AccountAnswers::HomeKingdom;
    ASSERT_NE(OpenAndWait(), nullptr);
    // The servers appear as "1" and "2", their ids. The login time shown is kNow itself: 08:00 UTC
    // reads 10:00 with the clock's offset.
    EXPECT_EQ(Rows(),
              (Names{"50 title Recent", "100 1 [Lv.12 Me 2027/01/15 10:00:00] 0", "50 title Servers", "100 2 2"}));
    std::shared_ptr<CommonDialogueViewParam> param = Choose(testsupport::AccountAnswers::OtherKingdom);
    ASSERT_NE(param, nullptr);
    param->Button1CallBack();
    ASSERT_TRUE(h.RunUntilExternal([&] { return !reloads.empty(); }, 10s));
    EXPECT_EQ(reloads, Names{"development-login-token p1"});
}

}  // namespace

namespace {

TEST_F(SwitchServerTest, AFailedFetchLeavesTheMaskUntilThePopUpCloses) {
    server.Reply("get_own_players", Json{{"status", 9}});
    // Counted before the opening, because the request under test is the one the opening sends.
    const size_t before = server.Requests().size();
    ui.Manager().ShowUi("SwitchServerPopupView", std::any(false));
    // WaitForList() would not do here: it waits for the mask to go, and after a failed fetch the
    // mask stays up. The test waits for the answer itself and then gives it four frames to be
    // handled.
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(4);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(WaitShown());
    EXPECT_FALSE(View()->ListView.Get()->ListViewInited());
    // The failed answer leaves the user's stored protection times empty.
    EXPECT_TRUE(user->KingdomProtectTime.empty());
}

}  // namespace

}  // namespace switch_server_popup_view_test
