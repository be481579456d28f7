// Pop-up mails: the body's texts picked by language with their parameters, the claim command on the loopback
// game server, and the container screen that loads the body of the mail's row, keeps the back key while a body
// is shown and closes on the collect button.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/mail/ClaimPopupMailCommand.h"
#include "features/mail/MailCommands.h"
#include "features/mail/MailScreens.h"
#include "features/mail/popup/PopupMailModelViews.h"
#include "features/mail/popup/PopupMailView.h"
#include "features/mail/tests/MailScreenFixture.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using namespace std::chrono_literals;
using mail_test::Node;
using mail_test::Ref;

// Rows made by AddRow name this template unless told otherwise, and PutTemplates stores the body
// under the same key, so both must keep using this one constant or the container finds no body to
// load.
constexpr const char* kBody = "PopupMail/Templates/WelcomeBody";

std::string Language() { return std::to_string(I18NLoadingItem::SystemLanguage()); }
std::string OtherLanguage() { return std::to_string(I18NLoadingItem::SystemLanguage() + 1); }

// Builds an array of language and content pairs rather than an object keyed by language, because
// the cases depend on order and on repeated languages: {{"999", "first"}, {"999", "second"}} stays
// two entries, while an object would keep one.
Json Texts(std::vector<std::pair<std::string, std::string>> entries) {
    Json out = Json::array();
    for (auto& [language, content] : entries) out.push_back({{"language", language}, {"content", content}});
    return out;
}

// Puts the row into the static table that the code under test reads. A row under the same id is
// replaced, which lets one test reuse "pm" for each case. An empty body gives a row without a
// template to load.
void AddRow(const std::string& id, const Json& title, const Json& content, const std::string& body = kBody) {
    const Json row = {
        {"id", id},       {"name", id},         {"requirements", Json::array()}, {"rewards", Json::array()},
        {"title", title}, {"content", content}, {"popup_prefab", body},          {"package_name", Json::array()}};
    GdsManager::IdPopupMail.insert_or_assign(id, std::make_shared<GdsPopupMail>(row));
}

// The id is both the key in the player's dictionary and the reference to the design row. Holding
// an id again replaces the mail together with its parameters, so nothing of an earlier case is
// left.
void Hold(UserData& user, const std::string& id, Dict<std::string> params = {}) {
    PopupMailData mail;
    mail.PopupMailDataId = id;
    mail.ParamsPopupMail = std::move(params);
    user.PopupMailIds->insert_or_assign(id, std::move(mail));
}

// Covers the model view and the text formatting without an engine, a screen or a server. The model
// view is given nothing but an id, so the player and the row have to reach it through static
// state; SetUp installs the player there and TearDown clears it, or the next test would see this
// one's rows.
class PopupMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 500;
    }
    void TearDown() override {
        GdsManager::IdPopupMail.clear();
        UserData::ResetStaticFields();
        PopupMailView::ResetStaticFields();
    }
    std::shared_ptr<UserData> user;
};

