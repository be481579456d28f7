// The inbox screen's mail tab on the engine harness against the loopback game server: its rows from templates
// built here, the delete-all and claim-all buttons tapped by path, the read mark of a row; and the body layout
// shared by the row and the mail pop-up.

#include "features/mail/inbox/InboxView.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/mail/MailCommands.h"
#include "features/mail/MailScreens.h"
#include "features/mail/inbox/InboxSocialItemView.h"
#include "features/mail/inbox/MailBodyText.h"
#include "features/mail/tests/MailScreenFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/Mails.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"

namespace inbox_view_test {

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The expected sizes fit two sevenths of the font size, rounded to the nearest whole number: 35
// gives 10 and 14 gives 4 exactly, while 24 and 20 have to round.
TEST(MailBodyTextTest, SpacesTakeAnIdeographicSpaceSizedToTheFontAndEscapedBreaksBecomeLineBreaks) {
    struct Case {
        const char* content;
        int fontSize;
        std::string expected;
    };
    // In these literals "\\n" is two characters, a backslash and an n, which the format turns into
    // one line feed. The last case shows that another escape, "\\t", passes through unchanged
    // while the space after it is still replaced.
    const std::vector<Case> cases = {
        {"a b", 35, "a<size=10>\u3000</size>b"},
        {"a b", 24, "a<size=7>\u3000</size>b"},  // 6.86 rounds up
        {"a b", 20, "a<size=6>\u3000</size>b"},  // 5.71
        {"one\\ntwo", 35, "one\ntwo"},
        {"end\\", 35, "end\\"},  // a lone backslash stays
        {"\\t x", 14, "\\t<size=4>\u3000</size>x"},
    };
    for (const Case& c : cases) EXPECT_EQ(MailBodyText::Format(c.content, c.fontSize), c.expected) << c.content;
}

// The five parts are joined by "-". A missing user id and a null log each leave an empty part, not
// a dropped one, so the second case has three dashes in a row: "1-All-", nothing, "-", nothing,
// "-False".
TEST(InboxViewParamTest, TheOpeningLogNamesTheListTypeTheReportAndTheChatFlag) {
    auto log = std::make_shared<BattleReplayLog>();
    log->Id = "r1";
    EXPECT_EQ(InboxView::ViewParam(3, InboxModelView::BattleLogTypeEnum::Collected, "L9", log, true).ToViewDataLog(),
              "3-Collected-L9-r1-True");
    EXPECT_EQ(
        InboxView::ViewParam(1, InboxModelView::BattleLogTypeEnum::All, std::nullopt, nullptr, false).ToViewDataLog(),
        "1-All---False");
}

using mail_test::Button;
using mail_test::Node;
using mail_test::Ref;
using mail_test::TemplateText;
using mail_test::Text;

// Puts held mails straight into the player's record and opens the screen on them. A test calls
// Hold for its mails first and OpenMailTab after, then taps by full path or looks nodes up with
// Find.
class InboxViewTest : public mail_test::MailScreenFixture {
protected:
    // Taps need the path from the canvas down; Find starts at the Normal layer and adds
    // "InboxView/" itself, so the two prefixes are not interchangeable.
    static constexpr const char* kScreen = "UiCanvas/Normal/InboxView";

    void SetUp() override {
        // The base set-up comes first because the steps below already use the harness and the ui
        // fixture.
        MailScreenFixture::SetUp();
        MapTexts({"ui_mail_not_receive", "ui_no_reward_mail", "ui_no_mails_now"});
        // Tapping a row opens this pop-up, so it needs a template of its own before the read test
        // can find it in the stack.
        ui->AddScreenTemplate(InboxSocialItemView::PopUpName);
        PutTemplates();
        now = Foundation::Utility::GetServerTimeStamp();
    }

