// Account binding on the engine harness against the loopback game server: the two provider cards from the
// account record, the sign-out and sign-in through the native bridge's stand-in, the binding commands, their
// tips, and the reminder's way to the profile.

#include "features/profile/BindingAccountPopupView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/profile/PlayerInfoModelView.h"
#include "features/profile/ProfileTypes.h"
#include "net/NetCommands.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/native/AndroidHelper.h"
#include "player/AccountData.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace std::chrono_literals;
using dialoguetest::Ref;
using DJson = dialoguetest::Json;
using respond_test::Json;
using Names = std::vector<std::string>;

// Ends in a slash so that a path inside the pop-up can be appended directly.
constexpr const char* kPopup = "UiCanvas/Popup/BindingAccountPopupView/";

// A provider card; its button sits apart from the other card's.
std::string CardTemplate(const std::string& name, float x) {
    // A reference is a path below the card's root, with the component type after "#" where a
    // component and not the node is meant. Both panels have a child called Caption, so the panel
    // name in the path is what keeps the two captions apart.
    DJson fields = {{"IsBindingPanel", Ref("Bound")},
                    {"IsBindingContentText", Ref("Bound/Caption#engine::Text")},
                    {"AccountInfoText", Ref("Bound/Info#engine::Text")},
                    {"NoBindingPanel", Ref("Unbound")},
                    {"NoBindingContentText", Ref("Unbound/Caption#engine::Text")},
                    {"Button", Ref("Tap#engine::Button")}};
    DJson children =
        DJson::array({dialoguetest::Node("Bound", DJson::array(),
                                         DJson::array({dialoguetest::Text("Caption"), dialoguetest::Text("Info")})),
                      dialoguetest::Node("Unbound", DJson::array(), DJson::array({dialoguetest::Text("Caption")})),
                      dialoguetest::Button("Tap", {x, 0})});
    DJson root =
        dialoguetest::Node(name, DJson::array({{{"type", "BindingAccountItemCard"}, {"fields", fields}}}), children);
    return DJson{{"format", "template/1"}, {"root", root}}.dump();
}

// Starts inactive, so the wait panel shows only once the view turns it on; a node that started
// active would make the checks for a hidden panel depend on the view switching it off first.
DJson WaitNode() {
    DJson wait = dialoguetest::Node("Wait");
    wait["active"] = false;
    return wait;
}