// Runs each case through a fresh model view, with the same id and a replaced row and mail.
// Parameters are read by counting: a map of two entries is asked for "0" and "1". So {"0": "A",
// "2": "C"} yields only A, as "1" is missing and "2" lies past the count, and {"1": "B", "0": "A"}
// yields A, B whatever the map's order.
TEST_F(PopupMailTest, TitleAndContentArePickedByLanguageWithTheLast999AsFallbackAndParametersReadInKeyOrder) {
    struct Case {
        const char* name;
        Json title;
        Json content;
        Dict<std::string> params;
        std::string title_;
        std::string content_;
        std::vector<std::string> contentParams;
    };
    const std::vector<Case> cases = {
        {"the current language for the title, only 999 for the content",
         Texts({{OtherLanguage(), "other"}, {Language(), "mine"}, {"999", "default"}}),
         Texts({{"999", "body"}}),
         {},
         "mine",
         "body",
         {}},
        {"a later 999 replaces an earlier one",
         Texts({{"999", "first"}, {"999", "second"}}),
         Texts({{Language(), "mine"}, {"999", "after"}}),
         {},
         "second",
         "mine",
         {}},
        {"no match and no 999 gives the empty text",
         Texts({{OtherLanguage(), "other"}}),
         Json::array(),
         {},
         "",
         "",
         {}},
        {"keys past the count are never read and a missing key is skipped",
         Json::array(),
         Json::array(),
         Dict<std::string>{{"0", "A"}, {"2", "C"}},
         "",
         "",
         {"A"}},
        {"keys are read by number, not by their order in the map",
         Json::array(),
         Json::array(),
         Dict<std::string>{{"1", "B"}, {"0", "A"}},
         "",
         "",
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddRow("pm", c.title, c.content);
        Hold(*user, "pm", c.params);
        PopupMailModelView model;
        model.SetPopupMaidId("pm");
        model.UpdateInternalData();
        EXPECT_EQ(model.Title, c.title_);
        EXPECT_EQ(model.Content, c.content_);
        EXPECT_EQ(model.ContentParams, c.contentParams);
    }
}

// Formatting comes first and spacing second. "Hello {0}. Enjoy {1}" with A and B becomes "Hello A.
// Enjoy B", then the space after the full stop becomes a wide space at size 6, while the space
// after Hello stays. A placeholder with no parameter, a non-numeric one and an unclosed brace are
// left in the text instead of failing.
TEST_F(PopupMailTest, ContentFormatsItsParametersAndKeepsPlaceholdersItCannotFill) {
    struct Case {
        const char* content;
        std::vector<std::string> params;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Hello {0}. Enjoy {1}", {"A", "B"}, "Hello A.<size=6>\u3000</size>Enjoy B"},
        {"Two {0} and {1}", {"A"}, "Two A and {1}"},  // more placeholders than parameters
        {"Broken {0", {"A"}, "Broken {0"},            // not a valid format text
        {"{x} then {0}", {"A"}, "{x} then A"},
        {"No. params", {}, "No. params"},  // without parameters the text is shown as it is
    };
    for (const Case& c : cases) {
        const std::string shown =
            c.params.empty() ? c.content : PopupMailView::SetSpace(PopupMailView::FormatContent(c.content, c.params));
        EXPECT_EQ(shown, c.expected) << c.content;
    }
}

// The claim and the container on the loopback game server and the engine harness.
class PopupMailScreenTest : public mail_test::MailScreenFixture {
protected:
    static constexpr const char* kScreen = "UiCanvas/Popup/ContentPopupMailView";

    // The base goes first, as it connects the network and registers the screens: PutTemplates
    // dereferences the registry's entry for the container and needs it there. The recorder starts
    // after the connect, so events raised during the connect are not counted. The reward popup
    // gets a template because the claim's reply opens it.
    void SetUp() override {
        MailScreenFixture::SetUp();
        UserDataUpdateManager::Time = 500;
        events.Listen();
        ui->AddScreenTemplate("CommonReceivePopupView");
        PutTemplates();
    }
    void TearDown() override {
        GdsManager::IdPopupMail.clear();
        PopupMailView::ResetStaticFields();
        MailScreenFixture::TearDown();
    }
    // The body's fields refer to a child and a component on it, as in Title#engine::Text, while
    // the container's Content refers to the plain node Body. The loaded body becomes a child of
    // that node, which gives the paths used by the tests, such as Body/WelcomeBody/Collect.
    void PutTemplates() {
        h.Content().Put(
            kBody, mail_test::TemplateText(Node("WelcomeBody",
                                                Json::array({{{"type", "PopupMailView"},
                                                              {"fields",
                                                               {{"TitleText", Ref("Title#engine::Text")},
                                                                {"ContentText", Ref("Content#engine::Text")},
                                                                {"CollectButton", Ref("Collect#engine::Button")}}}}}),
                                                Json::array({Node("Title", Json::array({mail_test::Text()})),
                                                             Node("Content", Json::array({mail_test::Text()})),
                                                             mail_test::Button("Collect", {0, -300})}),
                                                {0, 0}, {800, 800})));
        h.Content().Put(std::string(ScreenRegistry::Find(ContentPopupMailView::Name)->path),
                        mail_test::TemplateText(mail_test::ScreenRoot(Node(
                            "ContentPopupMailView",
                            Json::array({{{"type", "ContentPopupMailView"}, {"fields", {{"Content", Ref("Body")}}}}}),
                            Json::array({Node("Body", Json::array(), Json::array(), {0, 0}, {800, 800})})))));
    }
    engine::Node* Find(const std::string& child) const {
        return ui->Layer(UiLayerEnum::Popup)->Find(std::string("ContentPopupMailView/") + child);
    }
    // Null both when the screen has no node yet and when its node is inactive, so a closed screen
    // that stays in the layer counts as closed. The tests use it as their check for an open
    // container.
    ContentPopupMailView* Container() const {
        engine::Node* node = Find("");
        return node && node->ActiveSelf() ? node->GetComponent<ContentPopupMailView>() : nullptr;
    }
    std::string TextOf(const std::string& child) const { return Find(child)->GetComponent<engine::Text>()->text; }
    // Showing the screen and loading its body are separate steps, so frames run until the body is
    // there, for at most 120. Two more frames let the texts settle before a test reads them. It
    // does not suit a row without a body, where this wait can only run out.
    void Open(const std::string& id) {
        ui->Manager().ShowUi(ContentPopupMailView::Name, id);
        ASSERT_TRUE(h.RunUntil([&] { return Container() && Container()->Body(); }, 120));
        h.StepFrames(2);
    }

    testsupport::CommandEventRecorder events;
};

TEST_F(PopupMailScreenTest, TheBodyShowsTheMailKeepsTheBackKeyAndItsCollectButtonClaimsAndCloses) {
    AddRow("pm1", Texts({{Language(), "Welcome"}}), Texts({{"999", "Hello {0}. Have a gift"}}));
    Hold(*user, "pm1", Dict<std::string>{{"0", "Ada"}, {"5", "unused"}});
    Open("pm1");
    EXPECT_EQ(TextOf("Body/WelcomeBody/Title"), "Welcome");
    EXPECT_EQ(TextOf("Body/WelcomeBody/Content"), "Hello Ada.<size=6>\u3000</size>Have a gift");
    h.BackKey();
    h.StepFrames(2);
    ASSERT_TRUE(Container()) << "the back key does not close the container while a body is shown";

    server->Reply("claim_popup_mail", Json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 7]]]"})"));
    // The claim is held at the server so that the state between the tap and the reply can be
    // checked: mask up, container closed, mail marked. Without the hold the reply could arrive
    // before those checks.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_popup_mail"});
    h.Tap(std::string(kScreen) + "/Body/WelcomeBody/Collect");
    h.Step();

    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_FALSE(Container()) << "the collect button closes the container at once";
    EXPECT_TRUE(user->PopupMailIds->get("pm1")->IsCollected) << "marked locally before the reply";
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(claim_popup_mail {"mail_id":"pm1"})"});
    server->ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(user->GetGem(), 7);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView"));
    const auto replies = events.SuccessesOf(Kind::Response);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0]->info.As<YieldResult>());
    const CommandRow* row = CommandCatalogue::Find("claim_popup_mail");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Stashed || row->Pushable || row->Automatic);
}

