// The rename pop-up on its sample template, driven on the engine harness against the loopback game server: the
// confirm button's rule while typing, the free and paid captions and the cost colour, the gem shortage, the
// 24-unit limit, the server's refusal with its dialogue, error mark and bubble, the local refusal, the success
// that redraws the profile, and the listeners of a reopened pop-up.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "features/profile/EditNameView.h"
#include "features/profile/UserChangeNameCommand.h"
#include "features/profile/tests/ProfileServerFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/InputCharactersShow.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace edit_name_view_test {

namespace {

using namespace std::chrono_literals;
using profile_test::Json;
using profile_test::Names;
using Server = testsupport::GameServer;
// Types into the rename pop-up as a player would and checks it from three sides: what its nodes
// show, which "change_nickname" requests reach the server and which refresh event follows. An
// answer returns through the respond routes and ViewRespondListener to the pop-up, which then
// closes or shows the error. Names are measured in UTF-16 units, so an emoji counts as two; the
// tests use one to sit exactly on the limits of 3 and 24. This prefix ends in a slash because
// paths are appended to it directly.
constexpr const char* kPopup = "UiCanvas/Popup/EditNameView/";

// Adds the respond listener, its routes and the pop-up to the server fixture. These keep static
// state, so TearDown clears each of them before the base fixture goes.
class EditNameViewTest : public profile_test::ProfileServerFixture {
protected:
    void SetUp() override {
        ProfileServerFixture::SetUp();
        RegisterUiWidgetTypes();
        EditNameView::Register();
        RegisterRankingProfileRoutes();
        // Without this component in the scene there would be no listener to hand the server's
        // answers on to the pop-up.
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        testsupport::LoadLanguage(
            {"ui_change_name=Rename\nui_claim=OK\nerror_31=Name taken\nerror_103=No gems\n"
             "ui_left_input_characters=Left\nui_insufficient_gems=Gems\n"});
        // The lookup is dereferenced unchecked, so the screen has to be registered before this
        // line.
        const std::string address(ScreenRegistry::Find("EditNameView")->path);
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        ui.AddScreenTemplate("CommonDialogue");
        refreshed = EditNameView::RefreshPlayerInfo.Subscribe([this] { trace.push_back("refresh player info"); });
        h.Step();
    }
    void TearDown() override {
        refreshed.Reset();
        EditNameView::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ProfileServerFixture::TearDown();
    }

    // The parameter chooses which refresh event a successful rename raises; the default is the one
    // recorded in trace.
    EditNameView* Show(ReFreshWhichView which = ReFreshWhichView::PlayInfoView) {
        ui.Manager().ShowUi("EditNameView", std::any(std::make_shared<EditNameViewParam>(which)));
        EXPECT_TRUE(h.RunUntil([&] { return Open("EditNameView"); }, 30));
        h.StepFrames(3);
        engine::Node* node = h.Engine().Find("UiCanvas/Popup/EditNameView");
        return node ? node->GetComponent<EditNameView>() : nullptr;
    }
    bool Open(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    // Also inactive nodes, which the engine's own search skips.
    engine::Node* Node(const std::string& path) {
        engine::Node* popup = h.Engine().Find("UiCanvas/Popup/EditNameView");
        return popup ? popup->Find(path) : nullptr;
    }
    // False for a missing node as well as for a hidden one, and a hidden parent hides its children
    // too.
    bool Shown(const std::string& path) { return Node(path) && Node(path)->ActiveInHierarchy(); }
    // This and CanConfirm dereference the node directly, so the pop-up has to be open when they
    // are called.
    engine::InputField* Field() { return Node("Input")->GetComponent<engine::InputField>(); }
    bool CanConfirm() { return Node("ConfirmButton")->GetComponent<engine::Button>()->interactable; }
    // The cost text's colour as an HTML text.
    std::string CostColor() {
        const engine::Color c = Node("IsNotFreeRenamePanel/Cost")->GetComponent<engine::Text>()->color;
        // Room for '#', six hex digits and the terminating zero. Channels run from 0 to 1, and
        // adding 0.5 rounds instead of cutting off: 0x6D is 109, stored as about 0.4275, and comes
        // back as 109 rather than possibly 108.
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(c.r * 255.0f + 0.5f),
                      static_cast<unsigned>(c.g * 255.0f + 0.5f), static_cast<unsigned>(c.b * 255.0f + 0.5f));
        return text;
    }
    // Replaces the text as a person would: empties the field, then types each piece.
    void Type(const std::vector<std::string>& pieces) {
        // Emptying the field is a change of its own, so even retyping the current name runs the
        // pop-up's check again.
        Field()->SetText("");
        for (const std::string& piece : pieces) h.TypeText(std::string(kPopup) + "Input", piece);
        h.Step();
    }
    // Typing after the text; typed text reaches the field on the next frame.
    void Append(const std::string& piece) {
        h.TypeText(std::string(kPopup) + "Input", piece);
        h.Step();
    }
    void Tap(const std::string& path) {
        h.Tap(kPopup + path);
        h.Step();
    }
    std::shared_ptr<CommonDialogueViewParam> Dialogue() {
        testsupport::TestScreen* dialogue = ui.Screen("CommonDialogue");
        return dialogue && Open("CommonDialogue") ? UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam)
                                                  : nullptr;
    }
    Names Renames() {
        Names names;
        // Cumulative over the test, in the order sent; a name refused before sending does not
        // appear.
        for (const Json& sent : Sent("change_nickname")) names.push_back(sent.at("nickname").get<std::string>());
        return names;
    }