// Plays both outer sides of a binding. The native side is AndroidHelper, which records the calls
// made to it and sends the callbacks a test chooses; the server side is the loopback server of the
// base fixture, whose requests can be inspected, held or refused.
class BindingAccountTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        // The base comes first, because the harness and the network used below belong to it.
        RespondServerFixture::SetUp();
        // The recorded calls and prepared answers are static, so each test starts by dropping what
        // an earlier one left.
        platform::AndroidHelper::Reset();
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        RegisterRankingProfileRoutes();
        RegisterNetCommands();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Sits on the network's root node, and its table of native callbacks is static, which is
        // why TearDown clears that table by hand.
        network->Root->AddComponent<PlatformAsync>();
        account = std::make_shared<AccountData>();
        UserDataUpdateManager::AccountDataInstance = account;
        // Each key is translated to itself, so the tests can compare captions and tips with the
        // plain keys. error_1 and error_1205 are the two refusals provoked below.
        testsupport::LoadLanguage(
            {"bind_with_google_play=bind_with_google_play\nbind_account_gp_bound=bind_account_gp_bound\n"
             "bind_with_facebook=bind_with_facebook\nbind_account_fb_bound=bind_account_fb_bound\n"
             "account_bind_successfully=account_bind_successfully\nerror_1=error_1\nerror_1205=error_1205\n"});
        // The two template paths are plain text, not references: the cards are separate content,
        // stored under these same addresses a few lines down.
        DJson fields = {{"WaitPanel", Ref("Wait")},
                        {"Content", Ref("Content")},
                        {"GoogleTemplatePath", "Cards/Google"},
                        {"FacebookTemplatePath", "Cards/Facebook"}};
        h.Content().Put(std::string(ScreenRegistry::Find("BindingAccountPopupView")->path),
                        dialoguetest::TemplateText("BindingAccountPopupView", "BindingAccountPopupView", fields,
                                                   DJson::array({WaitNode(), dialoguetest::Node("Content")})));
        // The cards lie 200 to either side of the centre, so a tap on one button cannot land on
        // the other.
        h.Content().Put("Cards/Google", CardTemplate("GoogleCard", -200));
        h.Content().Put("Cards/Facebook", CardTemplate("FacebookCard", 200));
        // The callback captures the fixture, so the subscription must end before the fixture does;
        // TearDown drops it first.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tipTexts.push_back(text); });
        h.Step();
    }
    // Undoes the setup from the outside in: first the tip callback, then the static tables and the
    // account, and last the base, whose harness and server the rest was built on.
    void TearDown() override {
        tips.Reset();
        PlatformAsync::NativeCallbacks.clear();
        platform::AndroidHelper::Reset();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        CommandCatalogue::Clear();
        UserDataUpdateManager::AccountDataInstance = nullptr;
        RespondServerFixture::TearDown();
    }

    // Gives null when the pop-up did not appear within the bounded wait, so each caller asserts on
    // the result. The further frames give the view time to create its cards.
    BindingAccountPopupView* Open() {
        ui.Manager().ShowUi("BindingAccountPopupView");
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("BindingAccountPopupView"); }, 30);
        h.StepFrames(4);
        engine::Node* node = h.Engine().Find("UiCanvas/Popup/BindingAccountPopupView");
        return node ? node->GetComponent<BindingAccountPopupView>() : nullptr;
    }
    // "bound caption info" or "unbound caption" of the provider's card.
    static std::string CardState(BindingAccountPopupView* view, ChannelAccount provider) {
        // A missing card and a hidden one read the same, so one text comparison covers presence,
        // panel and captions.
        engine::Node* card = view->Card(provider);
        if (!card || !card->ActiveSelf()) return "no card";
        auto* item = card->GetComponent<BindingAccountItemCard>();
        // The bound panel alone decides which form is read; the captions of the other panel are
        // not looked at.
        if (item->IsBindingPanel.Get()->ActiveSelf())
            return "bound " + item->IsBindingContentText.Get()->text + " " + item->AccountInfoText.Get()->text;
        return "unbound " + item->NoBindingContentText.Get()->text;
    }
    static Names ChannelCalls() {
        Names calls;
        // The check flag query is left out so that the list holds just the sign-out and sign-in
        // steps, in order. A call without an argument keeps the space after its name.
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method != "getCheckFlag") calls.push_back(call.method + " " + call.argument.value_or(""));
        return calls;
    }
    static bool WaitShown(BindingAccountPopupView* view) { return view->WaitPanel.Get()->ActiveSelf(); }
    // Signs out and in on the native side with the given answer, then lets the command go and come back.
    void SignIn(const std::string& answer) {
        // The order matters: the view asks for the sign-in only after the sign-out is reported
        // done, so the login answer has to follow it. The frames in between let each callback be
        // handled before the next is sent.
        platform::AndroidHelper::Send("channelLogoutDone", "");
        h.StepFrames(2);
        platform::AndroidHelper::Send("channelLoginDone", answer);
        h.StepFrames(2);
        // Passes at once when nothing was sent, which lets the refused and cancelled cases use
        // this helper too. The server answers outside the frame loop, hence the external wait with
        // a time limit. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }

    testsupport::UiFixture ui{h};
    std::shared_ptr<AccountData> account;
    std::vector<std::string> tipTexts;
    Event<const std::string&, bool>::Subscription tips;
};

// The identities are written to the account before each opening, and the cards are then read back
// as text. The middle case is the telling one: FbName is "Someone" but FbId is empty, so the card
// must stay unbound.
TEST_F(BindingAccountTest, TheCardsShowTheBoundIdentitiesAndFacebookCountsOnlyByItsId) {
    struct Case {
        const char* what;
        std::string email, fbId, fbName;
        std::string google, facebook;
    };
    const Case cases[] = {
        {"google only", "me@mail.test", "", "", "bound bind_account_gp_bound me@mail.test",
         "unbound bind_with_facebook"},
        {"a facebook name without an id", "", "", "Someone", "unbound bind_with_google_play",
         "unbound bind_with_facebook"},
        {"facebook by its id", "", "fb9", "Someone", "unbound bind_with_google_play",
         "bound bind_account_fb_bound Someone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account->GEmail = c.email;
        account->FbId = c.fbId;
        account->FbName = c.fbName;
        BindingAccountPopupView* view = Open();
        ASSERT_NE(view, nullptr);
        // Both providers are listed, Google first, whether or not they are bound.
        const std::vector<BindingAccountData> rows = view->GetDataList();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].ChannelAccount, ChannelAccount::Google);
        EXPECT_EQ(rows[1].ChannelAccount, ChannelAccount::Facebook);
        EXPECT_EQ(CardState(view, ChannelAccount::Google), c.google);
        EXPECT_EQ(CardState(view, ChannelAccount::Facebook), c.facebook);
        EXPECT_FALSE(WaitShown(view));
        // Checked on each of the three openings, so cards left over from an earlier one would
        // raise the count above 2.
        EXPECT_EQ(view->Content.Get()->ChildCount(), 2u) << "one card per provider, made once";
        // The next case needs a fresh opening to show its changed account.
        view->CloseMethod();
        h.StepFrames(2);
    }
}