    // Each Ref is a path below the node that carries the component, with "#" naming the component
    // wanted there. Renaming a child node here means changing its Ref too, and the paths the tests
    // tap.
    void PutTemplates() {
        const std::string row = "Row";
        h.Content().Put(
            InboxView::MailItemTemplate,
            TemplateText(
                Node(row,
                     Json::array({{{"type", "InboxSocialItemView"},
                                   {"fields",
                                    {{"RedPoint", Ref("Red")},
                                     {"Button", Ref("Open#engine::Button")},
                                     {"TitleText", Ref("Title#engine::Text")},
                                     {"ContentText", Ref("Content#engine::Text")},
                                     {"SenderText", Ref("Sender#engine::Text")},
                                     {"ExpirePanel", Ref("Expire")},
                                     {"ExpireText", Ref("Expire/Text#engine::Text")}}}}}),
                     Json::array({Node("Red"), Node("Title", Json::array({Text()})),
                                  Node("Content", Json::array({Text()})), Node("Sender", Json::array({Text()})),
                                  Node("Expire", Json::array(), Json::array({Node("Text", Json::array({Text()}))})),
                                  // Over the texts, as the template lays it out.
                                  Button("Open", {0, 0}, {600, 100})}),
                     {0, 0}, {600, 100})));
        Json root = Node(
            "InboxView",
            Json::array({{{"type", "InboxView"},
                          {"fields",
                           {{"WaitingBlock", Ref("Waiting")},
                            {"MailBlock", Ref("Mail")},
                            {"MailScrollView", Ref("Mail/Scroll")},
                            {"MailItemParent", Ref("Mail/Scroll/Rows")},
                            {"DeleteAllButton", Ref("Mail/DeleteAll#engine::Button")},
                            {"GainAllButton", Ref("Mail/GainAll#engine::Button")},
                            {"NoMailPanel", Ref("Mail/NoMail")},
                            {"BattleLogBlock", Ref("Logs")},
                            {"BattleLogDetailBlock", Ref("Detail")}}}}}),
            Json::array(
                {Node("Waiting"),
                 Node("Mail", Json::array(),
                      Json::array({Node("Scroll", Json::array(), Json::array({Node("Rows")}), {0, 200}, {600, 600}),
                                   Button("DeleteAll", {-300, -500}), Button("GainAll", {300, -500}), Node("NoMail")}),
                      {0, 0}, {1080, 1920}),
                 Node("Logs"), Node("Detail")}));
        // The template is stored under the path the registry gives for the screen, the one opening
        // it by name leads to. The lookup result is dereferenced directly, so InboxView must be
        // registered by now.
        h.Content().Put(std::string(ScreenRegistry::Find(InboxView::Name)->path),
                        TemplateText(mail_test::ScreenRoot(root)));
    }