    testsupport::UiFixture ui{h};
    Names trace;
    Event<>::Subscription refreshed;
};

// The cost is white while confirm is disabled, whatever the player owns. Once confirm is enabled,
// the next two colours tell whether the gems suffice.
const std::string kWhite = "#FFFFFF";
const std::string kEnough = "#6D4848";
const std::string kShort = "#D01616";

TEST_F(EditNameViewTest, ConfirmNeedsAChangedNameOfThreeUnits) {
    EditNameView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Field()->GetText(), "Alice");
    EXPECT_FALSE(CanConfirm());
    EXPECT_FALSE(Shown("WaitPanel"));
    EXPECT_FALSE(Shown("ErrorMark"));
    struct Case {
        std::vector<std::string> typed;
        bool enabled;
    };
    // "Alice" is long enough but unchanged. "Bo" has two units and "Bob" three. The emoji alone is
    // one character but two units, so it needs one more letter to reach three.
    const Case cases[] = {
        {{"Alice"}, false},  // the current name
        {{"B", "o"}, false},
        {{"B", "o", "b"}, true},  // the third character
        {{"\xF0\x9F\x98\x80"}, false},
        {{"\xF0\x9F\x98\x80", "b"}, true},  // a surrogate pair and one more make three units
    };
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(CanConfirm(), c.enabled) << Field()->GetText();
        // The colour changes together with the button: a disabled confirm goes with white, an
        // enabled one with the colour for enough gems.
        EXPECT_EQ(CostColor(), c.enabled ? kEnough : kWhite) << Field()->GetText();
    }
}

TEST_F(EditNameViewTest, TheFirstRenameIsFreeAndTheNextOneIsPaid) {
    Show();
    EXPECT_TRUE(Shown("IsFreeRenamePanel"));
    EXPECT_FALSE(Shown("IsNotFreeRenamePanel"));
    Type({"Bobby"});
    Tap("ConfirmButton");
    EXPECT_EQ(Renames(), Names{"Bobby"});
    // The closing pop-up needs a few frames to leave the stack.
    h.StepFrames(3);
    EXPECT_FALSE(Open("EditNameView")) << "an accepted rename closes the pop-up";
    EXPECT_EQ(trace, Names{"refresh player info"});
    EXPECT_EQ(user->GetGem(), 500) << "nothing paid";

    // The same player again: the accepted rename has used up the free one, so the paid panel takes
    // over.
    Show();
    EXPECT_FALSE(Shown("IsFreeRenamePanel"));
    EXPECT_TRUE(Shown("IsNotFreeRenamePanel"));
    EXPECT_EQ(Node("IsNotFreeRenamePanel/Cost")->GetComponent<engine::Text>()->text, "100");
    Type({"Carol"});
    Tap("ConfirmButton");
    EXPECT_EQ(Renames(), (Names{"Bobby", "Carol"}));
    // 500 gems minus the cost of 100.
    EXPECT_EQ(user->GetGem(), 400);
}