// Follows one binding from the tap to the success tip, once with a check flag and once without.
// Each case runs the whole exchange again and compares the complete request, so a surplus
// parameter fails as surely as a missing one.
TEST_F(BindingAccountTest, AGoogleBindingSignsOutAndInSendsTheIdentityAndTurnsTheCardBound) {
    struct Case {
        const char* what;
        std::string flag;
        Json sent;
    };
    const Case cases[] = {
        {"with a check flag", "cf7",
         Json{{"time", 1000},
              {"player_id", "p1"},
              {"gpgs_email", "me@mail.test"},
              {"server_auth_code", "tok-secret-1"},
              {"check_flag", "cf7"}}},
        {"an empty check flag is left out", "",
         Json{{"time", 1000},
              {"player_id", "p1"},
              {"gpgs_email", "me@mail.test"},
              {"server_auth_code", "tok-secret-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the account bound, and a bound account is refused locally, so the
        // email must be emptied before the second case can send anything.
        account->GEmail.clear();
        tipTexts.clear();
        platform::AndroidHelper::ClearCalls();
        // Prepares the native answer to the flag query; the empty one must leave check_flag out of
        // the request altogether, not send it as an empty text.
        platform::AndroidHelper::SetAnswer("getCheckFlag", c.flag);
        // The request list grows over both cases, so the new request is counted from here.
        const size_t before = server.Requests().size();
        BindingAccountPopupView* view = Open();
        ASSERT_NE(view, nullptr);
        // Kept to show later that the binding updates this card in place and does not replace it.
        engine::Node* card = view->Card(ChannelAccount::Google);
        // Starts before the tap, so the log of the whole exchange is captured, including the
        // sign-in answer with its token.
        testsupport::LogCapture log;
        // The node carries the name from the card's template with " (Copy)" added, because the
        // view instantiates the template.
        h.Tap(std::string(kPopup) + "Content/GoogleCard (Copy)/Tap");
        h.Step();
        EXPECT_TRUE(WaitShown(view));
        // Only the sign-out has gone out; the sign-in waits for its answer.
        EXPECT_EQ(ChannelCalls(), Names{"channelLogout google"});
        SignIn(Json{{"status", "0"}, {"email", "me@mail.test"}, {"token", "tok-secret-1"}}.dump());
        EXPECT_EQ(ChannelCalls(), (Names{"channelLogout google", "channelLogin google"}));
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().name, "bind_gpgs_email");
        EXPECT_EQ(requests.back().parameters, c.sent);
        EXPECT_EQ(account->GEmail, "me@mail.test");
        EXPECT_EQ(view->Card(ChannelAccount::Google), card) << "the same card, turned";
        EXPECT_EQ(CardState(view, ChannelAccount::Google), "bound bind_account_gp_bound me@mail.test");
        EXPECT_FALSE(WaitShown(view));
        EXPECT_EQ(tipTexts, Names{"account_bind_successfully"});
        // The token goes to the server as server_auth_code but must not appear in any captured log
        // line.
        for (const auto& line : log.Entries())
            EXPECT_EQ(line.text.find("tok-secret-1"), std::string::npos) << line.text;
        view->CloseMethod();
        h.StepFrames(2);
    }
}

// Drives the callbacks by hand, since SignIn waits until no request is pending and that would not
// happen while the server holds this one.
TEST_F(BindingAccountTest, AFacebookBindingSendsItsTokenAndStoresTheIdAndName) {
    BindingAccountPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    // Holding the one reply makes the state between request and answer observable: the wait panel
    // is up, the account is unchanged and there is no tip.
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "bind_fb_id"));
    h.Tap(std::string(kPopup) + "Content/FacebookCard (Copy)/Tap");
    h.Step();
    platform::AndroidHelper::Send("channelLogoutDone", "");
    h.StepFrames(2);
    platform::AndroidHelper::Send(
        "channelLoginDone", Json{{"status", "0"}, {"id", "fb9"}, {"nick", "Someone"}, {"token", "fb-secret"}}.dump());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_TRUE(WaitShown(view)) << "waiting for the server";
    // The identity from the sign-in is already known here, but it may be stored only after the
    // server has accepted it.
    EXPECT_EQ(account->FbId, "");
    EXPECT_EQ(tipTexts, Names{});
    server.ReleaseHeld();
    // The tip marks the end of the binding, so the account and the card can be compared after it.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !tipTexts.empty(); }, 10s));
    EXPECT_FALSE(WaitShown(view));
    EXPECT_EQ(ChannelCalls(), (Names{"channelLogout facebook", "channelLogin facebook"}));
    ASSERT_EQ(server.Requests().back().name, "bind_fb_id");
    // Only the token identifies the account to the server; the id and the name checked next match
    // the "id" and "nick" of the sign-in answer and are not part of the request.
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", 1000}, {"player_id", "p1"}, {"token", "fb-secret"}}));
    EXPECT_EQ(account->FbId, "fb9");
    EXPECT_EQ(account->FbName, "Someone");
    EXPECT_EQ(CardState(view, ChannelAccount::Facebook), "bound bind_account_fb_bound Someone");
    EXPECT_EQ(tipTexts, Names{"account_bind_successfully"});
}

