// The avatar panel on its sample templates, driven on the engine harness against the loopback game server: picks
// that change the player's avatar at once and add up over the pages, saving with "set_avatar", the save-or-
// discard question on closing, the portraits drawn inside the frame picked, the last permanent parts and a
// limited part that expires while its page is open, on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/profile/ChoiceHeadPortraitPanelView.h"
#include "features/profile/HeadPortraitItemView.h"
#include "features/profile/tests/ProfileServerFixture.h"
#include "foundation/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using profile_test::Json;
using profile_test::Names;
using Page = ChoiceHeadPortraitPanelModelView::PageType;
// Drives the avatar panel by node paths and compares three things: the cards shown, the avatar
// string in the player state and the "set_avatar" requests the server received. Show opens a page
// and waits for its cards, Pick and Tap act on it, and Dialogue exposes the closing question so
// that a test can call its buttons' callbacks directly. An avatar is written as portrait, frame
// and pin joined by dashes, for example "h3-f1-n1". Time comes from the harness clock, which SetUp
// installs for the game code and TearDown takes out again.
constexpr const char* kPanel = "UiCanvas/Popup/ChoicePanel";

class ChoiceHeadPortraitPanelTest : public profile_test::ProfileServerFixture {
protected:
    void SetUp() override {
        ProfileServerFixture::SetUp();
        // Now is in seconds, the clock in milliseconds.
        h.Clock().SetUnixMillis(Now * 1000);
        // The harness owns the clock, so the shared pointer gets a deleter that does nothing.
        // TearDown therefore has to unset it before the harness is gone.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        RegisterUiWidgetTypes();
        ChoiceHeadPortraitPanelView::Register();
        testsupport::LoadLanguage(
            {"title_avatar_changed=Changed\nhint_avatar_changed=Save it?\nui_discard=Discard\n"
             "ui_save=Save\nname_f1=Oak\n"});
        for (const char* address : {"PlayerInfo/Templates/ChoicePanel", HeadPortraitItemView::Path,
                                    ChooseFrameItemView::Path, ChoosePinItemView::Path})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        ui.AddScreenTemplate("CommonDialogue");
        finished = ChoiceHeadPortraitPanelView::FinishChoose.Subscribe([this] { trace.push_back("finish"); });
        h.Step();
    }
    void TearDown() override {
        // The subscription ends before the static fields that hold its event are reset.
        finished.Reset();
        ChoiceHeadPortraitPanelView::ResetStaticFields();
        HeadPortraitItemView::ResetStaticFields();
        ChooseFrameItemView::ResetStaticFields();
        ChoosePinItemView::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        ProfileServerFixture::TearDown();
    }

    ChoiceHeadPortraitPanelView* Show(Page page = Page::HeadPortrait) {
        ui.Manager().ShowUi("ChoicePanel", std::any(page));
        // Being in the stack is not enough: the cards can come later, and tests that read or tap
        // them at once would find an empty page.
        EXPECT_TRUE(h.RunUntil([&] { return Open("ChoicePanel") && !Cards(page).empty(); }, 30));
        h.StepFrames(2);
        engine::Node* node = h.Engine().Find(kPanel);
        return node ? node->GetComponent<ChoiceHeadPortraitPanelView>() : nullptr;
    }
    bool Open(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    static std::string PagePath(Page page) {
        // Indexed by the page's enum value, with slot 0 left blank: value 2 gives
        // ".../Pages/Frames/Content". A new page needs its name at the matching index.
        const char* names[] = {"", "Portraits", "Frames", "Pins"};
        return std::string(kPanel) + "/Pages/" + names[static_cast<int>(page)] + "/Content";
    }
    // The ids of the page's shown cards, in order.
    Names Cards(Page page) {
        Names ids;
        engine::Node* content = h.Engine().Find(PagePath(page));
        if (!content) return ids;
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::Node* card = content->Child(i);
            // Inactive children are left out, so an expired or unused card does not count as
            // shown. The id is what follows the 16 characters of the prefix: "HeadPortraitItemfL"
            // gives "fL". Cards on each page carry this same prefix.
            if (card->ActiveSelf()) ids.push_back(card->Name().substr(std::string("HeadPortraitItem").size()));
        }
        return ids;
    }
    engine::Node* Card(Page page, const std::string& id) {
        // Null when the page has no such card, so a test must know the card is there before it
        // reads its children.
        return h.Engine().Find(PagePath(page) + "/HeadPortraitItem" + id);
    }
    void Pick(Page page, const std::string& id) {
        h.Tap(PagePath(page) + "/HeadPortraitItem" + id);
        h.StepFrames(2);
    }
    void Tap(const std::string& path) {
        h.Tap(std::string(kPanel) + "/" + path);
        h.StepFrames(2);
    }
    std::shared_ptr<CommonDialogueViewParam> Dialogue() {
        testsupport::TestScreen* dialogue = ui.Screen("CommonDialogue");
        // Null unless the dialogue is in the stack at this moment, so parameters of a dialogue
        // already closed are not mistaken for a new question.
        return dialogue && Open("CommonDialogue") ? UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam)
                                                  : nullptr;
    }
    Names Avatars() {
        Names avatars;
        // In the order sent, and cumulative over the whole test: a later check lists the earlier
        // saves too.
        for (const Json& sent : Sent("set_avatar")) avatars.push_back(sent.at("avatar").get<std::string>());
        return avatars;
    }

    testsupport::UiFixture ui{h};
    Names trace;
    Event<>::Subscription finished;
};