    // Changes only the local record and sends nothing. Holding the same id twice replaces the
    // earlier mail. An empty minVersion leaves the mail unbound, so claim-all may take it.
    void Hold(const std::string& id, bool collected, bool read = false, std::string minVersion = "") {
        ProtocolMail mail = testsupport::HeldMail(id, now + 100000, read);
        mail.IsCollected = collected;
        mail.ReceiveRewardVersionMin = std::move(minVersion);
        user->MailDictionary.insert_or_assign(id, mail);
    }
    void OpenMailTab() {
        ui->Manager().ShowUi(InboxView::Name, std::make_shared<InboxView::ViewParam>(
                                                  InboxModelView::MailTab, InboxModelView::BattleLogTypeEnum::All,
                                                  std::nullopt, nullptr, false));
        // The node is looked up before its state is read, since it may not exist until the screen
        // has been built. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(h.RunUntil([&] { return Find("Mail") && Find("Mail")->ActiveSelf(); }, 60));
        h.StepFrames(3);
    }
    // Gives null while the node does not exist, which the wait in OpenMailTab relies on.
    engine::Node* Find(const std::string& child) const {
        return ui->Layer(UiLayerEnum::Normal)->Find(std::string("InboxView/") + child);
    }
    // The empty child asks for the screen's own node. Use it only once the screen is open, as the
    // node is not checked for null.
    InboxView* Screen() const { return Find("")->GetComponent<InboxView>(); }
    // The titles of the shown rows, in order.
    std::vector<std::string> ShownRows() const {
        // The entries come from the row models' MailId, so they compare directly with the ids
        // given to Hold.
        std::vector<std::string> out;
        engine::Node* rows = Find("Mail/Scroll/Rows");
        for (size_t i = 0; rows && i < rows->ChildCount(); ++i) {
            engine::Node* row = rows->Child(i);
            // An inactive row does not count, so the result is the same whether a row was hidden
            // or removed.
            if (!row->ActiveSelf()) continue;
            out.push_back(row->GetComponent<InboxSocialItemView>()->ModelView().MailId);
        }
        return out;
    }
    int64_t now = 0;
};

// The three mails cover one case each: "plain" can be claimed, "bound" carries a minimum version
// and "done" is already collected and read.
TEST_F(InboxViewTest, AnUncollectedMailBlocksDeleteAllAndClaimAllTakesItButNotAVersionBoundMail) {
    Hold("plain", false);
    Hold("bound", false, false, "0.0.1");
    Hold("done", true, true);
    OpenMailTab();
    EXPECT_EQ(ShownRows().size(), 3u);
    EXPECT_FALSE(Find("Mail/NoMail")->ActiveSelf());
    EXPECT_FALSE(Find("Waiting")->ActiveSelf());

    // One uncollected mail is enough to turn the tap into a notice.
    h.Tap(std::string(kScreen) + "/Mail/DeleteAll");
    h.StepFrames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"ui_mail_not_receive"});

    h.Tap(std::string(kScreen) + "/Mail/GainAll");
    AwaitReplies(1);
    // The whole request list is compared, so this also proves that the earlier delete-all tap sent
    // nothing.
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(claim_mail {"mail_ids":["plain"]})"})
        << "the mail with a minimum client version is left for its pop-up";
}

// The only mail is already collected. No reply is awaited, because none would come; two frames are
// stepped for the notice instead.
TEST_F(InboxViewTest, ClaimAllWithNothingClaimableToastsAndSendsNothing) {
    Hold("done", true, true);
    OpenMailTab();
    h.Tap(std::string(kScreen) + "/Mail/GainAll");
    h.StepFrames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"ui_no_reward_mail"});
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InboxViewTest, DeletingEveryMailWhileOpenHidesTheRowsAndShowsTheNoMailPanel) {
    Hold("a", true, true);
    Hold("b", true, true);
    OpenMailTab();
    ASSERT_EQ(ShownRows().size(), 2u);
    // Calls the method directly instead of tapping, so this test does not depend on the button's
    // wiring.
    Screen()->DeleteAll();
    AwaitReplies(1);
    // rfind with position 0 can match only at the start, which makes this a prefix check. The
    // order of "a" and "b" in the message therefore does not matter.
    EXPECT_EQ(Requests().front().rfind("delete_mail ", 0), 0u) << Requests().front();
    EXPECT_TRUE(user->MailDictionary.empty());
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(Find("Mail/NoMail")->ActiveSelf());
}

TEST_F(InboxViewTest, TappingAnUnreadRowSendsReadPutsTheDotOutAndOpensTheMailPopUp) {
    // Collected but unread, as read defaults to false; the red dot has to be lit before the tap
    // for the later check to mean anything.
    Hold("new", true);
    OpenMailTab();
    ASSERT_EQ(ShownRows(), std::vector<std::string>{"new"});
    engine::Node* row = Find("Mail/Scroll/Rows")->Child(0);
    EXPECT_TRUE(row->Find("Red")->ActiveSelf());
    // The row's name is taken from the node itself, so the test does not rely on how the screen
    // names its rows.
    h.Tap(std::string(kScreen) + "/Mail/Scroll/Rows/" + row->Name() + "/Open");
    h.StepFrames(1);
    // Checked after one frame and before AwaitReplies, to tell the local mark from anything the
    // reply does.
    ASSERT_TRUE(user->MailDictionary.get("new")->IsRead);
    EXPECT_FALSE(row->Find("Red")->ActiveSelf()) << "the dot goes out with the local read mark, before the reply";
    AwaitReplies(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(read_mail {"mail_ids":["new"]})"});
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(InboxSocialItemView::PopUpName));
}

}  // namespace

}  // namespace inbox_view_test