// Runs the ways a binding can fail in one opened pop-up, so each one also shows that the wait
// panel is released and the cards can be tapped again.
TEST_F(BindingAccountTest, RefusalsAndFailedSignInsEndWithTheirTipOrSilently) {
    account->GEmail = "old@mail.test";
    BindingAccountPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    // Stays the reference for the whole test: the count must not move until the server's refusal
    // at the end, which adds exactly one.
    const size_t before = server.Requests().size();

    // A bound card binds again: refused locally with 1, nothing sent.
    h.Tap(std::string(kPopup) + "Content/GoogleCard (Copy)/Tap");
    h.Step();
    SignIn(Json{{"status", "0"}, {"email", "new@mail.test"}, {"token", "t"}}.dump());
    // The local refusal comes only after the complete sign-out and sign-in, not at the tap.
    EXPECT_EQ(ChannelCalls(), (Names{"channelLogout google", "channelLogin google"}));
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(tipTexts, Names{"error_1"});
    EXPECT_EQ(account->GEmail, "old@mail.test");
    EXPECT_FALSE(WaitShown(view));

    // Cancelled or broken sign-ins: the wait panel goes, nothing else.
    for (const std::string& answer : {Json{{"status", "3"}}.dump(), std::string("not json"), std::string("[1]")}) {
        SCOPED_TRACE(answer);
        // Drops the tip of the previous step, so an empty list proves this answer ended silently.
        tipTexts.clear();
        h.Tap(std::string(kPopup) + "Content/FacebookCard (Copy)/Tap");
        h.Step();
        EXPECT_TRUE(WaitShown(view));
        SignIn(answer);
        EXPECT_FALSE(WaitShown(view));
        EXPECT_EQ(tipTexts, Names{});
        EXPECT_EQ(server.Requests().size(), before);
    }

    // The server refuses: its code in the tip, the record unchanged.
    server.Reply("bind_fb_id", Json{{"status", 1205}});
    h.Tap(std::string(kPopup) + "Content/FacebookCard (Copy)/Tap");
    h.Step();
    SignIn(Json{{"status", "0"}, {"id", "fb9"}, {"nick", "N"}, {"token", "t"}}.dump());
    EXPECT_EQ(server.Requests().size(), before + 1);
    EXPECT_EQ(tipTexts, Names{"error_1205"});
    EXPECT_EQ(account->FbId, "");
    EXPECT_EQ(CardState(view, ChannelAccount::Facebook), "unbound bind_with_facebook");
}

// The button leads through the respond routes installed in SetUp to another screen, so the check
// is on the parameter that screen was opened with.
TEST_F(BindingAccountTest, TheReminderOpensTheProfileOnItsSettingsTabWithTheBindingAtOnceAndCloses) {
    // The profile only has to open and keep its parameter, so a generic screen template is enough.
    ui.AddScreenTemplate("PlayerInfoView");
    DJson fields = {{"GoBindBtn", Ref("Go#engine::Button")}};
    h.Content().Put(std::string(ScreenRegistry::Find("BindingRemindPopup")->path),
                    dialoguetest::TemplateText("BindingRemindPopup", "BindingRemindPopup", fields,
                                               DJson::array({dialoguetest::Button("Go", {0, -300})})));
    ui.Manager().ShowUi("BindingRemindPopup");
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("BindingRemindPopup"); }, 30));
    h.StepFrames(2);
    h.Tap("UiCanvas/Popup/BindingRemindPopup/Go");
    h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("PlayerInfoView"); }, 30);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("PlayerInfoView"));
    // Gives null if the screen was opened with another kind of parameter, hence the assertion
    // before its fields are read.
    auto param = UiViewParam::ParamAs<PlayerInfoViewParam>(ui.Screen("PlayerInfoView")->LastParam);
    ASSERT_NE(param, nullptr);
    // The two values work together: the tab is where the binding button is found, and the flag
    // asks for it to be pressed straight away.
    EXPECT_EQ(param->OpenPageType, PlayerInfoModelView::TabType::SettingDisPlay);
    EXPECT_TRUE(param->ClickBindingAccountBtnRightNow);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("BindingRemindPopup"));
}

}  // namespace