TEST_F(ChoiceHeadPortraitPanelTest, SavingWithoutAPickSendsNothingAndClosesWithoutADialogue) {
    ChoiceHeadPortraitPanelView* panel = Show();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Cards(Page::HeadPortrait), (Names{"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8"}));
    // Two separate marks: Selected follows the current pick, Using stays on the saved avatar.
    // Before a pick both are on h1.
    EXPECT_TRUE(Card(Page::HeadPortrait, "h1")->Find("Selected")->ActiveSelf());
    EXPECT_TRUE(Card(Page::HeadPortrait, "h1")->Find("Using")->ActiveSelf());
    EXPECT_TRUE(Card(Page::HeadPortrait, "h8")->Find("Limited")->ActiveSelf());
    EXPECT_FALSE(Card(Page::HeadPortrait, "h2")->Find("Limited")->ActiveSelf());
    Tap("FinishButton");
    // The finish event is raised even though there was nothing to save.
    EXPECT_EQ(trace, Names{"finish"});
    EXPECT_FALSE(Open("ChoicePanel"));
    EXPECT_FALSE(Dialogue());
    EXPECT_TRUE(Avatars().empty());
}

TEST_F(ChoiceHeadPortraitPanelTest, PicksAddUpAndClosingAsksToDiscardOrSave) {
    Show();
    Pick(Page::HeadPortrait, "h3");
    // A pick replaces its own part and keeps the other two: h1-f1-n1 becomes h3-f1-n1 here, and
    // h3-f2-n1 after the frame is picked.
    EXPECT_EQ(user->Avatar, "h3-f1-n1") << "the pick is in the player state at once";
    EXPECT_TRUE(Card(Page::HeadPortrait, "h3")->Find("Selected")->ActiveSelf());
    EXPECT_FALSE(Card(Page::HeadPortrait, "h1")->Find("Selected")->ActiveSelf());
    EXPECT_TRUE(Card(Page::HeadPortrait, "h1")->Find("Using")->ActiveSelf()) << "still the saved avatar";
    Tap("Tabs/Frames");
    // The Frames page fills after its tab is tapped, so its cards have to be awaited before one is
    // read or picked.
    ASSERT_TRUE(h.RunUntil([&] { return !Cards(Page::Bg).empty(); }, 30));
    EXPECT_EQ(Cards(Page::Bg), (Names{"f1", "f2", "fL"}));
    EXPECT_EQ(Card(Page::Bg, "f1")->Find("Name")->GetComponent<engine::Text>()->text, "Oak");
    Pick(Page::Bg, "f2");
    EXPECT_EQ(user->Avatar, "h3-f2-n1");
    // Back on the portraits, each portrait sits in the frame picked a moment ago.
    Tap("Tabs/Portraits");
    h.StepFrames(3);
    EXPECT_EQ(Card(Page::HeadPortrait, "h5")->Find("Bg")->GetComponent<engine::Image>()->sprite.address, "Avatars/f2");
    EXPECT_TRUE(Avatars().empty()) << "nothing is sent before saving";

    Tap("CloseButton");
    auto dialogue = Dialogue();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "Changed");
    EXPECT_EQ(dialogue->Contents, "Save it?");
    EXPECT_EQ(dialogue->Button0Contents, "Discard");
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("Save"));
    EXPECT_FALSE(dialogue->ShowCloseBtn);
    // Button 0 discards and button 1 saves; the callbacks are called directly instead of tapping
    // the dialogue.
    dialogue->Button0CallBack();
    EXPECT_EQ(user->Avatar, "h1-f1-n1") << "discarding restores the saved avatar";
    EXPECT_TRUE(Avatars().empty());
    // Calling the callback did not go through the dialogue's own button, so the test takes the
    // dialogue off the stack itself before the panel is shown again.
    ui.Manager().PopUi("CommonDialogue", UiLayerEnum::Popup, false);
    h.StepFrames(2);

    Show();
    Pick(Page::HeadPortrait, "h4");
    Tap("Tabs/Frames");
    ASSERT_TRUE(h.RunUntil([&] { return !Cards(Page::Bg).empty(); }, 30));
    Pick(Page::Bg, "f2");
    Tap("CloseButton");
    dialogue = Dialogue();
    ASSERT_TRUE(dialogue);
    dialogue->Button1CallBack();
    // The list holds one entry for the whole test: the discarded h3 was not sent, and h4 and f2
    // travel together.
    EXPECT_EQ(Avatars(), Names{"h4-f2-n1"}) << "one request with both new parts";
    // One finish after two closings: saving raised it, discarding did not.
    EXPECT_EQ(trace, Names{"finish"});
    EXPECT_EQ(user->LastUsedNormalAvatar, "h4-f2-n1");
}