TEST_F(EditNameViewTest, TooFewGemsColourTheCostAndOpenTheShortageDialogueWithoutSending) {
    // One rename already made, so the next is paid, and 99 + 0 gems are one short of the cost of
    // 100.
    UsePlayer(Json{{"rename_times", 1}, {"channel_gem", {{"free", 99}, {"google", 0}}}});
    Show();
    Type({"Bobby"});
    // A shortage does not disable confirm; it is caught on the tap, before a request is sent or
    // the wait panel comes up.
    EXPECT_TRUE(CanConfirm());
    EXPECT_EQ(CostColor(), kShort);
    Tap("ConfirmButton");
    h.StepFrames(3);
    auto dialogue = Dialogue();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "Gems");
    EXPECT_TRUE(Renames().empty());
    EXPECT_FALSE(Shown("WaitPanel"));
}

TEST_F(EditNameViewTest, TheFieldTakesTwentyFourUnitsAndTheCheckPassesThem) {
    Show();
    // 22 letters plus an emoji of two units make exactly 24.
    Type({std::string(22, 'x'), "\xF0\x9F\x98\x80"});
    EXPECT_EQ(UserChangeNameCommand::NameUnits(Field()->GetText()), 24);
    // One more letter would be unit 25, and the emoji after it would end at 26; both are turned
    // away.
    Append("y");
    Append("\xF0\x9F\x98\x80");
    EXPECT_EQ(Field()->GetText(), std::string(22, 'x') + "\xF0\x9F\x98\x80") << "no 25th unit";
    // Twenty-three code points, one of them a pair: the field alone would take a 24th code point.
    Type({std::string(22, 'x')});
    // Both emojis arrive as one piece, 26 units in 24 code points. The cut keeps the first and
    // drops the second whole, so no half of a pair is left in the text.
    Append("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(Field()->GetText(), std::string(22, 'x') + "\xF0\x9F\x98\x80") << "cut at a whole character";
    // Units left, not characters: 24 minus 24.
    EXPECT_EQ(Node("Hint/Number")->GetComponent<engine::Text>()->text, "0");
    Tap("ConfirmButton");
    EXPECT_EQ(Renames(), Names{std::string(22, 'x') + "\xF0\x9F\x98\x80"});
    // The command's own length check accepts 24 units too, so field and command agree on the
    // limit.
    EXPECT_TRUE(failures.empty());
}

TEST_F(EditNameViewTest, AServerRefusalShowsTheDialogueAndTheMarkOpensTheBubble) {
    server.Reply("change_nickname", Json{{"status", 31}});
    // The answer is held back; otherwise it could arrive before the test has looked at the wait
    // panel.
    server.AddFault(Server::Fault(Server::FaultKind::Hold, 1, "change_nickname"));
    Show();
    Type({"Bobby"});
    Tap("ConfirmButton");
    // The request reaches the server outside the engine's frames, hence the wait with a real-time
    // limit.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Shown("WaitPanel")) << "waiting for the answer";
    server.ReleaseHeld();
    Settle();
    h.StepFrames(3);
    EXPECT_FALSE(Shown("WaitPanel"));
    // "Bobby" is still in the field and long enough, but a refused name cannot be confirmed again
    // until the text changes.
    EXPECT_FALSE(CanConfirm());
    EXPECT_EQ(CostColor(), kWhite);
    auto dialogue = Dialogue();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "Rename");
    // The text comes from the language key made of "error_" and the status, here error_31; the
    // bubble shows the same one.
    EXPECT_EQ(dialogue->Contents, "Name taken");
    EXPECT_EQ(dialogue->Button0Contents, "OK");
    EXPECT_FALSE(dialogue->Button1Contents);
    EXPECT_FALSE(dialogue->ShowCloseBtn);
    EXPECT_EQ(user->Nickname, "Alice");
    ui.Manager().PopUi("CommonDialogue", UiLayerEnum::Popup, false);
    h.StepFrames(2);

    ASSERT_TRUE(Shown("ErrorMark"));
    Tap("ErrorMark");
    EXPECT_TRUE(Shown("Bubble"));
    EXPECT_EQ(Node("Bubble/Text")->GetComponent<engine::Text>()->text, "Name taken");
    Tap("Bubble/CloseButton");
    EXPECT_FALSE(Shown("Bubble"));

    // Two units leave confirm disabled, so the mark stays; the third unit enables confirm and
    // clears it.
    Type({"Bo"});
    EXPECT_TRUE(Shown("ErrorMark")) << "a change that does not enable confirm keeps the mark";
    Type({"Bob"});
    EXPECT_FALSE(Shown("ErrorMark"));
    EXPECT_TRUE(Open("EditNameView"));
}