// Both rows name the same template, so the second opening can be served by the instance the first
// one gave back. The pointer from the first opening is kept only for comparing.
TEST_F(PopupMailScreenTest, EachOpeningLoadsItsBodyOnceAndReturnsTheEarlierBodyToThePool) {
    AddRow("pm1", Texts({{"999", "First"}}), Json::array());
    AddRow("pm2", Texts({{"999", "Second"}}), Json::array());
    Hold(*user, "pm1");
    Hold(*user, "pm2");
    Open("pm1");
    PopupMailView* first = Container()->Body();
    ui->Manager().CloseUi(ContentPopupMailView::Name);
    h.StepFrames(2);
    ASSERT_FALSE(Container());

    Open("pm2");
    EXPECT_EQ(TextOf("Body/WelcomeBody/Title"), "Second");
    EXPECT_EQ(Find("Body")->ChildCount(), 1u) << "the first body went back to the pool";
    EXPECT_EQ(Container()->Body(), first) << "the pool hands the same instance out again";

    // A row without a body template loads none and logs.
    testsupport::LogCapture log;
    ui->Manager().CloseUi(ContentPopupMailView::Name);
    h.StepFrames(2);
    AddRow("pm3", Json::array(), Json::array(), "");
    // Shown directly and not through Open, which would wait for a body that never comes. A fixed
    // number of frames passes instead, after which the container must be open with an empty Body
    // node.
    ui->Manager().ShowUi(ContentPopupMailView::Name, std::string("pm3"));
    h.StepFrames(5);
    ASSERT_TRUE(Container());
    EXPECT_EQ(Container()->Body(), nullptr);
    EXPECT_EQ(Find("Body")->ChildCount(), 0u);
    bool warned = false;
    for (const auto& entry : log.Entries()) warned |= entry.level == engine::LogLevel::Warning;
    EXPECT_TRUE(warned);
    h.BackKey();
    h.StepFrames(2);
    EXPECT_FALSE(Container()) << "without a body the back key closes the container";
}

// The command is run directly, with no screen, on an id the player does not hold. The local mark
// needs a held mail, so no entry for "absent" appears and "held" is not touched, yet the request
// goes out.
TEST_F(PopupMailScreenTest, AClaimOfAMailNotHeldMarksNothingAndStillSends) {
    Hold(*user, "held");
    server->Reply("claim_popup_mail", Json::parse(R"({"yield_result": "[]"})"));
    std::make_shared<ClaimPopupMailCommand>(500, user, "absent")->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return !Requests().empty(); }, 10s));
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(claim_popup_mail {"mail_id":"absent"})"});
    EXPECT_FALSE(user->PopupMailIds->get("held")->IsCollected);
    EXPECT_FALSE(user->PopupMailIds->contains("absent"));
}

}  // namespace