TEST_F(ChoiceHeadPortraitPanelTest, SavingRightAfterAReopeningSendsNothing) {
    Show();
    Pick(Page::HeadPortrait, "h2");
    Tap("FinishButton");
    EXPECT_EQ(Avatars(), Names{"h2-f1-n1"});
    Show();
    // The second opening starts from the saved h2-f1-n1 with no pending pick, so Finish raises its
    // event but has nothing to send.
    Tap("FinishButton");
    EXPECT_EQ(Avatars(), Names{"h2-f1-n1"}) << "the pick of the last opening is not sent again";
    EXPECT_EQ(trace, (Names{"finish", "finish"}));
}

TEST_F(ChoiceHeadPortraitPanelTest, ALimitedFrameKeepsThePermanentOneAndFallsBackToItOnExpiry) {
    Show(Page::Bg);
    Pick(Page::Bg, "fL");
    Tap("FinishButton");
    EXPECT_EQ(Avatars(), Names{"h1-fL-n1"});
    // The limited frame is worn and sent but not remembered as the permanent choice, which stays
    // f1; that is the avatar to return to on expiry.
    EXPECT_EQ(user->LastUsedNormalAvatar, "h1-f1-n1");
    // No command is due, yet the call matters for its side effect: it swaps the expired frame for
    // the permanent one.
    EXPECT_FALSE(user->GetNextAutoCommand(1601));
    EXPECT_EQ(user->Avatar, "h1-f1-n1") << "the tick puts the permanent frame back";
}

TEST_F(ChoiceHeadPortraitPanelTest, APartExpiringWhileItsPageIsOpenLeavesAtTheEndOfItsCountdown) {
    for (Page page : {Page::HeadPortrait, Page::Bg, Page::Ornaments}) {
        SCOPED_TRACE(static_cast<int>(page));
        // The one part of this page that has an expiry time.
        const std::string limited = page == Page::HeadPortrait ? "h8" : page == Page::Bg ? "fL" : "nL";
        UsePlayer(Json{{"limited_time_avatars", {{"h8", Now + 3}, {"fL", Now + 3}, {"nL", Now + 3}}}});
        // The previous page's round moved the clock on by four seconds; without this reset the
        // parts, which expire at Now + 3, would already be over when the next page opens.
        h.Clock().SetUnixMillis(Now * 1000);
        Show(page);
        ASSERT_NE(Card(page, limited), nullptr) << testing::PrintToString(Cards(page));
        EXPECT_TRUE(Card(page, limited)->Find("Countdown")->ActiveSelf());
        for (int second = 1; second <= 4; ++second) {
            // The player state's clock follows the server's, as the once-a-second tick keeps it.
            h.AdvanceRealTime(1);
            user->UpdateTime = Now + second;
            h.StepFrames(2);
            const Names shown = Cards(page);
            const bool listed = std::find(shown.begin(), shown.end(), limited) != shown.end();
            // With expiry at Now + 3 the card is listed at seconds 1 and 2 and gone at 3, when
            // nothing remains. Second 4 checks that it does not come back.
            EXPECT_EQ(listed, second < 3) << second;
        }
        engine::Node* panel = h.Engine().Find(kPanel);
        // Closed so that the next round opens a new panel on its own page.
        panel->GetComponent<ChoiceHeadPortraitPanelView>()->CloseMethod();
        h.StepFrames(2);
    }
}

}  // namespace