TEST_F(EditNameViewTest, ALocalRefusalLeavesTheWaitAndShowsItsCode) {
    // The settings changed after the pop-up drew its gems: the command's own cost check refuses.
    UsePlayer(Json{{"rename_times", 1}, {"channel_gem", {{"free", 100}, {"google", 0}}}});
    Show();
    // The 100 gems at opening just cover the cost, so the pop-up lets the tap through. Lowering
    // them behind its back leaves the refusal to the command, which reports 103 without sending
    // anything.
    user->ChannelGem->Free = 10;
    Type({"Bobby"});
    Tap("ConfirmButton");
    EXPECT_TRUE(Renames().empty());
    EXPECT_EQ(failures, Names{"change_nickname 103"});
    // The wait has to end on this path as well, although no server answer will come to end it.
    EXPECT_FALSE(Shown("WaitPanel"));
    EXPECT_TRUE(Shown("ErrorMark"));
    h.StepFrames(3);
    auto dialogue = Dialogue();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Contents, "No gems");
}

TEST_F(EditNameViewTest, AReopenedPopupChecksEachInputOnce) {
    size_t checks = 0;
    for (int i = 0; i < 3; ++i) {
        EditNameView* view = Show();
        ASSERT_NE(view, nullptr);
        // Each round opens and closes the pop-up once; a listener that outlived its closing would
        // add to the counts below.
        view->CloseMethod();
        h.StepFrames(3);
    }
    EditNameView* view = Show();
    engine::InputField* field = Field();
    // Subscribed before the count is taken, so the expected two are the pop-up's check and this
    // one.
    auto counted = field->onValueChanged.Subscribe([&](const std::string&) { ++checks; });
    const size_t listeners = field->onValueChanged.Count();
    EXPECT_EQ(listeners, 2u) << "the pop-up's own check and the counter";
    EXPECT_EQ(ViewRespondListener::ChangeNameSuccessEvent.Count(), 1u);
    EXPECT_EQ(ViewRespondListener::ChangeNameFailEvent.Count(), 1u);
    Append("x");
    EXPECT_EQ(checks, 1u);
    // "Alicex" differs from the current name, so the single check was enough to enable confirm.
    EXPECT_TRUE(CanConfirm());
    EXPECT_EQ(view->ReFreshView(), ReFreshWhichView::PlayInfoView);
}

TEST_F(EditNameViewTest, TheChatsPopupRaisesOnlyTheChatRefresh) {
    std::vector<std::string> chats;
    // The chat has an event of its own; trace records the profile's event and therefore has to
    // stay empty here.
    auto chat = EditNameView::RefreshChat.Subscribe([&] { chats.push_back("refresh chat"); });
    Show(ReFreshWhichView::ChatView);
    Type({"Bobby"});
    Tap("ConfirmButton");
    Settle();
    h.StepFrames(3);
    EXPECT_EQ(chats, Names{"refresh chat"});
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(Open("EditNameView"));
}

}  // namespace

}  // namespace edit_name_view_test
